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

Vortrun::NodeLookUp* Vortrun::lookUpsFor(int N) {
    if (nodeLookUps.size() < static_cast<std::size_t>(N) + 1)
        nodeLookUps.resize(static_cast<std::size_t>(N) + 1);
    return nodeLookUps.data();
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
    const double pressureFactor = PressionReference / kStartReferencePressure;

    InvMasseMolaireCombustible = 1.0 / c.MasseMolaireCombustible;
    InvMasseMolaireOxydant = 1.0 / c.MasseMolaireOxydant;
    InvMasseMolaireBrule = 1.0 / c.MasseMolaireBrule;

    // The tables, the slots and the node arrays through pointers, and the constants in locals: the
    // stores of the loop into the slots could otherwise be any of them, read back at every node.
    const double* const tabT = g.TabT.data();
    const double *const H1 = g.TabH1.data(), *const H2 = g.TabH2.data(), *const H3 = g.TabH3.data();
    const double *const R1 = g.TabRho1.data(), *const R2 = g.TabRho2.data(), *const R3 = g.TabRho3.data();
    const double* const sigma = g.TabSigmaFlux2.data();
    const double* const fU = F.address(SlotVitesseAxiale, 0);
    const double* const fH = F.address(SlotEnthalpie, 0);
    const double* const fPhi = F.address(SlotPhi, 0);
    const double* const fFu = F.address(SlotCombustible, 0);
    double* const fOx = F.address(SlotAtmosphere, 0);
    double* const fRest = F.address(SlotProduit, 0);
    double* const fT = F.address(SlotTemperature, 0);
    double* const fCp = F.address(SlotChaleurSpecifique, 0);
    double* const densities = MasseVolNoeuds.data();
    double* const conductivities = ConductiviteElecNoeuds.data();
    const double stoichiometricRatio = c.RapportStoechiometrique;
    const double reactionEnthalpy = c.EnthalpieReaction;
    const double minimumTemperature = TempMinimale;

    const auto temperatureAt = [tabT](int k) { return tabT[k]; };
    // Where the rows never decrease, each search starts from the node's row of the last station.
    const bool temperaturesRise = temperaturesRising();
    const bool enthalpiesRise = enthalpiesRising();
    int* const rows = nodeTableRowsFor(N).data();
    // The look-ups are kept for the step's later ones only within a run: the tables stay as they are.
    NodeLookUp* const memo = risingTables.checkedForRun ? lookUpsFor(N) : nullptr;

    for (int J = 1; J <= N; ++J) {
        const double Fu = fFu[J];
        const double U = fU[J];
        const double Ox = std::max(0.0, stoichiometricRatio * Fu + fPhi[J]);
        fOx[J] = Ox;
        const double rest = 1.0 - Fu - Ox;
        fRest[J] = rest;

        // Static enthalpy without the chemical part.
        const double h = fH[J] - 0.5 * U * U - reactionEnthalpy * Fu;

        // The node's mixture rows are evaluated only where the look-ups read them: enthalpies at
        // the search's probes, densities at the two ends of the interval found.
        const auto mixtureEnthalpy = [=](int k) { return H1[k] * Fu + H2[k] * Ox + rest * H3[k]; };
        const auto densityAt = [=](int k) { return mixtureDensity(Fu, R1[k], Ox, R2[k], rest, R3[k]); };

        // Non-negative fractions keep the mixture's enthalpies in the order of its rows.
        const bool mixtureRises = enthalpiesRise && Fu >= 0.0 && Ox >= 0.0 && rest >= 0.0;
        // Most often the node's interval of the last step still holds h: its two ends are then both
        // the search's probes and the interpolation's abscissas, evaluated once.
        const int k = std::clamp(rows[J], 1, n - 1);
        double hlo = mixtureEnthalpy(k);
        double hhi = mixtureEnthalpy(k + 1);
        Bracket rowsH{k, k + 1};
        // As bracketNear asks it, so that a NaN goes where the search sends it.
        if (!(mixtureRises && (k == 1 || !(hlo > h)) && (k + 1 == n || hhi > h))) {
            rowsH = mixtureRises ? bracketNear(mixtureEnthalpy, n, h, k) : bracketOf(mixtureEnthalpy, n, h);
            hlo = mixtureEnthalpy(rowsH.klo);
            hhi = mixtureEnthalpy(rowsH.khi);
        }
        // interpolateIn's operations on the abscissas in hand.
        const double widthH = hhi - hlo;
        if (widthH == 0.0) abandonBadTable();
        const double Tlo = tabT[rowsH.klo];
        const double Thi = tabT[rowsH.khi];
        double T = (h - hlo) / widthH * Thi + (hhi - h) / widthH * Tlo;
        const double dTdh = (Thi - Tlo) / widthH;
        c.CpMelange = 1.0 / dTdh;
        fCp[J] = c.CpMelange;

        if (T <= minimumTemperature && J != 1 && J != N) T = minimumTemperature;
        if (T > 30000.0) T = 30000.0;
        fT[J] = T;

        // The density and the conductivity are read at one temperature: one interval and its weights
        // serve both.
        const Bracket rowsT =
            temperaturesRise ? bracketNear(temperatureAt, n, T, rowsH.klo) : bracketOf(temperatureAt, n, T);
        rows[J] = rowsT.klo;
        const Weights w = weightsIn(temperatureAt, rowsT, T);
        const double tableDensity = w.hi * densityAt(rowsT.khi) + w.lo * densityAt(rowsT.klo);
        densities[J] = tableDensity * pressureFactor;
        if (memo) memo[J] = {T, w.lo, w.hi, Fu, Ox, rest, tableDensity, rowsT};
        // The conductivity is that of stream 2's composition, not the node's mixture.
        conductivities[J] = w.hi * sigma[rowsT.khi] + w.lo * sigma[rowsT.klo];

        if (densities[J] < 0.0) noteNegativeDensity();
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
    const double* const tabT = g.TabT.data();
    const double *const M1 = g.TabMu1.data(), *const M2 = g.TabMu2.data(), *const M3 = g.TabMu3.data();
    const double* const fT = F.address(SlotTemperature, 0);
    const double* const fY1 = F.address(SlotCombustible, 0);
    const double* const fY2 = F.address(SlotAtmosphere, 0);
    const double* const fY3 = F.address(SlotProduit, 0);
    double* const viscosities = ViscositeNoeuds.data();
    const auto temperatureAt = [tabT](int k) { return tabT[k]; };
    const bool temperaturesRise = temperaturesRising();
    int* const rows = nodeTableRowsFor(N).data();
    const NodeLookUp* const memo = nodeLookUpsFor(N);

    // The node counter left as the loop over it leaves it.
    CompteurJ = static_cast<std::int16_t>(N >= 1 ? N + 1 : 1);
    for (int J = 1; J <= N; ++J) {
        const double T = fT[J];
        const double Y1 = fY1[J];
        const double Y2 = fY2[J];
        const double Y3 = fY3[J];
        Bracket b;
        double a = 0.0, w = 0.0;
        if (memo && sameBits(memo[J].T, T)) {
            // The weights are the same quotients as below: the interval's width is dT there too.
            b = memo[J].b;
            a = memo[J].wlo;
            w = memo[J].whi;
        } else {
            b = temperaturesRise ? bracketNear(temperatureAt, n, T, rows[J]) : bracketOf(temperatureAt, n, T);
            rows[J] = b.klo;
            const double dT = tabT[b.khi] - tabT[b.klo];
            a = (tabT[b.khi] - T) / dT;
            w = (T - tabT[b.klo]) / dT;
        }
        const auto m = [=](int i) { return M1[i] * Y1 + M2[i] * Y2 + M3[i] * Y3; };
        viscosities[J] = m(b.klo) * a + w * m(b.khi);
    }
}

} // namespace jet
