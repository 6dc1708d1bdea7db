#include "materials/CurrentMaterial.h"

#include "materials/CaseFolding.h"
#include "materials/MaterialLaws.h"
#include "materials/MaterialRules.h"
#include "materials/MaterialsRecordSet.h"
#include "records/ParticleState.h"
#include "shell/EnteteMateriaux.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace materials {

namespace {

constexpr double kMicrometresPerMetre = 1e6;

// A fixed-width name without its padding blanks.
std::string withoutPadding(const std::string& name) {
    const std::size_t end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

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

std::optional<std::string> notANumber(const std::string& text) {
    std::size_t used = 0;
    if (text.find_first_not_of(' ') == std::string::npos || ui::parseLeadingNumber(text, used))
        return std::nullopt;
    return "\"" + text + "\" is not a number";
}

BoxCommit commitOfBox(const MateriauCourantRecord& m, double MateriauCourantRecord::*member,
                      const std::string& text) {
    if (auto refusal = notANumber(text)) return {m.*member, std::move(refusal)};
    const double value = boxNumber(text);
    if (auto refusal = valueRefusal(m, member, value)) return {m.*member, std::move(refusal)};
    return {value, std::nullopt};
}

std::optional<std::string> nameRefusal(const std::string& name) {
    if (!withoutTrailingWhiteSpace(name).empty()) return std::nullopt;
    return std::string("a material's name must hold a character other than a blank");
}

std::string shownMaterialName(const MateriauCourantRecord& m) {
    if (fixedMaterialName(m.NomMateriauTexte) == fixedMaterialName(m.NomMateriau)) return m.NomMateriauTexte;
    return withoutPadding(m.NomMateriau);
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

namespace {

using M = MateriauCourantRecord;
using B = MaterialBoxes;

// Each value box with the member it holds, in the order the boxes are taken.
constexpr std::pair<std::string B::*, double M::*> kValueBoxes[] = {
    {&B::Text3, &M::Rho},
    {&B::Text4, &M::CpS},
    {&B::Text5, &M::Tinitiale},
    {&B::Text6, &M::Tfusion},
    {&B::Text7, &M::Lfusion},
    {&B::Text9, &M::LambdaS},
    {&B::Text8, &M::CpL},
    {&B::Text10, &M::LambdaL},
    {&B::Text11, &M::Tebulition},
    {&B::Text12, &M::Lebulition},
    {&B::TextMolarMass, &M::masseMolaire},
};

// `m` with the boxes' name and numbers; with `keepShown`, a box showing its member as a commit
// writes it keeps the member, whose digits beyond the 15 shown the box cannot give back.
MateriauCourantRecord takeBoxes(const MaterialBoxes& boxes, MateriauCourantRecord m, bool keepShown) {
    m.NomMateriauTexte = boxes.Text1;
    m.NomMateriau = fixedMaterialName(boxes.Text1);
    m.LiquidValuesUnknown = false;
    m.LiquidValuesMissing.clear();
    if (!(keepShown && boxes.Text2 == diameterText(m.DiametreSaisi)))
        m.DiametreSaisi = diameterOf(boxes.Text2);
    for (const auto& [text, member] : kValueBoxes)
        if (!(keepShown && boxes.*text == numberForm(m.*member))) m.*member = boxNumber(boxes.*text);
    return m;
}

} // namespace

MateriauCourantRecord materialOfBoxes(const MaterialBoxes& boxes, MateriauCourantRecord m) {
    return takeBoxes(boxes, std::move(m), false);
}

void RecupereSaisie(const MaterialBoxes& boxes) {
    MateriauCourant = takeBoxes(boxes, MateriauCourant, true);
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
    m.LiquidValuesMissing.clear();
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
    return withoutPadding(header.NomMateriau);
}

std::optional<double MateriauCourantRecord::*> valueApartFromHeader(const MateriauCourantRecord& m,
                                                                    const EnteteMateriauxRecord& header) {
    using M = MateriauCourantRecord;
    MateriauCourantRecord carried;
    takeHeaderValues(header, carried);
    // In the order of the material window's boxes.
    for (double M::*member : {&M::Rho, &M::CpS, &M::Tfusion, &M::Lfusion, &M::LambdaS, &M::Lebulition})
        if (m.*member != carried.*member) return member;
    return std::nullopt;
}

namespace {

// "A", "B" and "C".
std::string quotedList(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + ("\"" + names[i] + "\"");
    return list;
}

// The row of the header's material, found by the material's whole name when `wholeName` holds it
// and by the header's name otherwise: the row of exactly that name, or else the one row whose
// name the header keeps the first 30 characters of. Without one, `missing` says why, after the
// material's name, and `shared` whether it is because several rows share those 30.
std::optional<MaterialRow> rowOfHeader(const EnteteMateriauxRecord& header, const std::string* wholeName,
                                       const std::string& databasePath, std::string& name,
                                       std::string& missing, bool& shared) {
    missing = "is not in the materials table";
    shared = false;
    MaterialsRecordSet set;
    if (!set.open(databasePath)) return std::nullopt;
    const std::vector<std::string> names = set.names();
    const auto named = [&names](const std::string& n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    std::optional<std::string> found;
    if (wholeName) {
        if (named(*wholeName)) found = *wholeName;
    } else {
        // The row named exactly as the 30 characters is only one of the rows they may stand for.
        const std::string stored = fixedMaterialName(header.NomMateriau);
        std::vector<std::string> sharing;
        for (const std::string& candidate : names)
            if (fixedMaterialName(candidate) == stored) sharing.push_back(candidate);
        if (sharing.size() > 1) {
            missing = "shares the first 30 characters of its name, all that a file keeps of it, with " +
                      std::to_string(sharing.size()) + " materials of the materials table, " +
                      quotedList(sharing) + ", and which of them it is cannot be told";
            shared = true;
            return std::nullopt;
        }
        if (!sharing.empty()) found = sharing.front();
    }
    if (!found || found->find_first_not_of(' ') == std::string::npos) return std::nullopt;
    set.filter(*found);
    while (!set.atEnd() && textOf(set.field("Nom")) != *found)
        set.moveNext();
    if (set.atEnd()) return std::nullopt;
    name = *found;
    return set.row();
}

} // namespace

bool isCurrentHeaderMaterial(const EnteteMateriauxRecord& e, const MateriauCourantRecord& current) {
    return fixedMaterialName(current.NomMateriau) == fixedMaterialName(e.NomMateriau) &&
           !valueApartFromHeader(current, e) && !current.LiquidValuesUnknown;
}

HeaderMaterial materialOfHeader(const EnteteMateriauxRecord& e, const MateriauCourantRecord& current,
                                const std::string& databasePath, std::optional<double> boilingPoint) {
    HeaderMaterial h{current, true, {}};
    MateriauCourantRecord& m = h.materiau;
    const bool same = isCurrentHeaderMaterial(e, current);
    m.NomMateriau = e.NomMateriau;
    takeHeaderValues(e, m);
    // A header keeps 30 characters of the name; the current material, when it is the header's, has
    // it whole, which tells apart two materials that share those 30.
    const bool whole =
        same && fixedMaterialName(current.NomMateriauTexte) == fixedMaterialName(e.NomMateriau);
    std::string name;
    std::string missing;
    bool shared = false;
    if (const std::optional<MaterialRow> row = rowOfHeader(e, whole ? &current.NomMateriauTexte : nullptr,
                                                           databasePath, name, missing, shared)) {
        MateriauCourantRecord withRow = m;
        withRow.NomMateriauTexte = name;
        withRow.CpL = liquidSpecificHeat(*row, e.Tinitiale, e.Tfusion);
        withRow.LambdaL = GetDoubleValue((*row)["LambdaL"]);
        withRow.Tebulition = boilingPoint ? *boilingPoint : GetDoubleValue((*row)["Tebulition"]);
        withRow.masseMolaire = GetDoubleValue((*row)["masseMolaire"]);
        withRow.LiquidValuesUnknown = false;
        withRow.LiquidValuesMissing.clear();
        // A row whose values no flight can use with the header's is no better than no row. A value
        // the header does not know (0) is the header's own: the row stays, and the particle says
        // what it lacks.
        const std::optional<std::string> refusal = unusableValue(withRow);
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
        m.LiquidValuesMissing = missing;
        h.known = false;
        h.missing = missing;
        h.nameShared = shared;
    }
    return h;
}

} // namespace materials
