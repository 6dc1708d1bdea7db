#pragma once
// The map window: the last map built by the coating analysis (the deposited height of the spray
// spot, or the local mean of a recorded variable) drawn as coloured cells over the plane of its two
// map variables, with a read-out under the mouse: the profiles of the map along the column and the
// row under the cursor beside and above it, framed by inverting lines, and the cursor's
// coordinates and the map value in three labels. A click freezes the read-out, the next frees it.

#include "ui/gui/Form.h"

#include <array>
#include <cstdint>
#include <vector>

class QAction;
class QLabel;

namespace ui {
class Canvas;
}

class H_Deposee : public ui::Form<H_Deposee> {
    Q_OBJECT
  public:
    H_Deposee();

    // Clears the window and draws the map with its axes.
    void TraceHauteurs();

    // ---- Handlers ----
    void Form_Load() override;
    // X and Y in the window's user units; Button and Shift are not used.
    void Form_MouseDown(int Button, int Shift, double X, double Y);
    void Form_MouseMove(int Button, int Shift, double X, double Y);
    void Colors_Click();
    void Imprime_Click();
    void Fin_Click();

    // ---- Controls ----
    ui::Canvas* plot; // the window's drawing area
    QLabel* Label1;   // "X: " read-out
    QLabel* Label2;   // "Y: " read-out
    QLabel* Label3;   // value read-out
    // The frame lines of the profiles (overlay items of the plot, inverting): Line1 to Line4 frame
    // the row profile, Line5 to Line8 the column profile. Line(k) is the id of Linek.
    std::array<int, 9> Line{};
    QAction *Imprime, *Colors, *Fin;

    // ---- State of the read-out ----
    bool LectureFigee = false;          // the read-out is frozen
    std::int16_t ColonneCurseur = 0;    // first map index of the cell under the cursor, 0 outside
    std::int16_t LigneCurseur = 0;      // second map index, 0 outside
    double RapportAspect = 1.0;         // 1, or the smaller map extent over the larger
    double FacteurCadre = 1.5;          // the window's frame in map extents
    double EchelleValeurX = 0.0;        // horizontal length per unit of map value
    double EchelleValeurY = 0.0;        // vertical length per unit of map value
    std::vector<float> AbscissesGrille; // 0..CarteNx: cell edges along X (element 0 unused)
    std::vector<float> OrdonneesGrille; // 0..CarteNy: cell edges along Y (element 0 unused)

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void buildMenu();
    void traceAxes();
    void columnProfile(double X, double Y);
    void rowProfile(double X, double Y);
    void readValue();
    // The cell whose lower edge is the last of `edges` (1..n) at or below `v`; 0 below the first
    // edge and in the last two cells.
    static std::int16_t findCell(const std::vector<float>& edges, int n, float v);
};
