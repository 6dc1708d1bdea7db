/*
 * Tests the results window (Newtrace) by installing recording objects for the injection panel, the
 * run actions and the run drawing before the window is created, so each test can read counts,
 * texts and recorded calls instead of real side effects. NewtraceWindow tests call the window's
 * handlers directly or send Qt events through QTest, then check the shared display::EtatTrace
 * record, the contour sets, the panel's texts and the plot's pixels. StartComputing begins on the
 * torch window (Vortiq80) and follows whole computations into the results window and back. It
 * snapshots the global display records it changes and restores them afterwards. Pictures of the
 * windows are saved through testsupport::picturePath so they can be looked at.
 */
#include "display/gui/Newtrace.h"

#include "display/ColourMap.h"
#include "display/InjectionPanelHost.h"
#include "display/PlotWindow.h"
#include "display/ResultsWindowRuns.h"
#include "display/RunDrawing.h"
#include "display/gui/Choisirfonc.h"
#include "display/gui/ChoixCouleurs.h"
#include "display/gui/Choixniveau.h"
#include "display/gui/FGereiso.h"
#include "display/gui/FieldPlot.h"
#include "jet/JetInputs.h"
#include "powder/PowderFiles.h"
#include "setup/gui/Vortiq80.h"
#include "shell/Files.h"
#include "shell/gui/UpDate.h"
#include "support/Pictures.h"
#include "support/ResultsWindowRig.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/SpinButton.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using testsupport::ResultsWindowRig;

// Services whose clock moves on every read, building on the scripted answers and records of
// ScriptedServices.
class TickingServices : public testsupport::ScriptedServices {
  public:
    // Each call adds a quarter second to the inherited elapsed total and returns the new total, so
    // two reads in a row never return the same time.
    double elapsedSeconds() override { return elapsed += 0.25; }
};

// The injection panel as the window sees it: its texts, its visibility flags, its profile picture.
struct StandInPanel : display::InjectionPanelHost {
    // The last text set for each control; a later setText on the same control replaces it, and
    // reading a control never set yields an empty string.
    std::map<display::PanelControl, std::string> texts;
    std::map<display::PanelControl, bool> visible;
    // Counts of show and unload calls, which the tests compare with exact or least numbers.
    int shown = 0, unloaded = 0;
    ui::Canvas picture;
    // The profile canvas gets a size up front so that the window's profile drawing has pixels to
    // paint; test TheReadOut looks for blue in it.
    StandInPanel() { picture.resize(200, 300); }
    void show() override { ++shown; }
    void unload() override { ++unloaded; }
    void setText(display::PanelControl control, const std::string& text) override { texts[control] = text; }
    void setVisible(display::PanelControl control, bool v) override { visible[control] = v; }
    // Hands out the member canvas, so whatever the window draws as the profile stays in this
    // object for the test to read.
    ui::Canvas* ProfilTrans() override { return &picture; }
};

// How often the injector was placed and drawn.
struct CountingRunDrawing : display::RunDrawing {
    // Exact counts matter: one redraw places the injector twice, so the tests turn placed into a
    // number of redraws.
    int placed = 0, drawn = 0;
    void PlaceInjecteur() override { ++placed; }
    void DessineInjecteur() override { ++drawn; }
};

struct RecordingRuns : display::ResultsWindowRuns {
    // Each counter goes up by one on each call of the matching override; the tests check them
    // exactly, or with a least bound for switchesRead.
    int fired = 0, caract = 0, progressHidden = 0, switchesRead = 0;
    // One entry per tracking search, in call order, holding the point that was passed.
    std::vector<std::pair<double, double>> searches;
    void TIRER_Click() override { ++fired; }
    void cacheProgress() override { ++progressHidden; }
    void Recherche_Suivi(double X, double Y) override { searches.emplace_back(X, Y); }
    void readModelSwitches() override { ++switchesRead; }
    void showCaractPart() override { ++caract; }
};

// Scans every pixel row by row and stops at the first match, comparing only the low 24 bits so the
// alpha byte plays no part; an empty image gives false.
bool hasColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    return false;
}

// Pixels of the legend picture's left and right edge columns that are not white: strokes of a
// label that the picture's edge cuts.
int edgeStrokes(ui::Canvas& legend) {
    // Converting to RGB32 gives pixel() a fixed format, so a white pixel is always 0xFFFFFF in its
    // low bits.
    const QImage image = legend.image().convertToFormat(QImage::Format_RGB32);
    int strokes = 0;
    for (int y = 0; y < image.height(); ++y)
        for (const int x : {0, image.width() - 1})
            strokes += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return strokes;
}

class NewtraceWindow : public testing::Test {
  protected:
    // The panel, run and drawing hosts are installed before either window is created, because the
    // load itself already reports to them: the first test counts one panel show and one hidden
    // progress from the load alone.
    void SetUp() override {
        previousPanel = display::installInjectionPanel(&panel);
        previousRuns = display::installResultsWindowRuns(&runs);
        previousDrawing = display::installRunDrawing(&drawing);
        Vortiq80::instance();
        rig = std::make_unique<ResultsWindowRig>();
        window = Newtrace::instance();
        // Set after the window is created, so the load does not see it; later draws then show
        // temperatures.
        display::EtatTrace.FonctionCouleur = ResultsWindowRig::kTemperature;
    }
    void TearDown() override {
        // The window is unloaded before the hosts are restored, so none of its calls reach the old
        // hosts. The hosts are put back because the recording objects are members that are
        // destroyed with the fixture.
        Newtrace::unload();
        // The bool that each unload returns is ignored; the list just unloads every form these
        // tests can open.
        for (bool (*unload)() : {&Vortiq80::unload, &UpDate::unload, &Choixniveau::unload, &FGereiso::unload,
                                 &Choisirfonc::unload})
            unload();
        rig.reset();
        display::installInjectionPanel(previousPanel);
        display::installResultsWindowRuns(previousRuns);
        display::installRunDrawing(previousDrawing);
    }

    // The window shown, its first resize past, drawn once in the whole domain.
    void showAndDraw() {
        // Waiting for exposure lets the first resize pass before Tracemollier, so the drawing is
        // made at the window's final size.
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->Tracemollier();
    }

    // Declared first, so it is destroyed last, after every other member that may use files under
    // it.
    testsupport::TempDataRoot root;
    TickingServices services;
    StandInPanel panel;
    RecordingRuns runs;
    CountingRunDrawing drawing;
    display::RunDrawing* previousDrawing = nullptr;
    display::InjectionPanelHost* previousPanel = nullptr;
    display::ResultsWindowRuns* previousRuns = nullptr;
    std::unique_ptr<ResultsWindowRig> rig;
    // The fixture does not delete this pointer; Newtrace::unload in TearDown ends the window.
    Newtrace* window = nullptr;
    // An alias of the global record, so writes through e change the very state the window reads
    // and draws from.
    display::EtatTraceRecord& e = display::EtatTrace;
};

// Only the load has run here, with no Show: the redraw is still pending and the window still waits
// for its first display.
TEST_F(NewtraceWindow, TheLoadStartsAfreshWithoutModesAndShowsThePanel) {
    EXPECT_EQ(window->windowTitle(), "JET");
    EXPECT_TRUE(e.RedessinAttendu);
    EXPECT_TRUE(window->premierAffichage());
    EXPECT_EQ(panel.shown, 1);
    EXPECT_EQ(runs.progressHidden, 1);
    EXPECT_FALSE(window->Ralenti->isEnabled());
    EXPECT_EQ(window->Legende->text(), "Legend");
    // Adding the four mode flags checks all of them in one expectation.
    EXPECT_EQ(e.ModeZoom + e.ModeValeurs + e.ModeInjecteur + e.ModeSuivi, 0);
    // The station count comes from the data that the rig prepares.
    EXPECT_EQ(display::FieldValues.NbStations, ResultsWindowRig::kStations);
}

TEST_F(NewtraceWindow, TheFirstDisplayDrawsOnceAtItsActivationAndBuildsTheCaption) {
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Processing events lets the activation's queued drawing run before the counts are read.
    QApplication::processEvents();
    // A redraw places the injector twice (with the nozzle, then in its menu marks), and the
    // activation's own menu marks once more: one redraw.
    EXPECT_EQ(drawing.placed, 3);
    EXPECT_FALSE(e.RedessinAttendu);
    EXPECT_FALSE(window->premierAffichage());
    EXPECT_TRUE(window->windowTitle().startsWith("Diameter="));
    EXPECT_TRUE(e.TirAffiche);
    // A least bound, because the number of times the switches are read is not fixed.
    EXPECT_GE(runs.switchesRead, 1);
    // Every later resize redraws.
    window->resize(window->width() + 40, window->height());
    QApplication::processEvents();
    // 3 + 2: the resize adds one redraw and no activation marks.
    EXPECT_EQ(drawing.placed, 5);
}

TEST_F(NewtraceWindow, TheCrossHairFollowsTheMouseAndAClickFreezesIt) {
    showAndDraw();
    const auto line = [this](int id) { return window->plot->overlayLine(id); };
    // Arguments are button, shift, x and y in field units; a button of 0 is a plain move.
    window->Form_MouseMove(0, 0, 0.015, 0.001);
    EXPECT_TRUE(line(window->Line1).visible);
    EXPECT_EQ(line(window->Line1).x1, 0.015);
    // The vertical line runs the full height of the window, from its top to its bottom in field
    // units.
    EXPECT_EQ(line(window->Line1).y1, e.YMaxFenetre);
    EXPECT_EQ(line(window->Line1).y2, e.YMinFenetre);
    EXPECT_EQ(line(window->Line2).y1, 0.001);
    EXPECT_EQ(line(window->Line1).drawMode, ui::vbNotXorPen);
    // Any point outside the window's x range hides the cross-hair.
    window->Form_MouseMove(0, 0, e.XMaxFenetre + 1.0, 0.001);
    EXPECT_FALSE(line(window->Line1).visible);

    window->Form_MouseMove(0, 0, 0.015, 0.001);
    // A press with button 1 toggles the freeze; the second press, further down, releases it.
    window->Form_MouseDown(1, 0, 0.015, 0.001);
    EXPECT_TRUE(e.ProfilFige);
    window->Form_MouseMove(0, 0, 0.03, -0.001);
    EXPECT_EQ(line(window->Line1).x1, 0.015) << "frozen where it was";
    window->Form_MouseMove(0, 0, e.XMaxFenetre + 1.0, 0.0);
    EXPECT_TRUE(line(window->Line1).visible) << "a frozen cross-hair stays when the mouse leaves";
    window->Form_MouseDown(1, 0, 0.02, 0.002);
    EXPECT_FALSE(e.ProfilFige);
}

TEST_F(NewtraceWindow, APressRunsTheTrackingSearchWheneverATrajectoryIsStored) {
    showAndDraw();
    // No trajectory is stored yet, so this press makes no search.
    window->Form_MouseDown(1, 0, 0.01, 0.0);
    EXPECT_TRUE(runs.searches.empty());
    particles::ControleTir.TrajectoireValide = 1;
    // With zoom mode on, the same press both makes the search and starts the zoom rectangle at the
    // press point.
    window->Zoom_Click();
    window->Form_MouseDown(1, 0, 0.01, 0.0);
    ASSERT_EQ(runs.searches.size(), 1u);
    EXPECT_EQ(e.XMinDomaine, 0.01) << "the zoom rectangle starts too";
}

// Two opposite corners of a drag; name becomes the suffix of the test's name.
struct ZoomCase {
    const char* name;
    double x1, y1, x2, y2;
};

class NewtraceZoom : public NewtraceWindow, public testing::WithParamInterface<ZoomCase> {};

TEST_P(NewtraceZoom, TheRectangleBecomesTheWindowAndTheModeEnds) {
    const ZoomCase& c = GetParam();
    showAndDraw();
    window->Zoom_Click();
    EXPECT_EQ(window->Label5->text(), "* Zoom *");
    // The pointer id in zoom mode is 2000, and it goes back to 104 once the zoom ends.
    EXPECT_EQ(window->cursorId(), 2000);
    window->Form_MouseDown(1, 0, c.x1, c.y1);
    window->Form_MouseMove(1, 0, c.x2, c.y2);
    for (int id : {window->Line1, window->Line2, window->Line3, window->Line4})
        EXPECT_TRUE(window->plot->overlayLine(id).visible);
    window->Form_MouseUp(1, 0, c.x2, c.y2);
    // Both cases expect the same window, so the zoom orders the corners itself: min and max of x
    // are 0.01 and 0.03, and of y are -0.002 and 0.004.
    EXPECT_DOUBLE_EQ(e.XMinFenetre, 0.01);
    EXPECT_DOUBLE_EQ(e.XMaxFenetre, 0.03);
    EXPECT_DOUBLE_EQ(e.YMinFenetre, -0.002);
    EXPECT_DOUBLE_EQ(e.YMaxFenetre, 0.004);
    EXPECT_EQ(e.ModeZoom, 0);
    EXPECT_TRUE(window->Label5->text().isEmpty());
    EXPECT_EQ(window->cursorId(), 104);
}

// The name generator turns each case's name into the test suffix, for example
// LowerLeftToUpperRight.
INSTANTIATE_TEST_SUITE_P(BothWays, NewtraceZoom,
                         testing::Values(ZoomCase{"LowerLeftToUpperRight", 0.01, -0.002, 0.03, 0.004},
                                         ZoomCase{"UpperRightToLowerLeft", 0.03, 0.004, 0.01, -0.002}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewtraceWindow, AZoomWithoutExtentKeepsTheWindowAndTheMode) {
    showAndDraw();
    // A full copy of the record, taken before the zoom, to compare against after it.
    const display::EtatTraceRecord before = e;
    window->ZoomIso_Click();
    window->Form_MouseDown(1, 0, 0.02, 0.001);
    // A press and a release at the same point make a rectangle with no extent: the window keeps
    // its bounds and zoom mode stays on for another try.
    window->Form_MouseUp(1, 0, 0.02, 0.001);
    EXPECT_EQ(e.XMinFenetre, before.XMinFenetre);
    EXPECT_EQ(e.YMaxFenetre, before.YMaxFenetre);
    EXPECT_EQ(e.ModeZoom, 1);
}

TEST_F(NewtraceWindow, DraggingTheInjectorSetsAngleAndVelocityOnThePanel) {
    showAndDraw();
    e.ModeInjecteur = 1;
    particles::ControleTir.SourceParticules = 1;
    // The drag below is half the window's width, straight to the left of the press point.
    const double half = e.LargeurFenetre / 2.0;
    window->Form_MouseDown(1, 0, 0.03, 0.001);
    // The press places the injector: its position is written with four decimals.
    EXPECT_EQ(panel.texts[display::PanelControl::Text3], "0.0300");
    EXPECT_EQ(panel.texts[display::PanelControl::Text4], "0.0010");
    EXPECT_EQ(particles::GeometrieInjection.XInjecteurParticule, 0.03);
    window->Form_MouseMove(1, 0, 0.03 - half, 0.001);
    // A drag straight to the left gives angle 000.0, and Text1 gets the value the window derives
    // from this drag length.
    EXPECT_EQ(panel.texts[display::PanelControl::Text2], "000.0");
    EXPECT_EQ(panel.texts[display::PanelControl::Text1], "125");
    EXPECT_EQ(particles::GeometrieInjection.AlphaParticule, 0.0);
    // A drag straight down from the press point gives 090.0.
    window->Form_MouseMove(1, 0, 0.03, -0.002);
    EXPECT_EQ(panel.texts[display::PanelControl::Text2], "090.0");
    // With particle source 1 the injector is never marked as modified; the powder test below, with
    // source 2, sees the mark.
    EXPECT_FALSE(particles::PlacementInjecteur.InjecteurModifie);
}

TEST_F(NewtraceWindow, ReleasingAnInjectorMovedForAPowderWritesItIntoThePowderFile) {
    showAndDraw();
    // The powder file sits in the temporary data root, so the test writes no file outside it.
    const std::string powder = QDir(QString::fromStdString(root.path())).filePath("P.P05").toStdString();
    // A powder file the powder reader takes: header, 500 particles, the traded block.
    EnteteMateriauxRecord h;
    h.Rho = 3900;
    h.CpS = 1363;
    h.Tinitiale = 300;
    h.Tfusion = 2327;
    h.Lfusion = 1070000;
    h.LambdaS = 5;
    h.NbParticules = 500;
    h.DiamInjecteur = 1.5;
    h.DebitGaz = 5;
    ui::BinaryWriter w;
    writeEnteteMateriaux(w, h);
    // Exactly 500 pairs of doubles, matching NbParticules in the header, before the description
    // block.
    for (int k = 0; k < 500; ++k) {
        w.writeDouble(2.5e-5);
        w.writeDouble(20.0);
    }
    w.writeBytes(powder::powderFileBytes(powder::DescriptionPoudreRecord{}));
    // The test stops if the file could not be written, since every later check reads it.
    ASSERT_TRUE(ui::saveFileAtomically(powder, w.bytes()));
    particles::ControleTir.SourceParticules = 2;
    particles::OptionsTir.FichierPoudre = powder;
    e.ModeInjecteur = 1;
    window->Form_MouseDown(1, 0, 0.02, 0.002);
    // Dragging straight down from the press point gives angle 90, and with a powder source the
    // injector is marked as modified.
    window->Form_MouseMove(1, 0, 0.02, -0.001);
    EXPECT_TRUE(particles::PlacementInjecteur.InjecteurModifie);
    // The release writes the new geometry into the powder file and clears the mark.
    window->Form_MouseUp(1, 0, 0.02, -0.001);
    EXPECT_FALSE(particles::PlacementInjecteur.InjecteurModifie);
    // The file is opened with an upper bound on its size, and the header is read back from it.
    auto reader = ui::BinaryReader::open(powder, powder::kLargestPowderFile);
    ASSERT_TRUE(reader);
    const EnteteMateriauxRecord written = readEnteteMateriaux(*reader);
    EXPECT_EQ(written.AngleAlpha, 90.0);
    // The injector's exit point written to the file is the press point, not the point the drag
    // ended at.
    EXPECT_EQ(written.XSortieInjecteur, 0.02);
    EXPECT_EQ(written.YSortieInjecteur, 0.002);
    // The caption names the powder file, and the panel switches to its powder labels, hiding
    // Text1.
    EXPECT_TRUE(window->windowTitle().contains("FILE: P.P05"));
    EXPECT_EQ(panel.texts[display::PanelControl::Label34], "1/2Cone");
    EXPECT_FALSE(panel.visible[display::PanelControl::Text1]);
    EXPECT_EQ(window->Beta->text(), "Dispersion");
}

TEST_F(NewtraceWindow, TheReadOutShowsTheNodeValueUnderThePlotAndTheProfileOnThePanel) {
    showAndDraw();
    window->Form_MouseMove(0, 0, 0.015, 0.001);
    EXPECT_EQ(panel.texts[display::PanelControl::Label6], "X= 0.0150 Y= 0.0010");
    EXPECT_EQ(panel.texts[display::PanelControl::Profil], "TEMPERATURE");
    EXPECT_TRUE(window->Label1->isVisibleTo(window));
    // The visible label shows the same caption that readOut() builds.
    EXPECT_EQ(window->Label1->text().toStdString(), window->readOut().caption);
    EXPECT_EQ(window->Label1->text(), "JET:  TEMPERATURE = 2330. (K)");
    // The profile drawn on the panel's canvas contains pure blue.
    EXPECT_TRUE(hasColour(panel.picture.image(), qRgb(0, 0, 255)));
    window->grab().save(testsupport::picturePath("readout.png"));
    panel.picture.image().save(testsupport::picturePath("profile.png"));

    // Moving outside the window hides the value label.
    window->Form_MouseMove(0, 0, e.XMaxFenetre + 1.0, 0.0);
    EXPECT_FALSE(window->Label1->isVisibleTo(window));
}

TEST_F(NewtraceWindow, ThePositionReadOutShowsFourDecimalsInEveryMode) {
    showAndDraw();
    // Mode 0 has every flag off; modes 1 to 4 each turn on one flag only.
    for (int mode = 0; mode < 5; ++mode) {
        e.ModeZoom = mode == 1;
        e.ModeValeurs = mode == 2;
        e.ModeInjecteur = mode == 3;
        e.ModeSuivi = mode == 4;
        window->Form_MouseMove(0, 0, 0.0123456, -0.00051);
        // Rounded to four decimals: 0.0123456 becomes 0.0123 and -0.00051 becomes -0.0005;
        // streaming mode names the failing case.
        EXPECT_EQ(panel.texts[display::PanelControl::Label6], "X= 0.0123 Y= -0.0005") << mode;
    }
}

// The plot's pixel at field point (x, y).
QPoint pixelAt(const ui::Canvas& plot, double x, double y) {
    // Converts through the canvas's user scales and rounds to the nearest pixel, so a point maps
    // back to within about one pixel.
    return QPoint(static_cast<int>(std::lround(plot.userToPixelX(x))),
                  static_cast<int>(std::lround(plot.userToPixelY(y))));
}

// A press, a drag with the button held through a midway point, and a release, as a hand makes them.
void drag(QWidget* plot, QPoint from, QPoint to) {
    QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, from);
    // The midway move gives the window one motion event between the press and the end point.
    QTest::mouseMove(plot, (from + to) / 2);
    QTest::mouseMove(plot, to);
    QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, to);
}

TEST_F(NewtraceWindow, TheValueLineFollowsTheMouseAndAClickReachesTheUpperRightCorner) {
    // Colour function 0 turns the colour map off, so that contour sets are drawn instead.
    e.FonctionCouleur = 0;
    ASSERT_TRUE(display::createContourSet(ResultsWindowRig::kTemperature));
    auto& sets = display::ContourSets;
    // The set just created sits at index NbIsos, and marking it valid lets it be drawn and picked.
    const int s = sets.NbIsos;
    sets.IsoValide[s] = true;
    showAndDraw();
    // The set chooser's OK: the mode on the chosen set.
    e.ModeValeurs = 1;
    e.JeuValeurs = s;
    // Corners at fixed fractions of the window, so the test does not depend on the window's
    // bounds.
    const double x1 = e.XMinFenetre + 0.2 * e.LargeurFenetre, y1 = e.YMinFenetre + 0.3 * e.HauteurFenetre;
    const double x2 = e.XMinFenetre + 0.6 * e.LargeurFenetre, y2 = e.YMinFenetre + 0.7 * e.HauteurFenetre;
    const QPoint from = pixelAt(*window->plot, x1, y1), to = pixelAt(*window->plot, x2, y2);
    EXPECT_EQ(sets.LigneValeursPlacee[s], 0);
    drag(window->plot, from, to);
    // The size of one pixel in field units; two of them allow for rounding on the way to pixels
    // and back.
    const double pixelX = e.LargeurFenetre / window->plot->width(),
                 pixelY = e.HauteurFenetre / window->plot->height();
    EXPECT_NEAR(sets.XLigneValeurs1[s], x1, 2 * pixelX);
    EXPECT_NEAR(sets.YLigneValeurs1[s], y1, 2 * pixelY);
    EXPECT_NEAR(sets.XLigneValeurs2[s], x2, 2 * pixelX);
    EXPECT_NEAR(sets.YLigneValeurs2[s], y2, 2 * pixelY);
    EXPECT_EQ(sets.LigneValeursPlacee[s], 1);
    // Placing a line does not end value mode.
    EXPECT_EQ(e.ModeValeurs, 1);
    window->grab().save(testsupport::picturePath("value-line.png"));

    // A click without a drag: the line runs from the click to the window's upper right corner.
    const QPoint at = pixelAt(*window->plot, e.XMinFenetre + 0.4 * e.LargeurFenetre,
                              e.YMinFenetre + 0.5 * e.HauteurFenetre);
    // The corner is captured before the click, so the exact comparison below does not depend on a
    // redraw.
    const double right = e.XMaxFenetre, top = e.YMaxFenetre;
    QTest::mouseClick(window->plot, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_NEAR(sets.XLigneValeurs1[s], e.XMinFenetre + 0.4 * e.LargeurFenetre, 2 * pixelX);
    EXPECT_EQ(sets.XLigneValeurs2[s], right);
    EXPECT_EQ(sets.YLigneValeurs2[s], top);
    EXPECT_EQ(sets.LigneValeursPlacee[s], 1);
}

TEST_F(NewtraceWindow, AZoomDraggedWithTheMouseShowsItsRectangleAndLeavesNoneBehind) {
    showAndDraw();
    // Triggering the menu action follows the same route as a user's choice, not a direct call of
    // the handler.
    window->Zoom->trigger();
    EXPECT_EQ(e.ModeZoom, 1);
    const double x1 = e.XMinFenetre + 0.25 * e.LargeurFenetre, y1 = e.YMinFenetre + 0.25 * e.HauteurFenetre;
    const double x2 = e.XMinFenetre + 0.75 * e.LargeurFenetre, y2 = e.YMinFenetre + 0.75 * e.HauteurFenetre;
    const QPoint from = pixelAt(*window->plot, x1, y1), to = pixelAt(*window->plot, x2, y2);
    QTest::mousePress(window->plot, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(window->plot, to);
    for (int line : {window->Line1, window->Line2, window->Line3, window->Line4})
        EXPECT_TRUE(window->plot->overlayLine(line).visible) << line;
    // The earlier width sets the tolerance, because the window's bounds change on release.
    const double before = e.LargeurFenetre;
    QTest::mouseRelease(window->plot, Qt::LeftButton, Qt::NoModifier, to);
    // The window becomes the rectangle, as the scales round it.
    EXPECT_NEAR(e.XMinFenetre, x1, 0.05 * before);
    EXPECT_NEAR(e.XMaxFenetre, x2, 0.05 * before);
    EXPECT_EQ(e.ModeZoom, 0);
    // All four rectangle lines are hidden after the release, so no trace of the rectangle stays on
    // the plot.
    for (int line : {window->Line1, window->Line2, window->Line3, window->Line4})
        EXPECT_FALSE(window->plot->overlayLine(line).visible) << line;
    window->grab().save(testsupport::picturePath("zoomed.png"));
}

TEST_F(NewtraceWindow, EscapeGoesBackToTheTorchWindowSavingBothFiles) {
    showAndDraw();
    // Escape unloads the results window, brings back the torch window and writes both temporary
    // settings files.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(Newtrace::loaded());
    EXPECT_TRUE(Vortiq80::instance()->isVisible());
    EXPECT_GE(panel.unloaded, 1);
    EXPECT_TRUE(FichierExiste(FichierTemp("Newtrace")));
    EXPECT_TRUE(FichierExiste(FichierTemp("Torvane")));
}

TEST_F(NewtraceWindow, TheTorchWindowsActivationUnloadsTheResultsWindow) {
    showAndDraw();
    Vortiq80::instance()->Form_Activate();
    EXPECT_FALSE(Newtrace::loaded());
    EXPECT_TRUE(FichierExiste(FichierTemp("Newtrace")));
}

TEST_F(NewtraceWindow, EnterRunsWithoutATrajectoryAndOpensTheTimePlotWithOne) {
    // The window is not shown; the key goes straight to it. With no stored trajectory, Return
    // fires a run.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(runs.fired, 1);
    particles::ControleTir.TrajectoireValide = 1;
    particles::EtatParticule.NbPas = 5;
    // With a valid trajectory of 5 steps, Return opens the characteristic plot and fires nothing,
    // so fired stays at 1.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(runs.fired, 1);
    EXPECT_EQ(runs.caract, 1);
}

TEST_F(NewtraceWindow, EndAsksAndEndsOnYesOnly) {
    // Scripted answers are used in order, one for each message box the window opens.
    services.messageAnswers = {ui::vbNo};
    window->Fin_Click();
    EXPECT_TRUE(Newtrace::loaded());
    EXPECT_EQ(services.endProgramCalls, 0);
    ASSERT_EQ(services.messages.size(), 1u);
    // The window opens a single message box per End, with this title.
    EXPECT_EQ(services.messages[0].title, " Stop Computing ");
    services.messageAnswers = {ui::vbYes};
    window->Fin_Click();
    EXPECT_FALSE(Newtrace::loaded());
    EXPECT_EQ(services.endProgramCalls, 1);
}

TEST_F(NewtraceWindow, ContoursHideTheLegendItemAndDisplayValuesTogglesTheLegendOfAColourMap) {
    e.LegendeVisible = true;
    // The Documentation command hides the legend and ends value mode.
    window->Documentation_Click();
    EXPECT_FALSE(e.LegendeVisible);
    EXPECT_EQ(e.ModeValeurs, 0);
    EXPECT_EQ(window->Legende->text(), "Legend");
    window->Niveaux_Click();
    // After the contour command the legend item is hidden and disabled; putting the temperature
    // back and activating again brings it back.
    window->Form_Activate();
    EXPECT_FALSE(window->Legende->isVisible());
    EXPECT_FALSE(window->Legende->isEnabled());
    e.FonctionCouleur = ResultsWindowRig::kTemperature;
    window->Form_Activate();
    EXPECT_TRUE(window->Legende->isVisible());
}

// The user comes back to the results window while the contour list is open, which hides the legend
// of the colour map still drawn; the list's OK then redraws the field with the contour sets, whatever
// window the platform makes active once the list has gone: no colour map stays without its legend.
TEST_F(NewtraceWindow, TheContourListsOkDrawsTheContourSetsInPlaceOfTheColourMap) {
    // The velocity set is the first one created, so it sits at index 1.
    ASSERT_TRUE(display::createContourSet(ResultsWindowRig::kVelocity));
    display::ContourSets.IsoValide[1] = true;
    window->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QApplication::processEvents();
    window->Legende_Click();
    ASSERT_TRUE(window->Picture1->isVisible());
    // The colour map's image, kept to prove that the field is later drawn differently.
    const QImage colourMap = window->plot->image();

    window->Niveaux->trigger();
    FGereiso* list = FGereiso::instance();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    // The active window is switched back and forth to act out the user's return to the results
    // window while the list is open.
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    EXPECT_FALSE(window->Legende->isVisible());
    QApplication::setActiveWindow(list);
    QApplication::processEvents();
    // Command4 is the list's OK; the list closes after it.
    QTest::mouseClick(list->Command4, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(FGereiso::loaded());

    EXPECT_FALSE(e.RedessinAttendu);
    // The title has two trailing spaces.
    EXPECT_EQ(e.TitreTrace, "Contour Lines  ");
    const QImage contours = window->plot->image();
    EXPECT_FALSE(contours == colourMap);
    EXPECT_FALSE(window->Picture1->isVisible());
    EXPECT_FALSE(window->Legende->isVisible());
    window->grab().save(testsupport::picturePath("contour-list-ok.png"));
    window->Redraw_Click();
    // A later Redraw gives the same pixels, so the list's OK left nothing pending.
    EXPECT_TRUE(window->plot->image() == contours) << "Draw > Redraw shows nothing else";
}

// Behind the coating view the results window is hidden and disabled: the list's OK does not bring it
// up; its redraw waits for the coating view's Return.
TEST_F(NewtraceWindow, TheContourListsOkLeavesAHiddenResultsWindowHidden) {
    showAndDraw();
    window->hide();
    window->setEnabled(false);
    window->Niveaux_Click();
    // The list's OK is called directly, as the window is hidden.
    FGereiso::instance()->Command4_Click();
    EXPECT_FALSE(window->isVisible());
    // The redraw stays pending, waiting for the window to come back.
    EXPECT_TRUE(e.RedessinAttendu);
}

// A legend the user dragged stays where it was put, but not at a size that cuts the labels of the
// function it shows next: left as narrow as the pressures' labels allow and dragged, it stays for
// the pressures and is placed again for the temperatures' wider labels ("0." with four figures).
TEST_F(NewtraceWindow, ADraggedLegendIsPlacedAgainRatherThanCutItsLabels) {
    // Shadows the fixture's e but names the same global record.
    auto& e = display::EtatTrace;
    e.FonctionCouleur = ResultsWindowRig::kPressure;
    showAndDraw();
    const double pressures = display::legendSize(*window->plot).leastWidth;
    e.FonctionCouleur = ResultsWindowRig::kTemperature;
    const double temperatures = display::legendSize(*window->plot).leastWidth;
    e.FonctionCouleur = ResultsWindowRig::kPressure;
    // Rounded up, so the pressure labels fit whole at this width.
    const int narrow = static_cast<int>(std::ceil(pressures));
    ASSERT_LT(narrow, temperatures) << "the temperatures' labels are the wider";

    ui::Canvas& legend = *window->Picture1;
    legend.setGeometry(legend.x(), legend.y(), narrow, legend.height());
    // A press and a move on the legend canvas mark it as dragged by the user.
    emit legend.MouseDown(1, 0, 10, 5);
    emit legend.MouseMove(1, 0, 10, 5);
    window->Tracemollier();
    // The pressure labels fit, so the dragged size is kept.
    EXPECT_EQ(legend.width(), narrow) << "a dragged legend that holds its labels stays as it is";
    e.FonctionCouleur = ResultsWindowRig::kTemperature;
    window->Tracemollier();
    // Temperature labels need more room, so the legend is placed again, at least as wide as they
    // need.
    EXPECT_GE(legend.width(), temperatures);
    EXPECT_EQ(edgeStrokes(legend), 0);
}

TEST_F(NewtraceWindow, TheProfileCommandTurnsBothCaptions) {
    // The command flips this flag, from true to false here, and rewrites both captions to match.
    e.ProfilSens = true;
    window->Profile_Click();
    EXPECT_FALSE(e.ProfilSens);
    EXPECT_EQ(window->Profile->text(), " Cross Profile ");
    EXPECT_EQ(panel.texts[display::PanelControl::Label46], " Profile on lenght ");
}

TEST_F(NewtraceWindow, EachPointerIsItsOwnPictureWithTheHotSpotTopLeft) {
    std::vector<QImage> pictures;
    // Each pair of pictures is compared, so any two identical pointers fail with the id of the
    // later one.
    for (int id : {101, 104, 106, 107, 108, 2000, 111}) {
        const QPixmap p = Newtrace::cursorPicture(id);
        EXPECT_EQ(p.size(), QSize(32, 32));
        for (const QImage& other : pictures)
            EXPECT_NE(p.toImage(), other) << id;
        pictures.push_back(p.toImage());
    }
    // With particle source 3, MousePointers picks pointer 106.
    particles::ControleTir.SourceParticules = 3;
    window->MousePointers();
    EXPECT_EQ(window->cursorId(), 106);
    EXPECT_EQ(window->cursor().hotSpot(), QPoint(0, 0));
}

} // namespace

namespace {

TEST_F(NewtraceWindow, TwoGridCommandsGiveBackEveryPixel) {
    showAndDraw();
    // copy() takes a deep copy, so later drawing on the plot cannot change the picture kept for
    // comparison.
    const QImage before = window->plot->image().copy();
    window->CL_Click();
    // The first grid command changes the plot; the second gives back every pixel that was there
    // before.
    EXPECT_NE(window->plot->image(), before);
    window->CL_Click();
    EXPECT_EQ(window->plot->image(), before);
}

// Start computing on the torch window as it loads: the default plasma jet, then the results window,
// drawn once when it first becomes active.
class StartComputing : public testing::Test {
  protected:
    void TearDown() override {
        Newtrace::unload();
        for (bool (*unload)() : {&Vortiq80::unload, &UpDate::unload, &ChoixCouleurs::unload})
            unload();
        display::installRunDrawing(previousDrawing);
        display::EtatTrace = trace;
        display::FieldValues = field;
        display::ContourSets = sets;
        display::Palette = palette;
    }
    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    CountingRunDrawing drawing;
    // Declared after drawing, so the object being installed already exists; TearDown installs the
    // previous one again before drawing is destroyed.
    display::RunDrawing* previousDrawing = display::installRunDrawing(&drawing);
    display::EtatTraceRecord trace = display::EtatTrace;
    display::FieldValuesRecord field = display::FieldValues;
    display::ContourSetsRecord sets = display::ContourSets;
    display::PaletteRecord palette = display::Palette;
};

TEST_F(StartComputing, ShowsTheResultsWindowDrawnOnceAtItsFirstActivation) {
    Vortiq80* torch = Vortiq80::instance();
    torch->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(torch));
    // Starting a computation loads and shows the results window and hides the torch window; no
    // message box may appear.
    torch->StartComputing_Click();
    ASSERT_TRUE(Newtrace::loaded());
    Newtrace* window = Newtrace::instance();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QApplication::processEvents();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_FALSE(torch->isVisible());
    // Read after activation, so the 3 placements are the load's single redraw and nothing more.
    EXPECT_EQ(drawing.placed, 3) << "one redraw and the activation's menu marks";
    EXPECT_TRUE(window->windowTitle().startsWith("Diameter="));
    EXPECT_EQ(display::EtatTrace.FonctionCouleur, 10);

    window->grab().save(testsupport::picturePath("colour-map.png"));
    // Colour function 0, with three valid sets, makes the next Tracemollier draw contours.
    display::EtatTrace.FonctionCouleur = 0;
    // Three sets as New Contour makes them and the editor accepts them.
    for (int f : {10, 3, 4}) {
        ASSERT_TRUE(display::createContourSet(f));
        display::ContourSets.IsoValide[display::ContourSets.NbIsos] = true;
    }
    window->Tracemollier();
    window->grab().save(testsupport::picturePath("contours.png"));

    // Back to the torch window: the results window goes, its settings saved.
    torch->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(torch));
    EXPECT_FALSE(Newtrace::loaded());
    EXPECT_TRUE(FichierExiste(FichierTemp("Newtrace")));
    EXPECT_TRUE(FichierExiste(FichierTemp("Torvane")));
}

// What a user sees of one computation: the plot, the legend and its place, the graduation labels.
struct Look {
    QImage plot, legend;
    QRect legendPlace;
    std::vector<std::string> xLabels, yLabels;
};

Look lookAt(Newtrace& window) {
    const display::EtatTraceRecord& e = display::EtatTrace;
    Look look{
        window.plot->image().copy(), window.Picture1->image().copy(), window.Picture1->geometry(), {}, {}};
    // The labels come from the same graduation function and axis format as the window uses, so two
    // looks match only if the graduations match.
    for (const double x : display::axisGraduations(e.XMinFenetre, e.XMaxFenetre, e.PasGradXTrace,
                                                   e.FacteurGradXTrace, e.OrigineGradXTrace, e.LargeurFenetre)
                              .major)
        look.xLabels.push_back(display::graduationLabel(x, e.FormatAxeX));
    for (const double y : display::axisGraduations(e.YMinFenetre, e.YMaxFenetre, e.PasGradYTrace,
                                                   e.FacteurGradYTrace, e.OrigineGradYTrace, e.HauteurFenetre)
                              .major)
        look.yLabels.push_back(display::graduationLabel(y, e.FormatAxeY));
    return look;
}

// The view kept from one computation to the next was rounded once more at each load, widening it
// onto coarser graduations; the legend was drawn at the size of its previous place, then moved
// and grown, covering the banner with a picture its drawing filled only in part.
TEST_F(StartComputing, TheSameJetComputedAgainLooksTheSame) {
    display::EtatTrace.LegendeVisible = true;
    display::EtatTrace.RecadrerVue = true;
    Vortiq80* torch = Vortiq80::instance();
    torch->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(torch));
    // A lambda cannot use ASSERT, since it returns a value; it returns null instead and the test
    // body asserts on that.
    const auto compute = [torch]() -> Newtrace* {
        torch->StartComputing_Click();
        if (!Newtrace::loaded()) return nullptr;
        Newtrace* window = Newtrace::instance();
        if (!QTest::qWaitForWindowActive(window)) return nullptr;
        QApplication::processEvents();
        return window;
    };
    Newtrace* window = compute();
    ASSERT_NE(window, nullptr);
    const Look first = lookAt(*window);
    window->grab().save(testsupport::picturePath("first-computation.png"));
    // Escape, then waiting for the torch window, makes sure the first window is gone before the
    // second computation starts.
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitForWindowActive(torch));
    ASSERT_FALSE(Newtrace::loaded());
    window = compute();
    ASSERT_NE(window, nullptr);
    const Look second = lookAt(*window);
    window->grab().save(testsupport::picturePath("second-computation.png"));
    EXPECT_TRUE(services.messages.empty());

    // The graduation labels, the legend's place, the plot and the legend must all match between
    // the two computations.
    EXPECT_EQ(second.xLabels, first.xLabels);
    EXPECT_EQ(second.yLabels, first.yLabels);
    EXPECT_EQ(second.legendPlace, first.legendPlace);
    EXPECT_TRUE(second.plot == first.plot) << "the plots differ";
    EXPECT_TRUE(second.legend == first.legend) << "the legends differ";

    // The legend's drawing fills its picture: the top strip at its top, the lowest at its bottom.
    const QImage& legend = second.legend;
    ASSERT_EQ(legend.size(), second.legendPlace.size());
    // A column a tenth of the way in; for a legend 100 pixels wide it is column 10.
    const int stripX = legend.width() * 2 / 20;
    // The palette colour of legend strip k, for the current colour function's range in the field
    // values.
    const auto stripColour = [](int k) {
        const auto& c = display::FieldValues;
        const int f = display::EtatTrace.FonctionCouleur;
        return display::paletteColour(
            display::legendStrip(k, display::Palette.NbCouleurs, c.MinFonction[f], c.MaxFonction[f]).colour);
    };
    // Packs red, green and blue as red + 256·green + 65536·blue, the form this test compares with
    // paletteColour's result.
    const auto packed = [&legend](int x, int y) {
        const QRgb p = legend.pixel(x, y);
        return static_cast<long>(qRed(p) + 256 * qGreen(p) + 65536 * qBlue(p));
    };
    // Rows 1 and height − 2 stay one pixel inside the edges: the top row holds the highest strip,
    // the bottom row strip 1.
    EXPECT_EQ(packed(stripX, 1), stripColour(display::kLegendStrips));
    EXPECT_EQ(packed(stripX, legend.height() - 2), stripColour(1));

    // Nothing lies over the banner right of the window: the window shows every pixel of it that
    // the drawing has.
    const QImage shown = window->plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& drawn = second.plot;
    // The first pixel column right of the field, plus 2 so that the field's edge is not counted.
    const int right =
        static_cast<int>(std::ceil(window->plot->userToPixelX(display::EtatTrace.XMaxFenetre))) + 2;
    const QRgb banner = qRgb(0, 0, 150);
    int inDrawing = 0, onScreen = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = right; x < drawn.width(); ++x) {
            // Banner pixels are counted the same way in the drawing and in what the screen shows.
            inDrawing += (drawn.pixel(x, y) & 0xFFFFFF) == (banner & 0xFFFFFF);
            onScreen += (shown.pixel(x, y) & 0xFFFFFF) == (banner & 0xFFFFFF);
        }
    EXPECT_GT(inDrawing, 0);
    // Equal counts, with at least one banner pixel drawn, mean that nothing on screen covers the
    // banner.
    EXPECT_EQ(onScreen, inDrawing);
}

// The default plasma jet computed at spray distances where the legend finds room below the field
// and at 11 cm, where the band beside the banner was narrower than its labels: every label of the
// legend lies whole inside its picture, which lies inside the plot, so no column at the picture's
// left or right edge holds a stroke of a label.
TEST_F(StartComputing, TheLegendShowsItsNumbersWholeAtEverySprayDistance) {
    display::EtatTrace.LegendeVisible = true;
    Vortiq80* torch = Vortiq80::instance();
    torch->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(torch));
    // 11 cm is the distance at which the legend's band beside the banner is the narrowest, as the
    // comment above the test explains.
    for (const int cm : {8, 11, 15}) {
        SCOPED_TRACE(testing::Message() << cm << " cm");
        torch->SpinButton3->setValue(cm);
        // The spin button sets the spray distance in metres: 11 cm becomes 0.11.
        ASSERT_EQ(jet::DistanceTir, cm / 100.0);
        torch->StartComputing_Click();
        ASSERT_TRUE(Newtrace::loaded());
        Newtrace* window = Newtrace::instance();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QApplication::processEvents();
        EXPECT_TRUE(services.messages.empty());
        ASSERT_TRUE(window->Picture1->isVisible());
        // The legend must lie wholly inside the plot, its image must fill the widget, and it must
        // be at least as wide as its labels need.
        EXPECT_TRUE(window->plot->rect().contains(window->Picture1->geometry()));
        ASSERT_EQ(window->Picture1->image().size(), window->Picture1->size());
        EXPECT_GE(window->Picture1->width(), display::legendSize(*window->plot).leastWidth);
        EXPECT_EQ(edgeStrokes(*window->Picture1), 0);
        window->grab().save(testsupport::picturePath(QStringLiteral("legend-at-%1-cm.png").arg(cm)));
        // Escape, then waiting for the torch window, readies the next distance's computation.
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitForWindowActive(torch));
    }
}

} // namespace
