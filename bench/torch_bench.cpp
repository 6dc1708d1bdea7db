// Time of the torch window's main acts, offscreen: loading the window and accepting its default
// plasma gun; Start computing to the results cube for the default plasma gun and, on the flame
// tab, the default burner (the start-up's flows of 10 and 30 NL/mn).
//
// The program's data folder is a temporary one for the run.

#include "PrivateFolder.h"
#include "QuietServices.h"
#include "app/ProgramWiring.h"
#include "display/gui/Newtrace.h"
#include "jet/SolverState.h"
#include "setup/gui/Vortiq80.h"
#include "shell/gui/BuilDing.h"
#include "ui/Services.h"

#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

QuietServices quiet;

void unloadWindows() {
    Newtrace::unload();
    Vortiq80::unload();
    BuilDing::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_LoadAndAccept(benchmark::State& state) {
    quiet.messages = 0;
    for (auto _ : state) {
        Vortiq80* window = Vortiq80::instance();
        if (!window->AcceptationConfig()) state.SkipWithError("the default plasma gun was refused");
        state.PauseTiming();
        unloadWindows();
        state.ResumeTiming();
    }
    state.counters["messages"] = quiet.messages;
}
BENCHMARK(BM_LoadAndAccept)->Unit(benchmark::kMillisecond);

// One Start computing on a freshly loaded window; its wall time in ms.
double startComputing(int torchTab) {
    Vortiq80* window = Vortiq80::instance();
    window->FuDebit->setText(QStringLiteral("10"));
    window->OxDebit->setText(QStringLiteral("30"));
    window->SSTabFP->setCurrentIndex(torchTab);
    const auto start = std::chrono::steady_clock::now();
    window->StartComputing_Click();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The first computation of a process pays for the first touch of the solver's memory: it is
// reported apart, and the timed ones follow it.
void BM_StartComputing(benchmark::State& state, int torchTab) {
    quiet.messages = 0;
    state.counters["first_run_ms"] = startComputing(torchTab);
    unloadWindows();
    for (auto _ : state) {
        state.PauseTiming();
        Vortiq80* window = Vortiq80::instance();
        window->FuDebit->setText(QStringLiteral("10"));
        window->OxDebit->setText(QStringLiteral("30"));
        window->SSTabFP->setCurrentIndex(torchTab);
        state.ResumeTiming();
        window->StartComputing_Click();
        state.PauseTiming();
        if (jet::vortrun.CodeArret != 2) state.SkipWithError("the march did not end on the spray distance");
        state.counters["stations"] = jet::vortrun.results.NbStations();
        unloadWindows();
        state.ResumeTiming();
    }
    state.counters["messages"] = quiet.messages;
}
BENCHMARK_CAPTURE(BM_StartComputing, DefaultPlasmaGun, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartComputing, DefaultFlameBurner, 0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // One window opens another's as in the program.
    app::installProgramWindows();
    const std::filesystem::path root = privateFolder("data");
    setenv("TORVANE_DATA_ROOT", root.c_str(), 1);

    int status = 0;
    {
        QApplication app(argc, argv);
        ui::Services* const previous = ui::installServices(&quiet);
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            status = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        unloadWindows();
        ui::installServices(previous);
    }
    return status;
}
