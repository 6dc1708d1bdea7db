#pragma once
// The bytes of a coating file as a powder run leaves it, built from chosen rows without the run's
// writer (which also names the file as the last coating): header, titles, all 25 columns of the
// rows as given, the sort index of every column (equal values in row order), the column sums and
// the balance. Rows are in the stored units (metres, seconds, kilograms).

#include "coating/CoatingFile.h"
#include "shell/EnteteMateriaux.h"
#include "support/CoatingRun.h"
#include "ui/BinaryFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

namespace testsupport {

struct CoatingBalance {
    double ArretTraitement = 0.0;
    std::int16_t NbHorsJet = 2;
    double MasseHorsJet = 3e-10; // kg
    double NbTraitees = 0.0;     // 0: the rows and the particles out of the jet
};

inline std::string coatingFileBytes(const EnteteMateriauxRecord& header, const std::vector<CoatingRow>& rows,
                                    const CoatingBalance& balance = {}) {
    const int n = static_cast<int>(rows.size());
    ui::BinaryWriter w;
    EnteteMateriauxRecord h = header;
    h.NbImpacts = n;
    writeEnteteMateriaux(w, h);
    for (int j = 1; j <= coating::kCoatingColumns; ++j)
        w.writeFixedString(coating::TitresColonnes[static_cast<std::size_t>(j)]);
    for (const CoatingRow& row : rows)
        for (int j = 1; j <= coating::kCoatingColumns; ++j)
            w.writeDouble(row[static_cast<std::size_t>(j)]);
    std::vector<std::array<std::int16_t, coating::kCoatingColumns + 1>> index(rows.size());
    for (int j = 1; j <= coating::kCoatingColumns; ++j) {
        std::vector<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&rows, j](int a, int b) {
            return rows[static_cast<std::size_t>(a)][static_cast<std::size_t>(j)] <
                   rows[static_cast<std::size_t>(b)][static_cast<std::size_t>(j)];
        });
        for (std::size_t m = 0; m < order.size(); ++m)
            index[m][static_cast<std::size_t>(j)] = static_cast<std::int16_t>(order[m] + 1);
    }
    for (const auto& position : index)
        for (int j = 1; j <= coating::kCoatingColumns; ++j)
            w.writeInteger(position[static_cast<std::size_t>(j)]);
    double mass = 0.0;
    for (int j = 1; j <= coating::kCoatingColumns; ++j) {
        double sum = 0.0;
        for (const CoatingRow& row : rows)
            sum += row[static_cast<std::size_t>(j)];
        w.writeDouble(sum);
        if (j == 6) mass = sum;
    }
    w.writeDouble(balance.ArretTraitement);
    w.writeInteger(static_cast<std::int16_t>(n));
    w.writeInteger(balance.NbHorsJet);
    w.writeDouble(balance.MasseHorsJet);
    w.writeDouble(mass);
    w.writeDouble(balance.NbTraitees > 0 ? balance.NbTraitees : n + balance.NbHorsJet);
    const auto& bytes = w.bytes();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace testsupport
