// The start of a run: the marching state reset, the run's constants, the inlet streams 2 and 3
// and the initial profiles.

#include "jet/SolverState.h"
#include "jet/TableLookup.h"
#include "shell/MathHelpers.h"

#include <cmath>

namespace jet {

namespace {

// Tables never loaded (no accepted configuration yet) abandon like any unusable table.
void requireTables(const TablesGazRecord& g) {
    Vortrun::requireTableRows(g.NbPointsTable,
                              {&g.TabT, &g.TabH1, &g.TabH2, &g.TabH3, &g.TabRho1, &g.TabRho2, &g.TabRho3});
}

} // namespace

double Vortrun::tableMixtureEnthalpy(double T, double yF, double yO, double* cp) const {
    const auto& g = TablesGaz;
    requireTables(g);
    const double rest = 1.0 - yF - yO;
    double h = 0.0;
    double slope = 0.0;
    linearLookUp([&g](int k) { return g.TabT[k]; },
                 [&g, yF, yO, rest](int k) { return yO * g.TabH2[k] + yF * g.TabH1[k] + rest * g.TabH3[k]; },
                 g.NbPointsTable, T, h, slope);
    if (cp) *cp = slope;
    return h;
}

double Vortrun::tableMixtureDensity(double T, double yF, double yO) const {
    const auto& g = TablesGaz;
    requireTables(g);
    const double rest = 1.0 - yF - yO;
    double rho = 0.0;
    double slope = 0.0;
    linearLookUp([&g](int k) { return g.TabT[k]; },
                 [&g, yF, yO, rest](int k) {
                     return mixtureDensity(yF, g.TabRho1[k], yO, g.TabRho2[k], rest, g.TabRho3[k]);
                 },
                 g.NbPointsTable, T, rho, slope);
    return rho;
}

void Vortrun::PresetFrontieres() {
    const auto& c = ConfigSolveur;
    const auto& fs = FrontieresSegments;
    const int N = c.NbPoints;

    CodeSymetriePlane = 1;
    CodeParoi = 1;
    CodeSymetriePonctuelle = 3;
    CodeAxeSymetrie = 3;
    CodeArret = 0;
    CodeSymetrieAxiale = 2;
    CodeLibre = 2;

    SegmentI = 1;
    TypeFrontiereI = fs.TypesSegmentsI[1];
    SegmentISuivant = 2;
    SegmentE = 1;
    TypeFrontiereE = fs.TypesSegmentsE[1];
    SegmentESuivant = 2;
    StationEcartVitesse = -1;
    // No k source has been seen yet: nothing of the previous run may shorten the first steps.
    turbulenceSourceRate = 0.0;

    FacteurGeometrie = 4.0;
    if (c.TypeSymetrie == CodeSymetriePlane) FacteurGeometrie = 2.0;
    if (c.CosAlpha == 1.0 && c.TypeSymetrie == CodeSymetrieAxiale) FacteurGeometrie = 1.0;
    if (c.CosAlpha == 0.0 && c.TypeSymetrie == CodeSymetrieAxiale) FacteurGeometrie = 3.0;

    IndexAbscisseImposee = 1;
    NumStation = 0;
    NbPointsMoins1 = static_cast<std::int16_t>(N - 1);
    NbPointsMoins2 = static_cast<std::int16_t>(N - 2);
    NbPointsMoins3 = static_cast<std::int16_t>(N - 3);
    PasX = c.Big;
    PasPrecedent = c.Big;
    StationChangementI = 0;
    StationChangementE = 0;
    PsiI = 0.0;
    FacteurBordE = 1.0;
    FacteurBordI = 1.0;
    OrdonneeNoeuds[1] = 0.0;
    FacteurEntrainementCote[1] = 1.0;
    FacteurEntrainementCote[2] = 1.0;
    RapportGradientCote[1] = 1.0;
    RapportGradientCote[2] = 1.0;
    IncrementPression = 0.0;

    // Every run starts from the same state, whatever the previous run left: the layer's pressure,
    // the boundary positions and terms, and the run's copies of the inputs that a run changes.
    PressionReference = kStartReferencePressure;
    PositionFrontiereI = 0.0;
    PositionParoiI = 0.0;
    PositionParoiE = 0.0;
    CisaillementI = 0.0;
    CisaillementE = 0.0;
    DebitEntrainementI = 0.0;
    DebitEntrainementE = 0.0;
    Lambda = 0.0;
    DecalageXInterne = GeometrieTuyere.DecalageXInterne;
    DecalageXExterne = GeometrieTuyere.DecalageXExterne;
    XOrigineVitesseExt = ConditionsEntree.XOrigineVitesseExt;
    TempFlux1 = ConditionsEntree.TempFlux1;

    for (int J = 1; J <= N; ++J) {
        ViscositeNoeuds[J] = 0.0;
        RayonNoeuds[J] = 1.0;
    }
    for (int J = 1; J <= N; ++J)
        for (int K = 1; K <= NbSlots; ++K)
            F(K, J) = 0.0;
    if (c.ModeleTurbulence >= 3)
        for (int J = 1; J <= N; ++J) {
            TermeDissipation[J] = 0.0;
            TermeProduction[J] = 0.0;
        }

    // A gun file may hold a set flag as 1: any set value freezes the velocity.
    VitesseFigee = c.VitesseFigee != 0 ? kTrue : kFalse;
    if (c.TypeSymetrie == CodeSymetriePonctuelle) VitesseFigee = kTrue;
    if (VitesseFigee != 0)
        for (int J = 1; J <= N; ++J)
            F(SlotVitesseAxiale, J) = 1.0;
}

void Vortrun::InitialiseCalcul() {
    auto& c = ConfigSolveur;
    const auto& e = ConditionsEntree;
    const auto& geo = GeometrieTuyere;
    const int N = c.NbPoints;

    if (FacteurGeometrie == 3.0) {
        // The radial jet starts 0.25 m out, its wall profiles shifted with it (for this run only).
        XStationCourante = 0.25;
        DecalageXExterne = 0.25;
        DecalageXInterne = 0.25;
    }

    SinAlpha = std::sqrt(1.0 - c.CosAlpha * c.CosAlpha);

    InvMasseMolaireCombustible = 1.0 / c.MasseMolaireCombustible;
    InvMasseMolaireOxydant = 1.0 / c.MasseMolaireOxydant;
    InvMasseMolaireBrule = 1.0 / c.MasseMolaireBrule;
    InvMasseMolaireMelange = 1.0 / c.MasseMolaireMelange;

    RapportCpCv = c.CpMelange / (c.CpMelange - ConstanteGaz * InvMasseMolaireMelange);

    for (int K = SlotEnthalpie; K <= c.NbVariables; ++K) {
        PrandtlLaminaire[K] = NombrePrandtl;
        InvPrandtlLaminaire[K] = 1.0 / NombrePrandtl;
        InvPrandtlTurbulent[K] = 1.0 / NombrePrandtlTurbulent;
    }

    // The turbulence constants are derived afresh at every run, from the defaults, so that one
    // configuration always gives the same jet. C2Epsilon is set for every model: the k source of
    // the energy model splits its terms with it, and keeps k positive only with the real value.
    SigmaEpsilon = kStartSigmaEpsilon;
    CMuQuart = std::sqrt(RacineCMu);
    ConstanteTurb = CMuQuart * RacineCMu;
    CMu = ConstanteTurb * CMuQuart;
    ConstanteTurbKappa = ConstanteTurb / Kappa;
    C2Epsilon = 1.0 / DiviseurC2 + 1.5;
    C1Epsilon = 0.0;
    C2Omega = 0.0;
    C1Omega = 0.0;
    if (c.ModeleTurbulence >= 3) {
        if (SlotTurbulence1 <= c.NbVariables) InvPrandtlTurbulent[SlotTurbulence1] = 1.0 / SigmaK;
        if (c.ModeleTurbulence >= 4) {
            C1Epsilon = C2Epsilon - Kappa * Kappa * RacineCMu / (SigmaEpsilon * CMu);
            if (c.ModeleTurbulence == 5) SigmaEpsilon = Kappa * Kappa / ((C2Epsilon - C1Epsilon) * RacineCMu);
            if (c.ModeleTurbulence == 4) {
                C2Omega = C2Epsilon - 1.0;
                if (c.OptionC1 == 1) {
                    C1Omega = C2Omega * C1Epsilon / C2Epsilon;
                } else if (c.OptionC1 == 2) {
                    C1Omega = C1Epsilon - 1.0;
                } else if (c.OptionC1 == 3) {
                    C1Omega = 0.47;
                    C2Omega = 1.0;
                }
                SigmaEpsilon = Kappa * Kappa / ((C2Omega - C1Omega) * RacineCMu);
            }
            if (SlotTurbulence2 <= c.NbVariables) InvPrandtlTurbulent[SlotTurbulence2] = 1.0 / SigmaEpsilon;
        }
    }

    TempMinimale =
        0.5 * Mini(Mini(Mini(Mini(TempFlux1, e.TempFlux2), e.TempFlux3), e.TempFlux4), e.TempFrontiereE);

    // Densities from the gas tables that later turn each node's enthalpy into its temperature and
    // density, so that the first station carries exactly these streams.
    RhoFlux2 = tableMixtureDensity(e.TempFlux2, e.FracCombustibleFlux2, e.FracOxydantFlux2);
    RhoFlux3 = tableMixtureDensity(e.TempFlux3, e.FracCombustibleFlux3, e.FracOxydantFlux3);

    DebitMasseFlux2 = (geo.RayonInjecteur - geo.HIN0) * e.VitesseFlux2 * RhoFlux2;
    DebitMasseFlux3 = (geo.HEX0 - geo.RayonInjecteur) * e.VitesseFlux3 * RhoFlux3;
    XSinAlpha = SinAlpha * XStationCourante;
    DemiCosAlpha = 0.5 * c.CosAlpha;
    if (c.TypeSymetrie != CodeSymetriePlane) {
        DebitMasseFlux2 *= (geo.HIN0 + geo.RayonInjecteur) * DemiCosAlpha + XSinAlpha;
        DebitMasseFlux3 *= (geo.HEX0 + geo.RayonInjecteur) * DemiCosAlpha + XSinAlpha;
    }

    OmegaInterface = DebitMasseFlux2 / (DebitMasseFlux3 + DebitMasseFlux2 + c.Tiny);

    if (OmegaInterface < 0.9999999999 && OmegaInterface > 1e-10) {
        int J = 3;
        while (J < NbPointsMoins1 && FacesCellules[J] < OmegaInterface)
            ++J;
        if (FacesCellules[J] != OmegaInterface) {
            NoeudInterface = static_cast<std::int16_t>(J);
            FacteurOmegaInterface = OmegaInterface / FacesCellules[J];
            for (int M = 2; M <= NoeudInterface; ++M)
                OmegaNoeuds[M] = FacteurOmegaInterface * OmegaNoeuds[M];
            PoidsGrille();
        }
    }

    // Stagnation enthalpies: the gas enthalpy from the same tables at the stream's temperature.
    const auto stagnation = [&](double U, double T, double yF, double yO) {
        return 0.5 * U * U + tableMixtureEnthalpy(T, yF, yO) + c.EnthalpieReaction * yF;
    };
    EnthalpieFlux1 = stagnation(e.VitesseFlux1, TempFlux1, e.FracCombustibleFlux1, e.FracOxydantFlux1);
    EnthalpieFlux2 = stagnation(e.VitesseFlux2, e.TempFlux2, e.FracCombustibleFlux2, e.FracOxydantFlux2);
    EnthalpieFlux3 = stagnation(e.VitesseFlux3, e.TempFlux3, e.FracCombustibleFlux3, e.FracOxydantFlux3);

    PhiFlux1 = e.FracOxydantFlux1 - c.RapportStoechiometrique * e.FracCombustibleFlux1;
    PhiFlux2 = e.FracOxydantFlux2 - c.RapportStoechiometrique * e.FracCombustibleFlux2;
    PhiFlux3 = e.FracOxydantFlux3 - c.RapportStoechiometrique * e.FracCombustibleFlux3;

    for (int J = 1; J <= N; ++J) {
        if (OmegaNoeuds[J] <= OmegaInterface) {
            F(SlotVitesseAxiale, J) = e.VitesseFlux2;
            F(SlotEnthalpie, J) = EnthalpieFlux2;
            F(SlotPhi, J) = PhiFlux2;
            F(SlotCombustible, J) = e.FracCombustibleFlux2;
        } else {
            F(SlotVitesseAxiale, J) = e.VitesseFlux3;
            F(SlotEnthalpie, J) = EnthalpieFlux3;
            F(SlotPhi, J) = PhiFlux3;
            F(SlotCombustible, J) = e.FracCombustibleFlux3;
        }
    }
}

void Vortrun::dissipationFromMixingLength() {
    const auto& c = ConfigSolveur;
    const int N = c.NbPoints;
    if (c.ModeleTurbulence != 4 && c.ModeleTurbulence != 5) return;
    // The model's viscosity CMu rho k^p / e (p = 1 for k-omega, 2 for k-epsilon) is made equal to
    // the mixing-length viscosity l rho q, q = max(l |dU/dy|, CoefVitesseMinimale U): a uniform
    // core then keeps the small viscosity of its velocity floor instead of an unbounded one.
    const int p = c.ModeleTurbulence == 5 ? 2 : 1;
    for (int J = 2; J <= N - 1; ++J) {
        const double l = LongueurMelange[J];
        const double q = Maxi(l * GradientVitesse[J], CoefVitesseMinimale * F(SlotVitesseAxiale, J));
        const double k = F(SlotTurbulence1, J);
        const double kp = p == 2 ? k * k : k;
        F(SlotTurbulence2, J) = CMu * kp / (l * q + c.Tiny);
    }
    F(SlotTurbulence2, 1) = F(SlotTurbulence2, 2);
    F(SlotTurbulence2, N) = F(SlotTurbulence2, N - 1);
}

} // namespace jet
