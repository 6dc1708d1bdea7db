#pragma once
// The turbulence dialog: the turbulence model with its length-scale law (mixing length) or C1 rule
// (k-omega), the number of solved slots and the title of the second turbulence variable. Shown
// modeless; each choice is stored at its click, and the dialog closes on "OK" and when another
// window is activated.

#include "ui/gui/Form.h"

class QComboBox;
class QPushButton;

class Turb : public ui::Form<Turb> {
    Q_OBJECT
  public:
    Turb();

    QComboBox* Modele; // ModeleTurbulence
    QComboBox* Lenght; // OptionLongueur; shown for the mixing-length model only
    QComboBox* mod4C4; // OptionC1; shown for the k-omega model only
    QPushButton* Command1;

    void Modele_Click();
    void Lenght_Click();
    void mod4C4_Click();
    void Command1_Click();

  protected:
    void Form_Load() override;
    void Form_Deactivate() override;

  private:
    void showOptionLists(int model);
};
