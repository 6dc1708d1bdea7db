#include "display/PlotWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using display::EtatTraceRecord;
using display::FieldValuesRecord;

// A field whose abscissa runs over [x0, x1] and ordinate over [y0, y1].
FieldValuesRecord domain(double x0, double x1, double y0, double y1) {
    FieldValuesRecord c;
    c.NbFonctions = 2;
    c.MinFonction = {0, x0, y0};
    c.MaxFonction = {0, x1, y1};
    return c;
}

TEST(PlotWindow, WholeDomainAndIsotropy) {
    struct Case {
        const char* name;
        double x0, x1, y0, y1;
        bool isotropic;
        double wx0, wx1, wy0, wy1; // the window
    };
    const Case cases[] = {
        {"a long jet widens across", 0, 0.1, -0.02, 0.02, true, 0, 0.1, -0.05, 0.05},
        {"half a per cent apart is left", 0, 1.0, 0, 0.995, true, 0, 1.0, 0, 0.995},
        {"two per cent apart is widened", 0, 1.0, 0, 0.98, true, 0, 1.0, -0.01, 0.99},
        {"a tall field widens along", 0, 1, -2, 2, true, -1.5, 2.5, -2, 2},
        {"equal extents stay", 0, 2, 5, 7, true, 0, 2, 5, 7},
        {"anisotropic stays", 0, 0.1, -0.02, 0.02, false, 0, 0.1, -0.02, 0.02},
        {"a constant abscissa gets a range of 10", 3, 3, 0, 10, true, 3, 13, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EtatTraceRecord e;
        e.Isotrope = c.isotropic;
        display::Initialise(e, domain(c.x0, c.x1, c.y0, c.y1));
        EXPECT_NEAR(e.XMinFenetre, c.wx0, 1e-12);
        EXPECT_NEAR(e.XMaxFenetre, c.wx1, 1e-12);
        EXPECT_NEAR(e.YMinFenetre, c.wy0, 1e-12);
        EXPECT_NEAR(e.YMaxFenetre, c.wy1, 1e-12);
        // The domain keeps the field's own bounds; the extents are those measured before widening.
        EXPECT_EQ(e.XMinDomaine, c.x0);
        EXPECT_EQ(e.XMaxDomaine, c.x1);
        EXPECT_EQ(e.YMaxDomaine, c.y1);
        EXPECT_NEAR(e.LargeurFenetre, c.x1 == c.x0 ? 10 : c.x1 - c.x0, 1e-12);
        EXPECT_NEAR(e.HauteurFenetre, c.y1 - c.y0, 1e-12);
    }
}

TEST(PlotWindow, ViewResetAtLoadOnlyWhenAsked) {
    EtatTraceRecord e;
    e.XMinFenetre = 0.01, e.XMaxFenetre = 0.02, e.YMinFenetre = -0.001, e.YMaxFenetre = 0.001;
    display::Initialise1(e, domain(0, 0.1, -0.02, 0.02));
    EXPECT_EQ(e.XMaxFenetre, 0.02) << "the previous window stays";
    EXPECT_FALSE(e.Isotrope);

    e.RecadrerVue = true;
    display::Initialise1(e, domain(0, 0.1, -0.02, 0.02));
    EXPECT_FALSE(e.RecadrerVue);
    EXPECT_TRUE(e.Isotrope);
    EXPECT_EQ(e.XMaxFenetre, 0.1);
    EXPECT_NEAR(e.YMaxFenetre, 0.05, 1e-15);
}

TEST(PlotWindow, AWindowWithoutExtentIsMeasuredOnly) {
    EtatTraceRecord e;
    e.Isotrope = true;
    e.XMinFenetre = e.XMaxFenetre = 0.05;
    e.YMinFenetre = -0.01, e.YMaxFenetre = 0.01;
    display::IsoAniso(e);
    EXPECT_EQ(e.LargeurFenetre, 0);
    EXPECT_EQ(e.XMinFenetre, 0.05);
    EXPECT_EQ(e.YMinFenetre, -0.01);
    EXPECT_TRUE(display::isDegenerateWindow(e));
}

TEST(PlotWindow, RoundingContainsTheWindowOnGraduatedEnds) {
    const double windows[][4] = {{0, 0.1, -0.05, 0.05}, {0.012, 0.087, -0.0031, 0.0042}, {-3, 250, 1, 7}};
    for (const auto& w : windows) {
        EtatTraceRecord e;
        e.XMinFenetre = w[0], e.XMaxFenetre = w[1], e.YMinFenetre = w[2], e.YMaxFenetre = w[3];
        e.RecalculerEchelles = true;
        display::roundAxes(e);
        EXPECT_FALSE(e.RecalculerEchelles);
        EXPECT_LE(e.XMinFenetre, w[0]);
        EXPECT_GE(e.XMaxFenetre, w[1]);
        EXPECT_LE(e.YMinFenetre, w[2]);
        EXPECT_GE(e.YMaxFenetre, w[3]);
        EXPECT_DOUBLE_EQ(e.LargeurFenetre, e.XMaxFenetre - e.XMinFenetre);
        EXPECT_DOUBLE_EQ(e.HauteurFenetre, e.YMaxFenetre - e.YMinFenetre);
        for (const auto& [step, factor, origin] :
             {std::tuple{e.PasGradXTrace, e.FacteurGradXTrace, e.OrigineGradXTrace},
              std::tuple{e.PasGradYTrace, e.FacteurGradYTrace, e.OrigineGradYTrace}}) {
            EXPECT_EQ(factor, 10);
            // The step is a power of ten, or half or twice one.
            const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
            EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                        std::abs(mantissa - 5) < 1e-9)
                << step;
            // The first labelled mark lies strictly above the lower end, within one coarse step.
            EXPECT_GT(origin, 0);
            EXPECT_LE(origin, 10 * step * (1 + 1e-9));
        }
    }

    // Without the request the window and its graduations stay.
    EtatTraceRecord e;
    e.XMinFenetre = 0.012, e.XMaxFenetre = 0.087, e.PasGradXTrace = 0.5;
    display::roundAxes(e);
    EXPECT_EQ(e.XMinFenetre, 0.012);
    EXPECT_EQ(e.XMaxFenetre, 0.087);
    EXPECT_EQ(e.PasGradXTrace, 0.5);
}

TEST(PlotWindow, TheWindowFillsItsShareOfTheDrawingArea) {
    EtatTraceRecord e;
    e.XMinFenetre = -0.01, e.XMaxFenetre = 0.11, e.YMinFenetre = -0.06, e.YMaxFenetre = 0.06;
    e.LargeurFenetre = 0.12, e.HauteurFenetre = 0.12;
    const display::PlotScale s = display::plotScale(e);
    EXPECT_LT(s.height, 0) << "ordinates grow upwards";
    // Fractions of the area's width and height, from its left and top edges.
    EXPECT_NEAR((e.XMinFenetre - s.left) / s.width, 0.12, 1e-6);
    EXPECT_NEAR((e.XMaxFenetre - s.left) / s.width, 0.92, 1e-6);
    EXPECT_NEAR((e.YMaxFenetre - s.top) / s.height, 0.08, 1e-6);
    EXPECT_NEAR((e.YMinFenetre - s.top) / s.height, 0.88, 1e-6);
}

// The colour legend on a drawing area of 1000 by 700 pixels (the window from 120 to 920 across and
// 56 to 616 down) never covers the field's box, whichever band it takes.
TEST(PlotWindow, TheLegendLiesBesideTheField) {
    struct Case {
        const char* what;
        double xmin, xmax, ymin, ymax;   // the window
        double left, top, width, height; // the legend's place, pixels
        display::PixelBox banner;        // to keep clear, pixels
    };
    // The banner's column in the right margin, from 200 to 510 down.
    const display::PixelBox banner{952, 200, 14, 310};
    // The field spans 0 .. 100 mm along the axis and -10 .. 10 mm across it.
    const Case cases[] = {
        {"the field fills the window: the right margin", 0, 100, -10, 10, 928, 56, 64, 330, {}},
        {"twice as tall: the margin keeps more of the legend than the band above",
         0,
         100,
         -20,
         20,
         928,
         56,
         64,
         330,
         {}},
        {"five times as tall: above, whole", 0, 100, -50, 50, 782, 64, 130, 208, {}},
        {"zoomed away from the field: the window's upper left", 200, 300, 40, 60, 128, 64, 130, 330, {}},
        {"the field fills the window, the banner beside it: the margin above the banner", 0, 100, -10, 10,
         928, 56, 64, 136, banner},
        {"five times as tall, the banner beside it: above the field still", 0, 100, -50, 50, 782, 64, 130,
         208, banner},
    };
    display::FieldValuesRecord c;
    c.MinFonction = {0, 0, -10};
    c.MaxFonction = {0, 100, 10};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EtatTraceRecord e;
        e.XMinFenetre = k.xmin, e.XMaxFenetre = k.xmax, e.YMinFenetre = k.ymin, e.YMaxFenetre = k.ymax;
        e.LargeurFenetre = k.xmax - k.xmin, e.HauteurFenetre = k.ymax - k.ymin;
        const display::PixelBox p = display::legendPlace(1000, 700, {130, 330}, 8, e, c, k.banner);
        EXPECT_NEAR(p.left, k.left, 0.5);
        EXPECT_NEAR(p.top, k.top, 0.5);
        EXPECT_NEAR(p.width, k.width, 0.5);
        EXPECT_NEAR(p.height, k.height, 0.5);
        // The field's box in pixels, as far as the window shows it.
        const display::PlotScale s = display::plotScale(e);
        const auto px = [&](double x) { return (x - s.left) / s.width * 1000; };
        const auto py = [&](double y) { return (y - s.top) / s.height * 700; };
        const double fl = std::max(px(std::max(0.0, k.xmin)), 120.0),
                     fr = std::min(px(std::min(100.0, k.xmax)), 920.0);
        const double ft = std::max(py(std::min(10.0, k.ymax)), 56.0),
                     fb = std::min(py(std::max(-10.0, k.ymin)), 616.0);
        const bool overlaps =
            fl < fr && ft < fb && p.left < fr && fl < p.right() && p.top < fb && ft < p.bottom();
        EXPECT_FALSE(overlaps);
        const display::PixelBox& b = k.banner;
        EXPECT_FALSE(b.width > 0 && p.left < b.right() + 8 && b.left - 8 < p.right() &&
                     p.top < b.bottom() + 8 && b.top - 8 < p.bottom());
        EXPECT_LE(p.right(), 1000);
        EXPECT_LE(p.bottom(), 700);
    }
}

// The field's box on a drawing area of W by H pixels, as far as the window shows it.
display::PixelBox fieldBox(const EtatTraceRecord& e, const FieldValuesRecord& c, double W, double H) {
    const display::PlotScale s = display::plotScale(e);
    const auto px = [&](double x) { return (x - s.left) / s.width * W; };
    const auto py = [&](double y) { return (y - s.top) / s.height * H; };
    const double l = std::max(px(std::max(c.MinFonction[1], e.XMinFenetre)), 0.12 * W);
    const double r = std::min(px(std::min(c.MaxFonction[1], e.XMaxFenetre)), 0.92 * W);
    const double t = std::max(py(std::min(c.MaxFonction[2], e.YMaxFenetre)), 0.08 * H);
    const double b = std::min(py(std::max(c.MinFonction[2], e.YMinFenetre)), 0.88 * H);
    return {l, t, r - l, b - t};
}

bool overlap(const display::PixelBox& a, const display::PixelBox& b, double gap = 0) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.left < b.right() + gap &&
           b.left - gap < a.right() && a.top < b.bottom() + gap && b.top - gap < a.bottom();
}

// The view a computation opens on (the whole domain, isotropic, rounded) of jets of 5 to 20 cm, as
// wide across as the default plasma jet (a quarter of their length each side) and narrower or
// wider: the legend lies beside the field, clear of the banner, and never narrower or lower than
// its labels need. At 11 cm the default jet's field ends short of the window's right edge, and the
// band between it and the banner (51 pixels) was taken, cutting the last digit of every label.
TEST(PlotWindow, TheLegendKeepsItsLabelsWholeAtEverySprayDistance) {
    const double W = 1000, H = 700;
    const display::LegendSize size{130, 330, 62, 15};
    const display::PixelBox banner{952, 200, 14, 310};
    std::vector<display::PixelBox> jets; // the default jet's legend at 8, 10, 11, 12 cm
    for (int cm = 5; cm <= 20; ++cm)
        for (const double across : {0.1, 0.25, 0.5, 1.0}) {
            SCOPED_TRACE(testing::Message() << cm << " cm, " << across << " across");
            const double D = cm / 100.0;
            const FieldValuesRecord c = domain(2e-5, D, -across * D, across * D);
            EtatTraceRecord e;
            e.RecadrerVue = true;
            e.RecalculerEchelles = true;
            display::Initialise1(e, c);
            display::settleView(e, c);
            const display::PixelBox p = display::legendPlace(W, H, size, 8, e, c, banner);
            EXPECT_GE(p.width, size.leastWidth);
            EXPECT_GE(p.height, size.leastHeight);
            EXPECT_LE(p.width, size.width);
            EXPECT_LE(p.height, size.height);
            EXPECT_GE(p.left, 0);
            EXPECT_GE(p.top, 0);
            EXPECT_LE(p.right(), W);
            EXPECT_LE(p.bottom(), H);
            EXPECT_FALSE(overlap(p, fieldBox(e, c, W, H)));
            EXPECT_FALSE(overlap(p, banner, 8));
            if (across == 0.25 && (cm == 8 || cm == 10 || cm == 11 || cm == 12)) jets.push_back(p);
        }
    // At 11 cm as at 8, 10 and 12: below the field, at the window's right end.
    ASSERT_EQ(jets.size(), 4u);
    for (const display::PixelBox& p : jets) {
        EXPECT_NEAR(p.right(), 0.92 * W - 8, 0.5);
        EXPECT_NEAR(p.width, 130, 0.5);
        EXPECT_GT(p.top, 0.5 * H);
    }
}

// A field that fills the window leaves only the right margin, 64 pixels wide on an area of 1000:
// a legend whose labels need 65 takes the margin above the banner, widened leftwards over the
// margin's strip beside the window's frame, and covers neither the field nor the banner. On an
// area too small for any band, it keeps its least size within the area, over the field where it
// must, rather than cut its numbers.
TEST(PlotWindow, WithoutRoomForItsLabelsTheLegendWidensOrKeepsItsLeastSize) {
    const display::LegendSize size{130, 330, 65, 15};
    const FieldValuesRecord c = domain(0, 0.1, -0.05, 0.05);
    EtatTraceRecord e;
    e.XMinFenetre = 0, e.XMaxFenetre = 0.1, e.YMinFenetre = -0.05, e.YMaxFenetre = 0.05;
    e.LargeurFenetre = 0.1, e.HauteurFenetre = 0.1;

    const display::PixelBox banner{952, 200, 14, 310};
    const display::PixelBox p = display::legendPlace(1000, 700, size, 8, e, c, banner);
    EXPECT_NEAR(p.left, 992 - 65, 0.5);
    EXPECT_NEAR(p.top, 56, 0.5);
    EXPECT_NEAR(p.width, 65, 0.5);
    EXPECT_NEAR(p.height, 136, 0.5);
    EXPECT_FALSE(overlap(p, fieldBox(e, c, 1000, 700)));
    EXPECT_FALSE(overlap(p, banner, 8));

    for (const auto& [W, H] : {std::pair{400.0, 300.0}, std::pair{500.0, 300.0}, std::pair{60.0, 10.0}}) {
        SCOPED_TRACE(testing::Message() << W << " by " << H);
        const display::PixelBox q = display::legendPlace(W, H, size, 8, e, c);
        EXPECT_GE(q.width, std::min(size.leastWidth, W));
        EXPECT_GE(q.height, std::min(size.leastHeight, H));
        EXPECT_GE(q.left, 0);
        EXPECT_GE(q.top, 0);
        EXPECT_LE(q.right(), W);
        EXPECT_LE(q.bottom(), H);
    }
}

TEST(PlotWindow, GraduationMarksAndLabels) {
    // Minor marks every 0.002 over 0 .. 0.12, labelled ones every 0.02 from 0.02; none at 0.
    const display::AxisGraduations g = display::axisGraduations(0, 0.12, 0.002, 10, 0.02, 0.12);
    EXPECT_EQ(g.minor.front(), 0);
    EXPECT_LE(g.minor.back(), 0.12);
    EXPECT_GE(g.minor.size(), 60u);
    ASSERT_EQ(g.major.size(), 6u) << "the last one, a hair above 0.12 by addition, is kept";
    const char* labels[] = {"0.02", "0.04", "0.06", "0.08", "0.1", "0.12"};
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(display::graduationLabel(g.major[k], "0.0##"), labels[k]);

    // A mark reached as -1e-17 by addition reads 0.
    EXPECT_EQ(display::graduationLabel(-1e-17, "0.0##"), "0.0");
    EXPECT_EQ(display::graduationLabel(-0.05, "0.0##"), "-0.05");

    // A minor mark a hair above the end is not drawn, a labelled one within extent / 100000 is.
    const display::AxisGraduations hair = display::axisGraduations(0, 1 - 1e-9, 0.1, 10, 1, 1);
    EXPECT_LE(hair.minor.back(), 1 - 1e-9);
    ASSERT_EQ(hair.major.size(), 1u);
    EXPECT_EQ(hair.major[0], 1);

    // Graduations that were never computed draw nothing.
    EXPECT_TRUE(display::axisGraduations(0, 1, 0, 0, 0, 1).minor.empty());
}

TEST(PlotWindow, EqualArgumentsGiveTheSecond) {
    EXPECT_EQ(display::min(1, 2), 1);
    EXPECT_EQ(display::Max(1, 2), 2);
    EXPECT_TRUE(std::signbit(display::min(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(display::Max(-0.0, 0.0)));
}

} // namespace
