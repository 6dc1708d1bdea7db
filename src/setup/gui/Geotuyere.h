#pragma once
// The nozzle profile dialog: the fourteen numbers of the nozzle profile, display only, each nudged
// by about one per cent with its spin button. Every change is stored at once and the torch
// window's nozzle view is drawn again; the dialog closes on "OK" and when another window is
// activated.

#include "setup/DialogSettings.h"
#include "ui/gui/Form.h"

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class SpinEvents;
}

class Geotuyere : public ui::Form<Geotuyere> {
    Q_OBJECT
  public:
    Geotuyere();

    // The number as its box shows it, in the pattern "0.00E+0#".
    static QString StrFormat(double value);

    // Tells the torch window that the nozzle has changed (its view is drawn again and the
    // injector's default place follows); called after every change the dialog makes, so tests may
    // count the calls here.
    static std::function<void()> nozzleChanged;

    // Inner profile: Text1..Text6 HIN0, DecalageXInterne, XENDInterne, AInterne, BInterne,
    // CInterne; Text13 RayonInjecteur. Outer profile: Text7..Text12 HEX0, DecalageXExterne,
    // XENDExterne, AExterne, BExterne, CExterne; Text15 XLAST. Each SpinButtonN steps TextN's field.
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7;
    QLineEdit *Text8, *Text9, *Text10, *Text11, *Text12, *Text13, *Text15;
    ui::SpinEvents *SpinButton1, *SpinButton2, *SpinButton3, *SpinButton4, *SpinButton5, *SpinButton6,
        *SpinButton7;
    ui::SpinEvents *SpinButton8, *SpinButton9, *SpinButton10, *SpinButton11, *SpinButton12, *SpinButton13,
        *SpinButton15;
    QLabel* Label16; // injector radius (plasma radius for the plasma gun)
    QLabel* Label9;  // header of the outer profile
    QPushButton* Command1;

    void Command1_Click();

    void SpinButton1_SpinUp() { spin(setup::NozzleField::HIN0, setup::Spin::Up); }
    void SpinButton1_SpinDown() { spin(setup::NozzleField::HIN0, setup::Spin::Down); }
    void SpinButton2_SpinUp() { spin(setup::NozzleField::DecalageXInterne, setup::Spin::Up); }
    void SpinButton2_SpinDown() { spin(setup::NozzleField::DecalageXInterne, setup::Spin::Down); }
    void SpinButton3_SpinUp() { spin(setup::NozzleField::XENDInterne, setup::Spin::Up); }
    void SpinButton3_SpinDown() { spin(setup::NozzleField::XENDInterne, setup::Spin::Down); }
    void SpinButton4_SpinUp() { spin(setup::NozzleField::AInterne, setup::Spin::Up); }
    void SpinButton4_SpinDown() { spin(setup::NozzleField::AInterne, setup::Spin::Down); }
    void SpinButton5_SpinUp() { spin(setup::NozzleField::BInterne, setup::Spin::Up); }
    void SpinButton5_SpinDown() { spin(setup::NozzleField::BInterne, setup::Spin::Down); }
    void SpinButton6_SpinUp() { spin(setup::NozzleField::CInterne, setup::Spin::Up); }
    void SpinButton6_SpinDown() { spin(setup::NozzleField::CInterne, setup::Spin::Down); }
    void SpinButton7_SpinUp() { spin(setup::NozzleField::HEX0, setup::Spin::Up); }
    void SpinButton7_SpinDown() { spin(setup::NozzleField::HEX0, setup::Spin::Down); }
    void SpinButton8_SpinUp() { spin(setup::NozzleField::DecalageXExterne, setup::Spin::Up); }
    void SpinButton8_SpinDown() { spin(setup::NozzleField::DecalageXExterne, setup::Spin::Down); }
    void SpinButton9_SpinUp() { spin(setup::NozzleField::XENDExterne, setup::Spin::Up); }
    void SpinButton9_SpinDown() { spin(setup::NozzleField::XENDExterne, setup::Spin::Down); }
    void SpinButton10_SpinUp() { spin(setup::NozzleField::AExterne, setup::Spin::Up); }
    void SpinButton10_SpinDown() { spin(setup::NozzleField::AExterne, setup::Spin::Down); }
    void SpinButton11_SpinUp() { spin(setup::NozzleField::BExterne, setup::Spin::Up); }
    void SpinButton11_SpinDown() { spin(setup::NozzleField::BExterne, setup::Spin::Down); }
    void SpinButton12_SpinUp() { spin(setup::NozzleField::CExterne, setup::Spin::Up); }
    void SpinButton12_SpinDown() { spin(setup::NozzleField::CExterne, setup::Spin::Down); }
    void SpinButton13_SpinUp() { spin(setup::NozzleField::RayonInjecteur, setup::Spin::Up); }
    void SpinButton13_SpinDown() { spin(setup::NozzleField::RayonInjecteur, setup::Spin::Down); }
    void SpinButton15_SpinUp() { spin(setup::NozzleField::XLAST, setup::Spin::Up); }
    void SpinButton15_SpinDown() { spin(setup::NozzleField::XLAST, setup::Spin::Down); }

  protected:
    void Form_Load() override;
    void Form_Deactivate() override;

  private:
    void spin(setup::NozzleField field, setup::Spin direction);
    void showField(setup::NozzleField field);

    // Box and spin button of each field, in the order of setup::NozzleField.
    std::array<QLineEdit*, 14> boxes_;
    std::array<ui::SpinEvents*, 14> spins_;
};
