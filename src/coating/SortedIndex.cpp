#include "coating/SortedIndex.h"

#include "ui/Text.h"

namespace coating {

std::int32_t RechercheDicho(const ReleveDepotRecord& releve) {
    const int j = releve.ColonneDepot;
    const double v = releve.DonneesDepot(releve.NbDansJet, j);
    // Every position up to lo holds a value not above v, every position from hi on one above v;
    // positions 0 and n + 1 are never read.
    std::int32_t lo = 0;
    std::int32_t hi = releve.IndexTrie(0, j) + 1;
    while (lo + 1 < hi) {
        const std::int32_t mid = ui::CLng(lo + (hi - lo) / 2.0);
        const double x = releve.DonneesDepot(releve.IndexTrie(mid, j), j);
        if (v < x)
            hi = mid;
        else
            lo = mid; // an equal value moves lo: the new row goes after the rows of equal value
    }
    return lo;
}

void InsereTrie(ReleveDepotRecord& releve) {
    ColumnTable<std::int16_t>& index = releve.IndexTrie;
    for (releve.ColonneDepot = 1; releve.ColonneDepot <= kColonnesDepot; ++releve.ColonneDepot) {
        const int j = releve.ColonneDepot;
        const int p = RechercheDicho(releve);
        const int n = index(0, j);
        for (int k = n + 1; k >= p + 2; --k)
            index(k, j) = index(k - 1, j);
        index(p + 1, j) = releve.NbDansJet;
        index(0, j) = static_cast<std::int16_t>(n + 1);
    }
}

} // namespace coating
