#include "powder/HistogramChart.h"

#include "ui/AxisScale.h"

#include <algorithm>
#include <cmath>

namespace powder {

namespace {

// Velocity classes aimed at: enough to show the shape of a few hundred particles.
constexpr double kClassesVitesse = 40.0;

// A class width of 1, 2 or 5 times a power of ten: `multiple` × 10^`exponent`.
struct Step125 {
    double multiple = 1;
    int exponent = 0;

    // Edge i of the classes, i × the width: a power of ten below 1 divides, so that decimal edges
    // come out as the nearest Doubles (30 × .1 would give 3.0000000000000004).
    double edge(double i) const {
        return exponent >= 0 ? i * multiple * std::pow(10.0, exponent)
                             : i * multiple / std::pow(10.0, -exponent);
    }
    // The index of the edge at or below v.
    double index(double v) const {
        double i = std::floor(exponent >= 0 ? v / (multiple * std::pow(10.0, exponent))
                                            : v * std::pow(10.0, -exponent) / multiple);
        if (edge(i) > v)
            --i;
        else if (edge(i + 1) <= v)
            ++i;
        return i;
    }
};

// The step nearest to `target` (> 0), nearness taken as a ratio.
Step125 nearestStep125(double target) {
    const int decade = static_cast<int>(std::floor(std::log10(target)));
    Step125 best{1, decade};
    double bestDistance = std::abs(std::log(std::pow(10.0, decade) / target));
    for (double m : {2.0, 5.0, 10.0}) {
        const double distance = std::abs(std::log(m * std::pow(10.0, decade) / target));
        if (distance < bestDistance) {
            best = m == 10.0 ? Step125{1, decade + 1} : Step125{m, decade};
            bestDistance = distance;
        }
    }
    return best;
}

// A count held as a Double, as an index bound of an array of `size` elements: a count that is not
// above 0 (not a number included) gives 0, one beyond the array the array's size.
std::size_t countWithin(double count, std::size_t size) {
    if (!(count > 0)) return 0;
    return count >= static_cast<double>(size) ? size : static_cast<std::size_t>(count);
}

double percentOf(double count, double n) {
    return n > 0 ? count * 100.0 / n : 0.0;
}

std::vector<HistogramClass> diameterClasses(const DescriptionPoudreRecord& d) {
    std::vector<HistogramClass> classes;
    const std::size_t rows = countWithin(d.NbClasses, d.Classes.size());
    classes.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i)
        classes.push_back({d.Classes[i][0], d.Classes[i][1], d.Classes[i][2]});
    return classes;
}

} // namespace

std::vector<HistogramClass> velocityClasses(const DescriptionPoudreRecord& d) {
    const std::size_t n = countWithin(d.NbParticules, d.Vitesses.size());
    double finite = 0, vMin = 0, vMax = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = d.Vitesses[i];
        if (!std::isfinite(v)) continue;
        vMin = finite > 0 ? std::min(vMin, v) : v;
        vMax = finite > 0 ? std::max(vMax, v) : v;
        finite += 1;
    }
    if (finite == 0) return {};

    const double span = vMax - vMin;
    // Spans beyond the Double range cannot be graduated: one class holds everything.
    if (!std::isfinite(span)) return {{vMin, vMax, finite}};
    const Step125 width = span > 0 ? nearestStep125(span / kClassesVitesse) : Step125{1, 0};
    const double first = width.index(vMin);
    const double last = width.index(vMax);
    if (!std::isfinite(first) || !std::isfinite(last) || !(last - first < 1000))
        return {{vMin, vMax, finite}};
    const auto count = static_cast<std::size_t>(last - first) + 1;

    std::vector<HistogramClass> classes(count);
    for (std::size_t i = 0; i < count; ++i) {
        classes[i].lower = width.edge(first + static_cast<double>(i));
        classes[i].upper = width.edge(first + static_cast<double>(i + 1));
    }
    for (std::size_t i = 0; i < n; ++i) {
        const double v = d.Vitesses[i];
        if (!std::isfinite(v)) continue;
        classes[static_cast<std::size_t>(
                    std::clamp(width.index(v) - first, 0.0, static_cast<double>(count - 1)))]
            .count += 1;
    }
    return classes;
}

HistogramChart histogramChart(const DescriptionPoudreRecord& d) {
    HistogramChart g;
    g.ModeGraphe = d.ModeGraphe;
    g.classes = d.ModeGraphe ? velocityClasses(d) : diameterClasses(d);
    if (!g.classes.empty()) {
        g.GrapheXMin = g.classes.front().lower;
        g.GrapheXMax = g.classes.back().upper;
    } else if (!d.ModeGraphe) {
        g.GrapheXMin = g.GrapheXMax = d.TamisBas;
    }
    g.GrapheYMin = 0;
    if (d.ModeGraphe) {
        for (const HistogramClass& c : g.classes)
            g.CompteMaxVitesses = std::max(g.CompteMaxVitesses, c.count);
        g.GrapheYMax = percentOf(g.CompteMaxVitesses, d.NbParticules);
        g.TitreX = "Vitesses m/s";
        g.TitreY = "Répartition des vitesses en % de présence";
    } else {
        g.GrapheYMax = percentOf(d.CompteMax, d.ClassesParticleCount);
        g.TitreX = "Diamètres µ";
        g.TitreY = "Granulométrie en % de présence";
    }
    g.FormatY = "#0.##";
    g.FormatX = "#00";
    EchelleAxe(g.GrapheYMin, g.GrapheYMax, g.GraduationY, g.FacteurY, g.PremierY, 0);
    EchelleAxe(g.GrapheXMin, g.GrapheXMax, g.GraduationX, g.FacteurX, g.PremierX, 0);
    g.LargeurGraphe = g.GrapheXMax - g.GrapheXMin;
    g.HauteurGraphe = g.GrapheYMax - g.GrapheYMin;

    // The velocities are the current particles'; the diameter classes may be those of the powder
    // before a dispersion file, counted from its own particles.
    const double counted = d.ModeGraphe ? d.NbParticules : d.ClassesParticleCount;
    g.ClassesParticleCount = counted;
    for (const HistogramClass& c : g.classes) {
        const double p = percentOf(c.count, counted);
        if (p != 0) g.bars.push_back({c.lower, c.upper, p});
    }
    return g;
}

int classUnderPointer(const std::vector<HistogramClass>& classes, double x) {
    const auto fx = static_cast<float>(x);
    for (std::size_t j = 0; j < classes.size(); ++j)
        if (static_cast<float>(classes[j].lower) <= fx && fx <= static_cast<float>(classes[j].upper))
            return static_cast<int>(j);
    return -1;
}

} // namespace powder
