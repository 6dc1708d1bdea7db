/*
 * Holds the results window's rules that need no widget. deriveFieldValues fills the field record
 * at load. The mode functions and cursorFor set and read the mouse modes in the plot state. The
 * inside tests filter presses and moves, and zoomToRectangle and injectorDrag turn a drag into a
 * new window or into an injection angle and velocity.
 */
#include "display/ResultsWindow.h"

#include "shell/MathHelpers.h"
#include "ui/Pi.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace display {

void deriveFieldValues(const jet::ChampResultats& r, FieldValuesRecord& c) {
    const int nf = std::max(r.NbFonctions(), 0);
    // The counts are narrowed to 16 bits, as the record keeps them.
    c.NbFonctions = static_cast<std::int16_t>(r.NbFonctions());
    c.NbStations = static_cast<std::int16_t>(r.NbStations());
    c.NbPointsProfil = static_cast<std::int16_t>(r.NbPointsProfil());
    c.MinFonction.assign(nf + 1, 0.0);
    c.MaxFonction.assign(nf + 1, 0.0);
    for (int i = 1; i <= c.NbStations; ++i)
        for (int j = 1; j <= c.NbPointsProfil; ++j)
            for (int k = 1; k <= nf; ++k) {
                const double v = r.CubeResultats(k, i, j);
                // Each function's extremes start from its value at the first node, so they give
                // its own range rather than one that includes 0.
                if (i == 1 && j == 1) {
                    c.MinFonction[k] = c.MaxFonction[k] = v;
                } else {
                    c.MinFonction[k] = MiniD(c.MinFonction[k], v);
                    c.MaxFonction[k] = MaxiD(c.MaxFonction[k], v);
                }
            }
}

void VraiZoom(EtatTraceRecord& e) {
    e.ModeInjecteur = 0;
    e.ModeValeurs = 0;
    e.ModeZoom = 1;
    e.ModeSuivi = 0;
    e.ProfilFige = false;
    e.ModeEchelleX = 3;
    e.ModeEchelleY = 3;
}

void clearMouseModes(EtatTraceRecord& e) {
    e.ModeZoom = e.ModeValeurs = e.ModeInjecteur = e.ModeSuivi = 0;
}

std::string modeLabel(const EtatTraceRecord& e) {
    // The label checks zoom first, then injector, then values; cursorFor checks them in another
    // order: values, zoom, injector.
    if (e.ModeZoom == 1) return " * Zoom * ";
    if (e.ModeInjecteur == 1) return "* Injector *";
    if (e.ModeValeurs == 1) return "* Display Values *";
    return "";
}

int cursorFor(const EtatTraceRecord& e, int sourceParticules, int current) {
    if (e.ModeValeurs == 1) return kCursorPen;
    if (e.ModeZoom == 1) return kCursorZoom;
    if (e.ModeInjecteur == 1) return kCursorPen;
    switch (sourceParticules) {
    case 1:
        return kCursorParticle;
    case 2:
        return kCursorFile;
    case 3:
        return kCursorGenerator;
    case 4:
        return kCursorLast;
    default:
        return current;
    }
}

namespace {

// The bounds are compared in single precision, as the plot's coordinates arrive.
bool between(double lower, double v, double upper) {
    // Both sides are rounded to float before the comparison, so a value just outside a bound in
    // double precision can still count as inside.
    const float f = static_cast<float>(v);
    return static_cast<float>(lower) <= f && f <= static_cast<float>(upper);
}

} // namespace

bool insideForPress(double X, double Y, const EtatTraceRecord& e) {
    return between(e.XMinFenetre, X, e.XMaxFenetre) && between(e.YMinFenetre, Y, e.YMaxFenetre);
}

bool insideForMove(double X, double Y, const EtatTraceRecord& e) {
    // Example: a window from 1 to 5 accepts moves from 1.001 to 4.995.
    return between(e.XMinFenetre * 1.001, X, e.XMaxFenetre * 0.999) &&
           between(e.YMinFenetre * 1.001, Y, e.YMaxFenetre * 0.999);
}

bool zoomToRectangle(double X, double Y, EtatTraceRecord& e) {
    if (X == e.XMinDomaine || Y == e.YMinDomaine) return false;
    // The release corner is written into the domain's upper fields; the swaps below put only the
    // window in order, so XMaxDomaine may stay below XMinDomaine.
    e.XMaxDomaine = X;
    e.YMaxDomaine = Y;
    e.XMinFenetre = e.XMinDomaine;
    e.XMaxFenetre = e.XMaxDomaine;
    e.YMinFenetre = e.YMinDomaine;
    e.YMaxFenetre = e.YMaxDomaine;
    if (e.XMaxFenetre < e.XMinFenetre) std::swap(e.XMinFenetre, e.XMaxFenetre);
    if (e.YMaxFenetre < e.YMinFenetre) std::swap(e.YMinFenetre, e.YMaxFenetre);
    e.RecalculerEchelles = true;
    return true;
}

InjectorDrag injectorDrag(double xExit, double yExit, double xEnd, double yEnd, const EtatTraceRecord& e) {
    const double dx = xExit - xEnd, dy = yExit - yEnd;
    InjectorDrag d;
    // A vertical drag gives 270 when the exit lies at or below the far end (which includes a drag
    // of no length), and 90 otherwise.
    if (dx == 0.0) {
        d.alpha = yExit <= yEnd ? 270.0 : 90.0;
    } else {
        // The slope is taken in window fractions, (dy / H) / (dx / W); for example, dx = W / 2 and
        // dy = H / 2 give 45.
        const double a =
            std::atan((dy / dx) * e.LargeurFenetre / e.HauteurFenetre) * 180.0 / ui::kPiTo14Places;
        // atan gives -90..90; adding 180 when the exit lies left of the far end, and 360 for a
        // negative angle on the right, brings alpha into 0..360.
        if (xExit <= xEnd)
            d.alpha = a + 180.0;
        else if (yExit < yEnd)
            d.alpha = a + 360.0;
        else
            d.alpha = a;
    }
    // A horizontal drag across the full width gives 250; a drag across the full diagonal gives 250
    // × √2, about 354.
    d.velocity = 250.0 * std::sqrt(std::pow(dx / e.LargeurFenetre, 2) + std::pow(dy / e.HauteurFenetre, 2));
    return d;
}

} // namespace display
