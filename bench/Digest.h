#pragma once
// FNV-1a digests of what a run leaves (the jet's results cube, the files of a powder run), so that
// a change meant to leave the results alone can be checked to leave them bit for bit.

#include "jet/ResultsCube.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace digest {

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* data, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void number(double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        bytes(&bits, sizeof bits);
    }
};

inline std::uint64_t ofCube(const jet::ChampResultats& r) {
    Fnv f;
    for (int q = 0; q <= r.NbFonctions(); ++q)
        for (int i = 0; i <= r.NbStations(); ++i)
            for (int k = 0; k <= r.NbPointsProfil(); ++k)
                f.number(r.CubeResultats(q, i, k));
    return f.h;
}

// Every regular file below `folder`, by name relative to it, in name order.
inline std::vector<std::pair<std::string, std::uint64_t>> ofFolder(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::uint64_t>> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Fnv f;
        f.bytes(content.data(), content.size());
        files.emplace_back(std::filesystem::relative(e.path(), folder).string(), f.h);
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace digest
