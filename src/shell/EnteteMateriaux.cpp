/*
 * Reads and writes the fixed 286-byte header record, and holds the two shared headers: one for the
 * main program and one for the powder generator. One table of member pointers fixes the order of
 * the 32 Doubles for both reading and writing, so the two directions cannot drift apart. A
 * compile-time check ties that table to the record size. The file also copies the seven thermal
 * values between a header and the current material, in both directions, and resets the current
 * material to alumina.
 */
#include "shell/EnteteMateriaux.h"

#include "records/MateriauCourant.h"

#include <array>

EnteteMateriauxRecord Entete;
EnteteMateriauxRecord EntetePoudre;

namespace {

constexpr std::size_t kNameWidth = 30;

using R = EnteteMateriauxRecord;
// The Doubles in their order on disk.
constexpr std::array<double R::*, 32> kFields = {
    &R::Rho,        &R::CpS,          &R::Tinitiale,        &R::Tfusion,          &R::Lfusion,
    &R::Lebulition, &R::LambdaS,      &R::DiamMin,          &R::DiamMax,          &R::DiamMoyen,
    &R::EcartDiam,  &R::NbParticules, &R::NbClasses,        &R::MassePoudre,      &R::DiamInjecteur,
    &R::AngleAlpha, &R::DebitGaz,     &R::XSortieInjecteur, &R::YSortieInjecteur, &R::VitMax,
    &R::VitMin,     &R::VitMoyenne,   &R::Gaussienne,       &R::Graine,           &R::TamisMin,
    &R::TamisMax,   &R::DiamDemande,  &R::OptionTirage,     &R::EcartTypeVitesse, &R::DemiCone,
    &R::Reserve,    &R::NbImpacts,
};
// 30 name bytes plus 32 × 8 = 256 bytes of Doubles gives 286.
static_assert(kNameWidth + 8 * kFields.size() == kEnteteMateriauxSize);

} // namespace

void writeEnteteMateriaux(ui::BinaryWriter& writer, const EnteteMateriauxRecord& record) {
    writer.writeFixedString(record.NomMateriau, kNameWidth);
    for (double R::*field : kFields)
        writer.writeDouble(record.*field);
}

EnteteMateriauxRecord readEnteteMateriaux(ui::BinaryReader& reader) {
    EnteteMateriauxRecord record;
    record.NomMateriau = reader.readFixedString(kNameWidth);
    for (double R::*field : kFields)
        record.*field = reader.readDouble();
    return record;
}

std::string fixedMaterialName(std::string_view text) {
    // One byte per character in the file's code page: cut and pad there.
    std::string bytes = ui::toWindows1252(text);
    // Cuts a longer name to 30 bytes or pads a shorter one with blanks. "Alumina (Al2O3)" is 15
    // bytes and gains 15 blanks.
    bytes.resize(kNameWidth, ' ');
    return ui::fromWindows1252(bytes);
}

// This and putHeaderValues list the same seven fields, so a material sent to a header and back
// keeps them.
void takeHeaderValues(const EnteteMateriauxRecord& e, MateriauCourantRecord& m) {
    m.Rho = e.Rho;
    m.CpS = e.CpS;
    m.Tinitiale = e.Tinitiale;
    m.Tfusion = e.Tfusion;
    m.Lfusion = e.Lfusion;
    m.Lebulition = e.Lebulition;
    m.LambdaS = e.LambdaS;
}

void putHeaderValues(const MateriauCourantRecord& m, EnteteMateriauxRecord& e) {
    e.Rho = m.Rho;
    e.CpS = m.CpS;
    e.Tinitiale = m.Tinitiale;
    e.Tfusion = m.Tfusion;
    e.Lfusion = m.Lfusion;
    e.Lebulition = m.Lebulition;
    e.LambdaS = m.LambdaS;
}

void InitMateriauDefaut() {
    MateriauCourant.NomMateriauTexte = "Alumina (Al2O3)";
    // NomMateriauTexte keeps the plain text, and NomMateriau keeps its 30-character padded form
    // for the header.
    MateriauCourant.NomMateriau = fixedMaterialName(MateriauCourant.NomMateriauTexte);
    MateriauCourant.CpS = 1363.0;
    MateriauCourant.Rho = 3900.0;
    MateriauCourant.LambdaS = 5.0;
    MateriauCourant.Tfusion = 2327.0;
    MateriauCourant.Lfusion = 1070000.0;
    // The liquid properties and boiling point are set too, beyond what a header carries, so
    // LiquidValuesUnknown can be false.
    MateriauCourant.CpL = 1312.77;
    MateriauCourant.LambdaL = 2.2589;
    MateriauCourant.Tebulition = 3253.15;
    MateriauCourant.Lebulition = 24700000.0;
    MateriauCourant.masseMolaire = kMasseMolaireDefaut;
    MateriauCourant.LiquidValuesUnknown = false;
}
