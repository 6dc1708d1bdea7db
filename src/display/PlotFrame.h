#pragma once
// The general plot frame: ranges, graduations and titles of a plot of curves against an axis, its
// window scale and its labels. It knows nothing of what the curves are: the particle's time plot and
// the coating view's statistic curves each fill it and draw it.

#include <optional>
#include <string>
#include <vector>

namespace display {

// The plot frame, overwritten by each drawing that uses it. Time plot: x is time (s), y function 1
// and y2 function 2, each in the quantity's recorded unit.
struct CadreGrapheRecord {
    double XMini = 0.0, XMaxi = 0.0;               // x axis bounds after graduation
    double YMini = 0.0, YMaxi = 0.0;               // y axis bounds after graduation
    double PasGradX = 0.0, PasGradY = 0.0;         // minor graduation steps
    double FacteurGradX = 0.0, FacteurGradY = 0.0; // a labelled graduation every so many minor steps
    double EtendueX = 0.0, EtendueY = 0.0;         // XMaxi - XMini, YMaxi - YMini
    double Y2Mini = 0.0, Y2Maxi = 0.0, PasGradY2 = 0.0, FacteurGradY2 = 0.0, EtendueY2 = 0.0;
    // Offset of the first labelled graduation from the axis minimum; 0 unless the scaling set it.
    double DecalageGradX = 0.0, DecalageGradY = 0.0, DecalageGradY2 = 0.0;
    double TempsPoint = 0.0, Y1Point = 0.0, Y2Point = 0.0; // the step being plotted (s, units of y, y2)
    std::string TitreAxeY, TitreAxeX, TitreAxeY2;
    std::string TitreGraphe;   // number format of the x labels
    std::string FormatGradY;   // number format of the y labels of the coating curves
    std::string LegendeGraphe; // printed above the frame
};

extern CadreGrapheRecord CadreGraphe;

// A window's user scale: left edge, top edge, width, height (negative: y grows upwards).
struct WindowScale {
    double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
};

// The scale that puts the frame [XMini, XMini + EtendueX] × [YMaxi - EtendueY, YMaxi] in a window
// with margins of 0.15 of the x range left and right, 0.1 of the y range above and 0.15 below.
// Nothing when a window could not take it: a zero or non-finite extent, or a value beyond single
// precision.
std::optional<WindowScale> frameScale(double XMini, double EtendueX, double YMaxi, double EtendueY);

// The graduations from `from` while not beyond `to`, `step` apart, each the previous plus `step`.
// None for a step that is not a positive finite number; at most kMaxGraduations.
inline constexpr std::size_t kMaxGraduations = 5000;
std::vector<double> graduations(double from, double to, double step);

// A graduation's label: value × factor in `format`, a value within 1e-10 of zero showing as 0.
std::string scaledGraduationLabel(double value, double factor, const std::string& format);
// The labels of an axis's graduations `values`, each as scaledGraduationLabel gives it, with decimals
// added to `format` where it would show two neighbours alike (a few millimetres in "##0").
std::vector<std::string> graduationLabels(const std::vector<double>& values, double factor,
                                          const std::string& format);

} // namespace display
