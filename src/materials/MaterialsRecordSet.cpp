/*
 * Keeps every row of the IndexMat table of a SQLite file in memory and serves the material window
 * from that copy. open checks that the file exists, opens it read-write without creating it,
 * requires each column of kColumns (ASCII case ignored), then reads all rows. entries_ holds the
 * rows in file order, view_ holds indices into entries_ after filter and sort, and current_ is an
 * index into view_, where view_.size() means no current row. Each write goes through change, one
 * immediate transaction committed or rolled back, after which requery reads every row again and
 * rebuildView makes the first row current.
 */
#include "materials/MaterialsRecordSet.h"

#include "materials/CaseFolding.h"
#include "shell/Files.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace materials {

namespace {

// The columns the program reads or writes; a table without one of them is not a materials table.
constexpr std::array<const char*, 47> kColumns = {
    "Numéro",       "Nom",    "Rho",   "Tfusion", "Lfusion", "LambdaL", "Tebulition", "Lebulition",
    "masseMolaire", "Ref Cp", "Ti",    "T1",      "T2",      "T3",      "Ts",         "CpSa1",
    "CpSb1",        "CpSc1",  "CpSd1", "CpSa2",   "CpSb2",   "CpSc2",   "CpSd2",      "CpSa3",
    "CpSb3",        "CpSc3",  "CpSd3", "CpSe3",   "CpLa1",   "CpLb1",   "CpLc1",      "CpLd1",
    "Reflambda",    "lambda", "A1",    "B1",      "C1",      "A2",      "B2",         "C2",
    "A3",           "B3",     "C3",    "T1min",   "T11",     "T21",     "T1max"};

// How long a change waits for another program's lock on the file before it is refused, ms.
constexpr int kLockWaitMs = 2000;

// Wraps the name in double quotes and doubles any quote inside it, so a"b becomes "a""b". Names
// such as "Ref Cp" need quoting for their space.
std::string sqlName(std::string_view identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + '"';
}

// SQLite compares identifiers without regard to the case of ASCII letters.
bool sameIdentifier(std::string_view a, std::string_view b) {
    // Sizes are compared first because sqlite3_strnicmp compares only the given number of bytes.
    // It folds ASCII letters only, so "NOM" matches "Nom", but an accented letter must match byte
    // for byte.
    return a.size() == b.size() && sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

// Owns one prepared statement and finalizes it on destruction. When preparing fails, prepared() is
// false, and callers skip binding and let run throw the prepare error.
class Statement {
  public:
    Statement(sqlite3* db, const std::string& sql) {
        rc_ = sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr);
    }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return rc_ == SQLITE_OK; }
    sqlite3_stmt* get() const { return s_; }

    // Each variant kind maps to the matching SQLite type, and nothing binds NULL. SQLITE_TRANSIENT
    // makes SQLite copy the text, so the string need not outlive the step.
    void bind(int index, const FieldValue& value) {
        if (const auto* whole = std::get_if<std::int64_t>(&value))
            sqlite3_bind_int64(s_, index, *whole);
        else if (const auto* real = std::get_if<double>(&value))
            sqlite3_bind_double(s_, index, *real);
        else if (const auto* text = std::get_if<std::string>(&value))
            sqlite3_bind_text(s_, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(s_, index);
    }

  private:
    sqlite3_stmt* s_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

// The default case covers both text and blob, a blob becoming a string of its bytes. The length is
// taken from sqlite3_column_bytes after sqlite3_column_text, so embedded zero bytes are kept.
FieldValue columnValue(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(s, column);
    case SQLITE_FLOAT:
        return sqlite3_column_double(s, column);
    case SQLITE_NULL:
        return {};
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
    }
    }
}

void execute(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw DatabaseError(sqlite3_errmsg(db));
}

// A statement that failed to prepare throws here with the prepare's message. Only SQLITE_DONE
// counts as success, so a statement that returns rows would throw.
void run(sqlite3* db, Statement& statement) {
    if (!statement.prepared() || sqlite3_step(statement.get()) != SQLITE_DONE)
        throw DatabaseError(sqlite3_errmsg(db));
}

} // namespace

std::string MaterialsRecordSet::defaultPath() {
    return CheminAppli() + "mur2005.db";
}

MaterialsRecordSet::~MaterialsRecordSet() {
    close();
}

bool MaterialsRecordSet::open(const std::string& path) {
    // Closing first means any failure below leaves the set closed and empty. path_ and openError_
    // are not cleared by close, so the message outlives it.
    close();
    path_ = path;
    const std::string named = "materials data base \"" + path + "\"";
    const std::string file = "The " + named;
    std::error_code ec;
    // The error_code overload does not throw; a directory or an unreachable path is reported as
    // missing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        openError_ = file + " is missing.";
        return false;
    }
    // Without SQLITE_OPEN_CREATE: a file that vanished in between is not made anew.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        openError_ = file + " cannot be opened: " + sqlite3_errmsg(db_) + ".";
        close();
        return false;
    }
    // A statement meeting another program's lock retries for up to kLockWaitMs before failing as
    // busy, which change then throws as DatabaseError.
    sqlite3_busy_timeout(db_, kLockWaitMs);

    std::vector<std::string> present;
    {
        // table_info yields one row per column, with the name in result column 1. A missing table
        // yields no rows rather than an error, hence the empty check below.
        Statement info(db_, "PRAGMA table_info(IndexMat)");
        // Seeding rc with SQLITE_ERROR when preparing failed sends that case to the read error,
        // since it is not SQLITE_DONE.
        int rc = info.prepared() ? SQLITE_ROW : SQLITE_ERROR;
        while (info.prepared() && (rc = sqlite3_step(info.get())) == SQLITE_ROW)
            present.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
        if (rc != SQLITE_DONE) {
            openError_ = file + " cannot be read: " + sqlite3_errmsg(db_) + ".";
            close();
            return false;
        }
    }
    if (present.empty()) {
        openError_ = file + " has no table IndexMat.";
        close();
        return false;
    }
    for (const char* column : kColumns) {
        if (std::none_of(present.begin(), present.end(),
                         [column](const std::string& name) { return sameIdentifier(name, column); })) {
            openError_ = "The table IndexMat of the " + named + " has no column \"" + column + "\".";
            close();
            return false;
        }
    }
    std::string error;
    // readAll replaces entries_ only when the whole read succeeds.
    if (!readAll(entries_, error)) {
        openError_ = file + " cannot be read: " + error + ".";
        close();
        return false;
    }
    sort_ = SortOrder::Nom;
    filtered_ = false;
    rebuildView();
    return true;
}

void MaterialsRecordSet::close() {
    sqlite3_close(db_);
    db_ = nullptr;
    entries_.clear();
    view_.clear();
    current_ = 0;
    filtered_ = false;
}

// "rowid, *" puts the row identity in result column 0 and the table's columns from 1 on, so
// names[c] belongs to result column c + 1. Columns outside kColumns are kept under the file's
// spelling.
bool MaterialsRecordSet::readAll(std::vector<Entry>& entries, std::string& error) const {
    Statement select(db_, "SELECT rowid, * FROM IndexMat");
    if (!select.prepared()) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    sqlite3_stmt* s = select.get();
    // The program's spelling of each column, whatever the case of the file's.
    std::vector<std::string> names;
    for (int c = 1; c < sqlite3_column_count(s); ++c) {
        std::string name = sqlite3_column_name(s, c);
        // Renaming to the program's spelling lets row["Nom"] find the value even when the file
        // spells the column "NOM".
        for (const char* column : kColumns)
            if (sameIdentifier(name, column)) name = column;
        names.push_back(std::move(name));
    }
    // Rows are gathered in a local vector and moved in only on SQLITE_DONE, so a read failing
    // partway leaves the caller's entries untouched.
    std::vector<Entry> read;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Entry entry;
        entry.rowid = sqlite3_column_int64(s, 0);
        for (std::size_t c = 0; c < names.size(); ++c)
            entry.row.set(names[c], columnValue(s, static_cast<int>(c) + 1));
        entry.nom = textOf(entry.row["Nom"]);
        entry.foldedNom = foldCase(entry.nom);
        read.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    entries = std::move(read);
    return true;
}

// The filter keeps only rows whose folded name equals the folded filter exactly. Both sorts are
// stable, so equal keys keep file order. Under Numero, GetDoubleValue compares text "12" and
// integer 12 as the same number, and a missing Numéro as 0.
void MaterialsRecordSet::rebuildView() {
    view_.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!filtered_ || entries_[i].foldedNom == foldedFilter_) view_.push_back(i);
    if (sort_ == SortOrder::Nom) {
        std::stable_sort(view_.begin(), view_.end(), [this](std::size_t a, std::size_t b) {
            const Entry& x = entries_[a];
            const Entry& y = entries_[b];
            // Names equal after foldCase are ordered by their raw bytes, so the order does not
            // depend on file order.
            return x.foldedNom != y.foldedNom ? x.foldedNom < y.foldedNom : x.nom < y.nom;
        });
    } else {
        std::stable_sort(view_.begin(), view_.end(), [this](std::size_t a, std::size_t b) {
            return GetDoubleValue(entries_[a].row["Numéro"]) < GetDoubleValue(entries_[b].row["Numéro"]);
        });
    }
    current_ = 0;
}

void MaterialsRecordSet::sort(SortOrder order) {
    sort_ = order;
    rebuildView();
}

void MaterialsRecordSet::filter(std::string_view name) {
    filtered_ = true;
    foldedFilter_ = foldCase(name);
    rebuildView();
}

void MaterialsRecordSet::removeFilter() {
    filtered_ = false;
    rebuildView();
}

// Stops at view_.size(), the position of no current row, so repeated calls never overrun.
void MaterialsRecordSet::moveNext() {
    if (current_ < view_.size()) ++current_;
}

// On an empty view this sets 0, which equals the size, so atEnd holds.
void MaterialsRecordSet::moveLast() {
    current_ = view_.empty() ? 0 : view_.size() - 1;
}

int MaterialsRecordSet::absolutePosition() const {
    return atEnd() ? -1 : static_cast<int>(current_) + 1;
}

// With 5 rows, position 3 makes current_ 2, while 0 or 6 set view_.size(), leaving none current.
void MaterialsRecordSet::setAbsolutePosition(int position) {
    current_ =
        position >= 1 && position <= recordCount() ? static_cast<std::size_t>(position - 1) : view_.size();
}

std::int64_t MaterialsRecordSet::rowId() const {
    return atEnd() ? 0 : entries_[view_[current_]].rowid;
}

// Searches only the filtered view, so a row hidden by the filter is not found. On a miss the loop
// leaves current_ at view_.size().
bool MaterialsRecordSet::moveToRowId(std::int64_t id) {
    for (current_ = 0; current_ < view_.size(); ++current_)
        if (entries_[view_[current_]].rowid == id) return true;
    return false;
}

// A function-local empty row gives a lasting reference to return when there is no current row.
const MaterialRow& MaterialsRecordSet::row() const {
    static const MaterialRow none;
    return atEnd() ? none : entries_[view_[current_]].row;
}

// Walks entries_, not view_, so the filter and the set's sort play no part. Duplicate names are
// listed each time.
std::vector<std::string> MaterialsRecordSet::names() const {
    std::vector<const Entry*> byName;
    for (const Entry& entry : entries_)
        byName.push_back(&entry);
    std::stable_sort(byName.begin(), byName.end(), [](const Entry* x, const Entry* y) {
        return x->foldedNom != y->foldedNom ? x->foldedNom < y->foldedNom : x->nom < y->nom;
    });
    std::vector<std::string> out;
    for (const Entry* entry : byName)
        out.push_back(entry->nom);
    return out;
}

// BEGIN IMMEDIATE takes the write lock before any statement runs, so a lock held elsewhere fails
// here after the busy wait. The inner catch rolls back only failures after BEGIN succeeded. Both
// paths reread the file, so memory matches it whether the change was kept or undone, and the first
// row becomes current either way.
template <class Change> void MaterialsRecordSet::change(Change&& statements) {
    if (!db_) throw DatabaseError("the data base is not open");
    try {
        execute(db_, "BEGIN IMMEDIATE");
        try {
            statements();
            execute(db_, "COMMIT");
        } catch (const DatabaseError&) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const DatabaseError&) {
        requery();
        throw;
    }
    requery();
}

// Builds the column list and numbered parameters. For Nom and Rho this gives INSERT INTO IndexMat
// ("Nom", "Rho") VALUES (?1, ?2). An empty `values` makes "()", which SQLite rejects, so the
// change throws.
void MaterialsRecordSet::addRow(const ColumnValues& values) {
    std::string columns, parameters;
    for (std::size_t i = 0; i < values.size(); ++i) {
        columns += (i ? ", " : "") + sqlName(values[i].first);
        parameters += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    change([&] {
        Statement insert(db_, "INSERT INTO IndexMat (" + columns + ") VALUES (" + parameters + ")");
        for (std::size_t i = 0; insert.prepared() && i < values.size(); ++i)
            insert.bind(static_cast<int>(i) + 1, values[i].second);
        run(db_, insert);
    });
}

void MaterialsRecordSet::updateCurrent(const ColumnValues& values) {
    if (atEnd()) throw DatabaseError("no material is selected");
    // The rowid is read before the change, whose requery resets the current row.
    const std::int64_t rowid = entries_[view_[current_]].rowid;
    std::string assignments;
    for (std::size_t i = 0; i < values.size(); ++i)
        assignments += (i ? ", " : "") + sqlName(values[i].first) + " = ?" + std::to_string(i + 1);
    change([&] {
        // The rowid takes the parameter after the values: with two values, "... = ?1, ... = ?2
        // WHERE rowid = ?3".
        Statement update(db_, "UPDATE IndexMat SET " + assignments + " WHERE rowid = ?" +
                                  std::to_string(values.size() + 1));
        for (std::size_t i = 0; update.prepared() && i < values.size(); ++i)
            update.bind(static_cast<int>(i) + 1, values[i].second);
        if (update.prepared()) sqlite3_bind_int64(update.get(), static_cast<int>(values.size()) + 1, rowid);
        run(db_, update);
        // A row deleted by another program since the last read changes nothing. Throwing inside
        // the transaction rolls it back and rereads.
        if (sqlite3_changes(db_) != 1) throw DatabaseError("the material is no longer in the data base");
    });
}

// Matches the exact Nom of the rows in memory, so a row another program added since the last read
// is not deleted. No match still runs an empty transaction and a reread.
void MaterialsRecordSet::deleteNamed(std::string_view name) {
    std::vector<std::int64_t> rowids;
    for (const Entry& entry : entries_)
        if (entry.nom == name) rowids.push_back(entry.rowid);
    change([&] {
        for (std::int64_t rowid : rowids) {
            Statement remove(db_, "DELETE FROM IndexMat WHERE rowid = ?1");
            if (remove.prepared()) sqlite3_bind_int64(remove.get(), 1, rowid);
            run(db_, remove);
        }
    });
}

// readAll's error is dropped, and entries_ stays as it was on failure. The view is rebuilt either
// way, making the first row current. Without an open file, only the view is rebuilt.
void MaterialsRecordSet::requery() {
    std::string error;
    if (db_) readAll(entries_, error);
    rebuildView();
}

} // namespace materials
