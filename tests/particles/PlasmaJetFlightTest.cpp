// Particle steps through the default plasma gun's computed jet: alumina particles from the default
// injector fly without a failing step, and end their flights as their size makes them.

#include "StepRig.h"

#include "support/FlightRuns.h"
#include "support/JetRig.h"
#include "support/ScriptedServices.h"

#include "materials/MaterialRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace {

using particles::EtatParticuleRecord;

// The cell that holds the particle, searched over the whole cube (the flight's own search stands
// elsewhere): the first station interval that holds PosX, then the first radial interval of height
// that holds the distance from the axis.
bool cellOf(const jet::ChampResultats& r, EtatParticuleRecord& p) {
    const double rho = std::hypot(p.PosY, p.PosZ);
    for (int i = 1; i < r.NbStations(); ++i) {
        if (!(r.CubeResultats(jet::kFunctionX, i, 1) <= p.PosX &&
              p.PosX < r.CubeResultats(jet::kFunctionX, i + 1, 1)))
            continue;
        for (int k = 1; k < r.NbPointsProfil(); ++k) {
            const double y0 = r.CubeResultats(jet::kFunctionY, i, k),
                         y1 = r.CubeResultats(jet::kFunctionY, i, k + 1);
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
    for (int attempt = 0; attempt < 32000; ++attempt) {
        if (cellOf(r, p)) {
            p.ArretParticule = false;
            return;
        }
        p.PosX += p.VitesseX * p.PasTemps;
        p.PosY += p.VitesseY * p.PasTemps;
        p.PosZ += p.VitesseZ * p.PasTemps;
    }
}

// The default plasma gun's jet, computed once for the suite.
class PlasmaJetFlight : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testsupport::ScriptedServices services;
        jet_ = std::make_unique<jetrig::JetRig>();
        jet_->torchSettings.TorchePlasma = jet::kTrue;
        jetrig::applyPlasmaNozzle(*jet_, 7.0);
        jetrig::acceptWindow(*jet_, jetrig::defaultPlasmaWindow());
        jet_->v.CalculJet();
    }
    static void TearDownTestSuite() { jet_.reset(); }

    // An alumina particle of that diameter injected across the jet at that velocity from 4 mm past
    // the nozzle and 8 mm below the axis, flown until its flight ends or for 10000 steps. With
    // `failure`, a failing step ends the flight and says why there instead of failing the test.
    EtatParticuleRecord fly(double diameter, double velocity, std::string* failure = nullptr) {
        const jet::ChampResultats& r = jet_->v.results;
        const particles::StepInputs in{
            .context = testsupport::flightContext(*jet_, alumina),
            .Options = options,
            .Controle = control,
            .LocalisePartDansGrille = [&r](EtatParticuleRecord& p) { wholeCubeSearch(r, p); }};
        EtatParticuleRecord p;
        p.DiametreParticule = diameter;
        p.RayonParticule = diameter / 2.0;
        p.PosX = jet_->nozzle.XENDExterne + 0.004;
        p.PosY = -0.008;
        p.VitesseY = velocity;
        p.TempParticule = alumina.Tinitiale;
        p.ArretParticule = true;
        wholeCubeSearch(r, p);
        EXPECT_FALSE(p.ArretParticule) << "not in the jet";
        hottest = 0.0;
        while (!p.ArretParticule && p.NbPas < 10000) {
            // The flight keeps what the nozzle's wall may take back by how far a step can go.
            const double reach = particles::axialReachOfStep(p, in);
            const double x = p.PosX;
            if (!failure) {
                EXPECT_NO_THROW(particles::PasParticule(p, in)) << "step " << p.NbPas;
            } else {
                try {
                    particles::PasParticule(p, in);
                } catch (const particles::StepFailure& e) {
                    *failure = e.what();
                    break;
                }
            }
            EXPECT_LE(std::abs(p.PosX - x), reach) << "step " << p.NbPas;
            ++p.NbPas;
            p.TempsVol += p.PasTemps;
            hottest = std::max(hottest, p.TempParticule);
        }
        return p;
    }

    static std::unique_ptr<jetrig::JetRig> jet_;
    MateriauCourantRecord alumina = steprig::alumina();
    particles::OptionsTirRecord options = [] {
        particles::OptionsTirRecord o;
        o.OptionNusselt = true; // as every flight sets it
        return o;
    }();
    particles::ControleTirRecord control;
    double hottest = 0.0; // K, over the last flight
};

std::unique_ptr<jetrig::JetRig> PlasmaJetFlight::jet_;

TEST_F(PlasmaJetFlight, AMidSizedParticleReachesTheSprayDistanceMolten) {
    const EtatParticuleRecord p = fly(2.5e-5, 40.0);
    EXPECT_GE(p.PosX, jet_->distance) << "lost at " << p.PosX << ", " << p.PosY << " after " << p.NbPas;
    EXPECT_GT(hottest, alumina.Tfusion);
    EXPECT_LE(hottest, alumina.Tebulition);
    EXPECT_GT(p.VitesseX, 50.0);
    RecordProperty("steps", p.NbPas);
    RecordProperty("impactVelocity", std::to_string(p.VitesseX));
    RecordProperty("impactTemperature", std::to_string(p.TempParticule));
}

TEST_F(PlasmaJetFlight, AFineParticleBoilsAwayInTheHotCore) {
    const EtatParticuleRecord p = fly(5e-6, 40.0);
    EXPECT_TRUE(p.ArretParticule);
    EXPECT_EQ(p.RayonParticule, particles::kVaporisedRadius);
    EXPECT_EQ(p.TempParticule, alumina.Tebulition);
    EXPECT_LT(p.PosX, jet_->distance);
}

TEST_F(PlasmaJetFlight, AHeavyFastParticleCrossesTheJetAndLeavesIt) {
    const EtatParticuleRecord p = fly(1e-4, 80.0);
    EXPECT_TRUE(p.ArretParticule);
    EXPECT_LT(p.NbPas, 10000);
    EXPECT_LT(p.PosX, jet_->distance);
    EXPECT_GT(p.PosY, 0.0) << "beyond the axis";
    EXPECT_LT(hottest, alumina.Tfusion);
}

// The material values a flight computes with range from kSmallestValue to kLargestValue: at either
// end a fine and a mid-sized particle fly through the plasma jet without a failing step, their
// products and quotients far from a Double's limits. The smallest normal Double (and 1e-300 in the
// conductivity), which a flight cannot use, fails the flight, and the rule every reader and the
// material window share refuses it.
TEST_F(PlasmaJetFlight, AMaterialFliesAtEitherEndOfTheRangeItsValuesMayTake) {
    using M = MateriauCourantRecord;
    const std::pair<double M::*, const char*> members[] = {{&M::Rho, "Rho"},
                                                           {&M::CpS, "CpS"},
                                                           {&M::Tfusion, "Tfusion"},
                                                           {&M::Lfusion, "Lfusion"},
                                                           {&M::LambdaS, "LambdaS"}};
    const auto material = [](double M::*member, double value) {
        M m = steprig::alumina();
        m.*member = value;
        // A melting point above any boiling point: the particle heats without boiling.
        if (member == &M::Tfusion && value > m.Tebulition) m.Tebulition = m.Lebulition = 0.0;
        return m;
    };
    for (const auto& [member, name] : members)
        for (const double value : {materials::kSmallestValue, materials::kLargestValue}) {
            alumina = material(member, value);
            ASSERT_EQ(materials::flightRefusal(alumina), std::nullopt);
            for (const double diameter : {5e-6, 2.5e-5}) {
                SCOPED_TRACE(std::string(name) + " " + std::to_string(value) + ", " +
                             std::to_string(diameter));
                std::string failure;
                fly(diameter, 40.0, &failure);
                EXPECT_EQ(failure, "");
            }
        }
    const double smallest = std::numeric_limits<double>::min();
    const std::pair<double M::*, double> beyond[] = {{&M::Rho, smallest},     {&M::CpS, smallest},
                                                     {&M::Tfusion, smallest}, {&M::Lfusion, smallest},
                                                     {&M::LambdaS, smallest}, {&M::LambdaS, 1e-300}};
    for (const auto& [member, value] : beyond) {
        alumina = material(member, value);
        const auto refusal = materials::flightRefusal(alumina);
        ASSERT_TRUE(refusal.has_value());
        SCOPED_TRACE(*refusal);
        EXPECT_NE(refusal->find("a flight computes with it only from 1E-30"), std::string::npos);
        std::string failure;
        fly(2.5e-5, 40.0, &failure);
        EXPECT_NE(failure, "");
    }
}

} // namespace
