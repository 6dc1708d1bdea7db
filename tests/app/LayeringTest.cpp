// The floors of src/: a subsystem's core (the files at the top of its folder) includes only its own
// floor and the floors below it, and never a window folder; a subsystem's windows open another
// subsystem's windows only through the shell's wiring, so they include no window folder but their
// own, the platform layer's and the shell's. ARCHITECTURE.md says the same in words.

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The floors from the ground up. The program itself (app) stands on everything and starts windows.
struct Floor {
    const char* folder;
    bool mayUseWindows;
};
const Floor kFloors[] = {
    {"ui", false},        {"records", false}, {"shell", false},   {"jet", false},
    {"materials", false}, {"setup", false},   {"powder", false},  {"coating", false},
    {"particles", false}, {"heating", false}, {"display", false}, {"app", true},
};

int floorOf(const std::string& folder) {
    const auto* f = std::find_if(std::begin(kFloors), std::end(kFloors),
                                 [&](const Floor& x) { return folder == x.folder; });
    return f == std::end(kFloors) ? -1 : static_cast<int>(f - std::begin(kFloors));
}

struct Survey {
    std::vector<std::string> unplacedFolders; // folders of src/ the table does not place
    std::vector<std::string> breaches;        // "file:line: include" that reach above or into a window
    int includesRead = 0;                     // includes of another src/ folder, as a check of the walk
};

// Reads every core file of the folders under `src` and checks its quoted includes of src/ folders.
Survey survey(const fs::path& src) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"/]+)/([^"]*)")re");
    Survey s;
    std::vector<fs::path> folders;
    for (const auto& e : fs::directory_iterator(src))
        if (e.is_directory()) folders.push_back(e.path());
    std::sort(folders.begin(), folders.end());
    for (const auto& dir : folders) {
        const std::string name = dir.filename().string();
        const int own = floorOf(name);
        if (own < 0) {
            s.unplacedFolders.push_back(name);
            continue;
        }
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::vector<fs::path> windowFiles;
        if (fs::is_directory(dir / "gui"))
            for (const auto& e : fs::directory_iterator(dir / "gui"))
                if (e.is_regular_file()) windowFiles.push_back(e.path());
        std::sort(windowFiles.begin(), windowFiles.end());
        // The shell's windows are the wiring: they may open every window.
        const bool wiring = name == "shell" || kFloors[own].mayUseWindows;
        for (const auto& file : windowFiles) {
            std::ifstream in(file);
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string target = m[1].str();
                const std::string rest = m[2].str();
                if (!fs::is_directory(src / target) || rest.rfind("gui/", 0) != 0) continue;
                if (!wiring && target != name && target != "ui" && target != "shell")
                    s.breaches.push_back(name + "/gui/" + file.filename().string() + ":" + std::to_string(n) +
                                         ": " + target + "/" + rest);
            }
        }
        for (const auto& file : files) {
            std::ifstream in(file);
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string target = m[1].str();
                const std::string rest = m[2].str();
                if (!fs::is_directory(src / target))
                    continue; // a test-support or library header, not a folder of src/
                ++s.includesRead;
                const int theirs = floorOf(target);
                const bool window = rest.rfind("gui/", 0) == 0 || rest.find("/gui/") != std::string::npos;
                if (theirs > own || (window && !kFloors[own].mayUseWindows))
                    s.breaches.push_back(name + "/" + file.filename().string() + ":" + std::to_string(n) +
                                         ": " + target + "/" + rest);
            }
        }
    }
    return s;
}

std::string lines(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& x : v)
        out += x + "\n";
    return out;
}

TEST(Layering, EveryFolderIncludesOnlyItsFloorTheFloorsBelowAndTheWindowsItMay) {
    const Survey s = survey(fs::path(TORVANE_SOURCE_DIR) / "src");
    EXPECT_TRUE(s.unplacedFolders.empty()) << "folders of src/ with no floor:\n" << lines(s.unplacedFolders);
    EXPECT_TRUE(s.breaches.empty()) << "includes of a higher floor or of a window folder not allowed:\n"
                                    << lines(s.breaches);
    EXPECT_GT(s.includesRead, 100) << "the walk of src/ found almost no includes";
}

// A small tree with sound includes and three faults, so that a walk which sees nothing cannot pass.
TEST(Layering, FindsAnIncludeOfAHigherFloorOfAWindowFolderAndOfAnotherSubsystemsWindow) {
    TemporaryFolder folder;
    const fs::path& root = folder.path();
    for (const char* d : {"jet", "setup", "setup/gui", "display/gui", "shell/gui", "app", "stray"})
        fs::create_directories(root / d);
    std::ofstream(root / "jet" / "Sound.cpp") << "#include \"jet/Other.h\"\n#include \"ui/Text.h\"\n";
    std::ofstream(root / "jet" / "Upward.h") << "#pragma once\n#include \"setup/GunFile.h\"\n";
    std::ofstream(root / "setup" / "Window.cpp")
        << "#include \"jet/Sound.h\"\n#include \"setup/gui/Vortiq80.h\"\n";
    std::ofstream(root / "setup" / "gui" / "Vortiq80.cpp")
        << "#include \"app/Anything.h\"\n#include \"shell/gui/Wiring.h\"\n#include \"display/gui/Newtrace.h\"\n";
    std::ofstream(root / "shell" / "gui" / "Wiring.cpp") << "#include \"display/gui/Newtrace.h\"\n";
    std::ofstream(root / "app" / "main.cpp") << "#include \"setup/gui/Vortiq80.h\"\n";
    fs::create_directories(root / "ui");
    const Survey s = survey(root);
    EXPECT_EQ(s.breaches, (std::vector<std::string>{"jet/Upward.h:2: setup/GunFile.h",
                                                    "setup/gui/Vortiq80.cpp:3: display/gui/Newtrace.h",
                                                    "setup/Window.cpp:2: setup/gui/Vortiq80.h"}));
    EXPECT_EQ(s.unplacedFolders, std::vector<std::string>{"stray"});
}

} // namespace
