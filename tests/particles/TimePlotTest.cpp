// The time plot's frame and texts: ranges before and after graduation, the graduations' labels,
// the per-quantity formats as the read-out shows them, codes that name no quantity, and the step
// under the pointer.

#include "particles/TimePlot.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using display::CadreGraphe;
using particles::ReglagesCaract;

// Inputs with quantity q ranging over [lowest[q], highest[q]]; names "Q1".."Q21".
particles::TimePlotTitleInputs inputs(int code1, int code2) {
    particles::TimePlotTitleInputs e;
    e.CodeFonction1 = code1;
    e.CodeFonction2 = code2;
    for (int q = 1; q <= particles::kStepQuantities; ++q) {
        e.Names[static_cast<std::size_t>(q)] = std::string("Q").append(std::to_string(q));
        e.MiniCaract[static_cast<std::size_t>(q)] = 0.0;
        e.MaxiCaract[static_cast<std::size_t>(q)] = 1.0;
    }
    // Quantity 1 is the time axis (its name "Q1" becomes the x-axis title later), so it alone gets
    // a range of 2 ms instead of the [0, 1] every other quantity gets.
    e.MaxiCaract[1] = 2e-3;
    return e;
}

TEST(TimePlotRange, ConstantAndNarrowSpreadsAreWidened) {
    struct Case {
        double lowest, highest, YMini, YMaxi;
    };
    const Case cases[] = {
        {300, 2300, 300, 2300},     // an ordinary spread stays
        {0, 0, 0, 10},              // a constant zero gets 10
        {1500, 1500, 1500, 1515},   // a constant gets 10, still under 1 %: 1 % of 1500
        {1000, 1005, 1000, 1010},   // 0.5 % spread
        {-200, -199, -200, -198},   // negative: 1 % of |lowest| upwards
        {-5, 3, -5, 3},             // across zero
        {1e-3, 1e-3, 1e-3, 10.001}, // a small constant: 10 is far beyond 1 %
        {0.0523, 0.0523, 0.0523, 10.0523},
    };
    // Traced through the table: a non-constant spread under 1 % of |lowest| ends at lowest + 1 %
    // of |lowest| (1000 goes to 1010, -200 to -198). A constant first gets 10 added; 1500 + 10 is
    // still under 1 %, so it ends at 1515, while 1e-3 simply ends at 10.001.
    for (const Case& c : cases) {
        // Zero-initialised so that a bound `functionRange` fails to write shows up as a mismatch
        // rather than as stray memory.
        double lo = 0, hi = 0;
        particles::functionRange(c.lowest, c.highest, lo, hi);
        EXPECT_DOUBLE_EQ(lo, c.YMini) << c.lowest << " .. " << c.highest;
        EXPECT_DOUBLE_EQ(hi, c.YMaxi) << c.lowest << " .. " << c.highest;
    }
}

TEST(TimePlotFrame, GraduatedAxesHoldTheRecordedRangesOnATableOfCases) {
    struct Case {
        const char* what;
        double lowest, highest;
    };
    const Case cases[] = {
        {"temperatures", 300, 2300},          {"a constant temperature", 2000, 2000},
        {"a spread under 1 %", 2000, 2004},   {"negative velocities", -31.5, -2.25},
        {"velocities across zero", -12, 180}, {"small accelerations", 1e-7, 3e-7},
        {"huge fluxes", 2e9, 7.5e10},         {"a negative narrow spread", -1000.5, -1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Codes 7 and 8 get the same recorded range, so one case checks the first and the second
        // y-axis alike.
        auto e = inputs(7, 8);
        e.MiniCaract[7] = e.MiniCaract[8] = c.lowest;
        e.MaxiCaract[7] = e.MaxiCaract[8] = c.highest;
        particles::TitreCaract(e);
        // Each tuple is built from `CadreGraphe` after `TitreCaract` has run, so the loop body
        // sees the frame just computed for this case, one axis per pass.
        for (auto [lo, hi, extent, step, factor] :
             {std::tuple{CadreGraphe.YMini, CadreGraphe.YMaxi, CadreGraphe.EtendueY, CadreGraphe.PasGradY,
                         CadreGraphe.FacteurGradY},
              std::tuple{CadreGraphe.Y2Mini, CadreGraphe.Y2Maxi, CadreGraphe.EtendueY2, CadreGraphe.PasGradY2,
                         CadreGraphe.FacteurGradY2}}) {
            EXPECT_LE(lo, c.lowest);
            EXPECT_GE(hi, c.highest);
            EXPECT_DOUBLE_EQ(extent, hi - lo);
            // Readable: a visible spread, a handful of labelled graduations.
            EXPECT_GT(extent, 0.0);
            // Labelled graduations are spaced at the factor times the step. The top is padded by a
            // five-hundredth of the extent, the same bound the other tests here use, so a
            // graduation lying on `hi` is still counted.
            const auto labels = display::graduations(lo, hi + extent / 500, factor * step);
            EXPECT_GE(labels.size(), 1u);
            EXPECT_LE(labels.size(), 25u);
            // The frame must also be scalable at this range: `frameScale` returns no value
            // otherwise.
            EXPECT_TRUE(display::frameScale(CadreGraphe.XMini, CadreGraphe.EtendueX, hi, extent).has_value());
        }
    }
}

TEST(TimePlotFrame, TemperaturesFrom300To2300GraduateFrom0To2300) {
    auto e = inputs(4, 2);
    e.MiniCaract[4] = 300;
    e.MaxiCaract[4] = 2300;
    particles::TitreCaract(e);
    // The minimum is graduated down to 0 although the recorded minimum is 300.
    EXPECT_EQ(CadreGraphe.YMini, 0.0);
    EXPECT_EQ(CadreGraphe.YMaxi, 2300.0);
    EXPECT_EQ(CadreGraphe.PasGradY, 50.0);
    const auto labelled = display::graduations(CadreGraphe.YMini + CadreGraphe.DecalageGradY,
                                                 CadreGraphe.YMaxi + CadreGraphe.EtendueY / 500,
                                                 CadreGraphe.FacteurGradY * CadreGraphe.PasGradY);
    // Five labelled graduations from 0 ending at 2000 means labels every 500, that is a label
    // factor of 10 on the 50 step.
    ASSERT_EQ(labelled.size(), 5u);
    EXPECT_DOUBLE_EQ(labelled.back(), 2000.0);
    // `labelled[2]` is 1000, and temperature is shown with no scaling, so its label reads "1000".
    EXPECT_EQ(display::scaledGraduationLabel(labelled[2], ReglagesCaract.FacteurCourbe1,
                                             ReglagesCaract.FormatCourbe1),
              "1000");
}

// Positions in millimetres ("##0") over a range of a few tenths: each labelled graduation reads
// its own value, on either axis, where the pattern alone would show "5" at every one.
TEST(TimePlotFrame, LabelsOfAFewMillimetresTellTheirGraduationsApart) {
    auto e = inputs(2, 2);
    // The range runs from 5.0 to 5.9 mm.
    e.MiniCaract[2] = 0.0050;
    e.MaxiCaract[2] = 0.0059;
    particles::TitreCaract(e);
    struct Axis {
        const char* name;
        double lowest, highest, extent, step, factor, offset, curveFactor;
        std::string format;
    };
    const auto& c = CadreGraphe;
    const Axis axes[] = {
        {"function 1", c.YMini, c.YMaxi, c.EtendueY, c.PasGradY, c.FacteurGradY, c.DecalageGradY,
         ReglagesCaract.FacteurCourbe1, ReglagesCaract.FormatCourbe1},
        {"function 2", c.Y2Mini, c.Y2Maxi, c.EtendueY2, c.PasGradY2, c.FacteurGradY2, c.DecalageGradY2,
         ReglagesCaract.FacteurCourbe2, ReglagesCaract.FormatCourbe2},
    };
    for (const Axis& a : axes) {
        SCOPED_TRACE(a.name);
        // Both axes plot the same position quantity, so both carry the millimetre pattern.
        ASSERT_EQ(a.format, "##0");
        const auto labelled =
            display::graduations(a.lowest + a.offset, a.highest + a.extent / 500, a.factor * a.step);
        ASSERT_GE(labelled.size(), 3u);
        const auto texts = display::graduationLabels(labelled, a.curveFactor, a.format);
        ASSERT_EQ(texts.size(), labelled.size());
        for (std::size_t k = 0; k < texts.size(); ++k) {
            // Each label, read back as a number, is its graduation in millimetres, even though
            // "##0" keeps no decimals.
            EXPECT_NEAR(ui::Val(texts[k]), labelled[k] * 1000.0, 1e-9) << texts[k];
            if (k > 0) {
                // Neighbouring labels must differ; this is what rules out every label reading the
                // same rounded value.
                EXPECT_NE(texts[k], texts[k - 1]);
            }
        }
    }
    // A range the pattern shows well keeps it as it is.
    EXPECT_EQ(display::graduationLabels({0.0, 0.05, 0.1}, 1000, "##0"),
              (std::vector<std::string>{"0", "50", "100"}));
    // With the "#####" pattern a value that rounds to zero prints as an empty label, not as "0".
    EXPECT_EQ(display::graduationLabels({-3e-11, 2e-4, 4e-4}, 1e6, "#####"),
              (std::vector<std::string>{"", "200", "400"}));
}

TEST(TimePlotFrame, AOneStepFlightHasATimeAxisOfOneMicrosecond) {
    auto e = inputs(4, 2);
    // A flight of a single step records one time, 0, so the time range is empty before widening.
    e.MiniCaract[1] = e.MaxiCaract[1] = 0.0;
    particles::TitreCaract(e);
    EXPECT_EQ(CadreGraphe.XMini, 0.0);
    // The empty time range is widened to exactly one microsecond.
    EXPECT_NEAR(CadreGraphe.EtendueX, 1e-6, 1e-18);
}

TEST(TimePlotFrame, CodesOutsideTheQuantitiesPlotTemperatureAndAxialPosition) {
    // Out-of-range codes, including zero, 22 and the limits of a 16-bit integer, are checked on
    // either function.
    for (auto [c1, c2] : {std::pair{99, -3}, std::pair{0, 22}, std::pair{-32768, 32767}}) {
        auto e = inputs(c1, c2);
        e.MiniCaract[4] = 300;
        e.MaxiCaract[4] = 2300;
        // Gives axial position a range of 0 to 0.1 m, so the y2 settings checked below come from
        // that quantity.
        e.MaxiCaract[2] = 0.1;
        particles::TitreCaract(e);
        EXPECT_EQ(CadreGraphe.TitreAxeY, "Q4") << c1;
        EXPECT_EQ(CadreGraphe.TitreAxeY2, "Q2") << c2;
        // The fallback temperature axis still graduates to its recorded maximum of 2300.
        EXPECT_EQ(CadreGraphe.YMaxi, 2300.0);
        EXPECT_EQ(ReglagesCaract.UniteCourbe1, " (K)");
        EXPECT_EQ(ReglagesCaract.UniteCourbe2, " (mm)");
        // Position is shown in millimetres, hence the factor of 1000 from metres.
        EXPECT_EQ(ReglagesCaract.FacteurCourbe2, 1000.0);
    }
}

TEST(TimePlotFrame, AnotherDrawingsGraduationOffsetDoesNotShiftTheTimePlot) {
    // These offsets stand for ones another drawing left in the shared `CadreGraphe`; `TitreCaract`
    // must reset all three.
    CadreGraphe.DecalageGradX = CadreGraphe.DecalageGradY = CadreGraphe.DecalageGradY2 = 0.37;
    particles::TitreCaract(inputs(4, 2));
    EXPECT_EQ(CadreGraphe.DecalageGradX, 0.0);
    EXPECT_EQ(CadreGraphe.DecalageGradY, 0.0);
    EXPECT_EQ(CadreGraphe.DecalageGradY2, 0.0);
}

TEST(TimePlotTexts, ReadOutsInEachQuantitysUnit) {
    struct Case {
        int code;
        int asFunction;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {4, 1, 2150.4, "2150 (K)"},      {2, 2, 0.0523, "52 (mm)"},
        {2, 1, 0.0523, "52 (mm)"},       {1, 1, 1.25e-4, "125 (µs)"},
        {5, 1, 123.456, "123.46 (m/s)"}, {5, 2, 123.456, "123.5 (m/s)"},
        {6, 2, -12.34, "-12.3 (m/s)"},   {7, 1, 12345.0, "1.23E+04 (m/s²)"},
        {9, 1, 1.5e-3, "1.50E-03 (J)"},  {10, 1, 42.5, "42.5 ( %)"},
        {11, 2, 17.4, "17( )"},          {12, 1, 2.5e7, "2.50E+07 (W/m²)"},
        {16, 1, 350.0, "3.5E+2( )"},     {18, 2, -0.5, "-5.00E-1 (m/s²)"},
        {20, 1, 25.0, "2.50E+1 ( )"},
    };
    for (const Case& c : cases) {
        // The function not under test is held at temperature (code 4) or axial position (code 2).
        // The same code can format differently by function: code 5 gives two decimals as function
        // 1 and one as function 2.
        particles::TitreCaract(inputs(c.asFunction == 1 ? c.code : 4, c.asFunction == 2 ? c.code : 2));
        const std::string text =
            c.asFunction == 1
                ? particles::readOutText(c.value, ReglagesCaract.FacteurCourbe1, ReglagesCaract.FormatCourbe1,
                                         ReglagesCaract.UniteCourbe1)
                : particles::readOutText(c.value, ReglagesCaract.FacteurCourbe2, ReglagesCaract.FormatCourbe2,
                                         ReglagesCaract.UniteCourbe2);
        EXPECT_EQ(text, c.text) << "code " << c.code << " as function " << c.asFunction;
    }
}

TEST(TimePlotTexts, TitlesLegendAndLabelsNearZero) {
    auto e = inputs(20, 9);
    // The material name is padded to 30 characters, and the legend keeps that padding.
    e.NomMateriau = "ALUMINA" + std::string(23, ' ');
    e.DiametreParticule = 25e-6;
    e.VitesseInjection = 40.0;
    e.AlphaInjection = 90.0;
    e.BetaInjection = -20.0;
    particles::TitreCaract(e);
    EXPECT_EQ(CadreGraphe.TitreAxeY, "Q20");
    EXPECT_EQ(CadreGraphe.TitreAxeY2, "Q9");
    EXPECT_EQ(CadreGraphe.TitreAxeX, "Q1");
    EXPECT_EQ(CadreGraphe.TitreGraphe, "#####");
    EXPECT_EQ(ReglagesCaract.UniteTemps, " (µs)");
    EXPECT_EQ(CadreGraphe.LegendeGraphe,
              "Particle:  ALUMINA" + std::string(23, ' ') + " 25.µ  40m/s  90°  / -20°");
    // A graduation that misses zero by rounding shows as zero, without a sign.
    EXPECT_EQ(display::scaledGraduationLabel(-3e-11, 1000, "##0"), "0");
    EXPECT_EQ(display::scaledGraduationLabel(5e-4, 1e6, "#####"), "500");
}

TEST(TimePlotOutOfJet, OnlyAParticleThatStaysShortOfNineTenthsOfTheSprayDistance) {
    // Out of jet only below nine tenths of the distance: 0.08 is under 0.09, whereas 0.095 and
    // 0.12 are not.
    EXPECT_TRUE(particles::outOfJet(0.08, 0.1));
    EXPECT_FALSE(particles::outOfJet(0.095, 0.1));
    EXPECT_FALSE(particles::outOfJet(0.12, 0.1));
}

// A flight stopped at the safety bound of its steps never reached the substrate, yet did not leave
// the jet: it says so instead.
TEST(TimePlotOutOfJet, AFlightStoppedAtTheSafetyBoundSaysSoInstead) {
    // The first argument tells whether the flight stopped at the step bound. A particle short of
    // nine tenths with no stop is out of jet; one past it gets no notice.
    EXPECT_EQ(particles::flightEndNotice(false, 0.08, 0.1), "  OUT  OF  JET  ");
    EXPECT_EQ(particles::flightEndNotice(false, 0.095, 0.1), "");
    // The step-bound notice takes precedence even where the position alone would read "out of
    // jet".
    EXPECT_EQ(particles::flightEndNotice(true, 0.08, 0.1), "  STEP  LIMIT  REACHED  ");
}

// A history of n steps, step i at time (i - 1) µs, quantity q = 1000 i + q beyond time.
particles::ParticleHistory history(int n) {
    particles::ParticleHistory h;
    for (int i = 1; i <= n; ++i) {
        particles::StepQuantities s{};
        // Quantity 1 is time, so step i sits at (i - 1) µs.
        s[1] = (i - 1) * 1e-6;
        for (int q = 2; q <= particles::kStepQuantities; ++q)
            s[static_cast<std::size_t>(q)] = 1000.0 * i + q;
        h.Pas.push_back(s);
    }
    return h;
}

TEST(TimePlotCurves, EveryStepOfTheHistoryForBothCodes) {
    const auto h = history(4);
    particles::CourbesCaractRecord c;
    // Code 21 is a real quantity; 99 is outside 1..21.
    particles::loadTimePlotCurves(c, &h, 21, 99);
    ASSERT_EQ(c.NbPasCaract, 4);
    // The curves are indexed from 1, so 4 steps fill 5 slots and slot 0 goes unused.
    ASSERT_EQ(c.TempsCaract.size(), 5u);
    EXPECT_EQ(c.TempsCaract[4], 3e-6);
    // Step 1 of quantity 21 holds 1000 × 1 + 21.
    EXPECT_EQ(c.Y1Caract[1], 1021.0);
    // Step 3 of axial position (code 2) holds 3000 + 2.
    EXPECT_EQ(c.Y2Caract[3], 3002.0) << "a code outside 1..21 reads axial position for function 2";
    // A null history leaves zero steps and only the unused slot 0.
    particles::loadTimePlotCurves(c, nullptr, 4, 2);
    EXPECT_EQ(c.NbPasCaract, 0);
    EXPECT_EQ(c.Y1Caract.size(), 1u) << "no history: the previous curves are dropped";
}

TEST(TimePlotReadOut, TheStepAtOrBeforeThePointerStrictlyBetweenTwoTimes) {
    const auto h = history(4); // times 0, 1, 2, 3 µs
    particles::CourbesCaractRecord c;
    particles::loadTimePlotCurves(c, &h, 4, 2);
    struct Case {
        double X;
        std::int32_t step;
    };
    // Step k is returned only when the pointer lies strictly between the times of steps k and k +
    // 1. A pointer exactly on a recorded time (0 or 1 µs), before the first step or at or after
    // the last gives 0.
    for (const Case k : {Case{0.5e-6, 1}, Case{1.5e-6, 2}, Case{2.999e-6, 3}, Case{1e-6, 0}, Case{0.0, 0},
                         Case{-1e-6, 0}, Case{3e-6, 0}, Case{9e-6, 0}})
        EXPECT_EQ(particles::stepUnderPointer(c, k.X), k.step) << k.X;
    const auto one = history(1);
    particles::loadTimePlotCurves(c, &one, 4, 2);
    // A single step has no interval after it, so no pointer position finds a step.
    EXPECT_EQ(particles::stepUnderPointer(c, 0.5e-6), 0);
}

} // namespace
