#pragma once
// The fixed colour scale of trajectory points, by the particle's temperature step: blue through
// purple and red to yellow.

#include <cstdint>

namespace display {

inline constexpr std::int16_t kColourScaleSteps = 18; // steps of the scale, numbered from 1

// The packed colour (red + 256 × green + 65536 × blue) of step 1..18; 0 (black) for any other.
std::int32_t CouleurEchelle(std::int16_t step);

} // namespace display
