#pragma once
// The refined-heating window "Refine particle heating": the history and radial profiles of the last
// single-particle refined flight, drawn on one chart whose view the menus choose. It draws from its
// own copy of the flight's record, taken when the flight ended.

#include "heating/HistoryCharts.h"
#include "heating/SphereChaleur.h"
#include "heating/gui/ProfileCharts.h"
#include "ui/gui/Form.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace ui {
class Chart;
}

class ThermiquePart : public ui::Form<ThermiquePart> {
    Q_OBJECT
  public:
    ThermiquePart();

    // Shows the window on `record`, the flight that just ended: the first showing loads it, a later
    // one brings it to the front; both redraw the position, the temperature ceiling and the
    // temperature chart from the new record.
    static void showFlight(const heating::RefinedFlightRecord& record);
    // Each single-particle flight of `heating` shows the window when it ends.
    static void followFlights(heating::SphereChaleur& heating);

    // The ceiling of the profile views' temperature axis, K: the boiling point rounded to whole
    // hundreds (a half to the even hundred), plus 100.
    static std::int32_t temperatureCeiling(double Tebulition);

    // ---- Handlers ----
    void Form_Load() override;
    // One history chart of the table; on a phase change that did not take place, its message
    // stands in place of the chart.
    void historyChart_Click(const heating::HistoryChart& chart);
    void Tcentert_Click();
    void Imprime_Click();
    void Retour_Click();
    // The profile views and the text exports; their bodies come with those views.
    void Distribution_Click();
    void Stepbystep_Click();
    void Automatic_Click();
    void Command1_Click();
    void SaveRes_Click();
    void SaveProfil_Click();

    // ---- Controls ----
    ui::Chart* MSChart1;
    QLineEdit* Text1; // the particle's radial position
    QPushButton* Command1;
    QTimer* Timer1;
    QLabel* LabelLabo;
    QLabel* Label2; // the history charts' message
    QLabel* Label1; // the profile views' time read-out
    QAction *SaveRes, *SaveProfil, *ftime, *faxial, *Field, *Distribution, *Stepbystep, *Automatic, *Imprime,
        *Retour;
    QMenu* ftimeMenu;
    QMenu* faxialMenu;
    QMenu* FieldMenu;

    // ---- Window state ----
    heating::RefinedFlightRecord shownFlight;          // the copy the window draws
    heating::ProfileViewControls* profiles_ = nullptr; // the profile views on MSChart1
    double ProfilAffiche = 0.0;
    double TempMaxiAxe = 0.0; // K
    double TempsProfilAffiche = 0.0;

  private:
    void buildMenu();
    // Text1, TempMaxiAxe and the temperature chart from the record.
    void redrawFlight();
    void showMessage(const std::string& message);
};
