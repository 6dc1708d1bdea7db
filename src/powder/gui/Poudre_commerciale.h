#pragma once
// The traded powder editor: a built-in or typed table of class diameters and mass percents, its two bar
// charts, model files; Accept generates the powder.

#include "ui/gui/Form.h"

class Poudre_commerciale : public ui::Form<Poudre_commerciale> {
    Q_OBJECT
  public:
    Poudre_commerciale();

    void Form_Load() override;
};
