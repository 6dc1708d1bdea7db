#pragma once
// The Gaussian powder window: the particle number, the requested mean and deviation, the sieves and
// the law of the draw; Accept generates the powder.
//
// A value the controls cannot hold (a powder file's 50 particles or 200-µm sieve) shows in its box
// as it is, with its control at the nearest end of its range; the load does not write that end
// back, so Accept takes the value itself unless the user moves the control.

#include "powder/GaussianEntry.h"
#include "ui/gui/Form.h"

class LostFocusHandlers;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
namespace ui {
class SpinButton;
}

class Poudre_Gauss : public ui::Form<Poudre_Gauss> {
    Q_OBJECT
  public:
    Poudre_Gauss();

    void Form_Load() override;

    void HScroll1_Change();
    void HScroll2_Change();
    void SpinButton1_Change();
    void SpinButton2_Change();
    void SpinButton3_Change();
    void Option1_Click();
    void Option2_Click();
    void Text5_LostFocus();
    void Annuler_Click();
    void Materiaux_Click();
    void mnuRetour_Click();

    // What Accept takes from the controls (the one place that reads them).
    powder::GaussianEntry entry() const;

    bool Chargement = false; // the load is filling the controls
    bool Modifie = false;    // the particle-number scroll bar was moved after the load

    // ---- Controls ----
    QLineEdit* Text5;            // particle number
    QScrollBar* HScroll2;        // particle number, 100 ... 32000
    QLineEdit* Text1;            // requested mean diameter, µm
    ui::SpinButton* SpinButton2; // mean, 5 ... 150
    QLineEdit* Text2;            // requested standard deviation, µm (shown; the scroll bar sets it)
    QScrollBar* HScroll1;        // standard deviation, 4 ... 20
    QLineEdit* Text3;            // lower sieve, µm
    ui::SpinButton* SpinButton1; // lower sieve, 5 ... 150
    QLineEdit* Text4;            // upper sieve, µm
    ui::SpinButton* SpinButton3; // upper sieve, 5 ... 150
    QRadioButton* Option1;       // law on the diameter
    QRadioButton* Option2;       // law on the volume ("Mass")
    QLabel* Label15;             // material name
    QPushButton* Legende;
    QAction* Annuler;
    QAction* Materiaux;
    QAction* mnuRetour;

  private:
    LostFocusHandlers* lostFocus_;
    // The loaded deviation lay outside the scroll bar's range and the bar has not been moved since:
    // the description's value stands, not the bar's.
    bool deviationBeyondBar_ = false;
};
