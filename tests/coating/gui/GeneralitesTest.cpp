/*
 * Tests the window that sums up the loaded coating's balance, from a fixture that sets the shared
 * treatment, deposit, powder and header globals to a stopped run. It also restores those globals
 * after each test. Each test gets the window through the singleton accessor, then reads its labels
 * top to bottom and compares them with the texts built by the balance function in the same order.
 * Teardown unloads the window before restoring the globals.
 */
#include "coating/gui/Generalites.h"
#include "coating/MassBalance.h"
#include "support/Pictures.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using coating::ReleveDepot;
using particles::ControleTir;
using powder::DescriptionPoudre;

class GeneralitesWindow : public testing::Test {
  protected:
    // A run of 500 particles stopped after 300, 200 of them in the jet.
    void SetUp() override {
        ControleTir.ArretTraitement = 1.0;
        ControleTir.NbTraitees = 300;
        ReleveDepot.NbDansJet = 200;
        ReleveDepot.MasseHorsJet = 1e-7;
        ReleveDepot.MasseDansJet = 2e-7;
        DescriptionPoudre.MassePoudre = 4e-7;
        Entete.NbParticules = 500;
    }

    void TearDown() override {
        Generalites::unload();
        // Delivers any deferred deletion posted by the unload now, so no half-deleted window
        // reaches the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ControleTir = savedControl_;
        // Only the three deposit fields written in SetUp are saved and put back.
        ReleveDepot.NbDansJet = savedRecord_.NbDansJet;
        ReleveDepot.MasseHorsJet = savedRecord_.MasseHorsJet;
        ReleveDepot.MasseDansJet = savedRecord_.MasseDansJet;
        DescriptionPoudre.MassePoudre = savedPowderMass_;
        Entete = savedHeader_;
    }

    // The eight lines from top to bottom.
    static QStringList lines(Generalites* w) {
        QStringList shown;
        // Assumes every layout item is a QLabel widget, in display order.
        for (int i = 0; i < w->layout()->count(); ++i)
            shown << static_cast<QLabel*>(w->layout()->itemAt(i)->widget())->text();
        return shown;
    }

    testsupport::ScriptedServices services_;

  private:
    // Member initialisers run when the fixture is built, before SetUp, so these copies hold the
    // globals as they were before the test.
    particles::ControleTirRecord savedControl_ = ControleTir;
    struct {
        std::int16_t NbDansJet;
        double MasseHorsJet, MasseDansJet;
    } savedRecord_{ReleveDepot.NbDansJet, ReleveDepot.MasseHorsJet, ReleveDepot.MasseDansJet};
    double savedPowderMass_ = DescriptionPoudre.MassePoudre;
    EnteteMateriauxRecord savedHeader_ = Entete;
};

QStringList asList(const coating::MassBalanceTexts& b) {
    QStringList l;
    // This order must match the labels' top-to-bottom order, or the list comparison fails even
    // when every text is right.
    for (const std::string* s : {&b.Issue, &b.PowderMass, &b.TreatedMass, &b.MasseHorsJet, &b.MasseDansJet,
                                 &b.TotalCount, &b.TreatedCount, &b.InJetCount})
        l << QString::fromStdString(*s);
    return l;
}

TEST_F(GeneralitesWindow, EightLinesStateTheBalanceOfTheLoadedCoating) {
    Generalites* w = Generalites::instance();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("General"));
    const QStringList shown = lines(w);
    EXPECT_EQ(shown, asList(coating::massBalance()));
    EXPECT_EQ(shown.first(), QStringLiteral("Treatment Stopped by user"));
    EXPECT_EQ(w->Label7->text(), QStringLiteral("In Jet number: 200"));
    EXPECT_EQ(w->Label8->text(), QStringLiteral("Total treated: 300"));
}

TEST_F(GeneralitesWindow, NoTreatedMassShowsTheMarkForItsShares) {
    // With no treated mass there is nothing to divide by, so both shares show the dash mark
    // instead of a percentage.
    ControleTir.NbTraitees = 0;
    ReleveDepot.NbDansJet = 0;
    ReleveDepot.MasseHorsJet = 0;
    ReleveDepot.MasseDansJet = 0;
    Generalites* w = Generalites::instance();
    EXPECT_EQ(w->Label4->text(), QString::fromUtf8("Out of Jet Mass: —% / Treated Mass"));
    EXPECT_EQ(w->Label5->text(), QString::fromUtf8("In Jet Mass: —% / Treated Mass"));
}

// The window has no button: the title-bar close ends the modal showing and unloads it.
TEST_F(GeneralitesWindow, TitleBarCloseEndsTheShowing) {
    bool seen = false;
    // A zero-delay timer fires inside the modal showing's event loop, so it sees the window as the
    // active modal widget; closing it lets Show return.
    QTimer::singleShot(0, [&] {
        const QWidget* modal = QApplication::activeModalWidget();
        seen = modal && modal->objectName() == QStringLiteral("Generalites");
        if (Generalites::loaded()) Generalites::instance()->close();
    });
    Generalites::instance()->Show(ui::vbModal);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Generalites::loaded());
}

TEST_F(GeneralitesWindow, RendersToAPicture) {
    Generalites* w = Generalites::instance();
    w->show();
    // Lets the shown window lay out and paint before it is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(testsupport::picturePath(QStringLiteral("coat-generalites.png"))));
}

} // namespace
