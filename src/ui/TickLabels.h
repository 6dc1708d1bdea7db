#pragma once
// Labels of an axis's graduations that tell every graduation from its neighbours: a display
// pattern chosen for a quantity's usual range ("##0" in millimetres) shows the graduations of a
// range of a few tenths alike ("5", "5", "5"); its decimals are then added to until they differ.

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// `pattern` with one decimal more in its number part: "##0" gives "##0.0", "0 K" gives "0.0 K",
// "##0.0#" gives "##0.000", "0.00E+0#" gives "0.000E+0#". A pattern without a number part is
// returned as it is.
std::string withOneMoreDecimal(std::string_view pattern);

// `values` (in axis order) in `pattern` (see Format), the pattern given up to 15 more decimals
// while two neighbouring values read alike; as they stand when even that does not part them.
std::vector<std::string> distinctLabels(const std::vector<double>& values, std::string_view pattern);

} // namespace ui
