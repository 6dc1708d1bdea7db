#pragma once
// The mass balance of a powder run: how it ended and how the treated powder divides between the
// particles recorded in the coating (in the jet) and the others, by mass and by number.

#include "coating/ReleveDepot.h"
#include "powder/DescriptionPoudre.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"

#include <string>

namespace coating {

// The eight lines, top to bottom.
struct MassBalanceTexts {
    std::string Issue;         // completed or stopped by the user
    std::string PowderMass;    // the whole powder, 100 %
    std::string TreatedMass;   // treated mass in % of the powder's mass
    std::string MasseHorsJet;  // out-of-jet mass in % of the treated mass
    std::string MasseDansJet;  // in-jet mass in % of the treated mass
    std::string TotalCount;    // particles of the powder
    std::string TreatedCount;  // particles treated
    std::string InJetCount;    // particles recorded
};

// A share whose mass to divide by is 0 shows this in place of its figure.
inline constexpr const char* kUndefinedShare = "—";

MassBalanceTexts massBalance(const particles::ControleTirRecord& controle = particles::ControleTir,
                             const ReleveDepotRecord& releve = ReleveDepot,
                             const powder::DescriptionPoudreRecord& poudre = powder::DescriptionPoudre,
                             const EnteteMateriauxRecord& entete = Entete);

// Why a coating records no particle, from its closing balance: how many particles the run treated,
// and how many of them ended out of the jet; whether the user stopped it.
std::string whyNoRow(const particles::ControleTirRecord& controle = particles::ControleTir,
                     const ReleveDepotRecord& releve = ReleveDepot);

} // namespace coating
