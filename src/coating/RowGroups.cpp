#include "coating/RowGroups.h"

#include "coating/Statistics.h"
#include "ui/Text.h"

#include <algorithm>

namespace coating {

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
    return (N - 1) / T + 1;
}

namespace {

// Positions start..end of group k (1-based) in ascending order of x.
struct Bounds {
    int first, fin;
};
Bounds groupBounds(int k, int T, int N) {
    const int first = (k - 1) * T + 1;
    return {first, std::min(first + T - 1, N)};
}

struct Resume {
    double moyenne, mini, maxi;
};
// The mean, minimum and maximum of column `colonne` over the particles ranked first..fin in x.
Resume resume(const ReleveDepotRecord& releve, int variableX, int colonne, Bounds b) {
    const auto value = [&](int i) {
        return releve.DonneesDepot(releve.IndexTrie(b.first + i, variableX), colonne);
    };
    const int count = b.fin - b.first + 1;
    double mini = 0.0, maxi = 0.0;
    for (int i = 0; i < count; ++i) {
        const double v = value(i);
        if (i == 0 || v < mini) mini = v;
        if (i == 0 || v > maxi) maxi = v;
    }
    return {finiteMean(count, value), mini, maxi};
}

} // namespace

void CalculGroupesX(RelireDepotRecord& etat, const ReleveDepotRecord& releve) {
    etat.TailleGroupe = std::max<std::int16_t>(1, etat.TailleGroupe);
    etat.NbGroupes = static_cast<int>(CompteGroupes(etat, releve));
    const auto taille = static_cast<std::size_t>(etat.NbGroupes + 1);
    etat.EffectifGroupe.assign(taille, 0);
    etat.MoyenneGroupeX.assign(taille, 0.0);
    etat.MiniGroupeX.assign(taille, 0.0);
    etat.MaxiGroupeX.assign(taille, 0.0);
    for (int k = 1; k <= etat.NbGroupes; ++k) {
        const Bounds b = groupBounds(k, etat.TailleGroupe, releve.NbDansJet);
        const Resume r = resume(releve, etat.VariableX, etat.VariableX, b);
        const auto g = static_cast<std::size_t>(k);
        etat.EffectifGroupe[g] = b.fin - b.first + 1;
        etat.MoyenneGroupeX[g] = r.moyenne;
        etat.MiniGroupeX[g] = r.mini;
        etat.MaxiGroupeX[g] = r.maxi;
    }
}

void CalculGroupesY(RelireDepotRecord& etat, const ReleveDepotRecord& releve) {
    const auto taille = static_cast<std::size_t>(etat.NbGroupes + 1);
    etat.MoyenneGroupeY.assign(taille, 0.0);
    etat.MiniGroupeY.assign(taille, 0.0);
    etat.MaxiGroupeY.assign(taille, 0.0);
    for (int k = 1; k <= etat.NbGroupes; ++k) {
        const Bounds b = groupBounds(k, etat.TailleGroupe, releve.NbDansJet);
        const Resume r = resume(releve, etat.VariableX, etat.VariableY, b);
        const auto g = static_cast<std::size_t>(k);
        etat.MoyenneGroupeY[g] = r.moyenne;
        etat.MiniGroupeY[g] = r.mini;
        etat.MaxiGroupeY[g] = r.maxi;
        if (k == 1 || r.mini < etat.MiniY) etat.MiniY = r.mini;
        if (k == 1 || r.maxi > etat.MaxiY) etat.MaxiY = r.maxi;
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

long fewerGroups(long NbGroupesDemande) {
    return std::max(1L, static_cast<long>(ui::roundHalfEven(static_cast<double>(NbGroupesDemande) / 2.0)));
}

bool groupsAvailable(const RelireDepotRecord& etat, const ReleveDepotRecord& releve) {
    return etat.DepotLu && releve.NbDansJet > 0;
}

} // namespace coating
