#pragma once
// Editing the materials table from the material window: adding the material of the boxes as a
// new row, storing the boxes into the row being modified, killing a row, and the name checks they
// share. Questions and messages go through ui::Services; a change the file refuses is said, the
// table stays as it was, and the operation is abandoned (ui::OperationAbandoned).

#include "materials/CurrentMaterial.h"

#include <cstdint>
#include <string>

namespace materials {

class MaterialsRecordSet;

// Records numbered up to this one are the delivered materials, whose laws the editor leaves alone
// when it stores them under their own name.
inline constexpr std::int64_t kLastDeliveredNumero = 76;

// What an add or a modify leaves for the material list.
struct EditOutcome {
    bool written = false;
    bool clearList = false; // an add given up on an existing name
    int count = 0;          // rows named like the name box without regard to case, at the last check
};

// Makes sure `name` holds a character other than a blank or other white space, asking for one
// until it does; each answer also becomes the current material's name. False when the user gives up.
bool NomMateriauValide(std::string& name);

// Whether a row is named exactly `name`, white space at the end aside (blanks, tabs, no-break
// spaces: no list tells such names apart); `count` receives the number of rows named `name` without
// regard to case. The filter is left on `name`.
bool NomMateriauExisteDansBase(MaterialsRecordSet& set, const std::string& name, int& count);

// The modify command's question: true when a row answers to `listText` without regard to case
// and the user answers Yes. The row a modify then stores into is the current one: the row named
// exactly `listText`, or else the first that answers to it.
bool confirmModification(MaterialsRecordSet& set, const std::string& listText);

// Add and modify store only a material a flight can use (flightRefusal): one the boxes leave
// without it is said, and nothing is written.

// The boxes written as a new row numbered after the largest record number, with the constant law
// codes; boxes.Text1 ends as the name the checks settled on.
EditOutcome VraiAjouteMatDansBase(MaterialsRecordSet& set, MaterialBoxes& boxes);

// The boxes written into the current row. Under its own name a delivered row keeps its law columns
// and the others get the constant laws of the boxes; a new name, which must be free, is written
// with the constant laws. boxes.Text1 ends as the name the checks settled on.
EditOutcome VraiModifieMatDansBase(MaterialsRecordSet& set, MaterialBoxes& boxes);

// What a kill leaves for the material list.
struct KillOutcome {
    bool killed = false;
    // The row now standing at the killed one's place in the name order; empty when none is left.
    std::string nextName;
};

// The kill command: when a row answers to `listText` without regard to case and the user answers
// Yes, deletes the rows named exactly `listText`, then takes the row at `selected` (the list
// entry that was selected, from 1; the first row when none was, the last when the list has
// become shorter).
KillOutcome deleteMaterial(MaterialsRecordSet& set, const std::string& listText, int selected);

} // namespace materials
