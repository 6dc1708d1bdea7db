// The refined heating of a single particle as a user starts it, from a fresh session with the
// default material and with each material of the delivered table picked in the material window:
// the flight is refined to its end, with no refusal of the material.

#include "heating/SphereChaleur.h"
#include "heating/gui/ThermiquePart.h"
#include "materials/gui/Fichmat.h"
#include "particles/gui/NewtraceRunRig.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "shell/gui/BuilDing.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <string>

namespace {

// The rows of the delivered materials table.
constexpr int kDeliveredMaterials = 44;
// The one delivered row the refined heating cannot take as it stands: its latent heat of melting,
// liquid values and boiling data are left empty (it decomposes), and the material window asks the
// user to fill them.
const char* const kHydroxyapatite = "Hydroxyapatite (HA)";

class RefinedMaterials : public runrig::NewtraceRun {
  protected:
    void SetUp() override {
        NewtraceRun::SetUp();
        previous_ = heating::installSphereChaleur();
        ThermiquePart::followFlights(heating::sphereChaleur());
        // The start-up's particle and material.
        MateriauCourant = {};
        MateriauCourant.DiametreSaisi = 2.5e-5;
        MateriauCourant.Tinitiale = 300.0;
        InitMateriauDefaut();
        particles::EtatParticule.DiametreParticule = 2.5e-5;
    }

    void TearDown() override {
        for (bool (*unload)() : {&ThermiquePart::unload, &BuilDing::unload, &Fichmat::unload})
            unload();
        heating::sphereChaleur().singleFlightEnded = nullptr;
        particles::installRefinedHeating(previous_);
        NewtraceRun::TearDown();
    }

    // RUN → Refine particle heating on the single particle.
    void refine() {
        particles::OptionsTir.TirPoudre = false;
        window->Refine->trigger();
    }

    std::string prompts() const {
        std::string all;
        for (const auto& m : services.messages)
            all += m.prompt + "\n";
        return all;
    }

    particles::RefinedHeating* previous_ = nullptr;
};

TEST_F(RefinedMaterials, TheDefaultMaterialIsRefinedFromTheStart) {
    showAndDraw();
    refine();
    EXPECT_EQ(prompts(), "");
    EXPECT_TRUE(ThermiquePart::loaded());
    EXPECT_GE(heating::sphereChaleur().NbHist, 2);
}

class RefinedTableMaterial : public RefinedMaterials, public testing::WithParamInterface<int> {};

TEST_P(RefinedTableMaterial, IsRefinedOnceRead) {
    showAndDraw();
    // The material window opened from the results window; its list picked with the arrow keys.
    MateriauCourant.OrigineFichmat = 1;
    Fichmat* fichmat = Fichmat::instance();
    fichmat->Show();
    QComboBox* combo = fichmat->DataComboMateriau;
    ASSERT_EQ(combo->count(), kDeliveredMaterials);
    const int k = GetParam();
    const std::string name = combo->itemText(k).toStdString();
    SCOPED_TRACE(name);
    combo->setFocus();
    {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(k == 0 ? 1 : k - 1);
    }
    QTest::keyClick(combo, k == 0 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(MateriauCourant.NomMateriauTexte, name);
    EXPECT_GT(MateriauCourant.masseMolaire, 0.0);

    if (name == kHydroxyapatite) {
        // The window says that data are missing and refuses it; a flight read with it is not
        // flown, saying why.
        EXPECT_FALSE(fichmat->Command1->isEnabled());
        EXPECT_TRUE(fichmat->lblFillUpSolidData->isVisible());
        refine();
        EXPECT_EQ(prompts().rfind("The current material, Hydroxyapatite (HA), cannot fly: the latent heat of "
                                  "melting is not known (0).",
                                  0),
                  0u)
            << prompts();
        return;
    }
    // The liquid exists above the melting point, with a specific heat of its own.
    EXPECT_GT(MateriauCourant.CpL, 0.0);
    ASSERT_TRUE(fichmat->Command1->isEnabled());
    fichmat->Command1->click();
    ASSERT_FALSE(Fichmat::loaded());
    refine();
    EXPECT_EQ(prompts(), "");
    ASSERT_TRUE(ThermiquePart::loaded());
    EXPECT_GE(heating::sphereChaleur().NbHist, 2);
    // The profiles' temperature axis reaches above the start, boiling point or none.
    EXPECT_GT(ThermiquePart::instance()->TempMaxiAxe, MateriauCourant.Tinitiale);
}

INSTANTIATE_TEST_SUITE_P(DeliveredTable, RefinedTableMaterial, testing::Range(0, kDeliveredMaterials));

} // namespace
