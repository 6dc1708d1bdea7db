/*
 * Tests writing a file in pieces that replace the target only on commit. Each test first puts
 * "old" in place with saveFileAtomically. It then checks both the target's content and the
 * folder's entry count, so an abandoned or failed write is seen to leave neither new content nor a
 * leftover staging file.
 */
#include "ui/AtomicFile.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>

namespace {

std::string contentOf(const std::string& path) {
    std::string content;
    EXPECT_TRUE(ui::readWholeFile(path, content));
    return content;
}

// Counts every entry of the folder, staging files included, so a count of one means only the
// target is there.
std::size_t entries(const TemporaryFolder& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder.path()), {}));
}

TEST(AtomicFileWriter, PutsThePiecesInPlaceOnlyWhenCommitted) {
    TemporaryFolder folder;
    const std::string path = folder.file("field.txt");
    ASSERT_TRUE(ui::saveFileAtomically(path, std::string_view("old")));
    {
        ui::AtomicFileWriter writer(path);
        ASSERT_TRUE(writer.write("first "));
        ASSERT_TRUE(writer.write("second"));
        EXPECT_EQ(contentOf(path), "old");
    }
    EXPECT_EQ(contentOf(path), "old");
    EXPECT_EQ(entries(folder), 1u);

    ui::AtomicFileWriter writer(path);
    ASSERT_TRUE(writer.write("first "));
    ASSERT_TRUE(writer.write("second"));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(contentOf(path), "first second");
    EXPECT_EQ(entries(folder), 1u);
    // Once committed, the writer is finished and refuses further pieces.
    EXPECT_FALSE(writer.write("more"));
}

TEST(AtomicFileWriter, AFailedPieceKeepsTheOldFile) {
    TemporaryFolder folder;
    const std::string path = folder.file("field.txt");
    ASSERT_TRUE(ui::saveFileAtomically(path, std::string_view("old")));

    // The file size limit stands in for a full disk.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // The size limit holds for the whole process, and exceeding it raises SIGXFSZ, which would end
    // the test; with the signal ignored, the over-long write fails with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // A ten-byte limit lets the first ten-byte piece through and makes the second one cross it.
    small.rlim_cur = 10;
    ::setrlimit(RLIMIT_FSIZE, &small);
    ui::AtomicFileWriter writer(path);
    const bool first = writer.write("0123456789");
    const bool second = writer.write("too much");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(writer.good());
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(contentOf(path), "old");
    EXPECT_EQ(entries(folder), 1u);

    // A writer into a folder that does not exist is bad from its construction on, and every later
    // call on it fails.
    ui::AtomicFileWriter nowhere(folder.file("none/field.txt"));
    EXPECT_FALSE(nowhere.good());
    EXPECT_FALSE(nowhere.write("text"));
    EXPECT_FALSE(nowhere.commit());
}

} // namespace
