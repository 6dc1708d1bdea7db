#include "ui/gui/Canvas.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <span>
#include <vector>

namespace {

using ui::Canvas;

constexpr long kWhite = 0xFFFFFF;
constexpr long kBlack = 0;
constexpr long kRed = 0x0000FF;
constexpr long kGreen = 0x00FF00;
constexpr long kBlue = 0xFF0000;
constexpr long kCyan = 0xFFFF00;

long packed(const QImage& image, int x, int y) {
    const QRgb c = image.pixel(x, y);
    return qRed(c) + 256L * qGreen(c) + 65536L * qBlue(c);
}

// 100 x 80 pixels showing x from 0 to 10 rightwards and y from 0 to 10 upwards:
// 10 pixels per unit across, 8 per unit down the screen.
class CanvasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas.resize(100, 80);
        ASSERT_TRUE(canvas.setScale(0, 10, 10, -10));
        canvas.Cls();
    }
    Canvas canvas;
};

TEST_F(CanvasTest, ScaleMapsUserUnitsToPixelsBothWays) {
    struct Case {
        double left, top, width, height, x, y, px, py;
    };
    const Case cases[] = {
        {0, 10, 10, -10, 0, 10, 0, 0},      {0, 10, 10, -10, 10, 0, 100, 80},
        {0, 10, 10, -10, 2.5, 7.5, 25, 20}, {10, 0, -10, 10, 2.5, 7.5, 75, 60},
        {-1, 2, 4, -4, 0, 0, 25, 40},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(canvas.setScale(c.left, c.top, c.width, c.height));
        EXPECT_DOUBLE_EQ(canvas.userToPixelX(c.x), c.px);
        EXPECT_DOUBLE_EQ(canvas.userToPixelY(c.y), c.py);
        EXPECT_DOUBLE_EQ(canvas.pixelToUserX(c.px), c.x);
        EXPECT_DOUBLE_EQ(canvas.pixelToUserY(c.py), c.y);
    }

    // A zero extent is refused and the scale stays usable.
    EXPECT_FALSE(canvas.setScaleHeight(0));
    EXPECT_FALSE(canvas.setScaleWidth(std::nan("")));
    EXPECT_DOUBLE_EQ(canvas.ScaleHeight(), -4);
    EXPECT_TRUE(canvas.setScaleTop(3));
    EXPECT_DOUBLE_EQ(canvas.userToPixelY(3), 0);

    // Until a scale is set the units are the widget's pixels, following its size.
    Canvas plain;
    plain.resize(50, 30);
    EXPECT_DOUBLE_EQ(plain.ScaleWidth(), 50);
    EXPECT_DOUBLE_EQ(plain.ScaleHeight(), 30);
    EXPECT_DOUBLE_EQ(plain.userToPixelX(7), 7);
}

TEST_F(CanvasTest, FilledBoxAndLineLandWhereTheScaleSays) {
    canvas.FilledBox(2, 8, 5, 3, kRed); // pixels x 20..50, y 16..56
    const QImage& image = canvas.image();
    for (const QPoint inside :
         {QPoint(20, 16), QPoint(50, 16), QPoint(20, 56), QPoint(50, 56), QPoint(35, 30)})
        EXPECT_EQ(packed(image, inside.x(), inside.y()), kRed) << inside.x() << "," << inside.y();
    for (const QPoint outside : {QPoint(19, 16), QPoint(51, 16), QPoint(20, 15), QPoint(20, 57)})
        EXPECT_EQ(packed(image, outside.x(), outside.y()), kWhite) << outside.x() << "," << outside.y();

    canvas.Line(1, 9, 8, 2, kBlue); // pixels (10, 8) to (80, 64)
    EXPECT_EQ(packed(canvas.image(), 10, 8), kBlue);
    EXPECT_EQ(packed(canvas.image(), 80, 64), kBlue);
    EXPECT_EQ(packed(canvas.image(), 45, 36), kBlue);
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 8);
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), 2);

    // From the current position, in the ForeColor.
    canvas.setForeColor(kGreen);
    canvas.LineTo(8, 9);
    EXPECT_EQ(packed(canvas.image(), 80, 30), kGreen);
    EXPECT_EQ(packed(canvas.image(), 80, 8), kGreen);

    // An outline box leaves its inside alone unless the fill style is solid.
    canvas.Box(6, 9, 9, 7, kBlack); // pixels x 60..90, y 8..24
    EXPECT_EQ(packed(canvas.image(), 60, 8), kBlack);
    EXPECT_EQ(packed(canvas.image(), 90, 24), kBlack);
    EXPECT_EQ(packed(canvas.image(), 70, 16), kWhite);
    canvas.setFillStyle(ui::vbFSSolid);
    canvas.setFillColor(kCyan);
    canvas.Box(6, 9, 9, 7, kBlack);
    EXPECT_EQ(packed(canvas.image(), 70, 16), kCyan);
    EXPECT_EQ(packed(canvas.image(), 60, 16), kBlack);

    // A point far outside the window (an extreme zoom) draws nothing and breaks nothing.
    canvas.Line(-1e300, 5, 1e300, 5, kBlack);
    EXPECT_EQ(packed(canvas.image(), 50, 40), kBlack);
    canvas.PSet(1e200, 1e200, kBlack);
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 1e200);
}

TEST_F(CanvasTest, NotXorAndInvertModesGiveThePlotBackWhenDrawnTwice) {
    canvas.FilledBox(0, 10, 5, 5, kRed);
    canvas.FilledBox(5, 5, 10, 0, kBlack);
    canvas.setFillStyle(ui::vbFSSolid);
    canvas.setFillColor(kGreen);
    canvas.Circle(5, 5, 2, kBlue);
    const QImage plot = canvas.image().copy();

    auto drawOverlayScene = [this] {
        canvas.setDrawWidth(1);
        canvas.Line(0, 0, 10, 10, kBlack);
        canvas.Line(0, 7.5, 10, 7.5, kBlue);
        canvas.Box(1, 9, 9, 1, kGreen);
        canvas.PSet(2.5, 2.5, kCyan);
        canvas.setDrawStyle(ui::vbDot);
        canvas.Line(0, 2, 10, 2, kBlack);
        canvas.setDrawStyle(ui::vbSolid);
        canvas.setDrawWidth(3);
        canvas.Line(0, 9, 10, 1, kRed);
    };

    for (const int mode : {ui::vbNotXorPen, ui::vbInvert}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(canvas.setDrawMode(mode));
        drawOverlayScene();
        EXPECT_NE(canvas.image(), plot);
        drawOverlayScene();
        EXPECT_EQ(canvas.image(), plot);
    }

    // What one pass looks like: not-xor shows a black pen black on white and white on black;
    // invert turns white black and red cyan, whatever the pen colour.
    canvas.setDrawWidth(1);
    ASSERT_TRUE(canvas.setDrawMode(ui::vbNotXorPen));
    canvas.Line(0, 0.25, 10, 0.25, kBlack); // pixel row 78
    EXPECT_EQ(packed(canvas.image(), 20, 78), kBlack) << "over white";
    EXPECT_EQ(packed(canvas.image(), 70, 78), kWhite) << "over black";
    ASSERT_TRUE(canvas.setDrawMode(ui::vbInvert));
    canvas.Line(0, 9.75, 10, 9.75, kGreen); // pixel row 2
    EXPECT_EQ(packed(canvas.image(), 20, 2), kCyan);
    EXPECT_EQ(packed(canvas.image(), 80, 2), kBlack);

    EXPECT_FALSE(canvas.setDrawMode(7));
    EXPECT_EQ(canvas.DrawMode(), ui::vbInvert);
}

// Segments of every length, from under a pixel to across the surface, some leaving it and some
// far outside, in user units (10 pixels per unit across, 8 down).
std::vector<QLineF> scatteredSegments() {
    std::mt19937 draw(7);
    const auto unit = [&draw](double lo, double hi) { return lo + (hi - lo) * (draw() % 100000) / 100000.0; };
    std::vector<QLineF> segments;
    for (int k = 0; k < 400; ++k) {
        const double reach = k % 4 == 0 ? 12.0 : k % 4 == 1 ? 0.5 : 0.15;
        const QPointF a(unit(-1, 11), unit(-1, 11));
        segments.emplace_back(a, a + QPointF(unit(-reach, reach), unit(-reach, reach)));
    }
    segments.emplace_back(QPointF(-1e300, 5), QPointF(1e300, 5.5));
    segments.emplace_back(QPointF(3, 3), QPointF(3, 3));
    return segments;
}

TEST_F(CanvasTest, ManyItemsAtOnceLayThePixelsOfOneCallEach) {
    const std::vector<QLineF> segments = scatteredSegments();
    struct Case {
        int width, style, mode;
    };
    const Case cases[] = {{1, ui::vbSolid, ui::vbCopyPen},
                          {2, ui::vbSolid, ui::vbCopyPen},
                          {3, ui::vbSolid, ui::vbCopyPen},
                          {1, ui::vbDash, ui::vbCopyPen},
                          {2, ui::vbSolid, ui::vbNotXorPen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " style " << c.style << " mode " << c.mode);
        Canvas one, many;
        for (Canvas* surface : {&one, &many}) {
            surface->resize(100, 80);
            surface->setScale(0, 10, 10, -10);
            surface->FilledBox(0, 10, 5, 5, kBlue);
            surface->setDrawWidth(c.width);
            surface->setDrawStyle(c.style);
            surface->setDrawMode(c.mode);
        }
        for (std::size_t k = 0; k < segments.size(); ++k)
            one.Line(segments[k].x1(), segments[k].y1(), segments[k].x2(), segments[k].y2(),
                     k % 2 ? kRed : kGreen);
        // Alternating colours, each run of one colour in one call.
        for (std::size_t k = 0; k < segments.size(); k += 2) {
            many.Lines(std::span(segments).subspan(k, 1), kGreen);
            if (k + 1 < segments.size()) many.Lines(std::span(segments).subspan(k + 1, 1), kRed);
        }
        EXPECT_EQ(one.image(), many.image());

        Canvas single, batch;
        for (Canvas* surface : {&single, &batch}) {
            surface->resize(100, 80);
            surface->setScale(0, 10, 10, -10);
            surface->setDrawWidth(c.width);
            surface->setDrawStyle(c.style);
            surface->setDrawMode(c.mode);
        }
        for (const QLineF& s : segments)
            single.Line(s.x1(), s.y1(), s.x2(), s.y2(), kRed);
        batch.Lines(segments, kRed);
        EXPECT_EQ(single.image(), batch.image());
        EXPECT_DOUBLE_EQ(batch.CurrentX(), 3);
        EXPECT_DOUBLE_EQ(batch.CurrentY(), 3);
    }

    std::vector<ui::ColouredBox> boxes;
    for (std::size_t k = 0; k < segments.size(); ++k)
        boxes.push_back({segments[k].x1(), segments[k].y1(), segments[k].x2(), segments[k].y2(),
                         static_cast<long>(k * 40503 % 0xFFFFFF)});
    for (const int mode : {ui::vbCopyPen, ui::vbInvert}) {
        Canvas single, batch;
        for (Canvas* surface : {&single, &batch}) {
            surface->resize(100, 80);
            surface->setScale(0, 10, 10, -10);
            surface->FilledBox(0, 10, 5, 5, kBlue);
            surface->setDrawMode(mode);
        }
        for (const ui::ColouredBox& b : boxes)
            single.FilledBox(b.x1, b.y1, b.x2, b.y2, b.color);
        batch.FilledBoxes(boxes);
        EXPECT_EQ(single.image(), batch.image()) << "mode " << mode;
        EXPECT_DOUBLE_EQ(batch.CurrentX(), 3);
    }
}

// A short solid segment in copy mode is set from a stamp of the pen's pixels; in NotXor mode
// the painter draws it. A black pen on white lays the same pixels either way, at every offset a
// stamp covers, in the middle and at the edges (where no stamp fits), for thin and wide pens.
TEST_F(CanvasTest, ShortSegmentsLayThePixelsThePainterLays) {
    const QPoint starts[] = {{50, 40}, {0, 0}, {99, 79}, {1, 78}};
    Canvas stamped, painted;
    for (Canvas* surface : {&stamped, &painted}) {
        surface->resize(100, 80);
        surface->setScale(0, 100, 80, 0); // one unit a pixel, y downwards
    }
    painted.setDrawMode(ui::vbNotXorPen);
    for (const int width : {1, 2, 3, 5})
        for (const QPoint& start : starts)
            for (int dx = -4; dx <= 4; ++dx)
                for (int dy = -4; dy <= 4; ++dy) {
                    SCOPED_TRACE(testing::Message() << "width " << width << " from " << start.x() << ","
                                                    << start.y() << " by " << dx << "," << dy);
                    for (Canvas* surface : {&stamped, &painted}) {
                        surface->Cls();
                        surface->setDrawWidth(width);
                        surface->Line(start.x(), start.y(), start.x() + dx, start.y() + dy, kBlack);
                    }
                    ASSERT_EQ(stamped.image(), painted.image());
                }
}

// A dashed pen lays its dashes whatever the segment's length: a short dashed segment takes no stamp
// of the solid pen's pixels, alone or in a batch, even once a solid segment has made them. Each lays
// what the painter lays, and a dotted segment three pixels long shows its gap.
TEST_F(CanvasTest, AShortDashedSegmentIsDrawnDashed) {
    Canvas stamped, painted;
    for (Canvas* surface : {&stamped, &painted}) {
        surface->resize(20, 20);
        surface->setScale(0, 20, 20, 0); // one unit a pixel, y downwards
    }
    painted.setDrawMode(ui::vbNotXorPen);
    stamped.Line(10, 10, 12, 11, kBlack); // the solid pen's stamps are made

    stamped.Cls();
    stamped.setDrawStyle(ui::vbDot);
    stamped.Line(5, 5, 8, 5, kBlack);
    EXPECT_EQ(packed(stamped.image(), 5, 5), kBlack);
    EXPECT_EQ(packed(stamped.image(), 6, 5), kWhite) << "the dots' gap";

    for (const int style : {ui::vbDash, ui::vbDot, ui::vbDashDot, ui::vbDashDotDot})
        for (const bool batch : {false, true})
            for (int dx = -4; dx <= 4; ++dx)
                for (int dy = -4; dy <= 4; ++dy) {
                    SCOPED_TRACE(testing::Message() << "style " << style << (batch ? " in a batch" : " alone")
                                                    << " by " << dx << "," << dy);
                    for (Canvas* surface : {&stamped, &painted}) {
                        surface->Cls();
                        surface->setDrawStyle(style);
                        const QLineF segment(10, 10, 10 + dx, 10 + dy);
                        if (batch)
                            surface->Lines(std::span(&segment, 1), kBlack);
                        else
                            surface->Line(segment.x1(), segment.y1(), segment.x2(), segment.y2(), kBlack);
                    }
                    ASSERT_EQ(stamped.image(), painted.image());
                }
}

// An overlay moved or hidden leaves nothing at its old place on screen, even where nothing else is
// painted again: a short line moved far, a shape moved far, a line hidden.
TEST_F(CanvasTest, AnOverlayMovedOrHiddenLeavesNoTraceOnScreen) {
    Canvas shown;
    shown.resize(100, 80);
    shown.setScale(0, 10, 10, -10);
    shown.Cls();
    shown.FilledBox(5, 10, 10, 0, kBlue);
    ui::OverlayLine tick;
    tick.x1 = 1, tick.y1 = 9, tick.x2 = 2, tick.y2 = 8;
    tick.color = kRed;
    tick.width = 3;
    const int line = shown.addOverlayLine(tick);
    ui::OverlayShape marker;
    marker.kind = ui::OverlayShapeKind::Rectangle;
    marker.place = {1, 3, 1, 1};
    marker.filled = true;
    marker.fillColor = kCyan;
    const int shape = shown.addOverlayShape(marker);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));

    const auto onScreen = [&shown] {
        QApplication::processEvents();
        return shown.screen()->grabWindow(shown.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto whole = [&shown] { return shown.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage before = onScreen();
    ASSERT_EQ(before, whole());
    ASSERT_EQ(packed(before, 15, 12), kRed);
    ASSERT_EQ(packed(before, 15, 60), kCyan);

    const std::function<void()> changes[] = {
        [&] { shown.moveOverlayLine(line, 8, 2, 9, 1); },
        [&] {
            shown.moveOverlayShape(shape, {8, 9, 1, 1});
        },
        [&] { shown.setOverlayVisible(line, false); },
    };
    for (std::size_t k = 0; k < std::size(changes); ++k) {
        changes[k]();
        const QImage after = onScreen();
        ASSERT_EQ(after, whole()) << "change " << k;
    }
    const QImage last = onScreen();
    EXPECT_EQ(packed(last, 15, 12), kWhite) << "the line's first place";
    EXPECT_EQ(packed(last, 15, 60), kWhite) << "the shape's first place";
}

// What is on screen is the image with its overlays, however little of it each repaint paints:
// a flight's segments, points and an overlay moved between repaints.
TEST_F(CanvasTest, TheScreenShowsEveryChangeWhenOnlyChangesArePainted) {
    Canvas shown;
    shown.resize(100, 80);
    shown.setScale(0, 10, 10, -10);
    shown.Cls();
    shown.FilledBox(5, 10, 10, 0, kBlue);
    ui::OverlayLine cross;
    cross.x1 = 0, cross.y1 = 5, cross.x2 = 10, cross.y2 = 4;
    cross.drawMode = ui::vbNotXorPen;
    const int line = shown.addOverlayLine(cross);
    ui::OverlayShape marker;
    marker.kind = ui::OverlayShapeKind::Circle;
    marker.place = {1, 9, 2, 2};
    marker.borderWidth = 3;
    marker.filled = true;
    marker.fillColor = kCyan;
    const int shape = shown.addOverlayShape(marker);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    QApplication::processEvents();

    const auto onScreen = [&shown] {
        QApplication::processEvents();
        return shown.screen()->grabWindow(shown.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto whole = [&shown] { return shown.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // Each change to the overlays alone between two looks, so that no segment's repaint covers it.
    const std::vector<QLineF> segments = scatteredSegments();
    for (std::size_t k = 0; k < segments.size(); ++k) {
        shown.setDrawWidth(1 + static_cast<int>(k % 3));
        if (k % 5 == 0)
            shown.PSet(segments[k].x1(), segments[k].y1(), kGreen);
        else
            shown.Line(segments[k].x1(), segments[k].y1(), segments[k].x2(), segments[k].y2(),
                       k % 2 ? kRed : kBlack);
        if (k % 10 != 9) continue;
        ASSERT_EQ(onScreen(), whole()) << "after segment " << k;
        switch (k / 10 % 4) {
        case 0:
            shown.moveOverlayLine(line, 0, k % 10, 10, 9 - k % 10);
            break;
        case 1:
            shown.moveOverlayShape(shape, {static_cast<double>(k % 8), 9, 2, 2});
            break;
        default:
            shown.setOverlayVisible(k / 10 % 4 == 2 ? shape : line, k / 20 % 2 == 0);
            break;
        }
        ASSERT_EQ(onScreen(), whole()) << "after the overlays' change at segment " << k;
    }
}

TEST_F(CanvasTest, PolylineInvertsEachOfItsPixelsOnce) {
    // A wavy line of segments far shorter than a pixel, with a stretch that leaves the surface.
    std::vector<QPointF> points;
    for (int k = 0; k <= 600; ++k)
        points.emplace_back(-0.5 + k * 0.02, 5 + 3 * std::sin(k * 0.05) + (k > 500 ? 10 : 0));

    Canvas copy;
    copy.resize(100, 80);
    copy.setScale(0, 10, 10, -10);
    copy.Polyline(points, kBlack);
    const QImage plot = canvas.image().copy();
    for (const int mode : {ui::vbNotXorPen, ui::vbInvert}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(canvas.setDrawMode(mode));
        canvas.Polyline(points, kBlack);
        EXPECT_EQ(canvas.image(), copy.image()) << "a pixel inverted twice would show white";
        EXPECT_DOUBLE_EQ(canvas.CurrentX(), 11.5);
        canvas.Polyline(points, kBlack);
        EXPECT_EQ(canvas.image(), plot);
    }

    // Drawn in copy mode, the line crosses every pixel column up to where it leaves the surface
    // (x = 9.52, pixel 95).
    int columns = 0;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 80; ++y)
            if (packed(copy.image(), x, y) == kBlack) {
                ++columns;
                break;
            }
    EXPECT_EQ(columns, 96);
}

TEST_F(CanvasTest, FilledCircleClsAndResize) {
    canvas.setFillStyle(ui::vbFSSolid);
    canvas.setFillColor(kGreen);
    canvas.Circle(5, 5, 2, kBlue); // centre pixel (50, 40), radius 20 pixels
    EXPECT_EQ(packed(canvas.image(), 50, 40), kGreen);
    EXPECT_EQ(packed(canvas.image(), 50, 40 - 15), kGreen);
    EXPECT_EQ(packed(canvas.image(), 50, 40 - 25), kWhite);
    bool outlined = false;
    for (int x = 68; x <= 72; ++x)
        outlined |= packed(canvas.image(), x, 40) == kBlue;
    EXPECT_TRUE(outlined);

    // Growing keeps the drawing and shows the background in the new part.
    canvas.resize(120, 90);
    EXPECT_EQ(canvas.image().size(), QSize(120, 90));
    EXPECT_EQ(packed(canvas.image(), 50, 40), kGreen);
    EXPECT_EQ(packed(canvas.image(), 110, 85), kWhite);

    canvas.setCurrentX(3);
    canvas.setCurrentY(3);
    canvas.setBackColor(0x808080);
    canvas.Cls();
    QImage cleared(canvas.image().size(), QImage::Format_RGB32);
    cleared.fill(QColor(128, 128, 128));
    EXPECT_EQ(canvas.image(), cleared);
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(canvas.CurrentY(), 10);
}

TEST_F(CanvasTest, TextIsMeasuredPositiveAndPrintedUprightBelowItsAnchor) {
    canvas.setFontSize(10);
    canvas.setFontBold(true);
    const double w = canvas.TextWidth("Wall 12");
    const double h = canvas.TextHeight("Wall 12");
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_GT(w, canvas.TextWidth("W"));

    canvas.setCurrentX(2);
    canvas.setCurrentY(8); // pixel (20, 16)
    canvas.Print("Wall 12");
    const QImage& image = canvas.image();
    const int right = static_cast<int>(20 + w * 10);
    const int bottom = static_cast<int>(16 + h * 8);
    int darkBelow = 0, darkAbove = 0, darkLeft = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
            if (qGray(image.pixel(x, y)) > 128) continue;
            if (y < 16)
                ++darkAbove;
            else if (x < 20)
                ++darkLeft;
            else if (x <= right && y <= bottom)
                ++darkBelow;
        }
    EXPECT_GT(darkBelow, 10);
    EXPECT_EQ(darkAbove, 0);
    EXPECT_EQ(darkLeft, 0);

    // The next line starts at the left edge, one text height lower.
    EXPECT_DOUBLE_EQ(canvas.CurrentX(), 0);
    EXPECT_NEAR(canvas.CurrentY(), 8 - h, 1e-9);
}

TEST_F(CanvasTest, OverlayItemsShowOverTheImageWithoutTouchingIt) {
    canvas.FilledBox(5, 10, 10, 0, kBlack); // right half black
    const QImage plot = canvas.image().copy();

    ui::OverlayLine cross;
    cross.x1 = 0, cross.y1 = 5, cross.x2 = 10, cross.y2 = 5; // pixel row 40
    cross.drawMode = ui::vbNotXorPen;
    const int line = canvas.addOverlayLine(cross);
    ui::OverlayShape marker;
    marker.kind = ui::OverlayShapeKind::Rectangle;
    marker.place = {1, 9, 2, 2}; // pixels x 10..30, y 8..24
    marker.borderColor = kRed;
    marker.filled = true;
    marker.fillColor = kBlue;
    const int shape = canvas.addOverlayShape(marker);

    QImage shown = canvas.grab().toImage();
    EXPECT_EQ(packed(shown, 20, 40), kBlack);
    EXPECT_EQ(packed(shown, 80, 40), kWhite);
    EXPECT_EQ(packed(shown, 10, 8), kRed);
    EXPECT_EQ(packed(shown, 30, 24), kRed);
    EXPECT_EQ(packed(shown, 20, 16), kBlue);
    EXPECT_EQ(packed(shown, 20, 26), kWhite);
    EXPECT_EQ(canvas.image(), plot);

    canvas.moveOverlayLine(line, 2, 0, 2, 10); // pixel column 20
    canvas.moveOverlayShape(shape, {6, 9, 2, 2});
    shown = canvas.grab().toImage();
    EXPECT_EQ(packed(shown, 20, 60), kBlack);
    EXPECT_EQ(packed(shown, 30, 40), kWhite);
    EXPECT_EQ(packed(shown, 70, 16), kBlue);
    EXPECT_EQ(packed(shown, 15, 16), kWhite) << "the old place shows the plot again";

    canvas.setOverlayVisible(line, false);
    canvas.removeOverlay(shape);
    EXPECT_EQ(canvas.grab().toImage().convertToFormat(QImage::Format_RGB32), plot);
    EXPECT_FALSE(canvas.overlayLine(line).visible);
}

TEST_F(CanvasTest, MouseAndChildPlacesAreInUserUnits) {
    QSignalSpy down(&canvas, &Canvas::MouseDown);
    QSignalSpy up(&canvas, &Canvas::MouseUp);
    QSignalSpy move(&canvas, &Canvas::MouseMove);

    QTest::mouseClick(&canvas, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(25, 20));
    ASSERT_EQ(down.count(), 1);
    ASSERT_EQ(up.count(), 1);
    EXPECT_EQ(down[0][0].toInt(), 2);
    EXPECT_EQ(down[0][1].toInt(), 3);
    EXPECT_DOUBLE_EQ(down[0][2].toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(down[0][3].toDouble(), 7.5);
    EXPECT_EQ(up[0][0].toInt(), 2);
    EXPECT_DOUBLE_EQ(up[0][3].toDouble(), 7.5);

    QMouseEvent drag(QEvent::MouseMove, QPointF(50, 60), canvas.mapToGlobal(QPointF(50, 60)), Qt::NoButton,
                     Qt::LeftButton | Qt::MiddleButton, Qt::AltModifier);
    QApplication::sendEvent(&canvas, &drag);
    ASSERT_EQ(move.count(), 1);
    EXPECT_EQ(move[0][0].toInt(), 5);
    EXPECT_EQ(move[0][1].toInt(), 4);
    EXPECT_DOUBLE_EQ(move[0][2].toDouble(), 5);
    EXPECT_DOUBLE_EQ(move[0][3].toDouble(), 2.5);

    // A picture laid over the surface, placed and read back in the surface's units.
    Canvas picture(&canvas);
    canvas.placeChild(&picture, {2, 8, 3, 2});
    EXPECT_EQ(picture.geometry(), QRect(20, 16, 30, 16));
    const ui::UserRect place = canvas.childPlace(&picture);
    EXPECT_DOUBLE_EQ(place.left, 2);
    EXPECT_DOUBLE_EQ(place.top, 8);
    EXPECT_DOUBLE_EQ(place.width, 3);
    EXPECT_DOUBLE_EQ(place.height, 2);
}

} // namespace
