// Quantities of a station that the march does not transport: the electric arc's current and its
// effects, the stream lines, the radial/axial velocity ratio and the cross-stream pressure.

#include "jet/ExitConditions.h"
#include "jet/SolverState.h"

#include <algorithm>
#include <cmath>

namespace jet {

namespace {

constexpr double kVacuumPermeability = 1.256637061435916e-06; // H/m

} // namespace

void Vortrun::TermesElectromagnetiques() {
    const int N = ConfigSolveur.NbPoints;
    const double Tiny = ConfigSolveur.Tiny;
    double C = (IntensiteRadian2 + IntensiteRadian1) + IntensiteRadian3;
    if (C == 0.0) {
        stationPotential = 0.0; // no arc, no potential
        return;
    }

    CourantEnclos[1] = 0.0;
    double S = 0.0;
    for (int J = 2; J <= N - 1; ++J) {
        ConductanceCellules[J] = EcartPsi * PoidsNoeuds[J] * ConductiviteElecNoeuds[J];
        S += ConductanceCellules[J];
    }
    if (XStationCourante >= NozzleExit.DistanceElectrode) IntensiteRadian2 = 0.0;
    C = (IntensiteRadian2 + IntensiteRadian1) + IntensiteRadian3;
    // A section where no gas conducts carries no current at this station.
    if (!(S > 0.0)) C = 0.0;
    const double inverseS = C != 0.0 ? 1.0 / S : 0.0;

    for (int J = 2; J <= N - 1; ++J) {
        F(SlotDensiteCourant, J) = C * ConductiviteElecNoeuds[J] * inverseS;
        CourantEnclos[J] = CourantEnclos[J - 1] + EcartPsi * PoidsNoeuds[J] * F(SlotDensiteCourant, J);
    }
    F(SlotDensiteCourant, 1) = F(SlotDensiteCourant, 2);
    CourantEnclos[N] = CourantEnclos[N - 1];

    // The potential adds up step by step from the first station, whether or not a station is kept.
    stationPotential = NumStation > 1 ? stationPotential + C * PasX * inverseS : 0.0;

    for (int J = 2; J <= N - 1; ++J) {
        ChampMagnetique[J] = CourantEnclos[J] * kVacuumPermeability / (Tiny + RayonNoeuds[J]);
        ForceLaplace[J] = ChampMagnetique[J] * F(SlotDensiteCourant, J) * PoidsNoeuds[J] * EcartPsi /
                          (Tiny + RayonNoeuds[J]);
    }
    ForceLaplace[N] = ForceLaplace[N - 1];
    ForceLaplace[1] = ForceLaplace[2];
}

void Vortrun::ChampsDerives() {
    const int N = ConfigSolveur.NbPoints;
    const double Tiny = ConfigSolveur.Tiny;
    // The node arrays and the slots through pointers: the slots' stores could otherwise be any of
    // them, read back at every node.
    const double* const y = OrdonneeNoeuds.data();
    const double* const r = RayonNoeuds.data();
    const double* const rho = MasseVolNoeuds.data();
    const double* const inv = InvFluxMasseNoeuds.data();
    const double* const faces = FacesCellules.data();
    const double* const omega = OmegaNoeuds.data();
    const double* const gaps = EcartNoeuds.data();
    const double* const laplace = ForceLaplace.data();
    const double* const fU = F.address(SlotVitesseAxiale, 0);
    const double* const fUUpstream = F.address(SlotVitesseAmont, 0);
    const double* const fVUUpstream = F.address(SlotRapportVitessesAmont, 0);
    const double* const fYIntUpstream = F.address(SlotYIntAmont, 0);
    double* const fYInt = F.address(SlotYInt, 0);
    double* const fSlope = F.address(SlotPenteY, 0);
    double* const fVU = F.address(SlotRapportVitesses, 0);
    double* const fP = F.address(SlotPression, 0);
    const auto U = [fU](int J) { return fU[J]; };
    const double mI = DebitEntrainementI;
    const double mE = DebitEntrainementE;
    const double slopeI = PenteFrontiereI;

    // Faces between the nodes, placed by the mass flux of the two nodes. A flux that is not
    // positive (a station about to stop the march) places the face halfway.
    fYInt[1] = 0.0;
    fYInt[N - 1] = y[N];
    fYInt[N] = fYInt[N - 1];
    const bool planar = ConfigSolveur.TypeConfiguration == 2;
    for (int J = 2; J <= N - 2; ++J) {
        double q = inv[J + 1] / inv[J];
        if (!(q > 0.0 && std::isfinite(q))) q = 1.0;
        if (planar)
            fYInt[J] = (q * y[J] + y[J + 1]) / (q + 1.0);
        else
            fYInt[J] = std::sqrt((q * y[J] * y[J] + y[J + 1] * y[J + 1]) / (q + 1.0));
    }

    // Changes along x over the last step; a step of no length changes nothing.
    const double inverseStep = PasX > 0.0 ? 1.0 / PasX : 0.0;
    for (int J = 1; J <= N; ++J)
        fSlope[J] = (fYInt[J] - fYIntUpstream[J]) * inverseStep + slopeI;

    // Cross-stream over axial mass flux of each face, plus the slope of its stream line. Interior
    // faces take the means of their two nodes; a boundary face takes its boundary node, unless
    // that node carries no axial flux (still surroundings, a wall, the axis), where the face's
    // means give the finite ratio.
    const auto faceRatio = [&](int J, double flux) {
        return 8.0 * flux / ((rho[J + 1] + rho[J]) * (r[J + 1] + r[J]) * (U(J + 1) + U(J) + Tiny));
    };
    const double fluxI = rho[1] * r[1] * U(1);
    fVU[1] = (fluxI > 0.0 ? mI / (fluxI + Tiny) : faceRatio(1, mI)) + fSlope[1];
    for (int J = 2; J <= N - 2; ++J)
        fVU[J] = faceRatio(J, mI + (mE - mI) * faces[J]) + fSlope[J];
    const double fluxE = rho[N] * r[N] * U(N);
    fVU[N - 1] = (fluxE > 0.0 ? mE / (rho[N] * r[N] * (Tiny + U(N))) : faceRatio(N - 1, mE)) + fSlope[N];
    fVU[N] = 0.0;

    // Cross-stream momentum balance from the inner boundary outwards, with the arc's pinch.
    fP[1] = PressionReference;
    fP[2] = PressionReference;
    const double a = EcartPsi * inverseStep;
    const double b = EcartPsiAmont * inverseStep;
    double phiPrevious = (mE - mI) * omega[2] + mI;
    // The running pressure stays in a register rather than being read back at every node.
    double pressure = fP[2];
    for (int J = 3; J <= N - 1; ++J) {
        const double T1 = a * gaps[J] * fVU[J - 1] * (U(J) + U(J - 1));
        const double T2 = b * gaps[J] * fVUUpstream[J - 1] * (fUUpstream[J] + fUUpstream[J - 1]);
        const double phi = (mE - mI) * omega[J] + mI;
        const double T3 = phiPrevious > 0.0 ? phiPrevious * fVU[J - 2] * (U(J - 1) + U(J - 2)) : 0.0;
        const double T4 = phi < 0.0 ? -phi * fVU[J] * (U(J + 1) + U(J)) : 0.0;
        pressure = pressure - (T1 - T2 - T3 - T4) / (r[J + 1] + r[J]);
        pressure = pressure + laplace[J];
        fP[J] = pressure;
        phiPrevious = phi;
    }
    fP[N] = fP[N - 1];
}

} // namespace jet
