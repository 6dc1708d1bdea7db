/*
 * Drives the torch window's Start computing command and its menu twin, then checks what each
 * leaves behind. A run that goes through hides the window, shows the results window, locks out the
 * other kind of torch and marches to the spray distance. A refused or abandoned run instead gives
 * the window back, with its tabs and the previous results unchanged. The tests read the shared
 * jet, particle and display records directly. They see message boxes and event pumping through the
 * fixture's scripted services, whose recorded prompts and counts are compared.
 */
#include "Vortiq80Fixture.h"

#include "display/gui/Newtrace.h"
#include "jet/JetInputs.h"
#include "jet/SolverState.h"
#include "records/DisplayState.h"
#include "records/RunControl.h"
#include "setup/GunFile.h"
#include "shell/Files.h"
#include "shell/gui/WindowNavigator.h"
#include "support/FiniteResults.h"
#include "support/SameJet.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

bool noticeShown() {
    // Checks loaded() first, so instance() is only reached for a BuilDing window that already
    // exists; the result is false when it was never loaded.
    return BuilDing::loaded() && BuilDing::instance()->isVisible();
}

struct ComputeCase {
    const char* name;
    int torchTab;
    // SSTabFP index of the torch kind: 1 for the plasma gun and 0 for the flame burner, as the
    // instantiation below pairs them.
    double sprayDistance; // m, where the march must end
};

class TorchWindowCompute : public TorchWindow, public testing::WithParamInterface<ComputeCase> {};

TEST_P(TorchWindowCompute, StartComputingLocksTheTorchKindAndMarchesToTheSprayDistance) {
    const ComputeCase& c = GetParam();
    // The start-up's flows and distances.
    window->FuDebit->setText("10");
    window->OxDebit->setText("30");
    window->SSTabFP->setCurrentIndex(c.torchTab);
    window->Show();

    window->StartComputing_Click();
    // No box may appear, while at least one doEvents call shows that events were pumped during the
    // march.
    EXPECT_TRUE(services.messages.empty());
    EXPECT_GE(services.doEventsCalls, 1);
    EXPECT_FALSE(noticeShown());
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(Newtrace::loaded());
    EXPECT_TRUE(Newtrace::instance()->isVisible());

    // With two tabs, 1 - torchTab is the other kind; it must be locked and only the computed one
    // left open.
    EXPECT_FALSE(window->SSTabFP->isTabEnabled(1 - c.torchTab));
    EXPECT_TRUE(window->SSTabFP->isTabEnabled(c.torchTab));
    if (c.torchTab == 1) {
        EXPECT_TRUE(window->SSTabType->isTabEnabled(0));
        EXPECT_FALSE(window->SSTabType->isTabEnabled(1));
    }
    // Ctrl+Tab would move to the next tab; the index staying put shows that a disabled tab cannot
    // be reached from the keyboard.
    QTest::keyClick(window, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window->SSTabFP->currentIndex(), c.torchTab);

    const jet::Vortrun& v = jet::vortrun;
    EXPECT_EQ(v.torchTab, c.torchTab);
    // The tests treat CodeArret 2 as a march that went through to its end.
    EXPECT_EQ(v.CodeArret, 2);
    const jet::ChampResultats& r = v.results;
    ASSERT_GT(r.NbStations(), 1);
    // Middle profile point, counted from 1: with 21 points, 21 / 2 + 1 = 11.
    const int axis = r.NbPointsProfil() / 2 + 1;
    // The abscissa at the last station on the axis must equal the spray distance, 0.1 m for the
    // plasma and 0.5 m for the flame.
    EXPECT_NEAR(r.CubeResultats(jet::kFunctionX, r.NbStations(), axis), c.sprayDistance, 1e-9);
    EXPECT_EQ(testsupport::nonFiniteResults(r), 0);
}

TEST_F(TorchWindow, ComputeMenuItemComputesAsTheButtonDoes) {
    window->SSTabFP->setCurrentIndex(1);
    window->Show();
    ASSERT_TRUE(window->Acceptation->isEnabled());
    // The plasma's temporary configuration file must be absent beforehand, so that its presence
    // afterwards proves the menu item wrote it.
    ASSERT_FALSE(FichierExiste(FichierTemp("TRV_Plasma")));

    window->Acceptation->trigger();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(FichierExiste(FichierTemp("TRV_Plasma")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->SSTabFP->isTabEnabled(0));
    ASSERT_TRUE(Newtrace::loaded());
    EXPECT_TRUE(Newtrace::instance()->isVisible());
    EXPECT_EQ(jet::vortrun.CodeArret, 2);
}

INSTANTIATE_TEST_SUITE_P(TorchKinds, TorchWindowCompute,
                         testing::Values(ComputeCase{"PlasmaGun", 1, 0.1},
                                         ComputeCase{"FlameBurner", 0, 0.5}),
                         [](const testing::TestParamInfo<ComputeCase>& info) {
                             // The case's name becomes the test-name suffix, for example
                             // TorchKinds/TorchWindowCompute.StartComputing…/PlasmaGun.
                             return std::string(info.param.name);
                         });

// The window's default flame, methane 60 and oxygen 120 NL/mn, passes through its burner to the
// spray distance.
TEST_F(TorchWindow, TheDefaultFlameReachesTheSprayDistance) {
    window->Defauts();
    window->SSTabFP->setCurrentIndex(0);
    // Guards the premise that Defauts() restored the stated flame before the computation is
    // judged.
    ASSERT_EQ(window->Carburant->currentText(), QString::fromUtf8("méthane"));
    ASSERT_EQ(window->FuDebit->text(), "60");
    ASSERT_EQ(window->OxDebit->text(), "120");
    window->Show();

    window->StartComputing_Click();
    // Every box shown is reported with its prompt, so a warning fails the test with its text
    // instead of a bare count.
    for (const auto& m : services.messages)
        ADD_FAILURE() << m.prompt;
    EXPECT_EQ(jet::vortrun.CodeArret, 2);
}

// The start-up's flame computed, its torch window shown again from the results: the spin buttons
// hold what the window shows, so that the fuel flow's first step up from 10 NL/mn gives 11, not 31.
TEST_F(TorchWindow, TheStartUpFlameComputedStepsOnFromTheValuesShown) {
    startUp();
    window->SSTabFP->setCurrentIndex(0);
    window->StartComputing_Click();
    ASSERT_EQ(jet::vortrun.CodeArret, 2);
    shell::gui::windowNavigator().showTorch();
    ASSERT_TRUE(window->isVisible());

    ASSERT_EQ(window->FuDebit->text(), "10");
    // The spin button must already hold the 10 shown; clicking up then gives 10 + 1 = 11, and the
    // torch settings record follows.
    EXPECT_EQ(window->SpinButton7->Value(), 10);
    clickArrow(window->SpinButton7, "up");
    EXPECT_EQ(window->FuDebit->text(), "11");
    EXPECT_EQ(jet::ReglagesTorche.DebitCombustible, 11.0);
    expectEverySpinButtonHoldsItsBox();
}

// The default plasma, the start-up flame, then the default plasma again, each computed in the torch
// window opened afresh as the user opens it after Return: the second plasma is the first, bit for
// bit, and so are the solver lines of the gun file saved after it.
TEST_F(TorchWindow, TheDefaultPlasmaComputedAfterTheStartUpFlameIsTheOneComputedBefore) {
    startUp();
    // Takes the window from Vortiq80::instance() on each round instead of the fixture's pointer,
    // since every round ends with Return_Click. An ASSERT inside this lambda leaves only the
    // lambda, not the test.
    const auto compute = [this](int tab) {
        window = Vortiq80::instance();
        window->Show();
        window->SSTabFP->setCurrentIndex(tab);
        window->StartComputing_Click();
        ASSERT_EQ(jet::vortrun.CodeArret, 2);
        shell::gui::windowNavigator().showTorch();
        window->Return_Click();
    };
    const auto solverLines = [] {
        // Writes a plasma gun file (argument 1) to a temporary path; an empty return is taken as
        // success.
        setup::CheminConfigEcriture = FichierTemp("Saved");
        EXPECT_EQ(setup::Enregistrer_Vrai(1), "");
        return testsupport::gunFileSolverLines(setup::CheminConfigEcriture);
    };

    compute(1);
    // Copied, not referenced, because the next two computations overwrite vortrun.results; again
    // can be a reference since nothing runs after it.
    const jet::ChampResultats first = jet::vortrun.results;
    const std::vector<std::string> firstLines = solverLines();
    compute(0);
    ASSERT_EQ(jet::vortrun.torchTab, 0);
    compute(1);
    const jet::ChampResultats& again = jet::vortrun.results;
    EXPECT_EQ(solverLines(), firstLines);

    ASSERT_EQ(again.NbStations(), first.NbStations());
    ASSERT_EQ(again.NbPointsProfil(), first.NbPointsProfil());
    const testsupport::ResultsDifference d = testsupport::resultsDifference(again, first);
    // d.values counts the differing values; d.enthalpy is printed only to help diagnose a failure.
    EXPECT_EQ(d.values, 0) << "largest relative difference of ENTHALPY " << d.enthalpy;
}

struct RefusalCase {
    const char* name;
    // Applied to the window before it is shown, to make the configuration refusable.
    std::function<void(Vortiq80*)> change;
    const char* message; // the start of the refusal's message
};

class TorchWindowRefusal : public TorchWindow, public testing::WithParamInterface<RefusalCase> {};

TEST_P(TorchWindowRefusal, RefusedConfigurationLeavesTheWindowAsItWas) {
    const RefusalCase& c = GetParam();
    c.change(window);
    window->Show();
    const int stations = jet::vortrun.results.NbStations();
    // Sentinel values: a run that started would be expected to disturb them, so seeing them
    // unchanged shows nothing ran.
    particles::ControleTir.TrajectoireValide = 1;
    display::EtatTrace.RedessinAttendu = false;

    window->StartComputing_Click();
    // Exactly one box, whose prompt must begin with the case's message.
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(services.messages[0].prompt.starts_with(c.message)) << services.messages[0].prompt;
    EXPECT_TRUE(window->isVisible());
    for (int tab : {0, 1}) {
        EXPECT_TRUE(window->SSTabFP->isTabEnabled(tab));
        EXPECT_TRUE(window->SSTabType->isTabEnabled(tab));
    }
    EXPECT_FALSE(noticeShown());
    // Zero doEvents calls shows the refusal came before any march.
    EXPECT_EQ(services.doEventsCalls, 0);
    EXPECT_EQ(jet::vortrun.results.NbStations(), stations);
    EXPECT_EQ(particles::ControleTir.TrajectoireValide, 1);
    EXPECT_FALSE(display::EtatTrace.RedessinAttendu);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, TorchWindowRefusal,
    testing::Values(
        RefusalCase{"NoPower", [](Vortiq80* w) { w->SpinButton4->setValue(0); }, "The thermal power is zero"},
        RefusalCase{"UnknownGas",
                    [](Vortiq80* w) { w->GazPlasma->setItemText(w->GazPlasma->currentIndex(), "Xe 100%"); },
                    "HALTE"},
        RefusalCase{"TooFewPoints", [](Vortiq80*) { jet::ConfigSolveur.NbPoints = 3; },
                    "Points Number per section"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Abandons the march at its station limit, as a failing table look-up or a lack of memory would.
class AbandoningServices : public testsupport::ScriptedServices {
  public:
    int messageBox(const std::string& prompt, int style, const std::string& title) override {
        ScriptedServices::messageBox(prompt, style, title);
        // Records the box through the base class first, so the test still sees it, then throws for
        // the station-limit message only; every other box answers OK.
        if (prompt == "Target not reached") throw ui::OperationAbandoned(prompt);
        return ui::vbOK;
    }
};

// The default flame through a 2 mm burner chokes as it enters the duct: its box has its icon and
// stands over the torch window, back in view, with the "In Progress" notice gone.
TEST_F(TorchWindow, TheChokeBoxStandsOverTheTorchWindow) {
    struct Watching : testsupport::ScriptedServices {
        int messageBox(const std::string& prompt, int style, const std::string& title) override {
            // Both states are recorded when each box opens, since only the state at that moment
            // shows whether the box stands over a visible window.
            windowShown.push_back(Vortiq80::loaded() && Vortiq80::instance()->isVisible());
            noticeUp.push_back(noticeShown());
            return ScriptedServices::messageBox(prompt, style, title);
        }
        std::vector<bool> windowShown, noticeUp;
    } watching;
    window->Defauts();
    window->SSTabFP->setCurrentIndex(0);
    window->Bruleur->setCurrentIndex(1); // "2"
    window->Show();

    window->StartComputing_Click();
    ASSERT_FALSE(watching.messages.empty());
    const auto& box = watching.messages.back();
    EXPECT_NE(box.prompt.find("cannot pass these flows at all"), std::string::npos) << box.prompt;
    // Keeps only the icon part of the style, apart from its buttons, to compare it with
    // vbExclamation.
    EXPECT_EQ(box.style & 0xF0, ui::vbExclamation);
    EXPECT_TRUE(watching.windowShown.back());
    EXPECT_FALSE(watching.noticeUp.back());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TorchWindow, AbandonedMarchKeepsTheLastJetAndGivesTheWindowBack) {
    AbandoningServices abandoning;
    jet::ChampResultats& r = jet::vortrun.results;
    // A recognisable previous result: after redim(3, 4, 5), NbStations() reads 4 and point (X, 4,
    // 5) holds the marker 0.25.
    r.CubeResultats.redim(3, 4, 5);
    r.CubeResultats(jet::kFunctionX, 4, 5) = 0.25;
    r.NomFonction = {"last jet"};
    // A limit of two stations makes the march stop short and raise "Target not reached", which
    // AbandoningServices turns into an abandonment.
    jet::ConfigSolveur.NbStationsMax = 2;
    window->Show();

    window->StartComputing_Click();
    ASSERT_EQ(abandoning.messages.size(), 1u);
    EXPECT_EQ(abandoning.messages[0].prompt, "Target not reached");
    EXPECT_FALSE(noticeShown());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(r.NbStations(), 4);
    EXPECT_EQ(r.CubeResultats(jet::kFunctionX, 4, 5), 0.25);
    ASSERT_EQ(r.NomFonction.size(), 1u);
    EXPECT_EQ(r.NomFonction[0], "last jet");
}

} // namespace
