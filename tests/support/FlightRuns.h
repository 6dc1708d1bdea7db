#pragma once
// Flights and runs on records of their own, so that the program's shared records stay as they are:
// the context of flights through a rig's computed jet or through a uniform cube, and the records a
// run reads and writes. Free of the test framework, so that the benchmarks set their runs up alike.

#include "JetRig.h"
#include "UniformCube.h"
#include "coating/ReleveDepot.h"
#include "particles/FlightContext.h"
#include "particles/RunDriver.h"
#include "powder/DescriptionPoudre.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"

#include <string>

namespace testsupport {

// Particles of `material` through the rig's computed jet to its spray distance, past its nozzle's wall.
inline particles::FlightContext flightContext(const jetrig::JetRig& jet,
                                              const MateriauCourantRecord& material) {
    return {.results = jet.v.results,
            .TablesGaz = jet.tables,
            .Materiau = material,
            .DistanceTir = jet.distance,
            .XENDExterne = jet.nozzle.XENDExterne,
            .nozzleWall = particles::nozzleWallOf(jet.nozzle, jet.segments)};
}

// Particles of `material` through a uniform cube to `distance` (m), with no nozzle's wall.
inline particles::FlightContext flightContext(const uniformcube::UniformCube& cube,
                                              const MateriauCourantRecord& material, double distance,
                                              double nozzleEnd = 0.0) {
    return {.results = cube.r,
            .TablesGaz = cube.tables,
            .Materiau = material,
            .DistanceTir = distance,
            .XENDExterne = nozzleEnd};
}

// The records a run reads and writes, as a batch or a test holds them.
struct RunRecords {
    MateriauCourantRecord material;
    particles::OptionsTirRecord options;
    particles::ControleTirRecord control;
    particles::GeometrieInjectionRecord injection;
    particles::PlacementInjecteurRecord placement;
    particles::EtatParticuleRecord particle;
    powder::DescriptionPoudreRecord powderDescription;
    EnteteMateriauxRecord runHeader;
    coating::ReleveDepotRecord tally;
    display::EtatTraceRecord trace;
    particles::BatchVarsRecord batch;

    // A run of these records through the jet and nozzle of `through`, its particles of these records'
    // material; the flight's history and trace in `folder`; a fast run on `threads` (0: one per core).
    particles::RunInputs inputs(const particles::FlightContext& through, const std::string& folder,
                                int threads = 0) {
        return {.Materiau = material,
                .context = through.withMaterial(material),
                .Options = options,
                .Controle = control,
                .Injection = injection,
                .Placement = placement,
                .Particule = particle,
                .Poudre = powderDescription,
                .RunHeader = runHeader,
                .Tally = tally,
                .Trace = trace,
                .Batch = batch,
                .HistoryFile = folder + "/FTTCARACT.$05",
                .TraceFile = folder + "/GazParticule.txt",
                .Threads = threads};
    }
};

} // namespace testsupport
