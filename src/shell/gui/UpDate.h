#pragma once
// The "Updating the current powder file" notice, shown modeless for a second by the windows that
// rewrite or read a powder file.

#include "ui/gui/Form.h"

class QLabel;

class UpDate : public ui::Form<UpDate> {
    Q_OBJECT
  public:
    UpDate();

    QLabel* Label1;
};
