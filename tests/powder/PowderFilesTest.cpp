#include "powder/PowderFiles.h"

#include "powder/Generation.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "support/DamagedCopies.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using powder::DescriptionPoudreRecord;
using powder::TaggedValue;

std::vector<TaggedValue> tagged(const std::vector<double>& values, bool integer16) {
    std::vector<TaggedValue> out;
    for (double v : values)
        out.push_back({v, integer16});
    return out;
}

std::string asText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

double doubleAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    double v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

// The program-wide records the files read and write, restored after each test.
class PowderFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        MateriauCourant = {};
        MateriauCourant.NomMateriau = "Alumina (Al2O3)" + std::string(15, ' ');
        MateriauCourant.Rho = 3900;
        MateriauCourant.CpS = 1363;
        MateriauCourant.Tinitiale = 300;
        MateriauCourant.Tfusion = 2327;
        MateriauCourant.Lfusion = 1070000;
        MateriauCourant.LambdaS = 5;
        particles::PlacementInjecteur = {};
        particles::PlacementInjecteur.AlphaGenerateur = 90;
        particles::GeometrieInjection = {};
        EntetePoudre = {};
    }
    void TearDown() override {
        MateriauCourant = savedMaterial_;
        particles::PlacementInjecteur = savedPlacement_;
        particles::GeometrieInjection = savedGeometry_;
        EntetePoudre = savedHeader_;
    }

    // A Gaussian powder of `n` particles with the built-in traded table (Integer percents).
    static DescriptionPoudreRecord powder(double n) {
        DescriptionPoudreRecord d;
        d.NbParticules = n;
        powder::GenereTout(d, 3900);
        return d;
    }

    testsupport::TempDataRoot root_;

  private:
    MateriauCourantRecord savedMaterial_ = MateriauCourant;
    particles::PlacementInjecteurRecord savedPlacement_ = particles::PlacementInjecteur;
    particles::GeometrieInjectionRecord savedGeometry_ = particles::GeometrieInjection;
    EnteteMateriauxRecord savedHeader_ = EntetePoudre;
};

// A powder read makes its material the current one whole: the values its header carries, and the
// others from the material's row of the program's table, or said not known, never the liquid of
// the material that was current before.
TEST_F(PowderFiles, AReadPowdersMaterialComesWhole) {
    const auto d = powder(3);
    const std::string path = root_.path() + "/m.P05";
    for (const bool inTable : {true, false}) {
        SCOPED_TRACE(inTable);
        SetUp();
        MateriauCourant.NomMateriau = fixedMaterialName(inTable ? "Nickel (Ni)" : "Home-made alloy");
        MateriauCourant.Rho = 8900;
        auto written = d;
        ASSERT_TRUE(powder::EcrirePoudre(path, written));
        InitMateriauDefaut();
        MateriauCourant.Tinitiale = 300;
        auto read = d;
        ASSERT_EQ(powder::LirePoudre(path, read), std::nullopt);
        const MateriauCourantRecord& m = MateriauCourant;
        EXPECT_EQ(m.NomMateriauTexte, inTable ? "Nickel (Ni)" : "Home-made alloy");
        EXPECT_EQ(m.Rho, 8900);
        EXPECT_EQ(m.LiquidValuesUnknown, !inTable);
        EXPECT_EQ(m.Tebulition, inTable ? 3186 : 0);
        EXPECT_EQ(m.LambdaL, inTable ? 60 : 0);
    }
}

// A material value not known (0), as the material window leaves a value the table lacks: the
// powder tool's Save as and its working powder keep it, and both open again with it.
TEST_F(PowderFiles, AMaterialValueNotKnownIsSavedAndOpenedAgain) {
    using M = MateriauCourantRecord;
    const struct {
        const char* name;
        double M::*member;
    } cases[] = {{"density", &M::Rho},
                 {"solid specific heat", &M::CpS},
                 {"initial temperature", &M::Tinitiale},
                 {"melting point", &M::Tfusion},
                 {"latent heat of melting", &M::Lfusion},
                 {"latent heat of boiling", &M::Lebulition},
                 {"solid conductivity", &M::LambdaS}};
    const std::string path = root_.path() + "/unknown.P05";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MateriauCourant.NomMateriau = fixedMaterialName("Home-made alloy");
        MateriauCourant.*c.member = 0.0;
        auto written = powder(4);
        ASSERT_TRUE(powder::EcrirePoudre(path, written));
        ASSERT_TRUE(powder::SauveGenerateur(written));
        for (const bool working : {false, true}) {
            MateriauCourant.*c.member = 1.0;
            DescriptionPoudreRecord read;
            if (working)
                EXPECT_TRUE(powder::ChargeGenerateur(read));
            else
                EXPECT_EQ(powder::LirePoudre(path, read), std::nullopt);
            EXPECT_EQ(MateriauCourant.*c.member, 0.0);
            EXPECT_EQ(powder::powderContent(read), powder::powderContent(written));
        }
    }
}

TEST_F(PowderFiles, LayoutKeepsTypeTagsAndMetres) {
    auto d = powder(7);
    d.Diametres[0] = 25;
    const auto bytes = powder::powderContent(d);
    EXPECT_EQ(bytes.size(), 286u + 16 * 7 + 84 + 12 * 4 + 12 * 10);
    EXPECT_DOUBLE_EQ(doubleAt(bytes, 286), 2.5e-5);
    EXPECT_EQ(doubleAt(bytes, 294), d.Vitesses[0]);
    EXPECT_EQ(doubleAt(bytes, 30 + 8 * 11), 7.0);
    EXPECT_EQ(doubleAt(bytes, 30 + 8 * 15), 90.0);

    d.Pourcents = tagged({10, 12, 18, 15, 10, 10, 8, 7, 3, 3, 2, 2}, false);
    EXPECT_EQ(powder::powderFileBytes(d).size(), 84u + 20 * 12);
}

TEST_F(PowderFiles, WriteReadWriteIsByteIdentical) {
    const std::string powderPath = root_.path() + "/a.P05";
    const std::string modelPath = root_.path() + "/a.L05";
    auto d = powder(40);
    d.Pourcents[3] = {15.5, false};
    d.NomPoudreCommerciale = "Mixed tags" + std::string(20, ' ');
    EntetePoudre.NbImpacts = 12;
    ASSERT_TRUE(powder::EcrirePoudre(powderPath, d));
    ASSERT_TRUE(powder::EcrireModele(modelPath, d));
    const auto powderBytes = powder::powderContent(d);
    const auto modelBytes = powder::powderFileBytes(d);

    DescriptionPoudreRecord back;
    ASSERT_EQ(powder::LirePoudre(powderPath, back), std::nullopt);
    EXPECT_EQ(powder::powderContent(back), powderBytes);
    for (std::size_t i = 0; i < 40; ++i)
        EXPECT_NEAR(back.Diametres[i], d.Diametres[i], 1e-9 * d.Diametres[i]);
    EXPECT_EQ(back.Diametres.size(), 41u);
    EXPECT_EQ(back.Cumul.back().value, 100.5);
    EXPECT_FALSE(back.Cumul.back().integer16);
    EXPECT_TRUE(back.Cumul[2].integer16);

    DescriptionPoudreRecord model;
    ASSERT_EQ(powder::LireModele(modelPath, model), std::nullopt);
    EXPECT_EQ(powder::powderFileBytes(model), modelBytes);
}

// The size bounds are those of the largest files the program writes: 32000 particles and 10000
// classes held as Doubles. A byte more is refused before anything is read.
TEST_F(PowderFiles, LargestPowderAndModelFilesAreRead) {
    auto d = powder(powder::kMaxParticles);
    const auto n = static_cast<std::size_t>(10000);
    d.NbClassesCommerciales = static_cast<double>(n);
    d.Pourcents.assign(n, {0.01, false});
    d.DiamCommerciaux.clear();
    for (std::size_t i = 0; i < n; ++i)
        d.DiamCommerciaux.push_back({1.0 + 0.01 * static_cast<double>(i), false});
    const std::string powderPath = root_.path() + "/largest.P05";
    const std::string modelPath = root_.path() + "/largest.L05";
    ASSERT_TRUE(powder::EcrirePoudre(powderPath, d));
    ASSERT_TRUE(powder::EcrireModele(modelPath, d));
    EXPECT_EQ(std::filesystem::file_size(powderPath), powder::kLargestPowderFile);
    EXPECT_EQ(std::filesystem::file_size(modelPath), powder::kLargestModelFile);

    DescriptionPoudreRecord back;
    EXPECT_EQ(powder::LirePoudre(powderPath, back), std::nullopt);
    EXPECT_EQ(powder::LireModele(modelPath, back), std::nullopt);

    for (const std::string& path : {powderPath, modelPath}) {
        std::string bytes;
        ASSERT_TRUE(ui::readWholeFile(path, bytes));
        ASSERT_TRUE(ui::saveFileAtomically(path, bytes + '\0'));
    }
    const auto refusal = powder::LirePoudre(powderPath, back);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(*refusal, "The file " + powderPath +
                            " holds 712371 bytes, more than a powder file can (712370 at most).");
    EXPECT_TRUE(powder::LireModele(modelPath, back));
}

// What the header brings back: a traded powder only for exactly 1.0 in field 22 is false, seed 0
// is 1, and an injector placed since the last read keeps its placement.
TEST_F(PowderFiles, HeaderReadsBackAsTheToolExpects) {
    struct Case {
        const char* name;
        double gaussienne;
        double graine;
        bool injecteurModifie;
        bool expectGaussian;
        double expectGraine;
        double expectAlpha;
        double expectBeta;
    };
    const Case cases[] = {
        {"gaussian, seed 3", 1.0, 3, false, true, 3, 45, 12},
        {"0.999 is traded", 0.999, 3, false, false, 3, 45, 12},
        {"seed 0 reads as 1", 0.0, 0, false, false, 1, 45, 12},
        {"placed injector kept", 1.0, 5, true, true, 5, 90, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnteteMateriauxRecord e;
        powder::EmpaqueteEntete(powder(5), e);
        e.Gaussienne = c.gaussienne;
        e.Graine = c.graine;
        e.AngleAlpha = 45;
        e.DemiCone = 12;
        e.Rho = 8900;
        particles::PlacementInjecteur.InjecteurModifie = c.injecteurModifie;
        DescriptionPoudreRecord d;
        powder::DepaqueteEntete(e, d);
        EXPECT_EQ(d.Gaussienne, c.expectGaussian);
        EXPECT_EQ(d.Graine, c.expectGraine);
        EXPECT_EQ(particles::PlacementInjecteur.AlphaGenerateur, c.expectAlpha);
        EXPECT_EQ(particles::GeometrieInjection.BetaTire, c.expectBeta);
        EXPECT_EQ(MateriauCourant.Rho, 8900);
    }
}

// Names whose accented letters make them longer than 30 bytes of text come back whole, or cut
// between two letters, through a save and an open of the powder tool.
TEST_F(PowderFiles, NamesComeBackCutBetweenLetters) {
    const struct {
        const char* name;
        const char* expected; // 30 characters
    } cases[] = {
        {"Alumine-titane 97/3 agglomérée", "Alumine-titane 97/3 agglomérée"},
        {"Zircone yttriée stabilisée ZrO2 8%", "Zircone yttriée stabilisée ZrO"},
        {"Alumina", "Alumina                       "},
    };
    const std::string path = SousDossier("Powders") + "/names.P05";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedServices services;
        MateriauCourant.NomMateriau = fixedMaterialName(c.name);
        auto d = powder(5);
        d.NomPoudreCommerciale = fixedMaterialName(c.name);
        services.fileAnswers = {path, path};
        services.messageAnswers = {ui::vbYes};
        ASSERT_TRUE(powder::EnregistrerPoudre(d));
        MateriauCourant.NomMateriau.clear();
        DescriptionPoudreRecord lue;
        ASSERT_TRUE(powder::OuvrirPoudre(lue));
        EXPECT_EQ(MateriauCourant.NomMateriau, c.expected);
        EXPECT_EQ(lue.NomPoudreCommerciale, c.expected);
    }
}

// Any damaged copy is either read whole or refused, naming the file, with nothing changed.
TEST_F(PowderFiles, DamagedFilesChangeNothing) {
    const std::string path = root_.path() + "/damaged";
    auto valid = powder(3);
    struct Reader {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::optional<std::string> (*read)(const std::string&, DescriptionPoudreRecord&);
    };
    const Reader readers[] = {{"powder", powder::powderContent(valid), powder::LirePoudre},
                              {"model", powder::powderFileBytes(valid), powder::LireModele}};
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.name);
        testsupport::DamageOptions options;
        options.path = path;
        testsupport::forEachDamagedCopy(
            asText(reader.bytes),
            [&](const testsupport::DamagedCopy&) {
                SetUp();
                auto d = valid;
                const auto material = MateriauCourant;
                const auto before = powder::powderContent(d);
                const auto message = reader.read(path, d);
                if (!message) return;
                EXPECT_NE(message->find(path), std::string::npos) << *message;
                EXPECT_EQ(powder::powderContent(d), before);
                EXPECT_EQ(MateriauCourant.Rho, material.Rho);
                EXPECT_EQ(MateriauCourant.NomMateriau, material.NomMateriau);
            },
            options);
    }
}

// Header values a whole file cannot be built on: a particle count outside 1 to 32000, sieves
// that would need millions of histogram classes, an injector without section or flow.
TEST_F(PowderFiles, HeaderValuesOutsideTheirRangeAreRefused) {
    const std::string path = root_.path() + "/n.P05";
    const struct {
        int field;
        double value;
    } cases[] = {{11, 0.0},
                 {11, 32001.0},
                 {11, 2.5},
                 {11, -1.0},
                 {25, 1e9},
                 {24, -1.0},
                 {14, 0.0},
                 {16, -5.0},
                 // Material values no flight computes with: the smallest normal Double, 1e-300.
                 {0, std::numeric_limits<double>::min()},
                 {1, std::numeric_limits<double>::min()},
                 {3, std::numeric_limits<double>::min()},
                 {4, std::numeric_limits<double>::min()},
                 {6, std::numeric_limits<double>::min()},
                 {6, 1e-300},
                 {1, 1e31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + std::to_string(c.value));
        auto d = powder(3);
        auto bytes = powder::powderContent(d);
        std::memcpy(bytes.data() + 30 + 8 * c.field, &c.value, sizeof c.value);
        ASSERT_TRUE(ui::saveFileAtomically(path, bytes));
        const auto before = powder::powderContent(d);
        EXPECT_NE(powder::LirePoudre(path, d), std::nullopt);
        EXPECT_EQ(powder::powderContent(d), before);
    }
}

// Every number of a powder file and of a model file, poked in turn with numbers that are not
// finite and with ±1e308. Numbers that are not finite are refused everywhere; ±1e308 wherever a
// window keeps the value within a range (diameters, spreads, sieves, counts, the gas flow, a traded
// class's diameter) or a flight needs it bounded (the material's values, the initial temperature),
// and -1e308 for the injector's diameter. A
// refusal names the file and changes nothing;
// an accepted file leaves a traded table whose spline gives finite diameters. A Gaussian powder
// never uses its traded-powder block: there only the class count, which sets the block's length,
// is checked; a block no traded powder could be made of leaves the tool's traded table as it was,
// and the powder is written back byte for byte, to files that are read again.
TEST_F(PowderFiles, NonFiniteAndExtremeNumbersInEveryFieldAreRefusedByTheirRule) {
    constexpr std::size_t kParticles = 3, kClasses = 12;
    const char* const headerNames[32] = {
        "Rho",        "CpS",          "Tinitiale",        "Tfusion",          "Lfusion",
        "Lebulition", "LambdaS",      "DiamMin",          "DiamMax",          "DiamMoyen",
        "EcartDiam",  "NbParticules", "NbClasses",        "MassePoudre",      "DiamInjecteur",
        "AngleAlpha", "DebitGaz",     "XSortieInjecteur", "YSortieInjecteur", "VitMax",
        "VitMin",     "VitMoyenne",   "Gaussienne",       "Graine",           "TamisMin",
        "TamisMax",   "DiamDemande",  "OptionTirage",     "EcartTypeVitesse", "DemiCone",
        "field 30",   "NbImpacts"};
    // What ±1e308 meets: any finite number taken, a range that holds neither, or above 0.
    enum class Rule { Finite, Range, Positive };
    // The material's values are bounded by the range a flight computes with, the density also by the
    // powder's mass, the initial temperature by the gas tables and the gas flow by the carrier gas's
    // velocity.
    const std::vector<int> rangedHeader = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 24, 25, 26};
    const std::vector<int> positiveHeader = {14};
    struct Field {
        std::string name;
        std::size_t offset; // in the block for the block's fields
        Rule rule;
    };
    auto among = [](const std::vector<int>& fields, int k) {
        return std::find(fields.begin(), fields.end(), k) != fields.end();
    };
    std::vector<Field> header, particles, block;
    for (int k = 0; k < 32; ++k)
        header.push_back({headerNames[k], 30 + 8 * static_cast<std::size_t>(k),
                          among(rangedHeader, k)     ? Rule::Range
                          : among(positiveHeader, k) ? Rule::Positive
                                                     : Rule::Finite});
    for (std::size_t i = 0; i < kParticles; ++i) {
        const std::string of = " of particle " + std::to_string(i + 1);
        particles.push_back({"the diameter" + of, 286 + 16 * i, Rule::Range});
        particles.push_back({"the velocity" + of, 294 + 16 * i, Rule::Finite});
    }
    block.push_back({"NbClassesCommerciales", 60, Rule::Range});
    block.push_back({"TamisMinCommerce", 68, Rule::Range});
    block.push_back({"TamisMaxCommerce", 76, Rule::Range});
    for (std::size_t i = 0; i < kClasses; ++i) { // Doubles: 2-byte tag, 8-byte value
        const std::string of = " of class " + std::to_string(i + 1);
        block.push_back({"the percent" + of, 84 + 10 * i + 2, Rule::Positive});
        block.push_back({"the diameter" + of, 84 + 10 * (kClasses + i) + 2, Rule::Range});
    }

    auto valid = powder(kParticles);
    valid.Pourcents = tagged({10, 12, 18, 15, 10, 10, 8, 7, 3, 3, 2, 2}, false);
    powder::ComputeCumulative(valid);
    const auto powderBytes = powder::powderContent(valid);
    const auto modelBytes = powder::powderFileBytes(valid);
    const std::size_t blockInPowder = powderBytes.size() - modelBytes.size();
    auto validTraded = valid;
    validTraded.Gaussienne = false;
    const auto tradedBytes = powder::powderContent(validTraded);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::string path = root_.path() + "/poked";

    struct Target {
        const char* file;
        const std::vector<std::uint8_t>& bytes;
        std::size_t base;
        const std::vector<Field>& fields;
        std::optional<std::string> (*read)(const std::string&, DescriptionPoudreRecord&);
        const DescriptionPoudreRecord& before;
        bool unusedBlock = false; // the block of a Gaussian powder
    };
    const Target targets[] = {
        {"powder header", powderBytes, 0, header, powder::LirePoudre, valid},
        {"powder particles", powderBytes, 0, particles, powder::LirePoudre, valid},
        {"Gaussian powder block", powderBytes, blockInPowder, block, powder::LirePoudre, valid, true},
        {"traded powder block", tradedBytes, blockInPowder, block, powder::LirePoudre, validTraded},
        {"model", modelBytes, 0, block, powder::LireModele, valid}};
    for (const Target& t : targets)
        for (const Field& f : t.fields)
            for (double value : {nan, inf, -inf, 1e308, -1e308}) {
                SCOPED_TRACE(std::string(t.file) + ", " + f.name + " = " + std::to_string(value));
                SetUp();
                auto bytes = t.bytes;
                std::memcpy(bytes.data() + t.base + f.offset, &value, sizeof value);
                ASSERT_TRUE(ui::saveFileAtomically(path, bytes));
                DescriptionPoudreRecord d = t.before;
                const auto before = powder::powderContent(d);
                const double placedAlpha = particles::PlacementInjecteur.AlphaGenerateur;
                EntetePoudre = {};
                const auto message = t.read(path, d);
                const bool refusedByRule =
                    !std::isfinite(value) || f.rule == Rule::Range || (f.rule == Rule::Positive && value < 0);
                bool refused = refusedByRule;
                // A percent so large that the running sum stops growing cannot be inverted.
                if (f.rule == Rule::Positive && t.fields.data() == block.data()) {
                    DescriptionPoudreRecord poked;
                    poked.NbClassesCommerciales = kClasses;
                    poked.Pourcents = valid.Pourcents;
                    for (std::size_t i = 0; i < kClasses; ++i)
                        if (f.name == "the percent of class " + std::to_string(i + 1))
                            poked.Pourcents[i].value = value;
                    powder::ComputeCumulative(poked);
                    for (std::size_t i = 1; i < kClasses; ++i)
                        refused = refused || !(poked.Cumul[i].value > poked.Cumul[i - 1].value);
                }
                if (t.unusedBlock && f.name != "NbClassesCommerciales") {
                    ASSERT_EQ(message, std::nullopt);
                    EXPECT_EQ(powder::powderContent(d), bytes) << "written back as it was read";
                    // Values no traded powder could be made of stay out of the tool's table.
                    if (refused) {
                        EXPECT_EQ(powder::tradedTableOf(d), powder::tradedTableOf(valid));
                    }
                    // What the program writes of it is read again.
                    ASSERT_TRUE(powder::EcrirePoudre(path, d));
                    DescriptionPoudreRecord again = valid;
                    EXPECT_EQ(powder::LirePoudre(path, again), std::nullopt);
                    EXPECT_EQ(powder::powderContent(again), bytes);
                    ASSERT_TRUE(powder::EcrireModele(path, d));
                    EXPECT_EQ(powder::LireModele(path, again), std::nullopt);
                    continue;
                }
                ASSERT_EQ(message.has_value(), refused) << message.value_or("");
                if (refused) {
                    EXPECT_NE(message->find(path), std::string::npos) << *message;
                    EXPECT_NE(message->find(refusedByRule ? f.name : "running sum"), std::string::npos)
                        << *message;
                    EXPECT_EQ(EntetePoudre.Rho, 0.0);
                    EXPECT_EQ(powder::powderContent(d), before);
                    EXPECT_EQ(particles::PlacementInjecteur.AlphaGenerateur, placedAlpha);
                    EXPECT_EQ(MateriauCourant.Rho, 3900);
                    continue;
                }
                if (t.fields.data() == header.data()) {
                    double back = 0;
                    ui::BinaryWriter w;
                    writeEnteteMateriaux(w, EntetePoudre);
                    std::memcpy(&back, w.bytes().data() + f.offset, sizeof back);
                    EXPECT_EQ(back, value);
                }
                powder::PrepareSpline(d);
                for (double y : {0.0, 1.0, 50.0, d.Cumul.back().value})
                    EXPECT_TRUE(std::isfinite(powder::DiameterOfCumulative(d, y))) << y;
            }
}

TEST_F(PowderFiles, GeneratorStateRoundTripsAndADamagedOneIsIgnored) {
    DescriptionPoudreRecord d;
    EXPECT_FALSE(powder::ChargeGenerateur(d));
    auto saved = powder(20);
    saved.Graine = 7;
    ASSERT_TRUE(powder::SauveGenerateur(saved));
    ASSERT_TRUE(powder::ChargeGenerateur(d));
    EXPECT_EQ(d.Graine, 7);
    EXPECT_EQ(powder::powderContent(d), powder::powderContent(saved));

    auto bytes = powder::powderContent(saved);
    bytes.pop_back();
    ASSERT_TRUE(ui::saveFileAtomically(FichierTemp("Generator"), bytes));
    DescriptionPoudreRecord untouched;
    EXPECT_FALSE(powder::ChargeGenerateur(untouched));
    EXPECT_TRUE(untouched.Diametres.empty());

    // A diameter of 1e308 m would be an infinite one in µm, which no powder file takes back.
    bytes = powder::powderContent(saved);
    const double huge = 1e308;
    std::memcpy(bytes.data() + 286 + 16 * 5, &huge, sizeof huge);
    ASSERT_TRUE(ui::saveFileAtomically(FichierTemp("Generator"), bytes));
    EXPECT_FALSE(powder::ChargeGenerateur(untouched));
    EXPECT_TRUE(untouched.Diametres.empty());
}

TEST_F(PowderFiles, InconsistentPowderIsNotWritten) {
    auto d = powder(10);
    d.NbParticules = 11;
    EXPECT_FALSE(powder::EcrirePoudre(root_.path() + "/x.P05", d));
    EXPECT_FALSE(FichierExiste(root_.path() + "/x.P05"));
}

} // namespace

namespace {

// The four dialog commands against scripted answers: what is asked, what is written or read.
TEST_F(PowderFiles, DialogCommandsAskBeforeReplacingAndNameWhatFails) {
    const std::string existing = SousDossier("Powders") + "/kept.P05";
    const std::string fresh = SousDossier("Powders") + "/new.P05";
    const std::string damaged = SousDossier("Powders") + "/damaged.P05";
    const std::string missingModel = SousDossier("Models") + "/none.L05";
    auto original = powder(5);
    ASSERT_TRUE(powder::EcrirePoudre(existing, original));
    auto cut = powder::powderContent(original);
    cut.resize(300);
    ASSERT_TRUE(ui::saveFileAtomically(damaged, cut));

    struct Case {
        const char* name;
        bool (*command)(DescriptionPoudreRecord&);
        std::optional<std::string> chosen;
        std::deque<int> answers;
        bool expectResult;
        std::vector<std::string> expectMessages;
    };
    const Case cases[] = {
        {"save cancelled", powder::EnregistrerPoudre, std::nullopt, {}, false, {}},
        {"save new file", powder::EnregistrerPoudre, fresh, {}, true, {}},
        {"save over, No", powder::EnregistrerPoudre, existing, {ui::vbNo}, false, {"Overwrite ?"}},
        {"save over, Yes", powder::EnregistrerPoudre, existing, {ui::vbYes}, true, {"Overwrite ?"}},
        {"open missing powder", powder::OuvrirPoudre, fresh + "x", {}, false, {"Unknown file"}},
        {"open damaged powder",
         powder::OuvrirPoudre,
         damaged,
         {},
         false,
         {"The file " + damaged + " is not a powder file: it is too short."}},
        {"open powder", powder::OuvrirPoudre, existing, {}, true, {}},
        {"open missing model", powder::OuvrirModele, missingModel, {}, false, {"Unknown File"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedServices services;
        services.fileAnswers.push_back(c.chosen);
        services.messageAnswers = c.answers;
        auto d = powder(7);
        d.Graine = 3;
        powder::GenereTout(d, 3900);
        const auto before = powder::powderContent(d);
        std::string onDisk;
        if (c.chosen) ui::readWholeFile(*c.chosen, onDisk);
        EXPECT_EQ(c.command(d), c.expectResult);
        ASSERT_EQ(services.fileRequests.size(), 1u);
        EXPECT_EQ(services.fileRequests[0].startFolder,
                  SousDossier(c.command == powder::OuvrirModele ? "Models" : "Powders"));
        std::vector<std::string> prompts;
        for (const auto& m : services.messages)
            prompts.push_back(m.prompt);
        EXPECT_EQ(prompts, c.expectMessages);
        if (c.command == powder::OuvrirPoudre && c.expectResult) {
            EXPECT_EQ(asText(powder::powderContent(d)), onDisk);
            EXPECT_EQ(d.CheminPoudre, existing);
        } else {
            EXPECT_EQ(powder::powderContent(d), before);
        }
        if (c.command == powder::EnregistrerPoudre && c.expectResult) {
            std::string written;
            ASSERT_TRUE(ui::readWholeFile(*c.chosen, written));
            EXPECT_EQ(written, asText(before));
        }
        if (c.command == powder::EnregistrerPoudre && !c.expectResult && c.chosen) {
            std::string kept;
            ASSERT_TRUE(ui::readWholeFile(*c.chosen, kept));
            EXPECT_EQ(kept, onDisk);
        }
    }
}

} // namespace
