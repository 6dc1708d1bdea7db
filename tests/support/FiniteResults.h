#pragma once
// How many values of a computed jet's results cube are not numbers or are infinite.

#include "jet/ResultsCube.h"

#include <cmath>

namespace testsupport {

inline int nonFiniteResults(const jet::ChampResultats& r) {
    int count = 0;
    for (int q = 1; q <= r.NbFonctions(); ++q)
        for (int i = 1; i <= r.NbStations(); ++i)
            for (int k = 1; k <= r.NbPointsProfil(); ++k)
                count += !std::isfinite(r.CubeResultats(q, i, k));
    return count;
}

} // namespace testsupport
