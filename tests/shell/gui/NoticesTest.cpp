/*
 * Tests three notice windows: their captions and object names, the click-away NoComputing notice
 * in both modeless and modal use, and that loading a notice does not show it. There is no fixture,
 * so each test unloads its windows and flushes the deferred deletions itself.
 */
#include "shell/gui/BuilDing.h"
#include "shell/gui/NoComputing.h"
#include "shell/gui/UpDate.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Destroys widgets whose deletion was posted by an unload, as no event loop runs to do it.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(Notices, Captions) {
    EXPECT_EQ(BuilDing::instance()->Label1->text(), "In Progress ...");
    EXPECT_EQ(BuilDing::instance()->objectName(), "BuilDing");
    EXPECT_EQ(UpDate::instance()->Label1->text(), "Updating the current powder file");
    EXPECT_EQ(NoComputing::instance()->windowTitle(), "Click on Me");
    EXPECT_EQ(NoComputing::instance()->Label1->text(), "NO COMPUTING THIS CASE");
    EXPECT_EQ(NoComputing::instance()->Label1->objectName(), "Label1");
    EXPECT_FALSE(BuilDing::instance()->isVisible()); // loading does not show
    BuilDing::unload();
    UpDate::unload();
    NoComputing::unload();
    flushDeletes();
}

TEST(Notices, NoComputingGoesAwayOnTheFirstPressOnItsLabelOrItself) {
    for (bool onLabel : {true, false}) {
        NoComputing* notice = NoComputing::instance();
        notice->Show(ui::vbModeless);
        QWidget* target = onLabel ? static_cast<QWidget*>(notice->Label1) : notice;
        // A right button with Shift held is used, so any button and modifier is enough.
        QTest::mousePress(target, Qt::RightButton, Qt::ShiftModifier, QPoint(2, 2));
        EXPECT_FALSE(NoComputing::loaded()) << onLabel;
        flushDeletes();
    }
}

TEST(Notices, ModalNoComputingReturnsToItsCallerAfterAPress) {
    // The timer fires inside the modal Show's wait, so the press arrives while Show is still
    // blocking.
    QTimer::singleShot(0, [] { QTest::mousePress(NoComputing::instance()->Label1, Qt::LeftButton); });
    NoComputing::instance()->Show(ui::vbModal);
    // The caller's handler goes on from here.
    EXPECT_FALSE(NoComputing::loaded());
    flushDeletes();
}
