#pragma once
// A small results cube laid out as the solver lays it: quantity 1 the abscissa of each station,
// quantity 2 the ordinate of each point, the other quantities set by the test.

#include "jet/Arrays.h"

#include <cstddef>
#include <vector>

namespace displaytest {

struct SyntheticField {
    jet::Array3D cube;
    int stations = 0, points = 0;

    SyntheticField(int functions, const std::vector<double>& xs, const std::vector<double>& ys)
        : cube(functions, static_cast<int>(xs.size()), static_cast<int>(ys.size())),
          stations(static_cast<int>(xs.size())), points(static_cast<int>(ys.size())) {
        for (int i = 1; i <= stations; ++i)
            for (int j = 1; j <= points; ++j) {
                cube(1, i, j) = xs[static_cast<std::size_t>(i - 1)];
                cube(2, i, j) = ys[static_cast<std::size_t>(j - 1)];
            }
    }

    // Quantity q at every node from its position.
    template <class Law> void set(int q, Law law) {
        for (int i = 1; i <= stations; ++i)
            for (int j = 1; j <= points; ++j)
                cube(q, i, j) = law(cube(1, i, j), cube(2, i, j));
    }
};

// 0, 1, ..., n - 1.
inline std::vector<double> steps(int n) {
    std::vector<double> v;
    for (int k = 0; k < n; ++k)
        v.push_back(k);
    return v;
}

} // namespace displaytest
