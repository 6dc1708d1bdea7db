#pragma once
// The jet inputs: what the torch window, its dialogs and the gun configuration files set, and what
// the jet solver reads. One instance of each record lives as long as the program.
//
// The initial values below are the defaults the program starts from (the start-up's torch
// choices, then the solver's defaults); DonneesDefautJet and InitDefautsJet set the solver's
// share again at every load of the torch window, and the window's own defaults follow.
//
// Flags are 16-bit Integers holding kTrue (-1) or kFalse (0), because gun files and older code
// compare them with those values.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jet {

using Flag = std::int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;

// Titles of the solver's variable slots, indexed by slot number 0..23 (slot 24, the specific heat,
// has no title here: the results catalogue names it).
inline const std::array<std::string, 24> kDefaultSlotTitles = {
    "",
    "AXIAL VELOCITY",
    "STAGNATION ENTHALPY",
    "PHI=OXID.CONC -F(I,JF)*STOICH",
    "FUEL CONCENTRATION",
    "KINETIC ENERGY OF TURBULENCE",
    "- J2 -         OF TURBULENCE",
    "ATMOSPHERE CONCENTRATION",
    "TEMPERATURE",
    "PRODUCT CONCENTRATION",
    "VITESSE RADIALE",
    "ELECTRIC CURRENT DENSITY",
    "ELECTRIC POTENTIAL",
    "PRESSURE",
    "VITESSE RADIALE/VITESSE AXIALE",
    "dY/dX ",
    "YINT  ",
    "YINT UPSTREAM",
    "AXIAL VELOCITY UPSTREAM",
    "STAGNATION ENTHALPY UPSTREAM",
    "VITESSE RADIALE/VITESSE AXIALE UPSTREAM",
    "ELECTRIC CURRENT DENSITY UPSTREAM",
    "",
    "",
};

// A flame the program sets up by itself. Its burner is the smallest of kBurnerDiameterItems that
// passes its flows without choking the burner's duct: the one before it chokes.
struct PresetFlame {
    std::int16_t IndexCarburant; // kFuelItems; the oxidant is "O2 100%"
    double DebitCombustible;     // fuel flow, NL/mn
    double DebitComburant;       // oxidant flow, NL/mn
    std::int16_t IndexBruleur;   // kBurnerDiameterItems
};
// The start-up's flame: ethylene 10 and oxygen 30 NL/mn through 4 mm (3 mm chokes).
inline constexpr PresetFlame kStartUpFlame{2, 10.0, 30.0, 3};
// The torch window's defaults: methane 60 and oxygen 120 NL/mn through 6 mm (5 mm chokes).
inline constexpr PresetFlame kDefaultFlame{1, 60.0, 120.0, 5};

// Torch choices and values of the torch window. List indices count from 0 in the lists below.
struct ReglagesTorcheRecord {
    std::int16_t IndexGazPlasma = 3; // kPlasmaGasItems ("H2-Ar 75%")
    // The start-up's fuel, of kFuelItems.
    std::int16_t IndexCarburant = kStartUpFlame.IndexCarburant;
    std::int16_t IndexComburant = 0;      // kOxidantItems
    std::int16_t IndexGazEnvironnant = 0; // kSurroundingGasItems; not saved in gun files
    std::int16_t IndexAtmosphere = 0;     // kAtmosphereItems
    std::int16_t IndexTuyere = 2;         // kNozzleDiameterItems
    double DiametreTuyere = 7.0;          // plasma nozzle diameter, mm
    // The start-up's burner, of kBurnerDiameterItems.
    std::int16_t IndexBruleur = kStartUpFlame.IndexBruleur;
    double DiametreBruleur = 4.0;         // burner nozzle diameter, mm: that item's
    double DebitGazPlasma = 60.0;         // plasma gas flow, NL/mn
    double DebitCombustible = 0.0;        // fuel flow, NL/mn
    double DebitComburant = 0.0;          // oxidant flow, NL/mn
    double DistanceTirPlasma = 0.0;       // plasma spray distance, m
    double IntensiteArc = 300.0;          // arc current, A
    double PuissanceElectrique = 32000.0; // electric power, W
    double Rendement = 0.57;              // thermal efficiency, fraction
    Flag TorchePlasma = kTrue;            // set by the torch window's load only; not saved
};

// Solver configuration.
struct ConfigSolveurRecord {
    // Flow configuration as the solver reads it: 1 pipe, duct or channel; 2 mixing layer;
    // 3 axi-symmetrical (round) jet; 4 radial (fan) jet; 5 plane plume; 6 axi-symmetrical plume.
    // Also the index of the mixing-length constants (0..8).
    std::int16_t TypeConfiguration = 1;
    // Cross-stream grid law: 1 power law, 2 given values, 3 other. Gun files write the law and the
    // exponent as their numbers, and an integral exponent writes the same text whether it was
    // typed as a whole number or not, so plain numbers hold them.
    std::int16_t LoiOmega = 1;
    double PuissanceOmega = 2.0;           // exponent of the power-law grid
    std::int16_t TypeSymetrie = 2;         // 1 plane, 2 axial, 3 point symmetry
    double CosAlpha = 1.0;                 // cosine of the angle between jet axis and symmetry axis
    std::int16_t NbPoints = 200;           // nodes per section (see checkSolverSizes)
    double Tiny = 1e-30;                   // added to divisors that can vanish
    double Big = 1e30;                     // imposes values
    std::int16_t NbStationsMax = 1200;     // stations the run may store (see checkSolverSizes)
    Flag ChimieInerte = kTrue;             // kTrue inert, kFalse reactive
    Flag VitesseFigee = kFalse;            // kTrue: the momentum equation is not solved
    double CpCombustible = 1100.0;         // J/(kg K), fuel or jet gas
    double CpOxydant = 1100.0;             // J/(kg K), oxidant or surrounding gas
    double CpMelange = 1100.0;             // J/(kg K), mixture; rewritten during a run
    double CpBrule = 1100.0;               // J/(kg K), burnt gas
    double MasseMolaireCombustible = 16.0; // g/mol
    double MasseMolaireOxydant = 32.0;     // g/mol
    double MasseMolaireMelange = 29.0;     // g/mol
    double MasseMolaireBrule = 28.0;       // g/mol
    double ViscositeCombustible = 4e-6;    // kg/(m s)
    double ViscositeOxydant = 4e-6;        // kg/(m s)
    double ViscositeMelange = 4e-6;        // kg/(m s)
    double ViscositeBrule = 4e-6;          // kg/(m s)
    double RapportStoechiometrique = 4.0;  // oxidant/fuel mass ratio
    double EnthalpieReaction = 4e7;        // J/kg of fuel
    std::int16_t ModeleTurbulence = 5; // 1 laminar, 2 mixing length, 3 Prandtl energy, 4 k-omega, 5 k-epsilon
    std::int16_t OptionLongueur = 4;   // length-scale law of the mixing-length model, 1..5
    std::int16_t OptionC1 = 1;         // C1 rule of the k-omega model, 1..3
    std::int16_t NbVariables = 6;      // slots 1..NbVariables are advanced by the march
    std::array<std::string, 24> TitreVariable = kDefaultSlotTitles; // slot titles 0..23
    // Texts that only gun files carry: read and written back unchanged.
    std::string TexteReserve1, TexteReserve2, TexteReserve3, TexteReserve4;
};

// Inlet streams 1..4 (1 inside the inner boundary, 2 and 3 the nozzle-exit flow split at
// RayonInjecteur, 4 the surroundings) and the outer boundary's velocity law and temperature.
struct ConditionsEntreeRecord {
    double VitesseFlux1 = 1500.0, VitesseFlux2 = 100.0, VitesseFlux3 = 10.0, VitesseFlux4 = 0.0; // m/s
    double TempFlux1 = 15000.0, TempFlux2 = 1000.0, TempFlux3 = 10.0, TempFlux4 = 300.0;         // K
    double TempFrontiereE = 300.0; // K, imposed at the external boundary node
    // Mass fractions of fuel (jet gas, gas slot 1) and oxidant (surrounding gas, gas slot 2).
    double FracCombustibleFlux1 = 0.0, FracCombustibleFlux2 = 1.0, FracCombustibleFlux3 = 0.0,
           FracCombustibleFlux4 = 0.0;
    double FracOxydantFlux1 = 0.0, FracOxydantFlux2 = 0.0, FracOxydantFlux3 = 0.0, FracOxydantFlux4 = 0.232;
    // External velocity U_E = VitesseFlux4 + dx(A + dx(B + dx C)), dx = x - XOrigineVitesseExt (m).
    double XOrigineVitesseExt = 0.0;
    double AVitesseExt = 0.0, BVitesseExt = 0.0, CVitesseExt = 0.0;
};

// Nozzle and wall profiles, metres: r = r0 + x(A + x(B + x C)) with x measured from the offset.
struct GeometrieTuyereRecord {
    double HIN0 = 0.02, DecalageXInterne = 0.0, XENDInterne = 0.5; // inner profile
    double AInterne = 0.0, BInterne = 0.0, CInterne = 0.0;
    double HEX0 = 0.05, DecalageXExterne = 0.0, XENDExterne = 1.0; // external profile (HEX0: exit radius)
    double AExterne = 0.01, BExterne = 0.0, CExterne = 0.0;
    double XLAST = 1.0;           // end abscissa of the convergent
    double RayonInjecteur = 0.03; // radius separating streams 2 and 3 at the exit
};

// Boundary-type codes of the segments.
inline constexpr std::int16_t kCodeParoi = 1;       // WALL
inline constexpr std::int16_t kCodeLibre = 2;       // FREE
inline constexpr std::int16_t kCodeAxeSymetrie = 3; // SYMM.AXIS

// Up to four segments along x on each boundary (E external, I inner); element 0 carries nothing.
// Element 2 of the abscissas follows the end of the profile (XENDExterne, XENDInterne).
struct FrontieresSegmentsRecord {
    std::array<std::int16_t, 5> TypesSegmentsE{0, kCodeParoi, kCodeLibre, kCodeLibre, kCodeLibre};
    std::array<std::int16_t, 5> TypesSegmentsI{0, kCodeParoi, kCodeLibre, kCodeLibre, kCodeLibre};
    std::array<double, 5> AbscisseSegmentE{0.0, 0.0, 1.0, 2.0, 2.0}; // m, where each segment ends
    std::array<double, 5> AbscisseSegmentI{0.0, 0.0, 0.5, 2.0, 2.0}; // m
    std::array<std::int16_t, 5> ModeEntrainementE{0, 0, 2, 2, 2};    // 0: the given rate DebitDonne
    std::array<std::int16_t, 5> ModeEntrainementI{0, 0, 1, 1, 1};
    std::array<double, 5> DebitDonneE{}; // given mass-transfer rate of each segment
    std::array<double, 5> DebitDonneI{};
};

extern ReglagesTorcheRecord ReglagesTorche;
extern ConfigSolveurRecord ConfigSolveur;
extern ConditionsEntreeRecord ConditionsEntree;
extern GeometrieTuyereRecord GeometrieTuyere;
extern FrontieresSegmentsRecord FrontieresSegments;
// Spray distance downstream of the nozzle exit, m; also the length of the computed domain.
extern double DistanceTir;

// What a jet is computed from, of what the torch window and gun files set, for the torch kind and
// the jet kind it was computed as: that torch's choices and values (plasma gas, gas flow, power and
// efficiency or arc current, nozzle; or fuel, oxidant, their flows, burner, atmosphere), the nozzle's
// profile, the surroundings (the outer stream and the external boundary), the solver's settings
// (grid, turbulence, limits) with, for a plasma gun, the stoichiometric ratio and reaction enthalpy
// its acceptance sets from its gases, and the spray distance. What else the acceptance derives (molar
// masses, exit streams, gas tables) is left out, as are the values that only the torch window holds
// (the surrounding gas, the minimum axis temperature, the second electrode), which no gun file keeps.
struct JetSetUp {
    struct Value {
        const char* what; // the value's name in the torch window's words: "power", "gas flow", ...
        double value;
    };
    bool flame = false;        // a combustion flame burner; otherwise a plasma gun
    bool electricArc = false;  // a plasma gun's jet of the electric arc tab: its arc current sets it
    std::vector<Value> values; // in an order that the two flags fix
    double DistanceTir = 0.0;  // m, how far the jet is computed
};

// The set-up in these records, for the torch kind tab (0 flame, otherwise plasma) and the jet kind
// tab (1 electric arc, otherwise the standard jet).
JetSetUp jetSetUp(std::int16_t torchTab, std::int16_t jetKindTab, const ReglagesTorcheRecord& torch,
                  const ConfigSolveurRecord& config, const ConditionsEntreeRecord& streams,
                  const GeometrieTuyereRecord& nozzle, double sprayDistance);

// The value named for a spray distance beyond the computed one, and for another torch kind.
inline constexpr const char* kSprayDistanceBeyond = "spray distance";
inline constexpr const char* kOtherTorch = "torch";

// What of `other` would give another jet than `computed` gave, each name once, in the set-up's
// order: kOtherTorch alone when the torch kinds or the jet kinds differ; otherwise the values that differ,
// then kSprayDistanceBeyond when other's spray distance lies beyond computed's. A spray distance as long or
// shorter is none: the jet up to it is the one computed.
std::vector<std::string> jetDifferences(const JetSetUp& computed, const JetSetUp& other);

// The lists behind the index fields, in list order (index 0 first). Gas names are keys into the
// gas tables and are used exactly as written.
inline constexpr std::array<std::string_view, 21> kPlasmaGasItems = {"Ar 100%",
                                                                     "He 100%",
                                                                     "H2 100%",
                                                                     "H2-Ar 75%",
                                                                     "H2-Ar 80%",
                                                                     "H2-Ar 85%",
                                                                     "H2-Ar 90%",
                                                                     "H2-Ar 95%",
                                                                     "H2-Ar 97.5%",
                                                                     "He-Ar 67%",
                                                                     "He-Ar-H2 65 30 05%",
                                                                     "He-Ar-H2 60 30 10%",
                                                                     "N2 100%",
                                                                     "N2-Ar 62.5%",
                                                                     "N2-H2 25%",
                                                                     "N2-H2 35%",
                                                                     "Spral22",
                                                                     "steam",
                                                                     "steam HT",
                                                                     "750421",
                                                                     "850312"};
inline constexpr std::array<std::string_view, 12> kNozzleDiameterItems = { // mm
    "6", "7", "7.5", "8", "9", "10", "11", "12", "14", "16", "18", "20"};
inline constexpr std::array<std::string_view, 16> kSurroundingGasItems = {"AIR",
                                                                          "N2 100%",
                                                                          "N2-Ar 62.5%",
                                                                          "Ar 100%",
                                                                          "H2-Ar 75%",
                                                                          "H2-Ar 80%",
                                                                          "H2-Ar 85%",
                                                                          "H2-Ar 90%",
                                                                          "H2-Ar 95%",
                                                                          "Spral22",
                                                                          "He-Ar 67%",
                                                                          "He-Ar-H2 65 30 05%",
                                                                          "He-Ar-H2 60 30 10%",
                                                                          "AIR HT",
                                                                          "steam HT",
                                                                          "steam"};
inline constexpr std::array<std::string_view, 17> kBurnerDiameterItems = { // mm
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "12", "14", "16", "18", "20", "25", "30"};
inline constexpr std::array<std::string_view, 5> kFuelItems = {"H2 100%", "méthane", "éthylène", "acétylène",
                                                               "tetradécane"};
inline constexpr std::array<std::string_view, 1> kOxidantItems = {"O2 100%"};
inline constexpr std::array<std::string_view, 3> kAtmosphereItems = {"AIR", "N2 100%", "O2 100%"};

// Sizes the march can work with. They come from the user and from gun files, so they are checked
// before anything is sized: the march needs nodes 3 and N - 2 to exist inside the section, the
// results need two stored stations to draw a field between them, and the solved slots must be
// slots of the solver (1 to 24); the station limit may be anything the 16-bit field holds, the memory
// a run may need being checked before it is sized.
inline constexpr std::int16_t kMinNbPoints = 5;
inline constexpr std::int16_t kMaxNbPoints = 2000;
inline constexpr std::int16_t kMinNbStationsMax = 2;
inline constexpr std::int16_t kMaxNbStationsMax = 32767;
inline constexpr std::int16_t kMinNbVariables = 1;
inline constexpr std::int16_t kMaxNbVariables = 24;
// The fewest solved slots each turbulence model (ModeleTurbulence 1..5) can march with: every model
// reads the velocity, the enthalpy, the conserved scalar and the fuel fraction (slots 1 to 4), the
// energy model also k (slot 5), the k-omega and k-epsilon models also their second variable (slot
// 6); a slot left out would keep its start profile for the whole run. Other codes: kMinNbVariables.
std::int16_t minNbVariables(std::int16_t model);
// The flow configuration indexes the solver's mixing-length tables (0..8).
inline constexpr std::int16_t kMinTypeConfiguration = 0;
inline constexpr std::int16_t kMaxTypeConfiguration = 8;

// Omega of node J (1..N) of a section of N nodes on the power-law grid of that exponent:
// ((J - 1) / (N - 1)) ^ exponent, 0 on the inner boundary and 1 on the external one.
double powerLawOmega(int J, int N, double exponent);

// An empty text when NbPoints, NbStationsMax, NbVariables (for the turbulence model chosen),
// TypeConfiguration and PuissanceOmega of `config` can be computed with (they may come from a
// hand-edited file); otherwise the message to show, which names the setting and its allowed range.
// The power-law grid (which the other grid laws fall back on) must give every node an omega of its
// own, at spacings the march can divide by: its exponent is above 0, and not so far from 1 that
// neighbouring omegas (nearly) merge.
std::string checkSolverSizes(const ConfigSolveurRecord& config);

} // namespace jet
