/*
 * Runs the results window on a known field and leaves the program as it found it. The member
 * initializers copy the display, particle and material records before the constructor body runs.
 * The body then builds a local cube, swaps it into jet::vortrun and sets the derived values and
 * the window. The destructor swaps the previous results back and copies each snapshot over its
 * record.
 */
#pragma once
// A small computed field for the results window: five stations of six points on a grid that widens
// downstream, a catalogue of five functions (a temperature whose minimum is far from 0, a constant
// pressure), installed as the program's results with the window's derived values and the whole
// domain as its window. Every record the window reads or writes comes back as it was at the end.

#include "display/ContourSets.h"
#include "display/Palette.h"
#include "display/ResultsWindow.h"
#include "jet/SolverState.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"

#include <utility>

namespace testsupport {

class ResultsWindowRig {
  public:
    static constexpr int kFunctions = 5, kStations = 5, kPoints = 6;
    static constexpr int kVelocity = 3, kTemperature = 4, kPressure = 5;

    static double x(int i) { return 0.01 * (i - 1); }
    // Profile points sit symmetrically about the axis and spread 25% wider at each station: y(1,1)
    // = -2.5 * 0.002 = -0.005 and y(1,6) = 0.005, and at station 5 the factor 2 gives -0.01 and
    // 0.01.
    static double y(int i, int k) { return (k - 3.5) * 0.002 * (1.0 + 0.25 * (i - 1)); }
    static double velocity(int i, int k) { return 50.0 + 1000.0 * y(i, k) + i; }
    // The lowest value is at (1,1), 1310 K, and the highest at (5,6), 5360 K.
    static double temperature(int i, int k) { return 300.0 + 1000.0 * i + 10.0 * k; }

    ResultsWindowRig() {
        jet::ChampResultats& r = results_;
        r.CubeResultats.redim(kFunctions, kStations, kPoints);
        for (int i = 1; i <= kStations; ++i)
            for (int k = 1; k <= kPoints; ++k) {
                r.CubeResultats(jet::kFunctionX, i, k) = x(i);
                r.CubeResultats(jet::kFunctionY, i, k) = y(i, k);
                r.CubeResultats(kVelocity, i, k) = velocity(i, k);
                r.CubeResultats(kTemperature, i, k) = temperature(i, k);
                r.CubeResultats(kPressure, i, k) = 101325.0;
            }
        r.NomFonction = {"", "X AXIS", "Y AXIS", "AXIAL VELOCITY", "TEMPERATURE", "PRESSURE"};
        r.FormatFonction = {"", "0.000", "0.000", "0.0", "0.", "0.00E+0"};
        r.UniteFonction = {"", " (m)", " (m)", " (m/s)", " (K)", " (Pa)"};
        r.FonctionDisponible = {0, -1, -1, -1, -1, -1};
        // Installs the rig's cube as the program's results; results_ now holds the previous
        // results so that the destructor can swap them back.
        std::swap(jet::vortrun.results, results_);

        // Follows the swap, so any read of jet::vortrun.results in these calls meets the rig's
        // cube.
        display::deriveFieldValues();
        display::resetContourSets();
        display::EtatTraceRecord& e = display::EtatTrace;
        e.XMinFenetre = 0.0;
        // Station 5 is the widest, so its outer points bound the whole grid: x runs from 0 to 0.04
        // and y from -0.01 to 0.01, giving a width of 0.04 and a height of 0.02.
        e.XMaxFenetre = x(kStations);
        e.YMinFenetre = y(kStations, 1);
        e.YMaxFenetre = y(kStations, kPoints);
        e.LargeurFenetre = e.XMaxFenetre - e.XMinFenetre;
        e.HauteurFenetre = e.YMaxFenetre - e.YMinFenetre;
        e.FonctionCouleur = kTemperature;
        e.ProfilSens = true;
        e.ProfilFige = false;
    }

    ~ResultsWindowRig() {
        // Undoes the constructor's swap; the records below then take the values copied before the
        // constructor body ran, which also undoes the derived values it set.
        std::swap(jet::vortrun.results, results_);
        display::FieldValues = field_;
        display::EtatTrace = trace_;
        display::ContourSets = sets_;
        display::Palette = palette_;
        particles::ControleTir = control_;
        particles::OptionsTir = options_;
        particles::GeometrieInjection = injection_;
        particles::PlacementInjecteur = placement_;
        particles::EtatParticule = particle_;
        particles::BatchVars = batch_;
        MateriauCourant = material_;
        Entete = header_;
    }

    // A copy would swap and restore a second time when it was destroyed.
    ResultsWindowRig(const ResultsWindowRig&) = delete;
    ResultsWindowRig& operator=(const ResultsWindowRig&) = delete;

  private:
    jet::ChampResultats results_;
    // Default initializers run before the constructor body, so each snapshot holds the record as
    // the test left it.
    display::FieldValuesRecord field_ = display::FieldValues;
    display::EtatTraceRecord trace_ = display::EtatTrace;
    display::ContourSetsRecord sets_ = display::ContourSets;
    display::PaletteRecord palette_ = display::Palette;
    particles::ControleTirRecord control_ = particles::ControleTir;
    particles::OptionsTirRecord options_ = particles::OptionsTir;
    particles::GeometrieInjectionRecord injection_ = particles::GeometrieInjection;
    particles::PlacementInjecteurRecord placement_ = particles::PlacementInjecteur;
    particles::EtatParticuleRecord particle_ = particles::EtatParticule;
    particles::BatchVarsRecord batch_ = particles::BatchVars;
    MateriauCourantRecord material_ = MateriauCourant;
    EnteteMateriauxRecord header_ = Entete;
};

} // namespace testsupport
