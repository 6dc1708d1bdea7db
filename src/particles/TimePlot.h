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
inline constexpr int kCodeDefaut1 = 4; // temperature
inline constexpr int kCodeDefaut2 = 2; // axial position
// `code` when it names a recorded quantity, else `defaut`.
int codeTrace(int code, int defaut);

// How a quantity is shown.
struct PresentationQuantite {
    const char* format1; // labels and read-out as function 1
    const char* format2; // as function 2
    const char* unite;
    double facteur; // a label shows value × facteur
};
// For a code 1..21; 4 (temperature) for any other.
PresentationQuantite presentationQuantite(int code);

// The axis range of a quantity recorded between `mini` and `maxi`, before graduation: a constant
// gets mini .. mini + 10, and a spread under 1 % of a non-zero minimum is widened to 1 % of |mini|
// so that the graduation stays readable.
void plageFonction(double mini, double maxi, double& YMini, double& YMaxi);

// What the time plot's frame is drawn from.
struct EntreesTitreCaract {
    int CodeFonction1 = kCodeDefaut1, CodeFonction2 = kCodeDefaut2;
    StepQuantities MiniCaract{}, MaxiCaract{};         // the last flight's extremes, indexes 1..21
    std::array<std::string, kStepQuantities + 1> Noms; // NomsQuantites
    std::string NomMateriau = std::string(30, ' ');    // 30 characters, blank-padded
    double DiametreParticule = 0.0;                    // m
    double VitesseInjection = 0.0;                     // m/s
    double AlphaInjection = 0.0, BetaInjection = 0.0;  // degrees
};
// The program's current values.
EntreesTitreCaract entreesTitreCaract();

// The legend line above the frame: material, diameter (µm), injection velocity and angles.
std::string legendeCaract(const EntreesTitreCaract& e);

// Fills CadreGraphe and ReglagesCaract for the time plot of `e`: ranges, graduations, titles,
// legend, formats, units and factors. A code outside 1..21 is plotted as kCodeDefaut1 / 2.
void TitreCaract(const EntreesTitreCaract& e = entreesTitreCaract());

// The particle never came within a tenth of the spray distance of the substrate.
bool horsJet(double maxiAxial, double DistanceTir);

// The notice printed over the time plot of the last flight: the step limit's when the flight stopped
// at the safety bound of its steps (it never reached the substrate, but it did not leave the jet
// either), "  OUT  OF  JET  " when the particle stayed short of the substrate otherwise, none when it
// reached it.
std::string flightEndNotice(bool stepBoundReached, double maxiAxial, double DistanceTir);
// The same for the flight the particle last flew, which may also have ended on the outside of the
// nozzle's wall before entering the jet.
std::string flightEndNotice(const EtatParticuleRecord& p, double DistanceTir);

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
void chargeCourbesCaract(CourbesCaractRecord& c, const ParticleHistory* h, int code1, int code2);

// The step i with TempsCaract(i) < X < TempsCaract(i + 1), times compared at single precision;
// 0 when there is none (the pointer on a recorded time, or outside them).
std::int32_t pasSousCurseur(const CourbesCaractRecord& c, double X);

// A read-out: value × facteur in `format`, then the unit ("2150 (K)").
std::string texteLecture(double value, double facteur, const std::string& format, const std::string& unite);

} // namespace particles
