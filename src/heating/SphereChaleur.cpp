#include "heating/SphereChaleur.h"

#include "heating/Kernels.h"
#include "jet/JetInputs.h"
#include "particles/ParticleStep.h"
#include "ui/Pi.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace heating {

namespace {

constexpr double kGasConstant = 8.314472; // J/(mol K)
constexpr double kVaporisedRadius = 1e-8; // m, the particle step's floor: a vaporised particle
constexpr double kIntegralsFrom = 300.0;  // K, where the gas tables' integral-mean conductivities start

double cube(double x) {
    return x * x * x;
}

double sphereMass(double rho, double radius) {
    return 4.0 / 3.0 * rho * ui::kPiTo14Places * radius * radius * radius;
}

[[noreturn]] void fail(const std::string& why) {
    throw particles::StepFailure("the refined heating stops: " + why);
}

// The conductivity of the gas film between the surface at Ts and the gas at Tgas (K), W/(m K): the
// gas's conductivity averaged from Ts to Tgas, the difference of the two integrals from
// kIntegralsFrom over the difference of the temperatures. The step took the gas at the particle's
// temperature, the surface's (g.Lamdagintvoisin, g.lamdaGvoisin), so the surface's flux is the
// particle step's integrated-conductivity law at the surface temperature.
double filmConductivity(const particles::EtatGazParticuleRecord& g, double Tgas, double LamdaGint,
                        double Ts) {
    // Where the two temperatures (nearly) meet, the integrals' difference has lost its digits, and
    // the average is the conductivity at the surface.
    const double span = Tgas - Ts;
    if (std::abs(span) <= 1e-6 * (std::abs(Tgas - kIntegralsFrom) + std::abs(Ts - kIntegralsFrom)))
        return g.lamdaGvoisin;
    // The surface's term at the surface's own conductivity: the film spans Ts to Tgas, not Tgas alone.
    return ((Tgas - kIntegralsFrom) * LamdaGint - (Ts - kIntegralsFrom) * g.Lamdagintvoisin) / span;
}

// The temperatures t of the nodes at radii r (0..last) taken at the radius x, between the nodes that
// bracket it.
double temperatureAt(const std::array<double, kNodes + 1>& r, const std::array<double, kNodes + 1>& t,
                     int last, double x, int& k) {
    while (k < last - 1 && r[k + 1] < x)
        ++k;
    const double w = r[k + 1] > r[k] ? std::clamp((x - r[k]) / (r[k + 1] - r[k]), 0.0, 1.0) : 1.0;
    return t[k] + w * (t[k + 1] - t[k]);
}

} // namespace

void SphereChaleur::InitChaleur(particles::EtatParticuleRecord& p) {
    const MateriauCourantRecord& m = *Inputs.Materiau;
    refusal_.clear();
    struct Property {
        const char* name;
        double value;
    };
    std::vector<Property> required{{"density", m.Rho},
                                   {"solid specific heat", m.CpS},
                                   {"solid conductivity", m.LambdaS},
                                   {"melting point", m.Tfusion},
                                   {"latent heat of melting", m.Lfusion},
                                   {"liquid specific heat", m.CpL},
                                   {"liquid conductivity", m.LambdaL},
                                   {"initial temperature", m.Tinitiale}};
    // A material without boiling data (no boiling point and no latent heat of boiling) is heated
    // without evaporation, as the particle's own heating does; one with half of them is refused.
    Evaporation_ = Inputs.Evaporation && (m.Tebulition != 0.0 || m.Lebulition != 0.0);
    if (Evaporation_)
        required.insert(required.end(), {{"boiling point", m.Tebulition},
                                         {"latent heat of boiling", m.Lebulition},
                                         {"molar mass", m.masseMolaire}});
    for (const Property& q : required)
        if (!(q.value > 0.0) || !std::isfinite(q.value)) {
            // A material read from a file whose name the materials table lacks holds 0 for what the
            // file does not keep: the user can give it, which a negative value does not call for.
            refusal_ = std::string("the material's ") + q.name +
                       (q.value == 0.0 ? " is not known: give it in the material window" : " is not positive");
            break;
        }

    PasTempsInterne_ = p.PasTemps;
    RayonInitial = p.DiametreParticule / 2.0;
    if (refusal_.empty() && !(RayonInitial > 10.0 * kCentreRadius))
        refusal_ = "the particle is too small for the conduction inside it";

    // The grid in zone coordinates: the centre zone is one interval, the three others forty each.
    for (int i = 0; i <= kNodes; ++i)
        PasZone_[i] = i == 0 ? 1.0 : 1.0 / 40.0;
    CoordZone_[0] = 0.0;
    for (int i = 1; i < kNodes; ++i)
        CoordZone_[i] = CoordZone_[i - 1] + PasZone_[i - 1];
    for (int i = 0; i < kNodes - 1; ++i)
        CoordMilieu_[i] = (CoordZone_[i] + CoordZone_[i + 1]) / 2.0;
    PasMoyen_[0] = 0.5;
    for (int i = 1; i < kNodes; ++i)
        PasMoyen_[i] = (PasZone_[i] + PasZone_[i - 1]) / 2.0;

    const double s1 = refusal_.empty() ? kCentreRadius / RayonInitial : 0.0;
    PosFront_ = {0.0, s1, 1.0, 1.0, 1.0};
    VitesseFront_ = {};
    EtatPhase = 0;
    everMolten = everSolidified = false;
    EvaporationActive_ = 0;
    LiquideDisparu_ = 0;
    CoeurPresent_ = 1;
    CoeurFondu_ = FrontFusionFige_ = FrontSolidFige_ = Vaporised_ = SolidAgain_ = false;
    NoeudSurface_ = kCoreNode;
    NbPasChaleur_ = 0;
    TempsChauffe_ = 0.0;
    NumReleve_ = NumProfil_ = 1;
    PeriodeReleve_ = kPeriodeReleve;
    DmDt_ = 0.0;

    Tm_ = m.Tfusion;
    T0_ = m.Tinitiale;
    Tb_ = m.Tebulition;
    Rho_ = m.Rho;
    Lebulition_ = m.Lebulition;
    if (refusal_.empty()) {
        KRef_ = m.LambdaS;
        LiquidCpRatio_ = m.CpL / m.CpS;
        LiquidLambdaRatio_ = m.LambdaL / m.LambdaS;
        RVapeur_ = Evaporation_ ? kGasConstant / (0.001 * m.masseMolaire) : 0.0;
        t0_ = RayonInitial * RayonInitial * m.Rho * m.CpS / m.LambdaS;
        const double radiusScale = (RayonInitial / t0_) * (RayonInitial / t0_) / Tm_;
        EchellePression_ = m.Rho * Tm_ * radiusScale;
        RVapeurReduit_ = RVapeur_ / radiusScale;
        NombreRayonnement_ = Inputs.SigmaRayonnement * Tm_ * Tm_ * Tm_ * RayonInitial / m.LambdaS;
        StefanCoeur_ = m.Lfusion / (m.CpS * Tm_);
        StefanVapeur_ = Evaporation_ ? m.Lebulition / (m.CpS * Tm_) : 0.0;
        ThetaInitial_ = T0_ / Tm_;
    }
    for (int i = 0; i < kNodes; ++i)
        liquid_[i] = i >= kCoreNode && i < kLiquidNode;
    for (int i = 0; i < kNodes; ++i) {
        RhoCpNoeud_[i] = liquid_[i] ? LiquidCpRatio_ : 1.0;
        KNoeud_[i] = liquid_[i] ? LiquidLambdaRatio_ : 1.0;
    }
    nodeRadii();
    LargeurZone_.fill(0.0);
    LargeurZone_[0] = s1;
    for (int i = 1; i < kCoreNode; ++i)
        LargeurZone_[i] = 1.0 - s1;
    SeuilCoeur_ = 0.005 * LargeurZone_[1];
    VitesseMaille_.fill(0.0);
    ThetaAncien_.fill(ThetaInitial_);
    ThetaNouveau_ = ThetaAncien_;
    for (auto* v : {&CoefBas_, &CoefDiag_, &CoefHaut_, &SecondMembre_, &P_, &Q_, &Theta_})
        v->assign(kNodes + 1, 0.0);

    // Row 0 and profile 0: the particle at injection; row and profile 1 wait for their step.
    History.clear();
    History.reserve(kReservedRows);
    HistoryRow first;
    first.HistTPlasma = first.HistTCentre = first.HistTSurface = T0_;
    first.HistX = ui::Val(Inputs.Text3);
    first.HistFrontFusion = first.HistFrontEvap = first.HistFrontSolid = RayonInitial;
    History.push_back(first);
    History.emplace_back();
    NbHist = 1;
    ProfilsT.clear();
    ProfilsT.reserve(kReservedRows);
    RadialProfile initial;
    for (int i = 0; i < kNodes; ++i) {
        initial.Radius[i] = RayonNoeud_[std::min(i, NoeudSurface_)];
        initial.Temperature[i] = T0_;
    }
    ProfilsT.push_back(initial);
    ProfilsT.emplace_back();
    ProfilsTemps.assign(2, 0.0);
    NbProfils = 1;
    MasseCourante_ = sphereMass(m.Rho, p.RayonParticule);
}

void SphereChaleur::PasChaleur(particles::EtatParticuleRecord& p, double& Tgas, double&, double& LamdaGint,
                               double&, double& ReynoldsParticule, double& Nusselt) {
    if (!refusal_.empty()) fail(refusal_);
    if (CoefDiag_.empty()) fail("it was not started for this particle");
    if (Vaporised_) return;
    ++NbPasChaleur_;
    ThetaGaz_ = Tgas / Tm_;
    const double Ts = Tm_ * ThetaAncien_[NoeudSurface_]; // K
    const double exchangeCoefficient = filmConductivity(p.EtatGazParticule, Tgas, LamdaGint, Ts) * Nusselt /
                                       (2.0 * p.RayonParticule); // W/(m2 K)
    NombreBiot_ = RayonInitial * exchangeCoefficient / KRef_;
    if (!std::isfinite(ThetaGaz_) || !std::isfinite(NombreBiot_) || NombreBiot_ < 0.0)
        fail("the gas around the particle gives no heat-transfer coefficient");

    double covered = 0.0; // s
    int subSteps = 0;
    while (covered < p.PasTemps && !Vaporised_) {
        if (++subSteps > kMaxSubSteps)
            fail("one step of the flight needs more than " + std::to_string(kMaxSubSteps) +
                 " conduction sub-steps");
        // The last sub-step ends on the trajectory step.
        const double remaining = p.PasTemps - covered;
        const double step = std::min(PasTempsInterne_, remaining);
        PasTau_ = step / t0_;

        nodeRadii();
        moveFronts();
        if (Vaporised_) break;
        PosFront_[4] = RayonNoeud_[NoeudSurface_];
        meshVelocities();
        solve();
        if (!detectionPhase()) {
            // Melting passed the surface between two nodes unseen: redo with a shorter sub-step.
            PasTempsInterne_ /= 100.0;
            if (PasTempsInterne_ < kMinInternalStep)
                fail("the particle melts through faster than a conduction sub-step of 1e-12 s can follow");
            for (int i = 0; i <= NoeudSurface_; ++i)
                ThetaNouveau_[i] = ThetaAncien_[i];
            continue;
        }
        checkCore();
        if (EvaporationActive_ == 1) VitesseFront_[3] = evaporation(ThetaNouveau_[NoeudSurface_]).velocity;
        const double rs = RayonInitial * RayonNoeud_[NoeudSurface_];
        DmDt_ = rs * rs * (RayonInitial * VitesseFront_[3] / t0_) * 4.0 * ui::kPiTo14Places * Rho_;
        ThetaAncien_ = ThetaNouveau_;
        covered = step == remaining ? p.PasTemps : covered + step;
    }

    TempsChauffe_ += p.PasTemps;
    nodeRadii();
    if (NbPasChaleur_ == NumReleve_ * PeriodeReleve_) {
        HistoryRow l = historyRow(p, Tgas);
        l.HistReynolds = ReynoldsParticule;
        History[NbHist] = l;
        ++NumReleve_;
        ++NbHist;
        History.emplace_back();
    }
    if (NbPasChaleur_ == NumProfil_ * PeriodeReleve_) {
        ProfilsT[NbProfils] = radialProfile();
        ProfilsTemps[NbProfils] = TempsChauffe_;
        ++NumProfil_;
        ++NbProfils;
        ProfilsT.emplace_back();
        ProfilsTemps.push_back(0.0);
    }
    if (NbHist >= kReservedRows || NbProfils >= kReservedRows) keepEveryOtherRow();
    writeBack(p);
}

double SphereChaleur::liquidShare() const {
    // One density for both phases: the share by mass is the share by volume.
    const auto& r = RayonNoeud_;
    const int N = NoeudSurface_;
    double liquid = 0.0;
    for (int i = 0; i < N; ++i)
        if (liquid_[i]) liquid += r[i + 1] * r[i + 1] * r[i + 1] - r[i] * r[i] * r[i];
    return liquid / (r[N] * r[N] * r[N]);
}

double SphereChaleur::heatHeld() const {
    if (!refusal_.empty() || Vaporised_) return 0.0;
    return 4.0 * ui::kPiTo14Places * Rho_ * cube(RayonInitial) * Inputs.Materiau->CpS * Tm_ * heldDimensionless();
}

double SphereChaleur::heldDimensionless() const {
    // Each node's temperature over its control volume: the halves of the intervals on either side,
    // each solid or liquid as its interval is.
    const auto& r = RayonNoeud_;
    const auto& rm = RayonMilieu_;
    const int N = NoeudSurface_;
    double heat = 0.0;
    for (int j = 0; j <= N; ++j) {
        const double t = ThetaNouveau_[j];
        const auto held = [&](int interval, double volume) {
            heat += volume * (liquid_[interval] ? 1.0 - ThetaInitial_ + StefanCoeur_ + LiquidCpRatio_ * (t - 1.0)
                                                : t - ThetaInitial_);
        };
        if (j > 0) held(j - 1, (cube(r[j]) - cube(rm[j - 1])) / 3.0);
        if (j < N) held(j, (cube(rm[j]) - cube(r[j])) / 3.0);
    }
    return heat;
}

double SphereChaleur::liquidVolume() const {
    const auto& r = RayonNoeud_;
    double volume = 0.0;
    for (int i = 0; i < NoeudSurface_; ++i)
        if (liquid_[i]) volume += (cube(r[i + 1]) - cube(r[i])) / 3.0;
    return volume;
}

void SphereChaleur::keepHeat(double target) {
    // The fronts' nodes stay at the melting point; the others share the difference evenly.
    double capacity = 0.0;
    for (int j = 0; j <= NoeudSurface_; ++j)
        if (j != kCoreNode && j != kLiquidNode) capacity += nodeCapacity(j);
    if (!(capacity > 0.0)) return;
    const double shift = (target - heldDimensionless()) / capacity;
    for (int j = 0; j <= NoeudSurface_; ++j)
        if (j != kCoreNode && j != kLiquidNode) {
            ThetaNouveau_[j] += shift;
            ThetaAncien_[j] = ThetaNouveau_[j];
        }
}

void SphereChaleur::keepEveryOtherRow() {
    // Row k was recorded at step k PeriodeReleve_: rows 2, 4, ... become rows 1, 2, ... of the
    // doubled period, and the row waiting for its step follows them.
    const auto keep = [](auto& v, std::int16_t n) {
        std::int16_t k = 1;
        for (std::int16_t i = 2; i < n; i += 2)
            v[static_cast<std::size_t>(k++)] = v[static_cast<std::size_t>(i)];
        v.resize(static_cast<std::size_t>(k) + 1);
        return k;
    };
    NbHist = NumReleve_ = keep(History, NbHist);
    const std::int16_t profiles = keep(ProfilsT, NbProfils);
    keep(ProfilsTemps, NbProfils);
    NbProfils = NumProfil_ = profiles;
    PeriodeReleve_ *= 2;
}

void SphereChaleur::FinChaleur(particles::EtatParticuleRecord& p, double& Tgas) {
    if (Inputs.Options->TirPoudre || !refusal_.empty()) return;
    const double distance = Inputs.DistanceTir ? *Inputs.DistanceTir : jet::DistanceTir;
    HistoryRow l = historyRow(p, Tgas);
    if (p.RayonParticule <= kVaporisedRadius) {
        l.HistTCentre = l.HistTSurface;
        l.HistFrontEvap = 0.0;
    }
    l.HistX = p.PosX < distance ? p.PosX : distance;
    l.HistReynolds = p.ReynoldsParticule;
    History[NbHist] = l;
    ProfilsT[NbProfils] = radialProfile();
    ProfilsTemps[NbProfils] = TempsChauffe_;
    if (singleFlightEnded)
        singleFlightEnded({History, ProfilsT, ProfilsTemps, NbHist, NbProfils, RayonInitial, EtatPhase,
                           everMolten, everSolidified, p.RayonParticule, p.PosY, Inputs.Materiau->Tinitiale,
                           Inputs.Materiau->Tebulition});
}

void SphereChaleur::nodeRadii() {
    const auto& s = PosFront_;
    RayonNoeud_[0] = s[0] + (s[1] - s[0]) * CoordZone_[0];
    // Zone k holds nodes [first, end): its coordinates run from k - 1 to k between fronts k - 1 and k.
    const auto zone = [&](int k, int first, int end) {
        for (int i = first; i < end; ++i)
            RayonNoeud_[i] = s[k - 1] + (CoordZone_[i] - (k - 1)) * (s[k] - s[k - 1]);
    };
    zone(2, 1, kCoreNode);
    zone(3, kCoreNode, kLiquidNode);
    zone(4, kLiquidNode, kNodes);
    for (int i = 0; i < kNodes - 1; ++i)
        RayonMilieu_[i] = (RayonNoeud_[i] + RayonNoeud_[i + 1]) / 2.0;
}

void SphereChaleur::makeSolid(int from, int to) {
    for (int i = from; i <= to; ++i) {
        liquid_[i] = false;
        RhoCpNoeud_[i] = 1.0;
        KNoeud_[i] = 1.0;
    }
}

void SphereChaleur::makeLiquid(int from, int to) {
    for (int i = from; i <= to; ++i) {
        liquid_[i] = true;
        RhoCpNoeud_[i] = LiquidCpRatio_;
        KNoeud_[i] = LiquidLambdaRatio_;
    }
}

double SphereChaleur::frontResidual(int i) const {
    // The heat a front node held at the melting point would take in, per unit of sub-step: the
    // interior node's balance without its storage.
    const auto& r = RayonNoeud_;
    const auto& rm = RayonMilieu_;
    const auto& W = LargeurZone_;
    const auto& Dx = PasZone_;
    const double Dm = PasMoyen_[i];
    const double r2 = r[i] * r[i];
    const double B = r2 * VitesseMaille_[i - 1] * RhoCpNoeud_[i - 1] / Dx[i - 1] / 2.0;
    const double C = r2 * VitesseMaille_[i] * RhoCpNoeud_[i] / Dx[i] / 2.0;
    const double D = rm[i] * rm[i] * KNoeud_[i] / (Dm * Dx[i] * W[i]);
    const double E = rm[i - 1] * rm[i - 1] * KNoeud_[i - 1] / (W[i - 1] * Dm * Dx[i - 1]);
    const auto& t = ThetaNouveau_;
    return t[i] * (-B + C + D + E) - t[i - 1] * (E - B) - t[i + 1] * (D + C);
}

void SphereChaleur::meltCore() {
    CoeurPresent_ = 0;
    VitesseFront_[2] = 0.0;
    CoeurFondu_ = true;
    // The core as the sub-step's front move left it: the layer that move swept has melted, its
    // latent heat paid by the front.
    nodeRadii();
    // Each node keeps its heat above the melting point as its heat capacity turns the liquid's.
    NodeArray before{};
    for (int j = 0; j <= kCoreNode; ++j)
        before[j] = nodeCapacity(j);
    makeLiquid(0, kCoreNode - 1);
    for (int j = 0; j <= kCoreNode; ++j) {
        const double after = nodeCapacity(j);
        if (after > 0.0) ThetaNouveau_[j] = 1.0 + before[j] * (ThetaNouveau_[j] - 1.0) / after;
    }
    payLatent(StefanCoeur_ * cube(RayonNoeud_[kCoreNode]) / 3.0);
}

void SphereChaleur::payLatent(double latent) {
    auto& t = ThetaNouveau_;
    const int N = NoeudSurface_;
    // The nodes that may not stay below the melting point (the liquid's, but the fronts held at it)
    // and those that give: every node above it gives the same share of its excess.
    NodeArray capacity{};
    std::array<bool, kNodes + 1> settles{};
    double above = 0.0, below = 0.0, settling = 0.0;
    for (int j = 0; j <= N; ++j) {
        capacity[j] = nodeCapacity(j);
        if (!(capacity[j] > 0.0)) continue;
        const bool front = (j == kCoreNode && CoeurPresent_ == 1) || (j == kLiquidNode && N == kShellNode);
        const bool liquidNode = !front && (j == 0 || liquid_[j - 1]) && (j == N || liquid_[j]);
        settles[j] = t[j] > 1.0 || liquidNode;
        if (t[j] > 1.0)
            above += capacity[j] * (t[j] - 1.0);
        else if (liquidNode)
            below += capacity[j] * (1.0 - t[j]);
        if (settles[j]) settling += capacity[j];
    }
    const double owed = latent + below;
    if (owed <= above) {
        const double kept = above > 0.0 ? (above - owed) / above : 0.0;
        for (int j = 0; j <= N; ++j)
            if (settles[j]) t[j] = t[j] > 1.0 ? 1.0 + kept * (t[j] - 1.0) : 1.0;
    } else if (settling > 0.0) {
        // Less heat above the melting point than the melting takes: the liquid settles just below
        // it, every node short by the same amount, and freezes back at the next sub-step.
        const double shortfall = (owed - above) / settling;
        for (int j = 0; j <= N; ++j)
            if (settles[j]) t[j] = 1.0 - shortfall;
    }
    for (int j = 0; j <= N; ++j)
        ThetaAncien_[j] = t[j];
}

void SphereChaleur::moveFronts() {
    auto& s = PosFront_;
    auto& V = VitesseFront_;
    const double d = PasTau_;
    const auto meltingSpeed = [this](int i) {
        return frontResidual(i) * PasMoyen_[i] / (RayonNoeud_[i] * RayonNoeud_[i] * StefanCoeur_);
    };
    // A melting front that would reach the centre zone within the sub-step leaves no core.
    const auto crossCore = [&] {
        if (CoeurPresent_ == 1 && V[2] < 0.0 && s[2] + V[2] * d - s[1] <= SeuilCoeur_) meltCore();
    };

    if (EtatPhase == 4) {
        V[2] = FrontFusionFige_ || CoeurPresent_ == 0 ? 0.0 : meltingSpeed(kCoreNode);
        V[4] = FrontSolidFige_ ? 0.0 : -meltingSpeed(kLiquidNode);
        // The liquid closes when its two fronts meet, or the shell's front reaches a molten centre.
        // It freezes in one go, giving up its latent heat where it was, and the particle is solid
        // again: it conducts as one solid and can melt again.
        if ((s[3] - s[2] < std::abs(V[4] * d) && CoeurFondu_) || (V[2] - V[4]) * d >= s[3] - s[2]) {
            solidAgain(CoeurFondu_ ? 0.0 : s[2], s[3]);
            return;
        }
        // A shell that melts back to the surface within the sub-step melts in one go, taking its
        // latent heat: the liquid is the surface again.
        if (V[4] > 0.0 && s[3] + V[4] * d >= s[4] - kFrontGap) {
            meltShell();
            return;
        }
        crossCore();
        s[2] += V[2] * d;
        s[3] += V[4] * d;
        // A remelting shell stops short of the surface.
        s[3] = std::min(s[3], s[4] - kFrontGap);
    }
    if (EtatPhase == 3) {
        NoeudSurface_ = kShellNode;
        const int k = NoeudSolidification_;
        // As thick as the heat below the melting point can freeze, within the pair that showed it.
        const double deepest = std::max((RayonNoeud_[k] + RayonNoeud_[k - 1]) / 2.0, s[2] + kFrontGap);
        const double shell = std::cbrt(std::max(cube(s[4]) - 3.0 * ShellDeficit_ / StefanCoeur_, 0.0));
        const NodeArray r = RayonNoeud_, t = ThetaNouveau_;
        const double held = heldDimensionless(), liquid = liquidVolume();
        s[3] = std::clamp(shell, deepest, std::max(deepest, s[4] - kFrontGap));
        // The liquid's nodes close up under the shell: each takes the temperature the liquid had
        // where it now lies, and the liquid keeps its heat but the shell's latent heat.
        nodeRadii();
        int m = kCoreNode;
        for (int j = kCoreNode + 1; j < kLiquidNode; ++j)
            ThetaNouveau_[j] = temperatureAt(r, t, kLiquidNode, RayonNoeud_[j], m);
        keepHeat(held + StefanCoeur_ * (liquidVolume() - liquid));
        // The heat below the melting point that the shell's latent heat does not take stays in the shell.
        const double volume = (cube(s[4]) - cube(s[3])) / 3.0;
        const double rest = ShellDeficit_ - StefanCoeur_ * volume;
        if (rest > 0.0 && volume > 0.0)
            for (int j = kLiquidNode + 1; j < kNodes; ++j) {
                ThetaNouveau_[j] -= rest / volume;
                ThetaAncien_[j] = ThetaNouveau_[j];
            }
        EvaporationActive_ = 0;
        // The shell's surface no longer evaporates.
        V[3] = 0.0;
        EtatPhase = 4;
    }
    if (EtatPhase == 2) V[2] = CoeurFondu_ ? 0.0 : meltingSpeed(kCoreNode);
    // The liquid layer freezes from the core side in one go.
    if (EtatPhase == 2 && V[2] > 0.0 && std::abs(V[2] * d) >= s[3] - s[2]) solidAgain(s[2], s[3]);
    if (EtatPhase == 2) {
        crossCore();
        s[2] += V[2] * d;
        s[3] += d * V[3];
        if (s[3] - s[2] < kFrontGap) {
            // Evaporation has eaten the liquid down to the core, or the whole particle.
            if (CoeurFondu_ || s[3] - kFrontGap <= s[1] + SeuilCoeur_) {
                Vaporised_ = true;
                s[3] = s[2];
            } else
                s[2] = s[3] - kFrontGap;
        }
    }
    if (EtatPhase == 1) {
        NoeudSurface_ = kLiquidNode;
        const int k = NoeudFusion_;
        // As thick as the heat above the melting point can melt, within the pair that showed it.
        const double layer = std::cbrt(std::max(cube(s[3]) - 3.0 * MeltSurplus_ / StefanCoeur_, 0.0));
        const double deepest = std::max((RayonNoeud_[k] + RayonNoeud_[k + 1]) / 2.0, s[1] + kFrontGap);
        const NodeArray r = RayonNoeud_, t = ThetaNouveau_;
        const double held = heldDimensionless(), liquid = liquidVolume();
        s[2] = std::clamp(layer, deepest, std::max(deepest, s[3] - kFrontGap));
        // The core's nodes close up under the layer: each takes the temperature the core had where
        // it now lies, and the particle keeps its heat with the layer's latent heat besides.
        nodeRadii();
        int m = 0;
        for (int j = 0; j < kCoreNode; ++j)
            ThetaNouveau_[j] = temperatureAt(r, t, kCoreNode, RayonNoeud_[j], m);
        keepHeat(held + StefanCoeur_ * (liquidVolume() - liquid));
        // The heat above the melting point that the layer's latent heat does not take stays in it.
        const double volume = (cube(s[3]) - cube(s[2])) / 3.0;
        const double rest = MeltSurplus_ - StefanCoeur_ * volume;
        if (rest > 0.0 && volume > 0.0)
            for (int j = kCoreNode + 1; j <= kLiquidNode; ++j) {
                ThetaNouveau_[j] += rest / (LiquidCpRatio_ * volume);
                ThetaAncien_[j] = ThetaNouveau_[j];
            }
        EvaporationActive_ = Evaporation_ ? 1 : 0;
        EtatPhase = 2;
    }
    if (EtatPhase == 0) {
        V[1] = V[2] = V[3] = 0.0;
        NoeudSurface_ = kCoreNode;
    }
    for (int k = 1; k <= 4; ++k)
        if (!std::isfinite(V[k]) || !std::isfinite(s[k]))
            fail("a phase front moves by a value that is not a number");
}

void SphereChaleur::meshVelocities() {
    const auto& V = VitesseFront_;
    // How fast each front moves: s3 with the evaporating surface, or with the shell once it grows;
    // the surface of a shell stays.
    const double v2 = V[2];
    const double v3 = EtatPhase >= 3 ? V[4] : V[3];
    const double v4 = EtatPhase >= 3 ? 0.0 : V[3];
    const auto& Xm = CoordMilieu_;
    VitesseMaille_[0] = V[1] * Xm[0];
    for (int i = 1; i < kCoreNode; ++i)
        VitesseMaille_[i] = (2.0 - Xm[i]) * V[1] + (Xm[i] - 1.0) * v2;
    for (int i = kCoreNode; i < kLiquidNode; ++i)
        VitesseMaille_[i] = (3.0 - Xm[i]) * v2 + (Xm[i] - 2.0) * v3;
    for (int i = kLiquidNode; i < kShellNode; ++i)
        VitesseMaille_[i] = (4.0 - Xm[i]) * v3 + (Xm[i] - 3.0) * v4;
}

SphereChaleur::Evaporation SphereChaleur::evaporation(double theta) const {
    Evaporation e;
    const double T = Tm_ * theta;
    const double psat = Inputs.PressionAtm * std::exp((T - Tb_) * Lebulition_ / (RVapeur_ * T * Tb_));
    const double coefficient = CoefEvaporation(psat, Inputs.PressionAtm);
    if (coefficient == 0.0) return e;
    const double mass = coefficient * (psat / EchellePression_) / std::sqrt(RVapeurReduit_ * theta);
    e.flux = StefanVapeur_ * mass;
    e.velocity = -mass;
    return e;
}

void SphereChaleur::solve() {
    const int N = NoeudSurface_;
    const double d = PasTau_;
    const auto& s = PosFront_;
    const auto& r = RayonNoeud_;
    const auto& rm = RayonMilieu_;
    const auto& Dx = PasZone_;
    const auto& Dm = PasMoyen_;
    const auto& RC = RhoCpNoeud_;
    const auto& K = KNoeud_;
    const auto& Vg = VitesseMaille_;
    auto& W = LargeurZone_;
    W[0] = s[1] - s[0];
    for (int i = 1; i < kNodes; ++i)
        W[i] = i < kCoreNode ? s[2] - s[1] : i < kLiquidNode ? s[3] - s[2] : s[4] - s[3];

    // Centre: tied to its neighbour across the tiny centre zone.
    {
        const double B = r[0] * r[0] * Vg[0] * RC[0] * d / Dx[0];
        const double C = 2.0 * rm[0] * rm[0] * K[0] / W[0] * d / (Dm[0] * Dm[0]);
        CoefDiag_[0] = r[0] * r[0] * W[0] * RC[0] + B + C;
        CoefHaut_[0] = C + B;
        SecondMembre_[0] = r[0] * r[0] * ThetaAncien_[0] * W[0] * RC[0];
    }
    // Interior nodes; the grid's motion is one central difference, half from each side.
    const bool meltHeld = CoeurPresent_ == 1 && (EtatPhase == 2 || (EtatPhase == 4 && LiquideDisparu_ == 0));
    const bool solidHeld = EtatPhase == 4 && LiquideDisparu_ == 0;
    // Per cell between node j and j + 1: its half heat capacity per unit of tau, the grid's motion
    // carried across it and its conductance; node i takes the cells on both sides.
    const auto capacity = [&](int j) { return RC[j] * W[j] * Dx[j] / 2.0; };
    const auto transport = [&](int j) { return d * Vg[j] * RC[j] / Dx[j] / 2.0; };
    const auto conductance = [&](int j) { return rm[j] * rm[j] * d * K[j] / (Dx[j] * W[j]); };
    double capacityBelow = capacity(0), transportBelow = transport(0), conductanceBelow = conductance(0);
    for (int i = 1; i < N; ++i) {
        const double capacityAbove = capacity(i), transportAbove = transport(i),
                     conductanceAbove = conductance(i);
        if ((i == kCoreNode && meltHeld) || (i == kLiquidNode && solidHeld)) {
            CoefBas_[i] = CoefHaut_[i] = 0.0;
            CoefDiag_[i] = 1.0;
            SecondMembre_[i] = 1.0;
        } else {
            const double r2 = r[i] * r[i];
            const double inverseDm = 1.0 / Dm[i];
            const double A = (capacityAbove + capacityBelow) * inverseDm;
            const double B = r2 * transportBelow;
            const double C = r2 * transportAbove;
            const double D = conductanceAbove * inverseDm;
            const double E = conductanceBelow * inverseDm;
            CoefDiag_[i] = r2 * A - B + C + D + E;
            CoefBas_[i] = E - B;
            CoefHaut_[i] = D + C;
            SecondMembre_[i] = r2 * A * ThetaAncien_[i];
        }
        capacityBelow = capacityAbove;
        transportBelow = transportAbove;
        conductanceBelow = conductanceAbove;
    }
    if (!eliminateTridiagonal(CoefBas_, CoefDiag_, CoefHaut_, SecondMembre_, N, P_, Q_))
        fail("the conduction's system has a vanishing pivot or a value that is not a number");

    // Surface, a half control volume: the only non-linear row (radiation, evaporation), solved by
    // Newton on its own once the rows inside are eliminated: theta(N-1) = P theta(N) + Q.
    const double h = Dx[N - 1] / 2.0;
    const double r2 = r[N] * r[N];
    const double A = RC[N - 1] * W[N - 1];
    const double B = r2 * d * Vg[N - 1] * RC[N - 1] / Dx[N - 1];
    const double E = rm[N - 1] * rm[N - 1] * d * K[N - 1] / (h * W[N - 1] * Dx[N - 1]);
    const double below = E - B;
    const double convection = r2 * d * NombreBiot_ / h;
    const double radiation = r2 * 2.0 * d * NombreRayonnement_ / Dx[N - 1];
    const double evaporating = EvaporationActive_ == 1 ? r2 * d / h : 0.0;
    const double P = P_[N], Q = Q_[N];
    const double previous = ThetaAncien_[N];
    const double ti4 = ThetaInitial_ * ThetaInitial_ * ThetaInitial_ * ThetaInitial_;
    // The residual grows with theta: Newton's steps are kept inside the bracket of the root that
    // the residuals seen so far give, and halve it when they leave it.
    double theta = previous;
    double low = 0.0, high = std::numeric_limits<double>::infinity();
    for (int iteration = 0; iteration < kSurfaceIterations; ++iteration) {
        double flux = 0.0, slope = 0.0;
        if (evaporating != 0.0) {
            flux = evaporation(theta).flux;
            // The net evaporation fraction rises steeply past the boiling point: its slope counts.
            const double dt = theta * 1e-7;
            slope = (evaporation(theta + dt).flux - flux) / dt;
        }
        const double t3 = theta * theta * theta;
        const double f = r2 * A * (theta - previous) + below * (theta - (P * theta + Q)) +
                         convection * (theta - ThetaGaz_) + radiation * (t3 * theta - ti4) +
                         evaporating * flux;
        const double df =
            r2 * A + below * (1.0 - P) + convection + 4.0 * radiation * t3 + evaporating * slope;
        if (!std::isfinite(f) || !std::isfinite(df)) fail("the surface temperature has no solution");
        if (f == 0.0) break;
        (f < 0.0 ? low : high) = theta;
        double next = df > 0.0 ? theta - f / df : std::numeric_limits<double>::quiet_NaN();
        if (!(next > low && next < high)) next = std::isfinite(high) ? (low + high) / 2.0 : 2.0 * theta;
        const double change = std::abs(next - theta);
        theta = next;
        if (change < kToleranceSurface) break;
    }
    Theta_[N] = theta;
    if (!backSubstituteTridiagonal(P_, Q_, N, Theta_))
        fail("the conduction gives a temperature that is not a number");
    for (int i = 0; i <= N; ++i)
        ThetaNouveau_[i] = Theta_[i];
    for (int i = N + 1; i < kNodes; ++i)
        ThetaNouveau_[i] = ThetaAncien_[i];
}

bool SphereChaleur::detectionPhase() {
    auto& t = ThetaNouveau_;
    const int N = NoeudSurface_;
    if (EtatPhase == 2) {
        for (int i = N; i >= kCoreNode; --i)
            if (1.0 - t[i] > kMargeFusion && t[i - 1] - 1.0 > kMargeFusion) {
                startShell(i);
                return true;
            }
        // The surface has cooled through the melting point without a node pair to place the shell
        // (a nearly uniform liquid, or one at the melting point inside): the liquid below the melting
        // point from the surface inward freezes.
        if (1.0 - t[N] > kMargeFusion) {
            const int innermost = CoeurFondu_ ? kCoreNode : kCoreNode + 1;
            int i = N;
            while (i > innermost && t[i - 1] < 1.0)
                --i;
            startShell(i);
            return true;
        }
    }
    if (EtatPhase == 0) {
        for (int i = N; i >= 1; --i)
            if (t[i] - 1.0 > 0.0 && 1.0 - t[i - 1] > 0.0) {
                startMelting(i);
                return true;
            }
        // The surface above the melting point without a pair: a shorter sub-step places the front,
        // unless the particle is solid again and its surface was above it from the start (the latent
        // heat of the liquid that froze last) or the whole particle is (nearly uniform at the
        // melting point): then the nodes above it melt.
        if (t[N] >= 1.0) {
            int i = N;
            while (i > 1 && t[i - 1] >= 1.0)
                --i;
            if (SolidAgain_ && (ThetaAncien_[N] >= 1.0 || i == 1)) {
                startMelting(i);
                return true;
            }
        }
        if (t[N] >= 1.0) return false;
    }
    return true;
}

void SphereChaleur::startMelting(int i) {
    EtatPhase = 1;
    everMolten = true;
    NoeudFusion_ = i - 1;
    // The heat above the melting point outside the pair melts the first liquid layer.
    MeltSurplus_ = takeBeyondMelting(i, 1.0);
    for (int j = kCoreNode + 1; j <= kLiquidNode; ++j)
        ThetaNouveau_[j] = 1.0;
}

void SphereChaleur::startShell(int i) {
    EtatPhase = 3;
    everSolidified = true;
    NoeudSolidification_ = i - 1;
    // The heat below the melting point outside the pair freezes the shell, which starts at the
    // melting point.
    ShellDeficit_ = takeBeyondMelting(i, -1.0);
    for (int j = kLiquidNode; j < kNodes; ++j)
        ThetaNouveau_[j] = 1.0;
}

double SphereChaleur::nodeCapacity(int j) const {
    const auto& r = RayonNoeud_;
    const auto& rm = RayonMilieu_;
    double c = 0.0;
    if (j > 0) c += RhoCpNoeud_[j - 1] * (cube(r[j]) - cube(rm[j - 1])) / 3.0;
    if (j < NoeudSurface_) c += RhoCpNoeud_[j] * (cube(rm[j]) - cube(r[j])) / 3.0;
    return c;
}

double SphereChaleur::takeBeyondMelting(int from, double side) {
    auto& t = ThetaNouveau_;
    double heat = 0.0;
    for (int j = from; j <= NoeudSurface_; ++j) {
        const double beyond = side * (t[j] - 1.0);
        if (beyond > 0.0) {
            heat += nodeCapacity(j) * beyond;
            t[j] = 1.0;
        }
    }
    return heat;
}

void SphereChaleur::releaseLatentHeat(double inner, double outer) {
    for (int j = 0; j <= NoeudSurface_; ++j) {
        const double a = j == 0 ? 0.0 : RayonMilieu_[j - 1];
        const double b = j == NoeudSurface_ ? RayonNoeud_[j] : RayonMilieu_[j];
        const double low = std::max(a, inner), high = std::min(b, outer);
        const double capacity = nodeCapacity(j);
        if (high <= low || !(capacity > 0.0)) continue;
        ThetaNouveau_[j] += StefanCoeur_ * (cube(high) - cube(low)) / 3.0 / capacity;
        ThetaAncien_[j] = ThetaNouveau_[j];
    }
}


void SphereChaleur::solidAgain(double inner, double outer) {
    auto& s = PosFront_;
    const int N = NoeudSurface_;
    const NodeArray r = RayonNoeud_, t = ThetaNouveau_;
    const double held = heldDimensionless(), liquid = liquidVolume();
    // Solid again, as at the start: the core reaches the surface, the next melting fills the zone
    // beyond it, and no node is held at the melting point.
    EtatPhase = 0;
    SolidAgain_ = true;
    everSolidified = true;
    NoeudSurface_ = kCoreNode;
    EvaporationActive_ = 0;
    CoeurPresent_ = 1;
    LiquideDisparu_ = 0;
    CoeurFondu_ = FrontFusionFige_ = FrontSolidFige_ = false;
    VitesseFront_ = {};
    s[2] = s[3] = s[4] = r[N];
    makeSolid(0, kShellNode);
    makeLiquid(kCoreNode, kLiquidNode - 1);
    nodeRadii();
    int k = 0;
    for (int i = 0; i <= kCoreNode; ++i)
        ThetaNouveau_[i] = temperatureAt(r, t, N, RayonNoeud_[i], k);
    for (int i = kCoreNode + 1; i < kNodes; ++i)
        ThetaNouveau_[i] = ThetaNouveau_[kCoreNode];
    ThetaAncien_ = ThetaNouveau_;
    // The grid laid anew keeps the particle's heat but the liquid's latent heat, which the frozen
    // liquid gives up where it was.
    keepHeat(held - StefanCoeur_ * liquid);
    releaseLatentHeat(inner, outer);
}

void SphereChaleur::meltShell() {
    auto& s = PosFront_;
    const NodeArray r = RayonNoeud_, t = ThetaNouveau_;
    const double held = heldDimensionless(), liquid = liquidVolume();
    // The liquid reaches the surface again, over the core or molten through, as after melting.
    EtatPhase = 2;
    NoeudSurface_ = kLiquidNode;
    EvaporationActive_ = Evaporation_ ? 1 : 0;
    VitesseFront_[2] = VitesseFront_[3] = VitesseFront_[4] = 0.0;
    s[3] = s[4];
    nodeRadii();
    int k = kCoreNode;
    for (int i = kCoreNode + 1; i <= kLiquidNode; ++i)
        ThetaNouveau_[i] = temperatureAt(r, t, kShellNode, RayonNoeud_[i], k);
    for (int i = kLiquidNode + 1; i < kNodes; ++i)
        ThetaNouveau_[i] = ThetaNouveau_[kLiquidNode];
    ThetaAncien_ = ThetaNouveau_;
    // The grid laid anew keeps the particle's heat, with the molten shell's latent heat besides,
    // which the heat above the melting point pays, as when the core melts in one go.
    const double molten = liquidVolume() - liquid;
    keepHeat(held + StefanCoeur_ * molten);
    payLatent(StefanCoeur_ * molten);
}

void SphereChaleur::checkCore() {
    if (CoeurPresent_ == 0) return;
    const double width = PosFront_[2] - PosFront_[1];
    if (!(width > SeuilCoeur_ && std::abs(VitesseFront_[2] * PasTau_) <= width)) meltCore();
}

HistoryRow SphereChaleur::historyRow(const particles::EtatParticuleRecord& p, double Tgas) const {
    HistoryRow l;
    const auto& s = PosFront_;
    l.HistTemps = TempsChauffe_;
    l.HistTCentre = Tm_ * ThetaNouveau_[0];
    l.HistX = p.PosX;
    l.HistY = p.PosY;
    l.HistTSurface = Tm_ * ThetaNouveau_[NoeudSurface_];
    l.HistFrontFusion = CoeurFondu_ ? 0.0 : RayonInitial * s[2];
    l.HistFrontEvap = EtatPhase == 2 || EtatPhase == 0 ? RayonInitial * s[3] : RayonInitial;
    l.HistFrontSolid = EtatPhase < 3 ? RayonInitial : RayonInitial * s[3];
    l.HistDmDt = -DmDt_;
    l.HistTPlasma = Tgas;
    l.HistUx = p.VitesseX;
    l.HistVr = p.VitesseY;
    l.HistVz = p.VitesseZ;
    l.HistGx = p.AccelX;
    l.HistGr = p.AccelY;
    l.HistGz = p.AccelZ;
    l.HistSommerfeld = p.KSommerfeld;
    l.HistZ = p.PosZ;
    l.HistReynolds = p.ReynoldsParticule;
    return l;
}

RadialProfile SphereChaleur::radialProfile() const {
    RadialProfile pr;
    for (int i = 0; i < kNodes; ++i) {
        const int n = std::min(i, NoeudSurface_);
        pr.Radius[i] = RayonNoeud_[n];
        pr.Temperature[i] = Tm_ * ThetaNouveau_[n];
    }
    return pr;
}

void SphereChaleur::writeBack(particles::EtatParticuleRecord& p) {
    const double T = Tm_ * ThetaNouveau_[NoeudSurface_];
    const double R = Vaporised_ ? kVaporisedRadius : RayonInitial * RayonNoeud_[NoeudSurface_];
    if (!std::isfinite(T) || !std::isfinite(R) || !(R > 0.0))
        fail("the particle's surface temperature or radius is not a number");
    p.TempParticule = T;
    p.RayonParticule = R;
    p.DiametreParticule = 2.0 * R;
    MasseCourante_ = sphereMass(Rho_, R);
}

SphereChaleur& sphereChaleur() {
    static SphereChaleur instance;
    return instance;
}

particles::RefinedHeating* installSphereChaleur() {
    return particles::installRefinedHeating(&sphereChaleur());
}

} // namespace heating
