#pragma once
// The torch window loaded afresh on the torch settings the program starts with, on a temporary
// data root with scripted services; every window it may have opened is unloaded afterwards.

#include "display/gui/Newtrace.h"
#include "jet/JetInputs.h"
#include "records/MateriauCourant.h"
#include "setup/gui/Vortiq80.h"
#include "shell/EnteteMateriaux.h"
#include "shell/gui/Batch.h"
#include "shell/gui/BuilDing.h"
#include "shell/gui/Credits.h"
#include "shell/gui/WindowNavigator.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/Text.h"
#include "ui/gui/SpinButton.h"

#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

// The torch window as the program's start shows it: the start-up's flame in the records and in the
// boxes its start fills.
inline void startUp() {
    const jet::PresetFlame& flame = jet::kStartUpFlame;
    jet::ReglagesTorche.DebitCombustible = flame.DebitCombustible;
    jet::ReglagesTorche.DebitComburant = flame.DebitComburant;
    shell::gui::windowNavigator().showTorchAtStart(
        {ui::CStr(flame.DebitCombustible), ui::CStr(flame.DebitComburant), "10", "50"});
}

class TorchWindow : public testing::Test {
  protected:
    void SetUp() override {
        jet::ReglagesTorche = {};
        // The material the program starts with, which its gun files carry.
        InitMateriauDefaut();
        MateriauCourant.Tinitiale = 300.0;
        window = Vortiq80::instance();
    }
    void TearDown() override {
        Newtrace::unload();
        Vortiq80::unload();
        Batch::unload();
        BuilDing::unload();
        Credits::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void clickArrow(ui::SpinButton* spin, const char* arrow) {
        spin->findChild<QToolButton*>(QString::fromLatin1(arrow))->click();
    }

    // Every spin button holds the number its box shows, as far as its range lets it: the first step
    // up of one the user can reach goes on from that number, and a step down comes back.
    void expectEverySpinButtonHoldsItsBox() const {
        struct ValueBox {
            ui::SpinButton* Vortiq80::*spin;
            QLabel* Vortiq80::*box;
        };
        static constexpr ValueBox kBoxes[] = {
            {&Vortiq80::SpinButton1, &Vortiq80::Debit},
            {&Vortiq80::SpinButton3, &Vortiq80::Distance},
            {&Vortiq80::SpinButton6, &Vortiq80::UpPressure},
            {&Vortiq80::ExitAxialTemperature, &Vortiq80::TMAX},
            {&Vortiq80::SpinButton4, &Vortiq80::Power},
            {&Vortiq80::SpinButton5, &Vortiq80::Efficiency},
            {&Vortiq80::SpinButton10, &Vortiq80::ArcCurrentIntensity},
            {&Vortiq80::SpinButton16, &Vortiq80::ElectrodeDistance},
            {&Vortiq80::SpinButton2, &Vortiq80::Intensite},
            {&Vortiq80::SpinButton7, &Vortiq80::FuDebit},
            {&Vortiq80::SpinButton11, &Vortiq80::OxDebit},
            {&Vortiq80::SpinButton8, &Vortiq80::Fdistance},
            {&Vortiq80::SpinButton9, &Vortiq80::FUpPressure},
        };
        for (const ValueBox& b : kBoxes) {
            ui::SpinButton* spin = window->*b.spin;
            const QLabel* box = window->*b.box;
            SCOPED_TRACE(spin->objectName().toStdString() + " with \"" + box->text().toStdString() + "\"");
            const auto shown = [box] { return ui::CLng(ui::Val(box->text().toStdString())); };
            const auto within = [spin](int v) { return std::clamp(v, spin->Min(), spin->Max()); };
            const int caption = within(shown());
            EXPECT_EQ(spin->Value(), caption);
            // The kind of torch a computation keeps to leaves the other kind's spin buttons disabled.
            if (!spin->isEnabled()) continue;
            const int up = within(caption + spin->SmallChange());
            clickArrow(spin, "up");
            EXPECT_EQ(shown(), up) << "the first step up";
            clickArrow(spin, "down");
            EXPECT_EQ(shown(), within(up - spin->SmallChange())) << "a step down, back to the caption";
        }
    }

    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    Vortiq80* window = nullptr;
};
