#pragma once
// Means and standard deviations that stay finite for any finite values. The plain sums come first,
// so that ordinary values give the very same results; only when a sum overflows are the values
// scaled by a power of two, which changes no digit of them, summed, and scaled back.

#include <algorithm>
#include <cmath>

namespace coating {

namespace detail {
// The exponent that brings the largest magnitude among `count` values to at most 1.
template <class Value> int commonExponent(int count, Value value, double other = 0.0) {
    double largest = std::abs(other);
    for (int i = 0; i < count; ++i)
        largest = std::max(largest, std::abs(value(i)));
    int exponent = 0;
    std::frexp(largest, &exponent);
    return exponent;
}
} // namespace detail

// The mean of value(0) .. value(count - 1), count > 0; finite when every value is finite.
template <class Value> double finiteMean(int count, Value value) {
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += value(i);
    if (std::isfinite(sum)) return sum / count;
    const int e = detail::commonExponent(count, value);
    double scaledSum = 0.0;
    for (int i = 0; i < count; ++i)
        scaledSum += std::ldexp(value(i), -e);
    return std::ldexp(scaledSum / count, e);
}

// The mean of value(0) .. value(count - 1) weighted by share(0) .. share(count - 1), shares from 0 to
// 1 that sum to 1, count > 0; finite when every value is finite. The shares are rounded, so their
// sum may pass 1 by a few units of its last place: the mean is held within the values' range,
// where a mean lies.
template <class Value, class Share> double finiteWeightedMean(int count, Value value, Share share) {
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += value(i) * share(i);
    if (!std::isfinite(sum)) {
        const int e = detail::commonExponent(count, value);
        double scaledSum = 0.0;
        for (int i = 0; i < count; ++i)
            scaledSum += std::ldexp(value(i), -e) * share(i);
        sum = std::ldexp(scaledSum, e);
    }
    double lowest = value(0), highest = value(0);
    for (int i = 1; i < count; ++i) {
        lowest = std::min(lowest, value(i));
        highest = std::max(highest, value(i));
    }
    return std::clamp(sum, lowest, highest);
}

// The root mean square of the deviations of value(0) .. value(count - 1) from `centre`, count > 0:
// the population standard deviation when `centre` is their mean, which is at most half their
// range and so finite for finite values. Not finite only when `centre` lies further from the
// values than a Double reaches.
template <class Value> double deviationAbout(int count, Value value, double centre) {
    double squares = 0.0;
    for (int i = 0; i < count; ++i) {
        const double e = value(i) - centre;
        squares += e * e;
    }
    if (std::isfinite(squares)) return std::sqrt(squares / count);
    const int e = detail::commonExponent(count, value, centre);
    const double c = std::ldexp(centre, -e);
    double scaledSquares = 0.0;
    for (int i = 0; i < count; ++i) {
        const double deviation = std::ldexp(value(i), -e) - c;
        scaledSquares += deviation * deviation;
    }
    return std::ldexp(std::sqrt(scaledSquares / count), e);
}

} // namespace coating
