#include "jet/MarchPhysicsTest.h"
#include "support/JetRig.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using marchphysics::kViscosity;
using marchphysics::SmallJet;
using marchphysics::V;

constexpr double kWidth = 0.01; // m, layer width of the straight grids

// A round jet: uniform core on the axis (nodes 1 to 3), shear layer, still surroundings.
void roundJet(SmallJet& jet) {
    const double u[] = {0.0, 100.0, 100.0, 100.0, 100.0, 80.0, 50.0, 20.0, 5.0, 0.0};
    jet.straightGrid(kWidth);
    for (int J = 1; J <= jet.N; ++J)
        jet.U(J) = u[J];
    jet.config.TypeConfiguration = 3;
}

// The round jet's standard length scale (lambda 0.11), node by node, worked out by hand: the
// gradients |U(J+1) - U(J-1)| / 2.5 mm exceed their threshold 100 x 0.033 / 0.01 m = 330 1/s from
// between nodes 3 and 4 (y = 3.125 mm) to the edge: one zone, 0.11 x 6.875 mm = 0.75625 mm, below
// the bound 50 m/s / G at every node.
constexpr double kRoundJetGradient[] = {0.0, 0.0, 0.0, 0.0, 8000.0, 20000.0, 24000.0, 18000.0, 8000.0, 0.0};
constexpr double kRoundJetLength[] = {0.0,       0.0,       0.0,       0.0,       7.5625e-4,
                                      7.5625e-4, 7.5625e-4, 7.5625e-4, 7.5625e-4, 0.0};

void velocityCall(SmallJet& jet) {
    jet.v.CompteurK = V::SlotVitesseAxiale;
    jet.v.CoefficientsEchange();
}

} // namespace

TEST(MarchPhysicsTurbulence, LaminarModelKeepsTheMolecularViscosityAndNoGradient) {
    SmallJet jet(9, 1);
    roundJet(jet);
    for (int J = 1; J <= jet.N; ++J)
        jet.v.GradientVitesse[J] = 7.0;
    jet.v.InvPrandtlPrecedent = 3.0;
    velocityCall(jet);
    for (int J = 1; J <= jet.N; ++J) {
        EXPECT_DOUBLE_EQ(jet.v.ViscositeNoeuds[J], kViscosity) << J;
        EXPECT_EQ(jet.v.GradientVitesse[J], 7.0) << J;
    }
    EXPECT_EQ(jet.v.InvPrandtlPrecedent, 1.0);
}

TEST(MarchPhysicsTurbulence, MomentumSourceFromPressureChangeAndBuoyancy) {
    // Node J has the density 0.1 J kg/m3 (0.9 outside) and the cell weight 1e-3 J; the step is
    // 1 mm. A cell gains (rhoE - rho) dx g w from buoyancy and loses dp w to a pressure rise:
    // node 4, (0.9 - 0.4) x 1e-3 x 9.81 x 4e-3 = 1.962e-5 and 5 x 4e-3 = 0.02; node 8, 7.848e-6 and
    // 0.04. An earlier source is left alone when there is none.
    struct Case {
        const char* name;
        double dp, g;
        int expectedFlag;
        double node4, node8;
    };
    const Case cases[] = {
        {"no pressure change, no gravity", 0.0, 0.0, 0, 99.0, 99.0},
        {"pressure rise only", 5.0, 0.0, 1, -0.02, -0.04},
        {"buoyancy only", 0.0, 9.81, 1, 1.962e-5, 7.848e-6},
        {"both", -3.0, 9.81, 1, 0.012 + 1.962e-5, 0.024 + 7.848e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallJet jet(9, 1);
        roundJet(jet);
        for (int J = 1; J <= jet.N; ++J) {
            jet.v.MasseVolNoeuds[J] = 0.1 * J; // lighter towards the axis
            jet.v.PoidsNoeuds[J] = 1e-3 * J;
            jet.v.SourceConstante[J] = 99.0;
        }
        jet.v.IncrementPression = c.dp;
        jet.v.Gravite = c.g;
        velocityCall(jet);
        EXPECT_EQ(jet.v.SourceQuantiteMouvement, c.expectedFlag);
        EXPECT_NEAR(jet.v.SourceConstante[4], c.node4, 1e-15);
        EXPECT_NEAR(jet.v.SourceConstante[8], c.node8, 1e-15);
    }
}

TEST(MarchPhysicsTurbulence, SlotsWithTheSamePrandtlNumberShareTheirFaceCoefficients) {
    SmallJet jet(9, 5);
    for (int J = 1; J <= jet.N; ++J)
        jet.v.ViscositeFaces[J] = 1.0 + J;
    jet.v.InvPrandtlPrecedent = 1.0; // as the velocity call leaves it
    jet.v.NumStation = 1;

    struct Step {
        std::int16_t slot;
        std::int16_t state;
        double factor; // expected CoefEchangeFaces / ViscositeFaces
    };
    // Enthalpy and phi share 1/0.5; k has 1/SigmaK = 1; the second variable 1/SigmaEpsilon.
    const Step steps[] = {{2, 2, 2.0}, {3, 1, 2.0}, {4, 1, 2.0}, {5, 2, 1.0}, {6, 2, 1.0 / 1.314}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.slot);
        if (step.state == 1) jet.v.ViscositeFaces[3] = -1.0; // a rebuild would show
        jet.v.CompteurK = step.slot;
        jet.v.CoefficientsEchange();
        EXPECT_EQ(jet.v.EtatCoefEchange, step.state);
        if (step.state == 2) {
            for (int J = 2; J <= jet.N - 2; ++J)
                EXPECT_DOUBLE_EQ(jet.v.CoefEchangeFaces[J], step.factor * jet.v.ViscositeFaces[J]) << J;
        } else {
            EXPECT_DOUBLE_EQ(jet.v.CoefEchangeFaces[3], step.factor * 4.0);
            jet.v.ViscositeFaces[3] = 4.0;
        }
    }

    // The laminar model uses the laminar Prandtl numbers.
    SmallJet laminar(9, 1);
    for (int J = 1; J <= laminar.N; ++J)
        laminar.v.ViscositeFaces[J] = 2.0;
    laminar.v.CompteurK = V::SlotEnthalpie;
    laminar.v.CoefficientsEchange();
    EXPECT_DOUBLE_EQ(laminar.v.CoefEchangeFaces[4], 2.0 / 0.7);
}

namespace {

// Standard length scale on a straight grid from a given gradient profile (node 2 to N-1).
struct StandardCase {
    SmallJet jet{11, 2};
    explicit StandardCase(const std::vector<double>& gradient) {
        jet.straightGrid(kWidth);
        jet.v.Lambda = 0.1;
        jet.v.StationEcartVitesse = jet.v.NumStation; // the range below is this station's
        jet.v.DeltaVitesse = 100.0;                   // threshold 100 x 0.033 / 0.01 = 330 1/s
        jet.v.DemiDeltaVitesse = 50.0;
        for (int J = 2; J <= jet.N - 1; ++J)
            jet.v.GradientVitesse[J] = gradient[J - 2];
        jet.v.standardMixingLength();
    }
    double Y(int i) const { return jet.v.BornesZones[i]; }
    double l(int J) const { return jet.v.LongueurMelange[J]; }
};

} // namespace

TEST(MarchPhysicsTurbulence, StandardLengthScaleFromTheTurbulentZones) {
    {
        SCOPED_TRACE("gradient below the threshold everywhere: no turbulent zone");
        StandardCase c(std::vector<double>(9, 100.0));
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(c.Y(i), kWidth);
        for (int J = 2; J <= 10; ++J)
            EXPECT_EQ(c.l(J), 0.0);
    }
    {
        SCOPED_TRACE("gradient above the threshold everywhere: one zone across the layer");
        StandardCase c({1000.0, 1e5, 1000.0, 1000.0, 1000.0, 1000.0, 1000.0, 1000.0, 1000.0});
        EXPECT_EQ(c.Y(1), 0.0);
        for (int i = 2; i <= 6; ++i)
            EXPECT_EQ(c.Y(i), kWidth);
        EXPECT_DOUBLE_EQ(c.l(2), 0.1 * kWidth);         // lambda x width below 50 / 1000
        EXPECT_DOUBLE_EQ(c.l(3), 50.0 / (1e-30 + 1e5)); // velocity-range bound
    }
    {
        SCOPED_TRACE("more than three zones: the later limits are ignored");
        // Above, below, above, ... at nodes 2..10, y = 0.001 (J - 1).
        StandardCase c({1000.0, 0.0, 1000.0, 0.0, 1000.0, 0.0, 1000.0, 0.0, 1000.0});
        const double expected[] = {0.0, 0.0015, 0.0025, 0.0035, 0.0045, 0.0055};
        for (int i = 1; i <= 6; ++i)
            EXPECT_NEAR(c.Y(i), expected[i - 1], 1e-15) << i;
        const double L1 = 0.1 * 0.0015, L2 = 0.1 * 0.001, L3 = 0.1 * 0.001;
        // y = 0.001 (J - 1): node 2 in zone 1, 3 between Y2 and Y3, ..., 7 and beyond past Y6.
        const double levels[] = {L1, (L1 + L2) / 2, L2, (L2 + L3) / 2, L3, L3, L3, L3, L3};
        for (int J = 2; J <= 10; ++J)
            EXPECT_NEAR(c.l(J), std::min(levels[J - 2], 50.0 / (1e-30 + c.jet.v.GradientVitesse[J])), 1e-15)
                << J;
    }
}

TEST(MarchPhysicsTurbulence, NikuradseAndUniformLengthScales) {
    {
        SCOPED_TRACE("Nikuradse, lambda 0.14: no wall damping");
        SmallJet jet(9, 2);
        jet.straightGrid(kWidth);
        jet.v.TypeFrontiereI = jet.v.CodeParoi;
        jet.v.Lambda = 0.14;
        jet.v.nikuradseMixingLength();
        EXPECT_NEAR(jet.v.LongueurMelange[5], 0.11625 * kWidth, 1e-15); // y = width / 2
        EXPECT_NEAR(jet.v.LongueurMelange[2], 0.1387353515625 * kWidth, 1e-15);
    }
    struct Case {
        const char* name;
        std::int16_t inner, outer;
        bool parabolic; // U = 100 (1 - (y/W)^2), else uniform
        double yA, yB;  // expected limits, fractions of the width
    };
    const Case cases[] = {
        {"round jet: axis to the half-velocity point seen from outside", 3, 2, true, 0.0,
         0.75 - 0.125 * 0.0625 / 0.171875},
        {"free-free: between the 90 % and 10 % points", 2, 2, true, 0.875 + 0.125 * 0.134375 / 0.234375,
         0.375 - 0.125 * 0.040625 / 0.078125},
        {"free inner, wall outside, flat profile: searched back from the wall", 2, 1, false, 0.0,
         1.0 - 0.125 * 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallJet jet(9, 2);
        jet.straightGrid(kWidth);
        jet.v.TypeFrontiereI = c.inner;
        jet.v.TypeFrontiereE = c.outer;
        jet.v.Lambda = 0.11;
        for (int J = 1; J <= jet.N; ++J) {
            const double y = jet.v.OrdonneeNoeuds[J] / kWidth;
            jet.U(J) = c.parabolic ? 100.0 * (1.0 - y * y) : 100.0;
        }
        jet.v.uniformMixingLength();
        const double l = 0.11 * std::abs(c.yB - c.yA) * kWidth;
        for (int J = 2; J <= jet.N - 1; ++J) {
            const double wall = c.outer == 1 ? jet.v.Kappa * (kWidth - jet.v.OrdonneeNoeuds[J]) : 1.0;
            EXPECT_NEAR(jet.v.LongueurMelange[J], std::min(l, wall), 1e-12 * kWidth) << J;
        }
    }
}

TEST(MarchPhysicsTurbulence, FirstStationsUseTheMixingLengthViscosityWhateverTheModel) {
    for (std::int16_t model = 2; model <= 5; ++model) {
        SCOPED_TRACE(model);
        SmallJet jet(9, model);
        roundJet(jet);
        jet.v.NumStation = 2;
        velocityCall(jet);
        for (int J = 2; J <= jet.N - 1; ++J) {
            SCOPED_TRACE(J);
            // The uniform core has no length scale of its own: it takes the floor, 1e-4 of the width.
            const double l = std::max(kRoundJetLength[J], 1e-4 * kWidth);
            const double G = kRoundJetGradient[J];
            const double U = jet.U(J);
            EXPECT_NEAR(jet.v.GradientVitesse[J], G, 1e-9);
            EXPECT_NEAR(jet.v.LongueurMelange[J], l, 1e-15);
            // rho l^2 G, the velocity scale l G floored at 1 % of the speed (density 1 kg/m3).
            EXPECT_NEAR(jet.v.ViscositeNoeuds[J], kViscosity + l * std::max(l * G, 0.01 * U), 1e-12);
            // k in equilibrium with that shear, (l G)^2 / 0.3, and at least 1e-4 U^2.
            if (model >= 3) {
                EXPECT_NEAR(jet.k(J), std::max(l * G * l * G / 0.3, 1e-4 * U * U), 1e-9 * jet.k(J));
            }
        }
        EXPECT_NEAR(jet.v.LongueurMelange[1], 1e-4 * kWidth, 1e-15);
        EXPECT_NEAR(jet.v.LongueurMelange[jet.N], kRoundJetLength[jet.N - 1], 1e-15);
    }
}

TEST(MarchPhysicsTurbulence, TheVelocityFloorOfTheMixingLengthFollowsTheForwardFlow) {
    // A uniform stream (no shear): only the floor, 1 % of the velocity, can make a turbulent
    // viscosity; a stream flowing back has none. Density 1 kg/m3.
    for (const double U : {50.0, -50.0}) {
        SCOPED_TRACE(U);
        SmallJet jet(9, 2);
        roundJet(jet);
        for (int J = 1; J <= jet.N; ++J)
            jet.U(J) = U;
        jet.v.NumStation = 2;
        velocityCall(jet);
        for (int J = 2; J <= jet.N - 1; ++J) {
            const double l = jet.v.LongueurMelange[J];
            ASSERT_GT(l, 0.0);
            EXPECT_NEAR(jet.v.ViscositeNoeuds[J], kViscosity + (U > 0.0 ? l * 0.01 * U : 0.0), 1e-15) << J;
        }
    }
}

TEST(MarchPhysicsTurbulence, TwoEquationModelsTakeOverTheMixingLengthViscosityWithoutAJump) {
    // The transported models start where their viscosity continues that of the first stations,
    // also in the uniform core, where the velocity gradient is zero.
    for (std::int16_t model : {std::int16_t{4}, std::int16_t{5}}) {
        SCOPED_TRACE(model);
        SmallJet jet(9, model);
        roundJet(jet);
        jet.v.NumStation = 2;
        velocityCall(jet);
        const std::vector<double> start(jet.v.ViscositeNoeuds.begin(), jet.v.ViscositeNoeuds.end());
        ASSERT_EQ(jet.v.GradientVitesse[2], 0.0);

        jet.v.NumStation = 3;
        velocityCall(jet);
        for (int J = 2; J <= jet.N - 1; ++J)
            EXPECT_NEAR(jet.v.ViscositeNoeuds[J], start[J], 1e-9 * start[J]) << J;
    }
}

TEST(MarchPhysicsTurbulence, TransportedViscosityByModelWithItsLengthScaleBounded) {
    struct Case {
        const char* name;
        std::int16_t model;
        double k, e;
        double muT; // expected turbulent viscosity
    };
    const double rho = 0.5;
    const double bound = std::sqrt(0.3) * rho * 2.0 * kWidth; // sqrt(k) = 2
    const Case cases[] = {
        {"energy model (times the mixing length)", 3, 4.0, 0.0, std::sqrt(0.3) * rho * 2.0},
        {"k-omega", 4, 4.0, 5e4, 0.09 * rho * 4.0 / 5e4},
        {"k-epsilon", 5, 4.0, 5e4, 16.0 * 0.09 * rho / 5e4},
        {"k-epsilon, vanishing dissipation", 5, 4.0, 1e-20, bound},
        {"k-epsilon, zero dissipation", 5, 4.0, 0.0, bound},
        {"k-omega, negative frequency", 4, 4.0, -2.0, bound},
        {"k-epsilon, no turbulence", 5, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallJet jet(9, c.model);
        roundJet(jet);
        jet.v.NumStation = 3;
        for (int J = 1; J <= jet.N; ++J) {
            jet.v.MasseVolNoeuds[J] = rho;
            jet.v.LongueurMelange[J] = 0.001;
            jet.k(J) = c.k;
            jet.e(J) = c.e;
        }
        velocityCall(jet);
        for (int J = 2; J <= jet.N - 1; ++J) {
            // The energy model keeps prescribing its length scale.
            const double muT = c.model == 3 ? c.muT * kRoundJetLength[J] : c.muT;
            EXPECT_NEAR(jet.v.ViscositeNoeuds[J] - kViscosity, muT, 1e-12 * (muT + 1e-10)) << J;
        }
        EXPECT_DOUBLE_EQ(jet.v.ViscositeNoeuds[1], kViscosity);
        EXPECT_DOUBLE_EQ(jet.v.ViscositeNoeuds[jet.N], kViscosity);
    }
}

namespace {

// The torch window's default plasma gun (7 mm nozzle, "H2-Ar 75%" in "AIR", 60 NL/mn, 32 kW,
// 57 %, 10 cm), accepted, on a solver of its own with the default 200 nodes per section.
struct DefaultPlasmaGun : jetrig::JetRig {
    testsupport::ScriptedServices services;

    explicit DefaultPlasmaGun(std::int16_t model) {
        torchSettings.TorchePlasma = jet::kTrue;
        jetrig::applyPlasmaNozzle(*this, 7.0);
        jetrig::acceptWindow(*this, jetrig::defaultPlasmaWindow());
        config.ModeleTurbulence = model;
        services.messages.clear();
    }
};

} // namespace

TEST(MarchPhysicsTurbulence, EveryModelComputesTheDefaultPlasmaJetToItsSprayDistance) {
    double laminarAxisVelocity = 0.0;
    for (std::int16_t model = 1; model <= 5; ++model) {
        SCOPED_TRACE(model);
        DefaultPlasmaGun gun(model);
        const auto issue = gun.v.CalculJet();
        EXPECT_EQ(issue.CodeArret, 2);
        EXPECT_TRUE(gun.services.messages.empty());
        ASSERT_GT(issue.NumStation, 3);
        EXPECT_NEAR(gun.v.XStations[issue.NumStation], 0.1, 1e-12);

        // Effective viscosities stay physical at every stored node: no runaway of the transported
        // models once they take over from the mixing length.
        double largest = 0.0;
        for (int i = 1; i <= issue.NumStation; ++i)
            for (int J = 1; J <= gun.config.NbPoints; ++J) {
                const double mu = gun.v.ViscositeTurbStations(i, J);
                ASSERT_TRUE(std::isfinite(mu)) << i << " " << J;
                largest = std::max(largest, mu);
            }
        EXPECT_LT(largest, 10.0);

        // Turbulent mixing slows the axis down more than molecular diffusion alone.
        const double axis = gun.v.F(V::SlotVitesseAxiale, 1);
        if (model == 1)
            laminarAxisVelocity = axis;
        else
            EXPECT_LT(axis, laminarAxisVelocity);
    }
}
