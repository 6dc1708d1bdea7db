/*
 * Defines the single particle-state record and the display names of the 21 recorded step
 * quantities. NomsCaracteristiques fills the names by whole assignment, so it must run before
 * anything reads a name, and calling it again only rewrites the same texts.
 */
#include "records/ParticleState.h"

namespace particles {

EtatParticuleRecord EtatParticule;
std::array<std::string, kStepQuantities + 1> NomsQuantites;

void NomsCaracteristiques() {
    // Element 0 stays empty so that a quantity's code 1..21, such as CodeFonction1's 4 for
    // temperature, indexes its name directly.
    NomsQuantites = {"",
                     "Time",
                     "Axial Position",
                     "Radial Position",
                     "Temperature",
                     "Axial Velocity",
                     "Radial Velocity",
                     "Axial Acceleration",
                     "Radial Acceleration",
                     "Enthalpy",
                     "Molten Ratio",
                     "K SOMMERFELD",
                     "Surface Flux",
                     "Horizontal Position",
                     "Horizontal Velocity",
                     "Horizontal Acceleration",
                     "Reynolds",
                     "Splashing Ratio",
                     "Thermophoresis ax. ac.",
                     "Thermophoresis rad. acc.",
                     "Diameter (µm)",
                     "Liq. particle Reynolds'"};
}

} // namespace particles
