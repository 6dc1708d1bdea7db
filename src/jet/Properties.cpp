// Gas state of every node from the solved quantities and the gas tables.

#include "jet/SolverState.h"
#include "jet/TableLookup.h"

#include <algorithm>
#include <initializer_list>

namespace jet {

void Vortrun::requireTableRows(int n, std::initializer_list<const std::vector<double>*> rows) {
    if (n < 2) abandonBadTable();
    for (const auto* row : rows)
        if (row->size() <= static_cast<std::size_t>(n)) abandonBadTable();
}

std::vector<int>& Vortrun::nodeTableRowsFor(int N) {
    if (nodeTableRows.size() < static_cast<std::size_t>(N) + 1)
        nodeTableRows.resize(static_cast<std::size_t>(N) + 1, 1);
    return nodeTableRows;
}

bool Vortrun::temperaturesRising() const {
    if (risingTables.checkedForRun) return risingTables.temperatures;
    return mixableRisingRow(TablesGaz.TabT, TablesGaz.NbPointsTable);
}

bool Vortrun::enthalpiesRising() const {
    if (risingTables.checkedForRun) return risingTables.enthalpies;
    const auto& g = TablesGaz;
    const int n = g.NbPointsTable;
    return mixableRisingRow(g.TabH1, n) && mixableRisingRow(g.TabH2, n) && mixableRisingRow(g.TabH3, n);
}

void Vortrun::ProprietesEnthalpie() {
    auto& c = ConfigSolveur;
    const auto& g = TablesGaz;
    const int N = c.NbPoints;
    const int n = g.NbPointsTable;
    requireTableRows(
        n, {&g.TabT, &g.TabH1, &g.TabH2, &g.TabH3, &g.TabRho1, &g.TabRho2, &g.TabRho3, &g.TabSigmaFlux2});

    PressionReference = PressionReference + IncrementPression;
    GradientPressionX = IncrementPression / PasX;
    // The tables give the gas at the pressure the march starts from; the layer's gas is at the
    // layer's pressure (it departs from the start only in a duct, or with a moving outer stream).
    const double facteurPression = PressionReference / kPressionReferenceDepart;

    InvMasseMolaireCombustible = 1.0 / c.MasseMolaireCombustible;
    InvMasseMolaireOxydant = 1.0 / c.MasseMolaireOxydant;
    InvMasseMolaireBrule = 1.0 / c.MasseMolaireBrule;

    const auto temperatureAt = [&g](int k) { return g.TabT[k]; };
    // Where the rows never decrease, each search starts from the node's row of the last station.
    const bool temperaturesMontantes = temperaturesRising();
    const bool enthalpiesMontantes = enthalpiesRising();
    auto& lignes = nodeTableRowsFor(N);

    for (int J = 1; J <= N; ++J) {
        const double Fu = F(SlotCombustible, J);
        const double U = F(SlotVitesseAxiale, J);
        const double Ox = std::max(0.0, c.RapportStoechiometrique * Fu + F(SlotPhi, J));
        F(SlotAtmosphere, J) = Ox;
        const double reste = 1.0 - Fu - Ox;
        F(SlotProduit, J) = reste;

        // Static enthalpy without the chemical part.
        const double h = F(SlotEnthalpie, J) - 0.5 * U * U - c.EnthalpieReaction * Fu;

        // The node's mixture rows are evaluated only where the look-ups read them: enthalpies at
        // the search's probes, densities at the two ends of the interval found.
        const auto enthalpieMelange = [&g, Fu, Ox, reste](int k) {
            return g.TabH1[k] * Fu + g.TabH2[k] * Ox + reste * g.TabH3[k];
        };
        const auto masseVolMelange = [&g, Fu, Ox, reste](int k) {
            return mixtureDensity(Fu, g.TabRho1[k], Ox, g.TabRho2[k], reste, g.TabRho3[k]);
        };

        // Non-negative fractions keep the mixture's enthalpies in the order of its rows.
        const bool melangeMontant = enthalpiesMontantes && Fu >= 0.0 && Ox >= 0.0 && reste >= 0.0;
        const Bracket ligneH = melangeMontant ? bracketNear(enthalpieMelange, n, h, lignes[J])
                                              : bracketOf(enthalpieMelange, n, h);
        double T = 0.0;
        double dTdh = 0.0;
        interpolateIn(enthalpieMelange, temperatureAt, ligneH, h, T, dTdh);
        F(SlotTemperature, J) = T;
        c.CpMelange = 1.0 / dTdh;
        F(SlotChaleurSpecifique, J) = c.CpMelange;

        if (F(SlotTemperature, J) <= TempMinimale && J != 1 && J != N) F(SlotTemperature, J) = TempMinimale;

        if (F(SlotTemperature, J) > 30000.0) F(SlotTemperature, J) = 30000.0;

        // The density and the conductivity are read at one temperature: one interval and its weights
        // serve both.
        const double Tnoeud = F(SlotTemperature, J);
        const Bracket ligneT = temperaturesMontantes ? bracketNear(temperatureAt, n, Tnoeud, ligneH.klo)
                                                     : bracketOf(temperatureAt, n, Tnoeud);
        lignes[J] = ligneT.klo;
        const Weights w = weightsIn(temperatureAt, ligneT, Tnoeud);
        MasseVolNoeuds[J] =
            (w.hi * masseVolMelange(ligneT.khi) + w.lo * masseVolMelange(ligneT.klo)) * facteurPression;
        // The conductivity is that of stream 2's composition, not the node's mixture.
        ConductiviteElecNoeuds[J] = w.hi * g.TabSigmaFlux2[ligneT.khi] + w.lo * g.TabSigmaFlux2[ligneT.klo];

        if (MasseVolNoeuds[J] < 0.0) avertir("rho(i) < 0");
    }

    InvMasseMolaireE = (F(SlotPression, N) / ConstanteGaz) / (MasseVolNoeuds[N] * F(SlotTemperature, N));
    // A wall imposes its temperature after the boundary gas has been read from the tables.
    if (TypeFrontiereE == CodeParoi) F(SlotTemperature, N) = ConditionsEntree.TempFrontiereE;
}

void Vortrun::ViscositeLaminaire() {
    const auto& g = TablesGaz;
    const int N = ConfigSolveur.NbPoints;
    const int n = g.NbPointsTable;
    requireTableRows(n, {&g.TabT, &g.TabMu1, &g.TabMu2, &g.TabMu3});
    const auto temperatureAt = [&g](int k) { return g.TabT[k]; };
    const bool temperaturesMontantes = temperaturesRising();
    auto& lignes = nodeTableRowsFor(N);

    for (CompteurJ = 1; CompteurJ <= N; ++CompteurJ) {
        const int J = CompteurJ;
        const double T = F(SlotTemperature, J);
        const double Y1 = F(SlotCombustible, J);
        const double Y2 = F(SlotAtmosphere, J);
        const double Y3 = F(SlotProduit, J);
        const Bracket b = temperaturesMontantes ? bracketNear(temperatureAt, n, T, lignes[J])
                                                : bracketOf(temperatureAt, n, T);
        lignes[J] = b.klo;
        const double dT = g.TabT[b.khi] - g.TabT[b.klo];
        const double a = (g.TabT[b.khi] - T) / dT;
        const double w = (T - g.TabT[b.klo]) / dT;
        const auto m = [&g, Y1, Y2, Y3](int i) {
            return g.TabMu1[i] * Y1 + g.TabMu2[i] * Y2 + g.TabMu3[i] * Y3;
        };
        ViscositeNoeuds[J] = m(b.klo) * a + w * m(b.khi);
    }
}

} // namespace jet
