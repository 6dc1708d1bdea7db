#pragma once
// Moving a material between the materials table, the current material MateriauCourant and the
// texts of the material window's boxes.

#include "records/MateriauCourant.h"
#include "shell/EnteteMateriaux.h"

#include <optional>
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

// What a value box's text gives `member` of `m` when the box is left: its leading number, 0 for a
// box left blank (a value not known), or why the value stays as it was: a text that does not begin
// with a number, or a value no flight can use (valueRefusal).
struct BoxCommit {
    double value = 0.0;
    std::optional<std::string> refusal;
};
BoxCommit commitOfBox(const MateriauCourantRecord& m, double MateriauCourantRecord::*member,
                      const std::string& text);
// Why a box's text gives no number: "\"abc\" is not a number"; nothing for a blank text or one that
// begins with a number.
std::optional<std::string> notANumber(const std::string& text);
// Why a name cannot be the material's: a blank one, or one of other white space only, names nothing.
std::optional<std::string> nameRefusal(const std::string& name);

// The name of `m` to show: its whole name when the 30 characters the files keep are its own, else
// those 30 characters (a file's material) without their padding.
std::string shownMaterialName(const MateriauCourantRecord& m);

// What each box shows of `material` (AfficheMateriau).
MaterialBoxes boxesOf(const MateriauCourantRecord& material);

// The material the boxes give: `m` with the name, the diameter and every value of the boxes.
MateriauCourantRecord materialOfBoxes(const MaterialBoxes& boxes, MateriauCourantRecord m);

// The boxes taken into the current material, and the diameter into the particle being shot
// (RecupereSaisie). A box that shows its value as its commit wrote it gives the value the commit
// took, not the 15 digits it shows. The liquid values count as known: the user gave the material.
void RecupereSaisie(const MaterialBoxes& boxes);

// The row named `name` becomes the current material (Lire_Click): among the rows that the filter
// on `name` keeps (it stays in force), the one whose name is exactly `name`; its solid laws are
// taken at Tinitiale, its liquid specific heat at the melting point (or at Tinitiale when that is
// higher), its other values as they stand; Tinitiale and DiametreSaisi are kept. When no row
// has exactly this name, or the row holds a value no flight can use (unusableValue; values not
// known, 0, are taken), that is said and the current material is left as it was: false.
bool lireMateriau(MaterialsRecordSet& set, const std::string& name);

// The values of a material that a file header does not carry, as a sentence says them.
inline constexpr const char* kValuesNotInHeader =
    "its liquid specific heat, liquid conductivity, boiling point and molar mass";

// The material a powder or coating file header names, whole: `current` with the header's name and
// seven values, and the values a header does not carry (liquid specific heat, liquid conductivity,
// boiling point, molar mass) from the header material's row of the materials table at
// `databasePath`, the liquid specific heat taken as lireMateriau takes it. The row is found by the
// material's whole name when `current` is the header's material (its name and its values but the
// initial temperature the header's: the user gave it so), and otherwise by the 30 characters the
// header keeps: the row of exactly that name, or else the one row whose name begins with them. A
// row whose values no flight can use with the header's (unusableValue) counts as none; a value the
// header does not know (0) stays not known, for the particle to say it lacks it.
// Rows that share the 30 characters (the one named exactly so among them) name no material unless
// `current` is one of them. Without a row the values stay `current`'s when `current` is the header's
// material with its liquid known; otherwise `known` is false, `missing` says why after the
// material's name ("is not in the materials table") and the material says its liquid values are
// not known, and why (LiquidValuesUnknown, LiquidValuesMissing, 0).
// `boilingPoint`, when given, is the material's own as a file keeps it beside the header's values
// (a gun configuration file): it stands instead of the row's.
struct HeaderMaterial {
    MateriauCourantRecord materiau;
    bool known = false;
    std::string missing;
    bool nameShared = false; // not known because rows share the header's 30 characters
};
HeaderMaterial materialOfHeader(const EnteteMateriauxRecord& header, const MateriauCourantRecord& current,
                                const std::string& databasePath,
                                std::optional<double> boilingPoint = std::nullopt);

// Whether `current` is the material the header was written from, its liquid values known: the
// header's name (its 30 characters) and the values it carries, the initial temperature aside (a
// start, not a property of the material).
bool isCurrentHeaderMaterial(const EnteteMateriauxRecord& header, const MateriauCourantRecord& current);

// The header's name without its padding blanks.
std::string headerMaterialName(const EnteteMateriauxRecord& header);

// The first of the values a header carries, the initial temperature aside (a start, not a property
// of the material), in which `m` is not the header's material; nothing when `m` has them all.
std::optional<double MateriauCourantRecord::*> valueApartFromHeader(const MateriauCourantRecord& m,
                                                                    const EnteteMateriauxRecord& header);

} // namespace materials
