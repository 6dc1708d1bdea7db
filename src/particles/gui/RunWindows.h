#pragma once
// The particle runs' windows as the results window's menus, its mouse, its redraw and a run reach
// them; each entry is defined beside the window it belongs to.

namespace particles::gui {

// ---- The injector and the injection panel ----
// The injector segment's far end from the current source's exit point, angle and velocity, scaled
// by the results window's extents; the panel shows the values.
void PlaceInjecteur();
// The same for the dispersion half-angle's line.
void PlaceInjecteurBeta();
// The injector drawn on the results window (Line5, Line7, Shape1).
void DessineInjecteur();
// The injection angle dialog, modal.
void showBetaDialog();

// ---- Tracking of the single particle's history ----
void EntreModeSuivi();
// A press at (X, Y), plot units, with a stored trajectory.
void Recherche_Suivi(double X, double Y);
void Suivi_a_zero();
// The particle state (as the step shown left it) on the injection panel, with the results window's
// read-out and profile at the particle's position; tracking and replay show their step with it.
void WithInjection();

// ---- Time plots ----
// The time-plot window of the stored history; modal in a step-by-step powder run.
void showCaractPart(bool modal);
void unloadCaractPart();

// ---- Replay ----
// The stored trajectory replayed as the replay options say.
void RejoueTrajectoire();
// A Slow Run item: the replay window's slider to DelaiRejeu, the window shown modeless, one
// yield to the event loop, then the replay.
void startSlowReplay();

} // namespace particles::gui
