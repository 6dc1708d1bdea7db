#include "materials/CurrentMaterial.h"

#include "materials/MaterialLaws.h"
#include "materials/MaterialsRecordSet.h"
#include "records/ParticleState.h"
#include "shell/EnteteMateriaux.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>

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
    return true;
}

} // namespace materials
