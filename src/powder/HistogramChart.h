#pragma once
// What the powder tool's histogram chart shows, worked out from the powder description: the axis
// ranges rounded out to whole graduations, their ticks, titles and label formats, the classes and
// the bars in percent of the particles. Diameter mode draws the 0.5-µm classes of the histogram;
// velocity mode counts the injector velocities into about 40 classes of a 1-2-5 width.

#include "powder/DescriptionPoudre.h"

#include <string>
#include <vector>

namespace powder {

// One class of the chart: its edges along the horizontal axis and its number of particles.
struct HistogramClass {
    double lower = 0;
    double upper = 0;
    double count = 0;
};

// One bar: a class holding particles, from 0 up to `percent`.
struct HistogramBar {
    double lower = 0;
    double upper = 0;
    double percent = 0;
};

struct HistogramChart {
    bool ModeGraphe = false; // velocities (true) or diameters (false)
    // Axis ranges after rounding out to whole graduations: µm or m/s across, percent up.
    double GrapheXMin = 0, GrapheXMax = 0, GrapheYMin = 0, GrapheYMax = 0;
    double LargeurGraphe = 0, HauteurGraphe = 0;
    // Minor tick step, minor steps between labelled ticks, first labelled tick's offset.
    double GraduationX = 0, FacteurX = 10, PremierX = 0;
    double GraduationY = 0, FacteurY = 10, PremierY = 0;
    std::string TitreX, TitreY, FormatX, FormatY;
    double CompteMaxVitesses = 0;        // largest velocity class count (velocity mode)
    std::vector<HistogramClass> classes; // every class, empty ones included, in ascending order
    double ClassesParticleCount = 0;     // the particles counted into the classes, 100 %
    std::vector<HistogramBar> bars;      // the classes holding particles
};

// Velocity classes: width the 1-2-5 step nearest to a fortieth of the velocities' span (1 m/s when
// they are all equal), from the width's multiple at or below the smallest velocity up to the
// class holding the largest. Velocities that are not finite are not counted.
std::vector<HistogramClass> velocityClasses(const DescriptionPoudreRecord& d = DescriptionPoudre);

// The chart of the description in its `ModeGraphe`.
HistogramChart histogramChart(const DescriptionPoudreRecord& d = DescriptionPoudre);

// The first class whose edges hold x, both compared in single precision so that a boundary reads
// the lower class; -1 when x lies outside every class.
int classUnderPointer(const std::vector<HistogramClass>& classes, double x);

} // namespace powder
