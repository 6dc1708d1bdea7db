#pragma once
// The powder summary sheet: a printable card of the powder's material, size and velocity figures
// and injector, with boxes for the manipulator, a reference, the date and the time. It shows the
// records as they stand when it loads and changes none of them. Callers show it modally:
// Fiche::instance()->Show(ui::vbModal); Return unloads it, so each showing reads afresh.

#include "ui/gui/Form.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;

class Fiche : public ui::Form<Fiche> {
    Q_OBJECT
  public:
    Fiche();

    void Form_Load() override;
    void pform_Click();
    void Return_Click();

    // ---- Controls ----
    QLabel* Label1; // "DATA FILE"

    QGroupBox* Frame5; // "Caption": the user's boxes
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* Text1; // manipulator
    QLineEdit* Text2; // reference
    QLineEdit* Text3; // date
    QLineEdit* Text4; // time

    QGroupBox* Frame2; // "Material"
    QLabel* Label28;   // name
    QLabel* Label29;   // density
    QLabel* Label30;   // specific heat
    QLabel* Label34;   // thermal conductivity
    QLabel* Label31;   // melting temperature
    QLabel* Label32;   // melting enthalpy
    QLabel* Label7;    // boiling temperature
    QLabel* Label33;   // boiling enthalpy
    QLabel* Label35;   // initial temperature

    QGroupBox* Frame3; // " Size distribution "
    QLabel* Label43;   // distribution type
    QLabel* Label44;   // smallest diameter
    QLabel* Label45;   // largest diameter
    QLabel* Label46;   // mean diameter
    QLabel* Label47;   // standard deviation of the diameters
    QLabel* Label48;   // total mass
    QLabel* Label49;   // particle count

    QGroupBox* Frame4; // "Velocity distribution"
    QLabel* Label56;   // smallest velocity
    QLabel* Label57;   // largest velocity
    QLabel* Label58;   // mean velocity
    QLabel* Label59;   // velocity standard deviation

    QGroupBox* Frame1; // "Injector"
    QLabel* Label11;   // injector diameter
    QLabel* Label10;   // gas flow
    QLabel* Label22;   // alpha
    QLabel* Label23;   // cone half-angle
    QLabel* Label27;   // exit X
    QLabel* Label26;   // exit Y

    QAction* pform;  // "Print"
    QAction* Return; // "Return"
};
