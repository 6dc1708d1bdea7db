/*
 * Prepares a flown particle's time plot: its frame, titles and legend, its curves from the
 * history, and its read-out and end-of-flight texts. timePlotTitleInputs gathers the program's
 * records, TitreCaract turns them into display::CadreGraphe and ReglagesCaract, and
 * loadTimePlotCurves fills CourbesCaract, which stepUnderPointer then searches.
 */
#include "particles/TimePlot.h"

#include "coating/CoatingFile.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "ui/AxisScale.h"
#include "ui/Text.h"

#include <cmath>

namespace particles {

ReglagesCaractRecord ReglagesCaract;
CourbesCaractRecord CourbesCaract;

// A code of 0 or above kStepQuantities is replaced by the fallback, so the plots index only
// recorded quantities.
int plottedCode(int code, int fallback) {
    return code >= 1 && code <= kStepQuantities ? code : fallback;
}

// Returns the curve-1 and curve-2 patterns, the unit and the factor. Code 1 (time) is shown in µs
// with a factor of 1e6; codes 2, 3 and 13 are shown in mm with a factor of 1000. Unlisted codes
// such as 4 are labelled K.
QuantityDisplay quantityDisplay(int code) {
    switch (code) {
    case 1:
        return {"#####", "#####", " (µs)", 1e6};
    case 2:
    case 3:
    case 13:
        return {"##0", "##0", " (mm)", 1000.0};
    case 5:
    case 6:
    case 14:
        return {"##0.0#", "###0.0", " (m/s)", 1.0};
    case 7:
    case 8:
    case 15:
        return {"0.00E+0#", "0.00E+0#", " (m/s²)", 1.0};
    case 9: // the heat received since injection
        return {"0.00E+0#", "0.00E+0#", " (J)", 1.0};
    case 10:
        return {"##0.0#", "##0.0#", " ( %)", 1.0};
    case 11:
        return {"###0", "###0", "( )", 1.0};
    case 12:
        return {"0.00E+0#", "0.00E+0#", " (W/m²)", 1.0};
    case 16:
    case 17:
        return {"0.0E+0", "0.0E+0", "( )", 1.0};
    case 18:
    case 19:
        return {"0.00E+0", "0.00E+0", " (m/s²)", 1.0};
    case 20:
    case 21:
        return {"0.00E+0", "0.00E+0", " ( )", 1.0};
    default:
        return {"####0", "####0", " (K)", 1.0};
    }
}

void functionRange(double lowest, double highest, double& YMini, double& YMaxi) {
    YMini = lowest;
    YMaxi = highest;
    // A flat curve gets a span of 10, so 300 to 300 becomes 300 to 310.
    if (YMaxi == YMini) YMaxi = YMaxi + 10;
    // A span under 1% of a nonzero bottom is widened to exactly 1%, so 1000 to 1005 becomes 1000
    // to 1010; a bottom of 0 skips the test, which would divide by it.
    if (YMini != 0 && std::fabs((YMaxi - YMini) / YMini) < 0.01) YMaxi = YMini + 0.01 * std::fabs(YMini);
}

TimePlotTitleInputs timePlotTitleInputs() {
    TimePlotTitleInputs e;
    e.CodeFonction1 = ControleTir.CodeFonction1;
    e.CodeFonction2 = ControleTir.CodeFonction2;
    e.MiniCaract = EtatParticule.CaractMini;
    e.MaxiCaract = EtatParticule.CaractMaxi;
    e.Names = NomsQuantites;
    e.NomMateriau = MateriauCourant.NomMateriau;
    e.DiametreParticule = EtatParticule.DiametreParticule;
    e.VitesseInjection = GeometrieInjection.VitesseInjection;
    e.AlphaInjection = GeometrieInjection.AlphaInjection;
    e.BetaInjection = GeometrieInjection.BetaInjection;
    return e;
}

std::string timePlotLegend(const TimePlotTitleInputs& e) {
    // The diameter is held in metres and shown in µm, so 4e-5 shows as 40.
    return "Particle:  " + e.NomMateriau + ui::Format(e.DiametreParticule * 1e6, " ###.###") + "µ  " +
           ui::Format(e.VitesseInjection, "###") + "m/s  " + ui::Format(e.AlphaInjection, "##0") + "°  / " +
           ui::Format(e.BetaInjection, "##0") + "°";
}

void TitreCaract(const TimePlotTitleInputs& e) {
    const int code1 = plottedCode(e.CodeFonction1, kDefaultCode1);
    const int code2 = plottedCode(e.CodeFonction2, kDefaultCode2);
    const auto at = [](int code) { return static_cast<std::size_t>(code); };

    // A fresh frame: another drawing's graduation offsets must not shift this one's labels.
    display::CadreGrapheRecord c;
    c.XMini = e.MiniCaract[1];
    c.XMaxi = e.MaxiCaract[1];
    functionRange(e.MiniCaract[at(code1)], e.MaxiCaract[at(code1)], c.YMini, c.YMaxi);
    functionRange(e.MiniCaract[at(code2)], e.MaxiCaract[at(code2)], c.Y2Mini, c.Y2Maxi);
    c.TitreAxeY = e.Names[at(code1)];
    c.TitreAxeY2 = e.Names[at(code2)];
    c.TitreAxeX = e.Names[1];
    c.LegendeGraphe = timePlotLegend(e);

    const QuantityDisplay p1 = quantityDisplay(code1);
    const QuantityDisplay p2 = quantityDisplay(code2);
    // Curve 1 takes its code's first pattern and curve 2 its second; the two differ only for codes
    // 5, 6 and 14.
    ReglagesCaract.FormatCourbe1 = p1.format1;
    ReglagesCaract.UniteCourbe1 = p1.unit;
    ReglagesCaract.FacteurCourbe1 = p1.factor;
    ReglagesCaract.FormatCourbe2 = p2.format2;
    ReglagesCaract.UniteCourbe2 = p2.unit;
    ReglagesCaract.FacteurCourbe2 = p2.factor;
    c.TitreGraphe = "#####";
    ReglagesCaract.UniteTemps = " (µs)";

    EchelleAxe(c.YMini, c.YMaxi, c.PasGradY, c.FacteurGradY, c.DecalageGradY, 2);
    EchelleAxe(c.Y2Mini, c.Y2Maxi, c.PasGradY2, c.FacteurGradY2, c.DecalageGradY2, 2);
    EchelleAxe(c.XMini, c.XMaxi, c.PasGradX, c.FacteurGradX, c.DecalageGradX, 2);
    // The extents are taken after the three EchelleAxe calls, so they use whatever bounds those
    // calls leave in the frame.
    c.EtendueX = c.XMaxi - c.XMini;
    c.EtendueY = c.YMaxi - c.YMini;
    c.EtendueY2 = c.Y2Maxi - c.Y2Mini;
    // The frame is published only once it is complete, replacing the previous one whole.
    display::CadreGraphe = std::move(c);
}

bool outOfJet(double largestAxial, double DistanceTir) {
    return !coating::reachesSubstrate(largestAxial, DistanceTir);
}

std::string flightEndNotice(bool stepBoundReached, double largestAxial, double DistanceTir) {
    // The step limit is reported first, even when the particle also fell short of the substrate.
    if (stepBoundReached) return "  STEP  LIMIT  REACHED  ";
    if (outOfJet(largestAxial, DistanceTir)) return "  OUT  OF  JET  ";
    return {};
}

std::string flightEndNotice(const EtatParticuleRecord& p, double DistanceTir) {
    // A flight stopped on a failed step never ended on its own: where it stood says nothing of the jet.
    if (!p.FlightFailure.empty()) return "  STOPPED  ON  A  FAILED  STEP  ";
    if (p.NozzleWallReached) return "  ON  THE  NOZZLE  WALL  ";
    // CaractMaxi[2] is the largest axial position reached over the flight.
    return flightEndNotice(p.StepBoundReached, p.CaractMaxi[2], DistanceTir);
}

std::string flightEndReason(const EtatParticuleRecord& p) {
    if (p.FlightFailure.empty()) return {};
    std::string reason = p.FlightFailure;
    // Only an ASCII lowercase first letter is raised; the empty case has already returned, so
    // reason[0] exists.
    if (reason[0] >= 'a' && reason[0] <= 'z') reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
    return reason + ".";
}

void loadTimePlotCurves(CourbesCaractRecord& c, const ParticleHistory* h, int code1, int code2) {
    code1 = plottedCode(code1, kDefaultCode1);
    code2 = plottedCode(code2, kDefaultCode2);
    const std::int32_t n = h ? h->stepCount() : 0;
    c.NbPasCaract = n;
    // The arrays are sized n + 1 and filled from index 1, leaving element 0 at 0; with no history,
    // n is 0 and each array holds that single 0.
    c.TempsCaract.assign(static_cast<std::size_t>(n) + 1, 0.0);
    c.Y1Caract.assign(static_cast<std::size_t>(n) + 1, 0.0);
    c.Y2Caract.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        c.TempsCaract[k] = h->value(i, 1);
        c.Y1Caract[k] = h->value(i, code1);
        c.Y2Caract[k] = h->value(i, code2);
    }
}

std::int32_t stepUnderPointer(const CourbesCaractRecord& c, double X) {
    const float x = static_cast<float>(X);
    // Times are compared as floats and strictly, so X equal to a step time, X outside the flight,
    // or fewer than two steps gives 0. Times 0, 10 and 20 with X at 15 give step 2.
    for (std::int32_t i = 1; i <= c.NbPasCaract - 1; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (static_cast<float>(c.TempsCaract[k]) < x && static_cast<float>(c.TempsCaract[k + 1]) > x)
            return i;
    }
    return 0;
}

std::string readOutText(double value, double factor, const std::string& format, const std::string& unit) {
    // A time of 2.5e-4 with a factor of 1e6 is formatted from 250 before the unit is appended.
    return ui::Format(value * factor, format) + unit;
}

} // namespace particles
