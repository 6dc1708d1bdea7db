#pragma once
// The Gaussian powder window: the particle number, the requested mean and deviation, the sieves and the law
// of the draw; Accept generates the powder.

#include "ui/gui/Form.h"

class Poudre_Gauss : public ui::Form<Poudre_Gauss> {
    Q_OBJECT
  public:
    Poudre_Gauss();

    void Form_Load() override;
};
