#pragma once
// The variable chooser of the coating analysis: the 25 recorded variables in the coating view's
// order, opened on the proposed one. Shown modal; a double click or OK answers the chosen column
// in VariableChoisie and closes it. Closed any other way it answers 0: no choice.

#include "ui/gui/Form.h"

class QListWidget;
class QPushButton;

class IHSELECT : public ui::Form<IHSELECT> {
    Q_OBJECT
  public:
    IHSELECT();

    void Form_Load() override;
    void List1_DblClick();
    void Command1_Click();

    QListWidget* List1;
    QPushButton* Command1; // "OK"

  private:
    // The column of the highlighted row into VariableChoisie, then the chooser goes.
    void choose();
};

namespace coating::gui {
// Proposes `column`, shows the chooser modal and returns its answer: a column 1..25, or 0.
int showVariableChooser(int column);
} // namespace coating::gui
