#include "powder/InjectorGas.h"

#include "powder/PowderRules.h"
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
    d.DiamInjecteur = ui::Val(checkedInjectorText(Text1, kInjectorDiameterFallback));
    d.DebitGaz = ui::Val(checkedInjectorText(Text3, kGasFlowFallback));
    d.VitesseGazInjecteur = carrierGasVelocity(d.DebitGaz, d.DiamInjecteur);
}

} // namespace powder
