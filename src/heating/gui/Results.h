#pragma once
// Tables and charts of the temperature field inside a particle: temperatures against time for each
// radius, a radial profile at one time, and the phase-change front's radius against time. No window
// opens it and nothing fills its tables; it draws whatever they hold.

#include "ui/gui/Form.h"

class QCheckBox;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace ui {
class Chart;
}

class Results : public ui::Form<Results> {
    Q_OBJECT
  public:
    Results();

    // ---- Drawing ----
    void DrawRayon();   // the front's radius against time from `flux`, on MSChart2
    void Drawcol();     // the current column of the table last used against time, on MSChart
    void DrawProfilT(); // the current row of that table against the radius of each column, on MSChart
    void TraceChampT(); // every radius of `Temperatures` against time, on Mschart1

    // ---- Handlers ----
    void Calculs_Click();
    void cmd2_Click();
    void logaritm1_Click();
    void Flux_Click();
    void Temperatures_Click();
    void Copierdanspressepapier_Click();
    void Command2_Click();

    // ---- Controls ----
    QPushButton* Command1; // "Reset"
    QTabWidget* SSTab2;    // "Main", "Graph T(r,t)", "Graph phase change front"
    QPushButton *cmd2, *Command2, *Calculs, *Copierdanspressepapier;
    QTabWidget* SSTab1; // "Front phase changes", "Temperatures (r,t)", "Compute grid"
    QTableWidget *flux, *Temperatures, *GridParticle;
    ui::Chart* MSChart;
    ui::Chart* Mschart1;
    QCheckBox* logaritm2;
    ui::Chart* MSChart2;
    QCheckBox* logaritm1;

    // Which table the last command drew from: Temperatures (true) or flux (false).
    bool GrilleTemperatures = false;

  private:
    QTableWidget* currentTable() const;
};
