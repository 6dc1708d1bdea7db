// The replay on the results window and its panel: the panel's buttons and slider on the replay
// flags, a replay that shows its markers and the cross-section and then puts every window back,
// single steps and the close box while held, and the redraw of the trajectory.

#include "particles/gui/FormRalenti.h"

#include "display/CouleurEchelle.h"
#include "display/InjectionPanelHost.h"
#include "display/Palette.h"
#include "display/gui/Newtrace.h"
#include "display/gui/Transverse.h"
#include "particles/History.h"
#include "particles/Replay.h"
#include "particles/gui/RunWindows.h"
#include "records/DisplayState.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "setup/gui/Vortiq80.h"
#include "shell/gui/UpDate.h"
#include "support/ModalScript.h"
#include "support/Pictures.h"
#include "support/ResultsWindowRig.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/gui/Canvas.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ResultsWindowRig;

// Services whose event-loop turns run the real loop, and whose clock moves a quarter second at each
// read.
class LiveServices : public testsupport::ScriptedServices {
  public:
    // Called after each turn of the real event loop, so a test can look at or act on the windows
    // while a replay is running. TearDown clears it because it captures locals of a test body that
    // no longer exist by then.
    std::function<void()> onEvents;
    void doEvents() override {
        // Counts every turn. The redraw test compares this count before and after to show that a
        // redraw never yields.
        ++doEventsCalls;
        QApplication::processEvents();
        if (onEvents) onEvents();
    }
    // Each read moves the clock on by 0.25 s, so a wait of one second passes after four reads.
    double elapsedSeconds() override { return elapsed += 0.25; }
};

// Records each setEnabled call in order. At the end of a replay the list reads {false, true}:
// disabled while the replay runs, then enabled again. ProfilTrans hands out a 200×300 canvas for
// the cross-section.
struct StandInPanel : display::InjectionPanelHost {
    std::vector<bool> enabled;
    ui::Canvas picture;
    StandInPanel() { picture.resize(200, 300); }
    void setEnabled(bool e) override { enabled.push_back(e); }
    ui::Canvas* ProfilTrans() override { return &picture; }
};

void appendRecord(std::string& bytes, double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// Both the history and the stored path hold this many steps. TrajY and TrajZ get kSteps + 1
// entries so that they can be indexed 1..kSteps.
constexpr int kSteps = 8;

// A particle crossing the rig's field: 10 µs steps, heating to 2400 K and melting over the first
// five steps, then cooling.
void writeHistory() {
    // The file is two leading values followed by one fixed-width record per step.
    std::string o;
    appendRecord(o, 40e-6);
    appendRecord(o, 20.0);
    for (int k = 1; k <= kSteps; ++k) {
        particles::StepQuantities q{};
        // Step times are (k − 1) × 10 µs: step 1 at 0 and step 8 at 70 µs. Index 2 is the x
        // position and index 3 the y position, which the marker checks use.
        q[1] = (k - 1) * 1e-5;
        q[2] = 0.002 + 0.004 * k;
        q[3] = 0.0005 * k;
        q[4] = 300.0 * k;
        // Rises by 20 up to 100 at step 5, then falls by 10. At step 8 it is 100 − 10 × 3 = 70,
        // the 70 % the marker test expects.
        q[10] = k <= 5 ? 20.0 * k : 100.0 - 10.0 * (k - 5);
        q[12] = k <= 5 ? 1e7 : -1e6;
        q[13] = 0.0002 * k;
        // Every index from 1 to kStepQuantities is written, including the zeros, so each step's
        // record has the same width. Index 0 is never written.
        for (int j = 1; j <= particles::kStepQuantities; ++j)
            appendRecord(o, q[static_cast<std::size_t>(j)]);
    }
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // replay reads it.
    std::ofstream(particles::historyPath(), std::ios::binary) << o;
}

class ReplayWindows : public testing::Test {
  protected:
    void SetUp() override {
        // The previous panel is kept so that TearDown can put it back.
        previousPanel = display::installInjectionPanel(&panel);
        Vortiq80::instance();
        rig = std::make_unique<ResultsWindowRig>();
        window = Newtrace::instance();
        // Colours by temperature. The fast-replay test needs this colour map on for the
        // cross-section window to appear.
        display::EtatTrace.FonctionCouleur = ResultsWindowRig::kTemperature;
        // Blue to red.
        display::Palette.NbCouleurs = 16;
        // Sixteen colours: k = 1 gives R 0, B 255 (blue) and k = 16 gives R 17 × 15 = 255, B 0
        // (red).
        for (int k = 1; k <= 16; ++k) {
            display::Palette.PaletteR[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(17 * (k - 1));
            display::Palette.PaletteB[static_cast<std::size_t>(k)] =
                static_cast<std::int16_t>(255 - 17 * (k - 1));
        }
        // With the melting point at 2300 K, only step 8 (300 × 8 = 2400 K) is at or above it.
        MateriauCourant.Tfusion = 2300.0;
        writeHistory();
        // The single particle's path as its flight keeps it, for the cross-section.
        particles::EtatParticule.TrajY.assign(kSteps + 1, 0.0);
        particles::EtatParticule.TrajZ.assign(kSteps + 1, 0.0);
        for (int k = 1; k <= kSteps; ++k) {
            particles::EtatParticule.TrajY[static_cast<std::size_t>(k)] = 0.0005 * k;
            particles::EtatParticule.TrajZ[static_cast<std::size_t>(k)] = 0.0002 * k;
        }
        window->Show();
        // The window must be exposed before the plot is drawn, grabbed or read back as an image.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->Tracemollier();
    }
    void TearDown() override {
        services.onEvents = nullptr;
        FormRalenti::unload();
        Transverse::unload();
        Newtrace::unload();
        for (bool (*unload)() : {&Vortiq80::unload, &UpDate::unload})
            unload();
        // Deletes the widgets that were scheduled for deferred deletion now, while the rig still
        // exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        rig.reset();
        // Restored only after the rig is gone.
        display::installInjectionPanel(previousPanel);
    }

    // A Slow Run item, as the results window's menu starts it.
    void startReplay(double delay, bool stepByStep) {
        // startSlowReplay returns only once the replay has ended; the checks after each call rely
        // on this.
        c.RejeuEnCours = true;
        c.RejeuPasAPas = stepByStep;
        c.DelaiRejeu = delay;
        particles::gui::startSlowReplay();
    }

    // Reads the plot's overlay shape for a window's marker id.
    ui::OverlayShape marker(int id) const { return window->plot->overlayShape(id); }

    testsupport::TempDataRoot root;
    LiveServices services;
    StandInPanel panel;
    display::InjectionPanelHost* previousPanel = nullptr;
    std::unique_ptr<ResultsWindowRig> rig;
    Newtrace* window = nullptr;
    particles::ControleTirRecord& c = particles::ControleTir;
};

TEST_F(ReplayWindows, PanelButtonsAndSliderSteerTheReplayFlags) {
    FormRalenti* f = FormRalenti::instance();
    EXPECT_EQ(f->windowTitle(), " Forward    Slow ");
    EXPECT_EQ(f->Command1->toolTip(), "Pause/Step");
    EXPECT_EQ(f->Command2->toolTip(), "Forward / Resume");
    EXPECT_EQ(f->Command4->toolTip(), "Backward / Resume");
    EXPECT_EQ(f->Slider1->maximum(), 1000);
    f->Show();
    // Backward sets both the direction and the pause, and the caption shows both.
    QTest::mouseClick(f->Command4, Qt::LeftButton);
    EXPECT_TRUE(c.RejeuArriere);
    EXPECT_TRUE(c.PauseRejeu);
    EXPECT_EQ(f->windowTitle(), " Backward    Pause ");
    // Pause/Step puts the replay into single steps and clears the pause.
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    EXPECT_TRUE(c.RejeuPasAPas);
    EXPECT_FALSE(c.PauseRejeu);
    EXPECT_EQ(f->windowTitle(), " Backward    Step ");
    QTest::mouseClick(f->Command3, Qt::LeftButton);
    EXPECT_TRUE(c.ArretRejeu);
    // The slider's value becomes the delay as it stands: 730 gives 730.0.
    f->Slider1->setValue(730);
    EXPECT_EQ(c.DelaiRejeu, 730.0);
    f->grab().save(testsupport::picturePath(QStringLiteral("FormRalenti.png")));
}

TEST_F(ReplayWindows, AFastReplayShowsMarkersAndTheSectionThenPutsEveryWindowBack) {
    // A snapshot taken at each event-loop turn while the replay runs.
    struct Seen {
        std::int32_t step;
        bool resultsEnabled, sectionShown, sectionDrawn, panelShown, moltenVisible, evapVisible;
        ui::OverlayShape molten, solid;
    };
    std::vector<Seen> seen;
    bool captured = false;
    // Every button of the replay panel uncovered by the cross section, both inside the screen.
    std::vector<std::string> covered;
    services.onEvents = [&] {
        // Turns before the replay starts or after it ends are ignored.
        if (!c.RejeuEnCours) return;
        seen.push_back({particles::EtatParticule.PasAffiche, window->isEnabled(), Transverse::loaded(),
                        Transverse::loaded() && !window->readOut().rings.empty(),
                        FormRalenti::loaded() && FormRalenti::instance()->isVisible(),
                        marker(window->CercleFus).visible, marker(window->CercleEvap).visible,
                        marker(window->CercleFus), marker(window->CercleSol)});
        // At step 4, once only: pictures are saved and the section and panel are checked against
        // the screen and each other.
        if (particles::EtatParticule.PasAffiche == 4 && !captured) {
            captured = true;
            window->grab().save(testsupport::picturePath(QStringLiteral("Newtrace-replay.png")));
            Transverse::instance()->grab().save(
                testsupport::picturePath(QStringLiteral("Transverse-replay.png")));
            const QRect section = Transverse::instance()->frameGeometry();
            const QRect screen = window->screen()->availableGeometry();
            FormRalenti* f = FormRalenti::instance();
            if (!screen.contains(section)) covered.push_back("the section leaves the screen");
            if (!screen.contains(f->frameGeometry())) covered.push_back("the panel leaves the screen");
            for (QWidget* button : {static_cast<QWidget*>(f->Command1), static_cast<QWidget*>(f->Command2),
                                    static_cast<QWidget*>(f->Command3), static_cast<QWidget*>(f->Command4),
                                    static_cast<QWidget*>(f->Slider1)}) {
                const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
                // A control counts as covered when its rectangle in screen coordinates meets the
                // section's frame.
                if (section.intersects(place)) covered.push_back(button->objectName().toStdString());
            }
        }
    };
    startReplay(0.0, false);

    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(captured);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(covered.empty()) << covered.front();
    // The last snapshot is still inside the replay, at the last step.
    const Seen& mid = seen.back();
    EXPECT_EQ(mid.step, kSteps);
    EXPECT_FALSE(mid.resultsEnabled);
    EXPECT_TRUE(mid.sectionShown) << "a colour map is on";
    EXPECT_TRUE(mid.sectionDrawn);
    EXPECT_TRUE(mid.panelShown);
    EXPECT_TRUE(mid.moltenVisible);
    EXPECT_FALSE(mid.evapVisible);
    // The last step cools with 70 % molten: blue outside, a red liquid core of 0.7^(1/3) D.
    const double D = display::EtatTrace.LargeurFenetre / 25.0;
    // Colours are packed with red in the low byte, so 255 × 65536 is blue and 255 is red.
    EXPECT_EQ(mid.molten.fillColor, 255L * 65536);
    EXPECT_EQ(mid.solid.fillColor, 255L);
    EXPECT_NEAR(mid.molten.place.width, D, 1e-12);
    EXPECT_NEAR(mid.solid.place.width, D * std::cbrt(0.7), 1e-12);
    // At step 8, x = 0.002 + 0.032 = 0.034. The outer circle's box starts D/2 to its left and D/2
    // above y = 0.004.
    EXPECT_NEAR(mid.molten.place.left, 0.002 + 0.004 * kSteps - D / 2, 1e-12);
    EXPECT_NEAR(mid.molten.place.top, 0.0005 * kSteps + D / 2, 1e-12);

    EXPECT_FALSE(c.RejeuEnCours);
    // Once a replay has run to its end, the shown step goes back to 1.
    EXPECT_EQ(particles::EtatParticule.PasAffiche, 1);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(Transverse::loaded());
    EXPECT_FALSE(FormRalenti::loaded());
    EXPECT_FALSE(marker(window->CercleFus).visible);
    EXPECT_FALSE(marker(window->CercleSol).visible);
    EXPECT_EQ(panel.enabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(window->plot->DrawWidth(), 3) << "the thick line stays in force";
}

TEST_F(ReplayWindows, StepsOnPauseStepAndTheCloseBoxEndsAHeldReplay) {
    std::vector<std::int32_t> shownAtPress;
    testsupport::ModalScript script;
    // Clicks Pause/Step at step 2, then Forward/Resume once step 3 is done. When the replay is
    // held, the panel's close box ends it.
    script
        .when(
            "the second step waits",
            [&] { return c.RejeuEnCours && particles::EtatParticule.PasAffiche == 2; },
            [&] { QTest::mouseClick(FormRalenti::instance()->Command1, Qt::LeftButton); })
        .when(
            "the third step waits",
            [&] { return particles::EtatParticule.PasAffiche == 3 && c.PasRejeuFait; },
            [&] { QTest::mouseClick(FormRalenti::instance()->Command2, Qt::LeftButton); })
        .when(
            "held", [&] { return c.PauseRejeu; },
            [&] {
                EXPECT_EQ(FormRalenti::instance()->windowTitle(), " Forward    Pause ");
                FormRalenti::instance()->close();
            });
    startReplay(50.0, true);
    script.waitFinished();
    // Ended by the close box, the replay keeps the step it was showing, unlike a replay that runs
    // to its end.
    EXPECT_EQ(particles::EtatParticule.PasAffiche, 3) << "the step shown when the panel was closed";
    EXPECT_FALSE(c.RejeuEnCours);
    EXPECT_FALSE(FormRalenti::loaded());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ReplayWindows, AResultsWindowGoneMidReplayEndsItWithoutLoadingANewOne) {
    services.onEvents = [&] {
        // The results window is unloaded from inside a turn at step 3. The replay must end without
        // creating a new one.
        if (c.RejeuEnCours && particles::EtatParticule.PasAffiche == 3 && Newtrace::loaded())
            Newtrace::unload();
    };
    startReplay(0.0, false);
    EXPECT_FALSE(Newtrace::loaded());
    EXPECT_FALSE(c.RejeuEnCours);
    EXPECT_FALSE(FormRalenti::loaded());
    EXPECT_FALSE(Transverse::loaded());
    EXPECT_EQ(panel.enabled.back(), true);
}

TEST_F(ReplayWindows, TheRedrawDrawsTheTrajectoryColouredByTemperature) {
    const auto yellow = static_cast<QRgb>(0xFFFF00);
    const auto count = [&] {
        const QImage image = window->plot->image();
        int n = 0;
        // Alpha is masked off so that only the RGB value is compared with yellow.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == yellow;
        return n;
    };
    const int before = count();
    const int turns = services.doEventsCalls;
    // With no replay running, RejoueTrajectoire only redraws the stored trajectory.
    c.RejeuEnCours = false;
    particles::gui::RejoueTrajectoire();
    EXPECT_GT(count(), before) << "steps at or above the melting point draw in the ramp's last colour";
    EXPECT_TRUE(window->isEnabled());
    // The event-turn count is the same as before the redraw.
    EXPECT_EQ(services.doEventsCalls, turns) << "a redraw never yields";
    window->grab().save(testsupport::picturePath(QStringLiteral("Newtrace-redraw.png")));
}

} // namespace
