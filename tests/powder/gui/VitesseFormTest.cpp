/*
 * These tests check the velocities window, VitesseForm, on the HistogramWindows rig: its figure
 * boxes, its velocity chart, the pointer read-out, its menus, and how its items and clicks move to
 * other tool windows. modalWindowDuring returns the name of the window shown modally while an
 * action runs. insideTool runs a step from within the running tool. In that step, services_
 * answers and records file dialogs, printing_ answers and records print jobs, and host_ counts the
 * returns to the results window.
 */
#include "HistogramWindowsRig.h"

#include "powder/HistogramChart.h"
#include "shell/Files.h"
#include "ui/gui/Chart.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <filesystem>

namespace {

using powder::DescriptionPoudre;

// These text helpers turn widget text into std::string so EXPECT_EQ prints readable values.
std::string text(const QLineEdit* box) {
    return box->text().toStdString();
}

std::string text(const QLabel* label) {
    return label->text().toStdString();
}

using Velocities = HistogramWindows;

// The figures are set in the description before the window loads, since the window shows what it
// finds at load.
TEST_F(Velocities, BoxesShowTheFiguresOfThePowderAndTheInjector) {
    auto& d = DescriptionPoudre;
    d.VitMoyenne = 30.004;
    d.DiamMin = 10.125;
    d.DiamMax = 89.5;
    d.DiamMoyen = 40;
    d.DiamInjecteur = 1.75;
    d.DebitGaz = 5;
    VitesseForm* w = VitesseForm::instance();
    // After a generation both velocity figures hold the carrier-gas velocity.
    EXPECT_EQ(text(w->Text1), "47.16");
    // Text1 and Text4 both show 47.16, not the VitMoyenne of 30.004 set above.
    EXPECT_EQ(text(w->Text4), "47.16");
    // A whole figure keeps its trailing point ("30."); Text7, which none of the lines above set,
    // shows only the point; 10.125 rounds to "10.13".
    EXPECT_EQ(text(w->Text6), "30.");
    EXPECT_EQ(text(w->Text7), ".");
    EXPECT_EQ(text(w->Text2), "10.13");
    EXPECT_EQ(text(w->Text3), "89.5");
    EXPECT_EQ(text(w->Text5), "40.");
    EXPECT_EQ(text(w->Text8), "1.75");
    EXPECT_EQ(text(w->Text9), "5");
}

TEST_F(Velocities, LoadDrawsTheVelocityChartOfThePowder) {
    VitesseForm* w = VitesseForm::instance();
    EXPECT_EQ(FenetreCourante, ToolWindow::VitesseForm);
    EXPECT_EQ(FormeCourante, w);
    // Loading switches the description to chart mode.
    EXPECT_TRUE(DescriptionPoudre.ModeGraphe);
    const powder::HistogramChart& g = w->graphe();
    ASSERT_FALSE(g.classes.empty());
    double counted = 0;
    for (const auto& c : g.classes)
        counted += c.count;
    // The chart's class counts add up to the particle count.
    EXPECT_EQ(counted, DescriptionPoudre.NbParticules);
    // Generated velocities lie in [28, 32): classes of .1 m/s.
    EXPECT_NEAR(g.classes.front().upper - g.classes.front().lower, 0.1, 1e-12);
    // The chart's X minimum and Y maximum come from the bounds worked out by the histogram.
    EXPECT_EQ(w->chart->axisMinimum(ui::ChartAxis::X), g.GrapheXMin);
    EXPECT_EQ(w->chart->axisMaximum(ui::ChartAxis::Y), g.GrapheYMax);
    EXPECT_EQ(w->chart->chart()->title().toStdString(), "Répartition des vitesses en % de présence");
}

TEST_F(Velocities, ReadOutShowsTheVelocityClassUnderThePointer) {
    auto& d = DescriptionPoudre;
    d.NbParticules = 4;
    // 28.0 and 28.05 fall in the 28.0–28.1 class, two of four particles, so it reads 50.0; 29.0
    // alone gives 25.0.
    d.Vitesses = {28.0, 28.05, 29.0, 32.0, 0.0};
    VitesseForm* w = VitesseForm::instance();
    const struct {
        double x;
        const char *range, *percent;
    } cases[] = {
        {28.05, "28.0 - 28.1", "50.0"}, {28.1, "28.0 - 28.1", "50.0"}, // the boundary reads the lower class
        {29.05, "29.0 - 29.1", "25.0"}, {30.55, "30.5 - 30.6", "0.0"}, {27.9, "", ""}, {32.2, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // x is given in chart units. Outside the classes, at 27.9 or 32.2, both read-outs are
        // blank, and an empty class reads 0.0.
        w->Form_MouseMove(0, 0, c.x, 10);
        EXPECT_EQ(text(w->rangeReadOut), c.range);
        EXPECT_EQ(text(w->percentReadOut), c.percent);
    }
}

TEST_F(Velocities, ActivationChecksTheKindOfThePowder) {
    // Each pair of actions, Poudre with GaussianPowder and Commerce with TradePowder, must follow
    // the kind of powder.
    for (const bool gaussienne : {true, false}) {
        DescriptionPoudre.Gaussienne = gaussienne;
        VitesseForm* w = VitesseForm::instance();
        w->Form_Activate();
        EXPECT_EQ(w->Poudre->isChecked(), gaussienne);
        EXPECT_EQ(w->GaussianPowder->isChecked(), gaussienne);
        EXPECT_EQ(w->Commerce->isChecked(), !gaussienne);
        EXPECT_EQ(w->TradePowder->isChecked(), !gaussienne);
        VitesseForm::unload();
    }
}

TEST_F(Velocities, MenusStandInTheirOrder) {
    VitesseForm* w = VitesseForm::instance();
    QStringList top;
    // Top-level menus are compared by text, and the Goto Window items by object name, spelling
    // included.
    for (QAction* a : w->findChild<QMenuBar*>(QStringLiteral("MenuBar"))->actions())
        top << a->text();
    EXPECT_EQ(top,
              QStringList({"Files", "Material", "INJECTOR", "Generator", "Goto Window", "Accept/Return"}));
    QStringList window;
    for (QAction* a : w->WindowMenu->actions())
        window << a->objectName();
    EXPECT_EQ(window, QStringList({"Diistribution", "GaussianPowder", "TradePowder", "INJECTOR",
                                   "StartRandom", "CForm"}));
}

// Each item leaves the window for another one of the tool, shown modally; the velocities window
// comes back afterwards, except to the Distribution window, which becomes the one to come back to.
TEST_F(Velocities, WindowItemsOpenTheirWindowAndComeBack) {
    const struct {
        const char* item;
        const char* window;
    } cases[] = {
        {"Poudre", "Poudre_Gauss"},
        {"GaussianPowder", "Poudre_Gauss"},
        {"Commerce", "Poudre_commerciale"},
        {"TradePowder", "Poudre_commerciale"},
        {"INJECTOR", "Injecteur"},
        {"INJECTOR2", "Injecteur"},
        {"StartRandom", "RanDome"},
        {"Material", "Fichmat"},
        {"Granulo", "Granulo"},
        {"Diistribution", "Granulo"},
    };
    // Each case starts from a fresh velocities window; deferred deletes are flushed so loaded()
    // reflects what the item closed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        VitesseForm* w = VitesseForm::instance();
        auto* action = w->findChild<QAction*>(QString::fromLatin1(c.item));
        ASSERT_TRUE(action);
        EXPECT_EQ(modalWindowDuring([action] { action->trigger(); }), QString::fromLatin1(c.window));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool toDistribution = std::string(c.window) == "Granulo";
        EXPECT_EQ(VitesseForm::loaded() && VitesseForm::instance()->isVisible(), !toDistribution);
        EXPECT_EQ(Granulo::loaded(), toDistribution);
        // Both windows are unloaded so the next case finds neither of them.
        Granulo::unload();
        VitesseForm::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Velocities, LeftClickOnTheChartOpensTheDistributionRightClickPopsUpGotoWindow) {
    VitesseForm* w = VitesseForm::instance();
    // The window is sized and shown so that clicks at the centre land on the chart viewport.
    w->resize(1000, 640);
    w->show();
    const QPoint centre = w->chart->viewport()->rect().center();
    // A right click pops up the Goto Window menu, which is hidden again before the left click.
    QTest::mouseClick(w->chart->viewport(), Qt::RightButton, {}, centre);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->WindowMenu->isVisible());
    w->WindowMenu->hide();

    const QString opened =
        modalWindowDuring([&] { QTest::mouseClick(w->chart->viewport(), Qt::LeftButton, {}, centre); });
    EXPECT_EQ(opened, QStringLiteral("Granulo"));
    // A left click leaves the velocities window for Granulo, and the velocities window is
    // unloaded.
    EXPECT_FALSE(VitesseForm::loaded());
}

TEST_F(Velocities, SaveAsKeepsTheWindowPrintPrintsIt) {
    insideTool([this] {
        FenetreCourante = ToolWindow::VitesseForm;
        VitesseForm* w = VitesseForm::instance();
        // The save dialog is answered with no file, and the window must stay loaded afterwards.
        services_.fileAnswers.push_back(std::nullopt);
        w->SSave->trigger();
        EXPECT_EQ(services_.fileRequests.size(), 1u);
        EXPECT_TRUE(VitesseForm::loaded());
        printing_.dialogAnswers.push_back(true);
        // FormeCourante is cleared so the check proves that printing sets it back to this window.
        FormeCourante = nullptr;
        w->mnuPrint->trigger();
        EXPECT_EQ(FormeCourante, w);
        EXPECT_EQ(printing_.printed, std::vector<QWidget*>{w});
        // Accept from Granulo leaves the tool so insideTool can return.
        Granulo::instance()->Accepte_Click();
    });
}

TEST_F(Velocities, OpenRunsTheCommandAndShowsTheWindowAgain) {
    insideTool([this] {
        Granulo::unload();
        VitesseForm::instance();
        services_.fileAnswers.push_back(std::nullopt);
        VitesseForm::instance()->OOpen_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(services_.fileRequests.size(), 1u);
        // The single file request is an open, not a save.
        EXPECT_FALSE(services_.fileRequests.front().save);
        EXPECT_TRUE(VitesseForm::loaded() && VitesseForm::instance()->isVisible());
        VitesseForm::instance()->Accepte_Click();
    });
    EXPECT_TRUE(OutilQuitte);
}

// Accept and the title-bar close both leave the tool from the velocities window, reached from the
// Distribution window: the powder saved, every window gone, the results window given back once.
TEST_F(Velocities, AcceptAndTitleBarCloseLeaveTheTool) {
    const std::function<void()> leaves[] = {
        [] { VitesseForm::instance()->Accepte_Click(); },
        [] { VitesseForm::instance()->close(); },
    };
    int round = 0;
    for (const auto& leave : leaves) {
        SCOPED_TRACE(round++);
        // The Generator file is removed first, so finding it at the end proves this round saved
        // it.
        std::filesystem::remove(FichierTemp("Generator"));
        host_.returns = 0;
        bool reached = false;
        insideTool([&] {
            // The timer fires once the modal window opened by Vitesse_Click is running; it checks
            // that the window is modal, then leaves.
            QTimer::singleShot(0, [&] {
                reached = VitesseForm::loaded() && VitesseForm::instance()->isModal();
                leave();
            });
            Granulo::instance()->Vitesse_Click();
        });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(reached);
        EXPECT_TRUE(OutilQuitte);
        EXPECT_FALSE(VitesseForm::loaded());
        EXPECT_FALSE(Granulo::loaded());
        EXPECT_FALSE(Principale::loaded());
        // Either way of leaving gives the results window back exactly once.
        EXPECT_EQ(host_.returns, 1);
        EXPECT_TRUE(std::filesystem::exists(FichierTemp("Generator")));
    }
}

} // namespace
