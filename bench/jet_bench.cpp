// Time and memory of one jet computation (march and results cube) for the torch window's two
// default cases: the plasma gun and, on the flame tab, the burner; and the cost of one station.
//
//   jet_bench [benchmark options]   times the cases; first_run_ms is the case's first run in the
//                                   process, which also pays for the first touch of its memory
//   jet_bench --profile             prints, for each case and each station, the centre-line axial
//                                   velocity (m/s) and temperature (K), tab-separated
//   jet_bench --store [spacing change]
//                                   compares each case's stored field (with the station store's
//                                   spacing and change fractions given, or its own) with the same
//                                   run keeping every station: stations, axis velocity and
//                                   temperature at 2, 4, 6 and 10 cm, the field's extremes, and
//                                   the default powder's fast run through the plasma jet
//   jet_bench --digest              prints a digest of each case's results cube, to check that a
//                                   change meant to keep the results keeps them bit for bit
//   jet_bench --runs plasma|flame cm[,cm...] [runs [nodes]]
//                                   computes one jet `runs` times in this process (3 unless given),
//                                   at the spray distances given in turn, as a user runs a gun again:
//                                   per run its time (wall and CPU), the pages it touched fresh,
//                                   its stations (kept, and expected before the run), the
//                                   process's peak memory so far and the memory it holds after the
//                                   run; the first line is the process's first run

#include "DefaultPowderRun.h"
#include "Digest.h"
#include "JetRig.h"
#include "QuietServices.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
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
            torchSettings.TorchePlasma = jet::kTrue;
            jetrig::applyPlasmaNozzle(*this, 7.0);
            jetrig::acceptWindow(*this, jetrig::defaultPlasmaWindow());
            if (c == Case::PlasmaPerStation) {
                v.turbulenceSourceFraction = std::numeric_limits<double>::infinity();
                v.cellConvectionFraction = std::numeric_limits<double>::infinity();
            }
        } else {
            torchSettings.TorchePlasma = jet::kFalse;
            jetrig::applyDefaultFlameNozzle(*this);
            jetrig::acceptWindow(*this, jetrig::defaultFlameWindow());
        }
    }
};

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Memory the process holds now (resident set), MB.
double residentMegabytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGE_SIZE)) / (1024.0 * 1024.0);
}

// CPU time of the process so far (ms) and its page faults that took fresh memory.
std::pair<double, long> cpuAndFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return {ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_minflt};
}

// One rig run again and again, its spray distance set through the torch window's field before each
// run, as the user changes it.
int repeatedRuns(const std::string& name, const std::string& distances, int runs, int nodes) {
    const bool flame = name == "flame";
    if (!flame && name != "plasma") {
        std::cerr << "jet_bench --runs: the case is plasma or flame\n";
        return 2;
    }
    std::vector<double> cm;
    std::istringstream list(distances);
    for (std::string d; std::getline(list, d, ',');)
        cm.push_back(std::atof(d.c_str()));
    if (cm.empty() || runs < 1) return 2;
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    const auto jet = std::make_unique<DefaultJet>(flame ? Case::Flame : Case::Plasma);
    std::printf(
        "case\trun\tdistance_cm\tms\tcpu_ms\tfresh_pages\tstations\texpected\tsteps\tpeak_MB\theld_MB\n");
    for (int k = 0; k < runs; ++k) {
        setup::TorchWindowValues w = flame ? jetrig::defaultFlameWindow() : jetrig::defaultPlasmaWindow();
        const double distance = cm[static_cast<std::size_t>(k) % cm.size()];
        w.Distance = distance;
        w.Flame.Fdistance = distance;
        jetrig::acceptWindow(*jet, w);
        if (nodes > 0) jet->config.NbPoints = static_cast<std::int16_t>(nodes);
        const double expected = jet->v.expectedStoredStations();
        const auto [cpu0, pages0] = cpuAndFaults();
        const auto start = std::chrono::steady_clock::now();
        const auto issue = jet->v.CalculJet();
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        const auto [cpu1, pages1] = cpuAndFaults();
        std::printf("%s\t%d\t%g\t%.1f\t%.1f\t%ld\t%d\t%.0f\t%d\t%.1f\t%.1f\n", name.c_str(), k + 1, distance,
                    elapsed.count(), cpu1 - cpu0, pages1 - pages0, static_cast<int>(issue.NumStation),
                    expected, static_cast<int>(issue.NbPas), peakMegabytes(), residentMegabytes());
    }
    ui::installServices(previous);
    return 0;
}

void runJet(benchmark::State& state, Case c) {
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    const auto jet = std::make_unique<DefaultJet>(c);
    const auto start = std::chrono::steady_clock::now();
    jet::Vortrun::JetRunOutcome issue = jet->v.CalculJet();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    // The benchmark library calls a case several times: the first call keeps its first run.
    static double firstRunMs[3] = {-1.0, -1.0, -1.0};
    double& first = firstRunMs[static_cast<int>(c)];
    if (first < 0.0) first = elapsed.count();
    quiet.messages = 0;
    for (auto _ : state) {
        issue = jet->v.CalculJet();
        benchmark::DoNotOptimize(
            jet->v.results.CubeResultats(jet::kFunctionAxialVelocity, issue.NumStation, 1));
    }
    ui::installServices(previous);
    state.counters["messages"] = benchmark::Counter(quiet.messages, benchmark::Counter::kAvgIterations);
    state.counters["stations"] = issue.NumStation;
    state.counters["stop_code"] = issue.CodeArret;
    state.counters["x_end_m"] = jet->v.XStationCourante;
    state.counters["peak_MB"] = peakMegabytes();
    state.counters["first_run_ms"] = first;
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
    const auto& r = jet->v.results;
    const int axis = r.NbPointsProfil() / 2 + 1;
    std::cout << name << "\tstop code " << issue.CodeArret << "\t" << issue.NumStation << " stations\n";
    std::cout << "case\tstation\tx (m)\taxial velocity (m/s)\ttemperature (K)\n";
    for (int i = 1; i <= r.NbStations(); ++i)
        std::cout << name << '\t' << i << '\t'
                  << ui::roundTripNumber(r.CubeResultats(jet::kFunctionX, i, axis)) << '\t'
                  << ui::roundTripNumber(r.CubeResultats(jet::kFunctionAxialVelocity, i, axis)) << '\t'
                  << ui::roundTripNumber(r.CubeResultats(jet::kFunctionTemperature, i, axis)) << '\n';
}

// Largest and smallest value of quantity q over the whole cube.
std::pair<double, double> extremes(const jet::ChampResultats& r, int q) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (int i = 1; i <= r.NbStations(); ++i)
        for (int k = 1; k <= r.NbPointsProfil(); ++k) {
            lo = std::min(lo, r.CubeResultats(q, i, k));
            hi = std::max(hi, r.CubeResultats(q, i, k));
        }
    return {lo, hi};
}

double percent(double a, double b) {
    return 100.0 * (a - b) / b;
}

void compareStore(const char* name, Case c, double spacing, double change) {
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    const auto full = std::make_unique<DefaultJet>(c);
    full->v.storeEveryStation = true;
    full->config.NbStationsMax = jet::Vortrun::kMaxMarchSteps;
    const auto fullIssue = full->v.CalculJet();
    const auto kept = std::make_unique<DefaultJet>(c);
    if (spacing > 0.0) kept->v.storeSpacingFraction = spacing;
    if (change > 0.0) kept->v.storeChangeFraction = change;
    const auto keptIssue = kept->v.CalculJet();
    ui::installServices(previous);
    const auto& a = full->v.results;
    const auto& b = kept->v.results;
    std::cout << name << "\tsteps " << fullIssue.NbPas << "\tstations " << fullIssue.NumStation << " -> "
              << keptIssue.NumStation << "\tx end " << kept->v.XStations[keptIssue.NumStation] << '\n';
    double smallest = 1.0, ratio = 10.0;
    for (int i = 1; i < b.NbStations(); ++i) {
        const double d = b.CubeResultats(jet::kFunctionX, i + 1, 1) - b.CubeResultats(jet::kFunctionX, i, 1);
        smallest = std::min(smallest, d);
        if (i >= 2) {
            const double before =
                b.CubeResultats(jet::kFunctionX, i, 1) - b.CubeResultats(jet::kFunctionX, i - 1, 1);
            const double after = i + 2 <= b.NbStations() ? b.CubeResultats(jet::kFunctionX, i + 2, 1) -
                                                               b.CubeResultats(jet::kFunctionX, i + 1, 1)
                                                         : d;
            ratio = std::min(ratio, d / std::min(before, after));
        }
    }
    std::cout << name << "\tsmallest interval (m) " << smallest << "\tsmallest interval / neighbour " << ratio
              << "\tx of stations 1..4 " << b.CubeResultats(jet::kFunctionX, 1, 1) << ' '
              << b.CubeResultats(jet::kFunctionX, 2, 1) << ' ' << b.CubeResultats(jet::kFunctionX, 3, 1)
              << ' ' << b.CubeResultats(jet::kFunctionX, 4, 1) << '\n';
    for (const double x : {0.02, 0.04, 0.06, 0.10})
        std::cout << name << "\tx " << x << "\tu error % "
                  << percent(jetrig::axisValueAt(b, jet::kFunctionAxialVelocity, x),
                             jetrig::axisValueAt(a, jet::kFunctionAxialVelocity, x))
                  << "\tT error % "
                  << percent(jetrig::axisValueAt(b, jet::kFunctionTemperature, x),
                             jetrig::axisValueAt(a, jet::kFunctionTemperature, x))
                  << '\n';
    for (const int q : {jet::kFunctionAxialVelocity, jet::kFunctionTemperature}) {
        const auto [alo, ahi] = extremes(a, q);
        const auto [blo, bhi] = extremes(b, q);
        std::cout << name << "\tq " << q << "\tmin " << alo << " error % " << percent(blo, alo) << "\tmax "
                  << ahi << " error % " << percent(bhi, ahi) << '\n';
    }
    if (c != Case::Plasma) return;
    PowderRun runs[2];
    for (int k = 0; k < 2; ++k)
        runDefaultPowder(
            false, nullptr, runs[k], [](auto&& once) { once(); }, 0, k == 0 ? full.get() : kept.get());
    const auto mean = [](const PowderRun& r, int column) {
        return r.releve.SommeColonne[column] / std::max<int>(1, r.releve.NbDansJet);
    };
    std::cout << name << "\tpowder recorded " << runs[0].releve.NbDansJet << " -> "
              << runs[1].releve.NbDansJet << "\tout of jet " << runs[0].releve.NbHorsJet << " -> "
              << runs[1].releve.NbHorsJet << "\tstep-capped " << runs[0].outcome.stepCapped << " -> "
              << runs[1].outcome.stepCapped << '\n';
    for (const auto& [column, title] : {std::pair{9, "velocity"}, {8, "temperature"}, {14, "molten"}})
        std::cout << name << "\tmean impact " << title << ' ' << mean(runs[0], column) << " error % "
                  << percent(mean(runs[1], column), mean(runs[0], column)) << '\n';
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
        if (std::strcmp(*it, "--digest") == 0) {
            QuietServices quiet;
            ui::Services* const previous = ui::installServices(&quiet);
            for (const auto& [name, c] : {std::pair{"plasma", Case::Plasma}, {"flame", Case::Flame}}) {
                const auto jet = std::make_unique<DefaultJet>(c);
                const auto issue = jet->v.CalculJet();
                std::printf("%s\tstations %d\tsteps %d\tcube %016llx\n", name,
                            static_cast<int>(issue.NumStation), static_cast<int>(issue.NbPas),
                            static_cast<unsigned long long>(digest::ofCube(jet->v.results)));
            }
            ui::installServices(previous);
            return 0;
        }
        if (std::strcmp(*it, "--runs") == 0) {
            if (args.end() - it < 3) {
                std::cerr << "jet_bench --runs plasma|flame cm[,cm...] [runs [nodes]]\n";
                return 2;
            }
            const int runs = args.end() - it > 3 ? std::atoi(*(it + 3)) : 3;
            const int nodes = args.end() - it > 4 ? std::atoi(*(it + 4)) : 0;
            return repeatedRuns(*(it + 1), *(it + 2), runs, nodes);
        }
        if (std::strcmp(*it, "--store") == 0) {
            const double spacing = it + 1 != args.end() ? std::atof(*(it + 1)) : 0.0;
            const double change = it + 2 < args.end() ? std::atof(*(it + 2)) : 0.0;
            compareStore("plasma", Case::Plasma, spacing, change);
            compareStore("flame", Case::Flame, spacing, change);
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
