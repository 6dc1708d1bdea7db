/*
 * Exercises the contour-set records of the display module through its free functions: reset,
 * creation, change of function, deletion, the level-count check, the editor's closing check, the
 * number-range check and the list of explicit levels. Every test works on the one global
 * ContourSets record, so within a test the outcome of each call depends on the sets created or
 * deleted before it. The fixture builds a fresh rig and a fresh set of scripted services for each
 * test. Messages the code shows are recorded by the services, and the tests check their prompt,
 * title and style. Set entries are indexed from 1.
 */
#include "display/ContourSets.h"

#include "records/DisplayState.h"
#include "support/ContourSetsRig.h"
#include "support/ScriptedServices.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using display::ContourSets;
using testsupport::ContourSetsRig;

namespace {

// The rig supplies kFunctions and the results' function texts that a reset copies. The services'
// `messages` list is how a test sees what the user was told.
class ContourSetsTest : public testing::Test {
  protected:
    ContourSetsRig rig;
    testsupport::ScriptedServices services;

    // Gives set s recognisable values in every field the creation leaves alone.
    static void markEntry(int s, double tag) {
        auto& c = ContourSets;
        // Two explicit levels, tag and tag + 1, so a later check on ValeursIso[s][2] shows whether
        // the entry moved. With tag 40 the levels are 40 and 41.
        c.NbValeursIso[s] = 2;
        c.ValeursIso[s][1] = tag;
        c.ValeursIso[s][2] = tag + 1;
        c.LigneValeursPlacee[s] = 1;
        c.IsoValide[s] = true;
    }
};

} // namespace

// NbIsos is set to 2 first, so the test proves the reset zeroes the count rather than finding it
// already 0.
TEST_F(ContourSetsTest, LoadResetGivesEveryEntryTheCatalogueTextsAndNoSet) {
    ContourSets.NbIsos = 2;
    display::resetContourSets();
    const auto& c = ContourSets;
    EXPECT_EQ(c.NbIsos, 0);
    // ASSERT so the loop below never indexes past the entries. entries() is kFunctions + 1 because
    // index 0 is kept, and it stays empty.
    ASSERT_EQ(c.entries(), ContourSetsRig::kFunctions + 1);
    const auto& r = jet::vortrun.results;
    for (int k = 1; k <= ContourSetsRig::kFunctions; ++k) {
        EXPECT_EQ(c.NomIso[k], r.NomFonction[k]);
        EXPECT_EQ(c.FormatIso[k], r.FormatFonction[k]);
        EXPECT_EQ(c.UniteIso[k], r.UniteFonction[k]);
        EXPECT_FALSE(c.IsoValide[k]);
        EXPECT_EQ(c.NbValeursIso[k], 0);
    }
    EXPECT_EQ(c.NomIso[0], "");
}

TEST_F(ContourSetsTest, CreationTakesTheFunctionsRangeTextsAndTheWindowsValueLine) {
    // Marked before creation so the checks at the end show that creation leaves the explicit
    // levels, LigneValeursPlacee and IsoValide as they were.
    markEntry(1, 7.0);
    ASSERT_TRUE(display::createContourSet(4));
    const auto& c = ContourSets;
    EXPECT_EQ(c.NbIsos, 1);
    EXPECT_EQ(c.IsoCourante, 1);
    EXPECT_EQ(c.FonctionIso[1], 4);
    EXPECT_EQ(c.NomIso[1], "ISO-TEMPERATURE");
    EXPECT_EQ(c.NiveauDebut[1], 300.0);
    EXPECT_EQ(c.NiveauFin[1], 12000.0);
    // In both creations shown the step is a tenth of the range: (12000 − 300) / 10 = 1170 here,
    // and (4e7 − 1e5) / 10 = 3.99e6 for function 6.
    EXPECT_EQ(c.NiveauPas[1], 1170.0);
    EXPECT_EQ(c.LoiNiveaux[1], display::kArithmeticLevels);
    EXPECT_EQ(c.FormatIso[1], "0.");
    EXPECT_EQ(c.UniteIso[1], " (K)");
    EXPECT_EQ(c.XLigneValeurs1[1], 0.05);
    // The first point's Y is the midpoint of −0.01 and 0.03, which is 0.01. The second point's Y
    // is the upper bound itself.
    EXPECT_EQ(c.YLigneValeurs1[1], (-0.01 + 0.03) / 2);
    EXPECT_EQ(c.XLigneValeurs2[1], 0.1);
    EXPECT_EQ(c.YLigneValeurs2[1], 0.03);
    // What the creation leaves as the entry held it.
    EXPECT_EQ(c.LigneValeursPlacee[1], 1);
    EXPECT_EQ(c.NbValeursIso[1], 2);
    EXPECT_EQ(c.ValeursIso[1][1], 7.0);
    EXPECT_TRUE(c.IsoValide[1]);
    // Two sets on one function are two sets of the same name.
    ASSERT_TRUE(display::createContourSet(4));
    EXPECT_EQ(c.NomIso[2], "ISO-TEMPERATURE");
    // A constant function gives a zero step.
    ASSERT_TRUE(display::createContourSet(5));
    EXPECT_EQ(c.NiveauPas[3], 0.0);
}

TEST_F(ContourSetsTest, CreationIsRefusedBeyondOneSetPerFunctionOrOutsideTheCatalogue) {
    // Zero, one past the catalogue and a negative number are each refused, and none of them
    // changes NbIsos.
    for (int f : {0, ContourSetsRig::kFunctions + 1, -3})
        EXPECT_FALSE(display::createContourSet(f)) << f;
    EXPECT_EQ(ContourSets.NbIsos, 0);
    // kFunctions creations on the same function 3 all succeed, so the limit is on the number of
    // sets, not one per distinct function.
    for (int k = 1; k <= ContourSetsRig::kFunctions; ++k)
        ASSERT_TRUE(display::createContourSet(3));
    // A snapshot of the full table, so the test can check that the refused creation leaves
    // IsoCourante alone.
    const display::ContourSetsRecord full = ContourSets;
    EXPECT_FALSE(display::createContourSet(4));
    EXPECT_EQ(ContourSets.NbIsos, ContourSetsRig::kFunctions);
    EXPECT_EQ(ContourSets.IsoCourante, full.IsoCourante);
}

TEST_F(ContourSetsTest, ChangingTheFunctionResetsWhatACreationSetsAndKeepsTheRest) {
    ASSERT_TRUE(display::createContourSet(3));
    auto& c = ContourSets;
    markEntry(1, 2.5);
    c.NomIso[1] = "edited";
    c.NiveauPas[1] = 5.0;
    c.LoiNiveaux[1] = display::kExplicitLevels;
    c.XLigneValeurs1[1] = 0.07;

    const display::ContourSetsRecord before = c;
    // Changing to the function the set already has returns false and leaves even the hand-edited
    // name, step, law and value-line position untouched.
    EXPECT_FALSE(display::changeContourFunction(1, 3));
    EXPECT_EQ(c.NomIso, before.NomIso);
    EXPECT_EQ(c.NiveauPas, before.NiveauPas);
    EXPECT_EQ(c.LoiNiveaux, before.LoiNiveaux);
    EXPECT_EQ(c.XLigneValeurs1, before.XLigneValeurs1);

    // A different function resets what creation sets: name, range, step, law, format, unit and
    // value-line position. The marked levels, LigneValeursPlacee and IsoValide survive.
    ASSERT_TRUE(display::changeContourFunction(1, 6));
    EXPECT_EQ(c.FonctionIso[1], 6);
    EXPECT_EQ(c.NomIso[1], "ISO-ENTHALPY, STAGNATION");
    EXPECT_EQ(c.NiveauDebut[1], 1e5);
    EXPECT_EQ(c.NiveauFin[1], 4e7);
    // DOUBLE_EQ, because the step comes from a subtraction and a division and may differ from
    // 3.99e6 in its last bit.
    EXPECT_DOUBLE_EQ(c.NiveauPas[1], 3.99e6);
    EXPECT_EQ(c.LoiNiveaux[1], display::kArithmeticLevels);
    EXPECT_EQ(c.FormatIso[1], "0.00E+0");
    EXPECT_EQ(c.UniteIso[1], " (J/kg)");
    EXPECT_EQ(c.XLigneValeurs1[1], 0.05);
    EXPECT_EQ(c.LigneValeursPlacee[1], 1);
    EXPECT_EQ(c.NbValeursIso[1], 2);
    EXPECT_EQ(c.ValeursIso[1][2], 3.5);
    EXPECT_TRUE(c.IsoValide[1]);

    // Set 2 lies beyond NbIsos 1, and function 0 lies outside the catalogue, so both changes are
    // refused.
    EXPECT_FALSE(display::changeContourFunction(2, 4)) << "no set 2";
    EXPECT_FALSE(display::changeContourFunction(1, 0));
}

TEST_F(ContourSetsTest, DeletionMovesTheLaterSetsDownAndLeavesTheFreedEntry) {
    for (int f : {3, 4, 6})
        ASSERT_TRUE(display::createContourSet(f));
    markEntry(3, 40.0);
    auto& c = ContourSets;
    c.NomIso[3] = "third";

    // Deleting set 2 of three moves set 3 down to entry 2 field by field, its explicit levels
    // included, and drops NbIsos to 2. Entry 3 is not cleared.
    display::deleteContourSet(2);
    EXPECT_EQ(c.NbIsos, 2);
    EXPECT_EQ(c.FonctionIso[1], 3);
    EXPECT_EQ(c.FonctionIso[2], 6);
    EXPECT_EQ(c.NomIso[2], "third");
    EXPECT_EQ(c.NiveauFin[2], 4e7);
    EXPECT_EQ(c.UniteIso[2], " (J/kg)");
    EXPECT_EQ(c.NbValeursIso[2], 2);
    EXPECT_EQ(c.ValeursIso[2][1], 40.0);
    EXPECT_EQ(c.LigneValeursPlacee[2], 1);
    EXPECT_TRUE(c.IsoValide[2]);
    EXPECT_EQ(c.NomIso[3], "third") << "the freed entry keeps what it held";

    // The next set takes the freed entry with its explicit levels and validity.
    ASSERT_TRUE(display::createContourSet(4));
    EXPECT_EQ(c.NomIso[3], "ISO-TEMPERATURE");
    EXPECT_EQ(c.NbValeursIso[3], 2);
    // 41 is tag 40 + 1 from markEntry on the old third entry, so the new set took the freed entry
    // without resetting its levels.
    EXPECT_EQ(c.ValeursIso[3][2], 41.0);
    EXPECT_TRUE(c.IsoValide[3]);

    // Index 0, index 4 (beyond NbIsos 3) and −1 are all ignored, so the count stays at 3.
    for (int s : {0, 4, -1})
        display::deleteContourSet(s);
    EXPECT_EQ(c.NbIsos, 3);
}

// After three creations, entries 1–3 hold set texts, while entries 4 and up still hold the
// catalogue texts the reset gave them, indexed by function number.
TEST_F(ContourSetsTest, NameFormatAndUnitEntriesServeSetsUpToNbIsosAndTheCatalogueAbove) {
    for (int f : {3, 4, 6})
        ASSERT_TRUE(display::createContourSet(f));
    const auto& c = ContourSets;
    EXPECT_EQ(c.NomIso[2], "ISO-TEMPERATURE");
    EXPECT_EQ(c.UniteIso[2], " (K)");
    EXPECT_EQ(c.NomIso[5], "PRESSURE");
    EXPECT_EQ(c.UniteIso[5], " (Pa)");
    EXPECT_EQ(c.FormatIso[4], "0.");
}

TEST_F(ContourSetsTest, LevelCheckCountsAsTheDrawingWalks) {
    struct Case {
        const char* what;
        std::int16_t law;
        double first, last, step;
        const char* refusal;
    };
    const char* tooMany = "Too many Contour Lines";
    const char* geometric = "Too many Contour Lines or Invalid Geometric Progression";
    // Law 1 walks from the first level by the step and refuses more than 75 levels, so 0 to 74 by
    // 1 passes and 0 to 75 does not. A zero step loops unless the first level lies above the last.
    // A step too small to change 1e20 never advances. Law 2 needs a ratio above 1, not NaN, and a
    // positive first level. Laws 3 and 7 are never refused.
    const std::vector<Case> cases = {
        {"75 levels", 1, 0, 74, 1, ""},
        {"76 levels", 1, 0, 75, 1, tooMany},
        {"zero step, first below last", 1, 1, 2, 0, tooMany},
        {"zero step, first equal to last", 1, 2, 2, 0, tooMany},
        {"zero step, first above last", 1, 3, 2, 0, ""},
        {"negative step, first below last", 1, 0, 10, -1, ""},
        {"negative step down to the last", 1, 74, 0, -1, ""},
        {"negative step, 76 levels", 1, 75, 0, -1, tooMany},
        {"step too small to move the level", 1, 1e20, 2e20, 1, tooMany},
        {"tenfold to 1000", 2, 1, 1000, 10, ""},
        {"ratio 1", 2, 1, 1000, 1, geometric},
        {"ratio below 1", 2, 1, 1000, 0.5, geometric},
        {"first level 0", 2, 0, 1000, 10, geometric},
        {"first level above the last", 2, 2000, 1000, 10, ""},
        {"doubling over 74 products", 2, 1, 0x1p73, 2, ""},
        {"doubling over 75 products", 2, 1, 0x1p74, 2, geometric},
        {"not-a-number ratio", 2, 1, 10, std::nan(""), geometric},
        {"explicit values", 3, 0, 0, 0, ""},
        {"unknown law", 7, 0, 75, 0, ""},
    };
    // An empty refusal text means the levels are accepted. The case's label is printed when a
    // check fails.
    for (const Case& k : cases)
        EXPECT_EQ(display::contourLevelsRefusal(k.law, k.first, k.last, k.step), k.refusal) << k.what;
}

TEST_F(ContourSetsTest, ClosingCheckStoresTheFieldsAndMarksARefusedSetInvalid) {
    ASSERT_TRUE(display::createContourSet(4));
    auto& c = ContourSets;
    display::ContourSetFields fields{"hot, very", 0.0, 100.0, 1.0, "0.0"};
    // Step 1 over 0 to 100 gives too many levels. The typed fields are stored anyway, but the set
    // is marked invalid and one OK-only message is shown under the application title.
    EXPECT_FALSE(display::acceptContourSet(1, fields));
    EXPECT_EQ(c.NomIso[1], "hot, very");
    EXPECT_EQ(c.NiveauFin[1], 100.0);
    EXPECT_EQ(c.FormatIso[1], "0.0");
    EXPECT_FALSE(c.IsoValide[1]);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "Too many Contour Lines");
    EXPECT_EQ(services.messages[0].style, ui::vbOKOnly);
    EXPECT_EQ(services.messages[0].title, ui::kAppTitle);

    fields.NiveauPas = 10.0;
    // Step 10 over the same range is accepted. The set becomes valid again, and no new message is
    // added.
    EXPECT_TRUE(display::acceptContourSet(1, fields));
    EXPECT_TRUE(c.IsoValide[1]);
    EXPECT_EQ(services.messages.size(), 1u);

    EXPECT_FALSE(display::acceptContourSet(2, fields)) << "no set 2";
    // No set 2 exists, so nothing is stored there, and its entry keeps the catalogue text it
    // already had.
    EXPECT_EQ(c.NomIso[2], "Y AXIS");

    // A level or step that cannot be kept is refused and not stored: the set keeps its own.
    services.messages.clear();
    const double inf = std::numeric_limits<double>::infinity();
    // Each of the three number fields in turn gets ±infinity, DBL_MAX or a negative value just
    // beyond the range. That field keeps the value from the last accepted call (0, 100 or 10),
    // while the other typed fields and the format are stored.
    for (int field = 0; field < 3; ++field)
        for (const double beyond :
             {inf, -inf, std::numeric_limits<double>::max(), -1.7976931348623151E+308}) {
            display::ContourSetFields typed{"typed", 0.0, 100.0, 20.0, "0.00"};
            (field == 0 ? typed.NiveauDebut : field == 1 ? typed.NiveauFin : typed.NiveauPas) = beyond;
            EXPECT_FALSE(display::acceptContourSet(1, typed)) << field << " " << beyond;
            EXPECT_FALSE(c.IsoValide[1]);
            EXPECT_EQ(c.NiveauDebut[1], field == 0 ? 0.0 : typed.NiveauDebut);
            EXPECT_EQ(c.NiveauFin[1], field == 1 ? 100.0 : typed.NiveauFin);
            EXPECT_EQ(c.NiveauPas[1], field == 2 ? 10.0 : typed.NiveauPas);
            EXPECT_EQ(c.FormatIso[1], "0.00");
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].prompt,
                      "The first level, the last level and the step must be numbers "
                      "from -1.797693134862315E+308 to 1.797693134862315E+308.");
            services.messages.clear();
            // Accepting the valid fields again restores the same stored set before the next case.
            ASSERT_TRUE(display::acceptContourSet(1, fields));
        }
}

// A number is kept when its 15-digit text reads back as a number: the Double range, less the finite
// numbers from 1.7976931348623151E+308 in size, which 15 digits write as 1.79769313486232E+308.
TEST_F(ContourSetsTest, KeepableNumbersAreThoseWhose15DigitTextReadsBack) {
    const double max = std::numeric_limits<double>::max();
    const struct {
        double value;
        bool kept;
    } cases[] = {{0.0, true},
                 {-2.5e-12, true},
                 {std::numeric_limits<double>::denorm_min(), true},
                 {1e308, true},
                 {1.797693134862315E+308, true},
                 {-1.797693134862315E+308, true},
                 {std::nextafter(1.797693134862315E+308, max), false},
                 {-max, false},
                 {max, false},
                 {std::numeric_limits<double>::infinity(), false},
                 {std::numeric_limits<double>::quiet_NaN(), false}};
    // On a failed check the value is printed with ui::roundTripNumber, the form the file also
    // uses.
    for (const auto& k : cases)
        EXPECT_EQ(display::keepableContourNumber(k.value), k.kept) << ui::roundTripNumber(k.value);

    // The range the messages give is the range kept, its ends the largest numbers kept, whole.
    const double largest = display::kLargestContourNumber;
    EXPECT_TRUE(display::keepableContourNumber(largest));
    EXPECT_FALSE(display::keepableContourNumber(std::nextafter(largest, max)));
    // The range text that the messages quote is built from the same constant as the check, so the
    // two cannot disagree.
    EXPECT_EQ(display::kContourNumberRange,
              ui::roundTripNumber(-largest) + " to " + ui::roundTripNumber(largest));
}

TEST_F(ContourSetsTest, ExplicitLevelsHoldTwentyFiveAndCloseTheGapOfARemoval) {
    ASSERT_TRUE(display::createContourSet(4));
    auto& c = ContourSets;
    // Empty text is refused. "abc" is accepted and stored as 0, and " 3e2 K" below is stored as
    // 300, so blanks before the number and text after it do not cause a refusal.
    EXPECT_FALSE(display::addExplicitLevel(1, ""));
    EXPECT_TRUE(display::addExplicitLevel(1, "abc"));
    EXPECT_EQ(c.ValeursIso[1][1], 0.0);
    // Dropping the count to 0 discards the level from "abc", so the three additions below start at
    // index 1.
    c.NbValeursIso[1] = 0;
    for (const char* typed : {"1", "2", " 3e2 K"})
        EXPECT_TRUE(display::addExplicitLevel(1, typed));
    // Removing index 2 of [1, 2, 300] moves 300 down to index 2 and leaves the count at 2.
    display::removeExplicitLevel(1, 2);
    EXPECT_EQ(c.NbValeursIso[1], 2);
    EXPECT_EQ(c.ValeursIso[1][1], 1.0);
    EXPECT_EQ(c.ValeursIso[1][2], 300.0);
    for (int k : {0, 3})
        display::removeExplicitLevel(1, k);
    EXPECT_EQ(c.NbValeursIso[1], 2);

    // Filling up to kMaxIsoValues shows no message. Only the addition past the limit is refused,
    // with a "Maximum reached" box titled "Values Array", and the count stays at the limit.
    while (c.NbValeursIso[1] < display::kMaxIsoValues)
        ASSERT_TRUE(display::addExplicitLevel(1, "5"));
    EXPECT_TRUE(services.messages.empty());
    EXPECT_FALSE(display::addExplicitLevel(1, "6"));
    EXPECT_EQ(c.NbValeursIso[1], display::kMaxIsoValues);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "Maximum reached");
    EXPECT_EQ(services.messages[0].title, "Values Array");
    EXPECT_EQ(services.messages[0].style, ui::vbOKOnly);
}
