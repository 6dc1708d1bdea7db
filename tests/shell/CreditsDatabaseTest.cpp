/*
 * Checks CreditsDatabase against small SQLite files written into a temporary folder, and against
 * the Credits.db shipped in the build's binary folder. The VORTIQMethod flag splits people into
 * two groups: group(false) holds the other contributors and group(true) the jet group, each listed
 * in surname order. referencesFor looks up the bibliography for a displayed name cell. Names are
 * compared through creditsName, which, as the expectations show, joins Nom and prenom with one
 * space.
 */
#include "shell/CreditsDatabase.h"

#include "shell/CreditsTestDb.h"
#include "support/TempDataRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Turns a group into its displayed names, so a whole group is checked in one comparison.
std::vector<std::string> names(const std::vector<CreditsPerson>& people) {
    std::vector<std::string> out;
    for (const auto& p : people)
        out.push_back(creditsName(p));
    return out;
}

} // namespace

TEST(CreditsDatabase, GroupsInSurnameOrder) {
    testsupport::TempDataRoot folder;
    const std::string path = folder.path() + "/Credits.db";
    auto rows = testsupport::smallCredits();
    // This row must join the jet group, so any nonzero flag counts as set; the expectation also
    // puts lowercase jones before Spalding, which plain byte order would not.
    rows.push_back({"jones", "W. P.", "k-epsilon", "London", "", -1}); // a True flag stored as -1
    testsupport::writeCreditsDatabase(path, rows);

    CreditsDatabase db(path);
    ASSERT_TRUE(db.isOpen());
    const auto others = db.group(false);
    EXPECT_EQ(names(others), (std::vector<std::string>{"Basset Alfred Barnard", "Talbot Lawrence"}));
    // Index 1 is Talbot, who is entered first by smallCredits yet sorted after Basset.
    EXPECT_EQ(others[1].AQuelTitre, "Thermophoresis");
    EXPECT_EQ(others[1].Ville, "Berkeley");
    EXPECT_EQ(names(db.group(true)), (std::vector<std::string>{"jones W. P.", "Spalding Dudley Brian"}));
}

TEST(CreditsDatabase, ReferencesOfANameCellFirstInSurnameOrderWins) {
    testsupport::TempDataRoot folder;
    const std::string path = folder.path() + "/Credits.db";
    auto rows = testsupport::smallCredits();
    // This is a second row with the same name; the lookup must still give the first row's
    // references.
    rows.push_back({"Talbot", "Lawrence", "Thermophoresis", "Berkeley", "a second entry", 1});
    testsupport::writeCreditsDatabase(path, rows);
    CreditsDatabase db(path);

    const struct {
        const char* cell;
        bool found;
        const char* refs;
        bool backToTop;
    } cases[] = {
        {"Talbot Lawrence", true, "L. Talbot, Thermophoresis (1980).", false},
        {"Basset Alfred Barnard", true, "A. B. Basset (1888).", true},
        {"Berkeley", false, "", false},
        {"Thermophoresis", false, "", false},
        {"", false, "", false},
        {"Talbot' OR '1'='1", false, "", false},
    };
    // Only a full displayed name is found: a town, a title, empty text and a string carrying SQL
    // quoting all miss.
    for (const auto& c : cases) {
        const CreditsReferences r = db.referencesFor(c.cell);
        EXPECT_EQ(r.found, c.found) << c.cell;
        EXPECT_EQ(r.RefBiblio, c.refs) << c.cell;
        EXPECT_EQ(r.backToTop, c.backToTop) << c.cell;
    }
}

TEST(CreditsDatabase, MissingOrEmptyDatabaseReadsAsEmptyGroups) {
    testsupport::TempDataRoot folder;
    CreditsDatabase missing(folder.path() + "/Credits.db");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_TRUE(missing.group(false).empty());
    EXPECT_FALSE(missing.referencesFor("Talbot Lawrence").found);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/Credits.db")); // read-only: nothing created

    const std::string onlyOthers = folder.path() + "/Others.db";
    // A file whose rows all have flag 0 gives an empty jet group rather than an error.
    testsupport::writeCreditsDatabase(onlyOthers, {{"Basset", "A.", "", "", "", 0}});
    CreditsDatabase db(onlyOthers);
    EXPECT_EQ(db.group(false).size(), 1u);
    EXPECT_TRUE(db.group(true).empty());
}

TEST(CreditsDatabase, ShippedDatabaseHasBothGroups) {
    CreditsDatabase db(std::string(TORVANE_BIN_DIR) + "/Credits.db");
    ASSERT_TRUE(db.isOpen());
    const auto others = db.group(false);
    const auto jet = db.group(true);
    ASSERT_FALSE(others.empty());
    ASSERT_FALSE(jet.empty());
    for (std::size_t i = 1; i < jet.size(); ++i)
        EXPECT_LE(jet[i - 1].Nom, jet[i].Nom);
    EXPECT_TRUE(db.referencesFor(creditsName(jet.front())).found);
}
