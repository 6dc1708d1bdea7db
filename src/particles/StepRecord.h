#pragma once
// What a particle step leaves: the impact quantities of a molten particle, the record of the step's
// 21 quantities with their extremes over the flight, and the single-particle trace lines.

#include "particles/ParticleStep.h"

#include <string>

namespace particles {

// Sommerfeld number, splashing ratio and liquid Reynolds number of a molten particle (FractionFondue
// above 0 %) from fixed liquid laws and the material's density; all 0 for a solid particle.
void impactQuantities(EtatParticuleRecord& p, const MateriauCourantRecord& m);

// The 21 quantities of the step as recorded: element 1 the time at the step's start, element 20
// the diameter in µm.
StepQuantities quantitiesOfStep(const EtatParticuleRecord& p);

// Stores `q` as PasTrajectoire and keeps the flight's extremes: at the first step of a flight
// (NbPas 0) CaractMini and CaractMaxi take the step's values.
void recordStep(EtatParticuleRecord& p, const StepQuantities& q);

// The 24 values of a trace line: the particle's own and the gas at its last step, its position the
// recorded one.
std::array<double, 24> traceValues(const EtatParticuleRecord& p);

// The header line of GazParticule.txt: 24 tab-joined column names, no line end.
std::string traceHeaderLine();

// The line of the last step: its 24 values in their display patterns, tab-joined, no line end.
std::string traceLine(const EtatParticuleRecord& p);
// The same from the values of a step.
std::string traceLine(const std::array<double, 24>& values);

} // namespace particles
