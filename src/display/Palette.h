#pragma once
// The colour table shared by the colour maps of the results window and the coating analysis: up
// to 200 colours, entry 1 for a map's lowest value and entry NbCouleurs for its highest.

#include <array>
#include <cstdint>

namespace display {

inline constexpr int kMaxColours = 200;

struct PaletteRecord {
    // Components 0..255 of colour k, k = 1..kMaxColours (entry 0 unused). Entries above the last
    // count written keep older colours.
    std::array<std::int16_t, kMaxColours + 1> PaletteR{}, PaletteV{}, PaletteB{};
    std::int16_t NbCouleurs = 0; // colours in use, 2..200 once a palette has been built
};

extern PaletteRecord Palette;

} // namespace display
