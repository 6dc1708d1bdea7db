#pragma once
// The injector window: its inner diameter and carrier-gas flow, from which the carrier-gas velocity
// follows; Accept draws the velocities again when either changed.

#include "ui/gui/Form.h"

class LostFocusHandlers;
class QAction;
class QLineEdit;

class Injecteur : public ui::Form<Injecteur> {
    Q_OBJECT
  public:
    Injecteur();

    void Form_Load() override;
    void Text1_Change();
    void Text3_Change();
    void Text1_LostFocus();
    void Text3_LostFocus();
    void mnuEnd_Click();

    bool Chargement = false; // the load is filling the boxes
    bool Modifie = false;    // a box changed after the load

    // ---- Controls ----
    QLineEdit* Text1; // injector diameter, mm
    QLineEdit* Text3; // carrier-gas flow, NL/min
    QAction* mnuEnd;

  private:
    LostFocusHandlers* lostFocus_;
};
