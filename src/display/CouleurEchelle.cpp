/*
 * Maps a colour-scale step from 1 to kColourScaleSteps to a packed colour by table lookup, with
 * red in the low byte, then green, then blue; a step out of range gives 0.
 */
#include "display/CouleurEchelle.h"

#include <array>

namespace display {

namespace {

struct Rgb {
    std::int32_t red, green, blue;
};

// The steps follow no single formula: the table is the scale.
constexpr std::array<Rgb, kColourScaleSteps> kScaleColours{{
    {0, 0, 255},
    {3, 0, 225},
    {6, 0, 200},
    {12, 0, 175},
    {25, 0, 150},
    {50, 0, 125},
    {75, 3, 100},
    {100, 6, 75},
    {150, 12, 50},
    {200, 25, 25},
    {225, 50, 12},
    {255, 75, 6},
    {255, 100, 3},
    {255, 150, 0},
    {255, 175, 0},
    {255, 200, 0},
    {255, 225, 0},
    {255, 255, 0},
}};

} // namespace

std::int32_t CouleurEchelle(std::int16_t step) {
    if (step < 1 || step > kColourScaleSteps) return 0;
    const Rgb& c = kScaleColours[static_cast<std::size_t>(step - 1)];
    // Step 1, (0, 0, 255), packs to 16711680; step 18, (255, 255, 0), packs to 65535.
    return c.red + 256 * c.green + 65536 * c.blue;
}

} // namespace display
