#pragma once
// The torch window: where the user describes a combustion flame burner or a standard plasma gun,
// its gases, nozzle, flows, power and spray distance. Most changes land at once in the jet inputs;
// the gas names, the flows, the power and the distances stay in the window's controls, which the
// acceptance reads (torchWindowValues).

#include "setup/Acceptance.h"
#include "ui/gui/Form.h"

#include <map>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ui {
class Canvas;
class SpinButton;
} // namespace ui

class Vortiq80 : public ui::Form<Vortiq80> {
    Q_OBJECT
  public:
    Vortiq80();

    // ---- Public procedures ----
    // ThermalPower = Rendement x PuissanceElectrique, in signed form.
    void Pthermique();
    // The current configuration of the torch kind shown, saved and read back; the gun files.
    void EnregistreConfCourante();
    void LireConfCourante();
    void EnregistreFlamme();
    void LireFlamme();
    void EnregistrePlasma();
    void LirePlasma();
    void Enregistrer_Vrai();
    void Lire_Vrai();
    void Bascule();
    // Accepts the configuration shown: the acceptance's records, the gas tables, the exit
    // conditions and their five captions. False when it was refused (its message shown, nothing
    // changed) or the torch kind cannot be computed.
    bool AcceptationConfig();
    // Clears and redraws the nozzle profile view from the current geometry.
    void Visutuyere();
    // The nozzle has changed in the window (its tab, a diameter list, the nozzle dialog): the
    // injector's default place follows it, unless the user has placed the injector, and the view
    // is drawn again.
    void nozzleChanged();
    // The default nozzles: the plasma gun of DiametreTuyere, the burner of the burner list.
    void TuyerePlasma();
    void TuyereFlamme();
    // The default plasma case.
    void Defauts();
    // Runs at the window's creation, and again on the loaded window from the batch run: the solver's
    // and the window's defaults, the set-up kept at Return to main or else the gun file last
    // opened (shown on its torch's tab, as Open shows it), then the controls from the records.
    void Form_Load() override;
    // The results window and its injection panel are unloaded (saving their settings); the next
    // computation loads them afresh.
    void Form_Activate() override;
    // Refreshes the controls from the records, for the torch kind shown.
    void VoirForm();
    // Writes the box of a value as the program does (the start-up, the load, a file's values),
    // rather than through its spin button: the spin button takes the number shown, within its
    // range, without running its handler, so that its arrows step on from what the box shows.
    void showValue(QLabel* box, const QString& text);

    // What the acceptance reads of the controls.
    setup::TorchWindowValues torchWindowValues() const;
    // The spray distance of the tab shown, m: the one every gun file the window writes holds, though
    // the records keep the distance of the jet accepted last until the next acceptance.
    double shownSprayDistance() const;

    // ---- Handlers ----
    void StartComputing_Click();
    void Return_Click();
    void Fin_Click();
    void Aide_Click();
    void Credit_Click();
    void Enregistrer_Click();
    void LLire_Click();
    void Preliminaires_Click();
    void Grille_Click();
    void Tuyere_Click();
    void Turbulence_Click();
    void Fluides_Click();
    void UpDate_Click();
    void Label2_Click();
    void SSTabFP_Click();
    void PhiTuy_Click();
    void Bruleur_Click();
    void GazPlasma_Click();
    void Carburant_Click();
    void Comburant_Click();
    void Atmosphere_Click();
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_KeyPress(int KeyAscii);
    void Picture1_MouseMove(int Button, int Shift, double X, double Y);
    void Power_Change();
    void Efficiency_Change();
    void SpinButton1_Change();
    void SpinButton2_Change();
    void SpinButton3_Change();
    void SpinButton4_Change();
    void SpinButton5_Change();
    void SpinButton6_Change();
    void SpinButton7_Change();
    void SpinButton8_Change();
    void SpinButton9_Change();
    void SpinButton10_Change();
    void SpinButton11_Change();
    void SpinButton16_Change();
    void ExitAxialTemperature_Change();

    // ---- Controls ----
    QTabWidget* SSTabFP;   // torch kind: 0 combustion flame (diffusion), 1 standard plasma gun
    QTabWidget* SSTabType; // jet kind: 0 standard jet, 1 electric arc, 2 "PTF4" (hidden)
    QGroupBox* Workingconditions;
    QGroupBox* Frame2;

    QComboBox* GazPlasma;
    QComboBox* GazSurrounding;
    QComboBox* PhiTuy;
    QComboBox* Carburant;
    QComboBox* Comburant;
    QComboBox* Atmosphere;
    QComboBox* Bruleur;
    QCheckBox* Oxycentral;

    QLabel* Debit;               // plasma gas flow, NL/mn
    QLabel* Distance;            // plasma spray distance, cm
    QLabel* UpPressure;          // kPa
    QLabel* TMAX;                // initial minimum axis temperature, K
    QLabel* Power;               // electric power, W
    QLabel* Efficiency;          // thermal efficiency, "57 %"
    QLabel* ThermalPower;        // W
    QLabel* ArcCurrentIntensity; // A
    QLabel* ElectrodeDistance;   // second electrode, cm
    QLabel* Intensite;           // arc current of the "PTF4" tab, A
    QLabel* FuDebit;             // fuel flow, NL/mn
    QLabel* OxDebit;             // oxidant flow, NL/mn
    QLabel* Fdistance;           // flame spray distance, cm
    QLabel* FUpPressure;         // kPa

    ui::SpinButton* SpinButton1;
    ui::SpinButton* SpinButton2;
    ui::SpinButton* SpinButton3;
    ui::SpinButton* SpinButton4;
    ui::SpinButton* SpinButton5;
    ui::SpinButton* SpinButton6;
    ui::SpinButton* SpinButton7;
    ui::SpinButton* SpinButton8;
    ui::SpinButton* SpinButton9;
    ui::SpinButton* SpinButton10;
    ui::SpinButton* SpinButton11;
    ui::SpinButton* SpinButton16;
    ui::SpinButton* ExitAxialTemperature;

    QLabel* Label20;
    QLabel* Label22;
    QLabel* Label23;
    QLabel* Label24;
    QLabel* Label25;
    QPushButton* UpDate;
    QLabel* Label2;
    QLabel* Label1;
    ui::Canvas* Picture1;
    QLabel* Xlabel;
    QLabel* Ylabel;
    QToolButton* StartComputing;
    QLabel* TypeTorche[3];

    QAction* Fichier;
    QAction* Enregistrer;
    QAction* LLire;
    QAction* Preliminaires;
    QAction* Grille;
    QAction* Tuyere;
    QAction* Turbulence;
    QAction* Fluides;
    QAction* Conditions;
    QAction* Acceptation;
    QAction* Credit;
    QAction* Return;
    QAction* Fin;
    QAction* Aide;

  protected:
    // The title-bar close is the quit command: the program never stays without a window.
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // Selects item `index` of `list` as the program does (its load, its defaults, a file's values):
    // the list's records follow and the nozzle view is drawn again, but the injector stays where
    // it is. An index outside the list changes nothing.
    void select(QComboBox* list, int index);
    // The chosen plasma nozzle or burner diameter into the records.
    void takeNozzleDiameter();
    void takeBurnerDiameter();
    // A caption whose change the window follows (Power, Efficiency).
    void setCaption(QLabel* label, const QString& text);
    void fillLists();
    // The menu items available for the torch kind shown.
    void menuForTab();
    // The controls of the burner and of the plasma gun from the records.
    void showFlame();
    void showPlasma();
    // The electric power and the efficiency, which the acceptance reads from their captions.
    void showPower();
    // After Return to main, the load shows the tab shown then, and the other tab as it was left.
    void showSetUpKeptAtReturn();
    // A gun file just read (by Open, or again at the load after a batch): its torch kind (`tab`,
    // 0 flame, 1 plasma) shown, and both tabs with the file's values.
    void showGunFile(std::int16_t tab);
    // After a computation the torch kind and the jet kind shown can no longer change.
    void lockTorchKind();
    void buildMenu();
    void installKeyPreview();

    // The spin button of each value box.
    std::map<const QLabel*, ui::SpinButton*> spinOfBox_;
};
