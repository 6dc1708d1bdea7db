/*
 * Interpolates sampled values at requested abscissas, either linearly or with four-point Lagrange
 * weights. Interpole checks the counts, the method and the range, flags unordered abscissas and
 * checks the work areas' declared sizes. It then runs two steps: an interval search that fills IWK
 * (and WK or a weight table), then an evaluation from those. Both searches carry their start from
 * one point to the next, so with non-decreasing XI the scan over the samples only moves forward.
 */
#include "display/Interpole.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <vector>

namespace display {

namespace {

// The first interval j >= start with X(j + 1) >= x; the last interval when there is none (a point
// beyond the samples, possible only among unordered output abscissas).
int intervalOf(int N, std::span<const double> X, int start, double x) {
    // The scan starts at `start` and moves up. For x = 2.5 with X = 1, 2, 3, 4 and start 1, X(2) =
    // 2 fails and X(3) = 3 holds, so j = 2.
    for (int j = start; j <= N - 1; ++j)
        if (X[j + 1] >= x) return j;
    return N - 1;
}

// Fraction of x along interval j; 0 (the left sample) for an interval of zero length.
double fraction(std::span<const double> X, int j, double x) {
    const double width = X[j + 1] - X[j];
    return width == 0.0 ? 0.0 : (x - X[j]) / width;
}

void ChercheIntervalles(int N, std::span<const double> X, int M, std::span<const double> XI,
                        std::span<int> IWK, std::span<double> WK) {
    int start = 1;
    for (int i = 1; i <= M; ++i) {
        const int j = intervalOf(N, X, start, XI[i]);
        IWK[i] = j;
        WK[i] = fraction(X, j, XI[i]);
        // The next point's search resumes from this interval rather than from 1, since points are
        // expected in non-decreasing order.
        start = j;
    }
}

void InterpoleLineaire(int M, std::span<const double> Y, std::span<double> YI, std::span<const int> IWK,
                       std::span<const double> WK) {
    for (int i = 1; i <= M; ++i) {
        const int j = IWK[i];
        // Example: Y(j) = 10, Y(j + 1) = 20 and fraction 0.5 give 15.
        YI[i] = Y[j] + WK[i] * (Y[j + 1] - Y[j]);
    }
}

// The four weights of each point, on samples k - 1 .. k + 2.
using Weights = std::vector<std::array<double, 4>>;

void PoidsLagrange(int N, std::span<const double> X, int M, std::span<const double> XI, std::span<int> IWK,
                   Weights& W) {
    int start = 1;
    for (int i = 1; i <= M; ++i) {
        const double x = XI[i];
        const int j = intervalOf(N, X, start, x);
        // Clamping keeps samples k - 1 .. k + 2 within 1..N. With N = 5, interval 1 gives k = 2
        // (samples 1..4) and interval 4 gives k = 3 (samples 2..5).
        const int k = std::min(std::max(j, 2), N - 2);
        IWK[i] = k;
        start = k;
        const double x1 = X[k - 1], x2 = X[k], x3 = X[k + 1], x4 = X[k + 2];
        auto& w = W[static_cast<std::size_t>(i)];
        // Any two equal abscissas among the four would make a denominator of the Lagrange weights
        // below zero.
        const bool distinct = x1 != x2 && x1 != x3 && x1 != x4 && x2 != x3 && x2 != x4 && x3 != x4;
        if (distinct) {
            w[0] = (x - x2) * (x - x3) * (x - x4) / ((x1 - x2) * (x1 - x3) * (x1 - x4));
            w[1] = (x - x1) * (x - x3) * (x - x4) / ((x2 - x1) * (x2 - x3) * (x2 - x4));
            w[2] = (x - x1) * (x - x2) * (x - x4) / ((x3 - x1) * (x3 - x2) * (x3 - x4));
            w[3] = (x - x1) * (x - x2) * (x - x3) / ((x4 - x1) * (x4 - x2) * (x4 - x3));
        } else {
            // Interval j lies among the four samples (j is k - 1, k or k + 1).
            const double t = fraction(X, j, x);
            w = {0.0, 0.0, 0.0, 0.0};
            // The clamp moves k at most one away from j, so j - (k - 1) is 0, 1 or 2, and both
            // weight slots exist.
            w[static_cast<std::size_t>(j - (k - 1))] = 1.0 - t;
            w[static_cast<std::size_t>(j - (k - 1) + 1)] = t;
        }
    }
}

void InterpoleCubique(int M, std::span<const double> Y, std::span<double> YI, std::span<const int> IWK,
                      const Weights& W) {
    for (int i = 1; i <= M; ++i) {
        const int k = IWK[i];
        const auto& w = W[static_cast<std::size_t>(i)];
        YI[i] = w[0] * Y[k - 1] + w[1] * Y[k] + w[2] * Y[k + 1] + w[3] * Y[k + 2];
    }
}

} // namespace

std::int16_t Interpole(int N, std::span<const double> X, std::span<const double> Y, int M,
                       std::span<const double> XI, std::span<double> YI, int METHOD, std::span<double> WK,
                       int NWK, std::span<int> IWK, int NIWK) {
    if (M < 1) return kNoPointToCompute;
    if (METHOD != kLinearInterpolation && METHOD != kCubicInterpolation) return kUnknownMethod;
    if ((METHOD == kLinearInterpolation && N < 2) || (METHOD == kCubicInterpolation && N < 4))
        return kTooFewSamples;
    assert(X.size() > static_cast<std::size_t>(N) && Y.size() > static_cast<std::size_t>(N));
    assert(XI.size() > static_cast<std::size_t>(M) && YI.size() > static_cast<std::size_t>(M));
    // Only the first and the last requested abscissas are checked against the sample range.
    if (XI[1] < X[1] || XI[M] > X[N]) return kOutOfRange;

    // IER stays kOutOfRange unless an order check fails. It is returned only when the work areas
    // turn out too small.
    std::int16_t IER = kOutOfRange;
    for (int j = 2; j <= N; ++j) {
        if (X[j - 1] >= X[j]) {
            IER = kAbscissasOutOfOrder;
            break;
        }
    }
    for (int j = 2; j <= M; ++j) {
        if (XI[j - 1] > XI[j]) {
            IER = kAbscissasOutOfOrder;
            break;
        }
    }

    // A declared size beyond the array would let the routine write past it.
    const int nwk = std::min<int>(NWK, static_cast<int>(WK.size()) - 1);
    const int niwk = std::min<int>(NIWK, static_cast<int>(IWK.size()) - 1);
    // The linear method needs M entries of WK and the cubic one 4 × M; both need M entries of IWK.
    const int neededWK = METHOD == kLinearInterpolation ? M : 4 * M;
    if (nwk < neededWK || niwk < M) return IER;

    if (METHOD == kLinearInterpolation) {
        ChercheIntervalles(N, X, M, XI, IWK, WK);
        InterpoleLineaire(M, Y, YI, IWK, WK);
    } else {
        // Rows are indexed by point from 1, so M + 2 rows leave room for entry M.
        Weights W(static_cast<std::size_t>(M) + 2);
        PoidsLagrange(N, X, M, XI, IWK, W);
        InterpoleCubique(M, Y, YI, IWK, W);
    }
    return kInterpolated;
}

} // namespace display
