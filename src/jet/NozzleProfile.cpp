/*
 * Evaluates the cubic laws r0 + x(A + x(B + x C)) of walls and velocity, once held at xEnd and
 * once floored at zero; RazVariable zeroes the inner boundary slope and returns 0.
 */
#include "jet/NozzleProfile.h"

#include "jet/SolverState.h"

namespace jet {

double ProfilTuyere(double x, double r0, double A, double B, double C) {
    // Horner form, innermost first, so every caller gets the same rounding.
    double t = x * C;
    t = B + t;
    t = x * t;
    t = A + t;
    t = x * t;
    return r0 + t;
}

double ProfilTuyereBorne(double x, double r0, double A, double B, double C, double xEnd) {
    // The negated test also sends a NaN x to xEnd.
    if (!(x <= xEnd)) x = xEnd;
    return ProfilTuyere(x, r0, A, B, C);
}

double ProfilTuyereLimite(double x, double r0, double A, double B, double C) {
    const double r = ProfilTuyere(x, r0, A, B, C);
    return r < 0.0 ? 0.0 : r;
}

double Vortrun::RazVariable(double) {
    PenteFrontiereI = 0.0;
    return 0.0;
}

} // namespace jet
