#pragma once
// The program's seeded random generator: a PCG32 (XSH RR) whose draws are single-precision
// numbers in [0, 1) made of its 24 high bits, so one seed gives one sequence on every platform.

#include <cstdint>

namespace ui {

class Random {
  public:
    Random();

    // Back to the fixed start state, the one a fresh generator has.
    void reset();
    // A state made from the 64 bits of `graine` alone: the same seed gives the same sequence
    // whatever was drawn before (0 and -0 are different seeds).
    void seed(double graine);
    // The next draw, uniform in [0, 1), a multiple of 2^-24.
    float draw();

    // The generator's own seeding and output, so that its sequence can be checked as such.
    void seedState(std::uint64_t initState, std::uint64_t stream);
    std::uint32_t next32();

  private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

// The one generator of the program: the powder generation resets and seeds it, the velocity
// generation alone continues its sequence, the particle runs seed it too.
extern Random programRandom;

} // namespace ui
