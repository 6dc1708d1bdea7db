#include "coating/SortedIndex.h"

#include "ui/Text.h"

#include <algorithm>
#include <vector>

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
    for (releve.ColonneDepot = 1; releve.ColonneDepot <= kCoatingColumns; ++releve.ColonneDepot) {
        const int j = releve.ColonneDepot;
        const int p = RechercheDicho(releve);
        const int n = index(0, j);
        for (int k = n + 1; k >= p + 2; --k)
            index(k, j) = index(k - 1, j);
        index(p + 1, j) = releve.NbDansJet;
        index(0, j) = static_cast<std::int16_t>(n + 1);
    }
}

void indexPendingRows(ReleveDepotRecord& releve) {
    ColumnTable<std::int16_t>& index = releve.IndexTrie;
    const ColumnTable<double>& data = releve.DonneesDepot;
    std::vector<std::int16_t> fresh, sorted;
    for (int j = 1; j <= kCoatingColumns; ++j) {
        const int n = index(0, j);
        if (n >= releve.NbDansJet) continue;
        const auto valueOf = [&data, j](std::int16_t row) { return data(row, j); };
        const auto before = [&valueOf](std::int16_t a, std::int16_t b) { return valueOf(a) < valueOf(b); };
        fresh.clear();
        for (int row = n + 1; row <= releve.NbDansJet; ++row)
            fresh.push_back(static_cast<std::int16_t>(row));
        // Equal values keep the rows' order: the listed rows, recorded first, then the new ones in
        // the order they were recorded.
        std::stable_sort(fresh.begin(), fresh.end(), before);
        sorted.clear();
        for (int m = 1; m <= n; ++m)
            sorted.push_back(index(m, j));
        std::vector<std::int16_t> merged(sorted.size() + fresh.size());
        std::merge(sorted.begin(), sorted.end(), fresh.begin(), fresh.end(), merged.begin(), before);
        for (std::size_t m = 0; m < merged.size(); ++m)
            index(static_cast<int>(m) + 1, j) = merged[m];
        index(0, j) = releve.NbDansJet;
    }
}

} // namespace coating
