#pragma once
// The drawing surface of the program's windows and pictures. Everything drawn goes into a
// persistent image (kept across repaints and resizes) in the surface's user scale; overlay line and
// shape items lie over that image and move without touching it.

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <map>
#include <span>
#include <variant>

class QPen;

namespace ui {

// Pen styles (DrawStyle). Dashed styles apply to 1-pixel pens only; wider pens draw solid.
enum DrawStyles : int {
    vbSolid = 0,
    vbDash = 1,
    vbDot = 2,
    vbDashDot = 3,
    vbDashDotDot = 4,
    vbInvisible = 5,
    vbInsideSolid = 6,
};

// Drawing modes (DrawMode): how the pen combines with the pixels beneath.
enum DrawModes : int {
    vbInvert = 6,     // each pixel becomes its own inverse, whatever the pen colour
    vbNotXorPen = 10, // inverse of (pen xor pixel): drawing the same thing twice restores the image
    vbCopyPen = 13,
};

enum FillStyles : int { vbFSSolid = 0, vbFSTransparent = 1 };

enum class OverlayShapeKind { Rectangle, Ellipse, Circle };

// A rectangle in user units placed the way a control is: (left, top) is its upper left corner on
// screen, width and height are its extents (positive), whatever the signs of the scale.
struct UserRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const UserRect&) const = default;
};

// One box of a FilledBoxes call, in user units.
struct ColouredBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    long color = 0; // packed red + 256 × green + 65536 × blue
};

// A line laid over the image, in user units.
struct OverlayLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    long color = 0;           // packed red + 256 × green + 65536 × blue
    int width = 1;            // pixels
    int style = vbSolid;      // DrawStyles
    int drawMode = vbCopyPen; // vbCopyPen, vbNotXorPen or vbInvert
    bool visible = true;
    bool operator==(const OverlayLine&) const = default;
};

// A rectangle, ellipse or circle laid over the image. A circle takes the smaller side of its place
// on screen and is centred in it.
struct OverlayShape {
    OverlayShapeKind kind = OverlayShapeKind::Rectangle;
    UserRect place;
    long borderColor = 0;
    int borderWidth = 1;       // pixels
    int borderStyle = vbSolid; // DrawStyles; vbInvisible draws no border
    long fillColor = 0xFFFFFF;
    bool filled = false; // transparent inside when false
    bool visible = true;
    bool operator==(const OverlayShape&) const = default;
};

class Canvas : public QWidget {
    Q_OBJECT
  public:
    explicit Canvas(QWidget* parent = nullptr);

    // The persistent image, the size of the widget; printing and tests read it.
    const QImage& image();

    void Cls();
    void Refresh();

    // User scale. Until one is set the scale is the widget's pixels and follows its size. A width
    // or height of zero (or any value that is not finite) is refused: the setter returns false
    // and the scale stays as it was.
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }
    double ScaleWidth() const;
    double ScaleHeight() const;
    bool setScaleLeft(double left);
    bool setScaleTop(double top);
    bool setScaleWidth(double width);
    bool setScaleHeight(double height);
    bool setScale(double left, double top, double width, double height);

    // Conversions between user units and pixel coordinates (0 at the widget's left/top edge).
    double userToPixelX(double x) const;
    double userToPixelY(double y) const;
    double pixelToUserX(double px) const;
    double pixelToUserY(double py) const;

    // Pen, fill and background.
    long ForeColor() const { return foreColor_; }
    void setForeColor(long color) { foreColor_ = color; }
    long BackColor() const { return backColor_; }
    // Like the classic surface, a new background colour also clears the image.
    void setBackColor(long color);
    int DrawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels);
    int DrawStyle() const { return drawStyle_; }
    void setDrawStyle(int style);
    int DrawMode() const { return drawMode_; }
    // Accepts vbCopyPen, vbNotXorPen and vbInvert; any other value leaves the mode unchanged.
    bool setDrawMode(int mode);
    long FillColor() const { return fillColor_; }
    void setFillColor(long color) { fillColor_ = color; }
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style == vbFSSolid ? vbFSSolid : vbFSTransparent; }

    // Current position, in user units.
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }

    // Font.
    double FontSize() const { return fontSize_; }
    void setFontSize(double points);
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool bold) { fontBold_ = bold; }
    bool FontItalic() const { return fontItalic_; }
    void setFontItalic(bool italic) { fontItalic_ = italic; }
    QString FontName() const { return fontName_; }
    void setFontName(const QString& name) { fontName_ = name; }

    // Drawing, in user units. A negative colour means the ForeColor. Each moves the current
    // position to the last point drawn.
    void PSet(double x, double y, long color = -1);
    void Line(double x1, double y1, double x2, double y2, long color = -1);
    // From the current position.
    void LineTo(double x2, double y2, long color = -1);
    // Outline in `color`, inside filled with FillColor when FillStyle is solid.
    void Box(double x1, double y1, double x2, double y2, long color = -1);
    // Box filled with its outline colour.
    void FilledBox(double x1, double y1, double x2, double y2, long color = -1);
    // Radius in horizontal user units; inside filled with FillColor when FillStyle is solid.
    void Circle(double x, double y, double radius, long color = -1);

    // Drawings made of thousands of items (a field's cells, its contour pieces) in one pass: each
    // item gives the pixels of its own Line or FilledBox call, in order, and the current position
    // ends where the last item leaves it.
    void Lines(std::span<const QLineF> segments, long color = -1);
    void FilledBoxes(std::span<const ColouredBox> boxes);
    // One line through the points in turn. In the not-xor and invert modes each of its pixels
    // changes once, where a chain of Line calls would invert every shared end point twice and
    // lose the pixels of segments shorter than a pixel.
    void Polyline(std::span<const QPointF> points, long color = -1);

    // Text with its upper left corner at the current position, upright whatever the scale; then
    // the current position goes to the scale's left edge, one text line lower.
    void Print(const QString& text);
    // Extents of a text in user units with the current font, always positive; the height is the
    // font's line height, the step by which Print moves down.
    double TextWidth(const QString& text);
    double TextHeight(const QString& text);

    // Overlay items: an id per item, drawn in the order they were added.
    int addOverlayLine(const OverlayLine& line);
    int addOverlayShape(const OverlayShape& shape);
    OverlayLine overlayLine(int id) const;
    OverlayShape overlayShape(int id) const;
    void setOverlayLine(int id, const OverlayLine& line);
    void setOverlayShape(int id, const OverlayShape& shape);
    void moveOverlayLine(int id, double x1, double y1, double x2, double y2);
    void moveOverlayShape(int id, const UserRect& place);
    void setOverlayVisible(int id, bool visible);
    void removeOverlay(int id);

    // A child widget (a picture over this surface) placed in this surface's user units.
    void placeChild(QWidget* child, const UserRect& place);
    UserRect childPlace(const QWidget* child) const;

  signals:
    // Button 1 left, 2 right, 4 middle (in a move: the buttons held, 0 for none); shift 1 Shift,
    // 2 Ctrl, 4 Alt; x and y in user units.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void fitImage();
    int pixelWidth() const;
    int pixelHeight() const;
    double pixelsPerUnitX() const;
    double pixelsPerUnitY() const;
    QFont currentFont() const;
    bool stampSegment(double x1, double y1, double x2, double y2, const QPen& pen);
    void updateSegment(double x1, double y1, double x2, double y2, const QPen& pen);
    void showPixels(const QRect& pixels);
    void updateOverlay(const OverlayLine& line);
    void updateOverlay(const OverlayShape& shape);
    void updateOverlay(const std::variant<OverlayLine, OverlayShape>& item);

    QImage image_;
    QRect pending_; // pixels changed since the last paint (a box holding them)
    QImage frame_;  // the image with its overlays, as last painted
    bool userScale_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    long foreColor_ = 0;
    long backColor_ = 0xFFFFFF;
    int drawWidth_ = 1;
    int drawStyle_ = vbSolid;
    int drawMode_ = vbCopyPen;
    long fillColor_ = 0;
    int fillStyle_ = vbFSTransparent;
    double currentX_ = 0, currentY_ = 0;
    double fontSize_ = 8.25;
    bool fontBold_ = false;
    bool fontItalic_ = false;
    QString fontName_;
    std::map<int, std::variant<OverlayLine, OverlayShape>> overlays_;
    int nextOverlayId_ = 1;
};

} // namespace ui
