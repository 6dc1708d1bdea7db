#include "particles/FlightContext.h"

#include "jet/NozzleProfile.h"
#include "jet/SolverState.h"

#include <algorithm>
#include <cmath>

namespace particles {

double NozzleWall::radiusAt(double x) const {
    return jet::ProfilTuyereBorne(x, HEX0, A, B, C, XLAST);
}

bool NozzleWall::mayBeCrossedFrom(const ParticleStepState& before, double reach) const {
    if (!present) return false;
    if (before.PosX >= xStart && before.PosX <= xEnd) return true;
    // Before the wall's start or past its end, the path comes in across that end's plane: not from
    // beyond reach of it, nor from nearer the axis than the wall's clearance on that side.
    const bool pastEnd = before.PosX > xEnd;
    if ((pastEnd ? before.PosX - xEnd : xStart - before.PosX) > reach) return false;
    return before.PosY * before.PosY + before.PosZ * before.PosZ >=
           (pastEnd ? clearPastEnd2 : clearBeforeStart2);
}

bool NozzleWall::crossedFromOutside(const ParticleStepState& before, const ParticleStepState& after) const {
    if (!mayBeCrossedFrom(before)) return false;
    if ((before.PosX > xEnd && after.PosX > xEnd) || (before.PosX < xStart && after.PosX < xStart))
        return false;
    // The path's stretch along the wall, from where it comes in to where it leaves: through the wall
    // from outside when it comes in outside the wall and leaves inside it. Each end of the stretch is
    // the path's own end, within the wall's length, or where the path crosses the plane of the wall's
    // end or start.
    const auto atPlane = [&](double x) {
        const double t = (x - before.PosX) / (after.PosX - before.PosX);
        return std::hypot(before.PosY + t * (after.PosY - before.PosY),
                          before.PosZ + t * (after.PosZ - before.PosZ));
    };
    const auto inside = [&](const ParticleStepState& pathEnd) {
        if (pathEnd.PosX > xEnd) return atPlane(xEnd) < radiusAt(xEnd);
        if (pathEnd.PosX < xStart) return atPlane(xStart) < radiusAt(xStart);
        return std::hypot(pathEnd.PosY, pathEnd.PosZ) < radiusAt(pathEnd.PosX);
    };
    return !inside(before) && inside(after);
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
    // A path from before one end or past it comes in across that end's plane outside the wall, at
    // least as far from the axis as the wall there, and leaves inside the wall, nearer than its widest
    // radius. Its distance from the axis on the way never exceeds the larger of its ends': from nearer
    // the axis than the wall at that end, where no radius of the wall exceeds it, it never comes in
    // through the wall. The widest radius is at an end of the wall or where its profile turns.
    const double last = std::min(w.xEnd, w.XLAST);
    double widest = std::max(w.radiusAt(w.xStart), w.radiusAt(w.xEnd));
    const auto consider = [&](double x) {
        if (x > w.xStart && x < last) widest = std::max(widest, w.radiusAt(x));
    };
    // The profile's slope A + 2 B x + 3 C x^2 vanishes there.
    if (w.C != 0.0) {
        const double d = w.B * w.B - 3.0 * w.A * w.C;
        if (d >= 0.0) {
            consider((-w.B + std::sqrt(d)) / (3.0 * w.C));
            consider((-w.B - std::sqrt(d)) / (3.0 * w.C));
        }
    } else if (w.B != 0.0) {
        consider(-w.A / (2.0 * w.B));
    }
    // Squares a hair below the wall's, so that no rounding of the distance keeps out a path that
    // reaches it.
    const auto clear2 = [widest](double r) { return widest > r ? 0.0 : r * r * (1.0 - 1e-12); };
    w.clearBeforeStart2 = clear2(w.radiusAt(w.xStart));
    w.clearPastEnd2 = clear2(w.radiusAt(w.xEnd));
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
