#pragma once
// The progress window of a powder run: how far the run has come, and the buttons that steer it
// (step by step, fast run, pause, stop). Its buttons only set the run's shared flags, which the
// run driver reads after each particle; the driver shows the window at the start of each powder
// run and unloads it at the end. A long flight of a single particle shows it too, with the stop
// alone, which the flight reads as it goes on.

#include "ui/gui/Form.h"

class QLabel;
class QProgressBar;
class QPushButton;

class Avance : public ui::Form<Avance> {
    Q_OBJECT
  public:
    Avance();

    // The buttons of the run's mode: all four in a normal run, only the way back to a normal run
    // in a fast one, none in batch mode, the stop alone for a single particle's flight.
    void BouttonsVisibles();
    // Shown for the long flight of a single particle, until it is unloaded.
    void showForFlight();

    void Command1_Click();
    void Command2_Click();
    // Holds the run in this handler until a second click, Step by Step, Fast Run or STOP
    // Treatment releases it, or the window goes.
    void Continue_Click();
    void StopTraite_Click();

    // The run is held.
    static bool PauseTraitement();

    QProgressBar* Progress;
    QLabel* EnCours;
    QLabel* Label1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Continue;
    QPushButton* StopTraite;

    static constexpr int kWidth = 420, kHeight = 190; // pixels; shorter in batch mode

  protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;
    // The close box in the middle of a run hides the window and lets a held run go on: the run
    // still reports to it, and the driver unloads it at the end.
    void closeEvent(QCloseEvent* e) override;

  private:
    void AfficheModeAvance();

    bool flight_ = false; // shown for a single particle's flight
};
