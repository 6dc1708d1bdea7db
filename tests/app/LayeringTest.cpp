// The floors of src/: a subsystem's core (the files of its folder and of its nested folders but
// gui/) includes only its own floor and the floors below it, and never a window folder, however the
// include is written; a subsystem's windows open another subsystem's windows only through the
// program's wiring (app), so they include no window folder but their own, the platform layer's and
// the shell's; the platform layer's own windows (ui/gui) include nothing above the ground floor, and
// the shell's window headers (shell/gui), which every window includes, nothing above the shell's.
// ARCHITECTURE.md says the same in words.

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The floors from the ground up. The program itself (app) stands on everything and starts windows.
// Every window includes the shared windows' headers (ui/gui and shell/gui): through them it would
// take what they include. The ground floor's windows, which serve the rest, stand on it whole.
enum class Shared { No, Headers, Whole };
struct Floor {
    const char* folder;
    bool mayUseWindows;
    Shared windows = Shared::No;
};
const Floor kFloors[] = {
    {"ui", false, Shared::Whole},
    {"records", false},
    {"shell", false, Shared::Headers},
    {"jet", false},
    {"materials", false},
    {"setup", false},
    {"powder", false},
    {"display", false},
    {"coating", false},
    {"particles", false},
    {"heating", false},
    {"app", true},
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

// An include as the compiler finds it in src/: the folder of src/ it reaches and the rest of its
// path. Quoted includes are looked for beside the including file first ("Other.h", "detail/X.h",
// "../setup/GunFile.h"), then from src/ ("setup/GunFile.h"); angle-bracket includes from src/
// only. Nothing for a library's header or a file outside src/.
std::optional<std::pair<std::string, std::string>> reached(const fs::path& src, const fs::path& file,
                                                           bool quoted, const std::string& include) {
    const fs::path written(include);
    const std::string first = written.begin()->string();
    fs::path inSrc;
    if (first != "." && first != ".." && fs::is_directory(src / first))
        inSrc = written.lexically_normal();
    else if (quoted)
        inSrc = (file.parent_path() / written).lexically_normal().lexically_relative(src);
    else
        return std::nullopt;
    if (inSrc.empty() || inSrc.begin()->string() == "..") return std::nullopt;
    const std::string target = inSrc.begin()->string();
    if (!fs::is_directory(src / target)) return std::nullopt;
    return std::pair{target, inSrc.lexically_relative(target).generic_string()};
}

// Reads every file of the folders under `src`, nested folders included, and checks its includes of
// src/ folders, however they are written.
Survey survey(const fs::path& src) {
    static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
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
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file()) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        // The program's wiring (app) alone may open every window.
        const bool wiring = kFloors[own].mayUseWindows;
        for (const auto& file : files) {
            const fs::path within = file.lexically_relative(dir).parent_path();
            const bool windowFile =
                std::any_of(within.begin(), within.end(), [](const fs::path& p) { return p == "gui"; });
            const Shared shared = kFloors[own].windows;
            const bool standsOnItsFloor =
                windowFile &&
                (shared == Shared::Whole || (shared == Shared::Headers && file.extension() == ".h"));
            const std::string shown = file.lexically_relative(src).generic_string();
            std::ifstream in(file);
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const auto target = reached(src, file, m[1].str() == "\"", m[2].str());
                if (!target) continue; // a test-support or library header, not a folder of src/
                const auto& [folder, rest] = *target;
                const bool window = rest.rfind("gui/", 0) == 0 || rest.find("/gui/") != std::string::npos;
                const std::string breach = shown + ":" + std::to_string(n) + ": " + folder + "/" + rest;
                if (windowFile) {
                    if ((window && !wiring && folder != name && folder != "ui" && folder != "shell") ||
                        (standsOnItsFloor && floorOf(folder) > own))
                        s.breaches.push_back(breach);
                    continue;
                }
                ++s.includesRead;
                if (floorOf(folder) > own || (window && !kFloors[own].mayUseWindows))
                    s.breaches.push_back(breach);
            }
        }
    }
    std::sort(s.breaches.begin(), s.breaches.end());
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

// A small tree with sound includes and faults of every form, so that a walk which sees nothing
// cannot pass: a higher floor and a window folder included from a core, quoted, in angle brackets,
// as a path relative to the file, and from a nested folder; another subsystem's window from a window,
// the shell's windows too; a floor above the ground from the platform layer's windows; a floor above
// the shell's from a header of the shell's windows (its windows' own code may use it).
TEST(Layering, FindsAnIncludeOfAHigherFloorOfAWindowFolderAndOfAnotherSubsystemsWindow) {
    TemporaryFolder folder;
    const fs::path& root = folder.path();
    for (const char* d : {"jet/detail", "setup", "setup/gui", "display/gui", "shell/gui", "app", "stray",
                          "ui", "ui/gui", "records"})
        fs::create_directories(root / d);
    std::ofstream(root / "jet" / "Sound.cpp")
        << "#include \"jet/Other.h\"\n#include \"ui/Text.h\"\n#include <vector>\n#include \"Other.h\"\n"
           "#include \"detail/Deep.h\"\n#include \"../ui/Text.h\"\n#include <ui/Text.h>\n";
    std::ofstream(root / "jet" / "Upward.h") << "#pragma once\n#include \"setup/GunFile.h\"\n";
    std::ofstream(root / "jet" / "Angle.cpp") << "#include <setup/GunFile.h>\n";
    std::ofstream(root / "jet" / "Relative.cpp") << "#include \"../setup/Nozzle.h\"\n";
    std::ofstream(root / "jet" / "detail" / "Deep.h")
        << "#pragma once\n#include \"../Sound.h\"\n#include \"setup/Acceptance.h\"\n#include "
           "\"../../setup/Nozzle.h\"\n";
    std::ofstream(root / "setup" / "Window.cpp")
        << "#include \"jet/Sound.h\"\n#include \"setup/gui/Vortiq80.h\"\n#include \"gui/Vortiq80.h\"\n";
    std::ofstream(root / "setup" / "gui" / "Vortiq80.cpp")
        << "#include \"app/Anything.h\"\n#include \"shell/gui/Wiring.h\"\n#include "
           "\"display/gui/Newtrace.h\"\n"
           "#include \"../../display/gui/Newtrace.h\"\n#include \"Turb.h\"\n";
    std::ofstream(root / "shell" / "gui" / "Wiring.cpp")
        << "#include \"display/gui/Newtrace.h\"\n#include \"jet/JetInputs.h\"\n";
    std::ofstream(root / "shell" / "gui" / "Navigator.h")
        << "#pragma once\n#include \"records/Caption.h\"\n#include \"display/MenuMarks.h\"\n";
    std::ofstream(root / "app" / "main.cpp") << "#include \"setup/gui/Vortiq80.h\"\n";
    std::ofstream(root / "ui" / "gui" / "Chart.cpp")
        << "#include \"ui/Text.h\"\n#include \"ui/gui/Canvas.h\"\n#include \"Canvas.h\"\n#include "
           "\"shell/MathHelpers.h\"\n";
    const Survey s = survey(root);
    EXPECT_EQ(
        s.breaches,
        (std::vector<std::string>{
            "jet/Angle.cpp:1: setup/GunFile.h", "jet/Relative.cpp:1: setup/Nozzle.h",
            "jet/Upward.h:2: setup/GunFile.h", "jet/detail/Deep.h:3: setup/Acceptance.h",
            "jet/detail/Deep.h:4: setup/Nozzle.h", "setup/Window.cpp:2: setup/gui/Vortiq80.h",
            "setup/Window.cpp:3: setup/gui/Vortiq80.h", "setup/gui/Vortiq80.cpp:3: display/gui/Newtrace.h",
            "setup/gui/Vortiq80.cpp:4: display/gui/Newtrace.h",
            "shell/gui/Navigator.h:3: display/MenuMarks.h", "shell/gui/Wiring.cpp:1: display/gui/Newtrace.h",
            "ui/gui/Chart.cpp:4: shell/MathHelpers.h"}));
    EXPECT_EQ(s.unplacedFolders, std::vector<std::string>{"stray"});
}

} // namespace
