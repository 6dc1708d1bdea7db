#pragma once
// The velocities window: the powder's velocity and diameter figures, the injector, and the velocities'
// histogram.

#include "ui/gui/Form.h"

class VitesseForm : public ui::Form<VitesseForm> {
    Q_OBJECT
  public:
    VitesseForm();

    void Form_Load() override;
};
