#include "powder/CommercialTable.h"

#include "powder/Generation.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

namespace powder {

namespace {

bool positif(const std::string& texte) {
    return positiveAllowed(ui::Val(texte));
}

} // namespace

std::vector<CommercialRow> cleanTable(std::vector<CommercialRow> lignes) {
    std::erase_if(lignes, [](const CommercialRow& l) { return !positif(l.diameter) || !positif(l.percent); });
    std::stable_sort(lignes.begin(), lignes.end(), [](const CommercialRow& a, const CommercialRow& b) {
        return ui::Val(a.diameter) < ui::Val(b.diameter);
    });
    // From the last row up, so that a run of equal diameters sums into its first row.
    std::vector<CommercialRow> fusion;
    for (std::size_t fin = lignes.size(); fin > 0;) {
        std::size_t debut = fin - 1;
        std::string percent = lignes[debut].percent;
        while (debut > 0 && ui::Val(lignes[debut - 1].diameter) == ui::Val(lignes[debut].diameter)) {
            --debut;
            percent = ui::CStr(ui::Val(lignes[debut].percent) + ui::Val(percent));
        }
        fusion.push_back({lignes[debut].diameter, percent});
        fin = debut;
    }
    std::reverse(fusion.begin(), fusion.end());
    return fusion;
}

CommercialPeaks BuildCommercialTable(const std::vector<CommercialRow>& lignes, DescriptionPoudreRecord& d) {
    if (lignes.size() > static_cast<std::size_t>(kCommercialClassesMax))
        ui::abandonOperation("A traded powder has at most " + ui::CStr(kCommercialClassesMax) + " classes.");
    if (!lignes.empty() && !classDiameterAllowed(ui::Val(lignes.back().diameter)))
        ui::abandonOperation("The class diameters of a traded powder cannot exceed " +
                             ui::CStr(kMaxDiameter) + " µm.");
    DescriptionPoudreRecord cree = d;
    const std::size_t n = lignes.size();
    cree.TamisMinCommerce = n ? ui::Val(lignes.front().diameter) : 0.0;
    cree.TamisMaxCommerce = n ? ui::Val(lignes.back().diameter) : 0.0;
    cree.NbClassesCommerciales = static_cast<double>(n);
    cree.DiamCommerciaux.assign(n, TaggedValue{});
    cree.Pourcents.assign(n, TaggedValue{});
    CommercialPeaks sommets;
    for (std::size_t i = 0; i < n; ++i) {
        cree.DiamCommerciaux[i] = {ui::Val(lignes[i].diameter)};
        cree.Pourcents[i] = {ui::Val(lignes[i].percent)};
        sommets.PourcentMax =
            i == 0 ? cree.Pourcents[0].value : std::max(sommets.PourcentMax, cree.Pourcents[i].value);
    }
    ComputeCumulative(cree);
    sommets.CumulMax = n ? cree.Cumul[n - 1].value : 0.0;
    PrepareSpline(cree);
    d = std::move(cree);
    return sommets;
}

} // namespace powder
