#include "display/PlotWindow.h"

#include "shell/MathHelpers.h"
#include "ui/Text.h"

#include <cmath>
#include <cstddef>

namespace display {

namespace {

constexpr double kIsotropyTolerance = 0.01; // relative difference of the extents left alone

double extremum(const std::vector<double>& values, int k) {
    return k >= 0 && static_cast<std::size_t>(k) < values.size() ? values[static_cast<std::size_t>(k)] : 0.0;
}

// Marks from `first` by repeated addition while `inside` holds; a step that does not move the
// value (zero, negative, not a number, or lost against the value) gives the first mark only.
template <class Inside> std::vector<double> marks(double first, double step, Inside inside) {
    std::vector<double> out;
    for (double x = first; inside(x); x += step) {
        out.push_back(x);
        if (!(x + step > x)) break;
    }
    return out;
}

} // namespace

void Initialise1(EtatTraceRecord& e, const ChampAffichageRecord& c) {
    if (!e.RecadrerVue) return;
    e.Isotrope = true;
    Initialise(e, c);
    e.RecadrerVue = false;
}

void Initialise(EtatTraceRecord& e, const ChampAffichageRecord& c) {
    e.XMinFenetre = extremum(c.MinFonction, c.FonctionX);
    e.XMaxFenetre = extremum(c.MaxFonction, c.FonctionX);
    e.YMinFenetre = extremum(c.MinFonction, c.FonctionY);
    e.YMaxFenetre = extremum(c.MaxFonction, c.FonctionY);
    e.XMinDomaine = e.XMinFenetre;
    e.XMaxDomaine = e.XMaxFenetre;
    e.YMinDomaine = e.YMinFenetre;
    e.YMaxDomaine = e.YMaxFenetre;
    if (e.XMinFenetre == e.XMaxFenetre) e.XMaxFenetre += 10;
    if (e.YMinFenetre == e.YMaxFenetre) e.YMaxFenetre += 10;
    IsoAniso(e);
}

void IsoAniso(EtatTraceRecord& e) {
    e.LargeurFenetre = e.XMaxFenetre - e.XMinFenetre;
    e.HauteurFenetre = e.YMaxFenetre - e.YMinFenetre;
    const double L = e.LargeurFenetre, H = e.HauteurFenetre;
    if (!(L > 0 && H > 0)) return;
    const double d = std::fabs(L - H);
    const double r = Max(d / H, d / L);
    if (!e.Isotrope || !(r > kIsotropyTolerance)) return;
    if (L <= H) {
        e.XMinFenetre -= (H - L) / 2;
        e.XMaxFenetre += (H - L) / 2;
    } else {
        e.YMinFenetre -= (L - H) / 2;
        e.YMaxFenetre += (L - H) / 2;
    }
}

bool isDegenerateWindow(const EtatTraceRecord& e) {
    return e.XMinFenetre == e.XMaxFenetre || e.YMinFenetre == e.YMaxFenetre;
}

void roundAxes(EtatTraceRecord& e) {
    if (e.RecalculerEchelles) {
        EchelleAxe(e.XMinFenetre, e.XMaxFenetre, e.PasGradXTrace, e.FacteurGradXTrace, e.OrigineGradXTrace,
                   e.ModeEchelleX);
        EchelleAxe(e.YMinFenetre, e.YMaxFenetre, e.PasGradYTrace, e.FacteurGradYTrace, e.OrigineGradYTrace,
                   e.ModeEchelleY);
        e.LargeurFenetre = e.XMaxFenetre - e.XMinFenetre;
        e.HauteurFenetre = e.YMaxFenetre - e.YMinFenetre;
    }
    e.RecalculerEchelles = false;
}

PlotScale plotScale(const EtatTraceRecord& e) {
    const double L = e.LargeurFenetre, H = e.HauteurFenetre;
    return {static_cast<float>(e.XMinFenetre - 0.15 * L), static_cast<float>(e.YMaxFenetre + 0.1 * H),
            static_cast<float>(1.25 * L), static_cast<float>(-1.25 * H)};
}

AxisGraduations axisGraduations(double lower, double upper, double step, double factor, double origin,
                                double extent) {
    AxisGraduations g;
    if (!(step > 0)) return g;
    g.minor = marks(lower, step, [upper](double x) { return x <= upper; });
    const double beyond = upper + extent / 100000;
    g.major = marks(lower + origin, factor * step, [beyond](double x) { return x <= beyond; });
    return g;
}

std::string graduationLabel(double value, const std::string& pattern) {
    return ui::Format(std::fabs(value) < 1e-10 ? 0.0 : value, pattern);
}

} // namespace display
