#include "ui/gui/SpinButton.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(spin.Value(), 20) << "a new minimum pulls the value in";

    spin.setValue(56);
    EXPECT_EQ(changes.count(), 1);
    spin.setValue(56);
    EXPECT_EQ(changes.count(), 1) << "same value, no change";
    spin.setValue(500);
    EXPECT_EQ(spin.Value(), 100);
    spin.setValue(-7);
    EXPECT_EQ(spin.Value(), 20);
    EXPECT_EQ(changes.count(), 3);

    spin.setValue(60);
    spin.setMax(50);
    EXPECT_EQ(spin.Value(), 50);
    EXPECT_EQ(changes.count(), 5);

    spin.setMin(-2147483647 - 1);
    spin.setMax(2147483647);
    spin.setSmallChange(2147483647);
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
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(spin.Value(), 1);
}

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
