#pragma once
// Convective heating and radiative cooling of the particle, melting through an enthalpy balance
// with a plateau at the melting point, and boiling.

#include "particles/ParticleStep.h"

namespace particles {

// The heat exchange of one attempt of the step at the particle's temperature and p.PasTemps:
// sets Nusselt, FluxSurface, PuissanceConvective, PuissanceRayonnee, HeatRelaxationRate,
// HeatRelaxedShare and DeltaT (0 where the temperature would fall below 0 K).
void heatExchange(EtatParticuleRecord& p, const StepInputs& in);

// The share of the whole particle's latent heat that the attempt's heat stands for in a phase
// change: all of it while melting or boiling holds the temperature, the part past the melting or
// boiling point when the step reaches one, 0 otherwise. After heatExchange.
double phaseChangeShare(const EtatParticuleRecord& p, const StepInputs& in);

// Once the attempt is accepted: the enthalpy, the molten fraction and the temperature; then the
// refined heating (refine mode) or boiling; the radius floor, which ends the flight; the molten
// fraction stored as a percentage.
void heatBalance(EtatParticuleRecord& p, const StepInputs& in);

} // namespace particles
