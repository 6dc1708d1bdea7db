#pragma once
// The share of a step's starting rate that a quantity relaxing towards a steady value achieves over
// the step. Held over a step, a drag or a heat exchange with relaxation rate r changes the relative
// velocity or the temperature by rate × step × relaxedShare(r × step), exactly; the particle then
// moves by (starting velocity + acceleration × step × relaxedMoveShare(r × step, …)) × step.

#include <cmath>

namespace particles {

// (1 - e^-h) / h: 1 for a step short beside the relaxation time, 1/h for a long one.
inline double relaxedShare(double h) {
    if (h < 1e-8) return 1.0 - 0.5 * h;
    return -std::expm1(-h) / h;
}

// (e^-h - 1 + h) / h^2, from relaxedShare(h): 1/2 for a short step, 1/h for a long one. The series
// below 1e-3 avoids the cancellation of the closed form, within round-off.
inline double relaxedMoveShare(double h, double share) {
    if (h < 1e-3) return 0.5 - h / 6.0 + h * h / 24.0;
    return (1.0 - share) / h;
}

} // namespace particles
