#pragma once
// The splash window: the program's picture, shown for the first seconds of the start-up. A click
// or any key ends that wait. It stays loaded, hidden, until the program ends.

#include "ui/gui/Form.h"

#include <QPixmap>

class ImageOrvel : public ui::Form<ImageOrvel> {
    Q_OBJECT
  public:
    ImageOrvel();

    void Form_Click();
    void Form_KeyPress(int KeyAscii);

  protected:
    void Form_Load() override;
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Without a title bar there is nothing to close it with; a close asked by the desktop is
    // refused, so that the start-up never leaves the user without a window.
    void closeEvent(QCloseEvent* e) override;

  private:
    QPixmap picture_;
};
