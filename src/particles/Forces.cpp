#include "particles/Forces.h"
#include "ui/Pi.h"

#include <cmath>

namespace particles {

namespace {

constexpr double kGamma = 1.4;         // ratio of specific heats of the gas
constexpr double kAccommodation = 0.8; // accommodation coefficient

} // namespace

double classicalDragCoefficient(double Re) {
    if (Re <= 0.01) return 0.0;
    if (Re < 0.2) return 24.0 / Re;
    if (Re <= 2.0) return 24.0 / Re * (1.0 + 0.187 * Re);
    if (Re <= 21.0) return 24.0 / Re * (1.0 + 0.11 * std::pow(Re, 0.81));
    if (Re <= 500.0) return 24.0 / Re * (1.0 + 0.189 * std::pow(Re, 0.62));
    return 0.44;
}

double knudsenCorrection(double Knudsen, double PrandtlGaz) {
    return 1.0 +
           (4.0 * Knudsen * kGamma * (2.0 - kAccommodation)) / ((kGamma + 1.0) * kAccommodation * PrandtlGaz);
}

void forcesOnParticle(EtatParticuleRecord& p, const StepInputs& in) {
    forcesOnParticle(p, in, densityViscosityLog(p.EtatGazParticule));
}

void forcesOnParticle(EtatParticuleRecord& p, const StepInputs& in, double densityViscosity) {
    const EtatGazParticuleRecord& g = p.EtatGazParticule;
    const double Re = p.ReynoldsParticule;
    if (in.Options.OptionCd) {
        p.Cd = classicalDragCoefficient(Re);
    } else if (Re == 0.0) {
        // A particle moving exactly with the gas feels no drag under either law.
        p.Cd = 0.0;
    } else {
        // Lee and Pfender: the middle law with the density-viscosity products of the gas at the node
        // and at the particle's temperature.
        p.Cd = 24.0 / Re * (1.0 + 0.11 * std::exp(0.81 * std::log(Re)));
    }
    p.CorrectionKnudsen = knudsenCorrection(g.Knudsen, g.PrandtlGaz);
    // Powers as exponentials of logarithms, which cost a third of a power each; the two powers of
    // Lee and Pfender's law and of the rarefaction correction as one.
    const double logCorrection = std::log(p.CorrectionKnudsen);
    if (!in.Options.OptionCd && Re != 0.0)
        p.Cd *= std::exp(-0.45 * (densityViscosity + logCorrection));
    else
        p.Cd *= std::exp(-0.45 * logCorrection);

    const double R = p.RayonParticule;
    const double A =
        (g.Visco * ui::kTwelvePiTo14Places * g.Visco * R / g.RhoG) * (g.LibreParcours / R + g.RapportLambda);
    const double G =
        (2.0 * g.LibreParcours / R + 2.0 * g.RapportLambda + 1.0) / (3.0 * g.LibreParcours / R + 1.0);
    // Positive along the gradient; subtracted below, so the particle is pushed towards the colder gas.
    p.AccelThermoX = G * A * (g.GradTx / g.Tgas) / g.MasseDuPas;
    p.AccelThermoY = G * A * (g.GradTy / g.Tgas) / g.MasseDuPas;

    const double squared =
        p.VitesseRelY * p.VitesseRelY + p.VitesseRelX * p.VitesseRelX + p.VitesseRelZ * p.VitesseRelZ;
    p.ForceTrainee = squared * (p.SurfaceParticule / 4.0) * 0.5 * g.RhoG * p.Cd;
    if (p.ForceTrainee == 0.0) {
        p.AccelX = p.AccelY = p.AccelZ = 0.0;
        return;
    }
    const double magnitude = std::sqrt(squared);
    p.AccelX = -p.ForceTrainee * (p.VitesseRelX / magnitude) / g.MasseDuPas;
    p.AccelY = -p.ForceTrainee * (p.VitesseRelY / magnitude) / g.MasseDuPas;
    p.AccelZ = -p.ForceTrainee * (p.VitesseRelZ / magnitude) / g.MasseDuPas;
    if (in.Options.OptionThermophoresis) {
        p.AccelX -= p.AccelThermoX;
        p.AccelY -= p.AccelThermoY;
    }
}

} // namespace particles
