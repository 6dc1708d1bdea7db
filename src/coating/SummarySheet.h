#pragma once
// The powder summary sheet's texts: the material, the size and velocity figures of the powder and
// the injector, each as the sheet shows it, read from the records as they stand.

#include "powder/DescriptionPoudre.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "ui/Services.h"

#include <string>

namespace coating {

// One text per value box, named after the field it shows.
struct SummaryTexts {
    // Material.
    std::string NomMateriau, Rho, CpS, LambdaS, Tfusion, Lfusion, Tebulition, Lebulition, Tinitiale;
    // Size distribution: "Gaussienne" or "Commerciale", then the diameters (µm), the mass and the count.
    std::string TypeDistribution, DiamMin, DiamMax, DiamMoyen, EcartDiam, MassePoudre, NbParticules;
    // Velocity distribution (m/s).
    std::string VitMin, VitMax, VitMoyenne, EcartTypeVitesse;
    // Injector: diameter (mm), gas flow, angles (degrees), exit in millimetres.
    std::string DiamInjecteur, DebitGaz, AlphaGenerateur, BetaTire, XInjecteur, YInjecteur;
};

SummaryTexts
summarySheet(const MateriauCourantRecord& materiau = MateriauCourant,
             const powder::DescriptionPoudreRecord& poudre = powder::DescriptionPoudre,
             const particles::GeometrieInjectionRecord& geometrie = particles::GeometrieInjection,
             const particles::PlacementInjecteurRecord& placement = particles::PlacementInjecteur);

// The sheet's date and time: day/month/year ("14/03/2026") and hours:minutes of the given
// seconds since midnight ("09:05").
std::string shortDate(const ui::CalendarDate& date);
std::string shortTime(double secondsSinceMidnight);

} // namespace coating
