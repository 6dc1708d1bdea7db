/*
 * These tests drive the powder tool by calling Principale::instance(), which runs the tool until
 * it is left. Each test first queues ModalScript steps, and each step waits for a condition,
 * usually a window shown, then acts in it, most often ending with Accept. A CountingHost,
 * installed for each test, counts the MarqueMenu calls that give the results window back and
 * records whether the tool was still loaded at that moment. After the run, the checks look at the
 * global DescriptionPoudre, the Generator file that FichierTemp names, the messages and file
 * requests the scripted services collected, and which windows are still loaded.
 */
#include "powder/gui/Principale.h"

#include "powder/DescriptionPoudre.h"
#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "powder/ToolHost.h"
#include "powder/gui/EnAttente.h"
#include "powder/gui/Granulo.h"
#include "powder/gui/Poudre_Gauss.h"
#include "powder/gui/RanDome.h"
#include "powder/gui/VitesseForm.h"
#include "shell/Files.h"
#include "shell/gui/UpDate.h"
#include "support/ModalScript.h"
#include "support/ScriptedServices.h"
#include "support/ShownWindows.h"
#include "support/TempDataRoot.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

namespace {

using powder::DescriptionPoudre;
using testsupport::ModalScript;

// Host hook for leaving the tool: toolStillLoaded lets a test prove that Principale was unloaded
// before MarqueMenu ran, not after.
struct CountingHost : powder::ToolHost {
    int returns = 0;
    bool toolStillLoaded = false;
    void MarqueMenu() override {
        ++returns;
        toolStillLoaded = Principale::loaded();
    }
};

class PowderToolTest : public ::testing::Test {
  protected:
    // The counting host replaces whatever host was installed, and the destructor puts the previous
    // one back.
    PowderToolTest() { previousHost_ = powder::installToolHost(&host); }
    ~PowderToolTest() override {
        powder::installToolHost(previousHost_);
        // Several event passes let deferred deletes and queued timers left by the tool finish
        // before the next test starts.
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }

    // The Distribution window's Accept: the tool is left.
    static void accept() { Granulo::instance()->Accepte_Click(); }

    // root.path() is also where the Save as test writes its powder file.
    testsupport::TempDataRoot root;
    // fileAnswers queues the answers to file dialogs; fileRequests and messages record what the
    // tool asked and said.
    testsupport::ScriptedServices services;
    CountingHost host;
    powder::ToolHost* previousHost_ = nullptr;
};

// First use: the tool opens the Distribution window on the default powder; Accept saves it into
// Generator.$05, frees the particles, unloads the tool and gives the results window back.
TEST_F(PowderToolTest, FirstUseShowsTheDefaultPowderAndAcceptSavesIt) {
    // Seed 9 is set before entry, yet the window shows seed 1, so first use replaces the whole
    // description with the defaults.
    DescriptionPoudre.Graine = 9;
    powder::DescriptionPoudreRecord shown;
    ModalScript script;
    script.when(
        "Distribution window", [] { return ModalScript::shown<Granulo>(true); },
        [&] {
            // Inside the step the tool is still running: not yet left, and Granulo is the current
            // tool window.
            EXPECT_FALSE(OutilQuitte);
            EXPECT_EQ(FenetreCourante, ToolWindow::Granulo);
            shown = DescriptionPoudre;
            accept();
        });
    Principale::instance();
    EXPECT_TRUE(script.finished());

    EXPECT_TRUE(shown.Gaussienne);
    EXPECT_EQ(shown.NbParticules, 500);
    EXPECT_EQ(shown.DiamDemande, 40);
    EXPECT_EQ(shown.EcartDemande, 12);
    EXPECT_EQ(shown.OptionTirage, 2);
    EXPECT_EQ(shown.TamisMin, 10);
    EXPECT_EQ(shown.TamisMax, 90);
    EXPECT_EQ(shown.Graine, 1);
    // The commercial name is " DEFAULTS" padded with 21 spaces, 30 characters in all.
    EXPECT_EQ(shown.NomPoudreCommerciale, " DEFAULTS" + std::string(21, ' '));
    // The diameters hold one entry more than the particle count: 501 for 500, as 301 for 300
    // below.
    EXPECT_EQ(shown.Diametres.size(), 501u);

    EXPECT_FALSE(Principale::loaded());
    EXPECT_EQ(host.returns, 1);
    // Proves the tool was unloaded before the results window was given back.
    EXPECT_FALSE(host.toolStillLoaded);
    // Accept shrinks each particle array to a single entry rather than emptying it.
    EXPECT_EQ(DescriptionPoudre.Diametres.size(), 1u);
    EXPECT_EQ(DescriptionPoudre.Vitesses.size(), 1u);
    EXPECT_EQ(DescriptionPoudre.Classes.size(), 1u);
    // The description stays for the particle runs.
    EXPECT_EQ(DescriptionPoudre.NbParticules, 500);

    powder::DescriptionPoudreRecord saved;
    // LirePoudre yields nullopt when the read succeeds; the saved content must equal what the
    // window showed.
    ASSERT_TRUE(powder::LirePoudre(FichierTemp("Generator"), saved) == std::nullopt);
    EXPECT_EQ(powder::powderContent(saved), powder::powderContent(shown));
}

// A powder whose count no longer matches its particles cannot be saved: Accept says so and the
// tool is left all the same.
TEST_F(PowderToolTest, AcceptSaysWhenThePowderCannotBeSaved) {
    ModalScript script;
    script.when(
        "Distribution window", [] { return ModalScript::shown<Granulo>(true); },
        [] {
            // With 600 as the count but only 501 diameters, the count no longer matches the
            // particles, so saving fails.
            DescriptionPoudre.NbParticules = 600;
            accept();
        });
    Principale::instance();
    script.waitFinished();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("could not be saved"), std::string::npos);
    // No Generator file is written, yet the tool is still unloaded and the host is called once.
    EXPECT_FALSE(FichierExiste(FichierTemp("Generator")));
    EXPECT_FALSE(Principale::loaded());
    EXPECT_EQ(host.returns, 1);
}

// A powder made in another window of the tool shows in the Distribution window the dispatcher
// brings back, and the accepted powder is the one saved.
TEST_F(PowderToolTest, GaussianPowderMadeOnTheWayIsShownAndSaved) {
    std::string meanShown;
    powder::DescriptionPoudreRecord made;
    ModalScript script;
    // Steps run in order: Poudre opens the Gaussian window, Text5 sets the count to 300 and Text1
    // the mean to 60, then the return brings the dispatcher back to the Distribution window.
    script
        .when(
            "Distribution window", [] { return ModalScript::shown<Granulo>(true); },
            [] { Granulo::instance()->Poudre_Click(); })
        .when(
            "Gaussian powder window", [] { return ModalScript::shown<Poudre_Gauss>(true); },
            [] {
                Poudre_Gauss* w = Poudre_Gauss::instance();
                w->Text5->setText("300");
                w->Text1->setText("60");
                w->mnuRetour_Click();
            })
        .when(
            "Distribution window again", [] { return ModalScript::shown<Granulo>(); },
            [&] {
                made = DescriptionPoudre;
                meanShown = Granulo::instance()->Text2->text().toStdString();
                accept();
            });
    Principale::instance();
    script.waitFinished();
    EXPECT_EQ(made.NbParticules, 300);
    EXPECT_EQ(made.DiamDemande, 60);
    EXPECT_EQ(made.Diametres.size(), 301u);
    // The mean box shows the computed DiamMoyen in the "###.0#" format, not the requested 60.
    EXPECT_EQ(meanShown, ui::Format(made.DiamMoyen, "###.0#"));
    powder::DescriptionPoudreRecord saved;
    ASSERT_EQ(powder::LirePoudre(FichierTemp("Generator"), saved), std::nullopt);
    EXPECT_EQ(powder::powderContent(saved), powder::powderContent(made));
}

// A second entry finds the powder of the first, not the defaults.
TEST_F(PowderToolTest, ReEntryRestoresTheAcceptedPowder) {
    powder::DescriptionPoudreRecord accepted;
    {
        ModalScript script;
        script.when(
            "Distribution window", [] { return ModalScript::shown<Granulo>(true); },
            [&] {
                // Seed 2 and 300 particles, regenerated before Accept, so the second entry can
                // tell this powder from the defaults.
                DescriptionPoudre.Graine = 2;
                DescriptionPoudre.NbParticules = 300;
                powder::GenereTout();
                accepted = DescriptionPoudre;
                accept();
            });
        Principale::instance();
        ASSERT_TRUE(script.finished());
    }
    // Second entry in the same test, after Accept has shrunk the arrays.
    powder::DescriptionPoudreRecord again;
    ModalScript script;
    script.when(
        "Distribution window again", [] { return ModalScript::shown<Granulo>(true); },
        [&] {
            again = DescriptionPoudre;
            accept();
        });
    Principale::instance();
    ASSERT_TRUE(script.finished());
    EXPECT_EQ(again.Graine, 2);
    EXPECT_EQ(again.NbParticules, 300);
    EXPECT_EQ(powder::powderContent(again), powder::powderContent(accepted));
    // Classes and the mean come back too, even though Accept left only one class.
    EXPECT_EQ(again.Classes, accepted.Classes);
    EXPECT_EQ(again.DiamMoyen, accepted.DiamMoyen);
    // One return to the results window for each entry.
    EXPECT_EQ(host.returns, 2);
}

// The dispatcher opens the window of a code modally and shows the current tool window again
// afterwards; once the tool has been left, nothing is shown again.
TEST_F(PowderToolTest, DispatcherComesBackToTheCurrentWindowUnlessTheToolWasLeft) {
    ModalScript script;
    script
        .when(
            "Distribution window", [] { return ModalScript::shown<Granulo>(true); },
            [] {
                // Granulo is unloaded before code 5 so the test can check that the seed window
                // opens on its own; code 4 below opens the velocities window.
                Granulo::unload();
                AllerFenetre(5);
            })
        .when(
            "seed window", [] { return ModalScript::shown<RanDome>(true); },
            [] {
                EXPECT_FALSE(Granulo::loaded());
                RanDome::unload();
            })
        .when(
            "Distribution window again", [] { return ModalScript::shown<Granulo>(); },
            [] {
                Granulo::unload();
                AllerFenetre(4);
            })
        .when(
            "velocities window", [] { return ModalScript::shown<VitesseForm>(true); },
            [] {
                EXPECT_EQ(FenetreCourante, ToolWindow::VitesseForm);
                // Accept from the velocities window.
                OutilQuitte = true;
                VitesseForm::unload();
                Principale::instance()->Accepte_Click();
            });
    Principale::instance();
    script.waitFinished();
    EXPECT_FALSE(Granulo::loaded());
    EXPECT_FALSE(VitesseForm::loaded());
    EXPECT_FALSE(Principale::loaded());
    // Leaving through the velocities window still gives the results window back exactly once.
    EXPECT_EQ(host.returns, 1);
}

// Save as and Open run without a window of their own; Open reads the powder, rebuilds its
// histogram and shows the update notice for about a second. Other codes do nothing.
TEST_F(PowderToolTest, SaveAsAndOpenThroughTheDispatcher) {
    const std::string path = root.path() + "/Seven.P05";
    powder::DescriptionPoudreRecord seven;
    // Counts every window shown, so the short-lived UpDate notice is counted even if it closed
    // before the step ran.
    testsupport::ShownWindows shownWindows; // the notice may be gone by the time the script looks
    ModalScript script;
    script
        .when(
            "Distribution window", [] { return ModalScript::shown<Granulo>(true); },
            [&] {
                DescriptionPoudre.Graine = 7;
                powder::GenereTout();
                seven = DescriptionPoudre;
                // Answers the Save as dialog that code 6 opens.
                services.fileAnswers.push_back(path);
                Granulo::unload();
                AllerFenetre(6);
            })
        .when(
            "back after Save as", [] { return ModalScript::shown<Granulo>(); },
            [&] {
                EXPECT_TRUE(FichierExiste(path));
                // The powder in memory is changed to seed 3 and its classes are cleared, so only a
                // real Open (code 7) can bring back seed 7 and its histogram.
                powder::GenereTout(DescriptionPoudre);
                DescriptionPoudre.Graine = 3;
                powder::GenereTout();
                DescriptionPoudre.Classes.clear();
                services.fileAnswers.push_back(path);
                Granulo::unload();
                AllerFenetre(7);
            })
        .when(
            "back after Open", [] { return ModalScript::shown<Granulo>(); },
            [&] {
                EXPECT_EQ(shownWindows.count<UpDate>(), 1);
                EXPECT_EQ(powder::powderContent(DescriptionPoudre), powder::powderContent(seven));
                EXPECT_EQ(DescriptionPoudre.Classes, seven.Classes);
                EXPECT_EQ(DescriptionPoudre.Graine, 7);
                // Code 42 matches no window: nothing opens and Granulo stays loaded.
                AllerFenetre(42);
                EXPECT_TRUE(Granulo::loaded());
            })
        .when(
            "notice gone", [] { return !UpDate::loaded(); }, [] { accept(); });
    Principale::instance();
    script.waitFinished();
    // Two file dialogs in all: one for Save as and one for Open.
    EXPECT_EQ(services.fileRequests.size(), 2u);
    EXPECT_FALSE(Granulo::loaded());
}

} // namespace
