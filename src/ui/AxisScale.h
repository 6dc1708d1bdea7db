#pragma once
// Integer exponents and the rounding of a data range into a graduated axis: what every plot and
// chart of the program graduates its axes with, down to the platform layer's charts.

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
