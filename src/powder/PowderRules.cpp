/*
 * Checks each of a powder header's numbers against one rule and tells the first that fails.
 * kFields pairs each field's name with a pointer to its member and its Rule. allowed applies the
 * rule and expectation words what it wants, so the two switches must change together. headerFault
 * walks kFields in record order, then checks that the injector's diameter and flow give a finite
 * carrier-gas velocity. allowed relies on the public predicates, and the windows use them too, so
 * a window and a file reader refuse the same values.
 */
#include "powder/PowderRules.h"

#include "materials/MaterialRules.h"
#include "powder/InjectorGas.h"
#include "ui/Pi.h"
#include "ui/Text.h"

#include <cmath>

namespace powder {

namespace {

// Finite and equal to its floor: 3 passes, 2.5 fails. The isfinite test comes first because the
// floor of an infinity is that infinity, which would otherwise pass as whole.
bool whole(double v) {
    return std::isfinite(v) && v == std::floor(v);
}

// Each rule has one case in allowed and one in expectation. A rule missing from either is refused
// by allowed and gets an empty message.
enum class Rule {
    Finite,
    Diameter,
    Particles,
    HistogramClasses,
    Positive,
    PositiveOrZero,
    // A material's value, which may be 0 (not known): the flight says what it lacks.
    Density,
    Material,
    InitialTemperature,
};

using R = EnteteMateriauxRecord;
struct Field {
    const char* nom;
    // A pointer to a double member, read as e.*member, so that one loop checks every field.
    double R::*member;
    Rule rule;
};

// In the order of the record, so that the first faulty field told is the first in the file.
constexpr Field kFields[] = {
    // A particle's flight divides by these, and its mass grows with the density.
    {"Rho", &R::Rho, Rule::Density},
    {"CpS", &R::CpS, Rule::Material},
    {"Tinitiale", &R::Tinitiale, Rule::InitialTemperature},
    {"Tfusion", &R::Tfusion, Rule::Material},
    {"Lfusion", &R::Lfusion, Rule::Material},
    // 0 for a material that is heated without boiling.
    {"Lebulition", &R::Lebulition, Rule::Material},
    {"LambdaS", &R::LambdaS, Rule::Material},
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
// Fails the build when an entry is added or dropped without this count changing.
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
        // A whole count up to kMaxHistogramClasses (200000): 200000 passes, while 200000.5 and -1
        // fail.
        return whole(v) && v >= 0 && v <= kMaxHistogramClasses;
    case Rule::Positive:
        return positiveAllowed(v);
    case Rule::PositiveOrZero:
        // NaN fails v >= 0, so only finite numbers from 0 up pass.
        return v >= 0 && std::isfinite(v);
    case Rule::Density:
        // For these three rules, an exact 0 (a value not known) passes ahead of the range test.
        return v == 0 || densityAllowed(v);
    case Rule::Material:
        return v == 0 || materials::usableValue(v);
    case Rule::InitialTemperature:
        return v == 0 || materials::usableInitialTemperature(v);
    }
    // Reached only for a value outside the enum, which is refused.
    return false;
}

constexpr const char* kNotKnownOr = "0 (not known) or ";

// The range of a material's value that a flight computes with, as told.
std::string materialRange() {
    return "a number from " + ui::CStr(materials::kSmallestValue) + " to " +
           ui::CStr(materials::kLargestValue) + ", the range a particle's flight computes with";
}

std::string expectation(Rule rule) {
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
    case Rule::Density:
        return std::string(kNotKnownOr) + kExpectedDensity;
    case Rule::Material:
        return kNotKnownOr + materialRange();
    case Rule::InitialTemperature:
        return kNotKnownOr +
               ("a temperature from " + ui::CStr(materials::kSmallestValue) + " K to " +
                ui::CStr(materials::kInitialTemperatureMax) + " K, the highest of the gas tables");
    }
    return "";
}

} // namespace

// 500 passes, while 0, 32000.5 and 32001 fail.
bool particleCountAllowed(double n) {
    return whole(n) && n >= 1 && n <= kMaxParticles;
}

bool diameterAllowed(double micrometres) {
    // NaN fails both comparisons and is refused. Unlike in classDiameterAllowed, 0 is allowed.
    return micrometres >= 0 && micrometres <= kMaxDiameter;
}

bool positiveAllowed(double value) {
    return value > 0 && std::isfinite(value);
}

bool classDiameterAllowed(double micrometres) {
    return micrometres > 0 && micrometres <= kMaxDiameter;
}

double particleMass(double Rho, double micrometres) {
    // Sphere volume π·d³/6 with d in metres, times the density. 50 µm is 5e-5 m, which cubed is
    // 1.25e-13. Times about 0.5236 that gives about 6.5e-14 m3, or about 6.5e-11 kg at 1000 kg/m3.
    const double metres = micrometres * 1e-6;
    return Rho * ui::kPiTo6Places * metres * metres * metres / 6;
}

bool densityAllowed(double Rho) {
    // The largest powder is 32000 particles of 100000 µm (0.1 m), each about 5.2e-4 m3, about 16.8
    // m3 in all. The density times that volume must stay finite.
    return materials::usableValue(Rho) && std::isfinite(kMaxParticles * particleMass(Rho, kMaxDiameter));
}

std::string faultyValue(const std::string& name, double value, const std::string& expected) {
    return name + " is " + ui::exactNumber(value) + ", where " + expected + " is expected";
}

// Stops at the first failing field, so the message names the earliest one in the record. The gas
// velocity is tested only once every field has passed, so the diameter is above 0 and the flow is
// from 0 up.
std::optional<std::string> headerFault(const EnteteMateriauxRecord& e) {
    for (const Field& c : kFields)
        if (!allowed(c.rule, e.*c.member)) return faultyValue(c.nom, e.*c.member, expectation(c.rule));
    // The particles' velocities are drawn from the carrier gas's.
    if (!std::isfinite(carrierGasVelocity(e.DebitGaz, e.DiamInjecteur)))
        return "DiamInjecteur (" + ui::CStr(e.DiamInjecteur) + " mm) and DebitGaz (" + ui::CStr(e.DebitGaz) +
               " NL/min) give the carrier gas a velocity that is not a finite number";
    return std::nullopt;
}

} // namespace powder
