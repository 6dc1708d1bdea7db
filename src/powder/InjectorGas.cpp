#include "powder/InjectorGas.h"

#include "ui/Text.h"

#include <cmath>

namespace powder {

double vitesseGaz(double DebitGaz, double DiamInjecteur) {
    const double d = DiamInjecteur / 1000; // m
    return DebitGaz * 4 * (0.001 / 60) / (std::pow(d, 2) * kPiPoudre);
}

std::string saisieInjecteur(std::string_view text, std::string_view parDefaut) {
    const double value = ui::Val(text);
    if (value > 0 && std::isfinite(value)) return std::string(text);
    return std::string(parDefaut);
}

void AppliqueInjecteur(std::string_view Text1, std::string_view Text3, DescriptionPoudreRecord& d) {
    d.DiamInjecteur = ui::Val(saisieInjecteur(Text1, kDiamInjecteurParDefaut));
    d.DebitGaz = ui::Val(saisieInjecteur(Text3, kDebitGazParDefaut));
    d.VitesseGazInjecteur = vitesseGaz(d.DebitGaz, d.DiamInjecteur);
}

} // namespace powder
