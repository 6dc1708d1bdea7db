// Time of the results window's value read-out with its profile at one mouse move, on the default
// plasma jet: the node under the point, the label and the cross profile with the colour column of
// a temperature colour map, or the axial profile. The moves sweep the plot along a diagonal. The
// "allocations" counter is the number of heap allocations per move once the read-out's buffers
// have been sized by the first move.

#include "JetRig.h"
#include "QuietServices.h"
#include "display/ContourSets.h"
#include "display/DisplayState.h"
#include "display/ReadOut.h"
#include "display/ResultsWindow.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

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

QuietServices quiet;

struct DefaultPlasmaJet : jetrig::JetRig {
    DefaultPlasmaJet() {
        reglages.TorchePlasma = jet::kTrue;
        jetrig::applyPlasmaNozzle(*this, 7.0);
        jetrig::acceptWindow(*this, jetrig::defaultPlasmaWindow());
    }
};

// The default plasma jet as the results window shows it after its load: the whole domain, the
// temperature as colour map, the palette of 100 colours.
struct Field {
    Field() {
        ui::installServices(&quiet);
        jet.v.CalculJet();
        std::swap(jet::vortrun.Resultats, jet.v.Resultats);
        display::deriveFieldValues();
        display::resetContourSets();
        const auto& r = jet::vortrun.Resultats;
        for (int f = 1; f < static_cast<int>(r.NomFonction.size()); ++f)
            if (r.NomFonction[f].find("TEMPERATURE") != std::string::npos) temperature = f;
        auto& c = display::ChampAffichage;
        auto& e = display::EtatTrace;
        e.XMinFenetre = c.MinFonction[1];
        e.XMaxFenetre = c.MaxFonction[1];
        e.YMinFenetre = c.MinFonction[2];
        e.YMaxFenetre = c.MaxFonction[2];
        e.LargeurFenetre = e.XMaxFenetre - e.XMinFenetre;
        e.HauteurFenetre = e.YMaxFenetre - e.YMinFenetre;
        e.FonctionCouleur = static_cast<std::int16_t>(temperature);
        display::Palette.NbCouleurs = 100;
    }
    DefaultPlasmaJet jet;
    int temperature = 3;
};

Field& field() {
    static Field f;
    return f;
}

void readOut(benchmark::State& state, bool crossProfile) {
    Field& f = field();
    auto& e = display::EtatTrace;
    e.ProfilSens = crossProfile;
    e.ProfilFige = false;
    display::ReadOut out;
    constexpr int kMoves = 1000;
    const auto at = [&e](int n) {
        const double t = (n + 0.5) / kMoves;
        return std::pair{e.XMinFenetre + t * e.LargeurFenetre, e.YMinFenetre + t * e.HauteurFenetre};
    };
    display::Trace_Profil_et_Divers(at(0).first, at(0).second, out);
    long moves = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        const auto [x, y] = at(static_cast<int>(moves % kMoves));
        display::Trace_Profil_et_Divers(x, y, out);
        benchmark::DoNotOptimize(out.points.data());
        ++moves;
    }
    state.counters["allocations"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(moves);
    state.counters["stations"] = display::ChampAffichage.NbStations;
    state.counters["points"] = display::ChampAffichage.NbPointsProfil;
    state.counters["function"] = f.temperature;
}

void BM_ReadOutCrossProfile(benchmark::State& state) {
    readOut(state, true);
}
void BM_ReadOutAxialProfile(benchmark::State& state) {
    readOut(state, false);
}
BENCHMARK(BM_ReadOutCrossProfile)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadOutAxialProfile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
