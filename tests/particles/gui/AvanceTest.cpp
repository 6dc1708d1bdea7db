// The progress window on its own and steering powder runs on the results window: pause, fast run,
// step by step, stop, the close box and the window's going in the middle of a pause, batch mode.

#include "NewtraceRunRig.h"

#include "particles/gui/Avance.h"
#include "particles/gui/NewtraceRunHost.h"
#include "records/RunControl.h"
#include "shell/Files.h"
#include "support/ModalScript.h"
#include "support/Pictures.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using testsupport::ModalScript;

// The results window's run host, with the test pressing the progress window's buttons as each
// particle ends and answering the time plots of step mode.
struct SteeredHost : particles::gui::NewtraceRunHost {
    std::function<void(int)> afterParticle;
    std::function<void(int)> timePlot;
    std::vector<int> timePlots; // the particles whose time plots were shown
    int particle = 0;
    void progressValue(int i) override {
        NewtraceRunHost::progressValue(i);
        particle = i;
        if (afterParticle) afterParticle(i);
    }
    void showTimePlot() override {
        timePlots.push_back(particle);
        if (timePlot) timePlot(particle);
    }
};

class ProgressWindow : public runrig::NewtraceRun {
  protected:
    void SetUp() override {
        NewtraceRun::SetUp();
        previous_ = particles::installRunHost(&host);
    }
    void TearDown() override {
        particles::installRunHost(previous_);
        NewtraceRun::TearDown();
    }

    static Avance* avance() { return Avance::instance(); }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // A look at the window, for the eye; nothing depends on it.
    static void keepPicture(const char* name) {
        avance()->grab().save(testsupport::picturePath(QStringLiteral("%1.png").arg(QLatin1String(name))));
    }

    // A powder run from the results window's Normal Run, into the coating file of the rig, which
    // replaces the one of an earlier run.
    void run() {
        services.fileAnswers.push_back(coatingPath);
        if (FichierExiste(coatingPath)) services.messageAnswers.push_front(ui::vbYes);
        window->TIRER->trigger();
    }

    SteeredHost host;
    const std::vector<double> kSix = {20e-6, 25e-6, 30e-6, 35e-6, 40e-6, 45e-6};

  private:
    particles::RunHost* previous_ = nullptr;
};

TEST_F(ProgressWindow, PauseFastRunAndStepByStepSteerTheRunUntilStopOnCase) {
    writePowder(kSix);
    choosePowder();
    showAndDraw();
    auto& c = particles::ControleTir;
    QString pausedCaption;
    ModalScript script;
    script.when(
        "the run held", [] { return Avance::PauseTraitement(); },
        [&] {
            pausedCaption = avance()->windowTitle();
            click(avance()->Continue);
        });
    host.afterParticle = [&](int i) {
        Avance* a = avance();
        switch (i) {
        case 1:
            EXPECT_EQ(a->windowTitle(), " NORMAL RUN ");
            EXPECT_EQ(a->Progress->maximum(), 6);
            keepPicture("avance-normal");
            click(a->Continue);
            // Released by the script's second click: the run goes on with particle 2.
            EXPECT_FALSE(Avance::PauseTraitement());
            break;
        case 2:
            // No second run starts inside this one.
            runs.TIRER_Click();
            EXPECT_EQ(services.fileRequests.size(), 1u);
            EXPECT_EQ(c.NbTraitees, 2.0);
            EXPECT_EQ(a->Label1->text(), " 1");
            click(a->Command2);
            // The switch waits for the end of the particle.
            EXPECT_TRUE(c.TirNormal);
            break;
        case 3:
            EXPECT_FALSE(c.TirNormal);
            EXPECT_TRUE(a->StopTraite->isHidden());
            EXPECT_TRUE(a->Command1->isHidden());
            EXPECT_TRUE(a->Continue->isHidden());
            EXPECT_EQ(a->Command2->text(), "Return to Normal Run");
            keepPicture("avance-fast");
            click(a->Command2);
            break;
        case 4:
            EXPECT_TRUE(c.TirNormal);
            EXPECT_FALSE(a->StopTraite->isHidden());
            EXPECT_EQ(a->Command2->text(), "Fast Run");
            click(a->Command1);
            EXPECT_EQ(a->windowTitle(), " NORMAL RUN    Step by Step ");
            break;
        default:
            break;
        }
    };
    // "Next" on particle 4, "Stop on case" on particle 5; the results window is activated again as
    // soon as the run yields after it.
    host.timePlot = [&](int i) {
        if (i != 5) return;
        c.ArretSurCas = true;
        QTimer::singleShot(0, window, [this] { window->Form_Activate(); });
    };
    run();

    EXPECT_TRUE(script.finished());
    EXPECT_EQ(pausedCaption, " PAUSE ");
    EXPECT_EQ(host.timePlots, (std::vector<int>{4, 5}));
    EXPECT_EQ(c.NbTraitees, 5.0);
    EXPECT_EQ(c.ArretTraitement, 1.0);
    EXPECT_FALSE(Avance::loaded());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(FichierExiste(coatingPath));
    // The inspected particle became the single particle, flown once the powder run was over.
    EXPECT_FALSE(particles::OptionsTir.TirPoudre);
    EXPECT_EQ(MateriauCourant.DiametreSaisi, kSix[4]);
    EXPECT_FALSE(c.ArretSurCas);
    EXPECT_EQ(particles::EtatParticule.DiametreParticule, kSix[4]);
    EXPECT_GE(particles::EtatParticule.NbPas, 2);
    EXPECT_EQ(c.TrajectoireValide, 1);
}

TEST_F(ProgressWindow, StopAnsweredNoOnlyReleasesThePauseAndYesStopsAfterTheParticle) {
    writePowder(kSix);
    choosePowder();
    showAndDraw();
    auto& c = particles::ControleTir;
    services.messageAnswers = {ui::vbNo, ui::vbYes};
    ModalScript script;
    script.when(
        "the run held", [] { return Avance::PauseTraitement(); }, [&] { click(avance()->StopTraite); });
    host.afterParticle = [&](int i) {
        if (i == 1) {
            click(avance()->Continue);
            EXPECT_FALSE(Avance::PauseTraitement());
            EXPECT_EQ(c.ArretTraitement, 0.0);
        }
        if (i == 2) click(avance()->StopTraite);
    };
    run();

    EXPECT_TRUE(script.finished());
    ASSERT_EQ(services.messages.size(), 2u);
    for (const auto& m : services.messages) {
        EXPECT_EQ(m.prompt, " End of treatment ?");
        EXPECT_EQ(m.style, ui::vbYesNo | ui::vbExclamation);
        EXPECT_EQ(m.title, "STOP");
    }
    EXPECT_EQ(c.NbTraitees, 2.0);
    EXPECT_EQ(c.ArretTraitement, 1.0);
    EXPECT_FALSE(Avance::loaded());
}

// A held run whose window is closed by its close box, or unloaded, goes on to its end; the close
// box only hides the window, which goes on showing the run.
TEST_F(ProgressWindow, ClosingOrUnloadingTheWindowDuringAPauseReleasesTheRun) {
    struct Case {
        const char* name;
        std::function<void()> leave;
        bool loadedAfter;
    };
    const Case cases[] = {
        {"close box", [] { avance()->close(); }, true},
        {"unload", [] { Avance::unload(); }, false},
    };
    writePowder(kSix);
    showAndDraw();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        choosePowder();
        ModalScript script;
        script.when(
            "the run held", [] { return Avance::PauseTraitement(); }, k.leave);
        int lastValue = -1;
        QString lastLabel;
        host.afterParticle = [&](int i) {
            if (i == 1) {
                click(avance()->Continue);
                EXPECT_FALSE(Avance::PauseTraitement());
                EXPECT_EQ(Avance::loaded(), k.loadedAfter);
                if (Avance::loaded()) {
                    EXPECT_FALSE(avance()->isVisible());
                }
            }
            if (Avance::loaded()) {
                lastValue = avance()->Progress->value();
                lastLabel = avance()->Label1->text();
            }
        };
        run();
        EXPECT_TRUE(script.finished());
        EXPECT_EQ(particles::ControleTir.NbTraitees, 6.0);
        EXPECT_NE(particles::ControleTir.ArretTraitement, 1.0);
        EXPECT_FALSE(Avance::loaded());
        if (k.loadedAfter) {
            EXPECT_EQ(lastValue, 6);
            EXPECT_EQ(lastLabel, " 5");
        }
    }
}

// In batch mode the run is fast and the window, made short, shows no button; the driver unloads it
// after each powder and the next powder brings it back as short.
TEST_F(ProgressWindow, InBatchModeTheWindowComesBackShortAndWithoutButtonsAtEachRun) {
    writePowder({20e-6, 30e-6});
    choosePowder();
    particles::BatchVars.ModeBatch = true;
    std::vector<int> heights;
    host.afterParticle = [&](int i) {
        if (i != 1) return;
        Avance* a = avance();
        heights.push_back(a->height());
        for (QPushButton* b : {a->Command1, a->Command2, a->Continue, a->StopTraite})
            EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
        EXPECT_EQ(a->windowTitle(), " FAST RUN ");
        keepPicture("avance-batch");
    };
    for (const char* name : {"/batch_01.C05", "/batch_02.C05"}) {
        particles::ControleTir.FichierDepot = root.path() + name;
        particles::gui::TIRE();
        EXPECT_FALSE(Avance::loaded());
        EXPECT_TRUE(FichierExiste(particles::ControleTir.FichierDepot));
    }
    const int shortHeight = static_cast<int>(std::lround(0.65 * Avance::kHeight));
    EXPECT_EQ(heights, (std::vector<int>{shortHeight, shortHeight}));
    EXPECT_TRUE(services.messages.empty());
    EXPECT_TRUE(services.fileRequests.empty());
}

} // namespace
