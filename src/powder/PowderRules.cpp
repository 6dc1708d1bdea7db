#include "powder/PowderRules.h"

#include "ui/Text.h"

#include <cmath>

namespace powder {

namespace {

bool whole(double v) {
    return std::isfinite(v) && v == std::floor(v);
}

enum class Rule { Finite, Diameter, Particles, HistogramClasses, Positive, PositiveOrZero };

using R = EnteteMateriauxRecord;
struct Field {
    const char* nom;
    double R::*member;
    Rule rule;
};

// In the order of the record, so that the first faulty field told is the first in the file.
constexpr Field kFields[] = {
    // A particle's flight divides by these, and its mass grows with the density.
    {"Rho", &R::Rho, Rule::Positive},
    {"CpS", &R::CpS, Rule::Positive},
    {"Tinitiale", &R::Tinitiale, Rule::Finite},
    {"Tfusion", &R::Tfusion, Rule::Positive},
    {"Lfusion", &R::Lfusion, Rule::Positive},
    // 0 for a material that is heated without boiling.
    {"Lebulition", &R::Lebulition, Rule::PositiveOrZero},
    {"LambdaS", &R::LambdaS, Rule::Positive},
    {"DiamMin", &R::DiamMin, Rule::Diameter},
    {"DiamMax", &R::DiamMax, Rule::Diameter},
    {"DiamMoyen", &R::DiamMoyen, Rule::Diameter},
    {"EcartDiam", &R::EcartDiam, Rule::Diameter},
    {"NbParticules", &R::NbParticules, Rule::Particles},
    {"NbClasses", &R::NbClasses, Rule::HistogramClasses},
    {"MassePoudre", &R::MassePoudre, Rule::Finite},
    {"DiamInjecteur", &R::DiamInjecteur, Rule::Positive},
    {"AngleAlpha", &R::AngleAlpha, Rule::Finite},
    // The injector window may leave the carrier gas off.
    {"DebitGaz", &R::DebitGaz, Rule::PositiveOrZero},
    {"XSortieInjecteur", &R::XSortieInjecteur, Rule::Finite},
    {"YSortieInjecteur", &R::YSortieInjecteur, Rule::Finite},
    {"VitMax", &R::VitMax, Rule::Finite},
    {"VitMin", &R::VitMin, Rule::Finite},
    {"VitMoyenne", &R::VitMoyenne, Rule::Finite},
    {"Gaussienne", &R::Gaussienne, Rule::Finite},
    {"Graine", &R::Graine, Rule::Finite},
    {"TamisMin", &R::TamisMin, Rule::Diameter},
    {"TamisMax", &R::TamisMax, Rule::Diameter},
    {"DiamDemande", &R::DiamDemande, Rule::Diameter},
    {"OptionTirage", &R::OptionTirage, Rule::Finite},
    {"EcartTypeVitesse", &R::EcartTypeVitesse, Rule::Finite},
    {"DemiCone", &R::DemiCone, Rule::Finite},
    {"field 30", &R::Reserve, Rule::Finite},
    {"NbImpacts", &R::NbImpacts, Rule::Finite},
};
static_assert(std::size(kFields) == 32);

bool allowed(Rule rule, double v) {
    switch (rule) {
    case Rule::Finite:
        return std::isfinite(v);
    case Rule::Diameter:
        return diameterAllowed(v);
    case Rule::Particles:
        return particleCountAllowed(v);
    case Rule::HistogramClasses:
        return whole(v) && v >= 0 && v <= kMaxHistogramClasses;
    case Rule::Positive:
        return positiveAllowed(v);
    case Rule::PositiveOrZero:
        return v >= 0 && std::isfinite(v);
    }
    return false;
}

const char* expectation(Rule rule) {
    switch (rule) {
    case Rule::Finite:
        return kExpectedFinite;
    case Rule::Diameter:
        return kExpectedDiameter;
    case Rule::Particles:
        return kExpectedParticleCount;
    case Rule::HistogramClasses:
        return "a whole number of classes from 0 to 200000";
    case Rule::Positive:
        return kExpectedPositive;
    case Rule::PositiveOrZero:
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
    for (const Field& c : kFields)
        if (!allowed(c.rule, e.*c.member)) return faultyValue(c.nom, e.*c.member, expectation(c.rule));
    return std::nullopt;
}

} // namespace powder
