#pragma once
// The torch window: where the user describes a plasma gun or a flame burner.

#include "ui/gui/Form.h"

class QLabel;

class Vortiq80 : public ui::Form<Vortiq80> {
    Q_OBJECT
  public:
    Vortiq80();

    // Clears and redraws the nozzle profile view from the current geometry.
    void Visutuyere();

    QLabel* FuDebit;   // fuel flow, NL/mn
    QLabel* OxDebit;   // oxidant flow, NL/mn
    QLabel* Distance;  // plasma spray distance, cm
    QLabel* Fdistance; // flame spray distance, cm
};
