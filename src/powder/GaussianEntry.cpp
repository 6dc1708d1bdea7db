/*
 * Checks a Gaussian powder entry and generates it into the description. Bad text is refused before
 * anything is copied. The generation then fills a copy. It regenerates everything when the scroll
 * bar moved or the velocity count is off: 500 particles hold 501 velocities, so typing 600 needs
 * new velocities as well as diameters.
 */
#include "powder/GaussianEntry.h"

#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "powder/PowderRules.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <cmath>

namespace powder {

std::optional<double> typedParticleCount(std::string_view text) {
    std::size_t used = 0;
    const auto number = ui::parseLeadingNumber(text, used);
    if (!number) return std::nullopt;
    // Only blanks may follow the number: "500  " gives 500, while "500x" gives nothing.
    if (text.substr(used).find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
    if (!particleCountAllowed(*number)) return std::nullopt;
    return number;
}

void checkGaussianEntry(const GaussianEntry& entry) {
    if (!typedParticleCount(entry.Text5)) ui::abandonOperation(kBadParticleCount);
    for (const std::string* box : {&entry.Text1, &entry.Text3, &entry.Text4})
        if (!diameterAllowed(ui::Val(*box)))
            ui::abandonOperation("The mean diameter and the sieves must lie between 0 and 100000 µm.");
}

void acceptGaussianEntry(const GaussianEntry& entry, DescriptionPoudreRecord& d, double Rho,
                         ui::Random& random) {
    checkGaussianEntry(entry);
    DescriptionPoudreRecord candidate = d;
    candidate.Gaussienne = true;
    // Read without a check because checkGaussianEntry has already abandoned on any count it
    // refuses.
    candidate.NbParticules = *typedParticleCount(entry.Text5);
    candidate.DiamDemande = ui::Val(entry.Text1);
    candidate.TamisMin = ui::Val(entry.Text3);
    candidate.TamisMax = ui::Val(entry.Text4);
    candidate.EcartDemande = entry.EcartDemande;
    // A count typed without the scroll bar also needs its velocities.
    if (entry.Modifie || candidate.Vitesses.size() != static_cast<std::size_t>(candidate.NbParticules) + 1)
        GenereTout(candidate, Rho, random);
    else
        GenereDiametres(candidate, Rho, random);
    // Reached only after GenereTout or GenereDiametres returns. An abandon in the check or in the
    // generation leaves `d` untouched.
    d = std::move(candidate);
}

} // namespace powder
