#pragma once
// The default plasma jet on a rig of its own, and the field display's records set from its cube as
// the results window's load sets them, with a palette and contour sets of the tests' choosing.
// Free of the test framework, so that the benchmark draws the same plots as the tests.

#include "JetRig.h"
#include "display/ContourSets.h"
#include "display/Palette.h"
#include "display/PaletteBuilding.h"
#include "display/PlotWindow.h"
#include "records/DisplayState.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace plotrig {

// The torch window's default plasma gun, accepted and computed.
struct DefaultPlasmaJet : jetrig::JetRig {
    DefaultPlasmaJet() {
        torchSettings.TorchePlasma = jet::kTrue;
        jetrig::applyPlasmaNozzle(*this, 7.0);
        jetrig::acceptWindow(*this, jetrig::defaultPlasmaWindow());
        v.CalculJet();
    }
    const jet::ChampResultats& cube() const { return v.results; }
};

// The records as the results window's load leaves them for this cube, its view reset to the whole
// domain: the temperature as a colour map, no contour set, the window to be rounded.
inline void loadDisplay(const jet::ChampResultats& r) {
    auto& c = display::FieldValues;
    c = {};
    c.NbFonctions = static_cast<std::int16_t>(r.NbFonctions());
    c.NbStations = static_cast<std::int16_t>(r.NbStations());
    c.NbPointsProfil = static_cast<std::int16_t>(r.NbPointsProfil());
    c.MinFonction.assign(static_cast<std::size_t>(c.NbFonctions) + 1, 0.0);
    c.MaxFonction.assign(static_cast<std::size_t>(c.NbFonctions) + 1, 0.0);
    for (int k = 1; k <= c.NbFonctions; ++k) {
        double lo = r.CubeResultats(k, 1, 1), hi = lo;
        for (int i = 1; i <= c.NbStations; ++i)
            for (int j = 1; j <= c.NbPointsProfil; ++j) {
                lo = std::min(lo, r.CubeResultats(k, i, j));
                hi = std::max(hi, r.CubeResultats(k, i, j));
            }
        c.MinFonction[static_cast<std::size_t>(k)] = lo;
        c.MaxFonction[static_cast<std::size_t>(k)] = hi;
    }

    auto& e = display::EtatTrace;
    e = {};
    e.RecalculerEchelles = true;
    e.FonctionCouleur = 10;
    e.TitreAxeXTrace = r.NomFonction[1];
    e.TitreAxeYTrace = r.NomFonction[2];
    e.TexteBandeau = display::kTexteBandeau;
    e.LegendeVisible = true;
    e.RecadrerVue = true;
    display::Initialise1();

    display::resetContourSets(r);
}

// A palette of n colours from blue at entry 1 to red at entry n, its red growing with the entry.
inline void rampPalette(int n) {
    auto& p = display::Palette;
    p = {};
    p.NbCouleurs = static_cast<std::int16_t>(n);
    for (int k = 1; k <= n; ++k) {
        const auto red = static_cast<std::int16_t>(255 * (k - 1) / (n - 1));
        p.PaletteR[static_cast<std::size_t>(k)] = red;
        p.PaletteB[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(255 - red);
    }
}

// The palette the results window's load builds: the colour-scale dialog's start-up settings
// ("Fiery", inverted, 100 levels) and its OK.
inline void startUpPalette() {
    display::ColourScaleSettings settings;
    display::applyScheme(settings, display::kFiery);
    display::invertKeyColours(settings);
    display::Palette.NbCouleurs = display::buildPalette(settings);
}

// A new contour set of function f, as the New Contour command makes it, that the set editor
// accepted. Its number.
inline int newContourSet(int f, const jet::ChampResultats& r) {
    display::createContourSet(f, r);
    auto& s = display::ContourSets;
    s.IsoValide[static_cast<std::size_t>(s.NbIsos)] = true;
    return s.NbIsos;
}

} // namespace plotrig
