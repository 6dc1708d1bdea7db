/*
 * Tests adding, modifying and deleting rows of the materials table through the editor, each
 * against a small database file rebuilt for the case. The fixture snapshots the table after
 * opening it, and changes() compares the file afterwards with that snapshot, so a case sees only
 * the cells its edit wrote, in forms such as "7 deleted", "81 added" or "2 Nom: 'Nickel (Ni)' ->
 * 'Nickel 200'". Scripted services record every message and input prompt and hand out queued
 * answers in order, so a case fixes both what the user answers and which questions must have been
 * asked. Most tests loop over a table of cases, each calling reset() first so no case sees
 * another's writes.
 */
#include "materials/MaterialEditor.h"

#include "materials/MaterialsRecordSet.h"
#include "materials/MaterialsTestDb.h"
#include "support/ScriptedServices.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::tableChanges;

namespace {

// Shared by every test here. SetUp runs reset() once; tests with case tables run it again at the
// top of each iteration, which also refreshes `before`.
class MaterialEditor : public testing::Test {
  protected:
    // The first reset() finds the set not yet open and possibly no file at the path; both steps
    // must cope with that.
    void SetUp() override { reset(); }
    // A fresh small table, opened, as each case of a table of cases starts from.
    void reset() {
        // The set is closed before its file is removed and rebuilt, then reopened below, so it
        // never reads a file that was replaced under it.
        set.close();
        // The single-argument std::filesystem::remove returns false rather than throwing when no
        // file exists yet.
        std::filesystem::remove(path);
        testsupport::buildSmallDatabase(path);
        ASSERT_TRUE(set.open(path));
        // Taken after opening, so changes() reports only what the edit under test writes, not the
        // building of the table.
        before = testsupport::readTable(path);
    }
    // Editor calls can set the current material's name (see the renaming cases), so the global is
    // reset to keep it from leaking into later tests.
    void TearDown() override { MateriauCourant = MateriauCourantRecord{}; }

    // The boxes as the user left them: every value differs from the small table's.
    static materials::MaterialBoxes boxes(const std::string& name) {
        // Box order: name, diameter, density, solid specific heat, initial temperature, melting
        // point, latent heat of melting, liquid specific heat, solid and liquid conductivity,
        // boiling point, latent heat of boiling, molar mass. The diameter and initial temperature
        // are not table columns, which is why the stored rows below hold neither.
        return {name,   " 25.", " 4500", " 700",  " 300",     " 1900", " 300000",
                " 800", " 9",   " 8",    " 3000", " 5000000", " 60"};
    }
    // Each call rereads the whole file, so it can be called again after further edits; the result
    // order is tableChanges' own, and tests that need order-free comparison sort it.
    std::vector<std::string> changes() const { return tableChanges(before, testsupport::readTable(path)); }
    // The row of the file added by the last change.
    std::map<std::string, std::string> addedRow() const {
        // Takes the entry with the greatest key of readTable's map; it must not be called on an
        // empty table, where rbegin() cannot be dereferenced.
        return testsupport::readTable(path).rbegin()->second;
    }

    testsupport::ScriptedServices services;
    TemporaryFolder folder;
    std::string path = folder.file("mur2005.db");
    materials::MaterialsRecordSet set;
    testsupport::TableRows before;
};

// The cells of row `rowid` that storing boxes() writes besides the name and the laws.
std::vector<std::string> propertyChanges(const std::string& rowid, const std::vector<std::string>& old) {
    // `old` holds the row's current cells in this column order and must have at most seven
    // entries. Only cells that differ from boxes()' values are listed, e.g. nickel's LambdaL gives
    // "2 LambdaL: 60 -> 8", while a cell already holding the written value gives nothing.
    const char* columns[] = {"Rho",        "Tfusion",    "Lfusion",     "LambdaL",
                             "Tebulition", "Lebulition", "masseMolaire"};
    const char* written[] = {"4500", "1900", "300000", "8", "3000", "5000000", "60"};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < old.size(); ++i)
        if (old[i] != written[i])
            out.push_back(rowid + " " + columns[i] + ": " + old[i] + " -> " + written[i]);
    return out;
}

} // namespace

// A new row is numbered one above the largest number present and stores the typed specific heats
// and conductivity as constant laws, leaving every column the boxes do not fill NULL.
TEST_F(MaterialEditor, AddingWritesAConstantLawRowAfterTheLargestNumber) {
    // Without row 80 the new row is numbered among the delivered ones, and still gets its laws.
    for (const bool withRow80 : {true, false}) {
        SCOPED_TRACE(withRow80);
        reset();
        if (!withRow80) {
            testsupport::runSql(path, "DELETE FROM IndexMat WHERE \"Numéro\" = 80");
            set.requery();
            // Retaken after the delete so the delete itself is not reported by changes().
            before = testsupport::readTable(path);
        }
        materials::MaterialBoxes entry = boxes("Inconel 718");
        const materials::EditOutcome outcome = materials::VraiAjouteMatDansBase(set, entry);
        EXPECT_TRUE(outcome.written);
        EXPECT_EQ(outcome.count, 0);
        const std::vector<std::string> changed = changes();
        ASSERT_EQ(changed.size(), 1u);
        // Cuts off the leading row id, whatever it is, leaving only the kind of change.
        EXPECT_EQ(changed[0].substr(changed[0].find(' ')), " added");
        const auto row = addedRow();
        const std::map<std::string, std::string> expected = {{"Numéro", withRow80 ? "81" : "7"},
                                                             {"Nom", "'Inconel 718'"},
                                                             {"CpSa1", "700"},
                                                             {"CpLa1", "800"},
                                                             {"Ref Cp", "'CpS et CpL constants'"},
                                                             {"lambda", "9"},
                                                             {"Reflambda", "'Lambda constant'"},
                                                             {"Rho", "4500"},
                                                             {"Tfusion", "1900"},
                                                             {"Lfusion", "300000"},
                                                             {"LambdaL", "8"},
                                                             {"Tebulition", "3000"},
                                                             {"Lebulition", "5000000"},
                                                             {"masseMolaire", "60"}};
        // Any column not listed in `expected` must read NULL, so the add writes no stray cell.
        for (const auto& [column, value] : row)
            EXPECT_EQ(value, expected.count(column) ? expected.at(column) : "NULL") << column;
        EXPECT_TRUE(services.messages.empty());

        // Reading the row back proves the law reference texts written above make the reader return
        // the typed values: 700, 800 and 9.
        MateriauCourant.Tinitiale = 300.0;
        ASSERT_TRUE(materials::lireMateriau(set, "Inconel 718"));
        EXPECT_EQ(MateriauCourant.CpS, 700.0);
        EXPECT_EQ(MateriauCourant.CpL, 800.0);
        EXPECT_EQ(MateriauCourant.LambdaS, 9.0);
    }
}

// Duplicate names are found ignoring trailing white space of any kind, but case and every other
// character count; blank names are asked again.
TEST_F(MaterialEditor, AddingUnderATakenOrBlankNameAsksForAnother) {
    const std::string taken = "This material (Nickel (Ni)) exist.\nSave with other name ?\n";
    const std::string empty = "The material name is empty.\nSave with other name ?\n";
    const struct {
        const char* what;
        const char* name;
        // `answers` go, in order, to the yes/no messages and `typed` to the input prompts. In
        // "blank, given up" the empty name is said, Yes leads to the prompt, the empty answer is
        // said again, and No ends it: two messages and two prompts.
        std::vector<int> answers;
        std::vector<std::string> typed;
        const char* written; // the name added, nullptr when nothing is
        bool clearList;
        int count;
        std::vector<std::string> messages;
        std::vector<std::string> prompts;
        // A default member initializer, so cases that omit it add no extra row before the edit.
        const char* existing = nullptr; // a row added to the table first
    } cases[] = {
        {"taken, renamed",
         "Nickel (Ni)",
         {ui::vbYes},
         {"Nickel 200"},
         "Nickel 200",
         false,
         0,
         {taken},
         {"Enter Material Name (different of \"Nickel (Ni)\") :"}},
        {"taken, given up", "Nickel (Ni)", {ui::vbNo}, {}, nullptr, true, 1, {taken}, {}},
        {"taken in another case", "NICKEL (NI)", {}, {}, "NICKEL (NI)", false, 1, {}, {}},
        // A file keeps the name padded with blanks: trailing blanks tell no names apart, also past the
        // 30 characters it keeps.
        {"taken but for a trailing blank",
         "Nickel (Ni) ",
         {ui::vbNo},
         {},
         nullptr,
         true,
         0,
         {"This material (Nickel (Ni) ) exist.\nSave with other name ?\n"},
         {}},
        {"a long name taken with a trailing blank",
         "Yttria-stabilised zirconia (8 mol%)",
         {ui::vbNo},
         {},
         nullptr,
         true,
         0,
         {"This material (Yttria-stabilised zirconia (8 mol%)) exist.\nSave with other name ?\n"},
         {},
         "Yttria-stabilised zirconia (8 mol%) "},
        // Nor does any other white space at the end, which every list shows as nothing.
        {"taken but for a trailing tab",
         "Nickel (Ni)\t",
         {ui::vbNo},
         {},
         nullptr,
         true,
         0,
         {"This material (Nickel (Ni)\t) exist.\nSave with other name ?\n"},
         {}},
        {"taken but for a trailing no-break space, renamed",
         "Nickel (Ni)\u00A0",
         {ui::vbYes},
         {"Nickel 200"},
         "Nickel 200",
         false,
         0,
         {"This material (Nickel (Ni)\u00A0) exist.\nSave with other name ?\n"},
         {"Enter Material Name (different of \"Nickel (Ni)\u00A0\") :"}},
        // Only the white space at the end goes: the last character before it counts (the No only
        // answers a question that should not come).
        {"beside a name that differs in its last character",
         "Steel 2",
         {ui::vbNo},
         {},
         "Steel 2",
         false,
         0,
         {},
         {},
         "Steel 1"},
        {"blank, then named",
         "  ",
         {},
         {"Fresh"},
         "Fresh",
         false,
         0,
         {},
         {"Enter Material Name (different of \"  \") :"}},
        {"no-break spaces only, then named",
         "\u00A0\u00A0",
         {},
         {"Fresh"},
         "Fresh",
         false,
         0,
         {},
         {"Enter Material Name (different of \"\u00A0\u00A0\") :"}},
        {"blank, given up",
         "",
         {ui::vbYes, ui::vbNo},
         {"", ""},
         nullptr,
         false,
         0,
         {empty, empty},
         {"Enter Material Name (different of \"\") :", "Enter Material Name (different of \"\") :"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        if (c.existing) {
            // Number 90 is above every other number in the small table; the requery lets the set
            // see the row, and `before` is retaken so it is not counted as a change.
            testsupport::runSql(path, std::string("INSERT INTO IndexMat (\"Numéro\", Nom) VALUES (90, '") +
                                          c.existing + "')");
            set.requery();
            before = testsupport::readTable(path);
        }
        services.messages.clear();
        services.inputPrompts.clear();
        // assign() replaces answers left over from the previous case, so a case that should ask
        // nothing gets no stale answer.
        services.messageAnswers.assign(c.answers.begin(), c.answers.end());
        services.inputAnswers.assign(c.typed.begin(), c.typed.end());
        materials::MaterialBoxes entry = boxes(c.name);
        const materials::EditOutcome outcome = materials::VraiAjouteMatDansBase(set, entry);

        EXPECT_EQ(outcome.written, c.written != nullptr);
        EXPECT_EQ(outcome.clearList, c.clearList);
        EXPECT_EQ(outcome.count, c.count);
        std::vector<std::string> messages;
        for (const auto& m : services.messages) {
            messages.push_back(m.prompt);
            // Every question raised while adding is a yes/no question.
            EXPECT_EQ(m.style, ui::vbYesNo | ui::vbQuestion);
        }
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(services.inputPrompts, c.prompts);
        // When no name is written, the table must be untouched, whatever was asked.
        if (!c.written) {
            EXPECT_TRUE(changes().empty());
            continue;
        }
        // The name box is rewritten with the name actually stored, e.g. "Nickel 200" after the
        // rename.
        EXPECT_EQ(entry.Text1, c.written);
        if (!c.typed.empty()) {
            // Checked only where a name was typed at a prompt, since the case says each typed
            // answer becomes the current material's name.
            EXPECT_EQ(MateriauCourant.NomMateriauTexte, c.written); // each answer names the material
        }
        EXPECT_EQ(changes().size(), 1u);
        // readTable shows text cells in single quotes.
        EXPECT_EQ(addedRow().at("Nom"), std::string("'") + c.written + "'");
    }
}

// Modifying writes the boxes into the row the set currently holds. Under its own name a row keeps
// its laws unless it already holds constant ones (row 7's are rewritten); under a new name the
// laws become constant ones.
TEST_F(MaterialEditor, ModifyingStoresTheBoxesAsTheRowAllows) {
    // Current values of rows 2 and 7 in propertyChanges' column order, so only cells that really
    // change are expected.
    const std::vector<std::string> nickel = {"8900", "1728", "297000", "60", "3186", "6300000", "50"};
    const std::vector<std::string> custom = {"4000", "2000", "500000", "3", "3000", "8000000", "70"};
    // Joins the two lists and sorts them, matching the sorted changes() below, so the order of the
    // writes does not matter.
    const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        std::sort(a.begin(), a.end());
        return a;
    };
    // The prompt quotes the name box as typed, trailing white space included.
    const std::string taken =
        "This material name exist, please enter an other name (different of \"Custom blend\") :";
    const struct {
        const char* what;
        const char* row; // the name in the list
        const char* nameBox;
        std::vector<std::string> typed;
        std::vector<std::string> prompts;
        std::vector<std::string> changed;
    } cases[] = {
        // A delivered row keeps its laws under its own name.
        {"delivered, in place", "Nickel (Ni)", "Nickel (Ni)", {}, {}, with(propertyChanges("2", nickel), {})},
        {"own row, in place",
         "Custom blend",
         "Custom blend",
         {},
         {},
         with(propertyChanges("7", custom),
              {"7 CpSa1: 900 -> 700", "7 CpLa1: 1000 -> 800", "7 lambda: 2.5 -> 9"})},
        {"renamed",
         "Nickel (Ni)",
         "Nickel 200",
         {},
         {},
         with(propertyChanges("2", nickel),
              {"2 Nom: 'Nickel (Ni)' -> 'Nickel 200'", "2 CpSa1: 25 -> 700", "2 CpLa1: 38 -> 800",
               "2 Ref Cp: 'K' -> 'CpS et CpL constants'", "2 lambda: NULL -> 9",
               "2 Reflambda: 'CPH' -> 'Lambda constant'"})},
        {"renamed to a taken name, then a free one",
         "Nickel (Ni)",
         "Custom blend",
         {"Nickel 201"},
         {taken},
         with(propertyChanges("2", nickel),
              {"2 Nom: 'Nickel (Ni)' -> 'Nickel 201'", "2 CpSa1: 25 -> 700", "2 CpLa1: 38 -> 800",
               "2 Ref Cp: 'K' -> 'CpS et CpL constants'", "2 lambda: NULL -> 9",
               "2 Reflambda: 'CPH' -> 'Lambda constant'"})},
        {"renamed to a taken name, then its own",
         "Nickel (Ni)",
         "Custom blend",
         {"Nickel (Ni)"},
         {taken},
         with(propertyChanges("2", nickel), {})},
        // Trailing blanks tell no names apart: the row's own name with one is its name, another's is
        // taken.
        {"renamed to its own name but for a trailing blank",
         "Nickel (Ni)",
         "Nickel (Ni) ",
         {},
         {},
         with(propertyChanges("2", nickel), {})},
        {"renamed to a name taken but for a trailing blank, then a free one",
         "Nickel (Ni)",
         "Custom blend ",
         {"Nickel 201"},
         {"This material name exist, please enter an other name (different of \"Custom blend \") :"},
         with(propertyChanges("2", nickel),
              {"2 Nom: 'Nickel (Ni)' -> 'Nickel 201'", "2 CpSa1: 25 -> 700", "2 CpLa1: 38 -> 800",
               "2 Ref Cp: 'K' -> 'CpS et CpL constants'", "2 lambda: NULL -> 9",
               "2 Reflambda: 'CPH' -> 'Lambda constant'"})},
        // So does other white space at the end.
        {"renamed to its own name but for a trailing no-break space",
         "Nickel (Ni)",
         "Nickel (Ni)\u00A0",
         {},
         {},
         with(propertyChanges("2", nickel), {})},
        {"renamed to a name taken but for a trailing tab, then a free one",
         "Nickel (Ni)",
         "Custom blend\t",
         {"Nickel 201"},
         {"This material name exist, please enter an other name (different of \"Custom blend\t\") :"},
         with(propertyChanges("2", nickel),
              {"2 Nom: 'Nickel (Ni)' -> 'Nickel 201'", "2 CpSa1: 25 -> 700", "2 CpLa1: 38 -> 800",
               "2 Ref Cp: 'K' -> 'CpS et CpL constants'", "2 lambda: NULL -> 9",
               "2 Reflambda: 'CPH' -> 'Lambda constant'"})},
        // Only the white space at the end goes: the last character before it counts (the name ready
        // only answers a question that should not come).
        {"renamed to a name that differs from another in its last character",
         "Nickel (Ni)",
         "Blend 50/51",
         {"Nickel 201"},
         {},
         with(propertyChanges("2", nickel),
              {"2 Nom: 'Nickel (Ni)' -> 'Blend 50/51'", "2 CpSa1: 25 -> 700", "2 CpLa1: 38 -> 800",
               "2 Ref Cp: 'K' -> 'CpS et CpL constants'", "2 lambda: NULL -> 9",
               "2 Reflambda: 'CPH' -> 'Lambda constant'"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        services.messages.clear();
        services.inputPrompts.clear();
        // One Yes, consumed by the confirmation question checked just below.
        services.messageAnswers = {ui::vbYes};
        services.inputAnswers.assign(c.typed.begin(), c.typed.end());
        // Must come before the modify: the confirmation leaves the set on the row named, and
        // VraiModifieMatDansBase writes into that row.
        ASSERT_TRUE(materials::confirmModification(set, c.row));
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, std::string("Modify the material \"") + c.row + "\" ?");
        EXPECT_EQ(services.messages[0].style, ui::vbYesNo | ui::vbExclamation);

        materials::MaterialBoxes entry = boxes(c.nameBox);
        EXPECT_TRUE(materials::VraiModifieMatDansBase(set, entry).written);
        // In the "Blend 50/51" case the typed answer is never asked for, so the prompt list stays
        // empty and "Nickel 201" is not used.
        EXPECT_EQ(services.inputPrompts, c.prompts);
        std::vector<std::string> changed = changes();
        // Sorted to compare with the sorted lists built by `with`.
        std::sort(changed.begin(), changed.end());
        EXPECT_EQ(changed, c.changed);
    }
}

// Row 81 adds a name differing from nickel's only in case, to show the exact spelling picks the
// row.
TEST_F(MaterialEditor, TheModifyCommandAsksOnlyAboutARowThatExists) {
    testsupport::runSql(path, "INSERT INTO IndexMat (\"Numéro\", Nom) VALUES (81, 'nickel (ni)')");
    set.requery();
    // A name no row holds returns false without asking anything.
    EXPECT_FALSE(materials::confirmModification(set, "Cobalt"));
    EXPECT_TRUE(services.messages.empty());

    services.messageAnswers = {ui::vbNo};
    // Answering No also returns false, after the single question.
    EXPECT_FALSE(materials::confirmModification(set, "Nickel (Ni)"));
    EXPECT_EQ(services.messages.size(), 1u);

    // Of two names differing in case, the one written as in the list is modified.
    for (const char* name : {"nickel (ni)", "Nickel (Ni)"}) {
        services.messageAnswers = {ui::vbYes};
        ASSERT_TRUE(materials::confirmModification(set, name));
        // The set's current row after confirmation is the one spelled exactly as given, not its
        // case variant.
        EXPECT_EQ(materials::textOf(set.field("Nom")), name);
    }
}

// `selected` is the list position passed to the delete and `next` the name that outcome reports
// for it; a refused or unasked delete reports an empty name and changes nothing.
TEST_F(MaterialEditor, KillingDeletesTheRowAndTakesTheOneAtItsPlace) {
    const struct {
        const char* what;
        const char* name;
        int selected;
        int answer;
        bool asked, killed;
        const char* next;
        std::vector<std::string> changed;
    } cases[] = {
        {"third of seven", "Custom blend", 3, ui::vbYes, true, true, "Deloro's Stellite", {"7 deleted"}},
        {"the last", "Élément X", 7, ui::vbYes, true, true, "Unknown melting", {"6 deleted"}},
        {"none selected", "Nickel (Ni)", 0, ui::vbYes, true, true, "Alumina (Al2O3)", {"2 deleted"}},
        {"answered No", "Nickel (Ni)", 5, ui::vbNo, true, false, "", {}},
        {"a name no row has", "Cobalt", 1, ui::vbYes, false, false, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        services.messages.clear();
        services.messageAnswers = {c.answer};
        const materials::KillOutcome outcome = materials::deleteMaterial(set, c.name, c.selected);
        EXPECT_EQ(outcome.killed, c.killed);
        EXPECT_EQ(outcome.nextName, c.next);
        // The change names the deleted row id: "Custom blend" is row 7, nickel row 2.
        EXPECT_EQ(changes(), c.changed);
        ASSERT_EQ(services.messages.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(services.messages[0].prompt, std::string("Kill the material \"") + c.name + "\" ?");
            EXPECT_EQ(services.messages[0].style, ui::vbYesNo | ui::vbExclamation);
        }
    }

    // The only row left.
    testsupport::runSql(path, "DELETE FROM IndexMat WHERE Nom <> 'Nickel (Ni)'");
    set.requery();
    services.messageAnswers = {ui::vbYes};
    const materials::KillOutcome last = materials::deleteMaterial(set, "Nickel (Ni)", 1);
    EXPECT_TRUE(last.killed);
    EXPECT_EQ(last.nextName, "");
    EXPECT_TRUE(testsupport::readTable(path).empty());
    EXPECT_EQ(set.recordCount(), 0);
}

// Every kind of write is made to fail inside the database; each edit must say so once, abandon the
// operation by throwing, and leave the file and the list as they were.
TEST_F(MaterialEditor, ARefusedWriteIsSaidAndChangesNothing) {
    // Each trigger aborts its statement with the given text, which the message below must repeat.
    testsupport::runSql(path, "CREATE TRIGGER refuse_insert BEFORE INSERT ON IndexMat "
                              "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"
                              "CREATE TRIGGER refuse_update BEFORE UPDATE ON IndexMat "
                              "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"
                              "CREATE TRIGGER refuse_delete BEFORE DELETE ON IndexMat "
                              "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    // Retaken after the triggers are created so the comparison starts from the state the edits
    // see.
    before = testsupport::readTable(path);
    // The list of names before the edits; a failed write must not leave the set showing a row the
    // file lacks.
    const std::vector<std::string> names = set.names();
    const std::function<void()> edits[] = {
        [&] {
            materials::MaterialBoxes entry = boxes("Inconel 718");
            materials::VraiAjouteMatDansBase(set, entry);
        },
        [&] {
            // Puts the set on the row to modify, as confirmModification does in other tests.
            set.filter("Custom blend");
            materials::MaterialBoxes entry = boxes("Custom blend");
            materials::VraiModifieMatDansBase(set, entry);
        },
        [&] {
            // The delete asks first, so it needs a Yes to reach the write.
            services.messageAnswers = {ui::vbYes};
            materials::deleteMaterial(set, "Custom blend", 3);
        },
    };
    for (const auto& edit : edits) {
        services.messages.clear();
        EXPECT_THROW(edit(), ui::OperationAbandoned);
        // back(), not the first message: the delete's confirmation question is recorded before the
        // error.
        const testsupport::RecordedMessage& said = services.messages.back();
        EXPECT_EQ(said.prompt,
                  "The materials data base \"" + path +
                      "\" could not be changed: database or disk is full.\nNothing was written.");
        EXPECT_EQ(said.title, "Materials Data Base");
        EXPECT_EQ(said.style, ui::vbOKOnly | ui::vbCritical);
        EXPECT_TRUE(changes().empty());
        EXPECT_EQ(set.names(), names);
    }
}

// Add and Modify store only a material a flight can use: an empty box a flight needs, or a value
// it cannot use, is said and nothing is written. A material without any boiling data is stored.
TEST_F(MaterialEditor, AddingOrModifyingAMaterialNoFlightCanUseWritesNothing) {
    // The refusal quotes the latent heat of boiling from boxes(), 5000000 J/kg.
    const std::string noBoilingPoint = "the boiling point cannot be 0 while the latent heat of boiling is "
                                       "5000000 J/kg: the particle would boil at 0 K";
    const struct {
        const char* what;
        bool modify;
        // A pointer to the one box each case changes, applied to a fresh boxes() entry.
        std::string materials::MaterialBoxes::*box;
        const char* text;
        std::string refusal; // empty: stored
    } cases[] = {
        {"add, no boiling point", false, &materials::MaterialBoxes::Text11, "", noBoilingPoint},
        {"modify, no boiling point", true, &materials::MaterialBoxes::Text11, "", noBoilingPoint},
        {"add, no latent heat of melting", false, &materials::MaterialBoxes::Text7, " ",
         "the latent heat of melting is not known (0)"},
        {"modify, a density beyond reach", true, &materials::MaterialBoxes::Text3, "1e999",
         "the mass density must be a finite number"},
        {"add, a negative liquid specific heat", false, &materials::MaterialBoxes::Text8, "-800",
         "the liquid specific heat cannot be -800 J/(kg.K): it must be above 0, or 0 while it is not known"},
        {"add, no boiling data", false, &materials::MaterialBoxes::Text12, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        services.messages.clear();
        materials::MaterialBoxes entry = boxes("Custom blend");
        // A blank latent heat of melting gives 0, which is refused as unknown; "1e999" lies beyond
        // the range of a double, giving the finiteness refusal.
        entry.*c.box = c.text;
        // With both boiling point and latent heat of boiling empty the material has no boiling
        // data and is stored, whereas a blank boiling point alone is refused.
        if (c.box == &materials::MaterialBoxes::Text12) entry.Text11 = "";
        materials::EditOutcome outcome;
        if (c.modify) {
            // One Yes for the confirmation; the messages are then cleared so only the refusal is
            // counted.
            services.messageAnswers = {ui::vbYes};
            ASSERT_TRUE(materials::confirmModification(set, "Custom blend"));
            services.messages.clear();
            outcome = materials::VraiModifieMatDansBase(set, entry);
        } else {
            // Adding needs a free name, since "Custom blend" is already a row of the small table.
            entry.Text1 = "Inconel 718";
            outcome = materials::VraiAjouteMatDansBase(set, entry);
        }
        EXPECT_EQ(outcome.written, c.refusal.empty());
        if (c.refusal.empty()) {
            EXPECT_EQ(changes().size(), 1u);
            EXPECT_TRUE(services.messages.empty());
            continue;
        }
        EXPECT_TRUE(changes().empty());
        ASSERT_EQ(services.messages.size(), 1u);
        // The message names the material as the name box holds it.
        EXPECT_EQ(services.messages[0].prompt,
                  "The material \"" + entry.Text1 + "\" is not stored: " + c.refusal + ".");
        EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbExclamation);
    }
}
