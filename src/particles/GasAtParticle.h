#pragma once
// The gas around the particle at the start of a step.

#include "particles/ParticleStep.h"

namespace particles {

// Fills p.EtatGazParticule from the jet at the lower corner (IndiceJ, IndiceK) of the particle's
// cell (never interpolated inside the cell) and from the gas tables at the particle's temperature,
// and sets the relative velocities with their start-of-step copies, ReynoldsParticule and
// SurfaceParticule. A cell outside the cube or tables of fewer than two temperatures fail the step.
void gasAtParticle(EtatParticuleRecord& p, const StepInputs& in);

} // namespace particles
