#pragma once
// What the field plot's redraw asks of the particle runs, which draw over the field: the stored
// trajectory, and the injector placed and drawn with the results window's overlay items. The
// particle runs install their own; until then each does nothing.

namespace display {

class RunDrawing {
  public:
    virtual ~RunDrawing() = default;
    // Replays the trajectory of the last particle run over the field.
    virtual void RejoueTrajectoire() {}
    // Computes the injector segment's far end from its exit point, angle and velocity, scaled by
    // the window's extents, and shows the injector's values on the injection panel.
    virtual void PlaceInjecteur() {}
    // Draws the injector (segment, beta line, body) from the ends PlaceInjecteur computed.
    virtual void DessineInjecteur() {}
};

// The installed one; one that does nothing until one is installed.
RunDrawing& runDrawing();
// Installs `d` (not owned) and returns the previous one; nullptr restores the one that does nothing.
RunDrawing* installRunDrawing(RunDrawing* d);

} // namespace display
