#pragma once
// The solver's table look-up: bisection for the bracketing interval (or, on rows that never fall,
// a search from the interval found before), then linear interpolation with the interval's slope.
// The tables are read through accessors k -> value (k = 1..n), so a table that is a cheap function
// of its index, such as a gas mixture's row, is evaluated only where the search probes it and never
// built whole. Vortrun::splint is the form on arrays.

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace jet {

inline constexpr std::string_view kBadTableMessage = "bad xa input in splint";

// Shows kBadTableMessage and abandons the computation in progress (ui::OperationAbandoned).
[[noreturn]] void abandonBadTable();

struct Bracket {
    int klo = 1;
    int khi = 1;
};

// Whether a and b are one double to the bit: a look-up made for a may then serve b, whatever a is
// (a NaN, a negative zero).
inline bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Narrows b (klo < khi, xAt(klo) <= x unless klo = 1, xAt(khi) > x unless khi is the last point)
// to the interval of bracketOf by bisection. A probe halfway between two candidates takes the even
// one, as the look-up always has.
template <class XAt> Bracket narrowBracket(const XAt& xAt, Bracket b, double x) {
    while (b.khi - b.klo > 1) {
        const int sum = b.khi + b.klo;
        int k = sum / 2;
        if (sum % 2 != 0 && k % 2 != 0) ++k;
        if (xAt(k) > x)
            b.khi = k;
        else
            b.klo = k;
    }
    return b;
}

// The interval klo, khi = klo + 1 of the increasing abscissas xAt(1..n) that holds x: xAt(klo) <= x
// < xAt(khi) inside the table, the first or last interval outside it.
template <class XAt> Bracket bracketOf(const XAt& xAt, int n, double x) {
    return narrowBracket(xAt, Bracket{1, n}, x);
}

// The interval of bracketOf, searched first at klo = hint and its neighbours (a value that moved
// little since the hint was found costs one or two probes instead of a bisection). Only for
// abscissas that never decrease: there the interval is the only one that satisfies bracketOf's
// conditions, whatever probes find it, so the answer is bracketOf's to the bit. n >= 2.
template <class XAt> Bracket bracketNear(const XAt& xAt, int n, double x, int hint) {
    // As the bisection asks it, so that a NaN falls where the bisection sends it.
    const auto atOrBelow = [&](int k) { return !(xAt(k) > x); };
    const int k = hint < 1 ? 1 : (hint > n - 1 ? n - 1 : hint);
    if (k == 1 || atOrBelow(k)) {
        if (k + 1 == n || !atOrBelow(k + 1)) return {k, k + 1};
        if (k + 2 == n || !atOrBelow(k + 2)) return {k + 1, k + 2};
        return narrowBracket(xAt, Bracket{k + 2, n}, x);
    }
    if (k - 1 == 1 || atOrBelow(k - 1)) return {k - 1, k};
    return narrowBracket(xAt, Bracket{1, k - 1}, x);
}

// Whether rows 1..n never decrease and hold no NaN and nothing so large that a mixture of rows
// (weights in [0, 1], at most three) could overflow: then a mixture with non-negative weights never
// decreases either, in floating point too, since rounding keeps the order of sums and products.
bool mixableRisingRow(const std::vector<double>& row, int n);

// The linear interpolation at x in the interval b: y = hi yAt(khi) + lo yAt(klo), over the width h.
// Equal abscissas at the interval's ends abandon with kBadTableMessage.
struct Weights {
    double lo = 0.0;
    double hi = 0.0;
    double h = 0.0;
};

template <class XAt> Weights weightsIn(const XAt& xAt, Bracket b, double x) {
    const double xlo = xAt(b.klo);
    const double xhi = xAt(b.khi);
    const double h = xhi - xlo;
    if (h == 0.0) abandonBadTable();
    return {(xhi - x) / h, (x - xlo) / h, h};
}

// y = the linear interpolation of yAt at x in the interval b, dy = the interval's slope.
template <class XAt, class YAt>
void interpolateIn(const XAt& xAt, const YAt& yAt, Bracket b, double x, double& y, double& dy) {
    const Weights w = weightsIn(xAt, b, x);
    const double ylo = yAt(b.klo);
    const double yhi = yAt(b.khi);
    y = w.hi * yhi + w.lo * ylo;
    dy = (yhi - ylo) / w.h;
}

// y = the linear interpolation of yAt at x, dy = the slope of the interval found. Equal abscissas
// at the ends of that interval, or fewer than two points, abandon with kBadTableMessage.
template <class XAt, class YAt>
void linearLookUp(const XAt& xAt, const YAt& yAt, int n, double x, double& y, double& dy) {
    if (n < 2) abandonBadTable();
    interpolateIn(xAt, yAt, bracketOf(xAt, n, x), x, y, dy);
}

} // namespace jet
