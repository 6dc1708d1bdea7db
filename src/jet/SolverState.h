#pragma once
// The jet solver's state: the module `vortrun` of the design, one object alive as long as the
// program (`jet::vortrun`).
//
// The solver is one class whose member procedures are spread over several .cpp files (one per
// concern: defaults and sizing, table look-up, properties, ...). Its procedures take no
// arguments and talk through this shared state; as members they read it by its own names
// (F(SlotEnthalpie, J), PasX, ConfigSolveur.NbPoints) exactly as the algorithms are written, and
// a test can build a solver of its own on its own records and gas tables.

#include "jet/Arrays.h"
#include "jet/GasTables.h"
#include "setup/JetInputs.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace jet {

using setup::Flag;
using setup::kFalse;
using setup::kTrue;

// Fixed slot number of each solver quantity: F(slot, J), ChampStations(slot, ...). Titles are
// ConfigSolveur.TitreVariable(slot).
struct NumerosVariables {
    static constexpr std::int16_t SlotVitesseAxiale = 1;         // axial velocity U, m/s
    static constexpr std::int16_t SlotEnthalpie = 2;             // stagnation enthalpy H, J/kg
    static constexpr std::int16_t SlotPhi = 3;                   // oxidant - RapportStoechiometrique x fuel
    static constexpr std::int16_t SlotCombustible = 4;           // fuel (jet gas) mass fraction
    static constexpr std::int16_t SlotTurbulence1 = 5;           // k
    static constexpr std::int16_t SlotTurbulence2 = 6;           // second turbulence variable (by model)
    static constexpr std::int16_t SlotAtmosphere = 7;            // surrounding gas (oxidant) mass fraction
    static constexpr std::int16_t SlotTemperature = 8;           // K
    static constexpr std::int16_t SlotProduit = 9;               // combustion product mass fraction
    static constexpr std::int16_t SlotVitesseRadiale = 10;       // radial velocity V
    static constexpr std::int16_t SlotDensiteCourant = 11;       // current density of the arc region
    static constexpr std::int16_t SlotPotentiel = 12;            // electric potential
    static constexpr std::int16_t SlotPression = 13;             // Pa
    static constexpr std::int16_t SlotRapportVitesses = 14;      // V/U
    static constexpr std::int16_t SlotPenteY = 15;               // dY/dX
    static constexpr std::int16_t SlotYInt = 16;                 // YINT
    static constexpr std::int16_t SlotYIntAmont = 17;            // slot 16 at the upstream station
    static constexpr std::int16_t SlotVitesseAmont = 18;         // slot 1 upstream
    static constexpr std::int16_t SlotEnthalpieAmont = 19;       // slot 2 upstream
    static constexpr std::int16_t SlotRapportVitessesAmont = 20; // slot 14 upstream
    static constexpr std::int16_t SlotDensiteCourantAmont = 21;  // slot 11 upstream
    static constexpr std::int16_t SlotLibre1 = 22;               // never written: stays 0
    static constexpr std::int16_t SlotLibre2 = 23;               // never written: stays 0
    static constexpr std::int16_t SlotChaleurSpecifique = 24;    // mixture specific heat, J/(kg K)

    static constexpr std::int16_t NbSlots = 24; // upper bound of the slot index
};

class Vortrun : public NumerosVariables {
  public:
    // Bound to the program's one set of jet inputs and gas tables.
    Vortrun();
    // Bound to other records (tests).
    Vortrun(setup::ReglagesTorcheRecord& reglagesTorche, setup::ConfigSolveurRecord& configSolveur,
            setup::ConditionsEntreeRecord& conditionsEntree, setup::GeometrieTuyereRecord& geometrieTuyere,
            setup::FrontieresSegmentsRecord& frontieresSegments, double& distanceTir,
            TablesGazRecord& tablesGaz);
    Vortrun(const Vortrun&) = delete;
    Vortrun& operator=(const Vortrun&) = delete;

    // ---- Procedures ------------------------------------------------------------------------

    // Solver defaults of the jet inputs, model constants, fixed and segment tables;
    // XStationCourante = 0. Run at every load of the torch window, before InitDefautsJet.
    void DonneesDefautJet();
    // Turbulence, grid and symmetry defaults, right after DonneesDefautJet.
    void InitDefautsJet();
    // Re-creates every working array zero-filled with the sizes of this moment. Sizes outside
    // what the march can use (setup::checkSolverSizes), or too little memory, show a message and
    // abandon the computation (ui::OperationAbandoned).
    void DimensionneTableaux();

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
    void ProprietesEnthalpie();
    // Molecular viscosity of every node from the gas tables at its temperature and composition.
    void ViscositeLaminaire();

    // ---- Omega grid, start of run, boundary streams and conditions (MarchSetup*.cpp) ----------
    // (march-setup: declarations here)

    // ---- Cross-stream grid, exchange coefficients, wall functions, sources (MarchPhysics*.cpp) --
    // (march-physics: declarations here)

    // ---- Step advance, step size and stop tests, combustion and entrainment (MarchAdvance*.cpp) -
    // (march-advance: declarations here)

    // ---- Driver, station checks and storage, derived fields, results cube (MarchDriver*.cpp) ----
    // (march-driver: declarations here)
    // Shows `texte` (ui::MsgBox) the first time it occurs in the run; later occurrences are silent.
    // The march goes on. CalculJet forgets the texts shown at the start of every run.
    void avertir(const std::string& texte);
    std::set<std::string> AvertissementsMontres; // texts already shown in this run

    // ---- Inputs --------------------------------------------------------------------------------

    setup::ReglagesTorcheRecord& ReglagesTorche;
    setup::ConfigSolveurRecord& ConfigSolveur;
    setup::ConditionsEntreeRecord& ConditionsEntree;
    setup::GeometrieTuyereRecord& GeometrieTuyere;
    setup::FrontieresSegmentsRecord& FrontieresSegments;
    double& DistanceTir; // m
    TablesGazRecord& TablesGaz;

    // ---- Sizes and counters --------------------------------------------------------------------

    std::int16_t NbPointsMoins1 = 0, NbPointsMoins2 = 0, NbPointsMoins3 = 0; // set by the preset
    std::int16_t NumStation = 0;
    // Current node and slot, carried into the procedures called for them.
    std::int16_t CompteurJ = 0;
    std::int16_t CompteurK = 0;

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
    Flag OptionSourceQdm = kFalse;
    double IntensiteRadian1 = 0.0, IntensiteRadian2 = 0.0, IntensiteRadian3 = 0.0; // A/rad

    // ---- Fixed tables (DonneesDefautJet) -------------------------------------------------------

    std::array<double, 9> LambdaConfiguration{}; // by TypeConfiguration
    std::array<double, 9> LambdaFrontiere{};     // by TypeConfiguration
    std::array<double, 70> AbscissesImposees{};  // m; an element never set reads 0

    // ---- Codes (the preset sets them again) ----------------------------------------------------

    std::int16_t CodeParoi = setup::kCodeParoi;
    std::int16_t CodeLibre = setup::kCodeLibre;
    std::int16_t CodeAxeSymetrie = setup::kCodeAxeSymetrie;
    std::int16_t CodeSymetriePlane = 1;
    std::int16_t CodeSymetrieAxiale = 2;
    std::int16_t CodeSymetriePonctuelle = 3;

    // ---- Marching state ------------------------------------------------------------------------

    double XStationCourante = 0.0;         // m, abscissa of station NumStation
    double XStation = 0.0;                 // m, abscissa of the station being computed
    double PasX = 0.0, PasPrecedent = 0.0; // m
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
    // N = ConfigSolveur.NbPoints, V = NbVariables, L = NbStationsMax; bounds 0..N, 0..V, 0..L.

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
    Array2D YStations, ViscositeStations, ViscositeTurbStations, MasseVolStations, ConductiviteStations,
        ConductiviteIntStations; // (station 0..L, node 0..N)
    Array3D ChampStations;       // (slot 0..NbSlots, station 0..L, node 0..N)
    std::vector<std::string> NomFonction, FormatFonction, UniteFonction; // 0..NbSlots + 2
    std::vector<Flag> FonctionDisponible;                                // 0..NbSlots + 2
};

extern Vortrun vortrun;

} // namespace jet
