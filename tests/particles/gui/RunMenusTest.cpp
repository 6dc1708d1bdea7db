// The results window's INJECTOR, POWDERS and * RUN * items and its Enter key on a small jet: a
// Normal Run of the single particle drawn on the field, the cycle of the particle sources, the
// powder generator's two clicks into the powder tool and back, a powder run that records nothing,
// the step-by-step and slow runs, the refined run's task file, and the field the window shows on
// coming back from the coating view.

#include "NewtraceRunRig.h"

#include "particles/History.h"
#include "particles/gui/CaractPart.h"
#include "particles/gui/Injection.h"

#include "display/ContourSets.h"
#include "display/CouleurEchelle.h"
#include "display/InjectionPanelHost.h"
#include "display/ResultsWindow.h"
#include "display/gui/FGereiso.h"
#include "materials/gui/Fichmat.h"
#include "powder/gui/Granulo.h"
#include "powder/gui/Principale.h"
#include "records/DisplayState.h"
#include "records/RunControl.h"
#include "shell/Files.h"
#include "shell/gui/BuilDing.h"
#include "support/ModalScript.h"
#include "support/Pictures.h"
#include "support/UnreadableFile.h"
#include "ui/AtomicFile.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/Chart.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>

namespace {

using testsupport::ModalScript;

class RunMenus : public runrig::NewtraceRun {
  protected:
    void TearDown() override {
        for (bool (*unload)() : {&Fichmat::unload, &BuilDing::unload, &Principale::unload, &Granulo::unload})
            unload();
        NewtraceRun::TearDown();
    }

    // A powder of two particles run into earlier.C05, its coating looked at and left: the last coating.
    void runAnEarlierCoating() {
        writePowder({30e-6, 35e-6});
        choosePowder();
        showAndDraw();
        const std::string earlier = root.path() + "/earlier.C05";
        services.fileAnswers.push_back(earlier);
        window->TIRER->trigger();
        ASSERT_TRUE(Coat::loaded());
        ASSERT_EQ(coating::RelireDepot.FichierDepotLu, earlier);
        Coat::instance()->End->trigger();
    }

    // The check-marked source items, by name.
    std::string checkedSources() const {
        std::string t;
        for (QAction* a : {window->Particule, window->Generateur, window->Poudre, window->DernierFichier})
            if (a->isChecked()) t += a->objectName().toStdString() + " ";
        return t;
    }

    // Pixels of the plot that the run changed into a colour of the temperature ramp.
    static int rampPixels(const QImage& before, const QImage& after) {
        std::set<QRgb> ramp;
        for (std::int16_t k = 1; k <= display::kColourScaleSteps; ++k) {
            const std::int32_t c = display::CouleurEchelle(k);
            ramp.insert(qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
        }
        int n = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x) {
                const QRgb p = after.pixel(x, y) | 0xFF000000;
                if (p != (before.pixel(x, y) | 0xFF000000) && ramp.contains(p)) ++n;
            }
        return n;
    }

    particles::ControleTirRecord& c = particles::ControleTir;
    particles::OptionsTirRecord& o = particles::OptionsTir;
};

TEST_F(RunMenus, ANormalRunOfTheSingleParticleDrawsItsTrajectoryInTheRampColours) {
    showAndDraw();
    const QImage before = window->plot->image().copy();
    window->TIRER->trigger();

    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(c.TrajectoireValide, 1);
    EXPECT_GE(particles::EtatParticule.NbPas, 2);
    EXPECT_EQ(particles::EtatParticule.DiametreParticule, 30e-6);
    EXPECT_GT(rampPixels(before, window->plot->image()), 20);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(Avance::loaded());
    window->grab().save(testsupport::picturePath(QStringLiteral("newtrace-trajectory.png")));
}

// A single particle's flight of more than a second lets the windows answer: the progress window
// comes with its stop alone and the results window waits, disabled. Its stop ends the flight where
// it is, with the trajectory so far. The stop a stopped powder run left set neither stops the flight
// nor is lost.
TEST_F(RunMenus, ALongSingleFlightAnswersMeanwhileAndStopsWhenAsked) {
    // A fine particle flies a couple of hundred steps, on a clock that moves a quarter of a second a
    // read a long flight.
    MateriauCourant.DiametreSaisi = 0.3e-6;
    services.tick = 0.25;
    showAndDraw();
    c.ArretTraitement = 1.0;
    services.messageAnswers = {ui::vbYes};
    bool answered = false, resultsWaited = false, stopAlone = false;
    std::int32_t stepsAtStop = 0;
    std::function<void()> whileFlying = [&] {
        if (particles::EtatParticule.NbPas == 0 || !Avance::loaded()) {
            QTimer::singleShot(0, whileFlying);
            return;
        }
        answered = true;
        resultsWaited = !window->isEnabled();
        Avance* a = Avance::instance();
        stopAlone = a->StopTraite->isVisible() && !a->Command1->isVisible() && !a->Command2->isVisible() &&
                    !a->Continue->isVisible();
        stepsAtStop = particles::EtatParticule.NbPas;
        QTest::mouseClick(a->StopTraite, Qt::LeftButton);
    };
    QTimer::singleShot(0, whileFlying);
    window->TIRER->trigger();

    EXPECT_TRUE(answered);
    EXPECT_TRUE(resultsWaited);
    EXPECT_TRUE(stopAlone);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, " Stop the particle's flight ?");
    EXPECT_EQ(particles::EtatParticule.NbPas, stepsAtStop) << "the flight ends at the stop";
    EXPECT_LT(particles::EtatParticule.PosX, kSprayDistance / 2.0);
    EXPECT_EQ(c.TrajectoireValide, 1);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(Avance::loaded());
    EXPECT_EQ(c.ArretTraitement, 1.0);
}

// Enter flies the chosen source while no trajectory is stored.
TEST_F(RunMenus, EnterWithoutAStoredTrajectoryRunsTheSingleParticle) {
    showAndDraw();
    const QImage before = window->plot->image().copy();
    window->Form_KeyPress(13);
    EXPECT_EQ(c.TrajectoireValide, 1);
    EXPECT_GT(rampPixels(before, window->plot->image()), 20);
}

// A powder source that holds no powder file a run can read says why, from "File from generator"
// and from "Last file" alike, and the single particle stays the source.
TEST_F(RunMenus, APowderSourceThatHoldsNoPowderFileSaysWhy) {
    showAndDraw();
    const std::string folder = root.path() + "/folder.P05", pipe = root.path() + "/pipe.P05",
                      locked = root.path() + "/locked.P05", damaged = root.path() + "/damaged.P05";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    writePowder({20e-6});
    std::filesystem::copy_file(powderPath, locked);
    testsupport::takeAwayPermissions(locked);
    std::ofstream(damaged) << "not a powder";
    const struct {
        const std::string& path;
        const char* why;
    } cases[] = {
        {folder, " is a folder, not a file."},
        {pipe, " is a named pipe, not a file."},
        {locked, " cannot be opened for reading: permission denied."},
        {damaged, " is not a powder file"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path);
        for (QAction* item : {window->Poudre, window->DernierFichier}) {
            services.messages.clear();
            if (item == window->Poudre) services.fileAnswers.push_back(k.path);
            std::optional<testsupport::NoFileOverride> asAUser;
            if (&k.path == &locked) asAUser.emplace();
            item->trigger();
            asAUser.reset();
            ASSERT_EQ(services.messages.size(), 1u);
            const std::string& said = services.messages[0].prompt;
            EXPECT_NE(said.find(k.path + k.why), std::string::npos) << said;
            EXPECT_NE(said.find("The single particle is the source of the runs again."), std::string::npos);
            EXPECT_EQ(c.SourceParticules, 1);
            EXPECT_FALSE(o.TirPoudre);
        }
    }
}

TEST_F(RunMenus, TheParticleSourcesCycleAndFallBackToTheSingleParticle) {
    showAndDraw();
    // Last right after start-up: no powder file yet.
    window->DernierFichier->trigger();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "No powder file has been used yet: choose one with \"Generator "
                                           "(1)\" or \"File from generator (2)\".");
    EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_EQ(c.SourceParticules, 1);
    EXPECT_FALSE(o.TirPoudre);
    EXPECT_EQ(checkedSources(), "Particule ");

    // File from generator: Cancel, a file that is not there, then a powder file.
    services.fileAnswers.push_back(std::nullopt);
    window->Poudre->trigger();
    ASSERT_EQ(services.fileRequests.size(), 1u);
    EXPECT_EQ(services.fileRequests[0].title, " Open Powder File ");
    EXPECT_EQ(services.fileRequests[0].startFolder, SousDossier("Powders"));
    EXPECT_EQ(services.fileRequests[0].filter, FiltreFichiers("Powder Files", "P"));
    EXPECT_FALSE(services.fileRequests[0].save);
    EXPECT_EQ(c.SourceParticules, 1);
    EXPECT_FALSE(o.TirPoudre);
    EXPECT_EQ(services.messages.size(), 1u);

    const std::string gone = root.path() + "/gone.P05";
    services.fileAnswers.push_back(gone);
    window->Poudre->trigger();
    ASSERT_EQ(services.messages.size(), 2u);
    const std::string goneSaid = "The file " + gone +
                                 " cannot be opened for reading: it does not exist.\r\nThe single particle "
                                 "is the source of the runs again.";
    EXPECT_EQ(services.messages[1].prompt, goneSaid);
    EXPECT_EQ(services.messages[1].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_EQ(c.SourceParticules, 1);
    EXPECT_FALSE(o.TirPoudre);
    // Last then names the file that has gone.
    window->DernierFichier->trigger();
    ASSERT_EQ(services.messages.size(), 3u);
    EXPECT_EQ(services.messages[2].prompt, goneSaid);
    EXPECT_EQ(services.messages[2].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_EQ(c.SourceParticules, 1);
    EXPECT_FALSE(o.TirPoudre);
    services.messages.pop_back();

    writePowder({20e-6});
    c.TrajectoireValide = 1;
    services.fileAnswers.push_back(powderPath);
    window->Poudre->trigger();
    EXPECT_EQ(c.SourceParticules, 2);
    EXPECT_TRUE(o.TirPoudre);
    EXPECT_EQ(o.FichierPoudre, powderPath);
    EXPECT_EQ(c.TrajectoireValide, 0);
    EXPECT_EQ(checkedSources(), "Poudre ");

    // Last finds that file.
    window->DernierFichier->trigger();
    EXPECT_EQ(c.SourceParticules, 4);
    EXPECT_TRUE(o.TirPoudre);
    EXPECT_EQ(checkedSources(), "DernierFichier ");
    EXPECT_EQ(services.messages.size(), 2u);

    // Particle: the material window, for the single particle.
    window->Particule->trigger();
    EXPECT_EQ(c.SourceParticules, 1);
    EXPECT_FALSE(o.TirPoudre);
    EXPECT_EQ(MateriauCourant.OrigineFichmat, 1);
    ASSERT_TRUE(Fichmat::loaded());
    EXPECT_TRUE(Fichmat::instance()->isVisible());
    EXPECT_EQ(checkedSources(), "Particule ");
}

// The caption names the single particle's material and diameter as soon as either changes, not at
// the next flight: the material window's load makes the default alumina current, its Accept another
// material and diameter, its next load the default alumina again and its next Accept a diameter
// typed and not left.
TEST_F(RunMenus, TheCaptionFollowsTheCurrentMaterialAndDiameter) {
    showAndDraw();
    const auto names = [this](const std::string& material, const char* diameter) {
        const QString caption = window->windowTitle();
        const bool whole =
            caption.startsWith("Diameter=") &&
            caption.endsWith(QString::fromStdString("PARTICULE  " + fixedMaterialName(material) + diameter));
        return whole ? testing::AssertionSuccess() : testing::AssertionFailure() << caption.toStdString();
    };
    window->MarqueMenu();
    EXPECT_TRUE(names("Alumina", "   30.0  µ"));

    window->Particule->trigger();
    ASSERT_TRUE(Fichmat::loaded());
    Fichmat* materials = Fichmat::instance();
    EXPECT_TRUE(names("Alumina (Al2O3)", "   25.0  µ"));

    const int molybdenum = materials->DataComboMateriau->findText("Molybdenum (Mo)");
    ASSERT_GE(molybdenum, 0);
    materials->DataComboMateriau->setCurrentIndex(molybdenum);
    emit materials->DataComboMateriau->activated(molybdenum);
    EXPECT_TRUE(names("Molybdenum (Mo)", "   25.0  µ"));
    materials->Text2->setText("5");
    materials->Text2_LostFocus();
    EXPECT_TRUE(names("Molybdenum (Mo)", "   5.0  µ"));
    materials->grab().save(testsupport::picturePath(QStringLiteral("material-molybdenum.png")));
    materials->Command1->click();
    EXPECT_FALSE(Fichmat::loaded());
    EXPECT_TRUE(names("Molybdenum (Mo)", "   5.0  µ"));

    window->Particule->trigger();
    ASSERT_TRUE(Fichmat::loaded());
    materials = Fichmat::instance();
    EXPECT_TRUE(names("Alumina (Al2O3)", "   25.0  µ"));
    materials->Text2->setText("40");
    materials->Text2->setModified(true);
    materials->Command1->click();
    EXPECT_FALSE(Fichmat::loaded());
    EXPECT_TRUE(names("Alumina (Al2O3)", "   40.0  µ"));
    EXPECT_TRUE(services.messages.empty());
    window->grab().save(testsupport::picturePath(QStringLiteral("newtrace-after-material.png")));
}

// First click: the injector is to be placed, the other source and run items hidden meanwhile.
// Second click: the powder tool opens on the placement, and its Accept gives the window back.
TEST_F(RunMenus, GeneratorTakesTwoClicksAndThePowderToolGivesTheWindowBack) {
    showAndDraw();
    window->Generateur->trigger();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "Before Place the INJECTOR");
    EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbInformation);
    EXPECT_EQ(c.SourceParticules, 3);
    EXPECT_TRUE(c.MarqueGenerateur);
    EXPECT_EQ(o.FichierPoudre, FichierTemp("Generator"));
    EXPECT_EQ(display::EtatTrace.ModeInjecteur, 1);
    EXPECT_EQ(window->Label5->text(), "* Injector *");
    EXPECT_TRUE(particles::PlacementInjecteur.InjecteurModifie);
    for (QAction* a : {window->Particule, window->TirNouP, window->Poudre, window->DernierFichier})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();

    // The injector as the mouse placed it.
    auto& g = particles::GeometrieInjection;
    g.XInjecteurPoudre = 0.01;
    g.YInjecteurPoudre = -0.005;
    g.AlphaPoudre = 30.0;
    g.BetaPoudre = -15.0;

    bool hiddenMeanwhile = false;
    ModalScript script;
    script.when(
        "Distribution window", [] { return ModalScript::shown<Granulo>(true); },
        [&] {
            hiddenMeanwhile = !window->isVisible();
            Granulo::instance()->Accepte_Click();
        });
    window->Generateur->trigger();
    script.waitFinished();

    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(Principale::loaded());
    EXPECT_FALSE(c.MarqueGenerateur);
    EXPECT_TRUE(o.TirPoudre);
    EXPECT_EQ(c.SourceParticules, 3);
    EXPECT_EQ(checkedSources(), "Generateur ");
    for (QAction* a : {window->Particule, window->TirNouP, window->Poudre, window->DernierFichier})
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
    const auto& p = particles::PlacementInjecteur;
    EXPECT_EQ(p.XInjecteurGenerateur, 0.01);
    EXPECT_EQ(p.YInjecteurGenerateur, -0.005);
    EXPECT_EQ(p.AlphaGenerateur, 30.0);
    EXPECT_EQ(g.BetaTire, -15.0);
    EXPECT_FALSE(p.InjecteurModifie);
    EXPECT_TRUE(FichierExiste(FichierTemp("Generator")));
}

// A powder's injector typed on the panel, as a user does right after the powder tool gave the
// window back (no run's results on display), is the one the Normal Run flies: the powder file's
// header and the coating's hold it.
TEST_F(RunMenus, APowdersInjectorTypedOnThePanelIsTheOneTheRunFlies) {
    writePowder({30e-6, 35e-6});
    choosePowder();
    showAndDraw();
    display::EtatTrace.TirAffiche = false;
    particles::PlacementInjecteur.InjecteurModifie = false;
    Injection* panel = Injection::instance();
    const auto type = [](QLineEdit* box, const char* text) {
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(text));
        QTest::keyClick(box, Qt::Key_Return);
    };
    type(panel->Text2, "20");
    type(panel->Text4, "-0.001");

    services.fileAnswers.push_back(coatingPath);
    window->TIRER->trigger();

    const auto header = [](const std::string& path) {
        std::optional<ui::BinaryReader> r = ui::BinaryReader::open(path, 1 << 20);
        EXPECT_TRUE(r.has_value()) << path;
        return r ? readEnteteMateriaux(*r) : EnteteMateriauxRecord{};
    };
    for (const std::string& path : {powderPath, coatingPath}) {
        const EnteteMateriauxRecord e = header(path);
        EXPECT_EQ(e.AngleAlpha, 20.0) << path;
        EXPECT_EQ(e.YSortieInjecteur, -0.001) << path;
        EXPECT_EQ(e.XSortieInjecteur, 0.005) << path;
    }
    // Boxes merely left as they were mark no new placement.
    particles::PlacementInjecteur.InjecteurModifie = false;
    panel->Text2_LostFocus();
    EXPECT_FALSE(particles::PlacementInjecteur.InjecteurModifie);
}

// A powder run whose coating holds no row says why in one box, and the coating view, which would
// only find the coating empty, stays closed: here the substrate stands beyond the computed jet. While
// the box is up, the panel and the plot show the powder's injector, not the single particle's.
TEST_F(RunMenus, APowderRunThatRecordsNothingSaysWhyInOneBox) {
    jet::DistanceTir = 0.5;
    writePowder({30e-6, 35e-6});
    choosePowder();
    particles::gui::InjectionPanel panelHost;
    display::InjectionPanelHost* previousPanel = display::installInjectionPanel(&panelHost);
    Injection* panel = Injection::instance();
    showAndDraw();
    const auto& g = particles::GeometrieInjection;
    // The panel's alpha, X and Y and the injector drawn, as the box is shown and once it is answered.
    const auto injectorShown = [&] {
        return panel->Text2->text().toStdString() + " " + panel->Text3->text().toStdString() + " " +
               panel->Text4->text().toStdString() + " | " + std::to_string(g.AlphaInjection) + " " +
               std::to_string(g.XInjecteur) + " " + std::to_string(g.YInjecteur);
    };
    std::string whileBoxUp;
    services.whileMessageShown = [&](const testsupport::RecordedMessage&) { whileBoxUp = injectorShown(); };
    services.fileAnswers.push_back(coatingPath);
    window->TIRER->trigger();
    QApplication::processEvents();

    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(
        services.messages[0].prompt,
        "No particle was recorded in the coating run.C05: the jet computed last ends at 40.0 cm, short of "
        "the substrate at 50.0 cm (the spray distance): no particle can reach it.\r\n 2 of the 2 particles "
        "left the computed field before the substrate.\r\nThose not recorded are counted as treated and out "
        "of the jet, and the coating file holds no row of them.");
    // The powder's injector: alpha 0 at (0.005, 0); the single particle's is alpha 10 at (0.005, -0.004).
    EXPECT_EQ(whileBoxUp, "000.00 0.0050 0.0000 | 0.000000 0.005000 0.000000");
    EXPECT_EQ(injectorShown(), whileBoxUp);
    EXPECT_FALSE(Coat::loaded());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    Injection::unload();
    display::installInjectionPanel(previousPanel);
}

// A powder whose material does not know a value every flight needs is refused by each run item
// before the coating file is asked for: there is no coating to name.
TEST_F(RunMenus, APowderThatCannotFlyIsRefusedBeforeItsCoatingFileIsAskedFor) {
    powderMaterial.Lfusion = 0.0;
    writePowder({30e-6, 35e-6});
    showAndDraw();
    for (QAction* item : {window->TIRER, window->Pas_a_Pas, window->Refine}) {
        SCOPED_TRACE(item->objectName().toStdString());
        choosePowder();
        services.messages.clear();
        services.fileRequests.clear();
        item->trigger();
        QApplication::processEvents();

        EXPECT_TRUE(services.fileRequests.empty());
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(
            services.messages[0].prompt,
            "The powder's material, Alumina, cannot fly: the latent heat of melting is not known (0) in "
            "the powder file. Give it in the material window and generate the powder again, then run "
            "it.");
        EXPECT_EQ(services.messages[0].title, "Powder Material");
        EXPECT_FALSE(FichierExiste(coatingPath));
        EXPECT_TRUE(window->isEnabled());
        EXPECT_FALSE(Avance::loaded());
    }
    std::filesystem::remove(CheminAppli() + "Tache.txt");
}

// With a data folder the program may not write in, the coating view at the end of a powder run
// opens the coating that run wrote elsewhere, under its own name, not the earlier one that the last
// coating's file still names; that file and the particle's history, which cannot be written, are
// each said once.
TEST_F(RunMenus, APowderRunWhoseDataFolderCannotBeWrittenShowsItsOwnCoating) {
    runAnEarlierCoating();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Coat::loaded());
    const std::string earlier = root.path() + "/earlier.C05";

    const std::string marker = FichierTemp("ou-est_il");
    const std::string version = std::filesystem::path(marker).parent_path().string();
    const std::string out = root.path() + "/out";
    std::filesystem::create_directory(out);
    std::filesystem::permissions(root.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(out, std::filesystem::perms::all);
    const std::string ownCoating = out + "/ro_run.C05";
    services.messages.clear();
    services.fileAnswers.push_back(ownCoating);
    ::chmod(version.c_str(), 0555);
    {
        const testsupport::NoFileOverride asAUser;
        window->TIRER->trigger();
        QApplication::processEvents();
    }
    ::chmod(version.c_str(), 0755);

    ASSERT_TRUE(Coat::loaded());
    Coat* view = Coat::instance();
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(coating::RelireDepot.FichierDepotLu, ownCoating);
    EXPECT_NE(view->windowTitle().toStdString().find("FILE: ro_run.C05"), std::string::npos)
        << view->windowTitle().toStdString();
    EXPECT_EQ(coating::ReleveDepot.NbDansJet, 2);
    std::vector<std::string> said;
    for (const auto& m : services.messages)
        said.push_back(m.prompt);
    EXPECT_EQ(
        said,
        (std::vector<std::string>{
            "Cannot write " + marker +
                ": the coating ro_run.C05 is not kept as the last coating for the program's next start.",
            "Cannot write " + particles::historyPath() + ": the particle's history is not kept."}));
    std::string kept;
    ASSERT_TRUE(ui::readWholeFile(marker, kept));
    EXPECT_EQ(kept, earlier + "\r\n") << "the folder keeps the earlier name";
    view->grab().save(testsupport::picturePath(QStringLiteral("Coat-own-coating.png")));

    // Back to the results window and to the view again ("Coating Look"): the same coating.
    view->End->trigger();
    window->Analyse->trigger();
    ASSERT_TRUE(Coat::loaded());
    EXPECT_EQ(coating::RelireDepot.FichierDepotLu, ownCoating);
}

// A powder run whose coating file something else removes before the coating view is shown, after
// an earlier run's coating was looked at: the view says that the run's coating cannot be opened, and
// shows no other coating in its place.
TEST_F(RunMenus, APowderRunWhoseCoatingIsRemovedBeforeTheViewSaysSoAndShowsNoOther) {
    runAnEarlierCoating();
    ASSERT_FALSE(HasFatalFailure());

    struct Case {
        const char* when;
        const char* name;
        std::function<bool()> now;
    };
    const Case cases[] = {
        {"when the run gives the results window back", "back.C05",
         [&] { return window->isVisible() && window->isEnabled() && !Avance::loaded(); }},
        {"when the results window makes way for the view", "way.C05",
         [&] { return !window->isVisible() && !Coat::loaded(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        ASSERT_FALSE(Coat::loaded());
        const std::string own = root.path() + "/" + c.name;
        services.messages.clear();
        services.fileAnswers.push_back(own);
        bool removed = false;
        std::function<void()> removeWhen = [&] {
            if (!FichierExiste(own) || !c.now()) {
                QTimer::singleShot(0, removeWhen);
                return;
            }
            removed = std::filesystem::remove(own);
        };
        QTimer::singleShot(0, removeWhen);
        window->TIRER->trigger();
        QApplication::processEvents();

        ASSERT_TRUE(removed);
        ASSERT_TRUE(Coat::loaded());
        Coat* view = Coat::instance();
        EXPECT_TRUE(view->isVisible());
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt,
                  std::string(c.name) + ": The file cannot be opened for reading: it does not exist.");
        EXPECT_EQ(services.messages[0].title, "Coating Read");
        EXPECT_EQ(view->windowTitle().toStdString(), "Coating View");
        EXPECT_FALSE(coating::RelireDepot.DepotCharge);
        EXPECT_FALSE(view->Printe->isEnabled());
        EXPECT_TRUE(view->Picture1->isVisibleTo(view));
        view->grab().save(testsupport::picturePath(QStringLiteral("Coat-run-coating-removed.png")));
        view->End->trigger();
    }
}

// Draw > Contours, the contour list closed by its close box rather than its OK, then Coating Look
// and the view's Return: the results window shows the contour sets, without the legend or "Hide
// Legend", as its mode says, and Redraw draws nothing else.
TEST_F(RunMenus, TheContourListClosedByItsCloseBoxLeavesTheContourSetsDrawnAfterTheCoatingView) {
    runAnEarlierCoating();
    ASSERT_FALSE(HasFatalFailure());
    auto& e = display::EtatTrace;
    ASSERT_TRUE(display::createContourSet(jet::kFunctionTemperature));
    display::ContourSets.IsoValide[1] = true;
    ASSERT_NE(e.FonctionCouleur, 0);
    if (!e.LegendeVisible) window->Legende->trigger();
    ASSERT_TRUE(window->Picture1->isVisible());
    const QImage colourMap = window->plot->image();

    window->Niveaux->trigger();
    ASSERT_TRUE(FGereiso::loaded());
    FGereiso::instance()->close();
    QApplication::processEvents();
    EXPECT_FALSE(FGereiso::loaded());
    window->Analyse->trigger();
    ASSERT_TRUE(Coat::loaded());
    Coat::instance()->End->trigger();
    QApplication::processEvents();

    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(e.FonctionCouleur, 0);
    EXPECT_EQ(e.TitreTrace, "Contour Lines  ");
    EXPECT_FALSE(window->Picture1->isVisible());
    EXPECT_FALSE(window->Legende->isVisible());
    const QImage shown = window->plot->image();
    EXPECT_FALSE(shown == colourMap);
    window->grab().save(testsupport::picturePath(QStringLiteral("Newtrace-contour-list-closed.png")));
    window->Redraw->trigger();
    EXPECT_TRUE(window->plot->image() == shown) << "Redraw draws what was shown";
}

// "Stop on case" in a step-by-step powder run makes the particle being inspected the single
// particle, with its own injection: its velocity, its angles drawn in the powder's cone and the
// powder's injector, not those the single particle had before the run nor the powder's nominal ones
// that the closing redraw shows.
TEST_F(RunMenus, StopOnCaseMakesTheInspectedParticleTheSingleOneWithItsOwnInjection) {
    writePowder({30e-6, 35e-6}, 10.0);
    choosePowder();
    showAndDraw();
    const auto& g = particles::GeometrieInjection;
    services.messageAnswers = {ui::vbYes}; // " End of treatment ?"
    double alpha = 0.0, beta = 0.0;        // degrees, of the particle inspected
    ModalScript script;
    script.when(
        "the first particle's time plot", [] { return ModalScript::shown<CaractPart>(true); },
        [&] {
            alpha = g.AlphaInjection;
            beta = g.BetaInjection;
            CaractPart::instance()->Analyseducas->trigger();
        });
    services.fileAnswers.push_back(coatingPath);
    window->Pas_a_Pas->trigger();
    script.waitFinished();

    // Dispersed: neither the powder's alpha 0 nor its half cone 10.
    EXPECT_NE(alpha, 0.0);
    EXPECT_NE(beta, 10.0);
    EXPECT_EQ(c.NbTraitees, 1.0);
    EXPECT_FALSE(o.TirPoudre);
    EXPECT_EQ(MateriauCourant.DiametreSaisi, 30e-6);
    EXPECT_EQ(g.AlphaParticule, alpha);
    EXPECT_EQ(g.BetaParticule, beta);
    EXPECT_EQ(g.XInjecteurParticule, 0.005);
    EXPECT_EQ(g.YInjecteurParticule, 0.0);
    EXPECT_EQ(g.VitesseInjection, 60.0);
}

TEST_F(RunMenus, GeneratorClickedOnceThenParticleStartsAgainFromAFirstClick) {
    showAndDraw();
    window->Generateur->trigger();
    window->Particule->trigger();
    EXPECT_EQ(c.SourceParticules, 1);
    window->Generateur->trigger();
    EXPECT_EQ(services.messages.size(), 2u) << "a first click again: no powder tool";
    EXPECT_FALSE(Principale::loaded());
}

TEST_F(RunMenus, AlphaEntersTheInjectorModeAndDropsTheStoredTrajectory) {
    showAndDraw();
    window->TIRER->trigger();
    ASSERT_EQ(c.TrajectoireValide, 1);
    display::EtatTrace.ModeSuivi = 1;
    window->Injecteur->trigger();
    EXPECT_EQ(display::EtatTrace.ModeInjecteur, 1);
    EXPECT_EQ(display::EtatTrace.ModeSuivi, 0);
    EXPECT_EQ(window->Label5->text(), "* Injector *");
    EXPECT_EQ(c.TrajectoireValide, 0);
    EXPECT_FALSE(window->Ralenti->isEnabled());
}

// A single particle that never enters the jet says so and shows nothing of the particle flown
// before it: no trajectory drawn or stored, no history to replay or plot, no tracking, no replay
// after Step by step Run. The earlier particle's history and trace files stay as they were.
TEST_F(RunMenus, ASingleParticleThatNeverEntersTheJetSaysSoAndShowsNoEarlierTrajectory) {
    showAndDraw();
    const QImage before = window->plot->image().copy();
    window->TIRER->trigger();
    ASSERT_EQ(c.TrajectoireValide, 1);
    const std::string history = FichierTemp("FTTCARACT");
    std::string earlierHistory;
    ASSERT_TRUE(ui::readWholeFile(history, earlierHistory));
    ASSERT_TRUE(window->Ralenti->isEnabled());

    // Far below the jet, thrown away from it.
    auto& g = particles::GeometrieInjection;
    g.YInjecteurParticule = -0.5;
    g.AlphaParticule = -90.0;
    for (QAction* run : {window->TIRER, window->Pas_a_Pas}) {
        SCOPED_TRACE(run->objectName().toStdString());
        services.messages.clear();
        c.DelaiRejeu = -1.0;
        run->trigger();
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt.rfind("The particle never enters the jet", 0), 0u)
            << services.messages[0].prompt;
        EXPECT_EQ(c.TrajectoireValide, 0);
        EXPECT_TRUE(particles::EtatParticule.TrajY.empty());
        std::string historyAfter;
        EXPECT_TRUE(ui::readWholeFile(history, historyAfter));
        EXPECT_EQ(historyAfter, earlierHistory) << "the earlier particle's history is kept";
        EXPECT_TRUE(FichierExiste(CheminAppli() + "GazParticule.txt")) << "the earlier particle's trace";
        EXPECT_FALSE(window->Ralenti->isEnabled());
        EXPECT_FALSE(window->Caract->isEnabled());
        EXPECT_EQ(c.DelaiRejeu, -1.0) << "no replay";
        EXPECT_EQ(rampPixels(before, window->plot->image()), 0) << "the earlier trajectory is gone";
    }
    window->grab().save(QString::fromStdString(root.path() + "/newtrace-no-trajectory.png"));
}

// A click on the trajectory shows the particle's step under "Looking :" and freezes the cross-hair
// there; the next flight, whether it enters the jet or not, clears both.
TEST_F(RunMenus, ANewFlightClearsTheStepAClickShowedAndFreesTheCrossHair) {
    particles::gui::InjectionPanel panelHost;
    display::InjectionPanelHost* previousPanel = display::installInjectionPanel(&panelHost);
    Injection* panel = Injection::instance();
    showAndDraw();
    const auto& e = display::EtatTrace;
    // A click on the middle step of the trajectory that lies inside the window.
    const auto clickOnTheTrajectory = [&] {
        particles::ParticleHistory h;
        std::string error;
        ASSERT_TRUE(particles::readHistory(h, error)) << error;
        std::vector<std::pair<double, double>> inside;
        for (std::int32_t k = 2; k < h.stepCount(); ++k)
            if (display::insideForPress(h.value(k, 2), h.value(k, 3)))
                inside.emplace_back(h.value(k, 2), h.value(k, 3));
        ASSERT_FALSE(inside.empty());
        const auto [x, y] = inside[inside.size() / 2];
        window->Form_MouseMove(0, 0, x, y);
        window->Form_MouseDown(1, 0, x, y);
        ASSERT_FALSE(panel->Label12->text().isEmpty());
        ASSERT_TRUE(e.ProfilFige);
        ASSERT_TRUE(window->plot->overlayLine(window->Line1).visible);
    };
    const auto expectCleared = [&] {
        EXPECT_TRUE(panel->Label12->text().isEmpty());
        EXPECT_TRUE(panel->Label19->text().isEmpty());
        EXPECT_EQ(panel->TFR->rowCount(), 0);
        EXPECT_FALSE(e.ProfilFige);
        EXPECT_FALSE(window->plot->overlayLine(window->Line1).visible);
        EXPECT_FALSE(window->plot->overlayLine(window->Line2).visible);
        EXPECT_FALSE(window->Label1->isVisible());
    };

    window->TIRER->trigger();
    ASSERT_EQ(c.TrajectoireValide, 1);
    clickOnTheTrajectory();
    window->TIRER->trigger();
    ASSERT_EQ(c.TrajectoireValide, 1);
    {
        SCOPED_TRACE("a new flight");
        expectCleared();
    }

    clickOnTheTrajectory();
    auto& g = particles::GeometrieInjection;
    g.YInjecteurParticule = -0.5;
    g.AlphaParticule = -90.0;
    window->TIRER->trigger();
    ASSERT_EQ(c.TrajectoireValide, 0);
    {
        SCOPED_TRACE("a particle that never enters the jet");
        expectCleared();
    }
    Injection::unload();
    display::installInjectionPanel(previousPanel);
}

// The Slow Run items and the step-by-step run of the single particle, which flies it first.
TEST_F(RunMenus, SlowRunItemsSetTheReplayAndStepByStepRunFliesTheParticleFirst) {
    struct Item {
        QAction* Newtrace::*action;
        double delay;
        bool stepByStep;
    };
    const Item items[] = {
        {&Newtrace::R10000, 0.0, false},
        {&Newtrace::R1000, 50.0, false},
        {&Newtrace::R100, 250.0, false},
        {&Newtrace::PasaPas, 50.0, true},
    };
    showAndDraw();
    // Each item starts the replay of the stored flight; the replay panel's close ends it, as
    // often as it starts.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [this] {
        if (c.RejeuEnCours) c.ArretRejeu = true;
    });
    closer.start(20);
    for (const Item& item : items) {
        SCOPED_TRACE((window->*item.action)->objectName().toStdString());
        c.RejeuPasAPas = !item.stepByStep;
        c.RejeuEnCours = false;
        o.ChauffageRaffine = true;
        (window->*item.action)->trigger();
        EXPECT_EQ(c.DelaiRejeu, item.delay);
        EXPECT_EQ(c.RejeuPasAPas, item.stepByStep);
        EXPECT_FALSE(c.RejeuEnCours) << "the replay has ended";
        EXPECT_EQ(o.ChauffageRaffine, item.stepByStep) << "Step by step leaves the refined mode";
    }

    c.RejeuPasAPas = false;
    o.PasAPasPoudre = true;
    window->Pas_a_Pas->trigger();
    EXPECT_EQ(c.TrajectoireValide, 1);
    EXPECT_FALSE(o.PasAPasPoudre);
    EXPECT_FALSE(o.ChauffageRaffine);
    EXPECT_TRUE(c.RejeuPasAPas);
    EXPECT_EQ(c.DelaiRejeu, 50.0);
}

// The refined run's handler leaves an empty task file beside the program for a powder, closed at
// once, so that it may be opened again while another holds it.
TEST_F(RunMenus, RefineLeavesAnEmptyTaskFileClosedAndRuns) {
    showAndDraw();
    EXPECT_TRUE(window->Refine->isEnabled());
    const std::string taskFile = CheminAppli() + "Tache.txt";
    std::filesystem::remove(taskFile);
    writePowder({20e-6});
    choosePowder();
    runs.Refine_Click();
    EXPECT_TRUE(o.ChauffageRaffine);
    ASSERT_TRUE(FichierExiste(taskFile));
    EXPECT_EQ(std::filesystem::file_size(taskFile), 0u);
    ASSERT_EQ(services.fileRequests.size(), 1u) << "the powder run asked for its coating file";

    std::ofstream held(taskFile, std::ios::app);
    runs.Refine_Click();
    EXPECT_TRUE(FichierExiste(taskFile));
    EXPECT_EQ(services.fileRequests.size(), 2u);
    held.close();
    std::filesystem::remove(taskFile);

    // The single particle: the notice shows while it flies and goes with the run.
    o.TirPoudre = false;
    runs.Refine_Click();
    EXPECT_EQ(c.TrajectoireValide, 1);
    EXPECT_FALSE(BuilDing::loaded());
}

} // namespace
