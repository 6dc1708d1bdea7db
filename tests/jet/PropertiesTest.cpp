/*
 * Checks ProprietesEnthalpie and ViscositeLaminaire of jet::Vortrun against gas rows built from
 * closed-form functions of temperature. SyntheticJet sizes a solver, puts every node at one
 * pressure, fills the three gas slots' rows and writes each node's velocity, fuel, conserved
 * scalar and total enthalpy. ProprietesEnthalpie then derives composition, temperature, specific
 * heat, density and conductivity; ViscositeLaminaire mixes viscosities from temperature and
 * fractions. Expectations are worked by hand or rebuilt with splint on mixture rows, and
 * ScriptedServices records the messages shown when a computation is abandoned.
 */
#include "jet/TableLookup.h"
#include "support/JetRig.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using V = jet::Vortrun;

// Hand-worked densities below take rho = kPressure * M / (kGasConstant * T), M in g/mol.
constexpr double kPressure = 101325.0; // Pa, at which the synthetic densities are given
constexpr double kGasConstant = 8314.0;
// 99 rows, 200 K apart, indexed 1 .. kTablePoints; vectors rebuilt below have an unused index 0.
constexpr int kTablePoints = jetrig::kStandardAxis.points; // 300 .. 19900 K

// A solver on records and gas tables of its own, with 5 nodes per section.
struct SyntheticJet : jetrig::JetRig {
    // DimensionneTableaux runs after NbPoints is set and before any node slot is written. The free
    // outer boundary keeps the last node's temperature computed rather than imposed; TempMinimale
    // 300 is the floor inner nodes are raised to.
    explicit SyntheticJet(int points = 5) {
        config.NbPoints = static_cast<std::int16_t>(points);
        v.DimensionneTableaux();
        v.TypeFrontiereE = v.CodeLibre;
        v.PasX = 1e-3;
        v.TempMinimale = 300.0;
        for (int j = 1; j <= points; ++j)
            v.F(V::SlotPression, j) = kPressure;
    }

    // Fills every row of the three slots from functions of the temperature (K).
    void gases(const std::array<std::function<double(double)>, 3>& h,
               const std::array<std::function<double(double)>, 3>& rho,
               const std::array<std::function<double(double)>, 3>& mu) {
        using jetrig::tableRow;
        // Left at zero, NbPointsTable marks the tables as not loaded.
        tables.NbPointsTable = kTablePoints;
        tables.TabT = tableRow([](double t) { return t; });
        tables.TabH1 = tableRow(h[0]);
        tables.TabH2 = tableRow(h[1]);
        tables.TabH3 = tableRow(h[2]);
        tables.TabRho1 = tableRow(rho[0]);
        tables.TabRho2 = tableRow(rho[1]);
        tables.TabRho3 = tableRow(rho[2]);
        tables.TabMu1 = tableRow(mu[0]);
        tables.TabMu2 = tableRow(mu[1]);
        tables.TabMu3 = tableRow(mu[2]);
        // Conductivity is 0.5 T, so it reads back the bounded temperature: 2345 K gives 1172.5,
        // 30000 K gives 15000.
        tables.TabSigmaFlux2 = tableRow([](double t) { return 0.5 * t; });
    }

    // Ideal gases of constant specific heat cp (J/(kg K)) and molar mass m (g/mol).
    void idealGases(std::array<double, 3> cp, std::array<double, 3> m) {
        std::array<std::function<double(double)>, 3> h, rho, mu;
        for (int i = 0; i < 3; ++i) {
            // Enthalpy cp (T - 300) is zero at the first row and linear, so any mixture of these
            // gases returns T to rounding even between rows; slot i's viscosity is (i + 1) 1e-5
            // sqrt(T).
            h[i] = [c = cp[i]](double t) { return jetrig::idealGasEnthalpy(c, t); };
            rho[i] = [mm = m[i]](double t) { return jetrig::idealGasDensity(mm, t); };
            mu[i] = [i](double t) { return (i + 1) * 1e-5 * std::sqrt(t); };
        }
        gases(h, rho, mu);
    }

    // Node J with axial velocity U, fuel Fu, conserved scalar phi and static enthalpy h (J/kg).
    void node(int J, double U, double Fu, double phi, double h) {
        v.F(V::SlotVitesseAxiale, J) = U;
        v.F(V::SlotCombustible, J) = Fu;
        v.F(V::SlotPhi, J) = phi;
        // The slot holds total enthalpy; the static part is recovered by taking off 0.5 U^2 and
        // EnthalpieReaction * Fu, as the checks below do. At U = 100 m/s the kinetic share is 5000
        // J/kg.
        v.F(V::SlotEnthalpie, J) = h + 0.5 * U * U + config.EnthalpieReaction * Fu;
    }

    double T(int J) const { return v.F(V::SlotTemperature, J); }
};

} // namespace

TEST(Properties, CompositionTemperatureAndSpecificHeatOfEachNode) {
    SyntheticJet jet;
    jet.idealGases({14300.0, 1005.0, 2000.0}, {2.0, 29.0, 18.0});
    struct NodeCase {
        double Fu, phi, atmosphere, product, cp;
    };
    // Ratio 4: oxidant = max(0, 4 Fu + phi), product = the rest.
    const NodeCase cases[] = {
        {0.0, -0.1, 0.0, 1.0, 2000.0},
        {1.0, -4.0, 0.0, 0.0, 14300.0}, // pure jet gas: slot 1's enthalpy alone
        {0.1, 0.2, 0.6, 0.3, 0.1 * 14300.0 + 0.6 * 1005.0 + 0.3 * 2000.0},
        {0.0, 1.0, 1.0, 0.0, 1005.0},
        {0.25, -0.5, 0.5, 0.25, 0.25 * 14300.0 + 0.5 * 1005.0 + 0.25 * 2000.0},
    };
    // Each enthalpy is its mixture cp times (2345 - 300), landing every node at 2345 K, between
    // the 2300 and 2500 K rows; 1/(dT/dh) returns that cp. Third case: oxidant 4 * 0.1 + 0.2 =
    // 0.6, product 0.3.
    for (int J = 1; J <= 5; ++J) {
        const NodeCase& c = cases[J - 1];
        jet.node(J, 100.0 * J, c.Fu, c.phi, c.cp * (2345.0 - 300.0));
    }
    jet.v.ProprietesEnthalpie();
    for (int J = 1; J <= 5; ++J) {
        SCOPED_TRACE(J);
        const NodeCase& c = cases[J - 1];
        EXPECT_DOUBLE_EQ(jet.v.F(V::SlotAtmosphere, J), c.atmosphere);
        EXPECT_DOUBLE_EQ(jet.v.F(V::SlotProduit, J), c.product);
        EXPECT_NEAR(jet.T(J), 2345.0, 1e-9);
        EXPECT_NEAR(jet.v.F(V::SlotChaleurSpecifique, J), c.cp, 1e-9 * c.cp);
        EXPECT_NEAR(jet.v.ConductiviteElecNoeuds[J], 0.5 * 2345.0, 1e-9);
    }
    EXPECT_EQ(jet.config.CpMelange, jet.v.F(V::SlotChaleurSpecifique, 5));
}

TEST(Properties, FloorAtInnerNodesOnlyCeilingEverywhere) {
    SyntheticJet jet;
    jet.idealGases({1000.0, 1000.0, 1000.0}, {29.0, 29.0, 29.0});
    jet.v.TempMinimale = 2000.0;
    for (int J = 1; J <= 4; ++J)
        jet.node(J, 0.0, 0.0, 1.0, 1000.0 * (1000.0 - 300.0));
    jet.node(5, 0.0, 0.0, 1.0, 1000.0 * (31000.0 - 300.0)); // beyond the table: extended
    jet.node(3, 0.0, 0.0, 1.0, 1000.0 * (2000.0 - 300.0));  // exactly at the floor
    jet.v.ProprietesEnthalpie();

    // Boundary node 1 keeps 1000 K below the floor; inner nodes 2 and 4 rise to 2000 K; the 30000
    // K ceiling also holds at node 5.
    EXPECT_NEAR(jet.T(1), 1000.0, 1e-9);
    EXPECT_EQ(jet.T(2), 2000.0);
    EXPECT_EQ(jet.T(3), 2000.0);
    EXPECT_EQ(jet.T(4), 2000.0);
    EXPECT_EQ(jet.T(5), 30000.0);
    // Density and conductivity are read at the bounded temperature.
    double rho = 0.0;
    double slope = 0.0;
    // Fu 0 with phi 1 makes pure slot 2, so the density is slot 2's row read at the capped 30000
    // K, above the last row.
    jet::Vortrun::splint(jet.tables.TabT, jet.tables.TabRho2, kTablePoints, 30000.0, rho, slope);
    EXPECT_DOUBLE_EQ(jet.v.MasseVolNoeuds[5], rho);
    EXPECT_DOUBLE_EQ(jet.v.ConductiviteElecNoeuds[5], 15000.0);
    jet::Vortrun::splint(jet.tables.TabT, jet.tables.TabRho2, kTablePoints, 2000.0, rho, slope);
    EXPECT_DOUBLE_EQ(jet.v.MasseVolNoeuds[2], rho);
}

TEST(Properties, WallBoundaryTakesItsTemperatureAfterTheGasIsRead) {
    SyntheticJet jet;
    jet.idealGases({14300.0, 1005.0, 2000.0}, {2.0, 29.0, 18.0});
    jet.v.TypeFrontiereE = jet.v.CodeParoi;
    jet.streams.TempFrontiereE = 500.0;
    // The call lowers PressionReference by 50 Pa from 111457.5 and sets GradientPressionX to -50 /
    // 0.002 = -25000 Pa/m.
    jet.v.IncrementPression = -50.0;
    jet.v.PasX = 0.002;
    for (int J = 1; J <= 5; ++J)
        jet.node(J, 0.0, 0.0, 1.0, 1005.0 * (1500.0 - 300.0));
    jet.v.ProprietesEnthalpie();

    // Only the temperature slot takes the wall's 500 K; density keeps the gas value.
    EXPECT_EQ(jet.T(5), 500.0);
    // The gas is read at 1500 K, at the layer's pressure, 50 Pa below the start's.
    const double pressure = (111457.5 - 50.0) / 111457.5;
    EXPECT_NEAR(jet.v.MasseVolNoeuds[5], kPressure * 29.0 / (kGasConstant * 1500.0) * pressure, 1e-12);
    // Pure surrounding gas of 29 g/mol, as the pressure slot (still the start's) reads it.
    EXPECT_NEAR(jet.v.InvMasseMolaireE, 1.0 / 29.0 / pressure, 1e-12);
    EXPECT_EQ(jet.v.InvMasseMolaireBrule, 1.0 / jet.config.MasseMolaireBrule);
    EXPECT_EQ(jet.v.PressionReference, 111457.5 - 50.0);
    EXPECT_EQ(jet.v.GradientPressionX, -50.0 / 0.002);
}

TEST(Properties, MixtureDensityAddsTheVolumesOfItsGases) {
    // Hydrogen with air in equal masses, at a table temperature.
    SyntheticJet jet;
    jet.idealGases({14300.0, 1005.0, 2000.0}, {2.0, 29.0, 18.0});
    for (int J = 1; J <= 5; ++J)
        jet.node(J, 0.0, 0.5, -1.5, (0.5 * 14300.0 + 0.5 * 1005.0) * (1300.0 - 300.0));
    jet.v.ProprietesEnthalpie();

    // 1 / (0.25 + 0.01724) = 3.742 g/mol, against 15.5 if the molar masses were mass-weighted.
    const double molarMass = 1.0 / (0.5 / 2.0 + 0.5 / 29.0); // g/mol
    const double expected = kPressure * molarMass / (kGasConstant * 1300.0);
    EXPECT_NEAR(jet.T(3), 1300.0, 1e-9);
    EXPECT_NEAR(jet.v.MasseVolNoeuds[3], expected, 1e-9 * expected);
    // Weighting the densities themselves would make this mixture four times too dense.
    EXPECT_LT(jet.v.MasseVolNoeuds[3], 0.3 * kPressure * 15.5 / (kGasConstant * 1300.0));
    EXPECT_NEAR(jet.v.InvMasseMolaireE, 1.0 / molarMass, 1e-9);
}

TEST(Properties, MixtureRowsOnDemandGiveTheFullTableResult) {
    // Quadratic rows, and a sine in slot 2 whose amplitude jumps 40-fold above 6000 K, leave no
    // closed form; each node's mixture rows are rebuilt over the whole table instead.
    const int nodes = 41;
    SyntheticJet jet(nodes);
    std::array<std::function<double(double)>, 3> h{
        [](double t) { return 1.2e4 * (t - 300.0) + 0.9 * (t - 300.0) * (t - 300.0); },
        [](double t) {
            return 1.0e3 * (t - 300.0) + 2.0e3 * std::sin(t / 700.0) * (t > 6000.0 ? 40.0 : 1.0);
        },
        [](double t) { return 1.9e3 * (t - 300.0) + 0.3 * (t - 300.0) * (t - 300.0); }};
    std::array<std::function<double(double)>, 3> rho{[](double t) { return 24.0 / t; },
                                                     [](double t) { return 350.0 / t * (1.0 + 1e-5 * t); },
                                                     [](double t) { return 220.0 / t + 1e-3; }};
    std::array<std::function<double(double)>, 3> mu{[](double) { return 1e-5; }, [](double) { return 2e-5; },
                                                    [](double) { return 3e-5; }};
    jet.gases(h, rho, mu);
    // Floor for T <= 800, never at nodes 1 and 41.
    jet.v.TempMinimale = 800.0;
    for (int J = 1; J <= nodes; ++J) {
        const double Fu = std::fmod(0.37 * J, 1.0);
        // With ratio 4 the oxidant is 0.8 Fu plus the fmod term and can exceed 1 - Fu: at J = 1,
        // Fu 0.37, phi -0.574, oxidant 0.906, rest -0.276.
        const double phi = std::fmod(0.61 * J, 1.3) - 4.0 * Fu * 0.8;
        // From below the table to above it, some enthalpies right on table values.
        const double hStatic =
            J % 7 == 0 ? jet.tables.TabH1[J] : -2e5 + 2.4e7 * (J - 1) / (nodes - 1.0) * (1 + Fu);
        jet.node(J, 30.0 * J, Fu, phi, hStatic);
    }
    jet.v.ProprietesEnthalpie();

    const auto& g = jet.tables;
    for (int J = 1; J <= nodes; ++J) {
        SCOPED_TRACE(J);
        const double Fu = jet.v.F(V::SlotCombustible, J);
        const double Ox = jet.v.F(V::SlotAtmosphere, J);
        const double rest = 1.0 - Fu - Ox;
        // Enthalpy rows by mass weighting, density rows as the inverse of the summed specific
        // volumes; EXPECT_EQ needs the solver's rows to give these same doubles.
        std::vector<double> hmix(kTablePoints + 1, 0.0), rhomix(kTablePoints + 1, 0.0);
        for (int k = 1; k <= kTablePoints; ++k) {
            hmix[k] = g.TabH1[k] * Fu + g.TabH2[k] * Ox + rest * g.TabH3[k];
            rhomix[k] = 1.0 / (Fu / g.TabRho1[k] + Ox / g.TabRho2[k] + rest / g.TabRho3[k]);
        }
        const double U = jet.v.F(V::SlotVitesseAxiale, J);
        const double hStatic = jet.v.F(V::SlotEnthalpie, J) - 0.5 * U * U - jet.config.EnthalpieReaction * Fu;
        double T = 0.0, dTdh = 0.0, rho = 0.0, sigma = 0.0, slope = 0.0;
        // Specific heat comes from the unbounded look-up; density and conductivity are read at the
        // bounded temperature.
        jet::Vortrun::splint(hmix, g.TabT, kTablePoints, hStatic, T, dTdh);
        EXPECT_EQ(jet.v.F(V::SlotChaleurSpecifique, J), 1.0 / dTdh);
        if (T <= 800.0 && J != 1 && J != nodes) T = 800.0;
        if (T > 30000.0) T = 30000.0;
        EXPECT_EQ(jet.T(J), T);
        jet::Vortrun::splint(g.TabT, rhomix, kTablePoints, T, rho, slope);
        jet::Vortrun::splint(g.TabT, g.TabSigmaFlux2, kTablePoints, T, sigma, slope);
        EXPECT_EQ(jet.v.MasseVolNoeuds[J], rho);
        EXPECT_EQ(jet.v.ConductiviteElecNoeuds[J], sigma);
    }
}

TEST(Properties, SearchesFromTheRowsOfTheLastStationGiveTheBisectionsAnswer) {
    // Rising enthalpy rows; fractions that leave a negative rest make some mixtures fall, where
    // only the bisection's answer is the look-up's.
    const int nodes = 41;
    SyntheticJet jet(nodes);
    std::array<std::function<double(double)>, 3> h{
        [](double t) { return 1.2e4 * (t - 300.0) + 0.9 * (t - 300.0) * (t - 300.0); },
        [](double t) { return 1.0e3 * (t - 300.0); },
        [](double t) { return 1.9e3 * (t - 300.0) + 4.0 * (t - 300.0) * (t - 300.0); }};
    std::array<std::function<double(double)>, 3> rho{[](double t) { return 24.0 / t; },
                                                     [](double t) { return 350.0 / t; },
                                                     [](double t) { return 220.0 / t; }};
    std::array<std::function<double(double)>, 3> mu{[](double t) { return 1e-5 * t; },
                                                    [](double t) { return 2e-5 * t; },
                                                    [](double t) { return 3e-5 * t; }};
    jet.gases(h, rho, mu);
    const auto& g = jet.tables;
    const auto temperatureAt = [&g](int k) { return g.TabT[k]; };
    // Each hint, including rows below 1 and past the table's end, seeds every node's search;
    // results must equal the plain bisection. hint % 3 gives 0, 1, 2, 1, 2, 2, stretching the
    // enthalpy range per pass.
    for (const int hint : {-3, 1, 2, 40, kTablePoints - 1, kTablePoints + 5}) {
        SCOPED_TRACE(hint);
        for (int J = 1; J <= nodes; ++J) {
            const double Fu = std::fmod(0.37 * J, 1.0);
            const double phi = std::fmod(0.61 * J, 1.3) - 3.2 * Fu;
            // From below the table to above it, some enthalpies right on table values.
            const double hStatic =
                J % 7 == 0 ? g.TabH1[J] : -2e5 + 3e7 * (J - 1) / (nodes - 1.0) * (1 + Fu + hint % 3);
            jet.node(J, 30.0 * J, Fu, phi, hStatic);
        }
        std::vector<int>& rows = jet.v.nodeTableRowsFor(nodes);
        std::fill(rows.begin(), rows.end(), hint);
        jet.v.ProprietesEnthalpie();
        // Refilled so ViscositeLaminaire also starts from the hint, not from rows
        // ProprietesEnthalpie may have left.
        std::fill(rows.begin(), rows.end(), hint);
        jet.v.ViscositeLaminaire();

        for (int J = 1; J <= nodes; ++J) {
            SCOPED_TRACE(J);
            const double Fu = jet.v.F(V::SlotCombustible, J);
            const double Ox = jet.v.F(V::SlotAtmosphere, J);
            const double rest = 1.0 - Fu - Ox;
            std::vector<double> hmix(kTablePoints + 1, 0.0);
            for (int k = 1; k <= kTablePoints; ++k)
                hmix[k] = g.TabH1[k] * Fu + g.TabH2[k] * Ox + rest * g.TabH3[k];
            const double U = jet.v.F(V::SlotVitesseAxiale, J);
            const double hStatic =
                jet.v.F(V::SlotEnthalpie, J) - 0.5 * U * U - jet.config.EnthalpieReaction * Fu;
            double T = 0.0, dTdh = 0.0;
            jet::Vortrun::splint(hmix, g.TabT, kTablePoints, hStatic, T, dTdh);
            EXPECT_EQ(jet.v.F(V::SlotChaleurSpecifique, J), 1.0 / dTdh);
            // The floor here is the constructor's 300 K.
            if (T <= 300.0 && J != 1 && J != nodes) T = 300.0;
            if (T > 30000.0) T = 30000.0;
            EXPECT_EQ(jet.T(J), T);

            // Viscosity is linear between the two rows bracketing the bounded temperature, each
            // row mixed by mass fraction, the rest possibly negative.
            const jet::Bracket b = jet::bracketOf(temperatureAt, kTablePoints, jet.T(J));
            const double w = (jet.T(J) - g.TabT[b.klo]) / (g.TabT[b.khi] - g.TabT[b.klo]);
            const double a = (g.TabT[b.khi] - jet.T(J)) / (g.TabT[b.khi] - g.TabT[b.klo]);
            const auto mixedMu = [&](int k) {
                return g.TabMu1[k] * Fu + g.TabMu2[k] * Ox + g.TabMu3[k] * rest;
            };
            EXPECT_EQ(jet.v.ViscositeNoeuds[J], mixedMu(b.klo) * a + w * mixedMu(b.khi));
        }
    }
}

TEST(Properties, EnthalpyRowsThatDoNotRiseAbandonTheComputation) {
    testsupport::ScriptedServices services;
    SyntheticJet jet;
    jet.idealGases({1000.0, 1000.0, 1000.0}, {29.0, 29.0, 29.0});
    // Rows 1 and 2 now share one enthalpy; pure gas 1 at -5000 J/kg lies below row 1, so the
    // search brackets that zero-width interval.
    jet.tables.TabH1[2] = jet.tables.TabH1[1];
    for (int J = 1; J <= 5; ++J)
        jet.node(J, 0.0, 1.0, -4.0, -5000.0); // pure gas 1, below its first row
    EXPECT_THROW(jet.v.ProprietesEnthalpie(), ui::OperationAbandoned);
    // One message, then an exception that abandons the operation without ending the program.
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "bad xa input in splint");
    EXPECT_EQ(services.endProgramCalls, 0);
}

TEST(Properties, TablesNotLoadedAbandonTheComputation) {
    testsupport::ScriptedServices services;
    SyntheticJet jet; // NbPointsTable 0: no acceptance yet
    EXPECT_THROW(jet.v.ProprietesEnthalpie(), ui::OperationAbandoned);
    EXPECT_THROW(jet.v.ViscositeLaminaire(), ui::OperationAbandoned);
    EXPECT_EQ(services.messages.size(), 2u);
}

TEST(Properties, NegativeDensityIsNotedAndTheMarchGoesOn) {
    testsupport::ScriptedServices services;
    SyntheticJet jet;
    jet.idealGases({1000.0, 1000.0, 1000.0}, {29.0, 29.0, 29.0});
    // Even nodes, phi -1, are pure product (oxidant max(0, -1) = 0) and get density -1; odd nodes,
    // phi 1, are pure slot 2.
    for (double& r : jet.tables.TabRho3)
        r = -1.0;
    for (int J = 1; J <= 5; ++J)
        jet.node(J, 0.0, 0.0, J % 2 == 0 ? -1.0 : 1.0, 1000.0 * 700.0); // even: product
    // Noted where it first occurs, for the march's one message; no box of its own.
    jet.v.XStationCourante = 0.004;
    jet.v.ProprietesEnthalpie();
    // The second pass leaves negativeDensityAt at the first position, 0.004.
    jet.v.XStationCourante = 0.005;
    jet.v.ProprietesEnthalpie();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(jet.v.negativeDensityAt, 0.004);
    EXPECT_LT(jet.v.MasseVolNoeuds[2], 0.0);
    EXPECT_LT(jet.v.MasseVolNoeuds[4], 0.0);
    EXPECT_NEAR(jet.T(5), 1000.0, 1e-9);
    EXPECT_GT(jet.v.MasseVolNoeuds[5], 0.0);
}

TEST(LaminarViscosity, MixesTheGasesLinearlyBetweenTwoTableRows) {
    SyntheticJet jet;
    jet.idealGases({1000.0, 1000.0, 1000.0}, {29.0, 29.0, 29.0});
    const auto& g = jet.tables;
    // Reference interpolation on the interval lo .. lo + 1; outside the table w leaves 0 .. 1 and
    // extends the end interval.
    const auto lerp = [&g](const std::vector<double>& mu, int lo, double T) {
        const double w = (T - g.TabT[lo]) / (g.TabT[lo + 1] - g.TabT[lo]);
        return mu[lo] * (1.0 - w) + w * mu[lo + 1];
    };
    struct Case {
        double T, Y1, Y2, Y3, expected;
    };
    // Row 10 is on the axis, taken exactly; 1234 K lies between rows 5 and 6 (1100 and 1300 K);
    // 21000 K and 100 K use the last and first intervals.
    const Case cases[] = {
        {jetrig::kStandardAxis.temperature(10), 0.2, 0.3, 0.5,
         g.TabMu1[10] * 0.2 + g.TabMu2[10] * 0.3 + g.TabMu3[10] * 0.5},
        {1234.0, 0.0, 1.0, 0.0, lerp(g.TabMu2, 5, 1234.0)},
        {1234.0, 0.0, 2.0, 0.0, 2.0 * lerp(g.TabMu2, 5, 1234.0)}, // fractions are not normalised
        {21000.0, 0.0, 0.0, 1.0, lerp(g.TabMu3, kTablePoints - 1, 21000.0)},
        {100.0, 1.0, 0.0, 0.0, lerp(g.TabMu1, 1, 100.0)},
    };
    // Temperatures and fractions go straight into the slots, so ViscositeLaminaire is checked
    // apart from ProprietesEnthalpie.
    for (int J = 1; J <= 5; ++J) {
        const Case& c = cases[J - 1];
        jet.v.F(V::SlotTemperature, J) = c.T;
        jet.v.F(V::SlotCombustible, J) = c.Y1;
        jet.v.F(V::SlotAtmosphere, J) = c.Y2;
        jet.v.F(V::SlotProduit, J) = c.Y3;
    }
    jet.v.ViscositeLaminaire();
    EXPECT_EQ(jet.v.ViscositeNoeuds[1], cases[0].expected); // on a table row: that row exactly
    for (int J = 2; J <= 5; ++J)
        EXPECT_NEAR(jet.v.ViscositeNoeuds[J], cases[J - 1].expected, 1e-15) << J;
}
