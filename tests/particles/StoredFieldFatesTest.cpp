// A particle between two stored stations of a spreading jet is in the field up to the field's edge
// taken between them, not only up to the lower station's; and a powder flown through the field as
// the station store keeps it lands as it does through the field of every station the march
// computed: the same particles recorded, and the run's impact velocity, temperature and molten
// ratio means within 1 %.

#include "StepRig.h"

#include "particles/RunDriver.h"
#include "powder/Generation.h"
#include "support/FlightRuns.h"
#include "support/JetRig.h"
#include "support/PowderRunFile.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

namespace {

// Coating columns: 1 to 4 the particle's diameter and injection, which name it; 9 the impact's
// axial velocity, 8 its temperature, 14 its molten ratio.
constexpr std::array<int, 3> kMeans = {9, 8, 14};
constexpr const char* kMeanNames[] = {"axial velocity", "temperature", "molten ratio"};

void defaultPlasmaGun(jetrig::JetRig& rig) {
    rig.torchSettings.TorchePlasma = jet::kTrue;
    jetrig::applyPlasmaNozzle(rig, 7.0);
    jetrig::acceptWindow(rig, jetrig::defaultPlasmaWindow());
}

// The flame of the program's start-up, computed to 15 cm.
void startUpFlameTo15Cm(jetrig::JetRig& rig) {
    rig.torchSettings.TorchePlasma = jet::kFalse;
    jetrig::applyDefaultFlameNozzle(rig);
    setup::TorchWindowValues w = jetrig::defaultFlameWindow();
    w.Flame.Fdistance = 15.0;
    jetrig::acceptWindow(rig, w);
}

// The powder file `path` (its first `count` particles) run fast through `jet`, as a batch runs it.
coating::ReleveDepotRecord fastRun(const jetrig::JetRig& jet, const MateriauCourantRecord& material,
                                   powder::DescriptionPoudreRecord& powderDescription,
                                   const std::string& path, const std::string& folder) {
    testsupport::RunRecords run;
    run.material = material;
    run.options.TirPoudre = true;
    run.options.FichierPoudre = path;
    run.control.FichierDepot = folder + "/run.C05";
    run.powderDescription = powderDescription;
    run.batch.ModeBatch = true;
    const particles::RunOutcome r =
        particles::TIRE(run.inputs(testsupport::flightContext(jet, run.material), folder));
    EXPECT_TRUE(r.readingError.empty() && r.error.empty()) << r.readingError << r.error;
    return run.tally;
}

// Stations 1 cm apart whose sections reach 10 mm from the axis, but 15 mm from station 6 on: between
// stations 5 and 6 the field's edge runs from 10 to 15 mm. The gas is at 300 K on the edge and 1300 K
// on the axis.
steprig::StepRig spreadingJet() {
    steprig::StepRig rig;
    uniformcube::UniformCube& c = rig.cube;
    c.fill(jet::kFunctionTemperature, [](double, double y) { return 1300.0 - 1e5 * std::abs(y); });
    for (int i = 6; i <= c.settings.stations; ++i)
        for (int k = 1; k <= c.r.NbPointsProfil(); ++k)
            c.r.CubeResultats(jet::kFunctionY, i, k) *= 1.5;
    return rig;
}

using Particle = std::array<double, 4>;

std::set<Particle> recorded(const coating::ReleveDepotRecord& r) {
    std::set<Particle> s;
    for (int row = 1; row <= r.NbDansJet; ++row)
        s.insert(
            {r.DonneesDepot(row, 1), r.DonneesDepot(row, 2), r.DonneesDepot(row, 3), r.DonneesDepot(row, 4)});
    return s;
}

double mean(const coating::ReleveDepotRecord& r, int column) {
    double sum = 0.0;
    for (int row = 1; row <= r.NbDansJet; ++row)
        sum += r.DonneesDepot(row, column);
    return r.NbDansJet > 0 ? sum / r.NbDansJet : 0.0;
}

} // namespace

TEST(StoredFieldFates, APastTheLowerStationsEdgeIsInTheFieldUpToTheEdgeBetweenTheStations) {
    struct Case {
        const char* what;
        double x, radius; // m
        int point;       // the cell found; 0: none
    };
    const steprig::StepRig rig = spreadingJet();
    const int P = rig.cube.r.NbPointsProfil();
    const Case cases[] = {
        {"within the lower station's section", 0.045, 0.0085, P - 2},
        {"past the lower station's edge, within the edge at its abscissa", 0.045, 0.012, P - 1},
        {"past the edge at its abscissa", 0.045, 0.013, 0},
        {"on the lower station, past its edge", 0.04, 0.0105, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        particles::EtatParticuleRecord p = rig.particle(2e-5, k.x, -k.radius, 0.0, -1.0);
        p.IndiceJ = 5;
        p.IndiceK = static_cast<std::int16_t>(P - 3);
        EXPECT_EQ(particles::localCellSearch(p, rig.cube.r), k.point != 0);
        if (k.point == 0) continue;
        EXPECT_EQ(p.IndiceJ, 5);
        EXPECT_EQ(p.IndiceK, k.point);
    }

    // There it flies on in the gas of the outermost cell, as a particle of that cell does anywhere in
    // it: the lower station's outer values, nothing taken beyond the computed sections.
    particles::EtatParticuleRecord p = rig.particle(2e-5, 0.045, -0.012, 0.0, -1.0);
    p.IndiceJ = 5;
    p.IndiceK = static_cast<std::int16_t>(P - 1);
    p.NbPas = 100;
    for (int s = 0; s < 10; ++s)
        ASSERT_NO_THROW(rig.step(p)) << "step " << s;
    EXPECT_FALSE(p.ArretParticule);
    EXPECT_EQ(p.IndiceK, P - 1);
    EXPECT_GT(std::hypot(p.PosY, p.PosZ), 0.012);
    EXPECT_EQ(p.EtatGazParticule.Tgas, rig.cube.r.CubeResultats(jet::kFunctionTemperature, 5, P - 1));
    EXPECT_NEAR(p.EtatGazParticule.Tgas, 400.0, 1e-9);
    EXPECT_NEAR(p.EtatGazParticule.DyCellule, 0.00125, 1e-15) << "the cell's height at both stations";
}

// The powder tool's default powder from the default injector, its first particles. In the plasma
// jet the molten ratio is the mean nearest its bound: a store spaced a third wider misses it. In the
// start-up flame the field spreads fast between stored stations, and the field's edge between
// them keeps in the jet a particle (the 161st) that the lower station's edge alone would lose.
TEST(StoredFieldFates, APowderLandsOnTheStoredFieldAsOnTheFieldOfEveryStation) {
    struct Case {
        const char* jet;
        void (*accept)(jetrig::JetRig&);
        int particles; // the powder's first ones
    };
    const Case cases[] = {{"default plasma gun", defaultPlasmaGun, 100},
                          {"start-up flame to 15 cm", startUpFlameTo15Cm, 161}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        testsupport::ScriptedServices services;
        testsupport::TempDataRoot root;
        jetrig::JetRig kept, full;
        c.accept(kept);
        c.accept(full);
        full.v.storeEveryStation = true;
        full.config.NbStationsMax = jet::Vortrun::kMaxMarchSteps;
        full.v.physicalMemoryBytes = 1e15; // the memory check sizes for every station the march may take
        ASSERT_EQ(kept.v.CalculJet().CodeArret, 2);
        ASSERT_EQ(full.v.CalculJet().CodeArret, 2);
        ASSERT_LT(kept.v.results.NbStations(), full.v.results.NbStations() / 4);

        MateriauCourantRecord alumina = steprig::alumina();
        alumina.NomMateriau = fixedMaterialName("Alumina");
        powder::DescriptionPoudreRecord powderDescription;
        powder::GenereTout(powderDescription, alumina.Rho);
        const std::string path = root.path() + "/alumina.P05";
        ASSERT_TRUE(ui::saveFileAtomically(
            path,
            testsupport::powderRunFile(alumina, powderDescription, c.particles,
                                       std::max(kept.nozzle.XENDInterne, kept.nozzle.XENDExterne) + 0.004)));
        const coating::ReleveDepotRecord storedField =
            fastRun(kept, alumina, powderDescription, path, root.path());
        const coating::ReleveDepotRecord everyStation =
            fastRun(full, alumina, powderDescription, path, root.path());

        ASSERT_GT(everyStation.NbDansJet, 0);
        const std::set<Particle> a = recorded(storedField), b = recorded(everyStation);
        for (const Particle& p : b)
            EXPECT_TRUE(a.count(p)) << "recorded on the full field only: " << p[0] * 1e6
                                    << " µm, injected at " << p[2] << " and " << p[3] << " degrees";
        for (const Particle& p : a)
            EXPECT_TRUE(b.count(p)) << "recorded on the stored field only: " << p[0] * 1e6
                                    << " µm, injected at " << p[2] << " and " << p[3] << " degrees";
        for (std::size_t m = 0; m < kMeans.size(); ++m) {
            const double reference = mean(everyStation, kMeans[m]);
            EXPECT_NEAR(mean(storedField, kMeans[m]), reference, 0.01 * std::abs(reference))
                << kMeanNames[m] << " of " << everyStation.NbDansJet << " recorded particles";
        }
    }
}
