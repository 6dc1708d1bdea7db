/*
 * Tests the Transfer_models window's seven check boxes against the core particles::ModelSwitches
 * object and the particles::OptionsTir flags. The window is reached through
 * Transfer_models::instance() and its boxes are found by object name. shown() and held() turn the
 * window and a core object into strings of 'x' and '.' in kBoxes order, so the two can be compared
 * as text. Each test ends with the window unloaded, the switches discarded and OptionsTir restored
 * to its value from before the test. The derived fixture also installs the particle runs'
 * results-window side and drives the "Models" action and the switch reading.
 */
#include "particles/gui/Transfer_models.h"

#include "display/ResultsWindowRuns.h"
#include "display/gui/ChoixCouleurs.h"
#include "display/gui/Newtrace.h"
#include "particles/ModelSwitches.h"
#include "particles/gui/ResultsWindowParticleRuns.h"
#include "setup/gui/Vortiq80.h"
#include "shell/gui/UpDate.h"
#include "support/ResultsWindowRig.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

using particles::BoxState;
using particles::ModelBox;

// Pairs a core box identifier with the object name of its check box in the window.
struct NamedBox {
    ModelBox box;
    const char* name;
};
// The order here fixes each letter's position in shown() and held(): ".x.x..." means that only
// NuQuendrilA and dragLeePfender are checked.
constexpr NamedBox kBoxes[] = {
    {ModelBox::NuLeePfender, "NuLeePfender"},     {ModelBox::NuQuendrilA, "NuQuendrilA"},
    {ModelBox::dragClassical, "dragClassical"},   {ModelBox::dragLeePfender, "dragLeePfender"},
    {ModelBox::Thermophoresis, "Thermophoresis"}, {ModelBox::Bassets, "Bassets"},
    {ModelBox::Noncontinuity, "Noncontinuity"},
};

// Returns nullptr when no check box has that object name; shown() dereferences the result without
// checking it.
QCheckBox* find(const char* name) {
    return Transfer_models::instance()->findChild<QCheckBox*>(QString::fromLatin1(name));
}

// The boxes as the window shows them, one letter each in the order of kBoxes.
std::string shown() {
    std::string t;
    for (const NamedBox& b : kBoxes)
        t += find(b.name)->checkState() == Qt::Checked ? 'x' : '.';
    return t;
}

std::string held(const particles::ModelSwitches& s) {
    std::string t;
    for (const NamedBox& b : kBoxes)
        t += s.checked(b.box) ? 'x' : '.';
    return t;
}

class TransferModelsWindow : public testing::Test {
  protected:
    // The window is unloaded before the posted deferred deletions are flushed, so anything it
    // queued for deletion is gone before the next test. The switches are dropped and the options
    // copied at fixture construction are put back.
    void TearDown() override {
        Transfer_models::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        particles::discardModelSwitches();
        particles::OptionsTir = options_;
    }

  private:
    // Copied when the fixture is constructed, which happens before the test body changes
    // OptionsTir.
    particles::OptionsTirRecord options_ = particles::OptionsTir;
};

} // namespace

TEST_F(TransferModelsWindow, OpensWithItsCaptionsInTheirFramesAndTheInitialStates) {
    struct Caption {
        const char* box;
        const char* caption;
        const char* frame; // nullptr: the box stands alone
    };
    const Caption captions[] = {
        {"NuLeePfender", "Lee-Pfender's Nusselt", "Heat exchange model"},
        {"NuQuendrilA", "Integrate conductivity", "Heat exchange model"},
        {"dragClassical", "Classical Cd", "Drag model"},
        {"dragLeePfender", "Lee-Pfender's Cd", "Drag model"},
        {"Thermophoresis", "ThermophoresisCd", nullptr},
        {"Bassets", "Vaporization       (before boiling)", nullptr},
        {"Noncontinuity", "Non continuity (rarefaction)", nullptr},
    };
    Transfer_models* window = Transfer_models::instance();
    EXPECT_EQ(window->windowTitle(), "Transfer_models");
    for (const Caption& c : captions) {
        QCheckBox* box = find(c.box);
        ASSERT_NE(box, nullptr) << c.box;
        EXPECT_EQ(box->text(), c.caption);
        auto* frame = qobject_cast<QGroupBox*>(box->parentWidget());
        // A box whose parent is not a QGroupBox counts as having an empty frame title, which
        // matches the nullptr entries.
        EXPECT_EQ(frame ? frame->title().toStdString() : std::string(), c.frame ? c.frame : "") << c.box;
    }
    // The window opens with NuQuendrilA and dragLeePfender checked and every other box clear.
    EXPECT_EQ(shown(), ".x.x...");
}

// The window's clicks go through the same rules as the core's: after each click of a sequence the
// boxes show what a core object given the same clicks holds, and the switches match too.
TEST_F(TransferModelsWindow, ClicksFollowThePairRules) {
    // Each row holds up to four clicks; a nullptr ends a shorter row early.
    const char* sequences[][4] = {
        {"dragLeePfender", "dragClassical", "dragClassical", nullptr},
        {"NuQuendrilA", "NuLeePfender", "NuQuendrilA", nullptr},
        {"Thermophoresis", "Bassets", "Noncontinuity", "Bassets"},
        {"dragClassical", "NuLeePfender", "Thermophoresis", "dragLeePfender"},
    };
    for (const auto& sequence : sequences) {
        particles::ModelSwitches expected;
        particles::OptionsTirRecord expectedOptions = particles::OptionsTir;
        for (const char* name : sequence) {
            if (!name) break;
            QCheckBox* box = find(name);
            // The state the box is about to take, read before the click flips it.
            const BoxState clicked = box->isChecked() ? BoxState::Unchecked : BoxState::Checked;
            // A real mouse press and release at the box's centre, so the click goes through Qt's
            // event path rather than QAbstractButton::click.
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
            for (const NamedBox& b : kBoxes)
                if (std::string(b.name) == name) expected.click(b.box, clicked, expectedOptions);
            EXPECT_EQ(shown(), held(expected)) << name;
            EXPECT_EQ(held(particles::modelSwitches()), held(expected)) << name;
            EXPECT_EQ(particles::OptionsTir.OptionCd, expectedOptions.OptionCd) << name;
            EXPECT_EQ(particles::OptionsTir.OptionNusselt, expectedOptions.OptionNusselt) << name;
            EXPECT_EQ(particles::OptionsTir.OptionThermophoresis, expectedOptions.OptionThermophoresis)
                << name;
            EXPECT_EQ(particles::OptionsTir.OptionBassets, expectedOptions.OptionBassets) << name;
            EXPECT_EQ(particles::OptionsTir.OptionNoncontinuity, expectedOptions.OptionNoncontinuity) << name;
        }
        // Each sequence starts again from a freshly opened window.
        Transfer_models::unload();
    }
}

// Clicking the checked dragLeePfender turns it off, so dragClassical takes its place (".xx....")
// and OptionCd goes true. Clicking dragClassical off then brings the pair back to its initial
// ".x.x..." with OptionCd false.
TEST_F(TransferModelsWindow, UncheckingTheCheckedBoxOfAPairChecksTheOther) {
    find("dragLeePfender")->click();
    EXPECT_EQ(shown(), ".xx....");
    EXPECT_TRUE(particles::OptionsTir.OptionCd);
    find("dragClassical")->click();
    EXPECT_EQ(shown(), ".x.x...");
    EXPECT_FALSE(particles::OptionsTir.OptionCd);
}

// Bassets is first checked by a click. Forcing either box into the third state leaves it
// unchecked. For dragLeePfender, the pair rule then checks dragClassical, hence ".xx...." with
// OptionCd true and OptionBassets false.
TEST_F(TransferModelsWindow, AnUndeterminedBoxBecomesUnchecked) {
    find("Bassets")->click();
    for (const char* name : {"Bassets", "dragLeePfender"}) {
        QCheckBox* box = find(name);
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        EXPECT_EQ(box->checkState(), Qt::Unchecked) << name;
    }
    EXPECT_EQ(shown(), ".xx....");
    EXPECT_FALSE(particles::OptionsTir.OptionBassets);
    EXPECT_TRUE(particles::OptionsTir.OptionCd);
}

// After closing, the next particle's reading of the switches finds none of the three clicks, and
// shown(), which goes through instance() again, finds the initial states.
TEST_F(TransferModelsWindow, ClosingForgetsTheChoicesForTheNextParticleAndTheNextOpening) {
    Transfer_models* window = Transfer_models::instance();
    window->Show();
    for (const char* name : {"dragLeePfender", "Thermophoresis", "Bassets"})
        find(name)->click();
    window->close();
    EXPECT_FALSE(Transfer_models::loaded());
    particles::readModelSwitchesForParticle();
    EXPECT_FALSE(particles::OptionsTir.OptionCd);
    EXPECT_FALSE(particles::OptionsTir.OptionThermophoresis);
    EXPECT_FALSE(particles::OptionsTir.OptionBassets);
    EXPECT_EQ(shown(), ".x.x...");
}

// The box is clicked on the core object through its two-argument click before any window is
// opened; the window opened by shown() then reflects that click.
TEST_F(TransferModelsWindow, AWindowOpenedAfterItsBoxesWereReadShowsTheirStates) {
    particles::readModelSwitchesForParticle();
    particles::modelSwitches().click(ModelBox::Noncontinuity, BoxState::Checked);
    EXPECT_EQ(shown(), ".x.x..x");
}

// The results window's "Models" item and its activation, through the particle runs' side installed
// as the program installs it.
class ResultsWindowModels : public TransferModelsWindow {
  protected:
    // The previously installed runs are kept so that TearDown can put them back.
    void SetUp() override {
        previous_ = display::installResultsWindowRuns(&runs_);
        Vortiq80::instance();
    }
    // The windows are unloaded first, then the earlier runs are reinstalled, and only then does
    // the base fixture's cleanup run.
    void TearDown() override {
        Newtrace::unload();
        // The bool that each unload returns is ignored here.
        for (bool (*unload)() : {&Vortiq80::unload, &UpDate::unload, &ChoixCouleurs::unload})
            unload();
        display::installResultsWindowRuns(previous_);
        TransferModelsWindow::TearDown();
    }

    testsupport::TempDataRoot root_;
    testsupport::ScriptedServices services_;
    testsupport::ResultsWindowRig rig_;

  private:
    particles::ResultsWindowParticleRuns runs_;
    display::ResultsWindowRuns* previous_ = nullptr;
};

TEST_F(ResultsWindowModels, TheModelsItemShowsTheWindowModeless) {
    Newtrace* results = Newtrace::instance();
    // Triggers the results window's "Models" action directly, without a menu click.
    results->findChild<QAction*>(QStringLiteral("Models"))->trigger();
    ASSERT_TRUE(Transfer_models::loaded());
    EXPECT_TRUE(Transfer_models::instance()->isVisible());
    EXPECT_FALSE(Transfer_models::instance()->isModal());
}

// The three extra effects are Thermophoresis, Bassets and Noncontinuity. Reading the switches
// copies those three into OptionsTir but leaves OptionCd and OptionNusselt as they were.
TEST_F(ResultsWindowModels, TheActivationCopiesTheThreeExtraEffects) {
    particles::OptionsTir.OptionBassets = true;
    particles::OptionsTir.OptionCd = true;
    // With the window never opened, Bassets reads as unchecked, so the true value set above is
    // cleared while OptionCd keeps its true.
    display::resultsWindowRuns().readModelSwitches(); // first activation, window never opened
    EXPECT_FALSE(particles::OptionsTir.OptionBassets);
    EXPECT_TRUE(particles::OptionsTir.OptionCd);

    find("Thermophoresis")->click();
    find("Noncontinuity")->click();
    find("NuLeePfender")->click();
    // The options are reset so that only what the second reading copies in can turn them on.
    particles::OptionsTir = particles::OptionsTirRecord();
    particles::OptionsTir.OptionNusselt = true;
    display::resultsWindowRuns().readModelSwitches();
    EXPECT_TRUE(particles::OptionsTir.OptionThermophoresis);
    EXPECT_TRUE(particles::OptionsTir.OptionNoncontinuity);
    EXPECT_FALSE(particles::OptionsTir.OptionBassets);
    EXPECT_TRUE(particles::OptionsTir.OptionNusselt); // the Nusselt pair waits for the next particle
}
