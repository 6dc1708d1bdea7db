/*
 * Defines the one shared particle-state record the particle code reads and updates.
 */
#include "particles/ParticleState.h"

namespace particles {

EtatParticuleRecord EtatParticule;

} // namespace particles
