#pragma once
// The state of the particle in flight.

namespace particles {

struct EtatParticuleRecord {
    double DiametreParticule = 0.0; // diameter of the particle being shot, m
};

extern EtatParticuleRecord EtatParticule;

} // namespace particles
