/*
 * Converts the injection geometry's speed and angles into the particle's starting velocity
 * components. MesVitessesInitiales works from AlphaInjection and BetaInjection, given in degrees.
 * directionInCone first derives those two angles from the cone angles BetaTire and AzimutTire
 * around AlphaPoudre.
 */
#include "particles/InjectionVelocity.h"

#include "particles/ParticleStep.h"
#include "ui/Pi.h"

#include <cmath>

namespace particles {

namespace {

double radians(double degrees) {
    return degrees * ui::kPiTo14Places / 180;
}

double degrees(double radians) {
    return radians * 180 / ui::kPiTo14Places;
}

} // namespace

void MesVitessesInitiales(EtatParticuleRecord& p, const GeometrieInjectionRecord& g) {
    const double v = g.VitesseInjection;
    const double a = g.AlphaInjection;
    const double b = g.BetaInjection;
    double vx = 0;
    double vy = 0;
    double vz = 0;
    // Angles of 0 or ±90 get closed forms, because the general branch divides by their tangents.
    if (a == 0.0) {
        vz = v * std::sin(radians(b));
        vx = v * std::cos(radians(b));
    } else if (a == 90.0 || a == -90.0) {
        vz = -v * std::sin(radians(b));
        vy = (a == 90.0 ? v : -v) * std::cos(radians(b));
    } else if (b == 0.0) {
        vy = v * std::sin(radians(a));
        vx = v * std::cos(radians(a));
    } else if (b == 90.0 || b == -90.0) {
        vz = (b == 90.0 ? -v : v) * std::sin(radians(a));
        vx = v * std::cos(radians(a));
    } else {
        const double tA = std::tan(radians(a));
        const double tB = std::tan(radians(b - 90));
        // Since vx = vy/tA and vz = vy/tB, v² = vy²(1/tA² + 1 + 1/tB²). For a = b = 45: tA = 1, tB
        // = tan(−45°) = −1, so vy = v/√3.
        vy = std::sqrt(v * v / (1 / (tA * tA) + 1 + 1 / (tB * tB)));
        if (a < 0 || a > 180) vy = -vy;
        vz = vy / tB;
        vx = vy / tA;
    }
    // The signs are set from the angles: vx is positive for a up to 90 or past 270, and vz is
    // negative unless b is below 0.
    p.VitesseX = (a <= 90 || a > 270) ? std::fabs(vx) : -std::fabs(vx);
    p.VitesseY = vy;
    p.VitesseZ = b < 0 ? std::fabs(vz) : -std::fabs(vz);
}

void directionInCone(GeometrieInjectionRecord& g) {
    const double v = g.VitesseInjection;
    // A zero speed takes the powder axis as its direction, which also keeps the division by v
    // below from running.
    if (v == 0.0) {
        g.AlphaInjection = g.AlphaPoudre;
        g.BetaInjection = 0;
        return;
    }
    const double s = v * std::sin(radians(g.BetaTire));
    const double c = v * std::cos(radians(g.BetaTire));
    const double p = s * std::cos(radians(g.AzimutTire));
    const double q = s * std::sin(radians(g.AzimutTire));
    g.AlphaInjection = degrees(std::atan(p / c)) + g.AlphaPoudre;
    const double sine = q / v;
    // This is the arcsine of sine, written with atan.
    const double h = degrees(std::atan(sine / std::sqrt(1 - sine * sine)));
    const double m = v * std::cos(radians(h)) * std::cos(radians(g.AlphaInjection - 90));
    g.BetaInjection = degrees(std::atan(q / m));
}

} // namespace particles
