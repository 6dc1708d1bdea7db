/*
 * Handles the torch dialog's nozzle spin controls, its typed whole numbers and its turbulence
 * model choice. stepNozzle moves one geometry field by about one per cent and carries the change
 * on to the radii that depend on it. A change to HIN0 drags the injector radius, and the injector
 * radius drags the exit radius. The returned step lists the changed fields, inner before outer,
 * and says whether the caller must redraw. The turbulence functions set the solver's variable
 * count and the second turbulence slot's title.
 */
#include "setup/DialogSettings.h"

#include "jet/SolverState.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <limits>
#include <string>

namespace setup {

// The jet inputs the torch set-up reads and sets.
using jet::ConfigSolveurRecord;
using jet::FrontieresSegmentsRecord;
using jet::GeometrieTuyereRecord;

namespace {

double onePerCentUp(double x) {
    return x + x / 100.0;
}

double onePerCentDown(double x) {
    return x - x / 100.0;
}

// Up by one per cent, or by `floor` when that is more.
double upAtLeast(double x, double floor) {
    return x + std::max(x / 100.0, floor);
}

void exitRadius(Spin direction, GeometrieTuyereRecord& g, NozzleStep& step) {
    // Down keeps the exit radius at least 1.01 times the injector's. For example, HEX0 0.005 with
    // injector 0.004 goes to 0.00495, above its floor of 0.00404.
    g.HEX0 = direction == Spin::Up ? onePerCentUp(g.HEX0)
                                   : std::max(onePerCentDown(g.HEX0), 1.01 * g.RayonInjecteur);
    step.changed.push_back(NozzleField::HEX0);
    step.redraw = true;
}

void injectorRadius(Spin direction, GeometrieTuyereRecord& g, NozzleStep& step) {
    if (direction == Spin::Up) {
        // Up adds at least 0.0001, so a radius of 0.002 gains 0.0001 rather than 0.00002.
        g.RayonInjecteur = upAtLeast(g.RayonInjecteur, 0.0001);
    } else {
        // Down only acts while the radius exceeds 1.01 times HIN0. Otherwise nothing more changes,
        // the exit radius is untouched and no redraw is set.
        if (!(1.01 * g.HIN0 < g.RayonInjecteur)) return;
        g.RayonInjecteur = std::max(onePerCentDown(g.RayonInjecteur), g.HIN0);
    }
    step.changed.push_back(NozzleField::RayonInjecteur);
    // The exit radius then moves in the same direction, and its floor is rechecked against the new
    // injector radius.
    exitRadius(direction, g, step);
}

} // namespace

// Reaches the field through a member-pointer table indexed by the enum's value, so the table must
// keep NozzleField's order.
double& nozzleValue(NozzleField field, GeometrieTuyereRecord& g) {
    using G = GeometrieTuyereRecord;
    // In the order of NozzleField.
    static constexpr double G::*kFields[] = {
        &G::HIN0,
        &G::DecalageXInterne,
        &G::XENDInterne,
        &G::AInterne,
        &G::BInterne,
        &G::CInterne,
        &G::RayonInjecteur,
        &G::HEX0,
        &G::DecalageXExterne,
        &G::XENDExterne,
        &G::AExterne,
        &G::BExterne,
        &G::CExterne,
        &G::XLAST,
    };
    return g.*kFields[static_cast<int>(field)];
}

NozzleStep stepNozzle(NozzleField field, Spin direction, GeometrieTuyereRecord& g,
                      FrontieresSegmentsRecord& segments) {
    NozzleStep step;
    // The three radius cases return early because the helpers record their own changes and set the
    // redraw.
    switch (field) {
    case NozzleField::HIN0:
        g.HIN0 = direction == Spin::Up ? onePerCentUp(g.HIN0) : onePerCentDown(g.HIN0);
        step.changed.push_back(field);
        injectorRadius(direction, g, step);
        return step;
    case NozzleField::RayonInjecteur:
        injectorRadius(direction, g, step);
        return step;
    case NozzleField::HEX0:
        exitRadius(direction, g, step);
        return step;
    case NozzleField::XLAST:
        g.XLAST = direction == Spin::Up ? onePerCentUp(g.XLAST) : onePerCentDown(g.XLAST);
        break;
    default: {
        double& x = nozzleValue(field, g);
        // A field at 0 still grows to 0.001 on Up, while Down leaves 0 at 0 and moves a negative
        // value toward zero.
        x = direction == Spin::Up ? upAtLeast(x, 0.001) : onePerCentDown(x);
        break;
    }
    }
    // The second segment abscissa is kept equal to the wall's edited end.
    if (field == NozzleField::XENDInterne) segments.AbscisseSegmentI[2] = g.XENDInterne;
    if (field == NozzleField::XENDExterne) segments.AbscisseSegmentE[2] = g.XENDExterne;
    step.changed.push_back(field);
    step.redraw = true;
    return step;
}

// Abandons with the label and the typed value when the rounded number falls outside the int16
// range.
std::int16_t typedWholeNumber(std::string_view text, std::string_view label) {
    const double typed = ui::Val(text);
    const double whole = ui::roundHalfEven(typed);
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    // The negated test also refuses NaN, which fails both comparisons.
    if (!(whole >= lowest && whole <= highest))
        ui::abandonOperation(std::string(label) + " must be between -32768 and 32767 (" + ui::CStr(typed) +
                             " was typed).");
    return static_cast<std::int16_t>(whole);
}

// A model outside 1..5 is stored, but the variable count and the title stay as they were.
void chooseTurbulenceModel(std::int16_t model, ConfigSolveurRecord& c) {
    c.ModeleTurbulence = model;
    std::string& titre = c.TitreVariable[jet::NumerosVariables::SlotTurbulence2];
    switch (model) {
    case 1:
    case 2:
        c.NbVariables = 7;
        titre = "- J2 -";
        break;
    case 3:
        c.NbVariables = 5;
        titre = "- J2 -";
        break;
    case 4:
        c.NbVariables = 6;
        titre = "DISSIPATION RATE/(DENSITY*ENERGY)";
        break;
    case 5:
        c.NbVariables = 6;
        titre = "DISSIPATION RATE/DENSITY";
        break;
    }
}

// For models below 4 the title becomes one space. The count is 4 for models 1 and 2 and 6
// otherwise, so model 3 gets 6 here, where choosing it gives 5. Models above 5 keep their title.
void openTurbulenceModel(ConfigSolveurRecord& c) {
    const std::int16_t model = c.ModeleTurbulence;
    std::string& titre = c.TitreVariable[jet::NumerosVariables::SlotTurbulence2];
    if (model == 4)
        titre = "DISSIPATION RATE/(DENSITY*ENERGY)";
    else if (model == 5)
        titre = "DISSIPATION RATE/DENSITY";
    else if (model < 4)
        titre.assign(1, ' ');
    c.NbVariables = model == 1 || model == 2 ? 4 : 6;
}

} // namespace setup
