#include "powder/gui/RanDome.h"

#include "powder/Generation.h"
#include "powder/ToolState.h"
#include "powder/gui/EnAttente.h"
#include "records/MateriauCourant.h"
#include "shell/gui/BuilDing.h"
#include "support/ScriptedServices.h"
#include "ui/gui/SpinButton.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using powder::DescriptionPoudre;
using powder::DescriptionPoudreRecord;

// The seed window on a default powder of 300 particles drawn from seed 3.
class SeedWindow : public testing::Test {
  protected:
    void SetUp() override {
        powder::SetDefaults();
        DescriptionPoudre.NbParticules = 300;
        DescriptionPoudre.Graine = 3;
        powder::GenereTout();
    }
    void TearDown() override {
        RanDome::unload();
        BuilDing::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DescriptionPoudre = DescriptionPoudreRecord{};
        MateriauCourant = MateriauCourantRecord{};
    }

    static void click(RanDome* w, const char* arrow, int times = 1) {
        auto* button = w->SpinButton1->findChild<QToolButton*>(QString::fromLatin1(arrow));
        ASSERT_NE(button, nullptr);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(button, Qt::LeftButton);
    }

    // The powder the core draws from `seed` for the same description.
    static DescriptionPoudreRecord drawnWith(double seed) {
        DescriptionPoudreRecord d = DescriptionPoudre;
        d.Graine = seed;
        ui::Random random;
        powder::GenereTout(d, MateriauCourant.Rho, random);
        return d;
    }

    testsupport::ScriptedServices services;
};

TEST_F(SeedWindow, OkWithoutAChangeRegeneratesNothing) {
    DescriptionPoudre.Diametres[0] = 1234; // a mark the generation would wipe out
    RanDome* w = RanDome::instance();
    EXPECT_EQ(w->windowTitle(), "Random Generator Start");
    EXPECT_EQ(w->SpinButton1->Value(), 3);
    EXPECT_EQ(w->Label1->text(), " 3");
    EXPECT_EQ(w->Ok->objectName(), "Ok");
    EXPECT_FALSE(w->Modifie);
    w->Ok->trigger();
    EXPECT_FALSE(RanDome::loaded());
    EXPECT_EQ(DescriptionPoudre.Diametres[0], 1234);
    EXPECT_EQ(services.doEventsCalls, 0);
}

// Back to the seed it started from, the powder drawn again is that seed's powder.
TEST_F(SeedWindow, ASeedMovedAndBroughtBackRegeneratesTheSamePowder) {
    DescriptionPoudre.Graine = 1; // changed earlier without Ok: the powder on show is seed 3's
    RanDome* w = RanDome::instance();
    click(w, "up");
    EXPECT_EQ(DescriptionPoudre.Graine, 2);
    EXPECT_EQ(w->Label1->text(), " 2");
    click(w, "down");
    EXPECT_EQ(w->Label1->text(), " 1");
    EXPECT_TRUE(w->Modifie);
    w->Ok->trigger();
    EXPECT_FALSE(RanDome::loaded());
    EXPECT_FALSE(BuilDing::loaded());
    const DescriptionPoudreRecord expected = drawnWith(1);
    EXPECT_EQ(DescriptionPoudre.Graine, 1);
    EXPECT_EQ(DescriptionPoudre.Diametres, expected.Diametres);
    EXPECT_EQ(DescriptionPoudre.Vitesses, expected.Vitesses);
    EXPECT_EQ(DescriptionPoudre.Classes, expected.Classes);
    EXPECT_NE(DescriptionPoudre.Diametres, drawnWith(3).Diametres);
}

TEST_F(SeedWindow, TheSeedStaysFrom1To49) {
    struct Case {
        double seed;
        const char* arrow;
        double after;
    };
    const Case cases[] = {{49, "up", 49}, {1, "down", 1}, {48, "up", 49}, {2, "down", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        DescriptionPoudre.Graine = c.seed;
        RanDome* w = RanDome::instance();
        click(w, c.arrow, 3);
        EXPECT_EQ(w->SpinButton1->Value(), c.after);
        EXPECT_EQ(DescriptionPoudre.Graine, c.after);
        RanDome::unload();
    }
}

// A powder file's seed that the spin button cannot hold is the seed of the powder on show: the
// window shows it and keeps it until the user moves the spin button.
TEST_F(SeedWindow, ASeedBeyondTheSpinButtonIsKeptUntilMoved) {
    struct Case {
        double seed;
        const char* label;
        int spin;
    };
    for (const Case& c : {Case{60, " 60", 49}, Case{2.5, " 2.5", 2}, Case{-4, "-4", 1}}) {
        SCOPED_TRACE(c.seed);
        DescriptionPoudre.Graine = c.seed;
        RanDome* w = RanDome::instance();
        EXPECT_EQ(w->Label1->text(), c.label);
        EXPECT_EQ(w->SpinButton1->Value(), c.spin);
        EXPECT_EQ(DescriptionPoudre.Graine, c.seed);
        EXPECT_FALSE(w->Modifie);
        RanDome::unload();
    }
}

TEST_F(SeedWindow, TheDispatcherOpensItModally) {
    bool modal = false;
    QTimer::singleShot(0, [&] {
        RanDome* w = RanDome::instance();
        modal = w->isVisible() && w->isModal();
        click(w, "up", 4);
        w->Ok->trigger();
    });
    AllerFenetre(5);
    EXPECT_TRUE(modal);
    EXPECT_FALSE(RanDome::loaded());
    EXPECT_EQ(DescriptionPoudre.Graine, 7);
    EXPECT_EQ(DescriptionPoudre.Diametres, drawnWith(7).Diametres);
}

} // namespace
