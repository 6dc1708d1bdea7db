/*
 * Tests the material laws: GetDoubleValue turning a field into a number, foldCase lowering
 * letters, CpCalculé giving solid and liquid specific heats from a row by its "Ref Cp" code, and
 * LambdaCalculé giving conductivity by "Reflambda". Each Cp or lambda test declares a
 * ScriptedServices and then checks its recorded messages for prompt, title and style. The rows are
 * built so that each expected value can be written as the arithmetic of its coefficients.
 */
#include "materials/MaterialLaws.h"
#include "materials/CaseFolding.h"

#include "support/ScriptedServices.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using materials::FieldValue;
using materials::MaterialRow;

namespace {

// Both heats start at -1, so an output that CpCalculé never writes stays -1 instead of passing for
// a computed zero.
struct Heats {
    double CpS = -1.0;
    double CpL = -1.0;
};

// Wraps the out-parameter call so each call gets a fresh Heats with its -1 defaults.
Heats heats(const MaterialRow& row, double T) {
    Heats h;
    materials::CpCalculé(row, T, h.CpS, h.CpL);
    return h;
}

// A "K" row of 100 g/mol worked by hand: solid ranges up to 800, 1200 and 2000 K, liquid to 3000 K.
// At 500 K range 1 gives 25 + 10e-3·500 − 5e6/500² + 2e-6·500² = 30 − 20 + 0.5 = 10.5 J/(mol K),
// 105 J/(kg K); ranges 2, 3 and the liquid are constants 40, 50 and 60 J/(mol K). CpSe3 is not part
// of this law.
MaterialRow molarRow() {
    // Ts is stored as text and CpLa1 as an integer, so the law is checked on fields that are not
    // doubles.
    return {{"Ref Cp", "K"},         {"Ti", 273.15},  {"T1", 800.0},
            {"T2", 1200.0},          {"T3", 2000.0},  {"Ts", "3000"},
            {"masseMolaire", 100.0}, {"CpSa1", 25.0}, {"CpSb1", 10.0},
            {"CpSc1", -5.0},         {"CpSd1", 2.0},  {"CpSa2", 40.0},
            {"CpSa3", 50.0},         {"CpSe3", 1e9},  {"CpLa1", std::int64_t{60}}};
}

// Polynomials of rising degree over three ranges, 50 g/mol; range 1 also carries a cubic
// coefficient, which its degree leaves out.
MaterialRow polynomialRow(const char* code) {
    // Under CPH, range 1 uses a + b·T + c·T², range 2 adds d·T³ and range 3 adds e·T⁴. At 300 K
    // that gives 1 + 30 + 9 = 40 J/(mol K), and dividing by 0.05 kg/mol gives 800 J/(kg K).
    return {{"Ref Cp", code}, {"Ti", 200.0},          {"T1", 400.0},  {"T2", 600.0},  {"T3", 800.0},
            {"Ts", 5000.0},   {"masseMolaire", 50.0}, {"CpSa1", 1.0}, {"CpSb1", 0.1}, {"CpSc1", 1e-4},
            {"CpSd1", 7.0},   {"CpSa2", 2.0},         {"CpSb2", 0.0}, {"CpSc2", 0.0}, {"CpSd2", 1e-6},
            {"CpSa3", 3.0},   {"CpSe3", 1e-9},        {"CpLa1", 9.0}};
}

} // namespace

// Blank text reads as 0. For a range, the number before the separator is taken, whatever the case
// of "to", "A" or "à". Trailing letters are dropped ("12abc" gives 12), and text that does not
// start with a number gives 0.
TEST(GetDoubleValue, ReadsNumbersTextsAndRanges) {
    const struct {
        FieldValue field;
        double expected;
    } cases[] = {
        {FieldValue{}, 0.0},
        {std::string(), 0.0},
        {std::string(" "), 0.0},
        {std::string("  "), 0.0},
        {std::string("7.5"), 7.5},
        {std::int64_t{1643}, 1643.0},
        {2.2589, 2.2589},
        {std::string("1200 - 1500"), 1200.0},
        {std::string("3 to 5"), 3.0},
        {std::string("3 TO 5"), 3.0},
        {std::string("1644 A 1672"), 1644.0},
        {std::string("2300 à 2400"), 2300.0},
        {std::string("2300 À 2400"), 2300.0},
        {std::string("1E3 - 2"), 1000.0},
        {std::string("-5"), -5.0},
        {std::string("12abc"), 12.0},
        {std::string("abc - 5"), 0.0},
        {std::string("about 40"), 0.0},
        {std::string("1.5to2"), 1.5},
    };
    // The variant index is printed on failure to show which kind of FieldValue was misread.
    for (const auto& c : cases)
        EXPECT_EQ(materials::GetDoubleValue(c.field), c.expected) << testing::PrintToString(c.field.index());
}

// Upper-case letters of ASCII and Windows-1252, including Š Œ Ž Ÿ, are lowered, while × ß ÷ stay
// as they are. Letters outside that set, a truncated UTF-8 lead byte and invalid bytes are kept
// unchanged, yet an A before them still folds.
TEST(FoldCase, LowersTheLettersOfWindows1252Only) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Alumina (Al2O3)", "alumina (al2o3)"},
        {"ÀÉÎÕÜÇÑÞ", "àéîõüçñþ"},
        {"×ß÷", "×ß÷"},
        {"ŠŒŽŸ", "šœžÿ"},
        {"ĀΩЖ", "ĀΩЖ"},
        {"\xC3", "\xC3"},
        {"A\xFF\xC5", "a\xFF\xC5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(materials::foldCase(c.text), c.folded) << c.text;
}

TEST(CpCalcule, MolarLawByRangeAndItsBounds) {
    testsupport::ScriptedServices services;
    const MaterialRow row = molarRow();
    const struct {
        double T;
        double CpS, CpL;
    } cases[] = {
        {500.0, 105.0, 0.0},
        {800.0, (25.0 + 8.0 - 5e6 / 640000.0 + 1.28) / 0.1, 0.0}, // T1 itself is range 1
        {1000.0, 400.0, 0.0},
        {1500.0, 500.0, 0.0},
        {2000.0, 500.0, 0.0},
        {2500.0, 0.0, 600.0},
        {3000.0, 0.0, 600.0}, // Ts itself is liquid
        {3000.5, 0.0, 0.0},
        {273.15 - 1e-13, (25.0 + 2.7315 - 5e6 / (273.15 * 273.15) + 2e-6 * 273.15 * 273.15) / 0.1, 0.0},
    };
    for (const auto& c : cases) {
        const Heats h = heats(row, c.T);
        // The tolerance scales with the expected value, so an expected 0 must come out exactly 0.
        EXPECT_NEAR(h.CpS, c.CpS, 1e-9 * std::abs(c.CpS)) << c.T;
        EXPECT_EQ(h.CpL, c.CpL) << c.T;
    }
    // Even 1e-13 below Ti is accepted here, while the next test refuses 1e-11 below it, so the
    // lower bound allows a small margin.
    EXPECT_TRUE(services.messages.empty());
}

TEST(CpCalcule, BelowTheLowestTemperatureSaysSoAndGivesNothing) {
    testsupport::ScriptedServices services;
    MaterialRow row = molarRow();
    const Heats h = heats(row, 250.0);
    EXPECT_EQ(h.CpS, 0.0);
    EXPECT_EQ(h.CpL, 0.0);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "The initial temperature (250 K) of powder must be superior or egal to 273.15 K.");
    EXPECT_EQ(services.messages[0].title, "Specific Heat calculation");
    EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbCritical);

    // 1e-11 below Ti is past that margin, so the heat is refused with a second message.
    EXPECT_EQ(heats(row, 273.15 - 1e-11).CpS, 0.0);
    EXPECT_EQ(services.messages.size(), 2u);

    // Just past a lowest temperature whose 15 digits do not tell the two apart, the message does.
    row.set("Ti", 1234.5);
    const double T = 1234.5 - 2e-12;
    EXPECT_EQ(heats(row, T).CpS, 0.0);
    ASSERT_EQ(services.messages.size(), 3u);
    // The temperature is written with roundTripNumber, while Ti appears as plain 1234.5.
    EXPECT_EQ(services.messages[2].prompt, "The initial temperature (" + ui::roundTripNumber(T) +
                                               " K) of powder must be superior or egal to 1234.5 K.");
    EXPECT_NE(ui::roundTripNumber(T), "1234.5");
}

// The constant law returns CpSa1 and CpLa1 as they are. They are not divided by the 100 g/mol
// molar mass, and even 1 K and 250 K, below Ti, give them with no message.
TEST(CpCalcule, ConstantsHoldAtEveryTemperature) {
    testsupport::ScriptedServices services;
    MaterialRow row = molarRow();
    row.set("Ref Cp", std::string(materials::kConstantSpecificHeats));
    row.set("CpSa1", 1363.0);
    row.set("CpLa1", 1312.77);
    for (double T : {1.0, 250.0, 300.0, 1e5}) {
        const Heats h = heats(row, T);
        EXPECT_EQ(h.CpS, 1363.0) << T;
        EXPECT_EQ(h.CpL, 1312.77) << T;
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST(CpCalcule, CubicAndPolynomialLaws) {
    testsupport::ScriptedServices services;
    MaterialRow cubic = polynomialRow("D");
    cubic.set("CpSa1", 1.0);
    cubic.set("CpSb1", 2.0);
    cubic.set("CpSc1", 3.0);
    cubic.set("CpSd1", 4.0);
    cubic.set("masseMolaire", FieldValue{}); // the cubic law is per kilogram
    // Under "D" the first coefficient goes with T³ and the last is the constant: 1·300³ + 2·300² +
    // 3·300 + 4. The liquid at 1000 K (past T3) is 9·1000³.
    EXPECT_EQ(heats(cubic, 300.0).CpS, 27e6 + 18e4 + 900.0 + 4.0);
    EXPECT_EQ(heats(cubic, 1000.0).CpL, 9e9);

    const struct {
        const char* code;
        double T;
        double CpS, CpL;
    } cases[] = {
        {"CPH", 300.0, (1.0 + 30.0 + 9.0) / 0.05, 0.0},
        {"CPH", 500.0, (2.0 + 125.0) / 0.05, 0.0},
        {"CPH", 700.0, (3.0 + 1e-9 * 700.0 * 700.0 * 700.0 * 700.0) / 0.05, 0.0},
        {"CPH", 900.0, 0.0, 0.0}, // no liquid under this law
        {"", 300.0, 40.0 / 0.05, 0.0},
        {"k", 300.0, 40.0 / 0.05, 0.0}, // codes are compared case included
    };
    for (const auto& c : cases) {
        const Heats h = heats(polynomialRow(c.code), c.T);
        EXPECT_NEAR(h.CpS, c.CpS, 1e-12 * c.CpS) << c.code << " " << c.T;
        EXPECT_EQ(h.CpL, c.CpL) << c.code << " " << c.T;
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST(CpCalcule, DivisionsByZeroAreRefusedWithAMessage) {
    // The row is taken by value, so each case edits its own copy.
    const auto withMolarMass = [](MaterialRow row, FieldValue mass) {
        row.set("masseMolaire", std::move(mass));
        return row;
    };
    MaterialRow fromZero = molarRow();
    // With Ti emptied, the lower bound becomes 0 and the message changes from "superior or egal"
    // to "superior to".
    fromZero.set("Ti", FieldValue{});
    const struct {
        const char* what;
        MaterialRow row;
        double T;
        const char* message;
    } cases[] = {
        {"K, no molar mass", withMolarMass(molarRow(), FieldValue{}), 500.0,
         "The molar mass of the material is 0: its specific heat cannot be calculated."},
        {"CPH, molar mass 0", withMolarMass(polynomialRow("CPH"), 0.0), 300.0,
         "The molar mass of the material is 0: its specific heat cannot be calculated."},
        {"K from 0 K", fromZero, 0.0, "The initial temperature (0 K) of powder must be superior to 0 K."},
        {"K, no molar mass, above the law", withMolarMass(molarRow(), 0.0), 4000.0, nullptr},
    };
    for (const auto& c : cases) {
        // Each case declares its own ScriptedServices, so the message count checked below belongs
        // to that case alone.
        testsupport::ScriptedServices services;
        const Heats h = heats(c.row, c.T);
        EXPECT_EQ(h.CpS, 0.0) << c.what;
        EXPECT_EQ(h.CpL, 0.0) << c.what;
        if (!c.message) {
            EXPECT_TRUE(services.messages.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(services.messages.size(), 1u) << c.what;
        EXPECT_EQ(services.messages[0].prompt, c.message);
        EXPECT_EQ(services.messages[0].title, "Specific Heat calculation");
    }
}

// Under CPH each range is A + B·T + C·T², with ranges closing at T11, T21 and T1max inclusive. 300
// K gives 10 + 3 + 0.9, and 1500 K gives 30 − 15. The "lambda" field of 99 plays no part.
TEST(LambdaCalcule, QuadraticsByRangeAndConstants) {
    testsupport::ScriptedServices services;
    const MaterialRow quadratics = {{"Reflambda", "CPH"}, {"T1min", 273.15}, {"T11", 500.0},
                                    {"T21", 1000.0},      {"T1max", 1500.0}, {"A1", 10.0},
                                    {"B1", 0.01},         {"C1", 1e-5},      {"A2", 20.0},
                                    {"A3", 30.0},         {"B3", -0.01},     {"lambda", 99.0}};
    const struct {
        double T;
        double lambda;
    } cases[] = {
        {300.0, 10.0 + 3.0 + 0.9}, {500.0, 10.0 + 5.0 + 2.5}, {800.0, 20.0}, {1500.0, 15.0}, {1500.5, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(materials::LambdaCalculé(quadratics, c.T), c.lambda, 1e-12) << c.T;
    EXPECT_TRUE(services.messages.empty());

    // These codes return the "lambda" field even at 300 K, which is below the row's T1min of 400
    // K.
    for (const char* code : {"MatWeb", "Lambda constant"}) {
        const MaterialRow constant = {{"Reflambda", code}, {"lambda", 5.0}, {"T1min", 400.0}};
        EXPECT_EQ(materials::LambdaCalculé(constant, 300.0), 5.0) << code;
    }
    // Unknown codes, a lower-case "cph" and a row without any fields give 0 without a message.
    for (const char* code : {"", "cph", "Lambda"}) {
        const MaterialRow none = {{"Reflambda", code}, {"lambda", 5.0}};
        EXPECT_EQ(materials::LambdaCalculé(none, 300.0), 0.0) << code;
    }
    EXPECT_EQ(materials::LambdaCalculé(MaterialRow{}, 300.0), 0.0);
    EXPECT_TRUE(services.messages.empty());

    EXPECT_EQ(materials::LambdaCalculé(quadratics, 250.0), 0.0);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "The initial temperature (250 K) of powder must be superior or egal to 273.15 K.");
    // The lambda check uses the same prompt as the Cp check, with its own title.
    EXPECT_EQ(services.messages[0].title, "Lambda calculation");
}
