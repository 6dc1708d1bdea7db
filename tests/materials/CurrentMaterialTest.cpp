#include "materials/CurrentMaterial.h"

#include "materials/MaterialRules.h"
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

// A box shows 15 digits of the value its commit took; accepting the boxes takes that value, not
// the shown digits, which may be a value no flight can use (a boiling point rounded onto the
// melting point). A box whose text changed gives its number. The user gave the material: its
// liquid values count as known.
TEST_F(CurrentMaterial, AcceptingTheBoxesTakesTheValuesTheirCommitsTook) {
    InitMateriauDefaut();
    MateriauCourant.Tebulition = 2327.0000000000005;
    MateriauCourant.CpS = 1363.0000000000002;
    MateriauCourant.DiametreSaisi = 12.3456e-6;
    MateriauCourant.LiquidValuesUnknown = true;
    MateriauCourant.LiquidValuesMissing = "is not in the materials table";
    const MateriauCourantRecord committed = MateriauCourant;
    materials::MaterialBoxes boxes = materials::boxesOf(MateriauCourant);
    ASSERT_EQ(boxes.Text11, " 2327");
    boxes.Text3 = "4000";
    materials::RecupereSaisie(boxes);
    EXPECT_EQ(MateriauCourant.Tebulition, committed.Tebulition);
    EXPECT_EQ(MateriauCourant.CpS, committed.CpS);
    EXPECT_EQ(MateriauCourant.DiametreSaisi, committed.DiametreSaisi);
    EXPECT_EQ(particles::EtatParticule.DiametreParticule, committed.DiametreSaisi);
    EXPECT_EQ(MateriauCourant.Rho, 4000.0);
    EXPECT_FALSE(MateriauCourant.LiquidValuesUnknown);
    EXPECT_EQ(materials::flightRefusal(MateriauCourant), std::nullopt);
}

// The liquid's specific heat is the liquid law's at the melting point, whatever solid temperature
// the particle starts from: taken at the start, a law that varies with temperature gives the
// liquid a value it never has. Nickel's liquid law made to vary: (38 + 4e-3 T) J/(mol K) at 50 g/mol.
TEST_F(CurrentMaterial, TheLiquidSpecificHeatIsTakenWhereTheLiquidExists) {
    testsupport::runSql(path, "UPDATE IndexMat SET CpLb1 = 4 WHERE Nom = 'Nickel (Ni)'");
    set.requery();
    const struct {
        double Tinitiale, CpL;
    } cases[] = {{300.0, (38.0 + 4e-3 * 1728.0) / 0.05}, {2000.0, (38.0 + 4e-3 * 2000.0) / 0.05}};
    for (const auto& c : cases) {
        MateriauCourant.Tinitiale = c.Tinitiale;
        ASSERT_TRUE(materials::lireMateriau(set, "Nickel (Ni)"));
        EXPECT_DOUBLE_EQ(MateriauCourant.CpL, c.CpL) << c.Tinitiale;
    }
}

namespace {

// A header as a powder of `material` carries it, with its own density.
EnteteMateriauxRecord headerOf(const std::string& name, double rho) {
    EnteteMateriauxRecord e;
    e.NomMateriau = fixedMaterialName(name);
    e.Rho = rho;
    e.CpS = 510.0;
    e.Tinitiale = 300.0;
    e.Tfusion = 1728.0;
    e.Lfusion = 297000.0;
    e.Lebulition = 6300000.0;
    e.LambdaS = 90.0;
    return e;
}

} // namespace

// A file header carries seven values of its material; the others come from the table's row of its
// name, never from whatever material was current. Where the table has no such row, they are the
// current material's only when it is the header's material, otherwise they are said unknown.
TEST_F(CurrentMaterial, AHeadersMaterialIsCompletedFromItsOwnRowOnly) {
    testsupport::runSql(path,
                        "UPDATE IndexMat SET CpLb1 = 4 WHERE Nom = 'Nickel (Ni)';"
                        "INSERT INTO IndexMat (\"Numéro\", Nom, Tfusion, LambdaL, Tebulition, masseMolaire, "
                        "\"Ref Cp\", CpLa1) VALUES (81, 'Zircone yttriée à 8 %, poudre fine', 2973, 2, 4500, "
                        "123, 'CpS et CpL constants', 713)");
    InitMateriauDefaut();
    MateriauCourantRecord alumine = MateriauCourant;
    alumine.DiametreSaisi = 3e-5;
    MateriauCourantRecord typed = alumine; // a material typed in the material window
    const EnteteMateriauxRecord custom = headerOf("Home-made alloy", 8000.0);
    typed.NomMateriau = custom.NomMateriau;
    typed.NomMateriauTexte = "Home-made alloy";
    typed.Rho = custom.Rho;
    typed.CpS = custom.CpS;
    typed.Tinitiale = 500.0; // a start, not the material
    typed.Tfusion = custom.Tfusion;
    typed.Lfusion = custom.Lfusion;
    typed.Lebulition = custom.Lebulition;
    typed.LambdaS = custom.LambdaS;
    typed.CpL = 777.0;
    typed.LambdaL = 33.0;
    typed.Tebulition = 3111.0;
    typed.masseMolaire = 58.0;
    MateriauCourantRecord unknownLiquid = typed;
    unknownLiquid.LiquidValuesUnknown = true;

    const struct {
        const char* what;
        EnteteMateriauxRecord header;
        MateriauCourantRecord current;
        bool known;
        const char* text;
        double CpL, LambdaL, Tebulition, masseMolaire;
    } cases[] = {
        {"a row of the table", headerOf("Nickel (Ni)", 8000.0), alumine, true, "Nickel (Ni)",
         (38.0 + 4e-3 * 1728.0) / 0.05, 60.0, 3186.0, 50.0},
        {"a name cut to 30 characters", headerOf("Zircone yttriée à 8 %, poudre fine", 6000.0), alumine, true,
         "Zircone yttriée à 8 %, poudre fine", 713.0, 2.0, 4500.0, 123.0},
        {"no row, another current material", custom, alumine, false, "Home-made alloy", 0, 0, 0, 0},
        {"no row, the current material", custom, typed, true, "Home-made alloy", 777.0, 33.0, 3111.0, 58.0},
        {"no row, current without its liquid", custom, unknownLiquid, false, "Home-made alloy", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const materials::HeaderMaterial h = materials::materialOfHeader(c.header, c.current, path);
        const MateriauCourantRecord& m = h.materiau;
        EXPECT_EQ(h.known, c.known);
        EXPECT_EQ(m.LiquidValuesUnknown, !c.known);
        EXPECT_EQ(m.NomMateriauTexte, c.text);
        EXPECT_EQ(m.NomMateriau, c.header.NomMateriau);
        EXPECT_EQ(m.Rho, c.header.Rho) << "the header's own values stay";
        EXPECT_EQ(m.Tinitiale, c.header.Tinitiale);
        EXPECT_DOUBLE_EQ(m.CpL, c.CpL);
        EXPECT_EQ(m.LambdaL, c.LambdaL);
        EXPECT_EQ(m.Tebulition, c.Tebulition);
        EXPECT_EQ(m.masseMolaire, c.masseMolaire);
        EXPECT_EQ(m.DiametreSaisi, 3e-5);
    }
    EXPECT_TRUE(services.messages.empty()) << "looking a header's material up says nothing";
}

// A header keeps 30 characters of its material's name. Where the current material is the header's,
// its whole name finds its row before any other row that shares those 30; with only the 30 there,
// rows that share them name no material, also when one of them is named exactly so: which one was
// meant is said unknown, naming them all, never picked. A row that leaves the material without a
// boiling point its latent heat of boiling needs is no row.
TEST_F(CurrentMaterial, AHeadersMaterialIsFoundByItsWholeNameAndOnlyInAUsableRow) {
    testsupport::runSql(
        path,
        "INSERT INTO IndexMat (\"Numéro\", Nom, Tfusion, LambdaL, Tebulition, Lebulition, masseMolaire, "
        "\"Ref Cp\", CpLa1) VALUES "
        "(81, 'Nickel alloy 625 (UNS N06625)', 1728, 24, 3100, 6300000, 58.7, 'CpS et CpL constants', 690),"
        "(82, 'Nickel alloy 625 (UNS N06625) A', 1728, 26, 3186, 6300000, 59.7, 'CpS et CpL constants', 700),"
        "(83, 'Nickel alloy 625 (UNS N06625) B', 1728, 31, 3200, 6300000, 61, 'CpS et CpL constants', 720),"
        "(84, 'Boilless', 1728, 20, NULL, 6300000, 60, 'CpS et CpL constants', 650),"
        "(85, 'Tungsten carbide 88/12 (WC-Co) fused', 3058, 40, 6000, 6300000, 98, 'CpS et CpL constants', "
        "300),"
        "(86, 'Tungsten carbide 88/12 (WC-Co) sintered', 3058, 42, 6100, 6300000, 99, 'CpS et CpL "
        "constants', "
        "310)");
    InitMateriauDefaut();
    const MateriauCourantRecord alumine = MateriauCourant;
    // The header's material as the material window made it current, with liquid values of its own.
    const auto windowMaterial = [&alumine](const EnteteMateriauxRecord& e, const std::string& text) {
        MateriauCourantRecord m = alumine;
        m.NomMateriauTexte = text;
        m.NomMateriau = fixedMaterialName(text);
        takeHeaderValues(e, m);
        m.CpL = 777.0;
        m.LambdaL = 33.0;
        m.Tebulition = 3111.0;
        m.masseMolaire = 58.0;
        return m;
    };
    const std::string exact = "Nickel alloy 625 (UNS N06625)", a = exact + " A", b = exact + " B",
                      c = exact + " C";
    const EnteteMateriauxRecord ofA = headerOf(a, 8440.0), ofB = headerOf(b, 8440.0),
                                ofExact = headerOf(exact, 8440.0), boilless = headerOf("Boilless", 8000.0);
    ASSERT_EQ(ofA.NomMateriau, ofB.NomMateriau);
    ASSERT_EQ(ofExact.NomMateriau, ofB.NomMateriau);
    // Exactly two rows share these 30 characters.
    const std::string fused = "Tungsten carbide 88/12 (WC-Co) fused",
                      sintered = "Tungsten carbide 88/12 (WC-Co) sintered",
                      carbide = "Tungsten carbide 88/12 (WC-Co)";
    const EnteteMateriauxRecord ofSintered = headerOf(sintered, 14500.0);
    ASSERT_EQ(ofSintered.NomMateriau, carbide);
    const std::string sharingTwo =
        "shares the first 30 characters of its name, all that a file keeps of it, with 2 materials of the "
        "materials table, \"Tungsten carbide 88/12 (WC-Co) fused\" and \"Tungsten carbide 88/12 (WC-Co) "
        "sintered\", and which of them it is cannot be told";
    const std::string sharing =
        "shares the first 30 characters of its name, all that a file keeps of it, with 3 materials of the "
        "materials table, \"Nickel alloy 625 (UNS N06625)\", \"Nickel alloy 625 (UNS N06625) A\" and "
        "\"Nickel alloy 625 (UNS N06625) B\", and which of them it is cannot be told";
    const std::string noBoilingPoint =
        "is in the materials table, but the boiling point cannot be 0 while the latent heat of boiling is "
        "6300000 J/kg: the particle would boil at 0 K";
    const struct {
        const char* what;
        EnteteMateriauxRecord header;
        MateriauCourantRecord current;
        std::string text, missing; // missing empty: the material is known
        double CpL, LambdaL, Tebulition, masseMolaire;
    } cases[] = {
        {"B by its whole name", ofB, windowMaterial(ofB, b), b, "", 720.0, 31.0, 3200.0, 61.0},
        {"A by its whole name", ofA, windowMaterial(ofA, a), a, "", 700.0, 26.0, 3186.0, 59.7},
        {"the row named as the 30 characters by its whole name", ofExact, windowMaterial(ofExact, exact),
         exact, "", 690.0, 24.0, 3100.0, 58.7},
        {"30 characters shared, another current material", ofB, alumine, exact, sharing, 0, 0, 0, 0},
        {"30 characters shared, the row named so another material", ofExact, alumine, exact, sharing, 0, 0, 0,
         0},
        {"30 characters shared, one of them current with other values", ofB,
         windowMaterial(headerOf(exact, 9000.0), exact), exact, sharing, 0, 0, 0, 0},
        {"30 characters shared, a material of the window alone", ofB, windowMaterial(ofB, c), c, "", 777.0,
         33.0, 3111.0, 58.0},
        {"30 characters shared by two rows, another current material", ofSintered, alumine, carbide,
         sharingTwo, 0, 0, 0, 0},
        {"30 characters shared by two rows, one of them by its whole name", ofSintered,
         windowMaterial(ofSintered, sintered), sintered, "", 310.0, 42.0, 6100.0, 99.0},
        {"no boiling point, another current material", boilless, alumine, "Boilless", noBoilingPoint, 0, 0, 0,
         0},
        {"no boiling point, the current material", boilless, windowMaterial(boilless, "Boilless"), "Boilless",
         "", 777.0, 33.0, 3111.0, 58.0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const materials::HeaderMaterial h = materials::materialOfHeader(k.header, k.current, path);
        const MateriauCourantRecord& m = h.materiau;
        EXPECT_EQ(h.known, k.missing.empty());
        EXPECT_EQ(h.missing, k.missing);
        EXPECT_EQ(h.nameShared, k.missing.rfind("shares", 0) == 0);
        EXPECT_EQ(m.LiquidValuesMissing, k.missing) << "the material keeps why its liquid is not known";
        EXPECT_EQ(m.NomMateriauTexte, k.text);
        EXPECT_EQ(m.CpL, k.CpL);
        EXPECT_EQ(m.LambdaL, k.LambdaL);
        EXPECT_EQ(m.Tebulition, k.Tebulition);
        EXPECT_EQ(m.masseMolaire, k.masseMolaire);
    }
    EXPECT_TRUE(services.messages.empty());
}

// A row holding a value that no flight can use, and that the window would not show as missing, is
// refused by name as a missing row is; values the row does not give (0) are read for the user to
// give, as the delivered table's hydroxyapatite needs.
TEST_F(CurrentMaterial, ARowWithAValueNoFlightCanUseIsRefusedNamingIt) {
    testsupport::runSql(
        path, "UPDATE IndexMat SET Tebulition = NULL WHERE Nom = 'Alumina (Al2O3)';"
              "UPDATE IndexMat SET Tebulition = 1500 WHERE Nom = 'Blend 50/50';"
              "UPDATE IndexMat SET Rho = -8900 WHERE Nom = 'Nickel (Ni)';"
              "INSERT INTO IndexMat (\"Numéro\", Nom, Rho, Tfusion, \"Ref Cp\", CpSa1, Reflambda, lambda) "
              "VALUES (85, 'Hydroxyapatite (HA)', 3156, 1843, 'CpS et CpL constants', 766, 'Lambda "
              "constant', 1.25)");
    set.requery();
    const struct {
        const char* name;
        const char* refusal; // nullptr: read
    } cases[] = {
        {"Alumina (Al2O3)", "the boiling point cannot be 0 while the latent heat of boiling is 24700000 "
                            "J/kg: the particle would "
                            "boil at 0 K"},
        {"Blend 50/50", "the melting point (2300 K) must lie below the boiling point (1500 K)"},
        {"Nickel (Ni)",
         "the mass density cannot be -8900 kg/m3: it must be above 0, or 0 while it is not known"},
        {"Hydroxyapatite (HA)", nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        services.messages.clear();
        InitMateriauDefaut();
        const MateriauCourantRecord before = MateriauCourant;
        EXPECT_EQ(materials::lireMateriau(set, k.name), k.refusal == nullptr);
        if (!k.refusal) {
            EXPECT_TRUE(services.messages.empty());
            EXPECT_EQ(MateriauCourant.NomMateriauTexte, k.name);
            EXPECT_EQ(MateriauCourant.Lfusion, 0.0);
            EXPECT_EQ(MateriauCourant.Tebulition, 0.0);
            continue;
        }
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, std::string("The material \"") + k.name +
                                                   "\" of the Data Base is not read: " + k.refusal + ".");
        EXPECT_EQ(MateriauCourant.NomMateriauTexte, before.NomMateriauTexte);
        EXPECT_EQ(MateriauCourant.Rho, before.Rho);
        EXPECT_EQ(MateriauCourant.Tebulition, before.Tebulition);
    }
}
