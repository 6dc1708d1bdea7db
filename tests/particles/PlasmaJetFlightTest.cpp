// Particle steps through the default plasma gun's computed jet: an alumina particle from the default
// injector flies to the spray distance without a failing step, heated and accelerated as a plasma
// sprays it.

#include "StepRig.h"

#include "support/JetRig.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using particles::EtatParticuleRecord;

// The cell that holds the particle, searched over the whole cube (the flight's own search stands
// elsewhere): the first station interval that holds PosX, then the first radial interval of height
// that holds the distance from the axis.
bool cellOf(const jet::ChampResultats& r, EtatParticuleRecord& p) {
    const double rho = std::hypot(p.PosY, p.PosZ);
    for (int i = 1; i < r.NbStations(); ++i) {
        if (!(r.CubeResultats(1, i, 1) <= p.PosX && p.PosX < r.CubeResultats(1, i + 1, 1))) continue;
        for (int k = 1; k < r.NbPointsProfil(); ++k) {
            const double y0 = r.CubeResultats(2, i, k), y1 = r.CubeResultats(2, i, k + 1);
            if (y0 <= rho && rho <= y1 && y0 < y1) {
                p.IndiceJ = static_cast<std::int16_t>(i);
                p.IndiceK = static_cast<std::int16_t>(k);
                return true;
            }
        }
    }
    return false;
}

// Outside the computed jet the particle moves on along its velocity until it enters it.
void wholeCubeSearch(const jet::ChampResultats& r, EtatParticuleRecord& p) {
    for (int essai = 0; essai < 32000; ++essai) {
        if (cellOf(r, p)) {
            p.ArretParticule = false;
            return;
        }
        p.PosX += p.VitesseX * p.PasTemps;
        p.PosY += p.VitesseY * p.PasTemps;
        p.PosZ += p.VitesseZ * p.PasTemps;
    }
}

TEST(PlasmaJetFlight, AnAluminaParticleFromTheDefaultInjectorReachesTheSprayDistanceMolten) {
    testsupport::ScriptedServices services;
    jetrig::JetRig jet;
    jet.reglages.TorchePlasma = jet::kTrue;
    jetrig::applyPlasmaNozzle(jet, 7.0);
    jetrig::acceptWindow(jet, jetrig::defaultPlasmaWindow());
    jet.v.CalculJet();
    const jet::ChampResultats& r = jet.v.Resultats;
    ASSERT_GT(r.NbStations(), 2);

    MateriauCourantRecord alumine = steprig::alumina();
    particles::OptionsTirRecord options;
    options.OptionNusselt = true;
    particles::ControleTirRecord controle;
    const particles::StepInputs in{
        .Resultats = r,
        .TablesGaz = jet.tables,
        .Materiau = alumine,
        .Options = options,
        .Controle = controle,
        .DistanceTir = jet.distance,
        .XENDExterne = jet.nozzle.XENDExterne,
        .LocalisePartDansGrille = [&r](EtatParticuleRecord& p) { wholeCubeSearch(r, p); }};

    // 25 µm at 40 m/s across the jet from 4 mm past the nozzle and 8 mm below the axis.
    EtatParticuleRecord p;
    p.DiametreParticule = 2.5e-5;
    p.RayonParticule = p.DiametreParticule / 2.0;
    p.PosX = jet.nozzle.XENDExterne + 0.004;
    p.PosY = -0.008;
    p.VitesseY = 40.0;
    p.TempParticule = alumine.Tinitiale;
    p.ArretParticule = true;
    wholeCubeSearch(r, p);
    ASSERT_FALSE(p.ArretParticule);

    double hottest = 0.0;
    while (!p.ArretParticule && p.NbPas < 10000) {
        ASSERT_NO_THROW(particles::PasParticule(p, in)) << "step " << p.NbPas;
        ++p.NbPas;
        p.TempsVol += p.PasTemps;
        hottest = std::max(hottest, p.TempParticule);
    }
    EXPECT_GE(p.PosX, jet.distance) << "lost at " << p.PosX << ", " << p.PosY << " after " << p.NbPas
                                    << " steps";
    EXPECT_GT(hottest, alumine.Tfusion);
    EXPECT_LE(hottest, alumine.Tebulition);
    EXPECT_GT(p.VitesseX, 50.0);
    RecordProperty("steps", p.NbPas);
    RecordProperty("impactVelocity", std::to_string(p.VitesseX));
    RecordProperty("impactTemperature", std::to_string(p.TempParticule));
}

} // namespace
