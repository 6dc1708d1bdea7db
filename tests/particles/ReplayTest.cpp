// The replay of the particle history: the end test and the next index in both directions, the
// wait between shown steps, the colour step and the markers, the panel's buttons, and the replay
// itself forwards, backwards, step by step, timed, stopped and redrawn, on a small written history.

#include "particles/Replay.h"

#include "display/CouleurEchelle.h"
#include "records/DisplayState.h"
#include "records/MateriauCourant.h"
#include "support/ScriptedServices.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using particles::ControleTirRecord;

void appendRecord(std::string& bytes, double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// A history of `n` steps: step k flies from (k - 1) × 10 µs, at x = 10 k mm, y = k mm, 100 k K,
// heating and 20 k % molten.
std::string history(int n) {
    std::string o;
    appendRecord(o, 25e-6);
    appendRecord(o, 40.0);
    for (int k = 1; k <= n; ++k) {
        particles::StepQuantities q{};
        q[1] = (k - 1) * 1e-5;
        q[2] = 0.01 * k;
        q[3] = 0.001 * k;
        q[4] = 100.0 * k;
        q[10] = 20.0 * k;
        q[12] = 1e6;
        for (int j = 1; j <= particles::kStepQuantities; ++j)
            appendRecord(o, q[static_cast<std::size_t>(j)]);
    }
    return o;
}

TEST(ReplayStepping, NextIndexAndEndTestInBothDirections) {
    struct Case {
        bool backward;
        std::int32_t index;
        double n;
        bool end;
        std::int32_t after; // the index after the end test
        std::int32_t next;
    };
    const Case cases[] = {
        {false, 1, 5, false, 1, 2}, {false, 5, 5, false, 5, 6}, {false, 6, 5, true, 1, 2},
        {false, 1, 0, true, 1, 2},  {true, 1, 5, false, 1, 0},  {true, 0, 5, true, 1, 0},
        {true, 5, 5, false, 5, 4},  {true, 6, 5, false, 6, 5},
    };
    for (const Case& c : cases) {
        ControleTirRecord ct;
        ct.RejeuArriere = c.backward;
        std::int32_t i = c.index;
        EXPECT_EQ(particles::FinRejeu(i, c.n, ct), c.end) << c.backward << " " << c.index;
        EXPECT_EQ(i, c.after) << c.backward << " " << c.index;
        EXPECT_EQ(particles::IndiceRejeuSuivant(i, ct), c.next) << c.backward << " " << c.index;
    }
}

TEST(ReplayStepping, WaitGrowsWithTheSliderAndTheFlightTimeSinceTheLastShownStep) {
    struct Case {
        double delay, t, tPrevious, wait;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {250, 1e-3, 0.0, 15.0},  // "Slow": 1 ms of flight in 15 s
        {50, 2e-5, 1e-5, 0.03},  // "Medium", one 10 µs step
        {0, 1e-3, 0.0, 0.0},     // "Fast" never waits
        {250, 1e-5, 2e-5, 0.15}, // backwards: the span counts, not its sign
        {1000, 0.0, 0.0, 0.0},   // the same time twice
        {250, nan, 0.0, 0.0},    // a damaged time does not hang the replay
    };
    for (const Case& c : cases)
        EXPECT_NEAR(particles::replayWait(c.delay, c.t, c.tPrevious), c.wait, 1e-12)
            << c.delay << " " << c.t << " " << c.tPrevious;
}

TEST(ReplayStepping, ColourStepByTemperatureWithoutDividingByAZeroMeltingPoint) {
    struct Case {
        double t, meltingPoint;
        std::int16_t step;
    };
    const Case cases[] = {
        {0, 2300, 1},   {2300, 2300, 18}, {5000, 2300, 18}, {1150, 2300, 10}, // 1 + 8.5 to even
        {-50, 2300, 1}, {300, 0, 18},     {0, 0, 18},       {300, -1, 18},
    };
    for (const Case& c : cases)
        EXPECT_EQ(particles::replayColourStep(c.t, c.meltingPoint), c.step) << c.t << " " << c.meltingPoint;
}

TEST(ReplayStepping, MarkersTellHeatingOrCoolingAndTheMoltenShare) {
    constexpr std::int32_t red = 255, blue = 255 * 65536;
    struct Case {
        double flux, moltenRatio;
        std::int32_t moltenColour, solidColour;
        double d; // inner diameter for D = 1
    };
    const Case cases[] = {
        {1e6, 100, red, blue, 0.0},   // heating, fully molten: no solid core
        {1e6, 0, red, blue, 1.0},     // heating, solid
        {1e6, 87.5, red, blue, 0.5},  // solid core an eighth of the volume
        {0.0, 0, blue, red, 0.0},     // no flux shows as cooling; unmolten: no liquid core
        {-1e5, 12.5, blue, red, 0.5}, // cooling, liquid core an eighth
        {-1e5, 130, blue, red, 1.0},  // a ratio past 100 % stays inside the marker
    };
    for (const Case& c : cases) {
        particles::EtatParticuleRecord p;
        p.FluxSurface = c.flux;
        p.FractionFondue = c.moltenRatio;
        p.PosX = 0.02;
        p.PosY = -0.003;
        const particles::ReplayMarkers m = particles::replayMarkers(p, 1.0);
        EXPECT_EQ(m.moltenColour, c.moltenColour) << c.flux << " " << c.moltenRatio;
        EXPECT_EQ(m.solidColour, c.solidColour) << c.flux << " " << c.moltenRatio;
        EXPECT_NEAR(m.d, c.d, 1e-12) << c.flux << " " << c.moltenRatio;
        EXPECT_EQ(m.D, 1.0);
        EXPECT_EQ(m.x, 0.02);
        EXPECT_EQ(m.y, -0.003);
    }
}

TEST(ReplayPanel, ButtonsSteerTheFlagsAndTheCaptionTellsTheState) {
    ControleTirRecord c;
    EXPECT_EQ(particles::replayCaption(c), " Forward    Slow ");
    particles::replayForward(c); // running forwards: held
    EXPECT_TRUE(c.PauseRejeu);
    EXPECT_EQ(particles::replayCaption(c), " Forward    Pause ");
    particles::replayForward(c); // resumed
    EXPECT_FALSE(c.PauseRejeu);
    particles::replayBackward(c); // turned round and held
    EXPECT_TRUE(c.PauseRejeu);
    EXPECT_TRUE(c.RejeuArriere);
    EXPECT_EQ(particles::replayCaption(c), " Backward    Pause ");
    particles::replayPauseStep(c); // released into one step
    EXPECT_FALSE(c.PauseRejeu);
    EXPECT_TRUE(c.RejeuPasAPas);
    EXPECT_FALSE(c.PasRejeuFait);
    EXPECT_EQ(particles::replayCaption(c), " Backward    Step ");
    c.PasRejeuFait = true;
    particles::replayForward(c); // leaves step mode, turned round: held
    EXPECT_TRUE(c.PauseRejeu);
    EXPECT_FALSE(c.RejeuPasAPas);
    EXPECT_FALSE(c.RejeuArriere);
    particles::replayForward(c);
    EXPECT_FALSE(c.PauseRejeu);
    EXPECT_EQ(particles::replayCaption(c), " Forward    Slow ");
}

// The windows as a replay moves them, and the user's presses at chosen moments.
class RecordingView : public particles::ReplayView {
  public:
    explicit RecordingView(testsupport::ScriptedServices& s) : services_(&s) {}

    std::vector<std::int32_t> shown; // PasAffiche at each shown step
    std::vector<particles::ReplayMarkers> markers;
    std::vector<double> idles;
    int yields = 0, begins = 0, ends = 0, solid = 0;
    std::vector<std::pair<double, double>> points, segments;
    std::vector<std::int32_t> colours;
    // Runs at every turn of the event loop with the number of steps shown so far, and whether the
    // replay was waiting.
    std::function<void(std::size_t, bool)> onTurn;
    bool failOnStep3 = false;
    // The clock time (s) drawing a step and a turn of the event loop take, as on a real screen.
    double drawingSeconds = 0.0, turnSeconds = 0.0;

    void solidLines() override { ++solid; }
    void beginReplay(double) override { ++begins; }
    void showStep(const particles::ReplayMarkers& m) override {
        shown.push_back(particles::EtatParticule.PasAffiche);
        markers.push_back(m);
        services_->elapsed += drawingSeconds;
        if (failOnStep3 && shown.size() == 3) throw std::runtime_error("window gone");
    }
    void yield() override {
        ++yields;
        services_->elapsed += turnSeconds;
        if (onTurn) onTurn(shown.size(), false);
    }
    void idle(double seconds) override {
        idles.push_back(seconds);
        // A little past the time asked for, as a real wait ends.
        services_->elapsed += seconds * (1.0 + 1e-9);
        if (onTurn) onTurn(shown.size(), true);
    }
    void endReplay() override { ++ends; }
    void point(double x, double y) override { points.emplace_back(x, y); }
    void segment(std::int32_t c, double x, double y) override {
        segments.emplace_back(x, y);
        colours.push_back(c);
    }

  private:
    testsupport::ScriptedServices* services_;
};

class Replay : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = particles::ControleTir;
        particles::ControleTir = {};
        display::EtatTrace.LargeurFenetre = 0.1;
        MateriauCourant.Tfusion = 400.0;
        path_ = folder_.file("FTTCARACT.$05");
    }
    void TearDown() override { particles::ControleTir = saved_; }

    void write(int n) { std::ofstream(path_, std::ios::binary) << history(n); }
    // A replay started by a Slow Run item.
    void replay(double delay, bool stepByStep = false) {
        particles::ControleTir.RejeuEnCours = true;
        particles::ControleTir.DelaiRejeu = delay;
        particles::ControleTir.RejeuPasAPas = stepByStep;
        particles::RejoueTrajectoire(view_, path_);
    }

    testsupport::ScriptedServices services_;
    TemporaryFolder folder_;
    std::string path_;
    RecordingView view_{services_};
    particles::ControleTirRecord& c = particles::ControleTir;

  private:
    particles::ControleTirRecord saved_;
};

TEST_F(Replay, FastShowsEveryStepForwardsYieldsAtEachAndEndsBackAtStepOne) {
    write(5);
    c.PauseRejeu = c.RejeuArriere = c.ArretRejeu = true; // left over: the start clears them
    replay(0.0);
    EXPECT_EQ(view_.shown, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_GE(view_.yields, 5);
    EXPECT_TRUE(view_.idles.empty()) << "Fast never waits";
    EXPECT_EQ(particles::EtatParticule.PasAffiche, 1);
    EXPECT_EQ(view_.begins, 1);
    EXPECT_EQ(view_.ends, 1);
    EXPECT_EQ(view_.solid, 1);
    EXPECT_FALSE(c.RejeuEnCours);
    ASSERT_EQ(view_.markers.size(), 5u);
    EXPECT_EQ(view_.markers[0].D, 0.1 / 25);
    EXPECT_EQ(view_.markers[4].x, 0.05);
    EXPECT_EQ(view_.markers[4].y, 0.005);
    EXPECT_EQ(particles::EtatParticule.TempParticule, 500.0) << "the last step shown stays loaded";
}

// A thousand steps of 10 µs on a window that takes 50 ms to draw one and 1 ms per turn of the
// event loop: "Fast" replays them in a few seconds, drawing no oftener than every 20 ms, and
// "Medium" at the pace of the flight (60 × 50 × 10 ms = 30 s), not at the pace of the drawing.
TEST_F(Replay, TheSpeedsKeepTheirPaceOnASlowWindow) {
    write(1000);
    view_.drawingSeconds = 0.05;
    view_.turnSeconds = 0.001;
    replay(0.0);
    EXPECT_LT(services_.elapsed, 5.0);
    ASSERT_GE(view_.shown.size(), 2u);
    EXPECT_LT(view_.shown.size(), 100u);
    EXPECT_EQ(view_.shown.front(), 1);
    EXPECT_EQ(view_.shown.back(), 1000) << "the last step is drawn";
    EXPECT_EQ(particles::EtatParticule.PasAffiche, 1);

    view_ = RecordingView(services_);
    view_.drawingSeconds = 0.05;
    view_.turnSeconds = 0.001;
    services_.elapsed = 0.0;
    replay(50.0);
    EXPECT_NEAR(services_.elapsed, 60 * 50 * 999e-5, 1.0);
    EXPECT_EQ(view_.shown.back(), 1000);
}

TEST_F(Replay, BackwardTwiceAtAStepReplaysDownToStepOneThenEnds) {
    write(5);
    view_.onTurn = [&](std::size_t shown, bool) {
        if (shown == 3 && !c.RejeuArriere) {
            particles::replayBackward(c); // turned round, held
            EXPECT_TRUE(c.PauseRejeu);
        } else if (shown == 3 && c.PauseRejeu) {
            particles::replayBackward(c); // runs backwards
        }
    };
    replay(0.0);
    EXPECT_EQ(view_.shown, (std::vector<std::int32_t>{1, 2, 3, 2, 1}));
    EXPECT_EQ(particles::EtatParticule.PasAffiche, 1);
    EXPECT_EQ(view_.ends, 1);
}

TEST_F(Replay, StepByStepShowsOneStepPerPressAndStopLeavesTheStepShown) {
    write(5);
    int presses = 0;
    view_.onTurn = [&](std::size_t shown, bool waiting) {
        // Waiting after the second step; two presses, then the stop.
        if (waiting && shown >= 2 && c.PasRejeuFait) {
            if (presses < 2) {
                particles::replayPauseStep(c);
                ++presses;
            } else {
                c.ArretRejeu = true;
            }
        }
    };
    replay(50.0, true);
    // The replay starts with one step made at once (PasRejeuFait was False), then one per press.
    EXPECT_EQ(view_.shown, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(particles::EtatParticule.PasAffiche, 4);
    EXPECT_FALSE(view_.idles.empty()) << "waiting for a press lets the event loop wait";
    EXPECT_EQ(view_.ends, 1);
    EXPECT_FALSE(c.RejeuEnCours);
}

TEST_F(Replay, AStepLeftMadeByAnEarlierStepReplayWaitsAfterTheFirstStep) {
    write(3);
    c.PasRejeuFait = true;
    view_.onTurn = [&](std::size_t, bool) {
        if (view_.idles.size() == 3) c.ArretRejeu = true;
    };
    replay(50.0, true);
    EXPECT_EQ(view_.shown, (std::vector<std::int32_t>{1}));
}

TEST_F(Replay, TimedWaitFollowsTheFlightTimeAndTheSliderAtOnce) {
    write(4);
    // Slow: no wait after the first step, then 60 × 250 × 10 µs = 0.15 s after each later one.
    const double start = services_.elapsed;
    replay(250.0);
    EXPECT_EQ(view_.shown, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_NEAR(services_.elapsed - start, 3 * 0.15, 1e-6);
    for (double s : view_.idles)
        EXPECT_NEAR(s, 0.15, 1e-9);

    // The slider moved to Fast during a wait ends that wait.
    view_ = RecordingView(services_);
    view_.onTurn = [&](std::size_t, bool) {
        if (!view_.idles.empty()) c.DelaiRejeu = 0.0;
    };
    services_.elapsed = 0.0;
    replay(1000.0);
    EXPECT_EQ(view_.shown.size(), 4u);
    EXPECT_EQ(view_.idles.size(), 1u);
}

TEST_F(Replay, AStopOrAPauseDuringAWaitIsAnsweredAtOnce) {
    write(4);
    view_.onTurn = [&](std::size_t shown, bool) {
        if (shown == 2 && !view_.idles.empty()) c.ArretRejeu = true;
    };
    replay(1000.0); // 0.6 s after step 2, cut short
    EXPECT_EQ(view_.shown, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(particles::EtatParticule.PasAffiche, 2);
    EXPECT_EQ(view_.idles.size(), 1u);
}

TEST_F(Replay, AStopWhilePausedEndsTheReplay) {
    write(4);
    view_.onTurn = [&](std::size_t shown, bool) {
        if (shown == 2 && !c.PauseRejeu && view_.idles.empty()) particles::replayForward(c);
        if (view_.idles.size() == 5) c.ArretRejeu = true; // the panel's close box
    };
    replay(0.0);
    EXPECT_EQ(view_.shown, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(view_.ends, 1);
    EXPECT_FALSE(c.RejeuEnCours);
}

TEST_F(Replay, AFailingWindowOrAMissingHistoryEndsTheReplayCleanly) {
    write(5);
    view_.failOnStep3 = true;
    replay(0.0);
    EXPECT_EQ(view_.shown.size(), 3u);
    EXPECT_EQ(view_.ends, 1);
    EXPECT_FALSE(c.RejeuEnCours);

    view_ = RecordingView(services_);
    path_ = folder_.file("missing.$05");
    replay(0.0);
    EXPECT_TRUE(view_.shown.empty());
    EXPECT_EQ(view_.ends, 1);
    EXPECT_FALSE(c.RejeuEnCours);
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_NE(services_.messages[0].prompt.find("No particle history"), std::string::npos);
}

TEST_F(Replay, RedrawDrawsTheTrajectoryColouredByTemperatureAndNeverYields) {
    write(4);
    particles::EtatParticule.PasAffiche = 3;
    particles::RejoueTrajectoire(view_, path_);
    EXPECT_EQ(view_.points, (std::vector<std::pair<double, double>>{{0.01, 0.001}}));
    ASSERT_EQ(view_.segments.size(), 3u);
    EXPECT_EQ(view_.segments[2], std::make_pair(0.04, 0.004));
    // 200, 300 and 400 K against a melting point of 400 K.
    EXPECT_EQ(view_.colours,
              (std::vector<std::int32_t>{display::CouleurEchelle(10), display::CouleurEchelle(14),
                                         display::CouleurEchelle(18)}));
    EXPECT_EQ(view_.yields, 0);
    EXPECT_EQ(view_.begins + view_.ends, 0);
    EXPECT_EQ(particles::EtatParticule.PasAffiche, 1);

    // No history: nothing drawn and nothing said.
    view_ = RecordingView(services_);
    particles::RejoueTrajectoire(view_, folder_.file("missing.$05"));
    EXPECT_TRUE(view_.points.empty());
    EXPECT_TRUE(services_.messages.empty());
}

TEST_F(Replay, ARedrawUnderARunningReplayDrawsOnlyAndLeavesTheReplayGoing) {
    write(4);
    bool redrawn = false;
    view_.onTurn = [&](std::size_t shown, bool) {
        if (shown == 2 && !redrawn) {
            redrawn = true;
            particles::replayForward(c); // held while the field is redrawn
            particles::RejoueTrajectoire(view_, path_);
            EXPECT_TRUE(c.RejeuEnCours);
            EXPECT_TRUE(c.PauseRejeu);
            EXPECT_EQ(particles::EtatParticule.PasAffiche, 2);
            particles::replayForward(c);
        }
    };
    replay(0.0);
    EXPECT_EQ(view_.points.size(), 1u);
    EXPECT_EQ(view_.segments.size(), 3u);
    EXPECT_EQ(view_.shown, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(view_.begins, 1);
    EXPECT_EQ(view_.ends, 1);
}

} // namespace
