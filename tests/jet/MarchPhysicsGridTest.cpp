#include "jet/MarchPhysicsTest.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using marchphysics::Duct;
using marchphysics::SmallJet;
using marchphysics::V;

// Uniform mass flux rho U = 1.0 x 50 kg/(m2 s) at every node.
constexpr double kU = 50.0;

void uniformFlux(SmallJet& jet) {
    for (int J = 1; J <= jet.N; ++J)
        jet.U(J) = kU;
}

// Plane integral of dpsi / (rho U) from the inner boundary for a uniform flux.
double planeIntegral(const SmallJet& jet, int J) {
    return jet.v.EcartPsi * jet.v.OmegaNoeuds[J] / kU;
}

} // namespace

TEST(MarchPhysicsGrid, EveryGeometryPlacesTheNodesSoThatTheFlowPassesBetweenThem) {
    struct Case {
        const char* name;
        std::int16_t symmetry;
        double cosAlpha;
        std::int16_t inner;   // inner boundary type
        double innerPosition; // m, PositionFrontiereI of a wall
        double x;             // m
        double r1;            // expected radius of node 1
    };
    const Case cases[] = {
        {"plane", 1, 1.0, 3, 0.0, 0.0, 1.0},     {"round jet on the axis", 2, 1.0, 3, 0.0, 0.0, 0.0},
        {"annulus", 2, 1.0, 1, 0.01, 0.0, 0.01}, {"radial jet", 2, 0.0, 1, 0.0, 0.25, 0.25},
        {"point", 3, 1.0, 3, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallJet jet;
        jet.config.TypeSymetrie = c.symmetry;
        jet.config.CosAlpha = c.cosAlpha;
        jet.v.SinAlpha = std::sqrt(1.0 - c.cosAlpha * c.cosAlpha);
        jet.v.TypeFrontiereI = c.inner;
        jet.v.PositionFrontiereI = c.innerPosition;
        jet.v.XStation = jet.v.XStationCourante = c.x;
        uniformFlux(jet);

        jet.v.FrontiereInterne();

        const auto& y = jet.v.OrdonneeNoeuds;
        const auto& r = jet.v.RayonNoeuds;
        EXPECT_NEAR(r[1], c.r1, 1e-15);
        EXPECT_EQ(jet.v.CodeArret, 0);
        for (int J = 2; J <= jet.N; ++J) {
            SCOPED_TRACE(J);
            const double I = planeIntegral(jet, J);
            // The flow between node 1 and node J, per unit width, per radian or per steradian.
            double flow = 0.0;
            switch (c.symmetry) {
            case 1:
                flow = y[J];
                EXPECT_EQ(r[J], 1.0);
                break;
            case 2:
                flow = (c.cosAlpha / 2.0) * y[J] * y[J] + c.r1 * y[J];
                EXPECT_NEAR(r[J], c.r1 + c.cosAlpha * y[J], 1e-15);
                break;
            default:
                flow = r[J] * r[J] * r[J];
                EXPECT_NEAR(y[J], r[J] - c.r1, 1e-15);
                break;
            }
            // The cube root is taken with the exponent 0.3333333.
            EXPECT_NEAR(flow, I, (c.symmetry == 3 ? 1e-5 : 1e-6) * I);
            EXPECT_NEAR(jet.v.InvDistanceNoeuds[J - 1], 1.0 / (y[J] - y[J - 1]), 1e-9 / (y[J] - y[J - 1]));
        }
        EXPECT_EQ(jet.v.EcartParoiI, y[2]);
        EXPECT_EQ(jet.v.EcartParoiE, y[jet.N] - y[jet.N - 1]);
        // Cell weights: omega width over the node's mass flux (to the rounding of the factors).
        for (int J = 2; J <= jet.N - 1; ++J)
            EXPECT_NEAR(jet.v.PoidsNoeuds[J], jet.v.LargeurCellules[J] / kU, 1e-5 * jet.v.PoidsNoeuds[J]);
    }
}

TEST(MarchPhysicsGrid, NearBoundaryFactorsFollowTheFluxOfTheBoundaryNode) {
    struct Case {
        const char* name;
        std::int16_t symmetry;
        std::int16_t inner, outer;
        double a1, aN; // flux of node 1 over node 2's, of node N over node N-1's
        double r1, r2; // radii before the grid is rebuilt
        double fI, fE; // expected factors
    };
    // The rules' constants are written to five or six digits. Nodes N-1 and N have the same
    // radius (1 m), where the axial rule is the plane one.
    const Case cases[] = {
        {"plane, still boundary nodes", 1, 2, 2, 0.0, 0.0, 1.0, 1.0, 1.0 / 3.0, 1.0 / 3.0},
        {"plane, faster boundary nodes", 1, 2, 2, 2.0, 1.5, 1.0, 1.0, 5.0 / 3.0, 4.0 / 3.0},
        {"plane, uniform flux", 1, 2, 2, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
        {"axial, still axis node, faster edge", 2, 3, 2, 0.0, 2.0, 0.0, 0.2, 0.5, 5.0 / 3.0},
        {"axial, uniform flux", 2, 3, 2, 1.0, 1.0, 0.0, 0.2, 1.0, 1.0},
        {"walls keep the wall-function factors", 1, 1, 1, 0.0, 0.0, 1.0, 1.0, 0.8, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallJet jet;
        jet.config.TypeSymetrie = c.symmetry;
        jet.v.TypeFrontiereI = c.inner;
        jet.v.TypeFrontiereE = c.outer;
        jet.v.FacteurBordI = 0.8;
        jet.v.FacteurBordE = 0.9;
        uniformFlux(jet);
        jet.U(1) = c.a1 * kU;
        jet.U(jet.N) = c.aN * kU;
        jet.v.RayonNoeuds[1] = c.r1;
        jet.v.RayonNoeuds[2] = c.r2;

        jet.v.GrilleY();

        EXPECT_NEAR(jet.v.FacteurBordI, c.fI, 1e-5);
        EXPECT_NEAR(jet.v.FacteurBordE, c.fE, 1e-5);
        if (c.symmetry == 1) {
            // The first and last intervals take the flux of the interior neighbour over the factor.
            const double first = planeIntegral(jet, 2) / c.fI;
            EXPECT_NEAR(jet.v.OrdonneeNoeuds[2], first, 1e-4 * first);
            const double last = jet.v.EcartPsi * jet.v.EcartBordE / (kU * c.fE);
            EXPECT_NEAR(jet.v.OrdonneeNoeuds[jet.N] - jet.v.OrdonneeNoeuds[jet.N - 1], last, 1e-4 * last);
        }
    }
}

TEST(MarchPhysicsGrid, ReversedFluxStopsTheMarchButEveryNodeIsStillPlaced) {
    SmallJet jet;
    uniformFlux(jet);
    jet.U(4) = -1.0;
    jet.v.GrilleY();
    EXPECT_EQ(jet.v.CodeArret, 5);
    EXPECT_DOUBLE_EQ(jet.v.InvFluxMasseNoeuds[jet.N], 1.0 / kU);
    for (int J = 1; J <= jet.N; ++J)
        EXPECT_TRUE(std::isfinite(jet.v.OrdonneeNoeuds[J]) && std::isfinite(jet.v.RayonNoeuds[J])) << J;
}

TEST(MarchPhysicsGrid, FreeInnerBoundaryLiesWhereItsStreamFunctionPasses) {
    SmallJet jet;
    jet.config.TypeSymetrie = 2;
    jet.config.CosAlpha = 0.6;
    jet.v.SinAlpha = 0.8;
    jet.v.TypeFrontiereI = jet.v.CodeLibre;
    jet.v.XStation = jet.v.XStationCourante = 0.02;
    jet.v.PsiI = 3e-4;
    uniformFlux(jet);
    jet.v.InvFluxMasseNoeuds[1] = 1.0 / kU;

    jet.v.FrontiereInterne();

    // (cos/2) p^2 + (sin x) p = psiI / (rho U)
    const double p = jet.v.PositionFrontiereI;
    EXPECT_NEAR(0.3 * p * p + 0.8 * 0.02 * p, 3e-4 / kU, 1e-15);
    EXPECT_NEAR(jet.v.RayonNoeuds[1], 0.6 * p + 0.8 * 0.02, 1e-15);

    SmallJet plane;
    plane.config.TypeSymetrie = 1;
    plane.v.TypeFrontiereI = plane.v.CodeLibre;
    plane.v.PsiI = -3e-4;
    uniformFlux(plane);
    plane.v.InvFluxMasseNoeuds[1] = 1.0 / kU;
    plane.v.FrontiereInterne();
    EXPECT_DOUBLE_EQ(plane.v.PositionFrontiereI, 3e-4 / kU);
    EXPECT_EQ(plane.v.RayonNoeuds[1], 1.0);
}

TEST(MarchPhysicsGrid, DuctMatchedToATenthOfAPercentIsLeftAlone) {
    Duct duct(kU, 101325.0);
    auto& s = duct.jet.v;
    s.SectionConduite = duct.section() * 1.0009;
    s.IncrementPression = 7.0;
    const double pressure = s.PressionReference;
    const double y2 = s.OrdonneeNoeuds[2];

    s.PressionConfinee();

    EXPECT_EQ(s.IncrementPression, 7.0);
    EXPECT_EQ(s.PressionReference, pressure);
    EXPECT_EQ(s.OrdonneeNoeuds[2], y2);
    EXPECT_EQ(duct.jet.U(3), kU);
    EXPECT_NEAR(s.EcartSection, 0.0009, 1e-12);
}

TEST(MarchPhysicsGrid, DuctPressureMovesSoThatTheLayerFillsTheDuct) {
    // A uniform layer (1 kg/m3, 50 m/s at 101325 Pa) in a duct 2 % wider than it.
    const double p0 = 101325.0;
    Duct duct(kU, p0);
    auto& s = duct.jet.v;
    s.SectionConduite = duct.section() * 1.02;
    s.GradientPressionX = 0.0;

    s.PressionConfinee();

    // A subsonic layer widens as its pressure rises: the correction is a rise.
    const double dp = s.IncrementPression;
    EXPECT_GT(dp, 0.0);
    EXPECT_DOUBLE_EQ(s.PressionReference, p0 + dp);
    EXPECT_DOUBLE_EQ(s.GradientPressionX, dp / s.PasX);
    EXPECT_NEAR(s.SectionCouche / s.SectionConduite, 1.0, 1e-9);
    for (int J = 2; J <= duct.jet.N - 1; ++J) {
        SCOPED_TRACE(J);
        const double rho = s.MasseVolNoeuds[J];
        const double U = duct.jet.U(J);
        // The same mass flow through a section 2 % wider.
        EXPECT_NEAR(rho * U, kU / 1.02, 1e-9 * kU);
        // Momentum across the correction: rho U dU = -dp.
        EXPECT_NEAR(1.0 * kU * (U - kU), -dp, 1e-9 * dp);
        // Isentropic compression: p / rho^1.4 keeps its value, to second order in dp / p.
        EXPECT_NEAR((p0 + dp) / std::pow(rho, 1.4), p0, 1e-6 * p0);
        EXPECT_DOUBLE_EQ(s.F(V::SlotPression, J), p0 + dp);
    }
}

TEST(MarchPhysicsGrid, DuctCorrectionOverAZeroStepLeavesTheGradientFinite) {
    Duct duct(kU, 101325.0);
    auto& s = duct.jet.v;
    s.SectionConduite = duct.section() * 1.02;
    s.GradientPressionX = 12.0;
    s.PasX = 0.0;
    s.PressionConfinee();
    EXPECT_NE(s.IncrementPression, 0.0);
    EXPECT_EQ(s.GradientPressionX, 12.0);
}

TEST(MarchPhysicsGrid, AChokedDuctStopsTheMarchUnlessTheVelocityIsFrozen) {
    testsupport::ScriptedServices ui;
    // Near-sonic layer (M = 0.85, rho U^2 = 1e4 Pa, gamma p = 1.4e4 Pa) squeezed into a tenth of
    // its section. Speeding it up narrows it by 2.8 % at most, at dp = (rho U^2 - gamma p) / 2 =
    // -2000 Pa; beyond that it widens again: it would have to pass the speed of sound.
    for (const bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen velocity" : "solved velocity");
        Duct duct(100.0, 1e4);
        auto& s = duct.jet.v;
        const double before = duct.section();
        s.SectionConduite = before * 0.1;
        s.VitesseFigee = frozen ? jet::kTrue : jet::kFalse;
        s.ductChoked = false;

        s.PressionConfinee();

        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(s.CodeArret, 0);
        if (!frozen) {
            // The station is left as the step made it; the march ends on the one before.
            EXPECT_TRUE(s.ductChoked);
            EXPECT_EQ(s.PressionReference, 1e4);
            EXPECT_EQ(duct.jet.U(3), 100.0);
            EXPECT_EQ(s.MasseVolNoeuds[3], 1.0);
            continue;
        }
        // A frozen velocity balances no momentum: at its narrowest the layer still takes
        // 1 / (6/7 x 1.2) of its section, and its densities fill the duct.
        EXPECT_FALSE(s.ductChoked);
        EXPECT_NEAR(s.IncrementPression, -2000.0, 1e-6);
        EXPECT_NEAR(duct.jet.U(3), 120.0, 1e-8);
        const double level = 1.0 / (6.0 / 7.0 * 1.2) / 0.1;
        EXPECT_NEAR(s.PressionReference, 8000.0 * level, 1e-6 * 8000.0 * level);
        EXPECT_NEAR(s.MasseVolNoeuds[3], 6.0 / 7.0 * level, 1e-9);
        EXPECT_NEAR(s.SectionCouche / s.SectionConduite, 1.0, 1e-9);
    }
}
