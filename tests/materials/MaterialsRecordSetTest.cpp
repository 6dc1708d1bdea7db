/*
 * Tests MaterialsRecordSet on a small materials database that the fixture builds in a temporary
 * folder before each test. The set opens a file, sorts by name or number, filters on a name
 * compared without regard to case, and moves a one-based position. Files that hold no IndexMat
 * table with the needed columns, or damaged copies, are refused with a message, and the file is
 * left byte for byte. Adds, updates and deletes are written to the file and then re-read into the
 * set. A change the database rejects throws DatabaseError and leaves both the file and the set as
 * before.
 */
#include "materials/MaterialsRecordSet.h"

#include "materials/MaterialsTestDb.h"
#include "support/DamagedCopies.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using materials::FieldValue;
using materials::MaterialsRecordSet;
using materials::SortOrder;

namespace {

// Members are initialised in declaration order, so folder exists before path is taken from it.
class RecordSet : public testing::Test {
  protected:
    void SetUp() override { testsupport::buildSmallDatabase(path); }

    // The names of the set's rows as sorted and filtered, from the current row on.
    std::vector<std::string> walk() {
        std::vector<std::string> names;
        // walk leaves the set at its end, where absolutePosition reads -1.
        for (; !set.atEnd(); set.moveNext())
            names.push_back(materials::textOf(set.field("Nom")));
        return names;
    }

    TemporaryFolder folder;
    std::string path = folder.file("mur2005.db");
    MaterialsRecordSet set;
};

} // namespace

TEST_F(RecordSet, SortsFiltersWithoutRegardToCaseAndMoves) {
    ASSERT_TRUE(set.open(path)) << set.openError();
    EXPECT_EQ(set.recordCount(), 7);
    // Positions count from 1.
    EXPECT_EQ(set.absolutePosition(), 1);
    const std::vector<std::string> byName = {"Alumina (Al2O3)",   "Blend 50/50", "Custom blend",
                                             "Deloro's Stellite", "Nickel (Ni)", "Unknown melting",
                                             "Élément X"};
    EXPECT_EQ(walk(), byName);
    EXPECT_EQ(set.absolutePosition(), -1);
    EXPECT_EQ(set.names(), byName);

    // Moving past the end keeps the set at its end. There, fields read as monostate.
    set.sort(SortOrder::Numero);
    set.moveLast();
    EXPECT_EQ(set.field("Numéro"), FieldValue{std::int64_t{80}});
    set.moveNext();
    set.moveNext();
    EXPECT_TRUE(set.atEnd());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(set.field("Nom")));
    set.setAbsolutePosition(3);
    // Row 3 in number order has no melting temperature.
    EXPECT_EQ(set.field("Tfusion"), FieldValue{});
    EXPECT_EQ(set.absolutePosition(), 3);
    // A position past the 7 rows gives -1, the same value as at the end.
    set.setAbsolutePosition(8);
    EXPECT_EQ(set.absolutePosition(), -1);

    // Only a whole name matches, with case folded even on É. An apostrophe is matched as an
    // ordinary character, while a partial name, quote-laden text or an empty filter match nothing.
    const struct {
        const char* filter;
        std::vector<std::string> rows;
    } filters[] = {
        {"NICKEL (ni)", {"Nickel (Ni)"}},
        {"élément x", {"Élément X"}},
        {"Deloro's Stellite", {"Deloro's Stellite"}},
        {"Deloro", {}},
        {"' OR ''='", {}},
        {"", {}},
    };
    for (const auto& f : filters) {
        set.filter(f.filter);
        EXPECT_EQ(set.recordCount(), static_cast<int>(f.rows.size())) << f.filter;
        EXPECT_EQ(walk(), f.rows) << f.filter;
        // The list offers every row whatever the filter.
        EXPECT_EQ(set.names(), byName) << f.filter;
    }

    set.filter("nickel (NI)");
    // requery keeps the filter that is set.
    set.requery();
    EXPECT_EQ(walk(), std::vector<std::string>{"Nickel (Ni)"});
    set.removeFilter();
    EXPECT_EQ(set.recordCount(), 7);
}

TEST_F(RecordSet, RefusesWhatIsNoMaterialsTableAndLeavesTheFileAlone) {
    const struct {
        const char* what;
        // When sql is set, content is not used.
        const char* sql;     // run on a fresh copy of the small table; nullptr: other contents
        const char* content; // the file's bytes when there is no SQL
        std::string error;
    } cases[] = {
        {"missing", nullptr, nullptr, "The materials data base \"" + path + "\" is missing."},
        {"text", nullptr, "Rho;Tfusion\n3900;2327\n",
         "The materials data base \"" + path + "\" cannot be read: file is not a database."},
        {"empty file", nullptr, "", "The materials data base \"" + path + "\" has no table IndexMat."},
        {"other table", "ALTER TABLE IndexMat RENAME TO Materials", "",
         "The materials data base \"" + path + "\" has no table IndexMat."},
        {"no Ti", "ALTER TABLE IndexMat DROP COLUMN Ti", "",
         "The table IndexMat of the materials data base \"" + path + "\" has no column \"Ti\"."},
        {"no Ref Cp", "ALTER TABLE IndexMat DROP COLUMN \"Ref Cp\"", "",
         "The table IndexMat of the materials data base \"" + path + "\" has no column \"Ref Cp\"."},
    };
    for (const auto& c : cases) {
        // The file is removed first, so "missing" has no file and every other case writes a fresh
        // one.
        std::filesystem::remove(path);
        if (c.sql) {
            testsupport::buildSmallDatabase(path);
            testsupport::runSql(path, c.sql);
        } else if (c.content) {
            std::ofstream(path, std::ios::binary) << c.content;
        }
        // The bytes are kept so that a refused open can be shown to leave the file unchanged, and
        // the missing file is not created.
        const bool existed = std::filesystem::exists(path);
        const std::string before = existed ? testsupport::readWholeFile(path) : "";

        EXPECT_FALSE(set.open(path)) << c.what;
        EXPECT_FALSE(set.isOpen()) << c.what;
        EXPECT_EQ(set.openError(), c.error) << c.what;
        EXPECT_EQ(set.recordCount(), 0) << c.what;
        EXPECT_TRUE(set.names().empty()) << c.what;
        ASSERT_EQ(std::filesystem::exists(path), existed) << c.what;
        if (existed) {
            EXPECT_EQ(testsupport::readWholeFile(path), before) << c.what;
        }
    }
}

// 120 truncations and 300 byte changes of the valid file are tried at path. The final check
// compares the file on disk with copy.bytes, which shows that opening and closing write nothing.
TEST_F(RecordSet, DamagedCopiesAreReadWholeOrRefusedUntouched) {
    const std::string valid = testsupport::readWholeFile(path);
    testsupport::DamageOptions options;
    options.truncations = 120;
    options.byteChanges = 300;
    options.path = path;
    testsupport::forEachDamagedCopy(
        valid,
        [&](const testsupport::DamagedCopy& copy) {
            if (set.open(path)) {
                // An open copy must list as many names as it counts rows.
                EXPECT_EQ(set.recordCount(), static_cast<int>(set.names().size()));
            } else {
                EXPECT_NE(set.openError().find(path), std::string::npos);
                EXPECT_EQ(set.recordCount(), 0);
            }
            set.close();
            EXPECT_EQ(testsupport::readWholeFile(path), copy.bytes);
        },
        options);
}

TEST_F(RecordSet, ChangesBindTheirValuesAndReadTheSetAgain) {
    ASSERT_TRUE(set.open(path));
    set.addRow({{"Numéro", std::int64_t{81}},
                {"Nom", std::string("Al's \"best\"'); DROP TABLE IndexMat; --")},
                {"Rho", std::string(" 3900")},
                {"Tfusion", std::string("2300 - 2400")},
                {"Lfusion", FieldValue{}}});
    const auto rows = testsupport::readTable(path);
    ASSERT_EQ(rows.size(), 8u);
    const auto& added = rows.rbegin()->second;
    // readTable gives values as SQL literals. The name is stored as written, with its quotes
    // doubled in the literal, and the table is still there with 8 rows.
    EXPECT_EQ(added.at("Nom"), "'Al''s \"best\"''); DROP TABLE IndexMat; --'");
    EXPECT_EQ(added.at("Rho"), "3900"); // the column's type takes the text as a number
    EXPECT_EQ(added.at("Tfusion"), "'2300 - 2400'");
    EXPECT_EQ(added.at("Lfusion"), "NULL");
    // Adding re-reads the set and returns to its first row.
    EXPECT_EQ(set.recordCount(), 8);
    EXPECT_EQ(set.absolutePosition(), 1);

    set.filter("nickel (ni)");
    // The current row is Nickel, the only one under the filter. Renaming it leaves the filter on
    // the old name, so it now matches nothing.
    set.updateCurrent({{"Rho", 8908.0}, {"Nom", std::string("Nickel 200")}});
    EXPECT_EQ(set.recordCount(), 0); // the filter stays on the old name
    EXPECT_EQ(testsupport::readTable(path).at(2).at("Nom"), "'Nickel 200'");
    EXPECT_EQ(testsupport::readTable(path).at(2).at("Rho"), "8908");

    testsupport::runSql(path, "INSERT INTO IndexMat (\"Numéro\", Nom) VALUES (90, 'custom BLEND')");
    set.requery();
    // deleteNamed compares case included. Only row 7 ("Custom blend") goes, and the inserted
    // "custom BLEND" stays, leaving 7 + 1 added + 1 inserted − 1 = 8 rows.
    set.deleteNamed("Custom blend");
    const auto left = testsupport::readTable(path);
    EXPECT_EQ(left.size(), 8u);
    EXPECT_EQ(left.count(7), 0u); // "Custom blend" was row 7 of the file
    EXPECT_EQ(set.names().size(), 8u);
}

TEST_F(RecordSet, ARefusedChangeLeavesFileAndSetAsBefore) {
    // Two rows of one name; deleting the second is refused after the first has gone.
    testsupport::runSql(path, "INSERT INTO IndexMat (\"Numéro\", Nom) VALUES (90, 'Twin');"
                              "INSERT INTO IndexMat (\"Numéro\", Nom) VALUES (91, 'Twin');"
                              "CREATE TRIGGER full BEFORE DELETE ON IndexMat WHEN old.\"Numéro\" = 91 "
                              "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"
                              "CREATE TRIGGER locked BEFORE INSERT ON IndexMat "
                              "BEGIN SELECT RAISE(ABORT, 'database is locked'); END;"
                              "CREATE TRIGGER readonly BEFORE UPDATE ON IndexMat "
                              "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly database'); END;");
    ASSERT_TRUE(set.open(path));
    const auto before = testsupport::readTable(path);
    const std::vector<std::string> names = set.names();

    const struct {
        const char* what;
        std::function<void()> change;
        const char* reason;
    } cases[] = {
        {"delete", [&] { set.deleteNamed("Twin"); }, "database or disk is full"},
        {"add",
         [&] {
             set.addRow({{"Numéro", std::int64_t{92}}, {"Nom", std::string("New")}});
         },
         "database is locked"},
        {"update",
         [&] {
             set.updateCurrent({{"Rho", 1.0}});
         },
         "attempt to write a readonly database"},
    };
    for (const auto& c : cases) {
        // The filter is set again for each case, so the update applies to a Twin and the count is
        // 2.
        set.filter("twin");
        try {
            c.change();
            ADD_FAILURE() << c.what << " was not refused";
        } catch (const materials::DatabaseError& e) {
            // The exception carries the database's message unchanged.
            EXPECT_EQ(std::string(e.what()), c.reason);
        }
        EXPECT_EQ(testsupport::readTable(path), before) << c.what;
        EXPECT_EQ(set.names(), names) << c.what;
        EXPECT_EQ(set.recordCount(), 2) << c.what;
    }
}
