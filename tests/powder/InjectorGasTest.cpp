#include "powder/InjectorGas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(InjectorGas, TheCarrierGasVelocityFollowsFlowAndDiameter) {
    struct Case {
        double flow, diameter, velocity; // NL/min, mm, m/s to 7 significant digits
    };
    const Case cases[] = {{5, 1.5, 47.15703}, {10, 2, 53.05166}, {0, 2, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(powder::carrierGasVelocity(c.flow, c.diameter), c.velocity, 5e-6)
            << c.flow << " " << c.diameter;
}

TEST(InjectorGas, ABoxWithoutANumberAbove0TakesItsReplacement) {
    struct Case {
        const char* text;
        const char* checked;
    };
    const Case cases[] = {{"2", "2"},        {" 0.8mm", " 0.8mm"}, {"1E-3", "1E-3"}, {"0", "1.5"},
                          {"-2", "1.5"},     {"abc", "1.5"},       {"", "1.5"},      {"1e999", "1.5"},
                          {"-1e999", "1.5"}, {".", "1.5"}};
    for (const Case& c : cases)
        EXPECT_EQ(powder::checkedInjectorText(c.text, "1.5"), c.checked) << '"' << c.text << '"';
}

// The boxes as the menu finds them: one may still hold what was typed, unchecked.
TEST(InjectorGas, ApplyingUncheckedBoxesNeverDividesByZero) {
    powder::DescriptionPoudreRecord d;
    powder::applyInjectorEntry("0", "", d);
    EXPECT_EQ(d.DiamInjecteur, 1.5);
    EXPECT_EQ(d.DebitGaz, 5);
    EXPECT_NEAR(d.VitesseGazInjecteur, 47.15703, 5e-6);
    powder::applyInjectorEntry("2", "10", d);
    EXPECT_NEAR(d.VitesseGazInjecteur, 53.05166, 5e-6);
}

} // namespace
