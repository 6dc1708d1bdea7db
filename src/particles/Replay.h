#pragma once
// The last particle history shown again on the results window. In replay mode (RejeuEnCours) the
// particle moves step after step as two circle markers, steered by the replay panel through the
// replay flags of the run control; in redraw mode the field's redraw gets the trajectory again as
// a thick line coloured by temperature. The windows are reached through ReplayView, so that the
// loop runs headless.

#include "particles/History.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"

#include <cstdint>
#include <string>

namespace particles {

// The step after `index` in the replay's direction: one back when RejeuArriere, else one on.
std::int32_t IndiceRejeuSuivant(std::int32_t index, const ControleTirRecord& c = ControleTir);

// True when `index` has run past a history of `n` steps in the replay's direction (beyond n going
// forwards, below 1 going backwards); `index` is then back at 1.
bool FinRejeu(std::int32_t& index, double n, const ControleTirRecord& c = ControleTir);

// The wait after a step, in seconds: 60 × DelaiRejeu × the flight time since the step before it
// (s). "Slow" (250) plays 1 ms of flight in 15 s, "Medium" (50) in 3 s; "Fast" (0) never waits.
// Steps the window cannot draw in time are passed over on screen, not in the replay.
double replayWait(double delay, double flightTime, double previousFlightTime);

// The colour step (1 to 18) of a redrawn segment: 1 at 0 K, 18 at or above the melting point
// `meltingPoint` (K). A melting point that is not positive counts every temperature as at or above it.
std::int16_t replayColourStep(double temperature, double meltingPoint);

// The two concentric markers of a shown step, field units. Heating (a positive surface flux): the
// outer marker red, the inner blue, sized as the solid core; otherwise the outer blue, the inner
// red, sized as the liquid core.
struct ReplayMarkers {
    std::int32_t moltenColour = 0; // packed colour of the outer marker CercleFus
    std::int32_t solidColour = 0;  // of the inner marker CercleSol
    double D = 0.0;              // outer diameter
    double d = 0.0;              // inner diameter
    double x = 0.0, y = 0.0;     // their centre: the particle's axial and radial position
};
ReplayMarkers replayMarkers(const EtatParticuleRecord& p, double D);

// Quantities 1 to 17 of step k (1..h.stepCount()) into the particle state, as tracking loads them.
void loadHistoryStep(const ParticleHistory& h, std::int32_t k, EtatParticuleRecord& p);

// The replay panel's buttons on the replay flags. "Pause/Step": step by step from here, one step
// more. "Forward / Resume" and "Backward / Resume": timed replay in their direction; pressed in the
// direction already taken they hold or resume it, in the other they turn it round and hold it.
void replayPauseStep(ControleTirRecord& c = ControleTir);
void replayForward(ControleTirRecord& c = ControleTir);
void replayBackward(ControleTirRecord& c = ControleTir);
// The panel's caption: the direction, then the state (held, step by step or timed).
std::string replayCaption(const ControleTirRecord& c = ControleTir);

// What the replay does to the windows. The default does nothing but yield.
class ReplayView {
  public:
    virtual ~ReplayView() = default;
    // Both modes: the field plot draws solid lines of width 3 from here on.
    virtual void solidLines() {}
    // Replay mode starts: the results window and the injection panel disabled, the cross-section
    // window shown for a colour map, both markers visible at diameter `D`, the profile unfrozen.
    virtual void beginReplay(double D) { (void)D; }
    // A step shown: the markers placed; the loaded particle state on the injection panel, with the
    // read-out and the cross-section at its position.
    virtual void showStep(const ReplayMarkers& m) { (void)m; }
    // One turn of the event loop.
    virtual void yield();
    // The event loop runs while the replay waits, for at most `seconds`: the panel's buttons answer
    // here, and a wait need not spin.
    virtual void idle(double seconds);
    // Replay mode ends, however it ends: the markers hidden, the windows enabled again, the
    // cross-section window and the replay panel unloaded.
    virtual void endReplay() {}
    // Redraw mode: a point at the first step, then a segment from the last point to each next one.
    virtual void point(double x, double y) { (void)x, (void)y; }
    virtual void segment(std::int32_t couleur, double x, double y) { (void)couleur, (void)x, (void)y; }
};

// Shows the history at `path` (empty: the program's) as RejeuEnCours asks, and returns when it is
// over. A call made while a replay runs (the field redrawn under it) only redraws the trajectory
// and leaves the running replay as it is.
void RejoueTrajectoire(ReplayView& view, const std::string& path = {});

} // namespace particles
