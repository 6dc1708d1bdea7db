#pragma once
// A small computed field for the contour sets, their dialogs and the display settings file: a
// catalogue of six functions (the fifth not offered, the sixth named with a comma), their extremes
// over the field and a visible window, installed as the program's results for one test; the
// results, the display records and the palette come back as they were at the end.

#include "display/ContourSets.h"
#include "display/Palette.h"
#include "jet/SolverState.h"
#include "records/DisplayState.h"

#include <utility>

namespace testsupport {

class ContourSetsRig {
  public:
    static constexpr int kFunctions = 6;
    static constexpr int kNotOffered = 5;

    ContourSetsRig() {
        jet::ChampResultats& r = results_;
        r.CubeResultats.redim(kFunctions, 3, 4);
        r.NomFonction = {
            "", "X AXIS", "Y AXIS", "AXIAL VELOCITY", "TEMPERATURE", "PRESSURE", "ENTHALPY, STAGNATION"};
        r.FormatFonction = {"", "0.000", "0.000", "0.0", "0.", "0.00E+0", "0.00E+0"};
        r.UniteFonction = {"", " (m)", " (m)", " (m/s)", " (K)", " (Pa)", " (J/kg)"};
        r.FonctionDisponible = {0, -1, -1, -1, -1, 0, -1};
        std::swap(jet::vortrun.results, results_);

        display::FieldValuesRecord& field = display::FieldValues;
        field.NbFonctions = kFunctions;
        field.NbStations = 3;
        field.NbPointsProfil = 4;
        field.MinFonction = {0.0, 0.0, -0.01, 0.0, 300.0, 101325.0, 1e5};
        field.MaxFonction = {0.0, 0.1, 0.01, 600.0, 12000.0, 101325.0, 4e7};

        display::EtatTraceRecord& e = display::EtatTrace;
        e.XMinFenetre = 0.0;
        e.XMaxFenetre = 0.1;
        e.YMinFenetre = -0.01;
        e.YMaxFenetre = 0.03;
        e.FonctionCouleur = 10;
        e.RedessinAttendu = false;

        display::resetContourSets();
    }

    ~ContourSetsRig() {
        std::swap(jet::vortrun.results, results_);
        display::FieldValues = field_;
        display::EtatTrace = trace_;
        display::ContourSets = sets_;
        display::Palette = palette_;
    }

    ContourSetsRig(const ContourSetsRig&) = delete;
    ContourSetsRig& operator=(const ContourSetsRig&) = delete;

  private:
    jet::ChampResultats results_;
    display::FieldValuesRecord field_ = display::FieldValues;
    display::EtatTraceRecord trace_ = display::EtatTrace;
    display::ContourSetsRecord sets_ = display::ContourSets;
    display::PaletteRecord palette_ = display::Palette;
};

} // namespace testsupport
