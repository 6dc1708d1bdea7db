#pragma once
// The flight of one particle through the computed jet, from the injector to the end of its
// flight: the model switches it flies with, its start cell, its steps, the particle's history
// FTTCARACT.$05 (normal runs) and the single particle's trace GazParticule.txt, and, in a powder
// run, where the particle ended. The history and the trace are kept in memory during the flight
// and each written once when it ends, replacing the former file whole, so that a flight never
// leaves half a file.

#include "jet/GasTables.h"
#include "jet/ResultsCube.h"
#include "jet/SolverState.h"
#include "materials/MateriauCourant.h"
#include "particles/Injector.h"
#include "particles/ModelSwitches.h"
#include "particles/ParticleState.h"
#include "particles/RunControl.h"
#include "setup/JetInputs.h"

#include <cstdint>
#include <string>

namespace particles {

inline constexpr std::int32_t kPasMaximumVol = 10000; // steps of a flight at most

// What a flight reads and writes besides the particle; by default the program's own records.
struct FlightInputs {
    const jet::ChampResultats& Resultats = jet::vortrun.Resultats; // the computed jet
    const jet::TablesGazRecord& TablesGaz = jet::TablesGaz;
    const MateriauCourantRecord& Materiau = MateriauCourant;
    OptionsTirRecord& Options = OptionsTir;          // the model switches are copied into it
    const ControleTirRecord& Controle = ControleTir; // normal or fast run
    const GeometrieInjectionRecord& Injection = GeometrieInjection;
    double DistanceTir = setup::DistanceTir;                 // spray distance, m
    double XENDExterne = setup::GeometrieTuyere.XENDExterne; // end of the external nozzle profile, m
    // Paths of the history and the trace; empty: the program's FTTCARACT.$05 in the version
    // folder and GazParticule.txt in the program folder.
    std::string FichierHistorique;
    std::string FichierTrace;
    // The flights of a fast powder run fly on worker threads: each takes the model boxes as the
    // run read them for its particle, and leaves the windows alone (the run shows the pointer).
    const ModelSwitches* boxes = nullptr; // null: the model window's boxes as the flight starts
    bool windowActs = true;
};

enum class FlightEnd {
    Unlocated, // the start position never entered the grid, or the particle has no size
    Ended,     // spray distance reached, vaporised, or lost from the grid
    StepCap,   // stopped after kPasMaximumVol steps
    Failed,    // a step's arithmetic failed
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
Booking bookingOf(const EtatParticuleRecord& p, double distanceTir);

// Flies the particle whose diameter, velocity components and injection values the run has set.
// Unlocated: nothing is written or drawn. Otherwise the steps run until the flight ends, at most
// kPasMaximumVol of them, with the refined heating in refine mode (closed once, when the flight
// ends). A failed step ends the flight without being recorded: the files keep the steps before
// it, and a single particle's failure is shown to the user. The caller books the particle as the
// result says.
FlightResult TireParticule(EtatParticuleRecord& p = EtatParticule, const FlightInputs& in = FlightInputs{});

} // namespace particles
