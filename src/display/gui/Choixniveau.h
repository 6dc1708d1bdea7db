#pragma once
// The set chooser "Select Contour" of the display-values mode: the set chosen is the one whose
// value line the mouse draws. Modeless; it closes on OK and by its close box, not when another
// window is activated.

#include "ui/gui/Form.h"

class QListWidget;
class QPushButton;

class Choixniveau : public ui::Form<Choixniveau> {
    Q_OBJECT
  public:
    Choixniveau();

    // The results window's menu "Display Values" while the contour sets are drawn.
    static void openFromMenu();

    QListWidget* Listniveau; // row i - 1: set i
    QPushButton* Command1;   // "OK"

    void Command1_Click();
    // Lists the sets as they are now numbered; the list dialog calls it after a deletion, so that
    // a row always stands for the set of its number.
    void listSets();

  protected:
    void Form_Load() override;
};
