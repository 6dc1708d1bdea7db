#pragma once
// What the coating view draws and reads out, worked out apart from the drawing: the plot frame of
// the statistic curves, the group under the mouse and the texts and picture of its read-out.
// Qt-free, so that its tests need no window.

#include "coating/RelireDepot.h"
#include "display/PlotFrame.h"

#include <optional>
#include <string>

namespace coating {

// Fills the plot frame for the curves of VariableY against VariableX from the current groups:
// bounds (a constant range widened by 10), graduations, titles, tick formats and caption. The two
// column titles are stored back trimmed, as the axis titles show them.
void cadreStatDepot(RelireDepotRecord& etat = RelireDepot,
                    display::CadreGrapheRecord& cadre = display::CadreGraphe);

// The view's user scale for the frame `c`: 0.15 of the x range left of the frame and 0.25 right of
// it (room for the statistics frames), 0.1 of the y range above and 0.15 below, y growing upwards.
// Nothing when a window could not take it (as display::frameScale).
std::optional<display::WindowScale>
echelleVueDepot(const display::CadreGrapheRecord& c = display::CadreGraphe);

// The first group whose x extent holds `x` (bounds inclusive, so a shared bound belongs to the lower
// group); 0 when none does.
int groupUnderCursor(double x, const RelireDepotRecord& etat = RelireDepot);

// "mean=1.23E+02": a label of the statistics frames and of the read-out ("min: ", "max: ", "Mean:").
std::string statisticText(const std::string& prefix, double value);

// The particle count of a group as the read-out shows it: "N=  12".
std::string countText(int count);

// The columns held in percent of the powder mass, whose read-out adds the group's share and the
// total.
bool isMassColumn(int column);

// "YSum: 3%/12%": the share of group `group` in the y column, then the share of all groups.
std::string ySumText(int group, const RelireDepotRecord& etat = RelireDepot);

// How a particle meets the substrate, by its Sommerfeld number: below 3 it rebounds, from 57 on it
// splashes, in between it is deposited.
enum class RegimeImpact { Rebond, Depot, Splashing };
RegimeImpact regimeImpact(double Sommerfeld);

} // namespace coating
