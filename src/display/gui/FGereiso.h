#pragma once
// The contour set list "Contours Setting": adds a set through the function chooser, opens the
// editor on a set, deletes a set. Modeless; it closes on OK and by its close box, not when another
// window is activated. Its OK, and its close box alike, ask the results window for a redraw.

#include "ui/gui/Form.h"

class QListWidget;
class QPushButton;

class FGereiso : public ui::Form<FGereiso> {
    Q_OBJECT
  public:
    FGereiso();

    // The results window's menu "Contours", once it has switched the plot to the contour sets.
    static void openFromMenu();

    QListWidget* Listiso;  // row i - 1: set i
    QPushButton* Command1; // ADD
    QPushButton* Command2; // MODIFY
    QPushButton* Command3; // DELETE
    QPushButton* Command4; // OK

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

  protected:
    void Form_Load() override;
    void closeEvent(QCloseEvent* e) override;

  private:
    int selectedRow() const;
};
