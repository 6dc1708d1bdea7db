#include "setup/Nozzle.h"

#include "jet/NozzleProfile.h"
#include "ui/Text.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace setup {

// The jet inputs the torch set-up reads and sets.
using jet::GeometrieTuyereRecord;
using jet::kFalse;
using jet::kTrue;

namespace {

constexpr double kPlasmaExitLength = 0.0005;     // m, both walls and the convergent of the plasma gun
constexpr double kBurnerInnerWallLength = 0.005; // m
constexpr double kBurnerOuterWallLength = 0.05;  // m, also the end of its convergent

constexpr int kExtentIntervals = 20;        // samples of the outer wall for the view's height
constexpr int kWallIntervals = 100;         // segments of each drawn wall
constexpr float kPlasmaHalfHeight = 0.008f; // m, fixed half-height of a plasma gun's view
constexpr float kPlasmaWidth = 0.01f;       // m, fixed width of a plasma gun's view

// Abscissa k of n equal intervals from `from` to `to`; the last one is `to` itself, so that a wall
// always reaches its end.
double sampleAt(double from, double to, int k, int n) {
    return k == n ? to : from + (to - from) * k / n;
}

// The view's extents are held in single precision, as the picture's scale is.
bool toSingle(double value, float& out) {
    if (!(std::fabs(value) <= FLT_MAX)) return false;
    out = static_cast<float>(value);
    return true;
}

bool fitsSingle(const NozzlePoint& p) {
    return std::fabs(p.x) <= FLT_MAX && std::fabs(p.y) <= FLT_MAX;
}

// Adds `stroke` up to its first point beyond single precision; false when there was one, which
// ends the drawing.
bool addStroke(NozzleView& view, NozzleStroke stroke) {
    const auto bad = std::find_if_not(stroke.points.begin(), stroke.points.end(), fitsSingle);
    const bool complete = bad == stroke.points.end();
    stroke.points.erase(bad, stroke.points.end());
    if (!stroke.points.empty()) view.strokes.push_back(std::move(stroke));
    return complete;
}

template <class Profile> NozzleStroke wall(double from, double to, double side, Profile radius, long colour) {
    NozzleStroke stroke{{}, colour, colour, false};
    for (int k = 0; k <= kWallIntervals; ++k) {
        const double x = sampleAt(from, to, k, kWallIntervals);
        stroke.points.push_back({x, side * radius(x)});
    }
    return stroke;
}

NozzleStroke segment(NozzlePoint a, NozzlePoint b, long pointColour, long lineColour, bool dashDotDot) {
    return {{a, b}, pointColour, lineColour, dashDotDot};
}

} // namespace

void TuyerePlasma(jet::Vortrun& v) {
    auto& g = v.GeometrieTuyere;
    g.HIN0 = 0.0;
    g.DecalageXInterne = 0.0;
    g.XENDInterne = kPlasmaExitLength;
    g.AInterne = g.BInterne = g.CInterne = 0.0;
    g.DecalageXExterne = 0.0;
    g.XENDExterne = kPlasmaExitLength;
    g.AExterne = g.BExterne = g.CExterne = 0.0;
    g.XLAST = kPlasmaExitLength;
    g.HEX0 = v.ReglagesTorche.DiametreTuyere / 2.0 / 1000.0;
    g.RayonInjecteur = g.HEX0;
    v.FrontieresSegments.AbscisseSegmentI[2] = kPlasmaExitLength;
    v.FrontieresSegments.AbscisseSegmentE[2] = g.XENDExterne;
    auto& e = v.ConditionsEntree;
    e.VitesseFlux4 = 0.0;
    e.XOrigineVitesseExt = 0.0;
    e.AVitesseExt = e.BVitesseExt = e.CVitesseExt = 0.0;
    v.ConfigSolveur.ChimieInerte = kTrue;
}

void TuyereFlamme(const std::string& Bruleur, jet::Vortrun& v) {
    auto& g = v.GeometrieTuyere;
    g.HIN0 = 0.0;
    g.DecalageXInterne = 0.0;
    g.XENDInterne = kBurnerInnerWallLength;
    g.AInterne = g.BInterne = g.CInterne = 0.0;
    g.HEX0 = ui::Val(Bruleur) / 2.0 / 1000.0;
    g.DecalageXExterne = 0.0;
    g.XENDExterne = kBurnerOuterWallLength;
    g.AExterne = g.BExterne = g.CExterne = 0.0;
    g.XLAST = kBurnerOuterWallLength;
    g.RayonInjecteur = g.HEX0 * std::sqrt(2.0) / 2.0;
    v.FrontieresSegments.AbscisseSegmentI[2] = g.XENDInterne;
    v.FrontieresSegments.AbscisseSegmentE[2] = g.XENDExterne;
    v.ConfigSolveur.ChimieInerte = kFalse;
}

NozzleView nozzleView(const GeometrieTuyereRecord& g, bool torchePlasma) {
    NozzleView view;
    // A wall that starts where it ends has no sampling step.
    if (g.DecalageXInterne == g.XENDInterne || g.DecalageXExterne == g.XENDExterne) return view;

    const auto rI = [&g](double x) {
        return jet::ProfilTuyere(x, g.HIN0, g.AInterne, g.BInterne, g.CInterne);
    };
    const auto rE = [&g](double x) {
        return jet::ProfilTuyereBorne(x, g.HEX0, g.AExterne, g.BExterne, g.CExterne, g.XLAST);
    };

    double lowest = rE(g.DecalageXExterne), highest = lowest;
    for (int k = 1; k <= kExtentIntervals; ++k) {
        const double r = rE(sampleAt(g.DecalageXExterne, g.XENDExterne, k, kExtentIntervals));
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    float ymin = 0.0f, ymax = 0.0f, xmin = 0.0f, xmax = 0.0f;
    if (!toSingle(lowest, ymin) || !toSingle(highest, ymax)) return view;
    if (!toSingle(std::min({0.0, g.DecalageXInterne, g.DecalageXExterne}), xmin) ||
        !toSingle(std::max(g.XENDInterne, g.XENDExterne), xmax))
        return view;
    const float H = torchePlasma ? kPlasmaHalfHeight : std::max(std::fabs(ymin), std::fabs(ymax));
    ymin = -H;
    ymax = H;

    float W = 0.0f, Ht = 0.0f;
    if (torchePlasma) {
        W = kPlasmaWidth;
        Ht = 2.0f * H;
    } else {
        // A burner is drawn undistorted: the shorter extent grows to the longer one.
        W = xmax - xmin;
        Ht = ymax - ymin;
        const float D = std::fabs(W - Ht);
        if (W > Ht) {
            ymin -= D / 2.0f;
            ymax += D / 2.0f;
            Ht = ymax - ymin;
        } else {
            xmin -= D / 2.0f;
            xmax += D / 2.0f;
            W = xmax - xmin;
        }
    }
    view.left = xmin - 0.05 * W;
    view.width = 1.1 * W;
    view.top = 1.1 * ymax;
    view.height = -1.1 * Ht;
    for (double d : {view.left, view.width, view.top, view.height})
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return view;
    if (view.width == 0.0 || view.height == 0.0) return view;
    view.scaled = true;

    for (double side : {-1.0, 1.0})
        if (!addStroke(view, wall(g.DecalageXInterne, g.XENDInterne, side, rI, kInnerWallColour)))
            return view;
    const double rInnerEnd = rI(g.XENDInterne);
    if (!addStroke(view, segment({g.XENDInterne, rInnerEnd}, {g.XENDInterne, -rInnerEnd}, kInnerWallColour,
                                 kInnerWallColour, true)))
        return view;
    for (double side : {-1.0, 1.0})
        if (!addStroke(view, wall(g.DecalageXExterne, g.XENDExterne, side, rE, kOuterWallColour)))
            return view;
    const double rOuterEnd = rE(g.XENDExterne);
    if (!addStroke(view, segment({g.XENDExterne, rOuterEnd}, {g.XENDExterne, -rOuterEnd}, kOuterWallEndColour,
                                 kOuterWallEndColour, true)))
        return view;

    const double R = g.RayonInjecteur;
    if (!addStroke(view,
                   segment({-g.XENDInterne, R}, {0.0, R}, kInjectorStartColour, kOuterWallColour, false)))
        return view;
    if (!addStroke(view, segment({-g.XENDInterne, -R}, {0.0, -R}, kOuterWallColour, kOuterWallColour, false)))
        return view;
    addStroke(view, segment({-100.0, 0.0}, {2.0 * W, 0.0}, kOuterWallColour, kAxisColour, true));
    return view;
}

} // namespace setup
