/*
 * Tests ui::SpinButton, an integer between Min and Max stepped by SmallChange through two child
 * arrow buttons named "up" and "down", which arrow() finds by name. The cases cover stepping and
 * clamping at the bounds, reversed ranges where Min exceeds Max, and Change being emitted only
 * when the value really changes. They also cover horizontal layout and the keyboard focus that
 * moves to the spin button after a click on an arrow or on its linked value box. ui::SpinEvents is
 * checked to emit SpinUp and SpinDown per click.
 */
#include "ui/gui/SpinButton.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A missing arrow fails the check with its name but still returns null to the caller.
QToolButton* arrow(QWidget* spin, const char* name) {
    auto* b = spin->findChild<QToolButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

TEST(SpinButton, ArrowsStepTowardsTheBoundsAndStopThere) {
    struct Case {
        int min, max, step, start;
        const char* arrowName;
        int expected;
        int changes;
    };
    // {0,10,3,9,"up"} steps 9+3=12 and is cut to 10. With the reversed range 10..0, "up" moves
    // towards Max=0, so 5 goes to 3, and "down" from 9 gives 11, cut to 10. A click already at the
    // bound changes nothing and emits nothing.
    const Case cases[] = {
        {0, 10, 3, 6, "up", 9, 1},    {0, 10, 3, 9, "up", 10, 1}, // the last step is cut at Max
        {0, 10, 3, 10, "up", 10, 0}, // at Max nothing moves, nothing is signalled
        {0, 10, 3, 2, "down", 0, 1},  {0, 10, 3, 0, "down", 0, 0},
        {10, 0, 2, 5, "up", 3, 1}, // reversed range: up goes towards Max
        {10, 0, 2, 9, "down", 10, 1}, {10, 0, 2, 0, "up", 0, 0},
    };
    for (const Case& c : cases) {
        ui::SpinButton spin;
        spin.setMin(c.min);
        spin.setMax(c.max);
        spin.setSmallChange(c.step);
        spin.setValue(c.start);
        QSignalSpy changes(&spin, &ui::SpinButton::Change);
        QTest::mouseClick(arrow(&spin, c.arrowName), Qt::LeftButton);
        EXPECT_EQ(spin.Value(), c.expected)
            << c.min << ".." << c.max << " from " << c.start << " " << c.arrowName;
        EXPECT_EQ(changes.count(), c.changes) << c.min << ".." << c.max << " from " << c.start;
    }
}

TEST(SpinButton, ValueSetByTheProgramIsClampedAndSignalledWhenItChanges) {
    ui::SpinButton spin;
    spin.setMin(20);
    spin.setMax(100);
    QSignalSpy changes(&spin, &ui::SpinButton::Change);
    // The value was pulled up to 20 by setMin before the spy existed, so that change is not
    // counted.
    EXPECT_EQ(spin.Value(), 20) << "a new minimum pulls the value in";

    spin.setValue(56);
    EXPECT_EQ(changes.count(), 1);
    spin.setValue(56);
    EXPECT_EQ(changes.count(), 1) << "same value, no change";
    // 500 is clamped to 100 and -7 to 20; with 56 that makes three real changes.
    spin.setValue(500);
    EXPECT_EQ(spin.Value(), 100);
    spin.setValue(-7);
    EXPECT_EQ(spin.Value(), 20);
    EXPECT_EQ(changes.count(), 3);

    spin.setValue(60);
    // Lowering Max below the value pulls it down and emits Change: 60 is the fourth change, 50 the
    // fifth.
    spin.setMax(50);
    EXPECT_EQ(spin.Value(), 50);
    EXPECT_EQ(changes.count(), 5);

    spin.setMin(-2147483647 - 1);
    spin.setMax(2147483647);
    spin.setSmallChange(2147483647);
    // 2147483600 + 2147483647 does not fit in an int; the step must still end clamped at Max.
    spin.setValue(2147483600);
    QTest::mouseClick(arrow(&spin, "up"), Qt::LeftButton);
    EXPECT_EQ(spin.Value(), 2147483647) << "no overflow near the integer limits";
}

TEST(SpinButton, HorizontalArrowsKeepTheirMeaning) {
    ui::SpinButton spin;
    spin.setOrientation(Qt::Horizontal);
    spin.resize(40, 16);
    spin.show();
    QToolButton* up = arrow(&spin, "up");
    QToolButton* down = arrow(&spin, "down");
    EXPECT_LT(down->geometry().x(), up->geometry().x()) << "down is the left arrow";
    EXPECT_EQ(up->arrowType(), Qt::RightArrow);
    // From the default value one click on up gives 1, even though up is now drawn as a right
    // arrow.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(spin.Value(), 1);
}

// A window of a list, which has the focus first, and a value shown in a box beside its spin button.
struct ListAndValue {
    // The combo box has the focus first, the label shows the value, and the spin button, with Max
    // 90 and value 50, is linked to it by setValueBox; active records whether the window became
    // active, without which the focus checks would mean nothing.
    ListAndValue() {
        auto* layout = new QHBoxLayout(&window);
        list = new QComboBox(&window);
        list->addItems({"AIR", "O2 100%", "N2"});
        box = new QLabel(QStringLiteral("50"), &window);
        box->setMinimumWidth(60);
        spin = new ui::SpinButton(&window);
        spin->setMax(90);
        spin->setValue(50);
        spin->setFixedSize(18, 26);
        spin->setValueBox(box);
        layout->addWidget(list);
        layout->addWidget(box);
        layout->addWidget(spin);
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
        list->setFocus();
    }
    // A key pressed as the user presses it: to whatever holds the focus.
    void press(Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }

    QWidget window;
    QComboBox* list;
    QLabel* box;
    ui::SpinButton* spin;
    bool active = false;
};

// A click on the box of the value, or on its arrows, gives the spin button the focus: the keys
// pressed next step it or go nowhere, never to the list that had the focus.
TEST(SpinButton, AClickOnItsValueOrItsArrowsTakesTheFocusFromTheList) {
    // Clicking an arrow also steps the value (to 51 or 49), so the later checks use clickedValue,
    // not 50.
    for (const char* clicked : {"box", "up", "down"}) {
        SCOPED_TRACE(clicked);
        ListAndValue w;
        ASSERT_TRUE(w.active);
        ASSERT_EQ(QApplication::focusWidget(), w.list);
        QWidget* target =
            std::string(clicked) == "box" ? static_cast<QWidget*>(w.box) : arrow(w.spin, clicked);
        QTest::mouseClick(target, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), w.spin);
        const int clickedValue = w.spin->Value();

        // None of these keys may step the spin button or reach the combo box, which would change
        // its current item.
        for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_N, Qt::Key_Space}) {
            w.press(key);
            EXPECT_EQ(w.list->currentIndex(), 0) << "key " << key;
            EXPECT_EQ(w.spin->Value(), clickedValue) << "key " << key;
        }
        // Up steps +1 and two Downs step -2, ending one below clickedValue.
        w.press(Qt::Key_Up);
        EXPECT_EQ(w.spin->Value(), clickedValue + 1);
        w.press(Qt::Key_Down);
        w.press(Qt::Key_Down);
        EXPECT_EQ(w.spin->Value(), clickedValue - 1);
        EXPECT_EQ(w.list->currentIndex(), 0);
    }
}

// Side by side, Right and Left step the value (50, then 51, then 49), while Up and Down do nothing
// and go nowhere else.
TEST(SpinButton, SideBySideArrowsStepWithTheRightAndLeftKeys) {
    ListAndValue w;
    ASSERT_TRUE(w.active);
    w.spin->setOrientation(Qt::Horizontal);
    w.spin->setFixedSize(40, 16);
    QTest::mouseClick(w.box, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w.spin);
    w.press(Qt::Key_Right);
    EXPECT_EQ(w.spin->Value(), 51);
    w.press(Qt::Key_Left);
    w.press(Qt::Key_Left);
    EXPECT_EQ(w.spin->Value(), 49);
    w.press(Qt::Key_Up);
    w.press(Qt::Key_Down);
    EXPECT_EQ(w.spin->Value(), 49) << "up and down are not the arrows of a spin button side by side";
    EXPECT_EQ(w.list->currentIndex(), 0);
}

// SpinEvents has no value to check: each click emits one signal for its arrow, and the object name
// set by the program is kept.
TEST(SpinEvents, ReportsEachArrowWithoutAValue) {
    ui::SpinEvents spin;
    spin.setObjectName(QStringLiteral("SpinButton3"));
    QSignalSpy ups(&spin, &ui::SpinEvents::SpinUp);
    QSignalSpy downs(&spin, &ui::SpinEvents::SpinDown);
    QTest::mouseClick(arrow(&spin, "up"), Qt::LeftButton);
    QTest::mouseClick(arrow(&spin, "up"), Qt::LeftButton);
    QTest::mouseClick(arrow(&spin, "down"), Qt::LeftButton);
    EXPECT_EQ(ups.count(), 2);
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(spin.objectName(), QStringLiteral("SpinButton3"));
}

} // namespace
