/*
 * Draws the injector as segments scaled to the visible window and relays the injection panel's box
 * and beta-dialog edits into GeometrieInjection. PlaceInjecteur and PlaceInjecteurBeta both go
 * through farEnd, which turns an angle and a velocity into an end point. Box edits pass through
 * roundedThroughBox, so the stored value equals the text shown. They then go into the injector and
 * into the current source's own set, particle or powder. The beta dialog loads the source's beta
 * when it opens and writes it back each time the bar moves.
 */
#include "particles/InjectorPlacement.h"

#include "particles/ParticleStep.h"
#include "ui/Pi.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

namespace particles {

namespace {

// Velocity (m/s) that the segment draws as long as the visible window.
constexpr double kFullWindowVelocity = 250.0;

struct FarEnd {
    double x = 0.0, y = 0.0;
};

// The end of a segment from (x, y) against the direction `angleDegrees`, of velocity `velocity`.
FarEnd farEnd(double x, double y, double angleDegrees, double velocity, double width, double height) {
    // A window of zero, negative, NaN or infinite extent returns the exit point itself, so nothing
    // below divides by zero or by infinity.
    if (!(width > 0.0) || !(height > 0.0) || !std::isfinite(width) || !std::isfinite(height)) return {x, y};
    const double r = width / height;
    const double t = std::tan(angleDegrees * ui::kPiTo14Places / 180.0);
    const double S = std::pow(t / (r * height), 2) + 1.0 / (width * width);
    // Since r * height is width, S is (1 + t²) / width² and L is width * |cos alpha|. At 250 m/s,
    // dx then spans width * cos and dx * t / r spans height * sin. Example: alpha 0, velocity 125
    // and width 10 give t 0, L 10 and dx 5, so the end lies 5 to the left of the exit at the same
    // height.
    const double L = std::sqrt(1.0 / S);
    // The offset itself, not the difference of the two abscissas: near 90 degrees it is far below
    // the abscissa's last digit, and the difference would lose most of the segment's height.
    const double dx = (velocity / kFullWindowVelocity) * L;
    FarEnd end;
    end.x = x - dx;
    end.y = y - dx * t / r;
    // The tangent repeats every 180 degrees, so for backward angles the end is reflected through
    // the exit point to keep the segment pointing against the direction.
    if (angleDegrees > 90.0 && angleDegrees <= 270.0) {
        end.x = 2.0 * x - end.x;
        end.y = 2.0 * y - end.y;
    }
    return end;
}

} // namespace

void PlaceInjecteur(GeometrieInjectionRecord& g, PlacementInjecteurRecord& p, double width, double height) {
    p.AngleInjectionRad = g.AlphaInjection * ui::kPiTo14Places / 180.0;
    const FarEnd end =
        farEnd(g.XInjecteur, g.YInjecteur, g.AlphaInjection, g.VitesseInjection, width, height);
    g.XInjecteurFin = end.x;
    g.YInjecteurFin = end.y;
}

void PlaceInjecteurBeta(GeometrieInjectionRecord& g, double width, double height) {
    // Beta tilts the drawn angle by alpha's sine. Alpha 90 with beta 10 gives 100, while at alpha
    // 0 beta leaves the segment on alpha.
    g.AlphaPlusBeta =
        g.AlphaInjection + g.BetaInjection * std::sin(g.AlphaInjection * ui::kPiTo14Places / 180.0);
    g.XInjecteurBeta = g.XInjecteur;
    g.YInjecteurBeta = g.YInjecteur;
    const FarEnd end =
        farEnd(g.XInjecteurBeta, g.YInjecteurBeta, g.AlphaPlusBeta, g.VitesseInjection, width, height);
    g.XInjecteurBetaFin = end.x;
    g.YInjecteurBetaFin = end.y;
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
    // Only source 1 is the single particle; every other value writes the powder's set.
    const bool single = source == 1;
    switch (box) {
    case InjectorBox::Velocity: {
        const BoxValue b = roundedThroughBox(text, kVelocityPattern);
        g.VitesseInjection = b.value;
        return b.text;
    }
    case InjectorBox::Alpha: {
        const BoxValue b = roundedThroughBox(text, kAlphaPattern);
        g.AlphaInjection = b.value;
        (single ? g.AlphaParticule : g.AlphaPoudre) = b.value;
        return b.text;
    }
    case InjectorBox::ExitX: {
        const BoxValue b = roundedThroughBox(text, kExitPattern);
        double& x = single ? g.XInjecteurParticule : g.XInjecteurPoudre;
        // A box passed through, or given the place it already showed, leaves the injector where
        // the program put it: it follows the nozzle still.
        if (b.text != ui::Format(x, kExitPattern)) g.PlacedByUser = true;
        g.XInjecteur = b.value;
        x = b.value;
        return b.text;
    }
    case InjectorBox::ExitY: {
        const BoxValue b = roundedThroughBox(text, kExitPattern);
        double& y = single ? g.YInjecteurParticule : g.YInjecteurPoudre;
        if (b.text != ui::Format(y, kExitPattern)) g.PlacedByUser = true;
        g.YInjecteur = b.value;
        y = b.value;
        return b.text;
    }
    }
    // Reached only for a value outside the enum's four cases: the text comes back unchanged and
    // nothing is stored.
    return text;
}

namespace {
constexpr const char* kBetaLabelPattern = "##0 deg";
constexpr int kWidestHalfCone = 45; // degrees: the widest dispersion cone the bar gives
} // namespace

BetaDialogView openBeta(std::int16_t source, GeometrieInjectionRecord& g) {
    BetaDialogView v;
    v.powder = source != 1;
    if (v.powder) {
        g.BetaInjection = g.BetaPoudre;
        // The powder's bar runs from -45 to 0, while the particle keeps the view's default range
        // of -90 to 90.
        v.minimum = -kWidestHalfCone;
        v.maximum = 0;
        v.Label3 = ui::Format(std::abs(g.BetaPoudre), kBetaLabelPattern);
        v.caption = "1/2 Angle of Dispersion of injector";
    } else {
        g.BetaInjection = g.BetaParticule;
        v.Label3 = ui::Format(g.BetaInjection, kBetaLabelPattern);
        v.caption = "Beta Angle for Particle";
    }
    // Example: a powder beta of -60 rounds to -60 and clamps to -45. A NaN beta opens the bar at
    // its maximum, which is 0 for a powder.
    const double whole = ui::roundHalfEven(g.BetaInjection);
    v.value = std::isfinite(whole) ? static_cast<int>(std::clamp(whole, double(v.minimum), double(v.maximum)))
                                   : v.maximum;
    return v;
}

BetaMove betaBarMoved(bool powder, int value, GeometrieInjectionRecord& g, PlacementInjecteurRecord& p) {
    if (powder) {
        g.BetaPoudre = value;
        g.BetaInjection = g.BetaPoudre;
        // Only a powder's change flags the placement; a particle's beta leaves InjecteurModifie as
        // it was.
        p.InjecteurModifie = true;
        return {ui::Format(std::abs(g.BetaPoudre), kBetaLabelPattern),
                ui::Format(std::abs(g.BetaPoudre), kBetaPattern)};
    }
    g.BetaInjection = value;
    g.BetaParticule = g.BetaInjection;
    return {ui::Format(g.BetaInjection, kBetaLabelPattern), ui::Format(g.BetaInjection, kBetaPattern)};
}

} // namespace particles
