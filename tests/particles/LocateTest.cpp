// The search of the particle's cell over the whole results cube: the bracket of its position, the
// straight advance of a particle outside the grid and the limit of tries, the start state of a
// flight, and the mark of the located position in normal runs.

#include "StepRig.h"

#include "particles/Locate.h"
#include "particles/ParticleStep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using particles::EtatParticuleRecord;
using particles::LocalisePartDansGrille;
using particles::TestArretRecherche;
using uniformcube::UniformCube;

// 41 stations 1 cm apart from x = 0; 11 nodes 1 mm apart per half section, so points 1..11 run
// from -1 cm to the axis and points 12..22 from the axis to 1 cm.
const UniformCube& cube() {
    static const UniformCube c{uniformcube::Settings{}};
    return c;
}

EtatParticuleRecord at(double x, double y, double z = 0.0) {
    EtatParticuleRecord p;
    p.PosX = x;
    p.PosY = y;
    p.PosZ = z;
    p.RayonParticule = 1e-5;
    p.LimiteEssaisRecherche = 1; // a still particle outside the grid fails at its second try
    return p;
}

struct MarkingHost : particles::RunHost {
    std::vector<std::pair<float, float>> marks;
    void markPosition(float x, float y) override { marks.emplace_back(x, y); }
};

TEST(Locate, FindsTheCellWhoseLowerBoundsHoldThePositionAndTheDistanceFromTheAxis) {
    struct Case {
        const char* what;
        double x, y, z;
        int station, point; // 0: not found
    };
    const UniformCube& c = cube();
    const double x = c.x(6) + 0.001;
    const Case cases[] = {
        {"on a station's abscissa", c.x(6), 0.0035, 0.0, 6, 15},
        {"between stations", c.x(6) + 0.004, 0.0035, 0.0, 6, 15},
        {"on the axis: the cell with height above it", x, 0.0, 0.0, 6, 12},
        {"below the axis, by its distance", x, -0.0025, 0.0, 6, 14},
        {"across the drawing plane, by its distance", x, 0.0, 0.0025, 6, 14},
        {"both, by the hypotenuse", x, 0.0015, 0.002, 6, 14},
        {"on a point's radius", x, c.y(15), 0.0, 6, 15},
        {"in the last interval of both", c.x(41) - 1e-9, 0.00999, 0.0, 40, 21},
        {"on the last station", c.x(41), 0.0, 0.0, 0, 0},
        {"upstream of the first", -1e-9, 0.0, 0.0, 0, 0},
        {"on the outer edge", x, c.y(22), 0.0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EtatParticuleRecord p = at(k.x, k.y, k.z);
        LocalisePartDansGrille(p, c.r, false);
        EXPECT_EQ(p.ArretParticule, k.station == 0);
        if (k.station == 0) continue;
        EXPECT_EQ(p.IndiceJ, k.station);
        EXPECT_EQ(p.IndiceK, k.point);
        EXPECT_EQ(p.NbEssaisRecherche, 1);
        EXPECT_EQ(p.PosX, k.x) << "a particle found at once does not move";
    }
}

TEST(Locate, AStationHeldTwiceHoldsNoParticle) {
    UniformCube c{uniformcube::Settings{}};
    for (int k = 1; k <= c.r.NbPointsProfil(); ++k)
        c.r.CubeResultats(jet::kFunctionX, 7, k) = c.x(6);
    for (const double x : {c.x(6), c.x(6) + 0.004}) {
        EtatParticuleRecord p = at(x, 0.0035);
        LocalisePartDansGrille(p, c.r, false);
        EXPECT_FALSE(p.ArretParticule);
        EXPECT_EQ(p.IndiceJ, 7) << x;
    }
}

// A particle 5 advances upstream of station 1 moving downstream, each advance exact in binary.
EtatParticuleRecord upstream(std::int32_t limit) {
    EtatParticuleRecord p = at(-5.0 / 8192.0, 0.0);
    p.VitesseX = 1.0 / 1024.0; // m/s
    p.PasTemps = 1.0 / 8.0;    // s: advances of 1/8192 m
    p.TempsVol = 0.25;
    p.TempParticule = 400.0;
    p.LimiteEssaisRecherche = limit;
    return p;
}

TEST(Locate, AParticleOutsideTheGridMovesOnAlongItsVelocityUntilAFoundTryWithinTheLimit) {
    struct Case {
        std::int32_t limit;
        bool found;
    };
    // The sixth try finds it: within a limit of 6; past a limit of 5 even though it finds.
    for (const Case k : {Case{6, true}, Case{5, false}}) {
        SCOPED_TRACE(k.limit);
        EtatParticuleRecord p = upstream(k.limit);
        LocalisePartDansGrille(p, cube().r, false);
        EXPECT_EQ(p.ArretParticule, !k.found);
        EXPECT_EQ(p.NbEssaisRecherche, 6);
        EXPECT_EQ(p.PosX, 0.0);
        EXPECT_EQ(p.TempsVol, 0.25) << "time, temperature and step stay";
        EXPECT_EQ(p.TempParticule, 400.0);
        EXPECT_EQ(p.PasTemps, 1.0 / 8.0);
        if (k.found) {
            EXPECT_EQ(p.IndiceJ, 1);
        }
    }
}

TEST(Locate, AParticleMovingAwayFromTheJetIsGivenUpAfterOneTryPastTheLimit) {
    EtatParticuleRecord p = at(0.05, 0.02);
    p.VitesseY = 10.0;
    p.PasTemps = 1e-7;
    p.LimiteEssaisRecherche = particles::kInFlightSearchTries;
    LocalisePartDansGrille(p, cube().r, true);
    EXPECT_TRUE(p.ArretParticule);
    EXPECT_EQ(p.NbEssaisRecherche, particles::kInFlightSearchTries + 1);
    EXPECT_NEAR(p.PosY, 0.02 + 51 * 10.0 * 1e-7, 1e-15) << "it keeps the position reached";
}

TEST(Locate, TheSearchStopsOnAParticleWithoutSizeOrPastItsTries) {
    struct Case {
        double radius;
        int tries, limit;
        bool stops;
    };
    for (const Case k : {Case{0.0, 0, 50, true}, Case{1e-9, 51, 50, true}, Case{1e-9, 50, 50, false}}) {
        EtatParticuleRecord p;
        p.RayonParticule = k.radius;
        p.NbEssaisRecherche = static_cast<std::int16_t>(k.tries);
        p.LimiteEssaisRecherche = k.limit;
        EXPECT_EQ(TestArretRecherche(p), k.stops);
        EXPECT_EQ(p.ArretParticule, k.stops);
    }
    // A particle without size inside the grid: the first try finds its cell and the search fails.
    EtatParticuleRecord p = at(0.05, 0.001);
    p.RayonParticule = 0.0;
    p.LimiteEssaisRecherche = particles::kStartSearchTries;
    LocalisePartDansGrille(p, cube().r, true);
    EXPECT_TRUE(p.ArretParticule);
    EXPECT_EQ(p.NbEssaisRecherche, 1);
}

TEST(Locate, ANormalRunMarksTheFoundPositionOnly) {
    struct Case {
        bool normalRun;
        double y;
        std::size_t marks;
    };
    for (const Case k : {Case{true, 0.001, 1}, Case{false, 0.001, 0}, Case{true, 0.02, 0}}) {
        MarkingHost host;
        const steprig::RunHostInstalled installed(&host);
        EtatParticuleRecord p = at(0.05, k.y);
        LocalisePartDansGrille(p, cube().r, k.normalRun);
        ASSERT_EQ(host.marks.size(), k.marks);
        if (k.marks) {
            EXPECT_EQ(host.marks[0], std::make_pair(0.05f, 0.001f));
        }
    }
}

TEST(Locate, TheStartOfAFlightPlacesTheParticleAtTheInjectorWithNothingFromItsLastFlight) {
    EtatParticuleRecord p;
    p.DiametreParticule = 3e-5;
    p.PosZ = 0.002;
    p.TempsVol = 1e-3;
    p.EnthalpieParticule = 5.0;
    p.EnergieVaporisation = 2.0;
    p.FractionFondue = 100.0;
    p.PasTemps = 1e-9;
    p.TempParticule = 3000.0;
    p.ArretParticule = true;
    particles::GeometrieInjectionRecord injector;
    injector.XInjecteur = 0.0123;
    injector.YInjecteur = -0.0035;
    particles::OptionsTirRecord options; // the Lee-Pfender Nusselt law chosen
    particles::InitTrajectoire(p, injector, 300.0, options, cube().r, false);
    EXPECT_EQ(p.RayonParticule, 1.5e-5);
    EXPECT_EQ(p.PosX, 0.0123);
    EXPECT_EQ(p.PosY, -0.0035);
    EXPECT_EQ(p.PosZ, 0.0);
    EXPECT_EQ(p.TempsVol, 0.0);
    EXPECT_EQ(p.EnthalpieParticule, 0.0);
    EXPECT_EQ(p.EnergieVaporisation, 0.0);
    EXPECT_EQ(p.FractionFondue, 0.0);
    EXPECT_EQ(p.PasTemps, 1e-7);
    EXPECT_EQ(p.TempParticule, 300.0);
    EXPECT_TRUE(options.OptionNusselt);
    EXPECT_FALSE(p.ArretParticule);
    EXPECT_EQ(p.IndiceJ, 2);
    EXPECT_EQ(p.IndiceK, 15);
}

// Both searches try the particle's last cell first; the cell they find must be the one a search
// that knew nothing of it finds, on every bound too.
TEST(Locate, TheLastCellTriedFirstChangesNoAnswer) {
    struct Case {
        const char* what;
        int lastStation, lastPoint;
        double x, radius;
        int station, point;           // the whole-cube search: half-open cells
        int localStation, localPoint; // the local search: the first cell whose closed bounds hold it
    };
    const UniformCube& c = cube();
    const double inside = c.x(6) + 0.004, between = (c.y(15) + c.y(16)) / 2.0;
    const Case cases[] = {
        {"in the last cell", 6, 15, inside, between, 6, 15, 6, 15},
        {"on the last cell's lower bounds", 6, 15, c.x(6), c.y(15), 6, 15, 5, 14},
        {"on its upper bounds", 6, 15, c.x(7), c.y(16), 7, 16, 6, 15},
        {"a cell up", 6, 15, c.x(7) + 0.004, (c.y(16) + c.y(17)) / 2.0, 7, 16, 7, 16},
        {"a cell down", 7, 16, inside, between, 6, 15, 6, 15},
        {"on the axis, last in its interval of no height", 6, 11, inside, 0.0, 6, 12, 6, 10},
        {"nothing remembered", 0, 0, inside, between, 6, 15, 0, 0},
        {"far from the last cell", 40, 21, inside, between, 6, 15, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EtatParticuleRecord p = at(k.x, k.radius);
        p.IndiceJ = static_cast<std::int16_t>(k.lastStation);
        p.IndiceK = static_cast<std::int16_t>(k.lastPoint);
        EtatParticuleRecord q = p;
        LocalisePartDansGrille(p, c.r, false);
        ASSERT_FALSE(p.ArretParticule);
        EXPECT_EQ(p.IndiceJ, k.station);
        EXPECT_EQ(p.IndiceK, k.point);
        if (k.localStation == 0) continue;
        EXPECT_TRUE(particles::localCellSearch(q, c.r));
        EXPECT_EQ(q.IndiceJ, k.localStation);
        EXPECT_EQ(q.IndiceK, k.localPoint);
    }

    // Brought in from outside the section across stations, it ends in the cell that a search from
    // its final position finds afresh.
    EtatParticuleRecord p = at(c.x(3) + 0.003, 0.0125);
    p.VitesseX = 50.0;
    p.VitesseY = -5.0;
    p.PasTemps = 1e-6;
    p.LimiteEssaisRecherche = particles::kStartSearchTries;
    LocalisePartDansGrille(p, c.r, false);
    ASSERT_FALSE(p.ArretParticule);
    EXPECT_GT(p.IndiceJ, 3) << "it crossed stations on its way in";
    EtatParticuleRecord fresh = at(p.PosX, p.PosY);
    LocalisePartDansGrille(fresh, c.r, false);
    EXPECT_EQ(p.IndiceJ, fresh.IndiceJ);
    EXPECT_EQ(p.IndiceK, fresh.IndiceK);
}

// A particle brought in from beyond the section's outer radius is found at the first try whose
// distance from the axis is within it (the outermost cell holds its lower radius, not its upper),
// however close to the edge its tries pass: the same tries and
// position as testing each try's distance itself.
TEST(Locate, TheStartSearchEntersAtTheFirstTryWithinTheOuterRadius) {
    struct Case {
        const char* what;
        double y, z, speedY, speedZ;
    };
    const UniformCube& c = cube();
    const double edge = c.y(22);
    const double beyond = std::nextafter(edge, 1.0);
    const Case cases[] = {
        {"on the edge, which the outermost cell does not hold", edge, 0.0, 0.0, 0.0},
        {"an ulp within", std::nextafter(edge, 0.0), 0.0, 0.0, 0.0},
        {"an ulp beyond, standing", beyond, 0.0, 0.0, 0.0},
        {"an ulp beyond across the plane, standing", 0.0, -beyond, 0.0, 0.0},
        {"coming in radially", 1.003 * edge, 0.0, -0.37, 0.0},
        {"coming in from below the axis", -1.002 * edge, 0.0, 0.29, 0.0},
        {"coming in across the plane", 0.6 * edge, 0.81 * edge, 0.0, -0.13},
        {"grazing the edge, each try within a hair of it", edge * (1.0 - 1e-14), 2e-9, 0.0, -1e-7},
        {"moving away", 1.001 * edge, 0.0, 0.5, 0.0},
    };
    constexpr std::int32_t kLimit = 3000;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EtatParticuleRecord p = at(c.x(6) + 0.001, k.y, k.z);
        p.VitesseX = 1e-3;
        p.VitesseY = k.speedY;
        p.VitesseZ = k.speedZ;
        p.PasTemps = 1e-5;
        p.LimiteEssaisRecherche = kLimit;
        // Each try's distance tested by itself.
        double x = p.PosX, y = p.PosY, z = p.PosZ;
        int tries = 0;
        bool found = false;
        for (;;) {
            ++tries;
            found = std::sqrt(y * y + z * z) < edge;
            if (found) break;
            x += p.VitesseX * p.PasTemps;
            y += p.VitesseY * p.PasTemps;
            z += p.VitesseZ * p.PasTemps;
            if (tries > kLimit) break;
        }
        LocalisePartDansGrille(p, c.r, false);
        EXPECT_EQ(p.ArretParticule, !found || tries > kLimit);
        EXPECT_EQ(p.NbEssaisRecherche, tries);
        EXPECT_EQ(p.PosX, x);
        EXPECT_EQ(p.PosY, y);
        EXPECT_EQ(p.PosZ, z);
        EXPECT_EQ(p.IndiceJ, 6) << "every try stays within the station";
    }
}

} // namespace
