// The refined heating followed by the particle's flight on a uniform cube and through the default
// plasma jet.

#include "SphereRig.h"

#include "jet/JetInputs.h"
#include "materials/CurrentMaterial.h"
#include "materials/MaterialsRecordSet.h"
#include "particles/Flight.h"
#include "particles/ModelSwitches.h"
#include "particles/StepRig.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "setup/GunFile.h"
#include "support/FlightRuns.h"
#include "support/JetRig.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Reading {
    double time;        // s, at the end of the step
    double temperature; // K
};

// A 25 µm particle at rest in still gas at 600 K, flown for `steps` steps of 10 µs; the surface
// temperature after each step.
std::vector<Reading> fly(steprig::StepRig& rig, heating::SphereChaleur* refined, int steps) {
    particles::EtatParticuleRecord p = rig.particle(2.5e-5, 0.05, 0.0, 0.0);
    p.PasTemps = 1e-5;
    rig.options.ChauffageRaffine = refined != nullptr;
    if (refined) refined->InitChaleur(p);
    std::vector<Reading> readings;
    for (int n = 0; n < steps && !p.ArretParticule; ++n) {
        rig.step(p);
        readings.push_back({p.TempsVol, p.TempParticule});
    }
    return readings;
}

} // namespace

TEST(RefinedFlight, ASmallBiotParticleHeatsAsTheLumpedOne) {
    // Bi = h R / k = 2080 * 12.5e-6 / 5, about 0.005: the particle is uniform and the refined surface
    // follows the lumped particle (which radiates with emissivity 0.8 to nothing, the refined one
    // with emissivity 1 to surroundings at 300 K: half a kelvin at 600 K).
    uniformcube::Settings gas;
    gas.Tgas = 600.0;
    steprig::StepRig rig(gas);
    rig.material = sphererig::alumina();
    const std::vector<Reading> global = fly(rig, nullptr, 4000);

    heating::SphereChaleur sphere;
    sphere.Inputs.Materiau = &rig.material;
    sphere.Inputs.Options = &rig.options;
    const steprig::RefinedHeatingInstalled installed(&sphere);
    const std::vector<Reading> refined = fly(rig, &sphere, 4000);

    // Both flights take the same steps.
    ASSERT_EQ(refined.size(), global.size());
    for (std::size_t n = 0; n < refined.size(); ++n) {
        ASSERT_EQ(refined[n].time, global[n].time) << n;
        ASSERT_NEAR(refined[n].temperature, global[n].temperature, 0.01 * (600.0 - 300.0)) << n;
    }
    EXPECT_GT(refined.back().temperature, 590.0);
}

TEST(RefinedFlight, AnUnusableMaterialStopsTheFlightWithAMessageNamingWhatIsMissing) {
    uniformcube::UniformCube cube{uniformcube::Settings{}};
    MateriauCourantRecord materiau = sphererig::alumina();
    materiau.masseMolaire = 0.0;
    particles::OptionsTirRecord options;
    options.ChauffageRaffine = true;
    particles::ControleTirRecord control;
    particles::GeometrieInjectionRecord injection;
    injection.XInjecteur = 0.005;
    injection.VitesseInjection = 100.0;
    TemporaryFolder folder;
    testsupport::ScriptedServices services;
    heating::SphereChaleur sphere;
    sphere.Inputs.Materiau = &materiau;
    sphere.Inputs.Options = &options;
    const steprig::RefinedHeatingInstalled installed(&sphere);

    particles::EtatParticuleRecord p;
    p.DiametreParticule = 2.5e-5;
    p.VitesseX = 100.0;
    const particles::FlightResult r =
        particles::TireParticule(p, {.context = testsupport::flightContext(cube, materiau, 1.0),
                                     .Options = options,
                                     .Controle = control,
                                     .Injection = injection,
                                     .HistoryFile = folder.file("h"),
                                     .TraceFile = folder.file("t")});
    particles::discardModelSwitches();
    EXPECT_EQ(r.end, particles::FlightEnd::Failed);
    EXPECT_NE(r.failure.find("molar mass"), std::string::npos) << r.failure;
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("molar mass"), std::string::npos);
    EXPECT_EQ(p.NbPas, 0);
}

// A flight may take millions of steps: its record keeps at most the rows of 10000 steps, evenly
// spread from the start over the whole flight, profiles alike.
TEST(RefinedFlight, ALongFlightKeepsABoundedRecordOverItsWholeTime) {
    uniformcube::Settings gas;
    gas.Tgas = 600.0;
    steprig::StepRig rig(gas);
    rig.material = sphererig::alumina();
    heating::SphereChaleur sphere;
    sphere.Inputs.Materiau = &rig.material;
    sphere.Inputs.Options = &rig.options;
    const steprig::RefinedHeatingInstalled installed(&sphere);
    constexpr int kSteps = 25000;
    const std::vector<Reading> readings = fly(rig, &sphere, kSteps);
    ASSERT_EQ(readings.size(), static_cast<std::size_t>(kSteps));

    ASSERT_GT(sphere.NbHist, heating::kReservedRows / 2 - 2);
    ASSERT_LT(sphere.NbHist, heating::kReservedRows);
    EXPECT_EQ(sphere.NbProfils, sphere.NbHist);
    ASSERT_EQ(sphere.History.size(), static_cast<std::size_t>(sphere.NbHist) + 1);
    ASSERT_EQ(sphere.ProfilsT.size(), static_cast<std::size_t>(sphere.NbProfils) + 1);
    ASSERT_EQ(sphere.ProfilsTemps.size(), sphere.ProfilsT.size());
    // Row k at step k P of the flight, P being 20 steps doubled until the rows fit.
    std::size_t P = 20;
    while (P < readings.size() && readings[P - 1].time != sphere.History[1].HistTemps)
        P *= 2;
    ASSERT_GT(P, 20u);
    ASSERT_LT(P, readings.size());
    for (std::int16_t k = 1; k < sphere.NbHist; ++k) {
        const double t = readings[static_cast<std::size_t>(k) * P - 1].time;
        ASSERT_DOUBLE_EQ(sphere.History[static_cast<std::size_t>(k)].HistTemps, t) << k;
        ASSERT_DOUBLE_EQ(sphere.ProfilsTemps[static_cast<std::size_t>(k)], t) << k;
    }
    EXPECT_GT(static_cast<std::size_t>(sphere.NbHist) * P, readings.size() - P) << "up to the flight's end";
}

// A particle that conducts well is uniform inside, and its refined flight is its lumped flight: 25 µm
// of alumina with its conductivities × 100 (a Biot number below 0.005), its liquid's specific heat
// the solid's as the lumped heating takes it, from the default injector through the default plasma
// jet, molten through when it reaches the substrate. The gas's conductivity there rises steeply with
// the temperature: a film taken at the gas's conductivity alone leaves the refined particle 13 %
// colder.
TEST(RefinedFlight, AWellConductingParticleReachesTheSubstrateAtTheLumpedFlightsTemperature) {
    testsupport::ScriptedServices services;
    jetrig::JetRig jet;
    jet.torchSettings.TorchePlasma = jet::kTrue;
    jetrig::applyPlasmaNozzle(jet, 7.0);
    jetrig::acceptWindow(jet, jetrig::defaultPlasmaWindow());
    jet.v.CalculJet();

    MateriauCourantRecord material = sphererig::alumina();
    material.LambdaS *= 100.0;
    material.LambdaL *= 100.0;
    material.CpL = material.CpS;
    particles::OptionsTirRecord options;
    options.TirPoudre = true;
    particles::ControleTirRecord control;
    control.TirNormal = false;
    particles::GeometrieInjectionRecord injection;
    injection.XInjecteur = std::max(jet.nozzle.XENDInterne, jet.nozzle.XENDExterne) + 0.004;
    injection.YInjecteur = -0.008;
    const particles::ModelSwitches boxes;
    heating::SphereChaleur sphere;
    sphere.Inputs.Materiau = &material;
    sphere.Inputs.Options = &options;
    const steprig::RefinedHeatingInstalled installed(&sphere);
    TemporaryFolder folder;
    const auto impactTemperature = [&](bool refined) {
        options.ChauffageRaffine = refined;
        particles::EtatParticuleRecord p;
        p.DiametreParticule = 2.5e-5;
        p.VitesseY = injection.VitesseInjection;
        const particles::FlightResult r =
            particles::TireParticule(p, {.context = testsupport::flightContext(jet, material),
                                         .Options = options,
                                         .Controle = control,
                                         .Injection = injection,
                                         .StepBound = particles::kFlightStepBound,
                                         .HistoryFile = folder.file("h"),
                                         .TraceFile = folder.file("t"),
                                         .boxes = &boxes,
                                         .windowActs = false});
        EXPECT_EQ(r.end, particles::FlightEnd::Ended) << r.failure;
        EXPECT_GE(p.PosX, jet.distance);
        return p.TempParticule;
    };
    const double lumped = impactTemperature(false);
    const double refined = impactTemperature(true);
    ASSERT_GT(lumped, material.Tfusion + 100.0);
    EXPECT_NEAR(refined, lumped, 0.01 * lumped);
}

namespace {

// The liquid's share of the particle's mass from its fronts (one density): none while solid (or
// melting was just found); the
// whole particle once its core has molten; else the shell between the melting front and the surface.
double liquidShareOfFronts(const heating::SphereChaleur& s) {
    if (s.EtatPhase < 2) return 0.0;
    if (s.CoeurFondu()) return 1.0;
    const auto& f = s.PosFront();
    return 1.0 - std::pow(f[2] / f[3], 3);
}

} // namespace

// The molten fraction of a refined flight is its conduction's, so that the history, the trace, the
// extremes and the coating row say what the refined window shows: 25 µm of alumina at rest in still
// gas at 5000 K that conducts 1 W/(m K), step by step until it has melted through.
TEST(RefinedFlight, RecordsTheConductionsLiquidShareAsTheMoltenFractionAtEveryStep) {
    uniformcube::Settings gas;
    gas.Tgas = 5000.0;
    gas.gas.conductivity = 1.0;
    steprig::StepRig rig(gas);
    rig.material = sphererig::alumina();
    rig.options.ChauffageRaffine = true;
    heating::SphereChaleur sphere;
    sphere.Inputs.Materiau = &rig.material;
    sphere.Inputs.Options = &rig.options;
    const steprig::RefinedHeatingInstalled installed(&sphere);
    particles::EtatParticuleRecord p = rig.particle(2.5e-5, 0.05, 0.0, 0.0);
    sphere.InitChaleur(p);
    int melting = 0;
    double share = 0.0;
    for (int n = 0; n < 20000 && share < 0.999 && !p.ArretParticule; ++n) {
        rig.step(p);
        ASSERT_LE(sphere.EtatPhase, 2) << "step " << n;
        share = liquidShareOfFronts(sphere);
        ASSERT_NEAR(p.FractionFondue, 100.0 * share, 1e-9) << "step " << n;
        melting += share > 0.0 && share < 0.999;
    }
    EXPECT_GE(share, 0.999);
    EXPECT_GT(melting, 100);
}

// The refined surface takes its film's conductivity at the surface temperature the step starts
// from, as the lumped law does: 25 µm of alumina, which conducts normally (its centre and its
// surface differ), at rest in still gas at 1500 K whose conductivity rises eightfold from 300 K,
// without radiation, so that it comes within a thousandth of a kelvin of the gas: at every step the
// refined surface flux is the lumped law's at that temperature, however close to the gas's.
TEST(RefinedFlight, TakesTheFilmsConductivityAtTheSurfaceTemperature) {
    uniformcube::Settings gas;
    gas.Tgas = 1500.0;
    steprig::StepRig rig(gas);
    const auto conductivity = [](double T) { return 0.01 + 1e-4 * T; }; // W/(m K)
    // Its mean from 300 K to T.
    const auto integralMean = [](double T) { return 0.01 + 1e-4 * (T + 300.0) / 2.0; };
    jet::TablesGazRecord& t = rig.cube.tables;
    for (std::size_t k = 1; k < t.TabT.size(); ++k) {
        for (auto* v : {&t.TabLambda1, &t.TabLambda2, &t.TabLambda3})
            (*v)[k] = conductivity(t.TabT[k]);
        for (auto* v : {&t.TabLambdaInt1, &t.TabLambdaInt2, &t.TabLambdaInt3})
            (*v)[k] = integralMean(t.TabT[k]);
    }
    rig.cube.fill(jet::kFunctionConductivity, [&](double, double) { return conductivity(gas.Tgas); });
    rig.cube.fill(jet::kFunctionIntegralConductivity, [&](double, double) { return integralMean(gas.Tgas); });
    rig.material = sphererig::alumina();
    rig.options.ChauffageRaffine = true;
    heating::SphereChaleur sphere;
    sphere.Inputs.Materiau = &rig.material;
    sphere.Inputs.Options = &rig.options;
    sphere.Inputs.SigmaRayonnement = 0.0;
    const steprig::RefinedHeatingInstalled installed(&sphere);
    particles::EtatParticuleRecord p = rig.particle(2.5e-5, 0.05, 0.0, 0.0);
    p.PasTemps = 1e-5;
    sphere.InitChaleur(p);
    double closest = gas.Tgas; // K
    for (int n = 0; n < 5000 && !p.ArretParticule; ++n) {
        const double Ts = p.TempParticule;
        rig.step(p);
        const double refined =
            sphere.NombreBiot() * rig.material.LambdaS / sphere.RayonInitial * (gas.Tgas - Ts);
        // Below 1e-4 K the lumped law's difference of two integrals has lost its digits. Within a
        // millionth of the temperatures the refined film takes the conductivity at the surface, a
        // few parts in 1e7 from the mean over the film.
        if (gas.Tgas - Ts > 1e-4) {
            ASSERT_NEAR(refined, p.FluxSurface, 2e-6 * std::abs(p.FluxSurface))
                << "step " << n << ", Ts " << Ts;
        }
        closest = std::min(closest, gas.Tgas - Ts);
    }
    EXPECT_LT(closest, 1e-3);
}

// The flight's enthalpy in refine mode is the heat its conduction's particle holds, as the lumped
// flight's is its own: the heat the vapour carries off leaves it. 5 µm of alumina at rest in still
// gas at 10000 K heats, melts and boils away a good part of its mass: at every step the enthalpy is
// within 1 % of the heat the particle holds at its nodes' temperatures, with its liquid's latent
// heat, and it ends below the heat its surface took in.
TEST(RefinedFlight, TheEnthalpyIsTheHeatTheConductionsParticleHolds) {
    uniformcube::Settings gas;
    gas.Tgas = 10000.0;
    steprig::StepRig rig(gas);
    rig.material = sphererig::alumina();
    rig.options.ChauffageRaffine = true;
    heating::SphereChaleur sphere;
    sphere.Inputs.Materiau = &rig.material;
    sphere.Inputs.Options = &rig.options;
    const steprig::RefinedHeatingInstalled installed(&sphere);
    particles::EtatParticuleRecord p = rig.particle(5e-6, 0.05, 0.0, 0.0);
    sphere.InitChaleur(p);
    const double startMass = sphere.MasseCourante();
    double highest = 0.0;
    int n = 0;
    for (; n < 20000 && !p.ArretParticule && sphere.MasseCourante() > 0.5 * startMass; ++n) {
        rig.step(p);
        const double held = sphererig::heatHeldBy(sphere, rig.material);
        ASSERT_NEAR(p.EnthalpieParticule, held, 0.01 * held) << "step " << n;
        highest = std::max(highest, p.EnthalpieParticule);
    }
    ASSERT_LE(sphere.MasseCourante(), 0.5 * startMass) << n;
    // Half the mass boiled off with its heat.
    EXPECT_LT(p.EnthalpieParticule, 0.6 * highest);
}

namespace {

// The program's records a gun file is read into, put back at the end.
class GunFileRecords {
  public:
    GunFileRecords()
        : saved_(jet::ReglagesTorche, jet::ConfigSolveur, jet::ConditionsEntree, jet::GeometrieTuyere,
                 jet::FrontieresSegments, jet::DistanceTir, particles::GeometrieInjection,
                 particles::ControleTir, particles::OptionsTir, MateriauCourant, setup::CheminConfigEcriture,
                 setup::CheminConfigLecture) {}
    ~GunFileRecords() {
        std::tie(jet::ReglagesTorche, jet::ConfigSolveur, jet::ConditionsEntree, jet::GeometrieTuyere,
                 jet::FrontieresSegments, jet::DistanceTir, particles::GeometrieInjection,
                 particles::ControleTir, particles::OptionsTir, MateriauCourant, setup::CheminConfigEcriture,
                 setup::CheminConfigLecture) = saved_;
    }
    GunFileRecords(const GunFileRecords&) = delete;
    GunFileRecords& operator=(const GunFileRecords&) = delete;

  private:
    std::tuple<jet::ReglagesTorcheRecord, jet::ConfigSolveurRecord, jet::ConditionsEntreeRecord,
               jet::GeometrieTuyereRecord, jet::FrontieresSegmentsRecord, double,
               particles::GeometrieInjectionRecord, particles::ControleTirRecord, particles::OptionsTirRecord,
               MateriauCourantRecord, std::string, std::string>
        saved_;
};

} // namespace

// A gun file keeps no liquid values of its material: opened while another material is current, its
// particle flies refined as when its material is chosen in the material window. Molybdenum of 5 µm
// through the default plasma jet, its file opened while alumina is current: flown with alumina's
// liquid, it reached the substrate at 2011 K and 4.262 µm instead of 1978 K and 4.105 µm.
TEST(RefinedFlight, AGunFilesParticleFliesItsOwnMaterialWhateverMaterialWasCurrent) {
    const GunFileRecords records;
    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    materials::MaterialsRecordSet table;
    ASSERT_TRUE(table.open(materials::MaterialsRecordSet::defaultPath())) << table.openError();
    InitMateriauDefaut();
    MateriauCourant.Tinitiale = 300.0;
    MateriauCourant.DiametreSaisi = 5e-6;
    ASSERT_TRUE(materials::lireMateriau(table, "Molybdenum (Mo)"));
    const MateriauCourantRecord chosen = MateriauCourant;
    setup::CheminConfigEcriture = root.path() + "/molybdenum.G05";
    ASSERT_EQ(setup::Enregistrer_Vrai(1), "");
    InitMateriauDefaut();
    setup::CheminConfigLecture = setup::CheminConfigEcriture;
    ASSERT_EQ(setup::Lire_Vrai(), "");
    const MateriauCourantRecord opened = MateriauCourant;

    jetrig::JetRig jet;
    jet.torchSettings.TorchePlasma = jet::kTrue;
    jetrig::applyPlasmaNozzle(jet, 7.0);
    jetrig::acceptWindow(jet, jetrig::defaultPlasmaWindow());
    jet.v.CalculJet();
    TemporaryFolder folder;
    const auto impact = [&](MateriauCourantRecord material) {
        particles::OptionsTirRecord options;
        options.TirPoudre = true;
        options.ChauffageRaffine = true;
        particles::ControleTirRecord control;
        control.TirNormal = false;
        particles::GeometrieInjectionRecord injection;
        injection.XInjecteur = std::max(jet.nozzle.XENDInterne, jet.nozzle.XENDExterne) + 0.004;
        injection.YInjecteur = -0.008;
        const particles::ModelSwitches boxes;
        heating::SphereChaleur sphere;
        sphere.Inputs.Materiau = &material;
        sphere.Inputs.Options = &options;
        const steprig::RefinedHeatingInstalled installed(&sphere);
        particles::EtatParticuleRecord p;
        p.DiametreParticule = material.DiametreSaisi;
        p.VitesseY = injection.VitesseInjection;
        const particles::FlightResult r =
            particles::TireParticule(p, {.context = testsupport::flightContext(jet, material),
                                         .Options = options,
                                         .Controle = control,
                                         .Injection = injection,
                                         .StepBound = particles::kFlightStepBound,
                                         .HistoryFile = folder.file("h"),
                                         .TraceFile = folder.file("t"),
                                         .boxes = &boxes,
                                         .windowActs = false});
        EXPECT_EQ(r.end, particles::FlightEnd::Ended) << r.failure;
        return std::tuple{p.NbPas, p.TempParticule, p.DiametreParticule, sphere.liquidShare()};
    };
    const auto ownFlight = impact(chosen);
    EXPECT_NEAR(std::get<1>(ownFlight), 1978.0, 1.0);
    EXPECT_EQ(impact(opened), ownFlight);
}
