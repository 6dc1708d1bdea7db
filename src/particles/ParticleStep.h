#pragma once
// One time step of a particle's motion and heating through the computed jet.

#include "jet/GasTables.h"
#include "jet/JetInputs.h"
#include "jet/ResultsCube.h"
#include "jet/SolverState.h"
#include "particles/FlightContext.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace particles {

// The gas values that the particle's cell alone sets (jet values at its lower corner, its sizes and
// gradients, the Prandtl number and the mean free path), kept while the particle stays in the cell:
// a flight takes hundreds of steps in a cell. The radial gradient is the one above the axis.
struct CellGas {
    int I = 0, J = 0; // the cell; 0: none yet
    EtatGazParticuleRecord gas;
    bool checked = false; // the step's check has read its values
    bool finite = false;  // and found them all finite numbers
};

// What a step reads besides the particle; by default the program's own records, but for the
// context, which the flight gives.
struct StepInputs {
    FlightContext context;                           // the run's
    const OptionsTirRecord& Options = OptionsTir;    // model switches, refine mode, source
    const ControleTirRecord& Controle = ControleTir; // normal or fast run
    // The full-grid cell search of the flight: finds the cell that holds the particle and clears
    // ArretParticule, or leaves it set. Without one, a particle that leaves its neighbourhood is lost.
    std::function<void(EtatParticuleRecord&)> LocalisePartDansGrille{};
    // The gas tables' temperatures never decrease (jet::mixableRisingRow): each look-up may then
    // start where the particle's last one ended, with the bisection's answer.
    bool RisingTemperatures = false;
    // The flight's cell values, one per flight; none: taken from the jet at every step.
    CellGas* cell = nullptr;
};

// A step whose arithmetic fails (a division by zero, a root of a negative number, an overflow):
// the particle fails. Raised before anything of the step is recorded or drawn.
class StepFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Fixed numbers of the step (pi and its multiples are with the particle's record).
inline constexpr double kVelocityTestFloor = 1e-9; // s, the velocity-change test halves above it only
inline constexpr double kHeatingTestFloor = 1e-8;  // s, the heating test halves above it only
inline constexpr double kCellFraction = 1.5;       // a displacement reaches at most a cell / 1.5
inline constexpr double kVaporisedRadius = 1e-8;   // m, a particle this small has vaporised
inline constexpr double kRelocationRadius = 1e-7;  // m, the end tests run only above it
inline constexpr int kLocalSearchHalfWidth = 5;    // indices around the cell of the local search
inline constexpr double kNozzleZoneFactor = 1.5;   // full search allowed up to 1.5 XENDExterne
inline constexpr int kFullSearchSteps = 5;         // and during the first steps of a flight
// A halved step doubles at the next step, never above the start step, when this one held each test
// within this share of its limit.
inline constexpr double kGrowthMargin = 0.5;

// ln((Visco / ViscoVoisin) (RhoG / RhoGvoisin)): the drag and the Nusselt number take powers of
// the gas's density-viscosity ratio, its logarithm taken once per step.
inline double densityViscosityLog(const EtatGazParticuleRecord& g) {
    return std::log((g.Visco / g.ViscoVoisin) * (g.RhoG / g.RhoGvoisin));
}

// Advances the particle by one time step in its cell (IndiceJ, IndiceK): gas at the particle,
// forces, motion with a time step that halves as its tests ask and grows back as they allow,
// heating, the step's record and extremes, the trajectory segment in normal runs, and the end tests
// (vaporised, spray distance reached, lost) with the move to a neighbouring cell. In refine mode the
// refined heating follows each step and its record is closed (FinChaleur) when the step ends the
// flight. The caller then adds one to NbPas and PasTemps to TempsVol. Throws StepFailure when the step's
// arithmetic fails.
void PasParticule(EtatParticuleRecord& p, const StepInputs& in);

// The farthest along the axis that the next step from here, with the cell search that may follow
// it, can carry the particle, m: a step's displacement is held to its cell's length over
// kCellFraction, but the full-grid search that may follow it near the nozzle and in a flight's first
// steps moves the particle along its path without that bound (infinity then).
double axialReachOfStep(const ParticleStepState& p, const StepInputs& in);

// The local cell search of the end tests around (IndiceJ, IndiceK) for the particle's axial
// position and its distance from the axis: sets IndiceJ when a station interval holds PosX and
// IndiceK when a radial interval of it holds the distance, skipping intervals of no length (the
// cube holds the axis twice), or the outermost cell for a particle beyond the station's outer
// radius but within the field's edge between the interval's two stations. True when both were found.
bool localCellSearch(EtatParticuleRecord& p, const jet::ChampResultats& r);

} // namespace particles
