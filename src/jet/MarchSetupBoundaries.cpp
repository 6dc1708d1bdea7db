// The boundary streams of a run and the boundary values of every step.

#include "jet/NozzleProfile.h"
#include "jet/SolverState.h"

#include <cmath>

namespace jet {

void Vortrun::ProfilsInitiaux() {
    const auto& c = ConfigSolveur;
    const auto& e = ConditionsEntree;
    const auto& geo = GeometrieTuyere;
    const double F1 = e.FracCombustibleFlux1;
    const double O1 = e.FracOxydantFlux1;
    const double F4 = e.FracCombustibleFlux4;
    const double O4 = e.FracOxydantFlux4;

    // The plasma gun's inner stream is as hot as its core. Both torch kinds take the boundary
    // streams' enthalpy and density from the gas tables, like every node of the march.
    if (torchTab != 0) TempFlux1 = e.TempFlux2;
    RhoFlux1 = tableMixtureDensity(TempFlux1, F1, O1);
    EnthalpieFlux1 = c.EnthalpieReaction * F1 + 0.5 * e.VitesseFlux1 * e.VitesseFlux1 +
                     tableMixtureEnthalpy(TempFlux1, F1, O1);
    PhiFlux1 = O1 - c.RapportStoechiometrique * F1;

    const double R = ProfilTuyere(geo.XENDInterne, geo.HIN0, geo.AInterne, geo.BInterne, geo.CInterne);
    DebitMasseFlux1 = R * e.VitesseFlux1 * RhoFlux1;
    if (c.TypeSymetrie == CodeSymetrieAxiale)
        DebitMasseFlux1 = (R * DemiCosAlpha + SinAlpha * geo.XENDInterne) * DebitMasseFlux1;

    EcartPsi = DebitMasseFlux3 + DebitMasseFlux2;
    PsiI = DebitMasseFlux1;
    PsiE = EcartPsi + DebitMasseFlux1;

    XOrigineVitesseExt = geo.XENDExterne;
    XStation = XStationCourante;
    VitesseExterieure = e.VitesseFlux4;

    EnthalpieFlux4 = F4 * c.EnthalpieReaction + 0.5 * VitesseExterieure * VitesseExterieure +
                     tableMixtureEnthalpy(e.TempFlux4, F4, O4);
    PhiFlux4 = O4 - F4 * c.RapportStoechiometrique;

    PositionParoiI = geo.HIN0;
    SectionConduite = geo.HEX0 - geo.HIN0;
    if (c.TypeSymetrie == CodeSymetrieAxiale)
        SectionConduite = ((geo.HEX0 + geo.HIN0) * DemiCosAlpha + XSinAlpha) * (geo.HEX0 - geo.HIN0);
    SectionCouche = SectionConduite;

    ConditionsLimites();
}

void Vortrun::ConditionsLimites() {
    auto& c = ConfigSolveur;
    const auto& e = ConditionsEntree;
    const auto& geo = GeometrieTuyere;
    const int N = c.NbPoints;
    const int V = c.NbVariables;

    PenteFrontiereI = RazVariable(XStation);

    const bool segmentStartsI = NumStation <= StationChangementI;
    if (TypeFrontiereI == CodeAxeSymetrie) {
        if (segmentStartsI) {
            CisaillementI = 0.0;
            DebitEntrainementI = 0.0;
            PsiI = 0.0;
            PositionFrontiereI = 0.0;
            for (int K = 1; K <= V; ++K)
                F(K, 1) = F(K, 2);
            // Node 2's gas as a whole: the inner stream's composition left beside node 2's fuel
            // fraction would misstate the step's viscosity on the axis.
            for (const int K : {SlotAtmosphere, SlotTemperature, SlotProduit})
                F(K, 1) = F(K, 2);
        }
    } else if (TypeFrontiereI == CodeLibre) {
        if (segmentStartsI) {
            CisaillementI = 0.0;
            MasseVolNoeuds[1] = RhoFlux1;
            InvFluxMasseNoeuds[1] = 1.0 / (e.VitesseFlux1 * RhoFlux1 + c.Tiny);
            F(SlotVitesseAxiale, 1) = e.VitesseFlux1;
            F(SlotEnthalpie, 1) = EnthalpieFlux1;
            F(SlotPhi, 1) = PhiFlux1;
            F(SlotCombustible, 1) = e.FracCombustibleFlux1;
            // The rest of the inner stream's state, as at a free external boundary: the step's
            // viscosity is read from these before the node's properties are recomputed, and the
            // wall node's gas may be another (a jet-gas node left with an air stream's fuel
            // fraction holds no gas at all).
            F(SlotAtmosphere, 1) = e.FracOxydantFlux1;
            F(SlotProduit, 1) = 1.0 - e.FracCombustibleFlux1 - e.FracOxydantFlux1;
            F(SlotTemperature, 1) = TempFlux1;
            F(SlotDensiteCourant, 1) = 0.0;
            F(SlotPotentiel, 1) = 0.0;
            F(SlotRapportVitesses, 1) = PenteFrontiereI;
            if (c.ModeleTurbulence >= 3) F(SlotTurbulence1, 1) = 0.0;
            if (c.ModeleTurbulence >= 4) {
                Lambda = LambdaConfiguration[c.TypeConfiguration];
                F(SlotTurbulence2, 1) = 0.0;
            }
            double a = PositionParoiI;
            if (c.TypeSymetrie == CodeSymetrieAxiale)
                a = (SinAlpha * XStationCourante + DemiCosAlpha * PositionParoiI) * PositionParoiI;
            SectionCouche = SectionCouche + a;
        }
        if (c.ModeleTurbulence == 4) {
            // As at the external boundary: the inner stream brings no turbulence (k = 0, which the
            // start-up's copy of node 2 would otherwise replace for the rest of the run) and
            // k-omega's frequency there is the layer edge's, so that the gas drawn in carries no
            // viscosity k / omega; with a frequency of 0 it would keep the edge's viscosity and the
            // layer would swallow the inner stream at once.
            F(SlotTurbulence1, 1) = 0.0;
            F(SlotTurbulence2, 1) = F(SlotTurbulence2, 2);
        }
        // Buoyancy of the inner stream over the step; none before the first step.
        if (NumStation != 0)
            F(SlotVitesseAxiale, 1) = F(SlotVitesseAxiale, 1) + (MasseVolNoeuds[N] - MasseVolNoeuds[1]) *
                                                                    Gravite * PasX * InvFluxMasseNoeuds[1];
    } else if (TypeFrontiereI == CodeParoi) {
        if (segmentStartsI) {
            F(SlotVitesseAxiale, 1) = 0.0;
            F(SlotDensiteCourant, 1) = 0.0;
            CisaillementI = 0.0;
            DebitEntrainementI = 0.0;
            TypeConditionI[SlotVitesseAxiale] = 1;
            for (int K = SlotEnthalpie; K <= V; ++K) {
                TypeConditionI[K] = 2;
                FluxFrontiereI[K] = 0.0;
            }
        }
        const double r =
            ProfilTuyere(XStation - DecalageXInterne, geo.HIN0, geo.AInterne, geo.BInterne, geo.CInterne);
        // A step of no length has no slope.
        PenteFrontiereI = std::abs(PasX) > c.Tiny ? (r - PositionFrontiereI) / PasX : 0.0;
        PositionFrontiereI = r;
    }

    const bool segmentStartsE = NumStation <= StationChangementE;
    if (TypeFrontiereE == CodeLibre) {
        if (segmentStartsE) {
            // Gas leaving a duct meets the surroundings: the layer takes their pressure, the one
            // the march started from (a duct's may have moved far from it, even choked).
            if (SegmentE > 1 && FrontieresSegments.TypesSegmentsE[SegmentE - 1] != CodeLibre)
                PressionReference = kStartReferencePressure;
            F(SlotEnthalpie, N) = EnthalpieFlux4;
            F(SlotPhi, N) = PhiFlux4;
            F(SlotCombustible, N) = e.FracCombustibleFlux4;
            F(SlotDensiteCourant, N) = 0.0;
            F(SlotAtmosphere, N) = e.FracOxydantFlux4;
            F(SlotProduit, N) = 1.0 - F(SlotCombustible, N) - F(SlotAtmosphere, N);
            InvMasseMolaireE = InvMasseMolaireOxydant * F(SlotAtmosphere, N) +
                               InvMasseMolaireCombustible * F(SlotCombustible, N) +
                               InvMasseMolaireBrule * F(SlotProduit, N);
            F(SlotTemperature, N) = e.TempFlux4;
            // The outer stream's density from the same tables as every node, not from the node's
            // pressure slot, which is still empty before the first station.
            MasseVolNoeuds[N] =
                tableMixtureDensity(F(SlotTemperature, N), F(SlotCombustible, N), F(SlotAtmosphere, N));
            F(SlotVitesseAxiale, N) = VitesseExterieure;
            F(SlotRapportVitesses, N) = 0.0;
            InvFluxMasseNoeuds[N] = 1.0 / (MasseVolNoeuds[N] * F(SlotVitesseAxiale, N) + c.Tiny);
            Lambda = LambdaFrontiere[c.TypeConfiguration];
        }
        VitesseExterieure = ProfilTuyereLimite(XStation - XOrigineVitesseExt, e.VitesseFlux4, e.AVitesseExt,
                                               e.BVitesseExt, e.CVitesseExt);
        if (c.ModeleTurbulence >= 3) F(SlotTurbulence1, N) = 0.0;
        if (c.ModeleTurbulence >= 4) {
            Lambda = LambdaConfiguration[c.TypeConfiguration];
            // The still surroundings bring no turbulence (k = 0). k-omega's frequency has no value
            // there: entrained with 0, it would dilute in step with k and keep the layer edge's
            // viscosity k / omega in the gas drawn in, so that the edge runs away; entrained with
            // the edge's frequency, the gas drawn in carries no viscosity, as with k-epsilon.
            F(SlotTurbulence2, N) = c.ModeleTurbulence == 4 ? F(SlotTurbulence2, N - 1) : 0.0;
        }
    } else if (TypeFrontiereE == CodeParoi) {
        if (segmentStartsE) {
            F(SlotVitesseAxiale, N) = 0.0;
            DebitEntrainementE = 0.0;
            CisaillementE = 0.0;
            if (SlotEnthalpie <= V) TypeConditionE[SlotEnthalpie] = 1;
            F(SlotAtmosphere, N) = e.FracOxydantFlux3;
            F(SlotProduit, N) = 1.0 - e.FracOxydantFlux3 - e.FracCombustibleFlux3;
            F(SlotDensiteCourant, N) = 0.0;
            for (int K = SlotPhi; K <= V; ++K) {
                TypeConditionE[K] = 2;
                FluxFrontiereE[K] = 0.0;
            }
        }
        F(SlotTemperature, N) = e.TempFrontiereE;
        const double Fu = F(SlotCombustible, N);
        const double hw = tableMixtureEnthalpy(F(SlotTemperature, N), Fu, F(SlotAtmosphere, N), &c.CpMelange);
        F(SlotEnthalpie, N) = c.EnthalpieReaction * Fu + hw;
        if (c.ModeleTurbulence >= 3) {
            F(SlotTurbulence1, N) = 0.0;
            F(SlotTurbulence2, N) = 0.0;
        }
        PositionParoiE = ProfilTuyereBorne(XStation - DecalageXExterne, geo.HEX0, geo.AExterne, geo.BExterne,
                                           geo.CExterne, geo.XLAST);
    }
}

} // namespace jet
