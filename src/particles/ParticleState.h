#pragma once
// The state of the particle in flight.

#include <cstdint>

namespace particles {

struct EtatParticuleRecord {
    double DiametreParticule = 0.0; // diameter of the particle being shot, m
    std::int32_t NbPas = 0;         // steps of the stored trajectory
};

extern EtatParticuleRecord EtatParticule;

} // namespace particles
