#pragma once
// The benchmark's own temporary folder, made afresh at its first use and removed with everything in
// it when the program ends: benchmarks run side by side never share a folder, so none writes over
// another's files.

#include "TemporaryFolder.h"

#include <filesystem>
#include <string>

// The folder `name` inside it, made when missing.
inline std::filesystem::path privateFolder(const std::string& name) {
    static const TemporaryFolder root("torvane-bench");
    const std::filesystem::path folder = root.path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}
