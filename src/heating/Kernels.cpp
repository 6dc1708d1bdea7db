/*
 * Numerical kernels split into two groups. The tridiagonal solve is split into elimination and
 * back substitution, so a caller can eliminate the interior rows and solve the last row itself;
 * ResoutTridiagChaleur joins the two for a fully linear system. For the Knudsen layer,
 * CoefEvaporation compares the ambient-to-saturation pressure ratio with SonicPressureRatio, which
 * is computed once. It takes either the sonic flux or the Newton root from RacineKnudsen, and maps
 * the Mach number through the FractionEvaporation table. PolyErfc feeds both the Newton balance
 * and the sonic ratio.
 */
#include "heating/Kernels.h"
#include "ui/Pi.h"

#include <algorithm>
#include <cmath>

namespace heating {

namespace {

const double kRootPi = std::sqrt(ui::kPiTo14Places);

// The layer's balance F(m) = 0 and its slope; E = exp(m^2) erfc(m) as PolyErfc gives it.
struct Balance {
    double F, dF;
};

// dE is the derivative of PolyErfc in m: with u = 1 + 0.47047 m, each term c t^k gives -0.47047 k
// c / u^(k+1), hence 0.19176 = 2 × 0.09588 and 2.24358 = 3 × 0.74786. The constant 0.5642 in dF is
// the slope of m / kRootPi, rounded.
Balance knudsenBalance(double m, double P) {
    const double a = kGammaRatio;
    const double E = PolyErfc(m);
    const double root = std::sqrt(1.0 + ui::kPiTo14Places * a * a * m * m / 4.0);
    const double s = root - kRootPi * a * m / 2.0;
    const double u = 1.0 + 0.47047 * m;
    const double dE = -0.47047 * (0.34802 / (u * u) - 0.19176 / (u * u * u) + 2.24358 / (u * u * u * u));
    const double ds = (ui::kPiTo14Places * m * a * a / 4.0) / root - kRootPi * a / 2.0;
    const double g = (m * m + 0.5) * E - m / kRootPi;
    const double F = s * g + 0.5 * (1.0 - kRootPi * m * E) - P;
    const double dF =
        ((m * m + 0.5) * dE + 2.0 * m * E - 0.5642) * s + g * ds - (kRootPi / 2.0) * (m * dE + E);
    return {F, dF};
}

} // namespace

double sonicFlux() {
    return std::sqrt(kVapourGamma / 2.0);
}

bool eliminateTridiagonal(const std::vector<double>& CoefBas, const std::vector<double>& CoefDiag,
                          const std::vector<double>& CoefHaut, const std::vector<double>& SecondMembre, int n,
                          std::vector<double>& P, std::vector<double>& Q) {
    // With n == 0 there are no rows to eliminate: P and Q stay untouched and the caller solves row
    // 0 on its own.
    if (n == 0) return true;
    if (CoefDiag[0] == 0.0) return false;
    P[1] = CoefHaut[0] / CoefDiag[0];
    Q[1] = SecondMembre[0] / CoefDiag[0];
    // x × 0 is 0 for a finite x and NaN otherwise: one test at the end finds any value that is not
    // a number, which a later row could otherwise hide (1 / inf is 0).
    double probe = P[1] * 0.0 + Q[1] * 0.0;
    for (int j = 1; j < n; ++j) {
        // The system is written with its off-diagonal terms on the right-hand side, so
        // substituting x(j-1) = P x(j) + Q subtracts CoefBas × P from the pivot and adds CoefBas ×
        // Q to the right side.
        const double den = CoefDiag[j] - CoefBas[j] * P[j];
        if (den == 0.0) return false;
        const double inverse = 1.0 / den;
        P[j + 1] = CoefHaut[j] * inverse;
        Q[j + 1] = (SecondMembre[j] + CoefBas[j] * Q[j]) * inverse;
        probe += P[j + 1] * 0.0 + Q[j + 1] * 0.0 + inverse * 0.0;
    }
    return probe == 0.0;
}

bool backSubstituteTridiagonal(const std::vector<double>& P, const std::vector<double>& Q, int n,
                               std::vector<double>& x) {
    // The probe starts from x[n], so a non-finite last value is caught even when n is 0 and the
    // loop never runs.
    double probe = x[n] * 0.0;
    for (int j = n; j >= 1; --j) {
        x[j - 1] = P[j] * x[j] + Q[j];
        probe += x[j - 1] * 0.0;
    }
    return probe == 0.0;
}

bool ResoutTridiagChaleur(const std::vector<double>& CoefBas, const std::vector<double>& CoefDiag,
                          const std::vector<double>& CoefHaut, const std::vector<double>& SecondMembre,
                          std::vector<double>& Solution, int n) {
    // P, Q and x are local, and Solution is written only after every check has passed, so a
    // failure leaves Solution as it was.
    const auto size = static_cast<std::size_t>(n) + 1;
    std::vector<double> P(size), Q(size), x(size);
    if (!eliminateTridiagonal(CoefBas, CoefDiag, CoefHaut, SecondMembre, n, P, Q)) return false;
    // With n == 0 the single row has no neighbour: its pivot is CoefDiag[0] alone.
    const double den = n == 0 ? CoefDiag[0] : CoefDiag[n] - CoefBas[n] * P[n];
    if (den == 0.0) return false;
    x[n] = (SecondMembre[n] + (n == 0 ? 0.0 : CoefBas[n] * Q[n])) / den;
    if (!std::isfinite(x[n]) || !backSubstituteTridiagonal(P, Q, n, x)) return false;
    // Solution may grow but is never shrunk; entries past n keep their old values.
    if (Solution.size() < size) Solution.resize(size);
    std::copy(x.begin(), x.end(), Solution.begin());
    return true;
}

double PolyErfc(double x) {
    const double t = 1.0 / (1.0 + 0.47047 * x);
    return 0.34802 * t - 0.09588 * t * t + 0.74786 * t * t * t;
}

double RacineKnudsen(double P) {
    const double sonic = sonicFlux();
    double m = 0.0;
    // Example at P = 1: E(0) = 0.34802 - 0.09588 + 0.74786 = 1, so F(0) = 1 × 0.5 + 0.5 - 1 = 0.
    // The first update leaves m at 0, change 0 <= 0 ends the loop, and the result is 0.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const Balance b = knudsenBalance(m, P);
        if (b.dF == 0.0 || !std::isfinite(b.F) || !std::isfinite(b.dF)) break;
        // The clamp keeps m between 0 and sqrt(1.666 / 2), about 0.913, so Newton cannot step past
        // the choked layer.
        const double next = std::clamp(m - b.F / b.dF, 0.0, sonic);
        const double change = std::abs(next - m);
        m = next;
        if (change <= 1e-3 * m) break;
    }
    return m;
}

double FractionEvaporation(double x) {
    static constexpr double X[] = {0.0, 0.05, 0.1, 0.2, 0.4, 0.6, 0.8, 1.0};
    static constexpr double Y[] = {0.0, 0.148, 0.273, 0.465, 0.688, 0.786, 0.817, 0.816};
    // Example x = 0.3: k stops at 3, giving 0.465 + 0.1 × (0.688 - 0.465) / 0.2 = 0.5765.
    x = std::clamp(x, 0.0, 1.0);
    int k = 0;
    // k stops at 6 at most, so X[k + 1] and Y[k + 1] never go past index 7.
    while (k < 6 && x > X[k + 1])
        ++k;
    return Y[k] + (x - X[k]) * (Y[k + 1] - Y[k]) / (X[k + 1] - X[k]);
}

double SonicPressureRatio() {
    const double a = kGammaRatio;
    const double m = sonicFlux();
    const double E = PolyErfc(m);
    const double root =
        std::sqrt(1.0 + ui::kPiTo14Places * (a * m / 2.0) * (a * m / 2.0)) - kRootPi * a * m / 2.0;
    const double tau = root * root;
    const double rho =
        std::sqrt(tau) * ((m * m + 0.5) * E - m / kRootPi) + (1.0 - kRootPi * m * E) * (tau * 0.5);
    return rho * tau;
}

double CoefEvaporation(double psat, double ambientPressure) {
    // A function-local static: the sonic ratio is computed on the first call only.
    static const double sonic = SonicPressureRatio();
    // A ratio above 1 (saturation pressure below ambient) is capped at 1. RacineKnudsen then
    // returns 0, and the table gives a coefficient of 0.
    const double P = std::min(ambientPressure / psat, 1.0);
    const double m = P < sonic ? sonicFlux() : RacineKnudsen(P);
    return FractionEvaporation(std::sqrt(2.0 / kVapourGamma) * m) / std::sqrt(ui::kTwoPiTo14Places);
}

} // namespace heating
