#include "powder/GaussianEntry.h"

#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <cmath>

namespace powder {

namespace {

// Sieves and means up to 10 cm: the powder files refuse larger sieves, whose histogram would need
// millions of classes.
constexpr double kDiametreSaisiMax = 1.0e5; // µm

bool diametreAdmis(double value) {
    return value >= 0 && value <= kDiametreSaisiMax;
}

} // namespace

std::optional<double> nombreParticulesSaisi(std::string_view text) {
    std::size_t used = 0;
    const auto number = ui::parseLeadingNumber(text, used);
    if (!number) return std::nullopt;
    if (text.substr(used).find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
    const double n = *number;
    if (!(n >= 1 && n <= kParticulesMax) || n != std::floor(n)) return std::nullopt;
    return n;
}

void controleSaisieGaussienne(const GaussianEntry& entry) {
    if (!nombreParticulesSaisi(entry.Text5)) ui::abandonOperation(kNombreParticulesIncorrect);
    for (const std::string* box : {&entry.Text1, &entry.Text3, &entry.Text4})
        if (!diametreAdmis(ui::Val(*box)))
            ui::abandonOperation("The mean diameter and the sieves must lie between 0 and 100000 µm.");
}

void AccepteGaussienne(const GaussianEntry& entry, DescriptionPoudreRecord& d, double Rho,
                       ui::Random& random) {
    controleSaisieGaussienne(entry);
    DescriptionPoudreRecord poudre = d;
    poudre.Gaussienne = true;
    poudre.NbParticules = *nombreParticulesSaisi(entry.Text5);
    poudre.DiamDemande = ui::Val(entry.Text1);
    poudre.TamisMin = ui::Val(entry.Text3);
    poudre.TamisMax = ui::Val(entry.Text4);
    poudre.EcartDemande = entry.EcartDemande;
    // A count typed without the scroll bar also needs its velocities.
    if (entry.Modifie || poudre.Vitesses.size() != static_cast<std::size_t>(poudre.NbParticules) + 1)
        GenereTout(poudre, Rho, random);
    else
        GenereDiametres(poudre, Rho, random);
    d = std::move(poudre);
}

} // namespace powder
