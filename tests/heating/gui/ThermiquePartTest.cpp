// The refined-heating window on a small hot jet: a refined single-particle run shows it on its own
// copy of the flight, which a later powder run leaves alone; the history charts and their messages.

#include "heating/gui/ThermiquePart.h"
#include "heating/SphereChaleur.h"
#include "heating/SphereRig.h"
#include "particles/gui/Injection.h"
#include "particles/gui/NewtraceRunRig.h"
#include "shell/Files.h"
#include "shell/gui/BuilDing.h"
#include "support/Pictures.h"
#include "support/ScriptedPrinting.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/Text.h"
#include "ui/gui/Chart.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <filesystem>

namespace {

// Fixture for refined runs through the main window. Before each test it gives the current material
// a liquid specific heat, a liquid conductivity and a molar mass, installs SphereChaleur as the
// refined heating, and has ThermiquePart follow its flights.
class ThermiquePartRun : public runrig::NewtraceRun {
  protected:
    void SetUp() override {
        NewtraceRun::SetUp();
        MateriauCourant.CpL = 1400.0;
        MateriauCourant.LambdaL = 5.0;
        MateriauCourant.masseMolaire = 101.96;
        // installSphereChaleur returns the heating that was installed before; previous_ keeps it
        // so TearDown can put it back with installRefinedHeating.
        previous_ = heating::installSphereChaleur();
        ThermiquePart::followFlights(heating::sphereChaleur());
    }

    // The windows are unloaded first and the single-flight hook is cleared before the previous
    // heating is restored. Flights of the shared sphereChaleur in later tests then reach no window
    // of this one.
    void TearDown() override {
        for (bool (*unload)() : {&ThermiquePart::unload, &BuilDing::unload, &Injection::unload})
            unload();
        heating::sphereChaleur().singleFlightEnded = nullptr;
        particles::installRefinedHeating(previous_);
        // Tache.txt in the application folder is removed so that the next test does not find it.
        std::filesystem::remove(CheminAppli() + "Tache.txt");
        NewtraceRun::TearDown();
    }

    // The window's position read-out, which the test compares with CStr(EtatParticule.PosY).
    static std::string text1() { return ThermiquePart::instance()->Text1->text().toStdString(); }

    particles::RefinedHeating* previous_ = nullptr;
};

TEST_F(ThermiquePartRun, ASingleRefinedRunShowsItsOwnCopyThatAPowderRunLeavesAlone) {
    showAndDraw();
    // The injector value is read from the injection panel before the run, so the history's first X
    // can be compared with the text that panel shows.
    const std::string injector = Injection::instance()->Text3->text().toStdString();
    window->Refine->trigger();

    ASSERT_TRUE(ThermiquePart::loaded());
    ThermiquePart* w = ThermiquePart::instance();
    EXPECT_TRUE(w->isVisible());
    // A single refined run opens ThermiquePart and leaves BuilDing unloaded.
    EXPECT_FALSE(BuilDing::loaded());
    const heating::SphereChaleur& h = heating::sphereChaleur();
    // History rows run from 0 to NbHist, so each chart has NbHist + 1 rows; with NbHist = 2 that
    // is 3 rows.
    const int rows = h.NbHist + 1;
    ASSERT_GE(rows, 2);
    EXPECT_EQ(w->shownFlight.History.size(), h.History.size());
    EXPECT_EQ(text1(), ui::CStr(particles::EtatParticule.PosY));
    // The ceiling comes from the boiling point in the way temperatureCeiling shows at the end of
    // this file; in the later run, 3250 K gives 3300.
    EXPECT_EQ(w->TempMaxiAxe, 3900.0);
    // The history starts at the injector's exit as the injection panel shows it.
    EXPECT_GT(ui::Val(injector), 0.0);
    EXPECT_EQ(w->shownFlight.History[0].HistX, ui::Val(injector));
    EXPECT_EQ(w->MSChart1->rowCount(), rows);
    EXPECT_EQ(w->MSChart1->columnCount(), 4);
    // The chart first shown has four columns, and its last row holds the heating's final surface
    // temperature in column 1.
    EXPECT_EQ(w->MSChart1->cell(rows - 1, 1), h.History[h.NbHist].HistTSurface);

    QApplication::processEvents();
    w->grab().save(testsupport::picturePath("thermiquepart-temperature.png"));

    // The read-out and the copy's last surface temperature are recorded before the powder run, so
    // they can be checked unchanged after it.
    const std::string shownPosition = text1();
    const double lastSurface = w->shownFlight.History.back().HistTSurface;
    writePowder({20e-6, 40e-6});
    choosePowder();
    // The refined powder run flies both particles into its coating file.
    services.fileAnswers.push_back(coatingPath);
    window->Refine->trigger();
    // Each of the two particles written to the powder file counts as treated.
    EXPECT_EQ(particles::ControleTir.NbTraitees, 2.0);
    EXPECT_TRUE(std::filesystem::is_regular_file(coatingPath));
    // The queued coating path was taken by the run's file question.
    EXPECT_TRUE(services.fileAnswers.empty());
    EXPECT_EQ(text1(), shownPosition);
    EXPECT_EQ(w->shownFlight.History.back().HistTSurface, lastSurface);
    // Redrawing a chart after the powder run still uses the window's own copy, so the row count is
    // the single run's.
    w->findChild<QAction*>("Tcenterx")->trigger();
    EXPECT_EQ(w->MSChart1->rowCount(), rows);

    // A second single run redraws the window open over it from the new flight.
    particles::OptionsTir.TirPoudre = false;
    particles::ControleTir.SourceParticules = 1;
    // A 50 µm diameter gives a new initial radius, which the test checks against the heating's
    // value rather than the earlier copy's.
    MateriauCourant.DiametreSaisi = 50e-6;
    // A boiling point of 3250 K rounds to 32 hundreds, and one hundred more gives the 3300 K
    // ceiling expected below.
    MateriauCourant.Tebulition = 3250.0;
    window->Refine->trigger();
    // The window already open is reused and redrawn, not recreated.
    EXPECT_EQ(ThermiquePart::instance(), w);
    EXPECT_NE(w->shownFlight.RayonInitial, 15e-6);
    EXPECT_EQ(w->shownFlight.RayonInitial, heating::sphereChaleur().RayonInitial);
    EXPECT_EQ(w->TempMaxiAxe, 3300.0);
    EXPECT_EQ(w->MSChart1->rowCount(), heating::sphereChaleur().NbHist + 1);
    EXPECT_EQ(text1(), ui::CStr(particles::EtatParticule.PosY));

    // The profile views show the window's copy of the new flight's profiles.
    EXPECT_EQ(w->profiles_->source().count, w->shownFlight.NbProfils);
    EXPECT_EQ(w->profiles_->source().initialRadius, w->shownFlight.RayonInitial);
    // The step-by-step view writes a time read-out starting with "t = " into Label1.
    w->Stepbystep_Click();
    EXPECT_TRUE(w->Label1->text().startsWith("t = ")) << w->Label1->text().toStdString();
}

// A refined powder run whose every flight stops because its particle melts through faster than the
// shortest conduction sub-step can follow (a conductor so good that it is uniform, a hundredth of
// a kelvin below its melting point) says why in its closing box, once for all its particles.
TEST_F(ThermiquePartRun, ARefinedPowderRunWhoseFlightsAllStopSaysWhyOnce) {
    jet::DistanceTir = kSprayDistance;
    // The same settings go to both the current material and the powder's material, so every
    // particle of the run starts uniform and just below melting.
    for (MateriauCourantRecord* m : {&MateriauCourant, &powderMaterial}) {
        m->LambdaS = 1e9;
        m->Tinitiale = m->Tfusion - 0.01;
    }
    // The liquid conducts as well as the solid, so a molten particle stays uniform too.
    MateriauCourant.LambdaL = 1e9;
    writePowder({20e-6, 40e-6, 30e-6});
    choosePowder();
    showAndDraw();
    services.fileAnswers.push_back(coatingPath);
    window->Refine->trigger();

    // All three particles count as treated even though no flight ended normally.
    EXPECT_EQ(particles::ControleTir.NbTraitees, 3.0);
    // The stop reason appears once, with its count of 3 of 3, not once per particle.
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "No particle was recorded in the coating run.C05: none of the 3 particles reached 90 % of the "
              "spray distance, 27.0 cm (0 ended short of it).\r\n 3 of the 3 particles stopped on a failed "
              "step: the refined heating stops: the particle melts through faster than a conduction sub-step "
              "of 1e-12 s can follow.\r\nThose not recorded are counted as treated and out of the jet, and "
              "the coating file holds no row of them.");
    // No flight reached its end, so the window was never opened.
    EXPECT_FALSE(ThermiquePart::loaded());
}

// A flight whose particle never melted nor evaporated, in three history rows.
heating::RefinedFlightRecord coldFlight() {
    // Times 0, 0.2 and 0.4 ms; X 0.005, 0.035 and 0.065 m; plasma 9000, 7500 and 6000 K; every
    // front stays at the 15 µm initial radius.
    heating::RefinedFlightRecord r;
    r.History.resize(3);
    for (int i = 0; i < 3; ++i) {
        auto& l = r.History[static_cast<std::size_t>(i)];
        l.HistTemps = 2e-4 * i;
        l.HistX = 0.005 + 0.03 * i;
        l.HistTPlasma = 9000.0 - 1500.0 * i;
        l.HistTSurface = 300.0 + 600.0 * i;
        l.HistTCentre = 300.0 + 450.0 * i;
        l.HistFrontFusion = l.HistFrontEvap = l.HistFrontSolid = 15e-6;
    }
    // NbHist is the last history index, one less than the three rows.
    r.NbHist = 2;
    r.RayonInitial = r.RayonParticule = 15e-6;
    r.PosY = -0.001;
    // A boiling point of 3253.15 K rounds to 33 hundreds, and one hundred more gives the 3400 K
    // ceiling checked below.
    r.Tebulition = 3253.15;
    return r;
}

// A refined flight that melted through, then froze whole and ends solid: the window charts its
// melting front and its solidification front from the history.
TEST(ThermiquePart, AParticleSolidAgainChartsBothItsFronts) {
    sphererig::SphereRig rig(2.5e-5, 1e-7);
    rig.init();
    // Heating at 10000 until the core is molten, within at most 200000 steps.
    for (int k = 0; k < 200000 && !rig.sphere.CoeurFondu(); ++k)
        rig.step(10000.0, 4e4);
    // Then cooling at 1000 until the particle has solidified once and is back in phase 0, within
    // at most 30000 steps.
    for (int k = 0; k < 30000 && !(rig.sphere.everSolidified && rig.sphere.EtatPhase == 0); ++k)
        rig.step(1000.0, 4e4);
    ASSERT_EQ(rig.sphere.EtatPhase, 0);
    // With the hook set, FinChaleur hands the flight to ThermiquePart::showFlight, which opens the
    // window.
    rig.sphere.singleFlightEnded = &ThermiquePart::showFlight;
    double tg = 1000.0;
    rig.sphere.FinChaleur(rig.p, tg);
    ThermiquePart* w = ThermiquePart::instance();
    // Each front chart must draw its history rather than the "not molten" or "not solidified"
    // message.
    for (const char* item : {"Ffrontt", "SdFrontt", "Sdfrontx"}) {
        w->findChild<QAction*>(item)->trigger();
        EXPECT_TRUE(w->MSChart1->isVisible()) << item;
        EXPECT_FALSE(w->Label2->isVisible()) << item;
        EXPECT_EQ(w->MSChart1->rowCount(), rig.sphere.NbHist + 1) << item;
        QApplication::processEvents();
        w->grab().save(testsupport::picturePath(QString("thermiquepart-solid-again-%1.png").arg(item)));
    }
    w->findChild<QAction*>("Retour")->trigger();
}

TEST(ThermiquePart, MissingPhaseChangesShowTheirMessageInPlaceOfTheChart) {
    ThermiquePart::showFlight(coldFlight());
    ThermiquePart* w = ThermiquePart::instance();
    EXPECT_EQ(w->TempMaxiAxe, 3400.0);
    EXPECT_EQ(w->windowTitle(), "Refine particle heating");
    const auto trigger = [w](const char* item) { w->findChild<QAction*>(item)->trigger(); };

    struct Case {
        const char* item;
        const char* message;
    };
    // Tplasmat is triggered first in each case, so the chart is visible before the item is chosen;
    // only the chosen item can have hidden it.
    for (const Case& c :
         {Case{"Ffrontt", " Particle is not molten "}, Case{"Sdfrontx", " Particle is not solidified "},
          Case{"evapmasst", " Particle is not evaporated "},
          Case{"EvFrontx", " Particle is not evaporated "}}) {
        trigger("Tplasmat");
        trigger(c.item);
        EXPECT_FALSE(w->MSChart1->isVisible()) << c.item;
        EXPECT_TRUE(w->Label2->isVisible()) << c.item;
        EXPECT_EQ(w->Label2->text().toStdString(), c.message);
    }
    QApplication::processEvents();
    w->grab().save(testsupport::picturePath("thermiquepart-message.png"));

    // A flight that melted and never froze charts its fusion front, and only that one.
    heating::RefinedFlightRecord molten = coldFlight();
    // Only everMolten is set; everSolidified keeps its default, so the solidification chart still
    // gives its message.
    molten.everMolten = true;
    ThermiquePart::showFlight(molten);
    trigger("Ffrontx");
    EXPECT_TRUE(w->MSChart1->isVisible());
    EXPECT_FALSE(w->Label2->isVisible());
    trigger("SdFrontt");
    EXPECT_FALSE(w->MSChart1->isVisible());
    EXPECT_EQ(w->Label2->text().toStdString(), " Particle is not solidified ");
    ThermiquePart::showFlight(coldFlight());

    // Plasma temperature against X, in two columns; row 2 is X = 0.005 + 2 × 0.03 = 0.065 m and T
    // = 9000 − 2 × 1500 = 6000 K.
    trigger("Tplasmax");
    EXPECT_TRUE(w->MSChart1->isVisible());
    EXPECT_FALSE(w->Label2->isVisible());
    EXPECT_EQ(w->MSChart1->columnCount(), 2);
    EXPECT_EQ(w->MSChart1->cell(2, 0), 0.065);
    EXPECT_EQ(w->MSChart1->cell(2, 1), 6000.0);
    QApplication::processEvents();
    w->grab().save(testsupport::picturePath("thermiquepart-plasma-x.png"));

    // Retour closes and unloads the window.
    w->findChild<QAction*>("Retour")->trigger();
    EXPECT_FALSE(ThermiquePart::loaded());
}

// Fronts that move by a micrometre and an evaporation rate of 1e-11 kg/s: every chart of the two
// menus fits its data and shows its labels whole.
TEST(ThermiquePart, EveryHistoryChartOfAHotFlightShowsItsLabelsInFull) {
    heating::RefinedFlightRecord r = coldFlight();
    // 41 rows, 0 to 1.2 ms. The fusion front falls from 15 to 7 µm, the evaporation front from 15
    // to 14 µm and the solidification front from 15 to 14.6 µm. DmDt peaks at i = 20, at 1e-11 ×
    // 20 × 20 / 400 = 1e-11 kg/s.
    r.History.resize(41);
    for (int i = 0; i <= 40; ++i) {
        auto& l = r.History[static_cast<std::size_t>(i)];
        l.HistTemps = 3e-5 * i;
        l.HistX = 0.005 + 0.0025 * i;
        l.HistTPlasma = 12000.0 - 200.0 * i;
        l.HistTSurface = 300.0 + 90.0 * i;
        l.HistTCentre = 300.0 + 80.0 * i;
        l.HistFrontFusion = 15e-6 - 0.2e-6 * i;
        l.HistFrontEvap = 15e-6 - 0.025e-6 * i;
        l.HistFrontSolid = 15e-6 - 0.01e-6 * i;
        l.HistDmDt = 1e-11 * i * (40 - i) / 400;
    }
    r.NbHist = 40;
    r.EtatPhase = 4;
    r.everMolten = r.everSolidified = true;
    // The final radius is the last evaporation front, 14 µm.
    r.RayonParticule = r.History.back().HistFrontEvap;
    ThermiquePart::showFlight(r);
    ThermiquePart* w = ThermiquePart::instance();
    for (const heating::HistoryChart& chart : heating::historyCharts()) {
        w->historyChart_Click(chart);
        ASSERT_TRUE(w->MSChart1->isVisible()) << chart.item;
        const QImage picture = w->MSChart1->renderImage(w->MSChart1->size());
        picture.save(testsupport::picturePath(QString("thermiquepart-%1.png").arg(chart.item)));
        for (QGraphicsItem* item : w->MSChart1->scene()->items()) {
            const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (!text || !text->isVisible()) continue;
            // A label containing "..." has been cut short in the drawing.
            EXPECT_FALSE(text->toPlainText().contains("..."))
                << chart.item << ": " << text->toPlainText().toStdString();
        }
        for (ui::ChartAxis axis : {ui::ChartAxis::X, ui::ChartAxis::Y}) {
            const std::vector<std::string> labels = w->MSChart1->axisLabels(axis);
            EXPECT_GE(labels.size(), 3u) << chart.item;
            // Two equal neighbouring labels would mean the graduations cannot be told apart at
            // that precision.
            for (std::size_t i = 1; i < labels.size(); ++i)
                EXPECT_NE(labels[i], labels[i - 1]) << chart.item;
            // The axis spans the data closely, not a range a million times wider.
            const double span = w->MSChart1->axisMaximum(axis) - w->MSChart1->axisMinimum(axis);
            // Column 0 holds the X values and column 1 the Y values; low and high are their
            // extremes over every row.
            double low = w->MSChart1->cell(0, axis == ui::ChartAxis::X ? 0 : 1), high = low;
            for (int row = 0; row < w->MSChart1->rowCount(); ++row) {
                const double v = w->MSChart1->cell(row, axis == ui::ChartAxis::X ? 0 : 1);
                low = std::min(low, v);
                high = std::max(high, v);
            }
            // The axis may be at most five times wider than the data's own range.
            EXPECT_LT(span, 5 * (high - low)) << chart.item;
        }
    }
    w->Retour_Click();
}

TEST(ThermiquePart, TimeLabelsReadAsPlainNumbersAndPrintAsksForAPrinter) {
    ThermiquePart::showFlight(coldFlight());
    ThermiquePart* w = ThermiquePart::instance();
    // 0 to 0.4 ms: the labels tell the graduations apart without an exponent.
    const std::vector<std::string> times = w->MSChart1->axisLabels(ui::ChartAxis::X);
    ASSERT_GE(times.size(), 3u);
    for (std::size_t i = 0; i < times.size(); ++i) {
        EXPECT_EQ(times[i].find('E'), std::string::npos) << times[i];
        if (i > 0) {
            EXPECT_GT(ui::Val(times[i]), ui::Val(times[i - 1])) << times[i];
        }
    }
    // The last label is the last history time, 2 × 2e-4 = 4e-4 s.
    EXPECT_EQ(ui::Val(times.back()), 4e-4);

    // With no answer queued, the print dialog is shown and nothing is printed; a queued true
    // answer prints the window itself.
    testsupport::ScriptedPrinting printing;
    w->findChild<QAction*>("Imprime")->trigger();
    EXPECT_EQ(printing.dialogsShown, 1);
    EXPECT_TRUE(printing.printed.empty());
    printing.dialogAnswers.push_back(true);
    w->findChild<QAction*>("Imprime")->trigger();
    EXPECT_EQ(printing.printed, std::vector<QWidget*>{w});
    EXPECT_TRUE(w->MSChart1->isVisible());
    w->Retour_Click();
}

TEST(ThermiquePart, SavingTheHistoryWhereItCannotBeWrittenSaysWhyAndCancelSaysNothing) {
    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    ThermiquePart::showFlight(coldFlight());
    ThermiquePart* w = ThermiquePart::instance();
    // A null answer is a cancelled file dialog, and it must produce no message.
    services.fileAnswers.push_back(std::nullopt);
    w->findChild<QAction*>("SaveRes")->trigger();
    EXPECT_TRUE(services.messages.empty());

    // The folder named here does not exist under the temporary root.
    const std::string folder = root.path() + "/gone";
    services.fileAnswers.push_back(folder + "/history.txt");
    w->findChild<QAction*>("SaveRes")->trigger();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "The history could not be saved to " + folder +
                                               "/history.txt: the folder " + folder +
                                               " does not exist. Nothing was written.");

    // Saving the profiles into the existing root adds no message and creates the file.
    services.fileAnswers.push_back(root.path() + "/profiles.txt");
    w->findChild<QAction*>("SaveProfil")->trigger();
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_regular_file(root.path() + "/profiles.txt"));
    w->Retour_Click();
}

// The examples fit one hundred plus the boiling point rounded to hundreds, with halves going to
// even. 3253.15 → 33 → 3400; 3250 → 32 → 3300; 3350 → 34 → 3500; 40000 → 400 → 40100.
TEST(ThermiquePart, TheTemperatureCeilingRoundsTheBoilingPointHalfToEven) {
    struct Case {
        double boiling;
        std::int32_t ceiling;
    };
    // Beyond 32 650 K the ceiling still holds.
    for (const Case& c : {Case{3253.15, 3400}, Case{3250.0, 3300}, Case{3350.0, 3500}, Case{40000.0, 40100}})
        EXPECT_EQ(ThermiquePart::temperatureCeiling(c.boiling), c.ceiling) << c.boiling;
}

} // namespace
