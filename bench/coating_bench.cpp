// The coating analysis on a coating of 32 000 recorded particles (the format holds at most 32 767)
// with a realistic spray spot: impacts spread as a Gaussian of 4 mm (horizontal) by 5 mm (radial),
// diameters of 10 to 90 µm about 40 µm, splashing ratios 2 to 5. The file is written once by the
// run's own coating writer, to a temporary folder.
//
//   BM_LireFichierDepot   the coating view's load: the file read, checked and converted, with the
//                         column statistics
//   BM_TraceMapping       the deposited height's map: every splat spread over the 101 × 101 grid
//   BM_VraiMore           the variable map (temperature over the impact plane, no filter, 81 × 81)
//
// Counters: rows read; nodes covered.

#include "CoatingRun.h"
#include "PrivateFolder.h"
#include "coating/Maps.h"
#include "coating/RelireDepot.h"
#include "ui/Pi.h"
#include "ui/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr int kRows = 32000;

// A Gaussian draw from the program's generator (Box–Muller).
double gauss(ui::Random& random, double sigma) {
    const double u = 1.0 - random.draw(); // (0, 1]
    const double v = random.draw();
    return sigma * std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * ui::kPi * v);
}

const std::string& coatingPath() {
    static const std::string path = [] {
        const std::filesystem::path folder = privateFolder("coating");
        ::setenv("TORVANE_DATA_ROOT", folder.string().c_str(), 1);
        ui::Random random;
        random.seed(7);
        testsupport::CoatingRun run;
        run.header.NomMateriau = fixedMaterialName("Alumina (Al2O3)");
        run.header.Rho = 3900;
        run.header.NbParticules = kRows;
        double mass = 0.0;
        for (int r = 0; r < kRows; ++r) {
            testsupport::CoatingRow row{};
            const double d = std::clamp(40.0 + gauss(random, 12.0), 10.0, 90.0) * 1e-6;
            row[1] = d;
            row[2] = 30 + 20 * random.draw();
            row[3] = 90;
            row[5] = 1e-3 * (0.8 + 0.4 * random.draw());
            row[6] = 3900 * ui::kPiTo14Places / 6 * d * d * d;
            row[7] = gauss(random, 0.005);
            row[8] = 2000 + 1500 * random.draw();
            row[9] = 150 + 100 * random.draw();
            row[10] = gauss(random, 20);
            row[15] = 100 * random.draw();
            row[17] = gauss(random, 0.004);
            row[18] = gauss(random, 5);
            row[21] = 2 + 3 * random.draw();
            mass += row[6];
            run.rows.push_back(row);
        }
        run.header.MassePoudre = mass;
        const std::string p = (folder / "spot.C05").string();
        testsupport::writeCoatingRun(p, run);
        return p;
    }();
    return path;
}

void readCoating(coating::RelireDepotRecord& etat, coating::ReleveDepotRecord& releve) {
    etat.FichierDepotLu = coatingPath();
    if (coating::LireFichierDepot(etat, releve).outcome != coating::ReadOutcome::Read)
        throw std::runtime_error("the bench coating was not read");
}

int nodesCovered(const coating::RelireDepotRecord& etat) {
    int n = 0;
    for (int i = 1; i <= etat.CarteNx; ++i)
        for (int j = 1; j <= etat.CarteNy; ++j)
            n += etat.NbParMaille(i, j) != 0;
    return n;
}

void BM_LireFichierDepot(benchmark::State& state) {
    coating::RelireDepotRecord etat;
    coating::ReleveDepotRecord releve;
    coatingPath(); // written once, untimed
    for (auto _ : state)
        readCoating(etat, releve);
    state.counters["rows"] = releve.NbDansJet;
}
BENCHMARK(BM_LireFichierDepot)->Unit(benchmark::kMillisecond);

void BM_TraceMapping(benchmark::State& state) {
    coating::RelireDepotRecord etat;
    coating::ReleveDepotRecord releve;
    readCoating(etat, releve);
    for (auto _ : state)
        coating::TraceMapping(etat, releve);
    state.counters["nodes"] = nodesCovered(etat);
}
BENCHMARK(BM_TraceMapping)->Unit(benchmark::kMillisecond);

void BM_VraiMore(benchmark::State& state) {
    coating::RelireDepotRecord etat;
    coating::ReleveDepotRecord releve;
    readCoating(etat, releve);
    for (auto _ : state)
        coating::VraiMore(etat, releve);
    state.counters["nodes"] = nodesCovered(etat);
}
BENCHMARK(BM_VraiMore)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
