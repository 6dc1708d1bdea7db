#pragma once
// The seed window: a seed from 1 to 49; Ok regenerates the powder when the seed was changed.

#include "ui/gui/Form.h"

class RanDome : public ui::Form<RanDome> {
    Q_OBJECT
  public:
    RanDome();

    void Form_Load() override;
};
