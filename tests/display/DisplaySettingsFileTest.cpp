/*
 * Tests how the display settings file at FichierTemp("Newtrace") is saved by EnregistreNewtrace
 * and loaded by LireNewtrace. The file holds the colour-map function, the contour sets and the
 * palette. Helper functions turn the global records into FieldLine lists that tag each field with
 * the file line holding it, so a read of a damaged file can be compared field by field against the
 * line that was damaged. Before each test the current contour sets are kept as the load defaults,
 * and loadDefaults restores them, colour map 10 and the default palette before every read.
 * Messages are recorded by scripted services.
 */
#include "display/DisplaySettingsFile.h"

#include "display/ContourSets.h"
#include "display/Palette.h"
#include "records/DisplayState.h"
#include "shell/Files.h"
#include "support/ContourSetsRig.h"
#include "support/DamagedCopies.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "support/UnreadableFile.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using display::ContourSets;
using display::Palette;

namespace {

// Binary mode keeps the \r\n line ends exactly as written, which the expected texts below spell
// out.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The file's fields, each with the line of the file that holds it and its value as a text.
struct FieldLine {
    std::string name;
    // A 1-based file line. 0 marks a field tied to no line (the unused entries, the colours beyond
    // the count), and differences() uses −1 for a field that `before` lacks.
    int line;
    std::string value;
    bool operator==(const FieldLine&) const = default;
};

// Numbers are compared as their round-trip text, so a value that reads back to the same text
// counts as unchanged.
std::string shown(double v) {
    return ui::roundTripNumber(v);
}

// The fields of set s of the records, laid out from line `first` of a file.
std::vector<FieldLine> setFields(int s, int first) {
    const auto& c = ContourSets;
    std::vector<FieldLine> out;
    const auto add = [&](const std::string& name, int offset, const std::string& value) {
        out.push_back({name, first + offset, value});
    };
    // One item per line for offsets 0–9, the four value-line coordinates together on offset 10 and
    // the validity flag on 11. The explicit levels follow one per line, so a set takes 12 +
    // NbValeursIso lines, as setStarts also counts.
    add("FonctionIso", 0, shown(c.FonctionIso[s]));
    add("NiveauDebut", 1, shown(c.NiveauDebut[s]));
    add("NiveauFin", 2, shown(c.NiveauFin[s]));
    add("NiveauPas", 3, shown(c.NiveauPas[s]));
    add("LoiNiveaux", 4, shown(c.LoiNiveaux[s]));
    add("NbValeursIso", 5, shown(c.NbValeursIso[s]));
    add("FormatIso", 6, c.FormatIso[s]);
    add("UniteIso", 7, c.UniteIso[s]);
    add("NomIso", 8, c.NomIso[s]);
    add("LigneValeursPlacee", 9, shown(c.LigneValeursPlacee[s]));
    add("XLigneValeurs1", 10, shown(c.XLigneValeurs1[s]));
    add("YLigneValeurs1", 10, shown(c.YLigneValeurs1[s]));
    add("XLigneValeurs2", 10, shown(c.XLigneValeurs2[s]));
    add("YLigneValeurs2", 10, shown(c.YLigneValeurs2[s]));
    add("IsoValide", 11, c.IsoValide[s] ? "1" : "0");
    for (int k = 1; k <= c.NbValeursIso[s]; ++k)
        add("ValeursIso " + std::to_string(k), 11 + k, shown(c.ValeursIso[s][k]));
    return out;
}

// The palette's fields, its count on line `first`.
std::vector<FieldLine> paletteFields(int first) {
    std::vector<FieldLine> out{{"NbCouleurs", first, shown(Palette.NbCouleurs)}};
    // The colours beyond the count stand as one field: no read may touch them.
    std::string beyond;
    for (int i = 1; i <= display::kMaxColours; ++i) {
        const std::string colour = std::to_string(Palette.PaletteR[i]) + " " +
                                   std::to_string(Palette.PaletteV[i]) + " " +
                                   std::to_string(Palette.PaletteB[i]);
        if (i <= Palette.NbCouleurs)
            out.push_back({"colour " + std::to_string(i), first + i, colour});
        else
            beyond += colour + ";";
    }
    out.push_back({"colours beyond the count", 0, beyond});
    return out;
}

// The entries of no set, which no read may touch.
std::string unusedEntries() {
    const auto& c = ContourSets;
    std::string out;
    // The entries from NbIsos + 1 up, in index order. Fewer sets kept means a longer string, whose
    // tail is the shorter one.
    for (int s = c.NbIsos + 1; s < c.entries(); ++s)
        out += c.NomIso[s] + "|" + shown(c.FonctionIso[s]) + "|" + shown(c.NbValeursIso[s]) + "|" +
               (c.IsoValide[s] ? "valid;" : ";");
    return out;
}

// Where each set of `layout` begins in its file, and the line after its last one.
std::vector<int> setStarts(const display::ContourSetsRecord& layout) {
    std::vector<int> starts{0, 2};
    for (int s = 1; s <= layout.NbIsos; ++s)
        starts.push_back(starts.back() + 12 + layout.NbValeursIso[s]);
    return starts;
}

// Everything the records hold of the file, laid out as the file of `layout` places it, so that a
// state read back is compared line by line with the one written.
std::vector<FieldLine> describe(const display::ContourSetsRecord& layout) {
    const auto& c = ContourSets;
    std::vector<FieldLine> out{{"FonctionCouleur", 1, shown(display::EtatTrace.FonctionCouleur)},
                               {"NbIsos", 1, shown(c.NbIsos)},
                               {"unused entries", 0, unusedEntries()}};
    const std::vector<int> starts = setStarts(layout);
    for (int s = 1; s <= c.NbIsos; ++s)
        for (FieldLine f : setFields(s, starts[std::min<std::size_t>(s, starts.size() - 1)])) {
            f.name = "set " + std::to_string(s) + " " + f.name;
            out.push_back(f);
        }
    // The palette is laid out from the line after `layout`'s last set, where the file places it.
    for (const FieldLine& f : paletteFields(starts.back()))
        out.push_back(f);
    return out;
}

// The fields of `after` that differ from `before`, with the line of `before` they stand on (-1 for a
// field `before` lacks); a field `after` lacks reads "(gone)".
std::vector<FieldLine> differences(const std::vector<FieldLine>& before,
                                   const std::vector<FieldLine>& after) {
    // Fields are matched by name, not position. A set read back with fewer levels reports each
    // missing level as "(gone)", with the line it had.
    std::map<std::string, const FieldLine*> earlier, later;
    for (const FieldLine& b : before)
        earlier[b.name] = &b;
    for (const FieldLine& a : after)
        later[a.name] = &a;
    std::vector<FieldLine> found;
    for (const FieldLine& a : after) {
        const auto same = earlier.find(a.name);
        if (same == earlier.end())
            found.push_back({a.name, -1, a.value});
        else if (same->second->value != a.value)
            found.push_back({a.name, same->second->line, a.value});
    }
    for (const FieldLine& b : before)
        if (!later.contains(b.name)) found.push_back({b.name, b.line, "(gone)"});
    return found;
}

class DisplaySettingsFile : public testing::Test {
  protected:
    // All members, the temporary data root included, are built before SetUp runs, so the path and
    // the defaults are taken inside that root's state.
    void SetUp() override {
        path = FichierTemp("Newtrace");
        defaultPalette();
        defaults = ContourSets;
    }

    // The palette the load builds before it reads the file.
    static void defaultPalette() {
        // The components follow the index (R = i, V = 7, B = 255 − i) so a colour read from a file
        // stands out from a default one. For example, PaletteB[6] stays 249 when only five colours
        // are read.
        Palette = {};
        Palette.NbCouleurs = 100;
        for (int i = 1; i <= display::kMaxColours; ++i) {
            Palette.PaletteR[i] = static_cast<std::int16_t>(i);
            Palette.PaletteV[i] = 7;
            Palette.PaletteB[i] = static_cast<std::int16_t>(255 - i);
        }
    }

    // The load's state: the sets reset, colour map 10, the default palette.
    void loadDefaults() {
        ContourSets = defaults;
        display::EtatTrace.FonctionCouleur = 10;
        defaultPalette();
    }

    // Three sets, one of each law, with commas, blanks and numbers of 15 significant digits; a
    // palette of five colours.
    static void fillSettings() {
        auto& c = ContourSets;
        // The functions are created in the order 4, 6, 3, so sets 1, 2 and 3 hold different
        // catalogue texts.
        for (int f : {4, 6, 3})
            ASSERT_TRUE(display::createContourSet(f));
        c.NomIso[1] = "hot, hotter, hottest";
        c.NiveauDebut[1] = 0.123456789012345;
        c.NiveauPas[1] = -2.5e-12;
        // Leading blanks that the read drops, as the round-trip test expects.
        c.NomIso[2] = "  enthalpy";
        c.FormatIso[2] = "0.00E+0#, x";
        c.LoiNiveaux[2] = display::kGeometricLevels;
        c.NiveauPas[2] = 10;
        c.LoiNiveaux[3] = display::kExplicitLevels;
        // Three explicit levels make set 3 take 15 lines: 12 + 3.
        c.NbValeursIso[3] = 3;
        c.ValeursIso[3][1] = 250;
        c.ValeursIso[3][2] = -1e-7;
        c.ValeursIso[3][3] = 12345678901234.5;
        c.LigneValeursPlacee[3] = 1;
        c.IsoValide[1] = true;
        c.IsoValide[3] = true;
        c.FormatIso[3] = "";
        display::EtatTrace.FonctionCouleur = 0;
        Palette.NbCouleurs = 5;
        for (int i = 1; i <= 5; ++i) {
            Palette.PaletteR[i] = static_cast<std::int16_t>(50 * i);
            Palette.PaletteV[i] = static_cast<std::int16_t>(255 - 50 * i);
            Palette.PaletteB[i] = 0;
        }
    }

    void readFixture(const std::string& name) {
        // The fixture replaces any file already at the path. The read's result is not returned, so
        // callers judge it by the messages and the records.
        fs::copy_file(std::string(TORVANE_FIXTURES_DIR) + "/newtrace/" + name, path,
                      fs::copy_options::overwrite_existing);
        loadDefaults();
        display::LireNewtrace();
    }

    testsupport::TempDataRoot root;
    testsupport::ContourSetsRig rig;
    testsupport::ScriptedServices services;
    std::string path;
    display::ContourSetsRecord defaults;
};

} // namespace

TEST_F(DisplaySettingsFile, WritesLinesOfItemsInPrintZones) {
    ASSERT_TRUE(display::createContourSet(4));
    auto& c = ContourSets;
    c.LoiNiveaux[1] = display::kExplicitLevels;
    c.NbValeursIso[1] = 2;
    c.ValeursIso[1][1] = 500;
    c.ValeursIso[1][2] = 1500.5;
    c.LigneValeursPlacee[1] = 1;
    c.IsoValide[1] = true;
    display::EtatTrace.FonctionCouleur = 0;
    Palette.NbCouleurs = 2;
    Palette.PaletteR[1] = 0, Palette.PaletteV[1] = 255, Palette.PaletteB[1] = 255;
    Palette.PaletteR[2] = 255, Palette.PaletteV[2] = 245, Palette.PaletteB[2] = 0;
    // Each line starts with a blank, which a minus sign would take, and numbers end with a blank.
    // Items on one line fill print zones of 14 characters. Fractions below 1 drop the leading zero
    // (.05), texts stand bare, and every line ends with \r\n.
    ASSERT_TRUE(display::EnregistreNewtrace());
    EXPECT_EQ(readText(path), " 0             1             6 \r\n"
                              " 4 \r\n"
                              " 300 \r\n"
                              " 12000 \r\n"
                              " 1170 \r\n"
                              " 3 \r\n"
                              " 2 \r\n"
                              "0.\r\n"
                              " (K)\r\n"
                              "ISO-TEMPERATURE\r\n"
                              " 1 \r\n"
                              " .05           .01           .1            .03 \r\n"
                              " 1 \r\n"
                              " 500 \r\n"
                              " 1500.5 \r\n"
                              " 2 \r\n"
                              " 0             255           255 \r\n"
                              " 255           245           0 \r\n");

    display::resetContourSets();
    ASSERT_TRUE(display::EnregistreNewtrace());
    EXPECT_EQ(readText(path), " 0             0             6 \r\n 2 \r\n"
                              " 0             255           255 \r\n"
                              " 255           245           0 \r\n");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(DisplaySettingsFile, RoundTripRestoresEverySetFieldAndThePalette) {
    fillSettings();
    ASSERT_TRUE(display::EnregistreNewtrace());
    const auto& c = ContourSets;
    display::ContourSetsRecord expected = c;
    expected.NomIso[2] = "enthalpy"; // blanks before a text are not kept
    for (int s = 1; s <= 3; ++s)
        expected.UniteIso[s] = expected.UniteIso[s].substr(1);
    const display::PaletteRecord palette = Palette;

    loadDefaults();
    EXPECT_TRUE(display::LireNewtrace());
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(display::EtatTrace.FonctionCouleur, 0);
    EXPECT_EQ(c.NbIsos, 3);
    EXPECT_EQ(c.NomIso, expected.NomIso);
    EXPECT_EQ(c.UniteIso, expected.UniteIso);
    EXPECT_EQ(c.FormatIso, expected.FormatIso);
    EXPECT_EQ(c.FonctionIso, expected.FonctionIso);
    EXPECT_EQ(c.NiveauDebut, expected.NiveauDebut);
    EXPECT_EQ(c.NiveauFin, expected.NiveauFin);
    EXPECT_EQ(c.NiveauPas, expected.NiveauPas);
    EXPECT_EQ(c.LoiNiveaux, expected.LoiNiveaux);
    EXPECT_EQ(c.NbValeursIso, expected.NbValeursIso);
    EXPECT_EQ(c.ValeursIso, expected.ValeursIso);
    EXPECT_EQ(c.XLigneValeurs1, expected.XLigneValeurs1);
    EXPECT_EQ(c.YLigneValeurs2, expected.YLigneValeurs2);
    EXPECT_EQ(c.LigneValeursPlacee, expected.LigneValeursPlacee);
    EXPECT_EQ(c.IsoValide, expected.IsoValide);
    EXPECT_EQ(Palette.NbCouleurs, 5);
    EXPECT_EQ(Palette.PaletteR, palette.PaletteR);
    EXPECT_EQ(Palette.PaletteV, palette.PaletteV);
    EXPECT_EQ(Palette.PaletteB[5], 0);
    EXPECT_EQ(Palette.PaletteB[6], 255 - 6) << "colours beyond the count keep theirs";

    // Numbers keep 15 significant digits.
    ContourSets.NiveauFin[1] = 1.0 / 3.0;
    ASSERT_TRUE(display::EnregistreNewtrace());
    loadDefaults();
    ASSERT_TRUE(display::LireNewtrace());
    EXPECT_EQ(c.NiveauFin[1], 0.333333333333333);
}

TEST_F(DisplaySettingsFile, NoFileChangesNothing) {
    // No file at the path: the read succeeds, the load defaults stand, and no message is shown.
    loadDefaults();
    EXPECT_TRUE(display::LireNewtrace());
    EXPECT_EQ(ContourSets.NbIsos, 0);
    EXPECT_EQ(display::EtatTrace.FonctionCouleur, 10);
    EXPECT_EQ(Palette.NbCouleurs, 100);
    EXPECT_TRUE(services.messages.empty());
}

// A file that is there but cannot be opened is not taken for no file: the user is told why the
// settings are the defaults, and nothing else changes.
TEST_F(DisplaySettingsFile, AFileThatIsThereButCannotBeOpenedIsSaidSo) {
    struct Case {
        const char* name;
        std::function<void()> make;
        bool asAUser;
        std::string cause;
    };
    const Case cases[] = {
        {"no permission",
         [&] {
             loadDefaults();
             ASSERT_TRUE(display::EnregistreNewtrace());
             testsupport::takeAwayPermissions(path);
         },
         true, "permission denied"},
        {"looped links",
         [&] {
             // Two symbolic links point at each other, so opening the path fails with a loop,
             // which is not the same as a missing file.
             fs::create_symlink("loop.$05", path);
             fs::create_symlink(path, fs::path(path).parent_path() / "loop.$05");
         },
         false, "its symbolic links lead round in a loop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the file and the loop link are removed first, so each case builds its own obstacle
        // from nothing.
        fs::remove(path);
        fs::remove(fs::path(path).parent_path() / "loop.$05");
        c.make();
        loadDefaults();
        // 7 rather than the default 10, to show that the failed read leaves the colour map as it
        // found it.
        display::EtatTrace.FonctionCouleur = 7;
        services.messages.clear();
        const bool read = [&] {
            std::optional<testsupport::NoFileOverride> asAUser;
            // The NoFileOverride is held only for the read of the "no permission" case.
            if (c.asAUser) asAUser.emplace();
            return display::LireNewtrace();
        }();
        EXPECT_FALSE(read);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, "Newtrace.$05 cannot be opened for reading: " + c.cause +
                                                   ". The display settings keep their defaults.");
        EXPECT_EQ(display::EtatTrace.FonctionCouleur, 7);
        EXPECT_EQ(Palette.NbCouleurs, 100);
    }
}

TEST_F(DisplaySettingsFile, DamagedFilesKeepWhatIsWholeAndValidAndSayWhatIsLeftOut) {
    const std::string T = "ISO-TEMPERATURE", E = "ISO-ENTHALPY, STAGNATION";
    const std::string noPalette = " The palette keeps its defaults.";
    struct Case {
        const char* fixture;
        std::string message;           // "" when the file reads whole
        std::vector<std::string> sets; // the names of the sets kept
        int fonctionCouleur;
        int colours;
    };
    // These cases show the read keeping whatever is whole. A colour map not offered, an extra set
    // or a function outside the catalogue drops only that item. A missing line, a text that is not
    // a number, a count out of range or a line with the wrong number of items drops that set,
    // every later set and the palette.
    const std::vector<Case> cases = {
        {"two-sets.txt", "", {T, E}, 0, 3},
        {"no-set.txt", "", {}, 0, 2},
        {"other-function-count.txt", "", {T, E}, 0, 3},
        {"empty.txt",
         "Line 1 of Newtrace.$05 is missing. The display settings keep their defaults.",
         {},
         10,
         100},
        {"colour-map-not-offered.txt",
         "Line 1 of Newtrace.$05: the colour-map function 5 is not offered by this computation. The "
         "colour-map "
         "function keeps its default.",
         {T, E},
         10,
         3},
        {"colour-map-beyond-catalogue.txt",
         "Line 1 of Newtrace.$05: the colour-map function 12 is not offered by this computation. The "
         "colour-map "
         "function keeps its default.",
         {T, E},
         10,
         3},
        {"more-sets-than-functions.txt",
         "Line 1 of Newtrace.$05: 7 contour sets, where there can be at most 6, one per function. Contour "
         "set 7 "
         "is left out.",
         {T, E, T, E, T, E},
         0,
         3},
        {"function-not-in-catalogue.txt",
         "Line 14 of Newtrace.$05: function 9 is not in the catalogue (1 to 6). Contour set 2 is left out.",
         {T},
         0,
         3},
        {"several-faults.txt",
         "Line 1 of Newtrace.$05: the colour-map function 5 is not offered by this computation. The "
         "colour-map "
         "function keeps its default. Contour set 1 is left out.",
         {E},
         10,
         3},
        {"ends-in-second-set.txt",
         "Line 20 of Newtrace.$05 is missing. Contour sets 2 and 3 are left out." + noPalette,
         {T},
         0,
         100},
        {"too-many-levels.txt",
         "Line 7 of Newtrace.$05: the explicit level count 26 is not between 0 and 25. Contour sets 1 and 2 "
         "are "
         "left out." +
             noPalette,
         {},
         0,
         100},
        {"level-not-a-number.txt",
         "Line 3 of Newtrace.$05: \"abc\" is not a number. Contour sets 1 and 2 are left out." + noPalette,
         {},
         0,
         100},
        {"law-line-two-numbers.txt",
         "Line 6 of Newtrace.$05: one number is expected, the line holds more. Contour sets 1 and 2 are left "
         "out." +
             noPalette,
         {},
         0,
         100},
        {"value-line-three-numbers.txt",
         "Line 24 of Newtrace.$05: 4 numbers are expected, the line holds 3. Contour set 2 is left out." +
             noPalette,
         {T},
         0,
         100},
        {"colour-component-300.txt",
         "Line 30 of Newtrace.$05: 300 is not a colour component (0 to 255)." + noPalette,
         {T, E},
         0,
         100},
        {"one-colour.txt",
         "Line 28 of Newtrace.$05: the colour count 1 is not between 2 and 200." + noPalette,
         {T, E},
         0,
         100},
        {"colours-cut-short.txt", "Line 32 of Newtrace.$05 is missing." + noPalette, {T, E}, 0, 100},
        {"fewer-colours-than-lines.txt",
         "Line 31 of Newtrace.$05: the file goes on after its last colour." + noPalette,
         {T, E},
         0,
         100},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fixture);
        services.messages.clear();
        readFixture(k.fixture);
        if (k.message.empty()) {
            EXPECT_TRUE(services.messages.empty());
        } else {
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].prompt, k.message);
            EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbExclamation);
        }
        const auto& c = ContourSets;
        const int kept = static_cast<int>(k.sets.size());
        EXPECT_EQ(c.NbIsos, kept);
        EXPECT_EQ(display::EtatTrace.FonctionCouleur, k.fonctionCouleur);
        EXPECT_EQ(Palette.NbCouleurs, k.colours);
        for (int s = 1; s <= std::min<int>(kept, c.NbIsos); ++s) {
            EXPECT_EQ(c.NomIso[s], k.sets[s - 1]) << s;
            EXPECT_TRUE(c.IsoValide[s]) << s;
            // The fixtures' temperature set has "(K)" with no leading blank and step 1170. Their
            // enthalpy set ends at 4e7, has 3e7 as level 2 and −0.005 as the first Y.
            if (k.sets[s - 1] == T) {
                EXPECT_EQ(c.UniteIso[s], "(K)");
                EXPECT_EQ(c.NiveauPas[s], 1170.0);
            } else {
                EXPECT_EQ(c.NiveauFin[s], 4e7);
                EXPECT_EQ(c.ValeursIso[s][2], 3e7);
                EXPECT_EQ(c.YLigneValeurs1[s], -0.005);
            }
        }
        // Entries beyond the kept sets keep the catalogue names and stay invalid.
        for (int s = kept + 1; s < c.entries(); ++s) {
            EXPECT_EQ(c.NomIso[s], jet::vortrun.results.NomFonction[s]) << s;
            EXPECT_FALSE(c.IsoValide[s]) << s;
        }
        // The default palette has green 7 at colour 1, and each fixture whose palette is read
        // gives 255 there.
        EXPECT_EQ(Palette.PaletteV[1], k.colours == 100 ? 7 : 255);
    }
}

// Each level, step, value-line coordinate and explicit level of either set, in turn, infinite or
// beyond the numbers that read back as written in 15 digits (from 1.7976931348623151E+308 in size):
// that set is left out, by a message naming its line, and the other set and the palette are kept.
// The largest numbers that can be kept are kept, as the contour editor keeps them.
TEST_F(DisplaySettingsFile, LevelsAndValueLinesBeyondTheRangeLeaveTheirSetOut) {
    // The valid file split at \r\n into its lines, so one item on one line can be replaced and the
    // file rebuilt.
    const std::string valid = readText(std::string(TORVANE_FIXTURES_DIR) + "/newtrace/two-sets.txt");
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < valid.size();) {
        const std::size_t end = valid.find("\r\n", start);
        lines.push_back(valid.substr(start, end - start));
        start = end + 2;
    }
    struct Field {
        int line, items, set;
    };
    // Set 1 from line 2, set 2 (two explicit levels) from line 14.
    const Field fields[] = {{3, 1, 1},  {4, 1, 1},  {5, 1, 1},  {12, 4, 1}, {15, 1, 2},
                            {16, 1, 2}, {17, 1, 2}, {24, 4, 2}, {26, 1, 2}, {27, 1, 2}};
    const std::string T = "ISO-TEMPERATURE", E = "ISO-ENTHALPY, STAGNATION";
    for (const Field& f : fields)
        for (int item = 0; item < f.items; ++item)
            for (const char* number :
                 {"1E+999", "-1E+999", "1.7976931348623157E+308", "-1.7976931348623151E+308", "1E+308",
                  "-1.797693134862315E+308", "1.79769313486231E+308"}) {
                SCOPED_TRACE("line " + std::to_string(f.line) + ", item " + std::to_string(item + 1) + ": " +
                             number);
                std::vector<std::string> items;
                std::istringstream in(lines[static_cast<std::size_t>(f.line - 1)]);
                for (std::string word; in >> word;)
                    items.push_back(word);
                items[static_cast<std::size_t>(item)] = number;
                std::string text;
                for (std::size_t l = 0; l < lines.size(); ++l) {
                    std::string line = lines[l];
                    if (static_cast<int>(l) == f.line - 1) {
                        line.clear();
                        // The line is rebuilt as " item " per item, not in 14-character zones, so
                        // the read must accept any blank spacing between items.
                        for (const std::string& word : items)
                            line += " " + word + " ";
                    }
                    text += line + "\r\n";
                }
                std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
                services.messages.clear();
                loadDefaults();
                // "E+999" reads as infinity. The other numbers must be kept exactly when
                // keepableContourNumber accepts the value Val reads, so the file's read agrees
                // with the editor's check.
                const bool infinite = std::string(number).ends_with("E+999");
                const bool kept = !infinite && display::keepableContourNumber(ui::Val(number));
                EXPECT_EQ(display::LireNewtrace(), kept);
                // A bad number inside a set never costs the palette: its three colours are kept
                // either way.
                EXPECT_EQ(Palette.NbCouleurs, 3);
                if (kept) {
                    EXPECT_EQ(ContourSets.NbIsos, 2);
                    continue;
                }
                ASSERT_EQ(services.messages.size(), 1u);
                const std::string& message = services.messages[0].prompt;
                EXPECT_EQ(message.rfind("Line " + std::to_string(f.line) + " of Newtrace.$05: ", 0), 0u)
                    << message;
                EXPECT_NE(message.find(infinite ? "is not a finite number"
                                                : std::string(number) +
                                                      " is beyond the range of the numbers this file holds "
                                                      "(-1.797693134862315E+308 to 1.797693134862315E+308)"),
                          std::string::npos)
                    << message;
                EXPECT_NE(message.find("Contour set " + std::to_string(f.set) + " is left out."),
                          std::string::npos)
                    << message;
                // The other set alone remains, moved to entry 1, and its levels are finite.
                ASSERT_EQ(ContourSets.NbIsos, 1);
                EXPECT_EQ(ContourSets.NomIso[1], f.set == 1 ? E : T);
                EXPECT_TRUE(std::isfinite(ContourSets.NiveauDebut[1]));
            }
}

// Levels, steps and explicit levels at the edge of what can be kept go through the file and back as
// written, with 15 digits. ±DBL_MAX, which 15 digits would write beyond the Double range, is never
// kept: the editor's check and the explicit levels refuse it, and the set keeps what it had, which
// reads back whole.
TEST_F(DisplaySettingsFile, TheLargestLevelsReadBackAsWrittenAndDoubleMaxIsNeverKept) {
    constexpr double kLargest = 1.797693134862315E+308; // the largest Double that can be kept
    constexpr double kWritten = 1.79769313486231E+308;  // as 15 digits write it
    constexpr double kMax = std::numeric_limits<double>::max();
    ASSERT_TRUE(display::createContourSet(4));
    auto& c = ContourSets;
    display::EtatTrace.FonctionCouleur = 0;
    c.LoiNiveaux[1] = display::kExplicitLevels;
    // kLargest is accepted as the first and last levels, and kWritten as the step.
    ASSERT_TRUE(display::acceptContourSet(1, {"edges", -kLargest, kLargest, kWritten, "0"}));
    for (const double level : {kLargest, -kWritten})
        ASSERT_TRUE(display::addExplicitLevel(1, ui::roundTripNumber(level)));
    ASSERT_TRUE(display::EnregistreNewtrace());
    // 15 digits round kLargest to kWritten, so the file holds kWritten, and that is what the read
    // below returns.
    EXPECT_NE(readText(path).find("-1.79769313486231E+308 \r\n 1.79769313486231E+308 \r\n"),
              std::string::npos);
    loadDefaults();
    ASSERT_TRUE(display::LireNewtrace()) << services.messages.at(0).prompt;
    ASSERT_EQ(c.NbIsos, 1);
    EXPECT_EQ(c.NiveauDebut[1], -kWritten);
    EXPECT_EQ(c.NiveauFin[1], kWritten);
    EXPECT_EQ(c.NiveauPas[1], kWritten);
    ASSERT_EQ(c.NbValeursIso[1], 2);
    EXPECT_EQ(c.ValeursIso[1][1], kWritten);
    EXPECT_EQ(c.ValeursIso[1][2], -kWritten);
    EXPECT_TRUE(services.messages.empty());

    // ±DBL_MAX in each field and as an explicit level: refused, and the set as it was is written.
    const display::ContourSetsRecord before = c;
    // One refusal message for each of the three fields plus the explicit level, for each sign,
    // gives the 8 messages counted below.
    for (const double max : {kMax, -kMax}) {
        for (int field = 0; field < 3; ++field) {
            display::ContourSetFields fields{"edges", -kWritten, kWritten, kWritten, "0"};
            (field == 0 ? fields.NiveauDebut : field == 1 ? fields.NiveauFin : fields.NiveauPas) = max;
            EXPECT_FALSE(display::acceptContourSet(1, fields)) << field;
        }
        EXPECT_FALSE(display::addExplicitLevel(1, ui::roundTripNumber(max)));
    }
    EXPECT_EQ(services.messages.size(), 8u);
    EXPECT_EQ(c.NiveauDebut, before.NiveauDebut);
    EXPECT_EQ(c.NiveauFin, before.NiveauFin);
    EXPECT_EQ(c.NiveauPas, before.NiveauPas);
    EXPECT_EQ(c.ValeursIso, before.ValeursIso);
    EXPECT_EQ(c.NbValeursIso[1], 2);
    services.messages.clear();
    // The set, unchanged by the refused calls, is written again and reads back whole with no
    // message.
    ASSERT_TRUE(display::EnregistreNewtrace());
    loadDefaults();
    EXPECT_TRUE(display::LireNewtrace());
    EXPECT_TRUE(services.messages.empty());
    ASSERT_EQ(c.NbIsos, 1);
    EXPECT_EQ(c.NiveauDebut[1], -kWritten);
    EXPECT_EQ(c.ValeursIso[1][1], kWritten);
}

TEST_F(DisplaySettingsFile, DamagedCopiesReadWholeOrSayWhyAndChangeNothingElse) {
    fillSettings();
    ASSERT_TRUE(display::EnregistreNewtrace());
    const std::string valid = readText(path);
    const display::ContourSetsRecord layout = ContourSets;
    const std::vector<int> starts = setStarts(layout);
    const int sets = layout.NbIsos;
    // Snapshots of the load state, taken before the valid read, to compare with what a refused
    // read leaves.
    loadDefaults();
    const std::string loadEntries = unusedEntries();
    const std::vector<FieldLine> loadPalette = paletteFields(starts.back());
    // What the valid file reads back as.
    ASSERT_TRUE(display::LireNewtrace());
    // `written` and `writtenSets` are what the valid file reads back as, laid out by the written
    // file's lines.
    const std::vector<FieldLine> written = describe(layout);
    std::vector<std::vector<FieldLine>> writtenSets(sets + 1);
    for (int w = 1; w <= sets; ++w)
        writtenSets[w] = setFields(w, starts[w]);
    const std::vector<FieldLine> writtenPalette = paletteFields(starts.back());
    int refused = 0, readWhole = 0;

    // True when every field of `found` that differs from `expected` lies on `damagedLine` or, with
    // `orAfter`, after it.
    const auto onlyFrom = [](const std::vector<FieldLine>& expected, const std::vector<FieldLine>& found,
                             const std::vector<FieldLine>& foundAt, int damagedLine, bool orAfter) {
        for (const FieldLine& d : differences(expected, found)) {
            int line = d.line;
            // A field missing from `expected` takes its line from `foundAt`, matched by name.
            if (line == -1)
                for (const FieldLine& f : foundAt)
                    if (f.name == d.name) line = f.line;
            if (line != damagedLine && !(orAfter && line > damagedLine)) return false;
        }
        return true;
    };

    testsupport::DamageOptions options;
    options.path = path;
    testsupport::forEachDamagedCopy(
        valid,
        [&](const testsupport::DamagedCopy& copy) {
            // The damaged line is one more than the newlines before the damage. Damage inside the
            // third line has two '\n' before it, which gives 3.
            const int damagedLine =
                1 + static_cast<int>(std::count(valid.begin(), valid.begin() + copy.offset, '\n'));
            loadDefaults();
            services.messages.clear();
            const bool whole = display::LireNewtrace();
            // A damaged copy that still reads whole may differ from the valid read only on the
            // damaged line, for example a changed digit in a level.
            if (whole) {
                ++readWhole;
                EXPECT_TRUE(services.messages.empty());
                for (const FieldLine& d : differences(written, describe(layout)))
                    EXPECT_EQ(d.line, damagedLine) << d.name << " = " << d.value;
                return;
            }
            ++refused;
            ASSERT_EQ(services.messages.size(), 1u);
            const std::string& prompt = services.messages[0].prompt;
            ASSERT_TRUE(prompt.starts_with("Line ")) << prompt;
            // stoi reads the line number that follows "Line " in the message.
            const int named = std::stoi(prompt.substr(5));
            // A message never names a line before the damage. A truncated copy may name the line
            // after it, the one that went missing.
            EXPECT_GE(named, damagedLine) << prompt;
            if (copy.kind == testsupport::DamagedCopy::Kind::Truncated) {
                EXPECT_LE(named, damagedLine + 1) << prompt;
            }

            // Each set kept is a written one, in order, changed at most from the damaged line on;
            // every set written wholly before the damage is kept.
            const auto& c = ContourSets;
            // w walks the written sets in order. A written set may be passed over only if it
            // reaches the damaged line, that is, if starts[w + 1] lies past it.
            int w = 0;
            for (int j = 1; j <= c.NbIsos; ++j) {
                bool matched = false;
                while (!matched && ++w <= sets) {
                    const std::vector<FieldLine> found = setFields(j, starts[w]);
                    matched = onlyFrom(writtenSets[w], found, found, damagedLine, true);
                    EXPECT_TRUE(matched || starts[w + 1] > damagedLine) << "set " << w << " dropped";
                }
                EXPECT_TRUE(matched) << "set " << j << " is none of the sets written";
            }
            // The written sets after the last one kept must each reach the damage too.
            while (++w <= sets)
                EXPECT_GT(starts[w + 1], damagedLine) << "set " << w << " dropped";
            // The load's string covers every entry, and the current one covers the entries from
            // NbIsos + 1. A matching tail means no entry beyond the kept sets changed.
            EXPECT_TRUE(loadEntries.ends_with(unusedEntries())) << "an entry of no set changed";

            if (damagedLine > 1) {
                EXPECT_EQ(display::EtatTrace.FonctionCouleur, 0);
            }
            const std::vector<FieldLine> palette = paletteFields(starts.back());
            // orAfter is false here: a changed palette may differ from the written one only on the
            // damaged line itself.
            EXPECT_TRUE(palette == loadPalette ||
                        onlyFrom(writtenPalette, palette, palette, damagedLine, false))
                << "the palette is neither the default nor the one written";
        },
        options);
    // Both outcomes must occur, or the damaged copies failed to reach one of the two paths.
    EXPECT_GT(refused, 0);
    EXPECT_GT(readWhole, 0);
}

TEST_F(DisplaySettingsFile, AFailedWriteIsReportedAndLeavesWhatStoodThere) {
    // A folder where the file should be cannot be replaced by it.
    fs::create_directories(path + "/kept");
    EXPECT_FALSE(display::EnregistreNewtrace());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "Cannot write " + path + ": the display settings of this session are not kept.");
    EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_TRUE(fs::is_directory(path + "/kept"));
    // The folder at the path is the only entry left in its parent after the failed write.
    const auto entries =
        std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator{});
    EXPECT_EQ(entries, 1) << "no temporary file left";
}

TEST_F(DisplaySettingsFile, BeforeAnyLoadOnlyThePaletteIsRestored) {
    fillSettings();
    ASSERT_TRUE(display::EnregistreNewtrace());
    // Empty records with no entries at all: the read restores only the palette, keeps colour map
    // 10 and shows no message.
    ContourSets = {};
    display::EtatTrace.FonctionCouleur = 10;
    defaultPalette();
    EXPECT_TRUE(display::LireNewtrace());
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(ContourSets.NbIsos, 0);
    EXPECT_EQ(ContourSets.entries(), 0);
    EXPECT_EQ(display::EtatTrace.FonctionCouleur, 10);
    EXPECT_EQ(Palette.NbCouleurs, 5);
    EXPECT_EQ(Palette.PaletteR[5], 250);
}
