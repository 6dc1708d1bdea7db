#pragma once
// The state of the particle in flight, the gas around it at the current step, and the quantities
// recorded for each step. One set for the particle currently flying; it keeps the last particle
// flown between flights.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace particles {

// The gas around the particle at one step: jet values at the lower corner of the particle's cell,
// the cell's size and temperature gradients, the gas tables at the particle's temperature for the
// local mixture, and what the force and heating laws derive from them. Recomputed at every step.
struct EtatGazParticuleRecord {
    double Ugaz = 0.0;            // axial gas velocity, m/s
    double Tgas = 0.0;            // gas temperature, K
    double GasCp = 0.0;           // gas specific heat, J/(kg K)
    double Visco = 0.0;           // gas viscosity, kg/(m s)
    double LambdaG = 0.0;         // gas conductivity, W/(m K)
    double LamdaGint = 0.0;       // gas integral-mean conductivity, W/(m K)
    double RhoG = 0.0;            // gas density, kg/m3
    double ConcCombustible = 0.0; // fuel (jet gas) mass fraction
    double ConcAtmosphere = 0.0;  // surrounding gas mass fraction
    double DxCellule = 0.0;       // axial cell length, m
    double DyCellule = 0.0;       // mean radial cell height, m
    double GradTx = 0.0;          // axial gas temperature gradient, K/m
    double GradTy = 0.0;          // radial gas temperature gradient, K/m
    // The mixture at the particle's temperature.
    double lamdaGvoisin = 0.0;    // conductivity, W/(m K)
    double Lamdagintvoisin = 0.0; // integral-mean conductivity, W/(m K)
    double RhoGvoisin = 0.0;      // density, kg/m3
    double ViscoVoisin = 0.0;     // viscosity, kg/(m s)
    double CpGvoisin = 0.0;       // specific heat, J/(kg K)
    double PrandtlGaz = 0.0;      // Prandtl number of the gas at the node
    double RapportLambda = 0.0;   // gas to solid-particle conductivity ratio
    double LibreParcours = 0.0;   // mean free path of the gas, m
    double Knudsen = 0.0;         // Knudsen number on the diameter
    double MasseDuPas = 0.0;      // particle mass for this step, kg
    // Where the last look-up found the particle's temperature on the gas tables' axis: the next
    // step starts there, since the temperature moves little from one step to the next.
    int IntervalleTable = 1;
};

// Number of quantities of a recorded step; arrays of them are indexed 1..21, element 0 unused.
inline constexpr int kStepQuantities = 21;
using StepQuantities = std::array<double, kStepQuantities + 1>;

// What a particle step changes before it has passed its checks: the particle's own state and the
// gas at it. A flight keeps a copy of it before each step, so that a failed step leaves nothing.
struct ParticleStepState {
    double PosX = 0.0, PosY = 0.0, PosZ = 0.0; // axial, radial (plot plane), horizontal position, m
    double VitesseX = 0.0, VitesseY = 0.0, VitesseZ = 0.0; // m/s
    double AccelX = 0.0, AccelY = 0.0, AccelZ = 0.0;       // accelerations of the last step, m/s2
    // Velocity relative to the gas (which moves axially only), and its value at the step's start.
    double VitesseRelX = 0.0, VitesseRelY = 0.0, VitesseRelZ = 0.0;    // m/s
    double VitesseRelX0 = 0.0, VitesseRelY0 = 0.0, VitesseRelZ0 = 0.0; // m/s
    double TempParticule = 0.0;                                        // particle (surface) temperature, K
    double DiametreParticule = 0.0;   // diameter of the particle being shot, m
    double RayonParticule = 0.0;      // current radius, m; never below 1e-8 in flight
    double SurfaceParticule = 0.0;    // current surface, m2
    double TempsVol = 0.0;            // time of flight (Temps) at the start of the current step, s
    double PasTemps = 1e-7;           // time step, s; halved by the step's tests, never above its start
    std::int32_t NbPas = 0;           // steps done in this flight (0 during the first)
    double EnthalpieParticule = 0.0;  // heat held since injection (received less radiated and boiled off), J
    double FractionFondue = 0.0;      // molten ratio, % (0 to 100)
    double FluxSurface = 0.0;         // convective heat flux at the surface, W/m2
    double KSommerfeld = 0.0;         // Sommerfeld number
    double ReynoldsParticule = 0.0;   // particle Reynolds number
    double TauxEclatement = 0.0;      // splashing ratio (RapportEtalement)
    double ReynoldsLiquide = 0.0;     // Reynolds number inside the molten particle
    double EnergieVaporisation = 0.0; // heat spent on vaporisation since injection (EnergieVaporisee), J
    // Evaporated-mass rate that the refined heating last set in this flight, kg/s; 0 at the start of
    // every flight and outside refine mode.
    double DmDt = 0.0;
    // Station and radial point of the lower corner of the particle's cell (ICellule, JCellule).
    std::int16_t IndiceJ = 0, IndiceK = 0;
    std::int16_t NbEssaisRecherche = 0;         // tries of the current cell search
    std::int32_t LimiteEssaisRecherche = 32000; // 32000 at the start of a flight, 50 during it
    bool ArretParticule = false;                // the flight is over
    bool StepBoundReached = false;              // the last flight stopped at the safety bound of its steps
    bool NozzleWallReached = false;             // the last flight ended on the outside of the nozzle's wall
    bool StepMayGrow = false;                   // the next step may be twice this one, never above the start

    // The last step's forces and heat exchange.
    double Cd = 0.0;                  // drag coefficient, corrected for non-continuity
    double CorrectionKnudsen = 1.0;   // non-continuity factor
    double ForceTrainee = 0.0;        // drag force, N
    double AccelThermoX = 0.0;        // axial thermophoretic acceleration, m/s2
    double AccelThermoY = 0.0;        // radial thermophoretic acceleration, m/s2
    double Nusselt = 0.0;             // Nusselt number
    double PuissanceConvective = 0.0; // convective power received, W
    double PuissanceRayonnee = 0.0;   // radiated power, W, negative
    double DeltaT = 0.0;              // temperature increment of the step, K
    // Share of the step's heat (convective and radiated) that the particle takes: 1, but where a step
    // would carry the particle's temperature past the gas's (cooling, or heating at the heating
    // test's floor) and stops it there, the share that brings it there (where the melting point
    // lies on the way, melting what is still solid or solidifying what is still liquid there first),
    // and 0 where it would fall below 0 K.
    double HeatReceivedShare = 1.0;

    EtatGazParticuleRecord EtatGazParticule; // the gas at the last step
};

struct EtatParticuleRecord : ParticleStepState {
    // Radial and horizontal position after each step of a single-particle flight in normal mode that
    // the flight keeps (every step of a flight of at most kKeptSteps steps), m; indexes 0 to the kept
    // steps, element 0 not written.
    std::vector<double> TrajY, TrajZ;
    std::int32_t PasAffiche = 0; // recorded step shown by tracking, replay or time plots
    // Why the last flight stopped on a failed step (the refined heating's stop among them); empty
    // when it ended otherwise.
    std::string FlightFailure;

    // The step record (CaractPas): the 21 quantities of the last step (see NomsQuantites), and their
    // smallest and largest values over the flight.
    StepQuantities PasTrajectoire{};
    StepQuantities CaractMini{};
    StepQuantities CaractMaxi{};
};

extern EtatParticuleRecord EtatParticule;

// Display names of the 21 recorded quantities, indexes 1..21 (time-plot titles, coating columns).
extern std::array<std::string, kStepQuantities + 1> NomsQuantites;

// Fills NomsQuantites(1..21); every run starts with it.
void NomsCaracteristiques();

} // namespace particles
