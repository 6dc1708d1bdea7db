#include "ui/gui/Canvas.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace ui {

namespace {

// Pixel coordinates beyond this are far outside any window; keeping them bounded keeps the
// rasteriser's fixed-point arithmetic and our integer conversions safe on extreme zooms.
constexpr double kPixelLimit = 1.0e5;

QColor toQColor(long packed) {
    return QColor(static_cast<int>(packed & 0xFF), static_cast<int>((packed >> 8) & 0xFF),
                  static_cast<int>((packed >> 16) & 0xFF));
}

double snap(double pixel) {
    return std::floor(pixel + 0.5);
}

// A one-pixel pen at integer coordinates lights the pixel there; a wider pen is a filled shape
// centred on the coordinates. An odd width is centred on the pixel's centre and an even one on its
// corner, so that the shape's edges fall between pixels: edges through pixel centres would be
// rounded differently from one place to another, and a point would change shape as it moves.
double penOffset(const QPen& pen) {
    return pen.width() > 1 && pen.width() % 2 == 1 ? 0.5 : 0.0;
}

double clampPixel(double pixel) {
    return std::clamp(pixel, -kPixelLimit, kPixelLimit);
}

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

void setMode(QPainter& p, int drawMode) {
    switch (drawMode) {
    case vbNotXorPen:
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        break;
    case vbInvert:
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        break;
    default:
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
}

// The classic surface draws pens wider than one pixel solid whatever their style.
QPen makePen(long color, int width, int style) {
    if (style == vbInvisible) return QPen(Qt::NoPen);
    QPen pen(toQColor(color));
    pen.setWidth(std::max(1, width));
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (width <= 1) {
        switch (style) {
        case vbDash:
            pen.setStyle(Qt::DashLine);
            break;
        case vbDot:
            pen.setStyle(Qt::DotLine);
            break;
        case vbDashDot:
            pen.setStyle(Qt::DashDotLine);
            break;
        case vbDashDotDot:
            pen.setStyle(Qt::DashDotDotLine);
            break;
        default:
            break;
        }
    }
    return pen;
}

// Cuts the segment to the square of half-side kPixelLimit (Cohen–Sutherland); false when nothing
// is left. Each cut puts one coordinate exactly on the edge, so a point at 1e300 still gives the
// right line near the window.
bool clipSegment(double& x1, double& y1, double& x2, double& y2) {
    enum { Left = 1, Right = 2, Above = 4, Below = 8 };
    auto outcode = [](double x, double y) {
        return (x < -kPixelLimit ? Left : 0) | (x > kPixelLimit ? Right : 0) |
               (y < -kPixelLimit ? Above : 0) | (y > kPixelLimit ? Below : 0);
    };
    int code1 = outcode(x1, y1), code2 = outcode(x2, y2);
    for (int cut = 0; (code1 | code2) && cut < 8; ++cut) {
        if (code1 & code2) return false;
        const int out = code1 ? code1 : code2;
        double x, y;
        if (out & (Left | Right)) {
            x = out & Left ? -kPixelLimit : kPixelLimit;
            y = y1 + (y2 - y1) * ((x - x1) / (x2 - x1));
        } else {
            y = out & Above ? -kPixelLimit : kPixelLimit;
            x = x1 + (x2 - x1) * ((y - y1) / (y2 - y1));
        }
        if (out == code1) {
            x1 = x, y1 = y, code1 = outcode(x1, y1);
        } else {
            x2 = x, y2 = y, code2 = outcode(x2, y2);
        }
    }
    return !(code1 | code2) && finite(x1, y1) && finite(x2, y2);
}

void drawSegment(QPainter& p, double x1, double y1, double x2, double y2, const QPen& pen, int drawMode) {
    if (pen.style() == Qt::NoPen || !finite(x1, y1) || !finite(x2, y2)) return;
    if (!clipSegment(x1, y1, x2, y2)) return;
    setMode(p, drawMode);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const double o = penOffset(pen);
    const QPointF a(snap(x1) + o, snap(y1) + o), b(snap(x2) + o, snap(y2) + o);
    if (a == b)
        p.drawPoint(a);
    else
        p.drawLine(a, b);
}

// A box between two corners, both corners' pixels included. The outline lies on the corner
// pixels, or inside them for the inside-solid style.
// The pixels of a box between two corners given in pixels, both corners included.
QRect boxPixels(double x1, double y1, double x2, double y2) {
    return {QPoint(static_cast<int>(snap(clampPixel(std::min(x1, x2)))),
                   static_cast<int>(snap(clampPixel(std::min(y1, y2))))),
            QPoint(static_cast<int>(snap(clampPixel(std::max(x1, x2)))),
                   static_cast<int>(snap(clampPixel(std::max(y1, y2)))))};
}

void drawBox(QPainter& p, double x1, double y1, double x2, double y2, const QPen& pen, int style,
             const QBrush& fill, int drawMode) {
    if (!finite(x1, y1) || !finite(x2, y2)) return;
    const QRect pixels = boxPixels(x1, y1, x2, y2);
    const int left = pixels.left(), right = pixels.right(), top = pixels.top(), bottom = pixels.bottom();
    setMode(p, drawMode);
    if (fill.style() != Qt::NoBrush) p.fillRect(pixels, fill);
    if (pen.style() == Qt::NoPen) return;
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const int inset =
        style == vbInsideSolid ? std::min({pen.width() / 2, (right - left) / 2, (bottom - top) / 2}) : 0;
    const QRect outline(QPoint(left + inset, top + inset), QPoint(right - inset, bottom - inset));
    const double o = penOffset(pen);
    const QPointF first = QPointF(outline.topLeft()) + QPointF(o, o);
    const QPointF last = QPointF(outline.bottomRight()) + QPointF(o, o);
    if (outline.width() <= 1 || outline.height() <= 1)
        p.drawLine(first, last);
    else
        p.drawRect(QRectF(first, last));
}

void drawEllipse(QPainter& p, const QPointF& centre, double rx, double ry, const QPen& pen, int style,
                 const QBrush& fill, int drawMode) {
    if (!finite(centre.x(), centre.y()) || !finite(rx, ry)) return;
    if (std::max({std::abs(centre.x()), std::abs(centre.y()), rx, ry}) > kPixelLimit) return;
    if (style == vbInsideSolid && pen.style() != Qt::NoPen) {
        rx = std::max(0.0, rx - pen.width() / 2);
        ry = std::max(0.0, ry - pen.width() / 2);
    }
    setMode(p, drawMode);
    p.setPen(pen);
    p.setBrush(fill);
    p.drawEllipse(centre + QPointF(penOffset(pen), penOffset(pen)), rx, ry);
}

// The pixels a solid pen lays in copy mode for a segment between two pixels depend only on the
// offset between them, so the short segments of a large drawing are set from stamps taken once
// from a scratch image, through the same drawing code, instead of each going through the painter.
class SegmentStamps {
  public:
    explicit SegmentStamps(QPen pen) : pen_(std::move(pen)) { pen_.setColor(Qt::black); }

    // Sets the pixels of the segment from pixel a to pixel b in `bits`, an image of the given
    // size, and gives the box they lie in; nothing when the segment is too long for a stamp or its
    // stamp does not lie wholly inside, for the painter to draw.
    std::optional<QRect> draw(QRgb* bits, qsizetype pixelsPerLine, QSize size, QPoint a, QPoint b,
                              QRgb colour) {
        const QPoint d = b - a;
        if (std::abs(d.x()) > kReach || std::abs(d.y()) > kReach) return std::nullopt;
        const Stamp& s = stamp(d);
        const QRect placed = s.bounds.translated(a);
        if (!QRect(QPoint(0, 0), size).contains(placed)) return std::nullopt;
        for (const QPoint& o : s.pixels)
            bits[(a.y() + o.y()) * pixelsPerLine + a.x() + o.x()] = colour;
        return placed;
    }

  private:
    static constexpr int kReach = 3; // longest offset drawn from a stamp, pixels
    struct Stamp {
        std::vector<QPoint> pixels; // relative to the segment's first pixel
        QRect bounds;
    };

    const Stamp& stamp(QPoint d) {
        std::optional<Stamp>& cached = stamps_[(d.y() + kReach) * (2 * kReach + 1) + d.x() + kReach];
        if (cached) return *cached;
        const int centre = kReach + pen_.width() + 2;
        QImage scratch(2 * centre + 1, 2 * centre + 1, QImage::Format_RGB32);
        scratch.fill(Qt::white);
        {
            QPainter p(&scratch);
            drawSegment(p, centre, centre, centre + d.x(), centre + d.y(), pen_, vbCopyPen);
        }
        Stamp s;
        const QRgb blank = QColor(Qt::white).rgb();
        for (int y = 0; y < scratch.height(); ++y)
            for (int x = 0; x < scratch.width(); ++x)
                if (scratch.pixel(x, y) != blank) {
                    s.pixels.emplace_back(x - centre, y - centre);
                    s.bounds |= QRect(x - centre, y - centre, 1, 1);
                }
        cached = std::move(s);
        return *cached;
    }

    QPen pen_;
    std::array<std::optional<Stamp>, (2 * kReach + 1) * (2 * kReach + 1)> stamps_;
};

// The stamps of a solid pen of each width, as makePen makes it: a flight draws its trajectory one
// short segment at a time, and each segment through the painter costs far more than its pixels.
SegmentStamps& solidStamps(const QPen& pen) {
    static std::map<int, SegmentStamps> byWidth;
    auto it = byWidth.find(pen.width());
    if (it == byWidth.end()) it = byWidth.emplace(pen.width(), SegmentStamps(pen)).first;
    return it->second;
}

int buttonCode(Qt::MouseButtons buttons) {
    int code = 0;
    if (buttons & Qt::LeftButton) code |= 1;
    if (buttons & Qt::RightButton) code |= 2;
    if (buttons & Qt::MiddleButton) code |= 4;
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers) {
    int code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

} // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent), fontName_(QApplication::font().family()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    fitImage();
}

const QImage& Canvas::image() {
    fitImage();
    return image_;
}

// The image follows the widget's size and keeps what was drawn; new parts show the background.
void Canvas::fitImage() {
    const QSize wanted(pixelWidth(), pixelHeight());
    if (image_.size() == wanted) return;
    QImage grown(wanted, QImage::Format_RGB32);
    grown.fill(toQColor(backColor_));
    if (!image_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(grown);
}

int Canvas::pixelWidth() const {
    return std::max(1, width());
}
int Canvas::pixelHeight() const {
    return std::max(1, height());
}

void Canvas::Cls() {
    fitImage();
    image_.fill(toQColor(backColor_));
    currentX_ = ScaleLeft();
    currentY_ = ScaleTop();
    update();
}

void Canvas::Refresh() {
    repaint();
}

void Canvas::setBackColor(long color) {
    backColor_ = color;
    fitImage();
    image_.fill(toQColor(backColor_));
    update();
}

double Canvas::ScaleWidth() const {
    return userScale_ ? scaleWidth_ : pixelWidth();
}
double Canvas::ScaleHeight() const {
    return userScale_ ? scaleHeight_ : pixelHeight();
}

bool Canvas::setScaleLeft(double left) {
    return setScale(left, ScaleTop(), ScaleWidth(), ScaleHeight());
}
bool Canvas::setScaleTop(double top) {
    return setScale(ScaleLeft(), top, ScaleWidth(), ScaleHeight());
}
bool Canvas::setScaleWidth(double width) {
    return setScale(ScaleLeft(), ScaleTop(), width, ScaleHeight());
}
bool Canvas::setScaleHeight(double height) {
    return setScale(ScaleLeft(), ScaleTop(), ScaleWidth(), height);
}

bool Canvas::setScale(double left, double top, double width, double height) {
    if (!finite(left, top) || !finite(width, height) || width == 0 || height == 0) return false;
    userScale_ = true;
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleWidth_ = width;
    scaleHeight_ = height;
    return true;
}

double Canvas::pixelsPerUnitX() const {
    return pixelWidth() / ScaleWidth();
}
double Canvas::pixelsPerUnitY() const {
    return pixelHeight() / ScaleHeight();
}

double Canvas::userToPixelX(double x) const {
    return (x - ScaleLeft()) * pixelsPerUnitX();
}
double Canvas::userToPixelY(double y) const {
    return (y - ScaleTop()) * pixelsPerUnitY();
}
double Canvas::pixelToUserX(double px) const {
    return ScaleLeft() + px / pixelsPerUnitX();
}
double Canvas::pixelToUserY(double py) const {
    return ScaleTop() + py / pixelsPerUnitY();
}

void Canvas::setDrawWidth(int pixels) {
    drawWidth_ = std::max(1, pixels);
}

void Canvas::setDrawStyle(int style) {
    drawStyle_ = std::clamp(style, int(vbSolid), int(vbInsideSolid));
}

bool Canvas::setDrawMode(int mode) {
    if (mode != vbCopyPen && mode != vbNotXorPen && mode != vbInvert) return false;
    drawMode_ = mode;
    return true;
}

void Canvas::setFontSize(double points) {
    if (std::isfinite(points) && points > 0) fontSize_ = points;
}

QFont Canvas::currentFont() const {
    QFont font(fontName_);
    font.setPointSizeF(fontSize_);
    font.setBold(fontBold_);
    font.setItalic(fontItalic_);
    return font;
}

void Canvas::PSet(double x, double y, long color) {
    fitImage();
    currentX_ = x;
    currentY_ = y;
    const double px = userToPixelX(x), py = userToPixelY(y);
    if (!finite(px, py) || std::abs(px) > kPixelLimit || std::abs(py) > kPixelLimit) return;
    QPainter p(&image_);
    setMode(p, drawMode_);
    QPen pen = makePen(color < 0 ? foreColor_ : color, drawWidth_, vbSolid);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawPoint(QPointF(snap(px) + penOffset(pen), snap(py) + penOffset(pen)));
    updateSegment(px, py, px, py, pen);
}

void Canvas::Line(double x1, double y1, double x2, double y2, long color) {
    fitImage();
    const QPen pen = makePen(color < 0 ? foreColor_ : color, drawWidth_, drawStyle_);
    const double px1 = userToPixelX(x1), py1 = userToPixelY(y1), px2 = userToPixelX(x2),
                 py2 = userToPixelY(y2);
    if (!stampSegment(px1, py1, px2, py2, pen)) {
        {
            QPainter p(&image_);
            drawSegment(p, px1, py1, px2, py2, pen, drawMode_);
        }
        updateSegment(px1, py1, px2, py2, pen);
    }
    currentX_ = x2;
    currentY_ = y2;
}

// A short solid segment in copy mode set from its stamp, and its pixels shown; false when the
// painter must draw it.
bool Canvas::stampSegment(double x1, double y1, double x2, double y2, const QPen& pen) {
    if (drawMode_ != vbCopyPen || pen.style() != Qt::SolidLine || !finite(x1, y1) || !finite(x2, y2) ||
        std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}) >= kPixelLimit)
        return false;
    QRgb* const bits = reinterpret_cast<QRgb*>(image_.bits());
    const qsizetype pixelsPerLine = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    const std::optional<QRect> placed =
        solidStamps(pen).draw(bits, pixelsPerLine, image_.size(), QPoint(int(snap(x1)), int(snap(y1))),
                              QPoint(int(snap(x2)), int(snap(y2))), pen.color().rgb());
    if (!placed) return false;
    showPixels(*placed);
    return true;
}

// Shows the pixels a segment between two pixels may have changed: its box, widened by the pen.
void Canvas::updateSegment(double x1, double y1, double x2, double y2, const QPen& pen) {
    if (!finite(x1, y1) || !finite(x2, y2)) return; // nothing was drawn
    const double reach = pen.width() + 2.0;
    const QRectF box(QPointF(clampPixel(std::min(x1, x2) - reach), clampPixel(std::min(y1, y2) - reach)),
                     QPointF(clampPixel(std::max(x1, x2) + reach), clampPixel(std::max(y1, y2) + reach)));
    const QRect shown = box.toAlignedRect() & rect();
    if (!shown.isEmpty()) showPixels(shown);
}

// Asks for the pixels to be painted again. A flight changes a few pixels at a time, thousands of
// times between two repaints: one box holding them all keeps the repaint's region a single box.
void Canvas::showPixels(const QRect& pixels) {
    if (pending_.contains(pixels)) return;
    pending_ |= pixels;
    update(pending_);
}

void Canvas::LineTo(double x2, double y2, long color) {
    Line(currentX_, currentY_, x2, y2, color);
}

void Canvas::Box(double x1, double y1, double x2, double y2, long color) {
    fitImage();
    {
        QPainter p(&image_);
        const QBrush fill = fillStyle_ == vbFSSolid ? QBrush(toQColor(fillColor_)) : QBrush(Qt::NoBrush);
        drawBox(p, userToPixelX(x1), userToPixelY(y1), userToPixelX(x2), userToPixelY(y2),
                makePen(color < 0 ? foreColor_ : color, drawWidth_, drawStyle_), drawStyle_, fill, drawMode_);
    }
    currentX_ = x2;
    currentY_ = y2;
    update();
}

void Canvas::FilledBox(double x1, double y1, double x2, double y2, long color) {
    fitImage();
    {
        QPainter p(&image_);
        drawBox(p, userToPixelX(x1), userToPixelY(y1), userToPixelX(x2), userToPixelY(y2), QPen(Qt::NoPen),
                vbSolid, QBrush(toQColor(color < 0 ? foreColor_ : color)), drawMode_);
    }
    currentX_ = x2;
    currentY_ = y2;
    update();
}

void Canvas::Circle(double x, double y, double radius, long color) {
    fitImage();
    {
        QPainter p(&image_);
        const double r = std::abs(radius * pixelsPerUnitX());
        const QBrush fill = fillStyle_ == vbFSSolid ? QBrush(toQColor(fillColor_)) : QBrush(Qt::NoBrush);
        drawEllipse(p, QPointF(snap(userToPixelX(x)), snap(userToPixelY(y))), r, r,
                    makePen(color < 0 ? foreColor_ : color, drawWidth_, drawStyle_), drawStyle_, fill,
                    drawMode_);
    }
    currentX_ = x;
    currentY_ = y;
    update();
}

void Canvas::Lines(std::span<const QLineF> segments, long color) {
    if (segments.empty()) return;
    fitImage();
    const QPen pen = makePen(color < 0 ? foreColor_ : color, drawWidth_, drawStyle_);
    const bool stamped = drawMode_ == vbCopyPen && pen.style() == Qt::SolidLine;
    // Only a solid pen's stamps are kept: a dashed pen lays other pixels.
    SegmentStamps* const stamps = stamped ? &solidStamps(pen) : nullptr;
    const QRgb colour = pen.color().rgb();
    // The pixels are taken before the painter starts, so that writing them cannot copy the image
    // from under it.
    QRgb* const bits = reinterpret_cast<QRgb*>(image_.bits());
    const qsizetype pixelsPerLine = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    {
        QPainter p(&image_);
        // userToPixelX and userToPixelY, with the scale read once.
        const double left = ScaleLeft(), top = ScaleTop(), perX = pixelsPerUnitX(), perY = pixelsPerUnitY();
        for (const QLineF& s : segments) {
            const double x1 = (s.x1() - left) * perX, y1 = (s.y1() - top) * perY;
            const double x2 = (s.x2() - left) * perX, y2 = (s.y2() - top) * perY;
            const bool near =
                finite(x1, y1) && finite(x2, y2) &&
                std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}) < kPixelLimit;
            if (stamps && near &&
                stamps->draw(bits, pixelsPerLine, image_.size(), QPoint(int(snap(x1)), int(snap(y1))),
                             QPoint(int(snap(x2)), int(snap(y2))), colour))
                continue;
            drawSegment(p, x1, y1, x2, y2, pen, drawMode_);
        }
    }
    currentX_ = segments.back().x2();
    currentY_ = segments.back().y2();
    update();
}

void Canvas::FilledBoxes(std::span<const ColouredBox> boxes) {
    if (boxes.empty()) return;
    fitImage();
    if (drawMode_ == vbCopyPen) {
        // An opaque fill in copy mode only sets the box's pixels, which are set here directly.
        QRgb* const bits = reinterpret_cast<QRgb*>(image_.bits());
        const qsizetype pixelsPerLine = image_.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
        const QRect surface = image_.rect();
        // userToPixelX and userToPixelY, with the scale read once.
        const double left = ScaleLeft(), top = ScaleTop(), perX = pixelsPerUnitX(), perY = pixelsPerUnitY();
        for (const ColouredBox& b : boxes) {
            const double x1 = (b.x1 - left) * perX, y1 = (b.y1 - top) * perY;
            const double x2 = (b.x2 - left) * perX, y2 = (b.y2 - top) * perY;
            if (!finite(x1, y1) || !finite(x2, y2)) continue;
            const QRect pixels = boxPixels(x1, y1, x2, y2) & surface;
            const QRgb colour = toQColor(b.color).rgb();
            for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                std::fill_n(bits + y * pixelsPerLine + pixels.left(), pixels.width(), colour);
        }
    } else {
        QPainter p(&image_);
        for (const ColouredBox& b : boxes)
            drawBox(p, userToPixelX(b.x1), userToPixelY(b.y1), userToPixelX(b.x2), userToPixelY(b.y2),
                    QPen(Qt::NoPen), vbSolid, QBrush(toQColor(b.color)), drawMode_);
    }
    currentX_ = boxes.back().x2;
    currentY_ = boxes.back().y2;
    update();
}

void Canvas::Polyline(std::span<const QPointF> points, long color) {
    if (points.empty()) return;
    fitImage();
    const QPen pen = makePen(color < 0 ? foreColor_ : color, drawWidth_, drawStyle_);
    if (pen.style() != Qt::NoPen) {
        // The stretches that can be drawn, in pixels, each without a repeated point.
        const double o = penOffset(pen);
        std::vector<QPolygonF> stretches(1);
        const auto pixel = [this](const QPointF& at) {
            return QPointF(userToPixelX(at.x()), userToPixelY(at.y()));
        };
        QPointF previous = pixel(points.front());
        if (points.size() == 1 && finite(previous.x(), previous.y()) &&
            std::max(std::abs(previous.x()), std::abs(previous.y())) < kPixelLimit)
            stretches.back() << QPointF(snap(previous.x()) + o, snap(previous.y()) + o);
        for (std::size_t k = 1; k < points.size(); ++k) {
            const QPointF next = pixel(points[k]);
            double x1 = previous.x(), y1 = previous.y(), x2 = next.x(), y2 = next.y();
            previous = next;
            if (!finite(x1, y1) || !finite(x2, y2) || !clipSegment(x1, y1, x2, y2)) {
                if (!stretches.back().empty()) stretches.emplace_back();
                continue;
            }
            const QPointF a(snap(x1) + o, snap(y1) + o), b(snap(x2) + o, snap(y2) + o);
            if (!stretches.back().empty() && stretches.back().back() != a) stretches.emplace_back();
            if (stretches.back().empty()) stretches.back() << a;
            if (b != stretches.back().back()) stretches.back() << b;
        }
        const auto drawStretches = [&stretches](QPainter& p, QPointF shift) {
            for (QPolygonF& stretch : stretches) {
                stretch.translate(shift);
                if (stretch.size() == 1) p.drawPoint(stretch.front());
                if (stretch.size() > 1) p.drawPolyline(stretch);
            }
        };
        if (drawMode_ == vbCopyPen) {
            QPainter p(&image_);
            p.setPen(pen);
            drawStretches(p, QPointF());
        } else {
            // The painter would invert the pixels where two segments meet twice: the line is drawn
            // once into a mask, and each pixel under the mask is combined with the pen once.
            QRectF reach;
            for (const QPolygonF& stretch : stretches)
                reach |= stretch.boundingRect();
            const int margin = pen.width() + 2;
            const QRect area =
                reach.toAlignedRect().adjusted(-margin, -margin, margin, margin) & image_.rect();
            if (!area.isEmpty()) {
                QImage mask(area.size(), QImage::Format_RGB32);
                mask.fill(Qt::white);
                {
                    QPainter p(&mask);
                    QPen black = pen;
                    black.setColor(Qt::black);
                    p.setPen(black);
                    drawStretches(p, -QPointF(area.topLeft()));
                }
                const QRgb blank = QColor(Qt::white).rgb();
                const QRgb source = toQColor(color < 0 ? foreColor_ : color).rgb();
                for (int y = 0; y < area.height(); ++y) {
                    const QRgb* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
                    QRgb* d = reinterpret_cast<QRgb*>(image_.scanLine(area.top() + y)) + area.left();
                    for (int x = 0; x < area.width(); ++x)
                        if (m[x] != blank)
                            d[x] = 0xFF000000u |
                                   (~(drawMode_ == vbNotXorPen ? source ^ d[x] : d[x]) & 0x00FFFFFFu);
                }
            }
        }
    }
    currentX_ = points.back().x();
    currentY_ = points.back().y();
    update();
}

void Canvas::Print(const QString& text) {
    fitImage();
    const QFont font = currentFont();
    const QFontMetricsF metrics(font, &image_);
    const double px = userToPixelX(currentX_), py = userToPixelY(currentY_);
    if (finite(px, py) && std::abs(px) < kPixelLimit && std::abs(py) < kPixelLimit) {
        QPainter p(&image_);
        // Text always goes down in copy mode, as on the classic surface.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setFont(font);
        p.setPen(toQColor(foreColor_));
        p.drawText(QPointF(snap(px), snap(py) + metrics.ascent()), text);
    }
    currentX_ = ScaleLeft();
    currentY_ = pixelToUserY(py + metrics.height());
    update();
}

double Canvas::TextWidth(const QString& text) {
    fitImage();
    return QFontMetricsF(currentFont(), &image_).horizontalAdvance(text) / std::abs(pixelsPerUnitX());
}

double Canvas::TextHeight(const QString&) {
    fitImage();
    return QFontMetricsF(currentFont(), &image_).height() / std::abs(pixelsPerUnitY());
}

int Canvas::addOverlayLine(const OverlayLine& line) {
    const int id = nextOverlayId_++;
    overlays_[id] = line;
    update();
    return id;
}

int Canvas::addOverlayShape(const OverlayShape& shape) {
    const int id = nextOverlayId_++;
    overlays_[id] = shape;
    update();
    return id;
}

OverlayLine Canvas::overlayLine(int id) const {
    const auto it = overlays_.find(id);
    if (it == overlays_.end() || !std::holds_alternative<OverlayLine>(it->second)) return {};
    return std::get<OverlayLine>(it->second);
}

OverlayShape Canvas::overlayShape(int id) const {
    const auto it = overlays_.find(id);
    if (it == overlays_.end() || !std::holds_alternative<OverlayShape>(it->second)) return {};
    return std::get<OverlayShape>(it->second);
}

void Canvas::setOverlayLine(int id, const OverlayLine& line) {
    const auto it = overlays_.find(id);
    if (it == overlays_.end() || !std::holds_alternative<OverlayLine>(it->second)) return;
    // A run places the injector again before each particle, mostly where it already is.
    if (std::get<OverlayLine>(it->second) == line) return;
    updateOverlay(it->second);
    it->second = line;
    updateOverlay(it->second);
}

void Canvas::setOverlayShape(int id, const OverlayShape& shape) {
    const auto it = overlays_.find(id);
    if (it == overlays_.end() || !std::holds_alternative<OverlayShape>(it->second)) return;
    if (std::get<OverlayShape>(it->second) == shape) return;
    updateOverlay(it->second);
    it->second = shape;
    updateOverlay(it->second);
}

void Canvas::moveOverlayLine(int id, double x1, double y1, double x2, double y2) {
    OverlayLine line = overlayLine(id);
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    setOverlayLine(id, line);
}

void Canvas::moveOverlayShape(int id, const UserRect& place) {
    OverlayShape shape = overlayShape(id);
    shape.place = place;
    setOverlayShape(id, shape);
}

void Canvas::setOverlayVisible(int id, bool visible) {
    const auto it = overlays_.find(id);
    if (it == overlays_.end()) return;
    if (std::visit([](const auto& item) { return item.visible; }, it->second) == visible) return;
    updateOverlay(it->second); // while it shows, before it is hidden
    std::visit([visible](auto& item) { item.visible = visible; }, it->second);
    updateOverlay(it->second);
}

// Shows again the pixels an overlay item lies on, or lay on before it changed: within its box,
// widened by its pen.
void Canvas::updateOverlay(const OverlayLine& line) {
    if (!line.visible) return;
    QPen pen = makePen(line.color, line.width, line.style);
    if (pen.style() == Qt::NoPen) pen = QPen(Qt::black, 1);
    updateSegment(userToPixelX(line.x1), userToPixelY(line.y1), userToPixelX(line.x2), userToPixelY(line.y2),
                  pen);
}

void Canvas::updateOverlay(const OverlayShape& shape) {
    if (!shape.visible) return;
    const double x = userToPixelX(shape.place.left), y = userToPixelY(shape.place.top);
    // Its place runs right and down from its top left corner on screen, whatever the scale's signs.
    const double w = std::abs(shape.place.width * pixelsPerUnitX());
    const double h = std::abs(shape.place.height * pixelsPerUnitY());
    updateSegment(x, y, x + w, y + h, QPen(Qt::black, std::max(1, shape.borderWidth)));
}

void Canvas::updateOverlay(const std::variant<OverlayLine, OverlayShape>& item) {
    std::visit([this](const auto& i) { updateOverlay(i); }, item);
}

void Canvas::removeOverlay(int id) {
    if (overlays_.erase(id) > 0) update();
}

void Canvas::placeChild(QWidget* child, const UserRect& place) {
    const double x = userToPixelX(place.left), y = userToPixelY(place.top);
    const double w = std::abs(place.width * pixelsPerUnitX()), h = std::abs(place.height * pixelsPerUnitY());
    if (!finite(x, y) || !finite(w, h)) return;
    child->setGeometry(static_cast<int>(snap(clampPixel(x))), static_cast<int>(snap(clampPixel(y))),
                       static_cast<int>(snap(clampPixel(w))), static_cast<int>(snap(clampPixel(h))));
}

UserRect Canvas::childPlace(const QWidget* child) const {
    return {pixelToUserX(child->x()), pixelToUserY(child->y()), child->width() / std::abs(pixelsPerUnitX()),
            child->height() / std::abs(pixelsPerUnitY())};
}

void Canvas::paintEvent(QPaintEvent* event) {
    fitImage();
    QPainter widgetPainter(this);
    // A flight shows each new bit of its trajectory at once: only what changed is painted again.
    pending_ = QRect(); // every change asked for so far is in this paint's region
    const QRect area = event->rect() & image_.rect();
    if (area.isEmpty()) return;
    const bool anyOverlay = std::any_of(overlays_.begin(), overlays_.end(), [](const auto& entry) {
        return std::visit([](const auto& item) { return item.visible; }, entry.second);
    });
    if (!anyOverlay) {
        widgetPainter.drawImage(area.topLeft(), image_, area);
        return;
    }
    // Overlays may invert what lies beneath, which needs a raster image to combine with. They are
    // drawn whole over a frame of the image's size, clipped to the part painted: drawn into a frame
    // of that part alone, a line crossing its edge could step at other pixels.
    if (frame_.size() != image_.size() || frame_.format() != image_.format())
        frame_ = QImage(image_.size(), image_.format());
    const qsizetype rowBytes = static_cast<qsizetype>(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(frame_.scanLine(y) + area.left() * 4, image_.constScanLine(y) + area.left() * 4,
                    static_cast<std::size_t>(rowBytes));
    {
        QPainter p(&frame_);
        p.setClipRect(area);
        for (const auto& [id, item] : overlays_) {
            if (const auto* line = std::get_if<OverlayLine>(&item)) {
                if (!line->visible) continue;
                drawSegment(p, userToPixelX(line->x1), userToPixelY(line->y1), userToPixelX(line->x2),
                            userToPixelY(line->y2), makePen(line->color, line->width, line->style),
                            line->drawMode);
            } else if (const auto* shape = std::get_if<OverlayShape>(&item)) {
                if (!shape->visible) continue;
                const QPen pen = makePen(shape->borderColor, shape->borderWidth, shape->borderStyle);
                const QBrush fill = shape->filled ? QBrush(toQColor(shape->fillColor)) : QBrush(Qt::NoBrush);
                double x = userToPixelX(shape->place.left), y = userToPixelY(shape->place.top);
                double w = std::abs(shape->place.width * pixelsPerUnitX());
                double h = std::abs(shape->place.height * pixelsPerUnitY());
                if (shape->kind == OverlayShapeKind::Rectangle) {
                    drawBox(p, x, y, x + w, y + h, pen, shape->borderStyle, fill, vbCopyPen);
                    continue;
                }
                if (shape->kind == OverlayShapeKind::Circle) {
                    const double side = std::min(w, h);
                    x += (w - side) / 2;
                    y += (h - side) / 2;
                    w = h = side;
                }
                drawEllipse(p, QPointF(x + w / 2, y + h / 2), w / 2, h / 2, pen, shape->borderStyle, fill,
                            vbCopyPen);
            }
        }
    }
    widgetPainter.drawImage(area.topLeft(), frame_, area);
}

void Canvas::resizeEvent(QResizeEvent* event) {
    fitImage();
    QWidget::resizeEvent(event);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), pixelToUserX(at.x()),
                   pixelToUserY(at.y()));
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), pixelToUserX(at.x()),
                   pixelToUserY(at.y()));
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), pixelToUserX(at.x()),
                 pixelToUserY(at.y()));
}

} // namespace ui
