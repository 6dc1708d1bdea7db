#pragma once
// Shared set-up of the map windows' tests: the coating analysis' data saved and restored around
// each test, column descriptions for the columns the maps use, a small hand-made map and a
// three-colour palette, scripted services, and the windows unloaded at the end.

#include "coating/RelireDepot.h"
#include "coating/gui/FAdvanced.h"
#include "coating/gui/Filters.h"
#include "coating/gui/FormeMORE.h"
#include "coating/gui/H_Deposee.h"
#include "coating/gui/MapWindows.h"
#include "display/Palette.h"
#include "display/gui/ChoixCouleurs.h"
#include "records/DisplayState.h"
#include "shell/gui/BuilDing.h"
#include "support/ScriptedServices.h"
#include "ui/Text.h"
#include "ui/gui/Canvas.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <string>

namespace mapsrig {

inline constexpr long kRed = 255;
inline constexpr long kGreen = 255L * 256;
inline constexpr long kBlue = 255L * 65536;
inline constexpr long kWhite = 0xFFFFFF;

inline long packed(const QColor& c) {
    return c.red() + 256L * c.green() + 65536L * c.blue();
}

// A stored title: 30 characters, blank-padded.
inline std::string title30(const std::string& t) {
    return t + std::string(30 - t.size(), ' ');
}

class MapsRig : public testing::Test {
  protected:
    void SetUp() override {
        auto& d = coating::RelireDepot;
        const struct {
            int column;
            const char* title;
            const char* format;
            const char* unit;
        } columns[] = {
            {1, "Initial Diameter", "##0.0", " (µ)"},
            {7, "Radial Position", "##.00", " (mm)"},
            {8, "Temperature", "###0", " (K)"},
            {14, "Molten Ratio", "#0.###", " (%)"},
            {17, "Horizontal Position", "##.00", " (mm)"},
            {25, "Impact Angle", "##0.0", " (°)"},
        };
        for (const auto& c : columns) {
            d.TitreColonne[static_cast<std::size_t>(c.column)] = title30(c.title);
            d.FormatColonne[static_cast<std::size_t>(c.column)] = c.format;
            d.UniteColonne[static_cast<std::size_t>(c.column)] = c.unit;
        }
        d.NbFiltres = 0;
        d.CarteHauteur = false;
        d.VariableCarte = 8;
        d.VariableCarteX = 17;
        d.VariableCarteY = 7;
        auto& p = display::Palette;
        p.NbCouleurs = 3;
        const long colours[] = {kRed, kGreen, kBlue};
        for (int k = 1; k <= 3; ++k) {
            p.PaletteR[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(colours[k - 1] & 0xFF);
            p.PaletteV[static_cast<std::size_t>(k)] = static_cast<std::int16_t>((colours[k - 1] >> 8) & 0xFF);
            p.PaletteB[static_cast<std::size_t>(k)] =
                static_cast<std::int16_t>((colours[k - 1] >> 16) & 0xFF);
        }
        display::EtatTrace.RedessinAttendu = false;
    }

    void TearDown() override {
        H_Deposee::unload();
        Filters::unload();
        FAdvanced::unload();
        FormeMORE::unload();
        BuilDing::unload();
        ChoixCouleurs::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        coating::gui::chooseVariable = chooser_;
        FormeAppelHauteurs = nullptr;
        FormeAppelFiltres = nullptr;
        coating::RelireDepot = reread_;
        coating::ReleveDepot = releve_;
        display::Palette = palette_;
        display::EtatTrace = trace_;
    }

    // An 11 × 11 map with cells 1 unit wide along X (0 to 11) and 2 high along Y (0 to 22): data in
    // nodes 1..10 × 1..10 only, value a + 10 (b - 1) at node (a, b), except 200 at node (5, 5).
    static void smallMap(bool height = false) {
        auto& d = coating::RelireDepot;
        d.CarteNx = d.CarteNy = 11;
        d.Carte.redim(11, 11);
        d.NbParMaille.redim(11, 11);
        for (int a = 1; a <= 10; ++a) {
            for (int b = 1; b <= 10; ++b) {
                d.Carte(a, b) = a + 10.0 * (b - 1);
                d.NbParMaille(a, b) = 1;
            }
        }
        d.Carte(5, 5) = 200;
        d.CarteMin = 1;
        d.CarteMax = 200;
        d.CarteXMin = 0;
        d.CarteXMax = 11;
        d.CarteYMin = 0;
        d.CarteYMax = 22;
        d.CarteEtendueX = 11;
        d.CarteEtendueY = 22;
        d.CarteAnisotrope = true;
        d.CarteHauteur = height;
    }

    // The colour of the map window's picture at (x, y), window units.
    static long colourAt(H_Deposee* w, double x, double y) {
        const QImage& image = w->plot->image();
        return packed(image.pixelColor(static_cast<int>(w->plot->userToPixelX(x)),
                                       static_cast<int>(w->plot->userToPixelY(y))));
    }

    testsupport::ScriptedServices services;

  private:
    coating::RelireDepotRecord reread_ = coating::RelireDepot;
    coating::ReleveDepotRecord releve_ = coating::ReleveDepot;
    display::PaletteRecord palette_ = display::Palette;
    display::EtatTraceRecord trace_ = display::EtatTrace;
    int (*chooser_)(int) = coating::gui::chooseVariable;
};

} // namespace mapsrig
