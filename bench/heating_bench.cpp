// Time of the refined heating along one particle's flight through the torch window's default
// plasma jet: the program's default single particle (25 µm of the default alumina, molar mass 101,
// at 300 K) from the default injector (4 mm past the nozzle, 8 mm below the axis, 40 m/s across
// the jet), flown fast (the steps alone) with the default model switches.
//
//   BM_LumpedFlight    the flight with the particle's own lumped heating
//   BM_RefinedFlight   the same flight with the conduction inside the particle
//   BM_RefinedPowderRun  the powder tool's default powder (500 Gaussian alumina particles), a
//                      fast powder run with the refined heating
//
// Counters: steps of the flight, ns_per_step, the particle's end (axial position, m; surface
// temperature, K; radius, m), the phase it ends in, and for the refined flight its time over the
// lumped one's (lumped_ratio). The jet is computed once, before the first case.
//
// --digest prints digests of the refined flight's exports and of a coating view's export instead.

#include "DefaultPlasmaJet.h"
#include "DefaultPowderRun.h"
#include "FlightRuns.h"
#include "JetRig.h"
#include "QuietServices.h"
#include "heating/HeatingExports.h"
#include "heating/ProfileViews.h"
#include "heating/SphereChaleur.h"
#include "particles/Flight.h"
#include "records/MateriauCourant.h"
#include "shell/EnteteMateriaux.h"
#include "ui/Services.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

struct Flight {
    MateriauCourantRecord materiau;
    particles::OptionsTirRecord options;
    particles::ControleTirRecord control;
    particles::GeometrieInjectionRecord injection;
    heating::SphereChaleur sphere;
    particles::EtatParticuleRecord p;

    explicit Flight(bool refined) {
        InitMateriauDefaut();
        materiau = MateriauCourant;
        materiau.Tinitiale = 300.0;
        materiau.masseMolaire = 101.0;
        options.TirPoudre = true;
        options.ChauffageRaffine = refined;
        control.TirNormal = false;
        const DefaultPlasmaJet& jet = plasmaJet();
        injection.XInjecteur = std::max(jet.nozzle.XENDInterne, jet.nozzle.XENDExterne) + 0.004;
        injection.YInjecteur = -0.008;
        sphere.Inputs.Materiau = &materiau;
        sphere.Inputs.Options = &options;
    }

    void fly() {
        const DefaultPlasmaJet& jet = plasmaJet();
        p.DiametreParticule = 2.5e-5;
        p.VitesseX = 0.0;
        p.VitesseY = injection.VitesseInjection;
        p.VitesseZ = 0.0;
        // A fast powder flight writes neither history nor trace.
        particles::TireParticule(p, {.context = testsupport::flightContext(jet, materiau),
                                     .Options = options,
                                     .Controle = control,
                                     .Injection = injection});
    }
};

// Mean time of one flight, ns, over `times` flights.
template <class Fly> double meanFlightTime(Fly&& flight, int times) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i)
        flight();
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / times;
}

void runFlight(benchmark::State& state, bool refined) {
    plasmaJet();
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    Flight flight(refined);
    particles::RefinedHeating* const previousHeating = particles::installRefinedHeating(&flight.sphere);
    std::int64_t steps = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        flight.fly();
        steps += flight.p.NbPas;
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    if (refined) {
        Flight global(false);
        const double lumped = meanFlightTime([&global] { global.fly(); }, 20);
        state.counters["lumped_ratio"] = elapsed.count() / static_cast<double>(state.iterations()) / lumped;
        state.counters["phase"] = flight.sphere.EtatPhase;
    }
    particles::installRefinedHeating(previousHeating);
    ui::installServices(previous);
    state.counters["steps"] = flight.p.NbPas;
    state.counters["ns_per_step"] = steps > 0 ? elapsed.count() / static_cast<double>(steps) : 0.0;
    state.counters["end_x_m"] = flight.p.PosX;
    state.counters["end_temperature"] = flight.p.TempParticule;
    state.counters["end_radius_m"] = flight.p.RayonParticule;
    state.counters["messages"] = quiet.messages;
}

void BM_LumpedFlight(benchmark::State& state) {
    runFlight(state, false);
}
void BM_RefinedFlight(benchmark::State& state) {
    runFlight(state, true);
}

void BM_RefinedPowderRun(benchmark::State& state) {
    plasmaJet();
    heating::SphereChaleur sphere;
    particles::RefinedHeating* const previousHeating = particles::installRefinedHeating(&sphere);
    PowderRun run;
    runDefaultPowder(false, &sphere.Inputs, run, [&state](auto&& once) {
        for (auto _ : state)
            once();
    });
    particles::installRefinedHeating(previousHeating);
    state.counters["recorded"] = run.releve.NbDansJet;
    state.counters["out_of_jet"] = run.releve.NbHorsJet;
    state.counters["failed"] = run.outcome.failed;
    state.counters["messages"] = run.messages;
}

} // namespace

BENCHMARK(BM_LumpedFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefinedFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefinedPowderRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// --digest: what a change meant to leave the results alone must leave bit for bit: the refined
// flight's two exports, and the coating view's export of the default powder's fast run (1 thread).
int digestOfExports() {
    plasmaJet();
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    Flight flight(true);
    particles::RefinedHeating* const previousHeating = particles::installRefinedHeating(&flight.sphere);
    flight.fly();
    particles::installRefinedHeating(previousHeating);
    ui::installServices(previous);
    const auto of = [](const std::string& text) {
        digest::Fnv f;
        f.bytes(text.data(), text.size());
        return static_cast<unsigned long long>(f.h);
    };
    std::printf("refined history export  %016llx (%zu rows)\n",
                of(heating::historyExportText(flight.sphere.History)), flight.sphere.History.size());
    std::printf("refined profile export  %016llx\n",
                of(heating::profileExportText(heating::profileSetOf(flight.sphere))));
    PowderRun run;
    run.exportCoating = true;
    runDefaultPowder(
        false, nullptr, run, [](auto&& once) { once(); }, 1);
    std::printf("coating view export     %016llx (%zu bytes)\n", of(run.coatingExport),
                run.coatingExport.size());
    return 0;
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--digest") return digestOfExports();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
