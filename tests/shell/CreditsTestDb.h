/*
 * Writes a throwaway SQLite credits file with an Auteurs table shaped like the one the credits
 * reader queries, and supplies three sample rows. writeCreditsDatabase creates the table, then
 * inserts every row through one prepared statement that is bound, stepped and reset in turn.
 */
#pragma once
// A small credits database written for one test.

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

struct CreditsRow {
    std::string Nom, prenom, AQuelTitre, Ville, RefBiblio;
    int VORTIQMethod = 0;
};

inline void writeCreditsDatabase(const std::string& path, const std::vector<CreditsRow>& rows) {
    sqlite3* db = nullptr;
    // sqlite3_open creates the file when it is absent; this is the only step that throws on
    // failure.
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + path);
    sqlite3_exec(db,
                 "CREATE TABLE Auteurs (Nom TEXT NOT NULL, prenom TEXT, AQuelTitre TEXT, Ville TEXT, "
                 "RefBiblio TEXT, VORTIQMethod INTEGER NOT NULL DEFAULT 0)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Auteurs VALUES (?1, ?2, ?3, ?4, ?5, ?6)", -1, &insert, nullptr);
    for (const CreditsRow& row : rows) {
        const std::string* texts[] = {&row.Nom, &row.prenom, &row.AQuelTitre, &row.Ville, &row.RefBiblio};
        for (int i = 0; i < 5; ++i)
            sqlite3_bind_text(insert, i + 1, texts[i]->c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 6, row.VORTIQMethod);
        sqlite3_step(insert);
        // Reset lets the same statement run again; the next row's binds replace these values.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// Two other contributors (entered out of surname order) and one credited for the jet solver.
inline std::vector<CreditsRow> smallCredits() {
    return {
        {"Talbot", "Lawrence", "Thermophoresis", "Berkeley", "L. Talbot, Thermophoresis (1980).", 0},
        {"Spalding", "Dudley Brian", "Parabolic marching method", "London", "D. B. Spalding (1972).", 1},
        {"Basset", "Alfred Barnard", "Basset history force", "Cambridge", "A. B. Basset (1888).", 0},
    };
}

} // namespace testsupport
