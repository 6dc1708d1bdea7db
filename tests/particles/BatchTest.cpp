/*
 * Tests the batch file that pairs gun configurations with powders, and the loop that runs each
 * chosen pair. The first fixture writes, reads and damages batch files in a temporary data root,
 * and checks the coating file names derived from a batch file. The header holds the two counts,
 * the gun paths follow, then the powder paths. The second fixture drives DepartArrivee with a fake
 * torch and fake runs that record every load and run, while ScriptedServices captures the messages
 * shown. The stop flag the fixture sets on its own control record during a run reaches the loop,
 * so both share that record.
 */
#include "particles/Batch.h"

#include "shell/Files.h"
#include "support/DamagedCopies.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "ui/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using particles::BatchLists;

// The result of readWholeFile is not looked at: callers only compare the returned text with what
// they expect.
std::string readText(const std::string& path) {
    std::string content;
    ui::readWholeFile(path, content);
    return content;
}

// Each test gets a fresh TempDataRoot, and file() joins a name onto its path.
class BatchFile : public testing::Test {
  protected:
    std::string file(const std::string& name) const { return root.path() + "/" + name; }

    testsupport::TempDataRoot root;
};

// The paths keep their commas and inner spaces verbatim because each occupies a whole line. Gun
// paths come first, then powder paths, each line ending in CR LF.
TEST_F(BatchFile, TwoGunsAndThreePowdersMakeSixLinesAndReadBackInOrder) {
    const BatchLists lists{{"/g/one.G05", "/g/two, with a comma.G05"},
                           {"/p/a.P05", "/p/b.P05", "/p/c  .P05"}};
    const std::string path = file("Trials.B05");
    ASSERT_EQ(particles::writeBatchFile(path, lists), "");

    // Worked example: the header carries 2 and 3, the counts of guns and powders, and is followed
    // by 2 + 3 = 5 path lines.
    EXPECT_EQ(readText(path), " 2             3 \r\n/g/one.G05\r\n/g/two, with a comma.G05\r\n/p/a.P05\r\n"
                              "/p/b.P05\r\n/p/c  .P05\r\n");
    const particles::BatchFileRead result = particles::readBatchFile(path);
    ASSERT_TRUE(result.lists) << result.error;
    EXPECT_EQ(result.lists->Guns, lists.Guns);
    EXPECT_EQ(result.lists->Powders, lists.Powders);
}

// Bare line feeds are accepted as line ends, and a count of 0 gives an empty list. The third line
// lies beyond the 1 + 0 announced paths, so it is ignored rather than refused.
TEST_F(BatchFile, ReadsLineFeedsAndEmptyListsAndIgnoresLinesBeyondTheCounts) {
    const std::string path = file("lf.B05");
    ui::saveFileAtomically(path, std::string(" 1  0\n/g/x.G05\n/left/over.P05\n"));
    const particles::BatchFileRead result = particles::readBatchFile(path);
    ASSERT_TRUE(result.lists) << result.error;
    EXPECT_EQ(result.lists->Guns, std::vector<std::string>{"/g/x.G05"});
    EXPECT_TRUE(result.lists->Powders.empty());
}

// Every refusal must give its own reason and also say the lists are unchanged.
TEST_F(BatchFile, DamagedFilesAreRefusedWithAMessage) {
    const struct {
        const char* name;
        const char* content;
        const char* says;
    } cases[] = {
        {"empty file", "", "does not hold the two counts"},
        {"one count", " 2 \r\n/a\r\n/b\r\n", "does not hold the two counts"},
        {"not a number", "two 3\r\n", "does not hold the two counts"},
        {"negative count", "-1 0\r\n", "does not hold the two counts"},
        {"fractional count", "1.5 0\r\n/a\r\n/b\r\n", "does not hold the two counts"},
        {"a third item", " 1  0  4\r\n/a\r\n", "does not hold the two counts"},
        {"fewer paths than announced", " 2  3\r\n/g1\r\n/g2\r\n/p1\r\n", "holds only 3 paths"},
        // A line break the writer refuses, however the lines end.
        {"a carriage return inside a path", " 1  1\r\n/g/a\rb.G05\r\n/p/a.P05\r\n",
         "Line 2 of the batch file holds a line break inside its path"},
        {"a carriage return ending a path", " 1  1\n/g/a.G05\n/p/a.P05\r\r\n",
         "Line 3 of the batch file holds a line break inside its path"},
    };
    // Each case overwrites the same file, so no case can read what an earlier one left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = file("damaged.B05");
        ui::saveFileAtomically(path, std::string(c.content));
        const particles::BatchFileRead result = particles::readBatchFile(path);
        EXPECT_FALSE(result.lists);
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("unchanged"), std::string::npos) << result.error;
    }
    // A missing file gets an exact message, with the path on a line of its own between CR LF
    // breaks.
    const particles::BatchFileRead absent = particles::readBatchFile(file("absent.B05"));
    EXPECT_FALSE(absent.lists);
    EXPECT_EQ(absent.error, "The batch file cannot be opened for reading: it does not exist.\r\n" +
                                file("absent.B05") + "\r\nThe lists are unchanged.");
}

// Any damaged copy reads as lists whose sizes are the counts it announces, or is refused with a
// message.
TEST_F(BatchFile, DamagedCopiesReadWholeOrAreRefused) {
    // batchFileText gives the text the writer would save, which seeds the damaged copies.
    const std::string valid =
        particles::batchFileText({{"/g/one.G05", "/g/two.G05"}, {"/p/a.P05", "/p/b.P05"}});
    // The callback reads each copy from options.path, the path handed to the helper, after the
    // helper has changed some of its bytes.
    testsupport::DamageOptions options;
    options.path = file("copy.B05");
    options.byteChanges = 400;
    int whole = 0, refused = 0;
    testsupport::forEachDamagedCopy(
        valid,
        [&](const testsupport::DamagedCopy&) {
            const particles::BatchFileRead result = particles::readBatchFile(options.path);
            // A refusal must carry a message, and a whole read must carry none.
            if (!result.lists) {
                ++refused;
                EXPECT_FALSE(result.error.empty());
                return;
            }
            ++whole;
            EXPECT_TRUE(result.error.empty());
        },
        options);
    // Both outcomes must occur at least once, so the damage is neither always harmless nor always
    // fatal.
    EXPECT_GT(whole, 0);
    EXPECT_GT(refused, 0);
}

// The writer checks the lists itself, whoever filled them: a path with a line break would end its
// line and shift every later path. The file is left as it was.
TEST_F(BatchFile, TheWriterRefusesAPathWithALineBreak) {
    const std::string path = file("Trials.B05");
    // A valid file is written first, so each refused save can be checked against its exact prior
    // content.
    ASSERT_EQ(particles::writeBatchFile(path, {{"/g/a.G05"}, {"/p/a.P05"}}), "");
    const std::string before = readText(path);
    const struct {
        const char* what;
        BatchLists lists;
    } cases[] = {
        {"a line feed in a gun path", {{"/g/two\nlines.G05"}, {"/p/a.P05"}}},
        {"a carriage return in a powder path", {{"/g/a.G05"}, {"/p/a\rb.P05"}}},
        {"a line end after the last path", {{}, {"/p/a.P05", "/p/b.P05\r\n"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets the same message, including a line end after the last path, which might
        // otherwise look like an ordinary trailing newline.
        EXPECT_EQ(particles::writeBatchFile(path, c.lists),
                  "A path of the lists holds a line break, which a batch file cannot keep: " + path +
                      " is left as it was.");
        EXPECT_EQ(readText(path), before);
    }
}

// Only a file is ever replaced: a named pipe, a socket or a device in the batch file's place, or at
// the end of its link, stays as it is, and the save says it cannot write.
TEST_F(BatchFile, SavingOntoAPipeASocketOrADeviceIsRefused) {
    const std::string folder = file("nodes");
    fs::create_directory(folder);
    const std::string pipe = folder + "/pipe.B05", socket = folder + "/socket.B05",
                      device = folder + "/device.B05";
    // mkfifo creates a named pipe at the path without opening it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Binding a Unix socket to a path leaves a socket node there, one of the non-file nodes the
    // save must not replace.
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zero-filled, so keeping the path shorter than sun_path leaves room for its
    // terminating null, which copy does not write.
    ASSERT_LT(socket.size(), sizeof address.sun_path);
    socket.copy(address.sun_path, socket.size());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The null device's numbers: a device that nothing minds being written to, should it be.
    const bool withDevice = ::mknod(device.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0;
    // The relative link resolves inside the folder to device.B05. It is only tried as a save
    // target when the device could be made.
    fs::create_symlink("device.B05", folder + "/link.B05");
    std::vector<std::string> nodes{pipe, socket};
    if (withDevice) nodes.insert(nodes.end(), {device, folder + "/link.B05"});
    // symlink_status keeps links unfollowed, and sorting makes the listings comparable. A replaced
    // node, a followed link or a leftover temporary file all change the list.
    const auto entries = [&folder] {
        std::vector<std::pair<std::string, fs::file_type>> out;
        for (const auto& e : fs::directory_iterator(folder))
            out.emplace_back(e.path().filename().string(), e.symlink_status().type());
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto before = entries();
    for (const std::string& node : nodes) {
        SCOPED_TRACE(node);
        // The message is exact: the path is preceded by a CR LF break and nothing more is said.
        EXPECT_EQ(particles::writeBatchFile(node, {{"/g/a.G05"}, {"/p/a.P05"}}),
                  "The batch file cannot be written:\r\n" + node);
        EXPECT_EQ(entries(), before);
    }
    ::close(listening);
    // The skip comes last, so the pipe and the socket are still checked without the privilege.
    if (!withDevice) GTEST_SKIP() << "no device could be made here (mknod needs the privilege)";
}

TEST_F(BatchFile, AFailedWriteSaysSo) {
    // The folder does not exist, so the save cannot create its file.
    const std::string path = file("no such folder/Trials.B05");
    const std::string error = particles::writeBatchFile(path, {{"/g/other.G05"}, {"/p/a.P05"}});
    EXPECT_NE(error.find("cannot be written"), std::string::npos);
    EXPECT_NE(error.find(path), std::string::npos);
}

TEST_F(BatchFile, CoatingFilesAreNamedAfterTheBatchFileAndThePair) {
    // Coating files go in the Coatings\Batch subfolder, and the check at the end shows the folder
    // exists once the names are built.
    const std::string folder = SousDossier("Coatings\\Batch") + "/";
    const struct {
        const char* batch;
        int i, j;
        const char* name;
    } cases[] = {
        {"/somewhere/Trials.B05", 2, 11, "Trials_02_11.C05"},
        {"Trials.B05", 1, 1, "Trials_01_01.C05"},
        {"/a/b/Big run.B05", 123, 4, "Big run_123_04.C05"},
        // The whole stem: names that differ keep differing, letter by letter.
        {"/a/Lot A.B05", 1, 2, "Lot A_01_02.C05"},
        {"/a/Lot B.B05", 1, 2, "Lot B_01_02.C05"},
        {"/a/Série.B05", 1, 2, "Série_01_02.C05"},
        {"/a/Lot.A.B05", 1, 2, "Lot.A_01_02.C05"},
        {"/a/lot.b05", 1, 2, "lot_01_02.C05"},
        // A backslash is a letter of the name, not a folder.
        {"/a/Lot\\A.B05", 1, 2, "Lot\\A_01_02.C05"},
        // A name without the batch extension (the program writes none: its save dialog adds it)
        // is kept whole.
        {"/a/Lot A", 1, 2, "Lot A_01_02.C05"},
    };
    // Worked example: "/somewhere/Trials.B05", 2, 11 gives the stem Trials, then _02 and _11
    // padded to two digits, giving Trials_02_11.C05. A position of 123 keeps all three of its
    // digits, and ".b05" is dropped whatever its case.
    for (const auto& c : cases)
        EXPECT_EQ(particles::batchCoatingFile(c.batch, c.i, c.j), folder + c.name) << c.batch;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// ---- The batch loop ----

// A torch set-up that accepts every configuration but those it is told to refuse, and tells of
// the configurations it is told hold another jet set-up than the jet computed last.
struct FakeTorch : particles::BatchTorch {
    // What jetComputed reports. When it is false the batch is refused before anything is loaded.
    bool jet = true;
    // Every path the loop asks to load, in order, refused ones included.
    std::vector<std::string> loaded;
    std::vector<std::pair<std::string, std::string>> refusals;  // path, message
    std::vector<std::pair<std::string, std::string>> otherJets; // path, how its jet differs
    bool jetComputed() override { return jet; }
    // The path is recorded before the refusals are looked up, so a refused configuration still
    // counts as asked for.
    Load loadConfiguration(const std::string& path) override {
        loaded.push_back(path);
        for (const auto& [refused, message] : refusals)
            if (refused == path) return {.accepted = false, .message = message};
        return {.accepted = true, .message = ""};
    }
    // Looks up the last loaded path, so this may only be called after a load. An empty string
    // means the same jet.
    std::string otherJet() override {
        for (const auto& [path, note] : otherJets)
            if (path == loaded.back()) return note;
        return {};
    }
};

// Runs that record their powder and coating file, each failing or stopping as told.
struct FakeRuns : particles::BatchRuns {
    particles::ControleTirRecord* control = nullptr;
    // Each run as its powder path and the coating file it was given, in call order.
    std::vector<std::pair<std::string, std::string>> runs;
    // Called with the 1-based number of the run just recorded. It may throw to simulate a run that
    // breaks.
    std::function<particles::RunOutcome(std::size_t run)> outcome;
    particles::RunOutcome runPowder(const std::string& powder, const std::string& coatingFile) override {
        runs.emplace_back(powder, coatingFile);
        return outcome ? outcome(runs.size()) : particles::RunOutcome{};
    }
};

class BatchLoop : public testing::Test {
  protected:
    // The guns and powders are real files because the loop skips a path that does not exist.
    BatchLoop() {
        for (int i = 1; i <= 3; ++i)
            lists.Guns.push_back(existing("gun" + std::to_string(i) + ".G05"));
        for (int j = 1; j <= 3; ++j)
            lists.Powders.push_back(existing("powder" + std::to_string(j) + ".P05"));
        runs.control = &control;
    }

    std::string existing(const std::string& name) {
        const std::string path = root.path() + "/" + name;
        ui::saveFileAtomically(path, std::string("x"));
        return path;
    }

    // The range reads first gun, last gun, first powder, last powder: {1, 2, 1, 3} covers guns 1
    // to 2 with powders 1 to 3. select records (list, position) with list 1 for guns and 2 for
    // powders.
    particles::BatchOutcome run(particles::BatchRange range) {
        return particles::DepartArrivee(
            {.lists = lists,
             .range = range,
             .FichierBatch = "/batches/Trials.B05",
             .Controle = control,
             .Batch = batch,
             .select = [this](int list, int position) { selected.emplace_back(list, position); }},
            torch, runs);
    }

    // Only the stem of the batch file counts, so "Trials.B05" names the same files as
    // "/batches/Trials.B05".
    std::string coating(int i, int j) const { return particles::batchCoatingFile("Trials.B05", i, j); }

    testsupport::TempDataRoot root;
    // Captures the messages the loop shows, read back through services.messages.
    testsupport::ScriptedServices services;
    BatchLists lists;
    particles::ControleTirRecord control;
    particles::BatchVarsRecord batch;
    FakeTorch torch;
    FakeRuns runs;
    std::vector<std::pair<int, int>> selected;
};

TEST_F(BatchLoop, TwoConfigurationsByThreePowdersRunInOrderUnderTheirNames) {
    control.ArretTraitement = 1.0; // a stop left from an earlier run does not stop this one
    const particles::BatchOutcome ended = run({1, 2, 1, 3});

    EXPECT_EQ(torch.loaded, (std::vector<std::string>{lists.Guns[0], lists.Guns[1]}));
    std::vector<std::pair<std::string, std::string>> expected;
    // The expected order has guns in the outer loop and powders in the inner one, with file names
    // from the list positions.
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j)
            expected.emplace_back(lists.Powders[static_cast<std::size_t>(j - 1)], coating(i, j));
    EXPECT_EQ(runs.runs, expected);
    EXPECT_EQ(coating(2, 3), SousDossier("Coatings\\Batch") + "/Trials_02_03.C05");
    // Each gun is selected before its three powders, in that order.
    EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{
                            {1, 1}, {2, 1}, {2, 2}, {2, 3}, {1, 2}, {2, 1}, {2, 2}, {2, 3}}));
    // The loop leaves batch mode set after a completed run.
    EXPECT_TRUE(batch.ModeBatch);
    EXPECT_EQ(ended.runs, 6);
    EXPECT_FALSE(ended.stopped);
    EXPECT_TRUE(ended.failures.empty());
    ASSERT_EQ(services.messages.size(), 1u) << "the batch's end is said";
    EXPECT_EQ(services.messages[0].prompt, "The batch has finished: 6 powder runs made.");
    EXPECT_EQ(services.messages[0].style, ui::vbInformation);
}

// A configuration that is missing or refused is skipped with its powders; the others keep their
// positions in the names, and one summary at the end names what was skipped or failed.
TEST_F(BatchLoop, SkippedConfigurationsAndFailedRunsAreNotedAndTheBatchGoesOn) {
    // Gun 2 and powder 3 no longer exist, and a fourth gun that the torch refuses is added.
    std::filesystem::remove(lists.Guns[1]);
    std::filesystem::remove(lists.Powders[2]);
    lists.Guns.push_back(existing("refused.G05"));
    // A refusal is a sentence of its own: the summary's line goes on after it with one stop.
    torch.refusals.emplace_back(lists.Guns[3], "Line 1 of refused.G05: the line is not text.");
    // Of these, only the configuration whose powders flew is named as of another jet.
    for (std::size_t k : {2u, 3u})
        torch.otherJets.emplace_back(lists.Guns[k], "its power is not that of the jet computed last");
    // Run 1 reports a reading error, run 2 throws, run 3 reports lost particles and run 4
    // succeeds. The thrown run must be recorded and must not end the batch.
    runs.outcome = [](std::size_t n) {
        particles::RunOutcome o;
        if (n == 1) o.readingError = "Reading Error in the powder";
        if (n == 2) throw std::runtime_error("the run broke");
        if (n == 3) {
            // Particles that never entered the jet or met the nozzle's wall in flight, each reason
            // the run gathered, and one particle whose row was refused, which has none.
            o.unlocated = 1;
            o.onNozzleWallInFlight = 4;
            o.failed = 6;
            o.failures = {{"the particle's step gives a value that is not a number", 2},
                          {"the refined heating stops: the conduction cannot follow it", 3}};
        }
        return o;
    };
    // Expected: gun 1 runs powders 1 and 2, gun 2 is missing, gun 3 runs powders 1 and 2, and gun
    // 4 is refused. That gives 4 runs, named by the full-list positions (1,1), (1,2), (3,1),
    // (3,2).
    const particles::BatchOutcome ended = run({1, 4, 1, 3});

    EXPECT_EQ(runs.runs,
              (std::vector<std::pair<std::string, std::string>>{{lists.Powders[0], coating(1, 1)},
                                                                {lists.Powders[1], coating(1, 2)},
                                                                {lists.Powders[0], coating(3, 1)},
                                                                {lists.Powders[1], coating(3, 2)}}));
    EXPECT_EQ(torch.loaded, (std::vector<std::string>{lists.Guns[0], lists.Guns[2], lists.Guns[3]}));
    EXPECT_EQ(ended.runs, 4);
    ASSERT_EQ(services.messages.size(), 1u);
    const std::string& summary = services.messages[0].prompt;
    for (const char* line : {"Powder 1", "Reading Error in the powder", "Powder 2", "the run broke",
                             "Gun configuration 2", "not found", "Powder 3"})
        EXPECT_NE(summary.find(line), std::string::npos) << line << " in " << summary;
    const std::string refused = "Gun configuration 4 (" + lists.Guns[3] +
                                "): Line 1 of refused.G05: the line is not text; its powders were skipped.";
    // The refusal's own final stop is dropped before "; its powders were skipped." is appended.
    EXPECT_NE(std::ranges::find(ended.failures, refused), ended.failures.end())
        << testing::PrintToString(ended.failures);
    // Worked count: 3 failing runs, plus powder 3 missing under each of guns 1 and 3, plus gun 2
    // missing and gun 4 refused, gives 7.
    EXPECT_EQ(ended.failures.size(), 7u); // 3 runs, 2 missing powders, 2 configurations
    // Worked example: failed 6 minus the 2 and 3 particles given reasons leaves 1 particle stopped
    // on a failed step with no reason. A count of 1 takes the singular "particle".
    const std::string failedSteps =
        "Powder 1 (" + lists.Powders[0] +
        ") with gun configuration 3: 1 particle never entered the jet\r\n4 particles met the outside of the "
        "nozzle's wall in flight\r\n2 particles stopped on a failed step: the particle's step gives a value "
        "that is not a number\r\n3 particles stopped on a failed step: the refined heating stops: the "
        "conduction cannot follow it\r\n1 particle stopped on a failed step";
    EXPECT_NE(std::ranges::find(ended.failures, failedSteps), ended.failures.end())
        << testing::PrintToString(ended.failures);
    const std::string named =
        "Gun configuration 3 (" + lists.Guns[2] + "): its power is not that of the jet computed last";
    // Gun 4 is also listed as of another jet, but it was refused, so only gun 3 is named.
    EXPECT_EQ(ended.otherJets, std::vector<std::string>{named});
    EXPECT_NE(summary.find("its own jet:\r\n" + named + "\r\n"), std::string::npos) << summary;
    // Only the bits under the mask 0x70 are compared, so other style flags may be set alongside
    // the exclamation.
    EXPECT_EQ(services.messages[0].style & 0x70, ui::vbExclamation);
}

TEST_F(BatchLoop, AStopDuringARunEndsTheBatchAfterIt) {
    runs.outcome = [this](std::size_t n) {
        // The stop is raised during run 2, so that run completes, gun 1's third powder never
        // starts and gun 2 is never loaded.
        if (n == 2) control.ArretTraitement = 1.0;
        return particles::RunOutcome{};
    };
    const particles::BatchOutcome ended = run({1, 2, 1, 3});
    EXPECT_EQ(runs.runs.size(), 2u);
    EXPECT_EQ(runs.runs.back().second, coating(1, 2));
    EXPECT_EQ(torch.loaded.size(), 1u);
    EXPECT_TRUE(ended.stopped);
    ASSERT_EQ(services.messages.size(), 1u);
    // The stop message counts the runs made, here 2.
    EXPECT_EQ(services.messages[0].prompt, "The batch was stopped after 2 powder runs.");
}

TEST_F(BatchLoop, ASingleRunGivesThePairTheNameOfTheFullBatch) {
    // A one-pair range still names the coating file after the pair's positions in the full lists,
    // here (2, 3).
    run({2, 2, 3, 3});
    EXPECT_EQ(runs.runs,
              (std::vector<std::pair<std::string, std::string>>{{lists.Powders[2], coating(2, 3)}}));
}

TEST_F(BatchLoop, BeforeAnyJetTheBatchIsRefusedAndChangesNothing) {
    torch.jet = false;
    // A stop set beforehand must survive a refusal: the refused batch leaves the control record as
    // it found it.
    control.ArretTraitement = 1.0;
    const particles::BatchOutcome ended = run({1, 2, 1, 3});
    EXPECT_TRUE(ended.refused);
    EXPECT_FALSE(batch.ModeBatch);
    EXPECT_EQ(control.ArretTraitement, 1.0);
    EXPECT_TRUE(torch.loaded.empty());
    EXPECT_TRUE(runs.runs.empty());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("No jet has been computed"), std::string::npos);
}

} // namespace
