#include "display/Cartographie.h"

#include "shell/Files.h"
#include "support/JetRig.h"
#include "support/ScriptedServices.h"
#include "support/SplitText.h"
#include "support/TempDataRoot.h"
#include "support/TemporaryFolder.h"
#include "ui/AtomicFile.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The exported quantities, in file order: title line and cube quantity.
const struct {
    const char* title;
    int quantity;
} kTables[] = {
    {"Axial velocity (m/s)", jet::kFunctionAxialVelocity},
    {"Temperature (K)", jet::kFunctionTemperature},
    {"Volumic ratio of oxygen ", jet::kFunctionAtmosphere},
    {"Specific enthalpy (J/kg)", jet::kFunctionEnthalpy},
    {"Molecular dynamic viscosity (kg/m2.s) ", jet::kFunctionMolecularViscosity},
    {"Heat conductivity (J/K.m) ", jet::kFunctionConductivity},
    {"Integral heat conductivity (J/K.m) ", jet::kFunctionIntegralConductivity},
    {"Mass density (kg/m3) ", jet::kFunctionDensity},
};

using testsupport::split;

// The file's lines, each of its tab-separated fields; the text must end with CR LF.
std::vector<std::vector<std::string>> fieldsByLine(const std::string& text) {
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::vector<std::string> lines = split(text.substr(0, text.size() - 2), "\r\n");
    std::vector<std::vector<std::string>> fields;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('\n'), std::string::npos);
        fields.push_back(split(line, "\t"));
    }
    return fields;
}

// Every quantity q a line in the radius r, the same at every station: f(q, r).
double lineInRadius(int q, double r) {
    return 100.0 * q + (q + 0.5) * 1000.0 * r;
}

// A cube of NS stations, N points per half-section and 26 quantities whose radii grow along the
// jet and crowd towards the axis. The other half-section holds values no export may show.
jet::ChampResultats cubeLinearInRadius(int NS, int N) {
    jet::ChampResultats r;
    r.CubeResultats.redim(jet::kFunctionLast, NS, 2 * N);
    for (int j = 1; j <= NS; ++j) {
        const double outer = 0.01 * (0.5 + 0.5 * j / NS); // m
        for (int m = 1; m <= N; ++m) {
            const double radius = outer * std::pow((m - 1.0) / (N - 1.0), 1.5);
            for (int q = 1; q <= jet::kFunctionLast; ++q) {
                r.CubeResultats(q, j, N + m) = lineInRadius(q, radius);
                r.CubeResultats(q, j, N + 1 - m) = 1e9;
            }
            r.CubeResultats(jet::kFunctionY, j, N + m) = radius;
            r.CubeResultats(jet::kFunctionY, j, N + 1 - m) = -radius;
            r.CubeResultats(jet::kFunctionX, j, N + m) = r.CubeResultats(jet::kFunctionX, j, N + 1 - m) =
                0.001 * j * j; // m
        }
    }
    return r;
}

// The layout of every line, and the values of each table given by `expected`(table, station, i).
template <class Expected>
void expectTables(const std::string& text, const jet::ChampResultats& r, Expected expected) {
    const int NS = r.NbStations(), N = r.NbPointsProfil() / 2;
    const auto lines = fieldsByLine(text);
    ASSERT_EQ(lines.size(), 8u * (NS + 3));
    std::size_t l = 0;
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(lines[l++], std::vector<std::string>{kTables[t].title});
        const auto& header = lines[l++];
        ASSERT_EQ(header.size(), 2u + N) << t;
        EXPECT_EQ(header[0], "I");
        EXPECT_EQ(header[1], "X(i)\\Y(i) en m\xC3\xA8tres");
        for (int i = 1; i <= N; ++i)
            EXPECT_EQ(header[1 + i], ui::Format(r.CubeResultats(jet::kFunctionY, NS, N + i), "Scientific"))
                << t << " " << i;
        for (int j = 1; j <= NS; ++j) {
            const auto& row = lines[l++];
            ASSERT_EQ(row.size(), 3u + N) << t << " " << j;
            EXPECT_EQ(row[0], ui::Str(j));
            EXPECT_EQ(row[1], ui::Format(r.CubeResultats(jet::kFunctionX, j, 1), "Scientific"));
            for (int i = 1; i <= N; ++i)
                expected(t, j, i, row[1 + i]);
            EXPECT_EQ(row.back(), "");
        }
        EXPECT_EQ(lines[l++], (std::vector<std::string>{"", ""}));
    }
}

class EnregistreCartographie : public testing::Test {
  protected:
    // The export written to `name` in the test's folder, as the file holds it.
    std::string exported(const jet::ChampResultats& r, const std::string& name = "field.txt") {
        const std::string path = folder.file(name);
        services.fileAnswers.push_back(path);
        display::EnregistreCartographie(r);
        std::string text;
        EXPECT_TRUE(ui::readWholeFile(path, text)) << name;
        return text;
    }

    testsupport::ScriptedServices services;
    TemporaryFolder folder;
};

// Linear interpolation reproduces a line, and a station narrower than the last runs on straight
// to the last station's outer value: each column shows the line at the last station's radius.
TEST_F(EnregistreCartographie, AFieldLinearInTheRadiusIsExportedExactly) {
    const jet::ChampResultats r = cubeLinearInRadius(5, 7);
    const int N = 7;
    expectTables(exported(r), r, [&](int t, int j, int i, const std::string& field) {
        const double want = lineInRadius(kTables[t].quantity, r.CubeResultats(jet::kFunctionY, 5, N + i));
        EXPECT_NEAR(ui::Val(field), want, 1e-12 * std::abs(want)) << kTables[t].title << " " << j << " " << i;
    });
    ASSERT_EQ(services.fileRequests.size(), 1u);
    EXPECT_TRUE(services.fileRequests[0].save);
    EXPECT_EQ(services.fileRequests[0].title, " Save Results  As ...");
    EXPECT_EQ(services.fileRequests[0].filter, "Text Files (*.txt)|*.txt");
    EXPECT_TRUE(services.messages.empty());
}

// The session's first export opens in the data folder, not wherever the program was started from;
// each later one where the last went, a Cancel changing nothing.
TEST_F(EnregistreCartographie, TheFirstExportOpensInTheDataFolderAndTheNextWhereTheLastWent) {
    testsupport::TempDataRoot root;
    display::exportFolder.clear();
    const jet::ChampResultats r = cubeLinearInRadius(3, 4);
    std::filesystem::create_directory(folder.file("exports"));
    services.fileAnswers = {folder.file("exports/first.txt"), std::nullopt, folder.file("second.txt"),
                            std::nullopt};
    services.messageAnswers = {ui::vbOK, ui::vbOK};
    for (int k = 0; k < 4; ++k)
        display::EnregistreCartographie(r);
    std::vector<std::string> folders;
    for (const ui::FileDialogRequest& request : services.fileRequests)
        folders.push_back(request.startFolder);
    const std::string exports = folder.file("exports");
    EXPECT_EQ(folders,
              (std::vector<std::string>{DossierVersion(), exports, exports, folder.path().string()}));
    EXPECT_TRUE(std::filesystem::exists(folder.file("second.txt")));
    display::exportFolder.clear();
}

// The export with writes failing past `bytes`: the file size limit stands in for a full disk.
void exportOnAFullDisk(const jet::ChampResultats& r, rlim_t bytes) {
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
    display::EnregistreCartographie(r);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
}

TEST_F(EnregistreCartographie, WritesNothingWhenRefusedOrWhenTheFileCannotBeWrittenAndSaysSo) {
    const jet::ChampResultats cube = cubeLinearInRadius(3, 4);
    const std::string wanted = exported(cube, "reference.txt");
    std::filesystem::remove(folder.file("reference.txt"));
    const std::string old = "the previous export\r\n";
    const testsupport::RecordedMessage noSaved{" No Saved ", ui::vbExclamation, " Save as text"};
    const auto question = [](const std::string& path) {
        return testsupport::RecordedMessage{path + " already exists !!! overwrite ?  ",
                                            ui::vbYesNo | ui::vbExclamation, "Overwrite ?"};
    };
    const std::string existing = folder.file("old.txt");
    const std::string missingFolder = folder.file("none/field.txt");
    const struct {
        const char* name;
        std::optional<std::string> chosen;
        int answer;
        bool diskFull;
        std::vector<testsupport::RecordedMessage> messages;
        bool replaced;
    } cases[] = {
        {"Cancel", std::nullopt, ui::vbYes, false, {noSaved}, false},
        {"No to replacing", existing, ui::vbNo, false, {question(existing), noSaved}, false},
        {"Yes to replacing", existing, ui::vbYes, false, {question(existing)}, true},
        {"a folder that does not exist", missingFolder, ui::vbYes, false, {noSaved}, false},
        {"a full disk", existing, ui::vbYes, true, {question(existing), noSaved}, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ui::saveFileAtomically(existing, old));
        services.messages.clear();
        services.fileAnswers = {c.chosen};
        services.messageAnswers = {c.answer};
        if (c.diskFull)
            exportOnAFullDisk(cube, 100);
        else
            display::EnregistreCartographie(cube);

        ASSERT_EQ(services.messages.size(), c.messages.size()) << c.name;
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(services.messages[i].prompt, c.messages[i].prompt) << c.name;
            EXPECT_EQ(services.messages[i].style, c.messages[i].style) << c.name;
            EXPECT_EQ(services.messages[i].title, c.messages[i].title) << c.name;
        }
        std::string content;
        ASSERT_TRUE(ui::readWholeFile(existing, content));
        EXPECT_EQ(content, c.replaced ? wanted : old) << c.name;
        // Nothing else is left in the folder: no temporary file, no file in a folder made up.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << c.name;
    }
}

// The torch window's default plasma gun, computed once for the suite.
class DefaultPlasmaExport : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        testsupport::ScriptedServices quiet;
        rig_ = std::make_unique<jetrig::JetRig>();
        rig_->torchSettings.TorchePlasma = jet::kTrue;
        jetrig::applyPlasmaNozzle(*rig_, 7.0);
        jetrig::acceptWindow(*rig_, jetrig::defaultPlasmaWindow());
        rig_->v.CalculJet();
    }
    static void TearDownTestSuite() { rig_.reset(); }

    static std::unique_ptr<jetrig::JetRig> rig_;
    testsupport::ScriptedServices services;
    TemporaryFolder folder;
};

std::unique_ptr<jetrig::JetRig> DefaultPlasmaExport::rig_;

// Each table has a line per station and a column per radius; the last station's row shows its own
// values at its own radii. The time of the whole export, file included, is recorded as export_ms.
TEST_F(DefaultPlasmaExport, EveryTableHasARowPerStationAndTheLastRowIsTheLastStation) {
    const jet::ChampResultats& r = rig_->v.results;
    const int NS = r.NbStations(), N = r.NbPointsProfil() / 2;
    ASSERT_GT(NS, 100);
    ASSERT_EQ(N, 200);
    const std::string path = folder.file("plasma.txt");
    services.fileAnswers.push_back(path);

    const auto start = std::chrono::steady_clock::now();
    display::EnregistreCartographie(r);
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    RecordProperty("export_ms", std::to_string(elapsed.count()));
    EXPECT_TRUE(services.messages.empty());

    std::string text;
    ASSERT_TRUE(ui::readWholeFile(path, text));
    const std::vector<std::string> lines = split(text, "\r\n");
    ASSERT_EQ(lines.size(), 8u * (NS + 3) + 1);
    for (int t = 0; t < 8; ++t) {
        const std::size_t first = static_cast<std::size_t>(t) * (NS + 3);
        EXPECT_EQ(lines[first], kTables[t].title);
        EXPECT_EQ(std::count(lines[first + 1].begin(), lines[first + 1].end(), '\t'), 1 + N) << t;
        for (int j = 1; j <= NS; ++j)
            ASSERT_EQ(std::count(lines[first + 1 + j].begin(), lines[first + 1 + j].end(), '\t'), 2 + N)
                << t << " " << j;
        const std::vector<std::string> last = split(lines[first + 1 + NS], "\t");
        EXPECT_EQ(last[0], ui::Str(NS));
        for (int i = 1; i <= N; ++i)
            EXPECT_EQ(last[1 + i], ui::CStr(r.CubeResultats(kTables[t].quantity, NS, N + i)))
                << t << " " << i;
        EXPECT_EQ(lines[first + NS + 2], "\t");
    }
}

} // namespace
