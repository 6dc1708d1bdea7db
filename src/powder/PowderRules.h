#pragma once
// The values a powder can hold, one rule each, shared by the windows that type them and by the
// readers of the files that carry them: a file is refused for a value a window would not take.

#include "shell/EnteteMateriaux.h"

#include <optional>
#include <string>

namespace powder {

inline constexpr double kMaxParticles = 32000.0;
// Diameters and sieves up to 10 cm: larger sieves would need millions of histogram classes.
inline constexpr double kMaxDiameter = 1.0e5; // µm
// The histogram's 0.5-µm classes between two sieves of that range.
inline constexpr double kMaxHistogramClasses = 2.0 * kMaxDiameter;
// Class tables the traded powder editor takes.
inline constexpr int kCommercialClassesMax = 10000;

// A whole number of particles from 1 to kMaxParticles.
bool particleCountAllowed(double n);
// A diameter, a mean, a spread or a sieve of a powder: from 0 to kMaxDiameter µm.
bool diameterAllowed(double micrometres);
// A finite number above 0: the injector's diameter and gas flow, a traded class's percent.
bool positiveAllowed(double value);
// A traded class's diameter: above 0 and at most kMaxDiameter µm.
bool classDiameterAllowed(double micrometres);

// The mass of a particle of `micrometres` µm of density `Rho` (kg/m3), kg, as the generation
// computes it.
double particleMass(double Rho, double micrometres);
// A density a powder can be made of: one a flight computes with (materials::usableValue) that gives
// the largest powder, kMaxParticles particles of kMaxDiameter µm, a finite mass.
bool densityAllowed(double Rho);

// The value `value` of `name` told against what is expected: "DiamMax is 1E+308, where a diameter
// from 0 to 100000 µm is expected". The value is told exactly (ui::exactNumber), so that one just
// past a bound never reads as the bound.
std::string faultyValue(const std::string& name, double value, const std::string& expected);
inline constexpr const char* kExpectedFinite = "a finite number";
inline constexpr const char* kExpectedDiameter = "a diameter from 0 to 100000 µm";
inline constexpr const char* kExpectedParticleCount = "a whole number from 1 to 32000";
inline constexpr const char* kExpectedPositive = "a finite number above 0";
inline constexpr const char* kExpectedClassDiameter = "a diameter above 0 and up to 100000 µm";
inline constexpr const char* kExpectedDensity =
    "a density from 1E-30 to 1E+30 kg/m3 (the range a particle's flight computes with) that gives a powder "
    "a finite mass";

// The first of the header's 32 numbers that a powder cannot hold, told by faultyValue; nothing when
// each is one the program could have written and can use: every number finite; the material's
// seven values 0 (not known, as the material window leaves a value the table lacks: the particle
// says what it lacks when it is asked to fly) or else the density by densityAllowed, the solid
// specific heat, melting point, latent heats and solid conductivity by materials::usableValue (the
// range a particle's flight computes with), the initial temperature by
// materials::usableInitialTemperature; the diameters, means, spreads, sieves and requested
// diameter by diameterAllowed, the particle count by particleCountAllowed, the histogram's class
// count a whole number from 0 to kMaxHistogramClasses, the injector's diameter by positiveAllowed
// and its gas flow from 0 up, the two giving a finite carrier-gas velocity (carrierGasVelocity).
std::optional<std::string> headerFault(const EnteteMateriauxRecord& e);

} // namespace powder
