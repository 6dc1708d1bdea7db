// Time of the field plot's full redraw on the default plasma jet, offscreen, on a drawing area of
// the results window's usual size: as the temperature's colour map with its legend, and as three
// contour sets made as New Contour makes them (temperature, axial velocity, enthalpy); and the
// value read-out with its profile at one mouse move over the colour map, the cross profile with
// its colour column or the axial profile, along a diagonal of the plot, computed and drawn on a
// profile picture. Its "allocations" counter is the number of heap allocations per move in the
// read-out's own computation once its buffers are sized (the drawing surface's are not counted).
//
//   display_bench [benchmark options]   times both redraws
//   display_bench --png <folder>        writes both plots, legend included, as PNG files

#include "PlotRig.h"
#include "QuietServices.h"
#include "app/ProgramWiring.h"
#include "display/ReadOut.h"
#include "display/gui/FieldPlot.h"
#include "display/gui/ProfileDrawing.h"
#include "ui/Services.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

std::atomic<long> allocations{0};

} // namespace

// Kept out of line, so that the compiler does not pair an inlined malloc with a delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kPlotWidthPx = 1000, kPlotHeightPx = 700;
constexpr int kProfileWidthPx = 200, kProfileHeightPx = 300;

// The jet, its display records and the results window's two surfaces.
struct Plot {
    std::unique_ptr<plotrig::DefaultPlasmaJet> jet;
    ui::Canvas plot;
    ui::Canvas Picture1{&plot};
    display::FieldPlotSurfaces surfaces{plot, Picture1};

    Plot() {
        QuietServices quiet;
        ui::Services* const previous = ui::installServices(&quiet);
        jet = std::make_unique<plotrig::DefaultPlasmaJet>();
        ui::installServices(previous);
        plot.resize(kPlotWidthPx, kPlotHeightPx);
    }

    // The records as the window's load leaves them, then the plot's kind.
    void colourMap() {
        plotrig::loadDisplay(jet->cube());
        plotrig::startUpPalette();
        display::EtatTrace.FonctionCouleur = jet::kFunctionTemperature;
        display::placeLegend(surfaces);
    }
    void contours() {
        plotrig::loadDisplay(jet->cube());
        display::EtatTrace.FonctionCouleur = 0;
        for (const int f : {jet::kFunctionTemperature, jet::kFunctionAxialVelocity, jet::kFunctionEnthalpy})
            plotrig::newContourSet(f, jet->cube());
    }
    void redraw() { display::Tracemollier(surfaces, {jet->cube(), jet->nozzle, true}); }
};

Plot& plot() {
    static Plot p;
    return p;
}

void BM_ColourMapRedraw(benchmark::State& state) {
    Plot& p = plot();
    p.colourMap();
    for (auto _ : state) {
        p.redraw();
        benchmark::DoNotOptimize(p.plot.image().constBits());
    }
    state.counters["cells"] = (p.jet->cube().NbStations() - 1) * (p.jet->cube().NbPointsProfil() - 1);
}

void BM_ContourRedraw(benchmark::State& state) {
    Plot& p = plot();
    p.contours();
    for (auto _ : state) {
        p.redraw();
        benchmark::DoNotOptimize(p.plot.image().constBits());
    }
    state.counters["sets"] = display::ContourSets.NbIsos;
}

BENCHMARK(BM_ColourMapRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourRedraw)->Unit(benchmark::kMillisecond);

void readOut(benchmark::State& state, bool crossProfile) {
    Plot& p = plot();
    p.colourMap();
    auto& e = display::EtatTrace;
    e.ProfilSens = crossProfile;
    e.ProfilFige = false;
    const display::ReadOutSources sources{p.jet->cube()};
    display::ReadOut out;
    ui::Canvas picture;
    picture.resize(kProfileWidthPx, kProfileHeightPx);
    display::ProfileDrawer drawer;
    constexpr int kMoves = 1000;
    const auto at = [&e](long n) {
        const double t = (static_cast<double>(n % kMoves) + 0.5) / kMoves;
        return std::pair{e.XMinFenetre + t * e.LargeurFenetre, e.YMinFenetre + t * e.HauteurFenetre};
    };
    display::Trace_Profil_et_Divers(at(0).first, at(0).second, out, sources);
    long moves = 0, allocated = 0;
    for (auto _ : state) {
        const auto [x, y] = at(moves++);
        const long before = allocations.load();
        display::Trace_Profil_et_Divers(x, y, out, sources);
        allocated += allocations.load() - before;
        drawer.draw(picture, out);
        benchmark::DoNotOptimize(picture.image().constBits());
    }
    state.counters["allocations"] = static_cast<double>(allocated) / static_cast<double>(moves);
    state.counters["points"] = p.jet->cube().NbPointsProfil();
}

void BM_ReadOutCrossProfile(benchmark::State& state) {
    readOut(state, true);
}

void BM_ReadOutAxialProfile(benchmark::State& state) {
    readOut(state, false);
}

BENCHMARK(BM_ReadOutCrossProfile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadOutAxialProfile)->Unit(benchmark::kMicrosecond);

bool writePngs(const QString& folder) {
    Plot& p = plot();
    QDir().mkpath(folder);
    p.colourMap();
    p.redraw();
    const bool map = p.plot.grab().save(folder + "/colour-map.png");
    p.Picture1.hide();
    p.contours();
    p.redraw();
    const bool lines = p.plot.grab().save(folder + "/contours.png");
    return map && lines;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // One window opens another's as in the program.
    app::installProgramWindows();
    QApplication app(argc, argv);
    for (int k = 1; k + 1 < argc; ++k)
        if (std::strcmp(argv[k], "--png") == 0) {
            if (writePngs(QString::fromLocal8Bit(argv[k + 1]))) return 0;
            std::cerr << "could not write the plots into " << argv[k + 1] << '\n';
            return 1;
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
