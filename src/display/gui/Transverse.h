#pragma once
// The cross-section window " Cross section": during a replay of a colour map, the jet's section at
// the replayed particle's station as coloured rings, the particle's marker and the trajectory seen
// along the jet. The replay shows it with a square scale centred on the axis and unloads it at its
// end; the results window's read-out draws on it.

#include "ui/gui/Form.h"

namespace ui {
class Canvas;
}

class Transverse : public ui::Form<Transverse> {
    Q_OBJECT
  public:
    Transverse();

    ui::Canvas* surface; // the window's drawing area: horizontal position across, radial upwards
    int Particule = 0;   // the particle's marker, an overlay circle of the surface
};
