#pragma once
// The function chooser "Select Function": lists the functions the computation offers and applies
// the one chosen to what it was opened for (ActionChoixFonction): a new contour set, a new
// function for the current set, or the colour-map function. Modeless; it closes on OK, on a double
// click in the list and by its close box, not when another window is activated.

#include "ui/gui/Form.h"

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

class Choisirfonc : public ui::Form<Choisirfonc> {
    Q_OBJECT
  public:
    Choisirfonc();

    // Sets ActionChoixFonction and shows the chooser: the contour set list's ADD (kNewContour),
    // the editor's "Select Function" (kChangeContour), the results window's menu "Functions"
    // (kColorMap).
    static void openFor(const std::string& action);

    QLabel* Label2;         // what the chooser was opened for
    QListWidget* Variables; // the functions offered
    QPushButton* Command1;  // "OK"

    void Command1_Click();
    void Variables_DblClick();

  protected:
    void Form_Load() override;

  private:
    std::vector<int> rowFunctions_; // the catalogue function of each row
};
