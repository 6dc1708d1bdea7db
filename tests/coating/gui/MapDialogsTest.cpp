// The two map dialogs on a small coating: their labels and switches, the chooser rows, OK's road
// to the map window and back, "Not enought particles" and the count of a stopped build, the filter
// window and back, and the ways back to the coating view.

#include "MapsRig.h"

#include "coating/Maps.h"
#include "coating/SortedIndex.h"
#include "support/Pictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <deque>
#include <filesystem>

namespace {

using coating::ReleveDepot;
using coating::RelireDepot;

std::deque<int> answers;
std::vector<int> proposedColumns;

int chooser(int proposed) {
    proposedColumns.push_back(proposed);
    if (answers.empty()) return 0;
    const int r = answers.front();
    answers.pop_front();
    return r;
}

constexpr int kParticles = 60;

class MapDialogs : public mapsrig::MapsRig {
  protected:
    void SetUp() override {
        MapsRig::SetUp();
        // Particle k of 60 lands on a 6 × 10 pattern of the impact plane with a temperature that
        // rises along both axes; diameters 10 to 69 µm.
        ReleveDepot.startRun(kParticles);
        for (int k = 0; k < kParticles; ++k) {
            ReleveDepot.NbDansJet = static_cast<std::int16_t>(k + 1);
            const int r = k + 1;
            ReleveDepot.DonneesDepot(r, 1) = 10 + (k * 37) % 60;
            ReleveDepot.DonneesDepot(r, 17) = -5 + 2.0 * (k % 6);
            ReleveDepot.DonneesDepot(r, 7) = -9 + 2.0 * (k / 6);
            ReleveDepot.DonneesDepot(r, 8) = 1500 + 10.0 * (k % 6) + 100.0 * (k / 6);
            ReleveDepot.DonneesDepot(r, 25) = 45;
            coating::InsereTrie();
        }
        auto& d = RelireDepot;
        for (int j = 1; j <= coating::kCoatingColumns; ++j) {
            double lowest = ReleveDepot.DonneesDepot(1, j), highest = lowest;
            for (int r = 2; r <= kParticles; ++r) {
                lowest = std::min(lowest, ReleveDepot.DonneesDepot(r, j));
                highest = std::max(highest, ReleveDepot.DonneesDepot(r, j));
            }
            d.MiniColonne[static_cast<std::size_t>(j)] = lowest;
            d.MaxiColonne[static_cast<std::size_t>(j)] = highest;
        }
        d.PonderationMasse = false;
        answers.clear();
        proposedColumns.clear();
        coating::gui::chooseVariable = chooser;
        view.setEnabled(false);
        view.hide();
    }

    QWidget view; // the coating view, disabled while a map dialog is open
};

TEST_F(MapDialogs, AdvancedShowsItsVariablesAndTheWeightingWithoutChangingIt) {
    auto& d = RelireDepot;
    d.PonderationMasse = true;
    d.NbFiltres = 2;
    d.VariableCarteX = 1;
    FAdvanced::showFor(&view);
    FAdvanced* w = FAdvanced::instance();
    EXPECT_EQ(w->windowTitle(), "Advanced");
    EXPECT_EQ(w->Label1->text().trimmed(), "Initial Diameter");
    EXPECT_EQ(w->Label2->text().trimmed(), "Radial Position");
    EXPECT_EQ(w->Label3->text().trimmed(), "Temperature");
    EXPECT_EQ(w->Label8->text(), "2");
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_TRUE(d.PonderationMasse);

    w->Command4->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FAdvanced::loaded());
    EXPECT_TRUE(d.PonderationMasse);
    EXPECT_TRUE(view.isVisible());
    EXPECT_TRUE(view.isEnabled());
}

// Each "=>" opens the chooser on its row's variable; a choice is kept and shown, no choice changes
// nothing.
TEST_F(MapDialogs, TheChooserRowsTakeAChoiceAndIgnoreNone) {
    auto& d = RelireDepot;
    FAdvanced::showFor(&view);
    FAdvanced* w = FAdvanced::instance();
    answers = {25, 0, 14};
    w->Command1->click();
    w->Command2->click();
    w->Command3->click();
    EXPECT_EQ(proposedColumns, (std::vector<int>{17, 7, 8}));
    EXPECT_EQ(d.VariableCarteX, 25);
    EXPECT_EQ(d.VariableCarteY, 7);
    EXPECT_EQ(d.VariableCarte, 14);
    EXPECT_EQ(w->Label1->text().trimmed(), "Impact Angle");
    EXPECT_EQ(w->Label3->text().trimmed(), "Molten Ratio");

    // "More..." maps over the impact plane whatever the axes were, and its row takes a choice too.
    FormeMORE::showFor(&view);
    FormeMORE* m = FormeMORE::instance();
    EXPECT_EQ(d.VariableCarteX, 17);
    EXPECT_EQ(d.VariableCarteY, 7);
    EXPECT_EQ(m->Label3->text().trimmed(), "Molten Ratio");
    answers = {0, 8};
    m->Command3->click();
    EXPECT_EQ(d.VariableCarte, 14);
    m->Command3->click();
    EXPECT_EQ(d.VariableCarte, 8);
    EXPECT_EQ(m->Label3->text().trimmed(), "Temperature");
}

TEST_F(MapDialogs, OkShowsTheMapOverTheDisabledDialogAndReturnGivesItBack) {
    const struct {
        bool advanced;
        bool anisotropic;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.advanced);
        QWidget* dialog = nullptr;
        QCheckBox* check = nullptr;
        QPushButton* ok = nullptr;
        if (c.advanced) {
            FAdvanced::showFor(&view);
            dialog = FAdvanced::instance();
            check = FAdvanced::instance()->Check1;
            ok = FAdvanced::instance()->Command5;
        } else {
            FormeMORE::showFor(&view);
            dialog = FormeMORE::instance();
            check = FormeMORE::instance()->Check1;
            ok = FormeMORE::instance()->Command5;
        }
        // The box shows the weighting as the other dialog left it, and drives it in both.
        EXPECT_EQ(check->isChecked(), !c.advanced);
        check->click();
        EXPECT_EQ(RelireDepot.PonderationMasse, c.advanced);
        check->click();
        EXPECT_EQ(RelireDepot.PonderationMasse, !c.advanced);
        if (c.advanced) check->click();

        ok->click();
        ASSERT_TRUE(H_Deposee::loaded());
        H_Deposee* map = H_Deposee::instance();
        EXPECT_TRUE(map->isVisible());
        EXPECT_FALSE(BuilDing::instance()->isVisible());
        EXPECT_FALSE(dialog->isEnabled());
        EXPECT_EQ(FormeAppelHauteurs, dialog);
        EXPECT_EQ(RelireDepot.CarteAnisotrope, c.anisotropic);
        EXPECT_TRUE(RelireDepot.PonderationMasse);
        EXPECT_EQ(RelireDepot.CarteNx, 81);
        EXPECT_EQ(map->windowTitle(), "MAPPING:  Temperature (K)         Move mouse cursor and click to FIX");
        EXPECT_TRUE(services.messages.empty());

        // A closed dialog behind the map window waits for it.
        dialog->close();
        EXPECT_TRUE(dialog->isVisible());

        map->Fin->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(H_Deposee::loaded());
        EXPECT_TRUE(dialog->isEnabled());
        EXPECT_TRUE(dialog->isVisible());

        // The title-bar close is Return.
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(FAdvanced::loaded());
        EXPECT_FALSE(FormeMORE::loaded());
        EXPECT_TRUE(view.isEnabled());
        EXPECT_TRUE(view.isVisible());
        view.setEnabled(false);
        view.hide();
    }
}

// An inverted filter over the whole range of a variable drops every particle.
TEST_F(MapDialogs, AMapWithoutParticlesIsRefusedAndTheDialogStaysUsable) {
    auto& d = RelireDepot;
    d.NbFiltres = 1;
    d.FiltreVariable[1] = 8;
    d.FiltreBas[1] = d.MiniColonne[8];
    d.FiltreLargeur[1] = d.MaxiColonne[8] - d.MiniColonne[8];
    d.FiltreInverse[1] = true;
    FAdvanced::showFor(&view);
    FAdvanced* w = FAdvanced::instance();
    w->Command5->click();
    EXPECT_FALSE(H_Deposee::loaded());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "Not enought particles");
    EXPECT_EQ(services.messages[0].style, ui::vbOKOnly);
    EXPECT_FALSE(BuilDing::instance()->isVisible());
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->isVisible());
}

// A node list that fills stops the build: the dialog says how many particles were examined, as the
// build answers, and maps those.
TEST_F(MapDialogs, AStoppedBuildSaysHowManyParticlesWereTaken) {
    auto& d = RelireDepot;
    // All particles on two impact points: a node's list (capacity 10) fills quickly.
    for (int r = 1; r <= kParticles; ++r) {
        ReleveDepot.DonneesDepot(r, 17) = r % 2 == 0 ? d.MiniColonne[17] : d.MaxiColonne[17];
        ReleveDepot.DonneesDepot(r, 7) = r % 2 == 0 ? d.MiniColonne[7] : d.MaxiColonne[7];
    }
    coating::RelireDepotRecord copy = d;
    const coating::VraiMoreResult expected = coating::VraiMore(copy);
    ASSERT_GT(expected.taken, 0);

    FormeMORE::showFor(&view);
    FormeMORE::instance()->Command5->click();
    ASSERT_FALSE(services.messages.empty());
    EXPECT_EQ(services.messages[0].prompt, coating::takenMessage(expected.taken, kParticles));
    EXPECT_EQ(services.messages[0].style, ui::vbExclamation);
}

TEST_F(MapDialogs, TheFilterWindowHidesTheDialogAndItsOkShowsTheNewCount) {
    for (bool advanced : {true, false}) {
        SCOPED_TRACE(advanced);
        RelireDepot.NbFiltres = 0;
        QWidget* dialog = nullptr;
        QLabel* label8 = nullptr;
        if (advanced) {
            FAdvanced::showFor(&view);
            dialog = FAdvanced::instance();
            label8 = FAdvanced::instance()->Label8;
            FAdvanced::instance()->BFilters->click();
        } else {
            FormeMORE::showFor(&view);
            dialog = FormeMORE::instance();
            label8 = FormeMORE::instance()->Label8;
            FormeMORE::instance()->BFilters->click();
        }
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(FormeAppelFiltres, dialog);
        ASSERT_TRUE(Filters::loaded());
        Filters* f = Filters::instance();
        EXPECT_TRUE(f->isVisible());
        answers = {8};
        f->AddFilter->trigger();
        f->Ok->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(label8->text(), "1");
        FAdvanced::unload();
        FormeMORE::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MapDialogs, RendersToPng) {
    FAdvanced::showFor(&view);
    EXPECT_TRUE(
        FAdvanced::instance()->grab().save(testsupport::picturePath(QStringLiteral("coat-fadvanced.png"))));
    FormeMORE::showFor(&view);
    EXPECT_TRUE(
        FormeMORE::instance()->grab().save(testsupport::picturePath(QStringLiteral("coat-formemore.png"))));
    FormeMORE::instance()->Command5->click();
    ASSERT_TRUE(H_Deposee::loaded());
    H_Deposee::instance()->Form_MouseMove(0, 0, 0.3, 0.5);
    EXPECT_TRUE(H_Deposee::instance()->grab().save(
        testsupport::picturePath(QStringLiteral("coat-h_deposee-more.png"))));
}

} // namespace
