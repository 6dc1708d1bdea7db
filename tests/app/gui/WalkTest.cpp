// One walk through the whole program as a user goes from the torch to the coating and a batch,
// offscreen, on a temporary data root, with the program's own windows wired as at start and the
// platform's clock and answers scripted. Each step checks the files it leaves in the data root; the
// walk ends with no window left on screen but the one that quits, no message but those expected,
// and no value that is not a number in a file or a read-out.

#include "app/ProgramWiring.h"
#include "coating/ReleveDepot.h"
#include "coating/RelireDepot.h"
#include "coating/gui/Coat.h"
#include "coating/gui/Generalites.h"
#include "coating/gui/H_Deposee.h"
#include "coating/gui/Splat.h"
#include "display/ResultsWindowRuns.h"
#include "display/gui/Choisirfonc.h"
#include "display/gui/Newtrace.h"
#include "heating/SphereChaleur.h"
#include "heating/gui/ThermiquePart.h"
#include "jet/JetInputs.h"
#include "jet/SolverState.h"
#include "materials/CurrentMaterial.h"
#include "materials/gui/Fichmat.h"
#include "particles/History.h"
#include "particles/gui/BatchSetting.h"
#include "particles/gui/CaractPart.h"
#include "particles/gui/FBeta.h"
#include "particles/gui/Injection.h"
#include "particles/gui/ResultsWindowParticleRuns.h"
#include "powder/DescriptionPoudre.h"
#include "powder/PowderFiles.h"
#include "powder/gui/Granulo.h"
#include "powder/gui/Poudre_Gauss.h"
#include "powder/gui/Principale.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"
#include "setup/GunFile.h"
#include "setup/gui/Vortiq80.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "shell/gui/Batch.h"
#include "shell/gui/BuilDing.h"
#include "shell/gui/ImageOrvel.h"
#include "shell/gui/TopTorvane.h"
#include "support/FiniteResults.h"
#include "support/ModalScript.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/Text.h"
#include "ui/gui/SpinButton.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::ModalScript;

// The platform as the walk's user meets it: the event loop runs where the program yields, and once
// the start-up is past, every notice held for a while ends by itself: the clock moves a millisecond at
// each read. A flight reads it every few steps and yields every hundred reads, as a real one does
// every tenth of a second, not at each (every yield repaints the results window).
class WalkServices : public testsupport::ScriptedServices {
  public:
    bool clockRuns = false;
    void doEvents() override {
        ScriptedServices::doEvents();
        QApplication::processEvents();
    }
    double elapsedSeconds() override { return clockRuns ? elapsed += 0.001 : elapsed; }
};

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A number the program wrote or showed that is not one.
bool holdsNonFinite(const std::string& text) {
    static const std::regex nonFinite(R"((^|[^A-Za-z])(nan|inf|infinity)([^A-Za-z]|$))", std::regex::icase);
    return std::regex_search(text, nonFinite);
}

// A record of the program put back as it was when the walk ends, so that one walk does not start
// where the other left off.
template <class T> class Kept {
  public:
    explicit Kept(T& record) : record_(record), saved_(record) {}
    ~Kept() { record_ = std::move(saved_); }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;

  private:
    T& record_;
    T saved_;
};

struct Gun {
    const char* name;
    int torchTab;                     // the torch window's tab of this kind
    void (*prepare)(Vortiq80* torch); // what the user sets before computing
    const char* stateFile;            // the working file Start computing keeps the configuration in
    void (*moreGas)(Vortiq80* torch); // the second gun of the batch
    const char* moreGasName;          // what the batch's summary says differs in the second gun
    double injectorY;                 // m: where the mouse places the injector, inside the jet
    const char* alpha;                // degrees typed in the panel: the powder stays in the field
    int cone;                         // degrees, the powder's dispersion half-angle set with Beta
    const char* means[2];             // µm, the two Gaussian powders' mean diameters
};

class Walk : public testing::TestWithParam<Gun> {
  protected:
    void SetUp() override { app::installProgramWiring(); }

    void TearDown() override {
        for (bool (*unload)() :
             {&Choisirfonc::unload, &Fichmat::unload, &Principale::unload, &Granulo::unload,
              &Poudre_Gauss::unload, &CaractPart::unload, &FBeta::unload, &H_Deposee::unload,
              &Generalites::unload, &Coat::unload, &Splat::unload, &Newtrace::unload, &BatchSetting::unload,
              &Batch::unload, &Vortiq80::unload, &BuilDing::unload, &ImageOrvel::unload, &TopTorvane::unload})
            unload();
        display::injectionPanel().unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The splash clicked away, then the start-up window's go button: the torch window opens.
    void startUp() {
        ModalScript script;
        script
            .when(
                "splash", [] { return ImageOrvel::loaded() && ImageOrvel::instance()->isVisible(); },
                [] { QTest::mouseClick(ImageOrvel::instance(), Qt::LeftButton); })
            .when(
                "start-up window", [] { return TopTorvane::loaded() && TopTorvane::instance()->isVisible(); },
                [] { TopTorvane::instance()->Command1->click(); });
        TopTorvane::instance();
        script.waitFinished();
        services.clockRuns = true;
        ASSERT_TRUE(Vortiq80::loaded());
        EXPECT_TRUE(Vortiq80::instance()->isVisible());
        EXPECT_TRUE(fs::is_regular_file(FichierTemp("S_Version")));
    }

    // The torch of this walk computed: the torch window gives way to the results window.
    void computeJet() {
        Vortiq80* torch = Vortiq80::instance();
        torch->SSTabFP->setCurrentIndex(GetParam().torchTab);
        GetParam().prepare(torch);
        torch->StartComputing_Click();
        EXPECT_FALSE(torch->isVisible());
        ASSERT_TRUE(Newtrace::loaded());
        EXPECT_TRUE(Newtrace::instance()->isVisible());
        EXPECT_TRUE(fs::is_regular_file(FichierTemp(GetParam().stateFile)));

        const jet::ChampResultats& r = jet::vortrun.results;
        ASSERT_GT(r.NbStations(), 1);
        EXPECT_EQ(testsupport::nonFiniteResults(r), 0);
    }

    // The temperature chosen for the colour map, then the read-out under the pointer on the axis,
    // halfway to the substrate.
    void lookAtTheJet() {
        Newtrace* results = Newtrace::instance();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(results));
        QApplication::processEvents();

        results->ColorMap_Click();
        ASSERT_TRUE(ModalScript::shown<Choisirfonc>());
        QListWidget* functions = Choisirfonc::instance()->Variables;
        const QList<QListWidgetItem*> temperature = functions->findItems("TEMPERATURE", Qt::MatchStartsWith);
        ASSERT_FALSE(temperature.isEmpty());
        temperature.first()->setSelected(true);
        Choisirfonc::instance()->Command1_Click();
        QApplication::processEvents();
        const jet::ChampResultats& r = jet::vortrun.results;
        ASSERT_GT(display::EtatTrace.FonctionCouleur, 0);
        EXPECT_EQ(r.NomFonction[static_cast<std::size_t>(display::EtatTrace.FonctionCouleur)],
                  temperature.first()->text().toStdString());
        results->Tracemollier();

        const display::EtatTraceRecord& e = display::EtatTrace;
        results->Form_MouseMove(0, 0, (e.XMinFenetre + e.XMaxFenetre) / 2.0, 0.0);
        const std::string readOut = results->Label1->text().toStdString();
        EXPECT_FALSE(readOut.empty());
        EXPECT_FALSE(holdsNonFinite(readOut)) << readOut;
    }

    // The walk's material picked in the material window's list and accepted.
    static void chooseTheMaterial() {
        Fichmat* materials = Fichmat::instance();
        const int index = materials->DataComboMateriau->findText(kMaterial, Qt::MatchExactly);
        ASSERT_GE(index, 0) << "no " << kMaterial << " in the delivered materials";
        materials->DataComboMateriau->setCurrentIndex(index);
        emit materials->DataComboMateriau->activated(index);
        materials->Command1->click();
    }

    // From the results window's Particle item: a material picked in the list and accepted.
    void pickMaterial() {
        Newtrace::instance()->Particule->trigger();
        ASSERT_TRUE(ModalScript::shown<Fichmat>());
        chooseTheMaterial();
        EXPECT_FALSE(Fichmat::loaded());
        EXPECT_EQ(MateriauCourant.NomMateriauTexte, kMaterial);
    }

    // The generator's first click asks for the injector, which the mouse places off the axis; the
    // second opens the powder tool. Its load starts from the default material, so the walk's
    // material is picked again there; then two Gaussian powders of kParticles particles of it are
    // made and saved, the second one accepted.
    void makePowders() {
        Newtrace* results = Newtrace::instance();
        results->Generateur->trigger();
        expectedMessages.push_back("Before Place the INJECTOR");
        results->Form_MouseDown(1, 0, kInjectorX, GetParam().injectorY);
        results->Form_MouseUp(1, 0, kInjectorX, GetParam().injectorY);

        const auto gaussian = [](const char* mean) {
            Poudre_Gauss* w = Poudre_Gauss::instance();
            w->Text5->setText(QString::number(kParticles));
            w->Text1->setText(mean);
            w->mnuRetour->trigger();
        };
        ModalScript script;
        script
            .when(
                "Distribution window", [] { return ModalScript::shown<Granulo>(true); },
                [] { Granulo::instance()->Material_Click(); })
            .when(
                "the tool's material window", [] { return ModalScript::shown<Fichmat>(true); },
                [] { chooseTheMaterial(); })
            .when(
                "back from the material window",
                [] { return !Fichmat::loaded() && ModalScript::shown<Granulo>(); },
                [] { Granulo::instance()->Poudre_Click(); })
            .when(
                "first Gaussian powder", [] { return ModalScript::shown<Poudre_Gauss>(true); },
                [&] { gaussian(GetParam().means[0]); })
            .when(
                "Save as the first powder", [] { return ModalScript::shown<Granulo>(); },
                [&] {
                    services.fileAnswers.push_back(powders[0]);
                    Granulo::instance()->SSave_Click();
                })
            .when(
                "back after the first Save as", [] { return ModalScript::shown<Granulo>(); },
                [] { Granulo::instance()->Poudre_Click(); })
            .when(
                "second Gaussian powder", [] { return ModalScript::shown<Poudre_Gauss>(true); },
                [&] { gaussian(GetParam().means[1]); })
            .when(
                "Save as the second powder", [] { return ModalScript::shown<Granulo>(); },
                [&] {
                    services.fileAnswers.push_back(powders[1]);
                    Granulo::instance()->SSave_Click();
                })
            .when(
                "back after the second Save as", [] { return ModalScript::shown<Granulo>(); },
                [] { Granulo::instance()->Accepte_Click(); });
        results->Generateur->trigger();
        script.waitFinished();
        EXPECT_FALSE(Principale::loaded());
        EXPECT_TRUE(results->isVisible());
        EXPECT_EQ(particles::ControleTir.SourceParticules, 3);
        for (const std::string& path : {powders[0], powders[1], FichierTemp("Generator")}) {
            SCOPED_TRACE(path);
            powder::DescriptionPoudreRecord powder;
            ASSERT_EQ(powder::LirePoudre(path, powder), std::nullopt);
            EXPECT_EQ(EntetePoudre.NomMateriau, fixedMaterialName(kMaterial));
            EXPECT_EQ(powder.NbParticules, kParticles);
            expectFinite(powder.Diametres, "diameters");
            expectFinite(powder.Vitesses, "velocities");
        }
    }

    // The injection panel beside the results window: a new alpha typed and entered; then, from the
    // results window's Beta item, the powder's dispersion cone narrowed or widened.
    void editTheInjector() {
        ASSERT_TRUE(ModalScript::shown<Injection>());
        Injection* panel = Injection::instance();
        panel->Text2->setText(GetParam().alpha);
        panel->Text2_KeyPress(13);
        ModalScript script;
        script.when(
            "beta dialog", [] { return ModalScript::shown<FBeta>(true); },
            [] {
                FBeta::instance()->HScroll1->setValue(GetParam().cone);
                QTest::mouseClick(FBeta::instance()->Command1, Qt::LeftButton);
            });
        Newtrace::instance()->Beta->trigger();
        script.waitFinished();
        EXPECT_FALSE(FBeta::loaded());
        EXPECT_EQ(particles::GeometrieInjection.BetaPoudre, GetParam().cone);
        for (QLineEdit* box : {panel->Text1, panel->Text2, panel->Text3, panel->Text4}) {
            if (!box->isVisibleTo(panel)) continue; // the velocity is the powder's own
            const std::string shown = box->text().toStdString();
            EXPECT_FALSE(shown.empty()) << box->objectName().toStdString();
            EXPECT_FALSE(holdsNonFinite(shown)) << shown;
        }
        EXPECT_EQ(panel->Text2->text().toDouble(), std::stod(GetParam().alpha));
    }

    // The powder of kParticles particles flown into the coating file the run asks for; its end opens
    // the coating view in place of the results window.
    void runThePowder() {
        // The user comes back to the results window from the panel: its activation takes the
        // injector the panel changed into the powder's header.
        Newtrace* results = Newtrace::instance();
        results->Form_Activate();
        powder::DescriptionPoudreRecord generated;
        ASSERT_EQ(powder::LirePoudre(FichierTemp("Generator"), generated), std::nullopt);
        EXPECT_EQ(Entete.AngleAlpha, std::stod(GetParam().alpha));
        EXPECT_EQ(Entete.DemiCone, GetParam().cone);

        services.fileAnswers.push_back(coatingFile);
        results->TIRER->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(fs::is_regular_file(coatingFile));
        ASSERT_TRUE(ModalScript::shown<Coat>());
        EXPECT_FALSE(Newtrace::instance()->isVisible());
        EXPECT_EQ(coating::RelireDepot.FichierDepotLu, coatingFile);
        EXPECT_TRUE(coating::RelireDepot.DepotCharge);
        EXPECT_EQ(Entete.NomMateriau, fixedMaterialName(kMaterial));
    }

    // Back in the results window, one particle of the material flown alone from the same injector,
    // and its time plot read halfway through its flight.
    void plotOneParticle() {
        Coat::instance()->End->trigger();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Newtrace* results = Newtrace::instance();
        ASSERT_TRUE(results->isVisible());
        results->Particule->trigger();
        ASSERT_TRUE(ModalScript::shown<Fichmat>());
        Fichmat::instance()->Command1->click();
        EXPECT_FALSE(Fichmat::loaded());
        // The single particle's own injector, typed in the panel where the powder's was placed:
        // its default stands past the nozzle, beyond this walk's short spray distance.
        Injection* panel = Injection::instance();
        panel->Text3->setText(QString::number(kInjectorX));
        panel->Text3_KeyPress(13);
        panel->Text4->setText(QString::number(GetParam().injectorY));
        panel->Text4_KeyPress(13);
        results->TIRER->trigger();
        EXPECT_EQ(particles::ControleTir.TrajectoireValide, 1);
        results->Caract->trigger();
        ASSERT_TRUE(ModalScript::shown<CaractPart>());
        particles::ParticleHistory history;
        std::string error;
        ASSERT_TRUE(particles::readHistory(history, error)) << error;
        ASSERT_GE(history.stepCount(), 2);
        for (const particles::StepQuantities& step : history.Pas)
            expectFinite(std::vector<double>(step.begin() + 1, step.end()), "history step");
        CaractPart* plot = CaractPart::instance();
        const int middle = history.stepCount() / 2;
        plot->Form_MouseMove(0, 0, (history.value(middle, 1) + history.value(middle + 1, 1)) / 2.0, 0.0);
        for (QLabel* label : {plot->Label1, plot->Label2}) {
            const std::string shown = label->text().toStdString();
            EXPECT_FALSE(shown.empty());
            EXPECT_FALSE(holdsNonFinite(shown)) << shown;
        }
        plot->Fin_Click();
        EXPECT_FALSE(ModalScript::shown<CaractPart>());
    }

    // The coating view again: the statistics of its first two Y variables, its mass balance, then
    // the deposited height with its read-out at the middle of the map, and Return to the results
    // window.
    void lookAtTheCoating() {
        Newtrace* results = Newtrace::instance();
        results->Analyse_Click();
        ASSERT_TRUE(ModalScript::shown<Coat>());
        Coat* view = Coat::instance();
        for (int variable = 0; variable < 2; ++variable) {
            if (variable > 0) view->Ynext->trigger();
            for (QLabel* label : {view->moyx, view->sigmax, view->moyY, view->sigmaY}) {
                const std::string shown = label->text().toStdString();
                EXPECT_FALSE(shown.empty()) << label->objectName().toStdString();
                EXPECT_FALSE(holdsNonFinite(shown)) << shown;
            }
        }

        std::vector<std::string> balance;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!ModalScript::shown<Generalites>(true)) return;
            watch.stop();
            Generalites* g = Generalites::instance();
            for (QLabel* label :
                 {g->Label1, g->Label2, g->Label3, g->Label4, g->Label5, g->Label6, g->Label8, g->Label7})
                balance.push_back(label->text().toStdString());
            g->close();
        });
        watch.start();
        view->General->trigger();
        ASSERT_EQ(balance.size(), 8u) << "the mass balance never showed";
        for (const std::string& line : balance) {
            EXPECT_FALSE(holdsNonFinite(line)) << line;
        }

        view->DH->trigger();
        ASSERT_TRUE(ModalScript::shown<H_Deposee>());
        H_Deposee* map = H_Deposee::instance();
        const coating::RelireDepotRecord& d = coating::RelireDepot;
        map->Form_MouseMove(0, 0, (d.CarteXMin + d.CarteXMax) / 2.0, (d.CarteYMin + d.CarteYMax) / 2.0);
        for (QLabel* label : {map->Label1, map->Label2, map->Label3}) {
            const std::string shown = label->text().toStdString();
            EXPECT_FALSE(holdsNonFinite(shown)) << shown;
        }
        map->Fin->trigger();
        EXPECT_FALSE(H_Deposee::loaded());
        EXPECT_TRUE(view->isEnabled());
        view->End->trigger();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Coat::loaded());
        EXPECT_TRUE(results->isVisible());
    }

    // Two gun files saved from the torch window, the walk's gun and the same with more gas; through
    // the chooser, the batch of both guns with both powders, saved and run.
    void runABatch() {
        Newtrace::instance()->Torche->trigger();
        ASSERT_TRUE(ModalScript::shown<Vortiq80>());
        Vortiq80* torch = Vortiq80::instance();
        services.fileAnswers.push_back(guns[0]);
        torch->Enregistrer->trigger();
        GetParam().moreGas(torch);
        services.fileAnswers.push_back(guns[1]);
        torch->Enregistrer->trigger();
        for (const std::string& gun : guns)
            EXPECT_TRUE(fs::is_regular_file(gun)) << gun;

        torch->Return->trigger();
        ASSERT_TRUE(ModalScript::shown<Batch>());
        Batch::instance()->Command2->click();
        ASSERT_TRUE(ModalScript::shown<BatchSetting>());
        BatchSetting* batch = BatchSetting::instance();
        for (const std::string& gun : guns) {
            services.fileAnswers.push_back(gun);
            batch->Command1_Click();
        }
        for (const std::string& powder : powders) {
            services.fileAnswers.push_back(powder);
            batch->Command2_Click();
        }
        services.fileAnswers.push_back(batchFile);
        batch->SaveAs_Click();
        EXPECT_TRUE(fs::is_regular_file(batchFile));
        const std::size_t before = services.messages.size();
        batch->Command6_Click();
        // A pair whose coating holds no particle is named in the batch's summary, with why; when
        // every pair recorded some, the batch says that it has finished.
        std::vector<std::string> empty;
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 2; ++j) {
                const std::string coating = particles::batchCoatingFile("Walk.B05", i, j);
                EXPECT_TRUE(fs::is_regular_file(coating)) << i << " " << j;
                if (fs::is_regular_file(coating) && fs::file_size(coating) == 1272u)
                    empty.push_back("Powder " + std::to_string(j) + " (" + powders[j - 1] +
                                    ") with gun configuration " + std::to_string(i) +
                                    ": no particle recorded: ");
            }
        ASSERT_EQ(services.messages.size(), before + 1);
        const std::string& summary = services.messages.back().prompt;
        if (!empty.empty()) {
            EXPECT_EQ(summary.rfind("The batch ended with " + std::to_string(empty.size()) + " failure", 0),
                      0u)
                << summary;
            for (const std::string& pair : empty)
                EXPECT_NE(summary.find(pair), std::string::npos) << pair;
        } else {
            EXPECT_EQ(summary.rfind("The batch has finished: 4 powder runs made.\r\n\r\n", 0), 0u) << summary;
        }
        // Both guns' powders flew through the walk's jet, which the batch did not compute again: the
        // summary names the gun with more gas, and not the walk's own gun.
        EXPECT_NE(summary.find("\r\nGun configuration 2 (" + guns[1] + "): its " + GetParam().moreGasName +
                               " is not that of the jet computed last\r\n"),
                  std::string::npos)
            << summary;
        EXPECT_EQ(summary.find("Gun configuration 1 ("), std::string::npos) << summary;
        expectedMessages.push_back(summary);
        batch->Command10_Click();
        EXPECT_FALSE(BatchSetting::loaded());
        ASSERT_TRUE(ModalScript::shown<Batch>());
    }

    // From the chooser, the torch window again: it holds what the batch's box says, the gun
    // configuration the batch read last on its torch's tab, and the particle named; its Return
    // brings the chooser back.
    void openTheTorchAfterTheBatch() {
        const std::string summary = expectedMessages.back();
        Batch::instance()->Command1->click();
        ASSERT_TRUE(ModalScript::shown<Vortiq80>());
        Vortiq80* torch = Vortiq80::instance();
        EXPECT_EQ(torch->SSTabFP->currentIndex(), GetParam().torchTab);
        const std::string particle = materials::shownMaterialName(MateriauCourant) + ", " +
                                     ui::Format(MateriauCourant.DiametreSaisi * 1e6, "0.0##") + " µm";
        EXPECT_NE(summary.find("The batch leaves the torch window holding gun configuration 2 (" + guns[1] +
                               "), the last it read: Start computing computes that gun's jet, and the next "
                               "single particle is that file's, " +
                               particle + "."),
                  std::string::npos)
            << summary;
        torch->Return->trigger();
        ASSERT_TRUE(ModalScript::shown<Batch>());
    }

    // The chooser's End ends the program: by then it is the only window on screen.
    void quit() {
        std::vector<std::string> onScreen;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != Batch::instance())
                onScreen.push_back(w->objectName().toStdString() + " \"" + w->windowTitle().toStdString() +
                                   "\"");
        EXPECT_TRUE(onScreen.empty()) << testing::PrintToString(onScreen);
        Batch::instance()->Command3->click();
        EXPECT_EQ(services.endProgramCalls, 1);
    }

    // Every text file in the data root, and every coating, holds numbers only.
    void expectOnlyNumbersWritten() {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root.path())) {
            if (!entry.is_regular_file()) continue;
            const std::string path = entry.path().string();
            const std::string extension = entry.path().extension().string();
            if (extension == ".C05") {
                coating::RelireDepotRecord read;
                coating::ReleveDepotRecord rows;
                read.FichierDepotLu = path;
                const coating::CoatingRead result = coating::LireFichierDepot(read, rows);
                EXPECT_NE(result.outcome, coating::ReadOutcome::Refused) << path << ": " << result.message;
            } else if (extension == ".P05" || path == FichierTemp("Generator") ||
                       path == particles::historyPath()) {
                continue; // read and checked by the step that wrote them
            } else {
                EXPECT_FALSE(holdsNonFinite(readText(path))) << path;
            }
        }
    }

    static void expectFinite(const std::vector<double>& values, const char* what) {
        int notFinite = 0;
        for (double v : values)
            notFinite += !std::isfinite(v);
        EXPECT_EQ(notFinite, 0) << what;
    }

    static constexpr const char* kMaterial = "Nickel (Ni)";
    static constexpr double kInjectorX = 0.005; // m, downstream of the exit
    // The walk checks the wiring from the torch to the coating and the batch, not the flights' physics
    // (the validation tests check that): a few particles each way, enough for a map of several splats.
    static constexpr int kParticles = 12;

    testsupport::TempDataRoot root;
    WalkServices services;
    Kept<display::EtatTraceRecord> etatTrace_{display::EtatTrace};
    Kept<display::FieldValuesRecord> champAffichage_{display::FieldValues};
    Kept<particles::ControleTirRecord> controleTir_{particles::ControleTir};
    Kept<particles::OptionsTirRecord> optionsTir_{particles::OptionsTir};
    Kept<particles::BatchVarsRecord> batchVars_{particles::BatchVars};
    Kept<particles::GeometrieInjectionRecord> geometrieInjection_{particles::GeometrieInjection};
    Kept<particles::PlacementInjecteurRecord> placementInjecteur_{particles::PlacementInjecteur};
    Kept<particles::EtatParticuleRecord> etatParticule_{particles::EtatParticule};
    Kept<MateriauCourantRecord> materiau_{MateriauCourant};
    Kept<EnteteMateriauxRecord> entete_{Entete};
    Kept<powder::DescriptionPoudreRecord> poudre_{powder::DescriptionPoudre};
    Kept<coating::RelireDepotRecord> relireDepot_{coating::RelireDepot};
    Kept<coating::ReleveDepotRecord> releveDepot_{coating::ReleveDepot};
    Kept<jet::ReglagesTorcheRecord> reglagesTorche_{jet::ReglagesTorche};
    Kept<double> distanceTir_{jet::DistanceTir};
    Kept<std::string> cheminConfigLecture_{setup::CheminConfigLecture};
    Kept<jet::ChampResultats> resultats_{jet::vortrun.results};
    std::vector<std::string> expectedMessages;
    const std::string powders[2] = {SousDossier("Powders") + "/Gauss 40.P05",
                                    SousDossier("Powders") + "/Gauss 30.P05"};
    const std::string guns[2] = {SousDossier("GunConfig") + "/Walk.G05",
                                 SousDossier("GunConfig") + "/Walk more gas.G05"};
    const std::string coatingFile = SousDossier("Coatings") + "/Walk.C05";
    const std::string batchFile = SousDossier("Batch") + "/Walk.B05";
};

TEST_P(Walk, FromTheTorchToTheCoatingAndABatch) {
    startUp();
    ASSERT_FALSE(HasFatalFailure());
    computeJet();
    ASSERT_FALSE(HasFatalFailure());
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"the results window", [this] { lookAtTheJet(); }},
        {"the material window", [this] { pickMaterial(); }},
        {"the powder generator", [this] { makePowders(); }},
        {"the injection panel", [this] { editTheInjector(); }},
        {"the powder run", [this] { runThePowder(); }},
        {"the time plot", [this] { plotOneParticle(); }},
        {"the coating view", [this] { lookAtTheCoating(); }},
        {"the batch", [this] { runABatch(); }},
        {"the torch window after the batch", [this] { openTheTorchAfterTheBatch(); }},
        {"the quit", [this] { quit(); }},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        ASSERT_FALSE(HasFatalFailure());
    }
    expectOnlyNumbersWritten();
    std::vector<std::string> prompts;
    for (const testsupport::RecordedMessage& m : services.messages)
        prompts.push_back(m.prompt);
    EXPECT_EQ(prompts, expectedMessages);
}

INSTANTIATE_TEST_SUITE_P(
    Guns, Walk,
    testing::Values(Gun{"PlasmaGun", 1, [](Vortiq80*) {}, "TRV_Plasma",
                        [](Vortiq80* torch) { torch->SpinButton1->setValue(50); }, "gas flow", -0.006, "5", -15,
                        {"40", "30"}},
                    // A particle flies 10000 steps of 0.1 µs at most, about 5 cm in the
                    // slow flame: its substrate at the nearest spray distance. The flame melts
                    // only fine powders, and a map needs more than one splat.
                    Gun{"FlameBurner", 0, [](Vortiq80* torch) { torch->SpinButton8->setValue(5); },
                        "TRV_Flamme", [](Vortiq80* torch) { torch->SpinButton7->setValue(12); }, "fuel flow",
                        -0.001, "0", -15, {"20", "15"}}),
    [](const testing::TestParamInfo<Gun>& info) { return std::string(info.param.name); });

} // namespace
