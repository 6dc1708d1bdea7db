/*
 * Turns the editor's class rows into the traded powder of a description. cleanTable drops, sorts
 * and merges the text rows. BuildCommercialTable relies on that ascending order, checks the class
 * count and the largest diameter, and fills a copy of the description. The copy replaces the
 * original only after its running sums and spline are done.
 */
#include "powder/CommercialTable.h"

#include "powder/Generation.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

namespace powder {

namespace {

bool isPositive(const std::string& text) {
    return positiveAllowed(ui::Val(text));
}

} // namespace

std::vector<CommercialRow> cleanTable(std::vector<CommercialRow> rows) {
    std::erase_if(rows,
                  [](const CommercialRow& l) { return !isPositive(l.diameter) || !isPositive(l.percent); });
    std::stable_sort(rows.begin(), rows.end(), [](const CommercialRow& a, const CommercialRow& b) {
        return ui::Val(a.diameter) < ui::Val(b.diameter);
    });
    // From the last row up, so that a run of equal diameters sums into its first row.
    std::vector<CommercialRow> merged;
    // Example: diameters 20, 10, 20 with percents 1, 2, 3 sort to 10/2, 20/1, 20/3. The first pass
    // moves start from 2 back to 1 and writes 20 with percent 4. The next pass writes 10/2, and
    // the reversal gives 10/2, 20/4. The merged row keeps the diameter text of the run's first
    // row.
    for (std::size_t end = rows.size(); end > 0;) {
        std::size_t start = end - 1;
        std::string percent = rows[start].percent;
        while (start > 0 && ui::Val(rows[start - 1].diameter) == ui::Val(rows[start].diameter)) {
            --start;
            percent = ui::CStr(ui::Val(rows[start].percent) + ui::Val(percent));
        }
        merged.push_back({rows[start].diameter, percent});
        end = start;
    }
    std::reverse(merged.begin(), merged.end());
    return merged;
}

CommercialPeaks BuildCommercialTable(const std::vector<CommercialRow>& rows, DescriptionPoudreRecord& d) {
    if (rows.size() > static_cast<std::size_t>(kCommercialClassesMax))
        ui::abandonOperation("A traded powder has at most " + ui::CStr(kCommercialClassesMax) + " classes.");
    // Only the last diameter is checked because cleaned rows ascend, so it is the largest.
    if (!rows.empty() && !classDiameterAllowed(ui::Val(rows.back().diameter)))
        ui::abandonOperation("The class diameters of a traded powder cannot exceed " +
                             ui::CStr(kMaxDiameter) + " µm.");
    DescriptionPoudreRecord built = d;
    const std::size_t n = rows.size();
    built.TamisMinCommerce = n ? ui::Val(rows.front().diameter) : 0.0;
    built.TamisMaxCommerce = n ? ui::Val(rows.back().diameter) : 0.0;
    built.NbClassesCommerciales = static_cast<double>(n);
    built.DiamCommerciaux.assign(n, TaggedValue{});
    built.Pourcents.assign(n, TaggedValue{});
    CommercialPeaks sommets;
    for (std::size_t i = 0; i < n; ++i) {
        built.DiamCommerciaux[i] = {ui::Val(rows[i].diameter)};
        built.Pourcents[i] = {ui::Val(rows[i].percent)};
        // The first percent seeds the maximum, so no starting value is assumed. With no rows both
        // peaks stay 0.
        sommets.PourcentMax =
            i == 0 ? built.Pourcents[0].value : std::max(sommets.PourcentMax, built.Pourcents[i].value);
    }
    ComputeCumulative(built);
    sommets.CumulMax = n ? built.Cumul[n - 1].value : 0.0;
    PrepareSpline(built);
    // The description changes only here. An abandon before this line leaves `d` as it was.
    d = std::move(built);
    return sommets;
}

} // namespace powder
