#include "jet/TableLookup.h"

#include "jet/SolverState.h"
#include "ui/Services.h"

namespace jet {

void abandonBadTable() {
    ui::abandonOperation(std::string(kBadTableMessage));
}

void Vortrun::splint(const std::vector<double>& xa, const std::vector<double>& ya, int n, double x, double& y,
                     double& dy) {
    // A table shorter than its announced count is as unusable as one with equal abscissas.
    if (n < 2 || xa.size() <= static_cast<std::size_t>(n) || ya.size() <= static_cast<std::size_t>(n))
        abandonBadTable();
    linearLookUp([&xa](int k) { return xa[k]; }, [&ya](int k) { return ya[k]; }, n, x, y, dy);
}

} // namespace jet
