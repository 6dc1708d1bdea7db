#include "materials/CurrentMaterial.h"

#include "materials/MaterialLaws.h"
#include "materials/MaterialRules.h"
#include "materials/MaterialsRecordSet.h"
#include "records/ParticleState.h"
#include "shell/EnteteMateriaux.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <optional>
#include <vector>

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

MateriauCourantRecord materialOfBoxes(const MaterialBoxes& boxes, MateriauCourantRecord m) {
    m.NomMateriauTexte = boxes.Text1;
    m.NomMateriau = fixedMaterialName(boxes.Text1);
    m.LiquidValuesUnknown = false;
    m.DiametreSaisi = diameterOf(boxes.Text2);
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
    return m;
}

void RecupereSaisie(const MaterialBoxes& boxes) {
    MateriauCourant = materialOfBoxes(boxes, MateriauCourant);
    particles::EtatParticule.DiametreParticule = MateriauCourant.DiametreSaisi;
}

namespace {

// The liquid's specific heat where the liquid exists, at the melting point or above: taken at a
// solid initial temperature, the law would give the particle's liquid none.
double liquidSpecificHeat(const MaterialRow& row, double Tinitiale, double Tfusion) {
    return CpLiquide(row, std::max(Tinitiale, Tfusion));
}

} // namespace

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
    MateriauCourantRecord m = MateriauCourant;
    m.NomMateriauTexte = name;
    m.NomMateriau = fixedMaterialName(name);
    CpCalculé(row, m.Tinitiale, m.CpS, m.CpL);
    m.Rho = GetDoubleValue(row["Rho"]);
    m.LambdaS = LambdaCalculé(row, m.Tinitiale);
    m.Tfusion = GetDoubleValue(row["Tfusion"]);
    m.CpL = liquidSpecificHeat(row, m.Tinitiale, m.Tfusion);
    m.Lfusion = GetDoubleValue(row["Lfusion"]);
    m.LambdaL = GetDoubleValue(row["LambdaL"]);
    m.Tebulition = GetDoubleValue(row["Tebulition"]);
    m.Lebulition = GetDoubleValue(row["Lebulition"]);
    m.masseMolaire = GetDoubleValue(row["masseMolaire"]);
    m.LiquidValuesUnknown = false;
    // A value the window cannot mark as missing and a flight would misuse: the row is refused as a
    // missing one is. Values not known (0) are shown for the user to give.
    if (const auto refusal = unusableValue(m)) {
        ui::MsgBox("The material \"" + name + "\" of the Data Base is not read: " + *refusal + ".",
                   ui::vbOKOnly | ui::vbExclamation);
        return false;
    }
    MateriauCourant = m;
    return true;
}

std::string headerMaterialName(const EnteteMateriauxRecord& header) {
    const std::string& name = header.NomMateriau;
    const std::size_t end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

namespace {

// The row of the header's material, found by the material's whole name when `wholeName` holds it
// and by the header's name otherwise: the row of exactly that name, or else the one row whose
// name the header keeps the first 30 characters of. Without one, `missing` says why, after the
// material's name.
std::optional<MaterialRow> rowOfHeader(const EnteteMateriauxRecord& header, const std::string* wholeName,
                                       const std::string& databasePath, std::string& name,
                                       std::string& missing) {
    missing = "is not in the materials table";
    MaterialsRecordSet set;
    if (!set.open(databasePath)) return std::nullopt;
    const std::vector<std::string> names = set.names();
    const auto named = [&names](const std::string& n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    std::optional<std::string> found;
    if (wholeName) {
        if (named(*wholeName)) found = *wholeName;
    } else if (const std::string exact = headerMaterialName(header); named(exact)) {
        found = exact;
    } else {
        const std::string stored = fixedMaterialName(header.NomMateriau);
        int sharing = 0;
        for (const std::string& candidate : names)
            if (fixedMaterialName(candidate) == stored && ++sharing == 1) found = candidate;
        if (sharing > 1) {
            missing = "shares the first 30 characters of its name, all that a file keeps of it, with " +
                      std::to_string(sharing) + " materials of the materials table";
            return std::nullopt;
        }
    }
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
    HeaderMaterial h{current, true, {}};
    MateriauCourantRecord& m = h.materiau;
    const bool same = isHeaderMaterial(current, e) && !current.LiquidValuesUnknown;
    m.NomMateriau = e.NomMateriau;
    takeHeaderValues(e, m);
    // A header keeps 30 characters of the name; the current material, when it is the header's, has
    // it whole, which tells apart two materials that share those 30.
    const bool whole =
        same && fixedMaterialName(current.NomMateriauTexte) == fixedMaterialName(e.NomMateriau);
    std::string name;
    std::string missing;
    if (const std::optional<MaterialRow> row =
            rowOfHeader(e, whole ? &current.NomMateriauTexte : nullptr, databasePath, name, missing)) {
        MateriauCourantRecord withRow = m;
        withRow.NomMateriauTexte = name;
        withRow.CpL = liquidSpecificHeat(*row, e.Tinitiale, e.Tfusion);
        withRow.LambdaL = GetDoubleValue((*row)["LambdaL"]);
        withRow.Tebulition = GetDoubleValue((*row)["Tebulition"]);
        withRow.masseMolaire = GetDoubleValue((*row)["masseMolaire"]);
        withRow.LiquidValuesUnknown = false;
        // A row without a value the flight needs is no better than no row.
        const std::optional<std::string> refusal = flightRefusal(withRow);
        if (!refusal) {
            m = withRow;
            return h;
        }
        missing = "is in the materials table, but " + *refusal;
    }
    if (!same) {
        m.NomMateriauTexte = headerMaterialName(e);
        m.CpL = m.LambdaL = m.Tebulition = m.masseMolaire = 0.0;
        m.LiquidValuesUnknown = true;
        h.known = false;
        h.missing = missing;
    }
    return h;
}

} // namespace materials
