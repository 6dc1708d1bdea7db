// Round air jets computed with the models that rest on a prescribed length scale (mixing length,
// energy model), and the free inner boundary of the two-equation models: an inner stream around a
// central body that the layer draws in.

#include "support/JetRig.h"
#include "support/JetSections.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using V = jet::Vortrun;
using jetrig::fitLine;
using jetrig::Line;
using jetrig::Section;

constexpr double kCp = 1005.0;   // J/(kg K)
constexpr double kMolar = 28.96; // g/mol
constexpr double kViscosity = 1.8e-5;
constexpr double kTemperature = 300.0; // K, of every stream

double airDensity(double T) {
    return jetrig::idealGasDensity(kMolar, T);
}

// Air at 60 m/s from a round nozzle of 10 mm into still air, isothermal. A short lip (the first
// external segment) precedes the free boundary. The inner boundary is the axis, or a central
// body of radius innerRadius (a wall over the lip) around which an inner stream flows.
struct AirJet : jetrig::JetRig {
    testsupport::ScriptedServices services;

    static constexpr double kDiameter = 0.010; // m
    static constexpr double kVelocity = 60.0;  // m/s
    static constexpr double kLip = 0.0005;     // m

    AirJet(std::int16_t model, std::int16_t points, double sprayDistance, double innerRadius = 0.0,
           double innerVelocity = 0.0) {
        jetrig::setUpRoundAirJet(*this, {.model = model,
                                         .points = points,
                                         .sprayDistance = sprayDistance,
                                         .diameter = kDiameter,
                                         .velocity = kVelocity,
                                         .lip = kLip,
                                         .innerRadius = innerRadius,
                                         .innerVelocity = innerVelocity,
                                         .lengthScaleOption = 1,
                                         .innerStreamIsJetGas = true});
    }

    // The march's start up to the boundary values of the first station.
    void startOfRun() {
        v.DimensionneTableaux();
        v.PresetFrontieres();
        v.GrilleOmega();
        v.InitialiseCalcul();
        v.ProfilsInitiaux();
    }
};

} // namespace

TEST(ValidationLengthScale, MixingLengthAndEnergyModelJetsKeepTheirMomentumAndBecomeSelfSimilar) {
    // Whatever its spreading rate, a round jet into still air keeps the nozzle's momentum flux and
    // grows linearly from one virtual origin, its centre-line velocity times its half-velocity
    // radius tied by that momentum (sqrt(ln 2 / 2) U0 D for a Gaussian profile). The layer's edge
    // follows it: the entrainment holds the last velocity step at 2 % of the velocity range.
    const double D = AirJet::kDiameter;
    const double U0 = AirJet::kVelocity;
    const double M0 = airDensity(kTemperature) * U0 * U0 * std::numbers::pi * D * D / 4.0;
    const double tie = std::sqrt(std::numbers::ln2 / 2.0);
    for (const std::int16_t model : {2, 3}) {
        SCOPED_TRACE(model);
        AirJet jet(model, 41, 60.0 * D);
        const auto issue = jet.v.CalculJet();
        ASSERT_EQ(issue.CodeArret, 2);
        EXPECT_TRUE(jet.services.messages.empty());
        const auto& r = jet.v.results;

        std::vector<double> xs, inverseDecay, halfRadii;
        for (int i = 1; i <= r.NbStations(); ++i) {
            const Section s{r, i};
            if (s.x() < 30.0 * D) continue;
            const double rHalf = s.halfVelocityRadius();
            ASSERT_TRUE(std::isfinite(rHalf)) << s.x();
            xs.push_back(s.x() / D);
            inverseDecay.push_back(U0 / s.velocity(1));
            halfRadii.push_back(rHalf / D);
            EXPECT_NEAR(s.velocity(1) * rHalf / (U0 * D), tie, 0.1 * tie) << "x = " << s.x();
        }
        ASSERT_GE(xs.size(), 20u);
        const Line decay = fitLine(xs, inverseDecay);
        const Line spread = fitLine(xs, halfRadii);
        EXPECT_LT(decay.worstRelativeResidual, 0.03);
        EXPECT_LT(spread.worstRelativeResidual, 0.03);
        EXPECT_NEAR(-decay.intercept / decay.slope, -spread.intercept / spread.slope, 2.0);

        // The momentum flux 2 pi integral of U dpsi that the march carries (a trapezium rule in the
        // radius misjudges the wide outer cells of a coarse grid by a few per cent).
        const int N = jet.config.NbPoints;
        double sum = 0.0;
        for (int J = 2; J <= N - 1; ++J)
            sum += jet.v.F(V::SlotVitesseAxiale, J) * jet.v.LargeurCellules[J];
        EXPECT_NEAR(2.0 * std::numbers::pi * jet.v.EcartPsi * sum, M0, 0.01 * M0);

        const double edgeStep = jet.v.F(V::SlotVitesseAxiale, N - 1) - jet.v.F(V::SlotVitesseAxiale, N);
        EXPECT_NEAR(edgeStep, 0.02 * jet.v.DeltaVitesse, 0.002 * jet.v.DeltaVitesse);
    }
}

TEST(ValidationLengthScale, KOmegaInnerStreamBringsNoTurbulenceAndTheEdgesFrequency) {
    // Like the surroundings at the external boundary: k-omega's frequency has no value in a stream
    // without turbulence, so the gas drawn in takes the layer edge's; k-epsilon keeps the stream's
    // own k = 0 and dissipation 0, given when the free segment starts.
    for (const std::int16_t model : {4, 5}) {
        SCOPED_TRACE(model);
        AirJet jet(model, 9, 0.1, 0.003, 55.0);
        auto& v = jet.v;
        jet.startOfRun();
        v.TypeFrontiereI = v.CodeLibre;
        v.PasX = 1e-4;

        // The free segment starts after the start-up.
        v.NumStation = 4;
        v.StationChangementI = 4;
        v.F(V::SlotTurbulence1, 1) = 3.0;
        v.F(V::SlotTurbulence2, 1) = 5.0;
        v.F(V::SlotTurbulence2, 2) = 70.0;
        v.ConditionsLimites();
        EXPECT_EQ(v.F(V::SlotTurbulence1, 1), 0.0);
        EXPECT_EQ(v.F(V::SlotTurbulence2, 1), model == 4 ? 70.0 : 0.0);

        // Later stations: the frequency follows the edge; the start-up's copy of node 2 (a free
        // segment from the first station) is not kept as the inner stream's k.
        v.NumStation = 5;
        v.F(V::SlotTurbulence1, 1) = 3.0;
        v.F(V::SlotTurbulence2, 2) = 40.0;
        v.ConditionsLimites();
        EXPECT_EQ(v.F(V::SlotTurbulence1, 1), model == 4 ? 0.0 : 3.0);
        EXPECT_EQ(v.F(V::SlotTurbulence2, 1), model == 4 ? 40.0 : 0.0);
    }
}

TEST(ValidationLengthScale, KOmegaDrawsAnInnerStreamInAsGraduallyAsKEpsilon) {
    // An annular jet at 60 m/s around an inner stream at 55 m/s: the layer draws the inner stream
    // in over several diameters, as a potential core. With a frequency of 0 drawn in, k-omega's
    // inner edge kept its viscosity and swallowed the stream within one diameter.
    const double D = AirJet::kDiameter;
    std::vector<double> innerRadius;
    for (const std::int16_t model : {4, 5}) {
        SCOPED_TRACE(model);
        AirJet jet(model, 41, 5.0 * D, 0.003, 55.0);
        const auto issue = jet.v.CalculJet();
        ASSERT_EQ(issue.CodeArret, 2);
        const auto& r = jet.v.results;
        const Section last{r, r.NbStations()};
        EXPECT_NEAR(last.x(), 5.0 * D, 1e-12);
        innerRadius.push_back(last.radius(1));
    }
    EXPECT_GT(innerRadius[1], 0.1 * D);
    EXPECT_GT(innerRadius[0], 0.5 * innerRadius[1]);
}
