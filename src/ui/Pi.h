#pragma once
// π, defined once for the whole program, in the values its results are made with.
//
// The nozzle exit and the march, the particle step and the coating file's impact angle, the
// conduction inside a particle and the results window's injector angle compute with π to 14
// decimals, 3.14159265358979, which is 7 units in the last place below the double nearest to π, and
// stored files and validated runs hold what it gives. The powder generator, the injector gas and the
// particle runs' powder masses compute with 3.141592. Both are kept, so that every result stays what
// it was; new code with no earlier result to match takes kPi.

#include <numbers>

namespace ui {

inline constexpr double kPi = std::numbers::pi;

// π to 14 decimals, and the multiples the program computes with (2π = 6.28318530717958,
// 4π = 12.56637061435916, 12π = 37.69911184307748): each is that decimal value to the last bit.
inline constexpr double kPiTo14Places = 3.14159265358979;
inline constexpr double kTwoPiTo14Places = 2.0 * kPiTo14Places;
inline constexpr double kFourPiTo14Places = 4.0 * kPiTo14Places;
inline constexpr double kTwelvePiTo14Places = 12.0 * kPiTo14Places;
static_assert(kTwoPiTo14Places == 6.28318530717958);
static_assert(kFourPiTo14Places == 12.56637061435916);
static_assert(kTwelvePiTo14Places == 37.69911184307748);

// π to 6 decimals, as the powder generator computes with it (its volumes, diameters and masses), and
// the carrier gas's velocity and the particle runs' powder masses after it.
inline constexpr double kPiTo6Places = 3.141592;

} // namespace ui
