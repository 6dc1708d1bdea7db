#pragma once
// The balances of a computed round jet, station by station, integrated from its results cube
// alone: the mass flow, the flow of stagnation enthalpy (its chemical part included) in excess of
// the surroundings', and the impulse J + pA. What a flow must conserve, checked from outside the
// march. Free of the test framework, so that the benchmarks report the same figures.

#include "jet/ResultsCube.h"
#include "ui/Pi.h"

#include <cmath>
#include <vector>

namespace jetrig {

struct StationBalance {
    double x = 0.0;             // m
    double edge = 0.0;          // m, radius of the layer's outer edge
    double massFlow = 0.0;      // kg/s
    double enthalpyFlow = 0.0;  // W, of stagnation enthalpy above the surroundings' enthalpy
    double momentum = 0.0;      // N, J = integral of rho U^2 over the section
    double pressureForce = 0.0; // N, the layer's pressure times its section
    double impulse() const { return momentum + pressureForce; }
};

// Every stored station of an axisymmetric jet (cos alpha = 1, the axis as inner boundary), the
// trapezium rule over its nodes from the axis to the outer edge; `surroundings` is the stagnation
// enthalpy of the gas outside (J/kg), `pressures` the layer's pressure at each station (Pa, from
// station 1): the results show cross-stream pressures held within a tenth of the last station's.
inline std::vector<StationBalance> stationBalances(const jet::ChampResultats& r, double surroundings,
                                                   const std::vector<double>& pressures) {
    const auto& c = r.CubeResultats;
    const int N = r.NbPointsProfil() / 2;
    std::vector<StationBalance> out;
    for (int i = 1; i <= r.NbStations(); ++i) {
        StationBalance b;
        b.x = c(jet::kFunctionX, i, N + 1);
        b.edge = std::abs(c(jet::kFunctionY, i, 2 * N));
        // The march places its nodes by stream function: between two nodes it integrates
        // d(r^2 / 2) = dpsi / (rho U) by the trapezium rule. The stream function between them is
        // taken back the same way, and each flow integrated over it by the trapezium rule; the
        // outermost interval takes its inner node's mass flux (a wall's node carries none).
        const auto rhoU = [&](int k) {
            return c(jet::kFunctionDensity, i, k) * c(jet::kFunctionAxialVelocity, i, k);
        };
        std::vector<double> dpsi(static_cast<std::size_t>(2 * N + 1), 0.0);
        for (int k = N + 1; k < 2 * N; ++k) {
            const double r0 = std::abs(c(jet::kFunctionY, i, k)), r1 = std::abs(c(jet::kFunctionY, i, k + 1));
            const double d = r1 * r1 - r0 * r0;
            const double a = rhoU(k), b = rhoU(k + 1);
            dpsi[k] = k + 1 == 2 * N || !(a > 0.0 && b > 0.0) ? 0.5 * d * (k + 1 == 2 * N ? a : 0.5 * (a + b))
                                                              : d / (1.0 / a + 1.0 / b);
        }
        const auto integrate = [&](auto&& perUnitMass) {
            double s = 0.0;
            for (int k = N + 1; k < 2 * N; ++k)
                s += 0.5 * (perUnitMass(k) + perUnitMass(k + 1)) * dpsi[k];
            return 2.0 * ui::kPi * s;
        };
        b.massFlow = integrate([](int) { return 1.0; });
        b.enthalpyFlow = integrate([&](int k) { return c(jet::kFunctionEnthalpy, i, k) - surroundings; });
        b.momentum = integrate([&](int k) { return c(jet::kFunctionAxialVelocity, i, k); });
        b.pressureForce = pressures.at(static_cast<std::size_t>(i)) * ui::kPi * b.edge * b.edge;
        out.push_back(b);
    }
    return out;
}

} // namespace jetrig
