/*
 * Tests of the torch window: each test takes the window the fixture loads, drives its lists, spin
 * buttons, tabs, menus, keys and mouse through Qt and QTest, and checks both the captions it shows
 * and the global records it writes (ReglagesTorche, GeometrieTuyere, ConfigSolveur, DistanceTir
 * and the particle and display records). Two parameterised suites run one body over a table of
 * spin buttons and over the ways of quitting. Scripted services stand in for message boxes, help
 * and ending the program, so answers can be set and calls counted. The pixel tests read the nozzle
 * canvas's image and map user units to pixels to find where the walls were drawn.
 */
#include "Vortiq80Fixture.h"

#include "jet/JetInputs.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/RunControl.h"
#include "shell/SeparateurDecimal.h"
#include "ui/Text.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/SpinButton.h"

#include "support/CountingLocale.h"
#include "support/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <map>
#include <string>

namespace {

using jet::ReglagesTorche;

TEST_F(TorchWindow, LoadShowsTheDefaultPlasmaGun) {
    EXPECT_EQ(window->windowTitle(), "Torvane");
    // Tab 1 of SSTabFP is the plasma torch and tab 0 the flame, as the later tab tests show, so
    // the load opens on the plasma gun.
    EXPECT_EQ(window->SSTabFP->currentIndex(), 1);
    EXPECT_EQ(window->SSTabType->currentIndex(), 0);
    EXPECT_FALSE(window->SSTabType->isTabVisible(2));
    EXPECT_FALSE(window->Oxycentral->isChecked());

    // The window's own nozzle "7" wins over the start-up's index; the start-up's fuel comes last.
    const std::map<QComboBox*, std::pair<int, QString>> lists = {
        {window->GazPlasma, {21, "H2-Ar 75%"}}, {window->PhiTuy, {12, "7"}},
        {window->GazSurrounding, {16, "AIR"}},  {window->Bruleur, {17, "4"}},
        {window->Carburant, {5, "éthylène"}},   {window->Comburant, {1, "O2 100%"}},
        {window->Atmosphere, {3, "AIR"}},
    };
    // The count of each list also shows it was filled once; the map is ordered by pointer, so the
    // order of checks is arbitrary and every check is independent.
    for (const auto& [list, expected] : lists) {
        EXPECT_EQ(list->count(), expected.first) << list->objectName().toStdString();
        EXPECT_EQ(list->currentText(), expected.second) << list->objectName().toStdString();
    }

    // ThermalPower is the electric power times the efficiency: 32000 × 0.57 = 18240.
    const std::map<QLabel*, QString> captions = {
        {window->Power, "32000"},         {window->Efficiency, "57 %"},
        {window->ThermalPower, "18240"},  {window->Debit, "60"},
        {window->Distance, "10"},         {window->Fdistance, "50"},
        {window->TMAX, "12000"},          {window->ArcCurrentIntensity, "300"},
        {window->ElectrodeDistance, "5"},
    };
    for (const auto& [label, text] : captions)
        EXPECT_EQ(label->text(), text) << label->objectName().toStdString();

    // The records follow the captions: the 10 of Distance becomes 0.1 for DistanceTir (10 ÷ 100),
    // and the 7 mm nozzle gives a radius HEX0 of 7 ÷ 2000 = 0.0035.
    EXPECT_EQ(ReglagesTorche.TorchePlasma, jet::kTrue);
    EXPECT_EQ(ReglagesTorche.IndexTuyere, 1);
    EXPECT_EQ(ReglagesTorche.DiametreTuyere, 7.0);
    EXPECT_EQ(ReglagesTorche.IndexBruleur, 3);
    EXPECT_EQ(ReglagesTorche.DiametreBruleur, 4.0);
    EXPECT_EQ(ReglagesTorche.IndexGazPlasma, 3);
    EXPECT_EQ(ReglagesTorche.PuissanceElectrique, 32000.0);
    EXPECT_EQ(ReglagesTorche.Rendement, 0.57);
    EXPECT_EQ(jet::DistanceTir, 0.1);
    EXPECT_EQ(jet::GeometrieTuyere.HEX0, 0.0035);
    EXPECT_EQ(jet::GeometrieTuyere.RayonInjecteur, 0.0035);
    EXPECT_EQ(jet::ConfigSolveur.ChimieInerte, jet::kTrue);
    // EXPECT_DOUBLE_EQ allows a few units of rounding here, unlike the exact comparisons beside
    // it.
    EXPECT_DOUBLE_EQ(particles::GeometrieInjection.XInjecteurParticule, 0.0045);
    EXPECT_EQ(particles::GeometrieInjection.YInjecteur, -0.008);

    // On the plasma tab the menu offers the file, nozzle, turbulence and return commands and keeps
    // the flame's and the set-up's commands off.
    for (QAction* enabled : {window->Fichier, window->Tuyere, window->Turbulence, window->Return})
        EXPECT_TRUE(enabled->isEnabled()) << enabled->objectName().toStdString();
    for (QAction* disabled : {window->Preliminaires, window->Grille, window->Fluides, window->Conditions})
        EXPECT_FALSE(disabled->isEnabled()) << disabled->objectName().toStdString();
}

// Changes a tab, a list, a check box and a solver record first, so that a second Form_Load must
// undo each of them.
TEST_F(TorchWindow, LoadingTheLoadedWindowAgainStartsFromTheDefaultsWithOneCopyOfEachList) {
    window->SSTabFP->setCurrentIndex(0);
    window->PhiTuy->setCurrentIndex(4);
    window->Oxycentral->setChecked(true);
    jet::ConfigSolveur.NbPoints = 50;

    window->Form_Load();
    // Counts that stay at 21 and 17 show the load refills the lists rather than appending to them.
    EXPECT_EQ(window->GazPlasma->count(), 21);
    EXPECT_EQ(window->Bruleur->count(), 17);
    EXPECT_EQ(window->SSTabFP->currentIndex(), 1);
    EXPECT_EQ(window->PhiTuy->currentText(), "7");
    EXPECT_FALSE(window->Oxycentral->isChecked());
    EXPECT_EQ(jet::GeometrieTuyere.HEX0, 0.0035);
    // The load sets NbPoints back to 200 whatever it held, not only the window's controls.
    EXPECT_EQ(jet::ConfigSolveur.NbPoints, 200);
}

TEST_F(TorchWindow, ListsWriteTheirChoices) {
    // Index 4 is the 9 mm nozzle, so the radius records become 9 ÷ 2000 = 0.0045.
    window->PhiTuy->setCurrentIndex(4); // "9"
    EXPECT_EQ(ReglagesTorche.IndexTuyere, 4);
    EXPECT_EQ(ReglagesTorche.DiametreTuyere, 9.0);
    EXPECT_EQ(jet::GeometrieTuyere.HEX0, 0.0045);
    EXPECT_EQ(jet::GeometrieTuyere.RayonInjecteur, 0.0045);

    // On the plasma tab a new burner changes only the burner's records: HEX0 keeps the nozzle's
    // 0.0045.
    window->Bruleur->setCurrentIndex(10); // "12"
    EXPECT_EQ(ReglagesTorche.IndexBruleur, 10);
    EXPECT_EQ(ReglagesTorche.DiametreBruleur, 12.0);
    EXPECT_EQ(ReglagesTorche.DiametreTuyere, 9.0);
    EXPECT_EQ(jet::GeometrieTuyere.HEX0, 0.0045);

    window->GazPlasma->setCurrentIndex(12);
    EXPECT_EQ(ReglagesTorche.IndexGazPlasma, 12);
    // The other lists keep their choice in the control only.
    window->Carburant->setCurrentIndex(4);
    // IndexCarburant keeps the 2 the load left, though the list now shows index 4.
    EXPECT_EQ(ReglagesTorche.IndexCarburant, 2);
}

// One row per spin button; member pointers name the controls because the rows are built before any
// fixture, and so any window, exists.
struct SpinCase {
    const char* name;
    ui::SpinButton* Vortiq80::*spin;
    int value;
    QLabel* Vortiq80::*label;
    const char* caption;
    // Empty for spin buttons whose only effect checked is their caption.
    std::function<void(Vortiq80*)> written; // checks what else the spin writes
};

class TorchWindowSpin : public TorchWindow, public testing::WithParamInterface<SpinCase> {};

TEST_P(TorchWindowSpin, WritesItsLabelAndItsRecord) {
    const SpinCase& c = GetParam();
    // Cleared first so the distance rows can prove that the spin sets RecadrerVue again.
    display::EtatTrace.RecadrerVue = false;
    (window->*c.spin)->setValue(c.value);
    EXPECT_EQ((window->*c.label)->text(), c.caption);
    // The extra check runs only when the row gives one.
    if (c.written) c.written(window);
}

INSTANTIATE_TEST_SUITE_P(
    Spins, TorchWindowSpin,
    testing::Values(
        SpinCase{"GasFlow", &Vortiq80::SpinButton1, 45, &Vortiq80::Debit, "45",
                 [](Vortiq80*) { EXPECT_EQ(ReglagesTorche.DebitGazPlasma, 45.0); }},
        SpinCase{"PlasmaDistance", &Vortiq80::SpinButton3, 12, &Vortiq80::Distance, "12",
                 [](Vortiq80*) {
                     // The plasma distance writes both the torch record and the shared firing
                     // distance: 12 becomes 0.12 metres.
                     EXPECT_EQ(ReglagesTorche.DistanceTirPlasma, 0.12);
                     EXPECT_EQ(jet::DistanceTir, 0.12);
                     EXPECT_TRUE(display::EtatTrace.RecadrerVue);
                 }},
        SpinCase{"FlameDistance", &Vortiq80::SpinButton8, 30, &Vortiq80::Fdistance, "30",
                 [](Vortiq80*) {
                     // The flame distance writes only the shared firing distance: 30 ÷ 100 = 0.3.
                     EXPECT_EQ(jet::DistanceTir, 0.3);
                     EXPECT_TRUE(display::EtatTrace.RecadrerVue);
                 }},
        SpinCase{"ElectricPower", &Vortiq80::SpinButton4, 40000, &Vortiq80::Power, "40000",
                 [](Vortiq80* w) {
                     EXPECT_EQ(ReglagesTorche.PuissanceElectrique, 40000.0);
                     // Power times the loaded efficiency: 40000 × 0.57 = 22800, shown with a
                     // leading space.
                     EXPECT_EQ(w->ThermalPower->text(), " 22800");
                 }},
        SpinCase{"Efficiency", &Vortiq80::SpinButton5, 60, &Vortiq80::Efficiency, " 60 %",
                 [](Vortiq80* w) {
                     // The percent becomes a fraction in the record, and the thermal power
                     // follows: 32000 × 0.60 = 19200.
                     EXPECT_EQ(ReglagesTorche.Rendement, 0.6);
                     EXPECT_EQ(w->ThermalPower->text(), " 19200");
                 }},
        SpinCase{"FuelFlow", &Vortiq80::SpinButton7, 12, &Vortiq80::FuDebit, "12",
                 [](Vortiq80*) { EXPECT_EQ(ReglagesTorche.DebitCombustible, 12.0); }},
        SpinCase{"OxidantFlow", &Vortiq80::SpinButton11, 40, &Vortiq80::OxDebit, "40",
                 [](Vortiq80*) { EXPECT_EQ(ReglagesTorche.DebitComburant, 40.0); }},
        SpinCase{"Ptf4Current", &Vortiq80::SpinButton2, 400, &Vortiq80::Intensite, "400",
                 [](Vortiq80*) { EXPECT_EQ(ReglagesTorche.IntensiteArc, 400.0); }},
        SpinCase{"AxisTemperature", &Vortiq80::ExitAxialTemperature, 9000, &Vortiq80::TMAX, "9000",
                 [](Vortiq80* w) { EXPECT_EQ(w->ExitAxialTemperature->Value(), 9000); }},
        SpinCase{"UpstreamPressure", &Vortiq80::SpinButton6, 150, &Vortiq80::UpPressure, "150", {}},
        SpinCase{"BurnerPressure", &Vortiq80::SpinButton9, 120, &Vortiq80::FUpPressure, "120", {}},
        SpinCase{"ArcCurrent", &Vortiq80::SpinButton10, 500, &Vortiq80::ArcCurrentIntensity, "500", {}},
        SpinCase{"ElectrodeDistance", &Vortiq80::SpinButton16, 20, &Vortiq80::ElectrodeDistance, "20", {}}),
    [](const testing::TestParamInfo<SpinCase>& info) { return std::string(info.param.name); });

// Each record is set to -1 after the spin reaches its bound, so a value other than -1 afterwards
// would show the blocked click still wrote.
TEST_F(TorchWindow, SpinAtItsBoundWritesNothingNew) {
    // The test relies on 90 being the top of this spin's range: the up arrow leaves the caption at
    // "90".
    window->SpinButton1->setValue(90);
    ReglagesTorche.DebitGazPlasma = -1.0;
    clickArrow(window->SpinButton1, "up");
    EXPECT_EQ(window->Debit->text(), "90");
    EXPECT_EQ(ReglagesTorche.DebitGazPlasma, -1.0);

    // Likewise 0 is taken as the floor of the power spin.
    window->SpinButton4->setValue(0);
    ReglagesTorche.PuissanceElectrique = -1.0;
    clickArrow(window->SpinButton4, "down");
    EXPECT_EQ(window->Power->text(), "0");
    EXPECT_EQ(ReglagesTorche.PuissanceElectrique, -1.0);
}

// Each arrow must step from the caption, not from a spin value that was never set from it.
TEST_F(TorchWindow, ArrowsStepFromTheNumberTheLabelShows) {
    // The load and the start-up write these labels.
    struct Case {
        ui::SpinButton* spin;
        const char* arrow;
        QLabel* label;
        const char* shown;
        const char* after;
    };
    const Case cases[] = {
        {window->SpinButton10, "up", window->ArcCurrentIntensity, "300", "310"},
        {window->SpinButton16, "up", window->ElectrodeDistance, "5", "6"},
        {window->SpinButton8, "down", window->Fdistance, "50", "49"},
        {window->SpinButton7, "up", window->FuDebit, "10", "11"},
    };
    // startUp fills the fuel and oxidant boxes from the start-up flame and writes "10" and "50"
    // into the two distance boxes, the captions these rows expect.
    startUp();
    for (const Case& c : cases) {
        ASSERT_EQ(c.label->text(), c.shown);
        clickArrow(c.spin, c.arrow);
        EXPECT_EQ(c.label->text(), c.after) << c.label->objectName().toStdString();
    }
    // Fdistance stepped from 50 to 49 writes 49 ÷ 100 = 0.49 as the firing distance.
    EXPECT_EQ(jet::DistanceTir, 0.49);
    EXPECT_EQ(ReglagesTorche.DebitCombustible, 11.0);
}

// A value shown as a box takes the focus of a click, on both torch tabs and on each jet tab that can
// be shown: the keys pressed next step the value (the up arrow) or go nowhere, never to the list
// that had the focus (End there once switched the flame's atmosphere from AIR to O2 100 %).
TEST_F(TorchWindow, AClickOnAValueBoxTakesTheKeysFromTheListThatHadTheFocus) {
    // The window must be shown and active, or focus changes and key clicks sent to its handle
    // would not reach a widget.
    window->Show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    Vortiq80* w = window;
    struct Case {
        int torchTab, jetTab;
        QComboBox* list; // has the focus before the click
        QLabel* box;
        ui::SpinButton* spin; // none: the box only shows a value
    };
    const Case cases[] = {
        {0, 0, w->Atmosphere, w->Fdistance, w->SpinButton8},
        {0, 0, w->Atmosphere, w->FuDebit, w->SpinButton7},
        {0, 0, w->Comburant, w->OxDebit, w->SpinButton11},
        {0, 0, w->Carburant, w->FUpPressure, w->SpinButton9},
        {1, 0, w->GazPlasma, w->Debit, w->SpinButton1},
        {1, 0, w->GazSurrounding, w->Distance, w->SpinButton3},
        {1, 0, w->PhiTuy, w->UpPressure, w->SpinButton6},
        {1, 0, w->GazPlasma, w->TMAX, w->ExitAxialTemperature},
        {1, 0, w->GazPlasma, w->Power, w->SpinButton4},
        {1, 0, w->GazSurrounding, w->Efficiency, w->SpinButton5},
        {1, 0, w->GazPlasma, w->ThermalPower, nullptr},
        {1, 1, w->PhiTuy, w->ArcCurrentIntensity, w->SpinButton10},
        {1, 1, w->GazPlasma, w->ElectrodeDistance, w->SpinButton16},
    };
    // Keys go to the window, not to a widget, so they land wherever the focus really is.
    const auto press = [w](Qt::Key key) { QTest::keyClick(w->windowHandle(), key); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        w->SSTabFP->setCurrentIndex(c.torchTab);
        w->SSTabType->setCurrentIndex(c.jetTab);
        // Index 0 is a start any stray key could move off: End, PageDown or a letter reaching the
        // list would change its index.
        c.list->setCurrentIndex(0);
        c.list->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), c.list);
        // Kept to show the keys did not change the atmosphere record through another list.
        const int atmosphere = ReglagesTorche.IndexAtmosphere;

        QTest::mouseClick(c.box, Qt::LeftButton);
        // A box without a spin button takes the focus itself, so keys still leave the list.
        EXPECT_EQ(QApplication::focusWidget(), c.spin ? static_cast<QWidget*>(c.spin) : c.box);
        const QString shown = c.box->text();
        // None of these keys is a step for a spin button, so neither the list nor the caption may
        // change.
        for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_O}) {
            press(key);
            EXPECT_EQ(c.list->currentIndex(), 0) << "key " << key;
            EXPECT_EQ(c.box->text(), shown) << "key " << key;
        }
        EXPECT_EQ(ReglagesTorche.IndexAtmosphere, atmosphere);
        // Down then two Ups make one step up in all, so a box with a spin button ends with a new
        // caption and a box without one keeps its text.
        press(Qt::Key_Down);
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        EXPECT_EQ(c.box->text() != shown, c.spin != nullptr) << "the up arrow steps the value";
        EXPECT_EQ(c.list->currentIndex(), 0);
    }
}

TEST_F(TorchWindow, TorchTabSwitchesTheNozzleButNotTheTorchKindFlag) {
    // The flame tab takes the burner's radius, 4 ÷ 2000 = 0.002, and turns the inert chemistry
    // off, yet TorchePlasma stays true.
    window->SSTabFP->setCurrentIndex(0);
    EXPECT_EQ(ReglagesTorche.TorchePlasma, jet::kTrue);
    EXPECT_EQ(jet::GeometrieTuyere.HEX0, 0.002); // burner "4"
    EXPECT_EQ(jet::GeometrieTuyere.XENDExterne, 0.05);
    EXPECT_EQ(jet::ConfigSolveur.ChimieInerte, jet::kFalse);

    // Ctrl+Tab from a widget inside the tab widget moves SSTabFP to its next tab, here from the
    // flame back to the plasma.
    QTest::keyClick(window->GazPlasma, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window->SSTabFP->currentIndex(), 1);
    EXPECT_EQ(jet::GeometrieTuyere.HEX0, 0.0035);
    EXPECT_EQ(jet::ConfigSolveur.ChimieInerte, jet::kTrue);
    EXPECT_EQ(ReglagesTorche.TorchePlasma, jet::kTrue);
    EXPECT_EQ(window->SSTabType->currentIndex(), 0);
}

TEST_F(TorchWindow, TheMenuFollowsTheTorchTabTheUserClicks) {
    window->Show();
    QTabBar* tabs = window->SSTabFP->tabBar();
    const auto clickTab = [&](int tab) {
        // Clicks the middle of the tab's rectangle, as a user would, rather than setting the
        // index.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    };
    // On load the plasma tab is current, so the flame's Fluides command starts disabled.
    ASSERT_FALSE(window->Fluides->isEnabled());

    clickTab(0);
    ASSERT_EQ(window->SSTabFP->currentIndex(), 0);
    EXPECT_TRUE(window->Fluides->isEnabled());
    EXPECT_TRUE(window->Conditions->isEnabled());
    EXPECT_FALSE(window->Grille->isEnabled());
    EXPECT_FALSE(window->Preliminaires->isEnabled());

    clickTab(1);
    ASSERT_EQ(window->SSTabFP->currentIndex(), 1);
    EXPECT_FALSE(window->Fluides->isEnabled());
    EXPECT_FALSE(window->Conditions->isEnabled());
    EXPECT_TRUE(window->Tuyere->isEnabled());
}

// Each accept command, the Return key in the flow box, the UpDate button and a click on Label2,
// runs the same acceptance.
TEST_F(TorchWindow, EveryAcceptCommandShowsTheExitConditionsOfTheCore) {
    const std::function<void()> commands[] = {
        [this] { QTest::keyClick(window->Debit, Qt::Key_Return); },
        [this] { window->UpDate->click(); },
        [this] { QTest::mouseClick(window->Label2, Qt::LeftButton); },
    };
    for (const auto& accept : commands) {
        // The exit captions are cleared first, so only the command under test can fill them.
        for (QLabel* label :
             {window->Label20, window->Label22, window->Label23, window->Label24, window->Label25})
            label->clear();
        // Each record starts opposite to what acceptance must leave: a redraw not awaited, a valid
        // trajectory, the jet computation stopped.
        display::EtatTrace.RedessinAttendu = false;
        particles::ControleTir.TrajectoireValide = 1;
        jet::vortrun.ArretCalculJet = true;

        accept();
        EXPECT_TRUE(display::EtatTrace.RedessinAttendu);
        EXPECT_EQ(particles::ControleTir.TrajectoireValide, 0);
        EXPECT_FALSE(jet::vortrun.ArretCalculJet);
        // Accepting again gives the same records and captions.
        const jet::ExitCaptions core = setup::AcceptationConfig(window->torchWindowValues()).captions;
        // Stops on an empty caption, since empty labels would otherwise match an empty result.
        ASSERT_FALSE(core.Label20.empty());
        EXPECT_EQ(window->Label20->text().toStdString(), core.Label20);
        EXPECT_EQ(window->Label22->text().toStdString(), core.Label22);
        EXPECT_EQ(window->Label23->text().toStdString(), core.Label23);
        EXPECT_EQ(window->Label24->text().toStdString(), core.Label24);
        EXPECT_EQ(window->Label25->text().toStdString(), core.Label25);
    }
    // None of the three commands raises a message box.
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TorchWindow, WindowValuesAreTheControlsNumbersAndTexts) {
    window->SSTabFP->setCurrentIndex(0);
    window->Oxycentral->setChecked(true);
    // The leading space of " 30" must still read as 30, as the values come from the captions'
    // text.
    window->FuDebit->setText("10");
    window->OxDebit->setText(" 30");
    const setup::TorchWindowValues w = window->torchWindowValues();
    EXPECT_EQ(w.SSTabFP, 0);
    EXPECT_EQ(w.Distance, 10.0);
    EXPECT_EQ(w.Plasma.GazPlasma, "H2-Ar 75%");
    EXPECT_EQ(w.Plasma.GazSurrounding, "AIR");
    EXPECT_EQ(w.Plasma.Debit, 60.0);
    EXPECT_EQ(w.Plasma.TMAX, 12000.0);
    EXPECT_EQ(w.Plasma.Power, 32000.0);
    // The efficiency is read as the caption's percent, 57, not the record's 0.57.
    EXPECT_EQ(w.Plasma.Efficiency, 57.0);
    EXPECT_EQ(w.Plasma.ArcCurrentIntensity, 300.0);
    EXPECT_EQ(w.Plasma.ElectrodeDistance, 5.0);
    // Bruleur is the burner list's text as a number, the 4 mm burner.
    EXPECT_EQ(w.Flame.Bruleur, 4.0);
    EXPECT_EQ(w.Flame.Fdistance, 50.0);
    EXPECT_EQ(w.Flame.Oxycentral, jet::kTrue);
    EXPECT_EQ(w.Flame.Carburant, "éthylène");
    EXPECT_EQ(w.Flame.Comburant, "O2 100%");
    EXPECT_EQ(w.Flame.FuDebit, 10.0);
    EXPECT_EQ(w.Flame.OxDebit, 30.0);
    EXPECT_EQ(w.Atmosphere, "AIR");
}

// Return unloads this window and shows the Batch window in its place.
TEST_F(TorchWindow, ReturnUnloadsTheWindowAndShowsTheChooser) {
    window->Show();
    window->Return->trigger();
    EXPECT_FALSE(Vortiq80::loaded());
    ASSERT_TRUE(Batch::loaded());
    EXPECT_TRUE(Batch::instance()->isVisible());
}

// One way of quitting and the answer the scripted message box gives.
struct QuitCase {
    const char* name;
    std::function<void(Vortiq80*)> quit;
    int answer;
};

class TorchWindowQuit : public TorchWindow, public testing::WithParamInterface<QuitCase> {};

TEST_P(TorchWindowQuit, AsksThenEndsOnYesOnly) {
    const QuitCase& c = GetParam();
    // Counts locale changes made while the test runs.
    testsupport::CountingLocale locale;
    window->Show();
    // The single queued answer is the reply to the confirmation.
    services.messageAnswers = {c.answer};
    c.quit(window);

    // Every way of quitting asks exactly once.
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "Are you sure ? ");
    EXPECT_EQ(services.messages[0].style, ui::vbYesNo + ui::vbExclamation);
    EXPECT_EQ(services.messages[0].title, " Stop Computing ");
    const bool yes = c.answer == ui::vbYes;
    EXPECT_EQ(services.endProgramCalls, yes ? 1 : 0);
    // On yes, two locale writes (decimal and thousand separators) go before the program ends; on
    // no, none.
    EXPECT_EQ(locale.sets, yes ? 2 : 0); // decimal and thousand separators
    // A no leaves the window loaded and, below, still visible.
    EXPECT_EQ(Vortiq80::loaded(), !yes);
    if (!yes) {
        EXPECT_TRUE(window->isVisible());
    }
}

// Each way of quitting, the Fin menu, Escape in a list and the title bar's close, is run with both
// answers.
const QuitCase kQuitCases[] = {
    {"EndYes", [](Vortiq80* w) { w->Fin->trigger(); }, ui::vbYes},
    {"EndNo", [](Vortiq80* w) { w->Fin->trigger(); }, ui::vbNo},
    {"EscapeYes", [](Vortiq80* w) { QTest::keyClick(w->PhiTuy, Qt::Key_Escape); }, ui::vbYes},
    {"EscapeNo", [](Vortiq80* w) { QTest::keyClick(w->PhiTuy, Qt::Key_Escape); }, ui::vbNo},
    {"TitleBarCloseYes", [](Vortiq80* w) { w->close(); }, ui::vbYes},
    {"TitleBarCloseNo", [](Vortiq80* w) { w->close(); }, ui::vbNo},
};

// Names each instance after its row, as in TorchWindowQuit/AsksThenEndsOnYesOnly/EscapeNo.
INSTANTIATE_TEST_SUITE_P(Commands, TorchWindowQuit, testing::ValuesIn(kQuitCases),
                         [](const testing::TestParamInfo<QuitCase>& info) {
                             return std::string(info.param.name);
                         });

// Credits opens its own window; help only asks the services for the topic named after this window.
TEST_F(TorchWindow, CreditsAndHelpMenus) {
    window->Credit->trigger();
    ASSERT_TRUE(Credits::loaded());
    EXPECT_TRUE(Credits::instance()->isVisible());
    window->Aide->trigger();
    EXPECT_EQ(services.helpTopics, std::vector<std::string>{"Vortiq80"});
}

TEST_F(TorchWindow, MouseOverTheNozzleShowsItsCoordinatesInMetres) {
    // Emits the canvas's move signal directly with user coordinates in metres; only the last two
    // arguments reach the captions checked.
    emit window->Picture1->MouseMove(0, 0, 0.0012345678, -0.0035);
    EXPECT_EQ(window->Xlabel->text(), "X= 0.00123");
    EXPECT_EQ(window->Ylabel->text(), "Y= -0.0035");
}

// ---- The nozzle view in pixels ------------------------------------------------------------------

// True when a pixel of `colour` lies within one pixel of (x, y) in the picture's user units.
bool colourNear(ui::Canvas* picture, double x, double y, QRgb colour) {
    const QImage& image = picture->image();
    // User units are mapped to pixels and rounded to the nearest pixel.
    const int px = static_cast<int>(std::lround(picture->userToPixelX(x)));
    const int py = static_cast<int>(std::lround(picture->userToPixelY(y)));
    // The 3 × 3 neighbourhood tolerates a one-pixel offset in the drawing or in the rounding;
    // valid() skips pixels off the image.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (image.valid(px + dx, py + dy) &&
                (image.pixel(px + dx, py + dy) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
    return false;
}

// Counts pixels matching the colour's red, green and blue, ignoring alpha, over the whole image.
int pixelsOf(ui::Canvas* picture, QRgb colour) {
    const QImage& image = picture->image();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

// Wall and exit colours the nozzle drawing is expected to use; white is the empty background.
const QRgb kWallBlue = qRgb(0, 0, 200);
const QRgb kEndGreen = qRgb(0, 200, 0);
const QRgb kWhite = qRgb(255, 255, 255);

TEST_F(TorchWindow, SevenMillimetreNozzleIsDrawnWhereItsWallsAre) {
    ui::Canvas* picture = window->Picture1;
    // The view runs from x = -0.0005 to 0.0105 and, with its negative height, from y = 0.0088 down
    // to -0.0088, centred on the axis.
    EXPECT_NEAR(picture->ScaleLeft(), -0.0005, 1e-9);
    EXPECT_NEAR(picture->ScaleWidth(), 0.011, 1e-9);
    EXPECT_NEAR(picture->ScaleTop(), 0.0088, 1e-9);
    EXPECT_NEAR(picture->ScaleHeight(), -0.0176, 1e-9);

    // Both walls of the 7 mm nozzle lie at ±0.0035; the injector shows just left of x = 0, and no
    // wall is drawn past the exit.
    for (double y : {0.0035, -0.0035}) {
        EXPECT_TRUE(colourNear(picture, 0.00025, y, kWallBlue)) << "outer wall at " << y;
        EXPECT_TRUE(colourNear(picture, -0.00025, y, kWallBlue)) << "injector at " << y;
        EXPECT_TRUE(colourNear(picture, 0.005, y, kWhite)) << "beyond the exit at " << y;
    }
    // The dashed end of the outer wall crosses the exit.
    int green = 0;
    // Samples the exit line every 0.2 mm between ±3 mm; a dashed line need not be green at every
    // sample, only at more than five.
    for (double y = -0.003; y <= 0.003; y += 0.0002)
        green += colourNear(picture, 0.0005, y, kEndGreen);
    EXPECT_GT(green, 5);
    // White above the wall past the exit: nothing is drawn outside the nozzle.
    EXPECT_TRUE(colourNear(picture, 0.005, 0.006, kWhite));
}

// On the flame tab, the burner chosen is the nozzle drawn: its duct's wall stands at its radius.
TEST_F(TorchWindow, TheBurnerChosenIsDrawnAtOnce) {
    // On the flame tab the burner's radius, not the nozzle's, sets HEX0.
    window->SSTabFP->setCurrentIndex(0);
    for (const int index : {2, 10}) { // "3", "12"
        window->Bruleur->setCurrentIndex(index);
        // The list gives a diameter in millimetres: "3" becomes 0.0015 m and "12" 0.006 m.
        const double radius = ui::Val(window->Bruleur->currentText().toStdString()) / 2000.0;
        SCOPED_TRACE(radius);
        EXPECT_EQ(jet::GeometrieTuyere.HEX0, radius);
        ui::Canvas* picture = window->Picture1;
        const double x = picture->ScaleLeft() + 0.5 * picture->ScaleWidth();
        EXPECT_TRUE(colourNear(picture, x, radius, kWallBlue)) << "the duct's wall";
        // Each burner checks the other burner's radius, so the wall drawn before must not stay on
        // the canvas.
        EXPECT_FALSE(colourNear(picture, x, radius < 0.004 ? 0.006 : 0.0015, kWallBlue)) << "no other";
        window->Show();
        // Saves a picture of the window for each burner; the test fails if the file cannot be
        // written.
        EXPECT_TRUE(window->grab().save(testsupport::picturePath(
            QStringLiteral("Vortiq80-burner-%1.png").arg(window->Bruleur->currentText()))));
    }
}

TEST_F(TorchWindow, TwentyMillimetreWallsLieOutsideTheGunsView) {
    // A 20 mm nozzle has a radius of 0.01, above the view's top of 0.0088, so no wall pixel shows
    // and the scale stays unchanged.
    window->PhiTuy->setCurrentIndex(11); // "20"
    EXPECT_EQ(pixelsOf(window->Picture1, kWallBlue), 0);
    EXPECT_NEAR(window->Picture1->ScaleTop(), 0.0088, 1e-9);
}

} // namespace
