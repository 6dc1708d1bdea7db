#pragma once
// The run driver: flies the single particle of the injector panel, or every particle of a powder
// file into a coating file. Window acts go through the run host, messages and dialogs through the
// platform services. A powder run checks its powder before it writes anything, and once its coating
// file is open it always closes it whole, whatever stops the run.

#include "coating/ReleveDepot.h"
#include "jet/GasTables.h"
#include "jet/JetInputs.h"
#include "jet/ResultsCube.h"
#include "jet/SolverState.h"
#include "particles/Flight.h"
#include "powder/DescriptionPoudre.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"

#include <string>
#include <utility>
#include <vector>

namespace particles {

// What a run reads and writes; by default the program's own records.
struct RunInputs {
    // The current material: a single particle is made of it, a powder run puts its powder's material
    // in it. The context's material is this record, so that the flights fly with what is put in it.
    MateriauCourantRecord& Materiau = MateriauCourant;
    FlightContext context = programFlightContext();
    OptionsTirRecord& Options = OptionsTir;
    ControleTirRecord& Controle = ControleTir;
    GeometrieInjectionRecord& Injection = GeometrieInjection;
    PlacementInjecteurRecord& Placement = PlacementInjecteur;
    EtatParticuleRecord& Particule = EtatParticule;
    // The powder tool's seed of the angle draws and its per-particle angle tables.
    const powder::DescriptionPoudreRecord& Poudre = powder::DescriptionPoudre;
    EnteteMateriauxRecord& RunHeader = Entete; // header of the powder read and of the coating file
    coating::ReleveDepotRecord& Tally = coating::ReleveDepot;
    display::EtatTraceRecord& Trace = display::EtatTrace;
    const BatchVarsRecord& Batch = BatchVars;
    // Paths of the flight's history and trace; empty: the program's own.
    std::string HistoryFile;
    std::string TraceFile;
    // Fast powder runs fly this many particles at once; 0: one per core. Normal, step-by-step and
    // refined runs fly one particle after the other, since they draw, show or refine each in turn.
    int Threads = 0;
    // The materials table that completes the powder's material; empty: the program's own.
    std::string BaseMateriaux = std::string();
};

// What a run tells its caller; the batch, which shows no message, reads it.
struct RunOutcome {
    std::string readingError; // why the powder was refused ("Reading Error"); nothing was written
    std::string error;        // what stopped a powder run early; its coating file was closed whole
    int failed = 0;           // powder particles whose flight failed: treated, out of the jet, no row
    int unlocated = 0;        // powder particles that never entered the jet: treated, out of the jet, no row
    int onNozzleWall = 0;     // of those, the ones that met the outside of the nozzle's wall on their way in
    // Powder particles that flew in the jet and then met the outside of the nozzle's wall, where they
    // stopped: treated, out of the jet, no row.
    int onNozzleWallInFlight = 0;
    int stepCapped = 0;       // powder particles stopped by the step limit (booked where they stopped)
    // Powder particles that flew and ended short of the substrate (treated, out of the jet, no row),
    // by why they ended there.
    int leftField = 0;   // they left the computed field
    int vaporised = 0;   // they vaporised on the way
    int stalled = 0;     // they stopped moving toward it, too slow to reach it
    int cappedShort = 0; // they stopped at the step limit
    // Why flights of the failed particles stopped, each reason once with how many it stopped, in the
    // order met; a particle whose row was refused once flown has none.
    std::vector<std::pair<std::string, int>> failures;
    // A powder run that went to its end with no particle on the substrate: why, in a sentence.
    std::string nothingRecorded;
};

// "Normal Run": neither refined heating nor step mode, then TIRE.
RunOutcome TIRER_Click(const RunInputs& in = RunInputs{});

// Flies the single particle (TirPoudre False) or the powder file FichierPoudre, choosing its coating
// file in a dialog unless in batch mode. A powder flies with its material whole: the values its
// header does not carry come from the materials table's row of its name (or from the current
// material when it is the powder's); a powder whose material has neither, or whose header does not
// know (0) a value every flight needs, is refused before anything is written or flown, saying what
// it lacks, as is a single particle of a material whose liquid is not known. Particle i
// (from 1) of a powder takes its diameter and velocity from the file's pair i and, with angle tables, its
// cone angles from entry i - 1. A fast run flies several particles at once but draws their angles and books
// them in the powder's order, so its coating file is the one a run flying one particle after the other
// writes; a stop books the particles up to the one just booked and drops those flown ahead. A single particle
// that never enters the jet is said so and leaves no trajectory (none of an earlier particle
// either). What a powder itself lacks is said before its coating file is asked for.
RunOutcome TIRE(const RunInputs& in = RunInputs{});

} // namespace particles
