// The flight of one particle on a uniform cube: its history and trace files byte for byte, the
// single particle's drawn positions, what a fast powder flight leaves alone, the flight that never
// starts, the step cap, the refined record closed once, a failing step, the booking of a powder
// particle, the model switches a flight takes; and the default particle through the default
// plasma jet.

#include "StepRig.h"

#include "particles/Flight.h"
#include "particles/Locate.h"
#include "particles/ModelSwitches.h"
#include "particles/StepRecord.h"
#include "support/JetRig.h"
#include "support/ScriptedServices.h"
#include "support/TemporaryFolder.h"
#include "ui/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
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
    std::size_t debut = 0;
    for (std::size_t fin; (fin = text.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
        lines.push_back(text.substr(debut, fin - debut));
    EXPECT_EQ(debut, text.size()) << "every line ends with CR LF";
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

// A refined heating that counts its calls and keeps the particle's mass; from its `echec`-th step
// on it hands back a temperature that is not a number.
struct CountingRefinedHeating : steprig::FakeRefinedHeating {
    int inits = 0;
    int echec = 0;
    void InitChaleur(EtatParticuleRecord&) override { ++inits; }
    void PasChaleur(EtatParticuleRecord& p, double&, double&, double&, double&, double&, double&) override {
        ++pas;
        if (echec > 0 && pas >= echec) p.TempParticule = std::numeric_limits<double>::quiet_NaN();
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
        return {.Resultats = cube.r,
                .TablesGaz = cube.tables,
                .Materiau = materiau,
                .Options = switches,
                .Controle = controle,
                .DistanceTir = distance,
                .XENDExterne = 0.0};
    }

    particles::FlightInputs inputs() {
        return {.Resultats = cube.r,
                .TablesGaz = cube.tables,
                .Materiau = materiau,
                .Options = options,
                .Controle = controle,
                .Injection = injection,
                .DistanceTir = distance,
                .XENDExterne = 0.0,
                .FichierHistorique = history,
                .FichierTrace = trace};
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
        controle.TirNormal = normal;
    }
    void powder(bool normal) {
        options.TirPoudre = true;
        controle.TirNormal = normal;
    }

    uniformcube::UniformCube cube{uniformcube::Settings{}};
    MateriauCourantRecord materiau = steprig::alumina();
    particles::OptionsTirRecord options;
    particles::ControleTirRecord controle;
    particles::GeometrieInjectionRecord injection;
    double distance = 1e3; // m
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
    q.TempParticule = materiau.Tinitiale;
    q.IndiceJ = static_cast<std::int16_t>(cube.stationOf(q.PosX));
    q.IndiceK = static_cast<std::int16_t>(cube.pointOf(0.0));
    particles::OptionsTirRecord switches;
    switches.OptionNusselt = true;
    const particles::StepInputs pas = stepInputs(switches);
    std::string attendu;
    appendRecord(attendu, 2.5e-5);
    appendRecord(attendu, 100.0);
    std::vector<std::string> lignes = {particles::traceHeaderLine()};
    while (!q.ArretParticule) {
        particles::PasParticule(q, pas);
        lignes.push_back(particles::traceLine(q));
        for (int j = 1; j <= particles::kStepQuantities; ++j)
            appendRecord(attendu, q.PasTrajectoire[j]);
        ++q.NbPas;
        q.TempsVol += q.PasTemps;
    }
    lignes.push_back(" ");
    ASSERT_GE(q.NbPas, 3);

    const FlightResult r = particles::TireParticule(p, inputs());
    EXPECT_EQ(r.end, FlightEnd::Ended);
    EXPECT_EQ(r.booking, Booking::None) << "a single particle books nothing";
    EXPECT_EQ(p.NbPas, q.NbPas);
    const std::string octets = contentOf(history);
    ASSERT_EQ(octets.size(), 16u + 168u * static_cast<std::size_t>(q.NbPas));
    EXPECT_TRUE(octets == attendu);
    EXPECT_EQ(recordOf(octets, 3), 0.0) << "the first step's time";
    EXPECT_EQ(recordOf(octets, 2 + 21 * (p.NbPas - 1) + 2), p.PosX) << "the last axial position";
    EXPECT_EQ(linesOf(contentOf(trace)), lignes);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(Flight, OnlyASingleParticleKeepsItsPositionsForTheDrawingAndItsTrace) {
    for (const bool poudre : {true, false}) {
        SCOPED_TRACE(poudre ? "powder" : "single");
        poudre ? powder(true) : single();
        EtatParticuleRecord p = particle(0.005, 0.001, 100.0, 200.0, -100.0);
        p.TrajY = {7.0};
        p.TrajZ = {7.0};
        particles::TireParticule(p, inputs());
        ASSERT_GE(p.NbPas, 3);
        if (poudre) {
            EXPECT_EQ(p.TrajY, std::vector<double>{7.0});
            EXPECT_FALSE(std::filesystem::exists(trace)) << "a powder run writes no trace";
            continue;
        }
        const std::string octets = contentOf(history);
        ASSERT_EQ(p.TrajY.size(), static_cast<std::size_t>(p.NbPas) + 1);
        ASSERT_EQ(p.TrajZ.size(), p.TrajY.size());
        for (std::int32_t k = 1; k <= p.NbPas; ++k) {
            EXPECT_EQ(p.TrajY[k], recordOf(octets, 2 + 21 * (k - 1) + 3)) << k;
            EXPECT_EQ(p.TrajZ[k], recordOf(octets, 2 + 21 * (k - 1) + 13)) << k;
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
    for (const bool poudre : {false, true}) {
        SCOPED_TRACE(poudre ? "powder" : "single");
        poudre ? powder(true) : single();
        options.ChauffageRaffine = true;
        CountingRefinedHeating refined;
        const steprig::RefinedHeatingInstalled heating(&refined);
        RecordingHost host;
        const steprig::RunHostInstalled installed(&host);
        EtatParticuleRecord p = particle(0.05, 0.02, 0.0, 10.0); // beyond the section, moving away
        const FlightResult r = particles::TireParticule(p, inputs());
        EXPECT_EQ(r.end, FlightEnd::Unlocated);
        EXPECT_EQ(r.booking, Booking::None);
        EXPECT_EQ(p.NbEssaisRecherche, particles::kEssaisDepart + 1);
        EXPECT_EQ(p.NbPas, 0);
        EXPECT_FALSE(std::filesystem::exists(history));
        EXPECT_FALSE(std::filesystem::exists(trace));
        EXPECT_EQ(refined.inits, 0);
        EXPECT_EQ(host.marks + host.hourglasses, 0);
        EXPECT_TRUE(services.messages.empty());
    }
}

// The refined record of the flight is prepared once and closed once, by the step or the flight
// whichever ends it; a failing flight is not closed.
TEST_F(Flight, TheRefinedRecordClosesOnceWhenTheFlightEnds) {
    struct Case {
        const char* what;
        double distance;
        double u;
        FlightEnd end;
        int fins;
    };
    const Case cases[] = {
        {"the spray distance", 0.0052, 100.0, FlightEnd::Ended, 1},
        {"the step cap: a particle at rest in still gas", 1e3, 0.0, FlightEnd::StepCap, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        powder(true);
        options.ChauffageRaffine = true;
        distance = c.distance;
        CountingRefinedHeating refined;
        refined.masse = materiau.Rho * 4.0 / 3.0 * particles::kPiPas * std::pow(1.25e-5, 3);
        const steprig::RefinedHeatingInstalled heating(&refined);
        EtatParticuleRecord p = particle(0.005, 0.0, c.u);
        const FlightResult r = particles::TireParticule(p, inputs());
        EXPECT_EQ(r.end, c.end);
        EXPECT_EQ(refined.inits, 1);
        EXPECT_EQ(refined.fins, c.fins);
        EXPECT_EQ(refined.pas, p.NbPas);
        if (c.end == FlightEnd::StepCap) {
            EXPECT_EQ(p.NbPas, particles::kPasMaximumVol);
            EXPECT_EQ(contentOf(history).size(), 8u * 210002u);
            EXPECT_EQ(r.booking, Booking::OutOfJet);
        }
    }
}

TEST_F(Flight, AFailingStepEndsTheFlightWithTheStepsBeforeItKept) {
    for (const bool poudre : {false, true}) {
        SCOPED_TRACE(poudre ? "powder" : "single");
        services.messages.clear();
        poudre ? powder(true) : single();
        options.ChauffageRaffine = true;
        CountingRefinedHeating refined;
        refined.masse = materiau.Rho * 4.0 / 3.0 * particles::kPiPas * std::pow(1.25e-5, 3);
        refined.echec = 3;
        const steprig::RefinedHeatingInstalled heating(&refined);
        EtatParticuleRecord p = particle(0.005, 0.0, 100.0);
        const FlightResult r = particles::TireParticule(p, inputs());
        EXPECT_EQ(r.end, FlightEnd::Failed);
        EXPECT_FALSE(r.failure.empty());
        EXPECT_EQ(r.booking, Booking::None) << "a failed particle counts neither in nor out of the jet";
        EXPECT_EQ(p.NbPas, 2);
        EXPECT_EQ(refined.fins, 0);
        const std::string octets = contentOf(history);
        ASSERT_EQ(octets.size(), 16u + 2u * 168u);
        for (std::size_t n = 1; n <= octets.size() / 8; ++n)
            EXPECT_TRUE(std::isfinite(recordOf(octets, n))) << n;
        // The particle stays as its second step left it.
        EXPECT_TRUE(p.ArretParticule);
        EXPECT_EQ(p.TempParticule, recordOf(octets, 2 + 21 + 4));
        EXPECT_EQ(p.PosX, recordOf(octets, 2 + 21 + 2));
        EXPECT_EQ(p.TempsVol, recordOf(octets, 2 + 21 + 1) + p.PasTemps);
        if (poudre) {
            EXPECT_TRUE(services.messages.empty());
            continue;
        }
        const std::vector<std::string> lignes = linesOf(contentOf(trace));
        ASSERT_EQ(lignes.size(), 4u) << "header, two steps, closing blank";
        EXPECT_EQ(lignes.back(), " ");
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_NE(services.messages[0].prompt.find("at step 3: " + r.failure), std::string::npos)
            << services.messages[0].prompt;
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
    particles::OptionsTirRecord fenetre;
    particles::modelSwitches().click(particles::ModelBox::NuLeePfender, particles::BoxState::Checked,
                                     fenetre);
    particles::modelSwitches().click(particles::ModelBox::dragClassical, particles::BoxState::Checked,
                                     fenetre);
    particles::modelSwitches().click(particles::ModelBox::Thermophoresis, particles::BoxState::Checked,
                                     fenetre);
    powder(false);
    distance = 0.0052;
    EtatParticuleRecord p = particle(0.005, 0.0, 100.0);
    particles::TireParticule(p, inputs());
    EXPECT_TRUE(options.OptionNusselt);
    EXPECT_TRUE(options.OptionCd);
    EXPECT_TRUE(options.OptionThermophoresis);
    EXPECT_FALSE(options.OptionBassets);
    EXPECT_EQ(p.LimiteEssaisRecherche, particles::kEssaisEnVol) << "searches during the flight";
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

// The default single particle through the default plasma gun's jet, as the run flies it: from the
// default injector, 8 mm off the axis, the start search brings it into the computed jet and it
// flies to the spray distance with every step recorded.
class FlightThroughPlasmaJet : public Flight {
  protected:
    static void SetUpTestSuite() {
        testsupport::ScriptedServices quiet;
        jet_ = std::make_unique<jetrig::JetRig>();
        jet_->reglages.TorchePlasma = jet::kTrue;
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
    const particles::FlightInputs in{.Resultats = jet_->v.Resultats,
                                     .TablesGaz = jet_->tables,
                                     .Materiau = materiau,
                                     .Options = options,
                                     .Controle = controle,
                                     .Injection = injection,
                                     .DistanceTir = jet_->distance,
                                     .XENDExterne = jet_->nozzle.XENDExterne,
                                     .FichierHistorique = history,
                                     .FichierTrace = trace};
    EtatParticuleRecord p =
        particle(std::max(jet_->nozzle.XENDInterne, jet_->nozzle.XENDExterne) + 0.004, -0.008, 0.0, 40.0);
    const FlightResult r = particles::TireParticule(p, in);
    EXPECT_EQ(r.end, FlightEnd::Ended) << r.failure;
    EXPECT_GE(p.PosX, jet_->distance);
    EXPECT_LT(p.NbPas, particles::kPasMaximumVol);
    const std::string octets = contentOf(history);
    ASSERT_EQ(octets.size(), 16u + 168u * static_cast<std::size_t>(p.NbPas));
    for (std::size_t n = 1; n <= octets.size() / 8; ++n)
        ASSERT_TRUE(std::isfinite(recordOf(octets, n))) << n;
    EXPECT_EQ(linesOf(contentOf(trace)).size(), static_cast<std::size_t>(p.NbPas) + 2);
    EXPECT_EQ(p.TrajY.size(), static_cast<std::size_t>(p.NbPas) + 1);
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
