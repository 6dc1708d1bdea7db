// Whole runs of a small laminar round jet blowing into still surroundings, on an air-like ideal
// gas of constant properties: what the march must conserve along the jet, and the far field it
// must reach (the similarity solution of the laminar round jet).

#include "support/JetRig.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using V = jet::Vortrun;

constexpr double kMolarMass = 29.0;   // kg/kmol
constexpr double kCp = 1005.0;        // J/(kg K)
constexpr double kViscosity = 1.8e-5; // kg/(m s)
constexpr double kPrandtl = 0.7;
constexpr double kAmbient = 300.0;    // K, the surroundings
constexpr double kTableFirst = 250.0; // K
constexpr double kTableStep = 10.0;   // K
constexpr int kTablePoints = 61;      // 250 .. 850 K

constexpr double kNozzleRadius = 0.0005; // m: a 1 mm nozzle
constexpr double kExitVelocity = 2.0;    // m/s: Reynolds number about 130
// The top-hat exit profile is smoothed over the first stations; the invariants are held from one
// nozzle diameter on.
constexpr double kLip = 0.001; // m

// The ideal-gas density at the tables' pressure; exact at the table temperatures.
double tableDensity(double T) {
    return jetrig::idealGasDensity(kMolarMass, T);
}

double exitArea() {
    return std::numbers::pi * kNozzleRadius * kNozzleRadius;
}

// A round nozzle with a top-hat exit profile, on a solver of its own: the laminar model, the axis
// as inner boundary, and a free external boundary that entrains from the exit on. The jet gas is
// traced as gas 1; the three gas slots hold the same gas (constant Cp, ideal-gas density, constant
// viscosity and conductivity). No buoyancy and no arc current: nothing adds momentum or energy.
struct LaminarJet : jetrig::JetRig {
    testsupport::ScriptedServices services;
    V::JetRunOutcome issue;

    LaminarJet(double exitTemperature, double domain, int points) {
        v.Gravite = 0.0;
        v.IntensiteRadian1 = v.IntensiteRadian2 = v.IntensiteRadian3 = 0.0;
        v.torchTab = 0;
        v.jetKindTab = 0;
        torchSettings.TorchePlasma = jet::kFalse;

        config.ModeleTurbulence = 1;
        config.NbVariables = 4;
        config.TypeConfiguration = 3;
        config.TypeSymetrie = 2;
        config.CosAlpha = 1.0;
        config.NbPoints = static_cast<std::int16_t>(points);
        config.ChimieInerte = jet::kTrue;
        config.EnthalpieReaction = 0.0;
        config.CpMelange = kCp;
        config.MasseMolaireCombustible = config.MasseMolaireOxydant = config.MasseMolaireBrule =
            config.MasseMolaireMelange = kMolarMass;

        nozzle.HIN0 = 0.0;
        nozzle.XENDInterne = 0.0;
        nozzle.AInterne = nozzle.BInterne = nozzle.CInterne = 0.0;
        nozzle.HEX0 = kNozzleRadius;
        nozzle.RayonInjecteur = kNozzleRadius;
        nozzle.XENDExterne = 0.0;
        nozzle.AExterne = nozzle.BExterne = nozzle.CExterne = 0.0;
        nozzle.XLAST = 0.0;

        streams.VitesseFlux1 = streams.VitesseFlux3 = streams.VitesseFlux4 = 0.0;
        streams.VitesseFlux2 = kExitVelocity;
        streams.TempFlux1 = streams.TempFlux3 = streams.TempFlux4 = streams.TempFrontiereE = kAmbient;
        streams.TempFlux2 = exitTemperature;
        streams.FracCombustibleFlux2 = 1.0;
        streams.FracOxydantFlux2 = 0.0;
        streams.AVitesseExt = streams.BVitesseExt = streams.CVitesseExt = 0.0;

        for (int s = 1; s <= 4; ++s) {
            segments.TypesSegmentsI[s] = jet::kCodeAxeSymetrie;
            segments.TypesSegmentsE[s] = jet::kCodeLibre;
            segments.ModeEntrainementE[s] = 2;
            segments.AbscisseSegmentI[s] = segments.AbscisseSegmentE[s] = s == 1 ? 0.0 : 2.0;
        }
        distance = domain;
        airTables();
    }

    void airTables() {
        jetrig::fillIdealGasTables(tables, {kCp, kMolarMass, kViscosity, kViscosity * kCp / kPrandtl},
                                   {kTableFirst, kTableStep, kTablePoints});
    }

    // Runs the jet; it must end on the spray distance, silently, with finite results only.
    void run() {
        issue = v.CalculJet();
        EXPECT_EQ(issue.CodeArret, 2);
        EXPECT_TRUE(services.messages.empty());
        ASSERT_GT(issue.NumStation, 20);
        EXPECT_EQ(v.XStations[issue.NumStation], distance);
        EXPECT_LT(v.XStations[issue.NumStation - 1], distance);
        const auto& r = v.results;
        ASSERT_EQ(r.NbStations(), issue.NumStation);
        for (int q = 0; q <= r.NbFonctions(); ++q)
            for (int i = 0; i <= r.NbStations(); ++i)
                for (int k = 0; k <= r.NbPointsProfil(); ++k)
                    ASSERT_TRUE(std::isfinite(r.CubeResultats(q, i, k))) << q << " " << i << " " << k;
    }

    int last() const { return issue.NumStation; }
    double x(int i) const { return v.XStations[i]; }
    double r(int i, int j) const { return v.YStations(i, j); }
    double U(int i, int j) const { return v.ChampStations(V::SlotVitesseAxiale, i, j); }
    double rho(int i, int j) const { return v.MasseVolStations(i, j); }
    double T(int i, int j) const { return v.ChampStations(V::SlotTemperature, i, j); }
    // The first stored station at or beyond x.
    int stationAt(double abscissa) const {
        int i = 1;
        while (i < last() && x(i) < abscissa)
            ++i;
        return i;
    }

    // Integral over the section of station i of g(node) dA, by the trapezium rule in r.
    template <class G> double sectionIntegral(int i, const G& g) const {
        double sum = 0.0;
        for (int j = 1; j < config.NbPoints; ++j)
            sum += 0.5 * (g(j) * r(i, j) + g(j + 1) * r(i, j + 1)) * (r(i, j + 1) - r(i, j));
        return 2.0 * std::numbers::pi * sum;
    }
    double momentumFlux(int i) const {
        return sectionIntegral(i, [&](int j) { return rho(i, j) * U(i, j) * U(i, j); });
    }
    double kinematicMomentumFlux(int i) const {
        return sectionIntegral(i, [&](int j) { return U(i, j) * U(i, j); });
    }
    // Flow of stagnation enthalpy in excess of the surroundings' (still, at 0 J/kg), W; its
    // kinetic part is a few parts per million of the thermal one here.
    double excessEnthalpyFlux(int i) const {
        return sectionIntegral(
            i, [&](int j) { return rho(i, j) * U(i, j) * v.ChampStations(V::SlotEnthalpie, i, j); });
    }
    // Where the axial velocity falls to half its value on the axis (m).
    double halfVelocityRadius(int i) const {
        const double half = 0.5 * U(i, 1);
        for (int j = 1; j < config.NbPoints; ++j)
            if (U(i, j) >= half && U(i, j + 1) < half)
                return r(i, j) + (r(i, j + 1) - r(i, j)) * (U(i, j) - half) / (U(i, j) - U(i, j + 1));
        return 0.0;
    }
};

} // namespace

TEST(ValidationLaminar, AnIsothermalJetKeepsItsMomentumFlux) {
    LaminarJet jet(kAmbient, 0.1, 61);
    ASSERT_NO_FATAL_FAILURE(jet.run());
    const double exitFlux = exitArea() * tableDensity(kAmbient) * kExitVelocity * kExitVelocity;
    for (int i = jet.stationAt(kLip); i <= jet.last(); ++i)
        EXPECT_NEAR(jet.momentumFlux(i), exitFlux, 0.005 * exitFlux) << "x = " << jet.x(i);
}

TEST(ValidationLaminar, AWarmJetKeepsItsExcessEnthalpyAndMomentumFlows) {
    // Twice as hot as its surroundings, half as dense; the spray distance lies between two of the
    // abscissas that the march lands on.
    const double exitTemperature = 2.0 * kAmbient;
    LaminarJet jet(exitTemperature, 0.0637, 61);
    ASSERT_NO_FATAL_FAILURE(jet.run());
    const double rho0 = tableDensity(exitTemperature);
    const double momentum = exitArea() * rho0 * kExitVelocity * kExitVelocity;
    const double enthalpy = exitArea() * rho0 * kExitVelocity *
                            (kCp * (exitTemperature - kAmbient) + 0.5 * kExitVelocity * kExitVelocity);

    // The station balance of the march itself holds it from the exit on.
    for (int i = 1; i <= jet.last(); ++i)
        EXPECT_NEAR(jet.v.DebitEnthalpieStations[i], enthalpy, 1e-4 * enthalpy) << "x = " << jet.x(i);
    for (int i = jet.stationAt(kLip); i <= jet.last(); ++i) {
        EXPECT_NEAR(jet.excessEnthalpyFlux(i), enthalpy, 0.01 * enthalpy) << "x = " << jet.x(i);
        EXPECT_NEAR(jet.momentumFlux(i), momentum, 0.005 * momentum) << "x = " << jet.x(i);
    }
    // Mixing alone: nowhere hotter than the exit nor colder than the surroundings, and the axis
    // cools down.
    for (int i = 1; i <= jet.last(); ++i)
        for (int j = 1; j <= jet.config.NbPoints; ++j) {
            EXPECT_GE(jet.T(i, j), kAmbient - 0.01) << i << " " << j;
            EXPECT_LE(jet.T(i, j), exitTemperature + 0.01) << i << " " << j;
        }
    EXPECT_LT(jet.T(jet.last(), 1), kAmbient + 0.1 * (exitTemperature - kAmbient));
}

TEST(ValidationLaminar, TheFarFieldIsTheLaminarRoundJetOfTheSameMomentum) {
    // Far field u_c = 3K / (8 pi nu (x - x0)) with K = integral of U^2 dA, and the half-velocity
    // radius 2 sqrt(sqrt(2) - 1) nu (x - x0) / sqrt(3K / (16 pi)): both grow linearly with x,
    // whatever the virtual origin x0 of the top-hat exit.
    LaminarJet jet(kAmbient, 0.1, 41);
    ASSERT_NO_FATAL_FAILURE(jet.run());
    const double nu = kViscosity / tableDensity(kAmbient);
    int i0 = jet.stationAt(0.05);
    ASSERT_NEAR(jet.x(i0), 0.05, 1e-12);
    // Over every centimetre from 5 to 10 cm.
    for (int cm = 6; cm <= 10; ++cm) {
        const int i1 = jet.stationAt(0.01 * cm - 1e-9);
        const double dx = jet.x(i1) - jet.x(i0);
        const double K = jet.kinematicMomentumFlux(i1);
        const double decay = 8.0 * std::numbers::pi * nu / (3.0 * K);
        const double spreading =
            2.0 * std::sqrt(std::numbers::sqrt2 - 1.0) * nu / std::sqrt(3.0 * K / (16.0 * std::numbers::pi));
        EXPECT_NEAR((1.0 / jet.U(i1, 1) - 1.0 / jet.U(i0, 1)) / dx, decay, 0.03 * decay)
            << "x = " << jet.x(i1);
        EXPECT_NEAR((jet.halfVelocityRadius(i1) - jet.halfVelocityRadius(i0)) / dx, spreading,
                    0.03 * spreading)
            << "x = " << jet.x(i1);
        i0 = i1;
    }
    // The entrainment keeps the layer wider than the jet: the last node inside it carries only a
    // few per cent of the axis velocity.
    for (int i = jet.stationAt(kLip); i <= jet.last(); ++i)
        EXPECT_LT(jet.U(i, jet.config.NbPoints - 1), 0.03 * jet.U(i, 1)) << "x = " << jet.x(i);
}
