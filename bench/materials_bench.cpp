// Time of the materials database's main acts, offscreen, on the delivered mur2005.db next to the
// program: opening the database and reading its table into the record set; loading the material
// window; choosing a material in its list (reading the row, its laws at the initial temperature,
// the boxes and the acceptance), each material of the list in turn.

#include "QuietServices.h"
#include "app/ProgramWiring.h"
#include "materials/MaterialsRecordSet.h"
#include "materials/gui/Fichmat.h"
#include "ui/Services.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

namespace {

QuietServices quiet;

void BM_OpenTable(benchmark::State& state) {
    for (auto _ : state) {
        materials::MaterialsRecordSet set;
        if (!set.open(materials::MaterialsRecordSet::defaultPath()))
            state.SkipWithError("mur2005.db cannot be read");
        benchmark::DoNotOptimize(set.recordCount());
    }
}
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond);

void BM_LoadWindow(benchmark::State& state) {
    for (auto _ : state) {
        Fichmat* window = Fichmat::instance();
        benchmark::DoNotOptimize(window);
        state.PauseTiming();
        Fichmat::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadWindow)->Unit(benchmark::kMillisecond);

void BM_ChooseMaterial(benchmark::State& state) {
    Fichmat* window = Fichmat::instance();
    QComboBox* list = window->DataComboMateriau;
    int index = 0;
    for (auto _ : state) {
        list->setCurrentIndex(index);
        window->DataComboMateriau_Click();
        index = (index + 1) % list->count();
    }
    state.counters["messages"] = quiet.messages;
    Fichmat::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ChooseMaterial)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // One window opens another's as in the program.
    app::installProgramWindows();
    QApplication app(argc, argv);
    ui::Services* const previous = ui::installServices(&quiet);
    benchmark::Initialize(&argc, argv);
    int status = 0;
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        status = 1;
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ui::installServices(previous);
    return status;
}
