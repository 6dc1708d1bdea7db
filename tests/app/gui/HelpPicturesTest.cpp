// Renders the program's windows offscreen into the pictures of the help file. Runs only when
// TORVANE_HELP_PICTURES names the folder to write them into (data/help of the sources):
//   TORVANE_HELP_PICTURES=$PWD/data/help build/test/bin/test_app_gui --gtest_filter='HelpPictures*'
// It goes the program's own way, so that the windows show real values: the start-up, the default
// plasma jet, a single particle (its time plot, its replay, its refined heating), a small powder run
// and its coating; the other windows are pictured on what those left behind.

#include "coating/gui/Coat.h"
#include "coating/gui/FAdvanced.h"
#include "coating/gui/Fiche.h"
#include "coating/gui/Filters.h"
#include "coating/gui/FormeMORE.h"
#include "coating/gui/Generalites.h"
#include "coating/gui/H_Deposee.h"
#include "coating/gui/IHSELECT.h"
#include "coating/gui/Splat.h"
#include "display/ContourSets.h"
#include "display/InjectionPanelHost.h"
#include "display/ResultsWindowRuns.h"
#include "display/gui/Choisirfonc.h"
#include "display/gui/ChoixCouleurs.h"
#include "display/gui/Choixniveau.h"
#include "display/gui/FGereiso.h"
#include "display/gui/Fisov.h"
#include "display/gui/Newtrace.h"
#include "display/gui/Tableau.h"
#include "display/gui/Transverse.h"
#include "heating/SphereChaleur.h"
#include "heating/gui/Results.h"
#include "heating/gui/ThermiquePart.h"
#include "jet/SolverState.h"
#include "materials/gui/Fichmat.h"
#include "particles/RefinedHeating.h"
#include "particles/gui/Avance.h"
#include "particles/gui/BatchSetting.h"
#include "particles/gui/CaractPart.h"
#include "particles/gui/FBeta.h"
#include "particles/gui/FormRalenti.h"
#include "particles/gui/Injection.h"
#include "particles/gui/ResultsWindowParticleRuns.h"
#include "particles/gui/Transfer_models.h"
#include "powder/DescriptionPoudre.h"
#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "powder/ToolState.h"
#include "powder/gui/Granulo.h"
#include "powder/gui/Injecteur.h"
#include "powder/gui/Poudre_Gauss.h"
#include "powder/gui/Poudre_commerciale.h"
#include "powder/gui/Principale.h"
#include "powder/gui/RanDome.h"
#include "powder/gui/VitesseForm.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "setup/gui/CalculGrille.h"
#include "setup/gui/Controles.h"
#include "setup/gui/Fluidess.h"
#include "setup/gui/Geotuyere.h"
#include "setup/gui/Turb.h"
#include "setup/gui/Vortiq80.h"
#include "shell/Files.h"
#include "shell/SeparateurDecimal.h"
#include "shell/gui/Batch.h"
#include "shell/gui/BuilDing.h"
#include "shell/gui/Credits.h"
#include "shell/gui/ImageOrvel.h"
#include "shell/gui/NoComputing.h"
#include "shell/gui/Printer2.h"
#include "shell/gui/TopTorvane.h"
#include "shell/gui/UpDate.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/AtomicFile.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

namespace {

// Runs the event loop where the program yields, lets every wait end soon, and pictures the windows
// that only live while something runs (the run progress, the replay).
class PictureServices : public testsupport::ScriptedServices {
  public:
    void doEvents() override {
        ScriptedServices::doEvents();
        QApplication::processEvents();
        if (onYield) onYield();
    }
    double elapsedSeconds() override { return elapsed += 0.5; }
    std::function<void()> onYield;
};

class HelpPictures : public testing::Test {
  protected:
    void SetUp() override {
        const char* folder = std::getenv("TORVANE_HELP_PICTURES");
        if (!folder || !*folder) GTEST_SKIP() << "TORVANE_HELP_PICTURES names no folder";
        folder_ = QString::fromLocal8Bit(folder);
        ASSERT_TRUE(QDir().mkpath(folder_));
        services.clockStep = 0.5;
        previousRuns_ = display::installResultsWindowRuns(&runs);
        previousPanel_ = display::installInjectionPanel(&panel_);
        previousHeating_ = heating::installSphereChaleur();
        ThermiquePart::followFlights(heating::sphereChaleur());
    }

    void TearDown() override {
        if (folder_.isEmpty()) return;
        for (bool (*unload)() :
             {&H_Deposee::unload, &Coat::unload, &Splat::unload, &Avance::unload, &CaractPart::unload,
              &ThermiquePart::unload, &Newtrace::unload, &Vortiq80::unload, &ImageOrvel::unload})
            unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        RestaureSeparateurs();
        particles::installRefinedHeating(previousHeating_);
        display::installInjectionPanel(previousPanel_);
        display::installResultsWindowRuns(previousRuns_);
    }

    void save(QWidget* window, const char* name) {
        const QString file = QDir(folder_).filePath(QString::fromLatin1(name) + ".png");
        EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
        saved_.insert(name);
    }

    // Pictures the window as it stands, shown for the moment when it was hidden.
    template <class W> void picture() {
        W* window = W::instance();
        const bool wasVisible = window->isVisible();
        if (!wasVisible) window->show();
        QApplication::processEvents();
        save(window, W::staticMetaObject.className());
        if (!wasVisible) window->hide();
    }

    // What the program said so far, for a failure's message.
    std::string messages() const {
        std::string all;
        for (const testsupport::RecordedMessage& m : services.messages)
            all += "\n" + m.title + ": " + m.prompt;
        return all;
    }

    // Pictures a window the first time it is seen on screen while the program runs.
    template <class W> void pictureOnceShown() {
        const char* name = W::staticMetaObject.className();
        if (!saved_.count(name) && W::loaded() && W::instance()->isVisible()) save(W::instance(), name);
    }

    testsupport::TempDataRoot root;
    PictureServices services;
    QString folder_;
    std::set<std::string> saved_;

    particles::ResultsWindowParticleRuns runs;
    int runYields = -1; // yields of the powder run so far; -1 before it

  private:
    particles::gui::InjectionPanel panel_;
    display::ResultsWindowRuns* previousRuns_ = nullptr;
    display::InjectionPanelHost* previousPanel_ = nullptr;
    particles::RefinedHeating* previousHeating_ = nullptr;
};

TEST_F(HelpPictures, EveryWindow) {
    services.onYield = [this] {
        pictureOnceShown<FormRalenti>();
        pictureOnceShown<Transverse>();
        // Pictured, the replay has shown enough: its stop button ends it.
        if (saved_.count("FormRalenti") && saved_.count("Transverse") && FormRalenti::loaded())
            FormRalenti::instance()->Command3->click();
        // A few particles into the powder run, the progress window has something to show.
        if (runYields >= 0 && ++runYields >= 10) pictureOnceShown<Avance>();
    };

    // The start-up ends on the torch window, with the program's defaults. Its waits run the event
    // loop without yielding through the services: a timer pictures the splash and the start-up
    // window while they wait.
    QTimer startupWatch;
    startupWatch.setInterval(1);
    QObject::connect(&startupWatch, &QTimer::timeout, [this] {
        pictureOnceShown<ImageOrvel>();
        pictureOnceShown<TopTorvane>();
    });
    startupWatch.start();
    TopTorvane::instance();
    startupWatch.stop();
    ASSERT_TRUE(Vortiq80::loaded());
    picture<Vortiq80>();
    picture<Geotuyere>();
    picture<Turb>();
    picture<Fluidess>();
    picture<CalculGrille>();
    picture<Controles>();
    picture<Credits>();
    picture<NoComputing>();

    // The default plasma jet.
    Vortiq80::instance()->StartComputing_Click();
    ASSERT_TRUE(Newtrace::loaded());
    Newtrace* results = Newtrace::instance();
    picture<Newtrace>();

    // The single particle: its trajectory, its state on the injection panel, its time plot and
    // its replay.
    runs.TIRER_Click();
    picture<Newtrace>();
    picture<Injection>();
    results->Caract_Click();
    picture<CaractPart>();
    CaractPart::unload();
    runs.R10000_Click();
    picture<FBeta>();
    FBeta::unload();
    picture<Transfer_models>();

    // The contour dialogs, on a set of the jet's temperature.
    results->Niveaux_Click();
    picture<FGereiso>();
    auto& sets = display::ContourSets;
    for (int f = 3; sets.NbIsos == 0 && f <= jet::vortrun.results.NbFonctions(); ++f)
        display::createContourSet(f);
    ASSERT_GT(sets.NbIsos, 0);
    sets.IsoCourante = 1;
    picture<Fisov>();
    picture<Tableau>();
    picture<Choixniveau>();
    sets.ActionChoixFonction = display::kColorMap;
    picture<Choisirfonc>();
    Fisov::dropSet();
    for (bool (*unload)() : {&FGereiso::unload, &Choixniveau::unload, &Choisirfonc::unload})
        unload();
    picture<ChoixCouleurs>();
    ChoixCouleurs::unload();
    if (!saved_.count("Transverse")) picture<Transverse>();
    Transverse::unload();

    // The material window, accepted as the user does before a refined run: the refined heating
    // needs the whole material, its molar mass among the rest.
    picture<Fichmat>();
    Fichmat::instance()->Command1->click();

    // The refined heating of the same particle.
    runs.Refine_Click();
    EXPECT_TRUE(ThermiquePart::loaded()) << messages();
    if (ThermiquePart::loaded()) picture<ThermiquePart>();
    ThermiquePart::unload();
    picture<Results>();
    Results::unload();

    // The powder tool's windows, on a small generated powder.
    powder::SetDefaults();
    powder::DescriptionPoudre.NbParticules = 40;
    powder::GenereTout();
    picture<Granulo>();
    picture<Poudre_Gauss>();
    picture<Poudre_commerciale>();
    picture<VitesseForm>();
    picture<Injecteur>();
    picture<RanDome>();
    for (bool (*unload)() : {&Granulo::unload, &Poudre_Gauss::unload, &Poudre_commerciale::unload,
                             &VitesseForm::unload, &Injecteur::unload, &RanDome::unload})
        unload();

    // The powder run and its coating: the powder saved as the tool saves it, with the injector
    // placement that "Generator (1)" hands over.
    const particles::GeometrieInjectionRecord& g = particles::GeometrieInjection;
    particles::PlacementInjecteur.XInjecteurGenerateur = g.XInjecteurPoudre;
    particles::PlacementInjecteur.YInjecteurGenerateur = g.YInjecteurPoudre;
    particles::PlacementInjecteur.AlphaGenerateur = g.AlphaPoudre;
    particles::GeometrieInjection.BetaTire = g.BetaPoudre;
    const std::string powderFile = SousDossier("Powders") + "/help.P05";
    ASSERT_TRUE(powder::EcrirePoudre(powderFile));
    services.fileAnswers.push_back(powderFile);
    runs.Poudre_Click();
    services.fileAnswers.push_back(SousDossier("Coatings") + "/help.C05");
    runYields = 0;
    runs.TIRER_Click();
    ASSERT_TRUE(Coat::loaded()) << messages();
    picture<Coat>();
    picture<Splat>();
    picture<Generalites>();
    picture<Fiche>();
    picture<IHSELECT>();
    picture<FormeMORE>();
    picture<FAdvanced>();
    picture<Filters>();
    for (bool (*unload)() : {&Generalites::unload, &Fiche::unload, &IHSELECT::unload, &FormeMORE::unload,
                             &FAdvanced::unload, &Filters::unload})
        unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    Coat::instance()->DH_Click();
    ASSERT_TRUE(H_Deposee::loaded()) << messages();
    picture<H_Deposee>();

    // The batch side and the notices.
    picture<Batch>();
    picture<BatchSetting>();
    BatchSetting::unload();
    picture<BuilDing>();
    picture<UpDate>();

    for (const char* name : {"ImageOrvel", "TopTorvane", "Avance", "FormRalenti"})
        EXPECT_TRUE(saved_.count(name)) << name << " was never seen on screen";
}

} // namespace
