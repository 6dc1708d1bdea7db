/*
 * Reads the credited people from a SQLite database that the constructor opens read-only and the
 * destructor closes. group and referencesFor both go through query, which prepares one of two
 * fixed statements, binds the optional group flag and turns each row into a CreditsPerson. A
 * failure to open, prepare or step gives fewer rows or none, never an error. Both statements sort
 * the same way, so both lookups see people in one order.
 */
#include "shell/CreditsDatabase.h"

#include "shell/Files.h"

#include <sqlite3.h>

namespace {

// A NULL column comes back as a null pointer and reads as an empty string.
std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Surname order as the credits have always been sorted: letters without regard to case, then
// the order of entry.
constexpr const char* kGroupSql = "SELECT Nom, prenom, AQuelTitre, Ville, RefBiblio FROM Auteurs "
                                  "WHERE (VORTIQMethod <> 0) = ?1 ORDER BY Nom COLLATE NOCASE, rowid";
constexpr const char* kAllSql = "SELECT Nom, prenom, AQuelTitre, Ville, RefBiblio FROM Auteurs "
                                "ORDER BY Nom COLLATE NOCASE, rowid";

} // namespace

std::string CreditsDatabase::defaultPath() {
    return CheminAppli() + "Credits.db";
}

CreditsDatabase::CreditsDatabase(const std::string& path) {
    // sqlite3_open_v2 can leave a handle even when it fails. Closing it and nulling db_ makes
    // isOpen false and every query empty.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

CreditsDatabase::~CreditsDatabase() {
    sqlite3_close(db_);
}

std::vector<CreditsPerson> CreditsDatabase::query(const char* sql, std::optional<int> vortiqMethod) const {
    std::vector<CreditsPerson> people;
    if (!db_) return people;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return people;
    }
    // Only the group statement has a ?1. In SQLite, (VORTIQMethod <> 0) is 1 or 0, so group binds
    // 1 or 0 to match it.
    if (vortiqMethod) sqlite3_bind_int(statement, 1, *vortiqMethod);
    // Stepping stops at the end or at the first error, so an error midway returns the rows read so
    // far.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        people.push_back({columnText(statement, 0), columnText(statement, 1), columnText(statement, 2),
                          columnText(statement, 3), columnText(statement, 4)});
    }
    sqlite3_finalize(statement);
    return people;
}

std::vector<CreditsPerson> CreditsDatabase::group(bool vortiqMethod) const {
    return query(kGroupSql, vortiqMethod ? 1 : 0);
}

CreditsReferences CreditsDatabase::referencesFor(const std::string& cellText) const {
    CreditsReferences result;
    const std::vector<CreditsPerson> everyone = query(kAllSql, std::nullopt);
    if (everyone.empty()) return result;
    const std::string first = creditsName(everyone.front());
    std::string last;
    for (const CreditsPerson& person : everyone) {
        last = creditsName(person);
        if (last == cellText) {
            result.found = true;
            result.RefBiblio = person.RefBiblio;
            break;
        }
    }
    // Trace with "Aa B" then "Cc D": a match on "Aa B" stops there and gives true. No match leaves
    // last at "Cc D" and gives false.
    result.backToTop = last == first;
    return result;
}

std::string creditsName(const CreditsPerson& person) {
    return person.Nom + " " + person.prenom;
}
