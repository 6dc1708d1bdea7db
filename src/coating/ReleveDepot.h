#pragma once
// The coating record: one row of recorded values per particle that reached the substrate, and
// per column the list of rows in ascending order of that column's value. Filled by a powder run
// while it records its particles, and by re-reading a coating file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace coating {

// Columns 1 to 25 of a recorded row; column 0 of every table exists and is not used.
inline constexpr int kCoatingColumns = 25;

// A table of rows 0 to an upper bound and columns 0 to kCoatingColumns, as the record addresses
// it. An index outside the bounds throws std::out_of_range rather than reach another row's memory.
template <class T> class ColumnTable {
  public:
    // Re-creates the table zero-filled with rows 0 to `upperRow`.
    void redim(int upperRow) {
        upperRow_ = upperRow;
        data_.assign(static_cast<std::size_t>(upperRow + 1) * (kCoatingColumns + 1), T{});
    }

    T& operator()(int row, int column) { return data_[offset(row, column)]; }
    T operator()(int row, int column) const { return data_[offset(row, column)]; }
    int upperRow() const { return upperRow_; }

  private:
    std::size_t offset(int row, int column) const {
        if (row < 0 || row > upperRow_ || column < 0 || column > kCoatingColumns)
            throw std::out_of_range("coating table index");
        return static_cast<std::size_t>(row) * (kCoatingColumns + 1) + static_cast<std::size_t>(column);
    }

    int upperRow_ = -1;
    std::vector<T> data_;
};

struct ReleveDepotRecord {
    ColumnTable<double> DonneesDepot; // (row, column): row 1..NbDansJet, column 1..25
    // (m, column): row number of the m-th smallest value of the column, equal values in recording
    // order; (0, column) is the number of rows indexed so far.
    ColumnTable<std::int16_t> IndexTrie;
    std::int16_t NbDansJet = 0;    // rows recorded
    std::int16_t ColonneDepot = 0; // the column loop counter of the index; no data between calls
    // Running sum of each column over the recorded rows, in the rows' units; element 0 unused.
    std::array<double, kCoatingColumns + 1> SommeColonne{};
    std::int16_t NbHorsJet = 0; // particles of the run that ended short of the substrate
    double MasseDansJet = 0.0;  // kg, total mass of the recorded particles
    double MasseHorsJet = 0.0;  // kg, total mass of the particles counted in NbHorsJet

    // Empties the record for a run of `particleCount` particles: tables of rows 0 to
    // particleCount, zero-filled; no row recorded or indexed; counts, masses and sums 0.
    void startRun(int particleCount);
};

extern ReleveDepotRecord ReleveDepot;

} // namespace coating
