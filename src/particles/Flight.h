#pragma once
// The flight of one particle through the computed jet, from the injector to the end of its
// flight: the model switches it flies with, its start cell, its steps, the particle's history
// FTTCARACT.$05 (normal runs) and the single particle's trace GazParticule.txt, and, in a powder
// run, where the particle ended. The history and the trace are kept in memory during the flight
// and each written once when it ends (a normal powder run's history once the run is done with the
// particle, see FlightInputs::historyWaits), replacing the former file whole, so that a flight never
// leaves half a file. A long flight keeps a bounded share of its steps (kKeptSteps).

#include "jet/GasTables.h"
#include "jet/JetInputs.h"
#include "jet/ResultsCube.h"
#include "jet/SolverState.h"
#include "particles/FlightContext.h"
#include "particles/ModelSwitches.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"

#include <cstdint>
#include <string>

namespace particles {

// The safety bound of a flight's steps, so that a flight that could go on for ever still ends. A
// halved time step grows back to the start step once the step allows it, so a flight takes about its
// flight time over the start step: in the program's own jets the longest flights that reach the
// substrate (fine particles from the still gas beside the start-up flame to 50 cm) take some 4 million
// steps; the bound stands far above.
inline constexpr std::int32_t kFlightStepBound = 50'000'000;
// A flight ends once its particle has passed the substrate, also when it is too small for the step's
// own end tests; from this many steps on, also as soon as its particle no longer moves toward the
// substrate (nothing pushes it along the axis and its axial velocity would not carry it there within
// kLongestRemainingFlight). Sooner, a particle may still be entering the jet: one injected across it meets
// the still gas at the jet's edge, where it neither moves nor is pushed along the axis.
inline constexpr std::int32_t kStepsBeforeStallTest = 10000;
// A particle slowed down by the gas that would need more than this flight time at its present
// axial velocity to reach the substrate has stopped moving toward it, s. The program's own jets
// carry every particle they can to the substrate within a tenth of it.
inline constexpr double kLongestRemainingFlight = 1.0;
// The steps a flight keeps for its history, trace and drawn positions: every one up to this many;
// beyond, every other kept step is dropped whenever they would be more, so that the kept steps stay
// evenly spread from the first, and the last step is always kept. A flight of millions of steps
// thus leaves files of the size of a short one.
inline constexpr std::int32_t kKeptSteps = 10000;
// A flight that acts on the windows reads the clock every this many steps (a power of 2); from
// kSecondsBeforeAnswering of flight on, it lets the windows answer every kSecondsBetweenAnswers.
inline constexpr std::int32_t kStepsBetweenClockReads = 16;
inline constexpr double kSecondsBeforeAnswering = 1.0; // s
inline constexpr double kSecondsBetweenAnswers = 0.1;  // s

// What a flight reads and writes besides the particle; by default the program's own records, but
// for the context, which the run gives.
struct FlightInputs {
    FlightContext context;                           // the run's
    OptionsTirRecord& Options = OptionsTir;          // the model switches are copied into it
    const ControleTirRecord& Controle = ControleTir; // normal or fast run
    const GeometrieInjectionRecord& Injection = GeometrieInjection;
    std::int32_t StepBound = kFlightStepBound; // the safety bound of the flight's steps
    // Paths of the history and the trace; empty: the program's FTTCARACT.$05 in the version
    // folder and GazParticule.txt in the program folder.
    std::string HistoryFile{};
    std::string TraceFile{};
    // The flights of a fast powder run fly on worker threads: each takes the model boxes as the
    // run read them for its particle, and leaves the windows alone (the run shows the pointer, and
    // a long flight does not let the windows answer or stop).
    const ModelSwitches* boxes = nullptr; // null: the model window's boxes as the flight starts
    bool windowActs = true;
    // A normal powder run's flights each replace the history, which only the last one's survives:
    // each leaves it waiting in memory instead (writeWaitingHistory), so that a run does not write
    // hundreds of files that the next particle replaces.
    bool historyWaits = false;
};

enum class FlightEnd {
    Unlocated,  // the start position never entered the grid, or the particle has no size
    Ended,      // spray distance reached, vaporised, or lost from the grid
    Stalled,    // the particle stopped moving toward the substrate (see kStepsBeforeStallTest)
    StepCap,    // stopped at the safety bound of its steps, still moving toward the substrate
    NozzleWall, // met the outside of the nozzle's wall and ended there: before entering the jet when it
                // made no step (NbPas 0), else in flight
    Failed,     // a step's arithmetic failed
    Stopped,    // the user stopped the run while the particle flew
};

// Where a powder particle that flew to its end is booked.
enum class Booking {
    None,     // not a powder particle, or it was not located or failed
    Recorded, // its last axial position reached the coating's share of the spray distance: a row
    OutOfJet, // it ended before: counted out of the jet with its mass
};

struct FlightResult {
    FlightEnd end = FlightEnd::Ended;
    Booking booking = Booking::None;
    std::string failure;   // why the step failed
    std::string fileError; // a history or trace file that could not be written, in a message
};

// The booking of a powder particle whose flight is over, from its last recorded axial position.
Booking bookingOf(const EtatParticuleRecord& p, double sprayDistance);

// Flies the particle whose diameter, velocity components and injection values the run has set.
// Unlocated, or on the nozzle's wall before its first step (NbPas 0): nothing is written or
// drawn. Otherwise the steps run until the flight ends, at most StepBound of them, with the
// refined heating in refine mode (closed once, when the flight ends). A flight that acts on the windows and lasts lets them answer (the run host's
// flightGoesOn), and ends where it is, Stopped, once the run control's ArretTraitement is 1.0. A
// failed step ends the flight without being recorded: the files keep the steps before it, and a
// single particle's failure is shown to the user, as is a single particle stopped at the safety
// bound. The particle's StepBoundReached tells whether the flight stopped there, its FlightFailure
// why a failed step stopped it. The caller books
// the particle as the result says; a stopped particle is not booked.
FlightResult TireParticule(EtatParticuleRecord& p, const FlightInputs& in);

// Writes the history that the last flight of this thread left waiting (historyWaits), if any;
// empty, or why it could not be written, in a message.
std::string writeWaitingHistory();

} // namespace particles
