#pragma once
// The explicit-level window "Values Acces" of the current set (IsoCourante): Enter in the entry
// adds the number typed as the next level, "Kill" removes the selected level. Levels are stored at
// once. Modeless; it closes on OK and by its close box, not when another window is activated.

#include "ui/gui/Form.h"

class QComboBox;
class QPushButton;

class Tableau : public ui::Form<Tableau> {
    Q_OBJECT
  public:
    Tableau();

    QComboBox* Combo1;     // entry text, and the set's levels as its list
    QPushButton* Command1; // "Kill"
    QPushButton* Command2; // "OK"

    void Combo1_KeyPress(int KeyAscii);
    void Command1_Click();
    void Command2_Click();

  protected:
    void Form_Load() override;

  private:
    void AjouteValeur();
};
