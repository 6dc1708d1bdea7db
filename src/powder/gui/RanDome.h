#pragma once
// The seed window: a seed from 1 to 49; Ok regenerates the powder when the seed was changed.

#include "ui/gui/Form.h"

class QAction;
class QLabel;
namespace ui {
class SpinButton;
}

class RanDome : public ui::Form<RanDome> {
    Q_OBJECT
  public:
    RanDome();

    void Form_Load() override;
    void SpinButton1_Change();
    void Ok_Click();

    bool Chargement = false; // the load is setting the spin button
    bool Modifie = false;    // the user changed the seed

    // ---- Controls ----
    ui::SpinButton* SpinButton1; // the seed, 1 ... 49
    QLabel* Label1;              // the seed
    QAction* Ok;
};
