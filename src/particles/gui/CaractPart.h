#pragma once
// The time-plot window: two recorded quantities of the last particle flown against time, read from
// the particle history, with a read-out under the mouse, the history export and printing. In a
// step-by-step powder run it is shown modally after each particle and decides the run's course.

#include "ui/gui/Form.h"

#include <cstdint>

class QAction;
class QLabel;
class QMenu;

namespace ui {
class Canvas;
}

class CaractPart : public ui::Form<CaractPart> {
    Q_OBJECT
  public:
    CaractPart();

    // ---- Drawing ----
    // The whole plot: frame, axes, then the curve of function 1 and, on its own scale, function 2.
    void RedessineCaract();
    // The step under the pointer's time X (s) marked by the cross-hair lines, its values in the labels.
    void LectureCurseurCaract(double X);
    // The user scale of function 1 or 2 on the plot; false (and the error flag set) when refused.
    bool EchelleFonction1();
    bool EchelleFonction2();

    // ---- Handlers ----
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_KeyPress(int KeyAscii);
    // Button 1 left, 2 right; X and Y in the plot's user units.
    void Form_MouseDown(int Button, int Shift, double X, double Y);
    void Form_MouseMove(int Button, int Shift, double X, double Y);
    void Enregistrer_Click();
    void Imprimer_Click();
    void Aide_Click();
    void Suivant_Click();
    void Analyseducas_Click();
    void Fin_Click();
    // A quantity item: `code` into CodeFonction1 (function 1) or CodeFonction2, then the redraw.
    void quantity_Click(int function, int code);

    // ---- Controls ----
    ui::Canvas* plot; // the window's drawing area
    // The read-out's marks (overlay items of the plot): vertical and horizontal line of function 1
    // (Line1, Line3) and of function 2 (Line2, Line4).
    int Line1 = 0, Line2 = 0, Line3 = 0, Line4 = 0;
    QLabel* Label1; // value of function 1 under the pointer
    QLabel* Label2; // value of function 2
    // Why the frame stands without curves where the last history could not be written.
    QLabel* noHistory;
    QAction *Enregistrer, *Caract, *Fonction2, *Imprimer, *Aide, *Suivant, *Analyseducas, *Fin;
    QMenu* CaractMenu;    // "Function1 (t)"
    QMenu* Fonction2Menu; // "Function 2 (t)"

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void buildMenu();
    void TraceAxesCaract();
    void TraceAxeFonction2();
    void TraceFonction1();
    void TraceFonction2();
    // Text with its upper left corner at (x, y).
    void printAt(double x, double y, const QString& text);
    // The characters of `title` one under the other, left edge at x, the column centred on yMiddle.
    void printColumn(double x, double yMiddle, const QString& title);
    // `text` from (x, top) down, broken between words into lines no wider than `width`.
    void printWrapped(double x, double top, double width, const QString& text);
    void placeLabel(QLabel* label, double left, double top, const QString& caption);
    // `why` across the middle of the frame, in function 1's scale.
    void sayNoHistory(const QString& why);
    void hideReadOut();
};
