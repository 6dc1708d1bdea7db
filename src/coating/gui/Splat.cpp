/*
 * Paints the three impact pictures with QPainter and holds them in one tool window. On every
 * paint, each SplatPicture draws a sky above kSubstrateTop, a hatched steel substrate below it and
 * a caption, then the scene of its regime from the helpers in the anonymous namespace. Splat
 * stacks the three pictures at the same origin, and showRegime hides all but the one matching the
 * regime, showing the window if needed. The window flags and attribute keep it from activating, so
 * the view that calls showRegime keeps the focus.
 */
#include "coating/gui/Splat.h"

#include "ui/gui/Named.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace {

using coating::RegimeImpact;

// Every scene places its impact against this line, so moving it moves the substrate and the
// scenes' contact points together.
constexpr double kSubstrateTop = 80.0; // top of the substrate, pixels from the picture's top

QRadialGradient moltenGradient(QPointF centre, double radius) {
    // The gradient's centre sits a third of the radius up and left of the disc's centre and
    // reaches 1.4 radii, so the lit spot falls top-left of the particle.
    QRadialGradient g(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    g.setColorAt(0.0, QColor(255, 236, 150));
    g.setColorAt(0.5, QColor(255, 140, 0));
    g.setColorAt(1.0, QColor(190, 40, 0));
    return g;
}

void drawParticle(QPainter& p, QPointF centre, double radius) {
    p.setPen(QPen(QColor(120, 30, 0), 0.8));
    p.setBrush(moltenGradient(centre, radius));
    p.drawEllipse(centre, radius, radius);
}

void arrow(QPainter& p, QPointF de, QPointF a, const QColor& couleur) {
    p.setPen(QPen(couleur, 1.4, Qt::DashLine, Qt::RoundCap));
    p.drawLine(de, a);
    // The head is two points 7 pixels back from the tip, 0.45 radians either side of the shaft;
    // for a shaft pointing straight down (angle π/2) they land about 3.1 pixels left and right of
    // the tip and 6.3 above it.
    const double angle = std::atan2(a.y() - de.y(), a.x() - de.x());
    const double headLength = 7.0, opening = 0.45;
    QPainterPath head(a);
    head.lineTo(a - QPointF(headLength * std::cos(angle - opening), headLength * std::sin(angle - opening)));
    head.lineTo(a - QPointF(headLength * std::cos(angle + opening), headLength * std::sin(angle + opening)));
    head.closeSubpath();
    // The pen is dropped so the filled head gets no dashed outline left over from the shaft.
    p.setPen(Qt::NoPen);
    p.setBrush(couleur);
    p.drawPath(head);
}

void drawScenery(QPainter& p, const QRectF& r, const char* caption) {
    QLinearGradient sky(r.topLeft(), QPointF(r.left(), kSubstrateTop));
    sky.setColorAt(0.0, QColor(214, 232, 250));
    sky.setColorAt(1.0, QColor(250, 252, 255));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), kSubstrateTop), sky);

    QLinearGradient steel(QPointF(0, kSubstrateTop), QPointF(0, r.bottom()));
    steel.setColorAt(0.0, QColor(150, 156, 166));
    steel.setColorAt(1.0, QColor(92, 98, 108));
    p.fillRect(QRectF(r.left(), kSubstrateTop, r.width(), r.bottom() - kSubstrateTop), steel);
    p.setPen(QPen(QColor(70, 74, 82), 1));
    // Hatching starts 20 pixels left of the picture so the slanted strokes, each 12 pixels across,
    // also cover the left edge.
    for (double x = -20; x < r.width(); x += 9)
        p.drawLine(QPointF(x, r.bottom()), QPointF(x + 12, kSubstrateTop + 3));
    p.setPen(QPen(QColor(60, 62, 70), 1.2));
    p.drawLine(QPointF(r.left(), kSubstrateTop), QPointF(r.right(), kSubstrateTop));

    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QColor(20, 40, 90));
    p.drawText(QRectF(r.left(), r.top() + 3, r.width(), 16), Qt::AlignCenter, QString::fromLatin1(caption));
}

void drawRebound(QPainter& p) {
    // The impact point sits 6 pixels above the substrate, the radius of the dotted ring drawn
    // round it, so the ring touches the surface.
    const QPointF impact(72, kSubstrateTop - 6);
    arrow(p, QPointF(22, 26), impact - QPointF(4, 5), QColor(40, 60, 160));
    arrow(p, impact + QPointF(6, -6), QPointF(122, 32), QColor(40, 60, 160));
    // The particle, still solid and round, on its way back up.
    drawParticle(p, QPointF(130, 26), 7);
    p.setPen(QPen(QColor(120, 30, 0, 110), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(impact, 6, 6);
}

void drawDeposit(QPainter& p) {
    // The particle as it arrives, then the disc it has flattened into.
    p.setPen(QPen(QColor(190, 40, 0, 120), 1, Qt::DashLine));
    p.setBrush(QColor(255, 170, 60, 60));
    p.drawEllipse(QPointF(77, 36), 10, 10);
    arrow(p, QPointF(77, 48), QPointF(77, kSubstrateTop - 10), QColor(40, 60, 160));
    QLinearGradient disc(QPointF(0, kSubstrateTop - 7), QPointF(0, kSubstrateTop));
    disc.setColorAt(0.0, QColor(255, 214, 120));
    disc.setColorAt(0.5, QColor(255, 130, 0));
    disc.setColorAt(1.0, QColor(180, 40, 0));
    p.setPen(QPen(QColor(120, 30, 0), 0.8));
    p.setBrush(disc);
    // The 7-pixel bar has its bottom on the substrate line and spans exactly the vertical gradient
    // set above.
    p.drawRoundedRect(QRectF(40, kSubstrateTop - 7, 74, 7), 3.5, 3.5);
}

void splashing(QPainter& p) {
    arrow(p, QPointF(77, 26), QPointF(77, kSubstrateTop - 14), QColor(40, 60, 160));
    // A thin splat with fingers, and droplets thrown off on both sides.
    p.setPen(QPen(QColor(120, 30, 0), 0.8));
    p.setBrush(moltenGradient(QPointF(77, kSubstrateTop - 3), 24));
    QPainterPath splat;
    splat.addRoundedRect(QRectF(50, kSubstrateTop - 4, 54, 4), 2, 2);
    for (double x : {44.0, 104.0})
        splat.addEllipse(QPointF(x, kSubstrateTop - 2), 5, 2);
    // simplified merges the bar and the two end ellipses into one outline, so their overlaps are
    // not stroked inside the splat.
    p.drawPath(splat.simplified());
    struct Drop {
        double x, y, r;
    };
    constexpr std::array<Drop, 8> drops{{{30, 62, 3.0},
                                         {18, 50, 2.2},
                                         {36, 46, 1.8},
                                         {124, 62, 3.0},
                                         {136, 49, 2.2},
                                         {117, 44, 1.8},
                                         {8, 70, 1.6},
                                         {146, 71, 1.6}}};
    for (const Drop& g : drops) {
        const QPointF c(g.x, g.y);
        // Each drop gets a short trail on the line from the splat centre to it, running from 7
        // pixels back to one pixel beyond its radius; for the drop at (30, 62) the direction is
        // (-47, -16), of length about 49.6.
        const QPointF direction = c - QPointF(77, kSubstrateTop - 2);
        const double n = std::hypot(direction.x(), direction.y());
        p.setPen(QPen(QColor(200, 90, 0, 140), 0.8));
        p.drawLine(c - direction / n * 7, c - direction / n * (g.r + 1));
        drawParticle(p, c, g.r);
    }
}

} // namespace

SplatPicture::SplatPicture(RegimeImpact regime, QWidget* parent) : QWidget(parent), regime_(regime) {
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
}

void SplatPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, kWidth, kHeight);
    switch (regime_) {
    case RegimeImpact::Rebond:
        drawScenery(p, r, "REBOND");
        drawRebound(p);
        break;
    case RegimeImpact::Depot:
        drawScenery(p, r, "DEPOT");
        drawDeposit(p);
        break;
    case RegimeImpact::Splashing:
        drawScenery(p, r, "SPLASHING");
        splashing(p);
        break;
    }
}

Splat::Splat() {
    setWindowTitle(QStringLiteral("Prior Way to coat"));
    setWindowFlags(Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(SplatPicture::kWidth, SplatPicture::kHeight);
    // The three lie in one place: only one is ever shown.
    Picture1 = ui::named(new SplatPicture(RegimeImpact::Depot, this), "Picture1");
    Picture2 = ui::named(new SplatPicture(RegimeImpact::Splashing, this), "Picture2");
    Picture3 = ui::named(new SplatPicture(RegimeImpact::Rebond, this), "Picture3");
}

void Splat::showRegime(RegimeImpact regime) {
    for (SplatPicture* picture : {Picture1, Picture2, Picture3})
        picture->setVisible(picture->regime() == regime);
    if (!isVisible()) show();
}
