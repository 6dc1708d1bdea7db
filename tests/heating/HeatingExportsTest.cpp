/*
 * Tests the text that the heating history and profile exports build and the save routines that
 * write it to a file. The text builders are checked against fixed rows: lines end in CRLF, fields
 * are split by tabs, and numbers take a compact form with no leading zero, an E exponent of two
 * digits and at most 15 significant digits. The save tests run against ScriptedServices, which
 * hands back the file-dialog answers queued in fileAnswers and records the dialog requests and
 * messages. The tests queue one answer before each save call. A per-process temporary folder holds
 * the files and is removed after each test.
 */
#include "heating/HeatingExports.h"

#include "support/ScriptedServices.h"
#include "ui/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

namespace {

// Splits at each CRLF, moving start past both characters, and returns the lines without their
// terminators. Any bytes left after the last CRLF fail the check below: for "a\r\nb", start ends
// at 3 while the size is 4.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CRLF";
    return lines;
}

// getline drops an empty field after a trailing tab, so "a\tb\t" gives two fields. The profile
// test therefore checks the last character separately.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, '\t');)
        fields.push_back(f);
    return fields;
}

std::vector<heating::HistoryRow> twoRows() {
    std::vector<heating::HistoryRow> rows(2);
    heating::HistoryRow& r = rows[1];
    r.HistTemps = 2.5e-5;
    r.HistX = 0.0125;
    r.HistY = -0.001;
    r.HistZ = 3e-4;
    r.HistTPlasma = 9876.5;
    r.HistTSurface = 2327.0;
    r.HistTCentre = 1999.25;
    r.HistFrontFusion = 1e-6;
    r.HistFrontEvap = 1.25e-5;
    r.HistDmDt = 1.5e-12;
    r.HistFrontSolid = 0.0;
    r.HistUx = 123.456;
    r.HistVr = -2.0;
    r.HistGx = 1e6;
    r.HistGr = -3.5e4;
    r.HistSommerfeld = 0.75;
    r.HistVz = 0.5;
    r.HistGz = 7.0;
    // This has 18 significant digits and is expected back rounded to 15, as 12.3456789012346.
    r.HistReynolds = 12.3456789012345678;
    return rows;
}

// Profiles 0 and 1 whose surface is node 41: the later nodes repeat it.
heating::ProfileSet twoProfiles() {
    // count is 1 while two profiles are pushed, and the export writes a radius/temperature pair
    // for each of the two.
    heating::ProfileSet set;
    set.count = 1;
    set.initialRadius = 12.5e-6;
    for (int k = 0; k <= 1; ++k) {
        heating::RadialProfile p;
        for (int i = 0; i < heating::kNodes; ++i) {
            // n stops at 41, so every node past 41 repeats node 41. Radius runs from 0 to 1, and
            // temperature is 300 + 1000k + n; for example, node 41 of profile 1 is 1341.
            const int n = std::min(i, 41);
            p.Radius[static_cast<std::size_t>(i)] = n / 41.0;
            p.Temperature[static_cast<std::size_t>(i)] = 300.0 + k * 1000.0 + n;
        }
        set.profiles.push_back(p);
        set.times.push_back(k * 1e-4);
    }
    return set;
}

TEST(HeatingExports, HistoryHasTitlesThenOneLinePerRow) {
    const std::vector<std::string> lines = linesOf(heating::historyExportText(twoRows()));
    // One title line and then one line for each of the two rows.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0],
              "Time\tX\tY\tZ\tTplasma\tT Surface\tT Center\tFfusion\tFevap\tdm/dt\tFsolid\tUx\tVr\tGx\tGr\t"
              " K Sommerfeld\tZ\tVz\tGz\tReynolds");
    EXPECT_EQ(lines[1], "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0");
    // 2.5e-5 becomes "2.5E-05", 0.0125 becomes ".0125", 1e6 becomes "1000000" and 2327.0 becomes
    // "2327". The second Z column holds HistZ again (.0003).
    EXPECT_EQ(lines[2], "2.5E-05\t.0125\t-.001\t.0003\t9876.5\t2327\t1999.25\t1E-06\t1.25E-05\t1.5E-12\t0\t"
                        "123.456\t-2\t1000000\t-35000\t.75\t.0003\t.5\t7\t12.3456789012346");
}

TEST(HeatingExports, ProfilesOneLinePerNodeWithRadiusAsStored) {
    const std::vector<std::string> lines = linesOf(heating::profileExportText(twoProfiles()));
    // One line per node, each with a blank first field and then a radius and temperature for each
    // profile.
    ASSERT_EQ(lines.size(), 122u);
    for (const std::string& line : lines) {
        ASSERT_EQ(line.substr(0, 2), " \t");
        // Needed because fieldsOf would hide a trailing tab.
        EXPECT_NE(line.back(), '\t');
        EXPECT_EQ(fieldsOf(line).size(), 5u) << line;
    }
    EXPECT_EQ(lines[0], " \t0\t300\t0\t1300");
    EXPECT_EQ(lines[41], " \t1\t341\t1\t1341");
    // Beyond the surface node every line repeats it.
    EXPECT_EQ(lines[121], lines[41]);
}

struct ExportFolder : ::testing::Test {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders. remove_all in TearDown deletes whatever a test left behind.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("torvane-heating-export-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

TEST_F(ExportFolder, SavingReplacesAnExistingFileWithoutAQuestion) {
    testsupport::ScriptedServices services;
    const std::string path = (folder / "history.txt").string();
    // The file already exists with other content, so the save must overwrite it, and the empty
    // message list shows no question is asked first.
    ASSERT_TRUE(ui::saveFileAtomically(path, std::string("old")));
    services.fileAnswers.push_back(path);
    EXPECT_TRUE(heating::saveHistoryExport(twoRows()));
    EXPECT_TRUE(services.messages.empty());
    ASSERT_EQ(services.fileRequests.size(), 1u);
    EXPECT_TRUE(services.fileRequests[0].save);
    EXPECT_EQ(services.fileRequests[0].filter, "Fichier texte(*.txt)|*.txt");
    std::string written;
    ASSERT_TRUE(ui::readWholeFile(path, written));
    EXPECT_EQ(written, heating::historyExportText(twoRows()));

    // The profile export reuses the path and replaces the history that was just written.
    services.fileAnswers.push_back(path);
    EXPECT_TRUE(heating::saveProfileExport(twoProfiles()));
    ASSERT_TRUE(ui::readWholeFile(path, written));
    EXPECT_EQ(written, heating::profileExportText(twoProfiles()));
}

TEST_F(ExportFolder, CancelSaysNothingAndAFailedWriteSaysWhyNothingWasSaved) {
    struct Case {
        std::optional<std::string> answer;
        std::string why; // empty: no message
    };
    // A cancel (nullopt) and an empty name both fail silently. A path inside a folder that does
    // not exist, and a path that is itself a folder, each fail with a critical message that names
    // the path and the reason.
    const Case cases[] = {
        {std::nullopt, ""},  // Cancel
        {std::string(), ""}, // no name
        {(folder / "missing" / "history.txt").string(),
         "the folder " + (folder / "missing").string() + " does not exist"},
        {folder.string(), "that name is a folder"},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedServices services;
        services.fileAnswers.push_back(c.answer);
        EXPECT_FALSE(heating::saveHistoryExport(twoRows()));
        services.fileAnswers.push_back(c.answer);
        EXPECT_FALSE(heating::saveProfileExport(twoProfiles()));
        if (c.why.empty()) {
            EXPECT_EQ(services.messages.size(), 0u);
            continue;
        }
        // One message from the history save and one from the profile save, in call order.
        ASSERT_EQ(services.messages.size(), 2u);
        EXPECT_EQ(services.messages[0].prompt,
                  "The history could not be saved to " + *c.answer + ": " + c.why + ". Nothing was written.");
        EXPECT_EQ(services.messages[1].prompt, "The profiles could not be saved to " + *c.answer + ": " +
                                                   c.why + ". Nothing was written.");
        EXPECT_EQ(services.messages[0].style, ui::vbCritical);
    }
    // A failed save must not remove the existing folder or create the missing one.
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

} // namespace
