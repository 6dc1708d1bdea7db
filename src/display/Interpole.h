#pragma once
// Interpolation of a sampled function y(x) at other abscissas: linear between the two neighbouring
// samples, or four-point Lagrange (cubic) on the samples around each point.

#include <cstdint>
#include <span>

namespace display {

enum InterpolationMethod : int { kLinearInterpolation = 1, kCubicInterpolation = 3 };

// Result codes of Interpole.
enum InterpoleResult : std::int16_t {
    kInterpolated = 0,
    kNoPointToCompute = 1,    // M < 1
    kTooFewSamples = 2,       // fewer than 2 samples (linear) or 4 (cubic)
    kOutOfRange = 3,          // XI(1) < X(1) or XI(M) > X(N); or a work area too small
    kAbscissasOutOfOrder = 4, // abscissas out of order, and a work area too small
    kUnknownMethod = 6,       // METHOD neither 1 nor 3
};

// Interpolates Y(1..N), sampled at X(1..N) (strictly increasing), at XI(1..M) (non-decreasing,
// within [X(1), X(N)]) into YI(1..M) and returns the result code. Arrays are indexed from 1; entry
// 0 exists and carries nothing. WK(1..NWK) and IWK(1..NIWK) are work areas of declared sizes NWK
// and NIWK (a declared size beyond the array counts as the array's): the linear method keeps each
// point's fraction in WK(1..M), both methods each point's interval in IWK(1..M). Abscissas out of
// order are only a warning: the routine interpolates and returns 0 when the work areas suffice.
// YI is untouched when the routine stops on an error.
//
// Two samples at one abscissa never divide by zero: a point in a zero-length interval takes the
// interval's left sample, and a point whose four Lagrange samples are not distinct is interpolated
// linearly in its own interval. A point beyond X(N) among unordered output abscissas takes the
// last interval.
std::int16_t Interpole(int N, std::span<const double> X, std::span<const double> Y, int M,
                       std::span<const double> XI, std::span<double> YI, int METHOD, std::span<double> WK,
                       int NWK, std::span<int> IWK, int NIWK);

} // namespace display
