#pragma once
// The jet solver's state: module `vortrun`, one object alive as long as the program (`jet::vortrun`).
//
// The solver is one class whose member procedures are spread over several .cpp files (one per
// concern: defaults and sizing, table look-up, properties, ...). Its procedures take no
// arguments and talk through this shared state; as members they read it by its own names
// (F(SlotEnthalpie, J), PasX, ConfigSolveur.NbPoints) exactly as the algorithms are written, and
// a test can build a solver of its own on its own records and gas tables.

#include "jet/Arrays.h"
#include "jet/GasTables.h"
#include "jet/JetInputs.h"
#include "jet/ResultsCube.h"
#include "jet/TableLookup.h"
#include "jet/VariableSlots.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace jet {

// The station store's block: the slot values ChampStations(slot, station 0..L, node 0..N) of the
// slots that the results are built from (and slot 0, unused as in F), then the gas properties of
// each kept station (StationPlane), each a plane of stations, all in one block. The march's other
// slots (the upstream copies, the turbulence's k, the stream-line slots, ...) stay with the march:
// they would take half the store and the results never read them. One block rather than one per
// plane: each plane alone is too small for huge pages, and a first run would pay a fault for every
// small page of them.
class StoredSlots {
  public:
    // Planes of the gas properties, after the slots'.
    enum GasPlane {
        kYPlane,
        kViscosityPlane,
        kTurbulentViscosityPlane,
        kDensityPlane,
        kConductivityPlane,
        kIntegralConductivityPlane,
        kGasPlaneCount
    };

    // Whether slot s is kept.
    static constexpr bool keeps(int s) { return s >= 0 && s < kSlots && kPlaneOfSlot[s] >= 0; }

    double& operator()(int s, int i, int n) { return planes_(planeOf(s), i, n); }
    double operator()(int s, int i, int n) const { return planes_(planeOf(s), i, n); }
    const double* address(int s, int i, int n) const { return planes_.address(planeOf(s), i, n); }
    double* address(int s, int i, int n) { return planes_.address(planeOf(s), i, n); }
    // Element (i, n) of gas plane g.
    const double* gasAddress(int g, int i, int n) const { return planes_.address(kSlotPlaneCount + g, i, n); }
    double* gasAddress(int g, int i, int n) { return planes_.address(kSlotPlaneCount + g, i, n); }

    // Upper bounds as Array3D has them, the first one that of the slots.
    int upper1() const { return planes_.upper1() < 0 ? -1 : NumerosVariables::NbSlots; }
    int upper2() const { return planes_.upper2(); }
    int upper3() const { return planes_.upper3(); }

    // As Array3D's, for slots 0..upper1 (upper1 is NbSlots) and the gas planes.
    void redimReusingBlock(int upper1, int upper2, int upper3) {
        planes_.redimReusingBlock(planesFor(upper1), upper2, upper3);
    }
    void redimUpper2(int upper2) { planes_.redimUpper2(upper2); }
    int upper2InBlock() const { return planes_.upper2InBlock(); }
    int upper2InBlock(int upper1, int upper3) const {
        return planes_.upper2InBlock(planesFor(upper1), upper3);
    }
    bool keepsBlock(int upper1, int upper2, int upper3) const {
        return planes_.keepsBlock(planesFor(upper1), upper2, upper3);
    }

  private:
    static constexpr int kSlots = NumerosVariables::NbSlots + 1;
    // Plane of each slot; -1: not kept. Of the second turbulence variable the results read only the
    // outer node.
    static constexpr std::array<std::int8_t, kSlots> kPlaneOfSlot = [] {
        using V = NumerosVariables;
        std::array<std::int8_t, kSlots> p{};
        p.fill(-1);
        std::int8_t k = 0;
        for (const int s : {0, +V::SlotVitesseAxiale, +V::SlotEnthalpie, +V::SlotCombustible,
                            +V::SlotTurbulence2, +V::SlotAtmosphere, +V::SlotTemperature, +V::SlotProduit,
                            +V::SlotVitesseRadiale, +V::SlotDensiteCourant, +V::SlotPression,
                            +V::SlotRapportVitesses, +V::SlotLibre1, +V::SlotChaleurSpecifique})
            p[static_cast<std::size_t>(s)] = k++;
        return p;
    }();
    static constexpr int kSlotPlaneCount = [] {
        int n = 0;
        for (const auto k : kPlaneOfSlot)
            n += k >= 0;
        return n;
    }();
    static int planeOf(int s) {
        assert(keeps(s));
        return kPlaneOfSlot[static_cast<std::size_t>(s)];
    }
    static int planesFor(int upper1) { return upper1 < 0 ? -1 : kSlotPlaneCount + kGasPlaneCount - 1; }

    Array3D planes_;
};

// One gas plane of the station store, (station 0..L, node 0..N), addressed as an Array2D.
class StationPlane {
  public:
    StationPlane(StoredSlots& store, StoredSlots::GasPlane plane) : store_(store), plane_(plane) {}
    StationPlane(const StationPlane&) = delete;
    StationPlane& operator=(const StationPlane&) = delete;

    double& operator()(int i, int n) { return *store_.gasAddress(plane_, i, n); }
    double operator()(int i, int n) const { return *store_.gasAddress(plane_, i, n); }
    const double* address(int i, int n) const { return store_.gasAddress(plane_, i, n); }
    double* address(int i, int n) { return store_.gasAddress(plane_, i, n); }
    int upper1() const { return store_.upper2(); }
    int upper2() const { return store_.upper3(); }

  private:
    StoredSlots& store_;
    const StoredSlots::GasPlane plane_;
};

class Vortrun : public NumerosVariables {
  public:
    // Bound to the program's one set of jet inputs and gas tables.
    Vortrun();
    // Bound to other records (tests).
    Vortrun(jet::ReglagesTorcheRecord& torchSettings, jet::ConfigSolveurRecord& solverConfig,
            jet::ConditionsEntreeRecord& inletConditions, jet::GeometrieTuyereRecord& nozzleGeometry,
            jet::FrontieresSegmentsRecord& boundarySegments, double& sprayDistance,
            TablesGazRecord& gasTables);
    Vortrun(const Vortrun&) = delete;
    Vortrun& operator=(const Vortrun&) = delete;

    // ---- Procedures ------------------------------------------------------------------------

    // Solver defaults of the jet inputs, model constants, fixed and segment tables;
    // XStationCourante = 0. Run at every load of the torch window, before InitDefautsJet.
    void DonneesDefautJet();
    // Turbulence, grid and symmetry defaults, right after DonneesDefautJet.
    void InitDefautsJet();
    // Re-creates every working array zero-filled with the sizes of this moment, but for the station
    // store's block (ChampStations and its gas planes), which it keeps from run to run: an
    // element that the run has not stored holds what an earlier run left there (zero in a new
    // block). Sizes outside what the march can use (jet::checkSolverSizes), a run that may need
    // more memory than the machine can give (estimatedRunBytes of plannedStoreStations against
    // memoryLimit), or too little memory, show a message and abandon the computation
    // (ui::OperationAbandoned) before anything is sized.
    void DimensionneTableaux();
    // The most memory (bytes) that a run of `points` nodes per section storing `stations` stations
    // holds at once: the station store with the results cube built from it at the end, and the
    // working arrays.
    static double estimatedRunBytes(int points, int stations);
    // The stations a run to the spray distance is expected to keep (station 0 included), from the
    // store's own rule: the start-up's stations, the cuts the march lands on, and one station per
    // storeSpacingFraction of the distance from the jet's virtual origin, which that spacing makes
    // grow by the same fraction from one kept station to the next. A run keeping every station
    // may take one per largest step. The march grows the store if the run keeps more.
    double expectedStoredStations() const;
    // The upper station index of a store sized for this run: the stations expected and a margin,
    // within NbStationsMax.
    int plannedStoreStations() const;
    // Bytes a run may take: half the machine's physical memory.
    double memoryLimit() const;
    // Bytes of physical memory of the machine; 0: as the system reports it (tests give their own).
    double physicalMemoryBytes = 0.0;

    // The solver's table look-up: bisection on the increasing abscissas xa(1..n), then linear
    // interpolation: y the value at x and dy the slope of the interval found; outside the table
    // the first or last interval is extended. Equal abscissas around x (or a table of fewer than
    // two points) show "bad xa input in splint" and abandon the computation.
    static void splint(const std::vector<double>& xa, const std::vector<double>& ya, int n, double x,
                       double& y, double& dy);
    // Resets the inner boundary's slope PenteFrontiereI; returns 0 (x is not used).
    double RazVariable(double x);

    // Atmosphere and product fractions, temperature, specific heat, density and electrical
    // conductivity of every node from its enthalpy and composition; advances the layer pressure.
    // A negative density is noted (noteNegativeDensity).
    void ProprietesEnthalpie();
    // Molecular viscosity of every node from the gas tables at its temperature and composition.
    void ViscositeLaminaire();
    // The look-ups read rows 1..n of every table: a table set that is not loaded (n < 2), or with a
    // row shorter than its count, abandons with the table look-up's message.
    static void requireTableRows(int n, std::initializer_list<const std::vector<double>*> rows);
    // The table row (interval klo of the gas tables) where each node's temperature was last found,
    // from which the next searches of that node start; a hint only, so any value is safe.
    std::vector<int> nodeTableRows;
    // nodeTableRows with room for nodes 1..N.
    std::vector<int>& nodeTableRowsFor(int N);
    // Each node's temperature look-up as ProprietesEnthalpie last made it in the run in progress:
    // the interval, its weights, and the mixture's density there before the pressure factor with
    // the fractions it was mixed from. The look-ups of the step at the same temperature (the
    // laminar viscosity, the station stored) take them again rather than search and divide anew;
    // a node whose temperature or fractions changed since is looked up again. Nodes 1..N; empty
    // outside a run, since the tables may change between runs.
    struct NodeLookUp {
        double T = 0.0;
        double wlo = 0.0, whi = 0.0;
        double y1 = 0.0, y2 = 0.0, y3 = 0.0;
        double tableDensity = 0.0;
        Bracket b;
    };
    std::vector<NodeLookUp> nodeLookUps;
    // nodeLookUps with room for nodes 1..N.
    NodeLookUp* lookUpsFor(int N);
    // nodeLookUps when ProprietesEnthalpie has filled them for nodes 1..N in this run, else nullptr.
    const NodeLookUp* nodeLookUpsFor(int N) const {
        return nodeLookUps.size() > static_cast<std::size_t>(N) ? nodeLookUps.data() : nullptr;
    }
    // Whether the gas tables' temperatures, and their three enthalpy rows, never decrease
    // (mixableRisingRow), so that a look-up may start from a node's last row. The tables do not
    // change while a run marches: CalculJet checks them once for the run (risingTables); outside
    // a run every call checks them.
    bool temperaturesRising() const;
    bool enthalpiesRising() const;
    struct RisingTables {
        bool checkedForRun = false; // set for the run in progress
        bool temperatures = false;
        bool enthalpies = false;
    };
    RisingTables risingTables;
    // Shown when the working arrays or the results cube cannot be had.
    static constexpr const char* kOutOfMemory =
        "Not enough memory to compute this jet: reduce Points Number per section or Max Iterations.";

    // ---- Omega grid, start of run, boundary streams and conditions (MarchSetup*.cpp) ----------
    // Omega of every node by the grid law (the power law; the other laws keep omegas given in
    // OmegaNoeuds, and take the power law when none are), then PoidsGrille.
    void GrilleOmega();
    // Cell widths, node spacings and face omegas from OmegaNoeuds; the three boundary spacings.
    void PoidsGrille();
    // Axial velocity range of the current station; stamps StationEcartVitesse = NumStation.
    void EcartVitesse();
    // Resets the marching state before the first station (codes, segments, counters, steps, node
    // arrays) and sets the run's own copies of the inputs that a run may change.
    void PresetFrontieres();
    // Derived constants, stream densities, flows and enthalpies, the grid fitted to the interface
    // of streams 2 and 3, and the initial profiles of slots 1 to 4.
    void InitialiseCalcul();
    // Boundary streams 1 and 4, the stream-function range and the sections; ends with
    // ConditionsLimites.
    void ProfilsInitiaux();
    // Boundary values and condition kinds of both boundaries for the next step.
    void ConditionsLimites();
    // k-epsilon and k-omega start: the second turbulence variable of nodes 1..N such that the
    // model's turbulent viscosity equals the mixing-length viscosity, from k, LongueurMelange,
    // GradientVitesse, the density and U as they stand. To be called where the start values of k
    // are set (stations 0 to 2), in place of the start from the velocity gradient alone.
    void dissipationFromMixingLength();
    // Static enthalpy (J/kg) and density (kg/m3) of the mixture of the three gas slots with fuel
    // fraction yF and oxidant fraction yO (gas 3 the rest) at temperature T (K), from the gas
    // tables; outside the tables the end interval is extended. cp receives dh/dT there (J/(kg K)).
    // Tables not loaded abandon with the table look-up's message.
    double tableMixtureEnthalpy(double T, double yF, double yO, double* cp = nullptr) const;
    double tableMixtureDensity(double T, double yF, double yO) const;

    // Torch-kind tab of the torch window (SSTabFP) for this run: 0 combustion flame, otherwise
    // plasma gun. Whoever starts a run sets it from the window.
    std::int16_t torchTab = 1;

    // The run's own copies of inputs that a run changes, so that the saved inputs stay as the
    // user and the gun files set them and every run starts from the same state. The march reads
    // these, not the input records.
    Flag VitesseFigee = kFalse;      // momentum not solved: the input's flag, forced by point symmetry
    double DecalageXInterne = 0.0;   // m, x offsets of the wall profiles (0.25 for a radial jet)
    double DecalageXExterne = 0.0;   // m
    double XOrigineVitesseExt = 0.0; // m, origin of the external-velocity law
    double TempFlux1 = 0.0;          // K, stream 1 (the plasma gun's takes stream 2's temperature)
    // The layer's pressure at the start of every run (Pa, 1.1 atmospheres), and the value from which
    // SigmaEpsilon is derived at every run; also the defaults of PressionReference and SigmaEpsilon.
    static constexpr double kStartReferencePressure = 111457.5;
    static constexpr double kStartSigmaEpsilon = 1.314;

    // Omega grid.
    double EcartBordE = 0.0;     // 1 - omega of node N - 1
    double DemiEcartBordI = 0.0; // half the spacing of nodes 2 and 3
    double DemiEcartBordE = 0.0; // half the spacing of nodes N - 2 and N - 1
    double OmegaInterface = 0.0; // omega where stream 2 meets stream 3
    std::int16_t NoeudInterface = 0;
    double FacteurOmegaInterface = 0.0;

    // Velocity range of the station (m/s).
    double VitesseMax = 0.0, VitesseMin = 0.0, DeltaVitesse = 0.0, DemiDeltaVitesse = 0.0;

    // Constants derived at the start of a run.
    double SinAlpha = 0.0, DemiCosAlpha = 0.0, XSinAlpha = 0.0; // XSinAlpha in m
    double InvMasseMolaireMelange = 0.0;                        // mol/g
    double RapportCpCv = 0.0;
    double CMuQuart = 0.0, ConstanteTurb = 0.0, CMu = 0.0, ConstanteTurbKappa = 0.0;
    double C2Epsilon = 0.0, C1Epsilon = 0.0, C2Omega = 0.0, C1Omega = 0.0;

    // Inlet streams of the run (1 inside the inner boundary, 2 and 3 the exit flow, 4 outside):
    // stagnation enthalpies with the chemical part (J/kg), conserved scalars, densities (kg/m3)
    // and mass flows (kg/s per unit width in plane symmetry, per radian otherwise).
    double EnthalpieFlux1 = 0.0, EnthalpieFlux2 = 0.0, EnthalpieFlux3 = 0.0, EnthalpieFlux4 = 0.0;
    double PhiFlux1 = 0.0, PhiFlux2 = 0.0, PhiFlux3 = 0.0, PhiFlux4 = 0.0;
    double RhoFlux1 = 0.0, RhoFlux2 = 0.0, RhoFlux3 = 0.0;
    double DebitMasseFlux1 = 0.0, DebitMasseFlux2 = 0.0, DebitMasseFlux3 = 0.0;

    // Boundaries (also read and written by the step size, the step advance, the cross-stream grid
    // and the exchange coefficients).
    double VitesseExterieure = 0.0;  // m/s, external stream at the next station
    double PositionFrontiereI = 0.0; // m, inner boundary from the symmetry line
    double PositionParoiI = 0.0;     // m, inner wall (0 when not a wall)
    double PositionParoiE = 0.0;     // m, external wall at the next station
    double SectionConduite = 0.0;    // section between the walls (per radian in axial symmetry)
    double SectionCouche = 0.0;      // section of the layer (per radian in axial symmetry)
    double CisaillementI = 0.0, CisaillementE = 0.0; // wall shear terms
    double Lambda = 0.0;                             // mixing-length constant in use

    // ---- Cross-stream grid, exchange coefficients, wall functions, sources (MarchPhysics*.cpp) --
    // Places the inner boundary (PositionFrontiereI, RayonNoeuds(1)) from its stream function,
    // then builds the station's grid with GrilleY.
    void FrontiereInterne();
    // Distances y, radii r, cell weights and inverse node distances of the station from the omega
    // grid and the mass flux of every node; stop code 5 where that flux is not positive.
    void GrilleY();
    // Confined flow: moves the station's pressure, velocities and densities so that the layer fills
    // the duct (SectionConduite), then rebuilds the grid; notes a negative density.
    void PressionConfinee();
    // For slot CompteurK. Velocity: effective viscosity of every node by the turbulence model (and
    // the start values of k and the second variable at stations 0 to 2), then the momentum source.
    // Other slots: face exchange coefficients (EtatCoefEchange), then SourceConstante,
    // SourceLineaire and ModeSource.
    void CoefficientsEchange();
    // Wall function of slot CompteurK at the wall node NoeudFrontiere (1 or N): ConductanceParoi and
    // FacteurParoi. The velocity call of a wall must precede the scalar calls of the same step.
    void LoisDeParoi();
    // With the velocity frozen (not solved), the near-wall flow of each wall at this station, which
    // the scalar calls of LoisDeParoi rest on; the velocity and the wall shear stay as they are.
    void frozenVelocityWallFlow();

    // Steps of the procedures above.
    double layerSection() const; // section taken by the layer as the grid stands
    void velocityExchange();
    void standardMixingLength();
    void nikuradseMixingLength();
    void uniformMixingLength();
    void wallDampedMixingLength();
    void startTurbulence();
    void addMixingLengthViscosity();
    void addTurbulentViscosity();
    void momentumSource();
    void scalarSource(double invPrandtl);
    void noSource();
    void enthalpySource(double invPrandtl);
    void fuelSource();
    void turbulenceEnergySource();
    void secondTurbulenceSource();
    void velocityWallFunction(int side, int J1, double wallOmega);
    void scalarWallFunction(int side);

    // Cross-stream grid.
    double EcartParoiI = 0.0;    // m, y(2)
    double EcartParoiE = 0.0;    // m, y(N) - y(N-1)
    double EcartSection = 0.0;   // SectionConduite / SectionCouche - 1
    double DeriveeSection = 0.0; // change of SectionCouche per unit pressure rise
    double BornePression = 0.0;  // Pa, bound of the pressure change

    // Exchange coefficients and sources, for the step advance.
    std::int16_t ModeSource = 3;              // 1 SU and SP, 2 SU only, 3 no source
    std::int16_t SourceQuantiteMouvement = 0; // 1 when the momentum equation has the source SU
    std::int16_t EtatCoefEchange = 2;         // 1 face coefficients kept, 2 rebuilt in this call
    double InvPrandtlPrecedent = 1.0;         // reciprocal Prandtl number of CoefEchangeFaces
    std::array<double, 7> BornesZones{};      // m, limits 1..6 of up to three turbulent zones

    // Wall functions: inputs, results and the memory of each side (1 inner, 2 external) that the
    // velocity call leaves for the scalar calls.
    std::int16_t NoeudFrontiere = 0; // 1 inner wall, N external wall
    std::int16_t CoteFrontiere = 0;  // 1 inner, 2 external
    std::int16_t NoeudVoisin1 = 0;   // first interior node next to the wall
    double ConductanceParoi = 0.0;   // wall transfer coefficient (Stanton number x rho U r)
    double FacteurParoi = 0.0;       // velocity profile factor, or the enthalpy's kinetic term
    double RacineFrottement = 0.0;   // S of the logarithmic law
    std::array<double, 3> StantonCote{}, FluxMasseRayonCote{}, VitesseVoisinCote{}, InjectionParoiCote{},
        InjectionReynoldsCote{}, ReynoldsParoiCote{};

    // ---- Step advance, step size and stop tests, combustion and entrainment (MarchAdvance*.cpp) -
    // One implicit step of every solved slot over PasX: the axial velocity first (unless
    // VitesseFigee), then slots 2..NbVariables, each with its exchange coefficients, source,
    // wall terms and one tri-diagonal solve. The systems are solved several at a time, those whose
    // sources read no new value of this step first (scalarsMayBeRegrouped), to the same results
    // as solved one by one in numbered order.
    void AvanceStation();
    // Thomas solve of the rows CoefP phi(J) = CoefE phi(J+1) + CoefI phi(J-1) + SecondMembre,
    // J = 2..N-1, for slot CompteurK with F(K,1) and F(K,N) as known ends; overwrites CoefP and
    // SecondMembre with the sweep factors and writes F(K,2..N-1).
    void ResoutTridiag();
    // Chooses PasX and the next abscissa XStation, switches the boundary segments and sets the
    // stop codes. Every step lands exactly on the nearest cut ahead (spray distance, imposed
    // abscissa, segment start, inner boundary reaching the axis); the step that ends on
    // DistanceTir sets CodeArret 2. When no step can be taken (PasX <= 0: codes 3, 4, or the
    // march already at DistanceTir) it also sets ArretMarche: the caller must not advance.
    void PasEtArret();
    // Step limits of the turbulence's sources (from the last step's k source) and of the entrained
    // flow through the cells (from this step's entrainment rates); infinite where nothing limits.
    double turbulenceStepLimit() const;
    double cellConvectionStepLimit() const;
    double confinedStepLimit() const;
    double ignitionLength() const; // m
    // Pressure change IncrementPression over the step: the free stream's Bernoulli change, or in
    // a duct the change that fills the new section plus the entrainment and wall-shear terms.
    void GradientPression();
    // Fuel and oxidant fractions of the interior nodes from the conserved scalar (fast chemistry).
    void SepareCombustion();
    // Entrainment rate of the external and the inner boundary for the next step: the segment's
    // given rate or the computed law; nothing crosses a boundary that is a symmetry axis.
    void EntrainementE();
    void EntrainementI();
    // The computed entrainment law of one boundary (entry points of TauxEntrainement): mode in
    // ModeEntrainementCourant (1 inner law, 2 external law), result in TauxCalcule.
    void TauxEntrainementE();
    void TauxEntrainementI();

    // Pieces of AvanceStation, callable on their own: the convective conductances of the step
    // (when something is entrained), the interior face links from the diffusion conductances D,
    // and the assembly and solve of the axial velocity (wall conductances WuI, WuE) and of slot
    // CompteurK (wall factors PI, PE and conductances WI, WE; 0 where the boundary is no wall),
    // once the exchange coefficients and sources of the slot are prepared.
    void convectiveFluxes();
    void faceCoefficients(const std::vector<double>& D);
    void solveAxialVelocity(double WuI, double WuE);
    // solveAxialVelocity in its three parts: the rows in CoefP, SecondMembre, CoefI and CoefE (and
    // the free boundaries' Bernoulli change); their solve (ResoutTridiag); the axis values and the
    // wall shears from the solution.
    void assembleAxialVelocity(double WuI, double WuE);
    void finishAxialVelocity(double WuI, double WuE);
    void solveScalar(double PI, double WI, double PE, double WE);
    // solveScalar in its three parts: the rows of slot CompteurK in CoefP, SecondMembre, CoefI and
    // CoefE; their solve (ResoutTridiag); the boundary values or wall fluxes from the solution.
    void assembleScalar(double PI, double WI, double PE, double WE);
    void finishScalar(double PI, double WI, double PE, double WE);
    // The slot whose values of this step the source of slot K reads; 0 when it reads none.
    int slotReadBySource(int K) const;
    // Whether AvanceStation may assemble the slots that read no new value before those that do:
    // whether that order gives every slot the very coefficients of the numbered order.
    bool scalarsMayBeRegrouped() const;
    // Whether the turbulence slots have their own production and dissipation at this station.
    bool turbulenceHasOwnSource() const;
    // Solves the first `count` systems of pendingSystems, interleaved, then finishes their slots.
    void solvePendingSystems(std::size_t count);
    // A slot's system assembled by AvanceStation and awaiting its solve, with its wall terms.
    struct PendingSystem {
        int K = 0;
        double PI = 0.0, WI = 0.0, PE = 0.0, WE = 0.0;
        std::vector<double> P, Q, I, E; // CoefP, SecondMembre, CoefI, CoefE of the slot
    };
    std::vector<PendingSystem> pendingSystems; // kept from step to step, for its memory
    // Computed entrainment law at boundary node b (1 or N).
    void entrainmentLaw(int b);

    std::int16_t ModeEntrainementCourant = 0;
    double TauxCalcule = 0.0;               // kg/s per radian (per unit width in plane symmetry)
    double HalfInverseStoichiometric = 0.0; // 0.5 / RapportStoechiometrique
    double VitesseMoyenne = 0.0;            // m/s, mean axial velocity of a duct section
    std::int16_t NoeudVoisin2 = 0;          // second interior node from the boundary of the last law

    // ---- Driver, station checks and storage, derived fields, results cube (MarchDriver*.cpp) ----
    // A node's density has turned negative: where it first did in the run is kept (the march goes
    // on), for the one message CalculJet shows of the march's breakdown (breakdownMessage).
    void noteNegativeDensity();
    std::optional<double> negativeDensityAt; // m, the first station of the run where it did

    // How a run ended, for the caller of CalculJet: it hides the "In Progress ..." notice, then
    // shows the results window unless batch mode is set.
    struct JetRunOutcome {
        std::int16_t CodeArret = 0;  // stop code 1..5
        std::int16_t NumStation = 0; // last stored station: results holds stations 1..NumStation
        int NbPas = 0;               // steps the march took
    };
    // One jet from the nozzle exit to the spray distance, then its results in results, with the
    // set-up it was computed from (jetSetUp of the inputs as the run starts). "Target
    // not reached" (station limit) and the march's breakdown (no axial mass flux, or a negative
    // density on the way: breakdownMessage) are shown before the results are built. The jet inputs (the five
    // records and DistanceTir) and the constants that a run moves (PressionReference, SigmaEpsilon, the arc's
    // IntensiteRadian1..3) are given back as they were before the run, so one configuration always gives one
    // jet. A run is abandoned (ui::OperationAbandoned, its message shown, propagated to the caller) for sizes
    // or a grid the march cannot use or a need of memory beyond the machine's (before anything is sized), a
    // failing table look-up, a lack of memory, a stored value that is no finite number, or a jet that stops
    // at the nozzle exit (no station stored beyond the first); the last completed run then stays in force:
    // results, NumStation and CodeArret as it left them. After the march NumStation is the last stored
    // station, as the results have it.
    JetRunOutcome CalculJet();
    // Called as each station of the march starts, before it is computed, with the vector registers
    // as the station computes with them (tests look at them there). Empty: nothing is called.
    std::function<void()> stationStarting;
    // Bookkeeping of the first station: its check, then BilanStation unless the check failed.
    void PremierPassage();
    // Balances of the station, then its storage when it is kept (station 0, the nozzle exit, is
    // not stored).
    void BilanStation();
    // Laminar viscosity of the first station; a pressure that is not positive shows "ERROR in
    // computation" and stops the march; a ratio of specific heats that is not positive becomes 1.4.
    void ControlePremiereStation();
    // Upstream copies of slots 1, 2, 11, 14 and 16, EcartPsiAmont, and the station's excess
    // enthalpy flow DebitEnthalpieStations(storeSlot) (W).
    void BilansIntegraux();
    // Writes station NumStation into slot storeSlot of the station store (the slots it keeps)
    // with the gas properties of every node and its potential. A value of any slot that is no
    // finite number abandons the run with a message (ui::OperationAbandoned).
    void StockeStation();
    // The store slot of the station about to be stored (storeSlot): the one after the last
    // kept station, or that station's own when the new one lands on a cut a sliver past it (the
    // kept station then goes).
    void chooseStationSlot();
    // Whether the current station is to be kept in the store.
    bool worthKeeping() const;
    // Stores the current station in slot storeSlot and keeps it.
    void keepStation();
    // Adds the last step's time at the current station's axial velocity to each node's transit
    // time (the first station starts it at 0).
    void accumulateTransitTime();
    // Transit time of each node from the first station (s), summed over every step the march takes,
    // and the abscissa of its last sum; the store keeps it in a slot that the march leaves free.
    std::vector<double> transitTime;
    double xTransitTime = 0.0;
    static constexpr int kSlotTransitTime = SlotLibre1;
    // The stored stations keep the field at its own resolution, not the march's: a jet spreads in
    // proportion to its distance from a virtual origin about a nozzle's width upstream, and its
    // field changes over a fixed fraction of that distance. So a station is kept when it lies
    // storeSpacingFraction of (its x + the nozzle's width) past the last kept one, or when the axial
    // velocity or the temperature of a node has changed since then by storeChangeFraction of its
    // section's largest value (after a quarter of that spacing, and no less than half the last
    // stored interval, so that no interval is a sliver of its neighbours). The start-up's stations
    // (the nozzle exit, where a flame lights), the cuts the march lands on (imposed abscissas,
    // segment starts, the spray distance) and the last station are always kept.
    double storeSpacingFraction = 0.0; // of the distance from the virtual origin (m/m)
    double storeChangeFraction = 0.0;  // of the section's largest value
    // The axis is drawn and read linearly between the kept stations: a station is also kept when
    // the line from the last kept one to it would miss an axis value of a station computed between
    // them by storeAxisFraction of that value (or of a hundredth of its largest value so far, for a
    // quantity that vanishes), and on either side of a step of a quantity that the gas tables give
    // by intervals of temperature (the specific heat), which no line can follow.
    double storeAxisFraction = 0.004;
    std::vector<double> axisSinceKept; // x and the watched axis values of each station since the last kept
    std::vector<double> axisMaximums;  // the largest magnitude of each watched axis value so far
    bool expectedJump = false;         // the station kept was the last before a step: keep the next
    bool storeEveryStation = false;    // every station computed is kept (tests compare with it)
    int storeSlot = 0;                 // store slot of the current station; 0 for station 0
    int keptStations = 0;              // stations 1..keptStations of the store are kept
    bool stationOnCut = false;         // the last step landed on a cut
    bool lastKeptOnCut = false;        // the last kept station lies on a cut
    bool currentStationKept = false;   // the current station has been stored
    bool storeFull = false;            // a station was kept with no slot left: it took the last one
    double stationPotential = 0.0;     // electric potential of the current station
    // A duct's layer that no pressure change fits (the flow chokes) ends the march on the last
    // station computed before it, the last sound one: in a duct each station not kept is held
    // until the next one has found its pressure.
    bool ductChoked = false;
    struct SoundStation {
        bool held = false;
        std::vector<double> F, radii, viscosities; // F's block, RayonNoeuds, ViscositeNoeuds
        double x = 0.0, potential = 0.0, pressure = 0.0, enthalpyFlow = 0.0;
        int storeSlot = 0;
        std::int16_t station = 0;
        bool onCut = false;
    };
    SoundStation lastSoundStation;
    // After a duct station's bookkeeping: holds it when it was not kept.
    void holdSoundStation();
    // A choked duct: the station held (if any) is stored as the last one, and the message says
    // where the flow chokes and what to change.
    void endOnLastSoundStation();
    // The start-up's shortened steps lead to stations 1 to kStartUpStations.
    static constexpr int kStartUpStations = 11;
    // The march's own bound: the steps a run may take (NumStation is a 16-bit Integer).
    static constexpr int kMaxMarchSteps = 32000;
    // Builds results from the station store (which it cleans first, and leaves in its block for the
    // next run) and the torch tabs.
    void PrepareResultats();
    // Current density, enclosed current, potential, magnetic field and pinch term of the electric
    // arc; nothing when the arc carries no current.
    void TermesElectromagnetiques();
    // Stream-line positions and slopes, radial/axial velocity ratio and pressure of every node.
    void ChampsDerives();
    // Makes the station store hold slots 0..station (grown into the room left in its block, then
    // by half as much again, up to NbStationsMax and as far as memoryLimit holds the run with its
    // cube; a run that needs more is abandoned for lack of memory).
    void ensureStationCapacity(int station);
    // The station store with stations 0..bound, each station within both bounds kept. Throws
    // std::bad_alloc.
    void resizeStationStore(int bound);
    static constexpr int kStoredStationsMargin = 32; // stations of the store beyond those foreseen

    ChampResultats results; // the last completed run's results cube and catalogue
    // Jet-kind tab of the torch window (SSTabType) for this run: 0 standard jet, 1 electric arc
    // (virtual electrodes). Whoever starts a run sets it from the window, with torchTab.
    std::int16_t jetKindTab = 0;

    // Confined flow: the pressure change (Pa) that takes the layer's section from `section` to
    // `target` when every interior node (and a free inner boundary) follows Bernoulli,
    // dU = -dp / (rho U), and the isentropic law at the layer's pressure, drho / rho =
    // dp / (gamma p); solved on that node model, not by one linear step, since a layer near its
    // speed of sound barely responds to the pressure. The change keeps every velocity above half
    // its value and the pressure above half its own. `fits` is false where the layer is choked:
    // its nodes taken together at the speed of sound or beyond (its section no longer grows with
    // the pressure), or narrowest still wider than the target; the change is then the one that
    // comes closest. A layer too narrow to fill a widening duct even at half its speed gets that
    // closest change and fits. With a node that carries no mass flux (the march is stopping) or no
    // positive pressure: 0, and it fits.
    double confinedPressureChange(double section, double target, bool& fits) const;

    // ---- Inputs --------------------------------------------------------------------------------

    jet::ReglagesTorcheRecord& ReglagesTorche;
    jet::ConfigSolveurRecord& ConfigSolveur;
    jet::ConditionsEntreeRecord& ConditionsEntree;
    jet::GeometrieTuyereRecord& GeometrieTuyere;
    jet::FrontieresSegmentsRecord& FrontieresSegments;
    double& DistanceTir; // m
    TablesGazRecord& TablesGaz;

    // ---- Sizes and counters --------------------------------------------------------------------

    std::int16_t NbPointsMoins1 = 0, NbPointsMoins2 = 0, NbPointsMoins3 = 0; // set by the preset
    std::int16_t NumStation = 0;
    // Current node and slot, carried into the procedures called for them.
    std::int16_t CompteurJ = 0;
    std::int16_t CompteurK = 0;
    // Cleared by every acceptance of a torch configuration; nothing reads it.
    bool ArretCalculJet = false;

    // ---- Model constants (DonneesDefautJet) ----------------------------------------------------

    double Kappa = 0.0;                  // von Karman constant
    double ConstanteLog = 0.0;           // E of the logarithmic wall law
    double PrandtlTurbulentParoi = 0.0;  // turbulent Prandtl number of the enthalpy wall function
    double Gravite = 0.0;                // m/s2
    double ConstanteGaz = 0.0;           // J/(kmol K)
    double PressionReference = 0.0;      // Pa, pressure of the layer; moves during a run
    double NombrePrandtl = 0.0;          // laminar
    double NombrePrandtlTurbulent = 0.0; // turbulent Prandtl/Schmidt number
    double RacineCMu = 0.0;              // square root of C-mu
    double SigmaK = 0.0;
    double SigmaEpsilon = 0.0;
    double DiviseurC2 = 0.0;            // C2 = 1.5 + 1 / DiviseurC2
    double TemperatureActivation = 0.0; // K, laminar reaction
    double FacteurArrhenius = 0.0;
    double CoefCombustion = 0.0; // turbulent reaction-rate factor
    double CoefSeuilGradient = 0.0;
    double CoefVitesseMinimale = 0.0;
    double FractionGradient = 0.0;
    double ExposantEntrainement = 0.0;
    double PasMaximal = 0.0; // m, largest forward step
    double FacteurCroissancePas = 0.0;
    double FractionEpaisseur = 0.0;
    double FractionEntrainement = 0.0;
    // A k-epsilon (or k-omega) front moves into still or laminar gas no faster than its sources and
    // the entrainment's convection are resolved: the source linearisation lets k grow at most
    // threefold per step, and a cell that the convection flushes within one step lags a step per
    // cell. Both tie the result to the step unless the step follows them.
    double turbulenceSourceFraction = 0.0; // largest k-source exchange of a cell per step, of its content
    double cellConvectionFraction = 0.0;   // largest entrained flow through a cell per step, of its content
    // In a duct a reacting layer heats, expands and accelerates as one, through the duct's pressure:
    // its steps stay a fraction of the duct's width.
    double confinedStepFraction = 0.0;
    // A reacting run starts from the burnt state over a stretch of the nozzle's starting width (the
    // stretch that five start-up stations cover at the default steps), not over a count of
    // stations: the flame's seed, and all that grows from it, would follow the step.
    double ignitionWidthFraction = 0.0;
    Flag OptionSourceQdm = kFalse;
    double IntensiteRadian1 = 0.0, IntensiteRadian2 = 0.0, IntensiteRadian3 = 0.0; // A/rad

    // ---- Fixed tables (DonneesDefautJet) -------------------------------------------------------

    std::array<double, 9> LambdaConfiguration{}; // by TypeConfiguration
    std::array<double, 9> LambdaFrontiere{};     // by TypeConfiguration
    std::array<double, 70> AbscissesImposees{};  // m; an element never set reads 0

    // ---- Codes (the preset sets them again) ----------------------------------------------------

    std::int16_t CodeParoi = jet::kCodeParoi;
    std::int16_t CodeLibre = jet::kCodeLibre;
    std::int16_t CodeAxeSymetrie = jet::kCodeAxeSymetrie;
    std::int16_t CodeSymetriePlane = 1;
    std::int16_t CodeSymetrieAxiale = 2;
    std::int16_t CodeSymetriePonctuelle = 3;

    // ---- Marching state ------------------------------------------------------------------------

    double XStationCourante = 0.0;         // m, abscissa of station NumStation
    double XStation = 0.0;                 // m, abscissa of the station being computed
    double PasX = 0.0, PasPrecedent = 0.0; // m
    // Largest linearised k source of a cell over the last step, per metre of step and relative to
    // the cell's content (1/m); 0 where k has no source of its own. Read by the next step's size.
    double turbulenceSourceRate = 0.0;
    double PsiI = 0.0, PsiE = 0.0, EcartPsi = 0.0;
    double EcartPsiAmont = 0.0;
    double DebitEntrainementI = 0.0, DebitEntrainementE = 0.0;
    std::int16_t CodeArret = 0;
    Flag ArretMarche = kFalse;
    Flag PassageInitial = kFalse;
    std::int16_t CompteurRepetition = 0, LimiteRepetition = 0;
    double FacteurGeometrie = 0.0;
    std::int16_t TypeFrontiereI = 0, TypeFrontiereE = 0;
    std::int16_t SegmentI = 0, SegmentE = 0, SegmentISuivant = 0, SegmentESuivant = 0;
    std::int16_t StationChangementI = 0, StationChangementE = 0;
    std::int16_t IndexAbscisseImposee = 0;
    double FacteurBordI = 0.0, FacteurBordE = 0.0;
    double IncrementPression = 0.0; // Pa, over the last step
    double GradientPressionX = 0.0; // Pa/m, over the last step
    std::int16_t StationEcartVitesse = 0;
    std::array<double, 3> FacteurEntrainementCote{}; // 1 inner side, 2 external side
    std::array<double, 3> RapportGradientCote{};
    double PenteFrontiereI = 0.0; // dr/dx of the inner boundary over the last step
    double TempMinimale = 0.0;    // K, temperature floor of inner nodes
    double InvMasseMolaireCombustible = 0.0, InvMasseMolaireOxydant = 0.0,
           InvMasseMolaireBrule = 0.0; // mol/g
    double InvMasseMolaireE = 0.0;     // of the gas at the external boundary

    // ---- Working arrays (DimensionneTableaux) --------------------------------------------------
    // N = ConfigSolveur.NbPoints, V = NbVariables; bounds 0..N, 0..V. The station store (bounds
    // 0..L) holds the stations expected for the spray distance or taken by the last run, or all its
    // block holds when it keeps the last run's, and grows as stations are stored
    // (ensureStationCapacity), never beyond NbStationsMax; the catalogue of the results lives with
    // the cube (results).

    Array2D F; // F(slot 0..NbSlots, node 0..N) of the current station
    std::vector<double> RayonNoeuds, OrdonneeNoeuds, PoidsNoeuds, MasseVolNoeuds, InvFluxMasseNoeuds,
        InvDistanceNoeuds, ViscositeNoeuds, ViscositeFaces, CoefEchangeFaces, FluxConvectif,
        DemiFluxConvectif, CoefE, CoefI, CoefP, SecondMembre, GradientVitesse, SourceConstante,
        SourceLineaire, LongueurMelange, TermeProduction, TermeDissipation, OmegaNoeuds, LargeurCellules,
        EcartNoeuds, FacesCellules, ForceLaplace, ConductanceCellules, CourantEnclos, ChampMagnetique,
        ConductiviteElecNoeuds;
    std::vector<std::int16_t> TypeConditionI, TypeConditionE;                       // 0..V
    std::vector<double> FluxFrontiereI, FluxFrontiereE;                             // 0..V
    std::vector<double> PrandtlLaminaire, InvPrandtlLaminaire, InvPrandtlTurbulent; // 0..V
    std::vector<double> XStations, DebitEnthalpieStations, PotentielStations;       // 0..L
    std::vector<double> stationPressures; // 0..L, the layer's pressure at each kept station (Pa)
    StoredSlots ChampStations;            // (slot 0..NbSlots, station 0..L, node 0..N), the slots it keeps
    // (station 0..L, node 0..N), in ChampStations' block.
    StationPlane YStations{ChampStations, StoredSlots::kYPlane};
    StationPlane ViscositeStations{ChampStations, StoredSlots::kViscosityPlane};
    StationPlane ViscositeTurbStations{ChampStations, StoredSlots::kTurbulentViscosityPlane};
    StationPlane MasseVolStations{ChampStations, StoredSlots::kDensityPlane};
    StationPlane ConductiviteStations{ChampStations, StoredSlots::kConductivityPlane};
    StationPlane ConductiviteIntStations{ChampStations, StoredSlots::kIntegralConductivityPlane};
};

extern Vortrun vortrun;

// What the march says when it breaks down: `stopped` at xStop (m) because the axial mass flux is no
// longer positive, or gone on past a negative density; where the density first turned negative
// (m), when it did; and what to change.
std::string breakdownMessage(bool stopped, std::optional<double> negativeDensityAt, double xStop);

} // namespace jet
