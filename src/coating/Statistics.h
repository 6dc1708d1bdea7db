#pragma once
// Means and standard deviations that stay finite for any finite values. The plain sums come first,
// so that ordinary values give the very same results; only when a sum overflows are the values
// scaled by a power of two, which changes no digit of them, summed, and scaled back.

#include <algorithm>
#include <cmath>

namespace coating {

namespace detail {
// The exponent that brings the largest magnitude among `count` values to at most 1.
template <class Value> int commonExponent(int count, Value valeur, double other = 0.0) {
    double plusGrand = std::abs(other);
    for (int i = 0; i < count; ++i)
        plusGrand = std::max(plusGrand, std::abs(valeur(i)));
    int exposant = 0;
    std::frexp(plusGrand, &exposant);
    return exposant;
}
} // namespace detail

// The mean of valeur(0) .. valeur(count - 1), count > 0; finite when every value is finite.
template <class Value> double finiteMean(int count, Value valeur) {
    double somme = 0.0;
    for (int i = 0; i < count; ++i)
        somme += valeur(i);
    if (std::isfinite(somme)) return somme / count;
    const int e = detail::commonExponent(count, valeur);
    double scaledSum = 0.0;
    for (int i = 0; i < count; ++i)
        scaledSum += std::ldexp(valeur(i), -e);
    return std::ldexp(scaledSum / count, e);
}

// The root mean square of the deviations of valeur(0) .. valeur(count - 1) from `centre`, count > 0:
// the population standard deviation when `centre` is their mean, which is at most half their
// range and so finite for finite values. Not finite only when `centre` lies further from the
// values than a Double reaches.
template <class Value> double deviationAbout(int count, Value valeur, double centre) {
    double squares = 0.0;
    for (int i = 0; i < count; ++i) {
        const double e = valeur(i) - centre;
        squares += e * e;
    }
    if (std::isfinite(squares)) return std::sqrt(squares / count);
    const int e = detail::commonExponent(count, valeur, centre);
    const double c = std::ldexp(centre, -e);
    double scaledSquares = 0.0;
    for (int i = 0; i < count; ++i) {
        const double ecart = std::ldexp(valeur(i), -e) - c;
        scaledSquares += ecart * ecart;
    }
    return std::ldexp(std::sqrt(scaledSquares / count), e);
}

} // namespace coating
