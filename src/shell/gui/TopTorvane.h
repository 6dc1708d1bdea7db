#pragma once
// The start-up window. Its load is the whole start-up: number separators, splash, data folder,
// the layout marker that guards the saved working state, a short wait in which the user may
// reset that state, the program-wide defaults, and the hand-over to the torch window. The window
// exists only during the start-up.

#include "ui/gui/Form.h"

#include <QPixmap>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

class TopTorvane : public ui::Form<TopTorvane> {
    Q_OBJECT
  public:
    TopTorvane();

    QToolButton* Command1; // picture button: go on to the torch window
    QPushButton* Reset;    // shown only when saved working state exists
    QTimer* Timer1;        // blinks Label1
    QLabel* Label5;        // the makers' line
    QLabel* Label4;
    QLabel* Label2; // the version
    QLabel* Label1; // the separator notice; a click ends the program

    // Deletes the saved working state files; a file that is missing or cannot be deleted is
    // skipped. Touches no window.
    static void Killer();

    void Command1_Click();
    void Reset_Click();
    void Form_MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, double X, double Y);
    void Label1_Click();
    void Timer1_Timer();

  protected:
    void Form_Load() override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Without a title bar there is nothing to close it with; a close asked by the desktop is
    // refused, so that the start-up never leaves the user without a window.
    void closeEvent(QCloseEvent* e) override;

  private:
    QPixmap picture_;
    int blinkCount_ = 0; // Timer1's ticks since the notice was last blanked
};
