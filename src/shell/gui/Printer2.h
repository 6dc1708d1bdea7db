#pragma once
// The print service: prints the window held in FormeCourante after the print dialog. The window
// itself is never shown.

#include "ui/gui/Form.h"

#include <QPointer>
#include <QWidget>

// The window to print: every window with a print command sets it to itself just before asking
// Printer2 to print. Held weakly, so that an unloaded window reads as none.
extern QPointer<QWidget> FormeCourante;

class Printer2 : public ui::Form<Printer2> {
    Q_OBJECT
  public:
    Printer2() = default;

    // Cancel, a printer that fails or no window to print end it without a word.
    void Imprime();
};
