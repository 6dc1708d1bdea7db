#pragma once
// The cubic laws r0 + x(A + x(B + x C)) of the nozzle walls and of the external velocity.

namespace jet {

// The inner wall (and any cubic profile).
double ProfilTuyere(double x, double r0, double A, double B, double C);
// The outer wall: constant beyond xEnd (the cubic is taken at xEnd when x > xEnd).
double ProfilTuyereBorne(double x, double r0, double A, double B, double C, double xEnd);
// The external velocity law: a negative value becomes 0.
double ProfilTuyereLimite(double x, double r0, double A, double B, double C);

} // namespace jet
