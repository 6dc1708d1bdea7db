// The counts and impact ranges of fast powder runs, as a batch runs them (coating files written to
// a temporary folder), with their time:
//
//   plasma      the powder tool's default powder (500 Gaussian alumina particles, 40 µm asked)
//               through the torch window's default plasma jet (10 cm)
//   flame 50    fine alumina (500 Gaussian particles, 10 µm asked, 3 µm deviation, sieved from 1
//               to 19 µm), which melts in the flame, through the start-up flame to its own 50 cm
//   flame 15    the same through the start-up flame computed to 15 cm
//
//   startup50   the default powder through the start-up flame to 50 cm
//   acetylene15 the default powder through a 7 mm acetylene burner (40 and 100 NL/mn) to 15 cm
//
//   single      one 4.2 µm alumina particle through the start-up flame to 50 cm as a single-particle
//               run flies it, its history and trace written: their sizes and the process's peak
//               memory before and after; "still" flies 1 µm from the still gas beside the flame,
//               "thermo" checks Thermophoresis, "refined" refines its heating
//
//   fates       the default plasma powder, and the fine and default powders through the start-up
//               flame to 15 and 50 cm, each on the field as the station store keeps it and on the
//               field of every station: the particles recorded, those recorded on one field only,
//               and the impact means (a second argument: the store's spacing, storeSpacingFraction,
//               instead of its own)
//
//   flights     the steps of flights through the plasma jet and the flame to 15 and 50 cm, with
//               and without thermophoresis, of 0.3 to 100 µm, across and along the jet and from
//               still gas beside it (a second argument: the threads that fly them, 3 by default)
//
// Every run starts from the default injector: 4 mm past the nozzle, 8 mm below the axis, across the
// jet, in a cone of 20 degrees for the powders. Argument: "plasma", "flame50", "flame15",
// "single", "fates" or "flights" for one run; the three powder runs by default, with their impact means.

#include "FlightRuns.h"
#include "JetRig.h"
#include "PowderRunFile.h"
#include "PrivateFolder.h"
#include "QuietServices.h"
#include "coating/ReleveDepot.h"
#include "heating/SphereChaleur.h"
#include "particles/Flight.h"
#include "particles/InjectionVelocity.h"
#include "particles/ModelSwitches.h"
#include "particles/RunDriver.h"
#include "powder/Generation.h"
#include "records/DisplayState.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"
#include "ui/AtomicFile.h"
#include "ui/Services.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {

int argThreads = 0;

long peakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct ChosenCoating : QuietServices {
    std::string path;
    std::optional<std::string> chooseFile(const ui::FileDialogRequest&) override { return path; }
};

// A burner other than the start-up's: its fuel, flows and diameter.
struct Burner {
    const char* fuel = nullptr;              // null: the start-up's burner
    double fuelFlow = 0.0, oxygenFlow = 0.0; // NL/mn
    double diameter = 0.0;                   // mm
};

// The start-up flame (or another burner) to `distanceCm`, or the default plasma gun, accepted as
// the torch window accepts it, not computed yet.
void setUpJet(jetrig::JetRig& jet, bool flame, double distanceCm, const Burner& burner = {}) {
    if (flame) {
        jet.torchSettings.TorchePlasma = jet::kFalse;
        setup::TorchWindowValues w = jetrig::defaultFlameWindow();
        if (burner.fuel) {
            w.Flame.Carburant = burner.fuel;
            w.Flame.FuDebit = burner.fuelFlow;
            w.Flame.OxDebit = burner.oxygenFlow;
            w.Flame.Bruleur = burner.diameter;
        }
        jetrig::applyFlameNozzle(jet, w.Flame.Bruleur);
        w.Flame.Fdistance = distanceCm;
        jetrig::acceptWindow(jet, w);
    } else {
        jet.torchSettings.TorchePlasma = jet::kTrue;
        jetrig::applyPlasmaNozzle(jet, 7.0);
        jetrig::acceptWindow(jet, jetrig::defaultPlasmaWindow());
    }
}

std::unique_ptr<jetrig::JetRig> computedJet(bool flame, double distanceCm, const Burner& burner = {}) {
    auto jet = std::make_unique<jetrig::JetRig>();
    setUpJet(*jet, flame, distanceCm, burner);
    jet->v.CalculJet();
    return jet;
}

// Column c of the recorded rows: its smallest and largest value.
void range(const coating::ReleveDepotRecord& r, int c, const char* what, const char* unit, double factor) {
    double lo = r.DonneesDepot(1, c), hi = lo;
    for (int row = 2; row <= r.NbDansJet; ++row) {
        lo = std::min(lo, r.DonneesDepot(row, c));
        hi = std::max(hi, r.DonneesDepot(row, c));
    }
    std::printf("  impact %s %.1f to %.1f %s\n", what, lo * factor, hi * factor, unit);
}

double mean(const coating::ReleveDepotRecord& r, int c) {
    double sum = 0.0;
    for (int row = 1; row <= r.NbDansJet; ++row)
        sum += r.DonneesDepot(row, c);
    return r.NbDansJet > 0 ? sum / r.NbDansJet : 0.0;
}

// A powder run's coating record, counts and time.
struct PowderRun {
    coating::ReleveDepotRecord tally;
    particles::RunOutcome outcome;
    int particles = 0;
    double seconds = 0.0;
};

// A Gaussian alumina powder (mean, deviation and sieve in µm) run fast through `jet` from the
// default injector, as a batch runs it.
std::unique_ptr<PowderRun> runPowder(const jetrig::JetRig& jet, double diameterUm, double deviationUm,
                                     double sieveMin, double sieveMax) {
    const std::filesystem::path folder = privateFolder("flight-report");
    setenv("TORVANE_DATA_ROOT", folder.string().c_str(), 1);
    InitMateriauDefaut();
    testsupport::RunRecords records;
    MateriauCourantRecord& material = records.material;
    material = MateriauCourant;
    material.Tinitiale = 300.0;
    powder::DescriptionPoudreRecord& powderDescription = records.powderDescription;
    powderDescription.DiamDemande = diameterUm;
    powderDescription.EcartDemande = deviationUm;
    powderDescription.TamisMin = sieveMin;
    powderDescription.TamisMax = sieveMax;
    powder::GenereTout(powderDescription, material.Rho);
    const std::string powderPath = (folder / "powder.P05").string();
    ui::saveFileAtomically(powderPath,
                           testsupport::powderRunFile(
                               material, powderDescription, static_cast<int>(powderDescription.NbParticules),
                               std::max(jet.nozzle.XENDInterne, jet.nozzle.XENDExterne) + 0.004));

    auto run = std::make_unique<PowderRun>();
    records.options.TirPoudre = true;
    records.options.FichierPoudre = powderPath;
    records.batch.ModeBatch = true;
    ChosenCoating services;
    services.path = (folder / "run.C05").string();
    records.control.FichierDepot = services.path;
    ui::Services* const previous = ui::installServices(&services);
    const auto start = std::chrono::steady_clock::now();
    run->outcome =
        particles::TIRE(records.inputs(testsupport::flightContext(jet, material), folder.string()));
    run->tally = records.tally;
    run->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run->particles = static_cast<int>(powderDescription.NbParticules);
    ui::installServices(previous);
    std::filesystem::remove_all(folder);
    return run;
}

int report(const char* name, bool flame, double distanceCm, double diameterUm, double deviationUm,
           double sieveMin, double sieveMax, const Burner& burner = {}) {
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    const auto jet = computedJet(flame, distanceCm, burner);
    ui::installServices(previous);
    const auto run = runPowder(*jet, diameterUm, deviationUm, sieveMin, sieveMax);
    const coating::ReleveDepotRecord& tally = run->tally;
    const particles::RunOutcome& outcome = run->outcome;

    std::printf("%s: %d particles, spray distance %.0f cm, %.1f s on one thread\n", name, run->particles,
                jet->distance * 100.0, run->seconds);
    std::printf(
        "  recorded %d, out of the jet %d, never located %d, failed %d, stopped at the safety bound %d\n",
        static_cast<int>(tally.NbDansJet), static_cast<int>(tally.NbHorsJet), outcome.unlocated,
        outcome.failed, outcome.stepCapped);
    if (tally.NbDansJet > 0) {
        // Coating columns: 8 the temperature (K), 9 the axial velocity (m/s), 14 the molten ratio (%).
        range(tally, 9, "axial velocity", "m/s", 1.0);
        range(tally, 8, "temperature", "K", 1.0);
        range(tally, 14, "molten ratio", "%", 1.0);
        std::printf("  impact means: axial velocity %.9g m/s, temperature %.9g K, molten ratio %.9g %%\n",
                    mean(tally, 9), mean(tally, 8), mean(tally, 14));
    }
    return outcome.readingError.empty() && outcome.error.empty() ? 0 : 1;
}

// The recorded particles of a run, each by its size and injection (columns 1 to 4).
std::set<std::array<double, 4>> recordedSet(const coating::ReleveDepotRecord& r) {
    std::set<std::array<double, 4>> s;
    for (int row = 1; row <= r.NbDansJet; ++row)
        s.insert(
            {r.DonneesDepot(row, 1), r.DonneesDepot(row, 2), r.DonneesDepot(row, 3), r.DonneesDepot(row, 4)});
    return s;
}

// `fates`: each powder through its jet as the station store keeps it and with every station kept;
// the recorded particles of each, those recorded in one only, and the impact means with their
// difference. A second argument sets the store's spacing (storeSpacingFraction).
int fates(double spacing) {
    struct Case {
        const char* name;
        bool flame;
        double distanceCm, diameterUm, deviationUm, sieveMin, sieveMax;
    };
    const Case cases[] = {{"plasma 10 cm, default powder", false, 10.0, 40.0, 12.0, 10.0, 90.0},
                          {"flame 15 cm, fine powder", true, 15.0, 10.0, 3.0, 1.0, 19.0},
                          {"flame 15 cm, default powder", true, 15.0, 40.0, 12.0, 10.0, 90.0},
                          {"flame 50 cm, fine powder", true, 50.0, 10.0, 3.0, 1.0, 19.0},
                          {"flame 50 cm, default powder", true, 50.0, 40.0, 12.0, 10.0, 90.0}};
    int failure = 0;
    std::printf("%-28s %9s %6s %6s  %-30s %-30s %-30s\n", "case", "recorded", "only", "only",
                "velocity m/s stored/full %", "temperature K stored/full %", "molten % stored/full %");
    std::printf("%-28s %9s %6s %6s\n", "", "kept/full", "kept", "full");
    for (const Case& c : cases) {
        QuietServices quiet;
        ui::Services* const previous = ui::installServices(&quiet);
        const auto kept = std::make_unique<jetrig::JetRig>();
        const auto full = std::make_unique<jetrig::JetRig>();
        setUpJet(*kept, c.flame, c.distanceCm);
        setUpJet(*full, c.flame, c.distanceCm);
        if (spacing > 0.0) kept->v.storeSpacingFraction = spacing;
        full->v.storeEveryStation = true;
        full->config.NbStationsMax = jet::Vortrun::kMaxMarchSteps;
        full->v.physicalMemoryBytes = 1e15; // the memory check sizes for every station the march may take
        kept->v.CalculJet();
        full->v.CalculJet();
        ui::installServices(previous);
        const auto rk = runPowder(*kept, c.diameterUm, c.deviationUm, c.sieveMin, c.sieveMax);
        const auto rf = runPowder(*full, c.diameterUm, c.deviationUm, c.sieveMin, c.sieveMax);
        const auto sk = recordedSet(rk->tally), sf = recordedSet(rf->tally);
        int onlyKept = 0, onlyFull = 0;
        for (const auto& e : sk)
            onlyKept += sf.count(e) == 0;
        for (const auto& e : sf)
            onlyFull += sk.count(e) == 0;
        std::printf("%-28s %4d/%-4d %6d %6d ", c.name, static_cast<int>(rk->tally.NbDansJet),
                    static_cast<int>(rf->tally.NbDansJet), onlyKept, onlyFull);
        for (const int column : {9, 8, 14}) {
            const double mk = mean(rk->tally, column), mf = mean(rf->tally, column);
            std::printf(" %9.3f/%-9.3f %+7.3f  ", mk, mf, mf != 0.0 ? 100.0 * (mk - mf) / mf : 0.0);
        }
        std::printf(" (%d stations kept, %d in all)\n", kept->v.results.NbStations(),
                    full->v.results.NbStations());
        failure |= !rk->outcome.error.empty() || !rf->outcome.error.empty();
    }
    return failure;
}

// One particle through the start-up flame to 50 cm as a single-particle run flies it: by default
// 4.2 µm from the default injector; with "still", 1 µm from still gas beside the flame at
// (0.30 m, -60 mm), slowly across it; "thermo" checks Thermophoresis, "refined" refines its heating.
int single(bool still, bool thermo, bool refined) {
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    const auto jet = computedJet(true, 50.0);
    const std::filesystem::path folder = privateFolder("flight-report");
    InitMateriauDefaut();
    MateriauCourantRecord material = MateriauCourant;
    material.Tinitiale = 300.0;
    particles::OptionsTirRecord options;
    options.ChauffageRaffine = refined;
    particles::ControleTirRecord control;
    control.TirNormal = true;
    particles::GeometrieInjectionRecord injection;
    injection.XInjecteur = still ? 0.30 : std::max(jet->nozzle.XENDInterne, jet->nozzle.XENDExterne) + 0.004;
    injection.YInjecteur = still ? -0.06 : -0.008;
    injection.VitesseInjection = still ? 1.0 : 30.0;
    particles::ModelSwitches boxes;
    if (thermo) boxes.click(particles::ModelBox::Thermophoresis, particles::BoxState::Checked);
    particles::RefinedHeating* const previousHeating = refined ? heating::installSphereChaleur() : nullptr;
    // The refined heating reads this run's material (with alumina's molar mass, as the material
    // window sets it), options and spray distance.
    material.masseMolaire = 101.0;
    heating::HeatingInputs& heatingInputs = heating::sphereChaleur().Inputs;
    const heating::HeatingInputs programInputs = heatingInputs;
    heatingInputs.Materiau = &material;
    heatingInputs.Options = &options;
    heatingInputs.DistanceTir = &jet->distance;
    particles::EtatParticuleRecord p;
    p.DiametreParticule = still ? 1e-6 : 4.2e-6;
    particles::MesVitessesInitiales(p, injection);
    const std::string history = (folder / "FTTCARACT.$05").string();
    const std::string trace = (folder / "GazParticule.txt").string();
    const long peakBefore = peakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    const particles::FlightResult r =
        particles::TireParticule(p, {.context = testsupport::flightContext(*jet, material),
                                     .Options = options,
                                     .Controle = control,
                                     .Injection = injection,
                                     .HistoryFile = history,
                                     .TraceFile = trace,
                                     .boxes = &boxes});
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (refined) particles::installRefinedHeating(previousHeating);
    heatingInputs = programInputs;
    ui::installServices(previous);
    std::printf(
        "single %.1f µm particle%s%s%s, flame to 50 cm: end %d at x = %.4f m after %d steps, %.2f s\n",
        p.DiametreParticule * 1e6, still ? " from still gas" : "", thermo ? ", thermophoresis" : "",
        refined ? ", refined" : "", static_cast<int>(r.end), p.PosX, p.NbPas, elapsed.count());
    std::printf("  history %ju bytes, trace %ju bytes, drawn positions %zu; peak memory %ld MB before the "
                "flight, %ld MB after\n",
                static_cast<std::uintmax_t>(std::filesystem::file_size(history)),
                static_cast<std::uintmax_t>(std::filesystem::file_size(trace)), p.TrajY.size(),
                peakBefore / 1024, peakKilobytes() / 1024);
    std::filesystem::remove_all(folder);
    return r.end == particles::FlightEnd::Failed ? 1 : 0;
}

// The flights of `flights`: each jet, thermophoresis off and on, particles of 0.3 to 100 µm, from
// the default injector across the jet and along it, and from still gas beside the jet, slowly
// across it. Each flight's end, steps, last position and velocity, and time; then the largest and
// the total steps.
int flights() {
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    struct Jet {
        const char* name;
        std::unique_ptr<jetrig::JetRig> rig;
        double stillX, stillY; // m, a point in still gas beside the jet
    };
    Jet jets[] = {{"plasma 10", computedJet(false, 10.0), 0.06, -0.03},
                  {"flame 15", computedJet(true, 15.0), 0.10, -0.04},
                  {"flame 50", computedJet(true, 50.0), 0.30, -0.06}};
    InitMateriauDefaut();
    MateriauCourantRecord material = MateriauCourant;
    material.Tinitiale = 300.0;
    struct Injection {
        const char* name;
        double alpha, velocity; // degrees, m/s
        bool still;
    };
    const Injection injections[] = {
        {"across", 90.0, 30.0, false}, {"along", 0.0, 10.0, false}, {"still gas", 90.0, 1.0, true}};
    const double diameters[] = {0.3e-6, 1e-6, 3e-6, 10e-6, 30e-6, 100e-6};
    struct Case {
        const Jet* jet;
        bool thermo;
        const Injection* injection;
        double diameter;
        particles::FlightResult r;
        particles::EtatParticuleRecord p;
        double seconds = 0.0;
    };
    std::vector<Case> cases;
    for (const Jet& j : jets)
        for (const bool thermo : {false, true})
            for (const Injection& i : injections)
                for (const double d : diameters)
                    cases.push_back({&j, thermo, &i, d, {}, {}, 0.0});
    particles::ModelSwitches withoutThermo, withThermo;
    withThermo.click(particles::ModelBox::Thermophoresis, particles::BoxState::Checked);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t k; (k = next++) < cases.size();) {
            Case& c = cases[k];
            const jetrig::JetRig& jet = *c.jet->rig;
            particles::OptionsTirRecord options;
            options.TirPoudre = true;
            particles::ControleTirRecord control;
            particles::GeometrieInjectionRecord injection;
            injection.XInjecteur = c.injection->still
                                       ? c.jet->stillX
                                       : std::max(jet.nozzle.XENDInterne, jet.nozzle.XENDExterne) + 0.004;
            injection.YInjecteur = c.injection->still ? c.jet->stillY : -0.008;
            injection.VitesseInjection = c.injection->velocity;
            injection.AlphaInjection = c.injection->alpha;
            c.p.DiametreParticule = c.diameter;
            particles::MesVitessesInitiales(c.p, injection);
            const auto start = std::chrono::steady_clock::now();
            c.r = particles::TireParticule(c.p, {.context = testsupport::flightContext(jet, material),
                                                 .Options = options,
                                                 .Controle = control,
                                                 .Injection = injection,
                                                 .boxes = c.thermo ? &withThermo : &withoutThermo,
                                                 .windowActs = false});
            c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    };
    std::vector<std::thread> crew;
    const unsigned n = argThreads > 0 ? static_cast<unsigned>(argThreads) : 3u;
    for (unsigned t = 0; t < n; ++t)
        crew.emplace_back(work);
    for (std::thread& t : crew)
        t.join();
    ui::installServices(previous);
    const char* endNames[] = {"unlocated", "ended", "stalled", "STEP BOUND", "failed", "stopped"};
    std::int64_t total = 0, plus = 0;
    int stepCaps = 0;
    for (const Case& c : cases) {
        std::printf("%-9s thermo %-3s %-9s %6.1f um: %-10s steps %9d  x %.4f m  u %9.3f m/s  T %7.1f K  "
                    "t %.4f s  %.2f s  d %.3g um  molten %.1f\n",
                    c.jet->name, c.thermo ? "on" : "off", c.injection->name, c.diameter * 1e6,
                    endNames[static_cast<int>(c.r.end)], c.p.NbPas, c.p.PosX, c.p.VitesseX, c.p.TempParticule,
                    c.p.TempsVol, c.seconds, 2e6 * c.p.RayonParticule, c.p.FractionFondue);
        total += c.p.NbPas;
        plus = std::max<std::int64_t>(plus, c.p.NbPas);
        stepCaps += c.r.end == particles::FlightEnd::StepCap;
    }
    std::printf("%zu flights: %lld steps in all, at most %lld; %d at the safety bound\n", cases.size(),
                static_cast<long long>(total), static_cast<long long>(plus), stepCaps);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "";
    if (which == "single") {
        const auto has = [argc, argv](const char* word) {
            for (int i = 2; i < argc; ++i)
                if (std::string(argv[i]) == word) return true;
            return false;
        };
        return single(has("still"), has("thermo"), has("refined"));
    }
    if (which == "fates") return fates(argc > 2 ? std::atof(argv[2]) : 0.0);
    if (which == "flights") {
        if (argc > 2) argThreads = std::atoi(argv[2]);
        return flights();
    }
    int failure = 0;
    if (which.empty() || which == "plasma") failure |= report("plasma", false, 10.0, 40.0, 12.0, 10.0, 90.0);
    if (which.empty() || which == "flame50")
        failure |= report("flame 50 cm", true, 50.0, 10.0, 3.0, 1.0, 19.0);
    if (which.empty() || which == "flame15")
        failure |= report("flame 15 cm", true, 15.0, 10.0, 3.0, 1.0, 19.0);
    // The powder tool's default powder through the start-up flame, and through a wide acetylene
    // burner (7 mm, 40 and 100 NL/mn) to 15 cm.
    if (which == "startup50") failure |= report("start-up flame 50 cm", true, 50.0, 40.0, 12.0, 10.0, 90.0);
    if (which == "acetylene15")
        failure |= report("acetylene 7 mm 15 cm", true, 15.0, 40.0, 12.0, 10.0, 90.0,
                          {.fuel = "acétylène", .fuelFlow = 40.0, .oxygenFlow = 100.0, .diameter = 7.0});
    return failure;
}
