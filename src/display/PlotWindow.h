#pragma once
// The field plot's window in plot units (those of the abscissa and ordinate functions: metres for
// the axial and radial coordinates): the whole domain, the isotropic adjustment, the rounding of
// both axes with their graduations, and the scale that maps the window onto the drawing area
// with margins for the graduations, the titles and the banner.

#include "records/DisplayState.h"

#include <string>
#include <vector>

namespace display {

// The banner beside the plot, which the results window takes when it loads.
inline constexpr const char* kTexteBandeau = "O r v e l   T o r v a n e";

// A point in plot units.
struct PlotPoint {
    double x = 0, y = 0;
};

// The results window's comparisons: a when it wins strictly, otherwise b, so that equal arguments
// give b.
inline double min(double a, double b) {
    return a < b ? a : b;
}
inline double Max(double a, double b) {
    return a > b ? a : b;
}

// At load: a view reset asked for (RecadrerVue) makes the window the whole domain, isotropic, and
// clears the request; otherwise the window of the previous display stays.
void Initialise1(EtatTraceRecord& e = EtatTrace, const FieldValuesRecord& c = FieldValues);
// The window becomes the whole domain; a function constant over the field gets a range of 10 from
// its value. Then IsoAniso.
void Initialise(EtatTraceRecord& e = EtatTrace, const FieldValuesRecord& c = FieldValues);
// Measures the window and, when Isotrope is set and the extents differ by more than 1 %, widens
// the smaller extent about its centre to the larger. A window without extent is only measured.
void IsoAniso(EtatTraceRecord& e = EtatTrace);

// A window with no width or no height cannot be drawn; the redraw resets it to the whole domain.
bool isDegenerateWindow(const EtatTraceRecord& e = EtatTrace);
// When RecalculerEchelles is set, both axes are rounded outwards to graduated ranges and the
// window is measured again; the flag is cleared in every case.
void roundAxes(EtatTraceRecord& e = EtatTrace);

// The user scale of the drawing area: the window from 12 % to 92 % of its width and from 8 % to
// 88 % of its height, ordinates upwards; single precision, as the drawing area keeps it.
struct PlotScale {
    float left = 0, top = 0, width = 0, height = 0;
};
PlotScale plotScale(const EtatTraceRecord& e = EtatTrace);
inline bool operator==(const PlotScale& a, const PlotScale& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// The view of the next full redraw, settled before anything is drawn: a window without extent
// reset to the whole domain (as Full Window / Anisotropic), then roundAxes. Its plot scale.
// Settling a settled view again changes nothing, so the window may place what lies over the plot
// (the legend) for that view before the redraw draws it.
PlotScale settleView(EtatTraceRecord& e = EtatTrace, const FieldValuesRecord& c = FieldValues);

// A box of the drawing area in pixels from its upper left corner.
struct PixelBox {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// The colour legend's size, pixels: the size it takes where there is room, and the least size that
// shows each of its labels whole (a line of their text high, and legendLeastWidth wide).
struct LegendSize {
    double width = 0, height = 0;
    double leastWidth = 0, leastHeight = 0;
};

// The colour legend's place on a drawing area of `areaWidth` by `areaHeight` pixels where the
// plot scale of `e` puts the window: it never covers the field (the box of its X and Y functions'
// ranges, as far as the window shows it). It lies in the widest of the free bands, right of the
// field, above it, below it or left of it within the window, in that order of preference; at
// most its size, smaller where its band is, never below its least size, and `margin` pixels off
// the field and the window's frame. The band right of the window (the area's right margin) is
// free but for `keepClear` (the banner printed there), which the legend keeps `margin` pixels off
// too: a band it crosses offers its parts above, below, left and right of it instead. A band
// that cannot hold the least size is not taken. When none can, a band a line high is widened
// leftwards to the least width, over the window's frame or a margin but neither the field nor
// `keepClear`; when none of them can be either, the legend keeps its least size at the top of the
// right margin, moved left as far as it must to stay within the area, over what lies there: a
// legend covers part of the field rather than cut its numbers.
PixelBox legendPlace(double areaWidth, double areaHeight, const LegendSize& size, double margin,
                     const EtatTraceRecord& e = EtatTrace, const FieldValuesRecord& c = FieldValues,
                     const PixelBox& keepClear = {});

// The graduation marks of one axis from `lower` to `upper`, by repeated addition: minor marks
// every `step` up to the upper end, major (labelled) marks every factor × step from lower +
// `origin`, the last one kept when the addition lands within extent / 100000 above the end.
struct AxisGraduations {
    std::vector<double> minor, major;
};
AxisGraduations axisGraduations(double lower, double upper, double step, double factor, double origin,
                                double extent);
// The label of a major mark: a value within 1e-10 of zero reads as 0, without sign or exponent.
std::string graduationLabel(double value, const std::string& pattern);

} // namespace display
