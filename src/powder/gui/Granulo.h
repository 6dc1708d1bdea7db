#pragma once
// The powder tool's home window: the diameter histogram, the statistics after sieving, the read-out under the
// pointer, the dispersion file, and the menus to every other window of the tool.

#include "ui/gui/Form.h"

class Granulo : public ui::Form<Granulo> {
    Q_OBJECT
  public:
    Granulo();

    void Form_Load() override;
};
