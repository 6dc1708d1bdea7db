// The march's driver: runs the stations one after the other, does the bookkeeping of each station
// and keeps it in the station store.

#include "jet/SolverState.h"
#include "jet/TableLookup.h"

#include "ui/Pi.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/VectorState.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <utility>

namespace jet {

namespace {

// What a run may change in the jet inputs and the model constants, given back when the run ends,
// however it ends: the torch window saves these inputs in gun files, and the next run must start
// from them as the user left them.
class RunLocalInputs {
  public:
    explicit RunLocalInputs(Vortrun& v)
        : v_(v), settings_(v.ReglagesTorche), config_(v.ConfigSolveur), inlet_(v.ConditionsEntree),
          geometry_(v.GeometrieTuyere), segments_(v.FrontieresSegments), sprayDistance_(v.DistanceTir),
          referencePressure_(v.PressionReference),
          sigmaEpsilon_(v.SigmaEpsilon), intensities_{v.IntensiteRadian1, v.IntensiteRadian2,
                                                      v.IntensiteRadian3} {}
    RunLocalInputs(const RunLocalInputs&) = delete;
    RunLocalInputs& operator=(const RunLocalInputs&) = delete;
    ~RunLocalInputs() {
        v_.ReglagesTorche = settings_;
        v_.ConfigSolveur = config_;
        v_.ConditionsEntree = inlet_;
        v_.GeometrieTuyere = geometry_;
        v_.FrontieresSegments = segments_;
        v_.DistanceTir = sprayDistance_;
        v_.PressionReference = referencePressure_;
        v_.SigmaEpsilon = sigmaEpsilon_;
        v_.IntensiteRadian1 = intensities_[0];
        v_.IntensiteRadian2 = intensities_[1];
        v_.IntensiteRadian3 = intensities_[2];
    }

  private:
    Vortrun& v_;
    const jet::ReglagesTorcheRecord settings_;
    const jet::ConfigSolveurRecord config_;
    const jet::ConditionsEntreeRecord inlet_;
    const jet::GeometrieTuyereRecord geometry_;
    const jet::FrontieresSegmentsRecord segments_;
    const double sprayDistance_;
    const double referencePressure_;
    const double sigmaEpsilon_;
    const double intensities_[3];
};

// What the windows read as the last run besides its results (the station count and the stop code),
// given back when a run is abandoned: the results of the last completed run stay in force, and
// they must keep describing them.
class LastRunOnAbandon {
  public:
    explicit LastRunOnAbandon(Vortrun& v)
        : v_(v), station_(v.NumStation), stopCode_(v.CodeArret), keptStations_(v.keptStations) {}
    LastRunOnAbandon(const LastRunOnAbandon&) = delete;
    LastRunOnAbandon& operator=(const LastRunOnAbandon&) = delete;
    ~LastRunOnAbandon() {
        if (completed_) return;
        v_.NumStation = station_;
        v_.CodeArret = stopCode_;
        v_.keptStations = keptStations_;
    }
    void completed() { completed_ = true; }

  private:
    Vortrun& v_;
    const std::int16_t station_;
    const std::int16_t stopCode_;
    const int keptStations_;
    bool completed_ = false;
};

// The gas tables' rising rows checked once for the run, and the nodes' look-ups kept only within it,
// however it ends.
class RisingTablesOfRun {
  public:
    explicit RisingTablesOfRun(Vortrun& v) : v_(v) {
        v.risingTables.checkedForRun = false;
        v.risingTables.temperatures = v.temperaturesRising();
        v.risingTables.enthalpies = v.enthalpiesRising();
        v.risingTables.checkedForRun = true;
        v.nodeLookUps.clear();
    }
    RisingTablesOfRun(const RisingTablesOfRun&) = delete;
    RisingTablesOfRun& operator=(const RisingTablesOfRun&) = delete;
    ~RisingTablesOfRun() {
        v_.risingTables.checkedForRun = false;
        v_.nodeLookUps.clear();
    }

  private:
    Vortrun& v_;
};

// The axis values that the storage rule watches: every quantity the results show on the axis
// (node 1), the gas properties read from the tables included.
enum WatchedAxisValue {
    kAxisVelocity,
    kAxisEnthalpy,
    kAxisFuel,
    kAxisAtmosphere,
    kAxisTemperature,
    kAxisProduct,
    kAxisCurrentDensity,
    kAxisPressure,
    kAxisSpecificHeat,
    kAxisTurbulentViscosity,
    kAxisTransitTime,
    kAxisEnthalpyRate,
    kAxisPotential,
    kAxisDensity,
    kAxisViscosity,
    kAxisConductivity,
    kAxisIntegralConductivity,
    kAxisMassFlux,
    kAxisPrandtl,
    kWatchedAxisCount
};
constexpr int kAxisRecordLength = kWatchedAxisCount + 1; // a station's record: x, then its watched values

// The current station's record: its x and the watched values of its node 1.
void axisRecord(const Vortrun& v, double* r) {
    using V = Vortrun;
    const auto& F = v.F;
    const auto& g = v.TablesGaz;
    r[0] = v.XStationCourante;
    double* const a = r + 1;
    a[kAxisVelocity] = F(V::SlotVitesseAxiale, 1);
    a[kAxisEnthalpy] = F(V::SlotEnthalpie, 1);
    a[kAxisFuel] = F(V::SlotCombustible, 1);
    a[kAxisAtmosphere] = F(V::SlotAtmosphere, 1);
    a[kAxisTemperature] = F(V::SlotTemperature, 1);
    a[kAxisProduct] = F(V::SlotProduit, 1);
    a[kAxisCurrentDensity] = F(V::SlotDensiteCourant, 1);
    a[kAxisPressure] = F(V::SlotPression, 1);
    a[kAxisSpecificHeat] = F(V::SlotChaleurSpecifique, 1);
    a[kAxisTurbulentViscosity] = v.ViscositeNoeuds[1];
    a[kAxisTransitTime] = v.transitTime.size() > 1 ? v.transitTime[1] : 0.0;
    const auto i = static_cast<std::size_t>(v.storeSlot);
    a[kAxisEnthalpyRate] = i < v.DebitEnthalpieStations.size() ? v.DebitEnthalpieStations[i] : 0.0;
    a[kAxisPotential] = v.stationPotential;
    // The table's properties at the axis, as the store mixes them.
    const int n = g.NbPointsTable;
    const double T = a[kAxisTemperature];
    const Bracket b = bracketOf([&g](int k) { return g.TabT[k]; }, n, T);
    const double dT = g.TabT[b.khi] - g.TabT[b.klo];
    const double wlo = dT != 0.0 ? (g.TabT[b.khi] - T) / dT : 1.0, whi = 1.0 - wlo;
    const double Y1 = a[kAxisFuel], Y2 = a[kAxisAtmosphere], Y3 = a[kAxisProduct];
    const auto mix = [&](const std::vector<double>& p1, const std::vector<double>& p2,
                         const std::vector<double>& p3) {
        const auto at = [&](int m) { return p1[m] * Y1 + p2[m] * Y2 + p3[m] * Y3; };
        return at(b.klo) * wlo + at(b.khi) * whi;
    };
    const auto density = [&](int m) {
        return mixtureDensity(Y1, g.TabRho1[m], Y2, g.TabRho2[m], Y3, g.TabRho3[m]);
    };
    a[kAxisDensity] = (density(b.klo) * wlo + density(b.khi) * whi) *
                      (v.PressionReference / Vortrun::kStartReferencePressure);
    a[kAxisViscosity] = mix(g.TabMu1, g.TabMu2, g.TabMu3);
    a[kAxisConductivity] = mix(g.TabLambda1, g.TabLambda2, g.TabLambda3);
    a[kAxisIntegralConductivity] = mix(g.TabLambdaInt1, g.TabLambdaInt2, g.TabLambdaInt3);
    a[kAxisMassFlux] = a[kAxisDensity] * a[kAxisVelocity];
    a[kAxisPrandtl] =
        a[kAxisConductivity] != 0.0 ? a[kAxisViscosity] * a[kAxisSpecificHeat] / a[kAxisConductivity] : 0.0;
}

void noteAxis(Vortrun& v) {
    const std::size_t start = v.axisSinceKept.size();
    v.axisSinceKept.resize(start + kAxisRecordLength);
    double* const r = v.axisSinceKept.data() + start;
    axisRecord(v, r);
    if (v.NumStation <= 1 || v.axisMaximums.size() != static_cast<std::size_t>(kWatchedAxisCount))
        v.axisMaximums.assign(kWatchedAxisCount, 0.0);
    for (int q = 0; q < kWatchedAxisCount; ++q)
        v.axisMaximums[q] = std::max(v.axisMaximums[q], std::abs(r[1 + q]));
}

bool axisLeavesLine(const Vortrun& v) {
    // The line from the last kept station (the second record) to this one (the last) against every
    // station computed between them.
    const std::size_t records = v.axisSinceKept.size() / kAxisRecordLength - 1;
    if (records < 3) return false;
    const double* const k = v.axisSinceKept.data() + kAxisRecordLength;
    const double* const c = k + (records - 1) * kAxisRecordLength;
    const double length = c[0] - k[0];
    if (!(length > 0.0)) return false;
    double tolerance[kWatchedAxisCount];
    for (int q = 0; q < kWatchedAxisCount; ++q)
        tolerance[q] = v.storeAxisFraction * 0.01 * v.axisMaximums[q];
    // Mass fractions are fractions of one, whatever the largest met so far.
    for (const int q : {kAxisFuel, kAxisAtmosphere, kAxisProduct})
        tolerance[q] = std::max(tolerance[q], v.storeAxisFraction * 0.01);
    for (std::size_t m = 1; m + 1 < records; ++m) {
        const double* const r = k + m * kAxisRecordLength;
        const double t = (r[0] - k[0]) / length;
        for (int q = 1; q <= kWatchedAxisCount; ++q) {
            const double onLine = k[q] + (c[q] - k[q]) * t;
            if (std::abs(onLine - r[q]) > std::max(v.storeAxisFraction * std::abs(r[q]), tolerance[q - 1]))
                return true;
        }
    }
    return false;
}

// Where the flow chokes, that the gas reaches the speed of sound there (the layer that reaches it
// may be cold: the flame need not be the cause), what to change and what is kept.
std::string chokeMessage(bool burner, bool nothingPassed, double xChoke) {
    const std::string change =
        burner ? "Choose a wider burner or lower flows." : "Choose a wider nozzle or a lower gas flow.";
    if (nothingPassed)
        return std::string("Target not reached: ") +
               (burner ? "the burner's duct cannot pass these flows"
                       : "the nozzle cannot pass this gas flow") +
               " at all: the gas reaches the speed of sound as it enters.\n" + change +
               " The previous results are kept.";
    return std::string("Target not reached: the flow chokes in ") +
           (burner ? "the burner's duct" : "the nozzle") + " at x = " + ui::Format(xChoke * 1000.0, "0.0") +
           " mm. The gas reaches the speed of sound there and " + (burner ? "the duct" : "the nozzle") +
           " cannot pass it.\n" + change + " The jet is kept up to that point.";
}

void keepBeforeTableStep(Vortrun& v) {
    // The specific heat is constant over each interval of the tables, so that it steps where the
    // axis temperature crosses a row: the station before the step is kept when the next step is
    // foreseen (linearly from the last one) to cross a row, and the station after it then too.
    if (v.storeEveryStation || v.NumStation <= Vortrun::kStartUpStations) return;
    const std::size_t records = v.axisSinceKept.size() / kAxisRecordLength;
    if (records < 2) return;
    const double* const c = v.axisSinceKept.data() + (records - 1) * kAxisRecordLength;
    const double* const p = c - kAxisRecordLength;
    if (!(c[0] > p[0])) return;
    const double T = c[1 + kAxisTemperature];
    // Foreseen over twice the next step, for the temperature's curvature.
    const double foreseen = T + (T - p[1 + kAxisTemperature]) * 2.0 * (v.XStation - c[0]) / (c[0] - p[0]);
    const auto& g = v.TablesGaz;
    const auto temperatureAt = [&g](int k) { return g.TabT[k]; };
    if (bracketOf(temperatureAt, g.NbPointsTable, T).klo ==
        bracketOf(temperatureAt, g.NbPointsTable, foreseen).klo)
        return;
    // Kept as a station that lies on no cut: stationOnCut already tells of the next one.
    v.expectedJump = true;
    if (v.currentStationKept) return;
    const bool onCut = v.stationOnCut;
    v.stationOnCut = false;
    v.keepStation();
    v.stationOnCut = onCut;
}

} // namespace

void Vortrun::noteNegativeDensity() {
    if (!negativeDensityAt) negativeDensityAt = XStationCourante;
}

std::string breakdownMessage(bool stopped, std::optional<double> negativeDensityAt, double xStop) {
    const auto mm = [](double x) { return ui::Format(x * 1000.0, "0.0") + " mm"; };
    std::string said;
    if (stopped)
        said = "The computation stops at x = " + mm(xStop) +
               ": the gas's axial mass flux is no longer "
               "positive there" +
               (negativeDensityAt ? ", its density having turned negative from x = " + mm(*negativeDensityAt)
                                  : std::string()) +
               ". The jet is kept up to that point.";
    else
        said = "The gas's density turned negative at x = " + mm(negativeDensityAt.value_or(xStop)) +
               " during the computation: the jet from there on may be wrong.";
    return said + "\nThe march cannot compute this jet soundly: change the flows, the nozzle or burner, or "
                  "the turbulence model, and compute again.";
}

Vortrun::JetRunOutcome Vortrun::CalculJet() {
    // Taken before the march moves any input: the set-up as the user and the gun file gave it.
    JetSetUp setUp = jetSetUp(torchTab, jetKindTab, ReglagesTorche, ConfigSolveur, ConditionsEntree,
                              GeometrieTuyere, DistanceTir);
    JetGasAndNozzle gasAndNozzle{TablesGaz, GeometrieTuyere, FrontieresSegments};
    const RunLocalInputs runInputs(*this);
    LastRunOnAbandon lastRun(*this);
    const RisingTablesOfRun runTables(*this);
    negativeDensityAt.reset();

    ArretMarche = kFalse;
    XStationCourante = 0.0;
    keptStations = 0;
    storeSlot = 0;
    stationOnCut = false;
    lastKeptOnCut = false;
    axisSinceKept.clear();
    expectedJump = false;
    storeFull = false;
    ductChoked = false;
    lastSoundStation.held = false;
    bool stepBoundReached = false;
    DimensionneTableaux();
    PresetFrontieres();
    GrilleOmega();
    InitialiseCalcul();
    ProfilsInitiaux();
    PassageInitial = kTrue;

    for (;;) {
        // A message shown during the march may have left them in use again.
        ui::clearUpperVectorHalves();
        if (stationStarting) stationStarting();
        if (ConfigSolveur.ChimieInerte == kFalse && (NumStation < 1 || XStationCourante < ignitionLength()))
            SepareCombustion();
        ProprietesEnthalpie();
        FrontiereInterne();
        TermesElectromagnetiques();
        ChampsDerives();
        if (TypeFrontiereE != CodeLibre) PressionConfinee();
        if (ductChoked) {
            endOnLastSoundStation();
            break;
        }

        chooseStationSlot();
        if (PassageInitial != kFalse) {
            PremierPassage();
            PassageInitial = kFalse;
        } else {
            BilanStation();
        }
        if (TypeFrontiereE != CodeLibre) holdSoundStation();
        // The store is full once a station had to take the last slot. A stop already decided keeps its
        // own code: a run that ends on the spray distance at the station limit has reached its target.
        if (storeFull && CodeArret == 0) CodeArret = 1;
        if (NumStation >= kMaxMarchSteps && CodeArret == 0) {
            CodeArret = 1;
            stepBoundReached = true;
        }
        switch (CodeArret) {
        case 1:
            ArretMarche = kTrue;
            if (stepBoundReached)
                ui::MsgBox("Target not reached: the march stopped after " + std::to_string(kMaxMarchSteps) +
                               " steps, at x = " + ui::CStr(XStationCourante) +
                               " m. Shorten the spray distance to compute this jet.",
                           ui::vbExclamation);
            else
                ui::MsgBox("Target not reached", ui::vbExclamation);
            break;
        case 2:
        case 3:
        case 4:
            ArretMarche = kTrue;
            break;
        case 5:
            ArretMarche = kTrue;
            ui::MsgBox(breakdownMessage(true, negativeDensityAt, XStationCourante), ui::vbExclamation);
            break;
        default:
            break;
        }
        if (ArretMarche != kFalse) break;

        PasEtArret();
        // No step forward can be taken (negative or zero step): the station just stored is the
        // last one.
        if (ArretMarche != kFalse) break;
        keepBeforeTableStep(*this);
        ConditionsLimites();
        GradientPression();
        AvanceStation();

        XStationCourante = XStation;
        PsiI = PsiI - PasX * DebitEntrainementI;
        PsiE = PsiE - DebitEntrainementE * PasX;
        EcartPsi = PsiE - PsiI;
        NumStation = static_cast<std::int16_t>(NumStation + 1);
    }

    // The last station computed is always kept, wherever the march stopped: the march has left it
    // as it was. A choked duct's last station is the last sound one, kept already.
    if (NumStation >= 1 && !currentStationKept && !ductChoked) keepStation();
    const int steps = NumStation;
    // A jet with no station beyond the first shows nothing and carries no particle: the previous
    // results are worth more.
    if (keptStations <= 1)
        ui::abandonOperation("The jet stops at the nozzle exit (x = " + ui::CStr(XStationCourante) +
                             " m): no station was computed beyond the first. The previous results are kept.");
    // A march that went on past a negative density says so once, at its end.
    if (negativeDensityAt && CodeArret != 5)
        ui::MsgBox(breakdownMessage(false, negativeDensityAt, XStationCourante), ui::vbExclamation);
    NumStation = static_cast<std::int16_t>(keptStations);
    PrepareResultats();
    results.computedFrom = std::move(setUp);
    results.gasAndNozzle = std::move(gasAndNozzle);
    lastRun.completed();
    return {CodeArret, NumStation, steps};
}

void Vortrun::holdSoundStation() {
    auto& h = lastSoundStation;
    h.held = NumStation >= 1 && !currentStationKept;
    if (!h.held) return;
    const std::size_t n = static_cast<std::size_t>(F.upper1() + 1) * static_cast<std::size_t>(F.upper2() + 1);
    h.F.assign(F.address(0, 0), F.address(0, 0) + n);
    h.radii.assign(RayonNoeuds.begin(), RayonNoeuds.end());
    h.viscosities.assign(ViscositeNoeuds.begin(), ViscositeNoeuds.end());
    h.x = XStationCourante;
    h.potential = stationPotential;
    h.pressure = PressionReference;
    h.enthalpyFlow = DebitEnthalpieStations[storeSlot];
    h.storeSlot = storeSlot;
    h.station = NumStation;
    h.onCut = stationOnCut;
}

void Vortrun::endOnLastSoundStation() {
    const double xChoke = XStationCourante;
    auto& h = lastSoundStation;
    if (h.held) {
        std::copy(h.F.begin(), h.F.end(), F.address(0, 0));
        RayonNoeuds.swap(h.radii);
        ViscositeNoeuds.swap(h.viscosities);
        XStationCourante = h.x;
        stationPotential = h.potential;
        PressionReference = h.pressure;
        storeSlot = h.storeSlot;
        NumStation = h.station;
        stationOnCut = h.onCut;
        DebitEnthalpieStations[storeSlot] = h.enthalpyFlow;
        keepStation();
        h.held = false;
    } else if (NumStation >= 1) {
        NumStation = static_cast<std::int16_t>(NumStation - 1);
    }
    CodeArret = 1;
    ArretMarche = kTrue;
    // A jet that chokes before its second station has nothing to show: its duct passes nothing of
    // the flows, the run is abandoned and the previous results stay.
    const bool nothingPassed = keptStations <= 1;
    const std::string message = chokeMessage(torchTab == 0, nothingPassed, xChoke);
    if (nothingPassed) ui::abandonOperation(message, ui::vbExclamation);
    ui::MsgBox(message, ui::vbExclamation);
}

void Vortrun::chooseStationSlot() {
    if (NumStation < 1) {
        storeSlot = 0;
        return;
    }
    currentStationKept = false;
    const int K = keptStations;
    storeSlot = K + 1;
    // A cut a sliver past a kept station that is no cut itself (nor one of the start-up's) takes
    // that station's room.
    if (!storeEveryStation && stationOnCut && !lastKeptOnCut && K > kStartUpStations &&
        XStationCourante - XStations[K] < 0.5 * (XStations[K] - XStations[K - 1])) {
        storeSlot = K;
        keptStations = K - 1;
    }
    // With no slot left, a station kept takes the last one, so that the store never holds more
    // than its bound and still ends on the last station computed; the march then stops.
    if (storeSlot > ConfigSolveur.NbStationsMax) storeSlot = K;
}

bool Vortrun::worthKeeping() const {
    if (storeEveryStation || NumStation <= kStartUpStations || stationOnCut) return true;
    // The first station of a new segment (past a duct's exit, where the wall gives way to the
    // surroundings) differs from the cut before it as no other step does.
    if (NumStation == StationChangementE + 1 || NumStation == StationChangementI + 1) return true;
    if (expectedJump) return true;
    const int K = keptStations;
    const int N = ConfigSolveur.NbPoints;
    const double sinceKept = XStationCourante - XStations[K];
    const double spacing =
        storeSpacingFraction * (XStations[K] + std::abs(GeometrieTuyere.HEX0 - GeometrieTuyere.HIN0));
    if (sinceKept >= spacing || axisLeavesLine(*this)) return true;
    if (sinceKept < 0.25 * spacing || sinceKept < 0.5 * (XStations[K] - XStations[K - 1])) return false;
    // The largest change of a node since the last kept station, against the section's largest value.
    const auto change = [&](int s) {
        const double* const kept = ChampStations.address(s, K, 0);
        double largestChange = 0.0, largestValue = 0.0;
        for (int j = 1; j <= N; ++j) {
            largestChange = std::max(largestChange, std::abs(F(s, j) - kept[j]));
            largestValue = std::max(largestValue, std::abs(kept[j]));
        }
        return largestChange > storeChangeFraction * largestValue;
    };
    return change(SlotVitesseAxiale) || change(SlotTemperature);
}

void Vortrun::keepStation() {
    // Only a station that found no slot of its own takes the last one again.
    if (storeSlot <= keptStations) storeFull = true;
    StockeStation();
    currentStationKept = true;
    keptStations = storeSlot;
    lastKeptOnCut = stationOnCut;
    // The axis is watched from this station on; the station computed before it stays first, for
    // the slope of the next steps.
    auto& a = axisSinceKept;
    if (a.size() >= static_cast<std::size_t>(2 * kAxisRecordLength)) {
        std::copy(a.end() - 2 * kAxisRecordLength, a.end(), a.begin());
        a.resize(2 * kAxisRecordLength);
    } else if (a.size() == static_cast<std::size_t>(kAxisRecordLength)) {
        a.insert(a.end(), a.begin(), a.end());
    }
}

void Vortrun::PremierPassage() {
    ControlePremiereStation();
    if (ArretMarche == kFalse) BilanStation();
}

void Vortrun::BilanStation() {
    BilansIntegraux();
    accumulateTransitTime();
    if (NumStation < 1) return;
    if (!storeEveryStation) noteAxis(*this);
    if (worthKeeping()) keepStation();
    expectedJump = false;
}

void Vortrun::accumulateTransitTime() {
    const int N = ConfigSolveur.NbPoints;
    // The time starts at the first station: the start-up's vanishing steps before it add none.
    if (NumStation <= 1) {
        transitTime.assign(static_cast<std::size_t>(N) + 1, 0.0);
    } else {
        // Each step at its own station's axial velocity; a still node adds no time.
        const double step = XStationCourante - xTransitTime;
        for (int n = 1; n <= N - 1; ++n) {
            const double u = F(SlotVitesseAxiale, n);
            const double dt = u != 0.0 ? step / u : 0.0;
            if (std::isfinite(dt)) transitTime[n] += dt;
        }
    }
    xTransitTime = XStationCourante;
}

void Vortrun::ControlePremiereStation() {
    ViscositeLaminaire();
    if (PressionReference <= 0.0) {
        ui::MsgBox("ERROR in computation", ui::vbCritical);
        ArretMarche = kTrue;
        return;
    }
    if (RapportCpCv <= 0.0) RapportCpCv = 1.4;
}

void Vortrun::BilansIntegraux() {
    const int N = ConfigSolveur.NbPoints;
    // Row by row: a slot's nodes lie side by side.
    for (const auto& [upstream, current] :
         {std::pair{SlotVitesseAmont, SlotVitesseAxiale}, std::pair{SlotEnthalpieAmont, SlotEnthalpie},
          std::pair{SlotRapportVitessesAmont, SlotRapportVitesses}, std::pair{SlotYIntAmont, SlotYInt},
          std::pair{SlotDensiteCourantAmont, SlotDensiteCourant}})
        if (N >= 1) std::copy_n(F.address(current, 1), N, F.address(upstream, 1));
    EcartPsiAmont = EcartPsi;

    // Flow of stagnation enthalpy without its chemical part, in excess of the surroundings'. The
    // slot already holds the kinetic energy: it is not added a second time.
    const double H = ConfigSolveur.EnthalpieReaction;
    double I = 0.0;
    for (int J = 2; J <= NbPointsMoins1; ++J)
        I += (F(SlotEnthalpie, J) - H * F(SlotCombustible, J)) * LargeurCellules[J];
    I = I * EcartPsi;
    I = I - EnthalpieFlux4 * PsiE + EnthalpieFlux1 * PsiI;
    if (NbPointsMoins1 >= 2) {
        ensureStationCapacity(storeSlot);
        DebitEnthalpieStations[storeSlot] = ui::kTwoPiTo14Places * I;
    }
}

void Vortrun::StockeStation() {
    const auto& g = TablesGaz;
    const int N = ConfigSolveur.NbPoints;
    const int n = g.NbPointsTable;
    requireTableRows(n, {&g.TabT, &g.TabRho1, &g.TabRho2, &g.TabRho3, &g.TabMu1, &g.TabMu2, &g.TabMu3,
                         &g.TabLambda1, &g.TabLambda2, &g.TabLambda3, &g.TabLambdaInt1, &g.TabLambdaInt2,
                         &g.TabLambdaInt3});

    ensureStationCapacity(storeSlot);
    const int i = storeSlot;
    XStations[i] = XStationCourante;
    PotentielStations[i] = stationPotential;
    stationPressures[i] = PressionReference;
    const auto temperatureAt = [&g](int k) { return g.TabT[k]; };
    // Where the temperatures never decrease, each search starts from the node's row of its last look-up.
    const bool rising = temperaturesRising();
    const auto& rows = nodeTableRowsFor(N);
    const NodeLookUp* const memo = nodeLookUpsFor(N);
    // The tables' gas is at the pressure the march starts from; the layer's at its own.
    const double pressureFactor = PressionReference / kStartReferencePressure;
    // The last guard of the results: every value stored must be a finite number. Checked as it is
    // stored, branch-free, so that the check costs the march next to nothing.
    const auto finite = [](double x) { return std::abs(x) <= std::numeric_limits<double>::max(); };
    bool allFinite = finite(XStations[i]) & finite(DebitEnthalpieStations[i]) & finite(PotentielStations[i]);
    // Over whole rows the check is made on the bits, in integers, where it vectorises: a value is no
    // finite number when its exponent bits are all set, and adding one to them then carries into
    // the sign bit of the sum.
    std::uint64_t notFinite = 0;
    const auto exponentCarry = [](double x) {
        constexpr std::uint64_t kExponent = 0x7ff0000000000000ULL;
        constexpr std::uint64_t kExponentOne = 0x0010000000000000ULL;
        return (std::bit_cast<std::uint64_t>(x) & kExponent) + kExponentOne;
    };
    // Slot by slot: a slot's nodes lie side by side both in F and in the store. Every slot is
    // checked, those the store keeps and those that stay with the march.
    for (int s = 1; s <= NbSlots; ++s) {
        const double* const from = F.address(s, 0);
        if (StoredSlots::keeps(s)) {
            double* const to = ChampStations.address(s, i, 0);
            for (int j = 1; j <= N; ++j) {
                to[j] = from[j];
                notFinite |= exponentCarry(from[j]);
            }
        } else {
            for (int j = 1; j <= N; ++j)
                notFinite |= exponentCarry(from[j]);
        }
    }
    // The slot the march leaves free keeps the transit time, summed over every step computed.
    if (transitTime.size() > static_cast<std::size_t>(N)) {
        double* const transit = ChampStations.address(kSlotTransitTime, i, 0);
        const double* const from = transitTime.data();
        for (int j = 1; j <= N; ++j) {
            transit[j] = from[j];
            notFinite |= exponentCarry(from[j]);
        }
    }
    allFinite &= (notFinite >> 63) == 0;
    double* const radii = YStations.address(i, 0);
    double* const turbulentViscosities = ViscositeTurbStations.address(i, 0);
    double* const integralConductivities = ConductiviteIntStations.address(i, 0);
    double* const densities = MasseVolStations.address(i, 0);
    double* const viscosities = ViscositeStations.address(i, 0);
    double* const conductivities = ConductiviteStations.address(i, 0);
    for (int j = 1; j <= N; ++j) {
        radii[j] = RayonNoeuds[j];
        turbulentViscosities[j] = ViscositeNoeuds[j];
        allFinite &= finite(RayonNoeuds[j]) & finite(ViscositeNoeuds[j]);

        const double T = F(SlotTemperature, j);
        const double Y1 = F(SlotCombustible, j);
        const double Y2 = F(SlotAtmosphere, j);
        const double Y3 = F(SlotProduit, j);
        // The node's look-up of the step where its temperature is still the one looked up (the
        // same quotients over the same width), and its density too where its fractions are.
        const bool sameT = memo && sameBits(memo[j].T, T);
        const bool sameMixture =
            sameT && sameBits(memo[j].y1, Y1) && sameBits(memo[j].y2, Y2) && sameBits(memo[j].y3, Y3);
        Bracket b;
        double wlo = 0.0, whi = 0.0;
        if (sameT) {
            b = memo[j].b;
            wlo = memo[j].wlo;
            whi = memo[j].whi;
        } else {
            b = rising ? bracketNear(temperatureAt, n, T, rows[j]) : bracketOf(temperatureAt, n, T);
            const double dT = g.TabT[b.khi] - g.TabT[b.klo];
            if (dT == 0.0) abandonBadTable();
            wlo = (g.TabT[b.khi] - T) / dT;
            whi = (T - g.TabT[b.klo]) / dT;
        }
        const auto mix = [&](const std::vector<double>& p1, const std::vector<double>& p2,
                             const std::vector<double>& p3) {
            const auto at = [&](int m) { return p1[m] * Y1 + p2[m] * Y2 + p3[m] * Y3; };
            return at(b.klo) * wlo + at(b.khi) * whi;
        };
        integralConductivities[j] = mix(g.TabLambdaInt1, g.TabLambdaInt2, g.TabLambdaInt3);
        allFinite &= finite(integralConductivities[j]);
        // The march's own mixture rule (specific volumes add), so that the stored mass flux is the
        // one marched.
        const auto density = [&](int m) {
            return mixtureDensity(Y1, g.TabRho1[m], Y2, g.TabRho2[m], Y3, g.TabRho3[m]);
        };
        // The step's sum has its terms the other way round: the same sum, in any order of two.
        densities[j] = (sameMixture ? memo[j].tableDensity : density(b.klo) * wlo + density(b.khi) * whi) *
                       pressureFactor;
        viscosities[j] = mix(g.TabMu1, g.TabMu2, g.TabMu3);
        conductivities[j] = mix(g.TabLambda1, g.TabLambda2, g.TabLambda3);
        allFinite &= finite(densities[j]) & finite(viscosities[j]) & finite(conductivities[j]);
    }
    // A value that is no finite number ends the run here, and the previous results stay.
    if (!allFinite)
        ui::abandonOperation("Computation abandoned at station " + std::to_string(NumStation) +
                             " (x = " + ui::CStr(XStationCourante) +
                             " m): the jet's values are no longer numbers. The previous results are kept.");
}

void Vortrun::ensureStationCapacity(int station) {
    const int current = static_cast<int>(XStations.size()) - 1;
    if (station <= current) return;
    // Grown first into the room left in its block, which costs no copy, then by half as much again,
    // so that a long run copies its store only a few times and a short one holds little unused room.
    const int limit = ConfigSolveur.NbStationsMax;
    const int room = ChampStations.upper2InBlock();
    int bound = std::max(station, std::min(limit, room > current ? room : current + current / 2 + 1));
    // The run may keep more stations than the check before it foresaw: beyond its block the store
    // grows only as far as the machine can hold it with the cube built from it; a run that needs
    // more is abandoned as one the machine cannot give the memory, and the last results stay.
    if (bound > room) {
        const int N = ConfigSolveur.NbPoints;
        const double fixed = estimatedRunBytes(N, 0);
        const double perStation = estimatedRunBytes(N, 1) - fixed;
        const double fits = std::floor((memoryLimit() - fixed) / perStation);
        if (fits < bound) bound = static_cast<int>(std::max(fits, -1.0));
        if (bound < station) ui::abandonOperation(kOutOfMemory);
    }
    try {
        resizeStationStore(bound);
    } catch (const std::bad_alloc&) {
        ui::abandonOperation(kOutOfMemory);
    }
}

void Vortrun::resizeStationStore(int bound) {
    for (auto* a : {&XStations, &DebitEnthalpieStations, &PotentielStations, &stationPressures})
        a->resize(static_cast<std::size_t>(bound) + 1, 0.0);
    ChampStations.redimUpper2(bound);
}

} // namespace jet
