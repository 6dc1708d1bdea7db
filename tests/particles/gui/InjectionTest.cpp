// The injection panel beside the results window: its boxes keep what they show and move the
// injector drawn on the field; a click near the stored trajectory shows the particle's state there;
// the beta dialog in both modes.

#include "particles/gui/Injection.h"

#include "display/ResultsWindowRuns.h"
#include "display/gui/Choisirfonc.h"
#include "display/gui/ChoixCouleurs.h"
#include "display/gui/Choixniveau.h"
#include "display/gui/FGereiso.h"
#include "display/gui/Newtrace.h"
#include "particles/History.h"
#include "particles/gui/FBeta.h"
#include "particles/gui/ParticleRunDrawing.h"
#include "particles/gui/RunWindows.h"
#include "records/DisplayState.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"
#include "setup/gui/Vortiq80.h"
#include "shell/gui/UpDate.h"
#include "support/ModalScript.h"
#include "support/Pictures.h"
#include "support/ResultsWindowRig.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "support/UnreadableFile.h"
#include "ui/Text.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/Chart.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::ModalScript;
using testsupport::ResultsWindowRig;

// The results window's mouse reaches the tracking as the program wires it.
struct TrackingRuns : display::ResultsWindowRuns {
    void Recherche_Suivi(double X, double Y) override { particles::gui::Recherche_Suivi(X, Y); }
};

// A history of steps at the given positions: step k flown for k × 0.000523 s at 2150 K, 37.26 %
// molten, with a surface flux into a 40 µm particle.
void writeHistory(const std::vector<std::pair<double, double>>& points) {
    std::string bytes;
    const auto record = [&bytes](double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    };
    record(40e-6);
    record(40.0);
    int k = 0;
    for (const auto& [x, y] : points) {
        ++k;
        particles::StepQuantities s{};
        s[1] = k * 0.000523;
        s[2] = x;
        s[3] = y;
        s[4] = 2150.0;
        s[5] = 100.0 + k;
        s[9] = 2e-4;
        s[10] = 37.26;
        s[12] = 3e7;
        for (int q = 1; q <= particles::kStepQuantities; ++q)
            record(s[static_cast<std::size_t>(q)]);
    }
    const std::filesystem::path path = particles::historyPath();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class InjectionPanel : public testing::Test {
  protected:
    void SetUp() override {
        previousPanel = display::installInjectionPanel(&panelHost);
        previousRuns = display::installResultsWindowRuns(&runs);
        previousDrawing = display::installRunDrawing(&drawing);
        Vortiq80::instance();
        rig = std::make_unique<ResultsWindowRig>();
        auto& g = particles::GeometrieInjection;
        g.XInjecteur = g.XInjecteurParticule = g.XInjecteurPoudre = 0.01;
        g.YInjecteur = g.YInjecteurParticule = g.YInjecteurPoudre = -0.004;
        g.VitesseInjection = 40.0;
        particles::ControleTir.SourceParticules = 1;
        window = Newtrace::instance();
        e.FonctionCouleur = ResultsWindowRig::kTemperature;
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->Tracemollier();
        panel = Injection::instance();
    }
    void TearDown() override {
        FBeta::unload();
        Newtrace::unload();
        for (bool (*unload)() : {&Vortiq80::unload, &UpDate::unload, &Choixniveau::unload, &FGereiso::unload,
                                 &Choisirfonc::unload, &Injection::unload})
            unload();
        rig.reset();
        display::installInjectionPanel(previousPanel);
        display::installResultsWindowRuns(previousRuns);
        display::installRunDrawing(previousDrawing);
    }

    void type(QLineEdit* box, const char* text) {
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(text));
        QTest::keyClick(box, Qt::Key_Return);
    }

    ui::OverlayLine line(int id) const { return window->plot->overlayLine(id); }

    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    particles::gui::InjectionPanel panelHost;
    particles::gui::ParticleRunDrawing drawing;
    TrackingRuns runs;
    display::InjectionPanelHost* previousPanel = nullptr;
    display::ResultsWindowRuns* previousRuns = nullptr;
    display::RunDrawing* previousDrawing = nullptr;
    std::unique_ptr<ResultsWindowRig> rig;
    Newtrace* window = nullptr;
    Injection* panel = nullptr;
    display::EtatTraceRecord& e = display::EtatTrace;
};

TEST_F(InjectionPanel, LivesAndDiesWithTheResultsWindowAndShowsTheInjector) {
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), "Injection & Looking");
    EXPECT_EQ(panel->Text1->text(), "040.00");
    EXPECT_EQ(panel->Text3->text(), "0.0100");
    EXPECT_EQ(panel->Text4->text(), "-0.0040");
    EXPECT_EQ(panel->Text5->text(), "00");

    // The menu marks of a powder source: the velocity box goes (each particle brings its own), the
    // beta box names the half-angle.
    particles::ControleTir.SourceParticules = 2;
    window->MarqueMenu();
    EXPECT_TRUE(panel->Text1->isHidden());
    EXPECT_TRUE(panel->Label1->isHidden());
    EXPECT_EQ(panel->Label34->text(), "1/2Cone");
    EXPECT_EQ(panel->Text5->text(), "-20");

    // Its activation leaves the results window's mouse modes.
    e.ModeInjecteur = 1;
    window->Label5->setText(QStringLiteral("* Injector *"));
    panel->Form_Activate();
    EXPECT_EQ(e.ModeInjecteur, 0);
    EXPECT_TRUE(window->Label5->text().isEmpty());

    Newtrace::unload();
    EXPECT_FALSE(Injection::loaded());
}

// On a screen too small for both at full size, the panel still opens beside the results window,
// both whole on the screen, and comes back beside it wherever the window has gone.
TEST_F(InjectionPanel, OpensBesideTheResultsWindowInsideTheScreenAtEveryShowing) {
    // Start computing from the torch window on screen: the results window loads, shows the panel,
    // then shows itself.
    Newtrace::unload();
    Injection::unload();
    Vortiq80* torch = Vortiq80::instance();
    torch->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(torch));
    window = Newtrace::instance();
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    torch->Hide();
    panel = Injection::instance();
    const QRect screen = window->screen()->availableGeometry();
    const auto expectBeside = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(panel->isVisible());
        const QRect results = window->frameGeometry(), beside = panel->frameGeometry();
        EXPECT_TRUE(screen.contains(beside)) << beside.x() << " " << beside.y() << " " << beside.width();
        EXPECT_FALSE(results.intersects(beside));
    };
    expectBeside("after the jet computation");
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
    panel->grab().save(testsupport::picturePath(QStringLiteral("Injection.png")));

    // "Coating Look" hides the panel; the return shows it again beside the window, now moved.
    panelHost.hideAndDisable();
    window->resize(window->minimumSizeHint());
    window->move(screen.right() - window->frameGeometry().width() + 1, screen.top());
    panelHost.show();
    expectBeside("after the results window moved to the right");
    EXPECT_LT(panel->frameGeometry().right(), window->frameGeometry().left());
}

TEST_F(InjectionPanel, DraggingTheInjectorOnTheResultsWindowDrawsItFromTheExitToTheMouse) {
    e.ModeInjecteur = 1;
    window->Form_MouseDown(1, 0, 0.02, 0.0);
    window->Form_MouseMove(1, 0, 0.01, -0.005);
    window->Form_MouseUp(1, 0, 0.01, -0.005);
    const ui::OverlayLine l5 = line(window->Line5);
    EXPECT_TRUE(l5.visible);
    EXPECT_DOUBLE_EQ(l5.x1, 0.02);
    EXPECT_DOUBLE_EQ(l5.y1, 0.0);
    EXPECT_DOUBLE_EQ(l5.x2, 0.01);
    EXPECT_DOUBLE_EQ(l5.y2, -0.005);
    EXPECT_EQ(panel->Text3->text(), "0.0200");
    EXPECT_EQ(panel->Text2->text().toStdString(),
              ui::Format(particles::GeometrieInjection.AlphaInjection, "000.0"));

    // Placed again from the values the drag left, the far end comes back where the mouse left it.
    particles::gui::PlaceInjecteur();
    particles::gui::DessineInjecteur();
    EXPECT_NEAR(line(window->Line5).x2, 0.01, 1e-12);
    EXPECT_NEAR(line(window->Line5).y2, -0.005, 1e-12);
}

TEST_F(InjectionPanel, ABoxKeepsWhatItShowsAndMovesTheInjector) {
    type(panel->Text1, "12.3456");
    EXPECT_EQ(panel->Text1->text(), "012.35");
    EXPECT_EQ(particles::GeometrieInjection.VitesseInjection, 12.35);

    const double X = 0.01, Y = -0.004;
    const double k = 12.35 / 250.0;
    struct Case {
        const char* alpha;
        const char* shown;
        double xEnd, yEnd;
    };
    // 90: straight down by (v / 250) H; 180: downstream by (v / 250) W.
    for (const Case c : {Case{"90", "090.00", X, Y - k * e.HauteurFenetre},
                         Case{"180", "180.00", X + k * e.LargeurFenetre, Y}}) {
        type(panel->Text2, c.alpha);
        EXPECT_EQ(panel->Text2->text(), c.shown);
        EXPECT_EQ(particles::GeometrieInjection.AlphaParticule, particles::GeometrieInjection.AlphaInjection);
        const ui::OverlayLine l5 = line(window->Line5);
        EXPECT_TRUE(l5.visible);
        EXPECT_EQ(l5.width, 1);
        EXPECT_DOUBLE_EQ(l5.x1, X);
        EXPECT_DOUBLE_EQ(l5.y1, Y);
        EXPECT_NEAR(l5.x2, c.xEnd, 1e-12) << c.alpha;
        EXPECT_NEAR(l5.y2, c.yEnd, 1e-12) << c.alpha;
        const ui::OverlayShape body = window->plot->overlayShape(window->Shape1);
        EXPECT_TRUE(body.visible);
        EXPECT_NEAR(body.place.left + body.place.width / 2, c.xEnd, 1e-12);
        EXPECT_NEAR(body.place.top - body.place.height / 2, c.yEnd, 1e-12);
        const ui::OverlayLine l7 = line(window->Line7);
        EXPECT_NEAR(l7.x2, l5.x2, 1e-12) << "beta 0 lies on the injector";
        EXPECT_NEAR(l7.y2, l5.y2, 1e-12);
    }

    // The exit point goes to the powder's set for a powder source, drawn thicker.
    particles::ControleTir.SourceParticules = 2;
    type(panel->Text3, "0.02");
    EXPECT_EQ(particles::GeometrieInjection.XInjecteurPoudre, 0.02);
    EXPECT_EQ(particles::GeometrieInjection.XInjecteurParticule, 0.01);
    EXPECT_EQ(line(window->Line5).width, 2);
    EXPECT_DOUBLE_EQ(line(window->Line5).x1, 0.02);
}

TEST_F(InjectionPanel, AnEditedBoxDropsTheStoredTrajectoryOrMarksThePowdersPlacement) {
    struct Case {
        QLineEdit* Injection::*box;
        std::int16_t valid;
        std::int16_t validAfter;
        bool redraw, changed;
    };
    int typed = 0;
    for (const Case c :
         {Case{&Injection::Text1, 1, 0, true, false}, Case{&Injection::Text2, 1, 0, true, false},
          Case{&Injection::Text1, 0, 0, false, false}, Case{&Injection::Text4, 0, 0, false, true}}) {
        e.TirAffiche = true;
        e.RedessinAttendu = false;
        particles::ControleTir.TrajectoireValide = c.valid;
        particles::PlacementInjecteur.InjecteurModifie = false;
        (panel->*c.box)->setText(QString::number(++typed));
        EXPECT_EQ(particles::ControleTir.TrajectoireValide, c.validAfter);
        EXPECT_EQ(e.RedessinAttendu, c.redraw);
        EXPECT_EQ(particles::PlacementInjecteur.InjecteurModifie, c.changed);
    }
    // Written while the window shows no run's results, a box changes nothing.
    e.TirAffiche = false;
    particles::ControleTir.TrajectoireValide = 1;
    panel->Text2->setText(QStringLiteral("45"));
    EXPECT_EQ(particles::ControleTir.TrajectoireValide, 1);
}

TEST_F(InjectionPanel, AClickNearTheTrajectoryShowsTheParticleThereAndAClickAwayEndsTracking) {
    writeHistory({{0.005, -0.004}, {0.015, -0.002}, {0.025, 0.0}});
    MateriauCourant.Tinitiale = 300.0;
    MateriauCourant.Rho = 3900.0;
    MateriauCourant.CpS = 880.0;
    MateriauCourant.LambdaS = 30.0;
    MateriauCourant.Tfusion = 2327.0;
    particles::EtatParticule.DiametreParticule = 40e-6;
    particles::EtatParticule.RayonParticule = 20e-6;
    particles::EtatParticule.NbPas = 3;
    particles::ControleTir.TrajectoireValide = 1;
    // The temperature axis reads 0, 2000 and 4000 K with or without a particle shown.
    const std::vector<std::string> kelvins{"0 K", "2000 K", "4000 K"};
    EXPECT_EQ(panel->TFR->axisLabels(ui::ChartAxis::Y), kelvins);
    e.ModeZoom = 1;
    particles::gui::EntreModeSuivi();
    EXPECT_EQ(e.ModeSuivi, 1);
    EXPECT_EQ(e.ModeZoom, 0);

    window->Form_MouseDown(1, 0, 0.02, -0.001);
    EXPECT_EQ(e.ModeSuivi, 1);
    EXPECT_EQ(particles::EtatParticule.PasAffiche, 2);
    EXPECT_EQ(panel->Label12->text(), "1046 µs");
    EXPECT_EQ(panel->Label13->text(), ".015");
    EXPECT_EQ(panel->Label19->text(), "2150");
    EXPECT_EQ(panel->Label15->text(), "102.");
    EXPECT_EQ(panel->Label21->text(), "37.3 %");
    EXPECT_EQ(panel->Label30->text(), "3.E+7");
    EXPECT_EQ(panel->TFR->rowCount(), 19);
    EXPECT_EQ(panel->TFR->axisMaximum(ui::ChartAxis::X), 20e-6);
    EXPECT_EQ(panel->TFR->axisLabels(ui::ChartAxis::Y), kelvins);
    EXPECT_FALSE(window->Label1->text().isEmpty()) << "the read-out at the particle's position";

    window->Form_MouseDown(1, 0, 0.04, 0.004);
    EXPECT_EQ(e.ModeSuivi, 0);
    EXPECT_TRUE(panel->Label12->text().isEmpty());
    EXPECT_TRUE(panel->Label39->text().isEmpty());
    EXPECT_EQ(panel->TFR->rowCount(), 0);
    EXPECT_EQ(panel->TFR->axisLabels(ui::ChartAxis::Y), kelvins);
}

TEST_F(InjectionPanel, AOneStepHistoryEndsTrackingAndAMissingOneDoesNothing) {
    particles::ControleTir.TrajectoireValide = 1;
    particles::EtatParticule.NbPas = 1;
    particles::gui::EntreModeSuivi();
    EXPECT_EQ(e.ModeSuivi, 0) << "one step is no trajectory to track";

    e.ModeSuivi = 1;
    panel->Label12->setText(QStringLiteral("kept"));
    window->Form_MouseDown(1, 0, 0.005, -0.004);
    EXPECT_EQ(e.ModeSuivi, 1) << "no history file";
    EXPECT_EQ(panel->Label12->text(), "kept");

    writeHistory({{0.005, -0.004}});
    window->Form_MouseDown(1, 0, 0.005, -0.004);
    EXPECT_EQ(e.ModeSuivi, 0);
    EXPECT_TRUE(panel->Label12->text().isEmpty());
}

// The single particle's history could not be written: a click on the earlier particle's trajectory,
// which the file still holds, shows nothing of it. The first click of the tracking says why and ends
// it, as a click beside the trajectory would; the clicks after it say nothing more.
TEST_F(InjectionPanel, TrackingShowsNoEarlierParticleWhereTheHistoryCouldNotBeWritten) {
    writeHistory({{0.005, -0.004}, {0.015, -0.002}, {0.025, 0.0}});
    {
        const testsupport::NoFileOverride asAUser;
        ASSERT_FALSE(particles::writeHistory({}, std::string(16, '\0')).empty());
    }
    particles::EtatParticule.NbPas = 3;
    particles::EtatParticule.PasAffiche = 0;
    particles::ControleTir.TrajectoireValide = 1;
    particles::gui::EntreModeSuivi();
    panel->Label12->setText(QStringLiteral("an earlier step"));
    window->Form_MouseDown(1, 0, 0.02, -0.001);
    EXPECT_EQ(particles::EtatParticule.PasAffiche, 0);
    EXPECT_TRUE(panel->Label12->text().isEmpty());
    EXPECT_TRUE(std::filesystem::exists(particles::historyPath()));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "The history of the last particle flown could not be written to " +
                                               particles::historyPath() +
                                               ": there is no flight to show in its place.");
    EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbExclamation);
    EXPECT_EQ(e.ModeSuivi, 0);

    window->Form_MouseDown(1, 0, 0.02, -0.001);
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(particles::EtatParticule.PasAffiche, 0);
}

// The click that the box answers freezes nothing: after the box the cross-hair follows the mouse
// again, and the next click freezes it where that click is, the point the read-out gives.
TEST_F(InjectionPanel, AfterTheNoFlightBoxTheNextClickFreezesTheCrossHairWhereItIs) {
    writeHistory({{0.005, -0.004}, {0.015, -0.002}, {0.025, 0.0}});
    {
        const testsupport::NoFileOverride asAUser;
        ASSERT_FALSE(particles::writeHistory({}, std::string(16, '\0')).empty());
    }
    particles::EtatParticule.NbPas = 3;
    particles::ControleTir.TrajectoireValide = 1;
    particles::gui::EntreModeSuivi();
    ui::Canvas* plot = window->plot;
    const auto pixel = [plot](double x, double y) {
        return QPoint(static_cast<int>(std::lround(plot->userToPixelX(x))),
                      static_cast<int>(std::lround(plot->userToPixelY(y))));
    };
    const QPoint onTheTrajectory = pixel(0.02, -0.001), elsewhere = pixel(0.03, 0.002);
    QTest::mouseMove(plot, onTheTrajectory);
    QTest::mouseClick(plot, Qt::LeftButton, {}, onTheTrajectory);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(e.ModeSuivi, 0);

    const double x = plot->pixelToUserX(elsewhere.x()), y = plot->pixelToUserY(elsewhere.y());
    QTest::mouseMove(plot, elsewhere);
    EXPECT_TRUE(line(window->Line1).visible);
    EXPECT_EQ(line(window->Line1).x1, x) << "the cross-hair follows the mouse";
    QTest::mouseClick(plot, Qt::LeftButton, {}, elsewhere);
    EXPECT_TRUE(e.ProfilFige);
    EXPECT_EQ(line(window->Line1).x1, x);
    EXPECT_EQ(line(window->Line2).y1, y);
    EXPECT_EQ(panel->Label6->text().toStdString(),
              "X= " + ui::Format(x, "0.0000") + " Y= " + ui::Format(y, "0.0000"));
    EXPECT_EQ(services.messages.size(), 1u);
}

TEST_F(InjectionPanel, TheResultsWindowStillDrawsItsProfileOnThePanel) {
    window->Form_MouseMove(0, 0, 0.02, 0.0);
    EXPECT_EQ(panel->Label6->text(), "X= 0.0200 Y= 0.0000");
    EXPECT_FALSE(panel->Profil->text().isEmpty());
    const QImage image = panel->ProfilTrans->image();
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_TRUE(drawn);
    const bool direction = e.ProfilSens;
    panel->ProfilTrans_Click();
    EXPECT_NE(e.ProfilSens, direction);
}

struct BetaCase {
    std::int16_t source;
    double singleBeta, powderBeta;
    int move; // the bar's new value; the stored value when the bar is not moved
    bool moved;
    // Expected.
    const char* caption;
    int minimum, value;
    const char *label, *labelAfter, *text5After;
    double singleBetaAfter, powderBetaAfter;
    bool changed;
};

std::string betaCaseName(const testing::TestParamInfo<BetaCase>& info) {
    static const char* const names[] = {"SingleParticle", "Powder", "PowderBeyondTheBar", "PowderAboveZero"};
    return names[info.index];
}

class BetaDialog : public InjectionPanel, public testing::WithParamInterface<BetaCase> {};

TEST_P(BetaDialog, OpensInTheSourcesModeAndChangesOnlyWhenTheBarMoves) {
    const BetaCase c = GetParam();
    auto& g = particles::GeometrieInjection;
    particles::ControleTir.SourceParticules = c.source;
    g.BetaParticule = c.singleBeta;
    g.BetaPoudre = c.powderBeta;
    particles::ControleTir.TrajectoireValide = 1;
    e.RedessinAttendu = false;
    particles::PlacementInjecteur.InjecteurModifie = false;

    ModalScript script;
    script.when(
        "beta dialog", [] { return ModalScript::shown<FBeta>(true); },
        [&] {
            FBeta* d = FBeta::instance();
            EXPECT_EQ(d->windowTitle(), c.caption);
            EXPECT_EQ(d->HScroll1->minimum(), c.minimum);
            EXPECT_EQ(d->HScroll1->maximum(), c.minimum == -45 ? 0 : 90);
            EXPECT_EQ(d->HScroll1->value(), c.value);
            EXPECT_EQ(d->Label3->text().toStdString(), c.label);
            EXPECT_EQ(d->Label2->isVisible(), c.source == 1);
            EXPECT_EQ(d->Label4->isVisible(), c.source == 1);
            if (c.moved) d->HScroll1->setValue(c.move);
            EXPECT_EQ(d->Label3->text().toStdString(), c.labelAfter);
            QTest::mouseClick(d->Command1, Qt::LeftButton);
        });
    particles::gui::showBetaDialog();
    script.waitFinished();

    EXPECT_FALSE(FBeta::loaded());
    EXPECT_EQ(particles::ControleTir.TrajectoireValide, 0) << "opening drops the stored trajectory";
    EXPECT_TRUE(e.RedessinAttendu);
    EXPECT_EQ(g.BetaParticule, c.singleBetaAfter);
    EXPECT_EQ(g.BetaPoudre, c.powderBetaAfter);
    EXPECT_EQ(particles::PlacementInjecteur.InjecteurModifie, c.changed);
    if (c.moved) {
        EXPECT_EQ(panel->Text5->text().toStdString(), c.text5After);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BetaDialog,
    testing::Values(
        // Single particle: -5 shows "-5 deg" and "-05"; BetaPoudre untouched.
        BetaCase{1, 0.0, -20.0, -5, true, "Beta Angle for Particle", -90, 0, "0 deg", "-5 deg", "-05", -5.0,
                 -20.0, false},
        // Powder: the half-angle without its sign in the dialog; one step moves it by one degree. The
        // injector placed again after the move shows it signed in the panel, as everywhere else.
        BetaCase{2, 0.0, -20.0, -21, true, "1/2 Angle of Dispersion of injector", -45, -20, "20 deg",
                 "21 deg", "-21", 0.0, -21.0, true},
        // A stored half-angle beyond the bar: the bar at its nearest end, the true label, no change.
        BetaCase{3, 0.0, -60.0, 0, false, "1/2 Angle of Dispersion of injector", -45, -45, "60 deg", "60 deg",
                 "", 0.0, -60.0, false},
        BetaCase{4, 0.0, 10.0, 0, false, "1/2 Angle of Dispersion of injector", -45, 0, "10 deg", "10 deg",
                 "", 0.0, 10.0, false}),
    betaCaseName);

} // namespace
