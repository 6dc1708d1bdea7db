#pragma once
// The grid dialog "Grid and Geometry": the flow configuration and the cross-stream grid. Shown
// modeless; the configuration list is stored when the user moves on from it within the dialog,
// each box when the focus leaves it and at every click of its up-down; the dialog closes on "OK"
// and when another window is activated.

#include "ui/gui/Form.h"

class LostFocusHandlers;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace ui {
class SpinButton;
}

class CalculGrille : public ui::Form<CalculGrille> {
    Q_OBJECT
  public:
    CalculGrille();

    QComboBox* Konfiguration; // TypeConfiguration
    QComboBox* Omegatype;     // LoiOmega; hidden and disabled
    QComboBox* Symmetrie;     // TypeSymetrie; hidden and disabled
    QLineEdit* Text1;         // PuissanceOmega
    ui::SpinButton* UpDown1;
    QLineEdit* Text2; // CosAlpha
    QLineEdit* Text3; // NbPoints
    ui::SpinButton* UpDown3;
    QPushButton* Command1;

    void Command1_Click();
    void Form_LostFocus();
    void Konfiguration_Validate();
    void Text1_LostFocus();
    void Text2_LostFocus();
    void Text3_LostFocus();
    void UpDown1_Change();
    void UpDown3_Change();

  protected:
    void Form_Load() override;
    void Form_Deactivate() override;

  private:
    // The up-downs go on from the value the record holds.
    void placeUpDowns();

    LostFocusHandlers* lostFocus_;
};
