#pragma once
// The print service: prints the window held in FormeCourante after the print dialog. The window
// itself is never shown.

#include "ui/gui/Form.h"

class Printer2 : public ui::Form<Printer2> {
    Q_OBJECT
  public:
    Printer2() = default;

    // Cancel, a printer that fails or no window to print end it without a word.
    void Imprime();
};
