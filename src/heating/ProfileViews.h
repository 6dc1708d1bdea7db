#pragma once
// The radial temperature profiles of a refined flight shown one at a time ("Automatic",
// "Step by step") or all together ("Transient distribution"): which profile is on display, the
// button's caption, the time read-out and the animation timer. The window draws what it is told.

#include "heating/SphereChaleur.h"

#include <cstdint>
#include <string>
#include <vector>

namespace heating {

// The stored profiles of one refined flight, as the refined-heating window keeps them.
struct ProfileSet {
    std::vector<RadialProfile> profiles; // 0..count, centre first
    std::vector<double> times;          // s since injection, one per profile
    int count = 0;                      // index of the last profile (NbProfils)
    double initialRadius = 0.0;         // m

    // How many profiles there are to show: 0..count, as far as they were stored.
    std::size_t shown() const;
};

// A copy of the profiles the last refined flight stored.
ProfileSet profileSetOf(const SphereChaleur& sphere);
// The profiles of a flight's copy, as the refined-heating window keeps it.
ProfileSet profileSetOf(const RefinedFlightRecord& flight);

// The profile time in whole microseconds, halves to the even one; times beyond a 32-bit count
// clamp to it.
std::int32_t profileMicroseconds(double seconds);
// The read-out of a profile time: "t = 152 µs ".
std::string profileTimeText(double seconds);

// What a handler asks the window to draw after it ran.
struct ProfileDraw {
    enum class Kind { Nothing, Profile, Distribution };
    Kind kind = Kind::Nothing;
    int profile = 0;          // the profile to draw (Kind::Profile)
    bool scientificY = false; // Y tick labels "0.0##E+00"
    bool showChart = false;   // the chart is made visible and sized
};

inline constexpr int kAnimationInterval = 50; // ms

class ProfileViews {
  public:
    ProfileDraw automatic();
    ProfileDraw stepByStep();
    ProfileDraw button(const ProfileSet& set);
    ProfileDraw tick(const ProfileSet& set);
    ProfileDraw distribution();

    const std::string& buttonCaption() const { return caption_; }
    bool buttonVisible() const { return buttonVisible_; }
    const std::string& readOut() const { return readOut_; }
    bool readOutVisible() const { return readOutVisible_; }
    int shownProfile() const { return shown_; }
    bool timerEnabled() const { return timerEnabled_; }
    int timerInterval() const { return timerInterval_; }
    // Whether the window's timer should tick: enabled and given its interval, never at interval 0.
    bool timerRunning() const { return timerEnabled_ && timerInterval_ > 0; }

  private:
    // Profile shown_ drawn and its time in the read-out.
    ProfileDraw showShown(const ProfileSet& set, bool showChart);

    std::string caption_;
    bool buttonVisible_ = false;
    std::string readOut_;
    bool readOutVisible_ = false;
    int shown_ = 0;
    bool timerEnabled_ = false;
    int timerInterval_ = 0;
};

} // namespace heating
