/*
 * Tests the program's start-up, which runs entirely inside the first TopTorvane::instance() call:
 * a splash, then the start-up window, then the torch window. Because that call only returns when
 * the start-up is over, the Startup fixture queues steps (a condition and an action), and a 1 ms
 * timer runs them from inside the start-up's own waits. The scripted services' elapsed time and
 * clock stand for time, and the steps move them forward. The tests cover the layout marker that
 * guards saved state files, an unwritable data root, the waits, the reset button, the decimal
 * separators and the defaults written to the shared records. TearDown restores the locale backend
 * and those records, so tests that loop call it between cases.
 */
#include "shell/gui/TopTorvane.h"

#include "jet/JetInputs.h"
#include "records/DisplayState.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"
#include "setup/gui/Vortiq80.h"
#include "shell/Files.h"
#include "shell/SeparateurDecimal.h"
#include "shell/gui/ImageOrvel.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The saved state files the layout marker guards.
const std::vector<std::string> kStateFiles = {"Generator", "Torvane",    "Newtrace",  "FTTCARACT",
                                              "ou-est_il", "TRV_Flamme", "TRV_Plasma"};
// The marker's content after every start-up, whatever was there before.
const std::string kMarkerTwo = " 2 \r\n";

// A user whose separators are "," and "."; records what the program sets.
class UserLocale : public LocaleBackend {
  public:
    // Starts as "," and "." so tests can see the program switch them and save the originals.
    std::map<int, std::string> values{{kLocaleDecimal, ","}, {kLocaleThousand, "."}};
    int sets = 0;
    std::optional<std::string> readSeparator(int item) override { return values[item]; }
    // Counts every write and always reports success.
    bool setSeparator(int item, const std::string& value) override {
        ++sets;
        values[item] = value;
        return true;
    }
    void notifySettingsChanged() override {}
};

// Checks loaded() first so that the check itself never loads the window through instance().
bool splashShown() {
    return ImageOrvel::loaded() && ImageOrvel::instance()->isVisible();
}
bool startupShown() {
    return TopTorvane::loaded() && TopTorvane::instance()->isVisible();
}
TopTorvane* startupWindow() {
    return TopTorvane::instance();
}

void writeFile(const std::string& path, const std::string& content) {
    // Binary mode keeps the CRLF endings exactly as written.
    std::ofstream(path, std::ios::binary) << content;
}
// Reads the whole file byte for byte; a missing file gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the start-up with the clock in the test's hands. Steps run in order from inside the
// start-up's waits, each once its condition holds; the waits only end when a step moves the
// clock or acts on a window.
class Startup : public testing::Test {
  protected:
    void SetUp() override { previousLocale_ = installLocaleBackend(&locale); }
    void TearDown() override {
        Vortiq80::unload();
        ImageOrvel::unload();
        TopTorvane::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installLocaleBackend(previousLocale_);
        // Resets the saved separators and every record the start-up writes, so each case starts
        // from the same state.
        SeparateurDecimalSauve.clear();
        SeparateurMilliersSauve.clear();
        display::EtatTrace = {};
        particles::EtatParticule = {};
        particles::ControleTir = {};
        particles::OptionsTir = {};
        MateriauCourant = {};
        jet::ReglagesTorche = {};
    }

    // Steps run in the order queued, and only the next step's condition is ever checked.
    void then(std::function<bool()> when, std::function<void()> act) { steps_.push_back({when, act}); }
    void then(std::function<void()> act) {
        // A step with no condition runs on the tick after the one before it.
        then([] { return true; }, act);
    }

    void runStartup() {
        std::size_t next = 0;
        bool stuck = false;
        QElapsedTimer real;
        real.start();
        QTimer driver;
        driver.setInterval(1);
        // Each tick runs at most one step.
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (stuck) {
                // After a failure, pushes time far ahead so every timed wait ends and instance()
                // returns instead of hanging.
                services.elapsed += 1e6; // lets every wait end
                return;
            }
            if (next < steps_.size() && steps_[next].when()) {
                // next is advanced before the action runs, because an action that starts a nested
                // wait lets the driver tick again inside it, and that tick must look at the
                // following step.
                const Step step = steps_[next++];
                step.act();
            } else if (real.elapsed() > 20000) {
                ADD_FAILURE() << "step " << next << " never came";
                stuck = true;
            }
        });
        driver.start();
        // Runs the whole start-up and returns only when it is over.
        TopTorvane::instance();
        driver.stop();
        EXPECT_EQ(next, steps_.size()) << "the start-up ended before its last steps";
        // Cleared so a test that loops can queue its next case.
        steps_.clear();
    }

    // The usual way through: the splash is clicked away, then the start button.
    void goStraightThrough() {
        then(splashShown, [] { QTest::mouseClick(ImageOrvel::instance(), Qt::LeftButton); });
        then(startupShown, [] { startupWindow()->Command1->click(); });
    }

    // Path of a state file under the current data root.
    std::string state(const std::string& name) const { return FichierTemp(name); }
    void createStateFiles(const std::vector<std::string>& names) const {
        for (const std::string& name : names) {
            writeFile(state(name), "saved\r\n");
            // Confirms the file really exists before the start-up runs.
            EXPECT_TRUE(fs::exists(state(name))) << name;
        }
    }

    testsupport::ScriptedServices services;
    testsupport::TempDataRoot root;
    UserLocale locale;

  private:
    struct Step {
        std::function<bool()> when;
        std::function<void()> act;
    };
    std::vector<Step> steps_;
    LocaleBackend* previousLocale_ = nullptr;
};

struct FolderCase {
    const char* name;
    std::optional<std::string> marker; // content of the layout marker; nothing: no marker
    std::vector<std::string> present;  // state files there before the start
    bool deleted;                      // the start-up throws them away
    // Whether the start-up window shows its Reset button.
    bool resetShown;
};

} // namespace

TEST_F(Startup, LayoutMarkerGuardsTheSavedState) {
    const std::vector<std::string> torchFiles = {"TRV_Flamme", "TRV_Plasma"};
    // Only marker 2 keeps the saved state; no marker, marker 1, an empty marker or a non-number
    // all throw it away. The Reset button shows only with marker 2 and the full set of files, not
    // with the torch files alone.
    const FolderCase cases[] = {
        {"fresh root", std::nullopt, {}, false, false},
        {"no marker with saved state", std::nullopt, kStateFiles, true, false},
        {"marker 2 with saved state", kMarkerTwo, kStateFiles, false, true},
        {"marker 2 with the torch files only", kMarkerTwo, torchFiles, false, false},
        {"marker 1", " 1 \r\n", kStateFiles, true, false},
        {"empty marker", "", kStateFiles, true, false},
        {"marker not a number", "two\r\n", kStateFiles, true, false},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh data root per case; state() paths and the Version05 folder check below both
        // resolve under it.
        testsupport::TempDataRoot caseRoot;
        if (c.marker) writeFile(state("S_Version"), *c.marker);
        createStateFiles(c.present);

        // Stays empty if the start-up window never shows, which makes the compare below fail.
        std::optional<bool> resetShown;
        then(splashShown, [] { QTest::mouseClick(ImageOrvel::instance(), Qt::LeftButton); });
        then(startupShown, [&] {
            resetShown = !startupWindow()->Reset->isHidden();
            startupWindow()->Command1->click();
        });
        runStartup();

        EXPECT_TRUE(fs::is_directory(caseRoot.path() + "/Torvane_Files/Version05"));
        // Every case ends with the marker rewritten to 2.
        EXPECT_EQ(readFile(state("S_Version")), kMarkerTwo);
        for (const std::string& name : c.present)
            EXPECT_EQ(fs::exists(state(name)), !c.deleted) << name;
        EXPECT_EQ(resetShown, c.resetShown);
        EXPECT_TRUE(services.messages.empty());
        EXPECT_TRUE(Vortiq80::instance()->isVisible());
        // Called by hand to reset between cases; the fixture calls it again after the test.
        TearDown();
    }
}

TEST_F(Startup, AStateFileThatCannotBeDeletedIsSkipped) {
    writeFile(state("S_Version"), " 1 \r\n");
    createStateFiles(kStateFiles);
    // Replaces Newtrace with a non-empty folder, which the start-up's deletion does not remove.
    fs::remove(state("Newtrace"));
    fs::create_directories(state("Newtrace") + "/inside");
    goStraightThrough();
    runStartup();

    for (const std::string& name : kStateFiles)
        EXPECT_EQ(fs::exists(state(name)), name == "Newtrace") << name;
    EXPECT_EQ(readFile(state("S_Version")), kMarkerTwo);
    EXPECT_TRUE(Vortiq80::instance()->isVisible());
}

TEST_F(Startup, AnUnwritableDataFolderIsSaidOnceAndTheStartUpGoesOn) {
    // A file where the data root should be: no folder can be made under it, whoever runs the test.
    const std::string blocked = root.path() + "/not-a-folder";
    writeFile(blocked, "");
    // Points the data root at that file for this test only.
    testsupport::ScopedEnv dataRoot("TORVANE_DATA_ROOT", blocked.c_str());
    goStraightThrough();
    runStartup();

    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("cannot write"), std::string::npos);
    // OK-only combined with the exclamation icon.
    EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_TRUE(Vortiq80::instance()->isVisible());
}

TEST_F(Startup, AClickOrAKeyEndsTheSplashAtOnce) {
    for (bool key : {false, true}) {
        SCOPED_TRACE(key ? "key" : "click");
        std::optional<double> startupShownAt;
        then(splashShown, [&] {
            // Moves time to 2 s before the input, so the start-up window showing at that same time
            // proves the splash ended without waiting any longer.
            services.elapsed = 2.0;
            if (key)
                QTest::keyClick(ImageOrvel::instance(), Qt::Key_Space);
            else
                QTest::mouseClick(ImageOrvel::instance(), Qt::LeftButton);
        });
        then(startupShown, [&] {
            startupShownAt = services.elapsed;
            EXPECT_FALSE(splashShown());
            startupWindow()->Command1->click();
        });
        runStartup();
        EXPECT_EQ(startupShownAt, 2.0);
        EXPECT_TRUE(Vortiq80::instance()->isVisible());
        TearDown();
        // Puts the time back to zero for the next pass.
        services.elapsed = 0.0;
    }
}

TEST_F(Startup, TheStartUpWindowStaysFortyFiveSecondsOrThirtyNineAfterAPress) {
    struct WaitCase {
        const char* name;
        std::optional<double> pressAfter; // seconds into the start-up window's wait
        double upFor;                     // seconds the start-up window stays in all
        bool acrossMidnight;              // the time of day passes midnight during the waits
    };
    const WaitCase cases[] = {
        {"no input", std::nullopt, 45.0, false},
        {"press at 40 s", 40.0, 79.0, false},
        {"across midnight", 40.0, 79.0, true},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto setTime = [&](double t) {
            services.elapsed = t;
            // The clock starts two seconds before midnight and wraps; for example t = 5.5 gives
            // fmod(86403.5, 86400) = 3.5.
            if (c.acrossMidnight) services.clock = std::fmod(86398.0 + t, 86400.0);
        };
        const double shownAt = 5.5;
        setTime(0.0);
        // At 5 s the splash is still up; by 5.5 s the start-up window has replaced it.
        then(splashShown, [&] { setTime(5.0); });
        then([&] {
            EXPECT_TRUE(splashShown());
            EXPECT_FALSE(startupShown());
            setTime(shownAt);
        });
        then(startupShown, [&] {
            EXPECT_EQ(services.elapsed, shownAt);
            EXPECT_TRUE(ImageOrvel::loaded());
            EXPECT_FALSE(splashShown());
            if (c.pressAfter) {
                setTime(shownAt + *c.pressAfter);
                // A press at 40 s starts a new 39 s wait, so the window stays up 40 + 39 = 79 s in
                // all.
                QTest::mousePress(startupWindow(), Qt::LeftButton, {}, QPoint(300, 200));
            }
            // Jumps to the end of the wait; the next step checks the window is still up at exactly
            // that time.
            setTime(shownAt + c.upFor);
        });
        then([&] {
            EXPECT_TRUE(startupShown());
            EXPECT_FALSE(Vortiq80::loaded());
            // A quarter second later the window goes and the torch window opens without any click.
            setTime(shownAt + c.upFor + 0.25);
        });
        runStartup();
        // The start-up ended without moving the time past the last step's value.
        EXPECT_EQ(services.elapsed, shownAt + c.upFor + 0.25);
        EXPECT_FALSE(TopTorvane::loaded());
        EXPECT_TRUE(Vortiq80::instance()->isVisible());
        TearDown();
    }
}

TEST_F(Startup, ResetAsksBeforeThrowingTheSavedStateAway) {
    for (int answer : {ui::vbCancel, ui::vbOK}) {
        SCOPED_TRACE(answer == ui::vbOK ? "OK" : "Cancel");
        testsupport::TempDataRoot caseRoot;
        writeFile(state("S_Version"), kMarkerTwo);
        createStateFiles(kStateFiles);
        services.messages.clear();

        then(splashShown, [] { QTest::mouseClick(ImageOrvel::instance(), Qt::LeftButton); });
        then(startupShown, [&] {
            // The scripted answer to the reset question.
            services.messageAnswers = {answer};
            startupWindow()->Reset->click();
        });
        // After Cancel the window stays up and the start button is still needed; after OK the
        // start-up goes on by itself.
        if (answer == ui::vbCancel) {
            then([&] {
                EXPECT_TRUE(startupShown());
                for (const std::string& name : kStateFiles)
                    EXPECT_TRUE(fs::exists(state(name))) << name;
                startupWindow()->Command1->click();
            });
        }
        runStartup();

        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, "Kill your current configuration Setting");
        // 65 is the OK/Cancel button set (1) plus the information icon (64).
        EXPECT_EQ(services.messages[0].style, 65);
        EXPECT_EQ(services.messages[0].title, "Reset if problems ... ");
        for (const std::string& name : kStateFiles)
            EXPECT_EQ(fs::exists(state(name)), answer == ui::vbCancel) << name;
        EXPECT_EQ(readFile(state("S_Version")), kMarkerTwo);
        EXPECT_TRUE(Vortiq80::instance()->isVisible());
        TearDown();
    }
}

TEST_F(Startup, AClickOnTheNoticeEndsTheProgramWithTheSeparatorsLeftAsSet) {
    then(splashShown, [] { QTest::mouseClick(ImageOrvel::instance(), Qt::LeftButton); });
    // Clicking the blinking notice ends the program instead of opening the torch window.
    then(startupShown, [] { QTest::mouseClick(startupWindow()->Label1, Qt::LeftButton); });
    runStartup();

    EXPECT_EQ(services.endProgramCalls, 1);
    EXPECT_FALSE(TopTorvane::loaded());
    EXPECT_FALSE(Vortiq80::loaded());
    // The separators are switched to "." and " " and not put back, while the user's "," stays
    // saved.
    EXPECT_EQ(locale.values[kLocaleDecimal], ".");
    EXPECT_EQ(locale.values[kLocaleThousand], " ");
    EXPECT_EQ(locale.sets, 2);
    EXPECT_EQ(SeparateurDecimalSauve, ",");
}

TEST_F(Startup, WritesTheDefaultsAndOpensTheTorchWindowWithItsFourCaptions) {
    writeFile(state("S_Version"), kMarkerTwo);
    createStateFiles({"TRV_Flamme", "TRV_Plasma"});
    // Non-default values are seeded so the checks below can see the start-up overwrite them.
    particles::EtatParticule.DiametreParticule = 1.0;
    MateriauCourant.NomMateriauTexte = "Zirconia";
    MateriauCourant.Tinitiale = 1.0;
    MateriauCourant.DiametreSaisi = 1.0;
    jet::ReglagesTorcheRecord& torch = jet::ReglagesTorche;
    torch.IndexTuyere = torch.IndexBruleur = torch.IndexCarburant = torch.IndexGazPlasma = 9;
    torch.IndexGazEnvironnant = torch.IndexAtmosphere = torch.IndexComburant = 9;
    torch.DiametreTuyere = torch.DiametreBruleur = torch.DebitGazPlasma = torch.IntensiteArc = 1.0;
    particles::ControleTir.CodeFonction1 = 9;
    particles::ControleTir.CodeFonction2 = 9;
    particles::ControleTir.FichierDepot = "old.C05";
    particles::ControleTir.SourceParticules = 3;
    particles::OptionsTir.TirPoudre = true;

    then(splashShown, [] {
        EXPECT_TRUE(ImageOrvel::instance()->windowFlags().testFlag(Qt::FramelessWindowHint));
        QTest::mouseClick(ImageOrvel::instance(), Qt::LeftButton);
    });
    then(startupShown, [] {
        TopTorvane* window = startupWindow();
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(window->Label2->text(), "Version 5");
        EXPECT_EQ(window->Label4->text(), " 2");
        EXPECT_TRUE(window->Command1->text().isEmpty());
        EXPECT_EQ(window->Reset->text(), "First use / Reset");
        EXPECT_TRUE(window->Timer1->isActive());
        EXPECT_EQ(window->Timer1->interval(), 500);
        // The notice shows for two ticks and is blank for the third.
        const QString notice = "WINDOWS :  REGIONAL OPTIONS :  Decimal Separator :  point ";
        std::vector<bool> blank;
        // Six ticks are two cycles of three, so the first cycle must repeat and hold exactly one
        // blank tick.
        for (int tick = 0; tick < 6; ++tick) {
            window->Timer1_Timer();
            EXPECT_TRUE(window->Label1->text().isEmpty() || window->Label1->text() == notice);
            blank.push_back(window->Label1->text().isEmpty());
        }
        for (int tick = 0; tick < 3; ++tick)
            EXPECT_EQ(blank[tick], blank[tick + 3]) << tick;
        EXPECT_EQ(std::count(blank.begin(), blank.begin() + 3, true), 1);
        // A close asked by the desktop leaves the window up.
        window->close();
        EXPECT_TRUE(startupShown());
        window->Command1->click();
    });
    runStartup();

    EXPECT_TRUE(display::EtatTrace.RecadrerVue);
    EXPECT_TRUE(display::EtatTrace.ProfilSens);
    EXPECT_TRUE(display::EtatTrace.LegendeVisible);
    EXPECT_EQ(particles::EtatParticule.DiametreParticule, 2.5e-5);
    EXPECT_EQ(MateriauCourant.DiametreSaisi, 2.5e-5);
    EXPECT_EQ(MateriauCourant.Tinitiale, 300.0);
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Alumina (Al2O3)");
    EXPECT_EQ(MateriauCourant.Rho, 3900.0);

    // The torch window's load chooses its default 7 mm nozzle, which is item 1 of its list.
    EXPECT_EQ(torch.IndexTuyere, 1);
    EXPECT_EQ(torch.IndexBruleur, 3);
    EXPECT_EQ(torch.IndexCarburant, 2);
    EXPECT_EQ(torch.IndexGazPlasma, 3);
    EXPECT_EQ(torch.IndexGazEnvironnant, 0);
    EXPECT_EQ(torch.IndexAtmosphere, 0);
    EXPECT_EQ(torch.IndexComburant, 0);
    EXPECT_EQ(torch.DiametreTuyere, 7.0);
    EXPECT_EQ(torch.DiametreBruleur, 4.0);
    EXPECT_EQ(torch.DebitGazPlasma, 60.0);
    EXPECT_EQ(torch.IntensiteArc, 300.0);

    EXPECT_EQ(particles::ControleTir.CodeFonction1, 4);
    EXPECT_EQ(particles::ControleTir.CodeFonction2, 2);
    EXPECT_EQ(particles::ControleTir.FichierDepot, "");
    EXPECT_EQ(particles::ControleTir.SourceParticules, 1);
    EXPECT_FALSE(particles::OptionsTir.TirPoudre);

    Vortiq80* window = Vortiq80::instance();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->FuDebit->text(), "10");
    EXPECT_EQ(window->OxDebit->text(), "30");
    EXPECT_EQ(window->Distance->text(), "10");
    EXPECT_EQ(window->Fdistance->text(), "50");
    // A later load shows the records: the burner keeps its gas.
    ASSERT_TRUE(Vortiq80::unload());
    window = Vortiq80::instance();
    EXPECT_EQ(window->FuDebit->text(), "10");
    EXPECT_EQ(window->OxDebit->text(), "30");
    // The splash stays loaded but hidden after the start-up.
    EXPECT_TRUE(ImageOrvel::loaded());
    EXPECT_FALSE(ImageOrvel::instance()->isVisible());
    EXPECT_FALSE(TopTorvane::loaded());

    // The start-up leaves the decimal separator as a point and keeps the user's originals saved.
    EXPECT_EQ(locale.values[kLocaleDecimal], ".");
    EXPECT_EQ(SeparateurDecimalSauve, ",");
    EXPECT_EQ(SeparateurMilliersSauve, ".");
}
