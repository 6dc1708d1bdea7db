#pragma once
// The colour-scale dialog's settings and what they make of the shared colour table: a scheme sets
// the key colours and their mix, a mix combines three to five key colours into a ramp of 2 to 200
// levels. The dialog holds these settings in its controls; everything computed from them is here.

#include "display/Palette.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace display {

// Packed colours: red + 256 × green + 65536 × blue, each component 0..255.
constexpr std::int32_t rgbColour(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}
constexpr int redOf(std::int32_t colour) {
    return colour & 0xFF;
}
constexpr int greenOf(std::int32_t colour) {
    return (colour >> 8) & 0xFF;
}
constexpr int blueOf(std::int32_t colour) {
    return (colour >> 16) & 0xFF;
}

// The entries of the scheme list, in list order.
enum ColourScheme : int { kRainbow = 0, kFiery = 1, kEarth = 2, kMarine = 3 };
inline constexpr std::array<const char*, 4> kColourSchemeNames{"Rainbow", "Fiery", "Earth", "Marine"};

// The entries of the mix list, in list order; kNoMix while the list has no selection.
enum ColourMix : int {
    kNoMix = -1,
    k2ColorLinear = 0,
    k3ColorLinear = 1,
    k3ColorAutomaticMix = 2,
    k3ColorManualMix = 3,
};
inline constexpr std::array<const char*, 4> kColourMixNames{"2 Color Linear", "3 Color Linear",
                                                            "3 Color Automatic Mix", "3 Color Manual Mix"};

// The key colours, by button: first, middle and last colour, then the two blend colours.
enum KeyColour : int { kFirstColour = 0, kMiddleColour, kLastColour, kFirstBlend, kSecondBlend };
inline constexpr int kKeyColours = 5;

inline constexpr std::int16_t kDefaultLevels = 100; // what a scheme and a refused level count give
inline constexpr std::int16_t kMinLevels = 2;
inline constexpr std::int16_t kMaxLevels = 200;

struct ColourScaleSettings {
    int mix = kNoMix;                                   // ColourMix
    std::array<std::int32_t, kKeyColours> keyColours{}; // packed, by KeyColour
    std::string levels;                                 // the level count as typed
};

// A scheme: the level count back to 100, its key colours and its mix (applyMix), in the order
// that leaves all five colours of the "Fiery" and "Earth" schemes standing.
void applyScheme(ColourScaleSettings& s, int scheme);

// A mix chosen: the manual mix starts its blend colours where the automatic mix puts them (the
// channel-wise maximum of the first and middle colour, and of the middle and last colour).
void applyMix(ColourScaleSettings& s, int mix);

// Swaps the first and last colour and the two blend colours; twice restores them.
void invertKeyColours(ColourScaleSettings& s);

// The key-colour buttons a mix shows.
std::array<bool, kKeyColours> keyColoursShown(int mix);

// The level count of the settings, 2..200. A text that is not a number, or whose number rounds
// (halves to even) outside 2..200, is replaced by "100" in `s`.
std::int16_t levelCount(ColourScaleSettings& s);

// Builds entries 1..n of the table's red, green and blue components from the settings, n being
// levelCount(s) (which may correct the text), and returns n. Entries above n keep their colours;
// with no mix selected nothing is written. The count in use, NbCouleurs, is not changed.
std::int16_t buildPalette(ColourScaleSettings& s, PaletteRecord& palette = Palette);

// The value of a text read as a hexadecimal number ("FF" gives 255); 0 when the text is empty or
// holds anything but hexadecimal digits. Eight digits at most, read as a 32-bit signed number.
std::int32_t HextoDecimal(std::string_view text);

} // namespace display
