// Whole runs of the default plasma gun: stop codes, what a run leaves behind, and what it gives
// back.

#include "support/JetRig.h"
#include "support/ScriptedServices.h"
#include "support/VectorRegisters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

#ifdef TORVANE_VECTOR_STATE
using testsupport::fillUpperHalves;
using testsupport::upperHalvesInUse;
using testsupport::vectorStateReadable;
#endif

// The torch window's default plasma gun (7 mm nozzle, "H2-Ar 75%" in "AIR", 60 NL/mn, 32 kW,
// 57 %, 10 cm), accepted, on a solver of its own; fewer nodes per section keep the runs short.
class MarchDriverRun : public ::testing::Test, protected jetrig::JetRig {
  protected:
    void SetUp() override {
        torchSettings.TorchePlasma = jet::kTrue;
        jetrig::applyPlasmaNozzle(*this, 7.0);
        jetrig::acceptWindow(*this, jetrig::defaultPlasmaWindow());
        config.NbPoints = 41;
        services.messages.clear();
    }

    int messagesWith(const std::string& text) const {
        int count = 0;
        for (const auto& m : services.messages)
            count += m.prompt == text;
        return count;
    }

    testsupport::ScriptedServices services;
};

} // namespace

TEST_F(MarchDriverRun, TheDefaultPlasmaJetEndsOnTheSprayDistance) {
    const auto issue = v.CalculJet();
    EXPECT_EQ(issue.CodeArret, 2);
    EXPECT_EQ(messagesWith("Target not reached") + messagesWith("The computation stops") +
                  messagesWith("density turned negative"),
              0);
    ASSERT_GT(issue.NumStation, 10);
    EXPECT_EQ(issue.NumStation, v.NumStation);

    // Every station from 1 on is stored, in order along x, the last one on the spray distance.
    EXPECT_EQ(v.XStations[0], 0.0);
    for (int i = 2; i <= issue.NumStation; ++i)
        EXPECT_GT(v.XStations[i], v.XStations[i - 1]) << i;
    EXPECT_NEAR(v.XStations[issue.NumStation], 0.1, 1e-12);

    const auto& r = v.results;
    EXPECT_EQ(r.NbStations(), issue.NumStation);
    EXPECT_EQ(r.NbPointsProfil(), 82);
    for (int q = 0; q <= r.NbFonctions(); ++q)
        for (int i = 0; i <= r.NbStations(); ++i)
            for (int k = 0; k <= r.NbPointsProfil(); ++k)
                ASSERT_TRUE(std::isfinite(r.CubeResultats(q, i, k))) << q << " " << i << " " << k;
    // Nothing adds or removes energy: the excess enthalpy flow of the nozzle exit (about 18240 W)
    // crosses every station.
    for (int i = 0; i <= issue.NumStation; ++i)
        EXPECT_NEAR(v.DebitEnthalpieStations[i], 18240.0, 0.02 * 18240.0) << i;
    EXPECT_NEAR(v.DebitEnthalpieStations[issue.NumStation], v.DebitEnthalpieStations[1],
                1e-3 * v.DebitEnthalpieStations[1]);
    // On the axis the jet has cooled and slowed down by the spray distance.
    const int axis = 42;
    EXPECT_LT(r.CubeResultats(jet::kFunctionAxialVelocity, issue.NumStation, axis),
              r.CubeResultats(jet::kFunctionAxialVelocity, 1, axis));
    EXPECT_LT(r.CubeResultats(jet::kFunctionTemperature, issue.NumStation, axis),
              r.CubeResultats(jet::kFunctionTemperature, 1, axis));
}

// A density that turns negative during the march is told once: in the box of the stop when the
// mass flux then turns too (the grid's stop code 5), or at the end of a march that goes on. The next
// computation, clean, tells nothing of it.
TEST_F(MarchDriverRun, ANegativeDensityIsToldOnceAndNotByTheNextComputation) {
    constexpr int kNegativeAt = 20, kStopAt = 40; // stations
    for (const bool stops : {true, false}) {
        SCOPED_TRACE(stops ? "the march stops" : "the march goes on");
        int station = 0;
        double negativeX = -1.0, stopX = -1.0;
        v.stationStarting = [&] {
            ++station;
            if (station == kNegativeAt) {
                negativeX = v.XStationCourante;
                v.noteNegativeDensity(); // as the properties and the grid note it
            }
            if (stops && station == kStopAt) {
                stopX = v.XStationCourante;
                v.CodeArret = 5; // as the grid sets it
            }
        };
        services.messages.clear();
        const auto issue = v.CalculJet();
        v.stationStarting = nullptr;
        ASSERT_GE(station, kStopAt);
        EXPECT_EQ(issue.CodeArret, stops ? 5 : 2);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, jet::breakdownMessage(stops, negativeX, stopX));
        EXPECT_EQ(services.messages[0].style, ui::vbExclamation);

        services.messages.clear();
        EXPECT_EQ(v.CalculJet().CodeArret, 2);
        EXPECT_TRUE(services.messages.empty()) << services.messages[0].prompt;
    }
}

TEST_F(MarchDriverRun, OneConfigurationGivesOneJetAndTheInputsStayAsTheyWere) {
    const jet::ConfigSolveurRecord configBefore = config;
    const jet::ConditionsEntreeRecord streamsBefore = streams;
    const double pressureBefore = v.PressionReference;
    const double sigma = v.SigmaEpsilon;

    const jet::JetSetUp setUpBefore =
        jet::jetSetUp(v.torchTab, v.jetKindTab, torchSettings, config, streams, nozzle, distance);
    const auto first = v.CalculJet();
    const jet::ChampResultats results = v.results;
    // The results keep what they were computed from: the inputs as the run found them.
    ASSERT_TRUE(results.computedFrom.has_value());
    EXPECT_TRUE(jet::jetDifferences(setUpBefore, *results.computedFrom).empty());
    EXPECT_TRUE(jet::jetDifferences(*results.computedFrom, setUpBefore).empty());
    EXPECT_EQ(results.computedFrom->DistanceTir, distance);
    // And the gas tables and the nozzle that its flights read.
    ASSERT_TRUE(results.gasAndNozzle.has_value());
    EXPECT_EQ(results.gasAndNozzle->TablesGaz.TabT, tables.TabT);
    EXPECT_EQ(results.gasAndNozzle->TablesGaz.TabLambdaInt2, tables.TabLambdaInt2);
    EXPECT_EQ(results.gasAndNozzle->GeometrieTuyere.XENDExterne, nozzle.XENDExterne);
    EXPECT_EQ(results.gasAndNozzle->FrontieresSegments.TypesSegmentsE, segments.TypesSegmentsE);
    EXPECT_EQ(config.CpMelange, configBefore.CpMelange);
    EXPECT_EQ(config.VitesseFigee, configBefore.VitesseFigee);
    EXPECT_EQ(streams.TempFlux1, streamsBefore.TempFlux1);
    EXPECT_EQ(nozzle.DecalageXExterne, 0.0);
    EXPECT_EQ(v.PressionReference, pressureBefore);
    EXPECT_EQ(v.SigmaEpsilon, sigma);

    const auto second = v.CalculJet();
    EXPECT_EQ(second.NumStation, first.NumStation);
    EXPECT_EQ(second.CodeArret, first.CodeArret);
    const auto& c1 = results.CubeResultats;
    const auto& c2 = v.results.CubeResultats;
    for (int q = 1; q <= jet::kFunctionLast; ++q)
        for (int i = 1; i <= first.NumStation; ++i)
            for (int k = 1; k <= 82; ++k)
                ASSERT_EQ(c1(q, i, k), c2(q, i, k)) << q << " " << i << " " << k;
}

TEST_F(MarchDriverRun, AStoreLeftByARunOfAnotherSizeGivesTheSameJetToTheBit) {
    const auto fresh = v.CalculJet();
    const jet::ChampResultats results = v.results;
    // The store was sized for the stations the run keeps, not for many more.
    const int kept = fresh.NumStation + jet::Vortrun::kStoredStationsMargin;
    EXPECT_LE(v.ChampStations.upper2(), kept + kept / 2);
    EXPECT_EQ(v.XStations.size(), static_cast<std::size_t>(v.ChampStations.upper2()) + 1);
    EXPECT_EQ(v.MasseVolStations.upper1(), v.ChampStations.upper2());

    // The store keeps its block and what it holds: laid out for 31 nodes, then for 41 again.
    jetrig::JetRig other;
    other.torchSettings.TorchePlasma = jet::kTrue;
    jetrig::applyPlasmaNozzle(other, 7.0);
    jetrig::acceptWindow(other, jetrig::defaultPlasmaWindow());
    other.config.NbPoints = 31;
    other.v.CalculJet();
    other.config.NbPoints = 41;
    const auto after = other.v.CalculJet();
    // The next run starts with room for the stations of this one.
    other.v.DimensionneTableaux();
    EXPECT_GE(other.v.ChampStations.upper2(), after.NumStation);

    ASSERT_EQ(after.NumStation, fresh.NumStation);
    const auto& c1 = results.CubeResultats;
    const auto& c2 = other.v.results.CubeResultats;
    ASSERT_EQ(c2.upper3(), c1.upper3());
    for (int q = 0; q <= c1.upper1(); ++q)
        for (int i = 0; i <= c1.upper2(); ++i)
            for (int k = 0; k <= c1.upper3(); ++k)
                ASSERT_EQ(std::memcmp(c1.address(q, i, k), c2.address(q, i, k), sizeof(double)), 0)
                    << q << " " << i << " " << k;
}

TEST_F(MarchDriverRun, TheStationLimitEndsTheMarchWithResults) {
    config.NbStationsMax = 20;
    const auto issue = v.CalculJet();
    EXPECT_EQ(issue.CodeArret, 1);
    EXPECT_EQ(issue.NumStation, 20);
    ASSERT_EQ(messagesWith("Target not reached"), 1);
    for (const auto& m : services.messages) {
        if (m.prompt == "Target not reached") {
            EXPECT_EQ(m.style, ui::vbExclamation);
        }
    }
    EXPECT_EQ(v.results.NbStations(), 20);
    EXPECT_GT(v.XStations[20], v.XStations[19]);
    EXPECT_EQ(v.results.CubeResultats(jet::kFunctionX, 20, 1), v.XStations[20]);
}

TEST_F(MarchDriverRun, ReachingTheSprayDistanceAtTheStationLimitIsNoFailure) {
    const int stations = v.CalculJet().NumStation;
    config.NbStationsMax = static_cast<std::int16_t>(stations);
    services.messages.clear();
    const auto issue = v.CalculJet();
    EXPECT_EQ(issue.NumStation, stations);
    EXPECT_EQ(issue.CodeArret, 2);
    EXPECT_EQ(messagesWith("Target not reached"), 0);
}

TEST_F(MarchDriverRun, AnAbandonedRunKeepsThePreviousRunAndTheInputs) {
    const std::int16_t limit = config.NbStationsMax;
    config.NbStationsMax = 30;
    const auto first = v.CalculJet();
    ASSERT_EQ(first.CodeArret, 1);
    const jet::ChampResultats results = v.results;
    const double cp = config.CpMelange;
    config.NbStationsMax = limit;

    // Each way a run can be abandoned, and how to undo it.
    struct Abandon {
        const char* cause;
        std::function<void()> spoil, mend;
    };
    const auto axis = tables.TabT;
    const double lambda300 = tables.TabLambda2[1];
    const Abandon abandons[] = {
        {"sizes from a damaged gun file", [&] { config.NbPoints = 30000; }, [&] { config.NbPoints = 41; }},
        // Two equal temperatures in every interval of the table axis: no look-up can interpolate.
        {"a table look-up",
         [&] {
             for (std::size_t k = 2; k < tables.TabT.size(); ++k)
                 tables.TabT[k] = tables.TabT[1];
         },
         [&] { tables.TabT = axis; }},
        {"too little memory", [&] { v.physicalMemoryBytes = 2e6; }, [&] { v.physicalMemoryBytes = 0.0; }},
        // Every node at omega 1 (0 to the power 0): no cell has a width.
        {"a grid that puts the nodes together", [&] { config.PuissanceOmega = 0.0; },
         [&] { config.PuissanceOmega = 2.0; }},
        // The surroundings' heat conductivity at 300 K is no number: the march itself never reads
        // it, the stored stations do.
        {"a value that is no number", [&] { tables.TabLambda2[1] = std::nan(""); },
         [&] { tables.TabLambda2[1] = lambda300; }},
    };
    for (const Abandon& a : abandons) {
        SCOPED_TRACE(a.cause);
        services.messages.clear();
        a.spoil();
        EXPECT_THROW(v.CalculJet(), ui::OperationAbandoned);
        a.mend();
        EXPECT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(v.NumStation, first.NumStation);
        EXPECT_EQ(v.CodeArret, first.CodeArret);
        const auto& r = v.results;
        ASSERT_EQ(r.NbStations(), first.NumStation);
        EXPECT_EQ(r.NbPointsProfil(), results.NbPointsProfil());
        EXPECT_EQ(r.NomFonction, results.NomFonction);
        for (int i = 1; i <= first.NumStation; ++i)
            for (int k = 1; k <= r.NbPointsProfil(); ++k)
                ASSERT_EQ(r.CubeResultats(jet::kFunctionTemperature, i, k),
                          results.CubeResultats(jet::kFunctionTemperature, i, k))
                    << i << " " << k;
        // The kept results say what they were computed from, not the abandoned run's set-up.
        ASSERT_TRUE(r.computedFrom.has_value());
        EXPECT_EQ(jet::jetDifferences(*results.computedFrom, *r.computedFrom), std::vector<std::string>{});
        ASSERT_TRUE(r.gasAndNozzle.has_value());
        EXPECT_EQ(r.gasAndNozzle->TablesGaz.TabT, axis);
        EXPECT_EQ(r.gasAndNozzle->TablesGaz.TabLambda2[1], lambda300);
        EXPECT_EQ(config.CpMelange, cp);
    }
    EXPECT_EQ(v.CalculJet().CodeArret, 2);
}

TEST_F(MarchDriverRun, AValueThatIsNoNumberAbandonsTheRunWithAMessage) {
    tables.TabLambda2[1] = std::nan("");
    EXPECT_THROW(v.CalculJet(), ui::OperationAbandoned);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "Computation abandoned at station 1 (x = 2E-05 m): the jet's values are no longer numbers. The "
              "previous results are kept.");
    EXPECT_EQ(v.results.NbStations(), -1);
}

// A frozen velocity (forced by point symmetry) is not solved, but the walls still exchange heat and
// matter with the gas next to them.
TEST(MarchDriverFrozenVelocity, MarchesToTheSprayDistanceAlongTheNozzleWalls) {
    struct Case {
        const char* jet;
        bool flame;
        std::int16_t symmetry;
        std::int16_t model;
    };
    for (const Case c :
         {Case{"point symmetry, k-epsilon", false, 3, 5}, Case{"point symmetry, laminar", false, 3, 1},
          Case{"point symmetry, flame", true, 3, 5}, Case{"axial symmetry, frozen", false, 2, 5}}) {
        SCOPED_TRACE(c.jet);
        testsupport::ScriptedServices services;
        jetrig::JetRig rig;
        rig.torchSettings.TorchePlasma = c.flame ? jet::kFalse : jet::kTrue;
        if (c.flame)
            jetrig::applyDefaultFlameNozzle(rig);
        else
            jetrig::applyPlasmaNozzle(rig, 7.0);
        jetrig::acceptWindow(rig, c.flame ? jetrig::defaultFlameWindow() : jetrig::defaultPlasmaWindow());
        rig.config.NbPoints = 41;
        rig.config.TypeSymetrie = c.symmetry;
        rig.config.ModeleTurbulence = c.model;
        rig.config.VitesseFigee = jet::kTrue;

        const auto issue = rig.v.CalculJet();
        EXPECT_EQ(issue.CodeArret, 2);
        EXPECT_NEAR(rig.v.XStations[issue.NumStation], rig.distance, 1e-12);
        const auto& r = rig.v.results;
        for (int q = 0; q <= r.NbFonctions(); ++q)
            for (int i = 0; i <= r.NbStations(); ++i)
                for (int k = 0; k <= r.NbPointsProfil(); ++k)
                    ASSERT_TRUE(std::isfinite(r.CubeResultats(q, i, k))) << q << " " << i << " " << k;
    }
}

TEST_F(MarchDriverRun, ARunTooLargeForTheMachineIsRefusedBeforeItsMarch) {
    // 41 points and the stations 10 cm are expected to keep (about 480 of the limit of 1200): a
    // store of 31 and a cube of 27 planes of them, about 14 MB.
    config.NbStationsMax = 1200;
    v.physicalMemoryBytes = 20.0 * 1024 * 1024;
    EXPECT_THROW(v.CalculJet(), ui::OperationAbandoned);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "Not enough memory to compute this jet: it may need 14 MB, and this "
              "computer can give it 10 MB. Reduce Points Number per section or Max "
              "Iterations.");
    EXPECT_EQ(v.F.upper2(), -1); // nothing sized, nothing marched

    // Within the machine's means the same run is marched, to the spray distance or the station limit.
    v.physicalMemoryBytes = 40.0 * 1024 * 1024;
    const auto issue = v.CalculJet();
    EXPECT_TRUE(issue.CodeArret == 1 || issue.CodeArret == 2) << issue.CodeArret;
    EXPECT_GT(issue.NumStation, 100);
}

TEST_F(MarchDriverRun, TheMemoryEstimateCoversARunThatReachesItsStationLimit) {
    config.NbStationsMax = 60;
    const auto issue = v.CalculJet();
    ASSERT_EQ(issue.CodeArret, 1);
    // What the run holds at its end: the station store as it grew, and the cube.
    const double store = 8.0 * (static_cast<double>(v.ChampStations.upper1() + 1) + 6.0) *
                         (v.ChampStations.upper2() + 1) * (v.ChampStations.upper3() + 1);
    const auto& c = v.results.CubeResultats;
    const double cube = 8.0 * (c.upper1() + 1) * (c.upper2() + 1) * (c.upper3() + 1);
    const double estimate = jet::Vortrun::estimatedRunBytes(41, 60);
    EXPECT_GE(estimate, store + cube);
    EXPECT_LE(estimate, 1.2 * (store + cube));
}

#ifdef TORVANE_VECTOR_STATE
// A message shown midway through the march leaves the upper halves in use, and every scalar
// instruction of the stations after it would wait on them: the next station starts with them
// cleared.
TEST_F(MarchDriverRun, EachStationStartsWithTheUpperHalvesOfTheVectorRegistersCleared) {
    if (!vectorStateReadable()) GTEST_SKIP() << "the processor does not say which registers are in use";
    constexpr int kFilledAt = 20;
    int station = 0;
    bool filled = false, inUseAfter = true;
    v.stationStarting = [&] {
        ++station;
        if (station == kFilledAt) {
            fillUpperHalves();
            filled = upperHalvesInUse();
        } else if (station == kFilledAt + 1) {
            inUseAfter = upperHalvesInUse();
        }
    };
    const auto issue = v.CalculJet();
    v.stationStarting = nullptr;
    ASSERT_EQ(issue.CodeArret, 2);
    ASSERT_GT(station, kFilledAt);
    ASSERT_TRUE(filled);
    EXPECT_FALSE(inUseAfter);
}
#endif
