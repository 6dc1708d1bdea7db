#pragma once
// Turning the powder description into particles: diameters by a Gaussian law or by a traded
// powder's table, the sieves, the statistics, the histogram and the injector velocities.
// Every diameter generation resets and seeds the program's generator with `Graine`, so one seed
// always gives one powder; the velocities follow the diameters in the same sequence.
//
// A generation that cannot succeed (sieves that admit nothing, a traded table the spline cannot
// invert, a law that puts no candidate inside the sieves) shows its message and abandons with
// the previous powder untouched: the particles are drawn into a scratch copy committed whole.

#include "powder/DescriptionPoudre.h"
#include "records/MateriauCourant.h"
#include "ui/Random.h"

#include <optional>
#include <string>

namespace powder {

// Candidates a generation may draw per particle before it gives up.
inline constexpr double kAttemptsPerParticle = 1000.0;

void GenereTout(DescriptionPoudreRecord& d = DescriptionPoudre, double Rho = MateriauCourant.Rho,
                ui::Random& random = ui::programRandom);
void GenereDiametres(DescriptionPoudreRecord& d = DescriptionPoudre, double Rho = MateriauCourant.Rho,
                     ui::Random& random = ui::programRandom);
// Continues the generator's current sequence: it neither resets nor seeds.
void GenereVitesses(DescriptionPoudreRecord& d = DescriptionPoudre, ui::Random& random = ui::programRandom);
// MassePoudre, the mass of the powder's particles in the density `Rho` (kg/m3), and MasseParticule,
// the last particle's, summed in the particles' order as a generation sums them: a powder whose
// material changes keeps its particles and takes their mass in the new material.
void computeMass(DescriptionPoudreRecord& d = DescriptionPoudre, double Rho = MateriauCourant.Rho);
void ChoisitTamis(DescriptionPoudreRecord& d = DescriptionPoudre);
void CalculeHistogramme(DescriptionPoudreRecord& d = DescriptionPoudre);
// The number of 0.5-µm classes between the active sieves (0 when they are less than 0.5 µm apart).
int NombreClasses(const DescriptionPoudreRecord& d = DescriptionPoudre);
// The class of a diameter between the active sieves, or -1 when the sieves drop it.
int DiameterClass(const DescriptionPoudreRecord& d, double diameter);
// Why the traded table cannot be inverted (fewer than 2 classes, a number that is not finite,
// cumulative percents not increasing), or nothing when it can.
std::optional<std::string> commercialTableFault(const DescriptionPoudreRecord& d = DescriptionPoudre);
// Builds the spline giving the diameter from the cumulative percent; abandons with a message when
// the table cannot be inverted (fewer than 2 classes, cumulative percents not increasing).
void PrepareSpline(DescriptionPoudreRecord& d = DescriptionPoudre);
// The diameter at cumulative percent y on the spline PrepareSpline built, µm.
double DiameterOfCumulative(const DescriptionPoudreRecord& d, double y);

} // namespace powder
