/*
 * Exercises ui::Chart through its public calls as a widget test: each case builds a Chart, gives
 * it a grid of numbers, bars or overlays, then checks axis ranges, tick labels, legend markers,
 * scene texts, rendered pixels or the clipboard. Rows hold curves as column pairs, (x0, y0, x1,
 * y1, …), so a label on column 1 or 3 names a curve. Pixel checks locate data points with toPixel
 * and compare the rendered QImage against colours packed as red + 256·green + 65536·blue. Several
 * tests also save their pictures through testsupport::picturePath.
 */
#include "ui/gui/Chart.h"

#include "support/Pictures.h"
#include "ui/Text.h"

#include <QClipboard>
#include <QDir>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using ui::Chart;
using ui::ChartAxis;

// Bar fill in packed form: red 200, green 200, blue 250, the same layout packed() returns.
constexpr long kBarFill = 200 + 256L * 200 + 65536L * 250;
// Red 255 sits in the low byte of the packed form, so this is pure red.
constexpr long kRed = 0x0000FF;
// Green 120 with no red or blue.
constexpr long kGreen = 120 * 256L;

// Rounds the point to a pixel and packs its colour, dropping alpha; for example (200, 200, 250)
// gives 200 + 51200 + 16384000 = 16435400, which equals kBarFill.
long packed(const QImage& image, QPointF at) {
    const QRgb c = image.pixel(at.toPoint());
    return qRed(c) + 256L * qGreen(c) + 65536L * qBlue(c);
}

// Lines land on whole pixels: the mapped point may round either way.
bool colourWithinAPixel(const QImage& image, QPointF at, long colour) {
    // Only horizontal neighbours dx = -1, 0, 1 are tried, enough for the near-vertical or diagonal
    // lines probed below, whose x may round either way.
    for (int dx = -1; dx <= 1; ++dx)
        if (packed(image, at + QPointF(dx, 0)) == colour) return true;
    return false;
}

// "  2.5e1 m/s" reads as 25 despite leading spaces and a trailing unit, "abc" is accepted but
// reads 0, and cells outside the grid return false. Growing to 3 × 4 keeps old values and
// zero-fills new cells; after shrinking to 1 × 1, cell(1, 1) reads 0 instead of failing.
TEST(ChartTest, GridCellsKeepTheirValuesAcrossResizeAndRefuseOutsideCells) {
    Chart chart;
    chart.setGridSize(2, 2);
    EXPECT_TRUE(chart.setCell(1, 1, 4.5));
    EXPECT_TRUE(chart.setCellText(0, 1, "  2.5e1 m/s"));
    EXPECT_TRUE(chart.setCellText(0, 0, "abc"));
    // Row 2 does not exist in a two-row grid.
    EXPECT_FALSE(chart.setCell(2, 0, 9));
    EXPECT_FALSE(chart.setCell(0, -1, 9));
    chart.setGridSize(3, 4);
    EXPECT_EQ(chart.cell(0, 1), 25);
    EXPECT_EQ(chart.cell(1, 1), 4.5);
    EXPECT_EQ(chart.cell(0, 0), 0);
    EXPECT_EQ(chart.cell(2, 3), 0);
    chart.setGridSize(1, 1);
    EXPECT_EQ(chart.rowCount(), 1);
    EXPECT_EQ(chart.columnCount(), 1);
    EXPECT_EQ(chart.cell(1, 1), 0);
}

// Later charts fill their grids one cell at a time; that must cost one rebuild, not one per cell.
TEST(ChartTest, GridFilledCellByCellIsDrawnWhole) {
    // 2000 rows make a rebuild per cell show up clearly.
    constexpr int kRows = 2000;
    Chart chart;
    chart.setGridSize(kRows, 2);
    EXPECT_GE(chart.axisMaximum(ChartAxis::X), 0); // the empty grid drawn
    // A rebuild replaces every curve: those of the empty grid outlive the filling.
    std::vector<QPointer<QAbstractSeries>> drawn;
    // A QPointer turns null once its series is deleted, so any rebuild during the loop leaves a
    // null entry here.
    for (QAbstractSeries* s : chart.chart()->series())
        drawn.emplace_back(s);
    for (int r = 0; r < kRows; ++r) {
        chart.setCell(r, 0, r);
        chart.setCellText(r, 1, std::to_string(r % 100));
    }
    for (const QPointer<QAbstractSeries>& s : drawn)
        EXPECT_FALSE(s.isNull()) << "the chart was rebuilt while its grid was filled";
    // Column 0 holds 0 … 1999 and column 1 holds r % 100, so the axes must reach 1999 and 99.
    EXPECT_GE(chart.axisMaximum(ChartAxis::X), kRows - 1);
    EXPECT_GE(chart.axisMaximum(ChartAxis::Y), 99);
}

// After padding, curve 0 has x 1, 4, 5.5 and y 3, 12, 0; curve 1 has x 2, 9, 0 and y -7, 5, 0. So
// X spans 0 … 9 and Y spans -7 … 12, a range of 19, and rounding out to whole graduations may at
// most double that range.
TEST(ChartTest, AutomaticAxesFitEveryCurveWithWholeGraduations) {
    Chart chart;
    // Two curves: (x0, y0) and (x1, y1); short rows are padded with zeros.
    chart.setData({{1, 3, 2, -7}, {4, 12, 9, 5}, {5.5}});
    EXPECT_EQ(chart.rowCount(), 3);
    EXPECT_EQ(chart.columnCount(), 4);
    EXPECT_EQ(chart.cell(2, 0), 5.5);
    EXPECT_EQ(chart.cell(2, 3), 0);
    EXPECT_LE(chart.axisMinimum(ChartAxis::X), 0);
    EXPECT_GE(chart.axisMaximum(ChartAxis::X), 9);
    EXPECT_LE(chart.axisMinimum(ChartAxis::Y), -7);
    EXPECT_GE(chart.axisMaximum(ChartAxis::Y), 12);
    EXPECT_LT(chart.axisMaximum(ChartAxis::Y) - chart.axisMinimum(ChartAxis::Y), 2 * 19);
}

// Evaporation rates and front radii vary by far less than 1e-6: their axes still fit them closely.
TEST(ChartTest, AutomaticAxesFitDataOfAnyMagnitude) {
    // The span bound of five times the data span rejects axes pinned to zero: for 3e5 … 3.0001e5
    // the data span is 10, so an axis starting at 0 would fail.
    for (auto [low, high] : std::vector<std::pair<double, double>>{
             {2e-12, 9e-12}, {1.49e-5, 1.5e-5}, {-2e-9, 1.5e-8}, {3e5, 3.0001e5}, {0, 2.5e7}}) {
        Chart chart;
        chart.setData({{0, low}, {1, high}});
        const double minimum = chart.axisMinimum(ChartAxis::Y), maximum = chart.axisMaximum(ChartAxis::Y);
        EXPECT_LE(minimum, low) << low;
        EXPECT_GE(maximum, high) << high;
        EXPECT_LT(maximum - minimum, 5 * (high - low)) << low << " " << high;
        // Even the tiniest span must get at least two labelled graduations.
        EXPECT_GE(chart.axisLabels(ChartAxis::Y).size(), 2u) << low;
    }
}

TEST(ChartTest, ColumnPairsDrawAsCurvesNamedInTheLegend) {
    // Blue sits in the high byte of the packed form.
    constexpr long kBlue = 0xFF0000;
    Chart chart;
    chart.setGridSize(2, 4);
    // Replaces the 2 × 4 grid: curve 0 rises from (0, 0) to (10, 10) and curve 1 falls from (0,
    // 10) to (10, 0), so (2.5, 2.5) and (2.5, 7.5) lie on them.
    chart.setData({{0, 0, 0, 10}, {10, 10, 10, 0}});
    chart.setColumnLabel(1, "rising");
    chart.setColumnLabel(3, "falling");
    chart.setCurveColor(0, kBlue);
    chart.setCurveColor(1, kRed);
    chart.setLegendVisible(true);
    // A horizontal overlay from (0, 5) to (10, 5); the legend check below expects it to add no
    // visible marker.
    chart.addOverlay({0, 5, 10, 5, 0, true});
    const QImage image = chart.renderImage(QSize(400, 300));
    EXPECT_TRUE(colourWithinAPixel(image, chart.toPixel({2.5, 2.5}), kBlue));
    EXPECT_TRUE(colourWithinAPixel(image, chart.toPixel({2.5, 7.5}), kRed));

    std::vector<QString> shown;
    // Hidden markers are skipped, so only what the reader sees is compared.
    for (QLegendMarker* marker : chart.chart()->legend()->markers())
        if (marker->isVisible()) shown.push_back(marker->label());
    EXPECT_EQ(shown, (std::vector<QString>{"rising", "falling"}));
}

// Once fixed, the Y range ignores new data (the cell set to 1000). Equal or reversed bounds, NaN
// and infinities are refused, and a refused call keeps 10 … 20; setAxisAutomatic refits to the
// data, 1000 included.
TEST(ChartTest, FixedRangeHoldsAndBadRangesAreRefused) {
    Chart chart;
    chart.setData({{0, 0}, {100, 100}});
    ASSERT_TRUE(chart.setAxisRange(ChartAxis::Y, 10, 20));
    chart.setCell(1, 1, 1000);
    EXPECT_EQ(chart.axisMinimum(ChartAxis::Y), 10);
    EXPECT_EQ(chart.axisMaximum(ChartAxis::Y), 20);
    for (auto [low, high] : std::vector<std::pair<double, double>>{{5, 5}, {6, 5}, {0, NAN}, {-INFINITY, 1}})
        EXPECT_FALSE(chart.setAxisRange(ChartAxis::Y, low, high)) << low << " " << high;
    EXPECT_EQ(chart.axisMaximum(ChartAxis::Y), 20);
    chart.setAxisAutomatic(ChartAxis::Y);
    EXPECT_GE(chart.axisMaximum(ChartAxis::Y), 1000);
}

TEST(ChartTest, TickLabelsGoThroughTheDisplayPattern) {
    struct Case {
        double minimum, maximum;
        ui::ChartTicks ticks;
        const char* format;
        std::vector<std::string> labels;
    };
    // In every case labels fall at the first tick field times the second: 1 × 10 gives 0, 10, …
    // 50; 0.05 × 5 gives quarter steps; 0.5 × 2 gives 0, 1, 2.
    const std::vector<Case> cases = {
        {0, 50, {1, 10, 0}, "#00", {"00", "10", "20", "30", "40", "50"}},
        {0, 1, {0.05, 5, 0}, "#0.##", {"0.", "0.25", "0.5", "0.75", "1."}},
        // A label a hair from zero prints 0, never -0 or a tiny number.
        {-1e-12, 2, {0.5, 2, 1e-12}, "0.0", {"0.0", "1.0", "2.0"}},
        // Where a coarse pattern would show neighbours alike, decimals tell every label apart.
        {0, 1.6, {0.4, 1, 0}, "0", {"0.0", "0.4", "0.8", "1.2", "1.6"}},
        {0, 1, {0.5, 1, 0}, "0 K", {"0.0 K", "0.5 K", "1.0 K"}},
        {5.1, 5.3, {0.05, 1, 0}, "##0", {"5.10", "5.15", "5.20", "5.25", "5.30"}},
    };
    for (const Case& c : cases) {
        Chart chart;
        chart.setAxisFormat(ChartAxis::X, c.format);
        ASSERT_TRUE(chart.setAxisRange(ChartAxis::X, c.minimum, c.maximum, c.ticks));
        EXPECT_EQ(chart.axisLabels(ChartAxis::X), c.labels) << c.format;
    }
}

// A histogram as the powder tool draws it: 0.5-unit classes from 10 to 12, percents of particles.
class HistogramChart : public ::testing::Test {
  protected:
    // Each bar is {from, to, height}; the 10.5–11 class has height 0. The image is rendered once
    // here at 500 × 360 and shared by every test of the fixture.
    void SetUp() override {
        chart.setBars({{10, 10.5, 20}, {10.5, 11, 0}, {11, 11.5, 60}, {11.5, 12, 20}}, kBarFill, 0);
        chart.setAxisFormat(ChartAxis::X, "#00");
        chart.setAxisFormat(ChartAxis::Y, "#0.##");
        chart.setAxisColor(ChartAxis::X, kRed);
        chart.setAxisColor(ChartAxis::Y, kGreen);
        chart.setAxisTitle(ChartAxis::X, "Diamètres µ");
        chart.setTitle("Granulométrie en % de présence");
        chart.setTitleFont(12, false);
        chart.setAxisLabelFont(ChartAxis::X, 5);
        chart.setAxisLabelFont(ChartAxis::Y, 5);
        image = chart.renderImage(QSize(500, 360));
    }
    Chart chart;
    QImage image;
};

// Probes inside a bar and below its height must show the fill colour; probes above a bar, in the
// empty class or past x = 12 must not.
TEST_F(HistogramChart, BarsFillTheirClassesOnlyAndAxesFitThem) {
    EXPECT_LE(chart.axisMinimum(ChartAxis::X), 10);
    EXPECT_GE(chart.axisMaximum(ChartAxis::X), 12);
    EXPECT_EQ(chart.axisMinimum(ChartAxis::Y), 0);
    EXPECT_GE(chart.axisMaximum(ChartAxis::Y), 60);
    struct Probe {
        double x, y;
        bool filled;
    };
    for (const Probe& p : std::vector<Probe>{{10.25, 10, true},
                                             {10.25, 25, false},
                                             {10.75, 2, false},
                                             {11.25, 55, true},
                                             {11.25, 65, false},
                                             {11.75, 10, true},
                                             {12.5, 5, false}}) {
        // A probe beyond the X axis would map outside the plot, so it is skipped rather than
        // judged.
        if (p.x > chart.axisMaximum(ChartAxis::X)) continue;
        const QPointF at = chart.toPixel({p.x, p.y});
        // The pixel equals kBarFill exactly when the probe is expected to be filled.
        EXPECT_EQ(packed(image, at) == kBarFill, p.filled) << p.x << ", " << p.y;
    }
    image.save(testsupport::picturePath("histogram.png"));
}

// Round trips through toPixel and toData must land within 1 % of each axis span. Screen y grows
// downward, so a larger value maps to a smaller pixel y.
TEST_F(HistogramChart, PixelsAndDataUnitsMapBothWaysAndThePointerReportsDataUnits) {
    for (QPointF data : {QPointF(10, 0), QPointF(11.3, 42.5), QPointF(12, 60)}) {
        const QPointF back = chart.toData(chart.toPixel(data));
        EXPECT_NEAR(back.x(), data.x(),
                    (chart.axisMaximum(ChartAxis::X) - chart.axisMinimum(ChartAxis::X)) / 100);
        EXPECT_NEAR(back.y(), data.y(), chart.axisMaximum(ChartAxis::Y) / 100);
    }
    EXPECT_LT(chart.toPixel({10, 0}).x(), chart.toPixel({12, 0}).x());
    EXPECT_GT(chart.toPixel({10, 0}).y(), chart.toPixel({10, 60}).y());

    QSignalSpy spy(&chart, &Chart::pointerMoved);
    const QPointF at = chart.toPixel({11, 30});
    QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers synchronously, so the spy can be read right away; pointerMoved carries x
    // and y in data units as its first two arguments.
    QApplication::sendEvent(chart.viewport(), &move);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_NEAR(spy[0][0].toDouble(), 11, 0.05);
    EXPECT_NEAR(spy[0][1].toDouble(), 30, 1);
}

TEST_F(HistogramChart, OverlaysDrawInDataUnitsWithoutMovingTheAxes) {
    const double xMax = chart.axisMaximum(ChartAxis::X);
    const double yMax = chart.axisMaximum(ChartAxis::Y);
    // The overlay reaches y = 1000, far above the bars, yet the Y axis must not stretch to it.
    const int line = chart.addOverlay({10.75, 0, 10.75, 1000, kRed, true});
    EXPECT_EQ(chart.axisMaximum(ChartAxis::Y), yMax);
    QImage shown = chart.renderImage(QSize(500, 360));
    // x = 10.75, y = 30 lies in the empty class, so the only red there can come from the overlay.
    EXPECT_TRUE(colourWithinAPixel(shown, chart.toPixel({10.75, 30}), kRed));

    ASSERT_TRUE(chart.setOverlay(line, {10.75, 0, 10.75, 1000, kRed, false}));
    // Only one overlay exists, so the next index is refused.
    EXPECT_FALSE(chart.setOverlay(line + 1, {}));
    shown = chart.renderImage(QSize(500, 360));
    // With its last field false the overlay is hidden and leaves no red at the probe.
    EXPECT_FALSE(colourWithinAPixel(shown, chart.toPixel({10.75, 30}), kRed));
    EXPECT_EQ(chart.axisMaximum(ChartAxis::X), xMax);
}

// The texts the chart shows, with their places in the picture.
std::vector<std::pair<QString, QRectF>> shownTexts(Chart& chart) {
    // dynamic_cast keeps only text items and invisible ones are skipped; scene bounding rectangles
    // let labels be compared for overlap in one coordinate system.
    std::vector<std::pair<QString, QRectF>> texts;
    for (QGraphicsItem* item : chart.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts.emplace_back(text->toPlainText(), text->sceneBoundingRect());
    return texts;
}

// The chart of a refined-heating window: 567 x 480 pixels, labels at 10 points, the temperature
// axis in scientific form; the axes given by the case.
TEST(ChartTest, TickLabelsReadInFullAndDoNotOverlap) {
    // Size defaults to 567 × 480 and at least three labels per axis are required unless a case
    // says otherwise.
    struct Case {
        const char* what;
        double xLow, xHigh, yLow, yHigh;
        const char* yFormat;
        QSize size{567, 480};
        size_t fewestLabels = 3;
    };
    const std::vector<Case> cases = {
        {"flight time", 0, 1.234e-3, 300, 3350, "0.0##E+00"},
        {"radius", 0, 2.5e-5, 290, 3400, "0.0##E+00"},
        {"axial position", 0.005, 0.1, -2e-9, 1.5e-8, "0.0##E+00"},
        {"large values", 0, 2.5e7, 0, 1, ""},
        {"small chart", 0, 1.234e-3, 300, 3350, "0.0##E+00", {320, 200}, 2},
    };
    for (const Case& c : cases) {
        Chart chart;
        chart.setAxisLabelFont(ChartAxis::X, 10);
        chart.setAxisLabelFont(ChartAxis::Y, 10);
        chart.setAxisTitle(ChartAxis::X, "Time (s)");
        chart.setAxisTitle(ChartAxis::Y, "T (K)");
        chart.setAxisFormat(ChartAxis::Y, c.yFormat);
        std::vector<std::vector<double>> rows;
        // 201 points: x rises linearly and y quadratically, i·i / 40000 reaching 1 at i = 200, so
        // both ends of each range are met.
        for (int i = 0; i <= 200; ++i)
            rows.push_back(
                {c.xLow + (c.xHigh - c.xLow) * i / 200, c.yLow + (c.yHigh - c.yLow) * i * i / 40000});
        chart.setData(rows);
        chart.renderImage(c.size).save(testsupport::picturePath(QString("chart-labels-%1.png").arg(c.what)));

        const auto texts = shownTexts(chart);
        // No shown text may be elided with three dots or the single ellipsis character.
        for (const auto& [text, rect] : texts)
            EXPECT_FALSE(text.contains("...") || text.contains(QChar(0x2026)))
                << c.what << ": " << text.toStdString();
        for (ChartAxis axis : {ChartAxis::X, ChartAxis::Y}) {
            const std::vector<std::string> labels = chart.axisLabels(axis);
            EXPECT_GE(labels.size(), c.fewestLabels) << c.what;
            std::vector<QRectF> places;
            for (const std::string& label : labels) {
                const auto shown = std::find_if(texts.begin(), texts.end(), [&](const auto& t) {
                    // Shown texts may carry zero-width spaces (U+200B); they are removed so only
                    // the visible characters are matched against the label.
                    return QString(t.first).remove(QChar(0x200B)).toStdString() == label;
                });
                ASSERT_NE(shown, texts.end()) << c.what << ": " << label;
                places.push_back(shown->second);
            }
            // Only neighbouring labels are compared, as the labels come in graduation order.
            for (size_t i = 1; i < places.size(); ++i)
                EXPECT_FALSE(places[i].intersects(places[i - 1])) << c.what << ": " << labels[i];
        }
        // Without a pattern the labels are numbers that tell the graduations apart.
        const std::vector<std::string> across = chart.axisLabels(ChartAxis::X);
        // ui::Val parses each label; strictly rising values prove that no two graduations print
        // alike.
        for (size_t i = 1; i < across.size(); ++i)
            EXPECT_GT(ui::Val(across[i]), ui::Val(across[i - 1])) << c.what << ": " << across[i];
    }
}

// Drawn before its window shows, then given its size by the window's layout.
TEST(ChartTest, AChartOnScreenShowsItsLabelsOnceEventsRun) {
    // The chart gets its data before the window has a size; the first processEvents lets it draw
    // at its initial size, and the second lets it redo its labels after the layout resizes it.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* chart = new Chart(&window);
    layout->addWidget(chart);
    chart->setData({{0, 310}, {6e-3, 930}});
    QCoreApplication::processEvents();
    window.resize(900, 500);
    window.show();
    QCoreApplication::processEvents();
    const auto texts = shownTexts(*chart);
    for (ChartAxis axis : {ChartAxis::X, ChartAxis::Y})
        for (const std::string& label : chart->axisLabels(axis))
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
                return QString(t.first).remove(QChar(0x200B)).toStdString() == label;
            })) << label;
}

// With no pattern set, the digits follow the step: 4e-4 needs four decimals, 0.25 two, and 1e-5
// switches to scientific form.
TEST(ChartTest, AutomaticPatternsShowTheGraduationsDigits) {
    struct Case {
        double high, step;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {1.2e-3, 4e-4, {"0.0000", "0.0004", "0.0008", "0.0012"}},
        {30, 10, {"0", "10", "20", "30"}},
        {1, 0.25, {"0.00", "0.25", "0.50", "0.75", "1.00"}},
        {2e-5, 1e-5, {"0.0E+00", "1.0E-05", "2.0E-05"}},
    };
    for (const Case& c : cases) {
        Chart chart;
        chart.resize(567, 480);
        ASSERT_TRUE(chart.setAxisRange(ChartAxis::X, 0, c.high, {c.step, 1, 0}));
        EXPECT_EQ(chart.axisLabels(ChartAxis::X), c.labels) << c.high;
    }
}

// x values of 0, -1 and NaN cannot sit on a log axis and are dropped, leaving 1e-6, 1e-5 and 3e-4;
// the axis then rounds out to whole decades, 1e-6 … 1e-3.
TEST(ChartTest, LogarithmicAxisLeavesOutPointsNotAboveZero) {
    Chart chart;
    chart.resize(567, 480);
    chart.setData({{1e-6, 1}, {0, 2}, {1e-5, 3}, {-1, 4}, {3e-4, 5}, {NAN, 6}});
    chart.setAxisLogarithmic(ChartAxis::X, true);
    chart.setAxisFormat(ChartAxis::X, "0E-0#");
    EXPECT_TRUE(chart.axisLogarithmic(ChartAxis::X));
    EXPECT_DOUBLE_EQ(chart.axisMinimum(ChartAxis::X), 1e-6);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(ChartAxis::X), 1e-3);
    EXPECT_EQ(chart.axisLabels(ChartAxis::X), (std::vector<std::string>{"1E-06", "1E-05", "1E-04", "1E-03"}));

    const QImage image = chart.renderImage(QSize(567, 480));
    QList<QPointF> drawn;
    for (QAbstractSeries* series : chart.chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(series); line && line->count() > 0)
            drawn = line->points();
    ASSERT_EQ(drawn.size(), 3);
    for (const QPointF& p : drawn)
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    // Decades stand at equal distances; data units map both ways.
    const double decade = chart.toPixel({1e-5, 1}).x() - chart.toPixel({1e-6, 1}).x();
    EXPECT_GT(decade, 50);
    EXPECT_NEAR(chart.toPixel({1e-4, 1}).x() - chart.toPixel({1e-5, 1}).x(), decade, 1);
    EXPECT_NEAR(chart.toData(chart.toPixel({1e-5, 3})).x(), 1e-5, 1e-6);
    EXPECT_EQ(image.size(), QSize(567, 480));

    // Nothing above zero: an empty decade, no crash; back to linear, every point counts again.
    chart.setData({{0, 1}, {-2, 3}});
    EXPECT_DOUBLE_EQ(chart.axisMinimum(ChartAxis::X), 1);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(ChartAxis::X), 10);
    chart.setAxisLogarithmic(ChartAxis::X, false);
    EXPECT_LE(chart.axisMinimum(ChartAxis::X), -2);
}

// The clipboard gets a picture of the widget's size and tab-separated text with CRLF row ends.
// Labels go in a header row whose x columns stay blank, and numbers print without a leading zero,
// so 1.5e-4 reads .00015.
TEST(ChartTest, CopyPutsThePictureAndTheDataGridOnTheClipboard) {
    Chart chart;
    chart.resize(400, 300);
    chart.setData({{0, 300, 0, 290}, {1.5e-4, 1250.5, 1.5e-4, 800}});
    chart.setColumnLabel(1, "Surface");
    chart.setColumnLabel(3, "Center");
    chart.copyToClipboard();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text().toStdString(), "\tSurface\t\tCenter\r\n"
                                            "0\t300\t0\t290\r\n"
                                            ".00015\t1250.5\t.00015\t800\r\n");
    ASSERT_TRUE(copied->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(copied->imageData()).size(), QSize(400, 300));
    // Copying leaves the chart as it was.
    EXPECT_EQ(chart.size(), QSize(400, 300));

    // With no column labels the text has no header row.
    Chart unlabelled;
    unlabelled.setData({{1, 2}});
    EXPECT_EQ(unlabelled.gridText(), "1\t2\r\n");
}

} // namespace
