// The particle history read back: whole steps only, the header's two values, record numbers as the
// file holds them, and a missing or headless file refused with the reader's data untouched; a history
// that could not be written read by none of its readers.

#include "particles/History.h"

#include "particles/HistoryExport.h"
#include "particles/Replay.h"
#include "support/ScriptedServices.h"
#include "support/TemporaryFolder.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>

namespace {

void appendRecord(std::string& bytes, double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Header 25e-6, 40; step k holds 100 k + q in quantity q.
std::string twoSteps() {
    std::string o;
    appendRecord(o, 25e-6);
    appendRecord(o, 40.0);
    for (int k = 1; k <= 2; ++k)
        for (int q = 1; q <= particles::kStepQuantities; ++q)
            appendRecord(o, 100.0 * k + q);
    return o;
}

TEST(History, ReadsWholeStepsAndTheHeaderAndAnswersByRecordNumber) {
    TemporaryFolder folder;
    const std::string path = folder.file("FTTCARACT.$05");
    const std::string whole = twoSteps();
    struct Case {
        std::size_t length;
        std::int32_t steps;
    };
    // Whole file; cut inside the second step; cut inside the first; the header alone.
    for (const Case c : {Case{whole.size(), 2}, Case{whole.size() - 1, 1}, Case{16 + 100, 0}, Case{16, 0}}) {
        write(path, whole.substr(0, c.length));
        particles::ParticleHistory h;
        std::string error;
        ASSERT_TRUE(particles::readHistory(h, error, path)) << c.length;
        EXPECT_EQ(h.stepCount(), c.steps) << c.length;
        EXPECT_EQ(h.Diameter, 25e-6);
        EXPECT_EQ(h.VitesseInjection, 40.0);
        EXPECT_EQ(h.GetVarFromNumfile(1), 25e-6);
        EXPECT_EQ(h.GetVarFromNumfile(2), 40.0);
        if (c.steps >= 1) {
            EXPECT_EQ(h.value(1, 3), 103.0);
            EXPECT_EQ(h.GetVarFromNumfile(2 + 21 * 0 + 3), 103.0) << "axial position of step 1";
            EXPECT_EQ(h.GetVarFromNumfile(2 + 21), 121.0) << "the last quantity of step 1";
        }
        if (c.steps == 2) {
            EXPECT_EQ(h.GetVarFromNumfile(2 + 21 + 1), 201.0) << "the first quantity of step 2";
        }
        EXPECT_EQ(h.GetVarFromNumfile(2 + 21 * c.steps + 1), 0.0) << "past the whole steps";
    }
}

TEST(History, AMissingOrHeadlessFileIsRefusedAndChangesNothing) {
    TemporaryFolder folder;
    const std::string path = folder.file("FTTCARACT.$05");
    particles::ParticleHistory h;
    h.Diameter = 7.0;
    h.Pas.resize(3);
    std::string error;
    EXPECT_FALSE(particles::readHistory(h, error, path));
    EXPECT_NE(error.find("No particle history"), std::string::npos) << error;
    write(path, twoSteps().substr(0, 15));
    error.clear();
    EXPECT_FALSE(particles::readHistory(h, error, path));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_EQ(h.Diameter, 7.0);
    EXPECT_EQ(h.stepCount(), 3);
}

// A flight keeps kKeptSteps steps at most: its history is read, and a larger file is refused
// before it is read, where a file of any size used to be taken as a history.
TEST(History, TheLongestFlightIsReadAndALargerFileRefused) {
    TemporaryFolder folder;
    const std::string path = folder.file("FTTCARACT.$05");
    std::string bytes;
    appendRecord(bytes, 25e-6);
    appendRecord(bytes, 40.0);
    for (int k = 1; k <= particles::kKeptSteps; ++k)
        for (int q = 1; q <= particles::kStepQuantities; ++q)
            appendRecord(bytes, q);
    write(path, bytes);
    particles::ParticleHistory h;
    std::string error;
    ASSERT_TRUE(particles::readHistory(h, error, path)) << error;
    EXPECT_EQ(h.stepCount(), particles::kKeptSteps);

    write(path, bytes + std::string(particles::kStepQuantities * 8, '\0'));
    EXPECT_FALSE(particles::readHistory(h, error, path));
    EXPECT_EQ(error, "The particle history " + path +
                         " holds 1680184 bytes, more than a particle history can (1680016 at most).");
    EXPECT_EQ(h.stepCount(), particles::kKeptSteps);
}

// Counts what a replay shows or draws.
struct CountingView : particles::ReplayView {
    int steps = 0, points = 0;
    void showStep(const particles::ReplayMarkers&) override { ++steps; }
    void point(double, double) override { ++points; }
    void yield() override {}
    void idle(double) override {}
};

// A history that cannot be written, in a folder that may not be written in or on a full disk (the
// file size limit stands in for it), leaves no earlier flight for any reader: the folder that may
// not be written in keeps the earlier file, the full disk has it removed, and either way the
// readers say that the last history could not be written: the reading of the time plots and of the
// tracking, the replay and its redraw, the export. A history written there again is read.
TEST(History, AHistoryThatCouldNotBeWrittenLeavesNoEarlierFlightToAnyReader) {
    TemporaryFolder folder;
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
    const std::string version = folder.file("Version05");
    std::filesystem::create_directory(version);
    const std::string path = version + "/FTTCARACT.$05";
    const std::string earlier = twoSteps();
    testsupport::ScriptedServices services;
    particles::ControleTirRecord savedControl = particles::ControleTir;
    for (const bool fullDisk : {false, true}) {
        SCOPED_TRACE(fullDisk ? "a full disk" : "a folder that may not be written in");
        ASSERT_EQ(particles::writeHistory(path, earlier), "");
        std::string later = earlier;
        later[0] ^= 1;
        std::string failure;
        if (fullDisk) {
            rlimit saved{};
            ::getrlimit(RLIMIT_FSIZE, &saved);
            const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            small.rlim_cur = 100;
            ::setrlimit(RLIMIT_FSIZE, &small);
            failure = particles::writeHistory(path, later);
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previousHandler);
            EXPECT_FALSE(std::filesystem::exists(path)) << "the earlier flight's file is removed";
        } else {
            std::filesystem::permissions(version, std::filesystem::perms(0555));
            {
                const testsupport::NoFileOverride asAUser;
                failure = particles::writeHistory(path, later);
            }
            std::filesystem::permissions(version, std::filesystem::perms(0755));
            std::ifstream kept(path, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), earlier);
        }
        EXPECT_EQ(failure, "Cannot write " + path + ": the particle's history is not kept.");
        EXPECT_TRUE(particles::historyUnwritten(path));

        particles::ParticleHistory h;
        std::string error;
        EXPECT_FALSE(particles::readHistory(h, error, path));
        EXPECT_EQ(error, "The history of the last particle flown could not be written to " + path +
                             ": there is no flight to show in its place.");

        services.messages.clear();
        EXPECT_EQ(particles::saveHistory(path), particles::ExportOutcome::NoHistory);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, error);
        EXPECT_TRUE(services.fileRequests.empty());

        for (const bool replaying : {false, true}) {
            services.messages.clear();
            particles::ControleTir = {};
            particles::ControleTir.RejeuEnCours = replaying;
            CountingView view;
            particles::RejoueTrajectoire(view, path);
            EXPECT_EQ(view.steps + view.points, 0) << (replaying ? "replay" : "redraw");
            EXPECT_EQ(services.messages.size(), replaying ? 1u : 0u);
        }
        particles::ControleTir = savedControl;

        ASSERT_EQ(particles::writeHistory(path, later), "");
        EXPECT_FALSE(particles::historyUnwritten(path));
        EXPECT_TRUE(particles::readHistory(h, error, path)) << error;
        EXPECT_EQ(h.stepCount(), 2);
    }
}

} // namespace
