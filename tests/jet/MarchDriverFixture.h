#pragma once
// A small solver on records and gas tables of its own for the driver's tests: N nodes, the
// solver's defaults, and gas tables whose properties are simple functions of the temperature.

#include "support/JetRig.h"
#include "support/ScriptedServices.h"

#include <string>
#include <vector>

namespace marchtest {

using V = jet::Vortrun;

// Property P of gas g (1..3) at temperature T: linear in T, different for every property and gas,
// so that a mixture interpolated between two table rows is the mixture of the laws.
inline double linearLaw(int property, int g, double T) {
    return property * 1e-3 * g + 1e-6 * (property + g) * T;
}

struct DriverJet : jetrig::JetRig {
    testsupport::ScriptedServices services;
    int N = 0;

    explicit DriverJet(int points = 7, int maxStations = 1200) : N(points) {
        config.NbPoints = static_cast<std::int16_t>(points);
        config.NbStationsMax = static_cast<std::int16_t>(maxStations);
        v.DimensionneTableaux();
        v.NbPointsMoins1 = static_cast<std::int16_t>(points - 1);
        v.NbPointsMoins2 = static_cast<std::int16_t>(points - 2);
        v.NbPointsMoins3 = static_cast<std::int16_t>(points - 3);
        linearGases();
    }

    // Density 1, viscosity 2, conductivity 3, integral conductivity 4 by linearLaw.
    void linearGases() {
        tables.NbPointsTable = jetrig::kStandardAxis.points;
        tables.TabT = jetrig::tableRow([](double t) { return t; });
        std::vector<double>* rows[4][3] = {
            {&tables.TabRho1, &tables.TabRho2, &tables.TabRho3},
            {&tables.TabMu1, &tables.TabMu2, &tables.TabMu3},
            {&tables.TabLambda1, &tables.TabLambda2, &tables.TabLambda3},
            {&tables.TabLambdaInt1, &tables.TabLambdaInt2, &tables.TabLambdaInt3},
        };
        for (int p = 0; p < 4; ++p)
            for (int g = 0; g < 3; ++g)
                *rows[p][g] = jetrig::tableRow([p, g](double t) { return linearLaw(p + 1, g + 1, t); });
    }

    int messagesWith(const std::string& text) const {
        int count = 0;
        for (const auto& m : services.messages)
            count += m.prompt == text;
        return count;
    }
};

} // namespace marchtest
