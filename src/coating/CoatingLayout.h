#pragma once
// The layout of a coating file `*.C05`, shared by its writer (a powder run) and its reader (the
// coating analysis). All items little-endian and back to back:
//
//   header          286 bytes   the run's header record (NbImpacts = rows, set at the close)
//   titles          750 bytes   25 texts of 30 bytes, blank-padded
//   rows            200 bytes   per row, 25 Doubles in recording order
//   sort index       50 bytes   per position m, the row of the m-th smallest value of columns 1..25
//   column sums     200 bytes   25 Doubles
//   balance          36 bytes   ArretTraitement, NbDansJet, NbHorsJet, MasseHorsJet, MasseDansJet,
//                               NbTraitees (Double, 2 Integers, 3 Doubles)
//
// so 1272 + 250 bytes per row.

#include "coating/ReleveDepot.h"
#include "shell/EnteteMateriaux.h"
#include "ui/BinaryFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace coating {

inline constexpr std::size_t kTitleWidth = 30;
inline constexpr std::size_t kTitleBytes = kCoatingColumns * kTitleWidth;
inline constexpr std::size_t kRowBytes = kCoatingColumns * 8;
inline constexpr std::size_t kIndexPositionBytes = kCoatingColumns * 2;
inline constexpr std::size_t kSumBytes = kCoatingColumns * 8;
inline constexpr std::size_t kBalanceBytes = 8 + 2 + 2 + 8 + 8 + 8;
// The most rows a file can hold: counts and row numbers are 16-bit Integers.
inline constexpr int kMaxRows = 32767;

inline constexpr std::size_t kFixedBytes = kEnteteMateriauxSize + kTitleBytes + kSumBytes + kBalanceBytes;
inline constexpr std::size_t kBytesPerRow = kRowBytes + kIndexPositionBytes;
static_assert(kFixedBytes == 1272 && kBytesPerRow == 250);

// The length of a complete file of `rows` rows.
constexpr std::size_t coatingFileSize(std::size_t rows) {
    return kFixedBytes + kBytesPerRow * rows;
}

// The smallest powder mass of which the coating shows its particles' masses in percent, kg. Far
// below any powder (a particle of the smallest size and density weighs some 1E-54 kg), and far
// above the masses of which a particle's share overflows (a denormal, below about 5.6E-307 kg).
inline constexpr double kSmallestPowderMass = 1e-300;

inline bool usablePowderMass(double kg) {
    return kg >= kSmallestPowderMass && std::isfinite(kg);
}

// The closing balance of a run, the last section of the file.
struct BilanDepot {
    double ArretTraitement = 0.0; // exactly 1.0 when the user stopped the run
    std::int16_t NbDansJet = 0;
    std::int16_t NbHorsJet = 0;
    double MasseHorsJet = 0.0; // kg
    double MasseDansJet = 0.0; // kg
    double NbTraitees = 0.0;
};

void writeBilanDepot(ui::BinaryWriter& writer, const BilanDepot& bilan);
// ui::BinaryFileError when the file ends before the section does.
BilanDepot readBilanDepot(ui::BinaryReader& reader);

} // namespace coating
