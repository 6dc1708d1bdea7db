#include "materials/CurrentMaterial.h"

#include "materials/MaterialsRecordSet.h"
#include "materials/MaterialsTestDb.h"
#include "records/ParticleState.h"
#include "shell/EnteteMateriaux.h"
#include "support/ScriptedServices.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

class CurrentMaterial : public testing::Test {
  protected:
    void SetUp() override {
        testsupport::buildSmallDatabase(path);
        ASSERT_TRUE(set.open(path));
        MateriauCourant.Tinitiale = 300.0;
        MateriauCourant.DiametreSaisi = 4.5e-5;
    }
    void TearDown() override {
        MateriauCourant = MateriauCourantRecord{};
        particles::EtatParticule = particles::EtatParticuleRecord{};
    }

    testsupport::ScriptedServices services;
    TemporaryFolder folder;
    std::string path = folder.file("mur2005.db");
    materials::MaterialsRecordSet set;
};

} // namespace

TEST_F(CurrentMaterial, ReadingARowTakesItsLawsAtTheInitialTemperature) {
    // Nickel of the small table: 25 J/(mol K) solid and 38 liquid at 50 g/mol, λ = 100 − 0.02 T.
    // The liquid's specific heat is the liquid's wherever the particle starts: the law taken at
    // the melting point, or above it at a liquid initial temperature.
    const struct {
        double T;
        double CpS, CpL, LambdaS;
    } cases[] = {{300.0, 500.0, 760.0, 94.0}, {1000.0, 500.0, 760.0, 80.0}, {2000.0, 0.0, 760.0, 0.0}};
    for (const auto& c : cases) {
        MateriauCourant.Tinitiale = c.T;
        ASSERT_TRUE(materials::lireMateriau(set, "Nickel (Ni)"));
        const MateriauCourantRecord& m = MateriauCourant;
        EXPECT_DOUBLE_EQ(m.CpS, c.CpS) << c.T;
        EXPECT_DOUBLE_EQ(m.CpL, c.CpL) << c.T;
        EXPECT_DOUBLE_EQ(m.LambdaS, c.LambdaS) << c.T;
        EXPECT_EQ(m.NomMateriauTexte, "Nickel (Ni)");
        EXPECT_EQ(m.NomMateriau, "Nickel (Ni)" + std::string(19, ' '));
        EXPECT_EQ(m.Rho, 8900.0);
        EXPECT_EQ(m.Tfusion, 1728.0);
        EXPECT_EQ(m.Lfusion, 297000.0);
        EXPECT_EQ(m.LambdaL, 60.0);
        EXPECT_EQ(m.Tebulition, 3186.0);
        EXPECT_EQ(m.Lebulition, 6300000.0);
        EXPECT_EQ(m.masseMolaire, 50.0);
        EXPECT_EQ(m.Tinitiale, c.T);
        EXPECT_EQ(m.DiametreSaisi, 4.5e-5);
    }
    // The filter stays on the name read.
    EXPECT_EQ(set.recordCount(), 1);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(CurrentMaterial, ValuesAsTheTableHoldsThem) {
    testsupport::runSql(path, "INSERT INTO IndexMat (\"Numéro\", Nom, Tfusion) "
                              "VALUES (81, 'Zircone yttriée à 8 %, poudre fine', 2973)");
    set.requery();
    const struct {
        const char* name;
        double Tfusion, Tebulition;
        const char* fixedName;
    } cases[] = {
        {"Unknown melting", 0.0, 3000.0, "Unknown melting               "},
        {"Blend 50/50", 2300.0, 3500.0, "Blend 50/50                   "},
        {"Deloro's Stellite", 1558.0, 3200.0, "Deloro's Stellite             "},
        {"Zircone yttriée à 8 %, poudre fine", 2973.0, 0.0, "Zircone yttriée à 8 %, poudre "},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(materials::lireMateriau(set, c.name)) << c.name;
        EXPECT_EQ(MateriauCourant.Tfusion, c.Tfusion) << c.name;
        EXPECT_EQ(MateriauCourant.Tebulition, c.Tebulition) << c.name;
        EXPECT_EQ(MateriauCourant.NomMateriauTexte, c.name);
        EXPECT_EQ(MateriauCourant.NomMateriau, c.fixedName);
    }
}

TEST_F(CurrentMaterial, ANameNoRowHoldsExactlyIsSaidAndKeepsTheMaterial) {
    testsupport::runSql(path, "INSERT INTO IndexMat (\"Numéro\", Nom) VALUES (81, 'nickel (NI)')");
    set.requery();
    InitMateriauDefaut();
    const MateriauCourantRecord before = MateriauCourant;
    for (const char* name : {"nickel (ni)", "Nickel", "Nickel (Ni) ", "Cobalt"}) {
        services.messages.clear();
        EXPECT_FALSE(materials::lireMateriau(set, name)) << name;
        ASSERT_EQ(services.messages.size(), 1u) << name;
        EXPECT_EQ(services.messages[0].prompt,
                  std::string("The material \"") + name + "\" is not in the Data Base.");
        EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbExclamation);
        EXPECT_EQ(MateriauCourant.NomMateriauTexte, before.NomMateriauTexte) << name;
        EXPECT_EQ(MateriauCourant.CpS, before.CpS) << name;
        EXPECT_EQ(MateriauCourant.Rho, before.Rho) << name;
        EXPECT_EQ(MateriauCourant.masseMolaire, before.masseMolaire) << name;
    }
}

TEST_F(CurrentMaterial, BoxesShowTheMaterialAndGiveItBack) {
    InitMateriauDefaut();
    MateriauCourant.DiametreSaisi = 2.5e-5;
    MateriauCourant.masseMolaire = 101.0;
    materials::MaterialBoxes boxes = materials::boxesOf(MateriauCourant);
    EXPECT_EQ(boxes.Text1, "Alumina (Al2O3)");
    EXPECT_EQ(boxes.Text2, " 25.");
    EXPECT_EQ(boxes.Text3, " 3900");
    EXPECT_EQ(boxes.Text4, " 1363");
    EXPECT_EQ(boxes.Text5, " 300");
    EXPECT_EQ(boxes.Text6, " 2327");
    EXPECT_EQ(boxes.Text7, " 1070000");
    EXPECT_EQ(boxes.Text8, " 1312.77");
    EXPECT_EQ(boxes.Text9, " 5");
    EXPECT_EQ(boxes.Text10, " 2.2589");
    EXPECT_EQ(boxes.Text11, " 3253.15");
    EXPECT_EQ(boxes.Text12, " 24700000");
    EXPECT_EQ(boxes.TextMolarMass, " 101");

    const MateriauCourantRecord shown = MateriauCourant;
    MateriauCourant = MateriauCourantRecord{};
    materials::RecupereSaisie(boxes);
    EXPECT_EQ(MateriauCourant.NomMateriau, shown.NomMateriau);
    for (double MateriauCourantRecord::*field :
         {&MateriauCourantRecord::CpS, &MateriauCourantRecord::CpL, &MateriauCourantRecord::LambdaS,
          &MateriauCourantRecord::LambdaL, &MateriauCourantRecord::Rho, &MateriauCourantRecord::Tfusion,
          &MateriauCourantRecord::Lfusion, &MateriauCourantRecord::Tebulition,
          &MateriauCourantRecord::Lebulition, &MateriauCourantRecord::Tinitiale,
          &MateriauCourantRecord::masseMolaire, &MateriauCourantRecord::DiametreSaisi})
        EXPECT_EQ(MateriauCourant.*field, shown.*field);
    EXPECT_EQ(particles::EtatParticule.DiametreParticule, 2.5e-5);

    // Boxes read by their leading number; one holding none gives 0.
    boxes.Text2 = "12.3456 µm";
    boxes.Text3 = "abc";
    boxes.Text4 = " -.5e3";
    materials::RecupereSaisie(boxes);
    EXPECT_EQ(MateriauCourant.DiametreSaisi, 12.3456 / 1e6);
    EXPECT_EQ(particles::EtatParticule.DiametreParticule, 12.3456 / 1e6);
    EXPECT_EQ(MateriauCourant.Rho, 0.0);
    EXPECT_EQ(MateriauCourant.CpS, -500.0);
    EXPECT_EQ(materials::boxesOf(MateriauCourant).Text2, " 12.346");
    EXPECT_EQ(materials::numberForm(.5), " .5");
    EXPECT_EQ(materials::numberForm(-2.0), "-2");
}
