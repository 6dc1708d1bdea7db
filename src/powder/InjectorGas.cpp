#include "powder/InjectorGas.h"

#include "powder/PowderRules.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <cmath>

namespace powder {

double carrierGasVelocity(double DebitGaz, double DiamInjecteur) {
    const double d = DiamInjecteur / 1000; // m
    return DebitGaz * 4 * (0.001 / 60) / (std::pow(d, 2) * kPiPoudre);
}

std::string checkedInjectorText(std::string_view text, std::string_view fallback) {
    if (positiveAllowed(ui::Val(text))) return std::string(text);
    return std::string(fallback);
}

void applyInjectorEntry(std::string_view Text1, std::string_view Text3, DescriptionPoudreRecord& d) {
    const double diametre = ui::Val(checkedInjectorText(Text1, kInjectorDiameterFallback));
    const double debit = ui::Val(checkedInjectorText(Text3, kGasFlowFallback));
    const double vitesse = carrierGasVelocity(debit, diametre);
    // The particle velocities are drawn from this velocity and the powder file keeps them: one
    // that is not a number cannot be read back.
    if (!std::isfinite(vitesse))
        ui::abandonOperation("Diamètre d(inj) " + std::string(Text1) + " mm et débit de gaz " +
                             std::string(Text3) +
                             " l/m : la vitesse du gaz dans l'injecteur serait infinie. "
                             "Choisissez un diamètre plus grand ou un débit plus faible.");
    d.DiamInjecteur = diametre;
    d.DebitGaz = debit;
    d.VitesseGazInjecteur = vitesse;
}

} // namespace powder
