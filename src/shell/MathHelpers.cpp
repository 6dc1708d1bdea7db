/*
 * Holds the scalar minimum and maximum helpers and a 1-indexed cubic spline pair. spline solves
 * once for the second derivatives of a table, and splint then evaluates the curve at any abscissa
 * from those derivatives. Both check their spans against n before touching an element, so index n
 * itself must exist.
 */
#include "shell/MathHelpers.h"

#include "ui/Services.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

double MiniD(double a, double b) {
    return b < a ? b : a;
}

double MaxiD(double a, double b) {
    return a >= b ? a : b;
}

std::int16_t MiniI(std::int16_t a, std::int16_t b) {
    return a <= b ? a : b;
}

std::int16_t MaxiI(std::int16_t a, std::int16_t b) {
    return a >= b ? a : b;
}

namespace {

void requireTable(std::span<const double> a, int n, int fewest) {
    // n is the last index used, so a span needs n + 1 elements, index 0 included.
    if (n < fewest || a.size() <= static_cast<std::size_t>(n))
        throw std::invalid_argument("spline table shorter than its point count");
}

} // namespace

void spline(std::span<const double> x, std::span<const double> y, int n, double yp1, double ypn,
            std::vector<double>& y2) {
    requireTable(x, n, 2);
    requireTable(y, n, 2);
    std::vector<double> u(n + 1, 0.0);
    y2.assign(n + 1, 0.0);
    // A huge yp1 marks a natural end with a zero second derivative. Otherwise, the first row of
    // the tridiagonal system fixes the slope to yp1.
    if (yp1 > 0.99e30) {
        y2[1] = 0;
        u[1] = 0;
    } else {
        y2[1] = -0.5;
        u[1] = (3 / (x[2] - x[1])) * ((y[2] - y[1]) / (x[2] - x[1]) - yp1);
    }
    // Forward sweep of the tridiagonal system: y2 holds the elimination factors and u the
    // right-hand sides until the back substitution below.
    for (int i = 2; i <= n - 1; ++i) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * y2[i - 1] + 2;
        y2[i] = (sig - 1) / p;
        u[i] = (6 * ((y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1])) /
                    (x[i + 1] - x[i - 1]) -
                sig * u[i - 1]) /
               p;
    }
    double qn = 0;
    double un = 0;
    if (!(ypn > 0.99e30)) {
        qn = 0.5;
        un = (3 / (x[n] - x[n - 1])) * (ypn - (y[n] - y[n - 1]) / (x[n] - x[n - 1]));
    }
    // Closes the system at the last point; the end is natural when qn and un stay zero.
    y2[n] = (un - qn * u[n - 1]) / (qn * y2[n - 1] + 1);
    // Back substitution turns the factors into second derivatives, from n - 1 down to 1.
    for (int k = n - 1; k >= 1; --k)
        y2[k] = y2[k] * y2[k + 1] + u[k];
}

void splint(std::span<const double> xa, std::span<const double> ya, std::span<const double> y2a, int n,
            double x, double& y, double* dy) {
    requireTable(xa, n, 1);
    requireTable(ya, n, 1);
    requireTable(y2a, n, 1);
    int klo = 1;
    int khi = n;
    // Bisection narrows klo..khi until they are neighbours bracketing x. An x below xa[1] or above
    // xa[n] ends in the first or last interval, which is why values outside the table extrapolate.
    while (khi - klo > 1) {
        // The midpoint rounded half to even, as the table search has always split it.
        const int sum = khi + klo;
        int k = sum / 2;
        // For klo 1 and khi 6 the sum is 7, so k would be 3, which is odd, and becomes 4. For 1
        // and 4 the sum 5 gives 2, already even.
        if (sum % 2 != 0 && k % 2 != 0) ++k;
        if (xa[k] > x)
            khi = k;
        else
            klo = k;
    }
    const double h = xa[khi] - xa[klo];
    if (h == 0) ui::abandonOperation("bad Xa input in splint");
    const double a = (xa[khi] - x) / h;
    const double b = (x - xa[klo]) / h;
    // a and b are the weights of the two end points and sum to 1. The cubic terms add the
    // curvature from the second derivatives.
    y = a * ya[klo] + b * ya[khi] + ((a * a * a - a) * y2a[klo] + (b * b * b - b) * y2a[khi]) * (h * h) / 6;
    if (dy)
        *dy =
            (ya[khi] - ya[klo]) / h - (3 * a * a - 1) / 6 * h * y2a[klo] + (3 * b * b - 1) / 6 * h * y2a[khi];
}
