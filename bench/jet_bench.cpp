// Time and memory of one jet computation (march and results cube) for the torch window's two
// default cases: the plasma gun and, on the flame tab, the burner; and the cost of one station.
//
//   jet_bench [benchmark options]   times the cases; first_run_ms is the case's first run in the
//                                   process, which also pays for the first touch of its memory
//   jet_bench --profile             prints, for each case and each station, the centre-line axial
//                                   velocity (m/s) and temperature (K), tab-separated

#include "JetRig.h"
#include "QuietServices.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// PlasmaPerStation: the plasma gun with the steps the march took before it followed the turbulence
// fronts (the two front limits off, 113 stations), kept as a measure of the cost of one station.
enum class Case { Plasma, Flame, PlasmaPerStation };

// A solver on records of its own, set as the torch window sets them when it loads, then switched
// to the flame tab for the burner, and accepted.
struct DefaultJet : jetrig::JetRig {
    explicit DefaultJet(Case c) {
        if (c != Case::Flame) {
            reglages.TorchePlasma = jet::kTrue;
            jetrig::applyPlasmaNozzle(*this, 7.0);
            jetrig::acceptWindow(*this, jetrig::defaultPlasmaWindow());
            if (c == Case::PlasmaPerStation) {
                v.turbulenceSourceFraction = std::numeric_limits<double>::infinity();
                v.cellConvectionFraction = std::numeric_limits<double>::infinity();
            }
        } else {
            reglages.TorchePlasma = jet::kFalse;
            jetrig::applyFlameNozzle(*this, 3.0);
            jetrig::acceptWindow(*this, jetrig::defaultFlameWindow());
        }
    }
};


double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void runJet(benchmark::State& state, Case c) {
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    const auto jet = std::make_unique<DefaultJet>(c);
    const auto debut = std::chrono::steady_clock::now();
    jet::Vortrun::IssueCalculJet issue = jet->v.CalculJet();
    const std::chrono::duration<double, std::milli> duree = std::chrono::steady_clock::now() - debut;
    // The benchmark library calls a case several times: the first call keeps its first run.
    static double premierCalcul[3] = {-1.0, -1.0, -1.0};
    double& premier = premierCalcul[static_cast<int>(c)];
    if (premier < 0.0) premier = duree.count();
    quiet.messages = 0;
    for (auto _ : state) {
        issue = jet->v.CalculJet();
        benchmark::DoNotOptimize(jet->v.Resultats.CubeResultats(3, issue.NumStation, 1));
    }
    ui::installServices(previous);
    state.counters["messages"] = benchmark::Counter(quiet.messages, benchmark::Counter::kAvgIterations);
    state.counters["stations"] = issue.NumStation;
    state.counters["stop_code"] = issue.CodeArret;
    state.counters["x_end_m"] = jet->v.XStationCourante;
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["first_run_ms"] = premier;
}

void BM_DefaultPlasmaJet(benchmark::State& state) {
    runJet(state, Case::Plasma);
}
void BM_DefaultFlameJet(benchmark::State& state) {
    runJet(state, Case::Flame);
}
void BM_PlasmaJetPerStation(benchmark::State& state) {
    runJet(state, Case::PlasmaPerStation);
}
BENCHMARK(BM_DefaultPlasmaJet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultFlameJet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlasmaJetPerStation)->Unit(benchmark::kMillisecond);

// Centre line: node 1 of every station, point N + 1 of the cube.
void printProfile(const char* name, Case c) {
    const auto jet = std::make_unique<DefaultJet>(c);
    const auto issue = jet->v.CalculJet();
    const auto& r = jet->v.Resultats;
    const int axe = r.NbPointsProfil() / 2 + 1;
    std::cout << name << "\tstop code " << issue.CodeArret << "\t" << issue.NumStation << " stations\n";
    std::cout << "case\tstation\tx (m)\taxial velocity (m/s)\ttemperature (K)\n";
    for (int i = 1; i <= r.NbStations(); ++i)
        std::cout << name << '\t' << i << '\t' << ui::roundTripNumber(r.CubeResultats(1, i, axe)) << '\t'
                  << ui::roundTripNumber(r.CubeResultats(3, i, axe)) << '\t'
                  << ui::roundTripNumber(r.CubeResultats(10, i, axe)) << '\n';
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    for (auto it = args.begin() + 1; it != args.end(); ++it) {
        if (std::strcmp(*it, "--profile") == 0) {
            printProfile("plasma", Case::Plasma);
            printProfile("flame", Case::Flame);
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
