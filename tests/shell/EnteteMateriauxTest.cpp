/*
 * Pins the on-disk material header: a 30-character name, then 32 doubles every 8 bytes from offset
 * 30, 286 bytes in all. Tests write records with writeEnteteMateriaux into a BinaryWriter and
 * inspect the raw bytes at fixed offsets. They then read the bytes back with readEnteteMateriaux
 * and rewrite them to compare. Name fitting, truncated input and the default material that
 * InitMateriauDefaut loads into the global MateriauCourant are checked too.
 */
#include "shell/EnteteMateriaux.h"

#include "records/MateriauCourant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Uses memcpy rather than a pointer cast, since offsets such as 30 are not aligned for a double.
double doubleAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    double v = 0;
    std::memcpy(&v, bytes.data() + offset, sizeof v); // the test machine is little-endian
    return v;
}

std::string textAt(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t n) {
    return std::string(bytes.begin() + offset, bytes.begin() + offset + n);
}

} // namespace

TEST(EnteteMateriaux, PowderHeaderLayout) {
    EnteteMateriauxRecord header;
    // Field k sits at 30 + 8k: Rho is field 0 at 30, NbParticules is field 11 at 118, and DemiCone
    // is field 29 at 262.
    header.NomMateriau = fixedMaterialName("ZrO");
    header.Rho = 5890;
    header.NbParticules = 500;
    header.DemiCone = 12.5;
    ui::BinaryWriter writer;
    writeEnteteMateriaux(writer, header);
    writer.writeDouble(22.5); // the powder's first diameter follows the header
    const auto& bytes = writer.bytes();

    // That is 286 header bytes plus the 8-byte diameter written after them.
    ASSERT_EQ(bytes.size(), kEnteteMateriauxSize + 8);
    EXPECT_EQ(textAt(bytes, 0, 30), "ZrO" + std::string(27, ' '));
    EXPECT_EQ(doubleAt(bytes, 30), 5890.0);
    EXPECT_EQ(doubleAt(bytes, 118), 500.0);
    EXPECT_EQ(doubleAt(bytes, 262), 12.5);
    // Reserve (270) and NbImpacts (278) were never set, so they are written as zero.
    EXPECT_EQ(doubleAt(bytes, 270), 0.0);
    EXPECT_EQ(doubleAt(bytes, 278), 0.0);
    EXPECT_EQ(doubleAt(bytes, 286), 22.5);
}

TEST(EnteteMateriaux, EveryFieldAtItsOffsetAndBack) {
    EnteteMateriauxRecord header;
    header.NomMateriau = fixedMaterialName("Alumina (Al2O3)");
    // The array order must match the file order; the distinct values 1000.25 + k make any swapped
    // or shifted field fail at its own index.
    double* fields[] = {
        &header.Rho,
        &header.CpS,
        &header.Tinitiale,
        &header.Tfusion,
        &header.Lfusion,
        &header.Lebulition,
        &header.LambdaS,
        &header.DiamMin,
        &header.DiamMax,
        &header.DiamMoyen,
        &header.EcartDiam,
        &header.NbParticules,
        &header.NbClasses,
        &header.MassePoudre,
        &header.DiamInjecteur,
        &header.AngleAlpha,
        &header.DebitGaz,
        &header.XSortieInjecteur,
        &header.YSortieInjecteur,
        &header.VitMax,
        &header.VitMin,
        &header.VitMoyenne,
        &header.Gaussienne,
        &header.Graine,
        &header.TamisMin,
        &header.TamisMax,
        &header.DiamDemande,
        &header.OptionTirage,
        &header.EcartTypeVitesse,
        &header.DemiCone,
        &header.Reserve,
        &header.NbImpacts,
    };
    for (int k = 0; k < 32; ++k)
        *fields[k] = 1000.0 + k + 0.25;

    ui::BinaryWriter writer;
    writeEnteteMateriaux(writer, header);
    const auto bytes = writer.bytes();
    ASSERT_EQ(bytes.size(), kEnteteMateriauxSize);
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(doubleAt(bytes, 30 + 8 * k), 1000.0 + k + 0.25) << "field " << k;

    ui::BinaryReader reader(bytes);
    const EnteteMateriauxRecord back = readEnteteMateriaux(reader);
    // After a full header the reader reports one past the header size, so its positions count from
    // 1.
    EXPECT_EQ(reader.position(), kEnteteMateriauxSize + 1);
    EXPECT_EQ(back.NomMateriau, "Alumina (Al2O3)" + std::string(15, ' ')); // trailing blanks kept
    EXPECT_EQ(back.Reserve, header.Reserve);                               // written back as it was read
    ui::BinaryWriter again;
    writeEnteteMateriaux(again, back);
    // Reading and then writing gives identical bytes, padding included.
    EXPECT_EQ(again.bytes(), bytes);
}

TEST(EnteteMateriaux, NamesArePaddedOrCutToThirtyCharacters) {
    const struct {
        std::string text;
        std::string fixed;
    } cases[] = {
        {"ZrO", "ZrO" + std::string(27, ' ')},
        {std::string(31, 'x'), std::string(30, 'x')},
        {"", std::string(30, ' ')},
        // Characters, not UTF-8 bytes: an accented name cut at its 30th character.
        {"Zircone stabilisée à l'yttrium (8 %)", "Zircone stabilisée à l'yttrium"},
    };
    // The byte size stays fixed even for the accented name, so the file holds one byte per
    // character while the name read back is the original text.
    for (const auto& c : cases) {
        EXPECT_EQ(fixedMaterialName(c.text), c.fixed) << c.text;
        EnteteMateriauxRecord header;
        header.NomMateriau = c.text; // the writer fixes the width itself
        ui::BinaryWriter writer;
        writeEnteteMateriaux(writer, header);
        ASSERT_EQ(writer.bytes().size(), kEnteteMateriauxSize) << c.text;
        ui::BinaryReader reader(writer.bytes());
        EXPECT_EQ(readEnteteMateriaux(reader).NomMateriau, c.fixed) << c.text;
    }
}

TEST(EnteteMateriaux, ShortFileIsAnError) {
    ui::BinaryWriter writer;
    writeEnteteMateriaux(writer, EnteteMateriauxRecord{});
    // A header one byte short must throw BinaryFileError instead of giving a partial record.
    std::vector<std::uint8_t> truncated(writer.bytes().begin(), writer.bytes().end() - 1);
    ui::BinaryReader reader(truncated);
    EXPECT_THROW(readEnteteMateriaux(reader), ui::BinaryFileError);
}

TEST(EnteteMateriaux, DefaultMaterialIsAluminaAndKeepsTheParticleState) {
    // MateriauCourant is global, so it is reset before and after this test to keep other tests
    // clear of its values.
    MateriauCourant = MateriauCourantRecord{};
    MateriauCourant.NomMateriauTexte = "Nickel";
    MateriauCourant.Tinitiale = 412.0;
    MateriauCourant.DiametreSaisi = 4.5e-5;
    MateriauCourant.masseMolaire = 58.7;

    // Tinitiale and DiametreSaisi were set beforehand to show they survive; the name and
    // masseMolaire must be overwritten.
    InitMateriauDefaut();

    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Alumina (Al2O3)");
    EXPECT_EQ(MateriauCourant.NomMateriau, "Alumina (Al2O3)" + std::string(15, ' '));
    EXPECT_EQ(MateriauCourant.CpS, 1363.0);
    EXPECT_EQ(MateriauCourant.Rho, 3900.0);
    EXPECT_EQ(MateriauCourant.LambdaS, 5.0);
    EXPECT_EQ(MateriauCourant.Tfusion, 2327.0);
    EXPECT_EQ(MateriauCourant.Lfusion, 1070000.0);
    EXPECT_EQ(MateriauCourant.CpL, 1312.77);
    EXPECT_EQ(MateriauCourant.LambdaL, 2.2589);
    EXPECT_EQ(MateriauCourant.Tebulition, 3253.15);
    EXPECT_EQ(MateriauCourant.Lebulition, 24700000.0);
    EXPECT_EQ(MateriauCourant.Tinitiale, 412.0);
    EXPECT_EQ(MateriauCourant.DiametreSaisi, 4.5e-5);
    // The default material carries its molar mass, so that it can be refined from the start.
    EXPECT_EQ(MateriauCourant.masseMolaire, 101.0);
    MateriauCourant = MateriauCourantRecord{};
}
