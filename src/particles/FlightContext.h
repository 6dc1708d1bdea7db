#pragma once
// What every flight of a run flies through and with: the computed jet, its gas tables, the
// particles' material, the spray distance and the nozzle. A run builds it once; its flights and
// their steps hold it as they are given it.

#include "jet/GasTables.h"
#include "jet/JetInputs.h"
#include "jet/ResultsCube.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"

#include <limits>

namespace particles {

// The outside of the nozzle's outer wall, where the jet starts inside a duct (a burner's): a
// particle that meets it on its way from the injector ends there, never having entered the jet, and
// one that meets it in flight ends there too. The wall's two ends are open: a path comes into the
// bore through the plane of either end within the wall, and goes through the wall where it crosses
// that plane outside it.
struct NozzleWall {
    bool present = false;
    double xStart = 0.0, xEnd = 0.0;                           // m, the wall's first segment
    double HEX0 = 0.0, A = 0.0, B = 0.0, C = 0.0, XLAST = 0.0; // its profile
    // From before the wall's start or past its end, a path from nearer the axis than this (squared,
    // m2) never comes in through the wall.
    double clearBeforeStart2 = 0.0, clearPastEnd2 = 0.0;
    double radiusAt(double x) const; // m
    // Whether a path from `before` that moves at most `reach` along the axis may go through the wall
    // from outside.
    bool mayBeCrossedFrom(const ParticleStepState& before,
                          double reach = std::numeric_limits<double>::infinity()) const;
    // Whether the straight path from `before` to `after` goes through the wall from outside.
    bool crossedFromOutside(const ParticleStepState& before, const ParticleStepState& after) const;
    // When the straight path from `before` to `after` goes through the wall from outside, moves
    // `after` back along it to where it meets the wall's outside, and answers true.
    bool stopOnTheWay(const ParticleStepState& before, ParticleStepState& after) const;
};
NozzleWall nozzleWallOf(const jet::GeometrieTuyereRecord& nozzle,
                        const jet::FrontieresSegmentsRecord& segments);

struct FlightContext {
    const jet::ChampResultats& results; // the computed jet
    const jet::TablesGazRecord& TablesGaz;
    const MateriauCourantRecord& Materiau;
    double DistanceTir = 0.0; // spray distance, m
    double XENDExterne = 0.0; // end of the external nozzle profile, m
    NozzleWall nozzleWall{};  // none unless the jet's nozzle has one

    // The same jet and nozzle for particles of `material` (a copy of this material, say).
    FlightContext withMaterial(const MateriauCourantRecord& material) const {
        return {results, TablesGaz, material, DistanceTir, XENDExterne, nozzleWall};
    }
};

// The program's own: the computed jet with the gas tables and the nozzle it was computed with (those
// of the jet inputs for results that no computation made), the current material, and the spray
// distance of the jet inputs, as they stand when it is called.
FlightContext programFlightContext();

} // namespace particles
