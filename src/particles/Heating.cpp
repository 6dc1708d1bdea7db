#include "particles/Heating.h"

#include "particles/RefinedHeating.h"
#include "ui/Pi.h"

#include <algorithm>
#include <cmath>

namespace particles {

namespace {

constexpr double kTemperatureReference = 300.0; // K, where the integral conductivities start
constexpr double kEmissivity = 0.8;
constexpr double kStefanBoltzmann = 5.669e-8; // W/(m2 K4)

// What the particle's enthalpy is measured against: its solid's heat per kelvin, the heat that brings
// the solid to the melting point, and the latent heat that melts it whole.
struct HeatBook {
    double capacity;     // J/K
    double sensibleHeat; // J
    double latentHeat;   // J
    HeatBook(const MateriauCourantRecord& m, double mass)
        : capacity(m.CpS * mass), sensibleHeat(capacity * (m.Tfusion - m.Tinitiale)),
          latentHeat(m.Lfusion * mass) {}
    double molten(double enthalpy) const { return (enthalpy - sensibleHeat) / latentHeat; }
};

// A cooling step held to the gas's temperature, for a particle that holds latent heat (on its plateau
// or liquid) in gas below its melting point: to reach the gas's temperature it gives up its liquid's
// heat above the melting point and its latent heat before its solid cools, so it receives the share of
// the step's heat that leaves it solid at the gas's temperature. The liquid's heat down to the gas's
// alone would leave a particle of little heat capacity liquid however cold the gas, its enthalpy
// unable to hold so little heat.
void coolDownToTheGas(EtatParticuleRecord& p, const StepInputs& in) {
    const EtatGazParticuleRecord& g = p.EtatGazParticule;
    const MateriauCourantRecord& m = in.context.Materiau;
    if (in.Options.ChauffageRaffine || !(g.Tgas < m.Tfusion)) return;
    const HeatBook book(m, g.MasseDuPas);
    if (!(book.molten(p.EnthalpieParticule) > 0.0)) return;
    const double heat = (p.PuissanceConvective + p.PuissanceRayonnee) * p.PasTemps; // J
    const double toTheGas = p.EnthalpieParticule - book.sensibleHeat + book.capacity * (m.Tfusion - g.Tgas);
    if (heat < 0.0) p.HeatReceivedShare = std::min(toTheGas / -heat, 1.0);
}

} // namespace

void heatExchange(EtatParticuleRecord& p, const StepInputs& in) {
    surfaceExchange(p, in, densityViscosityLog(p.EtatGazParticule));
    temperatureIncrement(p, in);
}

void surfaceExchange(EtatParticuleRecord& p, const StepInputs& in, double densityViscosity) {
    const EtatGazParticuleRecord& g = p.EtatGazParticule;
    const double Re = p.ReynoldsParticule;
    const double Pr = g.PrandtlGaz;
    const double Tp = p.TempParticule;
    const double R = p.RayonParticule;

    // Powers as exponentials of logarithms (a third of the cost of a power each), the three powers
    // of the gas properties as one.
    const bool creeping = Re <= 2.0;
    const double exponents = (creeping ? 0.0 : 0.3 * std::log(Pr)) + 0.38 * std::log(g.GasCp / g.CpGvoisin) +
                             0.6 * densityViscosity;
    const double nu0 =
        creeping ? 2.0 + 0.6 * std::sqrt(Re) * std::exp(0.33 * std::log(Pr)) : 1.05 * std::sqrt(Re);
    double evaporationFactor = 1.0;
    if (p.DmDt != 0.0) {
        const double B = -p.DmDt * g.GasCp / (ui::kPiTo14Places * p.DiametreParticule * g.LamdaGint);
        const double e = std::exp(B);
        if (e != 1.0) evaporationFactor = B / (e - 1.0);
    }
    p.Nusselt = nu0 * std::exp(exponents) * evaporationFactor * p.CorrectionKnudsen;

    if (in.Options.OptionNusselt)
        p.FluxSurface = p.Nusselt *
                        ((g.Tgas - kTemperatureReference) * g.LamdaGint -
                         (Tp - kTemperatureReference) * g.Lamdagintvoisin) /
                        2.0 / R;
    else
        p.FluxSurface = p.Nusselt * g.LambdaG * (g.Tgas - Tp) / 2.0 / R;
    p.PuissanceConvective = p.FluxSurface * p.SurfaceParticule;
    p.PuissanceRayonnee = Tp * Tp * Tp * Tp * (-p.SurfaceParticule * kEmissivity * kStefanBoltzmann);
}

void temperatureIncrement(EtatParticuleRecord& p, const StepInputs& in) {
    const EtatGazParticuleRecord& g = p.EtatGazParticule;
    const double Tp = p.TempParticule;
    p.DeltaT =
        (p.PuissanceConvective + p.PuissanceRayonnee) * p.PasTemps / g.MasseDuPas / in.context.Materiau.CpS;
    // A zero mass or specific heat must fail the step, not vanish in the floor below.
    if (!std::isfinite(p.DeltaT)) throw StepFailure("the particle's temperature change is not a number");
    // Gas colder than the particle cools it down to the gas's temperature, not below, however long
    // the step beside the particle's cooling time: the particle gives up the share of the step's heat
    // that brings it there. Without this, a tiny particle's step would cool it below 0 K, and the
    // floor below would then hold it at its temperature in any gas.
    p.HeatReceivedShare = 1.0;
    const double reach = std::min(g.Tgas - Tp, 0.0);
    if (p.PuissanceConvective < 0.0 && p.DeltaT < reach) {
        p.HeatReceivedShare = reach / p.DeltaT;
        p.DeltaT = reach;
        coolDownToTheGas(p, in);
    }
    // The temperature that does not change takes no heat.
    if (Tp + p.DeltaT < 0.0) {
        p.DeltaT = 0.0;
        p.HeatReceivedShare = 0.0;
    }
}

void heatUpToTheGas(EtatParticuleRecord& p, const StepInputs& in) {
    const EtatGazParticuleRecord& g = p.EtatGazParticule;
    const double reach = std::max(g.Tgas - p.TempParticule, 0.0);
    p.HeatReceivedShare = reach / p.DeltaT;
    p.DeltaT = reach;
    // In its own heating (not refine mode) the particle takes the latent heats on its way to the gas's
    // temperature. Below its melting point or on its plateau, in gas above it, the heat melts it at its
    // melting point before the liquid warms: without it a particle of little heat capacity would melt
    // by nothing a step, and such a solid, once its enthalpy holds more heat than it can tell apart,
    // would stay at its melting point in any gas. In gas above its boiling point the liquid never gets
    // past it: the heat beyond boils the particle away, up to its whole mass's latent heat of boiling;
    // without it the particle would take only its few kelvins' heat a step and hardly vaporise.
    const MateriauCourantRecord& m = in.context.Materiau;
    if (in.Options.ChauffageRaffine) return;
    const double mass = g.MasseDuPas; // kg
    const HeatBook book(m, mass);
    const bool boils = m.Lebulition != 0.0 && mass > 0.0 && g.Tgas > m.Tebulition;
    const bool melts = g.Tgas > m.Tfusion && book.molten(p.EnthalpieParticule) < 1.0;
    if (!boils && !melts) return;
    const double heat = (p.PuissanceConvective + p.PuissanceRayonnee) * p.PasTemps; // J
    const double atTheEnd = // J, the enthalpy the heat may bring the particle to
        boils ? book.capacity * (m.Tebulition - m.Tinitiale) + book.latentHeat + m.Lebulition * mass
              : book.sensibleHeat + book.latentHeat + book.capacity * (g.Tgas - m.Tfusion);
    if (heat > 0.0) p.HeatReceivedShare = std::clamp((atTheEnd - p.EnthalpieParticule) / heat, 0.0, 1.0);
}

void heatBalance(EtatParticuleRecord& p, const StepInputs& in) {
    const MateriauCourantRecord& m = in.context.Materiau;
    EtatGazParticuleRecord& g = p.EtatGazParticule;
    const double mass = g.MasseDuPas; // kg

    // The enthalpy takes the heat the temperature takes: convection and radiation, with the share the
    // step's limits leave.
    const double heat = (p.PuissanceConvective + p.PuissanceRayonnee) * p.PasTemps * p.HeatReceivedShare; // J
    const double capacity = m.CpS * mass;                             // J/K
    const double sensibleHeat = capacity * (m.Tfusion - m.Tinitiale); // J, to bring it to the melting point
    const double latentHeat = m.Lfusion * mass;                       // J, to melt the whole particle
    const double moltenBefore = (p.EnthalpieParticule - sensibleHeat) / latentHeat;
    p.EnthalpieParticule += heat;
    double molten = (p.EnthalpieParticule - sensibleHeat) / latentHeat;
    // The clamp below would hide a division by a zero latent heat or mass.
    if (!std::isfinite(molten)) throw StepFailure("the particle's molten fraction is not a number");

    // Below the melting point, on its plateau, or above it. A step that enters or leaves the plateau
    // splits its heat: the part that brings the particle to the melting point changes its
    // temperature, the rest melts or solidifies it, and the reverse on leaving; its temperature is
    // the one its enthalpy gives, and a step held to the gas's temperature reaches it (the enthalpy
    // of a particle of little heat capacity cannot tell the heat of its few kelvins apart).
    const auto phase = [](double ratio) { return ratio <= 0.0 ? 0 : ratio < 1.0 ? 1 : 2; };
    const double reached = p.TempParticule + p.DeltaT; // K, where the step's change takes the temperature
    if (phase(molten) == 1)
        p.TempParticule = m.Tfusion;
    else if (phase(molten) != phase(moltenBefore) && p.HeatReceivedShare < 1.0)
        p.TempParticule = reached;
    else if (phase(molten) != phase(moltenBefore))
        p.TempParticule =
            m.Tfusion + (p.EnthalpieParticule - sensibleHeat - (molten > 0.0 ? latentHeat : 0.0)) / capacity;
    else if (molten > 0.0 && p.TempParticule >= m.Tfusion)
        // A liquid whose enthalpy cannot hold the step's heat stays at its melting point, not below.
        p.TempParticule = std::max(reached, m.Tfusion);
    else
        p.TempParticule = reached;

    if (in.Options.ChauffageRaffine) {
        refinedHeating().PasChaleur(p, g.Tgas, g.LambdaG, g.LamdaGint, g.PrandtlGaz, p.ReynoldsParticule,
                                    p.Nusselt);
        p.DmDt = refinedHeating().DmDt();
        // The conduction's own liquid and heat: the flight's record and its refined window tell one
        // story, and the heat its vapour carried off is no longer held.
        molten = refinedHeating().liquidShare();
        p.EnthalpieParticule = refinedHeating().heatHeld();
    } else if (m.Lebulition != 0.0 && mass > 0.0 && p.TempParticule >= m.Tebulition) {
        // Boiling: the particle stays at the boiling point, and the heat it holds above the liquid's
        // at the boiling point vaporises the mass it can, which leaves the radius (R^3 in proportion
        // to the mass) and takes its share of the heat with it: what remains holds the liquid's
        // enthalpy at the boiling point. Vaporisation below the boiling point (OptionBassets) moves
        // nothing: its law needs the vapour's molar mass, which the step does not have.
        p.TempParticule = m.Tebulition;
        const double atBoilingPoint = capacity * (m.Tebulition - m.Tinitiale) + latentHeat; // J
        const double vaporising = p.EnthalpieParticule - atBoilingPoint;                    // J
        if (vaporising > 0.0) {
            p.EnergieVaporisation += vaporising;
            const double vaporisedShare = vaporising / m.Lebulition / mass;
            const double remaining = vaporisedShare < 1.0 ? 1.0 - vaporisedShare : 0.0;
            p.RayonParticule *= std::cbrt(remaining);
            p.EnthalpieParticule = atBoilingPoint * remaining;
        }
    }

    if (p.RayonParticule <= kVaporisedRadius) {
        p.RayonParticule = kVaporisedRadius;
        p.ArretParticule = true;
        if (in.Options.ChauffageRaffine) refinedHeating().FinChaleur(p, g.Tgas);
    }

    if (molten < 0.0) molten = 0.0;
    if (molten > 1.0) molten = 1.0;
    p.FractionFondue = molten * 100.0;
}

} // namespace particles
