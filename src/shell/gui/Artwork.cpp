/*
 * Draws the start-up pictures in code with QPainter. Each public function makes a fresh pixmap or
 * cursor, paints into it and returns it, so nothing is cached and every call repaints. The splash
 * and start-up pictures follow the same order. newPicture fills the pixmap and fillSky lays the
 * gradient. Then drawJet, drawTorch and drawParticles run in that order, so the torch body covers
 * the root of the jet and the particles lie over both. Text and the frame come last. The go button
 * and the pointer are painted alone on transparent pixmaps.
 */
#include "shell/gui/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace artwork {

namespace {

// The two ends of the sky gradient. kNight also fills every new picture before fillSky covers it.
const QColor kNight(11, 26, 51);
const QColor kDusk(33, 62, 108);
const QColor kTitle(244, 246, 250);
const QColor kSubtitle(150, 190, 235);

// The gradient runs along the diagonal, so the top-left corner is the darkest and the bottom-right
// the lightest.
void fillSky(QPainter& p, const QRect& area) {
    QLinearGradient sky(area.topLeft(), area.bottomRight());
    sky.setColorAt(0.0, kNight);
    sky.setColorAt(1.0, kDusk);
    p.fillRect(area, sky);
}

// A gun body with its nozzle opening on the right at `exit`; `scale` 1 is 100 px long.
void drawTorch(QPainter& p, QPointF exit, double scale) {
    // Saved here and restored at the end, so the pen and brush set below do not carry over into
    // the caller's later drawing.
    p.save();
    const double length = 100.0 * scale;
    const double half = 30.0 * scale;
    // The body takes the back 78% of the length and leaves the rest to the nozzle. At scale 1.2
    // and exit (150, 212), length is 120 and half is 36, so the body spans x 30 to 123.6 and y 176
    // to 248.
    const QRectF body(exit.x() - length, exit.y() - half, length * 0.78, 2.0 * half);
    QLinearGradient metal(body.topLeft(), body.bottomLeft());
    metal.setColorAt(0.0, QColor(205, 211, 219));
    metal.setColorAt(0.45, QColor(122, 131, 145));
    metal.setColorAt(1.0, QColor(58, 64, 75));
    p.setPen(QPen(QColor(30, 34, 42), 1.5));
    p.setBrush(metal);
    p.drawRoundedRect(body, 6.0 * scale, 6.0 * scale);

    QPainterPath nozzle;
    // The nozzle tapers from 0.8·half where it meets the body to 0.4·half at the exit. At scale
    // 1.2 that is 28.8 px down to 14.4 px either side of the axis.
    nozzle.moveTo(body.right(), exit.y() - half * 0.8);
    nozzle.lineTo(exit.x(), exit.y() - half * 0.4);
    nozzle.lineTo(exit.x(), exit.y() + half * 0.4);
    nozzle.lineTo(body.right(), exit.y() + half * 0.8);
    nozzle.closeSubpath();
    QLinearGradient copper(nozzle.boundingRect().topLeft(), nozzle.boundingRect().bottomLeft());
    copper.setColorAt(0.0, QColor(236, 170, 120));
    copper.setColorAt(1.0, QColor(140, 70, 35));
    p.setBrush(copper);
    p.drawPath(nozzle);

    // Cooling-water and gas connections at the back.
    p.setBrush(QColor(70, 78, 92));
    // Two blocks, each 12·scale wide and 10·scale tall, sit on top of the body's upper edge. They
    // start 12·scale in from the back and are 26·scale apart.
    for (int k = 0; k < 2; ++k)
        p.drawRect(
            QRectF(body.left() + (12 + 26 * k) * scale, body.top() - 10 * scale, 12 * scale, 10 * scale));
    p.restore();
}

// The jet leaving the nozzle at `exit`, `length` px long: a white-hot core fading through yellow
// and orange into the surrounding gas.
void drawJet(QPainter& p, QPointF exit, double length, double exitHalfWidth) {
    // The save is also needed for the scale transform applied before the core is drawn.
    p.save();
    p.setPen(Qt::NoPen);
    QPainterPath plume;
    // The outline starts ±exitHalfWidth from the axis and widens through two cubic curves to
    // ±3.6·exitHalfWidth at the far end. On the splash this is ±12 px at x 150, growing to ±43.2
    // px at x 500.
    plume.moveTo(exit.x(), exit.y() - exitHalfWidth);
    plume.cubicTo(exit.x() + length * 0.35, exit.y() - exitHalfWidth * 1.6, exit.x() + length * 0.8,
                  exit.y() - exitHalfWidth * 3.2, exit.x() + length, exit.y() - exitHalfWidth * 3.6);
    plume.lineTo(exit.x() + length, exit.y() + exitHalfWidth * 3.6);
    plume.cubicTo(exit.x() + length * 0.8, exit.y() + exitHalfWidth * 3.2, exit.x() + length * 0.35,
                  exit.y() + exitHalfWidth * 1.6, exit.x(), exit.y() + exitHalfWidth);
    plume.closeSubpath();
    // The gradient runs along the jet axis. Alpha falls from 230 to 0, so the far end melts into
    // the sky.
    QLinearGradient heat(exit, QPointF(exit.x() + length, exit.y()));
    heat.setColorAt(0.0, QColor(255, 200, 90, 230));
    heat.setColorAt(0.4, QColor(255, 120, 40, 150));
    heat.setColorAt(1.0, QColor(200, 40, 30, 0));
    p.setBrush(heat);
    p.drawPath(plume);

    QRadialGradient core(exit, length * 0.45);
    core.setColorAt(0.0, QColor(255, 255, 255, 255));
    core.setColorAt(0.3, QColor(255, 246, 190, 220));
    core.setColorAt(1.0, QColor(255, 190, 80, 0));
    // Scales about the exit point, so the ellipse and its radial gradient are squashed to 22% of
    // their height. On the splash (length 350), the 315 px tall rectangle paints about 69 px tall.
    // Its part behind the exit is later covered by the torch.
    p.translate(exit);
    p.scale(1.0, 0.22);
    p.translate(-exit);
    p.setBrush(core);
    p.drawEllipse(QRectF(exit.x() - length * 0.05, exit.y() - length * 0.45, length * 0.55, length * 0.9));
    p.restore();
}

// Powder injected from above the jet at `injector`: particles fall into it, are turned
// downstream and glow as they heat.
void drawParticles(QPainter& p, QPointF injector, double reach, double jetY) {
    p.save();
    p.setPen(Qt::NoPen);
    // Five tracks of 14 particles each. Track 2 is the middle one.
    for (int track = 0; track < 5; ++track) {
        // The distance from the injector down to the jet axis, shifted by −14 to +14 px per track.
        // On the splash (injector y 160, jetY 212) this is 52 px for track 2, 38 for track 0 and
        // 66 for track 4.
        const double drop = jetY - injector.y() + (track - 2) * 7.0;
        for (int k = 0; k < 14; ++k) {
            // s runs from 0 to 1 in 13 equal steps.
            const double s = k / 13.0;
            // Each track is turned a little differently, as particles of different sizes are.
            const double x = injector.x() + 4.0 + track * 2.5 + reach * s * s * (0.9 + 0.05 * track);
            // y grows with √s, so a particle falls fast near the injector and then levels off. x
            // grows with s², so it is swept downstream mostly late. On the splash, track 2 ends at
            // x 178 + 4 + 5 + 300 = 487.
            const double y = injector.y() + drop * std::sqrt(s) + track * 1.5;
            // Glow reaches 1 once s ≥ 0.625 (from k = 9). The colour goes from grey (90, 90, 95)
            // to (255, 200, 50).
            const double glow = std::min(1.0, s * 1.6);
            const QColor c(int(90 + 165 * glow), int(90 + 110 * glow), int(95 - 45 * glow));
            p.setBrush(c);
            // The radius cycles through 1.6, 2.0 and 2.4 px as track + k steps through its
            // remainders mod 3.
            const double r = 1.6 + 0.8 * ((track + k) % 3) / 2.0;
            p.drawEllipse(QPointF(x, y), r, r);
        }
    }
    // The injector tube.
    QLinearGradient tube(QPointF(injector.x() - 4, 0), QPointF(injector.x() + 4, 0));
    tube.setColorAt(0.0, QColor(190, 196, 205));
    tube.setColorAt(1.0, QColor(80, 86, 98));
    p.setBrush(tube);
    p.setPen(QPen(QColor(30, 34, 42), 1.0));
    // The tube rises 40 px above the injector point. It is drawn after the particles, so it covers
    // the start of their tracks.
    p.drawRect(QRectF(injector.x() - 4, injector.y() - 40, 8, 40));
    p.restore();
}

// A faint translucent-white outline. The rectangle is shrunk by one pixel at the right and bottom
// so the outline stays inside the pixmap.
void drawFrame(QPainter& p, const QRect& area) {
    p.setPen(QColor(255, 255, 255, 60));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area.adjusted(0, 0, -1, -1));
}

// Uses a pixel size rather than a point size, so the title keeps the same size relative to these
// fixed-pixel pictures on any screen.
QFont titleFont(int pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

// A QPixmap's pixels are undefined until filled, so the picture gets a solid colour before any
// painting.
QPixmap newPicture(int width, int height) {
    QPixmap picture(width, height);
    picture.fill(kNight);
    return picture;
}

} // namespace

// The splash picture: jet, torch and powder on the left, and the name and subtitle right-aligned
// at the top.
QPixmap splashPicture() {
    QPixmap picture = newPicture(kSplashWidth, kSplashHeight);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    fillSky(p, picture.rect());

    const QPointF exit(150, 212);
    drawJet(p, exit, 350, 12);
    drawTorch(p, exit, 1.2);
    drawParticles(p, QPointF(178, 160), 300, exit.y());

    p.setPen(kTitle);
    p.setFont(titleFont(58));
    // The title box ends 28 px short of the right edge, so the right-aligned title keeps that
    // margin.
    p.drawText(QRect(0, 22, kSplashWidth - 28, 70), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Torvane"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(15);
    p.setFont(small);
    p.setPen(kSubtitle);
    p.drawText(QRect(0, 92, kSplashWidth - 30, 22), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Thermal spray: jets, particles, coatings"));
    // The frame is drawn last, so nothing painted earlier covers it.
    drawFrame(p, picture.rect());
    return picture;
}

// The start-up background: the same scene as the splash but with a coated substrate on the right,
// a smaller title, and a dark band at the bottom.
QPixmap startupPicture() {
    QPixmap picture = newPicture(kStartupWidth, kStartupHeight);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    fillSky(p, picture.rect());

    // The substrate on the right and the coating the particles build on it.
    const QRectF substrate(kStartupWidth - 70, 110, 34, 190);
    QLinearGradient steel(substrate.topLeft(), substrate.topRight());
    steel.setColorAt(0.0, QColor(170, 176, 186));
    steel.setColorAt(1.0, QColor(92, 98, 110));
    p.setPen(QPen(QColor(30, 34, 42), 1.0));
    p.setBrush(steel);
    p.drawRect(substrate);
    p.setPen(QPen(QColor(60, 40, 30), 0.8));
    // Eleven rows of coating splats, 12 px apart, from y 138 to 258 against the substrate's left
    // face (x 570).
    for (int row = 0; row < 11; ++row) {
        const double y = substrate.top() + 28 + row * 12.0;
        // The bulge peaks at 10 on the middle row (5) and falls to 2.5 on rows 0 and 10, so the
        // coating is thickest opposite the jet.
        const double bulge = 10.0 - std::abs(row - 5) * 1.5;
        for (int layer = 0; layer < 3; ++layer) {
            p.setBrush(QColor(214 - 22 * layer, 150 - 14 * layer, 96 - 10 * layer));
            // Each layer sits bulge/2 further left than the one before and is drawn darker. Odd
            // layers are also dropped 5 px.
            const double x = substrate.left() - (layer + 1) * bulge * 0.5;
            p.drawEllipse(QRectF(x - 2, y + (layer % 2) * 5.0, bulge * 0.6 + 4, 9));
        }
    }

    const QPointF exit(170, 205);
    drawJet(p, exit, 380, 11);
    drawTorch(p, exit, 1.05);
    drawParticles(p, QPointF(196, 156), 330, exit.y());

    p.setPen(kTitle);
    p.setFont(titleFont(44));
    // The title is right-aligned inside x 24 to 254, which puts it above the torch on the left.
    p.drawText(QRect(24, 18, 230, 56), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Torvane"));

    // The band under the notices.
    p.fillRect(QRect(0, kStartupHeight - 76, kStartupWidth, 76), QColor(0, 0, 0, 90));
    drawFrame(p, picture.rect());
    return picture;
}

// The go button face: a glowing disc with a white arrow, on a transparent background so only the
// disc shows.
QPixmap goButtonPicture() {
    QPixmap picture(kGoButtonSize, kGoButtonSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // A 3 px margin on each side leaves a 78 px disc and room for its 2 px outline.
    const QRectF disc(3, 3, kGoButtonSize - 6, kGoButtonSize - 6);
    // The gradient's centre is moved up and to the left of the disc's centre, so that corner reads
    // as a highlight.
    QRadialGradient glow(disc.center() - QPointF(10, 12), disc.width() * 0.75);
    glow.setColorAt(0.0, QColor(255, 236, 170));
    glow.setColorAt(0.5, QColor(255, 150, 50));
    glow.setColorAt(1.0, QColor(190, 60, 25));
    p.setPen(QPen(QColor(255, 255, 255, 200), 2.0));
    p.setBrush(glow);
    p.drawEllipse(disc);

    const QPointF c = disc.center();
    // The arrow's coordinates are laid out for a 78 px disc. s rescales them if kGoButtonSize
    // changes; with 84 it is exactly 1.
    const double s = disc.width() / 78.0;
    QPainterPath arrow;
    arrow.moveTo(c + QPointF(-20 * s, -8 * s));
    arrow.lineTo(c + QPointF(2 * s, -8 * s));
    arrow.lineTo(c + QPointF(2 * s, -20 * s));
    arrow.lineTo(c + QPointF(24 * s, 0));
    arrow.lineTo(c + QPointF(2 * s, 20 * s));
    arrow.lineTo(c + QPointF(2 * s, 8 * s));
    arrow.lineTo(c + QPointF(-20 * s, 8 * s));
    arrow.closeSubpath();
    p.setPen(QPen(QColor(90, 30, 10), 2.0));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    return picture;
}

// A 32 × 32 pointer whose hot spot, (2, 2), is the tip of the arrow.
QCursor torvanePointer() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(2, 2);
    arrow.lineTo(2, 24);
    arrow.lineTo(8, 18);
    arrow.lineTo(13, 28);
    arrow.lineTo(17, 26);
    arrow.lineTo(12, 16);
    arrow.lineTo(20, 16);
    arrow.closeSubpath();
    QLinearGradient hot(QPointF(2, 2), QPointF(16, 26));
    hot.setColorAt(0.0, QColor(255, 250, 210));
    hot.setColorAt(0.35, QColor(255, 170, 60));
    hot.setColorAt(1.0, QColor(200, 50, 25));
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(hot);
    p.drawPath(arrow);
    // The painter is ended before the pixmap is handed to QCursor, so the drawing is finished when
    // the cursor copies it.
    p.end();
    return QCursor(picture, 2, 2);
}

} // namespace artwork
