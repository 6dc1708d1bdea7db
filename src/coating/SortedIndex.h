#pragma once
// The per-column sorted index of the coating record, kept while a powder run records its
// particles, so that neither the end of the run nor a re-read of its coating file has to sort.

#include "coating/ReleveDepot.h"

#include <cstdint>

namespace coating {

// Inserts the row just recorded, row NbDansJet, into the list of every column, after the rows of
// equal value. The rows before it must be indexed in every column, and IndexTrie must have a
// position for it. Leaves ColonneDepot at 26.
void InsereTrie(ReleveDepotRecord& releve = ReleveDepot);

// The number of rows already in the list of column ColonneDepot whose value is less than or equal
// to that of row NbDansJet in that column: the position after which the row goes. A bisection.
std::int32_t RechercheDicho(const ReleveDepotRecord& releve = ReleveDepot);

} // namespace coating
