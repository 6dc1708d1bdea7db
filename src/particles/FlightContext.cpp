#include "particles/FlightContext.h"

#include "jet/NozzleProfile.h"
#include "jet/SolverState.h"

#include <cmath>

namespace particles {

double NozzleWall::radiusAt(double x) const {
    return jet::ProfilTuyereBorne(x, HEX0, A, B, C, XLAST);
}

bool NozzleWall::mayBeCrossedFrom(const ParticleStepState& before) const {
    if (!present || before.PosX < xStart) return false;
    // Past the wall's end, only a particle outside the duct's radius can come back across the end plane
    // outside the wall: a path from within that radius stays within it.
    return before.PosX <= xEnd || std::hypot(before.PosY, before.PosZ) >= radiusAt(xEnd);
}

bool NozzleWall::crossedFromOutside(const ParticleStepState& before, const ParticleStepState& after) const {
    if (!mayBeCrossedFrom(before)) return false;
    const auto atEndPlane = [&] {
        const double t = (xEnd - before.PosX) / (after.PosX - before.PosX);
        return std::hypot(before.PosY + t * (after.PosY - before.PosY),
                          before.PosZ + t * (after.PosZ - before.PosZ));
    };
    const bool inside = after.PosX >= xStart && after.PosX <= xEnd &&
                        std::hypot(after.PosY, after.PosZ) < radiusAt(after.PosX);
    if (before.PosX > xEnd) {
        // From past the wall's end back into the duct: through the wall when it crosses the end plane
        // outside it; within it, the path comes in through the duct's open end.
        return inside && atEndPlane() >= radiusAt(xEnd);
    }
    if (std::hypot(before.PosY, before.PosZ) < radiusAt(before.PosX)) return false;
    if (after.PosX <= xEnd) return inside;
    // Past the wall's end within the step: through the wall where it crosses the end plane inside it.
    return atEndPlane() < radiusAt(xEnd);
}

bool NozzleWall::stopOnTheWay(const ParticleStepState& before, ParticleStepState& after) const {
    if (!crossedFromOutside(before, after)) return false;
    // The path's share that has not gone through yet, halved down to the wall's outside.
    ParticleStepState at;
    const auto place = [&](double t) {
        at.PosX = before.PosX + t * (after.PosX - before.PosX);
        at.PosY = before.PosY + t * (after.PosY - before.PosY);
        at.PosZ = before.PosZ + t * (after.PosZ - before.PosZ);
    };
    double outside = 0.0, through = 1.0;
    for (int k = 0; k < 60; ++k) {
        const double t = 0.5 * (outside + through);
        place(t);
        (crossedFromOutside(before, at) ? through : outside) = t;
    }
    place(outside);
    after.PosX = at.PosX;
    after.PosY = at.PosY;
    after.PosZ = at.PosZ;
    return true;
}

NozzleWall nozzleWallOf(const jet::GeometrieTuyereRecord& nozzle,
                        const jet::FrontieresSegmentsRecord& segments) {
    NozzleWall w;
    w.present = segments.TypesSegmentsE[1] == jet::kCodeParoi;
    w.xStart = nozzle.DecalageXExterne;
    w.xEnd = segments.AbscisseSegmentE[2];
    w.HEX0 = nozzle.HEX0;
    w.A = nozzle.AExterne;
    w.B = nozzle.BExterne;
    w.C = nozzle.CExterne;
    w.XLAST = nozzle.XLAST;
    return w;
}

FlightContext programFlightContext() {
    const jet::ChampResultats& r = jet::vortrun.results;
    // The jet's own gas and nozzle, whatever set-up was accepted since it was computed.
    const auto& own = r.gasAndNozzle;
    const jet::GeometrieTuyereRecord& nozzle = jet::nozzleOf(r);
    return {.results = r,
            .TablesGaz = own ? own->TablesGaz : jet::TablesGaz,
            .Materiau = MateriauCourant,
            .DistanceTir = jet::DistanceTir,
            .XENDExterne = nozzle.XENDExterne,
            .nozzleWall = nozzleWallOf(nozzle, own ? own->FrontieresSegments : jet::FrontieresSegments)};
}

} // namespace particles
