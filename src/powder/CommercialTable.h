#pragma once
// The traded powder editor's class table turned into the traded powder: rows without a positive
// diameter and percent dropped, the others sorted by diameter with equal diameters merged, then
// the class arrays, running sums, sieves and spline of the powder description.

#include "powder/DescriptionPoudre.h"
#include "powder/PowderRules.h"

#include <string>
#include <vector>

namespace powder {

// One row of the table as its cells hold it: the class diameter (µm) and its mass percent.
struct CommercialRow {
    std::string diameter;
    std::string percent;
    bool operator==(const CommercialRow&) const = default;
};

// A traded powder needs this many classes.
inline constexpr int kCommercialClassesMin = 3;

// The table's clean-up before it becomes the powder: rows whose diameter or percent is not a
// positive number dropped, the others in ascending order of diameter (rows of equal diameter
// keep their order), then each run of equal diameters merged into its first row, whose percent
// becomes the sum. Numbers are read by their leading number and sums written in the general
// number form, as the cells hold them.
std::vector<CommercialRow> cleanTable(std::vector<CommercialRow> rows);

// The largest class percent and the last running sum: the tops of the editor's two charts.
struct CommercialPeaks {
    double PourcentMax = 0;
    double CumulMax = 0;
};

// Cleaned rows (at least kCommercialClassesMin) into the traded powder of `d`: sieves from the
// first and last diameters, the class count, diameters and percents as Doubles, their running
// sums, and the spline the generation inverts. The particles are left as they are. A table the
// files could not hold or the spline could not invert shows its message and abandons with `d`
// untouched.
CommercialPeaks BuildCommercialTable(const std::vector<CommercialRow>& rows,
                                     DescriptionPoudreRecord& d = DescriptionPoudre);

} // namespace powder
