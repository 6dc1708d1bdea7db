/*
 * Tests of the Granulo window, the particle size distribution view, run on the HistogramWindows
 * fixture under the name Distribution. Each test sets the global DescriptionPoudre, and sometimes
 * OutilQuitte or MateriauCourant, before calling Granulo::instance(), since loading the window
 * reads them into its statistics boxes and its chart. Tests then drive the window through its
 * handlers, real mouse events or menu actions. They check the read-out labels, the Shape1 and
 * Line1 overlays, which window modalWindowDuring catches, and what reaches the fixture's services,
 * printing and host records. Granulo::unload() and flushing DeferredDelete events let the next
 * instance() load the window afresh.
 */
#include "HistogramWindowsRig.h"

#include "coating/gui/Fiche.h"
#include "powder/HistogramChart.h"
#include "powder/PowderFiles.h"
#include "shell/Files.h"
#include "support/Pictures.h"
#include "ui/Text.h"
#include "ui/gui/Chart.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

namespace {

using powder::DescriptionPoudre;

// Converts the box's QString so EXPECT_EQ can compare it directly with the char literals of the
// cases.
std::string text(const QLineEdit* box) {
    return box->text().toStdString();
}

std::string text(const QLabel* label) {
    return label->text().toStdString();
}

// Ten particles, all of them in the second of four 0.5-µm classes from 10 µm.
void tenParticlesInOneClass() {
    // The third value of each class is its particle count, so only the class from 10.5 to 11 holds
    // particles, all ten of them.
    auto& d = DescriptionPoudre;
    d.NbParticules = 10;
    d.NbClasses = 4;
    d.Classes = {{10, 10.5, 0, 0}, {10.5, 11, 10, 0}, {11, 11.5, 0, 0}, {11.5, 12, 0, 0}};
    // CompteMax and ClassesParticleCount both match the single full class, so that class reads 100
    // % and the read-out's total reads 10.
    d.CompteMax = 10;
    d.ClassesParticleCount = 10;
}

using Distribution = HistogramWindows;

TEST_F(Distribution, StatisticsBoxesShowThePowderInTheirFormats) {
    // Each row gives the five powder statistics and the text each box must show. The rows also
    // contrast roundings: a minimum of 10.25 reads "10.3" and a mean of 40.125 reads "40.13",
    // while a deviation of 1.1875 reads "1.188" and one of 8 reads a bare "8".
    const struct {
        double DiamMin, DiamMax, DiamMoyen, EcartDiam, MassePoudre;
        const char *min, *max, *moyen, *ecart, *masse;
    } cases[] = {
        // No leading zero with "###.0"; the standard deviation to 3 decimals, a half to the even digit.
        {0.5, 90, 40, 1.0625, 2.7e-8, ".5", "90.0", "40.0", "1.062", "2.7E-8"},
        {10.25, 89.96, 40.125, 1.1875, 1.234e-7, "10.3", "90.0", "40.13", "1.188", "1.23E-7"},
        {12, 60, 33.333333, 8, 5e-10, "12.0", "60.0", "33.33", "8", "5.E-10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.min);
        // The values go in before instance(), because the boxes are filled when the window loads.
        auto& d = DescriptionPoudre;
        d.DiamMin = c.DiamMin;
        d.DiamMax = c.DiamMax;
        d.DiamMoyen = c.DiamMoyen;
        d.EcartDiam = c.EcartDiam;
        d.MassePoudre = c.MassePoudre;
        Granulo* w = Granulo::instance();
        EXPECT_EQ(text(w->Text9), c.min);
        EXPECT_EQ(text(w->Text7), c.max);
        EXPECT_EQ(text(w->Text2), c.moyen);
        EXPECT_EQ(text(w->Text8), c.ecart);
        EXPECT_EQ(text(w->Text10), c.masse);
        // Unloading makes the next case's instance() load again, so its boxes show that case's
        // values.
        Granulo::unload();
    }
}

TEST_F(Distribution, LoadDrawsTheDiameterChartOfThePowder) {
    // Set beforehand so the check at the end can show that loading clears it.
    DescriptionPoudre.ModeGraphe = true;
    Granulo* w = Granulo::instance();
    EXPECT_EQ(FenetreCourante, ToolWindow::Granulo);
    EXPECT_EQ(FormeCourante, w);
    EXPECT_FALSE(DescriptionPoudre.ModeGraphe);

    // The same chart is built apart from the window, from the same powder, so every bound the
    // window draws can be compared exactly with it.
    const powder::HistogramChart expected = powder::histogramChart(DescriptionPoudre);
    const powder::HistogramChart& g = w->graphe();
    // The fixture's powder yields 160 classes.
    EXPECT_EQ(g.classes.size(), 160u);
    EXPECT_EQ(g.bars.size(), expected.bars.size());
    EXPECT_EQ(g.GrapheXMax, expected.GrapheXMax);
    EXPECT_EQ(w->chart->axisMinimum(ui::ChartAxis::X), expected.GrapheXMin);
    EXPECT_EQ(w->chart->axisMaximum(ui::ChartAxis::X), expected.GrapheXMax);
    EXPECT_EQ(w->chart->axisMinimum(ui::ChartAxis::Y), 0.0);
    EXPECT_EQ(w->chart->axisMaximum(ui::ChartAxis::Y), expected.GrapheYMax);
    EXPECT_EQ(w->chart->chart()->title().toStdString(), "Granulométrie en % de présence");

    // Ticks across: a stroke a 150th of the height high at every graduation, a 50th at the labelled
    // ones, which are those the axis labels.
    std::set<double> longStrokes, shortStrokes;
    // Each chart row holds an x and a y. Only rows whose height above GrapheYMin is exactly a 50th
    // or a 150th of HauteurGraphe count as ticks; the bars and other strokes match neither.
    for (int r = 0; r < w->chart->rowCount(); ++r) {
        const double x = w->chart->cell(r, 0), height = w->chart->cell(r, 1) - g.GrapheYMin;
        if (height == g.HauteurGraphe / 50) longStrokes.insert(x);
        if (height == g.HauteurGraphe / 150) shortStrokes.insert(x);
    }
    EXPECT_EQ(longStrokes.size(), w->chart->axisLabels(ui::ChartAxis::X).size());
    // Ticks lie at every GraduationX across LargeurGraphe, counting both ends. A width of 100 with
    // a graduation of 5 gives 20 + 1 = 21 positions, each holding one stroke of one length.
    EXPECT_EQ(longStrokes.size() + shortStrokes.size(),
              static_cast<std::size_t>(std::lround(g.LargeurGraphe / g.GraduationX)) + 1);
    // A std::set is ordered, so begin() is the leftmost labelled tick, and the axis must start on
    // one.
    EXPECT_EQ(*longStrokes.begin(), g.GrapheXMin);
}

// Tick labels near zero: "00" across ("#00"), "0." up ("#0.##" shows its point, as every pattern does).
TEST_F(Distribution, AxesFromZeroLabelTheirFirstTickInTheirFormats) {
    auto& d = DescriptionPoudre;
    d.NbParticules = 4;
    d.NbClasses = 2;
    // One class just above zero and one near 20 µm make both axes start at zero, so their first
    // labels show how the formats print zero.
    d.Classes = {{0.5, 1, 1, 0}, {19.5, 20, 3, 0}};
    d.CompteMax = 3;
    d.ClassesParticleCount = 4;
    Granulo* w = Granulo::instance();
    const auto across = w->chart->axisLabels(ui::ChartAxis::X);
    const auto up = w->chart->axisLabels(ui::ChartAxis::Y);
    ASSERT_FALSE(across.empty());
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(across.front(), "00");
    EXPECT_EQ(up.front(), "0.");
    // One bar for each of the two non-empty classes.
    EXPECT_EQ(w->graphe().bars.size(), 2u);
}

TEST_F(Distribution, AfterAcceptTheLoadDrawsNothing) {
    // After Accept the load skips the chart, yet the statistics boxes are still filled.
    OutilQuitte = true;
    Granulo* w = Granulo::instance();
    EXPECT_TRUE(w->graphe().classes.empty());
    EXPECT_TRUE(w->graphe().bars.empty());
    EXPECT_FALSE(text(w->Text9).empty());
}

TEST_F(Distribution, ReadOutShowsTheClassUnderThePointer) {
    tenParticlesInOneClass();
    Granulo* w = Granulo::instance();
    const double xMin = w->graphe().GrapheXMin;
    // Cases give the pointer's x, whether a class is found, the four labels expected, and the
    // overlay's left edge and height. An x on a boundary, 10.5, reads the class below it, which is
    // empty, so its count is blank and its share shows only ".". An x outside 10 to 12 finds
    // nothing and clears every label.
    const struct {
        double x;
        bool found;
        const char *lower, *upper, *count, *percent;
        double left, height;
    } cases[] = {
        {10.75, true, "10.5", "11.", "10", "100.", 10.5, 100},
        {10.5, true, "10.", "10.5", "", ".", 10.0, 0}, // the boundary reads the lower class
        {11.2, true, "11.", "11.5", "", ".", 11.0, 0},
        {9.9, false, "", "", "", "", 0, 0},
        {12.01, false, "", "", "", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Only x chooses the class; every case uses the same y of 50.
        w->Form_MouseMove(0, 0, c.x, 50);
        // The total stays "10" whatever the pointer is over, even outside the classes.
        EXPECT_EQ(text(w->Label1), "10");
        EXPECT_EQ(text(w->Label12), c.lower);
        EXPECT_EQ(text(w->Label17), c.upper);
        EXPECT_EQ(text(w->Label19), c.count);
        EXPECT_EQ(text(w->Label24), c.percent);
        EXPECT_EQ(w->Shape1.Visible, c.found);
        EXPECT_EQ(w->Line1.Visible, c.found);
        if (!c.found) continue;
        // Shape1 outlines the class's bar in chart units, its width the 0.5 µm class width and its
        // top and height the class's percent. Line1 runs level at that height from the start of
        // the axis to the bar.
        EXPECT_EQ(w->Shape1.Left, c.left);
        EXPECT_EQ(w->Shape1.Width, 0.5);
        EXPECT_EQ(w->Shape1.Top, c.height);
        EXPECT_EQ(w->Shape1.Height, c.height);
        EXPECT_EQ(w->Line1.X1, xMin);
        EXPECT_EQ(w->Line1.X2, c.left);
        EXPECT_EQ(w->Line1.Y1, c.height);
        EXPECT_EQ(w->Line1.Y2, c.height);
    }
}

TEST_F(Distribution, ThePointerMovingOverTheChartDrivesTheReadOut) {
    tenParticlesInOneClass();
    Granulo* w = Granulo::instance();
    // The window must be sized and shown so that toPixel maps chart coordinates to real viewport
    // pixels the mouse events can hit.
    w->resize(1000, 640);
    w->show();
    const QPoint over = w->chart->toPixel({10.75, 50}).toPoint();
    QTest::mouseMove(w->chart->viewport(), over);
    EXPECT_EQ(text(w->Label12), "10.5");
    EXPECT_TRUE(w->Shape1.Visible);
    // 11.75 falls in the empty class from 11.5 to 12: the lower bound updates, the count goes
    // blank and the outline's height drops to zero.
    QTest::mouseMove(w->chart->viewport(), w->chart->toPixel({11.75, 50}).toPoint());
    EXPECT_EQ(text(w->Label12), "11.5");
    EXPECT_EQ(text(w->Label19), "");
    EXPECT_EQ(w->Shape1.Height, 0.0);
}

TEST_F(Distribution, ActivationChecksTheKindOfThePowder) {
    for (const bool gaussienne : {true, false}) {
        DescriptionPoudre.Gaussienne = gaussienne;
        Granulo* w = Granulo::instance();
        // Activation checks both items of each pair in the window menu and the generator menu
        // according to Gaussienne, and no other kind.
        w->Form_Activate();
        EXPECT_EQ(w->Poudre->isChecked(), gaussienne);
        EXPECT_EQ(w->GaussianPowder->isChecked(), gaussienne);
        EXPECT_EQ(w->Commerce->isChecked(), !gaussienne);
        EXPECT_EQ(w->TradedPowder->isChecked(), !gaussienne);
        Granulo::unload();
    }
}

TEST_F(Distribution, MenusStandInTheirOrder) {
    Granulo* w = Granulo::instance();
    QStringList top;
    // Top-level entries are compared by object name, so a change to their captions does not break
    // this check.
    for (QAction* a : w->findChild<QMenuBar*>(QStringLiteral("MenuBar"))->actions())
        top << a->objectName();
    EXPECT_EQ(top, QStringList({"Files", "Imprimer", "Material", "Generator", "Vitesse", "Window", "CForm",
                                "Accepte"}));
    QStringList window;
    for (QAction* a : w->WindowMenu->actions())
        window << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(window, QStringList({"Velocities", "-", "Gaussian Powder", "Traded Powder", "-", "Injector",
                                   "-", "Start Random"}));
    EXPECT_EQ(w->Dispersionfile->text(), QStringLiteral("Open dispersion file"));
}

// Each item leaves the window for another one of the tool, shown modally; the Distribution window
// comes back afterwards.
TEST_F(Distribution, WindowItemsOpenTheirWindowAndComeBack) {
    // Menu action object names, paired with the class name of the modal window each one must open.
    const struct {
        const char* item;
        const char* window;
    } cases[] = {
        {"Poudre", "Poudre_Gauss"},
        {"Commerce", "Poudre_commerciale"},
        {"GaussianPowder", "Poudre_Gauss"},
        {"TradedPowder", "Poudre_commerciale"},
        {"INJECTOR", "Injecteur"},
        {"StartRandom", "RanDome"},
        {"Velocities", "VitesseForm"},
        {"Vitesse", "VitesseForm"},
        {"Material", "Fichmat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Reset so that each case loads the window from the same state.
        FenetreCourante = ToolWindow::None;
        Granulo* w = Granulo::instance();
        auto* action = w->findChild<QAction*>(QString::fromLatin1(c.item));
        ASSERT_TRUE(action);
        // modalWindowDuring runs the trigger and returns the class name of the modal window it
        // opened.
        EXPECT_EQ(modalWindowDuring([action] { action->trigger(); }), QString::fromLatin1(c.window));
        // Flushing deferred deletes makes closed windows really go before loaded() is asked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The velocities window made itself the window to come back to.
        const bool toVelocities = std::string(c.window) == "VitesseForm";
        // Every case except the velocities window brings the Distribution window back, visible.
        EXPECT_EQ(Granulo::loaded() && Granulo::instance()->isVisible(), !toVelocities);
        EXPECT_EQ(VitesseForm::loaded(), toVelocities);
        // Both windows are unloaded so the next case starts with neither loaded.
        Granulo::unload();
        VitesseForm::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "Current form" shows the powder summary sheet; the window comes back afterwards, drawn again.
TEST_F(Distribution, CurrentFormShowsTheSummarySheetAndComesBack) {
    Granulo* w = Granulo::instance();
    EXPECT_EQ(modalWindowDuring([w] { w->CForm->trigger(); }), QStringLiteral("Fiche"));
    Fiche::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Granulo::loaded());
    EXPECT_TRUE(Granulo::instance()->isVisible());
    // 160 classes show that the chart was drawn again after the sheet closed.
    EXPECT_EQ(Granulo::instance()->graphe().classes.size(), 160u);
}

TEST_F(Distribution, LeftClickOnTheChartOpensTheVelocitiesRightClickPopsUpGotoWindow) {
    Granulo* w = Granulo::instance();
    w->resize(1000, 640);
    w->show();
    const QPoint centre = w->chart->viewport()->rect().center();
    // A right-click pops up the window menu itself as a context menu; processEvents lets it appear
    // before its visibility is checked.
    QTest::mouseClick(w->chart->viewport(), Qt::RightButton, {}, centre);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->WindowMenu->isVisible());
    // Hiding the popup ends it, so the left click that follows reaches the chart.
    w->WindowMenu->hide();
    EXPECT_TRUE(Granulo::loaded());

    const QString opened =
        modalWindowDuring([&] { QTest::mouseClick(w->chart->viewport(), Qt::LeftButton, {}, centre); });
    EXPECT_EQ(opened, QStringLiteral("VitesseForm"));
    // The velocities window replaces this one rather than returning to it.
    EXPECT_FALSE(Granulo::loaded());
}

TEST_F(Distribution, PrintPrintsTheWindow) {
    // The queued answer accepts the print dialog the print command opens.
    printing_.dialogAnswers.push_back(true);
    Granulo* w = Granulo::instance();
    // Cleared so the check below shows that printing makes the window the current form first.
    FormeCourante = nullptr;
    w->Imprimer_Click();
    EXPECT_EQ(FormeCourante, w);
    ASSERT_EQ(printing_.printed.size(), 1u);
    EXPECT_EQ(printing_.printed[0], w);
}

TEST_F(Distribution, SaveAsAndOpenRunTheirCommandAndComeBack) {
    for (const char* item : {"SSave", "OOpen"}) {
        SCOPED_TRACE(item);
        services_.fileRequests.clear();
        // A nullopt answer cancels the file dialog, so the command returns without reading or
        // writing a file.
        services_.fileAnswers.push_back(std::nullopt);
        // insideTool runs the steps within a tool session; Accepte_Click ends the session so
        // insideTool returns.
        insideTool([item] {
            Granulo::instance()->findChild<QAction*>(QString::fromLatin1(item))->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(Granulo::loaded() && Granulo::instance()->isVisible());
            Granulo::instance()->Accepte_Click();
        });
        ASSERT_EQ(services_.fileRequests.size(), 1u);
        // Only Save As asks for a file to save; Open asks for one to read.
        EXPECT_EQ(services_.fileRequests[0].save, std::string(item) == "SSave");
    }
}

// Accept and the title-bar close both leave the tool: the powder saved, every window of the tool
// gone, the results window given back once.
TEST_F(Distribution, AcceptAndTitleBarCloseLeaveTheTool) {
    const std::function<void()> leaves[] = {
        [] { Granulo::instance()->Accepte_Click(); },
        [] { Granulo::instance()->close(); },
    };
    int round = 0;
    for (const auto& leave : leaves) {
        SCOPED_TRACE(round++);
        // Removed first, so its presence at the end proves that leaving saved the powder.
        std::filesystem::remove(FichierTemp("Generator"));
        // host_.returns counts how many times the results window is given back; exactly one is
        // expected.
        host_.returns = 0;
        insideTool(leave);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(OutilQuitte);
        EXPECT_FALSE(Granulo::loaded());
        EXPECT_FALSE(Principale::loaded());
        EXPECT_EQ(host_.returns, 1);
        EXPECT_TRUE(std::filesystem::exists(FichierTemp("Generator")));
    }
}

// Hydroxyapatite picked for an alumina powder in the tool's material window: the powder's mass is
// that of its particles in the new density, as a generation in it would give, in "Masse poudre",
// the file saved, the summary sheet and the working powder.
TEST_F(Distribution, AMaterialPickedInTheToolGivesThePowderTheMassOfItsParticlesInIt) {
    const std::string path = SousDossier("Powders") + "/ha.P05";
    std::filesystem::remove(FichierTemp("Generator"));
    powder::DescriptionPoudreRecord expected;
    std::string aluminaMass, labelMass, sheetMass;
    insideTool([&] {
        expected = DescriptionPoudre;
        ui::Random scratch;
        // The expected powder regenerates the same powder's diameters at hydroxyapatite's density
        // of 3156, giving the mass the window must end with.
        powder::GenereDiametres(expected, 3156.0, scratch);
        // Read before the material changes, to show the mass really changed.
        aluminaMass = text(Granulo::instance()->Text10);

        // A zero-interval timer fires from inside the modal window's event loop. It does nothing
        // until the Fichmat window is active, then stops so it acts only once.
        QTimer pickHydroxyapatite;
        pickHydroxyapatite.setInterval(0);
        QObject::connect(&pickHydroxyapatite, &QTimer::timeout, [&] {
            auto* window = qobject_cast<Fichmat*>(QApplication::activeModalWidget());
            if (!window) return;
            pickHydroxyapatite.stop();
            const int row = window->DataComboMateriau->findText(QStringLiteral("Hydroxyapatite (HA)"));
            ASSERT_GE(row, 0);
            window->DataComboMateriau->setCurrentIndex(row);
            // setCurrentIndex does not emit activated, which Qt emits only for user choices, so
            // the signal is emitted by hand to run the window's pick handler.
            emit window->DataComboMateriau->activated(row);
            // The table gives no latent heat of melting: the user types one to accept it.
            window->Text7->selectAll();
            QTest::keyClicks(window->Text7, "500000");
            QTest::keyClick(window->Text7, Qt::Key_Return);
            // Command1 accepts the material and closes the window.
            window->Command1->click();
        });
        pickHydroxyapatite.start();
        Granulo::instance()->Material->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(MateriauCourant.Rho, 3156.0);
        EXPECT_EQ(DescriptionPoudre.Diametres, expected.Diametres);
        EXPECT_EQ(DescriptionPoudre.MassePoudre, expected.MassePoudre);
        EXPECT_EQ(DescriptionPoudre.MasseParticule, expected.MasseParticule);
        ASSERT_TRUE(Granulo::loaded());
        labelMass = text(Granulo::instance()->Text10);

        // The queued path answers the Save As dialog, so the powder is written to ha.P05.
        services_.fileAnswers.push_back(path);
        Granulo::instance()->SSave->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(modalWindowDuring([] { Granulo::instance()->CForm->trigger(); }), QStringLiteral("Fiche"));
        sheetMass = text(Fiche::instance()->Label48);
        Fiche::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Granulo::instance()->Accepte_Click();
    });
    EXPECT_EQ(aluminaMass, "7.8E-8");
    // The window's label and the summary sheet show the same mass in two exponent formats.
    EXPECT_EQ(labelMass, ui::Format(expected.MassePoudre, "#.##E-##"));
    EXPECT_EQ(labelMass, "6.31E-8");
    EXPECT_EQ(sheetMass, ui::Format(expected.MassePoudre, "#.##E-#"));
    for (const std::string& file : {path, FichierTemp("Generator")}) {
        SCOPED_TRACE(file);
        EnteteMateriauxRecord saved;
        // A nullopt result means the header was read without error. Both the chosen file and the
        // tool's Generator file must hold the new density and mass.
        ASSERT_EQ(powder::readPowderFileHeader(file, saved), std::nullopt);
        EXPECT_EQ(saved.Rho, 3156.0);
        EXPECT_EQ(saved.MassePoudre, expected.MassePoudre);
    }
}

// A dispersion file gives the powder's mass itself: the material window closed on the same material
// leaves it as the file gave it.
TEST_F(Distribution, TheMaterialWindowClosedOnTheSameMaterialKeepsTheMassADispersionFileGave) {
    const std::string path = root_.path() + "/spray.txt";
    // A dispersion file naming 2 particles with a powder mass of 1E-10 kg at the end of its second
    // line, followed by a column header and two particle rows.
    std::ofstream(path) << "spray\n2 20 40 30 10 1E-10\nd v a z\n2E-05 30 1 10\n4E-05 31 2 20\n";
    double mass = 0.0; // kg
    insideTool([&] {
        services_.fileAnswers.push_back(path);
        Granulo::instance()->Dispersionfile_Click();
        ASSERT_EQ(DescriptionPoudre.MassePoudre, 1e-10);
        QTimer accept;
        accept.setInterval(0);
        // This timer only accepts the material window, leaving the material as it was.
        QObject::connect(&accept, &QTimer::timeout, [&] {
            auto* window = qobject_cast<Fichmat*>(QApplication::activeModalWidget());
            if (!window) return;
            accept.stop();
            window->Command1->click();
        });
        accept.start();
        Granulo::instance()->Material->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mass = DescriptionPoudre.MassePoudre;
        ASSERT_TRUE(Granulo::loaded());
        Granulo::instance()->Accepte_Click();
    });
    // Closing on the same material leaves the file's mass unchanged rather than working it out
    // again from the particles.
    EXPECT_EQ(mass, 1e-10);
}

TEST_F(Distribution, DispersionFileReplacesTheParticlesAndLeavesTheWindowAsItWas) {
    const std::string path = root_.path() + "/spray.txt";
    std::ofstream(path) << "spray\n2 20 40 30 10 1E-10\nd v a z\n2E-05 30 1 10\n4E-05 31 2 20\n";
    const std::string tache = CheminAppli() + "Tache.txt";
    // Noted so the task file made by reading the dispersion file is removed afterwards only if it
    // was not there before.
    const bool taskWasThere = std::filesystem::exists(tache);
    Granulo* w = Granulo::instance();
    const std::string before = text(w->Text9);
    const powder::HistogramChart chart = w->graphe();
    services_.fileAnswers.push_back(path);
    w->Dispersionfile_Click();
    EXPECT_TRUE(services_.messages.empty());
    EXPECT_EQ(DescriptionPoudre.NbParticules, 2);
    EXPECT_TRUE(particles::OptionsTir.TableAnglesParticule);
    EXPECT_TRUE(std::filesystem::exists(tache));
    // The boxes and the bars stay as they were before the file, though the powder now holds 2
    // particles.
    EXPECT_EQ(text(w->Text9), before);
    EXPECT_EQ(w->graphe().bars.size(), chart.bars.size());
    EXPECT_TRUE(Granulo::loaded());
    if (!taskWasThere) std::filesystem::remove(tache);

    // Loaded again, as after a visit to another window of the tool, it draws the same histogram of
    // the 500 particles before the file: no share above 100 %, the read-out out of those 500.
    Granulo::unload();
    w = Granulo::instance();
    const powder::HistogramChart& kept = w->graphe();
    ASSERT_EQ(kept.bars.size(), chart.bars.size());
    // The tallest bar is found so the read-out can be checked on a non-empty class.
    const powder::HistogramBar* tallest = &kept.bars.front();
    for (std::size_t k = 0; k < kept.bars.size(); ++k) {
        EXPECT_EQ(kept.bars[k].percent, chart.bars[k].percent);
        if (kept.bars[k].percent > tallest->percent) tallest = &kept.bars[k];
    }
    // A share under 100 % shows the bars still come from the 500 particles and not from the file's
    // 2.
    EXPECT_LT(tallest->percent, 100.0);
    EXPECT_EQ(kept.GrapheYMax, chart.GrapheYMax);
    EXPECT_EQ(w->chart->axisMaximum(ui::ChartAxis::Y), chart.GrapheYMax);
    // The pointer sits mid-way across the tallest bar, so that bar's class is the one read.
    w->Form_MouseMove(0, 0, (tallest->lower + tallest->upper) / 2, 0);
    EXPECT_EQ(text(w->Label1), "500");
    EXPECT_EQ(text(w->Label24), ui::Format(tallest->percent, "###.##"));
    EXPECT_EQ(w->Shape1.Height, tallest->percent);
    w->resize(1000, 640);
    // Saves a picture of the window after the dispersion file, at a fixed size, for looking at by
    // eye.
    w->grab().save(testsupport::picturePath("granulo-after-dispersion.png"));
}

} // namespace
