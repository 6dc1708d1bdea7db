#include "jet/MarchPhysicsTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using marchphysics::SmallJet;
using marchphysics::V;

// One wall of a small layer, with chosen values at the wall node and at the first interior node.
struct Wall {
    SmallJet jet;
    bool inner;
    int J1;

    Wall(bool innerWall, std::int16_t model, double y1, double rho1, double U1, double r1, double muW)
        : jet(9, model), inner(innerWall), J1(innerWall ? 2 : jet.N - 1) {
        auto& s = jet.v;
        s.NoeudFrontiere = static_cast<std::int16_t>(inner ? 1 : jet.N);
        // The other wall's distance differs, so that taking the wrong one shows.
        s.EcartParoiI = inner ? y1 : 3.0 * y1;
        s.EcartParoiE = inner ? 3.0 * y1 : y1;
        s.MasseVolNoeuds[J1] = rho1;
        jet.U(J1) = U1;
        s.RayonNoeuds[J1] = r1;
        s.ViscositeNoeuds[s.NoeudFrontiere] = muW;
        s.IncrementPression = 0.0;
        s.DebitEntrainementI = s.DebitEntrainementE = 0.0;
    }

    V& call(std::int16_t K) {
        jet.v.CompteurK = K;
        jet.v.LoisDeParoi();
        return jet.v;
    }
};

} // namespace

TEST(MarchPhysicsWall, LaminarCouetteFlowWithoutTransferOrPressureGradient) {
    for (bool inner : {true, false}) {
        SCOPED_TRACE(inner ? "inner wall" : "external wall");
        const double y1 = 2e-4, rho = 0.8, U1 = 30.0, r1 = 0.004, muW = 5e-5;
        Wall wall(inner, 1, y1, rho, U1, r1, muW);

        const V& s = wall.call(V::SlotVitesseAxiale);
        EXPECT_EQ(s.CoteFrontiere, inner ? 1 : 2);
        EXPECT_EQ(s.NoeudVoisin1, wall.J1);
        // sw = 1 / Re1: the wall shear of a linear profile, mu U1 / y1 per unit U1, times r1.
        EXPECT_NEAR(s.ConductanceParoi, r1 * muW / y1, 1e-15);
        EXPECT_NEAR(s.FacteurParoi, 0.75, 1e-15);

        // Enthalpy: the same exchange divided by the Prandtl number, plus the kinetic term.
        wall.call(V::SlotEnthalpie);
        EXPECT_NEAR(s.ConductanceParoi, r1 * muW / (y1 * 0.7), 1e-15);
        EXPECT_NEAR(s.FacteurParoi, U1 * U1 * (0.7 - 1.0) * 0.5, 1e-12);
        wall.call(V::SlotPhi);
        EXPECT_NEAR(s.ConductanceParoi, r1 * muW / (y1 * 0.7), 1e-15);
        EXPECT_EQ(s.FacteurParoi, 0.0);
    }
}

TEST(MarchPhysicsWall, LogarithmicLawAboveANearWallReynoldsNumberOf132Point25) {
    // y1 = rho = r1 = muW = 1, so that Re1 = U1 exactly; an adverse pressure gradient B = 0.01
    // keeps the logarithmic law from falling back at once.
    const auto laminar = [](double Re1) {
        const double b = 0.01 * Re1;
        const double sR = (2.0 - b) / 2.0;
        return sR / Re1 * Re1;
    };
    for (double Re1 : {132.24, 132.25}) {
        SCOPED_TRACE(Re1);
        Wall wall(true, 5, 1.0, 1.0, Re1, 1.0, 1.0);
        wall.jet.v.IncrementPression = 0.01 * wall.jet.v.PasX * Re1 * Re1;
        const V& s = wall.call(V::SlotVitesseAxiale);
        if (Re1 < 132.25)
            EXPECT_NEAR(s.ConductanceParoi, laminar(Re1), 1e-9);
        else
            EXPECT_GT(std::abs(s.ConductanceParoi - laminar(Re1)), 0.1);
    }

    SCOPED_TRACE("well inside the logarithmic layer, no transfer and no pressure gradient");
    Wall wall(true, 5, 1.0, 1.0, 1e4, 1.0, 1.0);
    const V& s = wall.call(V::SlotVitesseAxiale);
    // S = kappa / ln(E Re1 S), sw = S^2, profile factor 1 / (S / kappa + 1) averaged with 1.
    double S = 0.04;
    for (int i = 0; i < 200; ++i)
        S = 0.435 / std::log(9.0 * 1e4 * S);
    EXPECT_NEAR(s.StantonCote[1], S * S, 2e-3 * S * S);
    EXPECT_NEAR(s.ConductanceParoi, s.StantonCote[1] * 1e4, 1e-9);
    EXPECT_NEAR(s.FacteurParoi, (1.0 / (S / 0.435 + 1.0) - 1.0) * 0.5 + 1.0, 1e-3);
}

TEST(MarchPhysicsWall, LogarithmicLawFallsBackOnTheLaminarSolutionInTheSublayer) {
    // Re1 = 200 and B = -0.01: the first pass puts the node inside the viscous sublayer.
    Wall wall(true, 5, 1.0, 1.0, 200.0, 1.0, 1.0);
    wall.jet.v.IncrementPression = -0.01 * wall.jet.v.PasX * 200.0 * 200.0;
    const V& s = wall.call(V::SlotVitesseAxiale);
    const double b = -0.01 * 200.0;
    const double sR = (2.0 - b) / 2.0;
    const double C = 0.16667 * b + 0.5 * sR;
    EXPECT_NEAR(s.ConductanceParoi, sR / 200.0 * 200.0, 1e-9);
    EXPECT_NEAR(s.FacteurParoi, (C - 1.0) * 0.5 + 1.0, 1e-9);
}

TEST(MarchPhysicsWall, MassTransferThroughTheWall) {
    // Re1 = 1 and rho U r = 1: A = a = the injection rate.
    {
        SCOPED_TRACE("|a| = 0.01 takes the exponential form");
        Wall wall(true, 1, 1.0, 1.0, 1.0, 1.0, 1.0);
        wall.jet.v.DebitEntrainementI = 0.01;
        const V& s = wall.call(V::SlotVitesseAxiale);
        const double a = 0.01, e = std::exp(a), g = e - 1.0 - a;
        const double sR = a / (e - 1.0);
        EXPECT_NEAR(s.ConductanceParoi, sR, 1e-14);
        EXPECT_NEAR(s.FacteurParoi, (sR * g / (a * a) - 1.0) * 0.5 + 1.0, 1e-9);
        EXPECT_GT(std::abs(sR - 2.0 / 2.01), 1e-6); // not the series value
    }
    {
        SCOPED_TRACE("strong injection is clamped at 60 and remembered for the scalars");
        Wall wall(true, 1, 1.0, 1.0, 1.0, 1.0, 1.0);
        wall.jet.v.DebitEntrainementI = 100.0;
        const V& s = wall.call(V::SlotVitesseAxiale);
        EXPECT_EQ(s.InjectionReynoldsCote[1], 60.0);
        EXPECT_EQ(s.InjectionParoiCote[1], 100.0);
        EXPECT_NEAR(s.ConductanceParoi, 60.0 / (std::exp(60.0) - 1.0), 1e-35);
        wall.call(V::SlotEnthalpie);
        EXPECT_NEAR(s.ConductanceParoi, 100.0 / (std::exp(60.0 * 0.7) - 1.0), 1e-30);
    }
}

TEST(MarchPhysicsWall, ScalarsUnderATurbulentModel) {
    Wall wall(false, 5, 1.0, 1.0, 100.0, 1.0, 1.0); // laminar near-wall layer: sw = 0.01
    auto& s = wall.call(V::SlotVitesseAxiale);
    ASSERT_NEAR(s.StantonCote[2], 0.01, 1e-15);

    struct Case {
        const char* name;
        double PrL, invPrT;
        double St;
    };
    const double Pf = 9.0 * 0.4 / std::pow(1.4, 0.25);
    const Case cases[] = {
        {"equal Prandtl numbers", 0.5, 2.0, 0.01 * 2.0},
        {"laminar 0.7, turbulent 0.5", 0.7, 2.0, 0.01 * 2.0 / (1.0 + Pf * 0.1)},
        {"very small laminar number: denominator floored", 0.01, 2.0, 0.01 * 2.0 / 0.00001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.PrandtlLaminaire[V::SlotPhi] = c.PrL;
        s.InvPrandtlTurbulent[V::SlotPhi] = c.invPrT;
        wall.call(V::SlotPhi);
        EXPECT_NEAR(s.ConductanceParoi, c.St * 100.0, 1e-9 * c.St * 100.0); // times rho U r
        EXPECT_EQ(s.FacteurParoi, 0.0);
    }
    wall.call(V::SlotEnthalpie);
    EXPECT_NEAR(s.FacteurParoi, 100.0 * 100.0 * (0.9 - 1.0) * 0.5, 1e-9);

    for (std::int16_t K : {V::SlotTurbulence1, V::SlotTurbulence2}) {
        wall.call(K);
        EXPECT_EQ(s.ConductanceParoi, s.ConfigSolveur.Tiny);
        EXPECT_EQ(s.FacteurParoi, s.ConfigSolveur.Tiny);
    }
}

TEST(MarchPhysicsWall, ZeroStepCarriesNoPressureGradient) {
    Wall wall(true, 1, 2e-4, 0.8, 30.0, 0.004, 5e-5);
    wall.jet.v.IncrementPression = 5.0;
    wall.jet.v.PasX = 0.0;
    const V& s = wall.call(V::SlotVitesseAxiale);
    EXPECT_NEAR(s.ConductanceParoi, 0.004 * 5e-5 / 2e-4, 1e-15);
    EXPECT_NEAR(s.FacteurParoi, 0.75, 1e-15);
}
