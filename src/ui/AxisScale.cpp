#include "ui/AxisScale.h"

#include <algorithm>
#include <cmath>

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
