#include "ui/Text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

std::string written(double value) {
    char buffer[ui::kMaxCStrLength];
    return std::string(buffer, ui::writeCStr(buffer, value));
}

// CStr is the reference: the quick road must give its text to the last character.
TEST(WriteCStr, GivesCStrsTextAtTheEdgesOfItsQuickRoad) {
    const double kInf = std::numeric_limits<double>::infinity();
    const double cases[] = {
        0.0, -0.0, 1.0, -1.0, 0.5, 10.0, 120.0, 1234.5, 0.1 + 0.2, 2.0 / 3,
        // the ends of the plain notation and the Doubles beside them
        1e-4, std::nextafter(1e-4, 0.0), std::nextafter(1e-4, 1.0), 9.999999999999995e-5, 1e15,
        std::nextafter(1e15, 0.0), 999999999999999.4, 999999999999999.5, 1e14, std::nextafter(1e14, 0.0),
        // halfway between two 15-digit texts: to the even one
        100000000000000.5, 100000000000001.5, 123456789012345.5,
        // nines that carry into a new leading digit
        9.999999999999999, 0.0009999999999999999, 99999.99999999999,
        // the exponent form, down to the end of the quick road
        1e-5, -1.23e-5, 9.999999999999999e-6, 1.5e-7, 1e-12, std::nextafter(1e-12, 0.0), 1.000000000000005e-9,
        // beyond it
        1e-13, 1.5e16, 1e300, 5e-324, std::nan(""), kInf, -kInf};
    for (const double value : cases) {
        EXPECT_EQ(written(value), ui::CStr(value)) << value;
        EXPECT_EQ(written(-value), ui::CStr(-value)) << -value;
    }
}

TEST(WriteCStr, GivesCStrsTextForAnyDouble) {
    std::mt19937_64 random(20061213);
    std::uniform_real_distribution<double> exponent(-14.0, 17.0);
    for (int i = 0; i < 100000; ++i) {
        const double spread = std::pow(10.0, exponent(random));
        const double anyBits = std::bit_cast<double>(random());
        for (const double value : {spread, -spread, anyBits}) {
            const std::string expected = ui::CStr(value);
            ASSERT_EQ(written(value), expected) << value;
        }
    }
}

} // namespace
