// The refined heating against the particle's own lumped heating, on 25 µm particles flown fast from
// the default injector (4 mm past the nozzle, 8 mm below the axis, 40 m/s across the jet) through
// the torch window's default plasma jet, with the default model switches:
//
//   table     for each material, the refined flight's largest Biot number and the impact temperature
//             of the lumped and of the refined flight: the default alumina, alumina with its
//             conductivities × 100 (with its own liquid specific heat, and with the solid's), and
//             nickel from the materials table (with its own liquid specific heat, and with the solid's)
//   balance   the refined flight of the default alumina: the heat its surface took in (convection
//             while the gas is hotter than the surface, out while it is cooler, radiation) against
//             the heat it holds at the end and the heat its vapour carried off; and the flight's
//             own enthalpy book
//   molten    the same flight: the molten fraction the flight recorded against the conduction's
//             liquid share by mass, every 5 mm, and their largest difference over all steps
//   phases    refined flights through phase changes, 5 to 60 µm, over the table's materials: each
//             flight's energy book ((held + carried off by the vapour - received) / received), impact
//             temperature, molten share, and whether it ends held at its melting point
//   powder    the default refined powder run: the coating rows at the melting point (± 0.01 K) with
//             nothing molten, and the run's time
//   fine      the default and a fine (10 ± 3 µm, sieved 1-19 µm) refined powder run, watched at every
//             step: nodes below 0 K, nodes of a particle all liquid below its melting point (at any
//             step, and at the steps its history records), and the coating rows whose Enthalpy
//             exceeds what their particle holds at its recorded temperature and molten share
//
// The first three by default; one of the words for one. The materials table is read from a copy in a
// temporary folder of the report's own.

#include "DefaultPlasmaJet.h"
#include "FlightRuns.h"
#include "QuietServices.h"
#include "heating/SphereChaleur.h"
#include "materials/CurrentMaterial.h"
#include "materials/MaterialsRecordSet.h"
#include "particles/Flight.h"
#include "records/MateriauCourant.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "ui/Pi.h"
#include "ui/Services.h"

#include "DefaultPowderRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

constexpr double kDiameter = 2.5e-5; // m

// The conduction's liquid by mass over the particle's mass (one density for both phases: by volume).
double liquidShareOf(const heating::SphereChaleur& s) {
    const int N = s.NoeudSurface();
    const auto& r = s.RayonNoeud();
    double liquid = 0.0;
    for (int i = 0; i < N; ++i)
        if (s.liquid(i)) liquid += r[i + 1] * r[i + 1] * r[i + 1] - r[i] * r[i] * r[i];
    return liquid / (r[N] * r[N] * r[N]);
}

// Heat held by the particle above its initial temperature, J: the sensible heat of every interval at
// its mean temperature, with the latent heat of melting in the liquid ones.
double heatHeld(const heating::SphereChaleur& s, const MateriauCourantRecord& m) {
    const double R0 = s.RayonInitial;
    double H = 0.0;
    for (int i = 0; i < s.NoeudSurface(); ++i) {
        const double a = s.RayonNoeud()[i], b = s.RayonNoeud()[i + 1];
        const double T = m.Tfusion * (s.ThetaNouveau()[i] + s.ThetaNouveau()[i + 1]) / 2.0;
        const double volume = 4.0 / 3.0 * ui::kPiTo14Places * R0 * R0 * R0 * (b * b * b - a * a * a);
        const double e = s.liquid(i) ? m.CpS * (m.Tfusion - m.Tinitiale) + m.Lfusion + m.CpL * (T - m.Tfusion)
                                     : m.CpS * (T - m.Tinitiale);
        H += m.Rho * volume * e;
    }
    return H;
}

// The program's refined heating, watched step by step.
class Watched : public heating::SphereChaleur {
  public:
    struct Reading {
        double x;        // m
        double recorded; // the flight's molten fraction, %
        double liquid;   // the conduction's liquid share, %
    };

    double convectedIn = 0.0, convectedOut = 0.0, radiated = 0.0, vapour = 0.0; // J
    double largestBiot = 0.0;
    double largestGap = 0.0; // percentage points, between the recorded fraction and the liquid share
    std::vector<Reading> readings;

    void PasChaleur(particles::EtatParticuleRecord& p, double& Tgas, double& LambdaG, double& LamdaGint,
                    double& PrandtlGaz, double& ReynoldsParticule, double& Nusselt) override {
        if (steps_ > 0) noteRecorded(p);
        const double dt = p.PasTemps;
        SphereChaleur::PasChaleur(p, Tgas, LambdaG, LamdaGint, PrandtlGaz, ReynoldsParticule, Nusselt);
        ++steps_;
        const MateriauCourantRecord& m = *Inputs.Materiau;
        largestBiot = std::max(largestBiot, NombreBiot());
        // The surface's exchange as the conduction's surface row takes it, at the step's new surface
        // temperature and radius.
        const double R = p.RayonParticule, Ts = p.TempParticule;
        const double area = 4.0 * ui::kPiTo14Places * R * R;
        const double h = NombreBiot() * m.LambdaS / RayonInitial; // W/(m2 K)
        const double convected = h * (Tgas - Ts) * area * dt;
        (convected > 0.0 ? convectedIn : convectedOut) += std::abs(convected);
        radiated += Inputs.SigmaRayonnement * (std::pow(Ts, 4) - std::pow(m.Tinitiale, 4)) * area * dt;
        // The vapour leaves as liquid at the surface temperature, then boils.
        vapour += -DmDt() * dt *
                  (m.CpS * (m.Tfusion - m.Tinitiale) + m.Lfusion + m.CpL * (Ts - m.Tfusion) + m.Lebulition);
        liquid_ = 100.0 * liquidShareOf(*this);
        x_ = p.PosX;
    }

    // The molten fraction the flight recorded for the last step (read at the next step, or once the
    // flight is over), against the liquid the conduction left at that step.
    void noteRecorded(const particles::EtatParticuleRecord& p) {
        largestGap = std::max(largestGap, std::abs(p.FractionFondue - liquid_));
        if (x_ >= nextX_) {
            readings.push_back({x_, p.FractionFondue, liquid_});
            while (nextX_ <= x_)
                nextX_ += 0.005;
        }
    }

  private:
    int steps_ = 0;
    double liquid_ = 0.0, x_ = 0.0, nextX_ = 0.0;
};

struct Impact {
    particles::FlightEnd end = particles::FlightEnd::Ended;
    double x = 0.0;           // m
    double temperature = 0.0; // K
    double enthalpy = 0.0;    // J, the flight's own book
};

// One fast flight of `material` of `diameter` (m), refined by `refined` when given.
Impact fly(const MateriauCourantRecord& material, Watched* refined, double diameter = kDiameter) {
    const DefaultPlasmaJet& jet = plasmaJet();
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    particles::OptionsTirRecord options;
    options.TirPoudre = true;
    options.ChauffageRaffine = refined != nullptr;
    particles::ControleTirRecord control;
    control.TirNormal = false;
    particles::GeometrieInjectionRecord injection;
    injection.XInjecteur = std::max(jet.nozzle.XENDInterne, jet.nozzle.XENDExterne) + 0.004;
    injection.YInjecteur = -0.008;
    if (refined) {
        refined->Inputs.Materiau = &material;
        refined->Inputs.Options = &options;
    }
    particles::RefinedHeating* const previousHeating = particles::installRefinedHeating(refined);
    particles::EtatParticuleRecord p;
    p.DiametreParticule = diameter;
    p.VitesseY = injection.VitesseInjection;
    const particles::FlightResult r =
        particles::TireParticule(p, {.context = testsupport::flightContext(jet, material),
                                     .Options = options,
                                     .Controle = control,
                                     .Injection = injection,
                                     .StepBound = particles::kFlightStepBound,
                                     .HistoryFile = {},
                                     .TraceFile = {},
                                     .boxes = nullptr,
                                     .windowActs = false});
    if (refined) refined->noteRecorded(p);
    particles::installRefinedHeating(previousHeating);
    ui::installServices(previous);
    return {r.end, p.PosX, p.TempParticule, p.EnthalpieParticule};
}

// The default alumina, as the refined heating takes it (molar mass 101), at 300 K.
MateriauCourantRecord defaultAlumina() {
    InitMateriauDefaut();
    MateriauCourantRecord m = MateriauCourant;
    m.Tinitiale = 300.0;
    m.masseMolaire = 101.0;
    return m;
}

// The row `name` of the program's materials table as the material window reads it, at 300 K.
MateriauCourantRecord tableMaterial(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("torvane-heating-report-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string copy = (folder / "mur2005.db").string();
    std::filesystem::copy_file(materials::MaterialsRecordSet::defaultPath(), copy,
                               std::filesystem::copy_options::overwrite_existing);
    QuietServices quiet;
    ui::Services* const previous = ui::installServices(&quiet);
    materials::MaterialsRecordSet set;
    MateriauCourantRecord m;
    if (set.open(copy)) {
        MateriauCourant.Tinitiale = 300.0;
        if (materials::lireMateriau(set, name)) m = MateriauCourant;
    }
    set.close();
    ui::installServices(previous);
    std::filesystem::remove_all(folder);
    if (m.Rho == 0.0) std::fprintf(stderr, "%s: not read from %s\n", name.c_str(), copy.c_str());
    return m;
}

const char* endName(particles::FlightEnd e) {
    const char* names[] = {"unlocated", "ended", "stalled", "step bound", "nozzle wall", "failed", "stopped"};
    return names[static_cast<int>(e)];
}

int table() {
    struct Case {
        const char* name;
        MateriauCourantRecord m;
    };
    std::vector<Case> cases;
    cases.push_back({"default alumina", defaultAlumina()});
    MateriauCourantRecord conducting = defaultAlumina();
    conducting.LambdaS *= 100.0;
    conducting.LambdaL *= 100.0;
    cases.push_back({"alumina, conductivities x 100", conducting});
    conducting.CpL = conducting.CpS;
    cases.push_back({"alumina, conductivities x 100, CpL = CpS", conducting});
    MateriauCourantRecord nickel = tableMaterial("Nickel (Ni)");
    if (nickel.Rho == 0.0) return 1;
    cases.push_back({"nickel", nickel});
    nickel.CpL = nickel.CpS;
    cases.push_back({"nickel, CpL = CpS", nickel});

    std::printf("%-42s %10s %10s %10s %9s %8s  %s\n", "25 um particle", "largest Bi", "lumped K", "refined K",
                "gap K", "gap %", "ends (lumped / refined)");
    int failure = 0;
    for (const Case& c : cases) {
        const Impact lumped = fly(c.m, nullptr);
        Watched sphere;
        const Impact refined = fly(c.m, &sphere);
        const double gap = refined.temperature - lumped.temperature;
        std::printf("%-42s %10.4f %10.1f %10.1f %+9.1f %+8.2f  %s at %.1f mm / %s at %.1f mm\n", c.name,
                    sphere.largestBiot, lumped.temperature, refined.temperature, gap,
                    100.0 * gap / lumped.temperature, endName(lumped.end), 1000.0 * lumped.x,
                    endName(refined.end), 1000.0 * refined.x);
        failure |= lumped.end == particles::FlightEnd::Failed || refined.end == particles::FlightEnd::Failed;
    }
    return failure;
}

int balance() {
    const MateriauCourantRecord m = defaultAlumina();
    Watched sphere;
    const Impact refined = fly(m, &sphere);
    const double received = sphere.convectedIn - sphere.convectedOut - sphere.radiated;
    const double held = heatHeld(sphere, m);
    std::printf("default alumina, refined flight (%s at %.1f mm), J:\n", endName(refined.end),
                1000.0 * refined.x);
    std::printf("  convection in %.6e, out %.6e, radiated %.6e: received %.6e\n", sphere.convectedIn,
                sphere.convectedOut, sphere.radiated, received);
    std::printf("  held at the end %.6e, carried off by the vapour %.6e: %.6e, %+.3f %% of the received\n",
                held, sphere.vapour, held + sphere.vapour,
                100.0 * (held + sphere.vapour - received) / received);
    std::printf("  the flight's own enthalpy book %.6e\n", refined.enthalpy);
    return refined.end == particles::FlightEnd::Failed;
}

int molten() {
    Watched sphere;
    const Impact refined = fly(defaultAlumina(), &sphere);
    std::printf(
        "default alumina, refined flight: molten fraction recorded / liquid share of the conduction, %%\n");
    for (const Watched::Reading& r : sphere.readings)
        std::printf("  x %6.1f mm  %7.2f / %7.2f\n", 1000.0 * r.x, r.recorded, r.liquid);
    std::printf("  largest difference over the flight's steps: %.3g percentage points\n", sphere.largestGap);
    return refined.end == particles::FlightEnd::Failed;
}

struct Booked {
    Impact impact;
    double book = 0.0;   // (held + carried off - received) / received
    double molten = 0.0; // %, as the flight recorded it at its end
    bool held = false;   // ends at the melting point (± 0.01 K) with nothing molten
};

Booked bookedFlight(const MateriauCourantRecord& m, double diameter, bool evaporation = true) {
    Watched sphere;
    sphere.Inputs.Evaporation = evaporation;
    Booked b;
    b.impact = fly(m, &sphere, diameter);
    const double received = sphere.convectedIn - sphere.convectedOut - sphere.radiated;
    b.book = (heatHeld(sphere, m) + sphere.vapour - received) / received;
    b.molten = 100.0 * liquidShareOf(sphere);
    b.held = std::abs(b.impact.temperature - m.Tfusion) <= 0.01 && liquidShareOf(sphere) == 0.0;
    return b;
}

void printBooked(const char* name, double diameter, const Booked& b) {
    std::printf("%-34s %5.0f  %-10s %7.1f %9.1f %8.2f %+9.3f %s\n", name, 1e6 * diameter,
                endName(b.impact.end), 1000.0 * b.impact.x, b.impact.temperature, b.molten, 100.0 * b.book,
                b.held ? "held at Tm" : "");
}

int phases() {
    std::printf("%-34s %5s  %-10s %7s %9s %8s %9s\n", "refined flight", "um", "end", "x mm", "T K",
                "molten %", "book %");
    struct Named {
        const char* material;
        double diameter; // m
        bool evaporation;
    };
    const Named named[] = {{"Alumina (Al2O3)", 40e-6, true}, {"Magnesia (MgO)", 40e-6, true},
                           {"Zirconia (ZrO2)", 50e-6, true}, {"Magnesia (MgO)", 20e-6, true},
                           {"Tungsten (W)", 20e-6, true},    {"Tantalum (Ta)", 25e-6, true},
                           {"Molybdenum (Mo)", 20e-6, true}, {"Molybdenum (Mo)", 5e-6, true},
                           {"Molybdenum (Mo)", 5e-6, false}, {"Boron carbide (B4C)", 10e-6, true},
                           {"Nickel (Ni)", 25e-6, false}};
    int failure = 0;
    for (const Named& n : named) {
        const MateriauCourantRecord m = tableMaterial(n.material);
        if (m.Rho == 0.0) return 1;
        const Booked b = bookedFlight(m, n.diameter, n.evaporation);
        printBooked((std::string(n.material) + (n.evaporation ? "" : ", no evaporation")).c_str(), n.diameter,
                    b);
        failure |= b.impact.end == particles::FlightEnd::Failed;
    }
    const char* swept[] = {"Alumina (Al2O3)",      "Zirconia (ZrO2)",
                           "YSZ (ZrO2-8wt% Y2O3)", "Chromia (Cr2O3)",
                           "Titania (TiO2)",       "Magnesia (MgO)",
                           "Spinel (MgAl2O4)",     "Mullite (3Al2O3.2SiO2)",
                           "Boron carbide (B4C)",  "Titanium carbide (TiC)",
                           "Aluminium (Al)",       "Copper (Cu)",
                           "Nickel (Ni)",          "Iron (Fe)",
                           "Cobalt (Co)",          "Chromium (Cr)",
                           "Tantalum (Ta)",        "Niobium (Nb)",
                           "Molybdenum (Mo)",      "Tungsten (W)",
                           "Titanium (Ti)",        "Nickel-chromium 80/20"};
    const double diameters[] = {5e-6, 10e-6, 20e-6, 30e-6, 40e-6, 50e-6, 60e-6};
    int flights = 0, held = 0;
    double worst = 0.0, sum = 0.0;
    std::string worstName;
    std::printf("sweep:\n");
    for (const char* name : swept) {
        const MateriauCourantRecord m = tableMaterial(name);
        if (m.Rho == 0.0) return 1;
        for (double d : diameters) {
            const Booked b = bookedFlight(m, d);
            printBooked(name, d, b);
            failure |= b.impact.end == particles::FlightEnd::Failed;
            ++flights;
            held += b.held;
            sum += std::abs(b.book);
            if (std::abs(b.book) > std::abs(worst)) {
                worst = b.book;
                worstName =
                    std::string(name) + " " + std::to_string(static_cast<int>(std::lround(1e6 * d))) + " um";
            }
        }
    }
    std::printf(
        "sweep: %d flights, %d held at their melting point, mean |book| %.3f %%, worst %+.3f %% (%s)\n",
        flights, held, 100.0 * sum / flights, 100.0 * worst, worstName.c_str());
    return failure;
}

int powderRun() {
    heating::SphereChaleur sphere;
    particles::RefinedHeating* const previousHeating = particles::installRefinedHeating(&sphere);
    PowderRun run;
    InitMateriauDefaut();
    const double Tm = MateriauCourant.Tfusion;
    const auto start = std::chrono::steady_clock::now();
    runDefaultPowder(false, &sphere.Inputs, run, [](auto&& once) { once(); });
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    particles::installRefinedHeating(previousHeating);
    constexpr int kTemperature = 8, kMolten = 14; // coating columns
    int held = 0;
    for (int row = 1; row <= run.releve.NbDansJet; ++row)
        held += std::abs(run.releve.DonneesDepot(row, kTemperature) - Tm) <= 0.01 &&
                run.releve.DonneesDepot(row, kMolten) == 0.0;
    std::printf(
        "default refined powder run: %d rows, %d at the melting point (± 0.01 K) with nothing molten; "
        "%.1f s on %u threads\n",
        static_cast<int>(run.releve.NbDansJet), held, elapsed.count(),
        std::max(1u, std::thread::hardware_concurrency()));
    return run.outcome.failed > 0;
}

// The refined heating of a powder run, its nodes watched at every step.
class NodeWatch : public heating::SphereChaleur {
  public:
    long steps = 0, belowZero = 0, liquidBelow = 0, recordedBelow = 0, particlesBelow = 0;
    double deepest = 0.0; // K, the farthest a node of an all-liquid particle lay below the melting point
    void InitChaleur(particles::EtatParticuleRecord& p) override {
        SphereChaleur::InitChaleur(p);
        counted_ = false;
    }
    void PasChaleur(particles::EtatParticuleRecord& p, double& Tgas, double& LambdaG, double& LamdaGint,
                    double& PrandtlGaz, double& ReynoldsParticule, double& Nusselt) override {
        const std::int16_t rows = NbHist;
        SphereChaleur::PasChaleur(p, Tgas, LambdaG, LamdaGint, PrandtlGaz, ReynoldsParticule, Nusselt);
        ++steps;
        const double Tm = Inputs.Materiau->Tfusion;
        double coldest = 1e300;
        for (int i = 0; i <= NoeudSurface(); ++i)
            coldest = std::min(coldest, Tm * ThetaNouveau()[i]);
        belowZero += coldest < 0.0;
        // Far below: more than a kelvin, far beyond what the conduction's own sub-step leaves.
        if (liquidShare() == 1.0 && coldest < Tm - 1.0) {
            ++liquidBelow;
            recordedBelow += NbHist != rows;
            deepest = std::max(deepest, Tm - coldest);
            if (!counted_) ++particlesBelow;
            counted_ = true;
        }
    }

  private:
    bool counted_ = false;
};

void fineShape(powder::DescriptionPoudreRecord& d) {
    d.DiamDemande = 10.0;
    d.EcartDemande = 3.0;
    d.TamisMin = 1.0;
    d.TamisMax = 19.0;
}

int finePowders() {
    int failure = 0;
    // Single refined flights from the default injector: what their fusion-front and
    // solidification-front charts show.
    const struct {
        const char* material;
        double diameter; // m
    } singles[] = {{"Alumina (Al2O3)", 5e-6},  {"Alumina (Al2O3)", 40e-6}, {"Magnesia (MgO)", 5e-6},
                   {"Magnesia (MgO)", 40e-6},  {"Zirconia (ZrO2)", 5e-6},  {"Zirconia (ZrO2)", 40e-6},
                   {"Molybdenum (Mo)", 5e-6}};
    for (const auto& f : singles) {
        const MateriauCourantRecord m = tableMaterial(f.material);
        if (m.Rho == 0.0) return 1;
        Watched sphere;
        fly(m, &sphere, f.diameter);
        std::printf("%-18s %2.0f um: ends in phase %d, %s, %s\n", f.material, f.diameter * 1e6, sphere.EtatPhase,
                    sphere.everMolten ? "fusion front drawn" : "\" Particle is not molten \"",
                    sphere.everSolidified ? "solidification front drawn" : "\" Particle is not solidified \"");
    }
    for (const bool fine : {false, true}) {
        NodeWatch sphere;
        particles::RefinedHeating* const previousHeating = particles::installRefinedHeating(&sphere);
        PowderRun run;
        InitMateriauDefaut();
        const MateriauCourantRecord m = MateriauCourant;
        runDefaultPowder(false, &sphere.Inputs, run, [](auto&& once) { once(); }, 0, nullptr,
                         fine ? fineShape : nullptr);
        particles::installRefinedHeating(previousHeating);
        // Coating columns: 6 the particle's mass (kg), 8 its temperature (K), 13 its enthalpy (J),
        // 14 its molten ratio (%).
        int over = 0, over1 = 0;
        double worst = 0.0;
        for (int row = 1; row <= run.releve.NbDansJet; ++row) {
            const double mass = run.releve.DonneesDepot(row, 6), T = run.releve.DonneesDepot(row, 8);
            const double H = run.releve.DonneesDepot(row, 13), f = run.releve.DonneesDepot(row, 14) / 100.0;
            const double content =
                mass * (f > 0.0 ? m.CpS * (m.Tfusion - m.Tinitiale) + f * m.Lfusion + m.CpL * std::max(T - m.Tfusion, 0.0)
                                : m.CpS * (T - m.Tinitiale));
            const double ratio = H / content;
            over += ratio > 1.2;
            over1 += ratio > 1.01;
            worst = std::max(worst, ratio);
        }
        std::printf("%s refined powder run: %d rows; %ld steps, %ld with a node below 0 K; %ld steps of %ld "
                    "particles all liquid with a node more than 1 K below the melting point (%ld of them "
                    "recorded), deepest %.1f K below; Enthalpy over its content: %d rows above 1.01x, %d "
                    "above 1.2x, worst %.3fx\n",
                    fine ? "fine" : "default", static_cast<int>(run.releve.NbDansJet), sphere.steps,
                    sphere.belowZero, sphere.liquidBelow, sphere.particlesBelow, sphere.recordedBelow,
                    sphere.deepest, over1, over, worst);
        failure |= run.outcome.failed > 0;
    }
    return failure;
}

} // namespace

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "";
    int failure = 0;
    if (which.empty() || which == "table") failure |= table();
    if (which.empty() || which == "balance") failure |= balance();
    if (which.empty() || which == "molten") failure |= molten();
    if (which == "phases") failure |= phases();
    if (which == "powder") failure |= powderRun();
    if (which == "fine") failure |= finePowders();
    return failure;
}
