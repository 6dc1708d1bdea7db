#pragma once
// The injector window: its inner diameter and carrier-gas flow, from which the carrier-gas velocity follows;
// Accept draws the velocities again when either changed.

#include "ui/gui/Form.h"

class Injecteur : public ui::Form<Injecteur> {
    Q_OBJECT
  public:
    Injecteur();

    void Form_Load() override;
};
