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
    // Face flux of the correction: viscosity x (1 - 1/Pr) x the jump of U^2.
    const auto Q = [&jet](int J) {
        const double U = jet.U(J), Un = jet.U(J + 1);
        return jet.v.ViscositeFaces[J] * (1.0 - 2.0) * (Un * Un - U * U);
    };
    EXPECT_DOUBLE_EQ(s.SourceConstante[2], Q(2) / 2.0);
    EXPECT_DOUBLE_EQ(s.SourceConstante[5], (Q(5) - Q(4)) / 2.0);
    EXPECT_DOUBLE_EQ(s.SourceConstante[jet.N - 1], -Q(jet.N - 2) / 2.0);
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
    frozen.v.VitesseFigee = setup::kTrue;
    EXPECT_EQ(prepare(frozen, V::SlotEnthalpie).ModeSource, 3);
}

TEST(MarchPhysicsSources, TurbulenceSourcesAtTheCurrentValuesAreProductionMinusDissipation) {
    for (std::int16_t model = 2; model <= 5; ++model) {
        SCOPED_TRACE(model);
        SmallJet jet(9, model);
        turbulentProfile(jet);
        jet.v.NumStation = 3;
        const V& s = prepare(jet, V::SlotTurbulence1);
        ASSERT_EQ(s.ModeSource, 1);
        for (int J = 2; J <= jet.N - 1; ++J) {
            SCOPED_TRACE(J);
            const double volume = s.PasX * s.PoidsNoeuds[J];
            const double P = std::pow(s.GradientVitesse[J], 2) * volume * s.ViscositeNoeuds[J];
            double D = 0.0;
            if (model == 3)
                D = volume * s.MasseVolNoeuds[J] * std::pow(jet.k(J), 1.5) * s.ConstanteTurb /
                    s.LongueurMelange[J];
            else if (model == 4)
                D = volume * s.MasseVolNoeuds[J] * jet.k(J) * jet.e(J);
            else if (model == 5)
                D = volume * s.MasseVolNoeuds[J] * jet.e(J);
            EXPECT_NEAR(s.TermeProduction[J], P, 1e-13 * P);
            EXPECT_NEAR(s.TermeDissipation[J], D, 1e-13 * D);
            EXPECT_NEAR(s.SourceConstante[J] + s.SourceLineaire[J] * jet.k(J), P - D, 1e-12 * (P + D));
            // Positive k stays positive: the constant part never takes energy away.
            EXPECT_GE(s.SourceConstante[J], 0.0);
            EXPECT_LE(s.SourceLineaire[J], 0.0);
        }
        if (model < 4) continue;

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
    jet.config.ChimieInerte = setup::kFalse;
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
    const double Fb = 0.25, Fm = 0.4;
    const double rate = s.PoidsNoeuds[3] * s.PasX * 0.4 * s.GradientVitesse[3] * s.MasseVolNoeuds[3];
    EXPECT_DOUBLE_EQ(s.SourceLineaire[3], -rate * (Fm - 0.1) / (Fm - Fb));
    EXPECT_DOUBLE_EQ(s.SourceConstante[3], -s.SourceLineaire[3] * Fb);
    EXPECT_EQ(s.SourceLineaire[4], -s.ConfigSolveur.Big);
    EXPECT_EQ(s.SourceConstante[4], s.ConfigSolveur.Big * Fb);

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

TEST(MarchPhysicsSources, LaminarFuelBurnsAtTheArrheniusRate) {
    SmallJet jet;
    reactive(jet, 1);
    jet.v.PressionReference = 1e5;
    jet.v.F(V::SlotPhi, 3) = -1.0; // Fb = 0.25
    jet.v.F(V::SlotCombustible, 3) = 0.2;
    jet.v.F(V::SlotPhi, 4) = -1.0;
    jet.v.F(V::SlotCombustible, 4) = 0.4;
    jet.v.F(V::SlotTemperature, 4) = 2000.0;
    jet.v.F(V::SlotAtmosphere, 3) = 0.7;
    const V& s = prepare(jet, V::SlotCombustible);
    ASSERT_EQ(s.ModeSource, 1);

    EXPECT_EQ(s.SourceLineaire[3], -s.ConfigSolveur.Big); // at or below the burnt state: pinned there
    EXPECT_EQ(s.F(V::SlotAtmosphere, 3), 0.7);

    const double Fu = 0.4, Fb = 0.25, Ox = 4.0 * Fu - 1.0;
    EXPECT_DOUBLE_EQ(s.F(V::SlotAtmosphere, 4), Ox);
    const double rate = s.SourceConstante[4] + s.SourceLineaire[4] * Fu;
    const double expected = -1e10 * s.PasX * std::exp(-18000.0 / 2000.0) * s.PoidsNoeuds[4] * Ox * Fu;
    EXPECT_NEAR(rate, expected, 1e-12 * std::abs(expected));
    EXPECT_DOUBLE_EQ(s.SourceConstante[4], -s.SourceLineaire[4] * Fb);
}
