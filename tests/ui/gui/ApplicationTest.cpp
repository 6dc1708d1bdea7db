#include "ui/gui/Application.h"

#include "support/FailingAllocation.h"
#include "support/ScriptedServices.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <new>

namespace {

// Whatever runs out of memory in an event's handling ends at the application's dispatch, with a
// message naming what was being done, and the next events are handled as before.
TEST(Application, MemoryRunningOutInAHandlerEndsThereWithAMessage) {
    // The button and its window too: the references the abandoned frames held to them are never
    // given back.
    testsupport::LeaksIgnored skippedQtCleanUps;
    testsupport::ScriptedServices services;
    ASSERT_NE(dynamic_cast<ui::Application*>(QCoreApplication::instance()), nullptr);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Torch configuration"));
    auto* button = new QPushButton(QStringLiteral("&Start computing"), &window);
    (new QVBoxLayout(&window))->addWidget(button);
    int runs = 0;
    bool outOfMemory = true;
    QObject::connect(button, &QPushButton::clicked, [&] {
        ++runs;
        if (outOfMemory) throw std::bad_alloc();
    });
    window.show();

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "Not enough memory to finish \u201CStart computing\u201D in the window "
              "\u201CTorch configuration\u201D. It was stopped; the program goes on.");
    outOfMemory = false;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(services.messages.size(), 1u);

    // A timer's work belongs to no control or window.
    QTimer::singleShot(0, [] { throw std::bad_alloc(); });
    QCoreApplication::processEvents();
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].prompt,
              "Not enough memory to finish what was under way. It was stopped; the program goes on.");
}

} // namespace
