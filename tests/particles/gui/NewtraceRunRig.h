#pragma once
// The results window on a small jet that particles can fly through: a uniform hot gas moving
// along the axis, hotter on the axis, with a catalogue the window can draw; a powder file of
// alumina particles injected along the axis; platform services that let the event loop run where
// a run yields. Every record a run reads or writes comes back as it was.

#include "coating/ReleveDepot.h"
#include "coating/RelireDepot.h"
#include "coating/gui/Coat.h"
#include "coating/gui/Splat.h"
#include "display/gui/Newtrace.h"
#include "jet/GasTables.h"
#include "jet/JetInputs.h"
#include "particles/gui/Avance.h"
#include "particles/gui/ResultsWindowParticleRuns.h"
#include "powder/DescriptionPoudre.h"
#include "powder/PowderFiles.h"
#include "setup/gui/Vortiq80.h"
#include "shell/EnteteMateriaux.h"
#include "shell/gui/UpDate.h"
#include "support/ResultsWindowRig.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "support/UniformCube.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace runrig {

// Where a run yields, the event loop runs: the progress window's buttons answer there.
class YieldingServices : public testsupport::ScriptedServices {
  public:
    void doEvents() override {
        ScriptedServices::doEvents();
        QApplication::processEvents();
    }
    // Notices held for a while end at once: the clock moves on at each read, by `tick`. A flight
    // reads it every few steps; a millisecond a read lets it yield every hundred reads, not at each.
    double elapsedSeconds() override { return elapsed += tick; }
    double tick = 0.001; // s
};

inline uniformcube::Settings hotJet() {
    uniformcube::Settings s;
    s.Ugaz = 200.0;
    s.Tgas = 3000.0;
    s.dy = 0.01;
    return s;
}

class NewtraceRun : public ::testing::Test {
  protected:
    static constexpr double kSprayDistance = 0.3; // m

    void SetUp() override {
        rig_ = std::make_unique<testsupport::ResultsWindowRig>();
        previousRuns_ = display::installResultsWindowRuns(&runs);
        std::swap(jet::vortrun.results, cube.r);
        std::swap(jet::TablesGaz, cube.tables);
        distance_ = std::exchange(jet::DistanceTir, kSprayDistance);
        xend_ = std::exchange(jet::GeometrieTuyere.XENDExterne, 0.0);
        powder_ = powder::DescriptionPoudre;
        tally_ = coating::ReleveDepot;
        reread_ = coating::RelireDepot;

        MateriauCourant = alumina();
        auto& g = particles::GeometrieInjection;
        g.XInjecteurParticule = 0.005;
        g.YInjecteurParticule = -0.004;
        g.AlphaParticule = 10.0;
        g.BetaParticule = 0.0;
        g.VitesseInjection = 60.0;
        particles::OptionsTir = {};
        particles::ControleTir = {};
        particles::BatchVars = {};
        powder::DescriptionPoudre.Graine = 7.0;
        Vortiq80::instance();
        window = Newtrace::instance();
    }

    void TearDown() override {
        // The end of a powder run opens the coating view, which gives the results window back.
        Coat::unload();
        Splat::unload();
        Avance::unload();
        Newtrace::unload();
        for (bool (*unload)() : {&Vortiq80::unload, &UpDate::unload})
            unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        powder::DescriptionPoudre = powder_;
        coating::ReleveDepot = tally_;
        coating::RelireDepot = reread_;
        jet::DistanceTir = distance_;
        jet::GeometrieTuyere.XENDExterne = xend_;
        std::swap(jet::TablesGaz, cube.tables);
        std::swap(jet::vortrun.results, cube.r);
        rig_.reset();
        display::installResultsWindowRuns(previousRuns_);
    }

    // A material like alumina, SI units; the single particle 30 µm.
    static MateriauCourantRecord alumina() {
        MateriauCourantRecord m;
        m.NomMateriau = fixedMaterialName("Alumina");
        m.Rho = 3900.0;
        m.CpS = 1300.0;
        m.Tinitiale = 300.0;
        m.Tfusion = 2327.0;
        m.Lfusion = 1.07e6;
        m.LambdaS = 5.0;
        m.Tebulition = 3800.0;
        m.Lebulition = 4.7e6;
        m.DiametreSaisi = 30e-6;
        return m;
    }

    // A powder file of particles of these diameters (m), all at 60 m/s, injected along the axis,
    // dispersed in a cone of that half angle (degrees), of the material powderMaterial.
    void writePowder(const std::vector<double>& diameters, double demiCone = 0.0) {
        const MateriauCourantRecord& a = powderMaterial;
        EnteteMateriauxRecord e;
        e.NomMateriau = a.NomMateriau;
        e.Rho = a.Rho;
        e.CpS = a.CpS;
        e.Tinitiale = a.Tinitiale;
        e.Tfusion = a.Tfusion;
        e.Lfusion = a.Lfusion;
        e.Lebulition = a.Lebulition;
        e.LambdaS = a.LambdaS;
        e.NbParticules = static_cast<double>(diameters.size());
        // The powder's mass, which the coating view's shares of the powder are taken of.
        for (double d : diameters)
            e.MassePoudre += a.Rho * std::numbers::pi * d * d * d / 6.0;
        e.TamisMin = 10.0;
        e.TamisMax = 90.0;
        e.DiamInjecteur = 1.5;
        e.DebitGaz = 5.0;
        e.Graine = 7.0;
        e.XSortieInjecteur = 0.005;
        e.YSortieInjecteur = 0.0;
        e.AngleAlpha = 0.0;
        e.DemiCone = demiCone;
        ui::BinaryWriter w;
        writeEnteteMateriaux(w, e);
        for (double d : diameters) {
            w.writeDouble(d);
            w.writeDouble(60.0);
        }
        w.writeBytes(powder::powderFileBytes(powder::DescriptionPoudreRecord{}));
        ASSERT_TRUE(ui::saveFileAtomically(powderPath, w.bytes()));
    }

    // The powder file chosen as the source of the next run.
    void choosePowder() {
        particles::OptionsTir.TirPoudre = true;
        particles::OptionsTir.FichierPoudre = powderPath;
        particles::ControleTir.SourceParticules = 2;
    }

    // The results window on screen and drawn once.
    void showAndDraw() {
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        window->Tracemollier();
    }

    testsupport::TempDataRoot root;
    YieldingServices services;
    uniformcube::UniformCube cube{withCatalogue(hotJet())};
    particles::ResultsWindowParticleRuns runs;        // installed with its run host and drawing
    MateriauCourantRecord powderMaterial = alumina(); // what writePowder writes in its header
    Newtrace* window = nullptr;
    std::string powderPath = root.path() + "/powder.P05";
    std::string coatingPath = root.path() + "/run.C05";

  private:
    // The gas hotter on the axis, with names, formats and units for the window.
    static uniformcube::UniformCube withCatalogue(const uniformcube::Settings& s) {
        uniformcube::UniformCube c(s);
        c.fill(jet::kFunctionTemperature, [](double, double y) { return 3000.0 - 2.0e4 * std::abs(y); });
        const int n = c.r.NbFonctions();
        auto& r = c.r;
        r.NomFonction.assign(n + 1, "FUNCTION");
        r.FormatFonction.assign(n + 1, "0.00");
        r.UniteFonction.assign(n + 1, "");
        r.FonctionDisponible.assign(n + 1, -1);
        r.NomFonction[1] = "X AXIS";
        r.NomFonction[2] = "Y AXIS";
        r.NomFonction[jet::kFunctionTemperature] = "TEMPERATURE";
        r.UniteFonction[jet::kFunctionTemperature] = " (K)";
        return c;
    }

    std::unique_ptr<testsupport::ResultsWindowRig> rig_;
    display::ResultsWindowRuns* previousRuns_ = nullptr;
    double distance_ = 0.0, xend_ = 0.0;
    powder::DescriptionPoudreRecord powder_;
    coating::ReleveDepotRecord tally_;
    coating::RelireDepotRecord reread_;
};

} // namespace runrig
