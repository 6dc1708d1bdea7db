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

// Exponents are 16-bit Integers wherever they are stored.
constexpr double kLargestExponent = 32767;

} // namespace

int ExposantEntier(bool ParExces, double Base, double X) {
    if (!(X > 0.0) || !std::isfinite(X) || !(Base > 1.0) || !std::isfinite(Base)) return 0;
    // The logarithm lands within one of the answer; the powers then settle it exactly as
    // counting power by power would.
    const double estimate = Base == 10.0 ? std::log10(X) : std::log(X) / std::log(Base);
    if (!(std::fabs(estimate) < kLargestExponent)) return 0;
    if (X >= 1.0) {
        int n = std::max(1, static_cast<int>(std::ceil(estimate)));
        if (n > 1 && std::pow(Base, n - 1) >= X)
            --n;
        else if (std::pow(Base, n) < X)
            ++n;
        return ParExces ? n : n - 1;
    }
    int n = std::min(-1, static_cast<int>(std::floor(estimate)));
    if (std::pow(Base, n) > X)
        --n;
    else if (n < -1 && std::pow(Base, n + 1) <= X)
        ++n;
    return ParExces ? n + 1 : n;
}

namespace {

// Greatest whole m >= -1 with from + m × step <= limit (step > 0): where a walk by repeated
// additions from `from` stops, computed at once since a narrow range far from zero would take
// billions of steps.
double stepsUpTo(double from, double step, double limit) {
    double m = std::floor((limit - from) / step);
    if (from + m * step > limit)
        m -= 1;
    else if (from + (m + 1) * step <= limit)
        m += 1;
    return std::max(m, -1.0);
}

// Greatest whole m >= -1 with from − m × step >= limit (step > 0).
double stepsDownTo(double from, double step, double limit) {
    double m = std::floor((from - limit) / step);
    if (from - m * step < limit)
        m -= 1;
    else if (from - (m + 1) * step >= limit)
        m += 1;
    return std::max(m, -1.0);
}

// Beyond this magnitude a constant range is widened in proportion to the value: with a width of
// 1e-6 the minor step would come too close to the value's rounding unit (and fall below it from
// about 1e9 on), so that drawing the graduation step by step would never get anywhere.
constexpr double kLargeMagnitude = 1e6;

} // namespace

void EchelleAxe(double& Bas, double& Haut, double& Pas, double& Facteur, double& Decalage, int Mode) {
    if (!std::isfinite(Bas)) Bas = std::isfinite(Haut) ? Haut : 0.0;
    // A range that cannot be measured is graduated as a constant one.
    if (!std::isfinite(Haut) || !std::isfinite(Haut - Bas)) Haut = Bas;
    if (!(Haut - Bas > 1e-6)) {
        const double width = std::fabs(Bas) > kLargeMagnitude ? 1e-6 * std::fabs(Bas) : 1e-6;
        Haut = Bas + width;
        if (!std::isfinite(Haut)) {
            Haut = Bas;
            Bas = Haut - width;
        }
    }
    const double B0 = Bas;
    const double H0 = Haut;

    const double sB = Bas < 0 ? -1.0 : 1.0;
    const double sH = Haut < 0 ? -1.0 : 1.0;
    // A negative end moves away from zero, a positive end towards zero (Bas) or away (Haut).
    if (Bas != 0) Bas = sB * std::pow(10.0, ExposantEntier(Bas < 0, 10.0, std::fabs(Bas)));
    if (Haut != 0) Haut = sH * std::pow(10.0, ExposantEntier(Haut > 0, 10.0, std::fabs(Haut)));

    const double E = H0 - B0;
    Pas = std::pow(10.0, ExposantEntier(true, 10.0, E) - 2);
    Facteur = 10;
    const double R = E / Pas;
    if (R < 25)
        Pas = Pas / 2;
    else if (R > 75)
        Pas = Pas * 2;

    if (Bas >= 0) {
        if (Haut > 20 * Bas) Bas = 0;
    } else if (Haut <= 0 && Bas <= 20 * Haut) {
        Haut = 0;
    }

    const double S = Pas * Facteur;
    Bas += stepsUpTo(Bas, S, B0) * S;
    Haut -= stepsDownTo(Haut, S, H0) * S;

    if (Mode == 0) Decalage = 0;
    if (Mode == 1 || Mode == 3) {
        const double m = stepsUpTo(Bas, Pas, B0);
        Decalage = S - m * Pas;
        Bas += m * Pas;
    }
    if (Mode == 2 || Mode == 3) Haut -= stepsDownTo(Haut, Pas, H0) * Pas;
}

namespace {

void requireTable(std::span<const double> a, int n, int fewest) {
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
    if (yp1 > 0.99e30) {
        y2[1] = 0;
        u[1] = 0;
    } else {
        y2[1] = -0.5;
        u[1] = (3 / (x[2] - x[1])) * ((y[2] - y[1]) / (x[2] - x[1]) - yp1);
    }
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
    y2[n] = (un - qn * u[n - 1]) / (qn * y2[n - 1] + 1);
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
    while (khi - klo > 1) {
        // The midpoint rounded half to even, as the table search has always split it.
        const int sum = khi + klo;
        int k = sum / 2;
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
    y = a * ya[klo] + b * ya[khi] + ((a * a * a - a) * y2a[klo] + (b * b * b - b) * y2a[khi]) * (h * h) / 6;
    if (dy)
        *dy =
            (ya[khi] - ya[klo]) / h - (3 * a * a - 1) / 6 * h * y2a[klo] + (3 * b * b - 1) / 6 * h * y2a[khi];
}
