#pragma once
// The conduction inside one spherical particle along its flight, with a melting front, a receding
// evaporating surface and a re-solidifying shell: the refined heating that the particle step
// follows in refine mode. One particle at a time; its history and radial profiles stay for the
// refined-heating window until the next refined flight starts.
//
// Inside, temperatures are theta = T / Tfusion, radii fractions of the initial radius and time
// tau = t / t0 with t0 = R0^2 Rho CpS / LambdaS. The radius carries 122 nodes in four zones that
// move with the fronts: the centre (nodes 0-1), the solid core (1-41), the liquid (41-81) and the
// re-solidified shell (81-121).

#include "particles/RefinedHeating.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace heating {

inline constexpr int kNodes = 122;                // nodes 0..121
inline constexpr int kCoreNode = 41;              // the melting front; the surface while all is solid
inline constexpr int kLiquidNode = 81;            // the shell's front; the surface over the liquid
inline constexpr int kShellNode = 121;            // the surface once a shell grows
inline constexpr int kPeriodeReleve = 20;         // a history row and a profile every 20th step
inline constexpr double kCentreRadius = 5e-9;     // m, the fixed centre zone
inline constexpr double kMinInternalStep = 1e-12; // s, the shortest conduction sub-step
inline constexpr int kMaxSubSteps = 10000;        // conduction sub-steps in one trajectory step
inline constexpr double kMargeFusion = 1e-7;      // theta, margin of the re-solidification detection
inline constexpr double kFrontGap = 1e-6;         // the thinnest zone between two live fronts
inline constexpr double kToleranceSurface = 1e-9; // theta, convergence of the surface temperature
inline constexpr int kSurfaceIterations = 50;
// History rows and profiles a flight of at most 10000 trajectory steps records. A longer flight
// keeps as many at most: whenever its rows would be more, every other one is dropped and the period
// of the rows doubles, so that they stay evenly spread over the whole flight.
inline constexpr int kReservedRows = 10000 / kPeriodeReleve + 2;

// What the refined heating reads besides the particle; by default the program's own records.
// The physical constants are inputs so that a run may leave out radiation or evaporation.
struct HeatingInputs {
    const MateriauCourantRecord* Materiau = &MateriauCourant;
    const particles::OptionsTirRecord* Options = &particles::OptionsTir; // TirPoudre: a powder run
    const double* DistanceTir = nullptr; // spray distance, m; nullptr: the program's jet::DistanceTir
    std::string Text3;                   // the injection panel's axial position of the injector
    double SigmaRayonnement = 5.67e-8;   // W/(m2 K4); 0 leaves radiation out
    double PressionAtm = 101325.0;       // ambient pressure, Pa
    bool Evaporation = true;             // false leaves evaporation out
};

// One history row, SI units.
struct HistoryRow {
    double HistTemps = 0.0;                          // heating clock, s
    double HistTCentre = 0.0;                        // K
    double HistX = 0.0;                              // axial position, m
    double HistY = 0.0;                              // radial position, m
    double HistTSurface = 0.0;                       // K
    double HistFrontFusion = 0.0;                    // melting-front radius, m
    double HistFrontEvap = 0.0;                      // outer radius, m
    double HistFrontSolid = 0.0;                     // re-solidification-front radius, m
    double HistDmDt = 0.0;                           // evaporated-mass rate, kg/s, positive while evaporating
    double HistTPlasma = 0.0;                        // gas temperature at the particle, K
    double HistUx = 0.0, HistVr = 0.0, HistVz = 0.0; // velocities, m/s
    double HistGx = 0.0, HistGr = 0.0, HistGz = 0.0; // accelerations, m/s2
    double HistSommerfeld = 0.0;
    double HistZ = 0.0; // horizontal position, m
    double HistReynolds = 0.0;
};

// One radial profile: every node's dimensionless radius and temperature (K); nodes beyond the
// surface repeat the surface node.
struct RadialProfile {
    std::array<double, kNodes> Radius{};
    std::array<double, kNodes> Temperature{};
};

// A single-particle refined flight as it ended: what the refined-heating window draws. A copy, so
// that a later run, a powder among them, leaves the window's data as they were.
struct RefinedFlightRecord {
    std::vector<HistoryRow> History;
    std::vector<RadialProfile> ProfilsT;
    std::vector<double> ProfilsTemps; // s
    std::int16_t NbHist = 0, NbProfils = 0;
    double RayonInitial = 0.0; // m
    std::int16_t EtatPhase = 0;
    // What the flight did, whatever its state at the end: a particle solid again was molten.
    bool everMolten = false;     // melting began
    bool everSolidified = false; // molten liquid began to freeze again
    double RayonParticule = 0.0; // m, as the flight left it
    double PosY = 0.0;           // m, radial position as the flight left it
    double Tinitiale = 0.0;      // K, of the material flown
    double Tebulition = 0.0;     // K
};

class SphereChaleur : public particles::RefinedHeating {
  public:
    HeatingInputs Inputs;

    void InitChaleur(particles::EtatParticuleRecord& p) override;
    void PasChaleur(particles::EtatParticuleRecord& p, double& Tgas, double& LambdaG, double& LamdaGint,
                    double& PrandtlGaz, double& ReynoldsParticule, double& Nusselt) override;
    void FinChaleur(particles::EtatParticuleRecord& p, double& Tgas) override;
    double DmDt() const override { return DmDt_; }
    double MasseCourante() const override { return MasseCourante_; }
    double liquidShare() const override;
    double heatHeld() const override;

    // Receives the copy of each single-particle flight's record once FinChaleur completed it; the
    // program shows its refined-heating window from it.
    std::function<void(const RefinedFlightRecord&)> singleFlightEnded;

    // The record of the flight: rows 0..NbHist and profiles 0..NbProfils; the last of each is
    // filled by FinChaleur of a single-particle run.
    std::vector<HistoryRow> History;
    std::vector<RadialProfile> ProfilsT;
    std::vector<double> ProfilsTemps; // s
    std::int16_t NbHist = 0, NbProfils = 0;
    double RayonInitial = 0.0;  // m
    std::int16_t EtatPhase = 0; // 0 solid, 1 melting found, 2 liquid over the core, 3 shell found, 4 shell
    // Since InitChaleur: melting began; molten liquid began to freeze again. The state alone cannot
    // tell: a particle whose liquid has all frozen is in state 0 again.
    bool everMolten = false, everSolidified = false;

    // The state of the conduction, for reading.
    const std::array<double, kNodes + 1>& ThetaNouveau() const { return ThetaNouveau_; }
    const std::array<double, kNodes + 1>& RayonNoeud() const { return RayonNoeud_; }
    const std::array<double, 5>& PosFront() const { return PosFront_; }
    int NoeudSurface() const { return NoeudSurface_; }
    bool CoeurFondu() const { return CoeurFondu_; }
    bool LiquideDisparu() const { return LiquideDisparu_ != 0; }
    double PasTempsInterne() const { return PasTempsInterne_; } // s
    double TempsChauffe() const { return TempsChauffe_; }       // s
    double NombreBiot() const { return NombreBiot_; }           // of the last step, on the initial radius
    // Whether interval i holds liquid.
    bool liquid(int i) const { return liquid_[static_cast<std::size_t>(i)]; }

  private:
    // Every other row and profile after the first dropped, the period doubled.
    void keepEveryOtherRow();

    void nodeRadii();
    void moveFronts();
    double frontResidual(int i) const;
    void makeSolid(int from, int to);
    void makeLiquid(int from, int to);
    void meshVelocities();
    void solve(); // the sub-step's temperatures into ThetaNouveau_
    // Net evaporation heat flux of the surface at theta and the surface's receding velocity,
    // dimensionless.
    struct Evaporation {
        double flux = 0.0, velocity = 0.0;
    };
    Evaporation evaporation(double theta) const;
    bool detectionPhase(); // false: melting reached the surface unseen, the sub-step is redone
    // Node j's share of the particle's volume (r^3 / 3) and its heat capacity, dimensionless.
    double nodeCapacity(int j) const;
    // The heat the nodes hold over their control volumes above the initial temperature, the liquid's
    // latent heat included, in units of CpS Tm over r^3 / 3; the liquid's volume in r^3 / 3.
    double heldDimensionless() const;
    double liquidVolume() const;
    // Shifts every node but the fronts' evenly so that the particle holds `target`
    // (heldDimensionless): a grid laid anew keeps its heat.
    void keepHeat(double target);
    // Brings the nodes from..NoeudSurface_ that are beyond the melting point on the side `side`
    // (+1 above, -1 below) back to it; returns the heat that took, dimensionless.
    double takeBeyondMelting(int from, double side);
    // Adds the latent heat of melting of the shell between the radii inner and outer to the nodes
    // whose control volumes hold it.
    void releaseLatentHeat(double inner, double outer);
    // Takes the latent heat `latent` (dimensionless) of a part that melts in one go from the heat
    // above the melting point, wherever it is, so that no liquid node lies below it.
    void payLatent(double latent);
    // The liquid between the radii inner and outer has frozen and none is left: the particle is
    // solid again, its grid laid over it, and can melt again.
    void solidAgain(double inner, double outer);
    // The shell has melted back to the surface: it melts in one go and the liquid is the surface.
    void meltShell();
    // Starts melting with the node pair (i - 1 below, i above the melting point).
    void startMelting(int i);
    // Starts re-solidification with the node pair (i - 1 above, i below the melting point).
    void startShell(int i);
    void checkCore();
    void meltCore();
    HistoryRow historyRow(const particles::EtatParticuleRecord& p, double Tgas) const;
    RadialProfile radialProfile() const;
    void writeBack(particles::EtatParticuleRecord& p);

    using NodeArray = std::array<double, kNodes + 1>;
    // Grid (fixed).
    NodeArray PasZone_{}, CoordZone_{}, CoordMilieu_{}, PasMoyen_{};
    // Grid (moving) and intervals.
    NodeArray RayonNoeud_{}, RayonMilieu_{}, LargeurZone_{}, RhoCpNoeud_{}, KNoeud_{}, VitesseMaille_{};
    std::array<bool, kNodes + 1> liquid_{};
    NodeArray ThetaAncien_{}, ThetaNouveau_{};
    // Work arrays of the solve.
    std::vector<double> CoefBas_, CoefDiag_, CoefHaut_, SecondMembre_, P_, Q_, Theta_;

    std::array<double, 5> PosFront_{};
    std::array<double, 5> VitesseFront_{}; // index 1..4

    // Material and scales.
    double Tm_ = 0.0, T0_ = 0.0, Tb_ = 0.0, Rho_ = 0.0, Lebulition_ = 0.0, RVapeur_ = 0.0;
    double LiquidCpRatio_ = 1.0, LiquidLambdaRatio_ = 1.0, KRef_ = 0.0;
    double t0_ = 0.0, EchellePression_ = 0.0, RVapeurReduit_ = 0.0, NombreRayonnement_ = 0.0;
    double StefanCoeur_ = 0.0, StefanVapeur_ = 0.0, ThetaInitial_ = 0.0, SeuilCoeur_ = 0.0;

    // Step state.
    double ThetaGaz_ = 0.0, NombreBiot_ = 0.0, PasTau_ = 0.0;
    int NoeudSurface_ = kCoreNode, NoeudFusion_ = 0, NoeudSolidification_ = 0;
    int EvaporationActive_ = 0, CoeurPresent_ = 1, LiquideDisparu_ = 0;
    bool Evaporation_ = true; // this flight evaporates: asked for, and the material can boil
    bool CoeurFondu_ = false, FrontFusionFige_ = false, FrontSolidFige_ = false, Vaporised_ = false;
    bool SolidAgain_ = false;   // state 0 after a liquid froze: the particle has been molten
    double MeltSurplus_ = 0.0;  // heat above the melting point where melting was found, dimensionless
    double ShellDeficit_ = 0.0; // heat below the melting point where re-solidification was found
    double PasTempsInterne_ = 0.0, TempsChauffe_ = 0.0;
    std::int32_t NbPasChaleur_ = 0;
    std::int16_t NumReleve_ = 1, NumProfil_ = 1;
    std::int32_t PeriodeReleve_ = kPeriodeReleve; // trajectory steps between rows and profiles
    double DmDt_ = 0.0, MasseCourante_ = 0.0;
    std::string refusal_; // why the material cannot be refined; the first step stops the flight with it
};

// The program's refined heating.
SphereChaleur& sphereChaleur();
// Makes the program's refined heating the one the particle step follows; returns the previous one.
particles::RefinedHeating* installSphereChaleur();

} // namespace heating
