#include "particles/InjectorPlacement.h"

#include "particles/ParticleStep.h"
#include "ui/Pi.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

namespace particles {

namespace {

// Velocity (m/s) that the segment draws as long as the visible window.
constexpr double kVitessePleineFenetre = 250.0;

struct FarEnd {
    double x = 0.0, y = 0.0;
};

// The end of a segment from (x, y) against the direction `angleDegres`, of velocity `vitesse`.
FarEnd farEnd(double x, double y, double angleDegres, double vitesse, double largeur, double hauteur) {
    if (!(largeur > 0.0) || !(hauteur > 0.0) || !std::isfinite(largeur) || !std::isfinite(hauteur))
        return {x, y};
    const double r = largeur / hauteur;
    const double t = std::tan(angleDegres * ui::kPiTo14Places / 180.0);
    const double S = std::pow(t / (r * hauteur), 2) + 1.0 / (largeur * largeur);
    const double L = std::sqrt(1.0 / S);
    // The offset itself, not the difference of the two abscissas: near 90 degrees it is far below
    // the abscissa's last digit, and the difference would lose most of the segment's height.
    const double dx = (vitesse / kVitessePleineFenetre) * L;
    FarEnd fin;
    fin.x = x - dx;
    fin.y = y - dx * t / r;
    if (angleDegres > 90.0 && angleDegres <= 270.0) {
        fin.x = 2.0 * x - fin.x;
        fin.y = 2.0 * y - fin.y;
    }
    return fin;
}

} // namespace

void PlaceInjecteur(GeometrieInjectionRecord& g, PlacementInjecteurRecord& p, double largeur,
                    double hauteur) {
    p.AngleInjectionRad = g.AlphaInjection * ui::kPiTo14Places / 180.0;
    const FarEnd fin =
        farEnd(g.XInjecteur, g.YInjecteur, g.AlphaInjection, g.VitesseInjection, largeur, hauteur);
    g.XInjecteurFin = fin.x;
    g.YInjecteurFin = fin.y;
}

void PlaceInjecteurBeta(GeometrieInjectionRecord& g, double largeur, double hauteur) {
    g.AlphaPlusBeta =
        g.AlphaInjection + g.BetaInjection * std::sin(g.AlphaInjection * ui::kPiTo14Places / 180.0);
    g.XInjecteurBeta = g.XInjecteur;
    g.YInjecteurBeta = g.YInjecteur;
    const FarEnd fin =
        farEnd(g.XInjecteurBeta, g.YInjecteurBeta, g.AlphaPlusBeta, g.VitesseInjection, largeur, hauteur);
    g.XInjecteurBetaFin = fin.x;
    g.YInjecteurBetaFin = fin.y;
}

InjectorBoxes injectorBoxes(const GeometrieInjectionRecord& g) {
    return {ui::Format(g.VitesseInjection, kVelocityPattern), ui::Format(g.AlphaInjection, kAlphaPattern),
            ui::Format(g.XInjecteur, kExitPattern), ui::Format(g.YInjecteur, kExitPattern),
            ui::Format(g.BetaInjection, kBetaPattern)};
}

BoxValue roundedThroughBox(const std::string& text, const char* pattern) {
    BoxValue b;
    b.text = ui::Format(ui::Val(text), pattern);
    b.value = ui::Val(b.text);
    return b;
}

} // namespace particles

namespace particles {

std::string enterInjectorBox(InjectorBox box, const std::string& text, std::int16_t source,
                             GeometrieInjectionRecord& g) {
    const bool particule = source == 1;
    switch (box) {
    case InjectorBox::Velocity: {
        const BoxValue b = roundedThroughBox(text, kVelocityPattern);
        g.VitesseInjection = b.value;
        return b.text;
    }
    case InjectorBox::Alpha: {
        const BoxValue b = roundedThroughBox(text, kAlphaPattern);
        g.AlphaInjection = b.value;
        (particule ? g.AlphaParticule : g.AlphaPoudre) = b.value;
        return b.text;
    }
    case InjectorBox::ExitX: {
        const BoxValue b = roundedThroughBox(text, kExitPattern);
        g.XInjecteur = b.value;
        (particule ? g.XInjecteurParticule : g.XInjecteurPoudre) = b.value;
        g.PlacedByUser = true;
        return b.text;
    }
    case InjectorBox::ExitY: {
        const BoxValue b = roundedThroughBox(text, kExitPattern);
        g.YInjecteur = b.value;
        (particule ? g.YInjecteurParticule : g.YInjecteurPoudre) = b.value;
        g.PlacedByUser = true;
        return b.text;
    }
    }
    return text;
}

namespace {
constexpr const char* kBetaLabelPattern = "##0 deg";
constexpr int kDemiConeMaxi = 45; // degrees: the widest dispersion cone the bar gives
} // namespace

BetaDialogView ouvreBeta(std::int16_t source, GeometrieInjectionRecord& g) {
    BetaDialogView v;
    v.poudre = source != 1;
    if (v.poudre) {
        g.BetaInjection = g.BetaPoudre;
        v.minimum = -kDemiConeMaxi;
        v.maximum = 0;
        v.Label3 = ui::Format(std::abs(g.BetaPoudre), kBetaLabelPattern);
        v.caption = "1/2 Angle of Dispersion of injector";
    } else {
        g.BetaInjection = g.BetaParticule;
        v.Label3 = ui::Format(g.BetaInjection, kBetaLabelPattern);
        v.caption = "Beta Angle for Particle";
    }
    const double entier = ui::roundHalfEven(g.BetaInjection);
    v.value = std::isfinite(entier)
                  ? static_cast<int>(std::clamp(entier, double(v.minimum), double(v.maximum)))
                  : v.maximum;
    return v;
}

BetaMove betaBarMoved(bool poudre, int value, GeometrieInjectionRecord& g, PlacementInjecteurRecord& p) {
    if (poudre) {
        g.BetaPoudre = value;
        g.BetaInjection = g.BetaPoudre;
        p.InjecteurModifie = true;
        return {ui::Format(std::abs(g.BetaPoudre), kBetaLabelPattern),
                ui::Format(std::abs(g.BetaPoudre), kBetaPattern)};
    }
    g.BetaInjection = value;
    g.BetaParticule = g.BetaInjection;
    return {ui::Format(g.BetaInjection, kBetaLabelPattern), ui::Format(g.BetaInjection, kBetaPattern)};
}

} // namespace particles
