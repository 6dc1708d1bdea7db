// Effective viscosity of the nodes by the turbulence model, face exchange coefficients of the
// solved slots and the momentum source.

#include "jet/SolverState.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace jet {

namespace {

constexpr int kLaminar = 1;
constexpr int kMixingLength = 2;
constexpr int kEnergy = 3;
constexpr int kKOmega = 4;
constexpr int kKEpsilon = 5;

constexpr int kNikuradse = 2;
constexpr int kUniform = 3;

} // namespace

void Vortrun::CoefficientsEchange() {
    if (CompteurK == SlotVitesseAxiale) {
        velocityExchange();
        return;
    }
    const int K = CompteurK;
    const int N = ConfigSolveur.NbPoints;
    const double s =
        ConfigSolveur.ModeleTurbulence == kLaminar ? InvPrandtlLaminaire[K] : InvPrandtlTurbulent[K];
    // Consecutive slots with the same Prandtl number share their face coefficients.
    EtatCoefEchange = 1;
    if (std::abs(s - InvPrandtlPrecedent) >= 1e-10) {
        EtatCoefEchange = 2;
        for (int J = 2; J <= N - 2; ++J)
            CoefEchangeFaces[J] = s * ViscositeFaces[J];
        InvPrandtlPrecedent = s;
    }
    scalarSource(s);
}

void Vortrun::velocityExchange() {
    const auto& c = ConfigSolveur;
    const int N = c.NbPoints;
    const int model = c.ModeleTurbulence;
    ViscositeLaminaire();
    InvPrandtlPrecedent = 1.0;
    turbulenceSourceRate = 0.0;

    if (model != kLaminar) {
        const auto& y = OrdonneeNoeuds;
        for (int J = 2; J <= N - 1; ++J)
            GradientVitesse[J] = std::abs(F(SlotVitesseAxiale, J + 1) - F(SlotVitesseAxiale, J - 1)) /
                                 (y[J + 1] - y[J - 1] + c.Tiny);

        // The two-equation models carry their own length scale once they are transported.
        const bool transported = (model == kKOmega || model == kKEpsilon) && NumStation >= 3;
        if (!transported) {
            const int config = c.TypeConfiguration;
            Lambda = config >= 0 && config < static_cast<int>(LambdaConfiguration.size())
                         ? LambdaConfiguration[static_cast<std::size_t>(config)]
                         : 0.0;
            if (c.OptionLongueur == kNikuradse)
                nikuradseMixingLength();
            else if (c.OptionLongueur == kUniform)
                uniformMixingLength();
            else
                standardMixingLength();
        }
        LongueurMelange[1] = LongueurMelange[2];
        LongueurMelange[N] = LongueurMelange[N - 1];

        if (NumStation <= 2)
            startTurbulence();
        else
            addTurbulentViscosity();
    }
    momentumSource();
}

void Vortrun::standardMixingLength() {
    const int N = ConfigSolveur.NbPoints;
    const auto& y = OrdonneeNoeuds;
    const auto& G = GradientVitesse;
    if (StationEcartVitesse != NumStation) EcartVitesse();

    // Turbulent zones: where the velocity gradient exceeds a fraction of the mean gradient across
    // the layer. Up to six limits are kept, pairs of them bounding a zone.
    const double threshold = DeltaVitesse * CoefSeuilGradient / y[N];
    const auto d = [&G, threshold](int J) { return G[J] - threshold; };
    auto& Y = BornesZones;
    int m = 1;
    bool full = false;
    if (d(2) >= 0.0) {
        Y[1] = 0.0;
        m = 2;
    }
    for (int J = 3; J <= N - 1; ++J) {
        if (d(J - 1) * d(J) < 0.0) {
            Y[static_cast<std::size_t>(m)] = (y[J - 1] + y[J]) / 2.0;
            if (m == 6) {
                full = true;
                break;
            }
            ++m;
        }
    }
    if (!full && d(N - 1) >= 0.0) {
        Y[static_cast<std::size_t>(m)] = y[N];
        if (m == 6)
            full = true;
        else
            ++m;
    }
    if (!full)
        for (int i = m; i <= 6; ++i)
            Y[static_cast<std::size_t>(i)] = y[N];

    const double L1 = Lambda * (Y[2] - Y[1]);
    const double L2 = Lambda * (Y[4] - Y[3]);
    const double L3 = Lambda * (Y[6] - Y[5]);
    // Length below limit i (i = 1..5), and beyond the fifth.
    const std::array<double, 7> levels{0.0, 0.0, L1, (L1 + L2) / 2.0, L2, (L2 + L3) / 2.0, L3};
    int zone = 1;
    for (int J = 2; J <= N - 1; ++J) {
        while (zone <= 5 && y[J] >= Y[static_cast<std::size_t>(zone)])
            ++zone;
        LongueurMelange[J] =
            std::min(levels[static_cast<std::size_t>(zone)], DemiDeltaVitesse / (ConfigSolveur.Tiny + G[J]));
    }
    wallDampedMixingLength();
}

void Vortrun::nikuradseMixingLength() {
    const int N = ConfigSolveur.NbPoints;
    const auto& y = OrdonneeNoeuds;
    const double a = Lambda / (0.14 * y[N]);
    for (int J = 2; J <= N - 1; ++J) {
        const double t = 1.0 - a * y[J];
        LongueurMelange[J] = (0.4 - (0.44 - (0.24 - 0.06 * t) * t) * t) * (t * y[N]);
    }
}

void Vortrun::uniformMixingLength() {
    const auto& c = ConfigSolveur;
    const int N = c.NbPoints;
    const auto& y = OrdonneeNoeuds;
    const double U1 = F(SlotVitesseAxiale, 1);
    const double range = (F(SlotVitesseAxiale, N) - U1) + c.Tiny;
    // Velocity profile scaled from 0 at the inner boundary to 1 at the external one.
    const auto f = [this, U1, range](int J) { return (F(SlotVitesseAxiale, J) - U1) / range; };

    // Which side the width is measured from depends on where the jet's edge lies.
    double fA = 0.0;
    double fB = 0.0;
    bool forward = false;
    bool backward = false;           // always after the forward search
    bool backwardIfNotFound = false; // only when the forward search found nothing
    const std::int16_t I = TypeFrontiereI;
    const std::int16_t E = TypeFrontiereE;
    if (I == CodeLibre && E == CodeLibre) {
        forward = backward = true;
        fA = 0.9;
        fB = 0.1;
    } else if (I == CodeAxeSymetrie && E == CodeLibre) {
        backward = true;
        fB = 0.5;
    } else if (I == CodeLibre && E == CodeAxeSymetrie) {
        forward = backwardIfNotFound = true;
        fA = fB = 0.5;
    } else if (I == CodeParoi && E == CodeLibre) {
        backward = true;
        fB = 0.99;
    } else if (I == CodeLibre && E == CodeParoi) {
        forward = backwardIfNotFound = true;
        fA = fB = 0.99;
    }

    double yA = 0.0;
    double yB = y[N];
    bool found = false;
    if (forward) {
        double fPrevious = 0.0;
        for (int J = 2; J <= N; ++J) {
            const double fJ = f(J);
            if (fJ > fA) {
                yA = y[J - 1] + (y[J] - y[J - 1]) * (fA - fPrevious) / (fJ - fPrevious);
                found = true;
                break;
            }
            fPrevious = fJ;
        }
    }
    if (backward || (backwardIfNotFound && !found)) {
        double fPrevious = 1.0;
        for (int J = N - 1; J >= 1; --J) {
            const double fJ = f(J);
            if (fJ < fB) {
                yB = y[J + 1] + (y[J] - y[J + 1]) * (fB - fPrevious) / (fJ - fPrevious);
                break;
            }
            fPrevious = fJ;
        }
    }

    const double l = Lambda * std::abs(yB - yA);
    for (int J = 2; J <= N - 1; ++J)
        LongueurMelange[J] = l;
    wallDampedMixingLength();
}

void Vortrun::wallDampedMixingLength() {
    const int N = ConfigSolveur.NbPoints;
    const auto& y = OrdonneeNoeuds;
    if (TypeFrontiereI == CodeParoi)
        for (int J = 2; J <= N - 1; ++J)
            LongueurMelange[J] = std::min(LongueurMelange[J], Kappa * y[J]);
    if (TypeFrontiereE == CodeParoi)
        for (int J = 2; J <= N - 1; ++J)
            LongueurMelange[J] = std::min(LongueurMelange[J], Kappa * (y[N] - y[J]));
}

void Vortrun::startTurbulence() {
    const int N = ConfigSolveur.NbPoints;
    const int model = ConfigSolveur.ModeleTurbulence;
    const double lengthFloor = 1e-4 * OrdonneeNoeuds[N];
    for (int J = 1; J <= N; ++J)
        LongueurMelange[J] = std::max(LongueurMelange[J], lengthFloor);

    if (model >= kEnergy) {
        const double invC = CMuQuart / ConstanteTurb; // 1 / RacineCMu
        for (int J = 2; J <= N - 1; ++J) {
            const double lG = LongueurMelange[J] * GradientVitesse[J];
            const double U = F(SlotVitesseAxiale, J);
            F(SlotTurbulence1, J) = std::max(lG * lG * invC, 1e-4 * U * U);
        }
        F(SlotTurbulence1, 1) = F(SlotTurbulence1, 2);
        F(SlotTurbulence1, N) = F(SlotTurbulence1, N - 1);
        // From the velocity gradient alone the second variable vanishes in a uniform core and the
        // model's viscosity explodes once transported; it starts instead where the model's viscosity
        // equals the mixing-length viscosity below.
        if (model == kKOmega || model == kKEpsilon) dissipationFromMixingLength();
    }
    addMixingLengthViscosity();
}

void Vortrun::addMixingLengthViscosity() {
    const int N = ConfigSolveur.NbPoints;
    for (int J = 2; J <= N - 1; ++J) {
        const double l = LongueurMelange[J];
        // The floor of the velocity scale follows the forward flow; reversed flow has none.
        const double q = std::max(l * GradientVitesse[J], CoefVitesseMinimale * F(SlotVitesseAxiale, J));
        ViscositeNoeuds[J] += l * MasseVolNoeuds[J] * q;
    }
}

void Vortrun::addTurbulentViscosity() {
    const auto& c = ConfigSolveur;
    const int N = c.NbPoints;
    const int model = c.ModeleTurbulence;
    if (model == kMixingLength) {
        addMixingLengthViscosity();
        return;
    }
    const double width = OrdonneeNoeuds[N];
    for (int J = 2; J <= N - 1; ++J) {
        const double k = F(SlotTurbulence1, J);
        const double rho = MasseVolNoeuds[J];
        const double scale = CMuQuart * rho * std::sqrt(std::abs(k));
        if (model == kEnergy) {
            ViscositeNoeuds[J] += scale * LongueurMelange[J];
            continue;
        }
        if (model != kKOmega && model != kKEpsilon) continue;
        const double e = F(SlotTurbulence2, J);
        const double muT =
            model == kKOmega ? CMu * rho * k / (c.Tiny + e) : k * k * (CMu * rho) / (c.Tiny + e);
        // A vanishing (or negative) second variable would make the viscosity unbounded: the
        // turbulent length scale is held within the layer width.
        const double bound = scale * width;
        ViscositeNoeuds[J] += (e <= 0.0 || !(muT <= bound)) ? bound : std::max(muT, 0.0);
    }
}

void Vortrun::momentumSource() {
    const auto& c = ConfigSolveur;
    const int N = c.NbPoints;
    if (std::abs(IncrementPression) <= c.Tiny && std::abs(Gravite) <= c.Tiny) {
        SourceQuantiteMouvement = 0;
        return;
    }
    // Buoyancy along the marching direction drives gas lighter than the outer stream forward.
    const double rhoE = MasseVolNoeuds[N];
    for (int J = 2; J <= N - 1; ++J)
        SourceConstante[J] =
            ((rhoE - MasseVolNoeuds[J]) * PasX * Gravite - IncrementPression) * PoidsNoeuds[J];
    SourceQuantiteMouvement = 1;
}

} // namespace jet
