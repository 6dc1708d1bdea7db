/*
 * Tests the profile animation controller and its time read-out against a set of stored radial
 * profiles. ScriptedServices records each message the controller raises. Each test calls the
 * controller in the order a user would: automatic() picks the profile view, button() starts,
 * stops, restarts or steps, and tick() acts for one firing of the timer. Every call returns a
 * ProfileDraw that says what to draw, and the tests then check the caption, timer state, shown
 * profile and read-out.
 */
#include "heating/ProfileViews.h"

#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

namespace {

using heating::ProfileDraw;
using heating::ProfileSet;
using heating::ProfileViews;

// Profiles 0..count at 100 µs apart.
ProfileSet profiles(int count) {
    // count is the last index, so the loop fills count + 1 entries. For example, profiles(3) gives
    // four empty profiles at 0, 100e-6, 200e-6 and 300e-6 s.
    ProfileSet set;
    set.count = count;
    set.initialRadius = 12.5e-6;
    for (int k = 0; k <= count; ++k) {
        set.profiles.emplace_back();
        set.times.push_back(k * 100e-6);
    }
    return set;
}

// The cases show whole-microsecond rounding. 152.4e-6 gives 152 and 153.6e-6 gives 154. 152.5e-6
// gives 152 because a half goes to the even neighbour. 0.0400001 s reads 40000, more than a signed
// 16-bit count (32767) can hold.
TEST(ProfileTime, ReadOutRoundsHalvesToEvenInWholeMicroseconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {152.4e-6, "t = 152 \xC2\xB5s "},
        {153.6e-6, "t = 154 \xC2\xB5s "},
        {152.5e-6, "t = 152 \xC2\xB5s "},
        {0.0, "t = 0 \xC2\xB5s "},
        // Past a 16-bit count: a long flight still reads its time.
        {0.0400001, "t = 40000 \xC2\xB5s "},
    };
    // The seconds value is streamed on failure so that the report names the failing case.
    for (const auto& c : cases)
        EXPECT_EQ(heating::profileTimeText(c.seconds), c.text) << c.seconds;
}

// With profiles(3), the ticks show profiles 1 and 2. The third tick does not show profile 3: it
// raises one "End" message, returns profile 0, puts the caption back to Start and stops the timer.
// The interval is 0 until the first start and 50 after it.
TEST(ProfileViews, TimerIdleUntilStartThenAnimatesToTheEnd) {
    testsupport::ScriptedServices services;
    const ProfileSet set = profiles(3);
    ProfileViews v;
    EXPECT_FALSE(v.buttonVisible());

    ProfileDraw d = v.automatic();
    EXPECT_EQ(d.kind, ProfileDraw::Kind::Profile);
    EXPECT_EQ(d.profile, 0);
    EXPECT_EQ(v.buttonCaption(), "Start");
    EXPECT_EQ(v.readOut(), "t = 0 s");
    EXPECT_FALSE(v.timerRunning());
    EXPECT_EQ(v.timerInterval(), 0);

    d = v.button(set);
    EXPECT_EQ(d.kind, ProfileDraw::Kind::Nothing);
    EXPECT_EQ(v.buttonCaption(), "Stop");
    EXPECT_TRUE(v.timerRunning());
    EXPECT_EQ(v.timerInterval(), 50);

    for (int k = 1; k <= 2; ++k) {
        d = v.tick(set);
        EXPECT_EQ(d.kind, ProfileDraw::Kind::Profile);
        EXPECT_EQ(d.profile, k);
        EXPECT_TRUE(d.scientificY);
        EXPECT_EQ(v.readOut(), heating::profileTimeText(k * 100e-6));
    }
    EXPECT_TRUE(services.messages.empty());

    d = v.tick(set);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "End");
    EXPECT_EQ(d.profile, 0);
    EXPECT_EQ(v.buttonCaption(), "Start");
    EXPECT_EQ(v.shownProfile(), 0);
    EXPECT_FALSE(v.timerRunning());

    // A second start goes from profile 1 again at the same interval.
    v.button(set);
    EXPECT_EQ(v.timerInterval(), 50);
    EXPECT_EQ(v.tick(set).profile, 1);
}

// With count 1 there is no profile to animate between 0 and count, so the very first tick ends the
// run.
TEST(ProfileViews, SingleStoredIntervalEndsAtTheFirstTick) {
    testsupport::ScriptedServices services;
    const ProfileSet set = profiles(1);
    ProfileViews v;
    v.automatic();
    v.button(set);
    const ProfileDraw d = v.tick(set);
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(d.profile, 0);
    EXPECT_FALSE(v.timerRunning());
}

// After two ticks, stopping leaves profile 2 shown. The caption stays "Restart" across the restart
// and only turns to "Stop" once the next tick has shown profile 3.
TEST(ProfileViews, StopThenRestartResumesAfterTheProfileShown) {
    testsupport::ScriptedServices services;
    const ProfileSet set = profiles(5);
    ProfileViews v;
    v.automatic();
    v.button(set);
    v.tick(set);
    v.tick(set);
    v.button(set);
    EXPECT_EQ(v.buttonCaption(), "Restart");
    EXPECT_FALSE(v.timerRunning());
    EXPECT_EQ(v.shownProfile(), 2);
    v.button(set);
    EXPECT_TRUE(v.timerRunning());
    EXPECT_EQ(v.buttonCaption(), "Restart");
    EXPECT_EQ(v.tick(set).profile, 3);
    EXPECT_EQ(v.buttonCaption(), "Stop");
}

// automatic() shows profile 0 without stopping the timer. The next tick goes on from profile 3, so
// the animation's position is kept apart from the profile shown.
TEST(ProfileViews, AutomaticWhileRunningShowsProfileZeroAndTheNextTickGoesOn) {
    testsupport::ScriptedServices services;
    const ProfileSet set = profiles(5);
    ProfileViews v;
    v.automatic();
    v.button(set);
    v.tick(set);
    v.tick(set);
    EXPECT_EQ(v.automatic().profile, 0);
    EXPECT_EQ(v.buttonCaption(), "Start");
    EXPECT_TRUE(v.timerRunning());
    EXPECT_EQ(v.tick(set).profile, 3);
    EXPECT_EQ(v.buttonCaption(), "Stop");
}

// Stepping with profiles(2) shows profiles 1 and 2 without the chart. Profile 2 is index count
// itself, which a timer run never shows. The press after it raises "End", returns profile 0, keeps
// the "Next" caption and resets the read-out.
TEST(ProfileViews, StepByStepShowsEveryProfileThenEnds) {
    testsupport::ScriptedServices services;
    const ProfileSet set = profiles(2);
    ProfileViews v;
    v.automatic();
    v.button(set);
    EXPECT_EQ(v.stepByStep().profile, 0);
    EXPECT_FALSE(v.timerRunning());
    EXPECT_EQ(v.buttonCaption(), "Next");
    for (int k = 1; k <= 2; ++k) {
        const ProfileDraw d = v.button(set);
        EXPECT_EQ(d.profile, k);
        EXPECT_FALSE(d.showChart);
        EXPECT_EQ(v.readOut(), heating::profileTimeText(k * 100e-6));
    }
    EXPECT_TRUE(services.messages.empty());
    const ProfileDraw d = v.button(set);
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(d.profile, 0);
    EXPECT_EQ(v.buttonCaption(), "Next");
    EXPECT_EQ(v.readOut(), "t = 0 s");
}

// After one tick, the distribution view hides the button and the read-out but leaves the timer
// running. The next tick shows profile 1 again and brings the button back.
TEST(ProfileViews, DistributionHidesTheButtonAndLeavesTheTimer) {
    testsupport::ScriptedServices services;
    const ProfileSet set = profiles(4);
    ProfileViews v;
    v.automatic();
    v.button(set);
    v.tick(set);
    const ProfileDraw d = v.distribution();
    EXPECT_EQ(d.kind, ProfileDraw::Kind::Distribution);
    EXPECT_FALSE(v.buttonVisible());
    EXPECT_FALSE(v.readOutVisible());
    EXPECT_EQ(v.shownProfile(), 0);
    EXPECT_TRUE(v.timerRunning());
    EXPECT_EQ(v.tick(set).profile, 1);
    EXPECT_TRUE(v.buttonVisible());
}

} // namespace
