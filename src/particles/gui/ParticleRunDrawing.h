#pragma once
// What the field plot's redraw asks of the particle runs: the injector placed and drawn on the
// results window and the stored trajectory replayed over the field.

#include "display/RunDrawing.h"

namespace particles::gui {

class ParticleRunDrawing : public display::RunDrawing {
  public:
    void RejoueTrajectoire() override;
    void PlaceInjecteur() override;
    void DessineInjecteur() override;
};

} // namespace particles::gui
