// The time-plot window on a small recorded history: every step drawn on both curves, the read-out
// under the pointer, the quantity menus, Tab and clicks cycling the codes, the items of step mode,
// and the modal use of a step-by-step run with "Stop on case".

#include "particles/gui/CaractPart.h"

#include "jet/JetInputs.h"
#include "particles/History.h"
#include "particles/TimePlot.h"
#include "particles/gui/RunWindows.h"
#include "powder/gui/EnAttente.h"
#include "records/RunControl.h"
#include "support/HistoryFile.h"
#include "support/ModalScript.h"
#include "support/Pictures.h"
#include "support/ScriptedPrinting.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "support/UnreadableFile.h"
#include "ui/gui/Canvas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QRect>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using display::CadreGraphe;
using particles::ControleTir;
using particles::EtatParticule;

constexpr int kSteps = 6;

// Step i (1..6) at (i - 1) × 100 µs: temperature rising from 1200 K, axial position from 10 mm,
// the other quantities 1000 i + q; step 3 at 2150.4 K and 52.3 mm, step 6 back at 1900 K.
std::vector<particles::StepQuantities> steps() {
    std::vector<particles::StepQuantities> s;
    for (int i = 1; i <= kSteps; ++i) {
        particles::StepQuantities q{};
        q[1] = (i - 1) * 1e-4;
        for (int k = 2; k <= particles::kStepQuantities; ++k)
            q[static_cast<std::size_t>(k)] = 1000.0 * i + k;
        q[4] = 1200.0 + 300.0 * i;
        q[2] = 0.010 + 0.015 * i;
        s.push_back(q);
    }
    s[2][4] = 2150.4;
    s[2][2] = 0.0523;
    s[5][4] = 1900.0; // cooling at the end, so that the two curves end apart

    return s;
}

class CaractPartWindow : public testing::Test {
  protected:
    void SetUp() override {
        particles::NomsCaracteristiques();
        history = steps();
        writeHistory(history);
        jet::DistanceTir = 0.1;
        ControleTir.CodeFonction1 = 4;
        ControleTir.CodeFonction2 = 2;
        particles::OptionsTir.PasAPasPoudre = false;
        ControleTir.ArretSurCas = false;
    }
    void TearDown() override {
        CaractPart::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ControleTir = control_;
        particles::OptionsTir = options_;
        EtatParticule = state_;
        jet::DistanceTir = distance_;
    }

    // The history on file, and the flight's extremes as the particle step keeps them.
    void writeHistory(const std::vector<particles::StepQuantities>& s) {
        const std::string path = particles::historyPath();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        testsupport::writeBytes(path, testsupport::historyBytes(25e-6, 40, s));
        EtatParticule.CaractMini = EtatParticule.CaractMaxi = s.front();
        for (const auto& q : s)
            for (std::size_t k = 1; k <= particles::kStepQuantities; ++k) {
                EtatParticule.CaractMini[k] = std::min(EtatParticule.CaractMini[k], q[k]);
                EtatParticule.CaractMaxi[k] = std::max(EtatParticule.CaractMaxi[k], q[k]);
            }
    }

    CaractPart* shown() {
        CaractPart* w = CaractPart::instance();
        w->resize(900, 650);
        w->Show();
        QApplication::processEvents();
        return w;
    }

    static QRgb pixelAt(CaractPart* w, double x, double y) {
        return w->plot->image().pixel(static_cast<int>(w->plot->userToPixelX(x)),
                                      static_cast<int>(w->plot->userToPixelY(y)));
    }
    // The colour within a pixel of (x, y), in the plot's current scale: the axes drawn later may
    // cover a point on the frame's edge.
    static bool drawnNear(CaractPart* w, double x, double y, QRgb colour) {
        const QImage& image = w->plot->image();
        const int px = static_cast<int>(w->plot->userToPixelX(x)),
                  py = static_cast<int>(w->plot->userToPixelY(y));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.valid(px + dx, py + dy) && image.pixel(px + dx, py + dy) == colour) return true;
        return false;
    }

    QAction* item(const char* name) {
        return CaractPart::instance()->findChild<QAction*>(QString::fromLatin1(name));
    }

    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    std::vector<particles::StepQuantities> history;

  private:
    particles::ControleTirRecord control_ = ControleTir;
    particles::OptionsTirRecord options_ = particles::OptionsTir;
    particles::EtatParticuleRecord state_ = EtatParticule;
    double distance_ = jet::DistanceTir;
};

TEST_F(CaractPartWindow, DrawsEveryStepOfBothCurvesInTheirColours) {
    CaractPart* w = shown();
    ASSERT_EQ(particles::CourbesCaract.NbPasCaract, kSteps);
    EXPECT_EQ(CadreGraphe.TitreAxeY, "Temperature");
    EXPECT_EQ(CadreGraphe.TitreAxeY2, "Axial Position");
    ASSERT_TRUE(w->EchelleFonction1());
    for (const auto& q : history)
        EXPECT_TRUE(drawnNear(w, q[1], q[4], qRgb(0, 120, 0))) << "function 1 at " << q[1];
    ASSERT_TRUE(w->EchelleFonction2());
    for (const auto& q : history)
        EXPECT_TRUE(drawnNear(w, q[1], q[2], qRgb(0, 0, 255))) << "function 2 at " << q[1];
    w->LectureCurseurCaract(2.5e-4);
    w->grab().save(testsupport::picturePath(QStringLiteral("caractpart.png")));
}

// Without a history, or when the last one could not be written and the file still holds an earlier
// particle's flight, no curve is drawn. A history that could not be written is said across the
// frame until one is written again.
TEST_F(CaractPartWindow, WithoutAHistoryTheFrameStandsAlone) {
    const std::string unwrittenSaid = "The history of the last particle flown could not be written to " +
                                      particles::historyPath() + ": there is no flight to show in its place.";
    for (const bool unwritten : {false, true}) {
        SCOPED_TRACE(unwritten ? "the last history could not be written" : "no history");
        if (unwritten) {
            writeHistory(history);
            // The program may not write in its data folder: the earlier file stays.
            const testsupport::NoFileOverride asAUser;
            ASSERT_FALSE(particles::writeHistory({}, std::string(16, '\0')).empty());
        } else {
            std::filesystem::remove(particles::historyPath());
        }
        CaractPart* w = shown();
        EXPECT_EQ(particles::CourbesCaract.NbPasCaract, 0);
        ASSERT_TRUE(w->EchelleFonction1());
        EXPECT_EQ(pixelAt(w, history[3][1], history[3][4]), qRgb(255, 255, 255));
        // The frame's top edge is drawn.
        EXPECT_EQ(pixelAt(w, CadreGraphe.XMini + CadreGraphe.EtendueX / 2, CadreGraphe.YMaxi), qRgb(0, 0, 0));
        // A history merely missing is not said, as a plot without a flight; one not written is, whole,
        // inside the frame, without a box that would take the window's place.
        EXPECT_EQ(w->noHistory->isVisible(), unwritten);
        if (unwritten) {
            EXPECT_EQ(w->noHistory->text().toStdString(), unwrittenSaid);
            const QRect frame(QPoint(static_cast<int>(w->plot->userToPixelX(CadreGraphe.XMini)),
                                     static_cast<int>(w->plot->userToPixelY(CadreGraphe.YMaxi))),
                              QPoint(static_cast<int>(w->plot->userToPixelX(CadreGraphe.XMaxi)),
                                     static_cast<int>(w->plot->userToPixelY(CadreGraphe.YMini))));
            EXPECT_TRUE(frame.contains(w->noHistory->geometry()));
            EXPECT_GE(w->noHistory->height(), w->noHistory->heightForWidth(w->noHistory->width()));
            w->grab().save(testsupport::picturePath(QStringLiteral("caractpart-unwritten.png")));
        }
        EXPECT_TRUE(services.messages.empty());
        CaractPart::unload();
    }
    EXPECT_TRUE(std::filesystem::exists(particles::historyPath()));

    // Written again, the history is drawn and nothing more is said of it.
    ASSERT_EQ(particles::writeHistory({}, testsupport::historyBytes(25e-6, 40, history)), "");
    CaractPart* w = shown();
    EXPECT_EQ(particles::CourbesCaract.NbPasCaract, kSteps);
    EXPECT_FALSE(w->noHistory->isVisible());
}

// Red pixels inside the frame, away from the time axis: the out-of-jet mark.
bool redInsideFrame(CaractPart* w) {
    const QImage& image = w->plot->image();
    const int left = static_cast<int>(w->plot->userToPixelX(CadreGraphe.XMini)) + 5;
    const int right = static_cast<int>(w->plot->userToPixelX(CadreGraphe.XMaxi)) - 5;
    const int top = static_cast<int>(w->plot->userToPixelY(CadreGraphe.YMaxi)) + 5;
    const int bottom = static_cast<int>(w->plot->userToPixelY(CadreGraphe.YMini)) - 20;
    for (int x = left; x < right; ++x)
        for (int y = top; y < bottom; ++y)
            if (image.pixel(x, y) == qRgb(255, 0, 0)) return true;
    return false;
}

TEST_F(CaractPartWindow, OutOfJetOnlyWhenTheParticleStaysShortOfTheSubstrate) {
    CaractPart* w = shown();
    ASSERT_TRUE(w->EchelleFonction1());
    EXPECT_FALSE(redInsideFrame(w)) << "the particle reached 100 mm of a 100 mm spray distance";
    jet::DistanceTir = 0.2;
    w->RedessineCaract();
    ASSERT_TRUE(w->EchelleFonction1());
    EXPECT_TRUE(redInsideFrame(w));
}

// The notice is the core's, in the same red over the frame; a flight stopped at the safety bound
// of its steps is not called out of the jet.
TEST_F(CaractPartWindow, AFlightStoppedAtTheSafetyBoundShowsItsOwnNotice) {
    jet::DistanceTir = 0.2;
    EtatParticule.StepBoundReached = true;
    ASSERT_EQ(particles::flightEndNotice(true, EtatParticule.CaractMaxi[2], jet::DistanceTir),
              "  STEP  LIMIT  REACHED  ");
    CaractPart* w = shown();
    ASSERT_TRUE(w->EchelleFonction1());
    EXPECT_TRUE(redInsideFrame(w));
    // The same flight not stopped there is out of the jet: the two notices differ.
    const QImage stepLimit = w->plot->image().copy();
    EtatParticule.StepBoundReached = false;
    w->RedessineCaract();
    ASSERT_TRUE(w->EchelleFonction1());
    ASSERT_TRUE(redInsideFrame(w));
    EXPECT_NE(w->plot->image(), stepLimit) << "the step limit's notice, not \"OUT OF JET\"";
}

// Red pixels right of the frame, at the frame's heights: a notice that runs out of it.
bool redRightOfFrame(CaractPart* w) {
    const QImage& image = w->plot->image();
    const int left = static_cast<int>(w->plot->userToPixelX(CadreGraphe.XMaxi)) + 2;
    const int top = static_cast<int>(w->plot->userToPixelY(CadreGraphe.YMaxi));
    const int bottom = static_cast<int>(w->plot->userToPixelY(CadreGraphe.YMini));
    for (int x = left; x < image.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (image.pixel(x, y) == qRgb(255, 0, 0)) return true;
    return false;
}

// The lines of red text inside the frame, away from the time axis's marks, top first: each band of
// pixel rows that hold red, as wide as its red.
std::vector<QRect> redTextLines(CaractPart* w) {
    const QImage& image = w->plot->image();
    const int left = static_cast<int>(w->plot->userToPixelX(CadreGraphe.XMini)) + 5;
    const int right = static_cast<int>(w->plot->userToPixelX(CadreGraphe.XMaxi)) - 5;
    const int top = static_cast<int>(w->plot->userToPixelY(CadreGraphe.YMaxi)) + 5;
    const int bottom = static_cast<int>(w->plot->userToPixelY(CadreGraphe.YMini)) - 20;
    std::vector<QRect> lines;
    bool previousRowRed = false;
    for (int y = top; y < bottom; ++y) {
        QRect row;
        for (int x = left; x < right; ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0)) row |= QRect(x, y, 1, 1);
        if (!row.isNull()) {
            if (previousRowRed)
                lines.back() |= row;
            else
                lines.push_back(row);
        }
        previousRowRed = !row.isNull();
    }
    return lines;
}

// A flight that a failed step stopped (the refined heating's stop in a refined run) short of the
// substrate is not called out of the jet: its notice, and under it why, within the frame.
TEST_F(CaractPartWindow, AFlightStoppedOnAFailedStepShowsItsNoticeAndWhy) {
    jet::DistanceTir = 0.2;
    CaractPart* w = shown();
    ASSERT_TRUE(w->EchelleFonction1());
    const QImage outOfJet = w->plot->image().copy();
    EtatParticule.FlightFailure = "the refined heating stops: the particle melts through faster than a "
                                  "conduction sub-step of 1e-12 s can follow";
    w->RedessineCaract();
    ASSERT_TRUE(w->EchelleFonction1());
    EXPECT_TRUE(redInsideFrame(w));
    EXPECT_NE(w->plot->image(), outOfJet) << "its own notice, not \"OUT OF JET\"";
    EXPECT_FALSE(redRightOfFrame(w)) << "the reason is broken into lines within the frame";
    // Under the notice the reason, longer than a line: whole lines of words, not a word a line.
    const std::vector<QRect> lines = redTextLines(w);
    ASSERT_GE(lines.size(), 3u) << "the notice, then the reason in lines under it";
    const double frameWidth = w->plot->userToPixelX(CadreGraphe.XMaxi) - w->plot->userToPixelX(CadreGraphe.XMini);
    int narrowest = lines[1].width();
    for (std::size_t i = 2; i + 1 < lines.size(); ++i)
        narrowest = std::min(narrowest, lines[i].width());
    EXPECT_GT(narrowest, frameWidth / 2) << "pixels, the narrowest of the reason's " << lines.size() - 1
                                         << " lines but the last";
    w->grab().save(testsupport::picturePath(QStringLiteral("caractpart-failed-step.png")));
}

TEST_F(CaractPartWindow, AScaleTheWindowRefusesLeavesItsFunctionOut) {
    CaractPart* w = shown();
    w->LectureCurseurCaract(2.5e-4);
    ASSERT_TRUE(w->Label1->isVisibleTo(w));
    const double hottest = EtatParticule.CaractMaxi[4];

    EtatParticule.CaractMaxi[4] = 1e300; // temperature, function 1: beyond the window's coordinates
    w->RedessineCaract();
    EXPECT_TRUE(particles::ReglagesCaract.ErreurEchelle1);
    const QImage& image = w->plot->image();
    bool blank = true;
    for (int x = 0; x < image.width() && blank; x += 3)
        for (int y = 0; y < image.height() && blank; y += 3)
            blank = image.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(blank) << "nothing but a cleared window";
    w->LectureCurseurCaract(1.5e-4);
    EXPECT_FALSE(w->Label1->isVisibleTo(w));
    EXPECT_FALSE(w->Label2->isVisibleTo(w));
    EXPECT_FALSE(w->plot->overlayLine(w->Line1).visible);

    EtatParticule.CaractMaxi[4] = hottest;
    EtatParticule.CaractMaxi[2] = 1e300; // axial position, function 2
    w->RedessineCaract();
    EXPECT_FALSE(particles::ReglagesCaract.ErreurEchelle1);
    EXPECT_TRUE(particles::ReglagesCaract.ErreurEchelle2);
    ASSERT_TRUE(w->EchelleFonction1());
    EXPECT_TRUE(drawnNear(w, history[1][1], history[1][4], qRgb(0, 120, 0)));
    w->LectureCurseurCaract(2.5e-4);
    EXPECT_EQ(w->Label1->text(), "2150 (K)");
    EXPECT_FALSE(w->Label2->isVisibleTo(w)) << "function 2's marks stay as they were";
}

TEST_F(CaractPartWindow, ReadOutMarksTheStepBeforeThePointerWithBothValues) {
    CaractPart* w = shown();
    w->Form_MouseMove(0, 0, 2.5e-4, 0); // between steps 3 and 4
    EXPECT_EQ(EtatParticule.PasAffiche, 3);
    EXPECT_TRUE(w->Label1->isVisibleTo(w));
    EXPECT_TRUE(w->Label2->isVisibleTo(w));
    EXPECT_EQ(w->Label1->text(), "2150 (K)");
    EXPECT_EQ(w->Label2->text(), "52 (mm)");
    for (int line : {w->Line1, w->Line2, w->Line3, w->Line4})
        EXPECT_TRUE(w->plot->overlayLine(line).visible);
    // The vertical marks stand at the step's time, the second just right of the first; the
    // horizontal mark of function 2 at its value, in the plot's scale (function 2's after a redraw).
    const auto l1 = w->plot->overlayLine(w->Line1), l2 = w->plot->overlayLine(w->Line2);
    const auto l4 = w->plot->overlayLine(w->Line4);
    EXPECT_NEAR(l1.x1, 2e-4, CadreGraphe.EtendueX / 500);
    EXPECT_GT(l2.x1, l1.x1);
    EXPECT_NEAR(l4.y1, 0.0523, CadreGraphe.EtendueY2 / 300);
    const auto l3 = w->plot->overlayLine(w->Line3);
    EXPECT_NEAR(w->plot->userToPixelY(l3.y1), w->plot->userToPixelY(l4.y1), 1000.0);

    // On a recorded time or outside them, nothing moves.
    for (double X : {3e-4, -1e-4, 9e-4}) {
        w->LectureCurseurCaract(X);
        EXPECT_EQ(EtatParticule.PasAffiche, kSteps) << X;
        EXPECT_EQ(w->Label1->text(), "2150 (K)") << X;
    }
}

TEST_F(CaractPartWindow, TabMovesFunction1OnAndTheFocusChainDoesNotTakeIt) {
    CaractPart* w = shown();
    struct Case {
        std::int16_t before, after;
    };
    for (const Case c : {Case{4, 5}, Case{20, 21}, Case{21, 1}, Case{99, 5}, Case{0, 5}}) {
        ControleTir.CodeFonction1 = c.before;
        QTest::keyClick(w, Qt::Key_Tab);
        EXPECT_EQ(ControleTir.CodeFonction1, c.after) << c.before;
        EXPECT_EQ(CadreGraphe.TitreAxeY, particles::NomsQuantites[static_cast<std::size_t>(c.after)])
            << c.before;
    }
    EXPECT_EQ(ControleTir.CodeFonction2, 2);
}

TEST_F(CaractPartWindow, ClicksCycleTheCodeOfTheirHalfThrough1To20) {
    CaractPart* w = shown();
    const auto click = [w](double fraction, Qt::MouseButton button = Qt::LeftButton) {
        const double x = CadreGraphe.XMini + fraction * CadreGraphe.EtendueX;
        QTest::mouseClick(w->plot, button, {}, QPoint(static_cast<int>(w->plot->userToPixelX(x)), 200));
    };
    ControleTir.CodeFonction1 = 20;
    click(0.2);
    EXPECT_EQ(ControleTir.CodeFonction1, 1);
    EXPECT_EQ(CadreGraphe.TitreAxeY, "Time");
    ControleTir.CodeFonction2 = 19;
    click(0.8);
    EXPECT_EQ(ControleTir.CodeFonction2, 20);
    click(0.8);
    EXPECT_EQ(ControleTir.CodeFonction2, 1);
    EXPECT_EQ(ControleTir.CodeFonction1, 1);

    click(0.2, Qt::RightButton);
    EXPECT_TRUE(w->CaractMenu->isVisible());
    w->CaractMenu->hide();
    click(0.8, Qt::RightButton);
    EXPECT_TRUE(w->Fonction2Menu->isVisible());
    w->Fonction2Menu->hide();
    EXPECT_EQ(ControleTir.CodeFonction2, 1);
}

TEST_F(CaractPartWindow, QuantityMenusSetTheirOwnCode) {
    CaractPart* w = shown();
    ASSERT_EQ(w->CaractMenu->actions().size(), 20);
    ASSERT_EQ(w->Fonction2Menu->actions().size(), 20);
    EXPECT_EQ(w->CaractMenu->actions().front()->text(), "Axial position");
    EXPECT_EQ(w->Fonction2Menu->actions().back()->text(), "Reynolds in liquid particle ");
    struct Case {
        const char* name;
        std::int16_t code1, code2;
    };
    for (const Case c : {Case{"XTh2", 4, 18}, Case{"LiqReynolds1", 21, 18}, Case{"FkBasset2", 21, 20},
                         Case{"Enthalpie", 9, 20}, Case{"Pos_axiale2", 9, 2}}) {
        QAction* a = item(c.name);
        ASSERT_NE(a, nullptr) << c.name;
        a->trigger();
        EXPECT_EQ(ControleTir.CodeFonction1, c.code1) << c.name;
        EXPECT_EQ(ControleTir.CodeFonction2, c.code2) << c.name;
    }
    EXPECT_EQ(particles::ReglagesCaract.UniteCourbe1, " (J)");
}

TEST_F(CaractPartWindow, OutsideStepModeNextAndStopOnCaseAreOffAndReturnCloses) {
    CaractPart* w = shown();
    EXPECT_FALSE(w->Suivant->isEnabled());
    EXPECT_FALSE(w->Analyseducas->isEnabled());
    EXPECT_EQ(w->Fin->text(), "Return");
    testsupport::ScriptedPrinting printing;
    printing.dialogAnswers.push_back(true);
    w->Imprimer->trigger();
    ASSERT_EQ(printing.printed.size(), 1u);
    EXPECT_EQ(printing.printed[0], w);
    w->Aide->trigger();
    EXPECT_EQ(services.helpTopics, std::vector<std::string>{"CaractPart"});
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(CaractPart::loaded());
}

TEST_F(CaractPartWindow, SaveExportsTheHistory) {
    CaractPart* w = shown();
    const std::string target = root.path() + "/particle.txt";
    services.fileAnswers.push_back(target);
    w->Enregistrer->trigger();
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(CaractPartWindow, StepModeNoKeepsTheWindowStopOnCaseYesEndsIt) {
    particles::OptionsTir.PasAPasPoudre = true;
    testsupport::ModalScript script;
    services.messageAnswers = {ui::vbNo, ui::vbYes};
    bool checkedMenus = false;
    script
        .when(
            "the time plot, modal", [] { return testsupport::ModalScript::shown<CaractPart>(true); },
            [&] {
                CaractPart* w = CaractPart::instance();
                checkedMenus = w->Suivant->isEnabled() && w->Analyseducas->isEnabled() &&
                               w->Fin->text() == "End of step by step";
                ControleTir.CodeFonction1 = 4;
                w->Analyseducas->trigger();
            })
        .when(
            "still open after No", [] { return testsupport::ModalScript::shown<CaractPart>(true); },
            [&] {
                EXPECT_FALSE(ControleTir.ArretSurCas);
                // Asked again, Yes stops the run on this particle.
                CaractPart::instance()->Analyseducas->trigger();
            });
    particles::gui::showCaractPart(true);
    script.waitFinished();
    EXPECT_TRUE(checkedMenus);
    EXPECT_TRUE(ControleTir.ArretSurCas);
    EXPECT_FALSE(CaractPart::loaded());
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0].prompt, " End of treatment ?");
    EXPECT_EQ(services.messages[0].title, "Case Analysis");
    EXPECT_EQ(services.messages[0].style, ui::vbYesNo + ui::vbExclamation);
    EXPECT_TRUE(particles::OptionsTir.PasAPasPoudre);
}

TEST_F(CaractPartWindow, StepModeALeftClickGoesOnAndEndOfStepByStepLeavesTheMode) {
    particles::OptionsTir.PasAPasPoudre = true;
    for (const char* way : {"click", "end"}) {
        testsupport::ModalScript script;
        script.when(
            "the time plot, modal", [] { return testsupport::ModalScript::shown<CaractPart>(true); },
            [way] {
                CaractPart* w = CaractPart::instance();
                if (std::string(way) == "click")
                    QTest::mouseClick(w->plot, Qt::LeftButton, {}, QPoint(100, 200));
                else
                    w->Fin->trigger();
            });
        particles::gui::showCaractPart(true);
        script.waitFinished();
        EXPECT_FALSE(CaractPart::loaded()) << way;
        EXPECT_EQ(ControleTir.CodeFonction1, 4) << way;
        EXPECT_EQ(particles::OptionsTir.PasAPasPoudre, std::string(way) == "click") << way;
        EXPECT_FALSE(ControleTir.ArretSurCas) << way;
    }
}

} // namespace
