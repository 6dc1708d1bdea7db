/*
 * Reads the single particle's recorded flight back for the injection panel. A click on the drawn
 * trajectory is matched to a segment between two recorded steps, and a step's quantities are
 * copied from the ParticleHistory into EtatParticuleRecord. Sixteen of those values are formatted
 * for the panel's labels, and the temperature inside the particle is estimated and sampled across
 * its radius. The profile functions take the particle state by reference because the estimate
 * replaces a zero radius in it.
 */
#include "particles/Tracking.h"

#include "particles/ParticleStep.h"
#include "ui/Pi.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

namespace particles {

namespace {
// Quantity numbers of a recorded step read here.
constexpr int kAxialPosition = 2, kRadialPosition = 3;
// The chart's points across the radius.
constexpr int kProfilePoints = 20;
} // namespace

std::int32_t stepNearClick(const ParticleHistory& h, float X, float Y, double tx, double ty) {
    const double x = X, y = Y;
    // True when v lies within t of the span between v1 and v2, whichever of the two is larger. For
    // example, with x1 = 0.10, x2 = 0.12, t = 0.005 and v = 0.123, the first clause fails but the
    // second holds (0.123 < 0.125 and 0.123 > 0.095).
    const auto covers = [](double v, double v1, double v2, double t) {
        return (v > v2 - t && v < v1 + t) || (v < v2 + t && v > v1 - t);
    };
    // k stops one short of stepCount, so step k + 1 always exists and segments are tried in flight
    // order.
    for (std::int32_t k = 1; k < h.stepCount(); ++k) {
        const double x1 = h.value(k, kAxialPosition), y1 = h.value(k, kRadialPosition);
        const double x2 = h.value(k + 1, kAxialPosition), y2 = h.value(k + 1, kRadialPosition);
        if (covers(x, x1, x2, tx) && covers(y, y1, y2, ty)) return k;
    }
    return 0;
}

// The targets are listed in quantity order 1..17. The counter is incremented before each read, so
// the first read is record base + 1.
void GetVarFromNumfile(const ParticleHistory& h, std::int64_t base, EtatParticuleRecord& p) {
    double* const targets[] = {
        &p.TempsVol,          &p.PosX,          &p.PosY,   &p.TempParticule,      &p.VitesseX,
        &p.VitesseY,          &p.AccelX,        &p.AccelY, &p.EnthalpieParticule, &p.FractionFondue,
        &p.KSommerfeld,       &p.FluxSurface,   &p.PosZ,   &p.VitesseZ,           &p.AccelZ,
        &p.ReynoldsParticule, &p.TauxEclatement};
    std::int64_t n = base;
    for (double* target : targets)
        *target = h.GetVarFromNumfile(++n);
}

double ProfilTemperatureInterne(double rr, EtatParticuleRecord& p, const MateriauCourantRecord& m) {
    // Writing the substitute radius back into p means later calls and innerProfile's callers see
    // 1e-8 too, and no division below is by zero.
    if (p.RayonParticule == 0.0) p.RayonParticule = 1e-8;
    const double r = p.RayonParticule;
    // The fallback is the sphere's surface 4πr².
    const double S = p.SurfaceParticule > 0.0 ? p.SurfaceParticule : ui::kFourPiTo14Places * r * r;
    const double capacity = S * m.Rho * m.CpS;
    // A is the received enthalpy spread over the heat capacity of the surface times the density
    // and solid specific heat, scaled by 1.5 r.
    const double A = capacity != 0.0 ? 1.5 * r * p.EnthalpieParticule / capacity : 0.0;
    const double x = rr / r;
    const double q = p.FluxSurface;
    const double conduction = m.LambdaS != 0.0 ? q * r / m.LambdaS : 0.0;
    const double K = 0.25 * conduction + 2.0 * A / (r * r);
    // x is 0 at the centre and 1 at the surface. At the centre the result is Tinitiale + K, and
    // the surface adds conduction / 2 more. For example, q = 1e7 W/m², r = 1e-5 m and λ = 10
    // W/(m·K) give conduction = 10 K: 2.5 K at the centre and 7.5 K at the surface, besides 2A/r².
    return m.Tinitiale + K + x * x * (0.5 * conduction);
}

// Index i names the control that shows texts[i] in trackingLabels, so both arrays must keep the
// same order.
const std::array<const char*, 16> kTrackingLabelNames = {
    "Label12", "Label13", "Label14", "Label36", "Label15", "Label16", "Label37", "Label17",
    "Label18", "Label38", "Label19", "Label20", "Label21", "Label28", "Label30", "Label39"};

std::array<TrackingLabel, 16> trackingLabels(const EtatParticuleRecord& p) {
    using ui::Format;
    // Flight time is stored in seconds and shown in µs, hence the factor of 1e6. The molten ratio
    // gets a " %" suffix and the time a " µs" suffix; the others are bare numbers.
    const std::string texts[16] = {Format(p.TempsVol * 1e6, "########") + " µs",
                                   Format(p.PosX, "#.####"),
                                   Format(p.PosY, "#.####"),
                                   Format(p.PosZ, "#.####"),
                                   Format(p.VitesseX, "###.##"),
                                   Format(p.VitesseY, "###.##"),
                                   Format(p.VitesseZ, "###.##"),
                                   Format(p.AccelX, "######.##"),
                                   Format(p.AccelY, "######.##"),
                                   Format(p.AccelZ, "######.##"),
                                   Format(p.TempParticule, "#####"),
                                   Format(p.EnthalpieParticule, "#.##E+##"),
                                   Format(p.FractionFondue, "##.#") + " %",
                                   Format(p.KSommerfeld, "####.##"),
                                   Format(p.FluxSurface, "#.#E+##"),
                                   Format(p.ReynoldsParticule, "####.####")};
    std::array<TrackingLabel, 16> labels{};
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i] = {kTrackingLabelNames[i], texts[i]};
    return labels;
}

// The points run from i = 1 to 19 of 20, so neither the centre nor the surface is sampled. For
// example, a diameter of 40 µm gives r = 1, 2, … 19 µm. The radius sampled comes from
// DiametreParticule, while the estimate uses RayonParticule.
std::vector<std::pair<double, double>> innerProfile(EtatParticuleRecord& p, const MateriauCourantRecord& m) {
    const double R = p.DiametreParticule / 2.0;
    std::vector<std::pair<double, double>> points;
    for (int i = 1; i < kProfilePoints; ++i) {
        const double r = i * R / kProfilePoints;
        // Capping at Tfusion keeps the chart from showing a solid hotter than its melting point.
        points.emplace_back(r, std::min(ProfilTemperatureInterne(r, p, m), m.Tfusion));
    }
    return points;
}

} // namespace particles
