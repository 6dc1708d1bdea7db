/*
 * Checks the summary card window against the global material, powder and injection records it
 * reads when it is loaded. The fixture fills those records and the scripted services' clock before
 * each test. It snapshots the records while its members are initialized, before SetUp runs, and
 * TearDown unloads the card and printer, flushes deferred deletions and puts the records back, so
 * no test sees another's state. duringModal lets a test act inside a modal showing, which
 * otherwise does not return until the card closes. The tests cover labels, captions and menus,
 * printing, both ways out, opening from the powder tool, and a picture.
 */
#include "coating/gui/Fiche.h"
#include "coating/SummarySheet.h"
#include "powder/gui/EnAttente.h"
#include "shell/gui/Printer2.h"
#include "support/Pictures.h"
#include "support/ScriptedPrinting.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using particles::GeometrieInjection;
using particles::PlacementInjecteur;
using powder::DescriptionPoudre;

// Shortens the comparisons below, which are all against std::string.
std::string text(const QLabel* label) {
    return label->text().toStdString();
}

// Runs `show`; as soon as a window is modal, runs `during` on it, which is to end the showing.
// False when no window became modal.
bool duringModal(const std::function<void()>& show, const std::function<void(QWidget*)>& during) {
    // With an interval of zero the timer fires only once an event loop runs, here the modal loop
    // started inside show(); if show() never runs one or never makes a window modal, seen stays
    // false.
    bool seen = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before calling during, so a further timeout while during runs cannot act on
            // the window a second time.
            watch.stop();
            seen = true;
            during(modal);
        }
    });
    watch.start();
    show();
    return seen;
}

class FicheWindow : public testing::Test {
  protected:
    void SetUp() override {
        // The expected name comes from summarySheet on this same padded value, not from a literal,
        // so the test does not fix how the padding is shown.
        MateriauCourant.NomMateriau = "Alumina                       ";
        MateriauCourant.Rho = 3900;
        MateriauCourant.CpS = 880;
        MateriauCourant.LambdaS = 5.8;
        MateriauCourant.Tfusion = 2327;
        MateriauCourant.Lfusion = 1.07e6;
        MateriauCourant.Tebulition = 3800;
        MateriauCourant.Lebulition = 4.7e6;
        MateriauCourant.Tinitiale = 300;
        auto& d = DescriptionPoudre;
        d.Gaussienne = false;
        d.DiamMin = 5.25;
        d.DiamMax = 64.96;
        d.DiamMoyen = 27.5;
        d.EcartDiam = 11.04;
        d.MassePoudre = 0.00125;
        d.NbParticules = 500;
        d.VitMin = 9.5;
        d.VitMax = 31.456;
        d.VitMoyenne = 20;
        d.EcartTypeVitesse = 2.75;
        d.DiamInjecteur = 1.8;
        d.DebitGaz = 4.5;
        PlacementInjecteur.AlphaGenerateur = 90;
        GeometrieInjection.BetaTire = 0;
        GeometrieInjection.XInjecteur = 0.0125;
        GeometrieInjection.YInjecteur = 0.008;
        services_.date = {2026, 3, 14};
        // 9 h 5 min 12 s after midnight; the card shows 09:05, so the seconds are dropped.
        services_.clock = 9 * 3600 + 5 * 60 + 12;
    }

    void TearDown() override {
        // Unloading and then flushing deferred deletions makes the next test's Fiche::instance()
        // build a new card from that test's own records.
        Fiche::unload();
        Printer2::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MateriauCourant = savedMaterial_;
        DescriptionPoudre = savedPowder_;
        GeometrieInjection = savedGeometry_;
        PlacementInjecteur = savedPlacement_;
        FormeCourante = nullptr;
        OutilQuitte = false;
        FenetreCourante = ToolWindow::None;
    }

    testsupport::ScriptedServices services_;
    testsupport::ScriptedPrinting printing_;

  private:
    // Member initializers run before SetUp, so these keep the records as they were before the test
    // changed them; TearDown copies them back.
    MateriauCourantRecord savedMaterial_ = MateriauCourant;
    powder::DescriptionPoudreRecord savedPowder_ = DescriptionPoudre;
    particles::GeometrieInjectionRecord savedGeometry_ = GeometrieInjection;
    particles::PlacementInjecteurRecord savedPlacement_ = PlacementInjecteur;
};

TEST_F(FicheWindow, EachBoxShowsItsValueAsTheRecordsStandAtLoad) {
    // summarySheet builds the expected texts from the same records, so the loop checks that each
    // label shows the right field; the literal checks after it pin a few formats.
    const coating::SummaryTexts t = coating::summarySheet();
    Fiche* w = Fiche::instance();
    // value refers into t, which lives until the end of the test, so every reference stays valid
    // through the loop.
    const struct {
        const QLabel* box;
        const std::string& value;
    } boxes[] = {
        {w->Label28, t.NomMateriau},
        {w->Label29, t.Rho},
        {w->Label30, t.CpS},
        {w->Label34, t.LambdaS},
        {w->Label31, t.Tfusion},
        {w->Label32, t.Lfusion},
        {w->Label7, t.Tebulition},
        {w->Label33, t.Lebulition},
        {w->Label35, t.Tinitiale},
        {w->Label43, t.TypeDistribution},
        {w->Label44, t.DiamMin},
        {w->Label45, t.DiamMax},
        {w->Label46, t.DiamMoyen},
        {w->Label47, t.EcartDiam},
        {w->Label48, t.MassePoudre},
        {w->Label49, t.NbParticules},
        {w->Label56, t.VitMin},
        {w->Label57, t.VitMax},
        {w->Label58, t.VitMoyenne},
        {w->Label59, t.EcartTypeVitesse},
        {w->Label11, t.DiamInjecteur},
        {w->Label10, t.DebitGaz},
        {w->Label22, t.AlphaGenerateur},
        {w->Label23, t.BetaTire},
        {w->Label27, t.XInjecteur},
        {w->Label26, t.YInjecteur},
    };
    for (const auto& b : boxes)
        EXPECT_EQ(text(b.box), b.value) << b.box->objectName().toStdString();
    // SetUp sets Gaussienne to false, which gives this label; XInjecteur 0.0125 shows as 12.5, a
    // BetaTire of 0 leaves its box empty, and MassePoudre 0.00125 is written in exponent form.
    EXPECT_EQ(text(w->Label43), "Commerciale");
    EXPECT_EQ(text(w->Label27), "12.5");
    EXPECT_EQ(text(w->Label23), "");
    EXPECT_EQ(text(w->Label48), "1.25E-3");

    // The date and time come from the program's clock; the user's two boxes start empty. All four
    // can be edited.
    EXPECT_EQ(w->Text3->text().toStdString(), "14/03/2026");
    EXPECT_EQ(w->Text4->text().toStdString(), "09:05");
    EXPECT_TRUE(w->Text1->text().isEmpty());
    EXPECT_TRUE(w->Text2->text().isEmpty());
    for (const QLineEdit* box : {w->Text1, w->Text2, w->Text3, w->Text4})
        EXPECT_FALSE(box->isReadOnly());
}

TEST_F(FicheWindow, CaptionsAndMenusAreThoseOfTheCard) {
    Fiche* w = Fiche::instance();
    EXPECT_EQ(w->windowTitle().toStdString(), "Fiche récapitulative");
    EXPECT_EQ(text(w->Label1), "DATA FILE");
    QStringList frames;
    for (const QGroupBox* f : {w->Frame5, w->Frame3, w->Frame4, w->Frame2, w->Frame1})
        frames << f->title();
    EXPECT_EQ(frames, QStringList({"Caption", " Size distribution ", "Velocity distribution", "Material",
                                   "Injector"}));
    QStringList menus;
    for (QAction* a : w->findChild<QMenuBar*>(QStringLiteral("MenuBar"))->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({"Print", "Return"}));
}

// The user's entries are part of the printed image; a cancelled print dialog prints nothing.
TEST_F(FicheWindow, PrintPrintsTheCardWithTheUsersEntries) {
    Fiche* w = Fiche::instance();
    w->Text1->setText(QStringLiteral("J. Martin"));
    // No dialog answer is queued, so the print dialog counts as cancelled: the card still becomes
    // FormeCourante, but nothing is printed.
    w->pform->trigger();
    EXPECT_EQ(FormeCourante, w);
    EXPECT_TRUE(printing_.printed.empty());

    // One queued true accepts the next dialog, so exactly this widget is printed; printing neither
    // clears the entries nor unloads the card.
    printing_.dialogAnswers.push_back(true);
    w->pform->trigger();
    ASSERT_EQ(printing_.printed, std::vector<QWidget*>{w});
    EXPECT_EQ(w->Text1->text(), QStringLiteral("J. Martin"));
    EXPECT_TRUE(Fiche::loaded());
}

// Return and the title-bar close both end the modal showing and unload the card, so the next
// showing reads the records afresh.
TEST_F(FicheWindow, ReturnAndTitleBarCloseEndTheShowing) {
    // Each way out runs during the modal showing. After it the card must be unloaded, and its
    // deferred deletion is flushed before the next pass creates a new card.
    const std::function<void(QWidget*)> leaves[] = {
        [](QWidget*) { Fiche::instance()->Return->trigger(); },
        [](QWidget* modal) { modal->close(); },
    };
    for (const auto& leave : leaves) {
        EXPECT_TRUE(duringModal([] { Fiche::instance()->Show(ui::vbModal); }, leave));
        EXPECT_FALSE(Fiche::loaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Changed after the last unload: a new instance shows Gaussienne, which proves the label is
    // read from the record at load time.
    DescriptionPoudre.Gaussienne = true;
    EXPECT_EQ(text(Fiche::instance()->Label43), "Gaussienne");
}

// The powder tool's "Current form" shows the card of the powder being generated, modally.
TEST_F(FicheWindow, TheToolsCodeTenShowsTheCardModally) {
    // The lambda reads the particle count while the window is still modal, because Return_Click
    // unloads the card.
    OutilQuitte = true; // no tool window to come back to
    QString shown;
    std::string particles;
    EXPECT_TRUE(duringModal([] { AllerFenetre(10); },
                            [&](QWidget* modal) {
                                shown = modal->objectName();
                                particles = text(Fiche::instance()->Label49);
                                Fiche::instance()->Return_Click();
                            }));
    EXPECT_EQ(shown, QStringLiteral("Fiche"));
    EXPECT_EQ(particles, "500");
    EXPECT_FALSE(Fiche::loaded());
}

TEST_F(FicheWindow, RendersToAPicture) {
    Fiche* w = Fiche::instance();
    w->Text1->setText(QStringLiteral("J. Martin"));
    w->Text2->setText(QStringLiteral("Essai 12"));
    // Showing the window and processing one pass of events lets layout finish before grab renders
    // it with both user entries filled.
    w->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(testsupport::picturePath(QStringLiteral("coat-fiche.png"))));
}

} // namespace
