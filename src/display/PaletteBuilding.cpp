/*
 * Turns the colour-scale dialog's settings into entries of a PaletteRecord. applyScheme and
 * applyMix fill the key colours. buildPalette then reads the level count through levelCount, which
 * may rewrite the typed text, and picks a ramp by mix. Both ramps write through segment, one
 * straight run between two colours at a time.
 */
#include "display/PaletteBuilding.h"

#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace display {

namespace {

using KeyColours = std::array<std::int32_t, kKeyColours>;

// Each channel takes the larger of its two values, so blue (0,0,255) and green (0,255,0) give
// (0,255,255).
std::int32_t channelMax(std::int32_t a, std::int32_t b) {
    return rgbColour(std::max(redOf(a), redOf(b)), std::max(greenOf(a), greenOf(b)),
                     std::max(blueOf(a), blueOf(b)));
}

// Entries first..last of a ramp segment that starts `offset` steps past colour `from` and moves
// towards colour `to` in `steps` steps: entry k is from + (to - from) × (k - first + offset) / steps,
// each channel rounded half to even. The quotient of two exact integers, so that a level lying
// halfway between two whole components rounds the same way every time.
void segment(PaletteRecord& p, int first, int last, int offset, std::int32_t from, std::int32_t to,
             int steps) {
    // From 0 to 255 in 2 steps, step 1 gives 127.5, which rounds to the even 128.
    const auto channel = [steps](int a, int b, int k) {
        return static_cast<std::int16_t>(ui::roundHalfEven(a + static_cast<double>((b - a) * k) / steps));
    };
    for (int k = first; k <= last; ++k) {
        // With offset 0 the run starts on `from`. No caller here lets a run reach `to`, since each
        // passes a `steps` larger than the run's last step.
        const int step = k - first + offset;
        p.PaletteR[k] = channel(redOf(from), redOf(to), step);
        p.PaletteV[k] = channel(greenOf(from), greenOf(to), step);
        p.PaletteB[k] = channel(blueOf(from), blueOf(to), step);
    }
}

// Two halves: the first starts on C1, the second one step past C2; neither reaches its end.
void linearRamp(PaletteRecord& p, int n, std::int32_t c1, std::int32_t c2, std::int32_t c3) {
    // With n = 100: h = 50. Entries 1..50 run from C1 over steps 0..49 of 51, and entries 51..100
    // from C2 over steps 1..50 of 51, so neither C2 nor C3 itself appears.
    const int h = n / 2;
    segment(p, 1, h, 0, c1, c2, h + 1);
    segment(p, h + 1, n, 1, c2, c3, n - h + 1);
}

// Four quarters through the blend colours; only the first starts on its key colour.
void blendedRamp(PaletteRecord& p, int n, const KeyColours& c) {
    // With n = 100 there are four runs of 25 entries, each over 26 steps. With n = 2, q = 0 and t
    // = 1 empty the first and third runs: entry 1 lies halfway from the first blend to the middle
    // colour, and entry 2 halfway from the second blend to the last colour.
    const int h = n / 2;
    const int q = h / 2;
    const int t = h + (n - h) / 2;
    segment(p, 1, q, 0, c[kFirstColour], c[kFirstBlend], q + 1);
    segment(p, q + 1, h, 1, c[kFirstBlend], c[kMiddleColour], h - q + 1);
    segment(p, h + 1, t, 1, c[kMiddleColour], c[kSecondBlend], t - h + 1);
    segment(p, t + 1, n, 1, c[kSecondBlend], c[kLastColour], n - t + 1);
}

} // namespace

void applyScheme(ColourScaleSettings& s, int scheme) {
    s.levels = std::to_string(kDefaultLevels);
    auto& c = s.keyColours;
    switch (scheme) {
    case kRainbow:
        c[kFirstColour] = rgbColour(0, 0, 255);
        c[kMiddleColour] = rgbColour(0, 255, 0);
        c[kLastColour] = rgbColour(255, 0, 0);
        applyMix(s, k3ColorAutomaticMix);
        break;
    case kFiery:
        // applyMix derives blends from the old colours first; the full assignment after it then
        // overwrites all five.
        applyMix(s, k3ColorManualMix);
        c = {rgbColour(255, 255, 0), rgbColour(255, 0, 255), rgbColour(0, 255, 255), rgbColour(255, 0, 0),
             rgbColour(0, 0, 255)};
        break;
    case kEarth:
        applyMix(s, k3ColorManualMix);
        c = {rgbColour(0, 0, 128), rgbColour(0, 128, 0), rgbColour(255, 255, 0), rgbColour(0, 255, 255),
             rgbColour(128, 64, 64)};
        break;
    case kMarine:
        applyMix(s, k3ColorLinear);
        c[kFirstColour] = rgbColour(128, 128, 255);
        c[kMiddleColour] = rgbColour(0, 100, 100);
        c[kLastColour] = rgbColour(255, 255, 128);
        break;
    default:
        break;
    }
}

void applyMix(ColourScaleSettings& s, int mix) {
    s.mix = mix;
    // Only the manual mix writes colours. Choosing it again replaces blend colours picked by hand
    // with the maxima of the current first, middle and last colours.
    if (mix != k3ColorManualMix) return;
    auto& c = s.keyColours;
    c[kFirstBlend] = channelMax(c[kFirstColour], c[kMiddleColour]);
    c[kSecondBlend] = channelMax(c[kMiddleColour], c[kLastColour]);
}

void invertKeyColours(ColourScaleSettings& s) {
    std::swap(s.keyColours[kFirstColour], s.keyColours[kLastColour]);
    std::swap(s.keyColours[kFirstBlend], s.keyColours[kSecondBlend]);
}

std::array<bool, kKeyColours> keyColoursShown(int mix) {
    switch (mix) {
    case k2ColorLinear:
        return {true, false, true, false, false};
    case k3ColorManualMix:
        return {true, true, true, true, true};
    default:
        return {true, true, true, false, false};
    }
}

std::int16_t levelCount(ColourScaleSettings& s) {
    std::size_t used = 0;
    const std::optional<double> typed = ui::parseLeadingNumber(s.levels, used);
    // Only spaces may follow the number: with "12x" the text is not whole, n becomes 0, and 0 is
    // below the range. Halves round to even, so "2.5" gives 2 and "200.5" gives 200, while "201"
    // is refused.
    const bool wholeText = typed && s.levels.find_first_not_of(' ', used) == std::string::npos;
    const double n = wholeText ? ui::roundHalfEven(*typed) : 0.0;
    if (n >= kMinLevels && n <= kMaxLevels) return static_cast<std::int16_t>(n);
    s.levels = std::to_string(kDefaultLevels);
    return kDefaultLevels;
}

std::int16_t buildPalette(ColourScaleSettings& s, PaletteRecord& palette) {
    const std::int16_t n = levelCount(s);
    const KeyColours& c = s.keyColours;
    switch (s.mix) {
    case k2ColorLinear: {
        // The middle button is hidden in this mode: the ramp passes halfway between its ends.
        const std::int32_t first = c[kFirstColour], last = c[kLastColour];
        // Halfway between blue (0,0,255) and red (255,0,0) is (127.5,0,127.5), rounded to
        // (128,0,128).
        const auto half = [](int a, int b) { return static_cast<int>(ui::roundHalfEven((a + b) / 2.0)); };
        const std::int32_t middle =
            rgbColour(half(redOf(first), redOf(last)), half(greenOf(first), greenOf(last)),
                      half(blueOf(first), blueOf(last)));
        linearRamp(palette, n, first, middle, last);
        break;
    }
    case k3ColorLinear:
        linearRamp(palette, n, c[kFirstColour], c[kMiddleColour], c[kLastColour]);
        break;
    case k3ColorAutomaticMix: {
        // A copy, so the blend colours stored in the settings stay as they were.
        KeyColours automatic = c;
        automatic[kFirstBlend] = channelMax(c[kFirstColour], c[kMiddleColour]);
        automatic[kSecondBlend] = channelMax(c[kMiddleColour], c[kLastColour]);
        blendedRamp(palette, n, automatic);
        break;
    }
    case k3ColorManualMix:
        blendedRamp(palette, n, c);
        break;
    // kNoMix or an unknown mix writes nothing, but n and any correction of the level text still
    // come back.
    default:
        break;
    }
    return n;
}

std::int32_t HextoDecimal(std::string_view text) {
    // Eight hexadecimal digits fill 32 bits exactly, so the unsigned sum cannot overflow.
    if (text.empty() || text.size() > 8) return 0;
    std::uint32_t value = 0;
    for (const char ch : text) {
        int digit;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else if (ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else
            return 0;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

} // namespace display
