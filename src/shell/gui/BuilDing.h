#pragma once
// The "In Progress ..." notice, shown modeless around long computations by their callers, who
// also hide it.

#include "ui/gui/Form.h"

class QLabel;

class BuilDing : public ui::Form<BuilDing> {
    Q_OBJECT
  public:
    BuilDing();

    QLabel* Label1;
};
