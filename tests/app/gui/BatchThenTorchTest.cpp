// A batch run from the batch window, then the torch window opened from the chooser, as a user goes:
// the batch's closing box says which gun configuration the torch window then holds and which
// particle flies next, and the torch window shows them so. The program's own windows and batch ports
// run over a uniform synthetic jet put in the results cube.

#include "app/ProgramWiring.h"
#include "jet/JetInputs.h"
#include "jet/SolverState.h"
#include "materials/CurrentMaterial.h"
#include "particles/gui/BatchSetting.h"
#include "powder/DescriptionPoudre.h"
#include "powder/PowderFiles.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "setup/GunFile.h"
#include "setup/gui/Vortiq80.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "shell/gui/Batch.h"
#include "support/ModalScript.h"
#include "support/PowderRunFile.h"
#include "support/ScriptedServices.h"
#include "support/TorchTabsShown.h"
#include "support/TempDataRoot.h"
#include "support/UniformCube.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"
#include "ui/Text.h"
#include "ui/gui/SpinButton.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using testsupport::ModalScript;
using testsupport::tabsShown;

// A particle as the closing box names it.
std::string particleOf(const MateriauCourantRecord& m) {
    return materials::shownMaterialName(m) + ", " + ui::Format(m.DiametreSaisi * 1e6, "0.0##") + " µm";
}

class BatchThenTorch : public testing::Test {
  protected:
    BatchThenTorch()
        : saved_(jet::ReglagesTorche, jet::ConfigSolveur, jet::ConditionsEntree, jet::GeometrieTuyere,
                 jet::FrontieresSegments, jet::DistanceTir, setup::CheminConfigLecture, jet::TablesGaz,
                 jet::vortrun.results, particles::ControleTir, particles::OptionsTir, particles::BatchVars,
                 particles::GeometrieInjection, MateriauCourant, Entete, display::EtatTrace) {
        app::installProgramWiring();
        setup::CheminConfigLecture.clear();
        jet::ReglagesTorche = {};
        InitMateriauDefaut();
        MateriauCourant.Tinitiale = 300.0;
        MateriauCourant.DiametreSaisi = 25e-6;
        // The jet computed last, through which the batch's powders fly.
        jet::vortrun.results = cube_.r;
        jet::TablesGaz = cube_.tables;
        writePowder(powder);
        torch = Vortiq80::instance();
        torch->Show();
    }
    ~BatchThenTorch() override {
        BatchSetting::unload();
        Batch::unload();
        Vortiq80::unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::tie(jet::ReglagesTorche, jet::ConfigSolveur, jet::ConditionsEntree, jet::GeometrieTuyere,
                 jet::FrontieresSegments, jet::DistanceTir, setup::CheminConfigLecture, jet::TablesGaz,
                 jet::vortrun.results, particles::ControleTir, particles::OptionsTir, particles::BatchVars,
                 particles::GeometrieInjection, MateriauCourant, Entete, display::EtatTrace) = saved_;
    }

    // Two particles of the current material (alumina), along the axis.
    static void writePowder(const std::string& path) {
        ASSERT_TRUE(ui::saveFileAtomically(path, testsupport::twoParticlesOnTheAxisFile(MateriauCourant)));
    }

    // From the torch window: Return to main, the chooser's batch, the guns and the powder added and
    // saved, Batch Run, MAIN, and the chooser's torch window. The closing box's text.
    std::string runTheBatchThenOpenTheTorch(const std::vector<std::string>& guns) {
        torch->Return->trigger();
        EXPECT_TRUE(ModalScript::shown<Batch>());
        Batch::instance()->Command2->click();
        EXPECT_TRUE(ModalScript::shown<BatchSetting>());
        BatchSetting* batch = BatchSetting::instance();
        for (const std::string& gun : guns) {
            services.fileAnswers.push_back(gun);
            batch->Command1_Click();
        }
        services.fileAnswers.push_back(powder);
        batch->Command2_Click();
        services.fileAnswers.push_back(SousDossier("Batch") + "/Trials " + std::to_string(++batches_) +
                                       ".B05");
        batch->SaveAs_Click();
        services.messages.clear();
        batch->Command6_Click();
        EXPECT_EQ(services.messages.size(), 1u);
        const std::string box = services.messages.empty() ? std::string() : services.messages.back().prompt;
        batch->Command10_Click();
        EXPECT_TRUE(ModalScript::shown<Batch>());
        Batch::instance()->Command1->click();
        EXPECT_TRUE(ModalScript::shown<Vortiq80>());
        torch = Vortiq80::instance();
        return box;
    }

    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    const std::string powder = SousDossier("Powders") + "/alumina.P05";
    Vortiq80* torch = nullptr;

  private:
    int batches_ = 0; // each batch in a file of its own
    uniformcube::UniformCube cube_{uniformcube::Settings{}};
    std::tuple<jet::ReglagesTorcheRecord, jet::ConfigSolveurRecord, jet::ConditionsEntreeRecord,
               jet::GeometrieTuyereRecord, jet::FrontieresSegmentsRecord, double, std::string,
               jet::TablesGazRecord, jet::ChampResultats, particles::ControleTirRecord,
               particles::OptionsTirRecord, particles::BatchVarsRecord, particles::GeometrieInjectionRecord,
               MateriauCourantRecord, EnteteMateriauxRecord, display::EtatTraceRecord>
        saved_;
};

// A gun file saved on the flame tab with molybdenum of 5 µm, run with an alumina powder: the box
// names the file and its particle, and the torch window then shows the file as Open shows it, on
// the flame tab, with that particle current.
TEST_F(BatchThenTorch, TheTorchWindowHoldsTheGunFileAndTheParticleTheBoxNames) {
    const std::string gun = SousDossier("GunConfig") + "/molybdenum flame.G05";
    torch->SSTabFP->setCurrentIndex(0);
    torch->SpinButton8->setValue(20);
    MateriauCourant.NomMateriauTexte = "Molybdenum (Mo)";
    MateriauCourant.NomMateriau = fixedMaterialName(MateriauCourant.NomMateriauTexte);
    MateriauCourant.DiametreSaisi = 5e-6;
    services.fileAnswers = {gun};
    torch->Enregistrer->trigger();
    services.fileAnswers = {gun};
    torch->LLire->trigger();
    ASSERT_TRUE(services.messages.empty()) << services.messages[0].prompt;
    const std::vector<std::string> opened = tabsShown(torch);
    ASSERT_EQ(opened[0], "0");
    InitMateriauDefaut();

    const std::string box = runTheBatchThenOpenTheTorch({gun});
    const std::string holding = "The batch leaves the torch window holding gun configuration 1 (" + gun +
                                "), the last it read: Start computing computes that gun's jet, and the next "
                                "single particle is that file's, Molybdenum (Mo), 5.0 µm.";
    EXPECT_NE(box.find(holding), std::string::npos) << box;
    EXPECT_EQ(tabsShown(torch), opened);
    EXPECT_EQ(torch->torchWindowValues().SSTabFP, 0) << "Start computing computes the flame";
    EXPECT_EQ(particleOf(MateriauCourant), "Molybdenum (Mo), 5.0 µm");
}

// A gun file that cannot be read is not the one the torch window reads again: after a batch of only
// such a file, the torch window shows the set-up the user left at Return; after one whose last file
// is such a file, the one read before it, which the box names.
TEST_F(BatchThenTorch, AGunFileThatCannotBeReadLeavesTheTorchWindowAsItWas) {
    const std::string good = SousDossier("GunConfig") + "/argon.G05";
    const std::string damaged = SousDossier("GunConfig") + "/damaged.G05";
    ASSERT_TRUE(ui::saveFileAtomically(damaged, std::string(" 1 x\r\n")));
    torch->GazPlasma->setCurrentIndex(0);
    services.fileAnswers = {good};
    torch->Enregistrer->trigger();
    ASSERT_EQ(torch->GazPlasma->currentText(), "Ar 100%");

    struct Row {
        const char* what;
        std::vector<std::string> guns;
        const char* gas;   // the plasma gas the torch window then shows
        const char* named; // the gun configuration the box names; "" none
    };
    const Row rows[] = {
        {"the damaged file alone", {damaged}, "He 100%", ""},
        {"the damaged file last", {good, damaged}, "Ar 100%", "gun configuration 1 ("},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The set-up the user leaves at Return: a helium plasma.
        torch->SSTabFP->setCurrentIndex(1);
        torch->GazPlasma->setCurrentIndex(1);
        ASSERT_EQ(torch->GazPlasma->currentText(), "He 100%");
        const std::string box = runTheBatchThenOpenTheTorch(row.guns);
        ASSERT_NE(box.find("damaged.G05"), std::string::npos) << box;
        const std::size_t holding = box.find("The batch leaves the torch window holding ");
        if (*row.named)
            EXPECT_NE(box.find(std::string("holding ") + row.named + good + ")"), std::string::npos) << box;
        else
            EXPECT_EQ(holding, std::string::npos) << box;
        EXPECT_EQ(torch->SSTabFP->currentIndex(), 1);
        EXPECT_EQ(torch->GazPlasma->currentText(), row.gas);
        BatchSetting::unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
