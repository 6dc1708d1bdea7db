/*
 * Checks how gas tables are loaded: `TableGaz` fills one slot's seven arrays for a named gas on an
 * axis of a given point count, and `loadGasSlots` fills the three slots of a `TablesGazRecord` on
 * one shared axis, updating the reaction enthalpy passed to it. Rows are checked at their ends,
 * after resampling or cutting, across aliases, and for rising enthalpy. An unknown name must show
 * "Halte" and throw `ui::OperationAbandoned` with nothing changed. `mixtureDensity` is checked to
 * combine gases by volume.
 */
#include "jet/GasTables.h"

#include "support/ScriptedServices.h"
#include "ui/Services.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Hydrogen burns some 120 MJ/kg: 13434777 J per kg of the water it forms, 18.015 g of it per
// 2.016 g of hydrogen.
constexpr double kHydrogenReactionEnthalpy = 13434777.0 * 18.015 / 2.016;

using jet::TablesGazRecord;

// The seven arrays of one slot, loaded alone onto the axis of `points`.
struct Slot {
    // Each array holds the number of points plus one entry: index 0 is left at zero and index j
    // holds the row at 300 + 200·(j − 1) K, so 99 points run to index 99 at 19900 K.
    std::vector<double> T, H, Rho, LambdaInt, Lambda, Mu, Sigma;
};

// The reaction enthalpy goes to the caller's variable when one is given. Otherwise it goes to a
// local, so a fuel's value is dropped and the test needs no variable of its own.
Slot load(const std::string& name, std::int16_t points = jet::kStandardTablePoints,
          double* reactionEnthalpy = nullptr) {
    Slot s;
    double scratch = -1.0;
    jet::TableGaz(name, points, s.T, s.H, s.Rho, s.LambdaInt, s.Lambda, s.Mu, s.Sigma,
                  reactionEnthalpy ? *reactionEnthalpy : scratch);
    return s;
}

// `vector ==` compares sizes and then every element exactly, so aliases must give bit-identical
// rows, not just close ones.
bool sameRows(const Slot& a, const Slot& b) {
    return a.T == b.T && a.H == b.H && a.Rho == b.Rho && a.LambdaInt == b.LambdaInt && a.Lambda == b.Lambda &&
           a.Mu == b.Mu && a.Sigma == b.Sigma;
}

// Values at index 1 and index 99 catch a row shifted by one, or a column written into the wrong
// array. Index 0 must stay zero.
TEST(GasTables, ArgonRowsLandInTheirArraysAtBothEnds) {
    const Slot ar = load("Ar 100%");
    ASSERT_EQ(ar.T.size(), 100u);
    EXPECT_EQ(ar.T[0], 0.0);
    EXPECT_EQ(ar.H[0], 0.0);

    EXPECT_EQ(ar.T[1], 300.0);
    EXPECT_EQ(ar.H[1], 9.71E+02);
    EXPECT_EQ(ar.Rho[1], 1.62E+00);
    EXPECT_EQ(ar.Mu[1], 2.31E-05);
    EXPECT_EQ(ar.Lambda[1], 1.80E-02);
    EXPECT_EQ(ar.LambdaInt[1], 1.80E-02);
    EXPECT_EQ(ar.Sigma[1], 1.71E-18);

    EXPECT_EQ(ar.T[99], 19900.0);
    EXPECT_EQ(ar.H[99], 5.86E+07);
    EXPECT_EQ(ar.Rho[99], 1.23E-02);
    EXPECT_EQ(ar.Mu[99], 2.62E-05);
    EXPECT_EQ(ar.Lambda[99], 5.42E+00);
    EXPECT_EQ(ar.LambdaInt[99], 1.78E+00);
    EXPECT_EQ(ar.Sigma[99], 1.45E+04);
}

TEST(GasTables, AirKeepsItsReferenceConductivityMaxima) {
    const Slot air = load("AIR");
    // 3500 K is point 17, 6900 and 7100 K points 34 and 35.
    EXPECT_EQ(air.T[17], 3500.0);
    EXPECT_EQ(air.Lambda[17], 7.48E-01);
    EXPECT_EQ(air.Lambda[34], 3.92E+00);
    EXPECT_EQ(air.Lambda[35], 3.92E+00);
    // The first and last rows are compared exactly, so any rescaling of the air rows shows up.
    EXPECT_EQ(air.H[1], 1.95E+03);
    EXPECT_EQ(air.H[99], 1.81E+08);
    EXPECT_EQ(air.Rho[99], 4.52E-03);
}

// These mixtures must yield the same temperature axis as argon, element for element.
TEST(GasTables, ScientificNotationAxisReadsAsTheStandardOne) {
    for (const char* name : {"H2-Ar 95%", "H2-Ar 75%"}) {
        SCOPED_TRACE(name);
        const Slot s = load(name);
        EXPECT_EQ(s.T, load("Ar 100%").T);
        EXPECT_GT(s.H[1], 0.0);
    }
    // Same gas as "Ar-H2 3/4 - 1/4": the same enthalpy and viscosity rows.
    EXPECT_EQ(load("H2-Ar 75%").H, load("Ar-H2 3/4 - 1/4").H);
    EXPECT_EQ(load("H2-Ar 75%").Mu, load("Ar-H2 3/4 - 1/4").Mu);
}

// Both pairs must match on all seven arrays, not only on enthalpy.
TEST(GasTables, AliasesLoadIdenticalArrays) {
    EXPECT_TRUE(sameRows(load("He-Ar 67%"), load("Ar-He 33%")));
    EXPECT_TRUE(sameRows(load("méthane"), load("2H2O-CO2")));
}

// 123 is a marker: fuels overwrite it with their own value, while every other gas must leave it as
// it was.
TEST(GasTables, FuelTablesSetTheReactionEnthalpyOthersLeaveIt) {
    struct Case {
        const char* name;
        double expected;
    };
    const Case cases[] = {
        {"méthane", 50009300.0}, {"éthylène", 47144800.0},    {"acétylène", 48221800.0},
        {"propane", 46333000.0}, {"tetradécane", 44020400.0}, {"H2 100%", kHydrogenReactionEnthalpy},
        {"AIR", 123.0},          {"2H2O-CO2", 123.0},         {"steam", 123.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double reactionEnthalpy = 123.0;
        load(c.name, jet::kStandardTablePoints, &reactionEnthalpy);
        EXPECT_EQ(reactionEnthalpy, c.expected);
    }
}

TEST(GasTables, EveryListedNameLoadsWithIncreasingEnthalpy) {
    // Names as the torch window's lists and the burnt gases offer them; the solver's look-up
    // needs strictly increasing enthalpy rows.
    const char* names[] = {"Ar-H2 3/4 - 1/4",
                           "N2 100%",
                           "H2 100%",
                           "Ar 100%",
                           "AIR",
                           "AIR HT",
                           "Ar-H2 5/6-1/6",
                           "Ar-H2 9/11-2/11",
                           "Ar-H2 9/10-1/10",
                           "H2-Ar 95%",
                           "H2-Ar 90%",
                           "H2-Ar 85%",
                           "H2-Ar 80%",
                           "H2-Ar 75%",
                           "N2-Ar 62.5%",
                           "Spral22",
                           "He 100%",
                           "O2-N2-Ar 10%40%50%",
                           "O2 100%",
                           "RIA",
                           "N2-O2 5%",
                           "N2-O2 10%",
                           "N2-O2 15%",
                           "He-Ar 67%",
                           "Ar-He 33%",
                           "He-Ar-H2 65 30 05%",
                           "He-Ar-H2 60 30 10%",
                           "H2-Ar 97.5%",
                           "2H2O-2CO2",
                           "2H2O-CO2",
                           "méthane",
                           "éthylène",
                           "acétylène",
                           "propane",
                           "tetradécane",
                           "15H2O-14CO2",
                           "4H2O-3CO2",
                           "H2O-2CO2",
                           "steam",
                           "steam HT",
                           "750421",
                           "850312",
                           "N2-H2 25%",
                           "N2-H2 35%"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // Existence is asserted first, so a name missing from the tables fails here rather than by
        // throwing out of `TableGaz`.
        ASSERT_TRUE(jet::gasTableExists(name));
        const Slot s = load(name);
        ASSERT_EQ(s.H.size(), 100u);
        // The check starts at j = 2 because index 0 holds the zero placeholder, which would break
        // a rising sequence.
        for (int j = 2; j <= 99; ++j)
            ASSERT_GT(s.H[j], s.H[j - 1]) << "at " << s.T[j] << " K";
        for (int j = 1; j <= 99; ++j)
            ASSERT_GT(s.Rho[j], 0.0) << "at " << s.T[j] << " K";
    }
}

// Loading goes through the standard point count, so the oxygen rows come back on the 200 K grid
// and not on oxygen's own temperatures.
TEST(GasTables, OxygenAxisIsResampledOntoTheStandardAxis) {
    // Its own axis runs 300, 500, ..., 1100, 1200, 1400, ..., 19800, 19900: index by index it
    // would sit 100 K off from the other slots.
    const Slot o2 = load("O2 100%");
    ASSERT_EQ(o2.T.size(), 100u);
    EXPECT_EQ(o2.T[6], 1300.0);
    EXPECT_EQ(o2.T[99], 19900.0);
    // Points of its own axis come through exactly; 1300 K lies halfway between 1200 and 1400 K.
    EXPECT_EQ(o2.H[5], 8.14E+05);                    // 1100 K
    const double h1200 = 9.24E+05, h1400 = 1.15E+06; // own points 6 and 7
    // A computed midpoint may differ in its last bits, hence `DOUBLE_EQ`. Exact points such as
    // 1100 K use `EQ`.
    EXPECT_DOUBLE_EQ(o2.H[6], (h1200 + h1400) / 2.0);
    EXPECT_EQ(o2.H[99], 1.48E+08);
}

// By default a high-temperature gas is cut to the first 99 points. With the high-temperature count
// it keeps 149 points, whose last lies at 300 + 200·148 = 29900 K.
TEST(GasTables, HighTemperatureTablesAreCutToTheStandardAxisOrKeptWhole) {
    const Slot cut = load("AIR HT");
    ASSERT_EQ(cut.T.size(), 100u);
    EXPECT_EQ(cut.T[99], 19900.0);
    // AIR HT equals AIR on their common points.
    EXPECT_TRUE(sameRows(cut, load("AIR")));

    const Slot whole = load("AIR HT", jet::kHighTemperatureTablePoints);
    ASSERT_EQ(whole.T.size(), 150u);
    EXPECT_EQ(whole.T[149], 29900.0);
    EXPECT_GT(whole.H[149], whole.H[99]);
}

TEST(GasTables, OneAcceptanceSharesOneAxisAcrossTheSlots) {
    struct Case {
        const char* gas1;
        const char* gas2;
        const char* gas3;
        int points;
    };
    const Case cases[] = {
        {"steam HT", "AIR", "AIR", 99}, // an HT plasma gas before standard slots
        {"Ar 100%", "AIR HT", "AIR HT", 99},
        {"steam HT", "AIR HT", "AIR HT", 149},
        {"acétylène", "O2 100%", "H2O-2CO2", 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gas1);
        TablesGazRecord g;
        // Starting from 149 shows that the axis is chosen anew from the three names each time. In
        // these cases it stays at 149 only when every slot is a high-temperature gas.
        g.NbPointsTable = 149; // a previous all-HT acceptance
        double reactionEnthalpy = 0.0;
        jet::loadGasSlots(g, reactionEnthalpy, c.gas1, c.gas2, c.gas3);
        ASSERT_EQ(g.NbPointsTable, c.points);
        // Every row, in every slot, must have the shared size: 100 entries for 99 points, 150 for
        // 149.
        const auto size = static_cast<std::size_t>(c.points) + 1;
        for (const auto* row : {&g.TabT, &g.TabH1, &g.TabH2, &g.TabH3, &g.TabRho1, &g.TabRho3, &g.TabMu2,
                                &g.TabLambda3, &g.TabLambdaInt1, &g.TabSigma2})
            EXPECT_EQ(row->size(), size);
        // The last temperature follows the grid: 300 + 200·98 = 19900 K for 99 points, 29900 K for
        // 149.
        EXPECT_EQ(g.TabT[static_cast<std::size_t>(c.points)], 300.0 + 200.0 * (c.points - 1));
    }
}

TEST(GasTables, BurnerWithAcetyleneLoadsFuelOxidantAndProducts) {
    TablesGazRecord g;
    // 4e7 is overwritten by acetylene's value, because acetylene sits in the first slot and it is
    // a fuel.
    double reactionEnthalpy = 4e7;
    jet::loadGasSlots(g, reactionEnthalpy, "acétylène", "O2 100%", "H2O-2CO2");
    EXPECT_EQ(reactionEnthalpy, 48221800.0);
    // Each slot of the record must equal the same gas loaded on its own, so loading together
    // changes no row.
    EXPECT_EQ(g.TabH1, load("acétylène").H);
    EXPECT_EQ(g.TabH2, load("O2 100%").H);
    EXPECT_EQ(g.TabH3, load("H2O-2CO2").H);
    EXPECT_EQ(g.TabT, load("H2O-2CO2").T);
}

TEST(GasTables, UnknownNameShowsHalteAndChangesNothing) {
    for (const char* bad : {"", "air", "Ar 100 %", "methane"}) {
        SCOPED_TRACE(bad);
        // The scripted services record each message box. `endProgramCalls` staying at 0 shows that
        // a bad name abandons the operation rather than ending the program.
        testsupport::ScriptedServices services;
        TablesGazRecord g;
        double reactionEnthalpy = 4e7;
        // A good load first gives the record hydrogen's rows and reaction enthalpy to compare
        // against.
        jet::loadGasSlots(g, reactionEnthalpy, "H2 100%", "AIR", "AIR");
        const TablesGazRecord before = g;
        // Méthane comes before the bad name here. The hydrogen enthalpy surviving below shows that
        // all names are checked before any slot is loaded.
        EXPECT_THROW(jet::loadGasSlots(g, reactionEnthalpy, "méthane", bad, "AIR"), ui::OperationAbandoned);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, "Halte");
        EXPECT_EQ(services.messages[0].style, ui::vbOKOnly);
        EXPECT_EQ(services.endProgramCalls, 0);
        EXPECT_EQ(g.TabH1, before.TabH1);
        EXPECT_EQ(reactionEnthalpy, kHydrogenReactionEnthalpy); // the méthane slot was not loaded
    }
}

// The arguments are three pairs of mass fraction and density. Specific volumes are summed by mass
// fraction, then inverted: 0.5·12.5 + 0.5·0.8333 = 6.6667 m³/kg gives 0.15 kg/m³.
TEST(GasTables, MixtureDensityAddsVolumes) {
    // Equal masses of a 0.08 and a 1.2 kg/m3 gas: 6.25 + 0.41667 m3/kg, 0.15 kg/m3, not the mean
    // 0.64 of the two densities.
    EXPECT_DOUBLE_EQ(jet::mixtureDensity(0.5, 0.08, 0.5, 1.2, 0.0, 1.0), 0.15);
    // A pure gas keeps its density whatever the other slots hold, even an empty row.
    EXPECT_EQ(jet::mixtureDensity(0.0, 0.0, 1.0, 1.17, 0.0, 0.0), 1.17);
}

} // namespace
