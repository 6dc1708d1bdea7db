#pragma once
// Moving a material between the materials table, the current material MateriauCourant and the
// texts of the material window's boxes.

#include "records/MateriauCourant.h"

#include <string>

namespace materials {

class MaterialsRecordSet;

// The texts of the material window's boxes, by box.
struct MaterialBoxes {
    std::string Text1;         // name
    std::string Text2;         // particle diameter, µm
    std::string Text3;         // density, kg/m3
    std::string Text4;         // solid specific heat, J/(kg K)
    std::string Text5;         // initial temperature, K
    std::string Text6;         // melting point, K
    std::string Text7;         // latent heat of melting, J/kg
    std::string Text8;         // liquid specific heat, J/(kg K)
    std::string Text9;         // solid conductivity, W/(m K)
    std::string Text10;        // liquid conductivity, W/(m K)
    std::string Text11;        // boiling point, K
    std::string Text12;        // latent heat of boiling, J/kg
    std::string TextMolarMass; // molar mass, g/mol
};

// The current material's name: the text as given, and cut or padded to 30 characters.
void setNomMateriau(const std::string& name);

// A value as its box shows it: shortest decimal form, a leading blank when not negative.
std::string numberForm(double value);
// A diameter in metres as the diameter box shows it, in micrometres: " 25.", " 12.346".
std::string diameterText(double metres);
// The number a box holds: its leading number, 0 when it begins with none.
double boxNumber(const std::string& text);
// The diameter the diameter box holds, m.
double diameterOf(const std::string& text);

// What each box shows of `material` (AfficheMateriau).
MaterialBoxes boxesOf(const MateriauCourantRecord& material);

// The boxes taken into the current material, and the diameter into the particle being shot
// (RecupereSaisie).
void RecupereSaisie(const MaterialBoxes& boxes);

// The row named `name` becomes the current material (Lire_Click): among the rows that the filter
// on `name` keeps (it stays in force), the one whose name is exactly `name`; its solid laws are
// taken at Tinitiale, its liquid specific heat at the melting point (or at Tinitiale when that is
// higher), its other values as they stand; Tinitiale and DiametreSaisi are kept. When no row
// has exactly this name, that is said and the current material is left as it was: false.
bool lireMateriau(MaterialsRecordSet& set, const std::string& name);

} // namespace materials
