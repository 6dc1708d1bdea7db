#pragma once
// What the Gaussian powder window hands over on Accept, and the generation it asks for. The
// values are checked before anything changes: a particle count the powder files can hold, and
// sieves and a mean they can read back; the powder is then generated into a copy committed whole,
// so a refused generation leaves the previous powder and its parameters as they were.

#include "powder/DescriptionPoudre.h"
#include "records/MateriauCourant.h"
#include "ui/Random.h"

#include <optional>
#include <string>
#include <string_view>

namespace powder {

inline constexpr const char* kBadParticleCount = "ERREUR : Nombre de particules incorrect !";

// The particle count typed in a box: a whole number from 1 to 32000, the whole text (blanks
// aside) being that number; nothing otherwise.
std::optional<double> typedParticleCount(std::string_view text);

struct GaussianEntry {
    std::string Text5;         // particle count
    std::string Text1;         // requested mean diameter, µm
    std::string Text3;         // lower sieve, µm
    std::string Text4;         // upper sieve, µm
    double EcartDemande = 0.0; // requested standard deviation, µm, as the scroll bar holds it
    bool Modifie = false;      // the particle-count scroll bar was moved
};

// Shows kBadParticleCount, or a message on the sieves or the mean, and abandons
// (ui::OperationAbandoned) when the entry cannot be generated; nothing changes.
void checkGaussianEntry(const GaussianEntry& entry);

// The entry into the description as a Gaussian powder, then its diameters, and its velocities too
// when the scroll bar was moved or the velocities do not number N + 1. Abandons (message shown,
// description untouched) when the entry is refused or the generation cannot succeed.
void acceptGaussianEntry(const GaussianEntry& entry, DescriptionPoudreRecord& d = DescriptionPoudre,
                         double Rho = MateriauCourant.Rho, ui::Random& random = ui::programRandom);

} // namespace powder
