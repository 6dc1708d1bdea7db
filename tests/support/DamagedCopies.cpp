/*
 * Builds damaged copies of a valid byte string and hands each to a check: first copies cut short,
 * then copies with one byte changed at a position drawn from a seeded sequence. Each copy is
 * written to `options.path` first when that is set, and the walk stops at the first copy after
 * which the test has failed. The same seed always yields the same copies, so a description found
 * in a failure reproduces its copy.
 */
#include "support/DamagedCopies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace testsupport {

namespace {

// One seed gives one sequence everywhere (splitmix64).
class Sequence {
  public:
    explicit Sequence(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

  private:
    std::uint64_t state_;
};

constexpr std::array<char, 17> kTellingBytes = {',', ' ', '\t', '\r', '\n', '-',    '+',    '.',   'E',
                                                '0', '9', 'x',  '"',  '\0', '\x80', '\xC3', '\xFF'};

std::string hexByte(char c) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    return text;
}

void writeCopy(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write the damaged copy " + path);
}

} // namespace

std::string DamagedCopy::description() const {
    if (kind == Kind::Truncated) return "cut to " + std::to_string(offset) + " bytes";
    return "byte " + std::to_string(offset) + " changed to " + hexByte(bytes[offset]);
}

void forEachDamagedCopy(std::string_view valid, const std::function<void(const DamagedCopy&)>& check,
                        const DamageOptions& options) {
    const auto visit = [&](DamagedCopy copy) {
        SCOPED_TRACE(copy.description());
        if (!options.path.empty()) writeCopy(options.path, copy.bytes);
        check(copy);
        // False ends the walk; it reports any failure of the current test, not just this check's.
        return !testing::Test::HasFailure();
    };

    const std::size_t size = valid.size();
    const std::size_t truncations = std::min(size, options.truncations);
    for (std::size_t i = 0; i < truncations; ++i) {
        // Example: 10000 bytes and 4000 truncations keep 0, 2, 5, 7, … bytes (i * 10000 / 4000); a
        // file of at most 4000 bytes is cut at every length from 0 to size - 1, never whole.
        const std::size_t kept = size <= options.truncations ? i : i * size / truncations;
        if (!visit({DamagedCopy::Kind::Truncated, kept, std::string(valid.substr(0, kept))})) return;
    }
    // An empty file has no byte to change, and the modulo below would divide by zero.
    if (size == 0) return;
    Sequence sequence(options.seed);
    for (std::size_t i = 0; i < options.byteChanges; ++i) {
        const std::size_t position = sequence.next() % size;
        const std::uint64_t draw = sequence.next();
        // An even draw picks a byte from the table, an odd one takes bits 8 to 15 of the draw.
        char byte =
            draw % 2 == 0 ? kTellingBytes[(draw >> 1) % kTellingBytes.size()] : static_cast<char>(draw >> 8);
        // Flipping the low bit makes sure the copy really differs at that position.
        if (byte == valid[position]) byte = static_cast<char>(byte ^ 0x01);
        std::string bytes(valid);
        bytes[position] = byte;
        if (!visit({DamagedCopy::Kind::ByteChanged, position, std::move(bytes)})) return;
    }
}

} // namespace testsupport
