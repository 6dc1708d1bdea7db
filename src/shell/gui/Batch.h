#pragma once
// The start-up chooser: back from the torch window or the batch window, the user goes to the jet
// set-up, to the batch runs, or ends the program.

#include "ui/gui/Form.h"

class QToolButton;

class Batch : public ui::Form<Batch> {
    Q_OBJECT
  public:
    Batch();

    QToolButton* Command1; // the jet set-up (torch window)
    QToolButton* Command2; // the batch runs (batch window)
    QToolButton* Command3; // the end of the program

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

  protected:
    // The title-bar close is the end button: closing the chooser would leave no window.
    void closeEvent(QCloseEvent* e) override;
};
