// The torch window's flame burner computed with the program's own gas tables: the flame a user
// computes first after start-up and the window's default flame. Both burn inside the burner's
// 3 mm duct, leave it after 5 cm and reach the spray distance; the duct's pressure keeps the
// flow between its walls, even where the heat released chokes the duct. Then the pieces of the
// confined-flow pressure that make that possible, on small ducts where the answer is known.

#include "jet/MarchDriverFixture.h"
#include "jet/MarchPhysicsTest.h"
#include "jet/StepConvergence.h"
#include "support/JetRig.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int qX = 1, qY = 2, qTemperature = 10;
constexpr double kBurnerRadius = 0.0015; // m, the 3 mm burner
constexpr double kDuctEnd = 0.05;        // m, where the burner's outer wall ends
constexpr double kSprayDistance = 0.5;   // m
constexpr int kNodes = 200;              // nodes per section, the default

struct FlameCase {
    const char* name;
    const char* fuel;
    double fuelFlow, oxidantFlow; // NL/mn
    bool supersonic;              // the exit flow at 300 K is faster than sound
};

// The start-up's flame (ethylene 10 NL/mn, pure oxygen 30 NL/mn: 94 m/s at the exit) and the torch
// window's default flame (methane 60 NL/mn, oxygen 120 NL/mn: 424 m/s).
const FlameCase kCases[] = {
    {"StartUpFlame", "éthylène", 10.0, 30.0, false},
    {"DefaultFlame", "méthane", 60.0, 120.0, true},
};

class ValidationFlame : public ::testing::TestWithParam<FlameCase>, protected jetrig::JetRig {
  protected:
    // Accepted on the flame tab, in air, with the burner geometry the torch window sets: a 3 mm
    // duct whose outer wall ends at 5 cm and whose inner wall, on the axis, ends at 5 mm.
    void accept(const FlameCase& c) {
        reglages.TorchePlasma = jet::kFalse;
        jetrig::applyFlameNozzle(*this, 3.0);
        setup::TorchWindowValues w = jetrig::defaultFlameWindow();
        w.Flamme.Carburant = c.fuel;
        w.Flamme.FuDebit = c.fuelFlow;
        w.Flamme.OxDebit = c.oxidantFlow;
        jetrig::acceptWindow(*this, w);
    }

    const jet::Array3D& cube() const { return v.Resultats.CubeResultats; }

    testsupport::ScriptedServices services;
};

} // namespace

TEST_P(ValidationFlame, BurnsInItsDuctAndReachesTheSprayDistance) {
    const FlameCase& c = GetParam();
    accept(c);
    ASSERT_EQ(distance, kSprayDistance);
    ASSERT_EQ(config.NbPoints, kNodes);
    ASSERT_EQ(config.ModeleTurbulence, 5);    // k-epsilon
    ASSERT_EQ(segments.TypesSegmentsE[1], 1); // the burner's outer wall
    ASSERT_EQ(services.messages.size(), c.supersonic ? 1u : 0u);
    services.messages.clear();

    const auto issue = v.CalculJet();

    EXPECT_EQ(issue.CodeArret, 2);
    // Neither "Computation aborted" nor any density warning: the march shows nothing.
    for (const auto& m : services.messages)
        ADD_FAILURE() << m.prompt;
    const int last = issue.NumStation;
    ASSERT_EQ(v.Resultats.NbStations(), last);
    EXPECT_NEAR(cube()(qX, last, 1), kSprayDistance, 1e-12);

    const auto& q = cube();
    for (int f = 0; f <= q.upper1(); ++f)
        for (int i = 0; i <= q.upper2(); ++i)
            for (int k = 0; k <= q.upper3(); ++k)
                ASSERT_TRUE(std::isfinite(q(f, i, k))) << f << " " << i << " " << k;

    const int N = kNodes;
    double peak = 0.0;
    int ductStations = 0;
    for (int i = 1; i <= last; ++i) {
        SCOPED_TRACE(i);
        // The burner's wall, then the surroundings, stay at 300 K.
        EXPECT_NEAR(q(qTemperature, i, 1), 300.0, 1e-6);
        EXPECT_NEAR(q(qTemperature, i, 2 * N), 300.0, 1e-6);
        for (int k = 1; k <= 2 * N; ++k)
            peak = std::max(peak, q(qTemperature, i, k));
        // Inside the duct the gas fills it, however hot and fast: the outer edge lies on the wall.
        if (q(qX, i, 1) < kDuctEnd) {
            ++ductStations;
            EXPECT_NEAR(q(qY, i, 2 * N), kBurnerRadius, 1e-3 * kBurnerRadius);
            EXPECT_NEAR(q(qY, i, 1), -kBurnerRadius, 1e-3 * kBurnerRadius);
        }
    }
    EXPECT_GT(ductStations, 20);
    EXPECT_GT(peak, 1500.0);
    EXPECT_LT(peak, 3500.0);
    // Out of the duct the flame spreads into the air and cools on its way to the spray distance.
    EXPECT_GT(q(qY, last, 2 * N), 20.0 * kBurnerRadius);
    EXPECT_LT(q(qTemperature, last, N + 1), peak);
}

INSTANTIATE_TEST_SUITE_P(TorchWindowFlames, ValidationFlame, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

class StartUpFlame : public ::testing::Test, protected jetrig::JetRig {
  protected:
    testsupport::ScriptedServices services;
};

} // namespace

TEST_F(StartUpFlame, DoesNotDependOnTheStep) {
    // The flame burns in the duct from a seed laid over the first stretch of the march and
    // accelerates the whole duct's flow through its pressure; downstream it spreads into the air.
    // The window's default flame is no such case: it chokes its duct, where a march has no answer
    // that settles as the step shrinks.
    reglages.TorchePlasma = jet::kFalse;
    jetrig::applyFlameNozzle(*this, 3.0);
    jetrig::acceptWindow(*this, jetrig::defaultFlameWindow());
    stepconvergence::expectSameJetWithQuarteredSteps(*this, 30000);
}

namespace {

using marchphysics::Duct;
using marchphysics::V;

} // namespace

TEST(ConfinedDuct, ASupersonicLayerIsNarrowedByAPressureRise) {
    // rho U^2 = 3.6e5 Pa above gamma p = 1.4e5 Pa: slowing the layer down narrows it.
    Duct duct(600.0, 1e5);
    auto& s = duct.jet.v;
    s.SectionConduite = duct.section() * 0.99;

    s.PressionConfinee();

    const double dp = s.IncrementPression;
    EXPECT_GT(dp, 0.0);
    EXPECT_LT(s.DeriveeSection, 0.0);
    EXPECT_DOUBLE_EQ(s.PressionReference, 1e5 + dp);
    EXPECT_DOUBLE_EQ(s.F(V::SlotPression, 3), s.PressionReference);
    EXPECT_DOUBLE_EQ(duct.jet.U(3), 600.0 - dp / 600.0);
    EXPECT_NEAR(s.SectionCouche / s.SectionConduite, 1.0, 1e-9);
}

TEST(ConfinedDuct, ALayerThatCannotSlowDownEnoughToFillItsDuctTakesALowerPressure) {
    // Three times too narrow: at half its speed the layer is only about twice as wide.
    Duct duct(50.0, 1e5);
    auto& s = duct.jet.v;
    s.SectionConduite = duct.section() * 3.0;

    s.PressionConfinee();

    const double dp = 0.5 * 50.0 * 50.0; // the rise that halves every velocity
    EXPECT_DOUBLE_EQ(s.IncrementPression, dp);
    EXPECT_DOUBLE_EQ(duct.jet.U(3), 25.0);
    const double compression = 1.0 + dp / (1.4 * 1e5);
    const double level = 1.0 / (compression * 0.5) / 3.0;
    EXPECT_NEAR(s.PressionReference, (1e5 + dp) * level, 1e-9 * 1e5);
    EXPECT_NEAR(s.MasseVolNoeuds[3], compression * level, 1e-12);
    EXPECT_NEAR(s.SectionCouche / s.SectionConduite, 1.0, 1e-9);
}

TEST(ConfinedDuct, AtTheSpeedOfSoundANarrowerDuctRaisesThePressureLevel) {
    // rho U^2 = gamma p: the layer's section does not respond to a pressure change at all, and a
    // step of the pressure along that slope would be without bound.
    Duct duct(std::sqrt(1.4e4), 1e4);
    auto& s = duct.jet.v;
    const double before = duct.section();
    s.SectionConduite = before;
    s.PressionConfinee();
    EXPECT_NEAR(s.DeriveeSection, 0.0, 1e-12 * before / 1e4);

    // The step towards a duct 1 % narrower changes no velocity...
    s.PositionParoiE = 0.99 * before;
    s.PsiE = s.EcartPsi;
    s.GradientPression();
    EXPECT_NEAR(s.IncrementPression, 0.0, 1e-6);

    // ...and the next station fits its duct at a pressure 1 % higher, at the same speeds.
    const double U = duct.jet.U(3);
    s.SectionConduite = s.PositionParoiE;
    s.PressionConfinee();
    EXPECT_NEAR(s.PressionReference, 1e4 / 0.99, 1e-6);
    EXPECT_DOUBLE_EQ(s.F(V::SlotPression, 5), s.PressionReference);
    EXPECT_NEAR(s.MasseVolNoeuds[3], 1.0 / 0.99, 1e-12);
    EXPECT_NEAR(duct.jet.U(3), U, 1e-9);
    EXPECT_NEAR(s.SectionCouche / s.SectionConduite, 1.0, 1e-9);
}

TEST(ConfinedDuct, GasLeavingTheDuctTakesThePressureOfTheSurroundings) {
    marchtest::DriverJet jet(7);
    jet.tables.TabH1 = jet.tables.TabH2 = jet.tables.TabH3 =
        jetrig::tableRow([](double t) { return 1000.0 * t; });
    auto& s = jet.v;
    s.PresetFrontieres();
    s.NumStation = 40;
    s.TypeFrontiereE = s.CodeLibre;
    s.TypeFrontiereI = s.CodeAxeSymetrie;

    // The first station past the burner's wall.
    s.SegmentE = 2;
    s.StationChangementE = 40;
    s.PressionReference = 3.2e5;
    s.ConditionsLimites();
    EXPECT_EQ(s.PressionReference, V::kPressionReferenceDepart);

    // A free boundary that follows another keeps the layer's pressure (an outer stream's law).
    jet.segments.TypesSegmentsE[2] = s.CodeLibre;
    s.SegmentE = 3;
    s.PressionReference = 1.1e5;
    s.ConditionsLimites();
    EXPECT_EQ(s.PressionReference, 1.1e5);
}
