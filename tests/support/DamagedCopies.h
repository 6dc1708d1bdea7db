#pragma once
// Damaged copies of a valid file, for the test every file reader owes: given any of them, the
// reader either reads it whole or refuses it with a message and changes nothing. The copies are
// the file cut short at every length (or at lengths spread over a long file) and copies with one
// byte changed at positions drawn from a seed, so that a failing copy is found again by its
// description.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace testsupport {

struct DamagedCopy {
    enum class Kind { Truncated, ByteChanged };
    Kind kind = Kind::Truncated;
    std::size_t offset = 0; // Truncated: the bytes kept; ByteChanged: the changed byte, from 0
    std::string bytes;
    // "cut to 812 bytes", "byte 57 changed to 0x2C".
    std::string description() const;
};

struct DamageOptions {
    std::size_t truncations = 4000; // every length when the file is no longer
    std::size_t byteChanges = 2000;
    std::uint64_t seed = 1;
    std::string path; // when set, each copy is written there before the check
};

// Calls `check` with each damaged copy of `valid`, inside a trace that names the copy. Stops after
// the first copy that leaves the test failed, so that one fault does not bury the output.
// Half of the changed bytes are ones that readers give a meaning to (separators, line ends,
// signs, digits, NUL, bytes above 0x7F), the others any byte.
void forEachDamagedCopy(std::string_view valid, const std::function<void(const DamagedCopy&)>& check,
                        const DamageOptions& options = {});

} // namespace testsupport
