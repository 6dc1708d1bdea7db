// The radial field window: empty at opening, its charts drawn from whatever its tables hold, a click
// in the temperature table choosing a profile or a time curve, and "End" ending the program.

#include "heating/gui/Results.h"

#include "shell/SeparateurDecimal.h"
#include "support/CountingLocale.h"
#include "support/Pictures.h"
#include "support/ScriptedServices.h"
#include "ui/gui/Chart.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class ResultsWindow : public testing::Test {
  protected:
    void TearDown() override {
        Results::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Rows 0-2 headers (row 1 the radius of each column), then times 0, 1, 2 ... ms in column 0 and
    // a temperature for each of three radii; the middle radius has no value at 2 ms.
    static void fill(QTableWidget* t, int times) {
        t->setRowCount(times + 3);
        t->setColumnCount(4);
        auto set = [t](int r, int c, const QString& text) { t->setItem(r, c, new QTableWidgetItem(text)); };
        for (int c = 1; c < 4; ++c) {
            set(1, c, QString::number((c - 1) * 5e-6));
            set(2, c, QStringLiteral("r%1").arg(c));
        }
        for (int i = 0; i < times; ++i) {
            set(i + 3, 0, QString::number(i * 1e-3));
            for (int c = 1; c < 4; ++c)
                if (!(i == 2 && c == 2)) set(i + 3, c, QString::number(300 + 100 * i + 10 * c));
        }
    }

    testsupport::ScriptedServices services;
};

TEST_F(ResultsWindow, OpensEmptyAndDrawsEmptyCharts) {
    Results* w = Results::instance();
    EXPECT_EQ(w->windowTitle(), "Results");
    EXPECT_EQ(w->SSTab2->count(), 3);
    EXPECT_EQ(w->SSTab1->tabText(1), "Temperatures (r,t)");
    w->Command1->click(); // "Reset" does nothing
    w->Calculs->click();
    EXPECT_EQ(w->Mschart1->rowCount(), 0);
    EXPECT_EQ(w->SSTab2->currentIndex(), 1);
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    w->cmd2->click();
    EXPECT_EQ(w->MSChart2->rowCount(), 0);
    EXPECT_EQ(w->windowTitle(), "Melting boundary (Radius versus time)");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ResultsWindow, ThermalFieldHasOneCurvePerRadius) {
    Results* w = Results::instance();
    fill(w->Temperatures, 8);
    w->Calculs_Click();
    EXPECT_TRUE(w->GrilleTemperatures);
    ASSERT_EQ(w->Mschart1->rowCount(), 9);
    ASSERT_EQ(w->Mschart1->columnCount(), 8);
    // Curve of the first radius: its times and temperatures from table row 3 on.
    EXPECT_DOUBLE_EQ(w->Mschart1->cell(1, 0), 1e-3);
    EXPECT_DOUBLE_EQ(w->Mschart1->cell(1, 1), 410.0);
    // The missing value of the middle radius at 2 ms repeats the point before it.
    EXPECT_DOUBLE_EQ(w->Mschart1->cell(2, 2), 1e-3);
    EXPECT_DOUBLE_EQ(w->Mschart1->cell(2, 3), 420.0);
    EXPECT_DOUBLE_EQ(w->Mschart1->cell(3, 3), 620.0);

    w->resize(960, 640);
    w->Show();
    QApplication::processEvents();
    w->grab().save(testsupport::picturePath(QStringLiteral("heating-results-field.png")));
    w->SSTab2->setCurrentIndex(0);
    QApplication::processEvents();
    w->grab().save(testsupport::picturePath(QStringLiteral("heating-results-main.png")));
}

TEST_F(ResultsWindow, ClickInTheTemperatureTableDrawsAProfileOrATimeCurve) {
    Results* w = Results::instance();
    fill(w->Temperatures, 5);
    // Below the diagonal: the row's temperatures against the radius of each column.
    w->Temperatures->setCurrentCell(4, 1);
    w->Temperatures_Click();
    ASSERT_EQ(w->MSChart->rowCount(), 3);
    EXPECT_DOUBLE_EQ(w->MSChart->cell(2, 0), 10e-6);
    EXPECT_DOUBLE_EQ(w->MSChart->cell(2, 1), 430.0);
    // On or above it: the column's temperatures against time.
    w->Temperatures->setCurrentCell(1, 3);
    w->Temperatures_Click();
    ASSERT_EQ(w->MSChart->rowCount(), 5);
    EXPECT_DOUBLE_EQ(w->MSChart->cell(1, 0), 0.0);
    EXPECT_DOUBLE_EQ(w->MSChart->cell(1, 1), 330.0);
}

// The "Logaritmic" boxes: the thermal field's time axis follows its box at the next drawing; the
// front's time axis follows its box when the box is clicked, and is logarithmic whenever the front
// is drawn from its own command.
TEST_F(ResultsWindow, LogaritmicBoxesSwitchTheTimeAxes) {
    Results* w = Results::instance();
    fill(w->Temperatures, 8);
    fill(w->flux, 12);
    w->flux->setColumnCount(7);
    w->logaritm2->setChecked(true);
    w->Calculs_Click();
    EXPECT_TRUE(w->Mschart1->axisLogarithmic(ui::ChartAxis::X));
    EXPECT_FALSE(w->Mschart1->axisLogarithmic(ui::ChartAxis::Y));
    // The first time, 0 s, has no place on the logarithmic axis; the others span 1 to 5 ms.
    EXPECT_DOUBLE_EQ(w->Mschart1->axisMinimum(ui::ChartAxis::X), 1e-3);
    EXPECT_DOUBLE_EQ(w->Mschart1->axisMaximum(ui::ChartAxis::X), 1e-2);
    w->logaritm2->setChecked(false);
    w->Calculs_Click();
    EXPECT_FALSE(w->Mschart1->axisLogarithmic(ui::ChartAxis::X));
    EXPECT_EQ(w->Mschart1->axisMinimum(ui::ChartAxis::X), 0.0);

    // Last drawn from the temperatures: the front's box decides.
    w->logaritm1->click();
    EXPECT_TRUE(w->logaritm1->isChecked());
    EXPECT_TRUE(w->MSChart2->axisLogarithmic(ui::ChartAxis::X));
    w->logaritm1->click();
    EXPECT_FALSE(w->MSChart2->axisLogarithmic(ui::ChartAxis::X));
    EXPECT_FALSE(w->MSChart2->axisLogarithmic(ui::ChartAxis::Y));
    w->cmd2_Click();
    EXPECT_TRUE(w->MSChart2->axisLogarithmic(ui::ChartAxis::X));
    EXPECT_GT(w->MSChart2->rowCount(), 0);
    w->MSChart2->renderImage(QSize(700, 450))
        .save(testsupport::picturePath(QStringLiteral("heating-results-front-log.png")));
}

TEST_F(ResultsWindow, BlocknoteCopyPutsTheMainChartOnTheClipboard) {
    Results* w = Results::instance();
    fill(w->Temperatures, 5);
    w->Temperatures->setCurrentCell(1, 3);
    w->Temperatures_Click();
    w->Copierdanspressepapier->click();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text().toStdString(), w->MSChart->gridText());
    EXPECT_NE(copied->text().indexOf(QStringLiteral("330")), -1);
    EXPECT_TRUE(copied->hasImage());
}

TEST_F(ResultsWindow, EndEndsTheProgramWithTheSeparatorsPutBack) {
    testsupport::CountingLocale locale;
    Results* w = Results::instance();
    w->Command2->click();
    EXPECT_EQ(services.endProgramCalls, 1);
    EXPECT_GT(locale.sets, 0);
    EXPECT_FALSE(Results::loaded());
}

} // namespace
