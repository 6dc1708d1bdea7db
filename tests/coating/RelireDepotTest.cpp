#include "coating/RelireDepot.h"

#include "coating/CoatingLayout.h"
#include "coating/RowGroups.h"
#include "coating/SummarySheet.h"
#include "materials/MaterialLaws.h"
#include "materials/MaterialsRecordSet.h"
#include "powder/DescriptionPoudre.h"
#include "powder/PowderFiles.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "support/CoatingRun.h"
#include "support/DamagedCopies.h"
#include "support/TempDataRoot.h"
#include "ui/AtomicFile.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using coating::CoatingRead;
using coating::ReadOutcome;
using coating::ReleveDepotRecord;
using coating::RelireDepotRecord;
using testsupport::CoatingRow;
using testsupport::CoatingRun;

// Every record the reader may write, as bytes, so that "nothing changed" is one comparison.
struct Fingerprint {
    std::string bytes;
    void add(const void* p, std::size_t n) { bytes.append(static_cast<const char*>(p), n); }
    void add(double v) { add(&v, sizeof v); }
    void add(const std::string& s) { bytes += s + '\0'; }
};

std::string fingerprint(const RelireDepotRecord& etat, const ReleveDepotRecord& releve) {
    Fingerprint e;
    e.add(etat.DepotLu ? 1.0 : 0.0);
    e.add(static_cast<double>(etat.NbGroupesDemande));
    e.add(static_cast<double>(etat.TailleGroupe));
    for (int j = 0; j <= coating::kCoatingColumns; ++j) {
        const auto c = static_cast<std::size_t>(j);
        e.add(etat.TitreColonne[c]);
        e.add(etat.FormatColonne[c]);
        e.add(etat.UniteColonne[c]);
        e.add(etat.MiniColonne[c]);
        e.add(etat.MaxiColonne[c]);
        e.add(etat.EcartTypeColonne[c]);
        e.add(releve.SommeColonne[c]);
    }
    e.add(releve.DonneesDepot.upperRow());
    for (int r = 0; r <= releve.DonneesDepot.upperRow(); ++r)
        for (int j = 0; j <= coating::kCoatingColumns; ++j)
            e.add(releve.DonneesDepot(r, j));
    for (int r = 0; r <= releve.IndexTrie.upperRow(); ++r)
        for (int j = 0; j <= coating::kCoatingColumns; ++j)
            e.add(releve.IndexTrie(r, j));
    e.add(releve.NbDansJet);
    e.add(releve.NbHorsJet);
    e.add(releve.MasseDansJet);
    e.add(releve.MasseHorsJet);
    ui::BinaryWriter entete;
    writeEnteteMateriaux(entete, Entete);
    e.add(entete.bytes().data(), entete.bytes().size());
    const MateriauCourantRecord& m = MateriauCourant;
    e.add(m.NomMateriau);
    for (double v : {m.Rho, m.CpS, m.Tinitiale, m.Tfusion, m.Lfusion, m.Lebulition, m.LambdaS, m.CpL})
        e.add(v);
    const powder::DescriptionPoudreRecord& d = powder::DescriptionPoudre;
    for (double v :
         {d.NbParticules, d.MassePoudre, d.DiamMin, d.DiamMax, d.DiamMoyen, d.EcartDiam, d.VitMax, d.VitMin,
          d.VitMoyenne, d.EcartTypeVitesse, d.DiamInjecteur, d.DebitGaz, d.Gaussienne ? 1.0 : 0.0})
        e.add(v);
    for (double v : {particles::PlacementInjecteur.AlphaGenerateur, particles::GeometrieInjection.XInjecteur,
                     particles::GeometrieInjection.YInjecteur, particles::GeometrieInjection.BetaTire,
                     particles::ControleTir.ArretTraitement, particles::ControleTir.NbTraitees})
        e.add(v);
    return e.bytes;
}

// Three recorded particles of a powder of 1e-6 kg, one out of the jet, a stopped run.
CoatingRun smallRun() {
    CoatingRun run;
    EnteteMateriauxRecord& e = run.header;
    e.NomMateriau = fixedMaterialName("Zirconia");
    e.Rho = 5890;
    e.CpS = 580;
    e.Tinitiale = 300;
    e.Tfusion = 2950;
    e.Lfusion = 7.07e5;
    e.Lebulition = 6e6;
    e.LambdaS = 2.5;
    e.DiamMin = 10;
    e.DiamMax = 45;
    e.DiamMoyen = 30;
    e.EcartDiam = 7;
    e.NbParticules = 5;
    e.NbClasses = 70;
    e.MassePoudre = 1e-6;
    e.DiamInjecteur = 1.8;
    e.DebitGaz = 4;
    e.VitMax = 31;
    e.VitMin = 19;
    e.VitMoyenne = 25;
    e.Gaussienne = 1.0;
    e.Graine = 17;
    e.TamisMin = 5;
    e.TamisMax = 50;
    e.DiamDemande = 30;
    e.OptionTirage = 2;
    e.EcartTypeVitesse = 3;
    run.injection.BetaPoudre = -12;
    run.injection.AlphaPoudre = 85;
    run.injection.XInjecteur = 0.004;
    run.injection.YInjecteur = 0.008;
    run.control.ArretTraitement = 1.0;
    run.control.NbTraitees = 5;

    // Per row: diameter (m), time (s), mass (kg), radial and horizontal position (m), K; the other
    // columns 100·row + column.
    struct Impact {
        double d, t, mass, y, x, K;
    };
    const Impact impacts[] = {{2.5e-5, 1e-3, 1e-9, 0.002, -0.001, 60},
                              {4e-5, 2e-3, 4e-9, -0.003, 0.0005, 10},
                              {1e-5, 1.5e-3, 2.5e-10, 0.002, 0.0015, 1}};
    int r = 0;
    for (const Impact& i : impacts) {
        ++r;
        CoatingRow row{};
        for (std::size_t j = 1; j <= 21; ++j)
            row[j] = 100.0 * r + static_cast<double>(j);
        row[1] = i.d;
        row[5] = i.t;
        row[6] = i.mass;
        row[7] = i.y;
        row[17] = i.x;
        row[15] = i.K;
        run.rows.push_back(row);
    }
    run.outOfJetMasses = {3e-9};
    return run;
}

std::string contentOf(const std::string& path) {
    std::string content;
    if (!ui::readWholeFile(path, content)) throw std::runtime_error("cannot read " + path);
    return content;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    if (!ui::saveFileAtomically(path, bytes)) throw std::runtime_error("cannot write " + path);
}

template <class T> void poke(std::string& bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A powder file of `header`: five particles and a traded block of no class.
std::string powderBytesOf(const EnteteMateriauxRecord& header) {
    ui::BinaryWriter powderFile;
    writeEnteteMateriaux(powderFile, header);
    for (int i = 0; i < 5; ++i) {
        powderFile.writeDouble(3e-5);
        powderFile.writeDouble(25);
    }
    powderFile.writeBytes(powder::powderFileBytes(powder::DescriptionPoudreRecord{}));
    return {powderFile.bytes().begin(), powderFile.bytes().end()};
}

class RelireDepotTest : public ::testing::Test {
  protected:
    void TearDown() override { saved_.restore(); }

    CoatingRead read(const std::string& path) {
        etat_.FichierDepotLu = path;
        return coating::LireFichierDepot(etat_, releve_);
    }

    testsupport::TempDataRoot root_;
    testsupport::SavedCoatingRecords saved_;
    std::string folder_ = SousDossier("Coatings");
    RelireDepotRecord etat_;
    ReleveDepotRecord releve_;
};

TEST_F(RelireDepotTest, ARunReadsBackInDisplayUnitsWithItsHeaderBalanceAndRecords) {
    CoatingRun run = smallRun();
    const std::string path = folder_ + "/Small.C05";
    const ReleveDepotRecord written = testsupport::writeCoatingRun(path, run);
    MateriauCourant.CpL = 1234; // another material's: never the coating's
    MateriauCourant.NomMateriauTexte = "Kept";
    powder::DescriptionPoudre.Graine = 99; // the seed is not restored
    powder::DescriptionPoudre.Gaussienne = false;

    const CoatingRead result = read(path);
    ASSERT_EQ(result.outcome, ReadOutcome::Read) << result.message;
    EXPECT_TRUE(etat_.DepotLu);

    // Header by name, with the fields the run rewrote at its close.
    EXPECT_EQ(Entete.NomMateriau, fixedMaterialName("Zirconia"));
    EXPECT_EQ(Entete.NbImpacts, 3);
    EXPECT_EQ(Entete.DemiCone, -12);
    EXPECT_EQ(Entete.AngleAlpha, 85);
    EXPECT_EQ(Entete.VitMax, 31);
    EXPECT_EQ(Entete.VitMin, 19);
    EXPECT_EQ(Entete.Graine, 17);

    EXPECT_EQ(etat_.TitreColonne[1], "Initial Diameter" + std::string(14, ' '));
    EXPECT_EQ(etat_.TitreColonne[25], "Impact Angle" + std::string(18, ' '));
    EXPECT_EQ(etat_.FormatColonne[7], "##.00");
    EXPECT_EQ(etat_.UniteColonne[1], " (µ)");
    EXPECT_EQ(etat_.UniteColonne[15], "");
    EXPECT_EQ(etat_.FormatColonne[20], "0.#E+0");

    // Rows in display units: µm, ms, % of the powder's mass, mm.
    ASSERT_EQ(releve_.NbDansJet, 3);
    struct Shown {
        int row, column;
        double value;
    };
    const Shown shown[] = {{1, 1, 25},   {2, 1, 40},     {1, 5, 1},   {3, 5, 1.5},  {1, 6, 0.1},  {2, 6, 0.4},
                           {1, 7, 2},    {2, 7, -3},     {1, 17, -1}, {3, 17, 1.5}, {1, 22, 0.1}, {1, 23, 0},
                           {2, 23, 0.4}, {3, 24, 0.025}, {2, 8, 208}, {3, 21, 321}, {1, 15, 60}};
    for (const Shown& s : shown)
        EXPECT_NEAR(releve_.DonneesDepot(s.row, s.column), s.value, 1e-12 * std::max(1.0, std::abs(s.value)))
            << "row " << s.row << ", column " << s.column;

    // The run's index, counts reset; means from the run's sums; population σ; extremes.
    for (int m = 1; m <= 3; ++m)
        for (int j = 1; j <= coating::kCoatingColumns; ++j)
            EXPECT_EQ(releve_.IndexTrie(m, j), written.IndexTrie(m, j)) << m << ", " << j;
    EXPECT_EQ(releve_.IndexTrie(0, 7), 0);
    EXPECT_EQ(releve_.IndexTrie(1, 1), 3); // the smallest diameter
    EXPECT_NEAR(releve_.SommeColonne[1], 25, 1e-12);
    EXPECT_NEAR(releve_.SommeColonne[6], 0.175, 1e-15);
    EXPECT_NEAR(etat_.EcartTypeColonne[1], std::sqrt(150.0), 1e-12);      // deviations 0, 15, -15
    EXPECT_NEAR(etat_.EcartTypeColonne[7], std::sqrt(50.0 / 9.0), 1e-12); // deviations 5/3, -10/3, 5/3 mm
    EXPECT_EQ(etat_.EcartTypeColonne[2], std::sqrt(20000.0 / 3.0));
    EXPECT_NEAR(etat_.MiniColonne[7], -3, 1e-12);
    EXPECT_NEAR(etat_.MaxiColonne[7], 2, 1e-12);
    EXPECT_NEAR(etat_.MiniColonne[17], -1, 1e-12);
    EXPECT_NEAR(etat_.MaxiColonne[17], 1.5, 1e-12);

    // Balance and the records the header restores.
    EXPECT_EQ(releve_.NbHorsJet, 1);
    EXPECT_DOUBLE_EQ(releve_.MasseHorsJet, 3e-9);
    EXPECT_DOUBLE_EQ(releve_.MasseDansJet, 5.25e-9);
    EXPECT_EQ(particles::ControleTir.ArretTraitement, 1.0);
    EXPECT_EQ(particles::ControleTir.NbTraitees, 5);
    EXPECT_EQ(MateriauCourant.NomMateriau, fixedMaterialName("Zirconia"));
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Zirconia");
    EXPECT_EQ(MateriauCourant.Rho, 5890);
    EXPECT_EQ(MateriauCourant.LambdaS, 2.5);
    EXPECT_EQ(MateriauCourant.Lebulition, 6e6);
    // "Zirconia" is no row of the materials table: its liquid is not known.
    EXPECT_TRUE(MateriauCourant.LiquidValuesUnknown);
    EXPECT_EQ(MateriauCourant.CpL, 0.0);
    const powder::DescriptionPoudreRecord& d = powder::DescriptionPoudre;
    EXPECT_EQ(d.MassePoudre, 1e-6);
    EXPECT_EQ(d.NbParticules, 5);
    EXPECT_EQ(d.VitMax, 31);
    EXPECT_EQ(d.VitMin, 19);
    EXPECT_EQ(d.DebitGaz, 4);
    EXPECT_TRUE(d.Gaussienne);
    EXPECT_EQ(d.Graine, 99);
    EXPECT_EQ(particles::PlacementInjecteur.AlphaGenerateur, 85);
    EXPECT_EQ(particles::GeometrieInjection.XInjecteur, 0.004);
    EXPECT_EQ(particles::GeometrieInjection.YInjecteur, 0.008);
    EXPECT_EQ(particles::GeometrieInjection.BetaTire, -12);
}

TEST_F(RelireDepotTest, OneRowGivesItsValuesAsExtremesAndMeansWithNoSpread) {
    CoatingRun run = smallRun();
    run.rows.resize(1);
    const std::string path = folder_ + "/One.C05";
    testsupport::writeCoatingRun(path, run);
    ASSERT_EQ(read(path).outcome, ReadOutcome::Read);
    for (int j = 1; j <= coating::kCoatingColumns; ++j) {
        const auto c = static_cast<std::size_t>(j);
        EXPECT_EQ(etat_.MiniColonne[c], releve_.DonneesDepot(1, j)) << j;
        EXPECT_EQ(etat_.MaxiColonne[c], releve_.DonneesDepot(1, j)) << j;
        EXPECT_DOUBLE_EQ(releve_.SommeColonne[c], releve_.DonneesDepot(1, j)) << j;
        EXPECT_NEAR(etat_.EcartTypeColonne[c], 0, 1e-12 * std::abs(releve_.DonneesDepot(1, j))) << j;
    }
}

// Below 100 rows, groups that would hold one particle give way to one group of all of them.
TEST_F(RelireDepotTest, SmallCoatingsFallBackToOneGroup) {
    struct Case {
        int rows;
        long groupsAfter;
        int sizeAfter;
    };
    const Case cases[] = {{14, 1, 14}, {15, 10, 2}, {25, 10, 2}, {100, 10, 7}};
    for (const Case& c : cases) {
        CoatingRun run = smallRun();
        run.rows.resize(static_cast<std::size_t>(c.rows), run.rows[0]);
        // A powder of as many particles, every one of them treated.
        run.header.NbParticules = c.rows + 1;
        run.control.NbTraitees = c.rows + 1;
        const std::string path = folder_ + "/Rows.C05";
        testsupport::writeCoatingRun(path, run);
        etat_.NbGroupesDemande = 10;
        etat_.TailleGroupe = 7;
        ASSERT_EQ(read(path).outcome, ReadOutcome::Read) << c.rows;
        EXPECT_EQ(etat_.NbGroupesDemande, c.groupsAfter) << c.rows;
        EXPECT_EQ(etat_.TailleGroupe, c.sizeAfter) << c.rows;
    }
}

TEST_F(RelireDepotTest, OnlyAGaussienneOfExactlyOneMarksAGaussianPowder) {
    for (double g : {1.0, 0.9999, 0.0, 1.0000000001}) {
        CoatingRun run = smallRun();
        run.header.Gaussienne = g;
        const std::string path = folder_ + "/G.C05";
        testsupport::writeCoatingRun(path, run);
        powder::DescriptionPoudre.Gaussienne = g != 1.0;
        ASSERT_EQ(read(path).outcome, ReadOutcome::Read);
        EXPECT_EQ(powder::DescriptionPoudre.Gaussienne, g == 1.0) << g;
    }
}

// A run that recorded nothing still says which material, powder and injector it used, and how it
// ended; the rows of the coating read before stay.
TEST_F(RelireDepotTest, AFileWithoutRowsRestoresTheHeaderAndKeepsTheRowsReadBefore) {
    CoatingRun full = smallRun();
    testsupport::writeCoatingRun(folder_ + "/Full.C05", full);
    ASSERT_EQ(read(folder_ + "/Full.C05").outcome, ReadOutcome::Read);
    const double diameter = releve_.DonneesDepot(2, 1);
    const double lowest = etat_.MiniColonne[7];

    CoatingRun empty = smallRun();
    empty.rows.clear();
    empty.outOfJetMasses = {1e-9, 2e-9};
    empty.header.NomMateriau = fixedMaterialName("Nickel");
    empty.header.Rho = 8900;
    empty.header.MassePoudre = 3e-9;
    empty.injection.XInjecteur = 0.01;
    empty.control.ArretTraitement = 0.0;
    testsupport::writeCoatingRun(folder_ + "/Empty.C05", empty);

    const CoatingRead result = read(folder_ + "/Empty.C05");
    EXPECT_EQ(result.outcome, ReadOutcome::NoRows);
    EXPECT_FALSE(etat_.DepotLu);
    EXPECT_EQ(releve_.NbDansJet, 0);
    EXPECT_EQ(releve_.NbHorsJet, 2);
    EXPECT_EQ(particles::ControleTir.ArretTraitement, 0.0);
    EXPECT_EQ(MateriauCourant.NomMateriau, fixedMaterialName("Nickel"));
    EXPECT_EQ(MateriauCourant.Rho, 8900);
    EXPECT_EQ(powder::DescriptionPoudre.MassePoudre, 3e-9);
    EXPECT_EQ(particles::GeometrieInjection.XInjecteur, 0.01);
    EXPECT_EQ(Entete.NbImpacts, 0);
    EXPECT_EQ(releve_.DonneesDepot(2, 1), diameter);
    EXPECT_EQ(etat_.MiniColonne[7], lowest);
}

// Damage the header cannot account for is refused with a reason, before anything is changed.
TEST_F(RelireDepotTest, DamagedFilesAreRefusedAndChangeNothing) {
    CoatingRun run = smallRun();
    const std::string good = folder_ + "/Good.C05";
    testsupport::writeCoatingRun(good, run);
    const std::string valid = contentOf(good);
    ASSERT_EQ(read(good).outcome, ReadOutcome::Read);
    const std::string before = fingerprint(etat_, releve_);

    constexpr std::size_t kNbImpacts = 278, kPowderMass = 134;
    const std::size_t rows = 1036, index = rows + 3 * 200, balance = valid.size() - 36;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::string bytes;
    };
    auto with = [&](auto edit) {
        std::string b = valid;
        edit(b);
        return b;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut in the header", valid.substr(0, 200)},
        {"one byte short", valid.substr(0, valid.size() - 1)},
        {"one byte more", valid + '\0'},
        {"a row more announced", with([&](std::string& b) { poke(b, kNbImpacts, 4.0); })},
        {"row count negative", with([&](std::string& b) { poke(b, kNbImpacts, -1.0); })},
        {"row count beyond 32767", with([&](std::string& b) { poke(b, kNbImpacts, 40000.0); })},
        {"row count not a number", with([&](std::string& b) { poke(b, kNbImpacts, nan); })},
        {"powder mass 0", with([&](std::string& b) { poke(b, kPowderMass, 0.0); })},
        {"powder mass negative", with([&](std::string& b) { poke(b, kPowderMass, -1e-6); })},
        {"powder mass infinite", with([&](std::string& b) { poke(b, kPowderMass, 1.0 / 0.0); })},
        {"powder mass too small for a percentage",
         with([&](std::string& b) { poke(b, kPowderMass, 1e-320); })},
        {"a row value not a number", with([&](std::string& b) { poke(b, rows + 8 * 30, nan); })},
        {"index names row 0", with([&](std::string& b) { poke(b, index + 2 * 7, std::int16_t{0}); })},
        {"index names row 4", with([&](std::string& b) { poke(b, index + 2 * 60, std::int16_t{4}); })},
        {"balance counts 2 rows", with([&](std::string& b) { poke(b, balance + 8, std::int16_t{2}); })},
        {"a sum not a number", with([&](std::string& b) { poke(b, balance - 8, nan); })},
        // The closing balance as the mass balance shows it: "Treated Powder Mass: -12.43%".
        {"out-of-jet mass negative", with([&](std::string& b) { poke(b, balance + 12, -1.2e-7); })},
        {"in-jet mass negative", with([&](std::string& b) { poke(b, balance + 20, -1e-9); })},
        {"out-of-jet count negative", with([&](std::string& b) { poke(b, balance + 10, std::int16_t{-1}); })},
        {"treated count not whole", with([&](std::string& b) { poke(b, balance + 28, 4.5); })},
        {"fewer treated than booked", with([&](std::string& b) { poke(b, balance + 28, 3.0); })},
        {"more treated than the powder has", with([&](std::string& b) { poke(b, balance + 28, 6.0); })},
        {"masses beyond a share of the powder", with([&](std::string& b) {
             poke(b, balance + 12, 1e308);
             poke(b, balance + 20, 1e308);
         })},
    };
    const std::string path = folder_ + "/Damaged.C05";
    for (const Case& c : cases) {
        writeBytes(path, c.bytes);
        const CoatingRead result = read(path);
        EXPECT_EQ(result.outcome, ReadOutcome::Refused) << c.what;
        EXPECT_EQ(result.message.rfind("Damaged.C05: ", 0), 0u) << c.what << ": " << result.message;
        EXPECT_EQ(fingerprint(etat_, releve_), before) << c.what;
    }
    for (const std::string& notAFile : {folder_ + "/Missing.C05", folder_}) {
        etat_.FichierDepotLu = notAFile;
        EXPECT_EQ(coating::LireFichierDepot(etat_, releve_).outcome, ReadOutcome::Refused) << notAFile;
        EXPECT_EQ(fingerprint(etat_, releve_), before) << notAFile;
    }
    // Every treated particle booked, and none out of the jet: the balance's bounds themselves.
    for (const auto& [treated, massOut] : {std::pair{4.0, 3e-9}, std::pair{5.0, 0.0}}) {
        writeBytes(path, with([&](std::string& b) {
                       poke(b, balance + 28, treated);
                       poke(b, balance + 12, massOut);
                   }));
        EXPECT_EQ(read(path).outcome, ReadOutcome::Read) << treated;
    }
}

// Viewing a coating makes its material the current one whole: the values its header does not carry
// come from the materials table's row of its name, never from the material current before; the
// summary sheet then shows the coating's boiling point. A material the table does not hold, or
// whose row its header's values cannot fly with (a melting point above the row's boiling point),
// has its liquid said unknown, and why.
TEST_F(RelireDepotTest, TheCoatingsMaterialComesWholeFromItsOwnRow) {
    materials::MaterialsRecordSet table;
    ASSERT_TRUE(table.open(materials::MaterialsRecordSet::defaultPath()));
    table.filter("Nickel-chromium 80/20");
    ASSERT_FALSE(table.atEnd());
    const double boiling = materials::GetDoubleValue(table.field("Tebulition"));
    const double liquidLambda = materials::GetDoubleValue(table.field("LambdaL"));
    ASSERT_GT(boiling, 0.0);
    const double aboveBoiling = boiling + 100.0;
    const struct {
        const char* name;
        double Tfusion; // K, 0: the run's
        bool known;
        double Tebulition, LambdaL;
        std::string shown, missing;
    } cases[] = {
        {"Nickel-chromium 80/20", 0.0, true, boiling, liquidLambda, ui::CStr(boiling), ""},
        {"Home-made alloy", 0.0, false, 0.0, 0.0, "not known", "is not in the materials table"},
        {"Nickel-chromium 80/20", aboveBoiling, false, 0.0, 0.0, "not known",
         "is in the materials table, but the melting point (" + ui::CStr(aboveBoiling) +
             " K) must lie below the boiling point (" + ui::CStr(boiling) + " K)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        InitMateriauDefaut(); // alumina, boiling at 3253.15 K
        CoatingRun run = smallRun();
        run.header.NomMateriau = fixedMaterialName(c.name);
        if (c.Tfusion != 0.0) run.header.Tfusion = c.Tfusion;
        const std::string path = folder_ + "/Material.C05";
        testsupport::writeCoatingRun(path, run);
        ASSERT_EQ(read(path).outcome, ReadOutcome::Read);
        EXPECT_EQ(MateriauCourant.NomMateriauTexte, c.name);
        EXPECT_EQ(MateriauCourant.LiquidValuesUnknown, !c.known);
        EXPECT_EQ(MateriauCourant.LiquidValuesMissing, c.missing);
        EXPECT_EQ(MateriauCourant.Tebulition, c.Tebulition);
        EXPECT_EQ(MateriauCourant.LambdaL, c.LambdaL);
        EXPECT_EQ(coating::summarySheet().Tebulition, c.shown);
    }
}

// A material value not known (0), as the material window leaves a value the materials table lacks
// (the delivered hydroxyapatite's latent heat of melting) and the powder tool saves it, is read by
// every reader of a file that carries the header: a coating, a powder opened by the tool or taken as
// a run's source, the tool's working powder. The material comes back with the value not known, for
// the particle to say what it lacks. A negative latent heat of boiling is refused; a carrier gas
// left off, as the injector window may write it, is read.
TEST_F(RelireDepotTest, AMaterialValueNotKnownReadsThroughEveryReader) {
    CoatingRun run = smallRun();
    const std::string good = folder_ + "/Good.C05";
    testsupport::writeCoatingRun(good, run);
    const std::string coatingBytes = contentOf(good);
    const std::string powderBytes = powderBytesOf(run.header);
    using M = MateriauCourantRecord;
    const struct {
        const char* field;
        std::size_t k;
        double M::*member; // nothing: not a material value
        double value;
        bool refused;
    } cases[] = {
        {"Rho", 0, &M::Rho, 0.0, false},
        {"CpS", 1, &M::CpS, 0.0, false},
        {"Tinitiale", 2, &M::Tinitiale, 0.0, false},
        {"Tfusion", 3, &M::Tfusion, 0.0, false},
        {"Lfusion", 4, &M::Lfusion, 0.0, false},
        {"Lebulition", 5, &M::Lebulition, 0.0, false},
        {"LambdaS", 6, &M::LambdaS, 0.0, false},
        {"Lebulition", 5, nullptr, -1.0, true},
        {"DebitGaz", 16, nullptr, 0.0, false},
    };
    const std::string coatingPath = folder_ + "/Header.C05";
    const std::string powderPath = SousDossier("Powders") + "/Header.P05";
    const EnteteMateriauxRecord toolHeader = EntetePoudre;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + ui::CStr(c.value));
        std::string coating = coatingBytes;
        std::string powder = powderBytes;
        poke(coating, 30 + 8 * c.k, c.value);
        poke(powder, 30 + 8 * c.k, c.value);
        writeBytes(coatingPath, coating);
        writeBytes(powderPath, powder);
        writeBytes(FichierTemp("Generator"), powder);
        const auto valueRead = [&c] { return c.member ? MateriauCourant.*c.member : c.value; };

        const CoatingRead coatingRead = read(coatingPath);
        EXPECT_EQ(coatingRead.outcome, c.refused ? ReadOutcome::Refused : ReadOutcome::Read)
            << coatingRead.message;
        if (c.refused) {
            EXPECT_NE(coatingRead.message.find(std::string("its header's ") + c.field + " is"),
                      std::string::npos)
                << coatingRead.message;
        } else {
            EXPECT_EQ(valueRead(), c.value) << "coating";
        }
        saved_.restore();

        EnteteMateriauxRecord header;
        EXPECT_EQ(powder::readPowderFileHeader(powderPath, header).has_value(), c.refused) << "run's source";
        powder::DescriptionPoudreRecord d;
        EXPECT_EQ(powder::LirePoudre(powderPath, d).has_value(), c.refused) << "powder opened";
        if (!c.refused) {
            EXPECT_EQ(valueRead(), c.value) << "powder opened";
        }
        saved_.restore();
        EXPECT_EQ(powder::ChargeGenerateur(d), !c.refused) << "the tool's working powder";
        saved_.restore();
        EntetePoudre = toolHeader;
    }
}

// A value that is not a number is refused naming where it stands: a row's, a column's sum, the
// closing balance's. A finite one too large for its display unit (1E+308 m in µm, 1E+308 kg in
// percent of the powder) is said too large, not "not a number".
TEST_F(RelireDepotTest, AValueThatIsNotANumberOrTooLargeForItsUnitIsRefusedNamingIt) {
    CoatingRun run = smallRun();
    const std::string good = folder_ + "/Good.C05";
    testsupport::writeCoatingRun(good, run);
    const std::string valid = contentOf(good);
    const std::size_t rows = kEnteteMateriauxSize + coating::kTitleBytes, N = run.rows.size();
    const std::size_t sums = rows + N * coating::kBytesPerRow, balance = sums + coating::kSumBytes;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string tooLarge =
        " is too large: 1E+308 in the file, more than a number can hold once shown in "
        "its unit";
    const struct {
        std::size_t offset;
        double value;
        std::string said; // after "The file is damaged: "
    } cases[] = {
        {rows + coating::kRowBytes + 7 * 8, nan, "the value of column 8 in row 2 is not a number."},
        {sums + 2 * 8, nan, "the sum of column 3 is not a number."},
        {balance + 12, nan, "its closing balance's MasseHorsJet is not a number."},
        {rows, 1e308, "the value of column 1 in row 1" + tooLarge + " (µ)."},
        {rows + coating::kRowBytes + 5 * 8, 1e308, "the value of column 6 in row 2" + tooLarge + " (%)."},
        {sums, 1e308, "the sum of column 1" + tooLarge + " (µ)."},
    };
    const std::string path = folder_ + "/Bad.C05";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        std::string bytes = valid;
        poke(bytes, c.offset, c.value);
        writeBytes(path, bytes);
        const CoatingRead result = read(path);
        EXPECT_EQ(result.outcome, ReadOutcome::Refused);
        EXPECT_EQ(result.message, "Bad.C05: The file is damaged: " + c.said);
    }
}

// The header's powder mass, of which the mass columns are shown in percent, is refused as what it
// is: not positive, or too small to show a particle's share of it (a denormal) and never as a row's
// value too large. Its smallest allowed value reads.
TEST_F(RelireDepotTest, APowderMassTooSmallToShowSharesOfIsNamedSo) {
    CoatingRun run = smallRun();
    const std::string good = folder_ + "/Good.C05";
    testsupport::writeCoatingRun(good, run);
    const std::string valid = contentOf(good);
    const std::string tooSmall =
        " kg, is too small: the coating shows its particles' masses in percent of a powder mass of 1E-300 kg "
        "or more.";
    const struct {
        double mass;      // kg
        std::string said; // after "The file is damaged: "; empty: read
    } cases[] = {
        {0.0, "the powder mass in its header is not a positive number."},
        {-1e-6, "the powder mass in its header is not a positive number."},
        {5e-324, "the powder mass in its header, 4.94065645841247E-324" + tooSmall},
        {std::numeric_limits<double>::min(),
         "the powder mass in its header, 2.2250738585072014E-308" + tooSmall},
        {1e-301, "the powder mass in its header, 1E-301" + tooSmall},
        // Just below the bound, whose own text 15 digits would give.
        {std::nextafter(1e-300, 0.0), "the powder mass in its header, 9.999999999999999E-301" + tooSmall},
        {1e-300, ""},
    };
    const std::string path = folder_ + "/Mass.C05";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mass);
        std::string bytes = valid;
        poke(bytes, 30 + 8 * 13, c.mass);
        writeBytes(path, bytes);
        const std::string before = fingerprint(etat_, releve_);
        const CoatingRead result = read(path);
        if (c.said.empty()) {
            EXPECT_EQ(result.outcome, ReadOutcome::Read) << result.message;
            saved_.restore();
            continue;
        }
        EXPECT_EQ(result.outcome, ReadOutcome::Refused);
        EXPECT_EQ(result.message, "Mass.C05: The file is damaged: " + c.said);
        EXPECT_EQ(fingerprint(etat_, releve_), before);
    }
}

// Values no flight can use, in a coating file's header and in a powder file's alike: a density
// too small to divide by or whose powder's mass is not a number, a specific heat or latent heat too
// small to divide by, an initial temperature beyond the gas tables, an injector whose carrier gas
// would be infinitely fast. Each reader refuses the file naming the value, by a number that is not
// the bound's even just past it; the bounds are read.
TEST_F(RelireDepotTest, CoatingAndPowderHeadersRefuseWhatNoFlightCanUse) {
    CoatingRun run = smallRun();
    const std::string good = folder_ + "/Good.C05";
    testsupport::writeCoatingRun(good, run);
    const std::string coatingBytes = contentOf(good);
    const std::string powderBytes = powderBytesOf(run.header);

    const std::string range = "a number from 1E-30 to 1E+30, the range a particle's flight computes with";
    const std::string divide = ", where 0 (not known) or " + range + " is expected";
    const std::string density =
        ", where 0 (not known) or a density from 1E-30 to 1E+30 kg/m3 (the range a "
        "particle's flight computes with) that gives a powder a finite mass is expected";
    const double smallest = std::numeric_limits<double>::min();
    const std::string temperature = ", where 0 (not known) or a temperature from 1E-30 K to 29900 K, the "
                                    "highest of the gas tables is expected";
    const double inf = std::numeric_limits<double>::infinity();
    const std::string velocity = " NL/min) give the carrier gas a velocity that is not a finite number";
    const struct {
        const char* what;
        std::size_t k;
        double value;
        std::string fault; // empty: read
    } cases[] = {
        {"density 5e-324", 0, 5e-324, "Rho is 4.94065645841247E-324" + density},
        {"density 1e308", 0, 1e308, "Rho is 1E+308" + density},
        {"solid specific heat 5e-324", 1, 5e-324, "CpS is 4.94065645841247E-324" + divide},
        {"latent heat of boiling 5e-324", 5, 5e-324, "Lebulition is 4.94065645841247E-324" + divide},
        // No flight computes with the smallest normal Double: the flight's own range refuses it.
        {"density at the smallest normal number", 0, smallest, "Rho is 2.2250738585072014E-308" + density},
        {"solid specific heat at the smallest normal number", 1, smallest,
         "CpS is 2.2250738585072014E-308" + divide},
        {"melting point at the smallest normal number", 3, smallest,
         "Tfusion is 2.2250738585072014E-308" + divide},
        {"latent heat of melting at the smallest normal number", 4, smallest,
         "Lfusion is 2.2250738585072014E-308" + divide},
        {"solid conductivity at the smallest normal number", 6, smallest,
         "LambdaS is 2.2250738585072014E-308" + divide},
        // Just past each bound: 15 digits would name the bound itself.
        {"density just below the range", 0, std::nextafter(1e-30, 0.0),
         "Rho is 9.999999999999999E-31" + density},
        {"density just above the range", 0, std::nextafter(1e30, inf),
         "Rho is 1.0000000000000002E+30" + density},
        {"solid specific heat just below the range", 1, std::nextafter(1e-30, 0.0),
         "CpS is 9.999999999999999E-31" + divide},
        {"melting point just above the range", 3, std::nextafter(1e30, inf),
         "Tfusion is 1.0000000000000002E+30" + divide},
        {"latent heat of boiling just below the range", 5, std::nextafter(1e-30, 0.0),
         "Lebulition is 9.999999999999999E-31" + divide},
        {"initial temperature just below the range", 2, std::nextafter(1e-30, 0.0),
         "Tinitiale is 9.999999999999999E-31" + temperature},
        {"initial temperature just past the gas tables", 2, std::nextafter(29900.0, inf),
         "Tinitiale is 29900.000000000004" + temperature},
        {"solid conductivity 1e-300", 6, 1e-300, "LambdaS is 1E-300" + divide},
        {"solid specific heat 1e31", 1, 1e31, "CpS is 1E+31" + divide},
        {"solid conductivity at the range's lower end", 6, 1e-30, ""},
        {"latent heat of melting at the range's upper end", 4, 1e30, ""},
        {"initial temperature 1e308", 2, 1e308, "Tinitiale is 1E+308" + temperature},
        {"initial temperature just below the rule's lower end", 2, 1e-31, "Tinitiale is 1E-31" + temperature},
        {"initial temperature at the rule's lower end", 2, 1e-30, ""},
        {"initial temperature at the gas tables' end", 2, 29900.0, ""},
        {"injector diameter 5e-324", 14, 5e-324,
         "DiamInjecteur (4.94065645841247E-324 mm) and DebitGaz (4" + velocity},
        {"gas flow 1e308", 16, 1e308, "DiamInjecteur (1.8 mm) and DebitGaz (1E+308" + velocity},
    };
    const std::string coatingPath = folder_ + "/Header.C05";
    const std::string powderPath = folder_ + "/Header.P05";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string coating = coatingBytes;
        std::string powder = powderBytes;
        poke(coating, 30 + 8 * c.k, c.value);
        poke(powder, 30 + 8 * c.k, c.value);
        writeBytes(coatingPath, coating);
        writeBytes(powderPath, powder);
        const std::string before = fingerprint(etat_, releve_);
        const CoatingRead coatingRead = read(coatingPath);
        EnteteMateriauxRecord header;
        const std::string powderRefusal = powder::readPowderFileHeader(powderPath, header).value_or("");
        if (c.fault.empty()) {
            EXPECT_EQ(coatingRead.outcome, ReadOutcome::Read) << coatingRead.message;
            EXPECT_EQ(powderRefusal, "");
            saved_.restore();
            continue;
        }
        EXPECT_EQ(coatingRead.outcome, ReadOutcome::Refused);
        EXPECT_EQ(coatingRead.message, "Header.C05: The file is damaged: its header's " + c.fault + ".");
        EXPECT_EQ(powderRefusal,
                  "The file " + powderPath + " is not a powder file: its header's " + c.fault + ".");
        EXPECT_EQ(fingerprint(etat_, releve_), before);
    }
}

// Each of the header's 32 numbers, in turn not finite or ±1e308. The header goes into the current
// material, the powder description and the injector, so it must hold what a powder file may hold:
// numbers that are not finite are refused everywhere, ±1e308 wherever the powder keeps a range
// (diameters, spreads, sieves, counts), a negative injector diameter or gas flow, material values a
// flight cannot use, a powder mass not above 0; 1e308 as a material value (beyond the range a flight
// computes with, and the powder's mass for the density), the initial temperature (beyond the gas
// tables) and the gas flow (the carrier gas's velocity); the row count is the file's own. A refused
// file changes nothing.
TEST_F(RelireDepotTest, NonFiniteAndExtremeHeaderNumbersAreRefusedByTheirRule) {
    CoatingRun run = smallRun();
    const std::string good = folder_ + "/Good.C05";
    testsupport::writeCoatingRun(good, run);
    const std::string valid = contentOf(good);
    ASSERT_EQ(read(good).outcome, ReadOutcome::Read);
    const std::string before = fingerprint(etat_, releve_);
    const testsupport::SavedCoatingRecords saved;

    const std::vector<int> ranged = {7, 8, 9, 10, 11, 12, 24, 25, 26, 31};
    const std::vector<int> positive = {0, 1, 2, 3, 4, 5, 6, 13, 14, 16};
    const std::vector<int> boundedAbove = {0, 1, 2, 3, 4, 5, 6, 16};
    const std::string path = folder_ + "/Damaged.C05";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (int k = 0; k < 32; ++k)
        for (double value : {nan, inf, -inf, 1e308, -1e308}) {
            SCOPED_TRACE("field " + std::to_string(k) + " = " + std::to_string(value));
            std::string bytes = valid;
            poke(bytes, 30 + 8 * static_cast<std::size_t>(k), value);
            writeBytes(path, bytes);
            const auto among = [k](const std::vector<int>& fields) {
                return std::find(fields.begin(), fields.end(), k) != fields.end();
            };
            const bool refused = !std::isfinite(value) || among(ranged) || (among(positive) && value < 0) ||
                                 (among(boundedAbove) && value > 0);
            const CoatingRead result = read(path);
            if (!refused) {
                EXPECT_EQ(result.outcome, ReadOutcome::Read) << result.message;
                saved.restore();
                ASSERT_EQ(read(good).outcome, ReadOutcome::Read);
                continue;
            }
            EXPECT_EQ(result.outcome, ReadOutcome::Refused);
            EXPECT_EQ(result.message.rfind("Damaged.C05: ", 0), 0u) << result.message;
            EXPECT_EQ(fingerprint(etat_, releve_), before);
        }
}

// Values near the largest Double: the standard deviation and the group means stay finite where
// a plain sum of squares or of values would overflow; a mean that no run could have written,
// further from its row than a Double reaches, is refused.
TEST_F(RelireDepotTest, StatisticsStayFiniteForTheLargestFiniteValues) {
    CoatingRun run = smallRun();
    const double big[] = {1e308, -1e308, 1e308};
    const double order[] = {1, 3, 2};
    for (std::size_t r = 0; r < 3; ++r) {
        run.rows[r][13] = big[r];
        run.rows[r][8] = order[r];
    }
    const std::string path = folder_ + "/Big.C05";
    testsupport::writeCoatingRun(path, run);
    ASSERT_EQ(read(path).outcome, ReadOutcome::Read);
    const double mean = 1e308 / 3;
    EXPECT_NEAR(releve_.SommeColonne[13], mean, 1e-12 * mean);
    // Deviations 2/3, -4/3 and 2/3 of 1e308.
    const double sigma = 1e308 * std::sqrt((4.0 / 9 + 16.0 / 9 + 4.0 / 9) / 3);
    EXPECT_NEAR(etat_.EcartTypeColonne[13], sigma, 1e-12 * sigma);
    EXPECT_EQ(etat_.EcartTypeColonne[2], std::sqrt(20000.0 / 3.0)); // ordinary values as before

    // In ascending order of column 8 the group sums 1e308 + 1e308 before -1e308.
    etat_.VariableX = 8;
    etat_.VariableY = 13;
    coating::Regroup(etat_, releve_);
    ASSERT_EQ(etat_.NbGroupes, 1);
    EXPECT_NEAR(etat_.MoyenneGroupeY[1], mean, 1e-12 * mean);
    EXPECT_EQ(etat_.MoyenneGroupeX[1], 2.0);

    CoatingRun one = smallRun();
    one.rows.resize(1);
    one.rows[0][13] = 1.7e308;
    const std::string onePath = folder_ + "/One.C05";
    testsupport::writeCoatingRun(onePath, one);
    std::string bytes = contentOf(onePath);
    const std::size_t sums = bytes.size() - 36 - 8 * coating::kCoatingColumns;
    poke(bytes, sums + 8 * 12, -1.7e308);
    writeBytes(onePath, bytes);
    const std::string before = fingerprint(etat_, releve_);
    const CoatingRead result = read(onePath);
    EXPECT_EQ(result.outcome, ReadOutcome::Refused);
    EXPECT_NE(result.message.find("column 13"), std::string::npos) << result.message;
    EXPECT_EQ(fingerprint(etat_, releve_), before);
}

// Cut short anywhere or with any byte changed, a file is either read whole (and then consistent)
// or refused with every record as it was.
TEST_F(RelireDepotTest, DamagedCopiesAreReadWholeOrChangeNothing) {
    CoatingRun run = smallRun();
    const std::string good = folder_ + "/Good.C05";
    testsupport::writeCoatingRun(good, run);
    ASSERT_EQ(read(good).outcome, ReadOutcome::Read);
    const RelireDepotRecord stateRead = etat_;
    const ReleveDepotRecord depositRead = releve_;
    const testsupport::SavedCoatingRecords saved;
    const std::string before = fingerprint(etat_, releve_);

    testsupport::DamageOptions options;
    options.path = folder_ + "/Copy.C05";
    testsupport::forEachDamagedCopy(
        contentOf(good),
        [&](const testsupport::DamagedCopy&) {
            etat_ = stateRead;
            releve_ = depositRead;
            saved.restore();
            const CoatingRead result = read(options.path);
            if (result.outcome == ReadOutcome::Refused) {
                EXPECT_FALSE(result.message.empty());
                EXPECT_EQ(fingerprint(etat_, releve_), before);
                return;
            }
            ASSERT_EQ(result.outcome,
                      ReadOutcome::Read); // a byte change cannot empty a 3-row file whose length holds
            ASSERT_EQ(releve_.NbDansJet, 3);
            for (int m = 1; m <= 3; ++m)
                for (int j = 1; j <= coating::kCoatingColumns; ++j) {
                    const int row = releve_.IndexTrie(m, j);
                    ASSERT_TRUE(row >= 1 && row <= 3);
                    ASSERT_TRUE(std::isfinite(releve_.DonneesDepot(row, j)));
                }
        },
        options);
}

TEST(ChargeIORDI, EveryColumnOnceInTheViewsCycle) {
    RelireDepotRecord etat;
    coating::ChargeIORDI(etat);
    EXPECT_EQ(etat.IORDI[1], 7);
    EXPECT_EQ(etat.IORDI[2], 17);
    EXPECT_EQ(etat.IORDI[18], 15);
    EXPECT_EQ(etat.IORDI[24], 25);
    EXPECT_EQ(etat.IORDI[25], 6);
    std::vector<int> seen(coating::kCoatingColumns + 1, 0);
    for (int p = 1; p <= coating::kCoatingColumns; ++p)
        ++seen[static_cast<std::size_t>(etat.IORDI[static_cast<std::size_t>(p)])];
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), coating::kCoatingColumns);
}

} // namespace
