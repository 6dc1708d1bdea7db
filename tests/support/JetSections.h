#pragma once
// Reading a computed jet back from its results cube: one station's section, its momentum flux
// and half-velocity radius, and a straight-line fit for the far-field laws.

#include "jet/SolverState.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace jetrig {

// One station of the results cube: points N + 1 .. 2N run from the axis to the outer boundary.
struct Section {
    const jet::ChampResultats& r;
    int i;
    int N() const { return r.NbPointsProfil() / 2; }
    double x() const { return r.CubeResultats(jet::kFunctionX, i, 1); }
    double radius(int J) const { return r.CubeResultats(jet::kFunctionY, i, N() + J); }
    double velocity(int J) const { return r.CubeResultats(jet::kFunctionAxialVelocity, i, N() + J); }
    double massFlux(int J) const { return r.CubeResultats(jet::kFunctionMassFlux, i, N() + J); } // rho U

    // Integral of rho U^2 over the cross-section, trapezoidal in the radius.
    double momentumFlux() const {
        double sum = 0.0;
        for (int J = 1; J < N(); ++J) {
            const double a = massFlux(J) * velocity(J) * radius(J);
            const double b = massFlux(J + 1) * velocity(J + 1) * radius(J + 1);
            sum += 0.5 * (a + b) * (radius(J + 1) - radius(J));
        }
        return 2.0 * std::numbers::pi * sum;
    }

    // Radius where the velocity first falls to half its centre-line value, from the axis out.
    double halfVelocityRadius() const {
        const double half = 0.5 * velocity(1);
        for (int J = 1; J < N(); ++J)
            if (velocity(J + 1) < half)
                return radius(J) +
                       (radius(J + 1) - radius(J)) * (velocity(J) - half) / (velocity(J) - velocity(J + 1));
        return NAN;
    }
};

// Least-squares line y = slope x + intercept, and the largest distance of a point from it
// relative to the point's value.
struct Line {
    double slope = 0.0, intercept = 0.0, worstRelativeResidual = 0.0;
};

inline Line fitLine(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        sx += x[k];
        sy += y[k];
        sxx += x[k] * x[k];
        sxy += x[k] * y[k];
    }
    Line line;
    line.slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    line.intercept = (sy - line.slope * sx) / n;
    for (std::size_t k = 0; k < x.size(); ++k)
        line.worstRelativeResidual = std::max(
            line.worstRelativeResidual, std::abs(line.slope * x[k] + line.intercept - y[k]) / std::abs(y[k]));
    return line;
}

} // namespace jetrig
