#pragma once
// A synthetic results cube of a uniform gas at rest or moving axially, laid out as the solver lays
// its cube (the section from the outer boundary through the axis, held twice, to the other
// boundary), with gas tables of constant properties.

#include "jet/GasTables.h"
#include "jet/ResultsCube.h"
#include "jet/SolverState.h"

#include <cmath>
#include <vector>

namespace uniformcube {

// A gas of constant properties at every temperature.
struct Gas {
    double cp = 1005.0;          // J/(kg K)
    double density = 1.1763;     // kg/m3
    double viscosity = 1.8e-5;   // kg/(m s)
    double conductivity = 0.026; // W/(m K), also the integral-mean conductivity
};

struct Settings {
    int stations = 41; // stations 1..stations
    int nodes = 11;    // nodes per half section: points 1..2 nodes
    double x0 = 0.0;   // m, abscissa of station 1
    double dx = 0.01;  // m, station spacing
    double dy = 0.001; // m, node spacing
    Gas gas;
    double Ugaz = 0.0;   // m/s
    double Tgas = 300.0; // K
};

// Gas tables of that gas in every slot, on the standard temperature axis.
inline jet::TablesGazRecord gasTables(const Gas& g) {
    jet::TablesGazRecord tables;
    const int n = jet::kStandardTablePoints;
    tables.NbPointsTable = static_cast<std::int16_t>(n);
    const auto row = [n](auto law) {
        std::vector<double> v(n + 1, 0.0);
        for (int k = 1; k <= n; ++k)
            v[k] = law(jet::kTableFirstTemperature + jet::kTableTemperatureStep * (k - 1));
        return v;
    };
    tables.TabT = row([](double T) { return T; });
    for (auto* v : {&tables.TabH1, &tables.TabH2, &tables.TabH3})
        *v = row([&g](double T) { return g.cp * (T - 300.0); });
    for (auto* v : {&tables.TabRho1, &tables.TabRho2, &tables.TabRho3})
        *v = row([&g](double) { return g.density; });
    for (auto* v : {&tables.TabMu1, &tables.TabMu2, &tables.TabMu3})
        *v = row([&g](double) { return g.viscosity; });
    for (auto* v : {&tables.TabLambda1, &tables.TabLambda2, &tables.TabLambda3, &tables.TabLambdaInt1,
                    &tables.TabLambdaInt2, &tables.TabLambdaInt3})
        *v = row([&g](double) { return g.conductivity; });
    return tables;
}

struct UniformCube {
    jet::ChampResultats r;
    jet::TablesGazRecord tables;
    Settings settings;

    explicit UniformCube(const Settings& s) : settings(s) {
        const int N = s.nodes;
        r.CubeResultats.redim(jet::kFunctionLast, s.stations, 2 * N);
        fill(jet::kFunctionX, [&s](double x, double) { return x; });
        for (int i = 1; i <= s.stations; ++i)
            for (int k = 1; k <= 2 * N; ++k)
                r.CubeResultats(jet::kFunctionY, i, k) = y(k);
        fill(jet::kFunctionAxialVelocity, [&s](double, double) { return s.Ugaz; });
        fill(jet::kFunctionTemperature, [&s](double, double) { return s.Tgas; });
        fill(jet::kFunctionSpecificHeat, [&s](double, double) { return s.gas.cp; });
        fill(jet::kFunctionMolecularViscosity, [&s](double, double) { return s.gas.viscosity; });
        fill(jet::kFunctionConductivity, [&s](double, double) { return s.gas.conductivity; });
        fill(jet::kFunctionIntegralConductivity, [&s](double, double) { return s.gas.conductivity; });
        fill(jet::kFunctionDensity, [&s](double, double) { return s.gas.density; });
        fill(jet::kFunctionFuel, [](double, double) { return 1.0; });
        tables = gasTables(s.gas);
    }

    // Abscissa of station i and ordinate of point k (point nodes and nodes + 1 are both the axis).
    double x(int i) const { return settings.x0 + settings.dx * (i - 1); }
    double y(int k) const {
        const int N = settings.nodes;
        return k <= N ? -(N - k) * settings.dy : (k - N - 1) * settings.dy;
    }

    // Quantity q at every station and point from a law of (x, y).
    template <class Law> void fill(int q, Law law) {
        for (int i = 1; i <= settings.stations; ++i)
            for (int k = 1; k <= 2 * settings.nodes; ++k)
                r.CubeResultats(q, i, k) = law(x(i), y(k));
    }

    // The lower corner of the cell that holds axial position x and distance from the axis rho >= 0.
    int stationOf(double xp) const {
        return static_cast<int>(std::floor((xp - settings.x0) / settings.dx)) + 1;
    }
    int pointOf(double rho) const {
        return settings.nodes + 1 + static_cast<int>(std::floor(rho / settings.dy));
    }
};

} // namespace uniformcube
