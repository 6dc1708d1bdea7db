/*
 * Holds the shared plot frame and the arithmetic of its window and axes. frameScale refuses a
 * frame that single precision cannot carry, graduations lists tick values by repeated addition,
 * and the label functions print them.
 */
#include "display/PlotFrame.h"

#include "ui/Text.h"
#include "ui/TickLabels.h"

#include <cfloat>
#include <cmath>

namespace display {

CadreGrapheRecord CadreGraphe;

namespace {

bool representable(double v) {
    return std::isfinite(v) && std::fabs(v) <= FLT_MAX;
}

} // namespace

std::optional<WindowScale> frameScale(double XMini, double EtendueX, double YMaxi, double EtendueY) {
    // With XMini 0 and EtendueX 10: left is -1.5 and width is 13, so 1.5 is spare on each side. In
    // y, 0.1 of the range is kept above and, from -1.25, 0.15 below.
    const WindowScale e{XMini - 0.15 * EtendueX, YMaxi + 0.1 * EtendueY, 1.3 * EtendueX, -1.25 * EtendueY};
    for (double v : {e.left, e.top, e.width, e.height, XMini + EtendueX, YMaxi - EtendueY})
        if (!representable(v)) return std::nullopt;
    // A width or height that single precision cannot tell from zero cannot scale a window.
    if (std::fabs(e.width) < FLT_MIN || std::fabs(e.height) < FLT_MIN) return std::nullopt;
    return e;
}

std::vector<double> graduations(double from, double to, double step) {
    std::vector<double> g;
    // from > to gives an empty list; the cap stops a step too small to move x.
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(from) || !std::isfinite(to)) return g;
    for (double x = from; x <= to && g.size() < kMaxGraduations; x += step)
        g.push_back(x);
    return g;
}

std::string scaledGraduationLabel(double value, double factor, const std::string& format) {
    // The residue of repeated addition near zero prints as an exact 0.
    const double v = std::fabs(value) < 1e-10 ? 0.0 : value;
    return ui::Format(v * factor, format);
}

std::vector<std::string> graduationLabels(const std::vector<double>& values, double factor,
                                          const std::string& format) {
    std::vector<double> shown;
    for (double v : values)
        shown.push_back((std::fabs(v) < 1e-10 ? 0.0 : v) * factor);
    return ui::distinctLabels(shown, format);
}

} // namespace display
