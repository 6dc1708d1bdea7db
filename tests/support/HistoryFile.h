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

inline std::string historyBytes(double diametre, double vitesse,
                                const std::vector<particles::StepQuantities>& pas) {
    std::string octets;
    const auto record = [&octets](double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i)
            octets.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    };
    record(diametre);
    record(vitesse);
    for (const auto& p : pas)
        for (int q = 1; q <= particles::kStepQuantities; ++q)
            record(p[static_cast<std::size_t>(q)]);
    return octets;
}

inline void writeBytes(const std::string& path, const std::string& octets) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << octets;
}

} // namespace testsupport
