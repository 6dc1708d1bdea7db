// A turbulent round jet of air, isothermal, into still air: the whole march with the k-epsilon
// model keeps the jet's momentum flux and reaches the self-similar far field of a round jet; and
// the pieces of the other turbulence models that such a jet showed to be wrong.

#include "jet/MarchPhysicsTest.h"
#include "support/JetRig.h"
#include "support/JetSections.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using V = jet::Vortrun;
using jetrig::fitLine;
using jetrig::Line;
using jetrig::Section;

// Air as an ideal gas of constant specific heat and viscosity, the same in the three gas slots.
constexpr double kCp = 1005.0;         // J/(kg K)
constexpr double kMolar = 28.96;       // g/mol
constexpr double kViscosity = 1.8e-5;  // kg/(m s)
constexpr double kTemperature = 300.0; // K, of the jet and of the surroundings

double airDensity(double T) {
    return jetrig::idealGasDensity(kMolar, T);
}

// A round nozzle of diameter D blowing air at U0 into still air, as the torch window lays out a
// nozzle: a short lip (the external wall of the first segment) then a free boundary, and the
// axis as the inner boundary. The jet's gas is the "fuel" slot, so that its fraction traces it.
struct RoundAirJet : jetrig::JetRig {
    testsupport::ScriptedServices services;

    static constexpr double kDiameter = 0.005; // m
    static constexpr double kVelocity = 100.0; // m/s, Reynolds number 33000
    static constexpr double kLip = 0.0005;     // m

    RoundAirJet(std::int16_t model, std::int16_t points, double sprayDistance) {
        jetrig::setUpRoundAirJet(*this, {.model = model,
                                         .points = points,
                                         .sprayDistance = sprayDistance,
                                         .diameter = kDiameter,
                                         .velocity = kVelocity,
                                         .lip = kLip});
    }

    // Momentum flux (N) of the nozzle's uniform stream.
    static double nozzleMomentumFlux() {
        return airDensity(kTemperature) * kVelocity * kVelocity * std::numbers::pi * kDiameter * kDiameter /
               4.0;
    }
};

Section section(const jet::ChampResultats& r, int i) {
    return Section{r, i};
}

// Beyond 30 diameters: U0 / u_c = (x - x0) / (B D) and r_half = S (x - x0), fitted on every
// station (x, radii in diameters).
struct FarField {
    Line decay, spread;
    std::size_t stations = 0;
    double B() const { return 1.0 / decay.slope; }
    double S() const { return spread.slope; }
};

FarField farField(const jet::ChampResultats& r) {
    const double D = RoundAirJet::kDiameter;
    std::vector<double> xs, inverseDecay, halfRadii;
    for (int i = 1; i <= r.NbStations(); ++i) {
        const Section s = section(r, i);
        if (s.x() < 30.0 * D) continue;
        xs.push_back(s.x() / D);
        inverseDecay.push_back(RoundAirJet::kVelocity / s.velocity(1));
        halfRadii.push_back(s.halfVelocityRadius() / D);
    }
    return {fitLine(xs, inverseDecay), fitLine(xs, halfRadii), xs.size()};
}

// Where the centre line first falls below 95 % of the nozzle's velocity, in diameters.
double potentialCore(const jet::ChampResultats& r) {
    for (int i = 1; i <= r.NbStations(); ++i)
        if (section(r, i).velocity(1) < 0.95 * RoundAirJet::kVelocity)
            return section(r, i).x() / RoundAirJet::kDiameter;
    return NAN;
}

// One k-epsilon jet over 60 diameters, shared by the checks below.
class KEpsilonRoundJet : public ::testing::Test {
  protected:
    static constexpr double kSprayDistance = 60.0 * RoundAirJet::kDiameter;

    static void SetUpTestSuite() {
        jet_ = std::make_unique<RoundAirJet>(5, 41, kSprayDistance);
        issue_ = jet_->v.CalculJet();
    }
    static void TearDownTestSuite() { jet_.reset(); }

    static const jet::ChampResultats& results() { return jet_->v.results; }

    static std::unique_ptr<RoundAirJet> jet_;
    static V::JetRunOutcome issue_;
};

std::unique_ptr<RoundAirJet> KEpsilonRoundJet::jet_;
V::JetRunOutcome KEpsilonRoundJet::issue_;

} // namespace

TEST_F(KEpsilonRoundJet, EndsOnTheSprayDistanceWithFiniteResults) {
    EXPECT_EQ(issue_.CodeArret, 2);
    EXPECT_TRUE(jet_->services.messages.empty());
    const auto& r = results();
    ASSERT_EQ(r.NbStations(), issue_.NumStation);
    EXPECT_DOUBLE_EQ(section(r, r.NbStations()).x(), kSprayDistance);
    for (int q = 0; q <= r.NbFonctions(); ++q)
        for (int i = 0; i <= r.NbStations(); ++i)
            for (int k = 0; k <= r.NbPointsProfil(); ++k)
                ASSERT_TRUE(std::isfinite(r.CubeResultats(q, i, k))) << q << " " << i << " " << k;
}

// Still surroundings at one pressure: nothing acts on the jet once it leaves the nozzle wall,
// whose boundary layer and displacement have moved the flux a little at the first station. The
// flux is read by trapezoids across the section, which 41 points resolve less well while the
// mixing layers meet on the axis (at most +2.3 % there, +0.7 % with 200 points).
void expectMomentumFluxKeptAfterTheLip(const jet::ChampResultats& r, double tolerance) {
    int first = 1;
    while (first < r.NbStations() && section(r, first).x() <= RoundAirJet::kLip)
        ++first;
    const double reference = section(r, first).momentumFlux();
    EXPECT_NEAR(reference, RoundAirJet::nozzleMomentumFlux(), 0.03 * RoundAirJet::nozzleMomentumFlux());
    for (int i = first; i <= r.NbStations(); ++i)
        ASSERT_NEAR(section(r, i).momentumFlux(), reference, tolerance * reference)
            << "x = " << section(r, i).x();
}

TEST_F(KEpsilonRoundJet, MomentumFluxStaysConstantAfterTheLip) {
    expectMomentumFluxKeptAfterTheLip(results(), 0.03);
}

TEST_F(KEpsilonRoundJet, FarFieldIsSelfSimilar) {
    // Beyond 30 diameters: U0 / u_c = (x - x0) / (B D) and r_half = S (x - x0). A jet of Gaussian
    // profile u_c exp(-ln 2 (r / r_half)^2) carries pi rho u_c^2 r_half^2 / (2 ln 2) of momentum,
    // the nozzle pi rho U0^2 D^2 / 4: the momentum it keeps ties u_c r_half = sqrt(ln 2 / 2) U0 D,
    // so B S = sqrt(ln 2 / 2) = 0.589 whatever the spreading rate.
    const double D = RoundAirJet::kDiameter;
    const double U0 = RoundAirJet::kVelocity;
    const double tie = std::sqrt(std::numbers::ln2 / 2.0);
    const auto& r = results();
    std::vector<double> xs, inverseDecay, halfRadii;
    for (int i = 1; i <= r.NbStations(); ++i) {
        const Section s = section(r, i);
        if (s.x() < 30.0 * D) continue;
        const double uc = s.velocity(1);
        const double rHalf = s.halfVelocityRadius();
        ASSERT_TRUE(std::isfinite(rHalf)) << s.x();
        xs.push_back(s.x() / D);
        inverseDecay.push_back(U0 / uc);
        halfRadii.push_back(rHalf / D);
        EXPECT_NEAR(uc * rHalf / (U0 * D), tie, 0.1 * tie) << "x = " << s.x();
    }
    ASSERT_GE(xs.size(), 50u);

    const Line decay = fitLine(xs, inverseDecay);
    const Line spread = fitLine(xs, halfRadii);
    const double B = 1.0 / decay.slope;
    const double S = spread.slope;
    EXPECT_GT(S, 0.09);
    EXPECT_LT(S, 0.13);
    EXPECT_NEAR(B * S, tie, 0.1 * tie) << "B = " << B << ", S = " << S;
    // Self-similar: both laws hold along the whole far field, from one virtual origin.
    EXPECT_LT(decay.worstRelativeResidual, 0.01);
    EXPECT_LT(spread.worstRelativeResidual, 0.01);
    EXPECT_NEAR(-decay.intercept / decay.slope, -spread.intercept / spread.slope, 1.0);
}

TEST(ValidationTurbulent, KOmegaDrawsTheSurroundingsInWithoutTurbulentViscosity) {
    // At a free boundary the surroundings bring no k. The k-omega frequency there is the layer
    // edge's; k-epsilon's dissipation is 0.
    for (const std::int16_t model : {4, 5}) {
        SCOPED_TRACE(model);
        RoundAirJet jet(model, 9, 0.1);
        jet.segments.TypesSegmentsE[1] = jet::kCodeLibre;
        jet.segments.ModeEntrainementE[1] = 2;
        auto& v = jet.v;
        v.DimensionneTableaux();
        v.PresetFrontieres();
        v.GrilleOmega();
        v.InitialiseCalcul();
        v.ProfilsInitiaux();
        ASSERT_EQ(v.TypeFrontiereE, v.CodeLibre);

        v.NumStation = 4;
        v.F(V::SlotTurbulence1, 9) = 3.0;
        v.F(V::SlotTurbulence2, 9) = 5.0;
        v.F(V::SlotTurbulence2, 8) = 70.0;
        v.ConditionsLimites();
        EXPECT_EQ(v.F(V::SlotTurbulence1, 9), 0.0);
        EXPECT_EQ(v.F(V::SlotTurbulence2, 9), model == 4 ? 70.0 : 0.0);
    }

    // A whole jet: with a frequency of 0 drawn in, the edge's viscosity k / omega would enter
    // undiluted with the gas and the layer's edge would run away, beyond the abscissa itself. The
    // jet spreads instead at a round jet's rate.
    RoundAirJet jet(4, 41, 60.0 * RoundAirJet::kDiameter);
    const auto issue = jet.v.CalculJet();
    ASSERT_EQ(issue.CodeArret, 2);
    const Section last = section(jet.v.results, issue.NumStation);
    const FarField far = farField(jet.v.results);
    EXPECT_GT(far.S(), 0.09);
    EXPECT_LT(far.S(), 0.13);
    const double M = RoundAirJet::nozzleMomentumFlux();
    EXPECT_NEAR(last.momentumFlux(), M, 0.03 * M);
}

TEST(ValidationTurbulent, AtTheSolversDefaultPointsTheRoundJetDecaysAndSpreadsAsMeasured) {
    // 200 points, 60 diameters: the turbulence must cross the whole mixing layer on a fine grid.
    // Measured round jets: a potential core of about 10 diameters, B about 5 and S about 0.11,
    // tied by the momentum flux to B S = 0.589.
    RoundAirJet jet(5, 200, 60.0 * RoundAirJet::kDiameter);
    const auto issue = jet.v.CalculJet();
    ASSERT_EQ(issue.CodeArret, 2);
    EXPECT_TRUE(jet.services.messages.empty());
    const FarField far = farField(jet.v.results);
    ASSERT_GE(far.stations, 50u);
    const double tie = std::sqrt(std::numbers::ln2 / 2.0);
    EXPECT_NEAR(far.B() * far.S(), tie, 0.1 * tie) << "B = " << far.B() << ", S = " << far.S();
    EXPECT_GT(far.S(), 0.09);
    EXPECT_LT(far.S(), 0.13);
    const double core = potentialCore(jet.v.results);
    EXPECT_GT(core, 8.0);
    EXPECT_LT(core, 12.0);
    expectMomentumFluxKeptAfterTheLip(jet.v.results, 0.01);
}

TEST(ValidationTurbulent, TheEnergyModelsEquilibriumHoldsAtAnyDensity) {
    // k = (l dU/dy)^2 / sqrt(C-mu), the model's start value, is where its production
    // mu_t (dU/dy)^2 = C-mu^(1/4) rho sqrt(k) l (dU/dy)^2 equals its dissipation
    // rho C-mu^(3/4) k^(3/2) / l, for a light plasma as for air.
    for (const double rho : {1.2, 0.02}) {
        SCOPED_TRACE(rho);
        marchphysics::SmallJet jet(9, 3, 6);
        jet.straightGrid(0.01);
        for (int J = 1; J <= jet.N; ++J) {
            jet.U(J) = 100.0 - 12.0 * J;
            jet.k(J) = 1.0;
            jet.v.MasseVolNoeuds[J] = rho;
        }
        auto& s = jet.v;
        s.CompteurK = V::SlotVitesseAxiale;
        s.CoefficientsEchange();
        for (int J = 2; J <= jet.N - 1; ++J) {
            const double lG = s.LongueurMelange[J] * s.GradientVitesse[J];
            jet.k(J) = lG * lG / s.RacineCMu;
        }
        s.CoefficientsEchange(); // the viscosity of these k
        s.CompteurK = V::SlotTurbulence1;
        s.CoefficientsEchange();
        for (int J = 2; J <= jet.N - 1; ++J) {
            const double G = s.GradientVitesse[J];
            const double turbulentProduction =
                (s.ViscositeNoeuds[J] - marchphysics::kViscosity) * G * G * s.PasX * s.PoidsNoeuds[J];
            EXPECT_NEAR(s.TermeDissipation[J], turbulentProduction, 1e-9 * turbulentProduction) << J;
        }
    }
}
