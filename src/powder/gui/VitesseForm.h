#pragma once
// The velocities window: the powder's velocity and diameter figures, the injector, and the velocities'
// histogram with the class under the pointer.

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

class VitesseForm : public ui::Form<VitesseForm> {
    Q_OBJECT
  public:
    VitesseForm();
    ~VitesseForm() override;

    void Form_Load() override;
    void Form_Activate() override;
    // `Button` 1 left, 2 right; x and y in the chart's units.
    void Form_MouseDown(int Button, int Shift, double x, double y);
    // Reads out the velocity class under the pointer (x in m/s).
    void Form_MouseMove(int Button, int Shift, double x, double y);

    void SSave_Click();
    void OOpen_Click();
    void mnuPrint_Click();
    void Material_Click();
    void INJECTOR2_Click();
    void Poudre_Click();
    void Commerce_Click();
    void Granulo_Click();
    void Diistribution_Click();
    void GaussianPowder_Click();
    void TradePowder_Click();
    void INJECTOR_Click();
    void StartRandom_Click();
    void CForm_Click();
    void Accepte_Click();

    // ---- Controls ----
    QLineEdit* Text1;         // smallest velocity
    QLineEdit* Text4;         // largest velocity
    QLineEdit* Text6;         // mean velocity
    QLineEdit* Text7;         // standard deviation
    QLineEdit* Text2;         // smallest diameter
    QLineEdit* Text3;         // largest diameter
    QLineEdit* Text5;         // mean diameter
    QLineEdit* Text8;         // injector diameter
    QLineEdit* Text9;         // carrier-gas flow
    QGroupBox* trackingFrame; // "Suivi du tracé"
    QLabel* rangeReadOut;     // the velocity class under the pointer
    QLabel* percentReadOut;   // its share of the particles
    ui::Chart* chart;

    QAction* Files;
    QAction* SSave;
    QAction* OOpen;
    QAction* mnuPrint;
    QAction* Material;
    QAction* INJECTOR2;
    QAction* Generator;
    QAction* Poudre;
    QAction* Commerce;
    QAction* Granulo;
    QAction* Window;
    QMenu* WindowMenu; // "Goto Window", also popped up by the right button
    QAction* Diistribution;
    QAction* GaussianPowder;
    QAction* TradePowder;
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

    powder::HistogramChart graphe_;
};
