#include "jet/TableLookup.h"

#include "jet/SolverState.h"
#include "ui/Services.h"

#include <cmath>
#include <limits>

namespace jet {

void abandonBadTable() {
    ui::abandonOperation(std::string(kBadTableMessage));
}

bool mixableRisingRow(const std::vector<double>& row, int n) {
    constexpr double kLimit = std::numeric_limits<double>::max() / 4.0;
    if (n < 1 || row.size() <= static_cast<std::size_t>(n)) return false;
    // No early exit: the loop over a whole row is cheaper than its branches.
    bool ok = std::abs(row[1]) <= kLimit;
    for (int k = 2; k <= n; ++k)
        ok &= (std::abs(row[k]) <= kLimit) & (row[k - 1] <= row[k]);
    return ok;
}

void Vortrun::splint(const std::vector<double>& xa, const std::vector<double>& ya, int n, double x, double& y,
                     double& dy) {
    // A table shorter than its announced count is as unusable as one with equal abscissas.
    if (n < 2 || xa.size() <= static_cast<std::size_t>(n) || ya.size() <= static_cast<std::size_t>(n))
        abandonBadTable();
    linearLookUp([&xa](int k) { return xa[k]; }, [&ya](int k) { return ya[k]; }, n, x, y, dy);
}

} // namespace jet
