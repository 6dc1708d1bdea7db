#pragma once
// The time plots of the last particle flown: two recorded quantities against time, function 1 on a
// left-hand axis, function 2 on a right-hand one. The plot frame itself knows nothing of particles:
// it takes ranges and sizes, so that other curves (the coating's) can fill and draw it too.

#include "particles/History.h"
#include "records/ParticleState.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace particles {

// The plot frame, overwritten by each drawing that uses it. Time plot: x is time (s), y function 1
// and y2 function 2, each in the quantity's recorded unit.
struct CadreGrapheRecord {
    double XMini = 0.0, XMaxi = 0.0;               // x axis bounds after graduation
    double YMini = 0.0, YMaxi = 0.0;               // y axis bounds after graduation
    double PasGradX = 0.0, PasGradY = 0.0;         // minor graduation steps
    double FacteurGradX = 0.0, FacteurGradY = 0.0; // a labelled graduation every so many minor steps
    double EtendueX = 0.0, EtendueY = 0.0;         // XMaxi - XMini, YMaxi - YMini
    double Y2Mini = 0.0, Y2Maxi = 0.0, PasGradY2 = 0.0, FacteurGradY2 = 0.0, EtendueY2 = 0.0;
    // Offset of the first labelled graduation from the axis minimum; 0 unless the scaling set it.
    double DecalageGradX = 0.0, DecalageGradY = 0.0, DecalageGradY2 = 0.0;
    double TempsPoint = 0.0, Y1Point = 0.0, Y2Point = 0.0; // the step being plotted (s, units of y, y2)
    std::string TitreAxeY, TitreAxeX, TitreAxeY2;
    std::string TitreGraphe;   // number format of the x labels
    std::string FormatGradY;   // number format of the y labels of the coating curves
    std::string LegendeGraphe; // printed above the frame
};

extern CadreGrapheRecord CadreGraphe;

// How the time plot shows its two functions.
struct ReglagesCaractRecord {
    std::string FormatCourbe1, FormatCourbe2;            // number format of labels and read-out
    std::string UniteCourbe1, UniteCourbe2;              // unit text of the read-out
    std::string UniteTemps = " (µs)";                    // unit text of the time axis
    double FacteurCourbe1 = 1.0, FacteurCourbe2 = 1.0;   // a label shows value × factor
    bool ErreurEchelle1 = false, ErreurEchelle2 = false; // the window refused that function's scale
};

extern ReglagesCaractRecord ReglagesCaract;

// ---- The frame, for any curves ----

// A window's user scale: left edge, top edge, width, height (negative: y grows upwards).
struct EchelleFenetre {
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
};

// The scale that puts the frame [XMini, XMini + EtendueX] × [YMaxi - EtendueY, YMaxi] in a window
// with margins of 0.15 of the x range left and right, 0.1 of the y range above and 0.15 below.
// Nothing when a window could not take it: a zero or non-finite extent, or a value beyond single
// precision.
std::optional<EchelleFenetre> echelleCadre(double XMini, double EtendueX, double YMaxi, double EtendueY);

// The graduations from `debut` while not beyond `fin`, `pas` apart, each the previous plus `pas`.
// None for a step that is not a positive finite number; at most kMaxGraduations.
inline constexpr std::size_t kMaxGraduations = 5000;
std::vector<double> graduations(double debut, double fin, double pas);

// A graduation's label: value × facteur in `format`, a value within 1e-10 of zero showing as 0.
std::string texteGraduation(double valeur, double facteur, const std::string& format);
// The labels of an axis's graduations `valeurs`, each as texteGraduation gives it, with decimals
// added to `format` where it would show two neighbours alike (a few millimetres in "##0").
std::vector<std::string> textesGraduations(const std::vector<double>& valeurs, double facteur,
                                           const std::string& format);

// ---- The time plot ----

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
void chargeCourbesCaract(CourbesCaractRecord& c, const HistoriqueParticule* h, int code1, int code2);

// The step i with TempsCaract(i) < X < TempsCaract(i + 1), times compared at single precision;
// 0 when there is none (the pointer on a recorded time, or outside them).
std::int32_t pasSousCurseur(const CourbesCaractRecord& c, double X);

// A read-out: value × facteur in `format`, then the unit ("2150 (K)").
std::string texteLecture(double valeur, double facteur, const std::string& format, const std::string& unite);

} // namespace particles
