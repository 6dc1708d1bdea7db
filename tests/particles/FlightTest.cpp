// The flight of one particle on a uniform cube: its history and trace files byte for byte, the
// single particle's drawn positions, what a fast powder flight leaves alone, the flight that never
// starts, the nozzle's wall the program builds and a particle that meets it, a long flight's
// answers to the windows, a particle that stops moving toward the substrate and the safety bound,
// the refined record closed once, a failing step, the booking of a powder particle, the model
// switches a flight takes, the steps a long flight keeps, the trace's positions after a search; the
// default particle through the default plasma jet, flights there that end as they did bit for bit,
// and fine alumina through the start-up flame to 15 and 50 cm, and particles from beside its duct
// and thrown back from past its end.

#include "StepRig.h"

#include "jet/TableLookup.h"
#include "particles/Flight.h"
#include "particles/InjectionVelocity.h"
#include "particles/Locate.h"
#include "particles/ModelSwitches.h"
#include "particles/RunHost.h"
#include "particles/StepRecord.h"
#include "particles/TimePlot.h"
#include "support/FlightRuns.h"
#include "support/JetRig.h"
#include "support/ScriptedServices.h"
#include "support/TemporaryFolder.h"
#include "ui/AtomicFile.h"
#include "ui/Pi.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

namespace {

using particles::Booking;
using particles::EtatParticuleRecord;
using particles::FlightEnd;
using particles::FlightResult;

std::string contentOf(const std::string& path) {
    std::string s;
    return ui::readWholeFile(path, s) ? s : std::string("(missing)");
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

// Record n (from 1) of a history file: one little-endian Double.
double recordOf(const std::string& bytes, std::size_t n) {
    std::uint64_t b = 0;
    for (int i = 7; i >= 0; --i)
        b = (b << 8) | static_cast<unsigned char>(bytes.at(8 * (n - 1) + static_cast<std::size_t>(i)));
    return std::bit_cast<double>(b);
}

void appendRecord(std::string& bytes, double v) {
    const auto b = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<char>((b >> (8 * i)) & 0xFF));
}

// A refined heating that counts its calls and keeps the particle's mass; from its `failAt`-th step
// on it hands back a temperature that is not a number.
struct CountingRefinedHeating : steprig::FakeRefinedHeating {
    int inits = 0;
    int failAt = 0;
    void InitChaleur(EtatParticuleRecord&) override { ++inits; }
    void PasChaleur(EtatParticuleRecord& p, double&, double&, double&, double&, double&, double&) override {
        ++steps;
        if (failAt > 0 && steps >= failAt) p.TempParticule = std::numeric_limits<double>::quiet_NaN();
    }
};

struct RecordingHost : steprig::RecordingHost {
    int marks = 0;
    int hourglasses = 0;
    void markPosition(float, float) override { ++marks; }
    void showHourglass() override { ++hourglasses; }
};

class Flight : public ::testing::Test {
  protected:
    void TearDown() override { particles::discardModelSwitches(); }

    // Step inputs as the flight builds them, with these switches, for flying the same particle
    // step by step.
    particles::StepInputs stepInputs(const particles::OptionsTirRecord& switches) const {
        return {.context = testsupport::flightContext(cube, material, distance),
                .Options = switches,
                .Controle = control};
    }

    // The flight's inputs through `through` (the uniform cube unless given).
    particles::FlightInputs inputs(const std::optional<particles::FlightContext>& through = std::nullopt) {
        return {.context = through ? *through : testsupport::flightContext(cube, material, distance),
                .Options = options,
                .Controle = control,
                .Injection = injection,
                .StepBound = stepBound,
                .HistoryFile = history,
                .TraceFile = trace};
    }

    // A 25 µm particle at (x, y) moving at (u, v, w), as the run sets it before its flight.
    EtatParticuleRecord particle(double x, double y, double u, double v = 0.0, double w = 0.0) {
        injection.XInjecteur = x;
        injection.YInjecteur = y;
        injection.VitesseInjection = std::sqrt(u * u + v * v + w * w);
        EtatParticuleRecord p;
        p.DiametreParticule = 2.5e-5;
        p.VitesseX = u;
        p.VitesseY = v;
        p.VitesseZ = w;
        return p;
    }

    void single(bool normal = true) {
        options.TirPoudre = false;
        control.TirNormal = normal;
    }
    void powder(bool normal) {
        options.TirPoudre = true;
        control.TirNormal = normal;
    }

    uniformcube::UniformCube cube{uniformcube::Settings{}};
    MateriauCourantRecord material = steprig::alumina();
    particles::OptionsTirRecord options;
    particles::ControleTirRecord control;
    particles::GeometrieInjectionRecord injection;
    double distance = 1e3; // m
    std::int32_t stepBound = particles::kFlightStepBound;
    TemporaryFolder folder;
    std::string history = folder.file("FTTCARACT.$05");
    std::string trace = folder.file("GazParticule.txt");
    testsupport::ScriptedServices services;
};

// On the axis (the search must take the cell of height above it, or the first step fails), in
// still air, until the spray distance a few steps on.
TEST_F(Flight, ASingleParticleRecordsEveryStepInItsHistoryAndItsTrace) {
    single();
    distance = 0.005 + 5e-5;
    EtatParticuleRecord p = particle(0.005, 0.0, 100.0);

    // The same particle flown step by step with the flight's own switches (Lee-Pfender's drag,
    // the integrated-conductivity Nusselt law).
    EtatParticuleRecord q = p;
    q.PosX = 0.005;
    q.RayonParticule = q.DiametreParticule / 2.0;
    q.TempParticule = material.Tinitiale;
    q.IndiceJ = static_cast<std::int16_t>(cube.stationOf(q.PosX));
    q.IndiceK = static_cast<std::int16_t>(cube.pointOf(0.0));
    particles::OptionsTirRecord switches;
    switches.OptionNusselt = true;
    const particles::StepInputs stepIn = stepInputs(switches);
    std::string expected;
    appendRecord(expected, 2.5e-5);
    appendRecord(expected, 100.0);
    std::vector<std::string> lines = {particles::traceHeaderLine()};
    while (!q.ArretParticule) {
        particles::PasParticule(q, stepIn);
        lines.push_back(particles::traceLine(q));
        for (int j = 1; j <= particles::kStepQuantities; ++j)
            appendRecord(expected, q.PasTrajectoire[j]);
        ++q.NbPas;
        q.TempsVol += q.PasTemps;
    }
    lines.push_back(" ");
    ASSERT_GE(q.NbPas, 3);

    const FlightResult r = particles::TireParticule(p, inputs());
    EXPECT_EQ(r.end, FlightEnd::Ended);
    EXPECT_EQ(r.booking, Booking::None) << "a single particle books nothing";
    EXPECT_EQ(p.NbPas, q.NbPas);
    const std::string bytes = contentOf(history);
    ASSERT_EQ(bytes.size(), 16u + 168u * static_cast<std::size_t>(q.NbPas));
    EXPECT_TRUE(bytes == expected);
    EXPECT_EQ(recordOf(bytes, 3), 0.0) << "the first step's time";
    EXPECT_EQ(recordOf(bytes, 2 + 21 * (p.NbPas - 1) + 2), p.PosX) << "the last axial position";
    EXPECT_EQ(linesOf(contentOf(trace)), lines);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(Flight, OnlyASingleParticleKeepsItsPositionsForTheDrawingAndItsTrace) {
    for (const bool powderRun : {true, false}) {
        SCOPED_TRACE(powderRun ? "powder" : "single");
        powderRun ? powder(true) : single();
        EtatParticuleRecord p = particle(0.005, 0.001, 100.0, 200.0, -100.0);
        p.TrajY = {7.0};
        p.TrajZ = {7.0};
        particles::TireParticule(p, inputs());
        ASSERT_GE(p.NbPas, 3);
        if (powderRun) {
            EXPECT_EQ(p.TrajY, std::vector<double>{7.0});
            EXPECT_FALSE(std::filesystem::exists(trace)) << "a powder run writes no trace";
            continue;
        }
        const std::string bytes = contentOf(history);
        ASSERT_EQ(p.TrajY.size(), static_cast<std::size_t>(p.NbPas) + 1);
        ASSERT_EQ(p.TrajZ.size(), p.TrajY.size());
        for (std::int32_t k = 1; k <= p.NbPas; ++k) {
            EXPECT_EQ(p.TrajY[k], recordOf(bytes, 2 + 21 * (k - 1) + 3)) << k;
            EXPECT_EQ(p.TrajZ[k], recordOf(bytes, 2 + 21 * (k - 1) + 13)) << k;
        }
    }
}

TEST_F(Flight, AFastPowderFlightDrawsNothingAndLeavesTheFilesAlone) {
    powder(false);
    distance = 0.0052;
    ASSERT_TRUE(ui::saveFileAtomically(history, std::string("the last normal particle")));
    RecordingHost host;
    const steprig::RunHostInstalled installed(&host);
    EtatParticuleRecord p = particle(0.005, 0.0, 100.0);
    const FlightResult r = particles::TireParticule(p, inputs());
    EXPECT_EQ(r.end, FlightEnd::Ended);
    EXPECT_EQ(r.booking, Booking::Recorded);
    EXPECT_EQ(contentOf(history), "the last normal particle");
    EXPECT_FALSE(std::filesystem::exists(trace));
    EXPECT_EQ(host.segments.size(), 0u);
    EXPECT_EQ(host.marks, 0);
    EXPECT_EQ(host.hourglasses, 1);
}

TEST_F(Flight, AParticleThatNeverEntersTheGridIsSkippedWithoutATrace) {
    for (const bool powderRun : {false, true}) {
        SCOPED_TRACE(powderRun ? "powder" : "single");
        powderRun ? powder(true) : single();
        options.ChauffageRaffine = true;
        CountingRefinedHeating refined;
        const steprig::RefinedHeatingInstalled heating(&refined);
        RecordingHost host;
        const steprig::RunHostInstalled installed(&host);
        EtatParticuleRecord p = particle(0.05, 0.02, 0.0, 10.0); // beyond the section, moving away
        const FlightResult r = particles::TireParticule(p, inputs());
        EXPECT_EQ(r.end, FlightEnd::Unlocated);
        EXPECT_EQ(r.booking, Booking::None);
        EXPECT_EQ(p.NbEssaisRecherche, particles::kStartSearchTries + 1);
        EXPECT_EQ(p.NbPas, 0);
        EXPECT_FALSE(std::filesystem::exists(history));
        EXPECT_FALSE(std::filesystem::exists(trace));
        EXPECT_EQ(refined.inits, 0);
        EXPECT_EQ(host.marks + host.hourglasses, 0);
        EXPECT_TRUE(services.messages.empty());
    }
}

// The wall the program builds from the torch window's nozzles, each at its exit radius: a burner's
// duct from 0 to 5 cm, a plasma gun's exit from 0 to 0.5 mm. A step from beside it into it goes
// through it, as does one that passes its end plane inside it, and one from past its end that comes
// back across that plane outside it and into it; one that passes that plane outside it and comes in
// beyond it does not, nor one past its end, one from past its end back through its open end, or one
// from inside it. Its start is the same: from before it across its plane outside the wall and into
// it goes through the wall, back across that plane inside it too; one before it, or one into the
// bore through its back, does not.
TEST(NozzleWall, TheProgramsNozzlesHaveTheirWallToTheirEnd) {
    struct Case {
        const char* what;
        bool plasma;
        double diameterMm;
        double endMm; // where the wall ends
    };
    const Case cases[] = {
        {"the flame tab's 4 mm burner", false, 4.0, 50.0},
        {"a 10 mm burner", false, 10.0, 50.0},
        {"the plasma tab's 7 mm nozzle", true, 7.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        jetrig::JetRig rig;
        c.plasma ? jetrig::applyPlasmaNozzle(rig, c.diameterMm) : jetrig::applyFlameNozzle(rig, c.diameterMm);
        const particles::NozzleWall wall = particles::nozzleWallOf(rig.nozzle, rig.segments);
        ASSERT_EQ(wall.xStart, 0.0);
        const double r = c.diameterMm / 2000.0, end = c.endMm / 1000.0, d = end / 10.0;
        // The step from (x0, y0) to (x1, y1), in the plane z = 0 or, by turning it, in y = 0.
        const auto through = [&wall](double x0, double y0, double x1, double y1, bool alongZ = false) {
            EtatParticuleRecord before, after;
            before.PosX = x0;
            after.PosX = x1;
            (alongZ ? before.PosZ : before.PosY) = y0;
            (alongZ ? after.PosZ : after.PosY) = y1;
            return wall.crossedFromOutside(before, after);
        };
        EXPECT_TRUE(through(end / 2.0, r + 1e-4, end / 2.0, r - 1e-4)) << "into it half-way along";
        EXPECT_TRUE(through(end / 2.0, -r - 1e-4, end / 2.0, -r + 1e-4, true)) << "from the other side";
        EXPECT_TRUE(through(end - d, r + 1e-4, end + d, r - 3e-4)) << "across its end plane inside it";
        EXPECT_FALSE(through(end - d, r + 3e-4, end + d, r - 1e-4)) << "across its end plane outside it";
        EXPECT_FALSE(through(end + d, r + 1e-4, end + d, r - 1e-4)) << "past its end";
        EXPECT_TRUE(through(end + d, r + 3e-4, end - d, r - 1e-4)) << "back across its end plane outside it";
        EXPECT_TRUE(through(end + d, -r - 3e-4, end - d, -r + 1e-4, true)) << "back, on the other side";
        EXPECT_FALSE(through(end + d, r + 1e-4, end - d, r - 3e-4)) << "back through its open end";
        EXPECT_FALSE(through(end / 2.0, r - 1e-4, end / 2.0, 0.0)) << "from inside";
        EXPECT_TRUE(through(-d, r + 3e-4, d, r - 1e-4)) << "across its start plane outside it";
        EXPECT_TRUE(through(-d, -r - 3e-4, d, -r + 1e-4, true))
            << "across its start plane, on the other side";
        EXPECT_TRUE(through(d, r + 1e-4, -d, r - 3e-4)) << "back across its start plane inside it";
        EXPECT_FALSE(through(-d, r + 1e-4, -d, r - 1e-4)) << "before its start";
        EXPECT_FALSE(through(-d, r - 1e-4, d, r - 3e-4)) << "into the bore through its back";
    }
}

// A nozzle whose outside narrows toward its end, from 4 mm in radius to 3.6 mm at 10 mm: a path
// from past its end, nearer the axis than the wall there, that widens on its way back across the
// end plane outside the wall and into the wall's wider part goes through it; one that comes in
// through the open end does not.
TEST(NozzleWall, AWallNarrowingTowardItsEndIsGoneThroughFromNearerTheAxisThanItsEnd) {
    jet::GeometrieTuyereRecord nozzle;
    nozzle.HEX0 = 0.004;
    nozzle.AExterne = -0.04;
    nozzle.BExterne = nozzle.CExterne = 0.0;
    nozzle.DecalageXExterne = 0.0;
    nozzle.XLAST = 0.01;
    jet::FrontieresSegmentsRecord segments;
    segments.AbscisseSegmentE[2] = 0.01;
    const particles::NozzleWall wall = particles::nozzleWallOf(nozzle, segments);
    ASSERT_TRUE(wall.present);
    ASSERT_NEAR(wall.radiusAt(0.01), 0.0036, 1e-12);
    EtatParticuleRecord before, after;
    before.PosX = 0.012;
    before.PosY = 0.00355;
    after.PosX = 0.005;
    after.PosY = 0.00378; // the end plane crossed 3.616 mm from the axis; the wall 3.8 mm there
    EXPECT_TRUE(wall.crossedFromOutside(before, after));
    after.PosY = 0.0036; // the end plane crossed 3.564 mm from the axis
    EXPECT_FALSE(wall.crossedFromOutside(before, after));
}

// A 6 mm burner's duct, 3 mm in radius from 0 to 5 cm: a particle on its way to the jet that meets
// the outside of its wall stops there, never having entered the jet, also one thrown back from past
// its end that comes across its end plane outside it (a step of 40 µm each way, the second through
// the wall), and one from behind its start that comes across its start plane outside it; one
// injected past its end, one thrown back into its open end, one that comes into it through its back,
// or one already inside it, flies on. Where the computed field reaches beyond the wall, the particle
// meets it in flight; where the field's edge lies within the wall, as a duct's field does, the search
// that brings the particle in meets it, before any step.
TEST_F(Flight, AParticleNeverGoesThroughTheOutsideOfTheNozzlesWall) {
    jetrig::JetRig burner;
    jetrig::applyFlameNozzle(burner, 6.0);
    const particles::NozzleWall wall = particles::nozzleWallOf(burner.nozzle, burner.segments);
    uniformcube::Settings narrow;
    narrow.nodes = 3; // the field's edge 2 mm from the axis
    const uniformcube::UniformCube within{narrow};
    struct Case {
        const char* what;
        double x, y, u, v; // m, m, m/s, m/s
        bool meetsTheWall;
    };
    const Case cases[] = {
        {"beside the duct", 0.01, -0.008, 0.0, 20.0, true},
        {"beside the duct, from above", 0.03, 0.006, 0.0, -20.0, true},
        {"past the duct's end", 0.06, -0.008, 0.0, 20.0, false},
        {"back from past the duct's end", 0.05 + 45e-6, -0.003 - 50e-6, -400.0, 400.0, true},
        {"back into the duct's open end", 0.05 + 45e-6, -0.003 + 50e-6, -400.0, 400.0, false},
        {"inside the duct", 0.01, -0.001, 0.0, 20.0, false},
        {"from behind the duct's start", -0.001, -0.005, 20.0, 20.0, true},
        {"into the duct through its back", -0.001, -0.0015, 20.0, 20.0, false},
    };
    for (const bool fieldWithin : {false, true})
        for (const bool powderRun : {false, true})
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.what) + (powderRun ? ", powder" : ", single") +
                             (fieldWithin ? ", field within the wall" : ", field beyond the wall"));
                powderRun ? powder(false) : single();
                distance = 0.3;
                particles::FlightInputs in =
                    inputs(fieldWithin ? testsupport::flightContext(within, material, distance)
                                       : testsupport::flightContext(cube, material, distance));
                in.context.nozzleWall = wall;
                EtatParticuleRecord p = particle(c.x, c.y, c.u, c.v);
                const FlightResult r = particles::TireParticule(p, in);
                EXPECT_EQ(r.end == FlightEnd::NozzleWall, c.meetsTheWall);
                EXPECT_EQ(p.NozzleWallReached, c.meetsTheWall);
                if (!c.meetsTheWall) continue;
                EXPECT_EQ(p.NbPas > 0, !fieldWithin) << "met in flight, or on the way in";
                EXPECT_EQ(r.booking, Booking::None) << "never in the jet: booked nowhere";
                EXPECT_NEAR((p.PosX - c.x) * c.v, (p.PosY - c.y) * c.u, 1e-12)
                    << "on its way from the injector";
                EXPECT_GE(std::abs(p.PosY), wall.radiusAt(p.PosX)) << "it stops outside the wall";
                EXPECT_LT(std::abs(p.PosY), wall.radiusAt(p.PosX) + (fieldWithin ? 1e-9 : 1e-3));
                EXPECT_EQ(particles::flightEndNotice(p, distance), "  ON  THE  NOZZLE  WALL  ");
            }
}

// A clock on which each step of the particle takes `perStep` seconds, from `start`.
struct StepClock : testsupport::ScriptedServices {
    StepClock(const EtatParticuleRecord& p, double start, double perStep)
        : p(p), start(start), perStep(perStep) {}
    double elapsedSeconds() override { return start + p.NbPas * perStep; }
    const EtatParticuleRecord& p;
    double start, perStep;
};

// The windows' answers to a long flight, on the clock; the stop pressed at the sixth.
struct AnsweringHost : particles::RunHost {
    explicit AnsweringHost(particles::ControleTirRecord& control) : control(control) {}
    void flightGoesOn() override {
        answers.push_back(ui::elapsedSeconds());
        if (answers.size() == 6) control.ArretTraitement = 1.0;
    }
    void flightEnds() override { ++ends; }
    particles::ControleTirRecord& control;
    std::vector<double> answers;
    int ends = 0;
};

// A flight lets the windows answer once it has run a second, then every tenth of a second of its
// own running, as its clock tells, however many steps that takes; it ends where it is once asked to
// stop.
TEST_F(Flight, ALongFlightLetsTheWindowsAnswerEveryTenthOfASecond) {
    single();
    control.ArretTraitement = 0.0;
    EtatParticuleRecord p = particle(0.005, 0.0, 0.0); // at rest in still air: it flies on
    const double start = 50.0, perStep = 1e-3;
    StepClock clock(p, start, perStep);
    AnsweringHost host(control);
    const steprig::RunHostInstalled installed(&host);
    const FlightResult r = particles::TireParticule(p, inputs());

    EXPECT_EQ(r.end, FlightEnd::Stopped);
    ASSERT_EQ(host.answers.size(), 6u);
    // Late by at most the steps between two reads of the clock.
    const double late = particles::kStepsBetweenClockReads * perStep;
    EXPECT_GE(host.answers[0], start + particles::kSecondsBeforeAnswering);
    EXPECT_LT(host.answers[0], start + particles::kSecondsBeforeAnswering + late);
    for (std::size_t k = 1; k < host.answers.size(); ++k) {
        const double gap = host.answers[k] - host.answers[k - 1];
        EXPECT_GT(gap, particles::kSecondsBetweenAnswers - 1e-9) << k;
        EXPECT_LT(gap, particles::kSecondsBetweenAnswers + late) << k;
    }
    EXPECT_EQ(clock.elapsedSeconds(), host.answers.back()) << "no step after the stop";
    EXPECT_EQ(host.ends, 1);
}

// The refined record of the flight is prepared once and closed once, by the step or the flight
// whichever ends it; a failing flight is not closed. A flight the step does not end goes on while
// its particle moves toward the substrate, up to the safety bound of its steps.
TEST_F(Flight, TheRefinedRecordClosesOnceWhenTheFlightEnds) {
    struct Case {
        const char* what;
        double distance;
        double u;
        std::int32_t stepBound;
        FlightEnd end;
        std::int32_t steps; // steps of the flight; 0: as the step ends it
    };
    const Case cases[] = {
        {"the spray distance", 0.0052, 100.0, particles::kFlightStepBound, FlightEnd::Ended, 0},
        {"a particle at rest in still gas, once past the steps of its entry", 1e3, 0.0,
         particles::kFlightStepBound, FlightEnd::Stalled, particles::kStepsBeforeStallTest},
        {"the safety bound: a particle still moving toward the substrate", 1e3, 100.0, 40, FlightEnd::StepCap,
         40},
        {"a particle that still gas slows down short of the substrate", 5.0, 10.0,
         particles::kFlightStepBound, FlightEnd::Stalled, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        powder(true);
        options.ChauffageRaffine = true;
        distance = c.distance;
        stepBound = c.stepBound;
        CountingRefinedHeating refined;
        refined.mass = material.Rho * 4.0 / 3.0 * ui::kPiTo14Places * std::pow(1.25e-5, 3);
        const steprig::RefinedHeatingInstalled heating(&refined);
        EtatParticuleRecord p = particle(0.005, 0.0, c.u);
        p.StepBoundReached = true; // as a former flight may have left it
        const FlightResult r = particles::TireParticule(p, inputs());
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(refined.inits, 1);
        EXPECT_EQ(refined.ends, 1);
        EXPECT_EQ(refined.steps, p.NbPas);
        EXPECT_EQ(p.StepBoundReached, c.end == FlightEnd::StepCap);
        if (c.steps > 0) {
            EXPECT_EQ(p.NbPas, c.steps);
            EXPECT_EQ(contentOf(history).size(), 16u + 168u * static_cast<std::size_t>(c.steps));
            EXPECT_EQ(r.booking, Booking::OutOfJet);
        }
    }
}

TEST_F(Flight, ASingleParticleStoppedAtTheSafetyBoundSaysSo) {
    single();
    stepBound = 40;
    EtatParticuleRecord p = particle(0.005, 0.0, 100.0);
    const FlightResult r = particles::TireParticule(p, inputs());
    EXPECT_EQ(r.end, FlightEnd::StepCap);
    EXPECT_TRUE(p.StepBoundReached);
    EXPECT_EQ(p.NbPas, 40);
    EXPECT_GT(p.VitesseX, 0.0);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "The particle's flight stops at its safety bound of 40 steps, before the substrate.");
    EXPECT_EQ(linesOf(contentOf(trace)).size(), 42u);
}

// Flights whose step a passing transient halved to its floor, where it stayed for the rest of the
// flight: a particle within half a kelvin of the gas (the heating test), a particle that
// thermophoresis slows through the gas's velocity (the velocity test), and a tiny one carried by gas
// of its own temperature. Each reaches the substrate in about the steps its flight time takes at the
// start step, as a flight never halved does, or, for the tiny one, whose temperature follows the gas
// within less than the start step, at the steps its heating takes.
TEST_F(Flight, AFlightWhoseStepATransientHalvedTakesTheStepsOfItsFlightTime) {
    struct Case {
        const char* what;
        double Ugaz, Tgas; // m/s, K
        double gradientTx; // K/m along the axis
        bool thermophoresis;
        double diameter, u;       // m, m/s
        double sprayDistance;     // m
        double stepsPerStartStep; // the steps its flight may take per start step of its flight time
    };
    const Case cases[] = {
        {"within half a kelvin of the gas", 100.0, 300.3, 0.0, false, 1e-5, 100.0, 0.05, 1.25},
        {"thermophoresis slowing it through the gas's velocity", 100.0, 1000.0, 5000.0, true, 1e-6, 110.0,
         0.05, 1.25},
        {"a tiny particle in gas of its own temperature", 20.0, 300.2, 0.0, false, 3e-7, 20.0, 0.01, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        uniformcube::Settings s;
        s.Ugaz = c.Ugaz;
        s.Tgas = c.Tgas;
        uniformcube::UniformCube jet(s);
        jet.fill(jet::kFunctionTemperature, [&c](double x, double) { return c.Tgas + c.gradientTx * x; });
        powder(false);
        particles::ModelSwitches boxes;
        if (c.thermophoresis) boxes.click(particles::ModelBox::Thermophoresis, particles::BoxState::Checked);
        EtatParticuleRecord p = particle(0.005, 0.0005, c.u);
        p.DiametreParticule = c.diameter;
        particles::FlightInputs in = inputs(testsupport::flightContext(jet, material, c.sprayDistance));
        in.boxes = &boxes;
        const FlightResult r = particles::TireParticule(p, in);
        EXPECT_EQ(r.end, FlightEnd::Ended) << r.failure;
        EXPECT_GE(p.PosX, c.sprayDistance);
        const double startSteps = p.TempsVol / particles::kStartTimeStep;
        EXPECT_LT(p.NbPas, c.stepsPerStartStep * startSteps + 100.0) << "flight time " << p.TempsVol << " s";
        RecordProperty(c.what, p.NbPas);
    }
}

TEST_F(Flight, AFailingStepEndsTheFlightWithTheStepsBeforeItKept) {
    for (const bool powderRun : {false, true}) {
        SCOPED_TRACE(powderRun ? "powder" : "single");
        services.messages.clear();
        powderRun ? powder(true) : single();
        options.ChauffageRaffine = true;
        CountingRefinedHeating refined;
        refined.mass = material.Rho * 4.0 / 3.0 * ui::kPiTo14Places * std::pow(1.25e-5, 3);
        refined.failAt = 3;
        const steprig::RefinedHeatingInstalled heating(&refined);
        EtatParticuleRecord p = particle(0.005, 0.0, 100.0);
        const FlightResult r = particles::TireParticule(p, inputs());
        EXPECT_EQ(r.end, FlightEnd::Failed);
        EXPECT_FALSE(r.failure.empty());
        EXPECT_EQ(r.booking, Booking::None) << "a failed particle counts neither in nor out of the jet";
        EXPECT_EQ(p.NbPas, 2);
        EXPECT_EQ(refined.ends, 0);
        const std::string bytes = contentOf(history);
        ASSERT_EQ(bytes.size(), 16u + 2u * 168u);
        for (std::size_t n = 1; n <= bytes.size() / 8; ++n)
            EXPECT_TRUE(std::isfinite(recordOf(bytes, n))) << n;
        // The particle stays as its second step left it.
        EXPECT_TRUE(p.ArretParticule);
        EXPECT_EQ(p.TempParticule, recordOf(bytes, 2 + 21 + 4));
        EXPECT_EQ(p.PosX, recordOf(bytes, 2 + 21 + 2));
        EXPECT_EQ(p.TempsVol, recordOf(bytes, 2 + 21 + 1) + p.PasTemps);
        if (powderRun) {
            EXPECT_TRUE(services.messages.empty());
            continue;
        }
        const std::vector<std::string> lines = linesOf(contentOf(trace));
        ASSERT_EQ(lines.size(), 4u) << "header, two steps, closing blank";
        EXPECT_EQ(lines.back(), " ");
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_NE(services.messages[0].prompt.find("at step 3: " + r.failure), std::string::npos)
            << services.messages[0].prompt;
    }
}

// A step fails where the gas is not a number (a cell of the third station on), or where the
// colour's fraction of the melting point would not be one (a melting point of 0 K, which holds a
// molten particle at 0 K): a fast flight draws nothing but fails at the same step as a normal one,
// and the particle stays as its last step left it.
TEST_F(Flight, AFastFlightFailsAtTheStepANormalOneFailsAtAndKeepsTheStepBefore) {
    struct Case {
        const char* what;
        bool gasNotANumber;
        double meltingPoint; // K
        bool firstStep;      // the flight fails at its first step
    };
    for (const Case& c : {Case{"gas not a number downstream", true, steprig::alumina().Tfusion, false},
                          Case{"melting point of 0 K", false, 0.0, true}}) {
        SCOPED_TRACE(c.what);
        uniformcube::UniformCube failing{uniformcube::Settings{}};
        if (c.gasNotANumber)
            for (int k = 1; k <= failing.r.NbPointsProfil(); ++k)
                failing.r.CubeResultats(jet::kFunctionDensity, 3, k) =
                    std::numeric_limits<double>::quiet_NaN();
        material.Tfusion = c.meltingPoint;
        const particles::FlightContext through = testsupport::flightContext(failing, material, distance);
        std::vector<EtatParticuleRecord> flown;
        for (const bool normal : {true, false}) {
            powder(normal);
            EtatParticuleRecord p = particle(0.005, 0.0002, 100.0);
            const FlightResult r = particles::TireParticule(p, inputs(through));
            EXPECT_EQ(r.end, FlightEnd::Failed);
            EXPECT_TRUE(p.ArretParticule);
            flown.push_back(p);
        }
        const EtatParticuleRecord& normal = flown[0];
        const EtatParticuleRecord& fast = flown[1];
        EXPECT_EQ(fast.NbPas, normal.NbPas);
        EXPECT_EQ(fast.PosX, normal.PosX);
        EXPECT_EQ(fast.TempParticule, normal.TempParticule);
        EXPECT_EQ(fast.PasTemps, normal.PasTemps);
        EXPECT_TRUE(fast.PasTrajectoire == normal.PasTrajectoire);
        EXPECT_TRUE(fast.CaractMaxi == normal.CaractMaxi);
        if (c.firstStep) {
            EXPECT_EQ(normal.NbPas, 0);
            EXPECT_EQ(normal.PosX, 0.005) << "where the flight started";
            continue;
        }
        ASSERT_GT(normal.NbPas, 2);
        EXPECT_GE(normal.PosX, failing.x(3)) << "the step into the cell whose gas is not a number stays";
        EXPECT_LT(normal.PosX, failing.x(3) + 1e-4) << "the first step within it fails";
        // The last kept step is the particle's state.
        const std::string bytes = contentOf(history);
        ASSERT_EQ(bytes.size(), 16u + 168u * static_cast<std::size_t>(normal.NbPas));
        const std::size_t last = 2 + 21 * static_cast<std::size_t>(normal.NbPas - 1);
        EXPECT_EQ(normal.PosX, recordOf(bytes, last + 2));
        EXPECT_EQ(normal.TempParticule, recordOf(bytes, last + 4));
        EXPECT_EQ(normal.TempsVol, recordOf(bytes, last + 1) + normal.PasTemps);
        EXPECT_EQ(normal.PasTrajectoire[2], normal.PosX);
    }
}

// A cell whose one value that is not a finite number reaches nothing the step computes (its length
// along the jet, beyond the Double range) fails the first step taken in it, the flight checking each
// cell's values once, as the particle enters it; a particle beside it, which never enters it, flies
// on through the cells that share its corners.
TEST_F(Flight, ACellOfInfiniteLengthFailsTheFirstStepInItAndNoOther) {
    uniformcube::UniformCube failing{uniformcube::Settings{}};
    const int I = 3, J = failing.settings.nodes + 1; // from x = 0.02 m, y = 0 to 0.001 m
    failing.r.CubeResultats(jet::kFunctionX, I, J) = 1e308;
    failing.r.CubeResultats(jet::kFunctionX, I + 1, J) = -1e308;
    distance = 0.05;
    const particles::FlightContext through = testsupport::flightContext(failing, material, distance);
    for (const bool normal : {true, false}) {
        SCOPED_TRACE(normal ? "normal" : "fast");
        powder(normal);
        EtatParticuleRecord inside = particle(0.005, 0.0005, 100.0);
        EXPECT_EQ(particles::TireParticule(inside, inputs(through)).end, FlightEnd::Failed);
        EXPECT_EQ(inside.IndiceJ, I);
        EXPECT_EQ(inside.IndiceK, J);
        EXPECT_GT(inside.NbPas, 2);
        EXPECT_GE(inside.PosX, failing.x(I)) << "the step into the cell stays";
        EXPECT_LT(inside.PosX, failing.x(I) + 1e-4) << "the first step within it fails";

        EtatParticuleRecord beside = particle(0.005, 0.0015, 100.0);
        EXPECT_EQ(particles::TireParticule(beside, inputs(through)).end, FlightEnd::Ended);
        EXPECT_GE(beside.PosX, distance);
    }
}

// The particle's step record, its extremes over the flight and its drawn positions are those of the
// steps its history holds.
void expectRecordOfTheHistory(const EtatParticuleRecord& p, const std::string& bytes) {
    ASSERT_GT(p.NbPas, 0);
    ASSERT_EQ(bytes.size(), 16u + 168u * static_cast<std::size_t>(p.NbPas));
    const auto record = [&bytes](int k, int j) {
        return recordOf(bytes, 2 + 21 * static_cast<std::size_t>(k - 1) + static_cast<std::size_t>(j));
    };
    for (int j = 1; j <= particles::kStepQuantities; ++j) {
        EXPECT_EQ(p.PasTrajectoire[static_cast<std::size_t>(j)], record(p.NbPas, j)) << "quantity " << j;
        double lowest = record(1, j), highest = record(1, j);
        for (int k = 2; k <= p.NbPas; ++k) {
            lowest = std::min(lowest, record(k, j));
            highest = std::max(highest, record(k, j));
        }
        EXPECT_EQ(p.CaractMini[static_cast<std::size_t>(j)], lowest) << "quantity " << j;
        EXPECT_EQ(p.CaractMaxi[static_cast<std::size_t>(j)], highest) << "quantity " << j;
    }
    ASSERT_EQ(p.TrajY.size(), static_cast<std::size_t>(p.NbPas) + 1);
    ASSERT_EQ(p.TrajZ.size(), p.TrajY.size());
    for (int k = 1; k <= p.NbPas; ++k) {
        EXPECT_EQ(p.TrajY[static_cast<std::size_t>(k)], record(k, 3)) << "step " << k;
        EXPECT_EQ(p.TrajZ[static_cast<std::size_t>(k)], record(k, 13)) << "step " << k;
    }
}

// A step that a flight takes back whole after it made its record: a refined flight whose close fails
// once the step that reached the spray distance has recorded itself, and a particle that the outside
// of the nozzle's wall stops in flight. The particle keeps the record, the extremes and the drawn
// positions of its last kept step, as its history does.
TEST_F(Flight, AStepTakenBackAfterItsRecordLeavesTheRecordOfTheStepBefore) {
    struct FailingClose : CountingRefinedHeating {
        void FinChaleur(EtatParticuleRecord&, double&) override {
            ++ends;
            throw particles::StepFailure("the conduction inside the particle cannot close");
        }
    };
    {
        SCOPED_TRACE("a refined flight whose close fails");
        single();
        options.ChauffageRaffine = true;
        distance = 0.0052;
        FailingClose refined;
        refined.mass = material.Rho * 4.0 / 3.0 * ui::kPiTo14Places * std::pow(1.25e-5, 3);
        const steprig::RefinedHeatingInstalled heating(&refined);
        EtatParticuleRecord p = particle(0.005, 0.0002, 100.0, 0.0, 1.0);
        const FlightResult r = particles::TireParticule(p, inputs());
        EXPECT_EQ(r.end, FlightEnd::Failed);
        EXPECT_EQ(refined.ends, 1);
        EXPECT_LT(p.PosX, distance) << "where the step before left it";
        expectRecordOfTheHistory(p, contentOf(history));
    }
    for (const bool pastTheEnd : {false, true}) {
        SCOPED_TRACE(pastTheEnd ? "a particle from past the duct's end stopped in flight by the nozzle's wall"
                                : "a particle stopped in flight by the nozzle's wall");
        single();
        options.ChauffageRaffine = false;
        distance = 0.3;
        jetrig::JetRig burner;
        jetrig::applyFlameNozzle(burner, 6.0);
        particles::FlightInputs in = inputs();
        in.context.nozzleWall = particles::nozzleWallOf(burner.nozzle, burner.segments);
        EtatParticuleRecord p = pastTheEnd ? particle(0.05 + 45e-6, -0.003 - 50e-6, -400.0, 400.0, 0.5)
                                           : particle(0.01, -0.008, 0.0, 20.0, 0.5);
        const FlightResult r = particles::TireParticule(p, in);
        EXPECT_EQ(r.end, FlightEnd::NozzleWall);
        expectRecordOfTheHistory(p, contentOf(history));
    }
}

TEST_F(Flight, APowderParticleIsRecordedFromNineTenthsOfTheSprayDistance) {
    const double d = 0.3;
    struct Case {
        double x;
        Booking booking;
    };
    for (const Case c : {Case{0.9 * d, Booking::Recorded},
                         Case{std::nextafter(0.9 * d, 0.0), Booking::OutOfJet}, Case{d, Booking::Recorded}}) {
        EtatParticuleRecord p;
        p.PasTrajectoire[2] = c.x;
        EXPECT_EQ(particles::bookingOf(p, d), c.booking) << c.x;
    }
    // A powder particle that leaves the section sideways before reaching it.
    powder(false);
    distance = d;
    EtatParticuleRecord p = particle(0.005, 0.0095, 10.0, 100.0);
    const FlightResult r = particles::TireParticule(p, inputs());
    EXPECT_EQ(r.end, FlightEnd::Ended);
    EXPECT_LT(p.PosX, 0.9 * d);
    EXPECT_EQ(r.booking, Booking::OutOfJet);
}

TEST_F(Flight, EveryFlightTakesTheModelWindowsBoxesButAlwaysTheIntegratedConductivityLaw) {
    particles::OptionsTirRecord windowOptions;
    particles::modelSwitches().click(particles::ModelBox::NuLeePfender, particles::BoxState::Checked,
                                     windowOptions);
    particles::modelSwitches().click(particles::ModelBox::dragClassical, particles::BoxState::Checked,
                                     windowOptions);
    particles::modelSwitches().click(particles::ModelBox::Thermophoresis, particles::BoxState::Checked,
                                     windowOptions);
    powder(false);
    distance = 0.0052;
    EtatParticuleRecord p = particle(0.005, 0.0, 100.0);
    particles::TireParticule(p, inputs());
    EXPECT_TRUE(options.OptionNusselt);
    EXPECT_TRUE(options.OptionCd);
    EXPECT_TRUE(options.OptionThermophoresis);
    EXPECT_FALSE(options.OptionBassets);
    EXPECT_EQ(p.LimiteEssaisRecherche, particles::kInFlightSearchTries) << "searches during the flight";
}

TEST_F(Flight, AHistoryThatCannotBeWrittenIsToldAndTheFlightStands) {
    single();
    distance = 0.0052;
    history = folder.file("no such folder/FTTCARACT.$05");
    EtatParticuleRecord p = particle(0.005, 0.0, 100.0);
    const FlightResult r = particles::TireParticule(p, inputs());
    EXPECT_EQ(r.end, FlightEnd::Ended);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "Cannot write " + history + ": the particle's history is not kept.");
    EXPECT_EQ(r.fileError, services.messages[0].prompt);
    EXPECT_EQ(linesOf(contentOf(trace)).size(), static_cast<std::size_t>(p.NbPas) + 2);
}

// A particle carried by the gas at its own speed: no drag, barely any heat; its step stays at the
// start step, or comes back to it while it settles at its steady temperature.
TEST_F(Flight, ALongFlightKeepsEvenlySpreadStepsFromTheFirstToTheLast) {
    uniformcube::Settings carried;
    carried.Ugaz = 1.0;
    carried.dx = 0.04; // 1.6 m of jet
    cube = uniformcube::UniformCube(carried);
    single();
    distance = 0.005 + 12000 * particles::kStartTimeStep * 1.0; // some 12 000 steps
    EtatParticuleRecord p = particle(0.005, 0.0, 1.0);
    const FlightResult r = particles::TireParticule(p, inputs());
    EXPECT_EQ(r.end, FlightEnd::Ended);
    EXPECT_GE(p.PosX, distance);
    ASSERT_GT(p.NbPas, particles::kKeptSteps + 1);

    const std::string bytes = contentOf(history);
    ASSERT_EQ((bytes.size() - 16) % 168, 0u);
    const std::size_t kept = (bytes.size() - 16) / 168;
    EXPECT_GT(kept, static_cast<std::size_t>(particles::kKeptSteps / 2));
    EXPECT_LE(kept, static_cast<std::size_t>(particles::kKeptSteps) + 1);
    const auto quantity = [&bytes](std::size_t k, std::size_t q) {
        return recordOf(bytes, 2 + 21 * (k - 1) + q);
    };
    EXPECT_EQ(quantity(1, 1), 0.0) << "the first step";
    EXPECT_EQ(quantity(kept, 2), p.PosX) << "the last step";
    EXPECT_DOUBLE_EQ(quantity(kept, 1), p.TempsVol - p.PasTemps);
    // Between the first and the last, one step every so many, once the step has grown.
    const double gap = quantity(kept - 1, 1) - quantity(kept - 2, 1);
    EXPECT_GT(gap, 1.5e-7);
    std::size_t grown = 2;
    while (grown < kept && std::abs(quantity(grown, 1) - quantity(grown - 1, 1) - gap) > 1e-6 * gap)
        ++grown;
    EXPECT_LT(grown, kept / 5) << "the step grows over the flight's first steps only";
    for (std::size_t k = grown; k < kept; ++k)
        ASSERT_NEAR(quantity(k, 1) - quantity(k - 1, 1), gap, 1e-6 * gap) << k;
    EXPECT_GT(quantity(kept, 1), quantity(kept - 1, 1));

    // The trace and the drawn positions keep the same steps.
    const std::vector<std::string> lines = linesOf(contentOf(trace));
    ASSERT_EQ(lines.size(), kept + 2);
    for (std::size_t k = 1; k <= kept; ++k) {
        const std::string line = lines[k];
        const std::size_t start = line.find('\t') + 1;
        ASSERT_EQ(line.substr(start, line.find('\t', start) - start), ui::Format(quantity(k, 2), "0.000000"))
            << k;
    }
    EXPECT_EQ(p.TrajY.size(), kept + 1);
}

// Below a radius of 1e-7 m the step no longer tests the spray distance: once past its entry, the
// flight ends the particle at the substrate instead of carrying it on to the safety bound.
TEST_F(Flight, AParticleTooSmallForTheStepsEndTestsEndsPastTheSubstrate) {
    uniformcube::Settings carried;
    carried.Ugaz = 1.0;
    cube = uniformcube::UniformCube(carried);
    powder(false);
    distance = 0.005 + 0.00005;
    EtatParticuleRecord p = particle(0.005, 0.0, 1.0);
    p.DiametreParticule = 1.5e-7;
    const FlightResult r = particles::TireParticule(p, inputs());
    EXPECT_EQ(r.end, FlightEnd::Ended);
    EXPECT_LT(p.NbPas, 10000) << "far from the safety bound";
    EXPECT_GT(p.PosX, distance);
    EXPECT_LT(p.PosX, distance + 1.0 * p.PasTemps * 1.001);
    EXPECT_EQ(r.booking, Booking::Recorded);
    EXPECT_FALSE(p.StepBoundReached);
}

// Leaving the section sideways within its first steps, the particle is searched for over the whole
// grid, which moves it on along its velocity: the trace, like the history, holds where each step
// left it.
TEST_F(Flight, TheTraceHoldsEachStepsOwnPositionWhenTheSearchMovedTheParticleOn) {
    single();
    EtatParticuleRecord p = particle(0.005, 0.00999, 10.0, 100.0);
    const FlightResult r = particles::TireParticule(p, inputs());
    EXPECT_EQ(r.end, FlightEnd::Ended);
    ASSERT_LT(p.NbPas, 5);
    const std::string bytes = contentOf(history);
    EXPECT_GT(p.PosY - recordOf(bytes, 2 + 21 * (p.NbPas - 1) + 3), 1e-4)
        << "the search moved the particle on";
    const std::vector<std::string> lines = linesOf(contentOf(trace));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(p.NbPas) + 2);
    for (std::int32_t k = 1; k <= p.NbPas; ++k) {
        std::vector<std::string> fields;
        std::istringstream line(lines[static_cast<std::size_t>(k)]);
        for (std::string field; std::getline(line, field, '\t');)
            fields.push_back(field);
        ASSERT_GE(fields.size(), 3u);
        EXPECT_EQ(fields[1], ui::Format(recordOf(bytes, 2 + 21 * (k - 1) + 2), "0.000000")) << k;
        EXPECT_EQ(fields[2], ui::Format(recordOf(bytes, 2 + 21 * (k - 1) + 3), "0.00000")) << k;
    }
}

// The default single particle through the default plasma gun's jet, as the run flies it: from the
// default injector, 8 mm off the axis, the start search brings it into the computed jet and it
// flies to the spray distance with every step recorded.
class FlightThroughPlasmaJet : public Flight {
  protected:
    static void SetUpTestSuite() {
        testsupport::ScriptedServices quiet;
        jet_ = std::make_unique<jetrig::JetRig>();
        jet_->torchSettings.TorchePlasma = jet::kTrue;
        jetrig::applyPlasmaNozzle(*jet_, 7.0);
        jetrig::acceptWindow(*jet_, jetrig::defaultPlasmaWindow());
        jet_->v.CalculJet();
    }
    static void TearDownTestSuite() { jet_.reset(); }
    static std::unique_ptr<jetrig::JetRig> jet_;
};

std::unique_ptr<jetrig::JetRig> FlightThroughPlasmaJet::jet_;

TEST_F(FlightThroughPlasmaJet, TheDefaultParticleReachesTheSprayDistanceWithAFiniteHistory) {
    single();
    const particles::FlightInputs in = inputs(testsupport::flightContext(*jet_, material));
    EtatParticuleRecord p =
        particle(std::max(jet_->nozzle.XENDInterne, jet_->nozzle.XENDExterne) + 0.004, -0.008, 0.0, 40.0);
    const FlightResult r = particles::TireParticule(p, in);
    EXPECT_EQ(r.end, FlightEnd::Ended) << r.failure;
    EXPECT_GE(p.PosX, jet_->distance);
    EXPECT_LT(p.NbPas, particles::kFlightStepBound);
    const std::string bytes = contentOf(history);
    ASSERT_EQ(bytes.size(), 16u + 168u * static_cast<std::size_t>(p.NbPas));
    for (std::size_t n = 1; n <= bytes.size() / 8; ++n)
        ASSERT_TRUE(std::isfinite(recordOf(bytes, n))) << n;
    EXPECT_EQ(linesOf(contentOf(trace)).size(), static_cast<std::size_t>(p.NbPas) + 2);
    EXPECT_EQ(p.TrajY.size(), static_cast<std::size_t>(p.NbPas) + 1);
    EXPECT_TRUE(services.messages.empty());
}

// The flight as it ran before flights could go on past 10000 steps: the step until it ends the
// flight, at most 10000 times, each step's record appended to the history. Its particle and
// history, for the flights that end before 10000 steps.
struct FormerFlight {
    EtatParticuleRecord p;
    std::string historyBytes;
    bool ended = false; // by the step, before 10000 steps
};

// The particle flown step by step from its start, at most maxSteps steps, each step's record appended
// to the history; `observe` sees the particle before and after each step.
FormerFlight
stepByStep(EtatParticuleRecord p, const particles::FlightInputs& in, int maxSteps,
           const std::function<void(const EtatParticuleRecord&, const EtatParticuleRecord&)>& observe = {}) {
    FormerFlight f;
    particles::readModelSwitchesForParticle(in.Options);
    p.NbPas = 0;
    p.LimiteEssaisRecherche = particles::kStartSearchTries;
    particles::InitTrajectoire(p, in.Injection, in.context.Materiau.Tinitiale, in.Options, in.context.results,
                               true);
    if (particles::TestArretRecherche(p)) return f;
    p.LimiteEssaisRecherche = particles::kInFlightSearchTries;
    const particles::StepInputs stepIn{
        .context = in.context,
        .Options = in.Options,
        .Controle = in.Controle,
        .LocalisePartDansGrille =
            [&in](EtatParticuleRecord& q) { particles::LocalisePartDansGrille(q, in.context.results, true); },
        .RisingTemperatures =
            jet::mixableRisingRow(in.context.TablesGaz.TabT, in.context.TablesGaz.NbPointsTable)};
    appendRecord(f.historyBytes, p.DiametreParticule);
    appendRecord(f.historyBytes, in.Injection.VitesseInjection);
    while (!p.ArretParticule && p.NbPas < maxSteps) {
        const EtatParticuleRecord before = observe ? p : EtatParticuleRecord{};
        particles::PasParticule(p, stepIn);
        ++p.NbPas;
        p.TempsVol += p.PasTemps;
        for (int j = 1; j <= particles::kStepQuantities; ++j)
            appendRecord(f.historyBytes, p.PasTrajectoire[j]);
        if (observe) observe(before, p);
    }
    f.ended = p.ArretParticule;
    f.p = std::move(p);
    return f;
}

FormerFlight formerFlight(const EtatParticuleRecord& p, const particles::FlightInputs& in) {
    return stepByStep(p, in, 10000);
}

// Alumina particles of the default powder's range from the default injector, across the jet and
// at the edges of its cone: every flight that ended before 10000 steps ends as it did, bit for
// bit, its history too.
TEST_F(FlightThroughPlasmaJet, FlightsThatEndedBefore10000StepsEndAsTheyDidBitForBit) {
    powder(true);
    const double x = std::max(jet_->nozzle.XENDInterne, jet_->nozzle.XENDExterne) + 0.004;
    struct Case {
        double diameter; // m
        double alpha, beta, velocity;
    };
    const Case cases[] = {{25e-6, 90.0, 0.0, 40.0}, {40e-6, 90.0, 0.0, 30.0},   {60e-6, 90.0, 0.0, 30.0},
                          {30e-6, 70.0, 0.0, 30.0}, {45e-6, 110.0, 15.0, 25.0}, {20e-6, 90.0, -20.0, 30.0},
                          {80e-6, 90.0, 0.0, 60.0}, {50e-6, 80.0, 10.0, 15.0}};
    int compared = 0;
    std::uint64_t digest = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.diameter * 1e6 << " µm at " << c.alpha << "/" << c.beta);
        injection.XInjecteur = x;
        injection.YInjecteur = -0.008;
        injection.VitesseInjection = c.velocity;
        injection.AlphaInjection = c.alpha;
        injection.BetaInjection = c.beta;
        EtatParticuleRecord p;
        p.DiametreParticule = c.diameter;
        particles::MesVitessesInitiales(p, injection);
        const particles::FlightInputs in = inputs(testsupport::flightContext(*jet_, material));
        const FormerFlight former = formerFlight(p, in);
        particles::TireParticule(p, in);
        if (!former.ended) continue;
        ++compared;
        EXPECT_EQ(p.NbPas, former.p.NbPas);
        const std::string bytes = contentOf(history);
        EXPECT_TRUE(bytes == former.historyBytes) << "the history";
        const double now[] = {p.PosX,     p.PosY,           p.PosZ,           p.VitesseX,
                              p.VitesseY, p.VitesseZ,       p.TempParticule,  p.TempsVol,
                              p.PasTemps, p.RayonParticule, p.FractionFondue, p.EnthalpieParticule};
        const double before[] = {
            former.p.PosX,     former.p.PosY,           former.p.PosZ,           former.p.VitesseX,
            former.p.VitesseY, former.p.VitesseZ,       former.p.TempParticule,  former.p.TempsVol,
            former.p.PasTemps, former.p.RayonParticule, former.p.FractionFondue, former.p.EnthalpieParticule};
        for (std::size_t k = 0; k < std::size(now); ++k)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(now[k]), std::bit_cast<std::uint64_t>(before[k])) << k;
        for (std::size_t j = 1; j <= particles::kStepQuantities; ++j) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(p.PasTrajectoire[j]),
                      std::bit_cast<std::uint64_t>(former.p.PasTrajectoire[j]))
                << "quantity " << j;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(p.CaractMaxi[j]),
                      std::bit_cast<std::uint64_t>(former.p.CaractMaxi[j]));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(p.CaractMini[j]),
                      std::bit_cast<std::uint64_t>(former.p.CaractMini[j]));
        }
        for (const char b : bytes)
            digest = (digest ^ static_cast<unsigned char>(b)) * 1099511628211ull;
    }
    EXPECT_GE(compared, 4) << "most of these flights end before 10000 steps";
    RecordProperty("compared", compared);
    RecordProperty("historiesDigest", std::to_string(digest));
}

// Sub-micron alumina from the default injector across the plasma jet: it heats, cools and slows
// within nanoseconds, far faster than the floors of the step's tests. Where a step would carry it
// past the gas's temperature or velocity, it stops at the gas's; it melts before it boils.
TEST_F(FlightThroughPlasmaJet, SubMicronParticlesNeverPassTheGasAndMeltBeforeTheyBoil) {
    powder(true);
    for (const double d : {0.3e-6, 1e-6}) {
        SCOPED_TRACE(testing::Message() << d * 1e6 << " µm");
        injection.XInjecteur = std::max(jet_->nozzle.XENDInterne, jet_->nozzle.XENDExterne) + 0.004;
        injection.YInjecteur = -0.008;
        injection.VitesseInjection = 30.0;
        injection.AlphaInjection = 90.0;
        injection.BetaInjection = 0.0;
        EtatParticuleRecord start;
        start.DiametreParticule = d;
        particles::MesVitessesInitiales(start, injection);
        int pastTheGas = 0, reversed = 0, boiledUnmelted = 0, stoppedAtTheGas = 0;
        const FormerFlight f =
            stepByStep(start, inputs(testsupport::flightContext(*jet_, material)), 1'000'000,
                       [&](const EtatParticuleRecord& before, const EtatParticuleRecord& after) {
                           const double Tgas = after.EtatGazParticule.Tgas;
                           // Within the half kelvin of the rounded difference that the heating test takes;
                           // while melting, the enthalpy holds the particle at the melting point.
                           const bool melting = after.FractionFondue > 0.0 && after.FractionFondue < 100.0;
                           pastTheGas += !melting &&
                                         ((before.TempParticule < Tgas && after.TempParticule > Tgas + 0.5) ||
                                          (before.TempParticule > Tgas && after.TempParticule < Tgas - 0.5));
                           reversed += after.VitesseRelX0 * after.VitesseRelX < 0.0 ||
                                       after.VitesseRelY0 * after.VitesseRelY < 0.0 ||
                                       after.VitesseRelZ0 * after.VitesseRelZ < 0.0;
                           boiledUnmelted += before.EnergieVaporisation == 0.0 &&
                                             after.EnergieVaporisation > 0.0 && after.FractionFondue < 100.0;
                           stoppedAtTheGas += after.HeatReceivedShare < 1.0;
                       });
        EXPECT_TRUE(f.ended);
        EXPECT_GT(stoppedAtTheGas, 0) << "steps would have passed the gas's temperature";
        EXPECT_EQ(pastTheGas, 0);
        EXPECT_EQ(reversed, 0);
        EXPECT_EQ(boiledUnmelted, 0);
        EXPECT_GT(f.p.CaractMaxi[10], 0.0) << "it melted";
    }
}

// Alumina of 5 and 25 µm from the default injector through the default plasma jet, of a solid that
// takes little heat to warm, down to the least specific heat the program accepts: on its melting
// plateau the heat melts it, however little of it the solid would take up to the gas's temperature,
// and it melts whole as alumina does; at its boiling point the heat boils it, so that the 5 µm boils
// away as alumina's own does. The 25 µm, where the jet has cooled below its melting point, gives up
// its latent heat on the plateau before its solid cools. No step of either is molten below its melting
// point, nor solid above it, nor above its boiling point.
TEST_F(FlightThroughPlasmaJet, AParticleOfLittleHeatCapacityMeltsWholeBoilsAndFreezesOnItsPlateaus) {
    powder(false);
    for (const double d : {5e-6, 25e-6}) {
        const bool boilsAway = d < 1e-5;
        for (const double cps : {1e-30, 1e-20, 1e-12, 1e-2, 1.0, steprig::alumina().CpS}) {
            SCOPED_TRACE(testing::Message() << d * 1e6 << " µm, CpS " << cps << " J/(kg K)");
            material.CpS = cps;
            EtatParticuleRecord p = particle(
                std::max(jet_->nozzle.XENDInterne, jet_->nozzle.XENDExterne) + 0.004, -0.008, 0.0, 40.0);
            p.DiametreParticule = d;
            int wrongSide = 0, inColderGas = 0, aboveBoiling = 0;
            const FormerFlight f = stepByStep(
                p, inputs(testsupport::flightContext(*jet_, material)), 1'000'000,
                [&](const EtatParticuleRecord&, const EtatParticuleRecord& after) {
                    wrongSide += (after.FractionFondue > 0.0 && after.TempParticule < material.Tfusion) ||
                                 (after.FractionFondue == 0.0 && after.TempParticule > material.Tfusion);
                    aboveBoiling += after.TempParticule > material.Tebulition;
                    inColderGas +=
                        after.FractionFondue > 0.0 && after.EtatGazParticule.Tgas < material.Tfusion;
                });
            EXPECT_TRUE(f.ended);
            EXPECT_EQ(f.p.CaractMaxi[10], 100.0) << "it melted whole";
            EXPECT_EQ(wrongSide, 0);
            EXPECT_EQ(aboveBoiling, 0);
            if (boilsAway) {
                EXPECT_EQ(f.p.RayonParticule, particles::kVaporisedRadius) << "it boiled away";
                EXPECT_LT(f.p.PosX, jet_->distance);
                continue;
            }
            EXPECT_GE(f.p.PosX, jet_->distance);
            EXPECT_GT(inColderGas, 0) << "it flew molten through gas below its melting point";
            if (cps <= 1.0) {
                EXPECT_LT(f.p.FractionFondue, 100.0) << "it froze, some of it at least";
            }
        }
    }
}

// Alumina of the default powder's range from the default injector through the default plasma jet:
// flown at the start step all along, they end where and as the table says, in its steps.
TEST_F(FlightThroughPlasmaJet, FlightsEndAsAtTheStartStep) {
    powder(true);
    const double x = std::max(jet_->nozzle.XENDInterne, jet_->nozzle.XENDExterne) + 0.004;
    struct AtStartStep {
        double diameter; // m
        int steps;
        double y, u, temperature, molten, time; // m, m/s, K, %, s
    };
    const AtStartStep flights[] = {{20e-6, 2927, 0.00135418, 472.127, 2869.29, 100.0, 0.0002839},
                                   {25e-6, 3191, 0.00235304, 441.881, 2720.04, 100.0, 0.0003097},
                                   {40e-6, 4365, 0.00594593, 306.584, 2327.0, 47.3452, 0.00042625},
                                   {60e-6, 6190, 0.0116046, 191.75, 1779.0, 0.0, 0.000619},
                                   {80e-6, 8477, 0.0182229, 129.631, 1261.16, 0.0, 0.0008477}};
    for (const AtStartStep& f : flights) {
        SCOPED_TRACE(testing::Message() << f.diameter * 1e6 << " µm");
        injection.XInjecteur = x;
        injection.YInjecteur = -0.008;
        injection.VitesseInjection = 30.0;
        injection.AlphaInjection = 90.0;
        injection.BetaInjection = 0.0;
        EtatParticuleRecord p;
        p.DiametreParticule = f.diameter;
        particles::MesVitessesInitiales(p, injection);
        const particles::FlightInputs in = inputs(testsupport::flightContext(*jet_, material));
        ASSERT_EQ(particles::TireParticule(p, in).end, FlightEnd::Ended);
        RecordProperty("steps" + std::to_string(static_cast<int>(f.diameter * 1e6)), p.NbPas);
        EXPECT_EQ(p.NbPas, f.steps);
        EXPECT_NEAR(p.PosY, f.y, 1e-4);
        EXPECT_NEAR(p.VitesseX, f.u, 0.003 * f.u);
        EXPECT_NEAR(p.TempParticule, f.temperature, 0.003 * f.temperature);
        EXPECT_NEAR(p.FractionFondue, f.molten, 0.5);
        EXPECT_NEAR(p.TempsVol, f.time, 0.005 * f.time); // the last step, past the substrate, is longer
    }
}

// The start-up flame (the torch window's flame tab as it loads: ethylene and oxygen through the
// 3 mm burner) computed to a substrate at 15 cm and at 50 cm. Its jet is a narrow fast flame whose
// gas slows to some 10 m/s at 50 cm: a particle that crosses it takes many times 10000 steps of the
// time step the flight keeps.
class FlightThroughFlame : public Flight, public testing::WithParamInterface<double> {
  protected:
    static const jetrig::JetRig& flame(double distanceCm) {
        static std::map<double, std::unique_ptr<jetrig::JetRig>> jets;
        auto& jet = jets[distanceCm];
        if (!jet) {
            testsupport::ScriptedServices quiet;
            jet = std::make_unique<jetrig::JetRig>();
            jet->torchSettings.TorchePlasma = jet::kFalse;
            jetrig::applyDefaultFlameNozzle(*jet);
            setup::TorchWindowValues w = jetrig::defaultFlameWindow();
            w.Flame.Fdistance = distanceCm;
            jetrig::acceptWindow(*jet, w);
            jet->v.CalculJet();
        }
        return *jet;
    }
};

// Fine alumina from the default injector, 8 mm off the axis, across the flame: it melts in the
// flame and is recorded at the substrate.
TEST_P(FlightThroughFlame, FineAluminaThatMeltsInTheFlameReachesTheSubstrate) {
    const jetrig::JetRig& jet = flame(GetParam());
    ASSERT_NEAR(jet.distance, GetParam() / 100.0, 1e-12);
    powder(false);
    injection.XInjecteur = std::max(jet.nozzle.XENDInterne, jet.nozzle.XENDExterne) + 0.004;
    injection.YInjecteur = -0.008;
    injection.VitesseInjection = 30.0;
    injection.AlphaInjection = 90.0;
    injection.BetaInjection = 0.0;
    EtatParticuleRecord p;
    p.DiametreParticule = 8.5e-6;
    particles::MesVitessesInitiales(p, injection);
    const particles::FlightInputs in = inputs(testsupport::flightContext(jet, material));
    const FlightResult r = particles::TireParticule(p, in);
    EXPECT_EQ(r.end, FlightEnd::Ended) << r.failure;
    EXPECT_EQ(r.booking, Booking::Recorded);
    EXPECT_GE(p.PosX, jet.distance);
    // No flight of 10000 steps, however long each, lasts 1 ms: the flight to 50 cm takes longer.
    if (GetParam() >= 50.0) {
        EXPECT_GT(p.TempsVol, 10000 * particles::kStartTimeStep);
    }
    EXPECT_GT(p.CaractMaxi[10], 0.0) << "it melted in the flame";
    EXPECT_GT(p.VitesseX, 0.0);
    RecordProperty("steps", p.NbPas);
}

// From beside the burner's duct, across it or aslant toward the substrate, or from behind its start
// aslant across its start plane outside it, the search that brings a particle into the flame's
// computed field meets the duct's wall first: the particle stops on its outside, alone or in a
// powder, and never flies in the flame inside the duct.
TEST_P(FlightThroughFlame, AParticleFromBesideTheDuctStopsOnItsWall) {
    const jetrig::JetRig& jet = flame(GetParam());
    const particles::NozzleWall wall = particles::nozzleWallOf(jet.nozzle, jet.segments);
    ASSERT_TRUE(wall.present);
    struct Injector {
        double x;     // m, 8 mm below the axis
        double alpha; // degrees
    };
    for (const bool powderRun : {false, true})
        for (const Injector j : {Injector{0.01, 90.0}, Injector{0.01, 60.0}, Injector{-0.001, 60.0}}) {
            SCOPED_TRACE(std::string(powderRun ? "powder" : "single") + " from " + std::to_string(j.x) +
                         " at " + std::to_string(j.alpha));
            powderRun ? powder(false) : single();
            injection.XInjecteur = j.x;
            injection.YInjecteur = -0.008;
            injection.VitesseInjection = 20.0;
            injection.AlphaInjection = j.alpha;
            injection.BetaInjection = 0.0;
            EtatParticuleRecord p;
            p.DiametreParticule = 2.0e-5;
            particles::MesVitessesInitiales(p, injection);
            const FlightResult r =
                particles::TireParticule(p, inputs(testsupport::flightContext(jet, material)));
            EXPECT_EQ(r.end, FlightEnd::NozzleWall);
            EXPECT_EQ(r.booking, Booking::None);
            EXPECT_EQ(p.NbPas, 0);
            EXPECT_GT(p.PosX, std::max(j.x, wall.xStart) - 1e-12);
            EXPECT_LT(p.PosX, wall.xEnd);
            EXPECT_NEAR(std::hypot(p.PosY, p.PosZ), wall.radiusAt(p.PosX), 1e-9) << "on the wall's outside";
        }
}

// From just past the burner's end and 4 mm off the axis, particles thrown back toward the burner, as
// an injector's dispersion cone there throws some, pass its end plane outside the duct: the flame's
// field there lies within the duct's radius, and the search that brings them in meets the wall's
// outside, where they stop, alone or in a powder, never flying on inside the duct. One thrown back
// from within the duct's radius comes in through its open end and flies on.
TEST_P(FlightThroughFlame, AParticleThrownBackFromPastTheDuctsEndStopsOnItsWall) {
    const jetrig::JetRig& jet = flame(GetParam());
    const particles::NozzleWall wall = particles::nozzleWallOf(jet.nozzle, jet.segments);
    ASSERT_TRUE(wall.present);
    ASSERT_NEAR(wall.xEnd, 0.05, 1e-12);
    struct Case {
        const char* what;
        double y;     // m
        double alpha; // degrees
        bool meetsTheWall;
    };
    const Case cases[] = {
        {"10 degrees back", -0.004, 100.0, true},
        {"20 degrees back", -0.004, 110.0, true},
        {"back into the open end", -0.001, 120.0, false},
    };
    stepBound = 5000; // the particle that comes in flies on, as far as a test needs
    for (const bool powderRun : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (powderRun ? ", powder" : ", single"));
            powderRun ? powder(true) : single();
            injection.XInjecteur = 0.0503;
            injection.YInjecteur = c.y;
            injection.VitesseInjection = 20.0;
            injection.AlphaInjection = c.alpha;
            injection.BetaInjection = 0.0;
            EtatParticuleRecord p;
            p.DiametreParticule = 2.0e-5;
            particles::MesVitessesInitiales(p, injection);
            ASSERT_LT(p.VitesseX, 0.0) << "thrown back toward the burner";
            const FlightResult r =
                particles::TireParticule(p, inputs(testsupport::flightContext(jet, material)));
            EXPECT_EQ(r.end == FlightEnd::NozzleWall, c.meetsTheWall);
            EXPECT_EQ(p.NozzleWallReached, c.meetsTheWall);
            if (!c.meetsTheWall) {
                EXPECT_GT(p.NbPas, 0);
                continue;
            }
            EXPECT_EQ(r.booking, Booking::None);
            EXPECT_EQ(p.NbPas, 0);
            EXPECT_LT(p.PosX, wall.xEnd);
            EXPECT_NEAR(std::hypot(p.PosY, p.PosZ), wall.radiusAt(p.PosX), 1e-9) << "on the wall's outside";
        }
}

INSTANTIATE_TEST_SUITE_P(SubstrateAt, FlightThroughFlame, testing::Values(15.0, 50.0),
                         [](const testing::TestParamInfo<double>& i) {
                             return std::to_string(static_cast<int>(i.param)) + "cm";
                         });

} // namespace
