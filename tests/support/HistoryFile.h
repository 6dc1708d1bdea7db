#pragma once
// Particle history files (FTTCARACT.$05) made by tests: the diameter, the injection velocity, then
// the 21 quantities of each step, little-endian Doubles.

#include "records/ParticleState.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

inline std::string historyBytes(double diameter, double velocity,
                                const std::vector<particles::StepQuantities>& steps) {
    std::string bytes;
    const auto record = [&bytes](double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    };
    record(diameter);
    record(velocity);
    for (const auto& p : steps)
        for (int q = 1; q <= particles::kStepQuantities; ++q)
            record(p[static_cast<std::size_t>(q)]);
    return bytes;
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace testsupport
