/*
 * Passes each of the field plot's redraw requests to the particles::gui free function of the same
 * name.
 */
#include "particles/gui/ParticleRunDrawing.h"

#include "particles/gui/RunWindows.h"

namespace particles::gui {

// The qualified name reaches the free function; left unqualified, the call would find this member
// first and recurse.
void ParticleRunDrawing::RejoueTrajectoire() {
    particles::gui::RejoueTrajectoire();
}

void ParticleRunDrawing::PlaceInjecteur() {
    particles::gui::PlaceInjecteur();
}

void ParticleRunDrawing::DessineInjecteur() {
    particles::gui::DessineInjecteur();
}

} // namespace particles::gui
