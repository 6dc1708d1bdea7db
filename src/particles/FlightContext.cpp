#include "particles/FlightContext.h"

#include "jet/NozzleProfile.h"
#include "jet/SolverState.h"

#include <cmath>

namespace particles {

double NozzleWall::radiusAt(double x) const {
    return jet::ProfilTuyereBorne(x, HEX0, A, B, C, XLAST);
}

bool NozzleWall::crossedFromOutside(const EtatParticuleRecord& avant,
                                    const EtatParticuleRecord& apres) const {
    if (!present || avant.PosX < xStart || avant.PosX > xEnd) return false;
    if (std::hypot(avant.PosY, avant.PosZ) < radiusAt(avant.PosX)) return false;
    if (apres.PosX <= xEnd)
        return apres.PosX >= xStart && std::hypot(apres.PosY, apres.PosZ) < radiusAt(apres.PosX);
    // Past the wall's end within the step: through the wall where it crosses the end plane inside it.
    const double t = (xEnd - avant.PosX) / (apres.PosX - avant.PosX);
    const double y = avant.PosY + t * (apres.PosY - avant.PosY);
    const double z = avant.PosZ + t * (apres.PosZ - avant.PosZ);
    return std::hypot(y, z) < radiusAt(xEnd);
}

NozzleWall nozzleWallOf(const jet::GeometrieTuyereRecord& tuyere,
                        const jet::FrontieresSegmentsRecord& segments) {
    NozzleWall w;
    w.present = segments.TypesSegmentsE[1] == jet::kCodeParoi;
    w.xStart = tuyere.DecalageXExterne;
    w.xEnd = segments.AbscisseSegmentE[2];
    w.HEX0 = tuyere.HEX0;
    w.A = tuyere.AExterne;
    w.B = tuyere.BExterne;
    w.C = tuyere.CExterne;
    w.XLAST = tuyere.XLAST;
    return w;
}

FlightContext programFlightContext() {
    return {.Resultats = jet::vortrun.Resultats,
            .TablesGaz = jet::TablesGaz,
            .Materiau = MateriauCourant,
            .DistanceTir = jet::DistanceTir,
            .XENDExterne = jet::GeometrieTuyere.XENDExterne,
            .Paroi = nozzleWallOf(jet::GeometrieTuyere, jet::FrontieresSegments)};
}

} // namespace particles
