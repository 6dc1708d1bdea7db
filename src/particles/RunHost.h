#pragma once
// What a particle run asks of the window that shows it. The default does nothing; the results
// window installs its own.

#include <cstdint>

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
};

// The installed one; one that does nothing until one is installed.
RunHost& runHost();
// Installs `h` (not owned) and returns the previous one; nullptr restores the one that does nothing.
RunHost* installRunHost(RunHost* h);

} // namespace particles
