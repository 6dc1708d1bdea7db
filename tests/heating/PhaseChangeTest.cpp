// The refined heating through melting and re-solidification, in either order, against the particle's
// heat book: the heat its surface took in is the heat it holds (its liquid with its latent heat) and
// the heat its vapour carried off.

#include "SphereRig.h"
#include "heating/HistoryCharts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

using sphererig::SphereRig;

namespace {

struct PhaseCase {
    const char* name;
    double diameter; // m
    double timeStep; // s
    std::function<void(MateriauCourantRecord&)> material;
    double hotGas; // K, until the particle is molten as far as `molten` says
    std::function<bool(const heating::SphereChaleur&)> molten;
    double coldGas; // K, for `coolingSteps` steps
    int coolingSteps;
    // Of the heat received; the fronts' own treatment is first order in the step.
    double bookTolerance = 0.01;
    // Between the hot and the cold gas, when given.
    std::function<void(SphereRig&)> between = {};
};

void PrintTo(const PhaseCase& c, std::ostream* os) {
    *os << c.name;
}

class ThroughPhaseChanges : public testing::TestWithParam<PhaseCase> {};

// Heated in a hot gas until molten as the case says, then cooled in a gas far below the melting
// point: the heat book closes, and the particle ends solid, far below its melting point.
TEST_P(ThroughPhaseChanges, KeepsItsHeatBookAndEndsSolidInAColdGas) {
    const PhaseCase& c = GetParam();
    SphereRig rig(c.diameter, c.timeStep);
    if (c.material) c.material(rig.materiau);
    rig.init();
    const double h = 4e4; // W/(m2 K)
    int n = 0;
    for (; n < 200000 && !c.molten(rig.sphere); ++n)
        rig.bookedStep(c.hotGas, h);
    ASSERT_TRUE(c.molten(rig.sphere)) << n;
    if (c.between) c.between(rig);
    for (int k = 0; k < c.coolingSteps; ++k)
        rig.bookedStep(c.coldGas, h);
    const double Tm = rig.materiau.Tfusion;
    EXPECT_NEAR(rig.heatHeld() + rig.carriedOff, rig.received, c.bookTolerance * std::abs(rig.received));
    EXPECT_LT(rig.p.TempParticule, Tm - 100.0);
    EXPECT_LT(rig.materiau.Tfusion * rig.sphere.ThetaNouveau()[0], Tm - 100.0);
    EXPECT_EQ(rig.sphere.liquidShare(), 0.0);
    // Solid again at the end, the flight's record still says it melted and froze: its window charts
    // both fronts.
    heating::RefinedFlightRecord record;
    rig.sphere.singleFlightEnded = [&record](const heating::RefinedFlightRecord& r) { record = r; };
    double tg = c.coldGas;
    rig.sphere.FinChaleur(rig.p, tg);
    for (auto quantity : {heating::HistoryQuantity::MeltingFront, heating::HistoryQuantity::SolidificationFront})
        EXPECT_EQ(heating::historyChartMessage(
                      quantity, {record.everMolten, record.everSolidified, record.RayonParticule, record.RayonInitial}),
                  "");
}

const auto layerOver = [](double front) {
    return [front](const heating::SphereChaleur& s) { return s.EtatPhase == 2 && s.PosFront()[2] < front; };
};
const auto moltenThrough = [](const heating::SphereChaleur& s) { return s.CoeurFondu(); };
// 25 µm molten through, then cooled and heated again as `between` says before the cold gas.
const auto reheated = [](const char* name, std::function<void(SphereRig&)> between) {
    return PhaseCase{name, 2.5e-5, 1e-7, {}, 10000.0, moltenThrough, 1000.0, 30000, 0.01, std::move(between)};
};

INSTANTIATE_TEST_SUITE_P(
    RefinedHeating, ThroughPhaseChanges,
    testing::Values(
        // A thin liquid layer over a cold core freezes from the core side.
        PhaseCase{"AThinLayerOverAColdCore", 4e-5, 1e-7, {}, 10000.0, layerOver(0.995), 1300.0, 30000},
        // A thin liquid layer over a cold core in a gas just above the melting point: the core
        // draws the layer's heat and freezes it from the core side, and the particle is solid again.
        PhaseCase{"ALayerFrozenFromTheCoreSide",
                  4e-5,
                  1e-7,
                  {},
                  10000.0,
                  layerOver(0.999),
                  1300.0,
                  30000,
                  0.01,
                  [](SphereRig& rig) {
                      for (int k = 0; k < 100; ++k)
                          rig.bookedStep(2600.0, 1e4);
                      EXPECT_EQ(rig.sphere.EtatPhase, 0);
                  }},
        // Solid again once its liquid has closed, the particle melts again in a hot gas.
        reheated("AResolidifiedParticleMeltsAgain",
                 [](SphereRig& rig) {
                     for (int k = 0; k < 30000 && rig.sphere.liquidShare() > 0.0; ++k)
                         rig.bookedStep(1000.0, 4e4);
                     ASSERT_EQ(rig.sphere.liquidShare(), 0.0);
                     int k = 0;
                     for (; k < 30000 && rig.sphere.liquidShare() < 0.5; ++k)
                         rig.bookedStep(10000.0, 4e4);
                     EXPECT_GE(rig.sphere.liquidShare(), 0.5) << k;
                 }),
        // A shell reheated melts back to the surface: the liquid surface is free again.
        reheated("AShellMeltedBack",
                 [](SphereRig& rig) {
                     for (int k = 0; k < 30000 && rig.sphere.liquidShare() > 0.9; ++k)
                         rig.bookedStep(1000.0, 4e4);
                     ASSERT_EQ(rig.sphere.EtatPhase, 4);
                     for (int k = 0; k < 3000; ++k)
                         rig.bookedStep(10000.0, 4e4);
                     EXPECT_EQ(rig.sphere.EtatPhase, 2);
                     EXPECT_GT(rig.p.TempParticule, rig.materiau.Tfusion + 100.0);
                 }),
        // A particle molten through grows a shell, whose latent heat warms it.
        PhaseCase{"AMoltenParticle", 2.5e-5, 1e-7, {}, 10000.0, moltenThrough, 1000.0, 30000},
        // A small particle that conducts well is nearly uniform: its liquid cools through the
        // melting point with no node above it.
        PhaseCase{"AUniformLiquid", 5e-6, 1e-7,
                  [](MateriauCourantRecord& m) { m.LambdaS = m.LambdaL = 1000.0; }, 10000.0, moltenThrough,
                  1000.0, 3000},
        PhaseCase{"ANearlyUniformLiquid", 5e-6, 1e-7,
                  [](MateriauCourantRecord& m) { m.LambdaS = m.LambdaL = 100.0; }, 10000.0, moltenThrough,
                  1000.0, 3000, 0.05}),
    [](const testing::TestParamInfo<PhaseCase>& i) { return std::string(i.param.name); });

} // namespace
