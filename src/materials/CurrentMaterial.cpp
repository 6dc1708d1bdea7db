#include "materials/CurrentMaterial.h"

#include "materials/MaterialLaws.h"
#include "materials/MaterialsRecordSet.h"
#include "records/ParticleState.h"
#include "shell/EnteteMateriaux.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <optional>

namespace materials {

namespace {

constexpr double kMicrometresPerMetre = 1e6;

} // namespace

void setNomMateriau(const std::string& name) {
    MateriauCourant.NomMateriauTexte = name;
    MateriauCourant.NomMateriau = fixedMaterialName(name);
}

std::string numberForm(double value) {
    return ui::Str(value);
}

std::string diameterText(double metres) {
    return ui::Format(metres * kMicrometresPerMetre, " ###.###");
}

double boxNumber(const std::string& text) {
    return ui::Val(text);
}

double diameterOf(const std::string& text) {
    return boxNumber(text) / kMicrometresPerMetre;
}

MaterialBoxes boxesOf(const MateriauCourantRecord& m) {
    return {m.NomMateriauTexte,        diameterText(m.DiametreSaisi),
            numberForm(m.Rho),         numberForm(m.CpS),
            numberForm(m.Tinitiale),   numberForm(m.Tfusion),
            numberForm(m.Lfusion),     numberForm(m.CpL),
            numberForm(m.LambdaS),     numberForm(m.LambdaL),
            numberForm(m.Tebulition),  numberForm(m.Lebulition),
            numberForm(m.masseMolaire)};
}

void RecupereSaisie(const MaterialBoxes& boxes) {
    MateriauCourantRecord& m = MateriauCourant;
    setNomMateriau(boxes.Text1);
    m.LiquidValuesUnknown = false;
    particles::EtatParticule.DiametreParticule = diameterOf(boxes.Text2);
    m.DiametreSaisi = particles::EtatParticule.DiametreParticule;
    m.Rho = boxNumber(boxes.Text3);
    m.CpS = boxNumber(boxes.Text4);
    m.Tinitiale = boxNumber(boxes.Text5);
    m.Tfusion = boxNumber(boxes.Text6);
    m.Lfusion = boxNumber(boxes.Text7);
    m.LambdaS = boxNumber(boxes.Text9);
    m.CpL = boxNumber(boxes.Text8);
    m.LambdaL = boxNumber(boxes.Text10);
    m.Tebulition = boxNumber(boxes.Text11);
    m.Lebulition = boxNumber(boxes.Text12);
    m.masseMolaire = boxNumber(boxes.TextMolarMass);
}

bool lireMateriau(MaterialsRecordSet& set, const std::string& name) {
    set.filter(name);
    while (!set.atEnd() && textOf(set.field("Nom")) != name)
        set.moveNext();
    if (set.atEnd()) {
        ui::MsgBox("The material \"" + name + "\" is not in the Data Base.",
                   ui::vbOKOnly | ui::vbExclamation);
        return false;
    }
    const MaterialRow& row = set.row();
    MateriauCourantRecord& m = MateriauCourant;
    setNomMateriau(name);
    CpCalculé(row, m.Tinitiale, m.CpS, m.CpL);
    m.Rho = GetDoubleValue(row["Rho"]);
    m.LambdaS = LambdaCalculé(row, m.Tinitiale);
    m.Tfusion = GetDoubleValue(row["Tfusion"]);
    // The liquid's specific heat where the liquid exists, at the melting point or above: taken at a
    // solid initial temperature, the law would give the particle's liquid none.
    m.CpL = CpLiquide(row, std::max(m.Tinitiale, m.Tfusion));
    m.Lfusion = GetDoubleValue(row["Lfusion"]);
    m.LambdaL = GetDoubleValue(row["LambdaL"]);
    m.Tebulition = GetDoubleValue(row["Tebulition"]);
    m.Lebulition = GetDoubleValue(row["Lebulition"]);
    m.masseMolaire = GetDoubleValue(row["masseMolaire"]);
    m.LiquidValuesUnknown = false;
    return true;
}

std::string headerMaterialName(const EnteteMateriauxRecord& header) {
    const std::string& name = header.NomMateriau;
    const std::size_t end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

namespace {

// The row of the table whose name, cut or padded as a header stores it, is the header's; the row
// of exactly the header's name first, since a header keeps only 30 characters of a longer one.
std::optional<MaterialRow> rowOfHeader(const EnteteMateriauxRecord& header, const std::string& databasePath,
                                       std::string& name) {
    MaterialsRecordSet set;
    if (!set.open(databasePath)) return std::nullopt;
    const std::string exact = headerMaterialName(header);
    const std::string stored = fixedMaterialName(header.NomMateriau);
    std::optional<std::string> found;
    for (const std::string& candidate : set.names())
        if (candidate == exact || (!found && fixedMaterialName(candidate) == stored)) found = candidate;
    if (!found || found->find_first_not_of(' ') == std::string::npos) return std::nullopt;
    set.filter(*found);
    while (!set.atEnd() && textOf(set.field("Nom")) != *found)
        set.moveNext();
    if (set.atEnd()) return std::nullopt;
    name = *found;
    return set.row();
}

// Whether `m` is the material the header was written from: its name and its values, the initial
// temperature aside (a start, not a property of the material).
bool isHeaderMaterial(const MateriauCourantRecord& m, const EnteteMateriauxRecord& e) {
    return fixedMaterialName(m.NomMateriau) == fixedMaterialName(e.NomMateriau) && m.Rho == e.Rho &&
           m.CpS == e.CpS && m.Tfusion == e.Tfusion && m.Lfusion == e.Lfusion &&
           m.Lebulition == e.Lebulition && m.LambdaS == e.LambdaS;
}

} // namespace

HeaderMaterial materialOfHeader(const EnteteMateriauxRecord& e, const MateriauCourantRecord& current,
                                const std::string& databasePath) {
    HeaderMaterial h{current, true};
    MateriauCourantRecord& m = h.materiau;
    const bool same = isHeaderMaterial(current, e) && !current.LiquidValuesUnknown;
    m.NomMateriau = e.NomMateriau;
    takeHeaderValues(e, m);
    std::string name;
    if (const std::optional<MaterialRow> row = rowOfHeader(e, databasePath, name)) {
        m.NomMateriauTexte = name;
        m.CpL = CpLiquide(*row, std::max(e.Tinitiale, e.Tfusion));
        m.LambdaL = GetDoubleValue((*row)["LambdaL"]);
        m.Tebulition = GetDoubleValue((*row)["Tebulition"]);
        m.masseMolaire = GetDoubleValue((*row)["masseMolaire"]);
        m.LiquidValuesUnknown = false;
    } else if (!same) {
        m.NomMateriauTexte = headerMaterialName(e);
        m.CpL = m.LambdaL = m.Tebulition = m.masseMolaire = 0.0;
        m.LiquidValuesUnknown = true;
        h.known = false;
    }
    return h;
}

} // namespace materials
