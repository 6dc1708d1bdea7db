#pragma once
// The per-column sorted index of the coating record: a powder run lists its recorded particles
// when it closes its coating file, and a re-read takes the list from the file.

#include "coating/ReleveDepot.h"

#include <cstdint>

namespace coating {

// Inserts the row just recorded, row NbDansJet, into the list of every column, after the rows of
// equal value. The rows before it must be indexed in every column, and IndexTrie must have a
// position for it. Leaves ColonneDepot at 26.
void InsereTrie(ReleveDepotRecord& releve = ReleveDepot);

// Enters every row recorded and not yet listed (rows IndexTrie(0, column) + 1 to NbDansJet) into
// the list of every column, each after the rows of equal value, as InsereTrie would one after the
// other: the new rows sorted, then merged with the list, in time linear in the list.
void indexPendingRows(ReleveDepotRecord& releve = ReleveDepot);

// The number of rows already in the list of column ColonneDepot whose value is less than or equal
// to that of row NbDansJet in that column: the position after which the row goes. A bisection.
std::int32_t RechercheDicho(const ReleveDepotRecord& releve = ReleveDepot);

} // namespace coating
