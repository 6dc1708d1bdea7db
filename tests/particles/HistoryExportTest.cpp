// The history export: its text (titles, whole steps, signs, tabs and line ends), and "Save" with its
// dialog, its overwrite question, a missing or damaged history and a write that fails.

#include "particles/HistoryExport.h"

#include "support/DamagedCopies.h"
#include "support/HistoryFile.h"
#include "support/ScriptedServices.h"
#include "support/TemporaryFolder.h"
#include "ui/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The expected title line of every export, compared byte for byte: 21 titles, each followed by a
// tab, with the CRLF after the last tab. Any change of spelling, spacing or the "µ" in the
// exporter must be repeated here.
const char* const kTitleLine =
    "Time\tX\tY\tT\tUx\tVr\tGx\tGr\tH\tMolten %\t K Sommerfeld\tSurface Flux\tZ\tVz\tGz\t"
    "Reynolds\tSplashing\tThermophoresis ax. acc.\tThermophoresis rad. acc.\t"
    "Diameter (µm)\tReynolds in liquid particule\t\r\n";

// Three steps: time (k - 1) µs, quantity q of step k = k + q / 100, radial velocity negative.
std::vector<particles::StepQuantities> threeSteps() {
    // Quantities are indexed from 1, and the value-initialised slot 0 stays zero. Step 1 gives
    // time 0, q2 = 1.02, q3 = 1.03 and q21 = 1.21. Step 3 ends on 3.21. Quantity 6 is overwritten
    // afterwards, so it reads -2.5, -5 and -7.5.
    std::vector<particles::StepQuantities> steps;
    for (int k = 1; k <= 3; ++k) {
        particles::StepQuantities s{};
        s[1] = (k - 1) * 1e-6;
        for (int q = 2; q <= particles::kStepQuantities; ++q)
            s[static_cast<std::size_t>(q)] = k + q / 100.0;
        s[6] = -2.5 * k;
        steps.push_back(s);
    }
    return steps;
}

// Splits on CRLF and keeps the "\r\n" on each piece, so the tests can check line ends. Text after
// the last CRLF becomes one more piece, so a missing line end shows up as an extra or shorter
// line. Empty text gives no lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end + 2 - start));
        start = end + 2;
    }
    return out;
}

// Returns whatever ui::readWholeFile put into the string. Its own result is not checked.
std::string read(const std::string& path) {
    std::string content;
    ui::readWholeFile(path, content);
    return content;
}

TEST(HistoryExportText, ThreeStepsGiveFourLinesEachEndingWithATab) {
    particles::ParticleHistory h;
    h.Diameter = 25e-6;
    h.VitesseInjection = 40;
    for (const auto& s : threeSteps())
        h.Pas.push_back(s);
    const auto ls = lines(particles::historyExportText(h));
    ASSERT_EQ(ls.size(), 4u);
    EXPECT_EQ(ls[0], kTitleLine);
    // Positive numbers carry a leading blank, and a time of 0 prints as " 0". Quantities 2 and 3
    // of step 1 follow it.
    EXPECT_EQ(ls[1].substr(0, 14), " 0\t 1.02\t 1.03") << "the first column is the first step's time";
    EXPECT_NE(ls[1].find("\t-2.5\t"), std::string::npos) << "a negative value: its sign, no blank";
    // The second step's time, 1e-6, must be written in this exponent form with a leading blank.
    EXPECT_EQ(ls[2].substr(0, 8), " 1E-06\t ");
    EXPECT_EQ(ls[3].substr(ls[3].size() - 8), " 3.21\t\r\n");
    for (const std::string& l : ls) {
        EXPECT_EQ(l.substr(l.size() - 3), "\t\r\n") << l;
        // Every line, the title included, holds exactly one tab per quantity column: one after
        // each value, none between a tab and the line end.
        EXPECT_EQ(std::count(l.begin(), l.end(), '\t'), particles::kStepQuantities) << l;
    }
}

// SetUp writes a valid history (header 25e-6 and 40, then the three steps) before each test, and
// leaves the target file absent. Each test queues dialog and message answers in services before
// calling saveHistory, then checks the requests and messages it recorded.
class HistoryExportSave : public testing::Test {
  protected:
    void SetUp() override {
        history = folder.file("FTTCARACT.$05");
        target = folder.file("particle.txt");
        testsupport::writeBytes(history, testsupport::historyBytes(25e-6, 40, threeSteps()));
    }

    TemporaryFolder folder;
    testsupport::ScriptedServices services;
    std::string history, target;
};

TEST_F(HistoryExportSave, WritesTheChosenNewFileThroughASaveDialog) {
    services.fileAnswers.push_back(target);
    EXPECT_EQ(particles::saveHistory(history), particles::ExportOutcome::Written);
    ASSERT_EQ(services.fileRequests.size(), 1u);
    const ui::FileDialogRequest& r = services.fileRequests[0];
    EXPECT_TRUE(r.save) << "a file that does not exist yet can be named";
    EXPECT_EQ(r.title, " Save Particle Results As ...");
    EXPECT_EQ(r.filter, "Text Files (*.txt)|*.txt");
    // A successful save shows no message at all.
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(lines(read(target)).size(), 4u);
}

// The target already exists, so the first save asks the overwrite question. Its vbNo answer is
// consumed by that question, and the " No Saved " notice follows, leaving the old content in
// place.
TEST_F(HistoryExportSave, AnExistingFileIsReplacedOnYesAndKeptOnNo) {
    ui::saveFileAtomically(target, "old content");
    services.fileAnswers.push_back(target);
    services.messageAnswers.push_back(ui::vbNo);
    EXPECT_EQ(particles::saveHistory(history), particles::ExportOutcome::NotSaved);
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0].prompt, "particle.txt already exists !!! overwrite ?  ");
    EXPECT_EQ(services.messages[0].title, "Overwrite ?");
    EXPECT_EQ(services.messages[0].style, ui::vbYesNo + ui::vbExclamation);
    EXPECT_EQ(services.messages[1].prompt, " No Saved ");
    EXPECT_EQ(services.messages[1].title, " Record ");
    EXPECT_EQ(services.messages[1].style, ui::vbInformation);
    EXPECT_EQ(read(target), "old content");

    // A second save with a vbYes answer replaces the file with the four-line export.
    services.fileAnswers.push_back(target);
    services.messageAnswers.push_back(ui::vbYes);
    EXPECT_EQ(particles::saveHistory(history), particles::ExportOutcome::Written);
    EXPECT_EQ(lines(read(target)).size(), 4u);
}

TEST_F(HistoryExportSave, CancelSavesNothing) {
    // An empty answer from the dialog gives NotSaved, one notice, and no file created.
    services.fileAnswers.push_back(std::nullopt);
    EXPECT_EQ(particles::saveHistory(history), particles::ExportOutcome::NotSaved);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, " No Saved ");
    EXPECT_FALSE(std::filesystem::exists(target));
}

// The history is checked before any dialog: the queued file answer is never used and no request is
// recorded.
TEST_F(HistoryExportSave, AMissingHistoryIsReportedBeforeAnyDialogAndNothingIsWritten) {
    std::filesystem::remove(history);
    services.fileAnswers.push_back(target);
    EXPECT_EQ(particles::saveHistory(history), particles::ExportOutcome::NoHistory);
    EXPECT_TRUE(services.fileRequests.empty());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("No particle history"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(target));
}

// Both paths must fail. The folder path does not exist. The second name is taken by a folder,
// which may also raise the overwrite question, so vbYes is queued for it. Messages are cleared
// each pass so only that pass's last message is checked.
TEST_F(HistoryExportSave, AFailedWriteIsReportedAndLeavesWhatWasThere) {
    // A folder that does not exist, and a name taken by a folder that holds a file.
    const std::string missingFolder = folder.file("nowhere/particle.txt");
    const std::string taken = folder.file("taken");
    std::filesystem::create_directory(taken);
    ui::saveFileAtomically(taken + "/inside.txt", "kept");
    for (const std::string& path : {missingFolder, taken}) {
        services.messages.clear();
        services.fileAnswers.push_back(path);
        services.messageAnswers.push_back(ui::vbYes);
        EXPECT_EQ(particles::saveHistory(history), particles::ExportOutcome::WriteFailed) << path;
        ASSERT_FALSE(services.messages.empty()) << path;
        EXPECT_NE(services.messages.back().prompt.find("could not be written"), std::string::npos);
        EXPECT_EQ(services.messages.back().style, ui::vbCritical);
    }
    // A failing write neither disturbs the existing folder's file nor creates the missing folder.
    EXPECT_EQ(read(taken + "/inside.txt"), "kept");
    EXPECT_FALSE(std::filesystem::exists(folder.file("nowhere")));
}

TEST_F(HistoryExportSave, ADamagedHistoryExportsItsWholeStepsOrIsRefused) {
    const std::string valid = testsupport::historyBytes(25e-6, 40, threeSteps());
    testsupport::DamageOptions options;
    options.path = history;
    options.byteChanges = 0;
    testsupport::forEachDamagedCopy(
        valid,
        [&](const testsupport::DamagedCopy& copy) {
            std::filesystem::remove(target);
            services.messages.clear();
            // Each copy starts with no target, so no overwrite question is asked, and with exactly
            // one queued file answer.
            services.fileAnswers.assign(1, target);
            const auto issue = particles::saveHistory(history);
            // Under 16 bytes the two-value header is incomplete and the history is refused.
            if (copy.bytes.size() < 16) {
                EXPECT_EQ(issue, particles::ExportOutcome::NoHistory);
                EXPECT_FALSE(std::filesystem::exists(target));
                EXPECT_EQ(services.messages.size(), 1u);
            } else {
                ASSERT_EQ(issue, particles::ExportOutcome::Written);
                // One title line plus one line per whole step of 21 eight-byte records (168
                // bytes). For example, 452 bytes give 1 + 436 / 168 = 3 lines, and the intact 520
                // bytes give 4. A partial step is dropped.
                EXPECT_EQ(lines(read(target)).size(), 1 + (copy.bytes.size() - 16) / (21 * 8));
            }
        },
        options);
}

} // namespace
