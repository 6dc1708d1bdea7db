#pragma once
// Whether two computed jets are one: the bits of their results cubes and the solver lines of the
// gun files saved after them.

#include "jet/ResultsCube.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// How cube `a` differs from cube `b` of the same sizes: the values whose bits differ, and the
// largest relative difference of the ENTHALPY among them.
struct ResultsDifference {
    int values = 0;
    double enthalpy = 0.0;
};

inline ResultsDifference resultsDifference(const jet::ChampResultats& a, const jet::ChampResultats& b) {
    ResultsDifference d;
    for (int q = 0; q <= b.NbFonctions(); ++q)
        for (int i = 0; i <= b.NbStations(); ++i)
            for (int k = 0; k <= b.NbPointsProfil(); ++k) {
                const double x = a.CubeResultats(q, i, k), y = b.CubeResultats(q, i, k);
                if (std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y)) continue;
                ++d.values;
                if (q == jet::kFunctionEnthalpy)
                    d.enthalpy = std::max(d.enthalpy, std::abs(x - y) / std::abs(y));
            }
    return d;
}

// Lines 1 to 17 of a gun configuration file: the solver's inputs, up to the spray distance.
inline std::vector<std::string> gunFileSolverLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; lines.size() < 17 && std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace testsupport
