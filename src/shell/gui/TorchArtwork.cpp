/*
 * Draws the torch window's pictures into transparent pixmaps of any size. torchPicture scales a
 * painter to a fixed 200 x 100 canvas and paints one of three scenes from shared pieces: a jet, a
 * gun body and a powder injector. Each scene paints its jet first, so the hardware painted later
 * covers the jet's root at the exit. startComputingPicture instead works in the pixmap's own
 * pixels, so its rounded face and text keep their shape at any size.
 */
#include "shell/gui/TorchArtwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace torchartwork {

namespace {

// Every picture is drawn on a 200 x 100 canvas, scaled to the size asked for.
constexpr qreal kCanvasWidth = 200.0;
constexpr qreal kCanvasHeight = 100.0;

// A new QPixmap's contents are undefined until filled; transparent leaves whatever the picture
// does not paint showing the widget behind it.
QPixmap blank(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void toCanvas(QPainter& p, QSize size) {
    p.setRenderHint(QPainter::Antialiasing);
    // The two axes scale separately: a 400 x 100 pixmap scales x by 2 and y by 1, stretching the
    // picture unless the size keeps the 2:1 ratio.
    p.scale(size.width() / kCanvasWidth, size.height() / kCanvasHeight);
}

// A jet leaving the exit at x = 80 along the axis y = 50, `length` long, from `core` to `tail`.
void drawJet(QPainter& p, qreal length, const QColor& core, const QColor& tail) {
    // The outline runs from (80, 42) out to the tip at (80 + length, 50) and back to (80, 58);
    // with length 115 the tip is at x = 195, just inside the canvas.
    QPainterPath plume;
    plume.moveTo(80, 42);
    plume.cubicTo(80 + length * 0.4, 34, 80 + length * 0.8, 40, 80 + length, 50);
    plume.cubicTo(80 + length * 0.8, 60, 80 + length * 0.4, 66, 80, 58);
    plume.closeSubpath();
    // The core colour turns to the tail colour over the first 35 % of the length, then the tail
    // colour fades to fully transparent at the tip.
    QLinearGradient fade(80, 50, 80 + length, 50);
    fade.setColorAt(0.0, core);
    fade.setColorAt(0.35, tail);
    QColor end = tail;
    end.setAlpha(0);
    fade.setColorAt(1.0, end);
    p.setPen(Qt::NoPen);
    p.setBrush(fade);
    p.drawPath(plume);
}

void drawGunBody(QPainter& p) {
    QLinearGradient metal(0, 25, 0, 75);
    metal.setColorAt(0.0, QColor(190, 195, 205));
    metal.setColorAt(0.5, QColor(120, 125, 135));
    metal.setColorAt(1.0, QColor(70, 72, 80));
    p.setPen(QPen(QColor(40, 40, 45), 1.2));
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(12, 26, 52, 48), 6, 6);
    // The copper anode, narrowing to the exit.
    QPainterPath anode;
    anode.moveTo(64, 30);
    anode.lineTo(80, 40);
    anode.lineTo(80, 60);
    anode.lineTo(64, 70);
    anode.closeSubpath();
    QLinearGradient copper(0, 30, 0, 70);
    copper.setColorAt(0.0, QColor(230, 150, 90));
    copper.setColorAt(1.0, QColor(150, 80, 40));
    p.setBrush(copper);
    p.drawPath(anode);
    // The cathode inside, and the cable and gas inlet at the back.
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(56, 47, 14, 6));
    p.setPen(QPen(QColor(40, 40, 45), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 40), QPointF(2, 36));
    p.drawLine(QPointF(12, 60), QPointF(2, 64));
}

void drawPowderInjector(QPainter& p) {
    p.setPen(QPen(QColor(40, 40, 45), 1));
    p.setBrush(QColor(170, 175, 185));
    p.drawRect(QRectF(86, 14, 5, 24));
    p.setBrush(QColor(90, 60, 40));
    // Four grains step 3 right and 2.5 down from (88.5, 40), the last at (97.5, 47.5), falling
    // from the injector toward the jet's axis at y = 50.
    for (int k = 0; k < 4; ++k)
        p.drawEllipse(QPointF(88.5 + k * 3.0, 40.0 + k * 2.5), 1.2, 1.2);
}

void drawFlameBurner(QPainter& p) {
    // Painted before the inner cone and the brass body so that both lie over it.
    drawJet(p, 115, QColor(255, 250, 210), QColor(255, 140, 20));
    // The blue inner cone.
    QPainterPath cone;
    cone.moveTo(80, 45);
    cone.quadTo(100, 47, 112, 50);
    cone.quadTo(100, 53, 80, 55);
    cone.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 120, 255, 200));
    p.drawPath(cone);

    QLinearGradient brass(0, 30, 0, 70);
    brass.setColorAt(0.0, QColor(235, 210, 120));
    brass.setColorAt(1.0, QColor(150, 120, 50));
    p.setPen(QPen(QColor(60, 50, 20), 1.2));
    p.setBrush(brass);
    p.drawRect(QRectF(20, 34, 44, 32));
    QPainterPath tip;
    tip.moveTo(64, 38);
    tip.lineTo(80, 44);
    tip.lineTo(80, 56);
    tip.lineTo(64, 62);
    tip.closeSubpath();
    p.drawPath(tip);
    // The fuel and oxygen inlets.
    p.setBrush(QColor(200, 60, 50));
    p.drawRect(QRectF(4, 38, 16, 7));
    p.setBrush(QColor(60, 110, 200));
    p.drawRect(QRectF(4, 55, 16, 7));
}

void drawPlasmaGun(QPainter& p) {
    drawJet(p, 118, QColor(235, 245, 255), QColor(255, 120, 40));
    drawGunBody(p);
    drawPowderInjector(p);
}

void drawElectricArc(QPainter& p) {
    // A length of 80 puts the jet's tip at x = 160, the left edge of the electrode drawn below.
    drawJet(p, 80, QColor(225, 235, 255), QColor(180, 120, 255));
    drawGunBody(p);
    // The second electrode downstream, and the arc struck to it.
    p.setPen(QPen(QColor(40, 40, 45), 1.2));
    p.setBrush(QColor(120, 125, 135));
    p.drawRect(QRectF(160, 56, 8, 34));
    QPainterPath arc;
    arc.moveTo(70, 50);
    const QPointF zigzag[] = {{88, 45}, {100, 55}, {115, 47}, {128, 58}, {142, 52}, {155, 62}, {164, 58}};
    for (const QPointF& at : zigzag)
        arc.lineTo(at);
    // The arc is an open path; with the grey brush still set, filling would close it into a grey
    // shape.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 230, 60), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arc);
    // A thin near-white stroke over the wide yellow one gives the arc a bright core.
    p.setPen(QPen(QColor(255, 255, 240), 0.8));
    p.drawPath(arc);
}

} // namespace

QPixmap torchPicture(TorchPicture which, QSize size) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    toCanvas(p, size);
    // A value outside the three pictures paints nothing and returns the transparent pixmap.
    switch (which) {
    case FlameBurner:
        drawFlameBurner(p);
        break;
    case PlasmaGun:
        drawPlasmaGun(p);
        break;
    case ElectricArc:
        drawElectricArc(p);
        break;
    }
    return pixmap;
}

QPixmap startComputingPicture(QSize size) {
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the 1.5 wide pen stays inside the pixmap.
    const QRectF face(1, 1, size.width() - 2, size.height() - 2);
    QLinearGradient green(face.topLeft(), face.bottomLeft());
    green.setColorAt(0.0, QColor(110, 200, 110));
    green.setColorAt(1.0, QColor(30, 120, 40));
    p.setPen(QPen(QColor(20, 80, 25), 1.5));
    p.setBrush(green);
    p.drawRoundedRect(face, 8, 8);

    // A play mark on the left, the command on the right.
    const qreal h = face.height();
    // For a 200 x 60 button the face is 58 high, the triangle 29 high and about 25 wide, starting
    // at x = 18.4; the text is 16 pixels high.
    const qreal mark = h * 0.5;
    const QPointF start(face.left() + h * 0.3, face.center().y());
    const QPointF triangle[] = {{start.x(), start.y() - mark / 2},
                                {start.x() + mark * 0.87, start.y()},
                                {start.x(), start.y() + mark / 2}};
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(triangle, 3);

    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(static_cast<int>(h * 0.28));
    p.setFont(font);
    p.setPen(Qt::white);
    // The text takes the face from the triangle's height past its start to the right edge, and
    // wraps when too wide for it.
    const QRectF words(start.x() + mark, face.top(), face.right() - start.x() - mark, h);
    p.drawText(words, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Start computing"));
    return pixmap;
}

} // namespace torchartwork
