#pragma once
// Numerical kernels of the conduction inside a particle: the tridiagonal solve, the scaled
// complementary error function, and the Knudsen layer over an evaporating surface.

#include <vector>

namespace heating {

// The vapour's ratio of specific heats, and (gamma - 1) / (gamma + 1) for the Knudsen layer, taken
// from 0.666 / 2.666: 1.666 - 1 is not 0.666 to the last bit.
inline constexpr double kVapourGamma = 1.666;
inline constexpr double kGammaRatio = 0.666 / 2.666;
// The layer's flux parameter at which the vapour leaves at the speed of sound: sqrt(gamma / 2).
double sonicFlux();

// Forward elimination of rows 0..n-1 of the system below into P and Q (n + 1 entries each, index 0
// unused): afterwards x(j - 1) = P(j) x(j) + Q(j) for j = 1..n, whatever row n is. False when a
// pivot vanishes or a value is not finite.
bool eliminateTridiagonal(const std::vector<double>& CoefBas, const std::vector<double>& CoefDiag,
                          const std::vector<double>& CoefHaut, const std::vector<double>& SecondMembre, int n,
                          std::vector<double>& P, std::vector<double>& Q);
// Back substitution from x(n) down to x(0) with the P and Q of the elimination; false when a value
// is not finite.
bool backSubstituteTridiagonal(const std::vector<double>& P, const std::vector<double>& Q, int n,
                               std::vector<double>& x);

// Solves rows 0..n of CoefDiag(i) x(i) = CoefBas(i) x(i-1) + CoefHaut(i) x(i+1) + SecondMembre(i)
// by elimination without pivoting (the systems of the conduction are diagonally dominant) into
// Solution(0..n). CoefBas(0) and CoefHaut(n) are not read. False, with Solution untouched, when a
// pivot vanishes or a value is not finite.
bool ResoutTridiagChaleur(const std::vector<double>& CoefBas, const std::vector<double>& CoefDiag,
                          const std::vector<double>& CoefHaut, const std::vector<double>& SecondMembre,
                          std::vector<double>& Solution, int n);

// exp(x^2) erfc(x) for x >= 0, by a three-term rational approximation (its erfc is good to 2.5e-5).
double PolyErfc(double x);

// The flux parameter m of the Knudsen layer for the ratio P of ambient to saturation pressure
// (0 < P <= 1): Newton from m = 0 until m changes by less than a thousandth of itself, at most 50
// updates, m kept between 0 and its sonic value (beyond it the layer is choked).
double RacineKnudsen(double P);

// Net fraction of the one-way evaporation flux that leaves the layer, against the vapour's Mach
// number x = sqrt(2 / gamma) m, 0 <= x <= 1 (the table's own range; x is clamped to it).
double FractionEvaporation(double x);

// Ratio of ambient to saturation pressure below which the layer is choked.
double SonicPressureRatio();

// The net evaporation coefficient of a surface whose saturation pressure is psat under the ambient
// pressure ambientPressure (Pa): the tabulated net fraction over sqrt(2 pi); 0 at or below the boiling
// point, 0.816 / sqrt(2 pi) once the layer is choked.
double CoefEvaporation(double psat, double ambientPressure);

} // namespace heating
