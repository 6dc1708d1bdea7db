#pragma once
// The map filters window: up to five filters on the recorded variables, each a closed window of
// values (or, with "Not", its outside) that a particle must pass to enter a variable map. The
// filters live in the coating analysis' shared data; the window lists them, adds and removes them
// and sets the shown one's window with two scroll bars over a picture of the variable's range.

#include "ui/gui/Form.h"

#include <string>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QScrollBar;

namespace ui {
class Canvas;
}

class Filters : public ui::Form<Filters> {
    Q_OBJECT
  public:
    Filters();

    // All act on filter FiltreCourant.
    // The picture's scale and fixed band from the range of the filter's variable.
    void BandeFixe();
    // The filter's window on the picture, its bounds in the labels, its "Not" box and its list row.
    void Montre_et_Ajuste_Filtre();
    // The scroll bars from the filter's bounds (a change of position runs the bar's handler).
    void InitFilter();
    // A new filter over the whole range of its variable, keeping the inside.
    void Premier_Init_Filters();

    // The list row of filter i: title, unit, lower bound, " # ", upper bound, tab-separated.
    static std::string filterText(int i);

    // ---- Handlers ----
    void Form_Load() override;
    void AddFilter_Click();
    void KillFilter_Click();
    void List1_Click();
    void HScroll1_Change();
    void HScroll2_Change();
    void NotFiltre_Click();
    void Ok_Click();

    // ---- Controls ----
    QAction *AddFilter, *KillFilter, *Ok;
    QListWidget* List1;
    QLabel* Label1; // "NO FILTERS", under Frame1
    QGroupBox* Frame1;
    ui::Canvas* Picture1;
    int Shape1 = 0;       // overlay of Picture1: the variable's range
    int Shape2 = 0;       // overlay of Picture1: the filter's window
    QScrollBar* HScroll1; // lower bound
    QScrollBar* HScroll2; // band width
    QLabel *Label2, *Label3, *Label4, *Label5;
    QCheckBox* NotFiltre;

    // ---- State ----
    double EtendueFiltre = 0.0;    // range of the shown filter's variable: full scale of both bars
    bool AjoutEnCours = false;     // Add Filter is selecting the new row
    bool MiseAJourEnCours = false; // the controls are being set from the tables

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    // Writes list row `row`, appending it when the list is one row short.
    void writeRow(int row, const std::string& text);
    // Selects `row` and runs the list's Click handler once.
    void selectRow(int row);
    bool currentFilterValid() const;
};
