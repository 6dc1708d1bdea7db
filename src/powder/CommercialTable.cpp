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

std::vector<LigneCommerciale> nettoieTable(std::vector<LigneCommerciale> lignes) {
    std::erase_if(lignes,
                  [](const LigneCommerciale& l) { return !positif(l.diametre) || !positif(l.pourcent); });
    std::stable_sort(lignes.begin(), lignes.end(), [](const LigneCommerciale& a, const LigneCommerciale& b) {
        return ui::Val(a.diametre) < ui::Val(b.diametre);
    });
    // From the last row up, so that a run of equal diameters sums into its first row.
    std::vector<LigneCommerciale> fusion;
    for (std::size_t fin = lignes.size(); fin > 0;) {
        std::size_t debut = fin - 1;
        std::string pourcent = lignes[debut].pourcent;
        while (debut > 0 && ui::Val(lignes[debut - 1].diametre) == ui::Val(lignes[debut].diametre)) {
            --debut;
            pourcent = ui::CStr(ui::Val(lignes[debut].pourcent) + ui::Val(pourcent));
        }
        fusion.push_back({lignes[debut].diametre, pourcent});
        fin = debut;
    }
    std::reverse(fusion.begin(), fusion.end());
    return fusion;
}

SommetsCommerciaux CreerTableCommerciale(const std::vector<LigneCommerciale>& lignes,
                                         DescriptionPoudreRecord& d) {
    if (lignes.size() > static_cast<std::size_t>(kClassesCommercialesMax))
        ui::abandonOperation("A traded powder has at most " + ui::CStr(kClassesCommercialesMax) +
                             " classes.");
    if (!lignes.empty() && !classDiameterAllowed(ui::Val(lignes.back().diametre)))
        ui::abandonOperation("The class diameters of a traded powder cannot exceed " +
                             ui::CStr(kDiametreMax) + " µm.");
    DescriptionPoudreRecord cree = d;
    const std::size_t n = lignes.size();
    cree.TamisMinCommerce = n ? ui::Val(lignes.front().diametre) : 0.0;
    cree.TamisMaxCommerce = n ? ui::Val(lignes.back().diametre) : 0.0;
    cree.NbClassesCommerciales = static_cast<double>(n);
    cree.DiamCommerciaux.assign(n, TaggedValue{});
    cree.Pourcents.assign(n, TaggedValue{});
    SommetsCommerciaux sommets;
    for (std::size_t i = 0; i < n; ++i) {
        cree.DiamCommerciaux[i] = {ui::Val(lignes[i].diametre)};
        cree.Pourcents[i] = {ui::Val(lignes[i].pourcent)};
        sommets.PourcentMax =
            i == 0 ? cree.Pourcents[0].value : std::max(sommets.PourcentMax, cree.Pourcents[i].value);
    }
    CalculeCumul(cree);
    sommets.CumulMax = n ? cree.Cumul[n - 1].value : 0.0;
    PrepareSpline(cree);
    d = std::move(cree);
    return sommets;
}

} // namespace powder
