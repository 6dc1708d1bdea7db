/*
 * Drives the radial-profile views as a small state machine keyed on the button caption. automatic
 * sets the caption to "Start". From there button runs Start → Stop → Restart (timer on, off, on
 * again), while tick advances the shown profile each timer period. stepByStep sets "Next", and
 * each press of button shows the next profile. Every handler returns a ProfileDraw telling the
 * window what to draw. profileSetOf copies the profiles, their times and the initial radius from a
 * live SphereChaleur or from a stored flight.
 */
#include "heating/ProfileViews.h"

#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>

namespace heating {

namespace {

constexpr const char* kEnd = "End";

} // namespace

std::size_t ProfileSet::shown() const {
    // count is the last index, so there are count + 1 profiles; a negative count counts as 0. For
    // example, count 3 with 5 stored gives 4, and count 3 with 2 stored gives 2.
    return std::min(profiles.size(), static_cast<std::size_t>(std::max(count, 0)) + 1);
}

ProfileSet profileSetOf(const SphereChaleur& sphere) {
    ProfileSet set;
    set.count = sphere.NbProfils;
    set.profiles = sphere.ProfilsT;
    set.times = sphere.ProfilsTemps;
    set.initialRadius = sphere.RayonInitial;
    return set;
}

ProfileSet profileSetOf(const RefinedFlightRecord& flight) {
    ProfileSet set;
    set.count = flight.NbProfils;
    set.profiles = flight.ProfilsT;
    set.times = flight.ProfilsTemps;
    set.initialRadius = flight.RayonInitial;
    return set;
}

std::int32_t profileMicroseconds(double seconds) {
    return ui::CLng(seconds / 1e-6);
}

std::string profileTimeText(double seconds) {
    return "t = " + std::to_string(profileMicroseconds(seconds)) + " \xC2\xB5s ";
}

ProfileDraw ProfileViews::automatic() {
    buttonVisible_ = true;
    readOutVisible_ = true;
    caption_ = "Start";
    readOut_ = "t = 0 s";
    return {ProfileDraw::Kind::Profile, 0, false, true};
}

ProfileDraw ProfileViews::stepByStep() {
    timerEnabled_ = false;
    caption_ = "Next";
    shown_ = 0;
    readOut_ = "t = 0 s";
    buttonVisible_ = true;
    readOutVisible_ = true;
    return {ProfileDraw::Kind::Profile, 0, false, true};
}

ProfileDraw ProfileViews::showShown(const ProfileSet& set, bool showChart) {
    // When no time was stored for the profile, the read-out keeps its previous text.
    if (static_cast<std::size_t>(shown_) < set.times.size())
        readOut_ = profileTimeText(set.times[static_cast<std::size_t>(shown_)]);
    return {ProfileDraw::Kind::Profile, shown_, true, showChart};
}

ProfileDraw ProfileViews::button(const ProfileSet& set) {
    // The caption text itself is the state: changing a caption string here changes which branch
    // runs.
    if (caption_ == "Start") {
        caption_ = "Stop";
        shown_ = 0;
        timerEnabled_ = true;
        timerInterval_ = kAnimationInterval;
        return {};
    }
    if (caption_ == "Stop") {
        timerEnabled_ = false;
        caption_ = "Restart";
        return {};
    }
    // Restart re-enables the timer without resetting shown_, so the animation continues from where
    // Stop left it.
    if (caption_ == "Restart") {
        timerEnabled_ = true;
        return {};
    }
    if (caption_ == "Next") {
        // Once the last profile has been shown, the next press warns "End", goes back to profile 0
        // and redraws it through stepByStep.
        if (shown_ >= set.count) {
            shown_ = 0;
            ui::MsgBox(kEnd, ui::vbOKOnly);
            return stepByStep();
        }
        ++shown_;
        return showShown(set, false);
    }
    return {};
}

ProfileDraw ProfileViews::tick(const ProfileSet& set) {
    buttonVisible_ = true;
    readOutVisible_ = true;
    caption_ = "Stop";
    ++shown_;
    // tick increments before it checks, so reaching count ends the animation and returns to the
    // "Start" state of automatic.
    if (shown_ >= set.count) {
        // Disabled before the box, so that no tick runs while it is open.
        timerEnabled_ = false;
        ui::MsgBox(kEnd, ui::vbOKOnly);
        shown_ = 0;
        return automatic();
    }
    return showShown(set, true);
}

ProfileDraw ProfileViews::distribution() {
    // The distribution draws every profile at once, so the single-profile button and read-out are
    // hidden.
    shown_ = 0;
    buttonVisible_ = false;
    readOutVisible_ = false;
    return {ProfileDraw::Kind::Distribution, 0, true, true};
}

} // namespace heating
