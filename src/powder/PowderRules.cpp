#include "powder/PowderRules.h"

#include "ui/Text.h"

#include <cmath>

namespace powder {

namespace {

bool whole(double v) {
    return std::isfinite(v) && v == std::floor(v);
}

enum class Regle { Fini, Diametre, Particules, ClassesHistogramme, Positif, PositifOuNul };

using R = EnteteMateriauxRecord;
struct Champ {
    const char* nom;
    double R::*membre;
    Regle regle;
};

// In the order of the record, so that the first faulty field told is the first in the file.
constexpr Champ kChamps[] = {
    // A particle's flight divides by these, and its mass grows with the density.
    {"Rho", &R::Rho, Regle::Positif},
    {"CpS", &R::CpS, Regle::Positif},
    {"Tinitiale", &R::Tinitiale, Regle::Fini},
    {"Tfusion", &R::Tfusion, Regle::Positif},
    {"Lfusion", &R::Lfusion, Regle::Positif},
    // 0 for a material that is heated without boiling.
    {"Lebulition", &R::Lebulition, Regle::PositifOuNul},
    {"LambdaS", &R::LambdaS, Regle::Positif},
    {"DiamMin", &R::DiamMin, Regle::Diametre},
    {"DiamMax", &R::DiamMax, Regle::Diametre},
    {"DiamMoyen", &R::DiamMoyen, Regle::Diametre},
    {"EcartDiam", &R::EcartDiam, Regle::Diametre},
    {"NbParticules", &R::NbParticules, Regle::Particules},
    {"NbClasses", &R::NbClasses, Regle::ClassesHistogramme},
    {"MassePoudre", &R::MassePoudre, Regle::Fini},
    {"DiamInjecteur", &R::DiamInjecteur, Regle::Positif},
    {"AngleAlpha", &R::AngleAlpha, Regle::Fini},
    // The injector window may leave the carrier gas off.
    {"DebitGaz", &R::DebitGaz, Regle::PositifOuNul},
    {"XSortieInjecteur", &R::XSortieInjecteur, Regle::Fini},
    {"YSortieInjecteur", &R::YSortieInjecteur, Regle::Fini},
    {"VitMax", &R::VitMax, Regle::Fini},
    {"VitMin", &R::VitMin, Regle::Fini},
    {"VitMoyenne", &R::VitMoyenne, Regle::Fini},
    {"Gaussienne", &R::Gaussienne, Regle::Fini},
    {"Graine", &R::Graine, Regle::Fini},
    {"TamisMin", &R::TamisMin, Regle::Diametre},
    {"TamisMax", &R::TamisMax, Regle::Diametre},
    {"DiamDemande", &R::DiamDemande, Regle::Diametre},
    {"OptionTirage", &R::OptionTirage, Regle::Fini},
    {"EcartTypeVitesse", &R::EcartTypeVitesse, Regle::Fini},
    {"DemiCone", &R::DemiCone, Regle::Fini},
    {"field 30", &R::Reserve, Regle::Fini},
    {"NbImpacts", &R::NbImpacts, Regle::Fini},
};
static_assert(std::size(kChamps) == 32);

bool admis(Regle regle, double v) {
    switch (regle) {
    case Regle::Fini:
        return std::isfinite(v);
    case Regle::Diametre:
        return diameterAllowed(v);
    case Regle::Particules:
        return particleCountAllowed(v);
    case Regle::ClassesHistogramme:
        return whole(v) && v >= 0 && v <= kMaxHistogramClasses;
    case Regle::Positif:
        return positiveAllowed(v);
    case Regle::PositifOuNul:
        return v >= 0 && std::isfinite(v);
    }
    return false;
}

const char* attendu(Regle regle) {
    switch (regle) {
    case Regle::Fini:
        return kExpectedFinite;
    case Regle::Diametre:
        return kExpectedDiameter;
    case Regle::Particules:
        return kExpectedParticleCount;
    case Regle::ClassesHistogramme:
        return "a whole number of classes from 0 to 200000";
    case Regle::Positif:
        return kExpectedPositive;
    case Regle::PositifOuNul:
        return "a finite number from 0 up";
    }
    return "";
}

} // namespace

bool particleCountAllowed(double n) {
    return whole(n) && n >= 1 && n <= kMaxParticles;
}

bool diameterAllowed(double micrometres) {
    return micrometres >= 0 && micrometres <= kMaxDiameter;
}

bool positiveAllowed(double value) {
    return value > 0 && std::isfinite(value);
}

bool classDiameterAllowed(double micrometres) {
    return micrometres > 0 && micrometres <= kMaxDiameter;
}

std::string faultyValue(const std::string& name, double value, const std::string& expected) {
    return name + " is " + ui::CStr(value) + ", where " + expected + " is expected";
}

std::optional<std::string> headerFault(const EnteteMateriauxRecord& e) {
    for (const Champ& c : kChamps)
        if (!admis(c.regle, e.*c.membre)) return faultyValue(c.nom, e.*c.membre, attendu(c.regle));
    return std::nullopt;
}

} // namespace powder
