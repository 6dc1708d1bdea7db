#pragma once
// The worker threads that fly the particles of a fast powder run several at a time. The run makes
// each particle ready on its own thread, in the powder's order (its random draws are then those of
// a run that flies one particle after the other), hands it over, and takes the flown particles
// back in the same order to book them. A flight reads only its own particle, its own copies of the
// run's records and the jet, which nothing changes while the run goes on.

#include "jet/GasTables.h"
#include "jet/ResultsCube.h"
#include "particles/Flight.h"
#include "particles/ModelSwitches.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace particles {

// What every flight of the crew reads: the run's context and its run control. The crew flies with
// copies of the material and the run control taken when it starts, so that the windows may change
// the program's records between particles without a flight seeing it half-way.
struct CrewRecords {
    FlightContext context;
    ControleTirRecord Controle; // TirNormal False: a fast run draws nothing
};

// One particle as the run made it ready, then as its flight left it.
struct CrewParticle {
    EtatParticuleRecord Particule;      // diameter and initial velocity set by the run
    GeometrieInjectionRecord Injection; // its velocity and angles in the cone
    OptionsTirRecord Options;           // the model switches the flight copies in
    ModelSwitches boxes;                // the model window's boxes as the run read them for it
    double MasseParticule = 0.0;        // kg
    FlightResult result;
    std::exception_ptr error; // what the flight threw, raised again when the run takes it back
};

class FlightCrew {
  public:
    // Starts `threads` threads, fewer when the system refuses more; std::system_error when it
    // refuses every one.
    FlightCrew(int threads, CrewRecords records);
    // Waits for the flights under way and drops every particle not taken back.
    ~FlightCrew();
    FlightCrew(const FlightCrew&) = delete;
    FlightCrew& operator=(const FlightCrew&) = delete;

    // Hands over the next particle of the run's order.
    void fly(std::unique_ptr<CrewParticle> p);
    // The oldest particle handed over, once it has flown.
    std::unique_ptr<CrewParticle> takeBack();
    // Particles handed over and not taken back.
    std::size_t handedOver() const { return order_.size(); }

  private:
    struct Slot {
        std::unique_ptr<CrewParticle> p;
        enum { Waiting, Flying, Flown } state = Waiting;
    };
    void work();

    const MateriauCourantRecord material_; // the copies the flights read
    const ControleTirRecord control_;
    const FlightContext context_; // the run's, with the crew's copy of the material
    std::mutex mutex_;
    std::condition_variable toFly_, flown_;
    std::deque<Slot*> waiting_;               // in the run's order, not yet taken by a thread
    std::deque<std::unique_ptr<Slot>> order_; // every particle handed over, in the run's order
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

// The threads a fast run flies with: `asked` when it is positive, else one per core.
int crewSize(int asked);

} // namespace particles
