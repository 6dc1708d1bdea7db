#include "ui/AtomicFile.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> entries(const TemporaryFolder& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string contentOf(const std::string& path) {
    std::string content;
    EXPECT_TRUE(ui::readWholeFile(path, content));
    return content;
}

TEST(AtomicFile, ReplacesTheFileAndLeavesNothingElse) {
    TemporaryFolder folder;
    const std::string path = folder.file("S_Version.$05");
    ASSERT_TRUE(ui::saveFileAtomically(path, std::string_view("old\r\n")));
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(ui::saveFileAtomically(path, std::string_view(" 2 \r\n")));
    EXPECT_EQ(contentOf(path), " 2 \r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(entries(folder), std::vector<std::string>{"S_Version.$05"});

    const std::vector<std::uint8_t> bytes{0, 0xFF, 0, 1};
    ASSERT_TRUE(ui::saveFileAtomically(path, bytes));
    EXPECT_EQ(contentOf(path), std::string("\0\xFF\0\1", 4));
}

TEST(AtomicFile, FailureKeepsTheOldFile) {
    TemporaryFolder folder;
    const std::string path = folder.file("a.G05");
    ASSERT_TRUE(ui::saveFileAtomically(path, std::string_view("old")));

    // A write that fails half-way (the file size limit stands in for a full disk).
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 10;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool saved100 = ui::saveFileAtomically(path, std::string(100, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved100);
    EXPECT_EQ(contentOf(path), "old");

    // The target is a folder.
    fs::create_directory(folder.file("Powders"));
    EXPECT_FALSE(ui::saveFileAtomically(folder.file("Powders"), std::string_view("x")));
    EXPECT_TRUE(fs::is_directory(folder.file("Powders")));

    // The folder is missing.
    EXPECT_FALSE(ui::saveFileAtomically(folder.file("Batch/b.B05"), std::string_view("x")));
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"Powders", "a.G05"}));
}

TEST(AtomicFile, FileStandingForTheFolderIsLeftAsItWas) {
    // Creating the temporary file fails for every user, the superuser included (not a folder).
    TemporaryFolder folder;
    const std::string inTheWay = folder.file("Powders");
    ASSERT_TRUE(ui::saveFileAtomically(inTheWay, std::string_view("old")));
    EXPECT_FALSE(ui::saveFileAtomically(inTheWay + "/a.G05", std::string_view("new")));
    EXPECT_EQ(contentOf(inTheWay), "old");
    EXPECT_EQ(entries(folder), std::vector<std::string>{"Powders"});
}

TEST(AtomicFile, ReadWholeFileFailures) {
    TemporaryFolder folder;
    std::string content = "kept";
    EXPECT_FALSE(ui::readWholeFile(folder.file("missing"), content));
    EXPECT_FALSE(ui::readWholeFile(folder.path().string(), content));
    EXPECT_EQ(content, "kept");
}

} // namespace
