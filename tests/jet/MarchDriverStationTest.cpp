// Bookkeeping of a station: first-station check, balances, storage with gas properties, and the
// march's breakdown message.

#include "MarchDriverFixture.h"
#include "ui/Pi.h"

#include <gtest/gtest.h>

#include <cmath>

using marchtest::DriverJet;
using marchtest::linearLaw;
using marchtest::V;

// A negative density is noted where it first occurred in the run, without a box of its own: the
// march's one message of its breakdown says it, in the program's words and with what to change.
TEST(MarchDriverBreakdown, ANegativeDensityIsNotedOnceAndToldInOneMessage) {
    DriverJet jet;
    jet.v.XStationCourante = 0.0123;
    // Each call records XStationCourante only if no negative density has been noted yet, so this
    // second call at x = 0.02 leaves the first position, 0.0123, in place.
    jet.v.noteNegativeDensity();
    jet.v.XStationCourante = 0.02;
    jet.v.noteNegativeDensity();
    EXPECT_EQ(jet.v.negativeDensityAt, 0.0123);
    // Noting a negative density shows nothing; the text comes only from breakdownMessage, below.
    EXPECT_TRUE(jet.services.messages.empty());

    const std::string advice = "\nThe march cannot compute this jet soundly: change the flows, the nozzle or "
                               "burner, or the turbulence model, and compute again.";
    // The first argument true gives the text of a march stopped by a mass flux that is not
    // positive. Positions are given in metres and printed in millimetres, so 0.0305 becomes 30.5
    // mm and 0.0123 becomes 12.3 mm.
    EXPECT_EQ(jet::breakdownMessage(true, 0.0123, 0.0305),
              "The computation stops at x = 30.5 mm: the gas's axial mass flux is no longer positive there, "
              "its density having turned negative from x = 12.3 mm. The jet is kept up to that point." +
                  advice);
    // With no negative density noted (nullopt), the clause about the density is dropped and the
    // rest of the sentence is unchanged.
    EXPECT_EQ(jet::breakdownMessage(true, std::nullopt, 0.0305),
              "The computation stops at x = 30.5 mm: the gas's axial mass flux is no longer positive there. "
              "The jet is kept up to that point." +
                  advice);
    // With false the march did not stop, so the message warns only about the density, and the
    // third argument (0.1) appears nowhere in it.
    EXPECT_EQ(jet::breakdownMessage(false, 0.0123, 0.1),
              "The gas's density turned negative at x = 12.3 mm during the computation: the jet from there "
              "on may be wrong." +
                  advice);
}

TEST(MarchDriverFirstStation, PressureThatIsNotPositiveStopsTheMarch) {
    // Zero and a negative value are both not positive and must each stop the march.
    for (const double pressure : {0.0, -5.0}) {
        SCOPED_TRACE(pressure);
        DriverJet jet;
        jet.v.PressionReference = pressure;
        // A ratio that would otherwise fall back to 1.4 stays at -1 (checked below), which shows
        // that the pressure check stops the first station before the ratio is corrected.
        jet.v.RapportCpCv = -1.0;
        // A single hot fuel node at node 3 makes its viscosity the species-1 law at 1000 K, so the
        // check below can tell whether the viscosity was computed.
        jet.v.F(V::SlotTemperature, 3) = 1000.0;
        jet.v.F(V::SlotCombustible, 3) = 1.0;
        jet.v.PremierPassage();
        ASSERT_EQ(jet.services.messages.size(), 1u);
        EXPECT_EQ(jet.services.messages[0].prompt, "ERROR in computation");
        EXPECT_EQ(jet.services.messages[0].style, ui::vbCritical);
        EXPECT_EQ(jet.v.ArretMarche, jet::kTrue);
        EXPECT_EQ(jet.v.RapportCpCv, -1.0);
        // The viscosity is there for the first step, and nothing of the station is kept.
        EXPECT_NEAR(jet.v.ViscositeNoeuds[3], linearLaw(2, 1, 1000.0), 1e-15);
        // The station's enthalpy rate and the upstream copies stay zero: nothing of a stopped
        // first station is kept.
        EXPECT_EQ(jet.v.DebitEnthalpieStations[0], 0.0);
        EXPECT_EQ(jet.v.F(V::SlotVitesseAmont, 3), 0.0);
    }
}

TEST(MarchDriverFirstStation, RatioOfSpecificHeatsFallsBackTo14) {
    // Zero and negative ratios are replaced by 1.4, and a positive ratio such as 1.3 is kept as it
    // is.
    const struct { double given, kept; } cases[] = {{0.0, 1.4}, {-2.0, 1.4}, {1.3, 1.3}};
    for (const auto& c : cases) {
        DriverJet jet;
        jet.v.RapportCpCv = c.given;
        jet.v.ControlePremiereStation();
        EXPECT_EQ(jet.v.RapportCpCv, c.kept);
        // The fallback is silent: the march goes on and no message is shown.
        EXPECT_EQ(jet.v.ArretMarche, jet::kFalse);
        EXPECT_TRUE(jet.services.messages.empty());
    }
}

TEST(MarchDriverBalances, UpstreamCopiesAndEnthalpyRateOfTheInteriorCells) {
    DriverJet jet(7);
    auto& v = jet.v;
    v.NumStation = 3;
    v.storeSlot = 3;
    // The reaction enthalpy times the fuel fraction, 1000 x 0.1 J = 100 J, is taken off each
    // node's enthalpy in the balance.
    jet.config.EnthalpieReaction = 1000.0;
    v.EcartPsi = 0.5;
    v.PsiI = 0.2;
    v.PsiE = 0.7;
    v.EnthalpieFlux1 = 300.0;
    v.EnthalpieFlux4 = 100.0;
    double expected = 0.0;
    for (int J = 1; J <= 7; ++J) {
        v.F(V::SlotVitesseAxiale, J) = 10.0 * J;
        v.F(V::SlotEnthalpie, J) = 2000.0 + J;
        v.F(V::SlotCombustible, J) = 0.1 * J;
        v.F(V::SlotRapportVitesses, J) = 0.001 * J;
        v.F(V::SlotYInt, J) = 0.01 * J;
        v.F(V::SlotDensiteCourant, J) = 5.0 * J;
        v.LargeurCellules[J] = 0.2 + 0.01 * J;
        // Only the interior cells 2 to 6 enter the sum. For J = 2, for example, it adds (2002 -
        // 200) x 0.22 = 396.44.
        if (J >= 2 && J <= 6)
            expected += (2000.0 + J - 100.0 * J) * (0.2 + 0.01 * J); // kinetic energy already in H
    }
    // The cell sum is scaled by EcartPsi (0.5). The outer boundary term EnthalpieFlux4 x PsiE (100
    // x 0.7) is subtracted, the inner term EnthalpieFlux1 x PsiI (300 x 0.2) is added, and the
    // total is multiplied by 2 pi.
    expected = ui::kTwoPiTo14Places * (expected * 0.5 - 100.0 * 0.7 + 300.0 * 0.2);

    v.BilansIntegraux();

    for (int J = 1; J <= 7; ++J) {
        // All nodes 1 to 7, boundary nodes included, are copied into the upstream slots, not only
        // the interior cells.
        EXPECT_EQ(v.F(V::SlotVitesseAmont, J), 10.0 * J);
        EXPECT_EQ(v.F(V::SlotEnthalpieAmont, J), 2000.0 + J);
        EXPECT_EQ(v.F(V::SlotRapportVitessesAmont, J), 0.001 * J);
        EXPECT_EQ(v.F(V::SlotYIntAmont, J), 0.01 * J);
        EXPECT_EQ(v.F(V::SlotDensiteCourantAmont, J), 5.0 * J);
    }
    EXPECT_EQ(v.EcartPsiAmont, 0.5);
    // The rate is stored at index NumStation (3), and index 2 stays untouched.
    EXPECT_NEAR(v.DebitEnthalpieStations[3], expected, 1e-9 * std::abs(expected));
    EXPECT_EQ(v.DebitEnthalpieStations[2], 0.0);
}

TEST(MarchDriverStorage, StationZeroIsBalancedButNeverStored) {
    DriverJet jet;
    jet.v.NumStation = 0;
    jet.v.XStationCourante = 0.0;
    jet.v.EcartPsi = 1.0;
    for (int J = 1; J <= 7; ++J) {
        jet.v.F(V::SlotEnthalpie, J) = 1.0;
        jet.v.F(V::SlotTemperature, J) = 1000.0;
        jet.v.LargeurCellules[J] = 0.2;
    }
    jet.v.BilanStation();
    // Station zero still gets its enthalpy rate, while its densities and fields below stay zero.
    EXPECT_NE(jet.v.DebitEnthalpieStations[0], 0.0);
    for (int J = 0; J <= 7; ++J)
        EXPECT_EQ(jet.v.MasseVolStations(0, J), 0.0);
    EXPECT_EQ(jet.v.ChampStations(V::SlotEnthalpie, 0, 3), 0.0);
}

TEST(MarchDriverStorage, EveryNodeWithItsSlotsAndTheGasOfItsMixture) {
    DriverJet jet(7);
    auto& v = jet.v;
    v.NumStation = 2;
    v.storeSlot = 2;
    v.XStationCourante = 0.0125;
    struct NodeCase {
        double T, Y1, Y2, Y3;
    };
    // Inside the table, exactly on a row, below the first and above the last row (extended
    // along the end intervals), pure gases and an equal mixture.
    const NodeCase cases[] = {{1234.5, 0.2, 0.5, 0.3},  {2100.0, 1.0, 0.0, 0.0}, {150.0, 0.0, 1.0, 0.0},
                              {25000.0, 0.0, 0.0, 1.0}, {300.0, 0.5, 0.5, 0.0},  {19900.0, 0.3, 0.3, 0.3},
                              {5000.0, 0.1, 0.2, 0.3}};
    for (int J = 1; J <= 7; ++J) {
        const NodeCase& c = cases[J - 1];
        // Every slot gets a distinct value, 100 s + J, so a slot copied into the wrong place shows
        // up as a mismatch.
        for (int s = 1; s <= V::NbSlots; ++s)
            v.F(s, J) = 100.0 * s + J;
        v.F(V::SlotTemperature, J) = c.T;
        v.F(V::SlotCombustible, J) = c.Y1;
        v.F(V::SlotAtmosphere, J) = c.Y2;
        v.F(V::SlotProduit, J) = c.Y3;
        v.RayonNoeuds[J] = 0.001 * J;
        v.ViscositeNoeuds[J] = 1e-4 * J;
    }
    v.StockeStation();

    EXPECT_EQ(v.XStations[2], 0.0125);
    EXPECT_EQ(v.XStations[1], 0.0);
    for (int J = 1; J <= 7; ++J) {
        SCOPED_TRACE(J);
        const NodeCase& c = cases[J - 1];
        EXPECT_EQ(v.YStations(2, J), 0.001 * J);
        EXPECT_EQ(v.ViscositeTurbStations(2, J), 1e-4 * J);
        for (int s = 1; s <= V::NbSlots; ++s)
            if (jet::StoredSlots::keeps(s)) {
                EXPECT_EQ(v.ChampStations(s, 2, J), v.F(s, J)) << s;
            }
        // Viscosity (p = 2) and the two conductivities (p = 3, 4) are sums of the species laws at
        // the node temperature, each weighted by its mass fraction.
        const auto mix = [&](int p) {
            return c.Y1 * linearLaw(p, 1, c.T) + c.Y2 * linearLaw(p, 2, c.T) + c.Y3 * linearLaw(p, 3, c.T);
        };
        // Densities mix by their specific volumes, row by row, then along the temperature.
        const auto& t = jet.tables.TabT;
        int k = 1;
        // The interval search starts at row 1 and moves up while the next row is at or below T,
        // stopping at the last interval. So 150 K stays on the first interval with w < 0, and
        // 25000 K uses the last interval with w > 1.
        while (k < jet.tables.NbPointsTable - 1 && t[k + 1] <= c.T)
            ++k;
        const auto density = [&](int m) {
            // At each row the density is the harmonic mix 1 / sum(Y / rho), that is, the specific
            // volumes add by mass fraction.
            return 1.0 / (c.Y1 / linearLaw(1, 1, t[m]) + c.Y2 / linearLaw(1, 2, t[m]) +
                          c.Y3 / linearLaw(1, 3, t[m]));
        };
        const double w = (c.T - t[k]) / (t[k + 1] - t[k]);
        // The mixed row densities are interpolated linearly in temperature. Interpolating each
        // species first and mixing afterwards would give a different value.
        EXPECT_NEAR(v.MasseVolStations(2, J), density(k) * (1 - w) + density(k + 1) * w, 1e-12);
        EXPECT_NEAR(v.ViscositeStations(2, J), mix(2), 1e-12);
        EXPECT_NEAR(v.ConductiviteStations(2, J), mix(3), 1e-12);
        EXPECT_NEAR(v.ConductiviteIntStations(2, J), mix(4), 1e-12);
    }
    // Node 0 of every kept slot, slot 0 itself and the density at node 0 all stay zero.
    for (int s = 0; s <= V::NbSlots; ++s)
        if (jet::StoredSlots::keeps(s)) {
            EXPECT_EQ(v.ChampStations(s, 2, 0), 0.0) << s;
        }
    EXPECT_EQ(v.ChampStations(0, 2, 3), 0.0);
    EXPECT_EQ(v.MasseVolStations(2, 0), 0.0);
}

TEST(MarchDriverStorage, ANodeOnATableRowTakesThatRowExactly) {
    DriverJet jet(5);
    // A law that is not linear: only the row itself gives the value exactly.
    jet.tables.TabRho2 = jetrig::tableRow([](double t) { return 1e6 / (t * t); });
    jet.v.NumStation = 1;
    jet.v.storeSlot = 1;
    for (int J = 1; J <= 5; ++J) {
        jet.v.F(V::SlotTemperature, J) = jetrig::kStandardAxis.temperature(10);
        jet.v.F(V::SlotAtmosphere, J) = 1.0;
    }
    jet.v.StockeStation();
    // TabRho2 is used because every node is pure atmosphere (Y2 = 1).
    EXPECT_DOUBLE_EQ(jet.v.MasseVolStations(1, 2), jet.tables.TabRho2[10]);
}

TEST(MarchDriverStorage, TheStepsLookUpServesOnlyTheNodesStillAtTheTemperatureAndMixtureLookedUp) {
    // A node changed between the properties and the store or the viscosity (a wall, the boundary
    // conditions) must be looked up again: the step's look-up and a fresh one give the same bits.
    DriverJet jet(6);
    auto& v = jet.v;
    jet.tables.TabH1 = jetrig::tableRow([](double t) { return 1.2e3 * t + 0.1 * t * t; });
    jet.tables.TabH2 = jetrig::tableRow([](double t) { return 1.0e3 * t; });
    jet.tables.TabH3 = jetrig::tableRow([](double t) { return 1.5e3 * t + 0.05 * t * t; });
    jet.tables.TabSigmaFlux2 = jetrig::tableRow([](double t) { return 0.5 * t; });
    v.PressionReference = V::kStartReferencePressure;
    v.TempMinimale = 300.0;
    for (int J = 1; J <= 6; ++J) {
        v.F(V::SlotVitesseAxiale, J) = 10.0 * J;
        v.F(V::SlotCombustible, J) = 0.15 * J;
        v.F(V::SlotPhi, J) = 0.1;
        v.F(V::SlotEnthalpie, J) = 2.0e6 * J;
    }
    // As within a run.
    v.risingTables = {true, v.temperaturesRising(), v.enthalpiesRising()};
    v.ProprietesEnthalpie();
    // Nodes 2 to 5 are each changed in one way after the look-up; nodes 1 and 6 are left as they
    // were looked up.
    v.F(V::SlotTemperature, 2) *= 1.7;                                            // another interval
    v.F(V::SlotTemperature, 3) = std::nextafter(v.F(V::SlotTemperature, 3), 1e9); // other weights
    v.F(V::SlotAtmosphere, 4) *= 0.5;                                             // another mixture
    v.F(V::SlotProduit, 5) = std::nextafter(v.F(V::SlotProduit, 5), 1.0);
    v.NumStation = 2;
    v.storeSlot = 2;
    v.StockeStation();
    v.ViscositeLaminaire();
    // The viscosities are copied here because the second pass overwrites ViscositeNoeuds.
    const std::vector<double> viscosities(v.ViscositeNoeuds.begin(), v.ViscositeNoeuds.end());

    // Clearing nodeLookUps forces fresh look-ups for slot 3. Equal bits in both slots then show
    // that the first pass did not reuse a look-up for any changed node.
    v.nodeLookUps.clear();
    v.storeSlot = 3;
    v.StockeStation();
    v.ViscositeLaminaire();
    for (int J = 1; J <= 6; ++J) {
        SCOPED_TRACE(J);
        EXPECT_EQ(viscosities[J], v.ViscositeNoeuds[J]);
        EXPECT_EQ(v.MasseVolStations(2, J), v.MasseVolStations(3, J));
        EXPECT_EQ(v.ViscositeStations(2, J), v.ViscositeStations(3, J));
        EXPECT_EQ(v.ConductiviteStations(2, J), v.ConductiviteStations(3, J));
        EXPECT_EQ(v.ConductiviteIntStations(2, J), v.ConductiviteIntStations(3, J));
    }
}

TEST(MarchDriverStorage, TheStoreGrowsWithTheStationsAndKeepsThemAll) {
    DriverJet jet(5, 300);
    auto& v = jet.v;
    // A 10 mm distance keeps the planned store small (under 100 stations), so 300 stations must
    // make it grow several times.
    jet.distance = 0.01; // 10 steps of 1 mm
    v.storeEveryStation = true;
    v.DimensionneTableaux();
    EXPECT_GE(v.ChampStations.upper2(), v.plannedStoreStations());
    EXPECT_LT(v.ChampStations.upper2(), 100);
    for (int i = 1; i <= 300; ++i) {
        v.NumStation = static_cast<std::int16_t>(i);
        v.storeSlot = i;
        v.XStationCourante = 0.001 * i;
        for (int J = 1; J <= 5; ++J) {
            v.F(V::SlotVitesseAxiale, J) = i + 0.1 * J;
            v.F(V::SlotTemperature, J) = 300.0 + i;
            v.F(V::SlotCombustible, J) = 1.0;
            v.RayonNoeuds[J] = i * J;
        }
        v.BilanStation();
    }
    // The store ends at exactly 300 stations, and every earlier station must survive each growth.
    EXPECT_EQ(v.ChampStations.upper2(), 300);
    EXPECT_EQ(v.YStations.upper1(), 300);
    // Station vectors are indexed from 0, so 300 stations take 301 entries.
    EXPECT_EQ(v.XStations.size(), 301u);
    EXPECT_EQ(v.PotentielStations.size(), 301u);
    for (int i = 1; i <= 300; ++i) {
        EXPECT_EQ(v.XStations[i], 0.001 * i);
        EXPECT_EQ(v.ChampStations(V::SlotVitesseAxiale, i, 4), i + 0.4);
        EXPECT_EQ(v.YStations(i, 5), 5.0 * i);
        // The nodes are pure fuel, so the density is the species-1 law at 300 + i.
        EXPECT_NEAR(v.MasseVolStations(i, 2), linearLaw(1, 1, 300.0 + i), 1e-12);
    }
}

TEST(MarchDriverStorage, TablesThatCannotBeReadAbandonTheComputation) {
    DriverJet jet(5);
    jet.v.NumStation = 1;
    // Cutting TabMu3 to 10 entries makes the spline reject its abscissas: a message is shown and
    // OperationAbandoned is thrown.
    jet.tables.TabMu3.resize(10);
    EXPECT_THROW(jet.v.StockeStation(), ui::OperationAbandoned);
    ASSERT_EQ(jet.services.messages.size(), 1u);
    EXPECT_EQ(jet.services.messages[0].prompt, "bad xa input in splint");
}

TEST(MarchDriverStorage, TheNextRunTakesTheBlockTheStoreGrewIntoBeforeItGrowsByHalf) {
    DriverJet jet(5, 1000);
    auto& v = jet.v;
    jet.distance = 0.01;
    v.DimensionneTableaux();
    const int planned = v.ChampStations.upper2();
    v.ensureStationCapacity(planned + 1);
    const int grown = v.ChampStations.upper2();
    // Growth adds half plus one in integer division; a planned 40 would become 61.
    ASSERT_EQ(grown, planned + planned / 2 + 1);
    const double* const block = v.ChampStations.address(0, 0, 0);
    // When DimensionneTableaux runs again, it keeps the grown block at the same address rather
    // than shrinking back to the plan.
    v.DimensionneTableaux(); // the block grown is kept, whole
    EXPECT_EQ(v.ChampStations.upper2(), grown);
    EXPECT_EQ(v.ChampStations.address(0, 0, 0), block);
    EXPECT_EQ(v.XStations.size(), static_cast<std::size_t>(grown) + 1);
    EXPECT_EQ(v.MasseVolStations.upper1(), grown);
    v.ensureStationCapacity(grown + 1);
    // The next growth starts from the grown size, again adding grown / 2 + 1, and the per-node
    // station arrays follow it.
    EXPECT_EQ(v.ChampStations.upper2(), grown + grown / 2 + 1);
    EXPECT_EQ(v.MasseVolStations.upper1(), grown + grown / 2 + 1);
}
