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
//
//   BM_FastPowderRun/T        the powder tool's default powder (500 Gaussian alumina particles)
//                             from the default injector with a cone of 20 degrees, as a batch runs
//                             it: fast, the coating file written (to a temporary folder), its
//                             particles flown on T threads (0: one per core)
//   BM_NormalPowderRun        the same powder as a normal run from the results window: each
//                             particle's history written too
//   BM_FlameFinePowderRun/T   fine alumina (500 particles, 10 µm asked) through the start-up flame
//                             to 50 cm, fast, on T threads
//   BM_PowderRunOfSize/N/T    the default powder with N particles, fast, on T threads, and its time
//                             per particle
//
// Their counters: the particles recorded, out of the jet, failed, never located and stopped by the
// step limit, and the processor time of a run over all its threads; the powder runs' steps (all
// their flights') and the run's time per step (ns_per_step).
//
//   BM_RedessineCaract        the time-plot window's whole redraw, offscreen, on a history of 10000
//                             steps (the step limit of a flight): frame, axes and both curves
//   BM_BatchRun               a batch of ten default powder runs, two gun files (the default
//                             plasma gun) by five copies of the default powder, through the batch
//                             loop and the program's own ports: each gun file read and accepted, each
//                             powder run fast into its coating file, on the program's records
//   BM_BatchRunsAlone         the same ten runs flown one after the other, without the loop
//
// --digest prints digests of the files that the default powder's fast run (on 1 thread and on one
// per core) and normal run leave, to check that a change meant to keep the results keeps them bit
// for bit.
//
// --report instead flies the default powder once, fast, and prints those counts with the range of
// the impact velocity and temperature.

#include "DefaultPlasmaJet.h"
#include "DefaultPowderRun.h"
#include "FlightRuns.h"
#include "JetRig.h"
#include "PowderRunFile.h"
#include "PrivateFolder.h"
#include "QuietServices.h"
#include "app/ProgramWiring.h"
#include "jet/JetInputs.h"
#include "particles/Batch.h"
#include "particles/Flight.h"
#include "particles/History.h"
#include "particles/RunDriver.h"
#include "particles/RunDriverCrew.h"
#include "particles/TimePlot.h"
#include "particles/gui/CaractPart.h"
#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "setup/Acceptance.h"
#include "setup/GunFile.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"
#include "ui/Services.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

enum class Run { Single, NormalPowder, FastPowder };

// Flies the default particle as `run` flies it, `times` times; the files it leaves are digested
// into `files` when asked.
template <class Repeat>
void flyDefaultParticle(Run run, particles::EtatParticuleRecord& p, QuietServices& quiet, Repeat&& times,
                        std::vector<std::pair<std::string, std::uint64_t>>* files = nullptr) {
    const DefaultPlasmaJet& jet = plasmaJet();
    InitMateriauDefaut();
    MateriauCourantRecord material = MateriauCourant;
    material.Tinitiale = 300.0;
    particles::OptionsTirRecord options;
    options.TirPoudre = run != Run::Single;
    particles::ControleTirRecord control;
    control.TirNormal = run != Run::FastPowder;
    particles::GeometrieInjectionRecord injection;
    injection.XInjecteur = std::max(jet.nozzle.XENDInterne, jet.nozzle.XENDExterne) + 0.004;
    injection.YInjecteur = -0.008;
    const std::filesystem::path folder = privateFolder("particle");
    const particles::FlightInputs in{.context = testsupport::flightContext(jet, material),
                                     .Options = options,
                                     .Controle = control,
                                     .Injection = injection,
                                     .HistoryFile = (folder / "FTTCARACT.$05").string(),
                                     .TraceFile = (folder / "GazParticule.txt").string()};
    ui::Services* const previous = ui::installServices(&quiet);
    times([&] {
        p.DiametreParticule = 2.5e-5;
        p.VitesseX = 0.0;
        p.VitesseY = injection.VitesseInjection;
        p.VitesseZ = 0.0;
        benchmark::DoNotOptimize(particles::TireParticule(p, in));
    });
    ui::installServices(previous);
    if (files) *files = digest::ofFolder(folder);
    std::filesystem::remove_all(folder);
}

std::vector<std::pair<std::string, std::uint64_t>> singleFlightFiles() {
    particles::EtatParticuleRecord p;
    QuietServices quiet;
    std::vector<std::pair<std::string, std::uint64_t>> files;
    flyDefaultParticle(
        Run::Single, p, quiet, [](auto&& once) { once(); }, &files);
    return files;
}

void runFlight(benchmark::State& state, Run run) {
    particles::EtatParticuleRecord p;
    QuietServices quiet;
    std::int64_t steps = 0;
    const auto start = std::chrono::steady_clock::now();
    flyDefaultParticle(run, p, quiet, [&](auto&& once) {
        for (auto _ : state) {
            once();
            steps += p.NbPas;
        }
    });
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["steps"] = p.NbPas;
    state.counters["ns_per_step"] = steps > 0 ? elapsed.count() / static_cast<double>(steps) : 0.0;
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
// The steps of a powder run's flights, and the run's time (ns) per step.
void stepCounters(benchmark::State& state, const PowderRun& run, double nanosecondsPerRun) {
    state.counters["steps"] = static_cast<double>(run.steps);
    state.counters["ns_per_step"] = run.steps > 0 ? nanosecondsPerRun / static_cast<double>(run.steps) : 0.0;
}

void runPowder(benchmark::State& state, bool normal, int threads = 0) {
    PowderRun run;
    // The processor time of every thread of the process, so that a loaded machine still shows what
    // the threads cost.
    std::clock_t cpu = 0;
    std::chrono::duration<double, std::nano> elapsed{};
    runDefaultPowder(
        normal, nullptr, run,
        [&state, &cpu, &elapsed](auto&& once) {
            const std::clock_t start = std::clock();
            const auto wall = std::chrono::steady_clock::now();
            for (auto _ : state)
                once();
            cpu = std::clock() - start;
            elapsed = std::chrono::steady_clock::now() - wall;
        },
        threads);
    const auto iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cpu_ms_all_threads"] = 1000.0 * static_cast<double>(cpu) / CLOCKS_PER_SEC / iterations;
    stepCounters(state, run, elapsed.count() / iterations);
    state.counters["recorded"] = run.releve.NbDansJet;
    state.counters["out_of_jet"] = run.releve.NbHorsJet;
    state.counters["failed"] = run.outcome.failed;
    state.counters["unlocated"] = run.outcome.unlocated;
    state.counters["step_capped"] = run.outcome.stepCapped;
    state.counters["messages"] = run.messages;
}

// --report: one fast run of the default powder, and what it left in the coating record.
int report() {
    PowderRun run;
    runDefaultPowder(false, nullptr, run, [](auto&& once) { once(); });
    const coating::ReleveDepotRecord& r = run.releve;
    std::printf("Default powder, fast run through the default plasma jet\n");
    std::printf("  recorded %d, out of the jet %d, unlocated %d, failed %d, stopped by the step limit %d\n",
                static_cast<int>(r.NbDansJet), static_cast<int>(r.NbHorsJet), run.outcome.unlocated,
                run.outcome.failed, run.outcome.stepCapped);
    if (r.NbDansJet > 0) {
        // Coating columns: 8 the temperature (K), 9 the axial velocity (m/s) at impact.
        double vMin = r.DonneesDepot(1, 9), vMax = vMin, tMin = r.DonneesDepot(1, 8), tMax = tMin;
        for (int row = 2; row <= r.NbDansJet; ++row) {
            vMin = std::min(vMin, r.DonneesDepot(row, 9));
            vMax = std::max(vMax, r.DonneesDepot(row, 9));
            tMin = std::min(tMin, r.DonneesDepot(row, 8));
            tMax = std::max(tMax, r.DonneesDepot(row, 8));
        }
        std::printf("  impact axial velocity %.1f to %.1f m/s, impact temperature %.0f to %.0f K\n", vMin,
                    vMax, tMin, tMax);
    }
    return run.outcome.readingError.empty() && run.outcome.error.empty() ? 0 : 1;
}

void BM_FastPowderRun(benchmark::State& state) {
    runPowder(state, false, static_cast<int>(state.range(0)));
    state.counters["threads"] = static_cast<double>(particles::crewSize(static_cast<int>(state.range(0))));
}
void BM_NormalPowderRun(benchmark::State& state) {
    runPowder(state, true);
}

// The start-up flame (ethylene and oxygen, 10 and 30 NL/mn through the 4 mm burner) to 50 cm,
// computed once.
const jetrig::JetRig& startUpFlame() {
    static const auto jet = [] {
        QuietServices quiet;
        ui::Services* const previous = ui::installServices(&quiet);
        auto j = std::make_unique<jetrig::JetRig>();
        j->torchSettings.TorchePlasma = jet::kFalse;
        jetrig::applyDefaultFlameNozzle(*j);
        jetrig::acceptWindow(*j, jetrig::defaultFlameWindow());
        j->v.CalculJet();
        ui::installServices(previous);
        return j;
    }();
    return *jet;
}

// Fine alumina, as a flame sprays it: 10 µm asked, 3 µm deviation, sieved from 1 to 19 µm.
void finePowder(powder::DescriptionPoudreRecord& p) {
    p.DiamDemande = 10.0;
    p.EcartDemande = 3.0;
    p.TamisMin = 1.0;
    p.TamisMax = 19.0;
}

void BM_FlameFinePowderRun(benchmark::State& state) {
    PowderRun run;
    std::chrono::duration<double, std::nano> elapsed{};
    runDefaultPowder(
        false, nullptr, run,
        [&state, &elapsed](auto&& once) {
            const auto wall = std::chrono::steady_clock::now();
            for (auto _ : state)
                once();
            elapsed = std::chrono::steady_clock::now() - wall;
        },
        static_cast<int>(state.range(0)), &startUpFlame(), finePowder);
    stepCounters(state, run,
                 elapsed.count() /
                     static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
    state.counters["threads"] = static_cast<double>(particles::crewSize(static_cast<int>(state.range(0))));
    state.counters["recorded"] = run.releve.NbDansJet;
    state.counters["step_capped"] = run.outcome.stepCapped;
}

// The default powder with N particles (the generator's largest count is 32000) on T threads: the
// time per particle shows whether booking and closing a large run keep pace with its flights.
int askedParticles = 500;
void BM_PowderRunOfSize(benchmark::State& state) {
    askedParticles = static_cast<int>(state.range(0));
    PowderRun run;
    const auto start = std::chrono::steady_clock::now();
    runDefaultPowder(
        false, nullptr, run,
        [&state](auto&& once) {
            for (auto _ : state)
                once();
        },
        static_cast<int>(state.range(1)), nullptr,
        [](powder::DescriptionPoudreRecord& p) { p.NbParticules = askedParticles; });
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["threads"] = static_cast<double>(particles::crewSize(static_cast<int>(state.range(1))));
    state.counters["us_per_particle"] =
        elapsed.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)) /
        askedParticles;
    state.counters["recorded"] = run.releve.NbDansJet;
}

// A flight of 10000 steps: 2 ms, the particle heating from 300 K and crossing 100 mm.
void BM_RedessineCaract(benchmark::State& state) {
    const std::filesystem::path root = privateFolder("caract");
    const std::string previousRoot = std::getenv("TORVANE_DATA_ROOT") ? std::getenv("TORVANE_DATA_ROOT") : "";
    ::setenv("TORVANE_DATA_ROOT", root.c_str(), 1);
    const std::string path = particles::historyPath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    constexpr int kSteps = 10000;
    ui::BinaryWriter history;
    history.writeDouble(25e-6);
    history.writeDouble(40.0);
    auto& lowest = particles::EtatParticule.CaractMini;
    auto& highest = particles::EtatParticule.CaractMaxi;
    for (int k = 1; k <= kSteps; ++k) {
        const double f = static_cast<double>(k - 1) / (kSteps - 1);
        particles::StepQuantities q{};
        q[1] = 2e-3 * f;
        q[2] = 0.1 * f;
        q[4] = 300.0 + 2500.0 * f * (1.0 - 0.3 * f);
        for (int j = 3; j <= particles::kStepQuantities; ++j)
            if (j != 4) q[static_cast<std::size_t>(j)] = j * (1.0 + f);
        for (std::size_t j = 1; j <= particles::kStepQuantities; ++j) {
            history.writeDouble(q[j]);
            lowest[j] = k == 1 ? q[j] : std::min(lowest[j], q[j]);
            highest[j] = k == 1 ? q[j] : std::max(highest[j], q[j]);
        }
    }
    ui::saveFileAtomically(path, history.bytes());
    particles::NomsCaracteristiques();
    particles::ControleTir.CodeFonction1 = 4;
    particles::ControleTir.CodeFonction2 = 2;

    CaractPart* w = CaractPart::instance();
    w->resize(900, 650);
    w->show();
    QApplication::processEvents();
    for (auto _ : state)
        w->RedessineCaract();
    state.counters["steps"] = particles::CourbesCaract.NbPasCaract;
    CaractPart::unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (previousRoot.empty())
        ::unsetenv("TORVANE_DATA_ROOT");
    else
        ::setenv("TORVANE_DATA_ROOT", previousRoot.c_str(), 1);
    std::filesystem::remove_all(root);
}

// The program's own records hold the default plasma jet, two gun files of it and five copies of
// the default powder, in a data folder of their own.
struct ProgramBatch {
    std::filesystem::path folder = privateFolder("batch");
    particles::BatchLists lists;
    std::string batchFile;

    ProgramBatch() {
        setenv("TORVANE_DATA_ROOT", folder.string().c_str(), 1);
        QuietServices quiet;
        ui::Services* const previous = ui::installServices(&quiet);
        InitMateriauDefaut();
        MateriauCourant.Tinitiale = 300.0;
        jet::vortrun.DonneesDefautJet();
        jet::vortrun.InitDefautsJet();
        jet::ReglagesTorche.TorchePlasma = jet::kTrue;
        setup::TuyerePlasma();
        const setup::TorchWindowValues window = jetrig::defaultPlasmaWindow();
        setup::AcceptationConfig(window);
        jet::vortrun.torchTab = window.SSTabFP;
        jet::vortrun.jetKindTab = window.Plasma.SSTabType;
        jet::vortrun.CalculJet();

        powder::GenereTout(powder::DescriptionPoudre, MateriauCourant.Rho);
        const auto& g = jet::GeometrieTuyere;
        const auto powderFile =
            testsupport::powderRunFile(MateriauCourant, powder::DescriptionPoudre,
                                       static_cast<int>(powder::DescriptionPoudre.NbParticules),
                                       std::max(g.XENDInterne, g.XENDExterne) + 0.004);
        for (int j = 1; j <= 5; ++j) {
            lists.Powders.push_back((folder / ("default" + std::to_string(j) + ".P05")).string());
            ui::saveFileAtomically(lists.Powders.back(), powderFile);
        }
        for (int i = 1; i <= 2; ++i) {
            lists.Guns.push_back((folder / ("plasma" + std::to_string(i) + ".G05")).string());
            setup::CheminConfigEcriture = lists.Guns.back();
            setup::Enregistrer_Vrai(window.SSTabFP);
        }
        batchFile = (folder / "Bench.B05").string();
        ui::installServices(previous);
    }
    ~ProgramBatch() { std::filesystem::remove_all(folder); }
};

ProgramBatch& programBatch() {
    static ProgramBatch batch;
    return batch;
}

void BM_BatchRun(benchmark::State& state) {
    ProgramBatch& b = programBatch();
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    particles::BatchOutcome outcome;
    for (auto _ : state)
        outcome =
            particles::DepartArrivee({.lists = b.lists, .range = {1, 2, 1, 5}, .FichierBatch = b.batchFile},
                                     particles::programTorch(), particles::programRuns());
    ui::installServices(previous);
    state.counters["runs"] = outcome.runs;
    state.counters["failures"] = static_cast<double>(outcome.failures.size());
    state.counters["recorded_last_run"] = coating::ReleveDepot.NbDansJet;
}

void BM_BatchRunsAlone(benchmark::State& state) {
    ProgramBatch& b = programBatch();
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    particles::BatchVars.ModeBatch = true;
    int failures = 0;
    for (auto _ : state)
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 5; ++j) {
                const particles::RunOutcome o =
                    particles::programRuns().runPowder(b.lists.Powders[static_cast<std::size_t>(j - 1)],
                                                       particles::batchCoatingFile(b.batchFile, i, j));
                failures += !o.readingError.empty() || !o.error.empty();
            }
    ui::installServices(previous);
    state.counters["failures"] = failures;
    state.counters["recorded_last_run"] = coating::ReleveDepot.NbDansJet;
}

BENCHMARK(BM_SingleParticleFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NormalPowderFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FastPowderFlight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FastPowderRun)->Arg(1)->Arg(2)->Arg(8)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalPowderRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlameFinePowderRun)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PowderRunOfSize)
    ->Args({1000, 1})
    ->Args({32000, 1})
    ->Args({1000, 0})
    ->Args({32000, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedessineCaract)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchRun)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_BatchRunsAlone)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace

namespace {

// A few fine particles of the start-up flame's powder: long flights, whose kept steps are thinned.
void fewFinePowder(powder::DescriptionPoudreRecord& p) {
    finePowder(p);
    p.NbParticules = 40;
}

} // namespace

// --digest: the files of the default powder's runs, of a few fine particles' runs through the
// start-up flame, and of the default single particle's flight (its history and its trace).
int digestOfRuns() {
    for (const auto& [name, normal, threads, flame] :
         {std::tuple{"fast, 1 thread", false, 1, false},
          {"fast, every core", false, 0, false},
          {"normal", true, 1, false},
          {"start-up flame, fine, fast, 1 thread", false, 1, true},
          {"start-up flame, fine, fast, every core", false, 0, true},
          {"start-up flame, fine, normal", true, 1, true}}) {
        PowderRun run;
        runDefaultPowder(
            normal, nullptr, run, [](auto&& once) { once(); }, threads, flame ? &startUpFlame() : nullptr,
            flame ? fewFinePowder : nullptr);
        std::printf("%s: recorded %d, out of the jet %d\n", name, static_cast<int>(run.releve.NbDansJet),
                    static_cast<int>(run.releve.NbHorsJet));
        for (const auto& [file, h] : run.files)
            std::printf("  %-24s %016llx\n", file.c_str(), static_cast<unsigned long long>(h));
    }
    std::printf("single particle, normal\n");
    for (const auto& [file, h] : singleFlightFiles())
        std::printf("  %-24s %016llx\n", file.c_str(), static_cast<unsigned long long>(h));
    return 0;
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // One window opens another's as in the program.
    app::installProgramWindows();
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--report") return report();
        if (option == "--digest") return digestOfRuns();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
