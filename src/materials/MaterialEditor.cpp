#include "materials/MaterialEditor.h"

#include "materials/CaseFolding.h"
#include "materials/MaterialRules.h"
#include "materials/MaterialsRecordSet.h"
#include "ui/Services.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace materials {

namespace {

std::string quotedName(const std::string& name) {
    return "\"" + name + "\"";
}

// Names that differ only by the white space at their end cannot be told apart in any list or
// caption (nor, for blanks, in a file, which pads the name with them), so they are one name.
bool sameName(std::string_view a, std::string_view b) {
    return withoutTrailingWhiteSpace(a) == withoutTrailingWhiteSpace(b);
}

// The columns every write stores from the boxes, in the order they are written.
ColumnValues constantProperties(const MaterialBoxes& b) {
    return {{"Rho", b.Text3},
            {"Tfusion", b.Text6},
            {"Lfusion", b.Text7},
            {"LambdaL", b.Text10},
            {"Tebulition", b.Text11},
            {"Lebulition", b.Text12},
            {"masseMolaire", b.TextMolarMass}};
}

// The constant laws of the boxes: specific heats and solid conductivity with their codes.
ColumnValues constantLaws(const MaterialBoxes& b) {
    return {{"CpSa1", b.Text4},
            {"CpLa1", b.Text8},
            {"Ref Cp", std::string(kConstantSpecificHeats)},
            {"lambda", b.Text9},
            {"Reflambda", std::string(kConstantConductivity)}};
}

ColumnValues joined(ColumnValues first, const ColumnValues& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Runs a change of the table; a refusal is said and abandons the operation.
template <class Change> void write(MaterialsRecordSet& set, Change&& change) {
    try {
        change();
    } catch (const DatabaseError& e) {
        ui::MsgBox("The materials data base \"" + set.path() + "\" could not be changed: " + e.what() +
                       ".\nNothing was written.",
                   ui::vbOKOnly | ui::vbCritical, kMaterialsDatabaseTitle);
        throw ui::OperationAbandoned(e.what());
    }
}

std::int64_t numero(const MaterialsRecordSet& set) {
    return static_cast<std::int64_t>(GetDoubleValue(set.field("Numéro")));
}

// Whether the boxes give a material a flight can use; when not, that is said and nothing is stored.
bool storable(const MaterialBoxes& boxes) {
    const auto refusal = flightRefusal(materialOfBoxes(boxes, MateriauCourant));
    if (refusal)
        ui::MsgBox("The material \"" + boxes.Text1 + "\" is not stored: " + *refusal + ".",
                   ui::vbOKOnly | ui::vbExclamation);
    return !refusal;
}

} // namespace

bool NomMateriauValide(std::string& name) {
    // White space alone shows as no name at all.
    while (withoutTrailingWhiteSpace(name).empty()) {
        name = ui::InputBox("Enter Material Name (different of " + quotedName(name) + ") :");
        setNomMateriau(name);
        if (name.empty() && ui::MsgBox("The material name is empty.\nSave with other name ?\n",
                                       ui::vbYesNo | ui::vbQuestion) == ui::vbNo)
            return false;
    }
    return true;
}

bool NomMateriauExisteDansBase(MaterialsRecordSet& set, const std::string& name, int& count) {
    set.filter(name);
    count = set.recordCount();
    for (; !set.atEnd(); set.moveNext())
        if (textOf(set.field("Nom")) == name) return true;
    const std::vector<std::string> names = set.names();
    return std::any_of(names.begin(), names.end(),
                       [&name](const std::string& other) { return sameName(other, name); });
}

bool confirmModification(MaterialsRecordSet& set, const std::string& listText) {
    set.filter(listText);
    if (set.absolutePosition() == -1) return false;
    // Of names that differ in case only, the one written as in the list is the one modified.
    while (!set.atEnd() && textOf(set.field("Nom")) != listText)
        set.moveNext();
    if (set.atEnd()) set.moveFirst();
    return ui::MsgBox("Modify the material " + quotedName(listText) + " ?",
                      ui::vbYesNo | ui::vbExclamation) == ui::vbYes;
}

EditOutcome VraiAjouteMatDansBase(MaterialsRecordSet& set, MaterialBoxes& boxes) {
    EditOutcome outcome;
    if (!storable(boxes)) return outcome;
    for (;;) {
        if (!NomMateriauValide(boxes.Text1)) return outcome;
        if (!NomMateriauExisteDansBase(set, boxes.Text1, outcome.count)) break;
        if (ui::MsgBox("This material (" + boxes.Text1 + ") exist.\nSave with other name ?\n",
                       ui::vbYesNo | ui::vbQuestion) == ui::vbNo) {
            outcome.clearList = true;
            return outcome;
        }
        boxes.Text1 = ui::InputBox("Enter Material Name (different of " + quotedName(boxes.Text1) + ") :");
        setNomMateriau(boxes.Text1);
    }
    set.removeFilter();
    set.sort(SortOrder::Numero);
    set.moveLast();
    const std::int64_t last = set.atEnd() ? 0 : numero(set);
    // Every new row gets the constant laws, also one numbered among the delivered rows, which would
    // otherwise read back with no specific heat and no conductivity.
    const ColumnValues row = joined(joined({{"Numéro", last + 1}, {"Nom", boxes.Text1}}, constantLaws(boxes)),
                                    constantProperties(boxes));
    write(set, [&] { set.addRow(row); });
    set.sort(SortOrder::Nom);
    outcome.written = true;
    return outcome;
}

EditOutcome VraiModifieMatDansBase(MaterialsRecordSet& set, MaterialBoxes& boxes) {
    EditOutcome outcome;
    const std::int64_t id = set.rowId();
    const std::int64_t n = numero(set);
    const std::string oldName = textOf(set.field("Nom"));
    if (!storable(boxes)) return outcome;
    for (;;) {
        if (!NomMateriauValide(boxes.Text1)) return outcome;
        // The row's own name, with blanks after it or not, is the row's name as it stands.
        if (sameName(boxes.Text1, oldName)) {
            if (boxes.Text1 != oldName) {
                boxes.Text1 = oldName;
                setNomMateriau(oldName);
            }
            break;
        }
        if (!NomMateriauExisteDansBase(set, boxes.Text1, outcome.count)) {
            set.removeFilter();
            set.sort(SortOrder::Numero);
            set.moveToRowId(id);
            const ColumnValues row =
                joined(joined({{"Nom", boxes.Text1}}, constantLaws(boxes)), constantProperties(boxes));
            write(set, [&] { set.updateCurrent(row); });
            outcome.written = true;
            return outcome;
        }
        boxes.Text1 = ui::InputBox("This material name exist, please enter an other name (different of " +
                                   quotedName(boxes.Text1) + ") :");
        setNomMateriau(boxes.Text1);
    }
    // A name check may have moved the set on: the row being modified is found again.
    if (!set.moveToRowId(id)) {
        set.removeFilter();
        set.moveToRowId(id);
    }
    // A delivered row keeps its laws: the boxes hold their values at the initial temperature, not
    // the coefficients the laws are made of.
    const ColumnValues row = n > kLastDeliveredNumero ? joined(constantLaws(boxes), constantProperties(boxes))
                                                      : constantProperties(boxes);
    write(set, [&] { set.updateCurrent(row); });
    outcome.written = true;
    return outcome;
}

KillOutcome deleteMaterial(MaterialsRecordSet& set, const std::string& listText, int selected) {
    KillOutcome outcome;
    set.filter(listText);
    if (set.absolutePosition() == -1) return outcome;
    if (ui::MsgBox("Kill the material " + quotedName(listText) + " ?", ui::vbYesNo | ui::vbExclamation) !=
        ui::vbYes)
        return outcome;
    write(set, [&] { set.deleteNamed(listText); });
    outcome.killed = true;
    set.removeFilter();
    set.sort(SortOrder::Nom);
    if (set.recordCount() == 0) return outcome;
    set.setAbsolutePosition(std::clamp(selected, 1, set.recordCount()));
    outcome.nextName = textOf(set.field("Nom"));
    return outcome;
}

} // namespace materials
