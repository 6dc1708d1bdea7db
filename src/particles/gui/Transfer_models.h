#pragma once
// The model window: the drag law, the Nusselt law and three extra effects of the particle step,
// as check boxes. Modeless; the box states belong to particles::modelSwitches(), which this
// window shows and edits, and closing the window forgets them.

#include "particles/ModelSwitches.h"
#include "ui/gui/Form.h"

#include <array>

class QCheckBox;
class QGroupBox;

class Transfer_models : public ui::Form<Transfer_models> {
    Q_OBJECT
  public:
    Transfer_models();

    QGroupBox* HeatExchangeFrame; // "Heat exchange model"
    QCheckBox* NuLeePfender;
    QCheckBox* NuQuendrilA;
    QGroupBox* DragFrame; // "Drag model"
    QCheckBox* dragClassical;
    QCheckBox* dragLeePfender;
    QCheckBox* Thermophoresis;
    QCheckBox* Bassets;
    QCheckBox* Noncontinuity;

  protected:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;

  private:
    QCheckBox* box(particles::ModelBox which) const;
    // A box's state changed: the switches follow, then every box shows the states it now has.
    void boxClicked(particles::ModelBox which);
    void showStates();

    std::array<QCheckBox*, 7> boxes_{}; // by particles::ModelBox
};
