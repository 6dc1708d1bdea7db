#pragma once
// Small numeric helpers shared by the whole program: minimum and maximum and the cubic spline of
// the powder generator. The axis graduation is the platform layer's (ui/AxisScale.h), as charts use it.

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

// The smaller and the larger of two numbers of any numeric types, compared by value; on a tie
// both return the first argument.
template <class A, class B>
requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
constexpr std::common_type_t<A, B> Mini(A a, B b) {
    return a > b ? b : a;
}
template <class A, class B>
requires std::is_arithmetic_v<A> && std::is_arithmetic_v<B>
constexpr std::common_type_t<A, B> Maxi(A a, B b) {
    return a < b ? b : a;
}

// Doubles: a NaN in either argument gives the first argument for MiniD and the second for MaxiD.
double MiniD(double a, double b);
double MaxiD(double a, double b);
std::int16_t MiniI(std::int16_t a, std::int16_t b);
std::int16_t MaxiI(std::int16_t a, std::int16_t b);

// Second derivatives y2(1..n) of the cubic spline through (x(i), y(i)), i = 1..n, abscissas
// increasing; arrays are indexed from 1 (element 0 unused). An end slope above 0.99e30 gives a
// natural end. `y2` is resized to n + 1. Needs n >= 2 (std::invalid_argument otherwise, as for
// arrays shorter than n + 1 in both procedures).
void spline(std::span<const double> x, std::span<const double> y, int n, double yp1, double ypn,
            std::vector<double>& y2);

// The spline's value at x (and its slope in *dy when asked); outside the table the end cubic
// extrapolates. Two equal abscissas around x abandon the operation with "bad Xa input in splint".
void splint(std::span<const double> xa, std::span<const double> ya, std::span<const double> y2a, int n,
            double x, double& y, double* dy = nullptr);
