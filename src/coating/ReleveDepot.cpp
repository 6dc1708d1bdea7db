/*
 * Defines the shared coating record; startRun empties it before a powder run records its
 * particles.
 */
#include "coating/ReleveDepot.h"

namespace coating {

ReleveDepotRecord ReleveDepot;

void ReleveDepotRecord::startRun(int particleCount) {
    DonneesDepot.redim(particleCount);
    IndexTrie.redim(particleCount);
    SommeColonne.fill(0.0);
    NbDansJet = 0;
    NbHorsJet = 0;
    MasseDansJet = 0.0;
    MasseHorsJet = 0.0;
}

} // namespace coating
