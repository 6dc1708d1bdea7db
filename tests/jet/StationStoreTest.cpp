// What the station store keeps of a march: the stations that the field needs, each as the march
// computed it, within the station limit of old gun files; the memory check before a run; a jet
// that never leaves the nozzle exit.

#include "MarchDriverFixture.h"
#include "support/JetRig.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

struct StoreCase {
    const char* jet;
    int maxStations; // in the results of the default 200 nodes per section
    void (*accept)(jetrig::JetRig&);
};

void plasmaGun(jetrig::JetRig& rig) {
    rig.torchSettings.TorchePlasma = jet::kTrue;
    jetrig::applyPlasmaNozzle(rig, 7.0);
    jetrig::acceptWindow(rig, jetrig::defaultPlasmaWindow());
}

// The flame of the program's start-up: "éthylène" and "O2 100%", 10 and 30 NL/mn, 50 cm.
void startUpFlame(jetrig::JetRig& rig) {
    rig.torchSettings.TorchePlasma = jet::kFalse;
    jetrig::applyDefaultFlameNozzle(rig);
    jetrig::acceptWindow(rig, jetrig::defaultFlameWindow());
}

// The same flame at 15 cm, where its field is kept with the shorter spacing of its first
// centimetres.
void startUpFlameAt15Cm(jetrig::JetRig& rig) {
    rig.torchSettings.TorchePlasma = jet::kFalse;
    jetrig::applyDefaultFlameNozzle(rig);
    setup::TorchWindowValues w = jetrig::defaultFlameWindow();
    w.Flame.Fdistance = 15.0;
    jetrig::acceptWindow(rig, w);
}

// A wide acetylene burner, as a flame sprayer runs it: "acétylène" and "O2 100%", 40 and 100 NL/mn
// through 7 mm, 50 cm.
void acetyleneBurner(jetrig::JetRig& rig) {
    jetrig::acceptWindow(rig, jetrig::burnerWindow(rig, "acétylène", 40.0, 100.0, 7.0));
}

// Quantity q at node k's point of every station of `all`, linear between the stations of `kept`
// around its abscissa, in `step` (called with the two stations and the weight of the second).
template <class Step>
void alongEveryStation(const jet::ChampResultats& kept, const jet::ChampResultats& all, Step step) {
    int i = 1;
    for (int j = 1; j <= all.NbStations(); ++j) {
        const double x = all.CubeResultats(jet::kFunctionX, j, 1);
        while (i < kept.NbStations() - 1 && kept.CubeResultats(jet::kFunctionX, i + 1, 1) < x)
            ++i;
        const double x0 = kept.CubeResultats(jet::kFunctionX, i, 1),
                     x1 = kept.CubeResultats(jet::kFunctionX, i + 1, 1);
        step(j, i, x1 > x0 ? (x - x0) / (x1 - x0) : 0.0);
    }
}

double extreme(const jet::ChampResultats& r, int q, bool largest) {
    double e = largest ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    for (int i = 1; i <= r.NbStations(); ++i)
        for (int k = 1; k <= r.NbPointsProfil(); ++k)
            e = largest ? std::max(e, r.CubeResultats(q, i, k)) : std::min(e, r.CubeResultats(q, i, k));
    return e;
}

} // namespace

// The gun files written so far hold a station limit of 1200: each default jet reaches its spray
// distance within it, and its stored field is the field of the same run keeping every station.
TEST(StationStore, DefaultJetsReachTheirTargetWithinOldGunFilesAndKeepTheFieldOfEveryStation) {
    const StoreCase cases[] = {{"plasma gun", 480, plasmaGun},
                               {"start-up flame", 600, startUpFlame},
                               {"start-up flame at 15 cm", 400, startUpFlameAt15Cm},
                               {"acetylene burner", 600, acetyleneBurner}};
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.jet);
        testsupport::ScriptedServices services;
        jetrig::JetRig rig;
        c.accept(rig);
        services.messages.clear(); // the nozzle exit's own warnings
        rig.config.NbStationsMax = 1200;
        const auto issue = rig.v.CalculJet();
        ASSERT_EQ(issue.CodeArret, 2);
        EXPECT_TRUE(services.messages.empty());
        const jet::ChampResultats kept = rig.v.results;
        EXPECT_LE(kept.NbStations(), c.maxStations);
        EXPECT_EQ(kept.CubeResultats(jet::kFunctionX, kept.NbStations(), 1), rig.distance);

        rig.v.storeEveryStation = true;
        rig.config.NbStationsMax = jet::Vortrun::kMaxMarchSteps;
        rig.v.physicalMemoryBytes = 1e15; // the check sizes for every station the march may take
        const auto everyStation = rig.v.CalculJet();
        ASSERT_EQ(everyStation.CodeArret, 2);
        EXPECT_EQ(everyStation.NbPas, issue.NbPas);
        const jet::ChampResultats& all = rig.v.results;
        ASSERT_EQ(all.NbStations(), issue.NbPas);

        // Every stored station is a computed one with its own values: the start-up's stations at the
        // nozzle exit, the imposed abscissas and the last one among them.
        const int N = kept.NbPointsProfil() / 2;
        int j = 1;
        for (int i = 1; i <= kept.NbStations(); ++i) {
            while (j <= all.NbStations() &&
                   all.CubeResultats(jet::kFunctionX, j, 1) < kept.CubeResultats(jet::kFunctionX, i, 1))
                ++j;
            ASSERT_LE(j, all.NbStations()) << i;
            ASSERT_EQ(all.CubeResultats(jet::kFunctionX, j, 1), kept.CubeResultats(jet::kFunctionX, i, 1))
                << i;
            if (i <= jet::Vortrun::kStartUpStations) {
                EXPECT_EQ(i, j);
            }
            // The transit time too: both sum the same steps.
            for (const int q :
                 {jet::kFunctionAxialVelocity, jet::kFunctionTemperature, jet::kFunctionTransitTime})
                for (int k = 1; k <= 2 * N; ++k)
                    ASSERT_EQ(kept.CubeResultats(q, i, k), all.CubeResultats(q, j, k))
                        << q << " " << i << " " << k;
        }
        for (const double imposed : {0.05, 0.08, 0.1}) {
            if (imposed > rig.distance) continue;
            bool stored = false;
            for (int i = 1; i <= kept.NbStations(); ++i)
                stored = stored || kept.CubeResultats(jet::kFunctionX, i, 1) == imposed;
            EXPECT_TRUE(stored) << imposed;
        }
        // No stored interval is a sliver of its neighbours, but the step past a segment's start (a
        // duct's exit) and the one across which the axis's specific heat steps (the tables give it
        // by intervals of temperature): there both ends are needed.
        const auto interval = [&kept](int i) {
            return kept.CubeResultats(jet::kFunctionX, i + 1, 1) - kept.CubeResultats(jet::kFunctionX, i, 1);
        };
        const auto requiredStep = [&](int i) {
            const double x = kept.CubeResultats(jet::kFunctionX, i, 1);
            for (int k = 1; k <= 4; ++k)
                if (x == rig.segments.AbscisseSegmentE[k] || x == rig.segments.AbscisseSegmentI[k])
                    return true;
            const double before = kept.CubeResultats(jet::kFunctionSpecificHeat, i, N + 1);
            return std::abs(kept.CubeResultats(jet::kFunctionSpecificHeat, i + 1, N + 1) - before) >
                   0.01 * before;
        };
        for (int i = 2; i < kept.NbStations() - 1; ++i) {
            if (!requiredStep(i)) {
                EXPECT_GE(interval(i), 0.5 * std::min(interval(i - 1), interval(i + 1))) << i;
            }
        }

        // Linear between the stored stations, the axis is that of every station; the colour map's
        // extremes are the same.
        for (const double x : {0.02, 0.04, 0.06, 0.1})
            for (const int q : {jet::kFunctionAxialVelocity, jet::kFunctionTemperature}) {
                const double reference = jetrig::axisValueAt(all, q, x);
                EXPECT_NEAR(jetrig::axisValueAt(kept, q, x), reference, 0.005 * std::abs(reference))
                    << "quantity " << q << " at x = " << x;
            }
        for (const int q : {jet::kFunctionAxialVelocity, jet::kFunctionTemperature})
            for (const bool largest : {false, true}) {
                const double reference = extreme(all, q, largest);
                EXPECT_NEAR(extreme(kept, q, largest), reference, 0.005 * std::abs(reference)) << q;
            }

        // Every quantity offered: its colour map's extremes within 0.5 % of its range, and its axis,
        // linear between the stored stations, within 1 % of every station's value (or of a hundredth
        // of the quantity's largest magnitude, where the value is smaller).
        const int axis = N + 1;
        for (int q = 1; q <= all.NbFonctions(); ++q) {
            if (all.FonctionDisponible[q] != jet::kTrue) continue;
            SCOPED_TRACE(all.NomFonction[q]);
            const double low = extreme(all, q, false), high = extreme(all, q, true);
            EXPECT_NEAR(extreme(kept, q, false), low, 0.005 * (high - low));
            EXPECT_NEAR(extreme(kept, q, true), high, 0.005 * (high - low));
            const double valueFloor = 0.01 * std::max(std::abs(low), std::abs(high));
            double worst = 0.0, xWorst = 0.0;
            alongEveryStation(kept, all, [&](int j, int i, double t) {
                const double value =
                    kept.CubeResultats(q, i, axis) * (1.0 - t) + kept.CubeResultats(q, i + 1, axis) * t;
                const double reference = all.CubeResultats(q, j, axis);
                const double gap = std::abs(value - reference) / std::max(std::abs(reference), valueFloor);
                if (!(gap <= worst)) worst = gap, xWorst = all.CubeResultats(jet::kFunctionX, j, 1);
            });
            EXPECT_LE(worst, 0.01) << "at x = " << xWorst;
        }
        // Across the section, the axial velocity and the temperature are kept wherever a node has
        // changed by the change criterion's fraction of the section's largest value: linear between
        // the stored stations they miss no station by more than twice that (the step that crossed it).
        for (const int q : {jet::kFunctionAxialVelocity, jet::kFunctionTemperature}) {
            double worst = 0.0, xWorst = 0.0;
            alongEveryStation(kept, all, [&](int j, int i, double t) {
                double peak = 0.0, gap = 0.0;
                for (int k = axis; k <= 2 * N; ++k) {
                    peak = std::max(peak, std::abs(all.CubeResultats(q, j, k)));
                    const double value =
                        kept.CubeResultats(q, i, k) * (1.0 - t) + kept.CubeResultats(q, i + 1, k) * t;
                    gap = std::max(gap, std::abs(value - all.CubeResultats(q, j, k)));
                }
                if (gap / peak > worst) worst = gap / peak, xWorst = all.CubeResultats(jet::kFunctionX, j, 1);
            });
            EXPECT_LE(worst, 2.0 * rig.v.storeChangeFraction) << q << " at x = " << xWorst;
        }
    }
}

// Every value of every slot is checked as it is stored: one that is no finite number ends the run
// instead of reaching the results.
TEST(StationStore, ANonFiniteValueInAnySlotIsNeverStored) {
    for (int s = 1; s <= jet::Vortrun::NbSlots; ++s) {
        SCOPED_TRACE(s);
        marchtest::DriverJet jet(5);
        auto& v = jet.v;
        v.NumStation = 2;
        v.storeSlot = 2;
        v.XStationCourante = 0.01;
        for (int n = 1; n <= 5; ++n) {
            v.F(jet::Vortrun::SlotTemperature, n) = 1000.0;
            v.F(jet::Vortrun::SlotAtmosphere, n) = 1.0;
        }
        v.F(s, 3) = std::numeric_limits<double>::quiet_NaN();
        EXPECT_THROW(v.StockeStation(), ui::OperationAbandoned);
    }
}

// A run that meets a jet with no end of steps stops at the march's own bound, keeps what it
// computed, and says what to change.
TEST(StationStore, TheMarchStopsAtItsOwnBoundAndSaysWhatToChange) {
    testsupport::ScriptedServices services;
    jetrig::JetRig rig;
    plasmaGun(rig);
    rig.config.NbPoints = 7;
    // A free jet from the exit: seven nodes need fit no nozzle's wall.
    rig.segments.TypesSegmentsE[1] = jet::kCodeLibre;
    rig.v.PasMaximal = 1e-8; // 32000 steps go 0.3 mm
    const auto issue = rig.v.CalculJet();
    EXPECT_EQ(issue.CodeArret, 1);
    EXPECT_EQ(issue.NbPas, jet::Vortrun::kMaxMarchSteps);
    ASSERT_EQ(services.messages.size(), 1u);
    const std::string& prompt = services.messages[0].prompt;
    EXPECT_EQ(prompt.rfind("Target not reached: the march stopped after 32000 steps, at x = ", 0), 0u)
        << prompt;
    EXPECT_NE(prompt.find("Shorten the spray distance"), std::string::npos) << prompt;
    const auto& r = rig.v.results;
    ASSERT_EQ(r.NbStations(), issue.NumStation);
    EXPECT_EQ(r.CubeResultats(jet::kFunctionX, r.NbStations(), 1), rig.v.XStationCourante);
    EXPECT_LT(rig.v.XStationCourante, rig.distance);
}

// The check before a run sizes it for the stations its spray distance is expected to keep, not for
// the station limit: runs that need under 1 GB, even of 2000 nodes per section or with the largest
// station limit, are taken on a machine of 2 GB (which gives a run half its memory); one that
// cannot be held is refused before anything is sized, with what it needs and what the machine has.
TEST(StationStore, TheMemoryCheckTakesWhatTheSprayDistanceKeeps) {
    constexpr double kGigabyte = 1024.0 * 1024 * 1024;
    const struct {
        const char* run;
        void (*accept)(jetrig::JetRig&);
        int nodes;
        double distance; // m
        int stationLimit;
        double physicalBytes;
        const char* refusal; // nullptr: taken
    } cases[] = {
        {"plasma, 200 nodes", plasmaGun, 200, 0.5, 1200, 2 * kGigabyte, nullptr},
        {"plasma, 2000 nodes", plasmaGun, 2000, 0.5, 1200, 2 * kGigabyte, nullptr},
        {"plasma, 200 nodes, largest station limit", plasmaGun, 200, 0.5, 32767, 2 * kGigabyte, nullptr},
        {"flame, 200 nodes", startUpFlame, 200, 0.5, 1200, 2 * kGigabyte, nullptr},
        {"flame, 2000 nodes", startUpFlame, 2000, 0.5, 1200, 2 * kGigabyte, nullptr},
        {"plasma, 2000 nodes, 1 GB", plasmaGun, 2000, 0.5, 1200, kGigabyte,
         "Not enough memory to compute this jet: it may need 950 MB, and this computer can give it 512 MB. "
         "Reduce Points Number per section or Max Iterations."},
        {"plasma, 200 nodes, 64 MB", plasmaGun, 200, 0.1, 1200, 64.0 * 1024 * 1024,
         "Not enough memory to compute this jet: it may need 67 MB, and this computer can give it 32 MB. "
         "Reduce Points Number per section or Max Iterations."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        testsupport::ScriptedServices services;
        jetrig::JetRig rig;
        c.accept(rig);
        services.messages.clear(); // the nozzle exit's own warnings
        rig.config.NbPoints = static_cast<std::int16_t>(c.nodes);
        rig.config.NbStationsMax = static_cast<std::int16_t>(c.stationLimit);
        rig.distance = c.distance;
        rig.v.physicalMemoryBytes = c.physicalBytes;
        if (c.refusal) {
            EXPECT_THROW(rig.v.DimensionneTableaux(), ui::OperationAbandoned);
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].prompt, c.refusal);
            EXPECT_EQ(rig.v.F.upper2(), -1); // nothing sized
        } else {
            EXPECT_NO_THROW(rig.v.DimensionneTableaux());
            EXPECT_TRUE(services.messages.empty());
        }
    }
}

// A first run finds its store large enough for what it keeps, and not much larger:
// the estimate follows the store's own rule, at every spray distance.
TEST(StationStore, AFirstRunKeepsItsStationsInTheStoreSizedForItsDistance) {
    const struct {
        const char* jet;
        void (*accept)(jetrig::JetRig&);
        double distance; // m
    } cases[] = {{"plasma", plasmaGun, 0.1},    {"plasma", plasmaGun, 0.5},   {"plasma", plasmaGun, 1.0},
                 {"flame", startUpFlame, 0.15}, {"flame", startUpFlame, 0.5}, {"flame", startUpFlame, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.jet) + " at " + std::to_string(c.distance) + " m");
        testsupport::ScriptedServices services;
        jetrig::JetRig rig;
        c.accept(rig);
        rig.config.NbPoints = 41;
        rig.distance = c.distance;
        const int planned = rig.v.plannedStoreStations();
        const auto issue = rig.v.CalculJet();
        ASSERT_EQ(issue.CodeArret, 2);
        EXPECT_EQ(rig.v.ChampStations.upper2(), planned); // never grown
        EXPECT_GE(issue.NumStation, 0.6 * planned);
    }
}

// Runs of one gun again, at the same spray distance or going back and forth between two, keep the
// store's block and reuse it whole: no run after the first of each distance takes fresh memory
// for it, and each gives the results of its first run. A value left in an element that no run
// writes stays only where the block stays.
TEST(StationStore, RunsAgainKeepTheStoreBlock) {
    const struct {
        const char* jet;
        void (*accept)(jetrig::JetRig&);
        std::vector<double> distances; // m, in turn
    } cases[] = {{"plasma, same distance", plasmaGun, {1.0, 1.0, 1.0}},
                 {"plasma, back and forth", plasmaGun, {0.1, 1.0, 0.1, 1.0, 0.1}},
                 {"flame, back and forth", startUpFlame, {0.15, 1.0, 0.15, 1.0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        testsupport::ScriptedServices services;
        jetrig::JetRig rig;
        c.accept(rig);
        rig.config.NbPoints = 41;
        std::vector<std::pair<double, jet::ChampResultats>> first; // each distance's first run
        int largest = 0;
        for (const double distance : c.distances) {
            SCOPED_TRACE(distance);
            rig.distance = distance;
            const auto issue = rig.v.CalculJet();
            ASSERT_EQ(issue.CodeArret, 2);
            const auto same = std::find_if(first.begin(), first.end(),
                                           [distance](const auto& run) { return run.first == distance; });
            if (same == first.end()) {
                first.emplace_back(distance, rig.v.results);
            } else {
                EXPECT_EQ(*rig.v.ChampStations.address(0, 0, 0), 42.0);
                EXPECT_EQ(rig.v.ChampStations.upper2(), largest);
                const jet::ChampResultats& r = same->second;
                ASSERT_EQ(rig.v.results.NbStations(), r.NbStations());
                for (int i = 1; i <= r.NbStations(); ++i)
                    for (int k = 1; k <= r.NbPointsProfil(); ++k)
                        ASSERT_EQ(rig.v.results.CubeResultats(jet::kFunctionTemperature, i, k),
                                  r.CubeResultats(jet::kFunctionTemperature, i, k));
            }
            largest = std::max(largest, rig.v.ChampStations.upper2());
            *rig.v.ChampStations.address(0, 0, 0) = 42.0;
        }
    }
}

// The march may keep more stations than the check foresaw (here the store keeps one wherever the
// field changes at all): its store then grows as far as the machine can hold it, and a run that
// needs more is abandoned with the message of a lack of memory, the last results kept.
TEST(StationStore, AStoreGrownBeyondTheMachineAbandonsTheRunAndKeepsTheLastResults) {
    testsupport::ScriptedServices services;
    jetrig::JetRig rig;
    plasmaGun(rig);
    rig.config.NbPoints = 41;
    const int planned = rig.v.plannedStoreStations();
    const double needed = jet::Vortrun::estimatedRunBytes(41, planned);
    rig.v.physicalMemoryBytes = 2.0 * 1.5 * needed; // the check takes the run, and half as much again
    const auto firstRun = rig.v.CalculJet();
    ASSERT_EQ(firstRun.CodeArret, 2);
    const jet::ChampResultats firstResults = rig.v.results;
    services.messages.clear();

    rig.v.storeChangeFraction = 0.0;
    EXPECT_THROW(rig.v.CalculJet(), ui::OperationAbandoned);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, jet::Vortrun::kOutOfMemory);
    EXPECT_EQ(rig.v.NumStation, firstRun.NumStation);
    EXPECT_EQ(rig.v.CodeArret, firstRun.CodeArret);
    const auto& r = rig.v.results;
    ASSERT_EQ(r.NbStations(), firstResults.NbStations());
    for (int i = 1; i <= r.NbStations(); ++i)
        for (int k = 1; k <= r.NbPointsProfil(); ++k)
            ASSERT_EQ(r.CubeResultats(jet::kFunctionTemperature, i, k),
                      firstResults.CubeResultats(jet::kFunctionTemperature, i, k));

    // The machine's own memory holds it: the store grows and the run reaches its target.
    rig.v.physicalMemoryBytes = 0.0;
    const auto issue = rig.v.CalculJet();
    EXPECT_EQ(issue.CodeArret, 2);
    EXPECT_GT(issue.NumStation, 1.5 * planned);
}

// A jet that stops at the nozzle exit has nothing to show or to carry particles: the previous jet
// stays, and the user is told.
TEST(StationStore, AJetThatStopsAtTheNozzleExitKeepsThePreviousJet) {
    testsupport::ScriptedServices services;
    jetrig::JetRig rig;
    plasmaGun(rig);
    rig.config.NbPoints = 41;
    const auto firstRun = rig.v.CalculJet();
    ASSERT_EQ(firstRun.CodeArret, 2);
    const jet::ChampResultats firstResults = rig.v.results;
    services.messages.clear();

    rig.distance = 1e-9; // the first step reaches it
    EXPECT_THROW(rig.v.CalculJet(), ui::OperationAbandoned);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "The jet stops at the nozzle exit (x = 1E-09 m): no station was computed beyond the first. The "
              "previous results are kept.");
    EXPECT_EQ(rig.v.NumStation, firstRun.NumStation);
    EXPECT_EQ(rig.v.CodeArret, firstRun.CodeArret);
    const auto& r = rig.v.results;
    ASSERT_EQ(r.NbStations(), firstResults.NbStations());
    for (int i = 1; i <= r.NbStations(); ++i)
        for (int k = 1; k <= r.NbPointsProfil(); ++k)
            ASSERT_EQ(r.CubeResultats(jet::kFunctionTemperature, i, k),
                      firstResults.CubeResultats(jet::kFunctionTemperature, i, k));
}
