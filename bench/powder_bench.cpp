// Time of a whole powder generation: 10^5 particles of the Gaussian volume law between the default
// sieves, with the statistics, the mass, the histogram and the velocities.

#include "powder/Generation.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GenereTout(benchmark::State& state) {
    powder::DescriptionPoudreRecord d;
    d.NbParticules = 1e5;
    for (auto _ : state) {
        powder::GenereTout(d, 3900.0);
        benchmark::DoNotOptimize(d.Diametres.data());
    }
}
BENCHMARK(BM_GenereTout)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
