#pragma once
// The controls dialog "Controls": the solver's small and large numbers and its station limit.
// Shown modeless; each box is stored when the focus leaves it, and the dialog closes on "OK" and
// when another window is activated.

#include "ui/gui/Form.h"

class LostFocusHandlers;
class QLineEdit;
class QPushButton;

class Controles : public ui::Form<Controles> {
    Q_OBJECT
  public:
    Controles();

    QLineEdit* Text1; // Tiny
    QLineEdit* Text2; // Big
    QLineEdit* Text3; // NbStationsMax
    QPushButton* Command1;

    void Command1_Click();
    void Form_LostFocus();
    void Text1_LostFocus();
    void Text2_LostFocus();
    void Text3_LostFocus();

  protected:
    void Form_Load() override;
    void Form_Deactivate() override;

  private:
    LostFocusHandlers* lostFocus_;
};
