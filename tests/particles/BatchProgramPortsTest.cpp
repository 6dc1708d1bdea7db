// The batch loop through the program's own ports: gun files read and accepted on the program's
// records, powder runs on them, over a uniform synthetic jet put in the program's results cube, and
// through real jets computed on those records.

#include "coating/ReleveDepot.h"
#include "jet/GasTables.h"
#include "jet/JetInputs.h"
#include "jet/SolverState.h"
#include "materials/CurrentMaterial.h"
#include "materials/MaterialsRecordSet.h"
#include "particles/Batch.h"
#include "particles/FlightContext.h"
#include "powder/DescriptionPoudre.h"
#include "powder/PowderFiles.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "setup/Acceptance.h"
#include "setup/GunFile.h"
#include "setup/Nozzle.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "support/JetRig.h"
#include "support/PowderRunFile.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "support/UniformCube.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The program's records that a batch reads or writes, put back after each test.
class ProgramRecords {
  public:
    ProgramRecords()
        : saved_(jet::ReglagesTorche, jet::ConfigSolveur, jet::ConditionsEntree, jet::GeometrieTuyere,
                 jet::FrontieresSegments, jet::DistanceTir, setup::CheminConfigLecture,
                 setup::CheminConfigEcriture, jet::TablesGaz, jet::vortrun.results, particles::ControleTir,
                 particles::OptionsTir, particles::BatchVars, particles::GeometrieInjection,
                 particles::PlacementInjecteur, particles::EtatParticule, MateriauCourant, Entete,
                 EntetePoudre, coating::ReleveDepot, display::EtatTrace, powder::DescriptionPoudre) {}
    ~ProgramRecords() {
        std::tie(jet::ReglagesTorche, jet::ConfigSolveur, jet::ConditionsEntree, jet::GeometrieTuyere,
                 jet::FrontieresSegments, jet::DistanceTir, setup::CheminConfigLecture,
                 setup::CheminConfigEcriture, jet::TablesGaz, jet::vortrun.results, particles::ControleTir,
                 particles::OptionsTir, particles::BatchVars, particles::GeometrieInjection,
                 particles::PlacementInjecteur, particles::EtatParticule, MateriauCourant, Entete,
                 EntetePoudre, coating::ReleveDepot, display::EtatTrace, powder::DescriptionPoudre) = saved_;
    }

  private:
    std::tuple<jet::ReglagesTorcheRecord, jet::ConfigSolveurRecord, jet::ConditionsEntreeRecord,
               jet::GeometrieTuyereRecord, jet::FrontieresSegmentsRecord, double, std::string, std::string,
               jet::TablesGazRecord, jet::ChampResultats, particles::ControleTirRecord,
               particles::OptionsTirRecord, particles::BatchVarsRecord, particles::GeometrieInjectionRecord,
               particles::PlacementInjecteurRecord, particles::EtatParticuleRecord, MateriauCourantRecord,
               EnteteMateriauxRecord, EnteteMateriauxRecord, coating::ReleveDepotRecord,
               display::EtatTraceRecord, powder::DescriptionPoudreRecord>
        saved_;
};

class BatchProgramPorts : public testing::Test {
  protected:
    BatchProgramPorts() {
        // The material the program starts with.
        InitMateriauDefaut();
        MateriauCourant.Tinitiale = 300.0;
        MateriauCourant.DiametreSaisi = 25e-6;
        // A spray distance inside the synthetic jet, and a flow that the torch window cannot show.
        jet::DistanceTir = 0.02;
        jet::ReglagesTorche.DebitGazPlasma = 120.0;
        for (int i = 1; i <= 3; ++i) {
            lists.Guns.push_back(root.path() + "/gun" + std::to_string(i) + ".G05");
            setup::CheminConfigEcriture = lists.Guns.back();
            EXPECT_EQ(setup::Enregistrer_Vrai(1), "");
        }
        for (int j = 1; j <= 2; ++j) {
            lists.Powders.push_back(root.path() + "/powder" + std::to_string(j) + ".P05");
            writePowder(lists.Powders.back());
        }
        jet::vortrun.results = cube.r;
    }

    // Two particles along the axis from 5 mm into the grid.
    static void writePowder(const std::string& path) {
        ASSERT_TRUE(ui::saveFileAtomically(path, testsupport::twoParticlesOnTheAxisFile(MateriauCourant)));
    }

    particles::BatchOutcome run() {
        return particles::DepartArrivee(
            {.lists = lists, .range = {1, 3, 1, 2}, .FichierBatch = root.path() + "/Trials.B05"},
            particles::programTorch(), particles::programRuns());
    }

    ProgramRecords records;
    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    uniformcube::UniformCube cube{uniformcube::Settings{}};
    particles::BatchLists lists;
};

TEST_F(BatchProgramPorts, EachAcceptedConfigurationRunsEachPowderIntoItsCoatingFile) {
    const particles::BatchOutcome ended = run();
    EXPECT_TRUE(ended.failures.empty()) << (ended.failures.empty() ? "" : ended.failures.front());
    EXPECT_EQ(ended.runs, 6);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j)
            EXPECT_TRUE(FichierExiste(particles::batchCoatingFile("Trials.B05", i, j))) << i << ", " << j;
    EXPECT_EQ(setup::CheminConfigLecture, lists.Guns[2]);
    // As the torch window's load bounds them: 5 to 90 cm, 1 to 90 NL/mn.
    EXPECT_EQ(jet::DistanceTir, 0.05);
    EXPECT_EQ(jet::ReglagesTorche.DebitGazPlasma, 90.0);
    EXPECT_TRUE(FichierExiste(FichierTemp("TRV_Plasma")));
    EXPECT_EQ(particles::ControleTir.SourceParticules, 3);
    EXPECT_TRUE(particles::OptionsTir.TirPoudre);
    EXPECT_EQ(particles::ControleTir.FichierDepot, particles::batchCoatingFile("Trials.B05", 3, 2));
    EXPECT_TRUE(particles::BatchVars.ModeBatch);
    EXPECT_FALSE(particles::ControleTir.TirNormal);
    EXPECT_EQ(coating::ReleveDepot.NbDansJet, 2);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(
        services.messages[0].prompt,
        "The batch has finished: 6 powder runs made.\r\n\r\nThe batch leaves the torch window holding gun "
        "configuration 3 (" +
            lists.Guns[2] +
            "), the last it read: Start computing computes that gun's jet, and the next single particle is "
            "that file's, Alumina (Al2O3), 25.0 µm.");
}

// A gun file that does not read, or whose configuration is refused, is skipped with its powders:
// they never run under the configuration read before it. Its message waits for the summary.
TEST_F(BatchProgramPorts, AConfigurationThatCannotBeReadOrAcceptedIsSkippedWithItsPowders) {
    std::string text;
    ASSERT_TRUE(ui::readWholeFile(lists.Guns[1], text));
    ASSERT_TRUE(ui::saveFileAtomically(lists.Guns[1], text.substr(0, text.size() / 2)));
    // No electric power: the file reads, and the acceptance refuses it.
    jet::ReglagesTorche.PuissanceElectrique = 0.0;
    setup::CheminConfigEcriture = lists.Guns[2];
    ASSERT_EQ(setup::Enregistrer_Vrai(1), "");

    const particles::BatchOutcome ended = run();
    EXPECT_EQ(ended.runs, 2);
    for (int j = 1; j <= 2; ++j) {
        EXPECT_TRUE(FichierExiste(particles::batchCoatingFile("Trials.B05", 1, j)));
        EXPECT_FALSE(FichierExiste(particles::batchCoatingFile("Trials.B05", 2, j)));
        EXPECT_FALSE(FichierExiste(particles::batchCoatingFile("Trials.B05", 3, j)));
    }
    ASSERT_EQ(ended.failures.size(), 2u);
    EXPECT_NE(ended.failures[0].find("Gun configuration 2"), std::string::npos);
    EXPECT_NE(ended.failures[1].find("Gun configuration 3"), std::string::npos);
    EXPECT_NE(ended.failures[1].find("thermal power is zero"), std::string::npos) << ended.failures[1];
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("The batch ended with 2 failures"), std::string::npos);
}

// A gun file saved with a material value not known (the delivered hydroxyapatite has no latent
// heat of melting) is read like any other: its jet is accepted and the powders it lists run, each
// with its own material.
TEST_F(BatchProgramPorts, AGunFileWithAMaterialValueNotKnownRunsItsPowders) {
    MateriauCourant.Lfusion = 0.0;
    setup::CheminConfigEcriture = lists.Guns[1];
    ASSERT_EQ(setup::Enregistrer_Vrai(1), "");
    InitMateriauDefaut();

    const particles::BatchOutcome ended = run();
    EXPECT_TRUE(ended.failures.empty()) << (ended.failures.empty() ? "" : ended.failures.front());
    EXPECT_EQ(ended.runs, 6);
    for (int j = 1; j <= 2; ++j)
        EXPECT_TRUE(FichierExiste(particles::batchCoatingFile("Trials.B05", 2, j))) << j;
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt.rfind("The batch has finished: 6 powder runs made.\r\n\r\n", 0),
              0u);
}

// A current configuration that cannot be saved does not stop the runs; the summary says so.
TEST_F(BatchProgramPorts, ACurrentConfigurationThatCannotBeSavedIsNotedAndItsPowdersRun) {
    std::filesystem::create_directories(FichierTemp("TRV_Plasma"));
    const particles::BatchOutcome ended = run();
    EXPECT_EQ(ended.runs, 6);
    ASSERT_EQ(ended.failures.size(), 3u);
    for (const std::string& note : ended.failures)
        EXPECT_NE(note.find("TRV_Plasma"), std::string::npos) << note;
    EXPECT_EQ(services.messages.size(), 1u);
}

// A batch flies through the jet computed last: a gun file whose spray distance lies beyond that
// jet's end records no particle, and the summary names those pairs and says why.
TEST_F(BatchProgramPorts, PairsThatRecordNoParticleAreNamedInTheSummaryWithWhy) {
    jet::DistanceTir = 0.5; // the synthetic jet ends at 40 cm
    setup::CheminConfigEcriture = lists.Guns[1];
    ASSERT_EQ(setup::Enregistrer_Vrai(1), "");

    const particles::BatchOutcome ended = run();
    EXPECT_EQ(ended.runs, 6);
    ASSERT_EQ(ended.failures.size(), 2u);
    for (int j = 1; j <= 2; ++j) {
        const std::string& note = ended.failures[static_cast<std::size_t>(j - 1)];
        EXPECT_EQ(
            note.rfind("Powder " + std::to_string(j) + " (" + lists.Powders[static_cast<std::size_t>(j - 1)] +
                           ") with gun configuration 2: no particle recorded: the jet computed last ends "
                           "at 40.0 cm, short of the substrate at 50.0 cm",
                       0),
            0u)
            << note;
        EXPECT_TRUE(FichierExiste(particles::batchCoatingFile("Trials.B05", 2, j)));
    }
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("The batch ended with 2 failures"), std::string::npos);
}

// A batch flies every powder through the jet computed last, which it never computes: the closing
// box names the gun files whose own jet is another, with what differs, and no other; a value that
// does not change the jet (injector, material, particle source, a flame's values under a plasma
// gun's jet) names none.
TEST_F(BatchProgramPorts, TheClosingBoxNamesTheGunFilesWhoseOwnJetIsNotTheJetComputedLast) {
    // The set-up the gun files start from: a 10 cm spray distance in the synthetic jet.
    jet::DistanceTir = 0.1;
    const std::string base = root.path() + "/base.G05";
    setup::CheminConfigEcriture = base;
    ASSERT_EQ(setup::Enregistrer_Vrai(1), "");
    const auto fromBase = [&base] {
        setup::CheminConfigLecture = base;
        ASSERT_EQ(setup::Lire_Vrai(), "");
    };
    const auto save = [](const std::string& path, std::int16_t tab) {
        setup::CheminConfigEcriture = path;
        ASSERT_EQ(setup::Enregistrer_Vrai(tab), "");
    };
    constexpr const char* kSame = "";
    struct Row {
        const char* change;
        std::function<void()> apply; // to gun 2
        std::int16_t jetTab;         // the torch of the jet computed last, and of gun 1 (0 flame)
        std::int16_t gunTab;         // the torch gun 2 is saved with
        const char* note;            // how gun 2 is named; kSame: it is not
    };
    auto& torch = jet::ReglagesTorche;
    const Row rows[] = {
        {"another power", [&] { torch.PuissanceElectrique = 45000.0; }, 1, 1,
         "its power is not that of the jet computed last"},
        {"another gas flow and efficiency",
         [&] {
             torch.DebitGazPlasma = 50.0;
             torch.Rendement = 0.6;
         },
         1, 1, "its gas flow and efficiency are not those of the jet computed last"},
        {"another plasma gas", [&] { torch.IndexGazPlasma = 0; }, 1, 1,
         "its plasma gas is not that of the jet computed last"},
        {"another nozzle",
         [&] {
             torch.DiametreTuyere = 8.0;
             setup::TuyerePlasma();
         },
         1, 1, "its nozzle is not that of the jet computed last"},
        {"warmer surroundings", [] { jet::ConditionsEntree.TempFlux4 = 400.0; }, 1, 1,
         "its surrounding stream is not that of the jet computed last"},
        {"fewer points per section", [] { jet::ConfigSolveur.NbPoints = 100; }, 1, 1,
         "its solver set-up is not that of the jet computed last"},
        {"a spray distance beyond the jet's", [] { jet::DistanceTir = 0.12; }, 1, 1,
         "its spray distance, 12.0 cm, lies beyond the 10.0 cm that jet was computed to"},
        {"another power and a spray distance beyond the jet's",
         [&] {
             torch.PuissanceElectrique = 45000.0;
             jet::DistanceTir = 0.12;
         },
         1, 1,
         "its power is not that of the jet computed last, and its spray distance, 12.0 cm, lies beyond the "
         "10.0 cm that jet was computed to"},
        {"a flame burner's file", [] {}, 1, 0,
         "it holds a combustion flame burner, and the jet computed last is a plasma gun's"},
        {"a flame jet, another fuel flow", [&] { torch.DebitCombustible = 25.0; }, 0, 0,
         "its fuel flow is not that of the jet computed last"},
        {"a shorter spray distance", [] { jet::DistanceTir = 0.08; }, 1, 1, kSame},
        {"another injector place and angle",
         [] {
             particles::GeometrieInjection.XInjecteurPoudre += 0.002;
             particles::GeometrieInjection.AlphaPoudre += 5.0;
         },
         1, 1, kSame},
        {"another particle diameter", [] { MateriauCourant.DiametreSaisi *= 2.0; }, 1, 1, kSame},
        {"another particle source and time plots",
         [] {
             particles::ControleTir.SourceParticules = 1;
             particles::ControleTir.CodeFonction1 = 5;
         },
         1, 1, kSame},
        {"reserve texts", [] { jet::ConfigSolveur.TexteReserve1 = "trial 7"; }, 1, 1, kSame},
        // As a plasma computed after the start-up flame was saved: its acceptance sets them anew.
        {"the start-up flame's stoichiometric ratio, reaction enthalpy and mean velocity",
         [] {
             jet::ConfigSolveur.RapportStoechiometrique = 3.42;
             jet::ConfigSolveur.EnthalpieReaction = 47144800.0;
             jet::ConditionsEntree.VitesseFlux1 = 52.09;
         },
         1, 1, kSame},
        {"a plasma jet, another fuel flow", [&] { torch.DebitCombustible = 25.0; }, 1, 1, kSame},
        {"a flame jet, another power", [&] { torch.PuissanceElectrique = 45000.0; }, 0, 0, kSame},
    };
    const particles::BatchLists two{{lists.Guns[0], lists.Guns[1]}, {lists.Powders[0]}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        // Gun 1's jet, computed as the torch window computes it: the file read and accepted, then the
        // march, which keeps what it computed from (the synthetic cube stands for its field).
        fromBase();
        save(lists.Guns[0], row.jetTab);
        ASSERT_TRUE(particles::programTorch().loadConfiguration(lists.Guns[0]).accepted);
        jet::vortrun.results.computedFrom =
            jet::jetSetUp(row.jetTab, 0, jet::ReglagesTorche, jet::ConfigSolveur, jet::ConditionsEntree,
                          jet::GeometrieTuyere, jet::DistanceTir);
        fromBase();
        row.apply();
        save(lists.Guns[1], row.gunTab);

        services.messages.clear();
        const particles::BatchOutcome ended =
            particles::DepartArrivee({.lists = two, .range = {1, 2, 1, 1}, .FichierBatch = "Trials.B05"},
                                     particles::programTorch(), particles::programRuns());
        EXPECT_EQ(ended.runs, 2);
        std::vector<std::string> named;
        if (*row.note) named.push_back("Gun configuration 2 (" + lists.Guns[1] + "): " + row.note);
        EXPECT_EQ(ended.otherJets, named);
        ASSERT_EQ(services.messages.size(), 1u);
        const std::string& box = services.messages[0].prompt;
        EXPECT_EQ(box.find("A batch does not compute") != std::string::npos, !named.empty()) << box;
        if (!named.empty()) {
            EXPECT_NE(box.find(named[0]), std::string::npos) << box;
        }
    }
}

// The closing box of a batch whose second gun file holds another power, whole.
TEST_F(BatchProgramPorts, TheClosingBoxSaysThatAGunFileOfAnotherJetFlewThroughTheJetComputedLast) {
    ASSERT_TRUE(particles::programTorch().loadConfiguration(lists.Guns[0]).accepted);
    jet::vortrun.results.computedFrom =
        jet::jetSetUp(1, 0, jet::ReglagesTorche, jet::ConfigSolveur, jet::ConditionsEntree,
                      jet::GeometrieTuyere, jet::DistanceTir);
    setup::CheminConfigLecture = lists.Guns[0];
    ASSERT_EQ(setup::Lire_Vrai(), "");
    jet::ReglagesTorche.PuissanceElectrique = 45000.0;
    setup::CheminConfigEcriture = lists.Guns[1];
    ASSERT_EQ(setup::Enregistrer_Vrai(1), "");

    const particles::BatchOutcome ended = run();
    EXPECT_EQ(ended.runs, 6);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(
        services.messages[0].prompt,
        "The batch has finished: 6 powder runs made.\r\n\r\n"
        "A batch does not compute the jets of its gun configurations: every powder flew through the jet "
        "computed last. This gun configuration holds another jet set-up, so its coatings were not made in "
        "its own jet:\r\n"
        "Gun configuration 2 (" +
            lists.Guns[1] +
            "): its power is not that of the jet computed last\r\n\r\n"
            "To fly a gun configuration's powders through its own jet, compute that jet in the torch "
            "window, then run its pairs with Single Run.\r\n\r\n"
            "The batch leaves the torch window holding gun configuration 3 (" +
            lists.Guns[2] +
            "), the last it read: Start computing computes that gun's jet, and the next single particle "
            "is that file's, Alumina (Al2O3), 25.0 µm.");
    EXPECT_EQ(services.messages[0].style & 0x70, ui::vbExclamation);
}

// A batch leaves the torch set-up as the gun file it read last sets it, accepted or not, and the
// torch window's next load reads that file again: its closing box names that file and its particle,
// which the next Start computing and single particle then take, whatever material the powder run
// last left current, with that particle's own liquid values, which a gun file does not keep. A file
// that cannot be read changes nothing and is not named: the file the torch window reads again stays
// the one it was, the set-up kept at Return among them.
TEST_F(BatchProgramPorts, TheClosingBoxNamesTheGunFileAndTheParticleTheTorchWindowReadsAgain) {
    // The powders' alumina, whole as the table gives it.
    materials::MaterialsRecordSet table;
    ASSERT_TRUE(table.open(materials::MaterialsRecordSet::defaultPath())) << table.openError();
    ASSERT_TRUE(materials::lireMateriau(table, "Alumina (Al2O3)"));
    const MateriauCourantRecord alumina = MateriauCourant;
    // Gun 3: molybdenum of 5 µm, as the material window gives it, at 45 kW and 12 cm.
    setup::CheminConfigLecture = lists.Guns[2];
    ASSERT_EQ(setup::Lire_Vrai(), "");
    ASSERT_TRUE(materials::lireMateriau(table, "Molybdenum (Mo)"));
    MateriauCourant.DiametreSaisi = 5e-6;
    const MateriauCourantRecord molybdenum = MateriauCourant;
    jet::ReglagesTorche.PuissanceElectrique = 45000.0;
    jet::DistanceTir = 0.12;
    setup::CheminConfigEcriture = lists.Guns[2];
    ASSERT_EQ(setup::Enregistrer_Vrai(1), "");
    InitMateriauDefaut();
    const auto liquid = [](const MateriauCourantRecord& m) {
        return std::tuple{m.CpL, m.LambdaL, m.masseMolaire};
    };
    // The set-up the user left at Return to main: a helium plasma.
    constexpr std::int16_t kHelium = 1;
    ASSERT_EQ(jet::kPlasmaGasItems[kHelium], "He 100%");
    const auto returnWithHelium = [] {
        jet::ReglagesTorche.IndexGazPlasma = kHelium;
        setup::keepSetUpAtReturn({.tab = 1, .flameDistance = 0.1, .plasmaDistance = 0.1, .burner = "4"});
    };
    const auto holding = [this](int i, const std::string& particle) {
        return "The batch leaves the torch window holding gun configuration " + std::to_string(i) + " (" +
               lists.Guns[static_cast<std::size_t>(i - 1)] +
               "), the last it read: Start computing computes that gun's jet, and the next single particle "
               "is that file's, " +
               particle + ".";
    };
    struct Row {
        const char* what;
        particles::BatchRange range;
        std::function<void()> damage;
        int held; // the gun configuration named; 0: none
        const char* particle;
    };
    const Row rows[] = {
        {"all three read, no powder found", {1, 3, 3, 3}, [] {}, 3, "Molybdenum (Mo), 5.0 µm"},
        {"all three read, a powder run made with its own material",
         {1, 3, 1, 1},
         [] {},
         3,
         "Molybdenum (Mo), 5.0 µm"},
        {"the first alone", {1, 1, 1, 1}, [] {}, 1, "Alumina (Al2O3), 25.0 µm"},
        {"the last one damaged",
         {1, 3, 1, 1},
         [this] {
             std::string text;
             ASSERT_TRUE(ui::readWholeFile(lists.Guns[2], text));
             ASSERT_TRUE(ui::saveFileAtomically(lists.Guns[2], text.substr(0, text.size() / 2)));
         },
         2,
         "Alumina (Al2O3), 25.0 µm"},
        {"the damaged one alone, after Return to main", {3, 3, 1, 1}, returnWithHelium, 0, ""},
        {"the last one read, then refused",
         {1, 3, 1, 1},
         [this] {
             setup::CheminConfigLecture = lists.Guns[0];
             ASSERT_EQ(setup::Lire_Vrai(), "");
             jet::ReglagesTorche.PuissanceElectrique = 0.0;
             MateriauCourant.DiametreSaisi = 7.5e-6;
             setup::CheminConfigEcriture = lists.Guns[2];
             ASSERT_EQ(setup::Enregistrer_Vrai(1), "");
         },
         3,
         "Alumina (Al2O3), 7.5 µm"},
        {"none found, after Return to main", {4, 5, 1, 1}, returnWithHelium, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.damage();
        const std::string readAgainBefore = setup::CheminConfigLecture;
        services.messages.clear();
        particles::DepartArrivee({.lists = lists, .range = row.range, .FichierBatch = "Trials.B05"},
                                 particles::programTorch(), particles::programRuns());
        ASSERT_EQ(services.messages.size(), 1u);
        const std::string& box = services.messages[0].prompt;
        const std::string said = "The batch leaves the torch window holding";
        // What the torch window's next load reads again.
        jet::ReglagesTorche.IndexGazPlasma = 0;
        setup::LireConfCourante();
        if (row.held == 0) {
            EXPECT_EQ(box.find(said), std::string::npos) << box;
            EXPECT_EQ(setup::CheminConfigLecture, readAgainBefore);
            EXPECT_EQ(jet::ReglagesTorche.IndexGazPlasma, kHelium);
            continue;
        }
        const std::string expected = "\r\n\r\n" + holding(row.held, row.particle);
        EXPECT_EQ(box.size() >= expected.size() ? box.substr(box.size() - expected.size()) : box, expected);
        EXPECT_EQ(setup::CheminConfigLecture, lists.Guns[static_cast<std::size_t>(row.held - 1)]);
        EXPECT_EQ(materials::shownMaterialName(MateriauCourant) + ", " +
                      ui::Format(MateriauCourant.DiametreSaisi * 1e6, "0.0##") + " µm",
                  row.particle);
        const bool ofMolybdenum = std::string(row.particle).starts_with("Molybdenum");
        EXPECT_EQ(liquid(MateriauCourant), liquid(ofMolybdenum ? molybdenum : alumina));
    }
}

TEST_F(BatchProgramPorts, NoBatchBeforeAJet) {
    jet::vortrun.results = {};
    const particles::BatchOutcome ended = run();
    EXPECT_TRUE(ended.refused);
    EXPECT_EQ(ended.runs, 0);
    EXPECT_FALSE(particles::BatchVars.ModeBatch);
}

// A jet computed from the torch window's defaults, shorter, on the program's records.
struct ComputedJet {
    const char* name;
    bool flame; // the start-up flame; otherwise the default plasma gun in argon surroundings
};

class BatchThroughTheJetComputedLast : public BatchProgramPorts,
                                       public testing::WithParamInterface<ComputedJet> {
  protected:
    BatchThroughTheJetComputedLast() : tabs_(jet::vortrun.torchTab, jet::vortrun.jetKindTab) {}
    ~BatchThroughTheJetComputedLast() override {
        std::tie(jet::vortrun.torchTab, jet::vortrun.jetKindTab) = tabs_;
    }

    // The jet, computed as Start computing computes it, with the powder injector placed past its nozzle
    // or burner and the gun file saved from the set-up.
    void computeTheJet(const std::string& gunFile) {
        jet::Vortrun& v = jet::vortrun;
        v.DonneesDefautJet();
        v.InitDefautsJet();
        setup::TorchWindowValues w = jetrig::defaultPlasmaWindow();
        if (GetParam().flame) {
            w.SSTabFP = 0;
            w.Flame.Fdistance = 10.0;
            jet::ReglagesTorche.TorchePlasma = jet::kFalse;
            setup::TuyereFlamme(ui::CStr(w.Flame.Bruleur));
        } else {
            w.Distance = 5.0;
            w.Plasma.GazSurrounding = "Ar 100%";
            jet::ReglagesTorche.TorchePlasma = jet::kTrue;
            jet::ReglagesTorche.DiametreTuyere = 7.0;
            setup::TuyerePlasma();
        }
        ASSERT_EQ(setup::AcceptationConfig(w).status, setup::AcceptanceStatus::Accepted);
        v.torchTab = w.SSTabFP;
        v.jetKindTab = 0;
        v.CalculJet();
        ASSERT_GT(v.results.NbStations(), 1);

        auto& g = particles::GeometrieInjection;
        g.XInjecteurPoudre =
            std::max(jet::GeometrieTuyere.XENDInterne, jet::GeometrieTuyere.XENDExterne) + 0.004;
        g.YInjecteurPoudre = -0.004;
        g.AlphaPoudre = 45.0;
        g.BetaPoudre = 0.0;
        g.PlacedByUser = true;
        setup::CheminConfigEcriture = gunFile;
        ASSERT_EQ(setup::Enregistrer_Vrai(w.SSTabFP), "");
    }

  private:
    std::pair<std::int16_t, std::int16_t> tabs_;
};

// A batch flies through the jet computed last as it was computed, whatever the acceptance of its gun
// files loads over the set-up (a gun file is accepted as a plasma gun in air: a flame's fuel and
// burner give way to plasma gas tables and a plasma nozzle, argon surroundings to air's tables): the
// gun file of that jet, run with a powder, gives the coating of the same powder run right after the
// computation, row for row. The flights read the jet's own gas tables and nozzle or burner.
TEST_P(BatchThroughTheJetComputedLast, TheComputedGunFilesPairGivesTheCoatingOfTheRunAfterTheComputation) {
    const std::string gun = root.path() + "/computed.G05";
    computeTheJet(gun);
    ASSERT_FALSE(HasFatalFailure());
    const particles::NozzleWall wall = particles::programFlightContext().nozzleWall;
    const double nozzleEnd = jet::GeometrieTuyere.XENDExterne; // m

    const std::string alone = root.path() + "/alone.C05";
    particles::BatchVars.ModeBatch = true;
    const particles::RunOutcome ran = particles::programRuns().runPowder(lists.Powders[0], alone);
    EXPECT_TRUE(ran.error.empty()) << ran.error;
    EXPECT_GT(coating::ReleveDepot.NbDansJet, 0) << "particles reached the substrate";

    const particles::BatchLists one{{gun}, {lists.Powders[0]}};
    const particles::BatchOutcome ended = particles::DepartArrivee(
        {.lists = one, .range = {1, 1, 1, 1}, .FichierBatch = root.path() + "/Trials.B05"},
        particles::programTorch(), particles::programRuns());
    EXPECT_EQ(ended.runs, 1);
    EXPECT_TRUE(ended.failures.empty()) << (ended.failures.empty() ? "" : ended.failures.front());
    std::string expected, batched;
    ASSERT_TRUE(ui::readWholeFile(alone, expected));
    ASSERT_TRUE(ui::readWholeFile(particles::batchCoatingFile("Trials.B05", 1, 1), batched));
    EXPECT_TRUE(batched == expected) << "the coating rows differ";

    // A gun file of the other torch, whose nozzle or burner the jet does not have: the flights meet
    // the jet's own.
    const bool flame = GetParam().flame;
    jet::ReglagesTorche.TorchePlasma = flame ? jet::kTrue : jet::kFalse;
    if (flame) {
        jet::ReglagesTorche.DiametreTuyere = 7.0;
        setup::TuyerePlasma();
    } else {
        setup::TuyereFlamme("4");
    }
    const std::string other = root.path() + "/other.G05";
    setup::CheminConfigEcriture = other;
    ASSERT_EQ(setup::Enregistrer_Vrai(flame ? 1 : 0), "");
    particles::DepartArrivee({.lists = {{other}, {}}, .range = {1, 1, 1, 0}, .FichierBatch = "Trials.B05"},
                             particles::programTorch(), particles::programRuns());
    const particles::FlightContext now = particles::programFlightContext();
    EXPECT_EQ(now.nozzleWall.present, wall.present);
    EXPECT_EQ(now.nozzleWall.xEnd, wall.xEnd);
    EXPECT_EQ(now.nozzleWall.HEX0, wall.HEX0);
    EXPECT_EQ(now.XENDExterne, nozzleEnd);
}

INSTANTIATE_TEST_SUITE_P(Jets, BatchThroughTheJetComputedLast,
                         testing::Values(ComputedJet{"StartUpFlame", true},
                                         ComputedJet{"PlasmaInArgon", false}),
                         [](const testing::TestParamInfo<ComputedJet>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
