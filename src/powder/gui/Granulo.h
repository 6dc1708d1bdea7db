#pragma once
// The powder tool's home window: the diameter histogram, the statistics after sieving, the read-out under the
// pointer, the dispersion file, and the menus to every other window of the tool.

#include "powder/HistogramChart.h"
#include "ui/gui/Form.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;

namespace ui {
class Chart;
}

class Granulo : public ui::Form<Granulo> {
    Q_OBJECT
  public:
    Granulo();
    ~Granulo() override;

    // Outline over the bar under the pointer and the guide from the vertical axis to it, in the chart's
    // units (µm across, percent up; Top is the upper edge).
    struct ShapeControl {
        bool Visible = false;
        double Left = 0, Top = 0, Width = 0, Height = 0;
    };
    struct LineControl {
        bool Visible = false;
        double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    };

    void Form_Load() override;
    void Form_Activate() override;
    // `Button` 1 left, 2 right; x and y in the chart's units.
    void Form_MouseDown(int Button, int Shift, double x, double y);
    void Form_MouseMove(int Button, int Shift, double x, double y);

    void SSave_Click();
    void OOpen_Click();
    void Imprimer_Click();
    void Material_Click();
    void Poudre_Click();
    void Commerce_Click();
    void Dispersionfile_Click();
    void Vitesse_Click();
    void Velocities_Click();
    void GaussianPowder_Click();
    void TradedPowder_Click();
    void INJECTOR_Click();
    void StartRandom_Click();
    void CForm_Click();
    void Accepte_Click();

    // ---- Controls ----
    QGroupBox* Frame2; // results after sieving
    QLineEdit* Text9;  // smallest diameter
    QLineEdit* Text7;  // largest diameter
    QLineEdit* Text2;  // mean diameter
    QLineEdit* Text8;  // standard deviation
    QLineEdit* Text10; // powder mass
    QGroupBox* Frame1; // read-out
    QLabel* Label12;   // class lower edge
    QLabel* Label17;   // class upper edge
    QLabel* Label19;   // particles in the class
    QLabel* Label1;    // particles in the powder
    QLabel* Label24;   // percent of the powder
    ui::Chart* chart;
    ShapeControl Shape1;
    LineControl Line1;

    QAction* Files;
    QAction* SSave;
    QAction* OOpen;
    QAction* Imprimer;
    QAction* Material;
    QAction* Generator;
    QAction* Poudre;
    QAction* Commerce;
    QAction* Dispersionfile;
    QAction* Vitesse;
    QAction* Window;
    QMenu* WindowMenu; // "Goto Window", also popped up by the right button
    QAction* Velocities;
    QAction* GaussianPowder;
    QAction* TradedPowder;
    QAction* INJECTOR;
    QAction* StartRandom;
    QAction* CForm;
    QAction* Accepte;

    // The chart as last drawn.
    const powder::HistogramChart& graphe() const { return graphe_; }

  protected:
    // The title-bar close leaves the tool as Accept/Return does: the results window is waiting for it.
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void buildMenu();
    // Shape1 and Line1 laid over the chart as they stand.
    void placeOverlays();

    powder::HistogramChart graphe_;
    int shapeOverlay_ = -1; // first of the shape's four edges
    int lineOverlay_ = -1;
};
