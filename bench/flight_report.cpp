// The counts and impact ranges of fast powder runs, as a batch runs them (coating files written to
// a temporary folder), with their time:
//
//   plasma      the powder tool's default powder (500 Gaussian alumina particles, 40 µm asked)
//               through the torch window's default plasma jet (10 cm)
//   flame 50    fine alumina (500 Gaussian particles, 10 µm asked, 3 µm deviation, sieved from 1
//               to 19 µm) through the start-up flame to its own 50 cm, which does not melt it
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
//   converge    flights through uniform gases (drag, heating across the Nusselt laws' change at
//               Re = 2, melting, boiling, vaporisation) and along the default plasma jet's axis, flown
//               by the step as it is and with fixed steps of 1e-9 s and 5e-10 s, which no halving
//               shortens: velocity, temperature, diameter and time at given abscissas, molten share,
//               the onsets of melting and boiling and where a particle vaporises
//
// Every run starts from the default injector: 4 mm past the nozzle, 8 mm below the axis, across the
// jet, in a cone of 20 degrees for the powders; a powder run prints its coating file's digest, and a
// second argument flies that many of the powder's first particles only. Argument: "plasma", "plasma10",
// "plasma5" (fine powders through the plasma jet), "flame50", "flame15", "single", "fates" or "flights" for
// one run; the three powder runs by default, with their impact means.

#include "Digest.h"
#include "FlightRuns.h"
#include "JetRig.h"
#include "PowderRunFile.h"
#include "PrivateFolder.h"
#include "QuietServices.h"
#include "coating/ReleveDepot.h"
#include "heating/SphereChaleur.h"
#include "particles/Flight.h"
#include "particles/InjectionVelocity.h"
#include "particles/Locate.h"
#include "particles/ModelSwitches.h"
#include "particles/ParticleStep.h"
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
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

namespace {

int argThreads = 0;
int argParticles = 0; // the powder runs fly the first this many particles of their powder; 0: all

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

// Coating columns 6 (the particle's mass), 8 (its temperature, K) and 14 (its molten ratio, %): the
// molten share by mass, and the rows recorded molten below the melting point, which no particle's
// heat can give.
void moltenBelowMeltingPoint(const coating::ReleveDepotRecord& r, double Tfusion) {
    double mass = 0.0, moltenMass = 0.0, belowMass = 0.0, deepest = 0.0;
    int below = 0;
    for (int row = 1; row <= r.NbDansJet; ++row) {
        const double m = r.DonneesDepot(row, 6), T = r.DonneesDepot(row, 8), molten = r.DonneesDepot(row, 14);
        mass += m;
        moltenMass += m * molten / 100.0;
        if (molten > 0.0 && T < Tfusion) {
            ++below;
            belowMass += m;
            deepest = std::max(deepest, Tfusion - T);
        }
    }
    std::printf("  molten share by mass %.4g %%; rows molten below the melting point %d (%.3g %% of the "
                "mass, down to %.0f K below it)\n",
                mass > 0.0 ? 100.0 * moltenMass / mass : 0.0, below,
                mass > 0.0 ? 100.0 * belowMass / mass : 0.0, deepest);
}

// A powder run's coating record, counts and time.
struct PowderRun {
    coating::ReleveDepotRecord tally;
    particles::RunOutcome outcome;
    int particles = 0;
    double seconds = 0.0;
    std::uint64_t coating = 0; // the coating file's digest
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
    const int all = static_cast<int>(powderDescription.NbParticules);
    const int count = argParticles > 0 ? std::min(argParticles, all) : all;
    ui::saveFileAtomically(powderPath, testsupport::powderRunFile(
                                           material, powderDescription, count,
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
    run->particles = count;
    ui::installServices(previous);
    for (const auto& [name, hash] : digest::ofFolder(folder))
        if (name == "run.C05") run->coating = hash;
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

    std::printf("%s: %d particles, spray distance %.0f cm, %.1f s on one thread, coating file %016llx\n",
                name, run->particles, jet->distance * 100.0, run->seconds,
                static_cast<unsigned long long>(run->coating));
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
        moltenBelowMeltingPoint(tally, MateriauCourant.Tfusion);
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

// One flight of `converge`, step by step: where the particle is and what it is after each step.
struct Sample {
    double x, t, u, T, d, molten, vaporised; // m, s, m/s, K, m, %, J
};

struct ConvergeFlight {
    std::vector<Sample> samples;
    bool vaporised = false; // ended at the radius floor
    std::int64_t steps = 0;
};

// Flies p with the step's own rule (fixed = 0) or with every step `fixed` seconds long, until the
// flight ends or passes `distance`.
ConvergeFlight flyConverge(particles::EtatParticuleRecord p, const particles::StepInputs& in, double distance,
                           double fixed) {
    ConvergeFlight f;
    const auto sample = [&f](const particles::EtatParticuleRecord& q) {
        f.samples.push_back({q.PosX, q.TempsVol, q.VitesseX, q.TempParticule, 2.0 * q.RayonParticule,
                             q.FractionFondue, q.EnergieVaporisation});
    };
    sample(p);
    while (!p.ArretParticule && p.PosX < distance && p.NbPas < 100'000'000) {
        if (fixed > 0.0) {
            p.PasTemps = fixed;
            p.StepMayGrow = false;
        }
        particles::PasParticule(p, in);
        ++p.NbPas;
        p.TempsVol += p.PasTemps;
        sample(p);
    }
    f.vaporised = p.RayonParticule <= particles::kVaporisedRadius;
    f.steps = p.NbPas;
    return f;
}

// A quantity at abscissa x, linear between the two steps around it.
double at(const ConvergeFlight& f, double x, double Sample::*q) {
    for (std::size_t k = 1; k < f.samples.size(); ++k) {
        const Sample& a = f.samples[k - 1];
        const Sample& b = f.samples[k];
        if (b.x >= x) return b.x == a.x ? b.*q : a.*q + (b.*q - a.*q) * (x - a.x) / (b.x - a.x);
    }
    return NAN;
}

// Where `reached` first holds (the abscissa of that step), or NaN.
double onset(const ConvergeFlight& f, const std::function<bool(const Sample&)>& reached) {
    for (const Sample& s : f.samples)
        if (reached(s)) return s.x;
    return NAN;
}

int converge() {
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    // The program's default alumina, and nickel of the materials table with a constant specific heat.
    InitMateriauDefaut();
    MateriauCourantRecord alumina = MateriauCourant;
    alumina.Tinitiale = 300.0;
    MateriauCourantRecord nickel = alumina;
    nickel.Rho = 8900.0;
    nickel.CpS = 520.0;
    nickel.Tfusion = 1728.0;
    nickel.Lfusion = 297800.0;
    nickel.LambdaS = 60.0;
    nickel.Tebulition = 3186.0;
    nickel.Lebulition = 6.43e6;

    struct Uniform {
        const char* name;
        uniformcube::Gas gas;
        double Tgas, Ugaz; // K, m/s
        const MateriauCourantRecord* material;
        double diameter, u; // m, m/s at injection
        double distance;    // m
    };
    const Uniform uniforms[] = {
        {"25 um alumina, air", {1005.0, 1.1763, 1.8e-5, 0.026}, 300.0, 0.0, &alumina, 25e-6, 100.0, 0.1},
        {"25 um alumina, 3000 K gas", {600.0, 0.15, 1.2e-4, 0.15}, 3000.0, 200.0, &alumina, 25e-6, 20.0, 0.1},
        {"5 um alumina, 4000 K gas", {800.0, 0.1, 1.5e-4, 0.1}, 4000.0, 150.0, &alumina, 5e-6, 20.0, 0.05},
        {"25 um alumina, 8000 K gas", {1200.0, 0.04, 2.2e-4, 0.6}, 8000.0, 300.0, &alumina, 25e-6, 20.0, 0.1},
        {"20 um nickel, 8000 K gas", {1200.0, 0.04, 2.2e-4, 0.6}, 8000.0, 300.0, &nickel, 20e-6, 20.0, 0.15},
    };
    struct Outcome {
        std::string name;
        ConvergeFlight rule, ref1, ref05;
        double distance;
    };
    std::vector<Outcome> outcomes;
    particles::OptionsTirRecord options;
    options.OptionCd = true;
    options.OptionNusselt = true;
    particles::ControleTirRecord control;
    for (const Uniform& c : uniforms) {
        uniformcube::Settings s;
        s.gas = c.gas;
        s.Tgas = c.Tgas;
        s.Ugaz = c.Ugaz;
        s.dx = 0.02;
        const uniformcube::UniformCube cube(s);
        const particles::StepInputs in{.context = testsupport::flightContext(cube, *c.material, 1e3),
                                       .Options = options,
                                       .Controle = control};
        particles::EtatParticuleRecord p;
        p.DiametreParticule = c.diameter;
        p.RayonParticule = c.diameter / 2.0;
        p.PosX = 0.0;
        p.PosY = 0.0005;
        p.VitesseX = c.u;
        p.TempParticule = c.material->Tinitiale;
        p.IndiceJ = static_cast<std::int16_t>(cube.stationOf(p.PosX));
        p.IndiceK = static_cast<std::int16_t>(cube.pointOf(p.PosY));
        outcomes.push_back({c.name, flyConverge(p, in, c.distance, 0.0), flyConverge(p, in, c.distance, 1e-9),
                            flyConverge(p, in, c.distance, 5e-10), c.distance});
    }
    {
        // 30 µm alumina from the nozzle's end, on the axis, along it.
        const auto jet = computedJet(false, 10.0);
        particles::GeometrieInjectionRecord injection;
        injection.XInjecteur = std::max(jet->nozzle.XENDInterne, jet->nozzle.XENDExterne) + 0.004;
        injection.YInjecteur = 0.0;
        injection.VitesseInjection = 10.0;
        injection.AlphaInjection = 0.0;
        particles::EtatParticuleRecord p;
        p.DiametreParticule = 30e-6;
        particles::MesVitessesInitiales(p, injection);
        particles::OptionsTirRecord axisOptions = options;
        p.LimiteEssaisRecherche = particles::kStartSearchTries;
        particles::InitTrajectoire(p, injection, alumina.Tinitiale, axisOptions, jet->v.results, false);
        p.LimiteEssaisRecherche = particles::kInFlightSearchTries;
        const particles::StepInputs in{
            .context = testsupport::flightContext(*jet, alumina),
            .Options = axisOptions,
            .Controle = control,
            .LocalisePartDansGrille =
                [&jet](particles::EtatParticuleRecord& q) {
                    particles::LocalisePartDansGrille(q, jet->v.results, false);
                },
            .RisingTemperatures = jet::mixableRisingRow(jet->tables.TabT, jet->tables.NbPointsTable)};
        outcomes.push_back({"30 um alumina along the default plasma jet's axis", flyConverge(p, in, 0.1, 0.0),
                            flyConverge(p, in, 0.1, 1e-9), flyConverge(p, in, 0.1, 5e-10), 0.1});
    }
    ui::installServices(previous);

    const auto percent = [](double a, double b) { return 100.0 * (a / b - 1.0); };
    for (const Outcome& o : outcomes) {
        std::printf("%s (steps: rule %lld, fixed 1e-9 s %lld, 5e-10 s %lld)\n", o.name.c_str(),
                    static_cast<long long>(o.rule.steps), static_cast<long long>(o.ref1.steps),
                    static_cast<long long>(o.ref05.steps));
        struct Quantity {
            const char* name;
            double Sample::*q;
            double scale;
            const char* unit;
        };
        const Quantity quantities[] = {{"velocity", &Sample::u, 1.0, "m/s"},
                                       {"temperature", &Sample::T, 1.0, "K"},
                                       {"diameter", &Sample::d, 1e6, "um"},
                                       {"time", &Sample::t, 1e3, "ms"}};
        for (const double x : {0.5 * o.distance, o.distance}) {
            for (const Quantity& q : quantities) {
                const double ref = at(o.ref05, x, q.q), r1 = at(o.ref1, x, q.q), rule = at(o.rule, x, q.q);
                if (std::isnan(ref)) continue;
                std::printf("  at %5.1f mm %-11s converged %12.6g %-3s  rule %+8.4f %%  (1e-9 s %+8.5f %%)\n",
                            x * 1e3, q.name, ref * q.scale, q.unit, percent(rule, ref), percent(r1, ref));
            }
        }
        const auto melts = [](const Sample& s) { return s.molten > 0.0; };
        const auto boils = [](const Sample& s) { return s.vaporised > 0.0; };
        for (const auto& [what, reached] :
             {std::pair<const char*, std::function<bool(const Sample&)>>{"melting starts", melts},
              {"boiling starts", boils}}) {
            const double ref = onset(o.ref05, reached);
            if (std::isnan(ref)) continue;
            std::printf("  %-15s converged %8.3f mm  rule %8.3f mm (%+.3f %%)  1e-9 s %+.4f %%\n", what,
                        ref * 1e3, onset(o.rule, reached) * 1e3, percent(onset(o.rule, reached), ref),
                        percent(onset(o.ref1, reached), ref));
        }
        // Molten share midway through melting, where the converged flight is half molten.
        const double half = onset(o.ref05, [](const Sample& s) { return s.molten >= 50.0; });
        if (!std::isnan(half) && onset(o.ref05, [](const Sample& s) { return s.molten >= 100.0; }) > half)
            std::printf("  molten share at %.3f mm: converged %.3f %%, rule %.3f %%, 1e-9 s %.3f %%\n",
                        half * 1e3, at(o.ref05, half, &Sample::molten), at(o.rule, half, &Sample::molten),
                        at(o.ref1, half, &Sample::molten));
        if (o.ref05.vaporised)
            std::printf("  vaporised at: converged %.4f mm, rule %.4f mm (%+.3f %%), 1e-9 s %+.4f %%\n",
                        o.ref05.samples.back().x * 1e3, o.rule.samples.back().x * 1e3,
                        percent(o.rule.samples.back().x, o.ref05.samples.back().x),
                        percent(o.ref1.samples.back().x, o.ref05.samples.back().x));
    }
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
    if (which == "converge") return converge();
    if (which == "flights") {
        if (argc > 2) argThreads = std::atoi(argv[2]);
        return flights();
    }
    if (argc > 2) argParticles = std::atoi(argv[2]);
    int failure = 0;
    if (which.empty() || which == "plasma") failure |= report("plasma", false, 10.0, 40.0, 12.0, 10.0, 90.0);
    // Fine alumina through the default plasma jet: 10 µm (3 µm deviation, 1 to 19 µm) and 5 µm (2 µm,
    // 1 to 10 µm).
    if (which == "plasma10") failure |= report("plasma, 10 µm powder", false, 10.0, 10.0, 3.0, 1.0, 19.0);
    if (which == "plasma5") failure |= report("plasma, 5 µm powder", false, 10.0, 5.0, 2.0, 1.0, 10.0);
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
