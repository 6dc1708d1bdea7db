// The cross-stream coordinate omega = (psi - psiI) / (psiE - psiI): where the nodes sit, the cells
// they own, and the velocity range of a station.

#include "jet/JetInputs.h"
#include "jet/SolverState.h"
#include "shell/MathHelpers.h"

namespace jet {

namespace {

// Node omegas that a march can use: 0 on the inner boundary, 1 on the external one, increasing.
bool usableOmegas(const std::vector<double>& omega, int N) {
    if (omega[1] != 0.0 || omega[N] != 1.0) return false;
    for (int J = 2; J <= N; ++J)
        if (!(omega[J] > omega[J - 1])) return false;
    return true;
}

} // namespace

void Vortrun::GrilleOmega() {
    const int N = ConfigSolveur.NbPoints;
    // Nothing in the program supplies the omegas of the other laws (the arrays are new at every
    // run), so they fall back on the power law rather than march on a collapsed grid.
    if (ConfigSolveur.LoiOmega == 1 || !usableOmegas(OmegaNoeuds, N)) {
        for (int J = 1; J <= N; ++J)
            OmegaNoeuds[J] = jet::powerLawOmega(J, N, ConfigSolveur.PuissanceOmega);
    }
    PoidsGrille();
}

void Vortrun::PoidsGrille() {
    const int N = ConfigSolveur.NbPoints;
    EcartBordE = 1.0 - OmegaNoeuds[N - 1];
    LargeurCellules[2] = (OmegaNoeuds[3] + OmegaNoeuds[2]) * 0.5;
    FacesCellules[1] = 0.0;
    FacesCellules[2] = LargeurCellules[2];
    for (int J = 3; J <= N - 2; ++J) {
        FacesCellules[J] = (OmegaNoeuds[J + 1] + OmegaNoeuds[J]) * 0.5;
        LargeurCellules[J] = FacesCellules[J] - FacesCellules[J - 1];
        EcartNoeuds[J] = OmegaNoeuds[J] - OmegaNoeuds[J - 1];
    }
    DemiEcartBordI = EcartNoeuds[3] * 0.5;
    LargeurCellules[N - 1] = 1.0 - FacesCellules[N - 2];
    FacesCellules[N - 1] = 1.0;
    EcartNoeuds[N - 1] = OmegaNoeuds[N - 1] - OmegaNoeuds[N - 2];
    DemiEcartBordE = EcartNoeuds[N - 1] * 0.5;
}

void Vortrun::EcartVitesse() {
    const int N = ConfigSolveur.NbPoints;
    StationEcartVitesse = NumStation;
    VitesseMax = F(SlotVitesseAxiale, 1);
    VitesseMin = VitesseMax;
    for (int J = 2; J <= N; ++J) {
        VitesseMax = Maxi(F(SlotVitesseAxiale, J), VitesseMax);
        VitesseMin = Mini(F(SlotVitesseAxiale, J), VitesseMin);
    }
    DeltaVitesse = VitesseMax - VitesseMin;
    DemiDeltaVitesse = DeltaVitesse * 0.5;
}

} // namespace jet
