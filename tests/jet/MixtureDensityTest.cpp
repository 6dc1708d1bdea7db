// The gas density of a mixture wherever the march takes it from the gas tables: the volumes of its
// gases add, 1/rho = sum Y_i / rho_i. The expectations are worked out by hand below.

#include "MarchSetupTestJet.h"

#include <gtest/gtest.h>

namespace {

using marchsetup::TestJet;
using marchsetup::V;

// Rows of the same value at every temperature: a light gas (slot 1), a heavy one (slot 2) and a
// product gas (slot 3), in kg/m3. Enthalpies share one specific heat, so that a node's temperature
// does not depend on its composition.
constexpr double kLight = 0.08;
constexpr double kHeavy = 1.2;
constexpr double kProduct = 0.5;
constexpr double kCp = 1000.0; // J/(kg K)

struct Mixture {
    double light, heavy; // mass fractions of slots 1 and 2; the product is the rest
    double rho;          // kg/m3
};

// Equal masses of the light and the heavy gas: 0.5/0.08 + 0.5/1.2 = 6.25 + 0.41667 = 6.66667 m3/kg,
// so 0.15 kg/m3 (weighting the densities themselves would give 0.64).
// 0.2 light, 0.3 heavy, 0.5 product: 2.5 + 0.25 + 1.0 = 3.75 m3/kg, so 4/15 kg/m3.
// Pure heavy gas keeps its own density.
constexpr Mixture kMixtures[] = {{0.5, 0.5, 0.15}, {0.2, 0.3, 4.0 / 15.0}, {0.0, 1.0, kHeavy}};

void constantRows(TestJet& jet) {
    using jetrig::tableRow;
    const auto constant = [](double value) { return tableRow([value](double) { return value; }); };
    auto& g = jet.tables;
    g.TabRho1 = constant(kLight);
    g.TabRho2 = constant(kHeavy);
    g.TabRho3 = constant(kProduct);
    for (auto* r : {&g.TabH1, &g.TabH2, &g.TabH3})
        *r = tableRow([](double t) { return jetrig::idealGasEnthalpy(kCp, t); });
    for (auto* r :
         {&g.TabLambda1, &g.TabLambda2, &g.TabLambda3, &g.TabLambdaInt1, &g.TabLambdaInt2, &g.TabLambdaInt3})
        *r = constant(0.03);
}

} // namespace

TEST(MixtureDensity, NodeDensitiesAddTheVolumesOfTheGases) {
    TestJet jet(5);
    constantRows(jet);
    auto& s = jet.v;
    s.PresetFrontieres();
    s.TypeFrontiereE = s.CodeLibre; // a wall would impose its own temperature on node 5
    s.PasX = 1e-3;
    s.PressionReference = V::kStartReferencePressure;
    jet.config.EnthalpieReaction = 0.0;
    for (int J = 1; J <= 5; ++J) {
        const Mixture& m = kMixtures[J % 3];
        s.F(V::SlotVitesseAxiale, J) = 0.0;
        s.F(V::SlotCombustible, J) = m.light;
        s.F(V::SlotPhi, J) = m.heavy - jet.config.RapportStoechiometrique * m.light;
        s.F(V::SlotEnthalpie, J) = kCp * (1500.0 - 300.0);
        s.F(V::SlotPression, J) = V::kStartReferencePressure;
    }
    s.ProprietesEnthalpie();
    for (int J = 1; J <= 5; ++J) {
        SCOPED_TRACE(J);
        EXPECT_NEAR(s.F(V::SlotTemperature, J), 1500.0, 1e-9);
        EXPECT_NEAR(s.MasseVolNoeuds[J], kMixtures[J % 3].rho, 1e-12);
    }
}

TEST(MixtureDensity, StreamDensitiesAtTheStartOfARunAddTheVolumesOfTheGases) {
    TestJet jet(9);
    constantRows(jet);
    auto& e = jet.streams;
    e.FracCombustibleFlux1 = kMixtures[2].light;
    e.FracOxydantFlux1 = kMixtures[2].heavy;
    e.FracCombustibleFlux2 = kMixtures[0].light;
    e.FracOxydantFlux2 = kMixtures[0].heavy;
    e.FracCombustibleFlux3 = kMixtures[1].light;
    e.FracOxydantFlux3 = kMixtures[1].heavy;
    jet.start();
    jet.v.ProfilsInitiaux();
    EXPECT_NEAR(jet.v.RhoFlux1, kMixtures[2].rho, 1e-12);
    EXPECT_NEAR(jet.v.RhoFlux2, kMixtures[0].rho, 1e-12);
    EXPECT_NEAR(jet.v.RhoFlux3, kMixtures[1].rho, 1e-12);
}

TEST(MixtureDensity, StoredStationDensitiesAddTheVolumesOfTheGases) {
    TestJet jet(5);
    constantRows(jet);
    auto& s = jet.v;
    s.PressionReference = V::kStartReferencePressure;
    s.NumStation = 1;
    s.storeSlot = 1;
    for (int J = 1; J <= 5; ++J) {
        const Mixture& m = kMixtures[J % 3];
        s.F(V::SlotTemperature, J) = 1234.0; // between two table rows
        s.F(V::SlotCombustible, J) = m.light;
        s.F(V::SlotAtmosphere, J) = m.heavy;
        s.F(V::SlotProduit, J) = 1.0 - m.light - m.heavy;
    }
    s.StockeStation();
    for (int J = 1; J <= 5; ++J)
        EXPECT_NEAR(s.MasseVolStations(1, J), kMixtures[J % 3].rho, 1e-12) << J;
}
