/*
 * Splits the recorded particles into consecutive groups of TailleGroupe, taking them in ascending
 * VariableX order from the sorted index. Each group's count and the mean, minimum and maximum of x
 * and y go into the shared record. Regroup is the usual path: groupSize turns the requested count
 * into a size, CalculGroupesX sets NbGroupes and the x tables, and CalculGroupesY reuses that size
 * and count, so it must run second.
 */
#include "coating/RowGroups.h"

#include "coating/Statistics.h"
#include "ui/Text.h"

#include <algorithm>

namespace coating {

// N / requested goes through ui::CInt, rounding half to even. N 25 with 10 requested gives 2.5,
// hence 2. N 7 with 20 requested gives 0.35, hence 0, which is lifted to 1.
std::int16_t groupSize(int N, long NbGroupesDemande) {
    if (N < 1 || NbGroupesDemande < 1) return 1;
    // More than twice N groups would round to groups of none.
    return std::max<std::int16_t>(1,
                                  ui::CInt(static_cast<double>(N) / static_cast<double>(NbGroupesDemande)));
}

long CompteGroupes(const RelireDepotRecord& etat, const ReleveDepotRecord& releve) {
    const int N = releve.NbDansJet;
    if (N < 1) return 0;
    const int T = std::max<int>(1, etat.TailleGroupe);
    // This is a ceiling division. N 25 with T 2 gives 24 / 2 + 1 = 13 groups, and the last one
    // holds a single particle.
    return (N - 1) / T + 1;
}

namespace {

// Positions start..end of group k (1-based) in ascending order of x.
struct Bounds {
    int first, last;
};
// The last group is cut at N: k 13, T 2 and N 25 give 25..25.
Bounds groupBounds(int k, int T, int N) {
    const int first = (k - 1) * T + 1;
    return {first, std::min(first + T - 1, N)};
}

struct Summary {
    double mean, lowest, highest;
};
// The mean, minimum and maximum of column `column` over the particles ranked first..last in x.
Summary summary(const ReleveDepotRecord& releve, int variableX, int column, Bounds b) {
    // Ranks come from VariableX's list even when `column` is another variable, so y values are
    // read in ascending x order.
    const auto value = [&](int i) {
        return releve.DonneesDepot(releve.IndexTrie(b.first + i, variableX), column);
    };
    const int count = b.last - b.first + 1;
    double lowest = 0.0, highest = 0.0;
    for (int i = 0; i < count; ++i) {
        const double v = value(i);
        // The first value seeds both extremes. Every group that CompteGroupes counts holds at
        // least one particle.
        if (i == 0 || v < lowest) lowest = v;
        if (i == 0 || v > highest) highest = v;
    }
    return {finiteMean(count, value), lowest, highest};
}

} // namespace

void CalculGroupesX(RelireDepotRecord& etat, const ReleveDepotRecord& releve) {
    // The size is clamped here so that CompteGroupes, groupBounds and the later CalculGroupesY all
    // use the same size of at least 1.
    etat.TailleGroupe = std::max<std::int16_t>(1, etat.TailleGroupe);
    etat.NbGroupes = static_cast<int>(CompteGroupes(etat, releve));
    const auto slots = static_cast<std::size_t>(etat.NbGroupes + 1);
    etat.EffectifGroupe.assign(slots, 0);
    etat.MoyenneGroupeX.assign(slots, 0.0);
    etat.MiniGroupeX.assign(slots, 0.0);
    etat.MaxiGroupeX.assign(slots, 0.0);
    for (int k = 1; k <= etat.NbGroupes; ++k) {
        const Bounds b = groupBounds(k, etat.TailleGroupe, releve.NbDansJet);
        const Summary r = summary(releve, etat.VariableX, etat.VariableX, b);
        const auto g = static_cast<std::size_t>(k);
        etat.EffectifGroupe[g] = b.last - b.first + 1;
        etat.MoyenneGroupeX[g] = r.mean;
        etat.MiniGroupeX[g] = r.lowest;
        etat.MaxiGroupeX[g] = r.highest;
    }
}

void CalculGroupesY(RelireDepotRecord& etat, const ReleveDepotRecord& releve) {
    const auto slots = static_cast<std::size_t>(etat.NbGroupes + 1);
    etat.MoyenneGroupeY.assign(slots, 0.0);
    etat.MiniGroupeY.assign(slots, 0.0);
    etat.MaxiGroupeY.assign(slots, 0.0);
    for (int k = 1; k <= etat.NbGroupes; ++k) {
        const Bounds b = groupBounds(k, etat.TailleGroupe, releve.NbDansJet);
        const Summary r = summary(releve, etat.VariableX, etat.VariableY, b);
        const auto g = static_cast<std::size_t>(k);
        etat.MoyenneGroupeY[g] = r.mean;
        etat.MiniGroupeY[g] = r.lowest;
        etat.MaxiGroupeY[g] = r.highest;
        // Group 1 seeds the overall range. When there is no group, MiniY and MaxiY keep their
        // earlier values.
        if (k == 1 || r.lowest < etat.MiniY) etat.MiniY = r.lowest;
        if (k == 1 || r.highest > etat.MaxiY) etat.MaxiY = r.highest;
    }
}

void Regroup(RelireDepotRecord& etat, const ReleveDepotRecord& releve) {
    etat.TailleGroupe = groupSize(releve.NbDansJet, etat.NbGroupesDemande);
    CalculGroupesX(etat, releve);
    CalculGroupesY(etat, releve);
}

long moreGroups(long NbGroupesDemande, int N) {
    return std::max(1L, std::min(2 * NbGroupesDemande, static_cast<long>(N)));
}

// Halves round to even: 5 gives 2, 3 gives 2, and 1 gives 0, which is lifted to 1.
long fewerGroups(long NbGroupesDemande) {
    return std::max(1L, static_cast<long>(ui::roundHalfEven(static_cast<double>(NbGroupesDemande) / 2.0)));
}

bool groupsAvailable(const RelireDepotRecord& etat, const ReleveDepotRecord& releve) {
    return etat.DepotLu && releve.NbDansJet > 0;
}

} // namespace coating
