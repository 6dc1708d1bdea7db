// Quantities of a station that the march does not transport: the electric arc's current and its
// effects, the stream lines, the radial/axial velocity ratio and the cross-stream pressure.

#include "jet/ExitConditions.h"
#include "jet/SolverState.h"

#include <algorithm>
#include <cmath>

namespace jet {

namespace {

constexpr double kPermeabiliteVide = 1.256637061435916e-06; // H/m

} // namespace

void Vortrun::TermesElectromagnetiques() {
    const int N = ConfigSolveur.NbPoints;
    const double Tiny = ConfigSolveur.Tiny;
    double C = (IntensiteRadian2 + IntensiteRadian1) + IntensiteRadian3;
    if (C == 0.0) {
        PotentielCourant = 0.0; // no arc, no potential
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
    PotentielCourant = NumStation > 1 ? PotentielCourant + C * PasX * inverseS : 0.0;

    for (int J = 2; J <= N - 1; ++J) {
        ChampMagnetique[J] = CourantEnclos[J] * kPermeabiliteVide / (Tiny + RayonNoeuds[J]);
        ForceLaplace[J] = ChampMagnetique[J] * F(SlotDensiteCourant, J) * PoidsNoeuds[J] * EcartPsi /
                          (Tiny + RayonNoeuds[J]);
    }
    ForceLaplace[N] = ForceLaplace[N - 1];
    ForceLaplace[1] = ForceLaplace[2];
}

void Vortrun::ChampsDerives() {
    const int N = ConfigSolveur.NbPoints;
    const double Tiny = ConfigSolveur.Tiny;
    const auto& y = OrdonneeNoeuds;
    const auto& r = RayonNoeuds;
    const auto& rho = MasseVolNoeuds;
    const auto U = [this](int J) { return F(SlotVitesseAxiale, J); };
    const double mI = DebitEntrainementI;
    const double mE = DebitEntrainementE;

    // Faces between the nodes, placed by the mass flux of the two nodes. A flux that is not
    // positive (a station about to stop the march) places the face halfway.
    F(SlotYInt, 1) = 0.0;
    F(SlotYInt, N - 1) = y[N];
    F(SlotYInt, N) = F(SlotYInt, N - 1);
    for (int J = 2; J <= N - 2; ++J) {
        double q = InvFluxMasseNoeuds[J + 1] / InvFluxMasseNoeuds[J];
        if (!(q > 0.0 && std::isfinite(q))) q = 1.0;
        if (ConfigSolveur.TypeConfiguration == 2)
            F(SlotYInt, J) = (q * y[J] + y[J + 1]) / (q + 1.0);
        else
            F(SlotYInt, J) = std::sqrt((q * y[J] * y[J] + y[J + 1] * y[J + 1]) / (q + 1.0));
    }

    // Changes along x over the last step; a step of no length changes nothing.
    const double inversePas = PasX > 0.0 ? 1.0 / PasX : 0.0;
    for (int J = 1; J <= N; ++J)
        F(SlotPenteY, J) = (F(SlotYInt, J) - F(SlotYIntAmont, J)) * inversePas + PenteFrontiereI;

    // Cross-stream over axial mass flux of each face, plus the slope of its stream line. Interior
    // faces take the means of their two nodes; a boundary face takes its boundary node, unless
    // that node carries no axial flux (still surroundings, a wall, the axis), where the face's
    // means give the finite ratio.
    const auto rapportFace = [&](int J, double flux) {
        return 8.0 * flux / ((rho[J + 1] + rho[J]) * (r[J + 1] + r[J]) * (U(J + 1) + U(J) + Tiny));
    };
    const auto pente = [this](int J) { return F(SlotPenteY, J); };
    const double fluxI = rho[1] * r[1] * U(1);
    F(SlotRapportVitesses, 1) = (fluxI > 0.0 ? mI / (fluxI + Tiny) : rapportFace(1, mI)) + pente(1);
    for (int J = 2; J <= N - 2; ++J)
        F(SlotRapportVitesses, J) = rapportFace(J, mI + (mE - mI) * FacesCellules[J]) + pente(J);
    const double fluxE = rho[N] * r[N] * U(N);
    F(SlotRapportVitesses, N - 1) =
        (fluxE > 0.0 ? mE / (rho[N] * r[N] * (Tiny + U(N))) : rapportFace(N - 1, mE)) + pente(N);
    F(SlotRapportVitesses, N) = 0.0;

    // Cross-stream momentum balance from the inner boundary outwards, with the arc's pinch.
    const auto VU = [this](int J) { return F(SlotRapportVitesses, J); };
    const auto Uamont = [this](int J) { return F(SlotVitesseAmont, J); };
    F(SlotPression, 1) = PressionReference;
    F(SlotPression, 2) = PressionReference;
    const double a = EcartPsi * inversePas;
    const double b = EcartPsiAmont * inversePas;
    double phiPrecedent = (mE - mI) * OmegaNoeuds[2] + mI;
    // The running pressure stays in a register rather than being read back from F at every node.
    double pression = F(SlotPression, 2);
    for (int J = 3; J <= N - 1; ++J) {
        const double T1 = a * EcartNoeuds[J] * VU(J - 1) * (U(J) + U(J - 1));
        const double T2 =
            b * EcartNoeuds[J] * F(SlotRapportVitessesAmont, J - 1) * (Uamont(J) + Uamont(J - 1));
        const double phi = (mE - mI) * OmegaNoeuds[J] + mI;
        const double T3 = phiPrecedent > 0.0 ? phiPrecedent * VU(J - 2) * (U(J - 1) + U(J - 2)) : 0.0;
        const double T4 = phi < 0.0 ? -phi * VU(J) * (U(J + 1) + U(J)) : 0.0;
        pression = pression - (T1 - T2 - T3 - T4) / (r[J + 1] + r[J]);
        pression = pression + ForceLaplace[J];
        F(SlotPression, J) = pression;
        phiPrecedent = phi;
    }
    F(SlotPression, N) = F(SlotPression, N - 1);
}

} // namespace jet
