#pragma once
// The materials table as the material window reaches it: every row of IndexMat of the materials
// database in memory, with a sort, a filter on the name and a current row. Reads come from
// memory; each change is one transaction on the file, after which the set is read again.

#include "materials/MaterialLaws.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace materials {

// The sorts the window uses: "Nom ASC" (by name without regard to case) and "Numéro ASC".
enum class SortOrder { Nom, Numero };

// Values to write, by column name.
using ColumnValues = std::vector<std::pair<std::string, FieldValue>>;

// A change the file refused (read-only file, full disk, lock, a constraint): rolled back, the file
// and the set as they were before it. The text is the database's reason.
// The title of the messages about the materials database.
inline constexpr const char* kMaterialsDatabaseTitle = "Materials Data Base";

class DatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class MaterialsRecordSet {
  public:
    // CheminAppli() + "mur2005.db".
    static std::string defaultPath();

    MaterialsRecordSet() = default;
    ~MaterialsRecordSet();
    MaterialsRecordSet(const MaterialsRecordSet&) = delete;
    MaterialsRecordSet& operator=(const MaterialsRecordSet&) = delete;

    // Opens the database at `path` and reads every row of IndexMat, sorted by name, without
    // filter, the first row current. A missing file, a file that is no database or is damaged,
    // and a database without the table or one of the columns the program uses leave the set
    // closed and empty, with openError() naming the file and the fault; such a file is neither
    // created nor written to.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& openError() const { return openError_; }
    const std::string& path() const { return path_; }

    // Sort and filter make their first row current. The filter keeps the rows whose Nom equals
    // `name` without regard to case; it stays until removed or replaced, also across re-reads.
    void sort(SortOrder order);
    void filter(std::string_view name);
    void removeFilter();

    int recordCount() const { return static_cast<int>(view_.size()); }
    void moveFirst() { current_ = 0; }
    void moveNext();
    void moveLast();
    bool atEnd() const { return current_ >= view_.size(); }
    // The current row's place in the set, from 1; -1 when there is no current row.
    int absolutePosition() const;
    // Makes row `position` (from 1) current; a position outside the set leaves none current.
    void setAbsolutePosition(int position);

    // The current row's identity in the file, 0 when there is no current row; and the row of that
    // identity made current, in the set as sorted and filtered (false, none current, when absent).
    std::int64_t rowId() const;
    bool moveToRowId(std::int64_t id);

    // The current row, and one of its values; an empty row when there is no current row.
    const MaterialRow& row() const;
    const FieldValue& field(std::string_view column) const { return row()[column]; }

    // Every name of the table in the name sort, whatever the set's sort and filter: the list the
    // window offers.
    std::vector<std::string> names() const;

    // Appends a row, writes the current row's columns, deletes the rows whose Nom is `name`
    // exactly (case included). Each is one transaction, and the set is read again afterwards.
    // A refused change throws DatabaseError with the file and the set as before.
    void addRow(const ColumnValues& values);
    void updateCurrent(const ColumnValues& values);
    void deleteNamed(std::string_view name);

    // Reads every row again from the file, keeping sort and filter; the first row is current. A
    // file that can no longer be read leaves the rows in memory as they were.
    void requery();

  private:
    struct Entry {
        MaterialRow row;
        std::int64_t rowid = 0;
        std::string nom;
        std::string foldedNom;
    };

    bool readAll(std::vector<Entry>& entries, std::string& error) const;
    void rebuildView();
    template <class Change> void change(Change&& statements);

    sqlite3* db_ = nullptr;
    std::string path_;
    std::string openError_;
    std::vector<Entry> entries_; // in the file's order
    std::vector<std::size_t> view_;
    std::size_t current_ = 0;
    SortOrder sort_ = SortOrder::Nom;
    bool filtered_ = false;
    std::string foldedFilter_;
};

} // namespace materials
