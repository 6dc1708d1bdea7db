#pragma once
// Tracking of the single particle's recorded flight: the step under a click on the drawn
// trajectory, that step read back into the particle state, and what the injection panel shows of
// it (sixteen labels and the estimated temperature inside the particle).

#include "particles/History.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace particles {

// The first step k whose segment from step k to step k + 1 passes within `tx`, `ty` (plot units)
// of the click (X, Y); 0 when none does. Only whole steps count, so a history of one step has no
// segment and matches nothing. The click comes in single precision, as the window's mouse gives it.
std::int32_t stepNearClick(const ParticleHistory& h, float X, float Y, double tx, double ty);

// Record number just before the first quantity of step k (BaseCaract).
inline std::int64_t baseCaract(std::int32_t k) {
    return 2 + std::int64_t{kStepQuantities} * (k - 1);
}

// Quantities 1 to 17 of the step after record `base` into the particle state: time, positions,
// temperature, velocities, accelerations, enthalpy, molten ratio, Sommerfeld, surface flux,
// Reynolds and splashing ratio. The other members keep their values.
void GetVarFromNumfile(const ParticleHistory& h, std::int64_t base, EtatParticuleRecord& p);

// Estimated temperature (K) at `rr` metres from the centre of the particle in `p`: the initial
// temperature, plus the mean rise of the heat received, plus a parabolic profile of the surface
// flux through the solid conductivity. A radius of exactly 0 becomes 1e-8 m in `p` first. A surface
// not yet computed is taken as that of the radius; without a heat capacity (density or specific
// heat 0) the mean rise, and without a conductivity the profile, are left out rather than divided
// by zero.
double ProfilTemperatureInterne(double rr, EtatParticuleRecord& p, const MateriauCourantRecord& m);

// The sixteen tracking labels of the injection panel, by control name, in the panel's formats.
struct TrackingLabel {
    const char* name;
    std::string text;
};
std::array<TrackingLabel, 16> trackingLabels(const EtatParticuleRecord& p);
// Their names, in the same order.
extern const std::array<const char*, 16> kTrackingLabelNames;

// The inner temperature chart's curve: 19 points (r, T) from R/20 to 19R/20, R half the diameter
// shot, T the estimate held at the melting point.
std::vector<std::pair<double, double>> innerProfile(EtatParticuleRecord& p, const MateriauCourantRecord& m);

} // namespace particles
