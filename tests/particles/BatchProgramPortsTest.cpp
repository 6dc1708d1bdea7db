// The batch loop through the program's own ports: gun files read and accepted on the program's
// records, powder runs on them, over a uniform synthetic jet put in the program's results cube.

#include "coating/ReleveDepot.h"
#include "jet/GasTables.h"
#include "jet/JetInputs.h"
#include "jet/SolverState.h"
#include "particles/Batch.h"
#include "powder/DescriptionPoudre.h"
#include "powder/PowderFiles.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "setup/GunFile.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "support/UniformCube.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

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
        EnteteMateriauxRecord e;
        const MateriauCourantRecord& m = MateriauCourant;
        e.NomMateriau = m.NomMateriau;
        e.Rho = m.Rho;
        e.CpS = m.CpS;
        e.Tinitiale = 300.0;
        e.Tfusion = m.Tfusion;
        e.Lfusion = m.Lfusion;
        e.Lebulition = m.Lebulition;
        e.LambdaS = m.LambdaS;
        e.NbParticules = 2;
        e.TamisMin = 10.0;
        e.TamisMax = 90.0;
        e.DiamInjecteur = 1.5;
        e.DebitGaz = 5.0;
        e.Graine = 7.0;
        e.XSortieInjecteur = 0.005;
        e.MassePoudre = 1e-12;
        ui::BinaryWriter w;
        writeEnteteMateriaux(w, e);
        for (double d : {2e-5, 4e-5}) {
            w.writeDouble(d);
            w.writeDouble(100.0);
        }
        w.writeBytes(powder::powderFileBytes(powder::DescriptionPoudreRecord{}));
        ASSERT_TRUE(ui::saveFileAtomically(path, w.bytes()));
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
    EXPECT_EQ(services.messages[0].prompt, "The batch has finished: 6 powder runs made.");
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
    EXPECT_EQ(services.messages[0].prompt, "The batch has finished: 6 powder runs made.");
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

TEST_F(BatchProgramPorts, NoBatchBeforeAJet) {
    jet::vortrun.results = {};
    const particles::BatchOutcome ended = run();
    EXPECT_TRUE(ended.refused);
    EXPECT_EQ(ended.runs, 0);
    EXPECT_FALSE(particles::BatchVars.ModeBatch);
}

} // namespace
