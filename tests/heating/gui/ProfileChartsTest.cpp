// The profile views on a chart: the profile drawn in metres on fixed axes, the button and read-out
// following the views, the timer started only by "Start" and stopped before the "End" box, and the
// transient distribution of every profile.

#include "heating/gui/ProfileCharts.h"

#include "support/Pictures.h"
#include "support/ScriptedServices.h"
#include "ui/gui/Chart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using heating::ProfileSet;

// Profiles 0..3, 100 µs apart, heating from 300 K: warmer outside and with time.
ProfileSet flight() {
    ProfileSet set;
    set.count = 3;
    set.initialRadius = 12.5e-6;
    for (int k = 0; k <= set.count; ++k) {
        heating::RadialProfile p;
        for (int i = 0; i < heating::kNodes; ++i) {
            const double r = std::min(i, 81) / 81.0;
            p.Radius[static_cast<std::size_t>(i)] = r;
            p.Temperature[static_cast<std::size_t>(i)] = 300.0 + k * (400.0 + 300.0 * r * r);
        }
        set.profiles.push_back(p);
        set.times.push_back(k * 100e-6);
    }
    return set;
}

class ProfileChart : public testing::Test {
  protected:
    void SetUp() override {
        chart.resize(567, 480);
        controls.setSource(flight(), 300.0, 2500.0);
    }

    testsupport::ScriptedServices services;
    ui::Chart chart;
    QPushButton button;
    QLabel readOut;
    QTimer timer;
    heating::ProfileViewControls controls{&chart, &button, &readOut, &timer};
};

TEST_F(ProfileChart, AutomaticDrawsProfileZeroInMetresAndLeavesTheTimerIdle) {
    controls.automatic();
    ASSERT_EQ(chart.rowCount(), 122);
    ASSERT_EQ(chart.columnCount(), 2);
    EXPECT_DOUBLE_EQ(chart.cell(81, 0), 12.5e-6);
    EXPECT_DOUBLE_EQ(chart.cell(121, 0), 12.5e-6);
    EXPECT_DOUBLE_EQ(chart.cell(81, 1), 300.0);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(ui::ChartAxis::X), 12.5e-6);
    // The temperature axis is the material's range, whatever the profile holds.
    EXPECT_DOUBLE_EQ(chart.axisMinimum(ui::ChartAxis::Y), 300.0);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(ui::ChartAxis::Y), 2500.0);
    EXPECT_EQ(button.text(), "Start");
    EXPECT_EQ(readOut.text(), "t = 0 s");
    EXPECT_FALSE(timer.isActive());
}

TEST_F(ProfileChart, StartRunsTheTimerAndItsTicksDrawTheNextProfiles) {
    controls.automatic();
    controls.button();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 50);
    EXPECT_EQ(button.text(), "Stop");

    // The timer's first tick draws the next profile by itself; later ticks are driven here, since a
    // loaded machine may let the real timer tick twice between two looks.
    QObject::connect(&timer, &QTimer::timeout, [this] { timer.blockSignals(true); });
    QElapsedTimer waited;
    waited.start();
    while (controls.views().shownProfile() < 1 && waited.elapsed() < 60000)
        QTest::qWait(5);
    ASSERT_EQ(controls.views().shownProfile(), 1);
    EXPECT_TRUE(timer.isActive());
    controls.tick();
    ASSERT_EQ(controls.views().shownProfile(), 2);
    EXPECT_DOUBLE_EQ(chart.cell(81, 1), 300.0 + 2 * 700.0);
    EXPECT_EQ(readOut.text(), QString::fromUtf8("t = 200 \xC2\xB5s "));

    // The last tick stops the timer before its box: no tick runs while it is open.
    controls.tick();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "End");
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(button.text(), "Start");
    EXPECT_DOUBLE_EQ(chart.cell(81, 1), 300.0);
}

TEST_F(ProfileChart, DistributionDrawsEveryProfileAgainstTheDimensionlessRadius) {
    controls.automatic();
    controls.distribution();
    ASSERT_EQ(chart.rowCount(), 122);
    ASSERT_EQ(chart.columnCount(), 8);
    EXPECT_DOUBLE_EQ(chart.cell(81, 6), 1.0);
    EXPECT_DOUBLE_EQ(chart.cell(81, 7), 300.0 + 3 * 700.0);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(ui::ChartAxis::X), 1.0);
    EXPECT_DOUBLE_EQ(chart.axisMinimum(ui::ChartAxis::Y), 300.0);
    EXPECT_TRUE(button.isHidden());
    EXPECT_TRUE(readOut.isHidden());

    chart.renderImage(QSize(567, 480))
        .save(testsupport::picturePath(QStringLiteral("heating-distribution.png")));
    controls.automatic();
    chart.renderImage(QSize(567, 480)).save(testsupport::picturePath(QStringLiteral("heating-profile0.png")));
}

} // namespace
