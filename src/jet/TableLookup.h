#pragma once
// The solver's table look-up: bisection for the bracketing interval, then linear interpolation
// with the interval's slope. The tables are read through accessors k -> value (k = 1..n), so a
// table that is a cheap function of its index, such as a gas mixture's row, is evaluated only
// where the bisection probes it and never built whole. Vortrun::splint is the form on arrays.

#include <string_view>

namespace jet {

inline constexpr std::string_view kBadTableMessage = "bad xa input in splint";

// Shows kBadTableMessage and abandons the computation in progress (ui::OperationAbandoned).
[[noreturn]] void abandonBadTable();

struct Bracket {
    int klo = 1;
    int khi = 1;
};

// The interval klo, khi = klo + 1 of the increasing abscissas xAt(1..n) that holds x: xAt(klo) <= x
// < xAt(khi) inside the table, the first or last interval outside it. A probe halfway between two
// candidates takes the even one, as the look-up always has.
template <class XAt> Bracket bracketOf(const XAt& xAt, int n, double x) {
    Bracket b{1, n};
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

// y = the linear interpolation of yAt at x, dy = the slope of the interval found. Equal abscissas
// at the ends of that interval, or fewer than two points, abandon with kBadTableMessage.
template <class XAt, class YAt>
void linearLookUp(const XAt& xAt, const YAt& yAt, int n, double x, double& y, double& dy) {
    if (n < 2) abandonBadTable();
    const Bracket b = bracketOf(xAt, n, x);
    const double xlo = xAt(b.klo);
    const double xhi = xAt(b.khi);
    const double h = xhi - xlo;
    if (h == 0.0) abandonBadTable();
    const double ylo = yAt(b.klo);
    const double yhi = yAt(b.khi);
    const double a = (xhi - x) / h;
    const double bb = (x - xlo) / h;
    y = bb * yhi + a * ylo;
    dy = (yhi - ylo) / h;
}

} // namespace jet
