/*
 * Tests for the injector window, which turns the bore diameter (Text1) and the gas flow (Text3)
 * into the powder's gas velocity and, on Accept, draws the particle velocities again. The fixture
 * fills the shared `DescriptionPoudre` with a 200-particle default powder and builds `reference`
 * the same way with its own generator. After a change, the test replays the velocity draw on
 * `reference` and compares the two velocity lists. Each test begins from a new window and ends
 * with it unloaded and the shared records emptied.
 */
#include "powder/gui/Injecteur.h"

#include "powder/Generation.h"
#include "powder/ToolState.h"
#include "records/MateriauCourant.h"
#include "shell/gui/BuilDing.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using powder::DescriptionPoudre;
using powder::DescriptionPoudreRecord;

// The injector window on the tool's default powder; `reference` is a copy of that powder drawn
// with `referenceRandom`, which stands where the program's generator stands.
class InjectorWindow : public testing::Test {
  protected:
    void SetUp() override {
        powder::SetDefaults();
        DescriptionPoudre.NbParticules = 200;
        powder::GenereTout();
        powder::SetDefaults(reference);
        reference.NbParticules = 200;
        // Drawn after the program's powder with the same defaults, so that a later
        // `GenereVitesses` on `reference` should give the same numbers as the program's draw.
        powder::GenereTout(reference, MateriauCourant.Rho, referenceRandom);
    }
    void TearDown() override {
        Injecteur::unload();
        BuilDing::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Emptied rather than restored, since `SetUp` fills both records again from `SetDefaults`.
        DescriptionPoudre = DescriptionPoudreRecord{};
        MateriauCourant = MateriauCourantRecord{};
    }

    // The window is shown and made active so that moving focus from one box to the other runs the
    // check on the box being left.
    static Injecteur* shown() {
        Injecteur* window = Injecteur::instance();
        window->Show();
        QApplication::setActiveWindow(window);
        return window;
    }

    testsupport::ScriptedServices services;
    DescriptionPoudreRecord reference;
    ui::Random referenceRandom;
};

TEST_F(InjectorWindow, LoadShowsTheInjectorAndItsGasVelocity) {
    // Zeroed before loading to show that the load computes the velocity again: 5 NL/min is
    // 8.333e-5 m³/s, and a 1.5 mm bore has an area of 1.767e-6 m², which gives 47.157 m/s.
    DescriptionPoudre.VitesseGazInjecteur = 0;
    Injecteur* w = Injecteur::instance();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Paramétrage de l'injecteur"));
    EXPECT_EQ(w->Text1->text(), "1.5");
    EXPECT_EQ(w->Text3->text(), "5");
    EXPECT_EQ(w->mnuEnd->objectName(), "mnuEnd");
    EXPECT_EQ(w->mnuEnd->text(), "Accept");
    EXPECT_NEAR(DescriptionPoudre.VitesseGazInjecteur, 47.15703, 5e-6);
    EXPECT_FALSE(w->Modifie);
}

TEST_F(InjectorWindow, ABoxLeftWithoutANumberAbove0TakesItsDefault) {
    struct Case {
        QLineEdit* Injecteur::*box;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {&Injecteur::Text1, "0", "1.5"},     {&Injecteur::Text1, "-2", "1.5"},
        {&Injecteur::Text1, "abc", "1.5"},   {&Injecteur::Text1, "2", "2"},
        {&Injecteur::Text3, "0", "5"},       {&Injecteur::Text3, "", "5"},
        {&Injecteur::Text3, "12.5", "12.5"},
    };
    for (const Case& c : cases) {
        Injecteur* w = shown();
        QLineEdit* box = w->*c.box;
        // Focus moves to the other box, so the box that was typed in is the one that gets checked.
        QLineEdit* other = box == w->Text1 ? w->Text3 : w->Text1;
        SCOPED_TRACE(box->objectName().toStdString() + " \"" + c.typed + "\"");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // `keyClicks` with an empty string types nothing and leaves the old text selected, so the
        // box is cleared by hand.
        if (std::string(c.typed).empty()) box->clear();
        other->setFocus();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
        // `Modifie` is set even when the typed value is replaced by the default.
        EXPECT_TRUE(w->Modifie);
        Injecteur::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A bad value is replaced without any message.
    EXPECT_TRUE(services.messages.empty());
}

// Accept without a change keeps the particle velocities; with one, the velocities are drawn again
// from the new gas velocity, continuing the generator's sequence.
TEST_F(InjectorWindow, AcceptDrawsTheVelocitiesAgainOnlyAfterAChange) {
    const std::vector<double> velocities = DescriptionPoudre.Vitesses;
    DescriptionPoudre.VitesseGazInjecteur = 0;
    Injecteur::instance()->mnuEnd->trigger();
    EXPECT_FALSE(Injecteur::loaded());
    EXPECT_EQ(DescriptionPoudre.Vitesses, velocities);
    EXPECT_NEAR(DescriptionPoudre.VitesseGazInjecteur, 47.15703, 5e-6);
    // Accepting with no change makes no generation pass, so `doEvents` is never called.
    EXPECT_EQ(services.doEventsCalls, 0);

    Injecteur* w = Injecteur::instance();
    w->Text1->setText("2");
    w->Text3->setText("10");
    w->mnuEnd->trigger();
    EXPECT_FALSE(Injecteur::loaded());
    EXPECT_FALSE(BuilDing::loaded());
    EXPECT_EQ(DescriptionPoudre.DiamInjecteur, 2);
    EXPECT_EQ(DescriptionPoudre.DebitGaz, 10);
    EXPECT_NEAR(DescriptionPoudre.VitesseGazInjecteur, 53.05166, 5e-6);
    // `reference` takes the new gas velocity and then draws from where its generator stopped, as
    // the program's generator does.
    reference.VitesseGazInjecteur = DescriptionPoudre.VitesseGazInjecteur;
    powder::GenereVitesses(reference, referenceRandom);
    EXPECT_EQ(DescriptionPoudre.Vitesses, reference.Vitesses);
    EXPECT_NE(DescriptionPoudre.Vitesses, velocities);
    // The minimum and maximum velocities are both expected to equal the gas velocity.
    EXPECT_EQ(DescriptionPoudre.VitMin, DescriptionPoudre.VitesseGazInjecteur);
    EXPECT_EQ(DescriptionPoudre.VitMax, DescriptionPoudre.VitesseGazInjecteur);
}

// The menu takes no focus: a 0 still in the box being typed in is replaced before Accept computes.
TEST_F(InjectorWindow, AcceptChecksTheBoxStillBeingTypedIn) {
    Injecteur* w = shown();
    w->Text1->setFocus();
    w->Text1->selectAll();
    QTest::keyClicks(w->Text1, "0");
    ASSERT_TRUE(w->Text1->hasFocus());
    w->mnuEnd->trigger();
    EXPECT_EQ(DescriptionPoudre.DiamInjecteur, 1.5);
    EXPECT_TRUE(std::isfinite(DescriptionPoudre.VitesseGazInjecteur));
    EXPECT_NEAR(DescriptionPoudre.VitesseGazInjecteur, 47.15703, 5e-6);
    // The velocity list holds one entry more than the 200 particles.
    EXPECT_EQ(DescriptionPoudre.Vitesses.size(), 201u);
}

// A diameter so small that no carrier gas could flow that fast through it is refused by Accept
// with its message in English: the window stays open on what was typed, and the powder keeps its
// injector and its velocities. At 5 NL/min the bound of 1000 m/s lies between 0.32 and 0.33 mm.
TEST_F(InjectorWindow, AcceptRefusesAnInjectorWhoseGasVelocityNoInjectorHas) {
    struct Case {
        const char* diameter;
        const char* said; // in the message
    };
    const Case cases[] = {
        {"1e-200", "infinitely fast"}, {"0.001", "at 1.061E+8 m/s"}, {"0.32", "at 1.036E+3 m/s"}};
    // A snapshot taken before any attempt, so each refusal can be checked to leave the diameter
    // and the velocities unchanged.
    const DescriptionPoudreRecord before = DescriptionPoudre;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diameter);
        services.messages.clear();
        Injecteur* w = shown();
        w->Text1->setFocus();
        w->Text1->selectAll();
        QTest::keyClicks(w->Text1, c.diameter);
        // Leaving Text1 must keep these small positive values, because only Accept refuses them.
        w->Text3->setFocus();
        ASSERT_EQ(w->Text1->text(), c.diameter);
        w->mnuEnd->trigger();

        ASSERT_EQ(services.messages.size(), 1u);
        const std::string& said = services.messages[0].prompt;
        EXPECT_NE(said.find(std::string("An injector of ") + c.diameter), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find("no injector exceeds 1000 m/s"), std::string::npos) << said;
        EXPECT_TRUE(Injecteur::loaded());
        EXPECT_EQ(w->Text1->text(), c.diameter);
        EXPECT_EQ(DescriptionPoudre.DiamInjecteur, before.DiamInjecteur);
        EXPECT_NEAR(DescriptionPoudre.VitesseGazInjecteur, 47.15703, 5e-6);
        EXPECT_EQ(DescriptionPoudre.Vitesses, before.Vitesses);
        // Unloading between cases gives each case a new window and a single message.
        Injecteur::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Corrected, it is taken: 0.33 mm gives 974 m/s.
    Injecteur* w = shown();
    // The text is set without typing or moving focus, so Accept's own check is the one that takes
    // 0.33 mm: 8.333e-5 ÷ 8.553e-8 ≈ 974.3 m/s.
    w->Text1->setText("0.33");
    w->mnuEnd->trigger();
    EXPECT_FALSE(Injecteur::loaded());
    EXPECT_EQ(DescriptionPoudre.DiamInjecteur, 0.33);
    EXPECT_NEAR(DescriptionPoudre.VitesseGazInjecteur, 974.3, 0.1);
}

} // namespace
