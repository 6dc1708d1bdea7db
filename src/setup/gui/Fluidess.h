#pragma once
// The fluids dialog "Fluides": specific heat, molar mass and viscosity of the four streams, the
// stoichiometric ratio, the reaction enthalpy and inert or reactive chemistry. Shown modeless; a
// box is stored when the focus leaves it (and keeps what was typed), an option at its click; the
// dialog closes on "OK" and when another window is activated.

#include "ui/gui/Form.h"

#include <array>

class LostFocusHandlers;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Fluidess : public ui::Form<Fluidess> {
    Q_OBJECT
  public:
    Fluidess();

    // Text1..Text4 specific heats, Text5..Text8 molar masses, Text9..Text12 viscosities of the fuel,
    // oxidant, mixture and burnt gas; Text13 stoichiometric ratio; Text14 reaction enthalpy.
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7;
    QLineEdit *Text8, *Text9, *Text10, *Text11, *Text12, *Text13, *Text14;
    QRadioButton* Option1; // chemically inert
    QRadioButton* Option2; // chemically reactive
    QPushButton* Command1;

    void Command1_Click();
    void Form_LostFocus();
    void Option1_Click();
    void Option2_Click();
    void Text1_LostFocus() { storeBox(0); }
    void Text2_LostFocus() { storeBox(1); }
    void Text3_LostFocus() { storeBox(2); }
    void Text4_LostFocus() { storeBox(3); }
    void Text5_LostFocus() { storeBox(4); }
    void Text6_LostFocus() { storeBox(5); }
    void Text7_LostFocus() { storeBox(6); }
    void Text8_LostFocus() { storeBox(7); }
    void Text9_LostFocus() { storeBox(8); }
    void Text10_LostFocus() { storeBox(9); }
    void Text11_LostFocus() { storeBox(10); }
    void Text12_LostFocus() { storeBox(11); }
    void Text13_LostFocus() { storeBox(12); }
    void Text14_LostFocus() { storeBox(13); }

  protected:
    void Form_Load() override;
    void Form_Deactivate() override;

  private:
    // Box `index` (0 for Text1) into its field: its leading number, 0 when it has none.
    void storeBox(int index);

    std::array<QLineEdit*, 14> boxes_;
    LostFocusHandlers* lostFocus_;
};
