// The results cube: layout across the section, clean-up of the store, derived quantities and the
// catalogue.

#include "MarchDriverFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

using marchtest::DriverJet;
using marchtest::V;

namespace {

// Reference pressure for the filled store: every node's pressure slot is set to it, so pressure
// stays inside the band that the clean-up test probes.
constexpr double kPref = 111457.5;

// A store of `stations` stations, 0.01 m apart, whose values tell their slot, station and node.
void fillStore(DriverJet& jet, int stations) {
    // Each kept slot s of station i, node n holds s + 0.01 i + 0.0001 n, so a value met in the
    // cube names its source. For example, slot 3 at station 2, node 5 holds 3.0205. The slots that
    // the derived quantities read are then overwritten with plain values.
    auto& v = jet.v;
    v.PressionReference = kPref;
    for (int i = 1; i <= stations; ++i) {
        v.ensureStationCapacity(i);
        v.XStations[i] = 0.01 * i;
        v.DebitEnthalpieStations[i] = 1000.0 + i;
        v.PotentielStations[i] = -2.0 * i;
        for (int n = 1; n <= jet.N; ++n) {
            for (int s = 1; s <= V::NbSlots; ++s)
                if (jet::StoredSlots::keeps(s)) v.ChampStations(s, i, n) = s + 0.01 * i + 0.0001 * n;
            // The axial velocity is 10 and the velocity ratio is 0.001 n, which gives a radial
            // velocity of 0.01 n. The current density is 1000 n.
            v.ChampStations(V::SlotVitesseAxiale, i, n) = 10.0;
            v.ChampStations(V::SlotRapportVitesses, i, n) = 0.001 * n;
            v.ChampStations(V::SlotPression, i, n) = kPref;
            v.ChampStations(V::SlotDensiteCourant, i, n) = 1000.0 * n;
            v.ChampStations(V::SlotChaleurSpecifique, i, n) = 1000.0;
            // y grows by 1 mm per node from 0 at node 1, so node 1 sits on the axis.
            v.YStations(i, n) = 0.001 * (n - 1);
            v.MasseVolStations(i, n) = 0.5 * n;
            v.ViscositeStations(i, n) = 1e-5 * n;
            v.ConductiviteStations(i, n) = 0.1 * n;
            v.ConductiviteIntStations(i, n) = 0.2 * n;
            v.ViscositeTurbStations(i, n) = 1e-3 * n;
        }
    }
    // The cube takes its station count from this. The later case with NumStation = 0 yields a cube
    // with no station.
    v.NumStation = static_cast<std::int16_t>(stations);
}

// Maps profile point k (1..2N) to its node. The first half runs from node N in to the axis, the
// second half back out. With N = 7, k = 1 gives 7, k = 7 and 8 give 1, and k = 14 gives 7.
int nodeOf(int k, int N) {
    return k <= N ? N + 1 - k : k - N;
}

} // namespace

TEST(MarchDriverResults, BoundsAndTheZerosOfTheUnusedIndices) {
    DriverJet jet(7);
    fillStore(jet, 10);
    jet.v.PrepareResultats();
    const auto& r = jet.v.results;
    // The cube has 26 functions, the 10 filled stations and 2N = 14 profile points. The name list
    // holds 27 entries because index 0 is counted.
    EXPECT_EQ(r.NbFonctions(), 26);
    EXPECT_EQ(r.NbStations(), 10);
    EXPECT_EQ(r.NbPointsProfil(), 14);
    EXPECT_EQ(r.NomFonction.size(), 27u);
    const auto& c = r.CubeResultats;
    for (int q = 0; q <= 26; ++q)
        for (int i = 0; i <= 10; ++i)
            for (int k = 0; k <= 14; ++k) {
                // Index 0 of each dimension and functions 22 to 25 are never filled and must read
                // zero. Every entry, used or not, must be finite.
                const bool unused = q == 0 || i == 0 || k == 0 || (q >= 22 && q <= 25);
                if (unused) {
                    EXPECT_EQ(c(q, i, k), 0.0) << q << " " << i << " " << k;
                }
                EXPECT_TRUE(std::isfinite(c(q, i, k)));
            }
}

TEST(MarchDriverResults, TheSectionIsLaidAcrossTheAxisOnBothSides) {
    DriverJet jet(7);
    fillStore(jet, 3);
    jet.v.PrepareResultats();
    const auto& c = jet.v.results.CubeResultats;
    const int N = 7;
    for (int i = 1; i <= 3; ++i) {
        for (int k = 1; k <= 2 * N; ++k) {
            SCOPED_TRACE(k);
            const int n = nodeOf(k, N);
            EXPECT_EQ(c(1, i, k), 0.01 * i);
            // Function 2 is y, negative on the first half. At k = 3 with N = 7, node 5 gives
            // -0.004, and its mirror k = 12 gives +0.004.
            EXPECT_EQ(c(2, i, k), (k <= N ? -1.0 : 1.0) * 0.001 * (n - 1));
            EXPECT_EQ(c(jet::kFunctionEnthalpy, i, k), jet.v.ChampStations(V::SlotEnthalpie, i, n));
            EXPECT_EQ(c(jet::kFunctionTemperature, i, k), jet.v.ChampStations(V::SlotTemperature, i, n));
            EXPECT_EQ(c(jet::kFunctionProduct, i, k), jet.v.ChampStations(V::SlotProduit, i, n));
            EXPECT_EQ(c(jet::kFunctionMolecularViscosity, i, k), 1e-5 * n);     // molecular viscosity
            // Density times axial velocity: node 3 gives 1.5 × 10 = 15.
            EXPECT_EQ(c(jet::kFunctionMassFlux, i, k), 0.5 * n * 10.0);         // mass flux
            EXPECT_EQ(c(jet::kFunctionRadialVelocity, i, k), 0.001 * n * 10.0); // ratio x axial velocity
            EXPECT_EQ(c(jet::kFunctionPotential, i, k), -2.0 * i);
            EXPECT_EQ(c(jet::kFunctionConductivity, i, k), 0.1 * n);
            EXPECT_EQ(c(jet::kFunctionIntegralConductivity, i, k), 0.2 * n);
            EXPECT_EQ(c(jet::kFunctionDensity, i, k), 0.5 * n);
            EXPECT_EQ(c(jet::kFunctionTurbulentViscosity, i, k), 1e-3 * n);
            EXPECT_EQ(c(jet::kFunctionEnthalpyRate, i, k), 1000.0 + i);
            EXPECT_EQ(c(jet::kFunctionSpecificHeat, i, k), 1000.0);
            // The two points of each node hold the same values but for the sign of y.
            const int mirror = 2 * N + 1 - k;
            for (int q = jet::kFunctionY + 1; q <= jet::kFunctionLast; ++q)
                EXPECT_EQ(c(q, i, k), c(q, i, mirror)) << q;
            EXPECT_EQ(c(2, i, k), -c(2, i, mirror));
        }
    }
}

TEST(MarchDriverResults, CleanUpOfVelocityRatioPressureAndCurrentDensity) {
    DriverJet jet(5);
    fillStore(jet, 2);
    auto& v = jet.v;
    const struct {
        double ratio, pressure, current; // stored at node 3 of station 2
        double ratioKept, pressureKept, currentInCube;
    } cases[] = {
        {0.05, 2.0 * kPref, 2.5e7, 0.01, 1.1 * kPref, 10000.0},
        {-0.05, 0.5 * kPref, -2.5e7, -0.01, 0.9 * kPref, -25000.0},
        {0.004, 1.05 * kPref, 3.0e6, 0.004, 1.05 * kPref, 3000.0},
    };
    // The cases run one after another on the same store, each overwriting node 3 of station 2
    // before a fresh PrepareResultats. A ratio of 0.05 comes back as 0.01 and -0.05 as -0.01,
    // while 0.004 stays. Pressures of 2 and 0.5 times kPref come back as 1.1 and 0.9 times it,
    // while 1.05 stays.
    for (const auto& c : cases) {
        v.ChampStations(V::SlotRapportVitesses, 2, 3) = c.ratio;
        v.ChampStations(V::SlotPression, 2, 3) = c.pressure;
        v.ChampStations(V::SlotDensiteCourant, 2, 3) = c.current;
        v.ChampStations(V::SlotVitesseAxiale, 2, 3) = 40.0;
        v.PrepareResultats();
        // The kept values are written back into the store itself. The radial velocity slot is
        // rebuilt from the kept ratio, for example 0.01 × 40 = 0.4.
        EXPECT_EQ(v.ChampStations(V::SlotRapportVitesses, 2, 3), c.ratioKept);
        EXPECT_DOUBLE_EQ(v.ChampStations(V::SlotVitesseRadiale, 2, 3), c.ratioKept * 40.0);
        EXPECT_DOUBLE_EQ(v.ChampStations(V::SlotPression, 2, 3), c.pressureKept);
        const auto& cube = v.results.CubeResultats;
        for (const int k : {3, 8}) { // node 3 on both sides
            EXPECT_DOUBLE_EQ(cube(jet::kFunctionPressure, 2, k), c.pressureKept);
            EXPECT_DOUBLE_EQ(cube(jet::kFunctionRadialVelocity, 2, k), c.ratioKept * 40.0);
            // The expected cube values follow the table: -2.5e7 gives -25000 and 3e6 gives 3000,
            // while 2.5e7 is expected as 10000.
            EXPECT_DOUBLE_EQ(cube(jet::kFunctionCurrentDensity, 2, k), c.currentInCube);
        }
    }
}

TEST(MarchDriverResults, RadialVelocityIsClearedAtNodeOneOfStation27OnlyWhenItWasComputed) {
    {
        DriverJet jet(5, 26);
        fillStore(jet, 26);
        jet.v.PrepareResultats(); // no station 27: nothing written beyond the store
        EXPECT_EQ(jet.v.ChampStations.upper2(), 26);
        // With N = 5, point 5 is node 1. Its radial velocity of 0.001 × 10 stays nonzero at the
        // last stored station.
        EXPECT_NE(jet.v.results.CubeResultats(jet::kFunctionRadialVelocity, 26, 5), 0.0);
    }
    DriverJet jet(5);
    // With 30 stations, station 27 exists. Only its node-1 points, 5 and 6, lose the radial
    // velocity; node 2 and station 26 keep theirs.
    fillStore(jet, 30);
    jet.v.PrepareResultats();
    const auto& c = jet.v.results.CubeResultats;
    EXPECT_EQ(c(jet::kFunctionRadialVelocity, 27, 5), 0.0); // node 1
    EXPECT_EQ(c(jet::kFunctionRadialVelocity, 27, 6), 0.0);
    EXPECT_NE(c(jet::kFunctionRadialVelocity, 27, 4), 0.0); // node 2
    EXPECT_NE(c(jet::kFunctionRadialVelocity, 26, 5), 0.0);
}

// The march sums each node's time over its own steps, at each station's axial velocity, from the
// first station on; a still node adds no time.
TEST(MarchDriverResults, TransitTimeSummedOverTheMarchsSteps) {
    DriverJet jet(5);
    auto& v = jet.v;
    // x[s] is the position of station s. The loop starts at station 1, so x[0] is never read.
    const double x[] = {0.0, 0.001, 0.003, 0.006};
    for (int station = 1; station <= 3; ++station) {
        v.NumStation = static_cast<std::int16_t>(station);
        v.XStationCourante = x[station];
        for (int n = 1; n <= 5; ++n)
            v.F(V::SlotVitesseAxiale, n) = 10.0 * station;
        v.F(V::SlotVitesseAxiale, 2) = 0.0;
        v.accumulateTransitTime();
    }
    // Each step adds its length divided by the new station's axial velocity. Station 2 adds 0.002
    // / 20 = 1e-4 and station 3 adds 0.003 / 30 = 1e-4, for a total of 2e-4. Station 1, where the
    // march starts, adds nothing.
    EXPECT_NEAR(v.transitTime[1], 0.002 / 20.0 + 0.003 / 30.0, 1e-15);
    // Node 2 was held at zero velocity at every station.
    EXPECT_EQ(v.transitTime[2], 0.0);
    // Node 5 moved at 10 × station like the other nodes, yet it still gets no time.
    EXPECT_EQ(v.transitTime[5], 0.0); // the outermost node has no time
}

// The cube shows the time the store kept with each station, not one summed over the stored
// intervals; the outermost points have none.
TEST(MarchDriverResults, TransitTimeAsStoredWithEachStation) {
    DriverJet jet(5);
    fillStore(jet, 10);
    auto& v = jet.v;
    for (int i = 1; i <= 10; ++i)
        for (int n = 1; n <= 5; ++n)
            v.ChampStations(V::kSlotTransitTime, i, n) = 0.001 * i * n;
    // Station i, node n stores 0.001 i n, which differs from any sum over the steps between the
    // stations' x.
    v.PrepareResultats();
    const auto& c = v.results.CubeResultats;
    const int q = jet::kFunctionTransitTime;
    // With N = 5, points 5 and 6 are node 1 and points 4 and 7 are node 2. So the expected values
    // are 0.001 × 10 × 1 = 0.01 and 0.001 × 4 × 2 = 0.008.
    EXPECT_DOUBLE_EQ(c(q, 10, 5), 0.01); // node 1
    EXPECT_DOUBLE_EQ(c(q, 10, 6), 0.01);
    EXPECT_DOUBLE_EQ(c(q, 4, 4), 0.008); // node 2
    EXPECT_DOUBLE_EQ(c(q, 4, 7), 0.008);
    // Points 1 and 10 are node 5. They read zero although the store holds 0.05 there.
    EXPECT_EQ(c(q, 10, 1), 0.0);
    EXPECT_EQ(c(q, 10, 10), 0.0);
}

TEST(MarchDriverResults, PrandtlNumberCappedAndFiniteWithoutConduction) {
    DriverJet jet(5);
    fillStore(jet, 2);
    auto& v = jet.v;
    // node: 1 ordinary, 2 above the cap, 3 no conduction, 4 nothing at all
    const double mu[] = {0, 2e-5, 1.0, 2e-5, 0.0, 3e-5};
    const double lambda[] = {0, 0.08, 0.01, 0.0, 0.0, 0.1};
    // The expected value is viscosity times the specific heat 1000 over conductivity, so node 1
    // gives 2e-5 × 1000 / 0.08 = 0.25. Node 2 would give 1e5 and is capped at 100. Nodes 3 and 4,
    // with no conductivity, also read 100. Index 0 pads the arrays so that nodes index them
    // directly.
    const double expected[] = {0, 2e-5 * 1000.0 / 0.08, 100.0, 100.0, 100.0, 3e-5 * 1000.0 / 0.1};
    for (int n = 1; n <= 5; ++n) {
        v.ViscositeStations(2, n) = mu[n];
        v.ConductiviteStations(2, n) = lambda[n];
        v.ChampStations(V::SlotTurbulence2, 2, n) = 7.0 * n;
    }
    v.PrepareResultats();
    const auto& c = v.results.CubeResultats;
    const int q = jet::kFunctionPrandtl;
    // Points 2 to 9 cover nodes 4 down to 1 and back out. Node 5's points follow their own rule
    // below.
    for (int k = 2; k <= 9; ++k)
        EXPECT_DOUBLE_EQ(c(q, 2, k), expected[nodeOf(k, 5)]) << k;
    // The outermost points keep the second turbulence variable of node N.
    EXPECT_EQ(c(q, 2, 1), 35.0);
    // The value is 7 × 5 = 35, the turbulence value written at node 5.
    EXPECT_EQ(c(q, 2, 10), 35.0);
}

TEST(MarchDriverResults, CatalogueNamesFormatsAndUnits) {
    DriverJet jet(5);
    fillStore(jet, 1);
    // None of the entries checked below may take this title.
    jet.config.TitreVariable[V::SlotTurbulence2] = "DISSIPATION RATE";
    jet.v.PrepareResultats();
    const auto& r = jet.v.results;
    const struct {
        int q;
        const char *name, *format, *unit;
    } entries[] = {
        {0, "", "", ""},
        {1, "X AXIS", "0.000", " (m)"},
        {2, "Y AXIS", "0.000", " (m)"},
        {3, "AXIAL VELOCITY", " #####", " (m/s)"},
        {4, "STAGNATION ENTHALPY", "0.00E+0", " (J/kg)"},
        {5, "MOLECULAR VISCOSITY", "0.00000", " (kg/m.s)"},
        {6, "FUEL CONCENTRATION", "0.00", " "},
        {7, "MASSIC FLOW", "0.00", " (kg/m2.s)"},
        {8, "MOLECULAR PRANDTL", "0.00", "  "},
        {9, "ATMOSPHERE CONCENTRATION", "0.00", " "},
        {10, "TEMPERATURE", " #####", " (K)"},
        {11, "PRODUCT CONCENTRATION", "0.000", " "},
        {12, "RADIAL VELOCITY", " #0.00", " (m/s)"},
        {13, "ELECTRIC CURRENT DENSITY", "0.00E+0", " (kA/m2)"},
        {14, "ELECTRIC POTENTIAL", "0.00E+0", " (V)"},
        {15, "PRESSURE", "0.00E+0", " (Pa)"},
        {16, "HEAT CONDUCTIVITY", " #0.00###", " (J/K.m)"},
        {17, "INTEGRAL HEAT CONDUCTIVITY", " #0.00", " (J/K.m)"},
        {18, "GAS MASS DENSITY", "0.000", " (kg/m3)"},
        {19, "TURBULENT VISCOSITY", "0.00000", " (kg/m.s)"},
        {20, "ENTHALPY RATE", "####000.00", " (J/s)"},
        {21, "ISOCHRONES", "0.00E+0", " (s) "},
        {22, "KOLMOGOROW'S MICROSCALE", "0.00E-0", " (m)"},
        {23, "", "", ""},
        {25, "", "", ""},
        {26, "SPECIFIC HEAT", "#####00.00", " (J/kg.K)"},
    };
    // Entries 0, 23 and 25 are empty in name, format and unit alike.
    for (const auto& e : entries) {
        SCOPED_TRACE(e.q);
        EXPECT_EQ(r.NomFonction[e.q], e.name);
        EXPECT_EQ(r.FormatFonction[e.q], e.format);
        EXPECT_EQ(r.UniteFonction[e.q], e.unit);
    }
}

TEST(MarchDriverResults, QuantitiesOfferedByTheKindOfJet) {
    // These functions are offered in every case. Functions 0, 11 and 22 to 25 are offered in none
    // of the four.
    const std::set<int> common = {1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 15, 16, 17, 18, 19, 21, 26};
    const struct {
        std::int16_t torch, jetKind;
        std::set<int> own;
    } cases[] = {
        {1, 1, {13, 14}}, // plasma gun, electric arc
        {1, 0, {6, 20}},  // plasma gun, standard jet
        {0, 1, {6, 20}},  // flame
        {0, 0, {6, 20}},
    };
    // Only the plasma gun with an electric-arc jet trades functions 6 and 20 for 13 and 14. The
    // store is rebuilt for each case so that no flag carries over.
    for (const auto& c : cases) {
        DriverJet jet(5);
        fillStore(jet, 1);
        jet.v.torchTab = c.torch;
        jet.v.jetKindTab = c.jetKind;
        jet.v.PrepareResultats();
        for (int q = 0; q <= 26; ++q) {
            const bool offered = common.count(q) + c.own.count(q) > 0;
            EXPECT_EQ(jet.v.results.FonctionDisponible[q], offered ? jet::kTrue : jet::kFalse)
                << c.torch << c.jetKind << " q " << q;
        }
    }
}

TEST(MarchDriverResults, EachRunReplacesTheWholeCube) {
    DriverJet jet(5);
    fillStore(jet, 12);
    jet.v.PrepareResultats();
    EXPECT_EQ(jet.v.results.NbStations(), 12);

    // Sizing again and then filling fewer stations must shrink the cube to 4 stations rather than
    // keep 12.
    jet.v.DimensionneTableaux();
    fillStore(jet, 4);
    for (int n = 1; n <= 5; ++n)
        jet.v.ChampStations(V::SlotTemperature, 4, n) = 555.0;
    jet.v.PrepareResultats();
    EXPECT_EQ(jet.v.results.NbStations(), 4);
    // With N = 5, point 7 is node 2, which reads the 555 written at station 4.
    EXPECT_EQ(jet.v.results.CubeResultats(jet::kFunctionTemperature, 4, 7), 555.0);

    // A march stopped at its first station gives a cube with no station.
    jet.v.DimensionneTableaux();
    // A run with no station still gives 2N = 10 points and a filled catalogue.
    jet.v.NumStation = 0;
    jet.v.PrepareResultats();
    EXPECT_EQ(jet.v.results.NbStations(), 0);
    EXPECT_EQ(jet.v.results.NbPointsProfil(), 10);
    EXPECT_EQ(jet.v.results.NomFonction[1], "X AXIS");
}

TEST(MarchDriverResults, ACubeBuiltInThePreviousCubesBlockIsTheSameToTheBit) {
    DriverJet jet(5);
    fillStore(jet, 30);
    jet.v.PrepareResultats();
    // This copy is taken before the block is poisoned with NaN, and the next build must reproduce
    // it.
    const jet::ChampResultats fresh = jet.v.results;
    // The next run of that size fills this block again: nothing of what it holds may remain.
    auto& c = jet.v.results.CubeResultats;
    for (int q = 0; q <= c.upper1(); ++q)
        for (int i = 0; i <= c.upper2(); ++i)
            for (int k = 0; k <= c.upper3(); ++k)
                c(q, i, k) = std::nan("");
    const double* const block = c.address(0, 0, 0);
    jet.v.PrepareResultats();
    // The second build must reuse this very block, so any entry it fails to rewrite would still
    // hold NaN.
    ASSERT_EQ(c.address(0, 0, 0), block);
    // memcmp compares bits, so a leftover NaN, or -0.0 in place of 0.0, fails where == could not
    // tell the values apart.
    for (int q = 0; q <= c.upper1(); ++q)
        for (int i = 0; i <= c.upper2(); ++i)
            for (int k = 0; k <= c.upper3(); ++k)
                ASSERT_EQ(
                    std::memcmp(c.address(q, i, k), fresh.CubeResultats.address(q, i, k), sizeof(double)), 0)
                    << q << " " << i << " " << k;
}

// The next run is most often the same gun again: the store keeps its block and its stations when
// the cube is built, however many of them the run left unused.
TEST(MarchDriverResults, TheStoreKeepsItsBlockForTheNextRunWhenTheCubeIsBuilt) {
    DriverJet jet(7);
    const int upperBefore = jet.v.ChampStations.upper2();
    // The store starts far larger than ten stations plus the margin, so any trimming to fit the
    // run would show in its bound or its block address.
    ASSERT_GT(upperBefore, 4 * (10 + V::kStoredStationsMargin));
    const double* const block = jet.v.ChampStations.address(0, 0, 0);
    fillStore(jet, 10);
    jet.v.PrepareResultats();
    const auto& v = jet.v;
    // Building the cube leaves the store's bound, block and stored values as they were.
    EXPECT_EQ(v.ChampStations.upper2(), upperBefore);
    EXPECT_EQ(v.ChampStations.address(0, 0, 0), block);
    // XStations and the per-node stores keep one entry for each station index from 0 up to the
    // bound.
    EXPECT_EQ(v.XStations.size(), static_cast<std::size_t>(upperBefore) + 1);
    EXPECT_EQ(v.ConductiviteIntStations.upper1(), upperBefore);
    EXPECT_EQ(v.results.NbStations(), 10);
    for (int i = 1; i <= 10; ++i)
        for (int n = 1; n <= 7; ++n) {
            ASSERT_EQ(v.ChampStations(V::SlotTemperature, i, n), V::SlotTemperature + 0.01 * i + 0.0001 * n);
            ASSERT_EQ(v.ConductiviteIntStations(i, n), 0.2 * n);
        }
    EXPECT_EQ(v.XStations[10], 0.1);
}
