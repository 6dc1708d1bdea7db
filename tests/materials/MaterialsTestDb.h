#pragma once
// Materials databases for one test: a copy of the delivered one, or one built from SQL text, and
// the whole table read back as text so that a test can tell what a change did to it.

#include <sqlite3.h>

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

inline std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `sql` on the database at `path`, created when missing.
inline void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(message);
}

// The database built with the program, copied to `path`.
inline void copyDeliveredDatabase(const std::string& path) {
    std::ofstream(path, std::ios::binary) << readWholeFile(std::string(TORVANE_BIN_DIR) + "/mur2005.db");
}

// The small table of tests/fixtures/materials/small.sql, built at `path`.
inline void buildSmallDatabase(const std::string& path) {
    runSql(path,
           "BEGIN;" + readWholeFile(std::string(TORVANE_FIXTURES_DIR) + "/materials/small.sql") + "COMMIT;");
}

// Every row of IndexMat by rowid, each value as SQLite quotes it: 12, 2.5, 'text', NULL.
using TableRows = std::map<long long, std::map<std::string, std::string>>;

inline TableRows readTable(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* names = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM IndexMat LIMIT 0", -1, &names, nullptr);
    std::string sql = "SELECT rowid";
    for (int c = 0; c < sqlite3_column_count(names); ++c)
        sql += std::string(", quote(\"") + sqlite3_column_name(names, c) + "\")";
    std::vector<std::string> columns;
    for (int c = 0; c < sqlite3_column_count(names); ++c)
        columns.emplace_back(sqlite3_column_name(names, c));
    sqlite3_finalize(names);

    TableRows rows;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, (sql + " FROM IndexMat").c_str(), -1, &select, nullptr);
    while (sqlite3_step(select) == SQLITE_ROW) {
        auto& row = rows[sqlite3_column_int64(select, 0)];
        for (std::size_t c = 0; c < columns.size(); ++c)
            row[columns[c]] =
                reinterpret_cast<const char*>(sqlite3_column_text(select, static_cast<int>(c) + 1));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

// The cells a change made differ, as "rowid column: old -> new", and the rows it added or deleted,
// as "rowid added" and "rowid deleted".
inline std::vector<std::string> tableChanges(const TableRows& before, const TableRows& after) {
    std::vector<std::string> changes;
    for (const auto& [rowid, cells] : before) {
        const auto now = after.find(rowid);
        if (now == after.end()) {
            changes.push_back(std::to_string(rowid) + " deleted");
            continue;
        }
        for (const auto& [column, value] : cells)
            if (now->second.at(column) != value)
                changes.push_back(std::to_string(rowid) + " " + column + ": " + value + " -> " +
                                  now->second.at(column));
    }
    for (const auto& [rowid, cells] : after)
        if (!before.count(rowid)) changes.push_back(std::to_string(rowid) + " added");
    return changes;
}

} // namespace testsupport
