#pragma once
// Convective heating and radiative cooling of the particle, melting through an enthalpy balance
// with a plateau at the melting point, and boiling.

#include "particles/ParticleStep.h"

namespace particles {

// The heat exchange of one attempt of the step at the particle's temperature and p.PasTemps:
// sets Nusselt, FluxSurface, PuissanceConvective, PuissanceRayonnee, DeltaT and HeatReceivedShare.
// Convection cools the particle no further than the gas's temperature; DeltaT and the share are 0
// where the temperature would fall below 0 K.
void heatExchange(EtatParticuleRecord& p, const StepInputs& in);
// Its two parts. What the step's length leaves alone, once per step: Nusselt, FluxSurface,
// PuissanceConvective and PuissanceRayonnee, with `densityViscosity` the gas's densityViscosityLog.
void surfaceExchange(EtatParticuleRecord& p, const StepInputs& in, double densityViscosity);
// Then, at each attempt: DeltaT and HeatReceivedShare over p.PasTemps. A step that would cool the
// particle past the gas's temperature gives up the share of its heat that brings it there; where the
// melting point lies on the way, in the particle's own heating (not refine mode), that heat is the
// liquid's down to the melting point, the latent heat it holds, then the solid's down to the gas's.
void temperatureIncrement(EtatParticuleRecord& p, const StepInputs& in);
// At the heating test's floor, for a step whose heat would carry the particle's temperature past the
// gas's (DeltaT above 0): the particle receives the share of the heat that brings it to the gas's
// temperature, and DeltaT is the rise to it. In the particle's own heating (not refine mode) that heat
// counts the latent heats on the way: where the melting point lies on the way (below it or on the
// plateau, in gas above it), the solid's heat up to the melting point, the latent heat still to take,
// then the liquid's up to the gas's; in gas above the boiling point of a material that vaporises, the
// heat up to the boiling point and the latent heat of boiling of its whole mass, which boils it away.
void heatUpToTheGas(EtatParticuleRecord& p, const StepInputs& in);

// Once the attempt is accepted: the enthalpy (the step's convective and radiated heat, or the share
// of it that HeatReceivedShare gives), the molten fraction and the temperature, which split a step's
// heat where it enters or leaves the melting plateau; then the refined heating (refine mode) or
// boiling, whose vapour takes its share of the heat; the radius floor, which ends the flight; the
// molten fraction stored as a percentage.
void heatBalance(EtatParticuleRecord& p, const StepInputs& in);

} // namespace particles
