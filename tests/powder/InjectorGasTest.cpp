#include "powder/InjectorGas.h"

#include "support/ScriptedServices.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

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

// A pair whose carrier gas would pass the fastest injector is refused, the velocity it would give
// told by a number above the bound, however little it passes it; nothing changes.
TEST(InjectorGas, AVelocityPastTheBoundIsToldAboveIt) {
    // The flow that gives a 1-mm injector 1000 m/s, and flows just above it.
    const double atBound = 1000.0 * 0.001 * 0.001 * 3.141592 * 60 / (4 * 0.001);
    double justPast = atBound;
    while (!(powder::carrierGasVelocity(justPast, 1.0) > powder::kCarrierGasVelocityMax))
        justPast = std::nextafter(justPast, 1e9);
    const struct {
        double flow; // NL/min, for a 1-mm injector
        const char* why;
    } cases[] = {
        {justPast, "the first flow past the bound"},
        {atBound * 1.0003, "3 parts in 10000 past it"},
        {atBound * 2, "twice the bound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        testsupport::ScriptedServices services;
        powder::DescriptionPoudreRecord d;
        d.DiamInjecteur = 1.5;
        EXPECT_THROW(powder::applyInjectorEntry("1", ui::roundTripNumber(c.flow), d), ui::OperationAbandoned);
        EXPECT_EQ(d.DiamInjecteur, 1.5);
        ASSERT_EQ(services.messages.size(), 1u);
        const std::string& said = services.messages[0].prompt;
        const std::size_t at = said.find("would blow its gas at ");
        ASSERT_NE(at, std::string::npos) << said;
        const std::string velocity = said.substr(at + 22, said.find(" m/s", at) - at - 22);
        EXPECT_GT(ui::Val(velocity), powder::kCarrierGasVelocityMax) << said;
        EXPECT_NE(said.find("no injector exceeds 1000 m/s"), std::string::npos) << said;
    }
}

} // namespace
