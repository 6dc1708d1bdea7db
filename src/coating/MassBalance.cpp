/*
 * Turns the run control, the coating record, the powder description and the header into the eight
 * lines of the mass balance, and explains a coating that records no row. Each share goes through
 * part, which divides by the powder mass or by the treated mass and shows the undefined mark when
 * the division gives no finite number.
 */
#include "coating/MassBalance.h"

#include "ui/Text.h"

#include <cmath>

namespace coating {

namespace {

// `mass` × 100 / `reference` as a share; a reference of 0 leaves no finite share, and the
// undefined mark stands in for it.
std::string part(double mass, double reference) {
    // A reference of 0 gives an infinity, or NaN when the mass is 0 too; both fail the isfinite
    // test.
    const double percent = mass * 100.0 / reference;
    if (!std::isfinite(percent)) return kUndefinedShare;
    return ui::Format(percent, "###.##");
}

} // namespace

MassBalanceTexts massBalance(const particles::ControleTirRecord& controle, const ReleveDepotRecord& releve,
                             const powder::DescriptionPoudreRecord& poudre,
                             const EnteteMateriauxRecord& entete) {
    // The out-of-jet and in-jet shares below divide by this sum, so they add up to about 100
    // whenever it is not 0.
    const double treated = releve.MasseHorsJet + releve.MasseDansJet;
    MassBalanceTexts b;
    b.Issue = controle.ArretTraitement == 1.0 ? "Treatment Stopped by user" : "Treatment Completed";
    b.PowderMass = "Original Powder Mass: 100%";
    b.TreatedMass = "Treated Powder Mass: " + part(treated, poudre.MassePoudre) + "% / Original Mass";
    b.MasseHorsJet = "Out of Jet Mass: " + part(releve.MasseHorsJet, treated) + "% / Treated Mass";
    b.MasseDansJet = "In Jet Mass: " + part(releve.MasseDansJet, treated) + "% / Treated Mass";
    b.TotalCount = "Total  number: " + ui::Format(entete.NbParticules, "#####");
    b.TreatedCount = "Total treated: " + ui::Format(controle.NbTraitees, "#####");
    b.InJetCount = "In Jet number: " + ui::Format(releve.NbDansJet, "#####");
    return b;
}

std::string whyNoRow(const particles::ControleTirRecord& controle, const ReleveDepotRecord& releve) {
    // Stopped only when ArretTraitement is exactly 1.0, the same test that sets Issue in
    // massBalance.
    const bool stopped = controle.ArretTraitement == 1.0;
    if (controle.NbTraitees == 0)
        return stopped ? "The run that wrote it was stopped before it treated a particle."
                       : "The run that wrote it treated no particle.";
    std::string text = "None of the " + ui::Format(controle.NbTraitees, "0") +
                       " particles the run treated reached the substrate";
    if (releve.NbHorsJet > 0)
        text += ": " + std::to_string(releve.NbHorsJet) +
                " ended out of the jet, short of the substrate or never in the jet";
    text += stopped ? "; the user stopped the run." : ".";
    return text;
}

} // namespace coating
