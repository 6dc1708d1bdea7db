#include "powder/gui/Poudre_Gauss.h"

#include "materials/gui/Fichmat.h"
#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "powder/ToolState.h"
#include "powder/gui/EnAttente.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "shell/EnteteMateriaux.h"
#include "shell/gui/BuilDing.h"
#include "support/Pictures.h"
#include "support/ScriptedServices.h"
#include "support/TemporaryFolder.h"
#include "ui/gui/SpinButton.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using powder::DescriptionPoudre;
using powder::DescriptionPoudreRecord;

// The window on the tool's default powder (500 particles, seed 1), with scripted services.
class GaussianWindow : public testing::Test {
  protected:
    void SetUp() override {
        powder::SetDefaults();
        powder::GenereTout();
    }
    void TearDown() override {
        Poudre_Gauss::unload();
        BuilDing::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DescriptionPoudre = DescriptionPoudreRecord{};
        MateriauCourant = MateriauCourantRecord{};
    }

    static void click(ui::SpinButton* spin, const char* arrow, int times = 1) {
        auto* button = spin->findChild<QToolButton*>(QString::fromLatin1(arrow));
        ASSERT_NE(button, nullptr);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(button, Qt::LeftButton);
    }

    // The window shown and active, so that the focus moves between its boxes.
    static Poudre_Gauss* shown() {
        Poudre_Gauss* window = Poudre_Gauss::instance();
        window->Show();
        QApplication::setActiveWindow(window);
        return window;
    }

    testsupport::ScriptedServices services;
};

TEST_F(GaussianWindow, LoadShowsTheDefaultDescriptionInItsControls) {
    Poudre_Gauss* w = Poudre_Gauss::instance();
    EXPECT_EQ(w->windowTitle(), "Simulation de la poudre");
    EXPECT_EQ(w->Text5->text(), "500");
    EXPECT_EQ(w->Text1->text(), "40");
    EXPECT_EQ(w->Text2->text(), "12");
    EXPECT_EQ(w->Text3->text(), "10");
    EXPECT_EQ(w->Text4->text(), "90");
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_FALSE(w->Option1->isChecked());
    EXPECT_EQ(w->Label15->text().trimmed(), "Alumina (Al2O3)");
    EXPECT_FALSE(w->Modifie);
    EXPECT_FALSE(w->Chargement);

    struct Bar {
        QScrollBar* bar;
        int min, max, step, page, value;
    };
    for (const Bar& b : {Bar{w->HScroll2, 100, 32000, 100, 1000, 500}, Bar{w->HScroll1, 4, 20, 2, 2, 12}}) {
        SCOPED_TRACE(b.bar->objectName().toStdString());
        EXPECT_EQ(b.bar->orientation(), Qt::Horizontal);
        EXPECT_EQ(b.bar->minimum(), b.min);
        EXPECT_EQ(b.bar->maximum(), b.max);
        EXPECT_EQ(b.bar->singleStep(), b.step);
        EXPECT_EQ(b.bar->pageStep(), b.page);
        EXPECT_EQ(b.bar->value(), b.value);
    }
    struct Spin {
        ui::SpinButton* spin;
        int value;
    };
    for (const Spin& s : {Spin{w->SpinButton1, 10}, Spin{w->SpinButton2, 40}, Spin{w->SpinButton3, 90}}) {
        SCOPED_TRACE(s.spin->objectName().toStdString());
        EXPECT_EQ(s.spin->Min(), 5);
        EXPECT_EQ(s.spin->Max(), 150);
        EXPECT_EQ(s.spin->SmallChange(), 5);
        EXPECT_EQ(s.spin->Value(), s.value);
    }
    std::vector<QString> menus;
    for (QAction* a : w->findChild<QMenuBar*>()->actions())
        menus.push_back(a->objectName() + " " + a->text());
    EXPECT_EQ(menus, (std::vector<QString>{"Annuler Cancel", "Materiaux Materiau", "mnuRetour Accept"}));
    EXPECT_TRUE(services.messages.empty());
}

// Values the controls cannot hold show in their boxes as they are; the controls stop at their
// ends, and Accept takes the values themselves. A whole deviation within the bar's range is the
// bar's, as soon as the window loads.
TEST_F(GaussianWindow, ValuesBeyondTheControlsStayAsTheyAreUntilTheControlMoves) {
    auto& d = DescriptionPoudre;
    d.NbParticules = 50;
    d.DiamDemande = 2.5;
    d.TamisMin = 0;
    d.TamisMax = 200;
    d.EcartDemande = 30;
    Poudre_Gauss* w = Poudre_Gauss::instance();
    EXPECT_EQ(w->Text5->text(), "50");
    EXPECT_EQ(w->HScroll2->value(), 100);
    EXPECT_EQ(w->Text1->text(), "2.5");
    EXPECT_EQ(w->SpinButton2->Value(), 5);
    EXPECT_EQ(w->Text3->text(), "0");
    EXPECT_EQ(w->SpinButton1->Value(), 5);
    EXPECT_EQ(w->Text4->text(), "200");
    EXPECT_EQ(w->SpinButton3->Value(), 150);
    EXPECT_EQ(w->Text2->text(), "30");
    EXPECT_EQ(w->HScroll1->value(), 20);
    EXPECT_EQ(d.EcartDemande, 30);
    EXPECT_FALSE(w->Modifie);

    const powder::GaussianEntry e = w->entry();
    EXPECT_EQ(e.Text5, "50");
    EXPECT_EQ(e.Text1, "2.5");
    EXPECT_EQ(e.Text4, "200");
    EXPECT_EQ(e.EcartDemande, 30);

    // Moved, the bar's value is the deviation.
    w->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(w->Text2->text(), "18");
    EXPECT_EQ(d.EcartDemande, 18);
    EXPECT_EQ(w->entry().EcartDemande, 18);
    w->HScroll2->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(w->Text5->text(), "1100");
    EXPECT_TRUE(w->Modifie);
    Poudre_Gauss::unload();

    d.EcartDemande = 12.5;
    w = Poudre_Gauss::instance();
    EXPECT_EQ(w->Text2->text(), "12");
    EXPECT_EQ(d.EcartDemande, 12);
    EXPECT_EQ(w->entry().EcartDemande, 12);
}

// The spin buttons keep lower sieve < mean < upper sieve, 5 µm apart at least.
TEST_F(GaussianWindow, SpinButtonsKeepTheSievesAroundTheMean) {
    struct Case {
        ui::SpinButton* Poudre_Gauss::*spin;
        const char* arrow;
        int value;
        QLineEdit* Poudre_Gauss::*box;
    };
    const Case cases[] = {
        {&Poudre_Gauss::SpinButton2, "up", 85, &Poudre_Gauss::Text1},   // below the upper sieve 90
        {&Poudre_Gauss::SpinButton3, "down", 45, &Poudre_Gauss::Text4}, // above the mean 40
        {&Poudre_Gauss::SpinButton2, "down", 15, &Poudre_Gauss::Text1}, // above the lower sieve 10
        {&Poudre_Gauss::SpinButton1, "up", 35, &Poudre_Gauss::Text3},   // below the mean 40
        {&Poudre_Gauss::SpinButton1, "down", 5, &Poudre_Gauss::Text3},  // the spin button's own end
    };
    for (const Case& c : cases) {
        Poudre_Gauss* w = Poudre_Gauss::instance();
        SCOPED_TRACE((w->*c.spin)->objectName().toStdString() + " " + c.arrow);
        click(w->*c.spin, c.arrow, 40);
        EXPECT_EQ((w->*c.spin)->Value(), c.value);
        EXPECT_EQ((w->*c.box)->text(), QString::number(c.value));
        EXPECT_FALSE(w->Modifie);
        Poudre_Gauss::unload();
    }
    EXPECT_EQ(DescriptionPoudre.TamisMin, 10); // the boxes go to the description on Accept only
    EXPECT_EQ(DescriptionPoudre.DiamDemande, 40);
}

// Sieves typed less than 10 µm apart leave the mean no room: its spin button settles 5 µm above
// the lower sieve instead of being handed back and forth between the two rules.
TEST_F(GaussianWindow, TheMeanSettlesBetweenSievesThatLeaveItNoRoom) {
    DescriptionPoudre.TamisMin = 40;
    DescriptionPoudre.DiamDemande = 42;
    DescriptionPoudre.TamisMax = 45;
    for (const char* arrow : {"up", "down"}) {
        SCOPED_TRACE(arrow);
        Poudre_Gauss* w = Poudre_Gauss::instance();
        click(w->SpinButton2, arrow);
        EXPECT_EQ(w->SpinButton2->Value(), 45);
        EXPECT_EQ(w->Text1->text(), "45");
        Poudre_Gauss::unload();
    }
}

TEST_F(GaussianWindow, ALeftParticleNumberBoxIsChecked) {
    struct Case {
        const char* text;
        bool refused;
    };
    const Case cases[] = {{"0", true},        {"-5", true}, {"32001", true}, {"12.5", true},
                          {"beaucoup", true}, {"", true},   {"1", false},    {"32000", false}};
    Poudre_Gauss* w = shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        services.messages.clear();
        w->Text5->setFocus();
        w->Text5->setText(QString::fromLatin1(c.text));
        w->Text1->setFocus();
        ASSERT_EQ(services.messages.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(services.messages[0].prompt, "ERREUR : Nombre de particules incorrect !");
            EXPECT_EQ(services.messages[0].style, ui::vbOKOnly);
            EXPECT_EQ(services.messages[0].title, ui::kAppTitle);
        }
        EXPECT_EQ(w->Text5->text(), QString::fromLatin1(c.text)); // nothing else changes
    }
    EXPECT_EQ(DescriptionPoudre.NbParticules, 500);
}

// Accept hands the boxes to the generation and leaves; refused, the window stays with what was
// typed and the powder stays. The notice is hidden again either way.
TEST_F(GaussianWindow, AcceptGeneratesOrStaysWithTheTypedValues) {
    const std::vector<std::uint8_t> before = powder::powderContent();
    Poudre_Gauss* w = Poudre_Gauss::instance();
    w->Text5->setText("40000");
    w->mnuRetour->trigger();
    ASSERT_TRUE(Poudre_Gauss::loaded());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "ERREUR : Nombre de particules incorrect !");
    EXPECT_EQ(services.doEventsCalls, 0); // refused before the notice

    w->Text5->setText("500");
    w->Text3->setText("30");
    w->Text4->setText("30.4"); // no half-micrometre class between them
    w->mnuRetour->trigger();
    ASSERT_TRUE(Poudre_Gauss::loaded());
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].prompt.rfind("The sieves admit no particle", 0), 0u);
    EXPECT_FALSE(BuilDing::loaded());
    EXPECT_EQ(powder::powderContent(), before);
    EXPECT_EQ(w->Text4->text(), "30.4");

    w->Text4->setText("60");
    w->Option1->click();
    w->HScroll1->setValue(6);
    w->mnuRetour->trigger();
    EXPECT_FALSE(Poudre_Gauss::loaded());
    EXPECT_FALSE(BuilDing::loaded());
    EXPECT_EQ(services.messages.size(), 2u);
    DescriptionPoudreRecord expected;
    powder::SetDefaults(expected);
    powder::GenereTout(expected);
    const std::vector<double> velocities = expected.Vitesses;
    expected.TamisMin = 30;
    expected.TamisMax = 60;
    expected.OptionTirage = 1.0;
    expected.EcartDemande = 6;
    powder::GenereDiametres(expected);
    EXPECT_EQ(DescriptionPoudre.Diametres, expected.Diametres);
    EXPECT_EQ(DescriptionPoudre.Vitesses, velocities); // the count's bar was not moved
    EXPECT_EQ(DescriptionPoudre.TamisMax, 60);
}

TEST_F(GaussianWindow, CancelKeepsWhatTheBarAndTheLawAlreadyWrote) {
    Poudre_Gauss* w = Poudre_Gauss::instance();
    w->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    w->Option1->click();
    w->Text3->setText("20");
    w->Annuler->trigger();
    EXPECT_FALSE(Poudre_Gauss::loaded());
    EXPECT_EQ(DescriptionPoudre.EcartDemande, 14);
    EXPECT_EQ(DescriptionPoudre.OptionTirage, 1.0);
    EXPECT_EQ(DescriptionPoudre.TamisMin, 10);

    // Any law but 1.0 shows "Mass" and is left as it is.
    DescriptionPoudre.OptionTirage = 3.0;
    w = Poudre_Gauss::instance();
    EXPECT_TRUE(w->Option2->isChecked());
    EXPECT_EQ(DescriptionPoudre.OptionTirage, 3.0);
}

// Opened by the dispatcher, the window runs modally until Accept unloads it.
TEST_F(GaussianWindow, TheDispatcherOpensItModally) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        Poudre_Gauss* w = Poudre_Gauss::instance();
        ran = w->isVisible() && w->isModal();
        w->HScroll2->setValue(600);
        w->mnuRetour->trigger();
    });
    AllerFenetre(1);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Poudre_Gauss::loaded());
    EXPECT_EQ(DescriptionPoudre.NbParticules, 600);
    EXPECT_EQ(DescriptionPoudre.Vitesses.size(), 601u);
}

// Materiau opens the materials window modally over this one: a material picked there shows in the
// label, and the count and mean typed before stay for Accept.
TEST_F(GaussianWindow, MateriauKeepsWhatWasTypedAndShowsThePickedMaterial) {
    TemporaryFolder folder;
    Fichmat::databasePath = folder.file("mur2005.db");
    std::filesystem::copy_file(std::string(TORVANE_BIN_DIR) + "/mur2005.db", Fichmat::databasePath);
    bool materialsModal = false;
    bool gaussianKept = false;
    QString label;
    QTimer::singleShot(0, [&] {
        Poudre_Gauss* w = Poudre_Gauss::instance();
        w->Text5->setText("1200");
        w->Text1->setText("55");
        QTimer::singleShot(0, [&] {
            Fichmat* m = Fichmat::instance();
            materialsModal = m->isVisible() && m->isModal();
            m->DataComboMateriau->setCurrentIndex(m->DataComboMateriau->findText("Nickel (Ni)"));
            m->DataComboMateriau_Click();
            m->Command1_Click();
        });
        w->Materiaux->trigger();
        gaussianKept = Poudre_Gauss::loaded() && w->isVisible() && w->Text5->text() == "1200" &&
                       w->Text1->text() == "55";
        label = w->Label15->text().trimmed();
        w->mnuRetour->trigger();
    });
    AllerFenetre(1);
    Fichmat::databasePath.clear();
    particles::EtatParticule = particles::EtatParticuleRecord{}; // the materials window's load set it
    EXPECT_TRUE(materialsModal);
    EXPECT_FALSE(Fichmat::loaded());
    EXPECT_TRUE(gaussianKept);
    EXPECT_EQ(label, "Nickel (Ni)");
    EXPECT_FALSE(Poudre_Gauss::loaded());
    EXPECT_EQ(DescriptionPoudre.NbParticules, 1200);
    EXPECT_EQ(DescriptionPoudre.DiamDemande, 55);
    EXPECT_TRUE(services.messages.empty());
}

// The label names the material whole, so that two materials sharing the 30 characters a powder file
// keeps differ there; a material that came from a file, with no whole name of its own, shows its 30.
TEST_F(GaussianWindow, TheLabelNamesTheMaterialWhole) {
    const struct {
        std::string text, stored, shown;
    } cases[] = {
        {"Nickel alloy 625 (UNS N06625) B", fixedMaterialName("Nickel alloy 625 (UNS N06625) B"),
         "Nickel alloy 625 (UNS N06625) B"},
        {"Alumina (Al2O3)", fixedMaterialName("Zirconia from a powder file"), "Zirconia from a powder file"},
    };
    for (const auto& c : cases) {
        MateriauCourant.NomMateriauTexte = c.text;
        MateriauCourant.NomMateriau = c.stored;
        Poudre_Gauss* w = shown();
        EXPECT_EQ(w->Label15->text().toStdString(), c.shown);
        if (&c == &cases[0]) {
            EXPECT_TRUE(
                w->grab().save(testsupport::picturePath(QStringLiteral("Poudre_Gauss-material.png"))));
        }
        Poudre_Gauss::unload();
    }
}

} // namespace
