#pragma once
// The grouped statistics of the coating view: the recorded particles in ascending order of the x
// variable, cut into groups of equal count, each summarised by the count and the mean, minimum and
// maximum of x and of y.

#include "coating/RelireDepot.h"

#include <cstdint>

namespace coating {

// Particles per group: N / requested rounded half to even, and at least 1.
std::int16_t groupSize(int N, long NbGroupesDemande);

// The number of group starts 1, 1 + T, 1 + 2T, ... not above N (0 when N < 1).
long CompteGroupes(const RelireDepotRecord& etat = RelireDepot,
                   const ReleveDepotRecord& releve = ReleveDepot);

// Forms the groups along VariableX with their counts and x statistics; follow with CalculGroupesY.
void CalculGroupesX(RelireDepotRecord& etat = RelireDepot, const ReleveDepotRecord& releve = ReleveDepot);
// The y statistics of the current groups, MiniY and MaxiY.
void CalculGroupesY(RelireDepotRecord& etat = RelireDepot, const ReleveDepotRecord& releve = ReleveDepot);

// TailleGroupe from NbGroupesDemande, then both calculations: what every regrouping does before
// the view draws.
void Regroup(RelireDepotRecord& etat = RelireDepot, const ReleveDepotRecord& releve = ReleveDepot);

// The requested group counts of "More" (twice as many, at most N) and "Less" (half, at least 1).
long moreGroups(long NbGroupesDemande, int N);
long fewerGroups(long NbGroupesDemande);

// Grouping, navigation and map commands need a loaded coating with rows.
bool groupsAvailable(const RelireDepotRecord& etat = RelireDepot,
                     const ReleveDepotRecord& releve = ReleveDepot);

} // namespace coating
