#pragma once
// The replay panel "SLOW": pause and single steps, the direction, the stop and the speed of the
// replay of the last particle history. Modeless, from the Slow Run item that starts the replay to
// the replay's end; it acts on the replay only through the run control's replay flags.

#include "ui/gui/Form.h"

class QPushButton;
class QSlider;

class FormRalenti : public ui::Form<FormRalenti> {
    Q_OBJECT
  public:
    FormRalenti();

    // The caption from the replay flags: the direction, then held, step by step or timed.
    void QuiSuisJe();

    void Command1_Click(); // "Pause/Step"
    void Command2_Click(); // "Forward / Resume"
    void Command3_Click(); // stop
    void Command4_Click(); // "Backward / Resume"
    void Slider1_Change(int value);

    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QSlider* Slider1; // DelaiRejeu, 0 to 1000

  protected:
    void Form_Load() override;
    // The close box stops the replay too: held or waiting for a step, it had no other way out.
    void closeEvent(QCloseEvent* e) override;
};
