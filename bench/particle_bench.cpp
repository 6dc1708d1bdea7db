// Time of one particle's flight through the torch window's default plasma jet: the program's
// default single particle (25 µm of the default alumina at 300 K) from the default injector (4 mm
// past the nozzle, 8 mm below the axis, 40 m/s across the jet), with the default model switches.
//
//   BM_SingleParticleFlight   as a single-particle run flies it: normal mode, the history and
//                             the trace written once at the end (to a temporary folder)
//   BM_NormalPowderFlight     as a normal powder run flies it: the history written, no trace
//   BM_FastPowderFlight       as a fast powder run flies it: the steps alone
//
// Counters: steps of the flight, ns_per_step, and the particle's end (axial position, m; velocity,
// m/s; temperature, K). The jet is computed once, before the first case.

#include "JetRig.h"
#include "QuietServices.h"
#include "materials/MateriauCourant.h"
#include "particles/Flight.h"
#include "shell/EnteteMateriaux.h"
#include "ui/Services.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

struct DefaultPlasmaJet : jetrig::JetRig {
    DefaultPlasmaJet() {
        reglages.TorchePlasma = jet::kTrue;
        jetrig::applyPlasmaNozzle(*this, 7.0);
        jetrig::acceptWindow(*this, jetrig::defaultPlasmaWindow());
        v.CalculJet();
    }
};

const DefaultPlasmaJet& plasmaJet() {
    static const auto jet = [] {
        QuietServices quiet;
        ui::Services* const previous = ui::installServices(&quiet);
        auto j = std::make_unique<DefaultPlasmaJet>();
        ui::installServices(previous);
        return j;
    }();
    return *jet;
}

enum class Run { Single, NormalPowder, FastPowder };

void runFlight(benchmark::State& state, Run run) {
    const DefaultPlasmaJet& jet = plasmaJet();
    InitMateriauDefaut();
    MateriauCourantRecord materiau = MateriauCourant;
    materiau.Tinitiale = 300.0;
    particles::OptionsTirRecord options;
    options.TirPoudre = run != Run::Single;
    particles::ControleTirRecord controle;
    controle.TirNormal = run != Run::FastPowder;
    particles::GeometrieInjectionRecord injection;
    injection.XInjecteur = std::max(jet.nozzle.XENDInterne, jet.nozzle.XENDExterne) + 0.004;
    injection.YInjecteur = -0.008;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "torvane-particle-bench";
    std::filesystem::create_directories(folder);
    const particles::FlightInputs in{.Resultats = jet.v.Resultats,
                                     .TablesGaz = jet.tables,
                                     .Materiau = materiau,
                                     .Options = options,
                                     .Controle = controle,
                                     .Injection = injection,
                                     .DistanceTir = jet.distance,
                                     .XENDExterne = jet.nozzle.XENDExterne,
                                     .FichierHistorique = (folder / "FTTCARACT.$05").string(),
                                     .FichierTrace = (folder / "GazParticule.txt").string()};
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    particles::EtatParticuleRecord p;
    std::int64_t steps = 0;
    const auto debut = std::chrono::steady_clock::now();
    for (auto _ : state) {
        p.DiametreParticule = 2.5e-5;
        p.VitesseX = 0.0;
        p.VitesseY = injection.VitesseInjection;
        p.VitesseZ = 0.0;
        benchmark::DoNotOptimize(particles::TireParticule(p, in));
        steps += p.NbPas;
    }
    const std::chrono::duration<double, std::nano> duree = std::chrono::steady_clock::now() - debut;
    ui::installServices(previous);
    std::filesystem::remove_all(folder);
    state.counters["steps"] = p.NbPas;
    state.counters["ns_per_step"] = steps > 0 ? duree.count() / static_cast<double>(steps) : 0.0;
    state.counters["end_x_m"] = p.PosX;
    state.counters["end_velocity"] = p.VitesseX;
    state.counters["end_temperature"] = p.TempParticule;
    state.counters["messages"] = quiet.messages;
}

void BM_SingleParticleFlight(benchmark::State& state) {
    runFlight(state, Run::Single);
}
void BM_NormalPowderFlight(benchmark::State& state) {
    runFlight(state, Run::NormalPowder);
}
void BM_FastPowderFlight(benchmark::State& state) {
    runFlight(state, Run::FastPowder);
}
BENCHMARK(BM_SingleParticleFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NormalPowderFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FastPowderFlight)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
