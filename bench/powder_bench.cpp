// Time of a whole powder generation: 10^5 particles of the Gaussian volume law between the default
// sieves, with the statistics, the mass, the histogram and the velocities; and of the Distribution
// window's chart of such a powder, drawn and rendered offscreen.

#include "app/ProgramWiring.h"
#include "powder/Generation.h"
#include "powder/gui/EnAttente.h"
#include "powder/gui/Granulo.h"
#include "powder/gui/TraceGraphe.h"
#include "ui/gui/Chart.h"

#include <QApplication>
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

void BM_TraceGrapheGranulo(benchmark::State& state) {
    powder::DescriptionPoudre = {};
    powder::DescriptionPoudre.NbParticules = 1e5;
    powder::GenereTout(powder::DescriptionPoudre, 3900.0);
    OutilQuitte = false;
    Granulo* window = Granulo::instance();
    const QSize size(800, 600);
    for (auto _ : state) {
        TraceGraphe(*window->chart);
        const QImage image = window->chart->renderImage(size);
        benchmark::DoNotOptimize(image.constBits());
    }
    Granulo::unload();
}
BENCHMARK(BM_TraceGrapheGranulo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // One window opens another's as in the program.
    app::installProgramWindows();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
