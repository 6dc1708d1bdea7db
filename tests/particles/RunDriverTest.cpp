// The run driver on a uniform cube of still air with small powders: the coating file a powder run
// writes and how its particles take their angles, a run steered from its progress and time-plot
// windows, the powders refused before anything is written, the coating file's dialog, a run that
// stops on an error, failed particles, particles on the nozzle's wall, a particle stopped in flight,
// a run that records nothing, and the single particle.

#include "StepRig.h"

#include "coating/LastCoating.h"
#include "materials/CurrentMaterial.h"
#include "materials/MaterialsRecordSet.h"
#include "materials/MaterialsTestDb.h"
#include "particles/History.h"
#include "particles/RunDriver.h"
#include "particles/RunHost.h"
#include "particles/TimePlot.h"
#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "shell/Files.h"
#include "support/CoatingRun.h"
#include "support/FlightRuns.h"
#include "support/JetRig.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "support/UnreadableFile.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"
#include "ui/Pi.h"
#include "ui/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A window that records the acts asked of it and presses buttons where the test says.
struct ScriptedHost : particles::RunHost {
    std::vector<std::string> acts;
    std::function<void(int)> afterParticle; // the progress window's buttons while particle i ends
    std::function<void()> inTimePlot;       // the time-plot window's answer
    std::function<void()> onInjector;
    std::function<void()> whileFlying; // the windows' answer to a long flight
    std::function<void()> onCacheProgress;
    std::function<void()> onAnalyse; // the coating view opening
    int particle = 0;

    void enableResults(bool on) override { acts.push_back(on ? "enable" : "disable"); }
    void showProgress(int maximum) override { acts.push_back("progress " + std::to_string(maximum)); }
    void progressValue(int i) override {
        particle = i;
        if (afterParticle) afterParticle(i);
    }
    void BouttonsVisibles() override { acts.push_back("buttons"); }
    void drawInjector() override {
        acts.push_back("injector");
        if (onInjector) onInjector();
    }
    void showTimePlot() override {
        acts.push_back("timeplot");
        if (inTimePlot) inTimePlot();
    }
    void cacheProgress() override {
        if (onCacheProgress) onCacheProgress();
    }
    void MarqueMenu() override { acts.push_back("marque"); }
    void Tracemollier() override { acts.push_back("redraw"); }
    void Analyse_Click() override {
        acts.push_back("analyse");
        if (onAnalyse) onAnalyse();
    }
    void EntreModeSuivi() override { acts.push_back("suivi"); }
    void flightGoesOn() override {
        if (whileFlying) whileFlying();
    }
    int count(const std::string& act) const {
        return static_cast<int>(std::count(acts.begin(), acts.end(), act));
    }
};

// A powder particle: diameter (m), injection velocity (m/s) and, with angle tables, its cone angle
// and azimuth (degrees).
struct Grain {
    double d;
    double v;
    double beta = 0.0;
    double azimuth = 0.0;
};

std::string contentOf(const std::string& path) {
    std::string s;
    return ui::readWholeFile(path, s) ? s : std::string("(missing)");
}

double doubleAt(const std::string& bytes, std::size_t at) {
    std::uint64_t b = 0;
    for (int i = 7; i >= 0; --i)
        b = (b << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return std::bit_cast<double>(b);
}

// The closing balance of a coating file: its stop flag, NbDansJet, NbHorsJet and NbTraitees.
struct Balance {
    double stop;
    int inJet, outOfJet;
    double treated;
};

Balance balanceOf(const std::string& bytes) {
    const std::size_t at = bytes.size() - 36;
    const auto integer = [&bytes](std::size_t k) {
        return static_cast<int>(static_cast<std::int16_t>(static_cast<unsigned char>(bytes.at(k)) |
                                                          static_cast<unsigned char>(bytes.at(k + 1)) << 8));
    };
    return {doubleAt(bytes, at), integer(at + 8), integer(at + 10), doubleAt(bytes, at + 28)};
}

class RunDriver : public ::testing::Test, public testsupport::RunRecords {
  public:
    void SetUp() override {
        host.previous = particles::installRunHost(&host);
        defaults();
    }
    void TearDown() override { particles::installRunHost(host.previous); }

    // Fresh records for a run.
    void defaults() {
        header = {};
        material = {};
        options = {};
        control = {};
        injection = {};
        powderDescription = {};
        batch = {};
        // Still air; the injector a few millimetres into the grid on the axis, its cone along it.
        header.NomMateriau = fixedMaterialName("Test alumina");
        const MateriauCourantRecord a = steprig::alumina();
        header.Rho = a.Rho;
        header.CpS = a.CpS;
        header.Tinitiale = a.Tinitiale;
        header.Tfusion = a.Tfusion;
        header.Lfusion = a.Lfusion;
        header.Lebulition = a.Lebulition;
        header.LambdaS = a.LambdaS;
        header.TamisMin = 10.0;
        header.TamisMax = 90.0;
        header.DiamInjecteur = 1.5;
        header.DebitGaz = 5.0;
        header.Graine = 7.0;
        header.XSortieInjecteur = 0.005;
        header.YSortieInjecteur = 0.0;
        header.AngleAlpha = 0.0;
        header.DemiCone = 0.0;
        header.MassePoudre = 1e-6; // the coating analysis shows masses in percent of it
        // The powder's material, which the materials table does not hold, is the current one: the
        // user typed it in the material window before making the powder. Its start is not the
        // powder's, so that a run can be seen to change it.
        material = a;
        material.NomMateriau = header.NomMateriau;
        material.Tinitiale = 0.0;
        options.TirPoudre = true;
        options.FichierPoudre = powderPath;
        control.SourceParticules = 4;
        powderDescription.Graine = 7.0;
    }

    // Axial particles reach the substrate; one thrown at 80 degrees off the axis leaves the grid
    // sideways, short of it.
    void writePowder(const std::vector<Grain>& grains, double count = -1.0) {
        header.NbParticules = count < 0 ? static_cast<double>(grains.size()) : count;
        ui::BinaryWriter w;
        writeEnteteMateriaux(w, header);
        for (const Grain& g : grains) {
            w.writeDouble(g.d);
            w.writeDouble(g.v);
        }
        w.writeBytes(powder::powderFileBytes(powder::DescriptionPoudreRecord{}));
        ASSERT_TRUE(ui::saveFileAtomically(powderPath, w.bytes()));
        // Dispersion tables as the powder tool keeps them: N + 1 entries.
        powderDescription.AngleDispersionParticule.assign(grains.size() + 1, 0.0);
        powderDescription.AzimutParticule.assign(grains.size() + 1, 0.0);
        for (std::size_t k = 0; k < grains.size(); ++k) {
            powderDescription.AngleDispersionParticule[k] = grains[k].beta;
            powderDescription.AzimutParticule[k] = grains[k].azimuth;
        }
    }

    particles::RunInputs inputs() {
        return RunRecords::inputs(testsupport::flightContext(cube, material, 0.02), root.path(), threads);
    }

    // The coating file chosen in the dialog, replacing an earlier one.
    particles::RunOutcome runInteractive() {
        services.fileAnswers.push_back(coatingPath);
        if (FichierExiste(coatingPath)) services.messageAnswers.push_front(ui::vbYes);
        return particles::TIRE(inputs());
    }

    // Diameter column of recorded row r.
    double rowDiameter(int r) const { return tally.DonneesDepot(r, 1); }

    // Mass of a particle of the powder of diameter d (m), kg, as the run computes it.
    double mass(double d) const { return ui::kPiTo6Places * header.Rho * d * d * d / 6.0; }

    testsupport::TempDataRoot root;
    struct : testsupport::ScriptedServices {
        double tick = 0.0; // s, the clock moves on by this at every read
        double elapsedSeconds() override { return elapsed += tick; }
    } services;
    struct : ScriptedHost {
        particles::RunHost* previous = nullptr;
    } host;
    uniformcube::UniformCube cube{uniformcube::Settings{}};
    EnteteMateriauxRecord header;
    std::string powderPath = root.path() + "/powder.P05";
    std::string coatingPath = root.path() + "/run.C05";
    int threads = 0; // a fast run's: one per core
};

const std::vector<Grain> kThree = {{2.0e-5, 100.0}, {3.0e-5, 100.0, 80.0, 0.0}, {4.0e-5, 100.0}};

TEST_F(RunDriver, APowderRunWritesItsCoatingFileAndParticleITakesAngleEntryIMinusOne) {
    writePowder(kThree);
    options.TableAnglesParticule = true;
    const particles::RunOutcome r = runInteractive();

    EXPECT_TRUE(r.readingError.empty() && r.error.empty()) << r.readingError << r.error;
    EXPECT_EQ(r.failed, 0);
    // Had particle 1 taken entry 1, it would have left sideways and particle 2 reached the substrate.
    ASSERT_EQ(tally.NbDansJet, 2);
    EXPECT_EQ(tally.NbHorsJet, 1);
    EXPECT_EQ(rowDiameter(1), 2.0e-5);
    EXPECT_EQ(rowDiameter(2), 4.0e-5);
    EXPECT_EQ(control.NbTraitees, 3.0);

    const std::string bytes = contentOf(coatingPath);
    ASSERT_EQ(bytes.size(), 1272u + 250u * 2u);
    const Balance b = balanceOf(bytes);
    EXPECT_EQ(b.stop, 0.0);
    EXPECT_EQ(b.inJet, 2);
    EXPECT_EQ(b.outOfJet, 1);
    EXPECT_EQ(b.treated, 3.0);
    EXPECT_EQ(doubleAt(bytes, 30 + 8 * 31), 2.0) << "NbImpacts in the header";

    // The powder's material and injector are the run's; the source comes back; the analysis opens.
    EXPECT_EQ(material.Rho, header.Rho);
    EXPECT_EQ(material.NomMateriau, header.NomMateriau);
    EXPECT_EQ(injection.XInjecteur, 0.005);
    EXPECT_EQ(control.SourceParticules, 4);
    EXPECT_EQ(control.FichierDepot, coatingPath);
    EXPECT_EQ(host.count("progress 3"), 1);
    EXPECT_EQ(host.count("injector"), 3) << "a normal run draws each particle's injector";
    EXPECT_EQ(host.count("analyse"), 1);
    EXPECT_TRUE(trace.TirAffiche);
    ASSERT_FALSE(host.acts.empty());
    EXPECT_EQ(host.acts.front(), "disable");
    EXPECT_EQ(host.acts.back(), "marque");
    EXPECT_EQ(host.count("enable"), 2);
    EXPECT_TRUE(services.messages.empty());
    ASSERT_EQ(services.fileRequests.size(), 1u);
    EXPECT_EQ(services.fileRequests[0].title, "Save coating as...");
}

TEST_F(RunDriver, OneSeedTwiceGivesTheSameCoatingFileAndAZeroHalfAngleKeepsTheConeAxis) {
    const std::vector<Grain> grains = {{2.0e-5, 100.0}, {2.5e-5, 90.0}, {3.0e-5, 110.0}, {3.5e-5, 95.0}};
    header.DemiCone = 20.0;
    writePowder(grains);
    batch.ModeBatch = true;
    control.FichierDepot = coatingPath;
    particles::TIRE(inputs());
    const std::string first = contentOf(coatingPath);
    const double alpha = injection.AlphaInjection;
    control.FichierDepot = root.path() + "/again.C05";
    particles::TIRE(inputs());
    EXPECT_EQ(contentOf(control.FichierDepot), first);
    EXPECT_NE(alpha, 0.0) << "the cone's draws move the particles off its axis";

    header.DemiCone = 0.0;
    writePowder(grains);
    control.FichierDepot = root.path() + "/axis.C05";
    particles::TIRE(inputs());
    EXPECT_EQ(tally.NbDansJet, 4);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(tally.DonneesDepot(r, 3), 0.0) << "AlphaInjection of row " << r;
        EXPECT_EQ(tally.DonneesDepot(r, 4), 0.0) << "BetaInjection of row " << r;
    }
}

TEST_F(RunDriver, TheRunIsSteeredAfterAnyParticle) {
    struct Case {
        const char* what;
        int after;          // the particle after which the button is pressed
        const char* button; // "stop", "case" (Stop on case in step mode), "fast", "odd stop"
        int treated;
        double stop;
        int rows;
    };
    const Case cases[] = {
        {"STOP after the first particle", 1, "stop", 1, 1.0, 1},
        {"STOP while the last one flies", 3, "stop", 3, 1.0, 2},
        {"a stop value other than 1 goes on", 1, "odd stop", 3, 0.5, 2},
        {"Stop on case on particle 2", 2, "case", 2, 1.0, 1},
        {"Fast Run after particle 1", 1, "fast", 3, 0.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writePowder(kThree);
        options.TableAnglesParticule = true;
        options.TirPoudre = true;
        control.SourceParticules = 4;
        options.PasAPasPoudre = std::string(c.button) == "case";
        host.acts.clear();
        host.afterParticle = [&](int i) {
            if (i != c.after) return;
            if (std::string(c.button) == "stop") control.ArretTraitement = 1.0;
            if (std::string(c.button) == "odd stop") control.ArretTraitement = 0.5;
            if (std::string(c.button) == "fast") control.ChangerModeTir = true;
        };
        // The history, whose first record is its particle's diameter, is the particle's just flown
        // when its time plot shows, and the last one flown in normal mode's when the run is over.
        const std::string history = root.path() + "/FTTCARACT.$05";
        std::filesystem::remove(history);
        host.inTimePlot = [&] {
            control.ArretSurCas = host.particle == c.after;
            EXPECT_EQ(doubleAt(contentOf(history), 0), particle.DiametreParticule);
        };
        runInteractive();
        const int lastNormal = std::string(c.button) == "fast" ? c.after : c.treated;
        EXPECT_EQ(doubleAt(contentOf(history), 0), kThree[static_cast<std::size_t>(lastNormal - 1)].d);

        EXPECT_EQ(control.NbTraitees, c.treated);
        const std::string bytes = contentOf(coatingPath);
        ASSERT_EQ(bytes.size(), 1272u + 250u * static_cast<std::size_t>(c.rows));
        EXPECT_EQ(balanceOf(bytes).stop, c.stop);
        EXPECT_EQ(balanceOf(bytes).treated, c.treated);
        if (std::string(c.button) == "case") {
            // Particle 2 becomes the single particle of the next activation.
            EXPECT_FALSE(options.TirPoudre);
            EXPECT_TRUE(control.ArretSurCas);
            EXPECT_EQ(control.SourceParticules, 1);
            EXPECT_EQ(control.TrajectoireValide, 1);
            EXPECT_EQ(material.DiametreSaisi, 3.0e-5);
            EXPECT_NEAR(injection.AlphaParticule, 80.0, 1e-9);
            EXPECT_EQ(injection.XInjecteurParticule, 0.005);
            EXPECT_EQ(host.count("timeplot"), 2);
            EXPECT_EQ(host.count("analyse"), 0);
        } else {
            EXPECT_TRUE(options.TirPoudre);
            EXPECT_EQ(control.SourceParticules, 4);
            EXPECT_EQ(host.count("analyse"), 1);
        }
        if (std::string(c.button) == "fast") {
            EXPECT_FALSE(control.TirNormal);
            EXPECT_EQ(host.count("buttons"), 1);
            EXPECT_EQ(host.count("injector"), 1) << "fast particles draw no injector";
        }
    }
}

// A normal powder run leaves the history of its last particle, a single particle then its own, and
// a fast powder run after it, on one thread or on several, leaves that one as it is.
TEST_F(RunDriver, AFastRunLeavesTheHistoryOfTheLastParticleFlownInNormalMode) {
    const std::string history = root.path() + "/FTTCARACT.$05";
    for (const int crew : {1, 4}) {
        SCOPED_TRACE(testing::Message() << "a fast run on " << crew << " threads");
        defaults();
        writePowder(kThree);
        options.TableAnglesParticule = true;
        runInteractive();
        EXPECT_EQ(doubleAt(contentOf(history), 0), kThree.back().d);

        options.TirPoudre = false;
        control.SourceParticules = 1;
        material = steprig::alumina();
        material.DiametreSaisi = 1.5e-5;
        injection.XInjecteurParticule = 0.005;
        injection.YInjecteurParticule = 0.0;
        injection.AlphaParticule = injection.BetaParticule = 0.0;
        injection.VitesseInjection = 100.0;
        particles::TIRE(inputs());
        const std::string single = contentOf(history);
        ASSERT_EQ(doubleAt(single, 0), 1.5e-5);

        defaults();
        writePowder(kThree);
        options.TableAnglesParticule = true;
        batch.ModeBatch = true;
        control.FichierDepot = root.path() + "/fast.C05";
        threads = crew;
        const particles::RunOutcome fast = particles::TIRE(inputs());
        EXPECT_TRUE(fast.readingError.empty() && fast.error.empty()) << fast.readingError << fast.error;
        EXPECT_EQ(balanceOf(contentOf(control.FichierDepot)).treated, 3.0) << "the fast run flew";
        EXPECT_EQ(contentOf(history), single);
        threads = 0;
    }
}

// A history that cannot be written, in a folder the run may not write in, is said once in a run,
// however many of its particles fail to write it, and the earlier particle's flight that the file
// still holds passes for none of the run's, in the time plots of step mode or after the run, until
// a history is written there again.
TEST_F(RunDriver, AHistoryThatCannotBeWrittenIsSaidOnceAndNoEarlierFlightStandsForTheRuns) {
    const std::string folder = root.path() + "/history";
    std::filesystem::create_directory(folder);
    const std::string history = folder + "/FTTCARACT.$05";
    const auto readBack = [&history](std::string& error) {
        particles::ParticleHistory h;
        return particles::readHistory(h, error, history) ? h.Diameter : 0.0;
    };
    const auto flySingle = [&] {
        options.TirPoudre = false;
        control.SourceParticules = 1;
        material = steprig::alumina();
        material.DiametreSaisi = 1.5e-5;
        injection.XInjecteurParticule = 0.005;
        injection.YInjecteurParticule = 0.0;
        injection.AlphaParticule = injection.BetaParticule = 0.0;
        injection.VitesseInjection = 100.0;
        particles::RunInputs in = inputs();
        in.HistoryFile = history;
        particles::TIRE(in);
    };
    for (const bool stepMode : {false, true}) {
        SCOPED_TRACE(stepMode ? "step by step" : "normal run");
        defaults();
        flySingle();
        const std::string earlier = contentOf(history);
        std::string error;
        ASSERT_EQ(readBack(error), 1.5e-5) << error;

        defaults();
        writePowder(kThree);
        options.TableAnglesParticule = true;
        options.PasAPasPoudre = stepMode;
        services.messages.clear();
        // The folder turns read-only once the first particle has flown, for the rest of the run's
        // flights.
        ::chmod(folder.c_str(), 0555);
        std::optional<testsupport::NoFileOverride> readOnly;
        host.afterParticle = [&](int i) {
            if (i == 1) readOnly.emplace();
        };
        host.onCacheProgress = [&] { readOnly.reset(); };
        int plotsWithoutHistory = 0;
        host.inTimePlot = [&] {
            std::string why;
            plotsWithoutHistory +=
                readBack(why) == 0.0 && why.find("could not be written") != std::string::npos;
        };
        services.fileAnswers.push_back(root.path() + (stepMode ? "/step.C05" : "/normal.C05"));
        particles::RunInputs in = inputs();
        in.HistoryFile = history;
        const particles::RunOutcome r = particles::TIRE(in);
        readOnly.reset();
        host.afterParticle = nullptr;
        host.onCacheProgress = nullptr;
        host.inTimePlot = nullptr;

        EXPECT_TRUE(r.error.empty()) << r.error;
        EXPECT_EQ(tally.NbDansJet, 2) << "the run itself went on";
        EXPECT_EQ(host.count("timeplot"), stepMode ? 3 : 0);
        EXPECT_EQ(plotsWithoutHistory, stepMode ? 3 : 0);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt,
                  "Cannot write " + history + ": the particle's history is not kept.");
        EXPECT_EQ(contentOf(history), earlier) << "the read-only folder keeps the earlier particle's file";
        error.clear();
        EXPECT_EQ(readBack(error), 0.0);
        EXPECT_NE(error.find("could not be written"), std::string::npos) << error;

        ::chmod(folder.c_str(), 0755);
        defaults();
        flySingle();
        error.clear();
        EXPECT_EQ(readBack(error), 1.5e-5) << "a history written again is read: " << error;
    }
}

// Where the last coating cannot be named in ou-est_il.$05 (a data folder the program may not write
// in, which keeps the name of an earlier coating, or a folder in the file's place), a powder run says
// so once, and the coating view it opens finds the coating this run wrote as the last one.
TEST_F(RunDriver, ALastCoatingThatCannotBeNamedIsSaidOnceAndTheViewOpensTheRunsOwn) {
    writePowder(kThree);
    const std::string marker = FichierTemp("ou-est_il");
    const std::string version = std::filesystem::path(marker).parent_path().string();
    const std::string earlier = root.path() + "/earlier.C05";
    // Everything but the data folder is open to the user the run is made as.
    const std::string out = root.path() + "/out";
    std::filesystem::create_directory(out);
    for (const std::string& folder : {root.path(), out})
        std::filesystem::permissions(folder, std::filesystem::perms::all);
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "a data folder the program may not write in"
                              : "a folder in the file's place");
        ASSERT_EQ(coating::noteLastCoating(earlier), "");
        if (!readOnly) {
            std::filesystem::remove(marker);
            std::filesystem::create_directory(marker);
        }
        coatingPath = out + (readOnly ? "/ro_run.C05" : "/run.C05");
        std::optional<std::string> lastAtView;
        host.onAnalyse = [&] { lastAtView = coating::lastCoating(); };
        services.messages.clear();
        {
            std::optional<testsupport::NoFileOverride> asAUser;
            if (readOnly) {
                ::chmod(version.c_str(), 0555);
                asAUser.emplace();
            }
            const particles::RunOutcome r = runInteractive();
            asAUser.reset();
            ::chmod(version.c_str(), 0755);
            EXPECT_TRUE(r.readingError.empty() && r.error.empty()) << r.readingError << r.error;
        }
        host.onAnalyse = nullptr;

        EXPECT_EQ(contentOf(coatingPath).size(), 1272u + 250u * 3u) << "the run wrote its coating";
        EXPECT_EQ(host.count("analyse"), 1);
        EXPECT_EQ(lastAtView, coatingPath);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt,
                  "Cannot write " + marker + ": the coating " + NomSeulFichier(coatingPath) +
                      " is not kept as the last coating for the program's next start.");
        EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbExclamation);
        if (readOnly) {
            EXPECT_EQ(contentOf(marker), earlier + "\r\n") << "a folder the program may not write in";
        }

        // Written again, the file names the coating noted last.
        host.acts.clear();
        std::filesystem::remove(marker);
    }
    ASSERT_EQ(coating::noteLastCoating(earlier), "");
    EXPECT_EQ(contentOf(marker), earlier + "\r\n");
    EXPECT_EQ(coating::lastCoating(), earlier);
}

TEST_F(RunDriver, ARefusedPowderWritesAndDeletesNothing) {
    struct Case {
        const char* what;
        std::function<void(RunDriver&)> spoil;
        const char* said = ""; // what the reason holds
        bool material = false; // the file is sound, its material not known: no "Reading Error"
        // What the powder itself lacks is said before the coating file is asked for; a file or angle
        // tables that cannot be read, once it is named.
        bool beforeQuestion = material;
    };
    const Case cases[] = {
        {"no particle", [](RunDriver& t) { t.writePowder(kThree, 0.0); }},
        {"a count beyond the particles stored", [](RunDriver& t) { t.writePowder(kThree, 4.0); }},
        {"angle tables shorter than the powder",
         [](RunDriver& t) {
             t.writePowder(kThree);
             t.options.TableAnglesParticule = true;
             t.powderDescription.AngleDispersionParticule.resize(2);
         }},
        // The tables of a dispersion file of 2 particles hold 3 elements, the last one 0: the third
        // particle has no angles of its own, and the user is told what to do.
        {"a dispersion file of fewer particles than the powder",
         [](RunDriver& t) {
             t.writePowder(kThree);
             t.options.TableAnglesParticule = true;
             t.powderDescription.AngleDispersionParticule.resize(3);
             t.powderDescription.AzimutParticule.resize(3);
         },
         "The dispersion file read in the powder generator gave the injection angles of 2 particles, and "
         "every powder run takes its particles' angles from it until the program ends: this powder has 3 "
         "particles.\r\nRead a dispersion file of at least 3 particles (POWDERS > Generator (1), then "
         "Generator > Open dispersion file), or run a powder of at most 2 particles, as the dispersion "
         "file's own. Angles drawn in the injector's cone come back once the program is started again."},
        // A value the powder's material did not know (0): the file is sound, the particle lacks it.
        {"no density",
         [](RunDriver& t) {
             t.header.Rho = 0.0;
             t.writePowder(kThree);
         },
         "The powder's material, Test alumina, cannot fly: the mass density is not known (0) in the powder "
         "file. Give it in the material window and generate the powder again, then run it.",
         true},
        {"no latent heat of melting",
         [](RunDriver& t) {
             t.header.Lfusion = 0.0;
             t.writePowder(kThree);
         },
         "cannot fly: the latent heat of melting is not known (0) in the powder file.", true},
        {"no melting point",
         [](RunDriver& t) {
             t.header.Tfusion = 0.0;
             t.writePowder(kThree);
         },
         "cannot fly: the melting point is not known (0) in the powder file.", true},
        {"no solid specific heat",
         [](RunDriver& t) {
             t.header.CpS = 0.0;
             t.writePowder(kThree);
         },
         "cannot fly: the solid specific heat is not known (0) in the powder file.", true},
        {"no solid conductivity",
         [](RunDriver& t) {
             t.header.LambdaS = 0.0;
             t.writePowder(kThree);
         },
         "cannot fly: the solid conductivity is not known (0) in the powder file.", true},
        {"no initial temperature",
         [](RunDriver& t) {
             t.header.Tinitiale = 0.0;
             t.writePowder(kThree);
         },
         "cannot fly: the initial temperature is not known (0) in the powder file.", true},
        {"a material neither in the materials table nor the current one",
         [](RunDriver& t) {
             t.header.NomMateriau = fixedMaterialName("Nowhere alloy");
             t.writePowder(kThree);
         },
         "The powder's material, Nowhere alloy, is not in the materials table, and is not the current "
         "material: its liquid specific heat, liquid conductivity, boiling point and molar mass are not "
         "known.",
         true},
        // The coating analysis refuses a coating whose powder has no mass; a dispersion file that
        // does not know it is read all the same, and the run says which value it lacks.
        {"no powder mass",
         [](RunDriver& t) {
             t.header.MassePoudre = 0.0;
             t.writePowder(kThree);
         },
         "The powder's mass (MassePoudre) is 0 kg: a powder run needs 1E-300 kg or more", false, true},
        // Its coating would show its particles' masses in percent of a denormal.
        {"a powder mass too small to take shares of",
         [](RunDriver& t) {
             t.header.MassePoudre = 5e-324;
             t.writePowder(kThree);
         },
         "The powder's mass (MassePoudre) is 4.94065645841247E-324 kg: a powder run needs 1E-300 kg or more",
         false, true},
        // Just below the bound: told by its own number, not by the bound's.
        {"a powder mass just below the bound",
         [](RunDriver& t) {
             t.header.MassePoudre = std::nextafter(1e-300, 0.0);
             t.writePowder(kThree);
         },
         "The powder's mass (MassePoudre) is 9.999999999999999E-301 kg: a powder run needs 1E-300 kg or "
         "more",
         false, true},
        {"a negative powder mass",
         [](RunDriver& t) {
             t.header.MassePoudre = -1e-6;
             t.writePowder(kThree);
         },
         "sixth number of line 2 of the dispersion file", false, true},
    };
    ASSERT_TRUE(ui::saveFileAtomically(coatingPath, std::string("an earlier coating")));
    for (const Case& c : cases) {
        for (const bool inBatch : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (inBatch ? " in batch" : ""));
            defaults();
            c.spoil(*this);
            batch.ModeBatch = inBatch;
            control.FichierDepot = coatingPath;
            services.messages.clear();
            services.fileAnswers.clear();
            services.messageAnswers.clear();
            services.fileRequests.clear();
            host.acts.clear();
            const particles::RunOutcome r = inBatch ? particles::TIRE(inputs()) : runInteractive();

            EXPECT_FALSE(r.readingError.empty());
            EXPECT_NE(r.readingError.find(c.said), std::string::npos) << r.readingError;
            EXPECT_EQ(contentOf(coatingPath), "an earlier coating");
            EXPECT_FALSE(FichierExiste(FichierTemp("ou-est_il")));
            EXPECT_EQ(material.Tinitiale, 0.0) << "the current material stays";
            EXPECT_EQ(host.count("enable"), 1);
            EXPECT_EQ(host.count("disable"), 0);
            EXPECT_EQ(control.SourceParticules, 4);
            if (inBatch) {
                EXPECT_TRUE(services.messages.empty());
            } else {
                // The coating file exists: its name asked for, the question whether to replace it comes.
                EXPECT_EQ(services.fileRequests.size(), c.beforeQuestion ? 0u : 1u);
                ASSERT_EQ(services.messages.size(), c.beforeQuestion ? 1u : 2u);
                const testsupport::RecordedMessage& said = services.messages.back();
                if (c.material) {
                    EXPECT_EQ(said.prompt, r.readingError);
                    EXPECT_EQ(said.title, "Powder Material");
                    EXPECT_EQ(said.style, ui::vbOKOnly | ui::vbExclamation);
                } else {
                    EXPECT_EQ(said.prompt.rfind("Reading Error", 0), 0u);
                    EXPECT_EQ(said.title, "Powder File");
                }
            }
        }
    }
}

TEST_F(RunDriver, TheCoatingDialogAsksBeforeReplacingAFile) {
    writePowder(kThree);
    ASSERT_TRUE(ui::saveFileAtomically(coatingPath, std::string("an earlier coating")));

    // No: the dialog again, then Cancel there: nothing is written.
    services.fileAnswers = {coatingPath, std::nullopt};
    services.messageAnswers = {ui::vbNo};
    particles::TIRE(inputs());
    EXPECT_EQ(services.fileRequests.size(), 2u);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "Existing File !!!  Overwrite ?");
    EXPECT_EQ(services.messages[0].style, ui::vbYesNoCancel | ui::vbExclamation);
    EXPECT_EQ(services.messages[0].title, "Coating Record");
    EXPECT_EQ(contentOf(coatingPath), "an earlier coating");
    EXPECT_EQ(host.count("disable"), 0);

    // Cancel in the question: nothing either.
    services.fileAnswers = {coatingPath};
    services.messageAnswers = {ui::vbCancel};
    particles::TIRE(inputs());
    EXPECT_EQ(contentOf(coatingPath), "an earlier coating");

    // Yes: the run replaces it.
    services.fileAnswers = {coatingPath};
    services.messageAnswers = {ui::vbYes};
    particles::TIRE(inputs());
    EXPECT_EQ(contentOf(coatingPath).size(), 1272u + 250u * 3u);
}

TEST_F(RunDriver, AMissingPowderFileFallsBackToTheSingleParticle) {
    options.FichierPoudre = root.path() + "/gone.P05";
    particles::TIRE(inputs());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "File: \r\n" + options.FichierPoudre + "\r\ndoes not exist any more !!! ");
    EXPECT_FALSE(options.TirPoudre);
    EXPECT_EQ(control.SourceParticules, 1);
    EXPECT_TRUE(services.fileRequests.empty());
}

// An error inside a particle's preparation or flight stops the run; the coating file still gets its
// index, sums, balance and header, and the window takes input again.
TEST_F(RunDriver, ARunThatStopsOnAnErrorClosesItsCoatingFileWhole) {
    writePowder(kThree);
    int injectors = 0;
    host.onInjector = [&] {
        if (++injectors == 3) throw std::runtime_error("the drawing failed");
    };
    const particles::RunOutcome r = runInteractive();

    EXPECT_NE(r.error.find("particle 3"), std::string::npos) << r.error;
    const std::string bytes = contentOf(coatingPath);
    ASSERT_EQ(bytes.size(), 1272u + 250u * 2u);
    EXPECT_EQ(balanceOf(bytes).treated, 3.0);
    EXPECT_EQ(doubleAt(bytes, 30 + 8 * 31), 2.0) << "NbImpacts in the header";
    EXPECT_EQ(host.count("enable"), 2);
    EXPECT_EQ(host.acts.back(), "marque");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("the drawing failed"), std::string::npos);
}

// A refined heating that keeps each particle's mass, and whose temperature is not a number for the
// particle of one diameter.
struct FailingHeating : steprig::FakeRefinedHeating {
    double diameter = 0.0; // m
    void InitChaleur(particles::EtatParticuleRecord& p) override {
        mass = steprig::alumina().Rho * ui::kPiTo14Places / 6.0 * std::pow(p.DiametreParticule, 3);
    }
    void PasChaleur(particles::EtatParticuleRecord& p, double&, double&, double&, double&, double&,
                    double&) override {
        if (p.DiametreParticule == diameter) p.TempParticule = std::numeric_limits<double>::quiet_NaN();
    }
};

TEST_F(RunDriver, AFailedParticleCountsAsTreatedOutOfTheJetAndTheRunSaysSo) {
    writePowder(kThree);
    FailingHeating heating;
    heating.diameter = 4.0e-5;
    const steprig::RefinedHeatingInstalled installed(&heating);
    for (const bool inBatch : {false, true}) {
        SCOPED_TRACE(inBatch ? "batch" : "interactive");
        options.ChauffageRaffine = true;
        batch.ModeBatch = inBatch;
        services.messages.clear();
        control.FichierDepot = coatingPath;
        const particles::RunOutcome r = inBatch ? particles::TIRE(inputs()) : runInteractive();

        EXPECT_EQ(r.failed, 1);
        EXPECT_EQ(control.NbTraitees, 3.0);
        EXPECT_EQ(tally.NbDansJet + tally.NbHorsJet, 3) << "the failed particle counts out of the jet";
        if (inBatch) {
            EXPECT_TRUE(services.messages.empty());
        } else {
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_NE(services.messages[0].prompt.find(" 1 of the 3 particles stopped on a failed step: the "
                                                       "particle's step gives a value that is not a number."),
                      std::string::npos)
                << services.messages[0].prompt;
        }
    }
}

// The refined heating of FailingHeating, which also stops the flight of the particle of another
// diameter, as the conduction does when it cannot follow the particle.
struct FailingOrStoppingHeating : FailingHeating {
    double stopping = 0.0; // m
    void PasChaleur(particles::EtatParticuleRecord& p, double& Tgas, double& LambdaG, double& LamdaGint,
                    double& PrandtlGaz, double& Reynolds, double& Nusselt) override {
        FailingHeating::PasChaleur(p, Tgas, LambdaG, LamdaGint, PrandtlGaz, Reynolds, Nusselt);
        if (p.DiametreParticule == stopping)
            throw particles::StepFailure("the refined heating stops: the conduction cannot follow it");
    }
};

// The closing box says why the failed particles' flights stopped, each reason once with how many
// particles it stopped.
TEST_F(RunDriver, EachReasonOfTheFailedFlightsIsSaidOnceWithHowManyItStopped) {
    writePowder({{4.0e-5, 100.0},
                 {3.0e-5, 100.0},
                 {2.0e-5, 100.0},
                 {4.0e-5, 100.0},
                 {3.0e-5, 100.0},
                 {3.0e-5, 100.0}});
    options.ChauffageRaffine = true;
    FailingOrStoppingHeating heating;
    heating.diameter = 4.0e-5;
    heating.stopping = 3.0e-5;
    const steprig::RefinedHeatingInstalled installed(&heating);
    const particles::RunOutcome r = runInteractive();

    const std::string notANumber = "the particle's step gives a value that is not a number";
    const std::string cannotFollow = "the refined heating stops: the conduction cannot follow it";
    EXPECT_EQ(r.failed, 5);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              " 1 of the 6 particles reached the substrate (90 % of the spray distance, 1.8 cm) and are "
              "recorded in the coating.\r\n 2 of the 6 particles stopped on a failed step: " +
                  notANumber + ".\r\n 3 of the 6 particles stopped on a failed step: " + cannotFollow +
                  ".\r\nThose not recorded are counted as treated and out of the jet (\"General\" in the "
                  "coating view), and the coating file holds no row of them.");
}

// In step mode, the time plot of a particle whose flight the refined heating stopped says how it
// ended, and why, rather than that it stayed out of the jet; the next particle's own end replaces it.
TEST_F(RunDriver, TheTimePlotOfAFlightTheRefinedHeatingStoppedSaysWhy) {
    writePowder({{3.0e-5, 100.0}, {2.0e-5, 100.0}});
    options.ChauffageRaffine = true;
    options.PasAPasPoudre = true;
    FailingOrStoppingHeating heating;
    heating.stopping = 3.0e-5;
    const steprig::RefinedHeatingInstalled installed(&heating);
    std::vector<std::pair<std::string, std::string>> shown;
    host.inTimePlot = [&] {
        shown.emplace_back(particles::flightEndNotice(particle, 0.02), particles::flightEndReason(particle));
    };
    const particles::RunOutcome r = runInteractive();

    EXPECT_EQ(r.failed, 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].first, "  STOPPED  ON  A  FAILED  STEP  ");
    EXPECT_EQ(shown[0].second, "The refined heating stops: the conduction cannot follow it.");
    EXPECT_EQ(shown[1].first, "") << "the second particle reached the substrate";
    EXPECT_EQ(shown[1].second, "");
}

// The refined heating of FailingHeating, which also vaporises the particle of another diameter at
// its first step.
struct FailingOrVaporisingHeating : FailingHeating {
    double vaporising = 0.0; // m
    void PasChaleur(particles::EtatParticuleRecord& p, double& Tgas, double& LambdaG, double& LamdaGint,
                    double& PrandtlGaz, double& Reynolds, double& Nusselt) override {
        FailingHeating::PasChaleur(p, Tgas, LambdaG, LamdaGint, PrandtlGaz, Reynolds, Nusselt);
        if (p.DiametreParticule == vaporising) p.RayonParticule = particles::kVaporisedRadius;
    }
};

// The closing box accounts for every particle treated: the recorded ones, then each of the others by
// why it has no row. Its counts add up to the particles treated, and without the recorded ones to
// the balance's count out of the jet, which the coating view shows.
TEST_F(RunDriver, TheClosingBoxAccountsForEveryTreatedParticle) {
    // From 2 mm before the grid: a still particle never enters it, one thrown at 60 degrees leaves it
    // sideways, a slow one stops in the still air short of the substrate, and the refined heating
    // fails one and vaporises another.
    header.XSortieInjecteur = -0.002;
    writePowder({{2.0e-5, 100.0},
                 {3.0e-5, 0.0},
                 {3.0e-5, 100.0, 60.0, 0.0},
                 {4.0e-5, 100.0},
                 {5.0e-5, 100.0},
                 {2.0e-5, 1.0},
                 {2.5e-5, 100.0}});
    options.TableAnglesParticule = true;
    options.ChauffageRaffine = true;
    FailingOrVaporisingHeating heating;
    heating.diameter = 4.0e-5;
    heating.vaporising = 5.0e-5;
    const steprig::RefinedHeatingInstalled installed(&heating);
    const particles::RunOutcome r = runInteractive();

    EXPECT_EQ(r.unlocated, 1);
    EXPECT_EQ(r.leftField, 1);
    EXPECT_EQ(r.vaporised, 1);
    EXPECT_EQ(r.stalled, 1);
    EXPECT_EQ(r.cappedShort, 0);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(tally.NbDansJet, 2);
    EXPECT_EQ(tally.NbHorsJet, 5);
    ASSERT_EQ(services.messages.size(), 1u);
    const std::string& said = services.messages[0].prompt;
    const std::string of = " of the 7 particles ";
    EXPECT_EQ(
        said,
        " 2" + of +
            "reached the substrate (90 % of the spray distance, 1.8 cm) and are recorded in the "
            "coating.\r\n 1" +
            of +
            "never entered the jet: on their way from the injector they did not reach the computed "
            "field.\r\n 1" +
            of + "left the computed field before the substrate.\r\n 1" + of +
            "vaporised before the substrate.\r\n 1" + of +
            "stopped moving toward the substrate, too slow to reach it.\r\n 1" + of +
            "stopped on a failed step: the particle's step gives a value that is not a number.\r\nThose "
            "not recorded are counted as treated and out of the jet (\"General\" in the coating view), and "
            "the coating file holds no row of them.");
    int counted = 0, notRecorded = 0;
    for (std::size_t at = said.find(of); at != std::string::npos; at = said.find(of, at + 1)) {
        const std::size_t start = said.rfind(' ', at - 1) + 1;
        const int n = std::stoi(said.substr(start, at - start));
        counted += n;
        if (said.compare(at + of.size(), 7, "reached") != 0) notRecorded += n;
    }
    EXPECT_EQ(counted, control.NbTraitees);
    EXPECT_EQ(notRecorded, tally.NbHorsJet);
    EXPECT_EQ(host.count("analyse"), 1);
}

// What a run leaves that a thread count could change.
struct RunTraces {
    std::string coating, lastCoating, history;
    double treated;
    int unlocated;
    double diameter, alpha, beta; // the last particle booked
    float nextDraw;               // the generator after the run

    bool operator==(const RunTraces&) const = default;
};

// A fast run flies its particles on several threads and books them in the powder's order: on one,
// two or eight threads the same coating file, the same particle left behind and the same generator,
// also when it is stopped half-way or goes back to normal treatment (the particles flown ahead are
// dropped and flown again in their turn).
TEST_F(RunDriver, AFastRunLeavesTheSameFilesOnOneTwoAndEightThreadsHoweverItIsSteered) {
    struct Case {
        const char* what;
        bool batch;
        int stopAfter;   // STOP RUN of the batch window after this particle; 0 never
        int switchAfter; // Fast Run (and Return to Normal Run) after these particles; 0 never
        int backAfter;
    };
    const Case cases[] = {
        {"a batch run to its end", true, 0, 0, 0},
        {"a batch run stopped after particle 5", true, 5, 0, 0},
        {"Fast Run after particle 2, back to normal after particle 7", false, 0, 2, 7},
    };
    // Fourteen particles in a cone of 20 degrees from 2 mm before the grid; the still one never
    // enters it.
    std::vector<Grain> grains;
    for (int k = 0; k < 14; ++k)
        grains.push_back({(15.0 + 3.0 * k) * 1e-6, k == 9 ? 0.0 : 60.0 + 7.0 * (k % 5)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<RunTraces> runs;
        for (const int t : {1, 2, 8}) {
            SCOPED_TRACE(std::to_string(t) + " threads");
            defaults();
            header.DemiCone = 20.0;
            header.XSortieInjecteur = -0.002;
            writePowder(grains);
            threads = t;
            batch.ModeBatch = c.batch;
            control.FichierDepot = coatingPath;
            std::filesystem::remove(root.path() + "/FTTCARACT.$05");
            host.afterParticle = [&](int i) {
                if (i == c.stopAfter) control.ArretTraitement = 1.0;
                if (i == c.switchAfter || i == c.backAfter) control.ChangerModeTir = true;
            };
            const particles::RunOutcome r = c.batch ? particles::TIRE(inputs()) : runInteractive();
            EXPECT_TRUE(r.readingError.empty() && r.error.empty()) << r.readingError << r.error;
            runs.push_back({contentOf(coatingPath), contentOf(FichierTemp("ou-est_il")),
                            contentOf(root.path() + "/FTTCARACT.$05"), control.NbTraitees, r.unlocated,
                            particle.DiametreParticule, injection.AlphaInjection, injection.BetaInjection,
                            ui::Random(ui::programRandom).draw()});
        }
        const RunTraces& one = runs.front();
        EXPECT_EQ(one.treated, c.stopAfter ? c.stopAfter : 14.0);
        EXPECT_EQ(one.unlocated, c.stopAfter && c.stopAfter < 10 ? 0 : 1);
        EXPECT_EQ(one.diameter, (15.0 + 3.0 * (one.treated - 1)) * 1e-6);
        EXPECT_NE(one.alpha, 0.0) << "the particles take their angles in the cone";
        EXPECT_GT(one.coating.size(), 1272u);
        EXPECT_EQ(one.history == "(missing)", c.batch) << "particles flown normally leave their history";
        EXPECT_TRUE(runs[1] == one) << "2 threads";
        EXPECT_TRUE(runs[2] == one) << "8 threads";
    }
}

// The end of a powder run counts the particles that never entered the jet, and those that failed;
// the balance counts them out of the jet with their masses, so that its treated mass is the
// mass of the treated particles.
TEST_F(RunDriver, TheEndOfAPowderRunCountsTheParticlesThatNeverEnteredTheJet) {
    header.XSortieInjecteur = -0.002;
    writePowder({{2.0e-5, 100.0}, {3.0e-5, 0.0}, {4.0e-5, 100.0}});
    const particles::RunOutcome r = runInteractive();

    EXPECT_EQ(r.unlocated, 1);
    EXPECT_EQ(tally.NbDansJet, 2);
    EXPECT_EQ(tally.NbHorsJet, 1);
    EXPECT_DOUBLE_EQ(tally.MasseHorsJet, mass(3.0e-5));
    EXPECT_DOUBLE_EQ(tally.MasseDansJet + tally.MasseHorsJet, mass(2.0e-5) + mass(3.0e-5) + mass(4.0e-5));
    EXPECT_EQ(control.NbTraitees, 3.0);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(
        services.messages[0].prompt,
        " 2 of the 3 particles reached the substrate (90 % of the spray distance, 1.8 cm) and are "
        "recorded in the coating.\r\n 1 of the 3 particles never entered the jet: on their way from the "
        "injector they did not reach the computed field.\r\nThose not recorded are counted as treated "
        "and out of the jet (\"General\" in the coating view), and the coating file holds no row of "
        "them.");
    EXPECT_EQ(host.count("analyse"), 1);
}

// A run that records no particle says why in one box, in place of the coating view, which would
// only find the coating empty: the particles that ended short of the substrate are counted apart
// from those that never entered the jet and those that failed.
TEST_F(RunDriver, ARunThatRecordsNothingSaysWhyInOneBox) {
    // From 2 mm before the grid: a still particle never enters it, one thrown at 60 degrees leaves
    // it sideways, and the refined heating fails the third.
    header.XSortieInjecteur = -0.002;
    writePowder({{2.0e-5, 0.0}, {3.0e-5, 100.0, 60.0, 0.0}, {4.0e-5, 100.0}});
    options.TableAnglesParticule = true;
    options.ChauffageRaffine = true;
    FailingHeating heating;
    heating.diameter = 4.0e-5;
    const steprig::RefinedHeatingInstalled installed(&heating);
    const particles::RunOutcome r = runInteractive();

    EXPECT_EQ(r.unlocated, 1);
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(tally.NbDansJet, 0);
    EXPECT_EQ(tally.NbHorsJet, 3);
    const std::string why =
        "none of the 3 particles reached 90 % of the spray distance, 1.8 cm (1 ended short of it)";
    EXPECT_EQ(r.nothingRecorded, why);
    ASSERT_EQ(services.messages.size(), 1u);
    const std::string& said = services.messages[0].prompt;
    EXPECT_EQ(said.rfind("No particle was recorded in the coating run.C05: " + why +
                             ".\r\n 1 of the 3 particles never entered the jet",
                         0),
              0u)
        << said;
    EXPECT_NE(said.find(" 1 of the 3 particles stopped on a failed step: the particle's step gives a value "
                        "that is not a number."),
              std::string::npos)
        << said;
    EXPECT_EQ(host.count("analyse"), 0);
    EXPECT_EQ(host.acts.back(), "marque");
}

// A particle that meets the outside of the nozzle's wall on its way in never entered the jet; one
// that flew in the jet and met it in flight ended short of the substrate. Either counts as treated
// and out of the jet, with its mass, in a normal run as on a fast run's threads, and the box says
// which it was. It says where the powder's injector is, which its file gives, and where to place it:
// past the nozzle's end, or, for particles thrown back from past it, farther or aimed away.
TEST_F(RunDriver, AParticleOnTheNozzlesWallMetItOnItsWayInOrInFlight) {
    jetrig::JetRig burner;
    jetrig::applyFlameNozzle(burner, 6.0);
    struct Injector {
        const char* what;
        double x, y, alpha; // m, m, degrees
        const char* said;
    };
    const Injector injectors[] = {
        // Beside the burner's duct, 3 mm in radius to 5 cm, thrown toward the axis.
        {"beside the duct", 0.01, 0.006, -90.0,
         "The powder's injector, as its file gives it, is at x = 10.0 mm, y = 6.0 mm: place it past the end "
         "of the nozzle (x = 50.0 mm). The powder file keeps a place set in the injection panel or with "
         "INJECTOR > Alpha."},
        // Just past its end, thrown back across its end plane outside it.
        {"past its end", 0.0503, -0.004, 110.0,
         "The powder's injector, as its file gives it, is at x = 50.3 mm, y = -4.0 mm: place it farther past "
         "the end of the nozzle (x = 50.0 mm), or aim it away from the nozzle."},
    };
    // Met in flight, or on the way in where the field's edge lies within the wall.
    uniformcube::Settings narrow;
    narrow.nodes = 3;
    uniformcube::UniformCube within{narrow};
    for (const Injector& j : injectors) {
        header.XSortieInjecteur = j.x;
        header.YSortieInjecteur = j.y;
        header.AngleAlpha = j.alpha;
        writePowder({{2.0e-5, 20.0}, {3.0e-5, 20.0}});
        for (const bool inBatch : {false, true})
            for (const uniformcube::UniformCube* field : {&cube, &within}) {
                SCOPED_TRACE(std::string(j.what) + (inBatch ? ", batch" : ", interactive") +
                             (field == &within ? ", on the way in" : ", in flight"));
                batch.ModeBatch = inBatch;
                control.FichierDepot = coatingPath;
                std::filesystem::remove(coatingPath);
                services.messages.clear();
                particles::FlightContext through = testsupport::flightContext(*field, material, 0.3);
                through.nozzleWall = particles::nozzleWallOf(burner.nozzle, burner.segments);
                particles::RunInputs in = RunRecords::inputs(through, root.path(), threads);
                if (!inBatch) services.fileAnswers.push_back(coatingPath);
                const particles::RunOutcome r = particles::TIRE(in);

                const bool inFlight = field == &cube;
                EXPECT_EQ(r.unlocated, inFlight ? 0 : 2);
                EXPECT_EQ(r.onNozzleWall, inFlight ? 0 : 2);
                EXPECT_EQ(r.onNozzleWallInFlight, inFlight ? 2 : 0);
                EXPECT_EQ(control.NbTraitees, 2.0);
                EXPECT_EQ(tally.NbDansJet, 0);
                EXPECT_EQ(tally.NbHorsJet, 2);
                EXPECT_DOUBLE_EQ(tally.MasseHorsJet, mass(2.0e-5) + mass(3.0e-5));
                EXPECT_NE(
                    r.nothingRecorded.find(inFlight ? "(2 ended short of it)" : "(0 ended short of it)"),
                    std::string::npos)
                    << r.nothingRecorded;
                if (inBatch) continue;
                ASSERT_EQ(services.messages.size(), 1u);
                const std::string& said = services.messages[0].prompt;
                EXPECT_NE(
                    said.find((inFlight ? " 2 of the 2 particles met the outside of the nozzle's wall in "
                                          "flight and stopped there.\r\n"
                                        : " 2 of the 2 particles never entered the jet: on their way from "
                                          "the injector they met the outside of the nozzle's wall.\r\n") +
                              std::string(j.said)),
                    std::string::npos)
                    << said;
                EXPECT_EQ(said.find(inFlight ? "never entered the jet" : "did not reach the computed field"),
                          std::string::npos)
                    << "counted once, on the wall";
            }
    }
}

// The single particle that meets the nozzle's wall says so, whether on its way in or in flight, and
// where to place the injector; met in flight it has its trajectory to follow, met on its way in it
// has none, and an earlier particle's drawn trajectory is not shown as its own.
TEST_F(RunDriver, TheSingleParticleOnTheNozzlesWallSaysWhereItStopped) {
    jetrig::JetRig burner;
    jetrig::applyFlameNozzle(burner, 6.0);
    uniformcube::Settings narrow;
    narrow.nodes = 3; // the field's edge 2 mm from the axis, within the duct's 3 mm
    uniformcube::UniformCube within{narrow};
    struct Injector {
        const char* what;
        double x, y, alpha;       // m, m, degrees
        const char* said;         // met on its way in
        const char* saidInFlight; // met in flight
    };
    const Injector injectors[] = {
        {"beside the duct", 0.01, -0.008, 90.0,
         "The particle meets the outside of the nozzle's wall at x = 10.0 mm before it enters the jet, and "
         "stops there.\r\nPlace the injector past the end of the nozzle (x = 50.0 mm).",
         "The particle meets the outside of the nozzle's wall in flight at x = 10.0 mm, and stops there.\r\n"
         "Place the injector past the end of the nozzle (x = 50.0 mm)."},
        // Thrown back across the end plane outside the duct, 3 mm in radius, which it meets at 49.94 mm.
        {"past its end", 0.0503, -0.004, 110.0,
         "The particle meets the outside of the nozzle's wall at x = 49.9 mm before it enters the jet, and "
         "stops there.\r\nPlace the injector farther past the end of the nozzle (x = 50.0 mm), or aim it "
         "away from the nozzle.",
         "The particle meets the outside of the nozzle's wall in flight at x = 49.9 mm, and stops there.\r\n"
         "Place the injector farther past the end of the nozzle (x = 50.0 mm), or aim it away from the "
         "nozzle."},
    };
    options.TirPoudre = false;
    control.SourceParticules = 1;
    material = steprig::alumina();
    material.DiametreSaisi = 2.5e-5;
    injection.BetaParticule = 0.0;
    injection.VitesseInjection = 20.0;
    for (const Injector& j : injectors)
        for (const uniformcube::UniformCube* field : {&cube, &within}) {
            const bool inFlight = field == &cube;
            SCOPED_TRACE(std::string(j.what) + (inFlight ? ", in flight" : ", on the way in"));
            injection.XInjecteurParticule = j.x;
            injection.YInjecteurParticule = j.y;
            injection.AlphaParticule = j.alpha;
            services.messages.clear();
            host.acts.clear();
            particle.TrajY.assign(5, 0.001);
            particles::FlightContext through = testsupport::flightContext(*field, material, 0.3);
            through.nozzleWall = particles::nozzleWallOf(burner.nozzle, burner.segments);
            particles::TIRER_Click(RunRecords::inputs(through, root.path(), threads));

            EXPECT_TRUE(particle.NozzleWallReached);
            EXPECT_EQ(particle.NbPas > 0, inFlight);
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].prompt, inFlight ? j.saidInFlight : j.said);
            EXPECT_EQ(control.TrajectoireValide, inFlight ? 1 : 0);
            EXPECT_EQ(host.count("suivi"), inFlight ? 1 : 0);
            EXPECT_EQ(particle.TrajY.empty(), !inFlight) << "the earlier particle's drawn trajectory is gone";
        }
}

// The progress window's stop while a particle flies ends the run there: that particle is neither
// treated nor booked, and the run says its coating holds no row when the particles before it left
// none.
TEST_F(RunDriver, AParticleStoppedInFlightIsNotTreated) {
    struct Case {
        const char* what;
        std::vector<Grain> grains; // the second, at rest in still air, flies on until the stop
        int rows;
    };
    const Case cases[] = {
        {"after a recorded particle", {{2.0e-5, 100.0}, {3.0e-5, 0.0}, {4.0e-5, 100.0}}, 1},
        {"after one thrown out of the jet", {{2.0e-5, 100.0, 80.0, 0.0}, {3.0e-5, 0.0}, {4.0e-5, 100.0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writePowder(c.grains);
        std::filesystem::remove(coatingPath);
        options.TableAnglesParticule = true;
        services.messages.clear();
        host.acts.clear();
        host.particle = 0;
        services.tick = 0.25;
        host.whileFlying = [&] {
            if (host.particle == 1) control.ArretTraitement = 1.0;
        };
        runInteractive();

        EXPECT_EQ(control.NbTraitees, 1.0);
        EXPECT_EQ(tally.NbDansJet, c.rows);
        EXPECT_EQ(tally.NbDansJet + tally.NbHorsJet, 1);
        EXPECT_DOUBLE_EQ(tally.MasseDansJet + tally.MasseHorsJet, mass(2.0e-5));
        const Balance b = balanceOf(contentOf(coatingPath));
        EXPECT_EQ(b.stop, 1.0);
        EXPECT_EQ(b.treated, 1.0);
        EXPECT_EQ(host.count("injector"), 2) << "the third particle is not flown";
        EXPECT_EQ(host.count("analyse"), c.rows > 0 ? 1 : 0) << "a coating without a row is not looked at";
        if (c.rows > 0) {
            EXPECT_TRUE(services.messages.empty());
            continue;
        }
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(
            services.messages[0].prompt,
            "No particle was recorded in the coating run.C05: the run was stopped when it had treated 1 of "
            "the 3 particles.\r\n 1 of the 1 treated particles left the computed field before the "
            "substrate.\r\nThose not recorded are counted as treated and out of the jet, and the coating "
            "file holds no row of them.");
    }
}

// A run stopped after its second particle says so in its closing box, and counts the particles
// without a row among the two it treated, not among the whole powder; with no row either, the box
// that says why holds both.
TEST_F(RunDriver, AStoppedRunsClosingBoxCountsAmongTheTreatedParticles) {
    const std::string without =
        " treated particles never entered the jet: on their way from the injector they "
        "did not reach the computed field.\r\nThose not recorded are counted as treated and out of "
        "the jet";
    const std::string noRow = ", and the coating file holds no row of them.";
    struct Case {
        const char* what;
        std::vector<Grain> grains; // from 2 mm before the grid: a still one never enters it
        std::string said;
    };
    const Case cases[] = {
        {"a row recorded",
         {{2.0e-5, 0.0}, {3.0e-5, 100.0}, {4.0e-5, 100.0}, {5.0e-5, 100.0}},
         "The run was stopped when it had treated 2 of the 4 particles.\r\n 1 of the 2 treated particles "
         "reached the substrate (90 % of the spray distance, 1.8 cm) and are recorded in the coating.\r\n 1 "
         "of the 2" +
             without + " (\"General\" in the coating view)" + noRow},
        {"no row",
         {{2.0e-5, 0.0}, {3.0e-5, 0.0}, {4.0e-5, 100.0}, {5.0e-5, 100.0}},
         "No particle was recorded in the coating run.C05: the run was stopped when it had treated 2 of the "
         "4 "
         "particles.\r\n 2 of the 2" +
             without + noRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        header.XSortieInjecteur = -0.002;
        writePowder(c.grains);
        std::filesystem::remove(coatingPath);
        services.messages.clear();
        host.afterParticle = [&](int i) {
            if (i == 2) control.ArretTraitement = 1.0;
        };
        const particles::RunOutcome r = runInteractive();

        EXPECT_EQ(control.NbTraitees, 2.0);
        EXPECT_EQ(r.unlocated + tally.NbDansJet, 2);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, c.said);
    }
}

TEST_F(RunDriver, TheSingleParticleFliesFromItsOwnInjector) {
    options.TirPoudre = false;
    control.SourceParticules = 1;
    material = steprig::alumina();
    material.DiametreSaisi = 2.5e-5;
    injection.XInjecteurParticule = 0.005;
    injection.YInjecteurParticule = 0.0;
    injection.AlphaParticule = 0.0;
    injection.BetaParticule = 0.0;
    injection.VitesseInjection = 100.0;
    particles::TIRER_Click(inputs());

    EXPECT_EQ(injection.XInjecteur, 0.005);
    EXPECT_EQ(particle.DiametreParticule, 2.5e-5);
    EXPECT_GT(particle.NbPas, 0);
    EXPECT_TRUE(control.TirNormal);
    EXPECT_EQ(control.TrajectoireValide, 1);
    EXPECT_EQ(host.count("suivi"), 1);
    EXPECT_EQ(host.acts.back(), "marque");
    EXPECT_TRUE(FichierExiste(root.path() + "/GazParticule.txt"));
    EXPECT_FALSE(FichierExiste(coatingPath));
}

// A powder flies with its own material whole, whatever material was current: the values its
// header does not carry come from the table's row of its name, so that a batch pair and a run after
// another material's particle fly alike.
TEST_F(RunDriver, APowderFliesWithItsOwnMaterialWhateverWasCurrent) {
    const std::string base = root.path() + "/materials.db";
    testsupport::buildSmallDatabase(base);
    header.NomMateriau = fixedMaterialName("Nickel (Ni)");
    header.Tinitiale = 300.0;
    header.Tfusion = 1728.0;
    writePowder(kThree);
    batch.ModeBatch = true;
    control.FichierDepot = coatingPath;
    // The default alumina was current, with its liquid and boiling point.
    material.NomMateriau = fixedMaterialName("Alumina (Al2O3)");
    material.CpL = 1312.77;
    material.LambdaL = 2.2589;
    material.Tebulition = 3253.15;
    material.DiametreSaisi = 2.5e-5;
    particles::RunInputs in = inputs();
    in.BaseMateriaux = base;
    const particles::RunOutcome r = particles::TIRE(in);

    EXPECT_TRUE(r.readingError.empty()) << r.readingError;
    EXPECT_EQ(tally.NbDansJet, 3) << "the powder flew";
    EXPECT_EQ(material.NomMateriauTexte, "Nickel (Ni)");
    EXPECT_EQ(material.Rho, header.Rho) << "the header's values stay the powder's";
    EXPECT_EQ(material.CpL, 760.0) << "38 J/(mol K) at 50 g/mol";
    EXPECT_EQ(material.LambdaL, 60.0);
    EXPECT_EQ(material.Tebulition, 3186.0);
    EXPECT_EQ(material.masseMolaire, 50.0);
    EXPECT_EQ(material.DiametreSaisi, 2.5e-5);
}

// A powder whose header's 30 characters begin the names of several rows of the table flies nothing
// while the current material is none of them: the run says which rows it cannot tell apart, and
// never flies the row named exactly as the 30 characters. With one of them current, whole, it flies
// that one's row.
TEST_F(RunDriver, APowderWhoseNameSeveralRowsShareFliesOnlyTheOneTheUserGave) {
    const std::string base = root.path() + "/materials.db";
    testsupport::buildSmallDatabase(base);
    const std::string exact = "Nickel alloy 625 (UNS N06625)", b = exact + " B";
    testsupport::runSql(
        base,
        "INSERT INTO IndexMat (\"Numéro\", Nom, Tfusion, LambdaL, Tebulition, masseMolaire, \"Ref Cp\", "
        "CpLa1) VALUES "
        "(81, 'Nickel alloy 625 (UNS N06625)', 1728, 26, 3186, 59.7, 'CpS et CpL constants', 700),"
        "(82, 'Nickel alloy 625 (UNS N06625) A', 1728, 28, 3190, 60, 'CpS et CpL constants', 710),"
        "(83, 'Nickel alloy 625 (UNS N06625) B', 1728, 31, 3200, 61, 'CpS et CpL constants', 720)");
    header.NomMateriau = fixedMaterialName(b);
    header.Tinitiale = 300.0;
    header.Tfusion = 1728.0;
    writePowder(kThree);
    batch.ModeBatch = true;
    control.FichierDepot = coatingPath;
    particles::RunInputs in = inputs();
    in.BaseMateriaux = base;

    const particles::RunOutcome refused = particles::TIRE(in);
    EXPECT_EQ(
        refused.readingError,
        "The powder's material cannot be told apart from other materials: Nickel alloy 625 (UNS N06625) "
        "shares the first 30 characters of its name, all that a file keeps of it, with 3 materials of the "
        "materials table, \"Nickel alloy 625 (UNS N06625)\", \"Nickel alloy 625 (UNS N06625) A\" and "
        "\"Nickel "
        "alloy 625 (UNS N06625) B\", and which of them it is cannot be told, so its liquid specific heat, "
        "liquid conductivity, boiling point and molar mass are not known. Pick it in the material window, "
        "then run the powder again.");
    EXPECT_FALSE(FichierExiste(coatingPath));

    // The user picked B in the material window: the current material is the powder's, whole.
    material.NomMateriauTexte = b;
    material.NomMateriau = fixedMaterialName(b);
    takeHeaderValues(header, material);
    material.CpL = 720.0;
    material.LambdaL = 31.0;
    material.Tebulition = 3200.0;
    material.masseMolaire = 61.0;
    const particles::RunOutcome flown = particles::TIRE(in);
    EXPECT_TRUE(flown.readingError.empty()) << flown.readingError;
    EXPECT_EQ(tally.NbDansJet, 3);
    EXPECT_EQ(material.NomMateriauTexte, b);
    EXPECT_EQ(material.LambdaL, 31.0);
    EXPECT_EQ(material.Tebulition, 3200.0);
}

// Exactly two rows of the table sharing the header's 30 characters are as many as three: the run
// refuses the powder, saying in a warning, not as a damaged file, that its material cannot be told
// apart from them, and naming both.
TEST_F(RunDriver, APowderWhoseNameTwoRowsShareIsRefusedAsAMaterialThatCannotBeToldApart) {
    const std::string base = root.path() + "/materials.db";
    testsupport::buildSmallDatabase(base);
    testsupport::runSql(
        base,
        "INSERT INTO IndexMat (\"Numéro\", Nom, Tfusion, LambdaL, Tebulition, masseMolaire, \"Ref Cp\", "
        "CpLa1) VALUES "
        "(81, 'Tungsten carbide 88/12 (WC-Co) fused', 3058, 40, 6000, 98, 'CpS et CpL constants', 300),"
        "(82, 'Tungsten carbide 88/12 (WC-Co) sintered', 3058, 42, 6000, 98, 'CpS et CpL constants', 310)");
    header.NomMateriau = fixedMaterialName("Tungsten carbide 88/12 (WC-Co) sintered");
    ASSERT_EQ(header.NomMateriau, "Tungsten carbide 88/12 (WC-Co)");
    header.Tinitiale = 300.0;
    header.Tfusion = 3058.0;
    writePowder(kThree);
    services.fileAnswers.push_back(coatingPath);
    particles::RunInputs in = inputs();
    in.BaseMateriaux = base;
    const particles::RunOutcome r = particles::TIRE(in);

    const std::string said =
        "The powder's material cannot be told apart from other materials: Tungsten carbide 88/12 (WC-Co) "
        "shares "
        "the first 30 characters of its name, all that a file keeps of it, with 2 materials of the materials "
        "table, \"Tungsten carbide 88/12 (WC-Co) fused\" and \"Tungsten carbide 88/12 (WC-Co) sintered\", "
        "and "
        "which of them it is cannot be told, so its liquid specific heat, liquid conductivity, boiling point "
        "and molar mass are not known. Pick it in the material window, then run the powder again.";
    EXPECT_EQ(r.readingError, said);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, said);
    EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_EQ(services.messages[0].title, "Powder Material");
    EXPECT_FALSE(FichierExiste(coatingPath));

    // The current material is one of the two, picked already, but with another latent heat of
    // melting than the powder's: picking it again would change nothing, and the message says so.
    const std::string sintered = "Tungsten carbide 88/12 (WC-Co) sintered";
    material.NomMateriauTexte = sintered;
    material.NomMateriau = fixedMaterialName(sintered);
    takeHeaderValues(header, material);
    material.Lfusion = 1.0700000000000002e6;
    material.CpL = 310.0;
    material.LambdaL = 42.0;
    material.Tebulition = 6000.0;
    services.messages.clear();
    services.fileAnswers.push_back(coatingPath);
    const particles::RunOutcome apart = particles::TIRE(in);
    const std::string saidApart =
        said.substr(0, said.find(" Pick it")) +
        " The current material, Tungsten carbide 88/12 (WC-Co) sintered, shares those 30 characters, but its "
        "values are not the powder's: its latent heat of melting is 1070000.0000000002 J/kg, the powder's "
        "1070000 J/kg. Give the current material the powder's values in the material window, or generate the "
        "powder again with it, then run the powder again.";
    EXPECT_EQ(apart.readingError, saidApart);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, saidApart);
    EXPECT_EQ(services.messages[0].title, "Powder Material");
    EXPECT_FALSE(FichierExiste(coatingPath));

    // With the powder's values it is the powder's material, whole, and the powder flies.
    material.Lfusion = header.Lfusion;
    services.fileAnswers.push_back(coatingPath);
    const particles::RunOutcome flown = particles::TIRE(in);
    EXPECT_TRUE(flown.readingError.empty()) << flown.readingError;
    EXPECT_TRUE(FichierExiste(coatingPath));
}

// The delivered hydroxyapatite, whose latent heat of melting the table leaves empty: the powder
// tool saves its powder and opens it again, as the material window left it, and a run of it says
// what its particle lacks, as the single particle of it does, and writes nothing.
TEST_F(RunDriver, TheDeliveredHydroxyapatitesPowderIsSavedOpenedAndSaysWhatItLacksWhenRun) {
    const testsupport::SavedCoatingRecords globals;
    const EnteteMateriauxRecord toolHeader = EntetePoudre;
    const char* const ha = "Hydroxyapatite (HA)";
    materials::MaterialsRecordSet table;
    ASSERT_TRUE(table.open(materials::MaterialsRecordSet::defaultPath()));
    MateriauCourant.Tinitiale = 300.0;
    ASSERT_TRUE(materials::lireMateriau(table, ha));
    ASSERT_EQ(MateriauCourant.Lfusion, 0.0) << "the table gives none";
    powder::DescriptionPoudreRecord made;
    made.NbParticules = 20;
    powder::GenereTout(made, MateriauCourant.Rho);

    const std::string path = SousDossier("Powders") + "/ha.P05";
    services.fileAnswers = {path, path};
    ASSERT_TRUE(powder::EnregistrerPoudre(made));
    InitMateriauDefaut();
    powder::DescriptionPoudreRecord opened;
    EXPECT_TRUE(powder::OuvrirPoudre(opened));
    EXPECT_TRUE(services.messages.empty()) << services.messages.front().prompt;
    EXPECT_EQ(opened.Diametres, made.Diametres);
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, ha);
    EXPECT_EQ(MateriauCourant.Lfusion, 0.0);
    EXPECT_EQ(MateriauCourant.Rho, 3156.0);
    EXPECT_FALSE(MateriauCourant.LiquidValuesUnknown) << "the table's row gives the rest";

    // The run of the powder, and the single particle of its material.
    material = MateriauCourant;
    options.FichierPoudre = path;
    const std::size_t asked = services.fileRequests.size();
    const particles::RunOutcome r = runInteractive();
    EXPECT_EQ(services.fileRequests.size(), asked) << "no coating file is asked for";
    const std::string said =
        "The powder's material, Hydroxyapatite (HA), cannot fly: the latent heat of "
        "melting is not known (0) in the powder file. Give it in the material window and "
        "generate the powder again, then run it.";
    EXPECT_EQ(r.readingError, said);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, said);
    EXPECT_EQ(services.messages[0].title, "Powder Material");
    EXPECT_FALSE(FichierExiste(coatingPath));

    services.messages.clear();
    options.TirPoudre = false;
    material.DiametreSaisi = 2.5e-5;
    particles::TIRER_Click(inputs());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "The current material, Hydroxyapatite (HA), cannot fly: the latent "
              "heat of melting is not known (0). Give it in the material window, "
              "then fly the particle.");
    EXPECT_EQ(particle.NbPas, 0);

    globals.restore();
    EntetePoudre = toolHeader;
}

// A material whose liquid is not known (a file's that the table does not give), or one short of a
// value every flight needs (a row's missing value shown by the material window, which was closed
// without it), flies no single particle: the user is told what is missing.
TEST_F(RunDriver, ASingleParticleOfAMaterialWithoutWhatItNeedsIsNotFlown) {
    const struct {
        const char* what;
        bool liquidUnknown;
        double Lfusion;
        std::string message;
        std::string missing = ""; // why the liquid is not known
    } cases[] = {
        {"liquid not known", true, 1.07e6,
         "The current material, Home-made alloy, came from a powder or coating file, and the materials table "
         "does not give its liquid specific heat, liquid conductivity, boiling point and molar mass. Pick it "
         "or type it in the material window, then fly the particle."},
        {"no latent heat of melting", false, 0.0,
         "The current material, Home-made alloy, cannot fly: the latent heat of melting is not known (0). "
         "Give it in the material window, then fly the particle."},
        // A coating's reading left why the table did not give them.
        {"liquid not known, and why", true, 1.07e6,
         "The current material, Home-made alloy, came from a powder or coating file; it is in the materials "
         "table, but the melting point (3500 K) must lie below the boiling point (3186 K), so its liquid "
         "specific heat, liquid conductivity, boiling point and molar mass are not known. Pick it or type it "
         "in the material window, then fly the particle.",
         "is in the materials table, but the melting point (3500 K) must lie below the boiling point (3186 "
         "K)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        options.TirPoudre = false;
        control.SourceParticules = 1;
        material = steprig::alumina();
        material.NomMateriauTexte = "Home-made alloy";
        material.LiquidValuesUnknown = c.liquidUnknown;
        material.LiquidValuesMissing = c.missing;
        material.Lfusion = c.Lfusion;
        material.DiametreSaisi = 2.5e-5;
        injection.XInjecteurParticule = 0.005;
        injection.VitesseInjection = 100.0;
        particles::TIRER_Click(inputs());

        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, c.message);
        EXPECT_EQ(particle.NbPas, 0);
        EXPECT_EQ(host.count("suivi"), 0);
        EXPECT_FALSE(FichierExiste(root.path() + "/GazParticule.txt"));
    }
}

} // namespace
