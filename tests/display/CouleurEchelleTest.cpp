/*
 * Checks CouleurEchelle, which turns a colour-scale step into a packed colour. The steps of the
 * table give fixed colours, some built with rgbColour, and every other step number, including 0,
 * negatives and the int16 extremes, gives 0. Across steps 1 to kColourScaleSteps, red and green
 * never fall and blue never rises.
 */
#include "display/CouleurEchelle.h"
#include "display/PaletteBuilding.h"

#include <gtest/gtest.h>

namespace {

using display::CouleurEchelle;
using display::rgbColour;

TEST(CouleurEchelle, StepsGiveTheirColoursAndAnyOtherNumberBlack) {
    const struct {
        std::int16_t step;
        std::int32_t colour;
    } cases[] = {
        {1, 16711680}, // pure blue
        {2, rgbColour(3, 0, 225)},
        {7, rgbColour(75, 3, 100)},
        {10, rgbColour(200, 25, 25)},
        {13, rgbColour(255, 100, 3)},
        {17, rgbColour(255, 225, 0)},
        {18, 65535}, // yellow
        {0, 0},
        {-1, 0},
        {19, 0},
        {32767, 0},
        {-32768, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CouleurEchelle(c.step), c.colour) << c.step;
}

// Hotter steps never lose red nor gain blue, which a transposed entry of the table would break.
TEST(CouleurEchelle, RunsFromBlueToRedAndYellow) {
    // Compares each step with the one before, from step 2 upward, so every neighbouring pair in
    // the table is checked once.
    for (std::int16_t step = 2; step <= display::kColourScaleSteps; ++step) {
        const std::int32_t before = CouleurEchelle(static_cast<std::int16_t>(step - 1));
        const std::int32_t colour = CouleurEchelle(step);
        EXPECT_GE(display::redOf(colour), display::redOf(before)) << step;
        EXPECT_GE(display::greenOf(colour), display::greenOf(before)) << step;
        EXPECT_LE(display::blueOf(colour), display::blueOf(before)) << step;
    }
}

} // namespace
