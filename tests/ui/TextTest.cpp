/*
 * Checks the text helpers of `ui` against fixed tables of inputs and expected results, compared
 * exactly. `Val` reads the leading number of a string, and `CStr` and `Str` write a double in a
 * general form. `roundTripNumber` and `exactNumber` write digits that `Val` reads back to the same
 * double, and `Format` applies display patterns. The last two tests check `roundHalfEven` and the
 * clamping integer conversions built on it.
 */
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace {

// The expected value for texts whose exponent overflows a double, such as "1e400".
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Val, ReadsTheLeadingNumber) {
    // Reading stops at the first character that cannot extend the number. "1E" and "1E+" have no
    // exponent digits, so only the "1" counts. A text with no digits gives 0. An exponent that
    // underflows gives 0, and one that overflows gives ±infinity. The 20-digit mantissa, more than
    // a double holds, must still give the double nearest its exact value.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"  7.5 %", 7.5},
        {".05", 0.05},
        {"-.5", -0.5},
        {"1E-05", 1e-5},
        {"+3", 3},
        {"12abc", 12},
        {"1e3", 1000},
        {"1E", 1},
        {"1E+", 1},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"1.2.3", 1.2},
        {"\t42", 42},
        {"5.", 5},
        {"1 2", 1},
        {"-0.25e2x", -25},
        {"1200 - 1500", 1200},
        {"3253.15", 3253.15},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e-400", 0},
        {"0.0001e-400", 0},
        {"12345678901234567890e-10", 1234567890.1234567890},
    };
    // EXPECT_EQ compares doubles exactly, so "3253.15" must give the very double the literal
    // 3253.15 names; the quoted text in a failure shows which row it was.
    for (const auto& c : cases)
        EXPECT_EQ(ui::Val(c.text), c.value) << '"' << c.text << '"';
}

// The count includes the leading spaces: 2 spaces plus the 6 characters of "1.5E+3" give 8. With
// no number the result is 0, and `used` starts at 99 to show that it is written as 0.
TEST(Val, ReportsTheCharactersItTook) {
    std::size_t used = 99;
    EXPECT_EQ(ui::parseLeadingNumber("  1.5E+3 deg", used), 1500.0);
    EXPECT_EQ(used, 8u);
    EXPECT_FALSE(ui::parseLeadingNumber("  deg", used));
    EXPECT_EQ(used, 0u);
}

TEST(CStr, GeneralNumberForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1, "-1"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {0.1 + 0.2, ".3"},
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {0.0001, ".0001"},
        {0.000123, ".000123"},
        {0.00001, "1E-05"},
        {-0.0000123, "-1.23E-05"},
        {123456789012345, "123456789012345"},
        {1e15, "1E+15"},
        {999999999999999.9, "1E+15"},
        {1.5e16, "1.5E+16"},
        {123456789012345678901.0, "1.23456789012346E+20"},
        {1e100, "1E+100"},
        {-1e-100, "-1E-100"},
        {3253.15, "3253.15"},
        {19900, "19900"},
        {std::nan(""), "NaN"},
        {kInf, "Inf"},
        {-kInf, "-Inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::CStr(c.value), c.text) << c.value;
    // `Str` puts a space where a non-negative value would have its minus sign.
    EXPECT_EQ(ui::Str(3), " 3");
    EXPECT_EQ(ui::Str(-3), "-3");
    EXPECT_EQ(ui::Str(0.5), " .5");
    EXPECT_EQ(ui::Str(0), " 0");
}

// The same layout as `CStr`, but with as many digits as reading back needs: 0.1 + 0.2 needs 17,
// ".30000000000000004", where `CStr` gives ".3".
TEST(RoundTripNumber, LooksLikeCStrWithTheDigitsTheValueNeeds) {
    EXPECT_EQ(ui::roundTripNumber(0.1), ".1");
    EXPECT_EQ(ui::roundTripNumber(0.1 + 0.2), ".30000000000000004");
    EXPECT_EQ(ui::roundTripNumber(1e-5), "1E-05");
    EXPECT_EQ(ui::roundTripNumber(-2.5), "-2.5");
    EXPECT_EQ(ui::roundTripNumber(1e300), "1E+300");
    EXPECT_EQ(ui::roundTripNumber(123456789012345678.0), "1.2345678901234568E+17");
    EXPECT_EQ(ui::roundTripNumber(5e-324), "5E-324");
}

// Random 64-bit patterns taken as doubles reach every exponent, subnormals included. The fixed
// seed makes a failure repeat. NaN and infinities are skipped because NaN never compares equal.
// ASSERT stops at the first mismatch.
TEST(RoundTripNumber, ValReadsEveryDoubleBackExactly) {
    std::mt19937_64 bits(20060101);
    for (int i = 0; i < 20000; ++i) {
        const double x = std::bit_cast<double>(bits());
        if (!std::isfinite(x)) continue;
        ASSERT_EQ(ui::Val(ui::roundTripNumber(x)), x) << ui::roundTripNumber(x);
    }
    // Negated, so the sign is written and read back too, down to the smallest normal double and up
    // to the largest finite one.
    for (double x : {0.1, 1.0 / 3, 299792458.0, 2.2250738585072014e-308, 1.7976931348623157e308})
        EXPECT_EQ(ui::Val(ui::roundTripNumber(-x)), -x);
}

// CStr's text where it names the value itself, more digits where it would name a neighbour (a bound
// the value lies just past).
TEST(ExactNumber, NamesTheValueNotItsNeighbour) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1e-300, "1E-300"},
        {std::nextafter(1e-300, 0.0), "9.999999999999999E-301"},
        {std::nextafter(29900.0, 1e9), "29900.000000000004"},
        {std::nextafter(1e30, 1e300), "1.0000000000000002E+30"},
        {5e-324, "4.94065645841247E-324"}, // CStr's 15 digits read back as the smallest Double
        {0.1, ".1"},
        {-2.5, "-2.5"},
        {0.0, "0"},
        {std::numeric_limits<double>::infinity(), "Inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::exactNumber(c.value), c.text);
        // Only finite values are read back; the Inf row checks its text alone.
        if (std::isfinite(c.value)) {
            EXPECT_EQ(ui::Val(ui::exactNumber(c.value)), c.value) << c.text;
        }
    }
}

// One row per pattern shape the program's windows, files and charts use.
TEST(Format, DisplayPatterns) {
    // "#" is a digit slot that prints nothing when it is not needed, and "0" is a slot that always
    // prints. Text outside the slots is copied as it stands. In an exponent the count of "0"s sets
    // its least width: 12345 with "0.00E+0#" gives 1.23E+04, while "E+0" gives 1.23E+4. "E-"
    // writes a sign only for a negative exponent: 12345 with "0.000e-0" gives "1.235e4".
    const struct {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        // "#" before and after the point
        {25.98, "###.##", "25.98"},
        {25.975, "###.##", "25.98"},
        {100, "###.##", "100."},
        {0.5, "#.##", ".5"},
        {0, "#.##", "."},
        {-3.14159, "###.##", "-3.14"},
        {1234.5678, "######.##", "1234.57"},
        {0.12345, "####.####", ".1235"},
        {3.25, "#.####", "3.25"},
        {7.25, "##.#", "7.3"},
        // only "#": nothing for 0, every digit of a long integer part
        {0, "####", ""},
        {14628.4, "######", "14628"},
        {14628.4, "###", "14628"},
        {300, "#####", "300"},
        {12345678, "########", "12345678"},
        // leading "0"s
        {5, "00", "05"},
        {123, "00", "123"},
        {7, "000", "007"},
        {5, "###00", "05"},
        {12345.6, "###00", "12346"},
        {9, "##000", "009"},
        {0, "####0", "0"},
        {3, "###000", "003"},
        {0, "##0", "0"},
        {4, "#0", "4"},
        {3.14159, "000.00", "003.14"},
        {3, "#000.00", "003.00"},
        {1234.5, "####000.00", "1234.50"},
        {1363, "#####00.00", "1363.00"},
        {2.5, "00.0", "02.5"},
        // decimals: "0" always, "#" only when significant
        {0.021, "0.0000", "0.0210"},
        {1.005, "0.00", "1.01"},
        {2, "0.0##", "2.0"},
        {1.5, "0.0##", "1.5"},
        {1.23456, "0.0##", "1.235"},
        {3, "##0.0#", "3.0"},
        {3.14159, "##0.0#", "3.14"},
        {45, "##0.##", "45."},
        {0.5, "###.0", ".5"},
        {0.5, "###.0#", ".5"},
        {0.00124693, "0.#####", "0.00125"},
        {0.00124693, "#0.#####", "0.00125"},
        {0.0254, "#0.###", "0.025"},
        {7, "###0.#", "7."},
        // rounding half away from zero, and the sign of what rounds to zero
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.5, "0", "1"},
        {-0.4, "0", "0"},
        {-0.001, "0.00", "0.00"},
        {0.0049, "0.00", "0.00"},
        {999.996, "0.00", "1000.00"},
        {1e20, "0", "100000000000000000000"},
        // literals around the number
        {45, "##0 deg", "45 deg"},
        {-45, "##0 deg", "-45 deg"},
        {300, " #####", " 300"},
        {-5, " #####", " -5"},
        {0.0254, " #0.00###", " 0.0254"},
        {2, "_00_", "_02_"},
        {123, "_00_", "_123_"},
        {25, "   ###.0##  \u00b5", "   25.0  \u00b5"},
        {500, "      ######", "      500"},
        {12, "        ###### / ", "        12 / "},
        {0.5, "0.00 (kg/m.s)", "0.50 (kg/m.s)"},
        {300, " ##### (K)", " 300 (K)"},
        // exponents
        {12345, "0.00E+0#", "1.23E+04"},
        {-12345, "0.00E+0#", "-1.23E+04"},
        {0.021, "0.00E+0#", "2.10E-02"},
        {0, "0.00E+0#", "0.00E+00"},
        {1e100, "0.00E+0#", "1.00E+100"},
        {12345, "0.00E+0", "1.23E+4"},
        {0.021, "0.00E+00", "2.10E-02"},
        {9.999, "0.00e+0", "1.00e+1"},
        {0.000123, "0.000e-0", "1.230e-4"},
        {12345, "0.000e-0", "1.235e4"},
        {12345, "0.000e+0", "1.235e+4"},
        {0.000123, "0.00e-0", "1.23e-4"},
        {0.000123, "0.00E-0", "1.23E-4"},
        {1.5e-7, "0.0000000e-0", "1.5000000e-7"},
        {0.05, "0.0E+0", "5.0E-2"},
        {1500, "0.##E+0", "1.5E+3"},
        {1500, "0.#E+0", "1.5E+3"},
        {300, "0.0##E+00", "3.0E+02"},
        {0.0000125, "0.0##E+00", "1.25E-05"},
        {0.00125, "#.##E+##", "1.25E-3"},
        {0, "#.##E+##", "0.E+0"},
        {2.7e-8, "#.##E-##", "2.7E-8"},
        {0.00125, "#.##E-#", "1.25E-3"},
        {25, "#.#E+##", "2.5E+1"},
        {12345, "0E-0#", "1E04"},
        {0.05, "0E-0#", "5E-02"},
        {12345, "0.###E0#", "1.235E04"},
        {0.0012, "0.###E0#", "1.2E-03"},
        {0.000123, "0.000E-#0", "1.230E-4"},
        // named and degenerate patterns
        {0.021, "Scientific", "2.10E-02"},
        {0, "scientific", "0.00E+00"},
        {0.5, "", ".5"},
        {5, "abc", "abc"},
        {std::nan(""), "0.00", "NaN"},
        {-kInf, "##0 deg", "-Inf deg"},
    };
    // A failure names both the value and the pattern.
    for (const auto& c : cases)
        EXPECT_EQ(ui::Format(c.value, c.pattern), c.text) << c.value << " with \"" << c.pattern << '"';
}

TEST(Format, LabelTexts) {
    // Format's text is joined into longer labels with no padding or spaces added around it.
    EXPECT_EQ("Mean velocity flow rate at 300K is  " + ui::Format(25.98, "##0.##") + "  (m/s)",
              "Mean velocity flow rate at 300K is  25.98  (m/s)");
    EXPECT_EQ("Temperature on the nozzle exit axis is " + ui::Format(13456.7, "###00") + "(K)",
              "Temperature on the nozzle exit axis is 13457(K)");
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    // Only exact halves go to the even neighbour; 2.4999999 and 2.5000001 round to the nearer
    // integer. 4503599627370497 (2^52 + 1) is already an integer and must come back unchanged.
    // 0.49999999999999994, the largest double below one half, must give 0, where adding a half and
    // flooring would give 1.
    const struct {
        double value, rounded;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {2.4999999, 2},
        {2.5000001, 3},
        {-0.6, -1},
        {1e20, 1e20},
        {4503599627370497.0, 4503599627370497.0},
        {0.49999999999999994, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::roundHalfEven(c.value), c.rounded) << c.value;
}

TEST(RoundHalfEven, IntegerConversionsClampToTheirRange) {
    // `CInt` rounds half to even and then clamps to -32768..32767: 32767.5 ties to 32768 and is
    // clamped to 32767. NaN gives 0. `CLng` clamps in the same way to the 32-bit range.
    EXPECT_EQ(ui::CInt(2.5), 2);
    EXPECT_EQ(ui::CInt(-3.5), -4);
    EXPECT_EQ(ui::CInt(32767.4), 32767);
    EXPECT_EQ(ui::CInt(32767.5), 32767);
    EXPECT_EQ(ui::CInt(-40000), -32768);
    EXPECT_EQ(ui::CInt(std::nan("")), 0);
    EXPECT_EQ(ui::CLng(-2.5), -2);
    EXPECT_EQ(ui::CLng(100000.5), 100000);
    EXPECT_EQ(ui::CLng(3e9), 2147483647);
    EXPECT_EQ(ui::CLng(-3e9), -2147483647 - 1);
}

} // namespace
