/*
 * Tests the mode chooser window. Its first button leaves batch mode and opens the torch window,
 * its second opens the batch window and comes back when that window returns, and its end button or
 * a title-bar close ends the program. Each test gets a fresh temporary data root and scripted
 * services, and the teardown unloads all three windows so the next test loads them anew.
 */
#include "shell/gui/Batch.h"

#include "particles/gui/BatchSetting.h"
#include "records/RunControl.h"
#include "setup/gui/Vortiq80.h"
#include "shell/SeparateurDecimal.h"
#include "support/CountingLocale.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"

#include <QCoreApplication>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

class Chooser : public testing::Test {
  protected:
    void TearDown() override {
        BatchSetting::unload();
        Batch::unload();
        Vortiq80::unload();
        // Delivers the deferred deletions left by the unloads, since no event loop runs between
        // tests to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
};

TEST_F(Chooser, JetSetUpHidesTheChooserAndShowsTheTorchWindowOutOfBatchMode) {
    // Set before the click so the test can see the first button clear it.
    particles::BatchVars.ModeBatch = true;
    Batch* chooser = Batch::instance();
    chooser->Show();

    chooser->Command1->click();
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_TRUE(Batch::loaded());
    EXPECT_FALSE(particles::BatchVars.ModeBatch);
    ASSERT_TRUE(Vortiq80::loaded());
    EXPECT_TRUE(Vortiq80::instance()->isVisible());
}

TEST_F(Chooser, BatchRunsHideTheChooserAndShowTheBatchWindow) {
    Batch* chooser = Batch::instance();
    chooser->Show();
    // Set after Show, so showing the chooser cannot be what clears it.
    particles::BatchVars.ModeBatch = true;

    chooser->Command2->click();
    EXPECT_FALSE(chooser->isVisible());
    ASSERT_TRUE(BatchSetting::loaded());
    EXPECT_TRUE(BatchSetting::instance()->isVisible());
    // The batch window's load clears the mode; the chooser itself leaves it alone.
    EXPECT_FALSE(particles::BatchVars.ModeBatch);

    // Returning unloads the batch window and brings the chooser back up.
    BatchSetting::instance()->Return_Click();
    EXPECT_FALSE(BatchSetting::loaded());
    EXPECT_TRUE(chooser->isVisible());
}


TEST_F(Chooser, EndButtonAndTitleBarCloseEndTheProgramAtOnce) {
    // Both ways of ending run in turn under the same checks.
    const std::function<void(Batch*)> ends[] = {
        [](Batch* chooser) { chooser->Command3->click(); },
        [](Batch* chooser) { chooser->close(); },
    };
    for (const auto& end : ends) {
        // A new counter and a zeroed end count on each pass keep the expected counts per pass.
        testsupport::CountingLocale locale;
        services.endProgramCalls = 0;
        Batch* chooser = Batch::instance();
        chooser->Show();
        end(chooser);
        EXPECT_EQ(services.endProgramCalls, 1);
        EXPECT_TRUE(services.messages.empty());
        EXPECT_EQ(locale.sets, 0); // the user's separators are not put back
    }
}

} // namespace
