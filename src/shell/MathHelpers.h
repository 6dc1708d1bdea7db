#pragma once
// Small numeric helpers shared by the whole program: minimum and maximum, integer exponents,
// axis graduation and the cubic spline of the powder generator.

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

// The whole exponent n of `Base` that brackets X: for X >= 1 the least n >= 1 with Base^n >= X
// (n when ParExces, else n - 1); for X < 1 the greatest n <= -1 with Base^n <= X (n + 1 when
// ParExces, else n). With Base 10: 100 -> 2 / 1, 1 -> 1 / 0, 0.5 -> 0 / -1, 0.003 -> -2 / -3.
// 0 when X is not a positive finite number, Base is not a finite number above 1, or the exponent
// lies beyond 32767 either way.
int ExposantEntier(bool ParExces, double Base, double X);

// Rounds the data range [Bas, Haut] into a graduated axis. On return Bas <= the data minimum and
// Haut >= the data maximum are the axis ends, Pas the minor step and Facteur (10) the number of
// minor steps between labelled graduations. Mode 0 sets Decalage to 0; modes 1 and 3 bring Bas up
// to the last minor graduation at or below the data minimum and set Decalage to the distance
// from it to the next labelled graduation; modes 2 and 3 bring Haut down to the first minor
// graduation at or above the data maximum (mode 2 leaves Decalage alone).
// A range narrower than 1e-6 (constant data) is widened to 1e-6 above Bas, or to 1e-6 x |Bas|
// when Bas is so large that 1e-6 would be lost in rounding.
void EchelleAxe(double& Bas, double& Haut, double& Pas, double& Facteur, double& Decalage, int Mode);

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
