#include "jet/MarchPhysicsTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using marchphysics::SmallJet;
using marchphysics::V;

// Prepares slot K of the current step and returns the solver.
V& prepare(SmallJet& jet, std::int16_t K) {
    jet.v.CompteurK = K;
    jet.v.CoefficientsEchange();
    return jet.v;
}

// A turbulent profile at every node, with gradients, weights and viscosities of its own.
void turbulentProfile(SmallJet& jet) {
    for (int J = 1; J <= jet.N; ++J) {
        jet.U(J) = 100.0 - 10.0 * J;
        jet.k(J) = 2.0 + 0.5 * J;
        jet.e(J) = 300.0 * J;
        jet.v.MasseVolNoeuds[J] = 0.2 + 0.1 * J;
        jet.v.PoidsNoeuds[J] = 1e-4 * J;
        jet.v.GradientVitesse[J] = 1000.0 * J;
        jet.v.ViscositeNoeuds[J] = 1e-4 * J;
        jet.v.LongueurMelange[J] = 1e-4 * (J + 1);
        jet.v.ViscositeFaces[J] = 0.01 * J;
    }
}

} // namespace

TEST(MarchPhysicsSources, SlotsWithoutASourceOfTheirOwnNeverInheritThePreviousOne) {
    struct Case {
        const char* name;
        std::int16_t slot;
        std::int16_t station;
        std::int16_t inner, outer;
        std::int16_t mode;
    };
    const Case cases[] = {
        {"k at the first stations", 5, 2, 3, 2, 3},
        {"second variable at the first stations", 6, 0, 3, 2, 3},
        {"k next to an inner wall", 5, 8, 1, 2, 3},
        {"second variable next to an outer wall", 6, 8, 3, 1, 3},
        {"conserved scalar", 3, 8, 3, 2, 3},
        {"inert fuel", 4, 8, 3, 2, 3},
        {"atmosphere", 7, 8, 3, 2, 3},
        {"enthalpy", 2, 8, 3, 2, 2},
        {"k, free layer", 5, 8, 3, 2, 1},
        {"second variable, free layer", 6, 8, 3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallJet jet;
        turbulentProfile(jet);
        jet.v.NumStation = c.station;
        jet.v.TypeFrontiereI = c.inner;
        jet.v.TypeFrontiereE = c.outer;
        // What the slot solved before left behind.
        jet.v.ModeSource = 1;
        for (int J = 1; J <= jet.N; ++J) {
            jet.v.SourceConstante[J] = 5.0;
            jet.v.SourceLineaire[J] = -3.0;
        }
        const V& s = prepare(jet, c.slot);
        EXPECT_EQ(s.ModeSource, c.mode);
        if (c.mode == 3)
            for (int J = 2; J <= jet.N - 1; ++J) {
                EXPECT_EQ(s.SourceConstante[J], 0.0) << J;
                EXPECT_EQ(s.SourceLineaire[J], 0.0) << J;
            }
    }
}

TEST(MarchPhysicsSources, EnthalpyTakesTheKineticEnergyCorrectionUnlessPrandtlIsOne) {
    SmallJet jet;
    turbulentProfile(jet);
    const V& s = prepare(jet, V::SlotEnthalpie); // turbulent Prandtl number 0.5
    ASSERT_EQ(s.ModeSource, 2);
    // The face flux is the viscosity x (1 - 1/Pr) x the jump of U^2, a node gaining half of what
    // enters it: face 2 carries 0.02 x (1 - 2) x (70^2 - 80^2) = 30, face 4 0.04 x (50^2 - 60^2)
    // x -1 = 44, face 5 45, face 7 0.07 x 500 = 35.
    EXPECT_NEAR(s.SourceConstante[2], 15.0, 1e-12);
    EXPECT_NEAR(s.SourceConstante[5], 0.5, 1e-12);
    EXPECT_NEAR(s.SourceConstante[jet.N - 1], -17.5, 1e-12);
    // It only moves energy across the layer.
    double total = 0.0;
    for (int J = 2; J <= jet.N - 1; ++J)
        total += s.SourceConstante[J];
    EXPECT_NEAR(total, 0.0, 1e-9);

    SmallJet unity;
    turbulentProfile(unity);
    unity.v.InvPrandtlTurbulent[V::SlotEnthalpie] = 1.0 + 1e-11;
    EXPECT_EQ(prepare(unity, V::SlotEnthalpie).ModeSource, 3);

    SmallJet frozen;
    turbulentProfile(frozen);
    frozen.v.VitesseFigee = jet::kTrue;
    EXPECT_EQ(prepare(frozen, V::SlotEnthalpie).ModeSource, 3);
}

TEST(MarchPhysicsSources, TurbulenceSourcesAtTheCurrentValuesAreProductionMinusDissipation) {
    // Node 4 of the profile: cell 1e-3 m x 4e-4, gradient 4000 1/s, viscosity 4e-4 kg/(m s),
    // density 0.6 kg/m3, k 4, second variable 1200, mixing length 5e-4 m. Production G^2 mu V =
    // 1.6e7 x 4e-4 x 4e-7 = 2.56e-3 whatever the model; dissipation rho V times k^1.5 c^1.5 / l
    // (energy model, c = 0.3), k omega (k-omega) or epsilon (k-epsilon).
    const double energyDissipation = 0.6 * 4e-7 * 8.0 * 0.3 * std::sqrt(0.3) / 5e-4;
    const double dissipation[] = {0.0, energyDissipation, 0.6 * 4e-7 * 4.0 * 1200.0, 0.6 * 4e-7 * 1200.0};
    for (std::int16_t model = 2; model <= 5; ++model) {
        SCOPED_TRACE(model);
        SmallJet jet(9, model);
        turbulentProfile(jet);
        jet.v.NumStation = 3;
        const V& s = prepare(jet, V::SlotTurbulence1);
        ASSERT_EQ(s.ModeSource, 1);
        EXPECT_NEAR(s.TermeProduction[4], 2.56e-3, 1e-15);
        EXPECT_NEAR(s.TermeDissipation[4], dissipation[model - 2], 1e-15);
        for (int J = 2; J <= jet.N - 1; ++J) {
            SCOPED_TRACE(J);
            const double P = s.TermeProduction[J];
            const double D = s.TermeDissipation[J];
            EXPECT_NEAR(s.SourceConstante[J] + s.SourceLineaire[J] * jet.k(J), P - D, 1e-12 * (P + D));
            // Positive k stays positive: the constant part never takes energy away.
            EXPECT_GE(s.SourceConstante[J], 0.0);
            EXPECT_LE(s.SourceLineaire[J], 0.0);
        }
        if (model < 4) continue;

        // The second variable's source at its current value is (e / k) (C1 P - C2 D).
        const double C1 = model == 4 ? s.C1Omega : s.C1Epsilon;
        const double C2 = model == 4 ? s.C2Omega : s.C2Epsilon;
        prepare(jet, V::SlotTurbulence2);
        ASSERT_EQ(s.ModeSource, 1);
        for (int J = 2; J <= jet.N - 1; ++J) {
            const double P = s.TermeProduction[J], D = s.TermeDissipation[J];
            const double expected = jet.e(J) / jet.k(J) * (C1 * P - C2 * D);
            EXPECT_NEAR(s.SourceConstante[J] + s.SourceLineaire[J] * jet.e(J), expected,
                        1e-12 * std::abs(expected))
                << J;
            EXPECT_LE(s.SourceLineaire[J], 0.0);
        }
    }
}

namespace {

// Reactive layer: stream 2 pure fuel, stream 3 pure oxidant, stoichiometric ratio 4.
void reactive(SmallJet& jet, std::int16_t model) {
    jet.config.ModeleTurbulence = model;
    jet.config.ChimieInerte = jet::kFalse;
    jet.v.PhiFlux2 = -4.0;
    jet.v.PhiFlux3 = 1.0;
    turbulentProfile(jet);
}

} // namespace

TEST(MarchPhysicsSources, TurbulentFuelBurnsAtTheMixingRateOrIsPinnedToTheBurntState) {
    SmallJet jet;
    reactive(jet, 5);
    // Node 3: phi = -1, fuel 0.1 (below the unreacted 0.4): mixing-controlled rate.
    // Node 4: phi = -1, fuel 0.5 (above it): burns at once.
    jet.v.F(V::SlotPhi, 3) = jet.v.F(V::SlotPhi, 4) = -1.0;
    jet.v.F(V::SlotCombustible, 3) = 0.1;
    jet.v.F(V::SlotCombustible, 4) = 0.5;
    const V& s = prepare(jet, V::SlotCombustible);
    ASSERT_EQ(s.ModeSource, 1);
    // Burnt state Fb = 1/4 (phi -1, ratio 4), unreacted mixture 0.4 of fuel. The mixing rate of the
    // cell is 3e-4 x 1e-3 x 0.4 x 3000 1/s x 0.5 kg/m3 = 1.8e-4, times (0.4 - 0.1) / (0.4 - 0.25).
    EXPECT_NEAR(s.SourceLineaire[3], -3.6e-4, 1e-15);
    // The source vanishes at the burnt state.
    EXPECT_NEAR(s.SourceConstante[3] + s.SourceLineaire[3] * 0.25, 0.0, 1e-18);
    EXPECT_EQ(s.SourceLineaire[4], -s.ConfigSolveur.Big);
    EXPECT_EQ(s.SourceConstante[4], s.ConfigSolveur.Big * 0.25);

    // Streams 2 and 3 alike: no unreacted mixture to measure against; mixed gas is burnt.
    SmallJet same;
    reactive(same, 5);
    same.v.PhiFlux3 = same.v.PhiFlux2;
    const V& t = prepare(same, V::SlotCombustible);
    for (int J = 2; J <= same.N - 1; ++J) {
        EXPECT_EQ(t.SourceLineaire[J], -t.ConfigSolveur.Big) << J;
        EXPECT_TRUE(std::isfinite(t.SourceConstante[J])) << J;
    }
}

namespace {

// Net fuel source at node 4 of a laminar reactive layer: fuel 0.4 above its burnt state 0.25
// (phi -1, ratio 4), so 0.6 of oxidant, at pressure p (Pa) and temperature T (K).
double laminarFuelRate(double p, double T) {
    SmallJet jet;
    reactive(jet, 1);
    jet.v.PressionReference = p;
    jet.v.F(V::SlotPhi, 4) = -1.0;
    jet.v.F(V::SlotCombustible, 4) = 0.4;
    jet.v.F(V::SlotTemperature, 4) = T;
    const V& s = prepare(jet, V::SlotCombustible);
    EXPECT_EQ(s.ModeSource, 1);
    EXPECT_DOUBLE_EQ(s.F(V::SlotAtmosphere, 4), 0.6);
    // The source vanishes at the burnt state.
    EXPECT_NEAR(s.SourceConstante[4] + s.SourceLineaire[4] * 0.25, 0.0,
                1e-12 * std::abs(s.SourceConstante[4]));
    return s.SourceConstante[4] + s.SourceLineaire[4] * 0.4;
}

} // namespace

TEST(MarchPhysicsSources, LaminarFuelBurnsAtTheArrheniusRate) {
    // p^2 dx exp(-Ta / T) w Ox Fu = 1e10 x 1e-3 x exp(-9) x 4e-4 x 0.6 x 0.4 = 960 exp(-9).
    const double rate = laminarFuelRate(1e5, 2000.0);
    EXPECT_NEAR(rate, -960.0 * std::exp(-9.0), 1e-12 * 960.0 * std::exp(-9.0));
    // Two gases that meet: twice the pressure burns four times as fast.
    EXPECT_NEAR(laminarFuelRate(2e5, 2000.0) / rate, 4.0, 1e-12);
    // Activated by 18000 K: from 2000 K to 3000 K the rate grows by exp(9 - 6).
    EXPECT_NEAR(laminarFuelRate(1e5, 3000.0) / rate, std::exp(3.0), 1e-9);

    // At or below the burnt state the fuel is pinned there, and the oxidant left alone.
    SmallJet jet;
    reactive(jet, 1);
    jet.v.PressionReference = 1e5;
    jet.v.F(V::SlotPhi, 3) = -1.0;
    jet.v.F(V::SlotCombustible, 3) = 0.2;
    jet.v.F(V::SlotAtmosphere, 3) = 0.7;
    const V& s = prepare(jet, V::SlotCombustible);
    EXPECT_EQ(s.SourceLineaire[3], -s.ConfigSolveur.Big);
    EXPECT_EQ(s.F(V::SlotAtmosphere, 3), 0.7);
}
