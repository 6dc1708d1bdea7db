#include "powder/HistogramChart.h"

#include "ui/AxisScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using powder::DescriptionPoudreRecord;
using powder::HistogramClass;

// Ten particles in four 0.5-µm classes from 10 µm: 0, 10, 0 and 0 of them.
DescriptionPoudreRecord allInOneClass() {
    DescriptionPoudreRecord d;
    d.NbParticules = 10;
    d.NbClasses = 4;
    d.Classes = {{10, 10.5, 0, 0}, {10.5, 11, 10, 0}, {11, 11.5, 0, 0}, {11.5, 12, 0, 0}};
    d.CompteMax = 10;
    d.ClassesParticleCount = 10;
    return d;
}

DescriptionPoudreRecord withVelocities(const std::vector<double>& v) {
    DescriptionPoudreRecord d;
    d.ModeGraphe = true;
    d.NbParticules = static_cast<double>(v.size());
    d.Vitesses = v;
    d.Vitesses.push_back(0.0);
    return d;
}

TEST(HistogramChart, DiameterModeShowsTheClassesInPercentWithItsTitlesAndFormats) {
    const auto g = powder::histogramChart(allInOneClass());
    EXPECT_FALSE(g.ModeGraphe);
    EXPECT_EQ(g.TitreX, "Diamètres µ");
    EXPECT_EQ(g.TitreY, "Granulométrie en % de présence");
    EXPECT_EQ(g.FormatX, "#00");
    EXPECT_EQ(g.FormatY, "#0.##");
    ASSERT_EQ(g.classes.size(), 4u);
    EXPECT_EQ(g.classes[1].lower, 10.5);
    EXPECT_EQ(g.classes[1].count, 10);
    // The classes without particles draw nothing; the one holding all of them reaches 100.
    ASSERT_EQ(g.bars.size(), 1u);
    EXPECT_EQ(g.bars[0].lower, 10.5);
    EXPECT_EQ(g.bars[0].upper, 11.0);
    EXPECT_EQ(g.bars[0].percent, 100.0);
    // 0..100 % graduates by 2 (a label every 20); 10..12 µm by .05 with the axis rounded out.
    EXPECT_EQ(g.GrapheYMin, 0.0);
    EXPECT_EQ(g.GrapheYMax, 100.0);
    EXPECT_EQ(g.GraduationY, 2.0);
    EXPECT_EQ(g.FacteurY, 10.0);
    EXPECT_EQ(g.PremierY, 0.0);
    double xMin = 10, xMax = 12, pas = 0, facteur = 0, premier = 0;
    EchelleAxe(xMin, xMax, pas, facteur, premier, 0);
    EXPECT_EQ(g.GrapheXMin, xMin);
    EXPECT_EQ(g.GrapheXMax, xMax);
    EXPECT_EQ(g.GraduationX, pas);
    EXPECT_LE(g.GrapheXMin, 10.0);
    EXPECT_GE(g.GrapheXMax, 12.0);
    EXPECT_EQ(g.LargeurGraphe, g.GrapheXMax - g.GrapheXMin);
    EXPECT_EQ(g.HauteurGraphe, 100.0);
}

// Sieves that leave no class (or a histogram not built yet) still give a chart to draw.
TEST(HistogramChart, NoClassGivesAnEmptyChartAroundTheLowerSieve) {
    DescriptionPoudreRecord d;
    d.NbClasses = 0;
    d.TamisBas = 20;
    d.CompteMax = 0;
    const auto g = powder::histogramChart(d);
    EXPECT_TRUE(g.bars.empty());
    EXPECT_LE(g.GrapheXMin, 20.0);
    EXPECT_GT(g.GrapheXMax, g.GrapheXMin);
    EXPECT_GT(g.GrapheYMax, g.GrapheYMin);
}

TEST(HistogramChart, VelocityModeShowsTheVelocitiesInPercentWithItsTitles) {
    auto d = withVelocities({28.0, 28.05, 29.0, 31.95, 31.99});
    d.Classes = allInOneClass().Classes; // the diameters' histogram plays no part
    d.NbClasses = 4;
    const auto g = powder::histogramChart(d);
    EXPECT_TRUE(g.ModeGraphe);
    EXPECT_EQ(g.TitreX, "Vitesses m/s");
    EXPECT_EQ(g.TitreY, "Répartition des vitesses en % de présence");
    EXPECT_EQ(g.FormatX, "#00");
    EXPECT_EQ(g.FormatY, "#0.##");
    // Span 3.99 m/s: classes of .1 from 28, two particles in the first one.
    ASSERT_FALSE(g.classes.empty());
    EXPECT_DOUBLE_EQ(g.classes.front().lower, 28.0);
    EXPECT_EQ(g.CompteMaxVitesses, 2.0);
    double sum = 0;
    for (const auto& b : g.bars)
        sum += b.percent;
    EXPECT_DOUBLE_EQ(sum, 100.0);
    EXPECT_EQ(g.bars.front().percent, 40.0);
    EXPECT_LE(g.GrapheXMin, 28.0);
    EXPECT_GE(g.GrapheXMax, 31.99);
    EXPECT_GE(g.GrapheYMax, 40.0);
}

TEST(VelocityClasses, WidthIsTheNearestOneTwoFiveStepToAFortiethOfTheSpan) {
    const struct {
        std::vector<double> v;
        double width;
        double first;
        std::size_t classes;
    } cases[] = {
        {{28.0, 32.0}, 0.1, 28.0, 41},      // 4 / 40 = .1
        {{0.0, 100.0}, 2.0, 0.0, 51},       // 2.5: 2 is nearer than 5
        {{0.0, 3.0}, 0.1, 0.0, 31},         // .075: .1 is nearer than .05; 3 opens the last class
        {{-5.0, 5.0}, 0.2, -5.0, 51},       // .25: .2; classes start at a multiple of the width
        {{94.3, 94.3, 94.3}, 1.0, 94.0, 1}, // all equal: one class of 1 m/s
        {{0.0, 0.0}, 1.0, 0.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.v));
        const auto classes = powder::velocityClasses(withVelocities(c.v));
        ASSERT_EQ(classes.size(), c.classes);
        EXPECT_NEAR(classes.front().lower, c.first, 1e-9);
        EXPECT_NEAR(classes.front().upper - classes.front().lower, c.width, 1e-9);
        double counted = 0;
        for (const auto& k : classes)
            counted += k.count;
        EXPECT_EQ(counted, static_cast<double>(c.v.size()));
    }
}

TEST(VelocityClasses, EveryVelocityLandsInTheClassThatHoldsIt) {
    std::vector<double> v;
    for (int i = 0; i < 500; ++i)
        v.push_back(28.0 + 4.0 * std::fmod(i * 0.6180339887, 1.0));
    const auto classes = powder::velocityClasses(withVelocities(v));
    ASSERT_GE(classes.size(), 30u);
    ASSERT_LE(classes.size(), 70u);
    std::vector<double> expected(classes.size(), 0.0);
    for (double x : v)
        for (std::size_t k = 0; k < classes.size(); ++k)
            if (classes[k].lower <= x + 1e-12 && x < classes[k].upper - 1e-12) {
                expected[k] += 1;
                break;
            }
    for (std::size_t k = 0; k < classes.size(); ++k)
        EXPECT_EQ(classes[k].count, expected[k]) << "class " << k;
}

TEST(VelocityClasses, ParticlesBeyondTheCountAndValuesNotFiniteAreNotCounted) {
    auto d = withVelocities({30.0, std::numeric_limits<double>::quiet_NaN(), 31.0, 99.0});
    d.NbParticules = 3; // the 99 m/s beyond the count, then the array's own last element
    const auto classes = powder::velocityClasses(d);
    double counted = 0;
    for (const auto& k : classes)
        counted += k.count;
    EXPECT_EQ(counted, 2.0);
    EXPECT_LT(classes.back().upper, 32.0);
    EXPECT_TRUE(powder::velocityClasses(withVelocities({})).empty());
}

// A dispersion file may hold any finite velocities: spans beyond the Double range or below its
// smallest normal numbers still give a chart, every particle counted.
// A count that is not a number (a damaged record) counts nothing instead of reading past the arrays.
TEST(HistogramChart, CountsThatAreNotNumbersGiveNoClass) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    DescriptionPoudreRecord velocities = withVelocities({10, 20, 30});
    velocities.NbParticules = nan;
    EXPECT_TRUE(powder::velocityClasses(velocities).empty());
    DescriptionPoudreRecord diameters = allInOneClass();
    diameters.NbClasses = nan;
    EXPECT_TRUE(powder::histogramChart(diameters).classes.empty());
}

TEST(VelocityClasses, ExtremeSpansStillCountEveryParticle) {
    const std::vector<double> spans[] = {{-1e308, 1e308}, {1e-310, 3e-310}, {1e300, 1e300}, {-5e307, 1e308}};
    for (const auto& v : spans) {
        SCOPED_TRACE(::testing::PrintToString(v));
        const auto g = powder::histogramChart(withVelocities(v));
        ASSERT_FALSE(g.classes.empty());
        double counted = 0;
        for (const auto& k : g.classes)
            counted += k.count;
        EXPECT_EQ(counted, 2.0);
    }
}

TEST(ClassUnderPointer, BoundaryReadsTheLowerClassAndOutsideReadsNone) {
    const std::vector<HistogramClass> classes = {{10, 10.5, 1}, {10.5, 11, 2}};
    const struct {
        double x;
        int expected;
    } cases[] = {
        {10.0, 0},    {10.25, 0}, {10.5, 0},  {10.5 + 1e-9, 0}, // single precision: still the boundary
        {10.5001, 1}, {11.0, 1},  {9.99, -1}, {11.01, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(powder::classUnderPointer(classes, c.x), c.expected) << c.x;
    EXPECT_EQ(powder::classUnderPointer({}, 10.0), -1);
}

} // namespace
