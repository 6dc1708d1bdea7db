/*
 * Implements the seeded generator: each step advances a 64-bit state by multiply-and-add, and
 * outputs 32 bits taken from the old state by an xorshift followed by a rotation chosen by its top
 * five bits.
 */
#include "ui/Random.h"

#include <bit>

namespace ui {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kStartState = 0x853c49e6748fea9bULL;
constexpr std::uint64_t kStream = 0xda3e39cb94b95bdbULL;
} // namespace

Random programRandom;

Random::Random() {
    reset();
}

void Random::reset() {
    seedState(kStartState, kStream);
}

void Random::seed(double graine) {
    seedState(std::bit_cast<std::uint64_t>(graine), kStream);
}

// The shift and the or always make the increment odd; the state is advanced once before and once
// after adding initState, so the first draw already mixes in the seed.
void Random::seedState(std::uint64_t initState, std::uint64_t stream) {
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    next32();
    state_ += initState;
    next32();
}

std::uint32_t Random::next32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return std::rotr(xorShifted, static_cast<int>(rotation));
}

float Random::draw() {
    return static_cast<float>(next32() >> 8) * 0x1p-24f;
}

} // namespace ui
