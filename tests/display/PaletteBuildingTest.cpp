/*
 * Tests the colour-scale code. buildPalette fills the R, V and B tables of a PaletteRecord from a
 * mix, five key colours and a typed level count, and returns the count it used. applyScheme,
 * applyMix and invertKeyColours change the settings that buildPalette later reads, and
 * HextoDecimal reads hexadecimal text. Each test builds settings through the helper, calls the
 * function under test, then compares table entries or settings fields. Table levels are indexed
 * from 1.
 */
#include "display/PaletteBuilding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace display;

// rgbColour packs three components into one 32-bit integer, and the tests compare those integers
// directly.
constexpr std::int32_t kBlue = rgbColour(0, 0, 255);
constexpr std::int32_t kGreen = rgbColour(0, 255, 0);
constexpr std::int32_t kRed = rgbColour(255, 0, 0);
constexpr std::int32_t kCyan = rgbColour(0, 255, 255);
constexpr std::int32_t kMagenta = rgbColour(255, 0, 255);
constexpr std::int32_t kYellow = rgbColour(255, 255, 0);

// One expected table entry: the level index and the three components stored at that index.
struct Entry {
    int level;
    int red, green, blue;
};

// Checks only the listed levels, so a case can pin ramp ends and segment boundaries without
// spelling out every level. The case name and level in each message tell which entry failed.
void expectEntries(const PaletteRecord& p, const std::vector<Entry>& entries, const std::string& name) {
    for (const Entry& e : entries) {
        EXPECT_EQ(p.PaletteR[e.level], e.red) << name << " level " << e.level;
        EXPECT_EQ(p.PaletteV[e.level], e.green) << name << " level " << e.level;
        EXPECT_EQ(p.PaletteB[e.level], e.blue) << name << " level " << e.level;
    }
}

// Relies on the aggregate field order of the settings: mix, key colours, then level text.
ColourScaleSettings settings(int mix, std::array<std::int32_t, kKeyColours> colours, const char* levels) {
    return {mix, colours, levels};
}

// With 100 levels over four segments of 25, each segment starts on a key colour and ends one step
// short of the next. For example, Fiery inverted runs from cyan at level 1 to (0, 20, 255) at 25,
// then (10, 0, 255) at 26.
TEST(BuildPalette, RampsOfEachMix) {
    const struct {
        const char* name;
        ColourScaleSettings settings;
        int levels;
        std::vector<Entry> entries;
    } cases[] = {
        {"start-up: Fiery inverted",
         settings(k3ColorManualMix, {kCyan, kMagenta, kYellow, kBlue, kRed}, "100"),
         100,
         {{1, 0, 255, 255},
          {2, 0, 245, 255},
          {25, 0, 20, 255},
          {26, 10, 0, 255},
          {50, 245, 0, 255},
          {51, 255, 0, 245},
          {75, 255, 0, 10},
          {76, 255, 10, 0},
          {100, 255, 245, 0}}},
        // The blend buttons play no part in the automatic mix.
        {"Rainbow",
         settings(k3ColorAutomaticMix, {kBlue, kGreen, kRed, kMagenta, kMagenta}, "100"),
         100,
         {{1, 0, 0, 255},
          {25, 0, 235, 255},
          {26, 0, 255, 245},
          {50, 0, 255, 10},
          {51, 10, 255, 0},
          {75, 245, 255, 0},
          {76, 255, 245, 0},
          {100, 255, 10, 0}}},
        // The hidden middle button plays no part: the ramp passes halfway, (128, 0, 128).
        {"2 Color Linear",
         settings(k2ColorLinear, {kBlue, kGreen, kRed, 0, 0}, "10"),
         10,
         {{1, 0, 0, 255},
          {2, 21, 0, 234},
          {3, 43, 0, 213},
          {4, 64, 0, 192},
          {5, 85, 0, 170},
          {6, 149, 0, 107},
          {7, 170, 0, 85},
          {8, 192, 0, 64},
          {9, 213, 0, 43},
          {10, 234, 0, 21}}},
        {"3 Color Linear, 2 levels",
         settings(k3ColorLinear, {kBlue, kGreen, kRed, 0, 0}, "2"),
         2,
         {{1, 0, 0, 255}, {2, 128, 128, 0}}},
        // h = 1, q = 0, t = 2: the first quarter is empty.
        {"3 Color Automatic Mix, 3 levels",
         settings(k3ColorAutomaticMix, {kBlue, kGreen, kRed, 0, 0}, "3"),
         3,
         {{1, 0, 255, 128}, {2, 128, 255, 0}, {3, 255, 128, 0}}},
    };
    for (const auto& c : cases) {
        PaletteRecord p;
        // Set before the build and checked after it, so buildPalette must leave the colour count
        // unchanged whatever the mix.
        p.NbCouleurs = 7;
        // Copied because buildPalette may rewrite the level text in the settings it is given.
        ColourScaleSettings s = c.settings;
        EXPECT_EQ(buildPalette(s, p), c.levels) << c.name;
        expectEntries(p, c.entries, c.name);
        EXPECT_EQ(p.NbCouleurs, 7) << c.name;
    }
}

// A count from 2 to 200 is used after rounding, with halves going to the even integer: "2.5" gives
// 2 and "3.5" gives 4. Anything else, including empty, negative, too large or partly numeric text,
// gives 100.
TEST(BuildPalette, LevelTextOutside2To200BecomesOneHundred) {
    const struct {
        const char* typed;
        int levels;
        const char* shown;
    } cases[] = {
        {"2", 2, "2"},         {"200", 200, "200"},   {"2.5", 2, "2.5"},   {"3.5", 4, "3.5"},
        {" 50 ", 50, " 50 "},  {"1", 100, "100"},     {"201", 100, "100"}, {"250", 100, "100"},
        {"-5", 100, "100"},    {"70000", 100, "100"}, {"", 100, "100"},    {"abc", 100, "100"},
        {"12abc", 100, "100"},
    };
    for (const auto& c : cases) {
        PaletteRecord p;
        ColourScaleSettings s = settings(k3ColorLinear, {kBlue, kGreen, kRed, 0, 0}, c.typed);
        EXPECT_EQ(buildPalette(s, p), c.levels) << c.typed;
        // In range, the typed text is kept exactly, spaces and fraction included. Otherwise it is
        // replaced by "100".
        EXPECT_EQ(s.levels, c.shown) << c.typed;
    }
}

TEST(BuildPalette, EntriesAboveTheLevelCountKeepTheirColours) {
    PaletteRecord p;
    ColourScaleSettings s = settings(k3ColorAutomaticMix, {kBlue, kGreen, kRed, 0, 0}, "100");
    buildPalette(s, p);
    // Copy of the 100-level table, so the 50-level build can be shown to leave levels 51 to 100 as
    // they were.
    const PaletteRecord hundred = p;
    s.levels = "50";
    buildPalette(s, p);
    EXPECT_EQ(p.PaletteR[50], 255); // the 50-level ramp ends near red
    for (int k = 51; k <= 100; ++k) {
        EXPECT_EQ(p.PaletteR[k], hundred.PaletteR[k]) << k;
        EXPECT_EQ(p.PaletteV[k], hundred.PaletteV[k]) << k;
        EXPECT_EQ(p.PaletteB[k], hundred.PaletteB[k]) << k;
    }
}

TEST(BuildPalette, WithNoMixSelectedTheTableStaysButTheLevelTextIsStillCorrected) {
    PaletteRecord p;
    // Filled with 7 so that any write by buildPalette to the red table would show.
    p.PaletteR.fill(7);
    ColourScaleSettings s = settings(kNoMix, {kBlue, kGreen, kRed, 0, 0}, "300");
    EXPECT_EQ(buildPalette(s, p), 100);
    EXPECT_EQ(s.levels, "100");
    for (int k = 1; k <= kMaxColours; ++k)
        ASSERT_EQ(p.PaletteR[k], 7) << k;
}

TEST(ApplyScheme, SetsTheLevelsTheKeyColoursAndTheMix) {
    constexpr std::int32_t kUntouched = rgbColour(1, 2, 3);
    const struct {
        int scheme;
        int mix;
        std::array<std::int32_t, kKeyColours> colours;
    } cases[] = {
        {kRainbow, k3ColorAutomaticMix, {kBlue, kGreen, kRed, kUntouched, kUntouched}},
        {kFiery, k3ColorManualMix, {kYellow, kMagenta, kCyan, kRed, kBlue}},
        {kEarth,
         k3ColorManualMix,
         {rgbColour(0, 0, 128), rgbColour(0, 128, 0), kYellow, kCyan, rgbColour(128, 64, 64)}},
        {kMarine,
         k3ColorLinear,
         {rgbColour(128, 128, 255), rgbColour(0, 100, 100), rgbColour(255, 255, 128), kUntouched,
          kUntouched}},
    };
    for (const auto& c : cases) {
        // Starts from another mix, 50 levels and cleared first three key colours, with the blend
        // slots marked as untouched. So each expected value shows what applyScheme wrote, and
        // Rainbow and Marine leave both blend slots alone.
        ColourScaleSettings s = settings(k2ColorLinear, {0, 0, 0, kUntouched, kUntouched}, "50");
        applyScheme(s, c.scheme);
        EXPECT_EQ(s.levels, "100") << kColourSchemeNames[c.scheme];
        EXPECT_EQ(s.mix, c.mix) << kColourSchemeNames[c.scheme];
        EXPECT_EQ(s.keyColours, c.colours) << kColourSchemeNames[c.scheme];
    }
}

TEST(ApplyMix, TheManualMixStartsItsBlendsWhereTheAutomaticMixPutsThem) {
    ColourScaleSettings s = settings(kNoMix, {kBlue, kGreen, kRed, 0, 0}, "100");
    applyMix(s, k3ColorAutomaticMix);
    EXPECT_EQ(s.keyColours[kFirstBlend], 0);
    // The automatic mix left the first blend at 0. Switching to the manual mix fills the blends
    // with cyan and yellow.
    applyMix(s, k3ColorManualMix);
    EXPECT_EQ(s.mix, k3ColorManualMix);
    EXPECT_EQ(s.keyColours[kFirstBlend], kCyan);
    EXPECT_EQ(s.keyColours[kSecondBlend], kYellow);

    // So the two mixes build the same table until a blend colour is changed.
    PaletteRecord manual, automatic;
    // The same settings built under each mix must give identical tables, red, green and blue
    // alike.
    buildPalette(s, manual);
    s.mix = k3ColorAutomaticMix;
    buildPalette(s, automatic);
    EXPECT_EQ(manual.PaletteR, automatic.PaletteR);
    EXPECT_EQ(manual.PaletteV, automatic.PaletteV);
    EXPECT_EQ(manual.PaletteB, automatic.PaletteB);
}

TEST(InvertKeyColours, SwapsTheEndsAndTheBlendsAndTwiceRestoresThem) {
    ColourScaleSettings s = settings(k3ColorManualMix, {kBlue, kGreen, kRed, kCyan, kYellow}, "100");
    invertKeyColours(s);
    // Inverting swaps the first and third key colours and the two blends, and keeps the middle key
    // colour.
    EXPECT_EQ(s.keyColours, (std::array<std::int32_t, kKeyColours>{kRed, kGreen, kBlue, kYellow, kCyan}));
    invertKeyColours(s);
    EXPECT_EQ(s.keyColours, (std::array<std::int32_t, kKeyColours>{kBlue, kGreen, kRed, kCyan, kYellow}));

    // The start-up settings: "Fiery", inverted.
    applyScheme(s, kFiery);
    invertKeyColours(s);
    EXPECT_EQ(s.keyColours, (std::array<std::int32_t, kKeyColours>{kCyan, kMagenta, kYellow, kBlue, kRed}));
}

TEST(HextoDecimal, ReadsHexadecimalDigitsAndGivesZeroForAnythingElse) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"FF", 255}, {"ff", 255}, {"0", 0},  {"7f", 127},      {"A", 10},        {"", 0},
        {"G1", 0},   {"-1", 0},   {" F", 0}, {"FFFFFFFF", -1}, {"123456789", 0},
    };
    // Any character outside 0-9, a-f and A-F, including a sign or a leading space, gives 0.
    // "FFFFFFFF" fills a signed 32-bit value and reads as -1, while nine digits give 0.
    for (const auto& c : cases)
        EXPECT_EQ(HextoDecimal(c.text), c.value) << c.text;
}

} // namespace
