#pragma once
// The time plots of the last particle flown: two recorded quantities against time, function 1 on a
// left-hand axis, function 2 on a right-hand one, drawn in the general plot frame
// (display/PlotFrame.h) that the coating's curves fill too.

#include "display/PlotFrame.h"
#include "particles/History.h"
#include "records/ParticleState.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace particles {

// How the time plot shows its two functions.
struct ReglagesCaractRecord {
    std::string FormatCourbe1, FormatCourbe2;            // number format of labels and read-out
    std::string UniteCourbe1, UniteCourbe2;              // unit text of the read-out
    std::string UniteTemps = " (µs)";                    // unit text of the time axis
    double FacteurCourbe1 = 1.0, FacteurCourbe2 = 1.0;   // a label shows value × factor
    bool ErreurEchelle1 = false, ErreurEchelle2 = false; // the window refused that function's scale
};

extern ReglagesCaractRecord ReglagesCaract;

// The quantity plotted when a code is outside 1..21 (a gun file's code is not checked).
inline constexpr int kDefaultCode1 = 4; // temperature
inline constexpr int kDefaultCode2 = 2; // axial position
// `code` when it names a recorded quantity, else `fallback`.
int plottedCode(int code, int fallback);

// How a quantity is shown.
struct QuantityDisplay {
    const char* format1; // labels and read-out as function 1
    const char* format2; // as function 2
    const char* unit;
    double factor; // a label shows value × factor
};
// For a code 1..21; 4 (temperature) for any other.
QuantityDisplay quantityDisplay(int code);

// The axis range of a quantity recorded between `lowest` and `highest`, before graduation: a constant
// gets lowest .. lowest + 10, and a spread under 1 % of a non-zero minimum is widened to 1 % of |lowest|
// so that the graduation stays readable.
void functionRange(double lowest, double highest, double& YMini, double& YMaxi);

// What the time plot's frame is drawn from.
struct TimePlotTitleInputs {
    int CodeFonction1 = kDefaultCode1, CodeFonction2 = kDefaultCode2;
    StepQuantities MiniCaract{}, MaxiCaract{};         // the last flight's extremes, indexes 1..21
    std::array<std::string, kStepQuantities + 1> Names; // NomsQuantites
    std::string NomMateriau = std::string(30, ' ');    // 30 characters, blank-padded
    double DiametreParticule = 0.0;                    // m
    double VitesseInjection = 0.0;                     // m/s
    double AlphaInjection = 0.0, BetaInjection = 0.0;  // degrees
};
// The program's current values.
TimePlotTitleInputs timePlotTitleInputs();

// The legend line above the frame: material, diameter (µm), injection velocity and angles.
std::string timePlotLegend(const TimePlotTitleInputs& e);

// Fills CadreGraphe and ReglagesCaract for the time plot of `e`: ranges, graduations, titles,
// legend, formats, units and factors. A code outside 1..21 is plotted as kDefaultCode1 / 2.
void TitreCaract(const TimePlotTitleInputs& e = timePlotTitleInputs());

// The particle never came within a tenth of the spray distance of the substrate.
bool outOfJet(double largestAxial, double DistanceTir);

// The notice printed over the time plot of the last flight: the step limit's when the flight stopped
// at the safety bound of its steps (it never reached the substrate, but it did not leave the jet
// either), "  OUT  OF  JET  " when the particle stayed short of the substrate otherwise, none when it
// reached it.
std::string flightEndNotice(bool stepBoundReached, double largestAxial, double DistanceTir);
// The same for the flight the particle last flew, which may also have ended on the outside of the
// nozzle's wall before entering the jet, or on a failed step (the refined heating's stop among them).
std::string flightEndNotice(const EtatParticuleRecord& p, double DistanceTir);
// Why that flight stopped on a failed step, as a sentence to print under its notice; empty when it
// did not.
std::string flightEndReason(const EtatParticuleRecord& p);

// The curves of the last drawing, from the history: step i at index i (1..NbPasCaract), element 0
// unused.
struct CourbesCaractRecord {
    std::int32_t NbPasCaract = 0;
    std::vector<double> TempsCaract{0.0}; // s
    std::vector<double> Y1Caract{0.0}, Y2Caract{0.0};
};

extern CourbesCaractRecord CourbesCaract;

// The time and the quantities `code1` and `code2` of every whole step of `h` (codes outside 1..21 as
// TitreCaract plots them); no steps when `h` is null.
void loadTimePlotCurves(CourbesCaractRecord& c, const ParticleHistory* h, int code1, int code2);

// The step i with TempsCaract(i) < X < TempsCaract(i + 1), times compared at single precision;
// 0 when there is none (the pointer on a recorded time, or outside them).
std::int32_t stepUnderPointer(const CourbesCaractRecord& c, double X);

// A read-out: value × factor in `format`, then the unit ("2150 (K)").
std::string readOutText(double value, double factor, const std::string& format, const std::string& unit);

} // namespace particles
