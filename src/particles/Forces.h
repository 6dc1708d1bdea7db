#pragma once
// The accelerations a particle step holds fixed for the whole step: drag with a non-continuum
// correction, and thermophoresis. No gravity.

#include "particles/ParticleStep.h"

namespace particles {

// The classical drag coefficient at particle Reynolds number Re (0 at or below Re 0.01).
double classicalDragCoefficient(double Re);

// The non-continuum factor of the step's Knudsen and Prandtl numbers: the drag coefficient is
// divided by its 0.45th power, the Nusselt number multiplied by it.
double knudsenCorrection(double Knudsen, double PrandtlGaz);

// From p.EtatGazParticule, the relative velocities and the switches OptionCd and
// OptionThermophoresis: sets Cd, CorrectionKnudsen, AccelThermoX, AccelThermoY (computed whatever
// the switch), ForceTrainee and AccelX, AccelY, AccelZ.
void forcesOnParticle(EtatParticuleRecord& p, const StepInputs& in);
// The same with `densityViscosity` the gas's densityViscosityLog.
void forcesOnParticle(EtatParticuleRecord& p, const StepInputs& in, double densityViscosity);

} // namespace particles
