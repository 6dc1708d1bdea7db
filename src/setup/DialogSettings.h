#pragma once
// What the torch window's settings dialogs compute beyond copying a number into a record field:
// the nozzle dialog's one-per-cent steps and the chain that keeps the inner, injector and exit
// radii in order, whole numbers typed into 16-bit fields, and the solved slots and title that
// follow the turbulence model.

#include "jet/JetInputs.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace setup {

// The fourteen numbers of the nozzle dialog, in the order of its rows.
enum class NozzleField {
    HIN0,
    DecalageXInterne,
    XENDInterne,
    AInterne,
    BInterne,
    CInterne,
    RayonInjecteur,
    HEX0,
    DecalageXExterne,
    XENDExterne,
    AExterne,
    BExterne,
    CExterne,
    XLAST,
};

enum class Spin { Up, Down };

// The field of `g` that `field` names, metres.
double& nozzleValue(NozzleField field, jet::GeometrieTuyereRecord& g);

struct NozzleStep {
    std::vector<NozzleField> changed; // the fields the click wrote, in order (a chain writes several)
    bool redraw = false;              // the torch window's nozzle view must be drawn again
};

// One click on a field's arrow. Steps are one per cent of the value with its sign (so a zero
// stays zero and a negative value goes down towards zero); offsets, end abscissas and
// coefficients go up by at least 1 mm (0.001). A click on the inner starting radius carries
// on to the injector radius (up by at least 0.0001) and from there to the exit radius; going
// down, the injector radius stops at the inner radius and the exit radius at 1.01 times the
// injector radius, and the chain stops when the injector radius is already within 1 % of the
// inner radius. The end abscissas also end segment 2 of their boundary.
NozzleStep stepNozzle(NozzleField field, Spin direction, jet::GeometrieTuyereRecord& g = jet::GeometrieTuyere,
                      jet::FrontieresSegmentsRecord& segments = jet::FrontieresSegments);

// A whole-number setting typed into a box whose field is a 16-bit Integer: the text's leading
// number rounded to the nearest whole number, halves to the even one ("150.5" gives 150, "151.5"
// 152, letters 0). A number the field cannot hold is refused with a message naming the setting
// by its `label`, and the operation is abandoned (ui::OperationAbandoned): the field keeps its value.
std::int16_t typedWholeNumber(std::string_view text, std::string_view label);

// Choosing turbulence model `model` (1 to 5) in the turbulence dialog's list: ModeleTurbulence,
// the number of solved slots and the title of the second turbulence variable.
void chooseTurbulenceModel(std::int16_t model, jet::ConfigSolveurRecord& c = jet::ConfigSolveur);
// Opening the turbulence dialog, after its list has chosen the stored model: the model's own
// number of solved slots and title replace those of the choice.
void openTurbulenceModel(jet::ConfigSolveurRecord& c = jet::ConfigSolveur);

} // namespace setup
