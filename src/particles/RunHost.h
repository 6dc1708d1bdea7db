#pragma once
// What a particle run asks of the window that shows it. The default does nothing; the results
// window installs its own.

#include <cstdint>
#include <string>

namespace particles {

class RunHost {
  public:
    virtual ~RunHost() = default;
    // Normal runs: a trajectory segment in `couleur` (packed red + 256 green + 65536 blue) from the
    // window's current drawing position to (x, y), axial and radial position in the field's plot
    // units; the drawing position is then (x, y).
    virtual void traceSegment(std::int32_t couleur, float x, float y) { (void)couleur, (void)x, (void)y; }
    // Normal runs: the position where the cell search found the particle, as a black point of
    // width 3 in solid style at (x, y), in the field's plot units; it becomes the drawing position.
    virtual void markPosition(float x, float y) { (void)x, (void)y; }
    // A particle's flight has started: the hourglass pointer, until the run gives the pointer back.
    virtual void showHourglass() {}
    // A flight that has gone on for about a second or more, called again every tenth of a second
    // or so while it goes on: the windows answer meanwhile, and the user can ask the run to stop
    // (ArretTraitement), which ends the flight where it is.
    virtual void flightGoesOn() {}
    // The flight that went on is over, however it ended.
    virtual void flightEnds() {}

    // The acts of a run on its windows.
    // The results window takes input (true) or is disabled for the length of a powder run (false).
    virtual void enableResults(bool enabled) { (void)enabled; }
    // The default mouse pointer again, after a powder run.
    virtual void defaultPointer() {}
    // The progress window of a powder run of `maximum` particles, its bar at 0.
    virtual void showProgress(int maximum) { (void)maximum; }
    // Its bar, after particle `i` (from 1) has flown; the window's buttons answer just before.
    virtual void progressValue(int i) { (void)i; }
    // Its label, once the particle is done with.
    virtual void progressLabel(const std::string& text) { (void)text; }
    // Its buttons shown again for the other mode after a switch between normal and fast run.
    virtual void BouttonsVisibles() {}
    virtual void cacheProgress() {}
    // Normal powder runs: the injector placed and drawn for the particle about to fly.
    virtual void drawInjector() {}
    // Step mode: the time plots of the particle just flown, modal; "Stop on case" is answered there.
    virtual void showTimePlot() {}
    // The menus' captions and marks, and the mouse pointer, from the run records.
    virtual void MarqueMenu() {}
    // The results window redrawn whole.
    virtual void Tracemollier() {}
    // The coating analysis of the new coating file, until it returns.
    virtual void Analyse_Click() {}
    // The single particle's tracking mode.
    virtual void EntreModeSuivi() {}
    // A new flight: the step an earlier click showed ("Looking :") and the read-out frozen at that
    // click go, since they belong to the particle flown before.
    virtual void Suivi_a_zero() {}
};

// The installed one; one that does nothing until one is installed.
RunHost& runHost();
// Installs `h` (not owned) and returns the previous one; nullptr restores the one that does nothing.
RunHost* installRunHost(RunHost* h);

} // namespace particles
