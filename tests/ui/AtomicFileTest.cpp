#include "ui/AtomicFile.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

    // A scratch file is replaced alike, without waiting for the disk.
    ASSERT_TRUE(ui::saveScratchFileAtomically(path, std::string_view("history")));
    EXPECT_EQ(contentOf(path), "history");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(entries(folder), std::vector<std::string>{"S_Version.$05"});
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
    const bool scratch100 = ui::saveScratchFileAtomically(path, std::string(100, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved100);
    EXPECT_FALSE(scratch100);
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

// A named pipe in the target's place (or at the end of its link) is no file to replace: the save is
// refused and the pipe stays, for whoever reads from it.
TEST(AtomicFile, RefusesToReplaceANamedPipe) {
    TemporaryFolder folder;
    const std::string pipe = folder.file("pipe.G05");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("pipe.G05", folder.file("link.G05"));
    for (const char* name : {"pipe.G05", "link.G05"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ui::saveFileAtomically(folder.file(name), std::string_view("new")));
        ui::AtomicFileWriter writer(folder.file(name));
        EXPECT_FALSE(writer.good());
        EXPECT_FALSE(writer.commit());
        EXPECT_TRUE(fs::is_fifo(pipe));
        EXPECT_EQ(entries(folder), (std::vector<std::string>{"link.G05", "pipe.G05"}));
    }
}

TEST(AtomicFile, ReadWholeFileFailures) {
    TemporaryFolder folder;
    std::string content = "kept";
    EXPECT_FALSE(ui::readWholeFile(folder.file("missing"), content));
    EXPECT_FALSE(ui::readWholeFile(folder.path().string(), content));
    EXPECT_EQ(content, "kept");
}

} // namespace

namespace {

// A file of `bytes` bytes that takes no room on disk.
void sparseFile(const std::string& path, off_t bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, bytes), 0);
    ::close(fd);
}

TEST(AtomicFile, ReadsOnlyRegularFilesWithinTheirBound) {
    TemporaryFolder folder;
    const std::string exact = folder.file("exact"), over = folder.file("over"), huge = folder.file("huge"),
                      pipe = folder.file("pipe");
    ASSERT_TRUE(ui::saveFileAtomically(exact, std::string_view("12345")));
    ASSERT_TRUE(ui::saveFileAtomically(over, std::string_view("123456")));
    sparseFile(huge, off_t{2} << 30);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("loop", folder.file("loop"));

    struct Case {
        std::string path;
        ui::FileRefusal refusal;
        std::string reason;
    };
    const Case cases[] = {
        {exact, ui::FileRefusal::None, ""},
        {over, ui::FileRefusal::TooLarge, "holds 6 bytes, more than a test file can (5 at most)"},
        {huge, ui::FileRefusal::TooLarge, "holds 2147483648 bytes, more than a test file can (5 at most)"},
        {pipe, ui::FileRefusal::NotAFile, "is a named pipe, not a file"},
        {folder.path().string(), ui::FileRefusal::NotAFile, "is a folder, not a file"},
        {"/dev/null", ui::FileRefusal::NotAFile, "is a device, not a file"},
        {folder.file("missing"), ui::FileRefusal::CannotOpen,
         "cannot be opened for reading: it does not exist"},
        {folder.file("loop"), ui::FileRefusal::CannotOpen,
         "cannot be opened for reading: its symbolic links lead round in a loop"},
    };
    for (const Case& c : cases) {
        std::string text = "kept";
        std::vector<std::uint8_t> bytes{1};
        const ui::FileRead read = ui::readFileAtMost(c.path, 5, text);
        EXPECT_EQ(read.refusal, c.refusal) << c.path;
        EXPECT_EQ(read.reason("a test file"), c.reason) << c.path;
        EXPECT_EQ(ui::readFileAtMost(c.path, 5, bytes).refusal, c.refusal) << c.path;
        if (c.refusal == ui::FileRefusal::None) {
            EXPECT_EQ(text, "12345");
            EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'1', '2', '3', '4', '5'}));
        } else {
            EXPECT_EQ(text, "kept") << c.path;
            EXPECT_EQ(bytes, std::vector<std::uint8_t>{1}) << c.path;
        }
    }
    // Without a bound a named pipe is still never opened, so nothing waits for a writer.
    std::string content;
    EXPECT_FALSE(ui::readWholeFile(pipe, content));
}

// A save killed while it wrote leaves its temporary file; the next save of the same file removes it,
// and every temporary of that file that nobody holds, but keeps those of saves going on (held locked,
// in this program or another run of it), those of other files, and anything a save did not name:
// the user's own files that only look like temporaries, and those left by older versions.
TEST(AtomicFile, ASaveRemovesTheTemporariesThatKilledSavesOfItsFileLeft) {
    TemporaryFolder folder;
    const std::string target = folder.file("FTTCARACT.$05");
    ASSERT_TRUE(ui::saveScratchFileAtomically(target, std::string_view("old")));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ui::AtomicFileWriter killed(target);
        killed.write("half a history");
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> left = entries(folder);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], "FTTCARACT.$05");
    ASSERT_EQ(left[1].rfind("FTTCARACT.$05.", 0), 0u) << left[1];
    EXPECT_EQ(contentOf(target), "old");
    // What a save names its temporaries, less their six unique characters.
    const std::string temporary = left[1].substr(0, left[1].size() - 6);
    const std::string mark = temporary.substr(std::string("FTTCARACT.$05").size());

    const auto make = [&folder](const std::string& name) { std::ofstream(folder.file(name)) << "left"; };
    make(temporary + "ab12CD"); // left by an earlier kill, as far as anybody can tell
    const std::vector<std::string> kept = {
        temporary + "ab12C", temporary + "ab12CDE", temporary + "ab_2CD", "Newtrace.$05" + mark + "ab12CD",
        temporary, "FTTCARACT.$05.bak-ab12CD",
        // The user's, or an older version's temporaries: nothing tells them apart.
        "FTTCARACT.$05.tmp-backup", "FTTCARACT.$05.tmp-ABC123", "FTTCARACT.$05.tmp-a"};
    for (const std::string& name : kept)
        make(name);
    fs::create_directory(folder.file(temporary + "folder"));
    fs::create_symlink("Newtrace.$05" + mark + "ab12CD", folder.file(temporary + "link00"));
    // Another run's save going on, which holds its temporary locked.
    make(temporary + "live00");
    const int live = ::open(folder.file(temporary + "live00").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX | LOCK_NB), 0);
    // And one of this run's.
    ui::AtomicFileWriter going(target);
    ASSERT_TRUE(going.write("the save going on"));

    ASSERT_TRUE(ui::saveScratchFileAtomically(target, std::string_view("new")));
    EXPECT_EQ(contentOf(target), "new");
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(),
                    {"FTTCARACT.$05", temporary + "folder", temporary + "link00", temporary + "live00"});
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> now = entries(folder);
    // The save going on keeps its temporary, and ends as it would have.
    const auto own = std::find_if(now.begin(), now.end(), [&](const std::string& name) {
        return name.rfind(temporary, 0) == 0 && !std::binary_search(expected.begin(), expected.end(), name);
    });
    ASSERT_NE(own, now.end());
    now.erase(own);
    EXPECT_EQ(now, expected);
    EXPECT_TRUE(going.commit(false));
    EXPECT_EQ(contentOf(target), "the save going on");
    ::close(live);

    // Once the other run has gone, its temporary is a leftover too.
    ASSERT_TRUE(ui::saveFileAtomically(target, std::string_view("again")));
    EXPECT_FALSE(fs::exists(folder.file(temporary + "live00")));
    EXPECT_TRUE(fs::exists(folder.file("FTTCARACT.$05.tmp-backup")));
}

// Whether `s` is whole UTF-8 characters, none of them cut.
bool wholeUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// A gun file's name of exactly `bytes` bytes, of `letter` repeated after as few 'a' as make it up.
std::string nameOf(std::size_t bytes, std::string_view letter) {
    std::string name;
    while (name.size() + 4 + letter.size() <= bytes)
        name += letter;
    return std::string(bytes - 4 - name.size(), 'a') + name + ".G05";
}

// The name of the temporary that a save going on holds beside `name`.
std::string temporaryBeside(const TemporaryFolder& folder, const std::string& name) {
    for (const std::string& entry : entries(folder))
        if (entry != name) return entry;
    return {};
}

// A file whose name reaches the system's limit of 255 bytes is saved as any other: its save's
// temporary is named within the limit, in whole characters, and is removed as any other when the
// save was killed; the leftovers of another long name that starts alike are not its own.
TEST(AtomicFile, SavesFilesWhoseNamesReachTheSystemsLimit) {
    TemporaryFolder folder;
    const std::string names[] = {"x.C05",          nameOf(240, "a"),  nameOf(245, "a"),  nameOf(250, "a"),
                                 nameOf(255, "a"), nameOf(255, "µ"), nameOf(254, "µ"), nameOf(255, "€"),
                                 nameOf(253, "€"), nameOf(255, "𝜇")};
    for (const std::string& name : names) {
        SCOPED_TRACE(std::to_string(name.size()) + " bytes: " + name);
        const std::string path = folder.file(name);
        ASSERT_TRUE(ui::saveFileAtomically(path, std::string_view("first")));
        EXPECT_EQ(contentOf(path), "first");
        std::string temporary;
        {
            ui::AtomicFileWriter writer(path);
            ASSERT_TRUE(writer.good());
            temporary = temporaryBeside(folder, name);
            EXPECT_LE(temporary.size(), 255u) << temporary;
            EXPECT_TRUE(wholeUtf8(temporary)) << temporary;
            ASSERT_TRUE(writer.write("second"));
            ASSERT_TRUE(writer.commit());
        }
        EXPECT_EQ(contentOf(path), "second");
        EXPECT_EQ(entries(folder), std::vector<std::string>{name});

        // The save killed: its temporary stays until the next save.
        std::ofstream(folder.file(temporary)) << "half";
        ASSERT_TRUE(ui::saveScratchFileAtomically(path, std::string_view("third")));
        EXPECT_EQ(contentOf(path), "third");
        EXPECT_EQ(entries(folder), std::vector<std::string>{name});
        fs::remove(path);
    }

    const std::string first = std::string(251, 'p') + ".G05", second = std::string(250, 'p') + "q.G05";
    ASSERT_TRUE(ui::saveFileAtomically(folder.file(first), std::string_view("first")));
    std::string temporary;
    {
        ui::AtomicFileWriter writer(folder.file(first));
        temporary = temporaryBeside(folder, first);
    }
    std::ofstream(folder.file(temporary)) << "half";
    ASSERT_TRUE(ui::saveFileAtomically(folder.file(second), std::string_view("second")));
    std::vector<std::string> all{temporary, first, second};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(entries(folder), all);
    ASSERT_TRUE(ui::saveFileAtomically(folder.file(first), std::string_view("again")));
    EXPECT_EQ(entries(folder), (std::vector<std::string>{first, second}));
}

// Saving through a symbolic link replaces the file it points to, in that file's folder, and keeps
// the link.
TEST(AtomicFile, SavesThroughSymbolicLinks) {
    TemporaryFolder folder;
    fs::create_directory(folder.file("Powders"));
    fs::create_directory(folder.file("Links"));
    const std::string target = folder.file("Powders/a.P05");
    ASSERT_TRUE(ui::saveFileAtomically(target, std::string_view("old")));
    ::chmod(target.c_str(), 0640);
    // A relative link, reached through a second, absolute one.
    fs::create_symlink("../Powders/a.P05", folder.file("Links/near.P05"));
    fs::create_symlink(folder.file("Links/near.P05"), folder.file("far.P05"));

    for (const char* link : {"Links/near.P05", "far.P05"}) {
        const std::string content = std::string("new through ") + link;
        ASSERT_TRUE(ui::saveFileAtomically(folder.file(link), content)) << link;
        EXPECT_TRUE(fs::is_symlink(folder.file(link))) << link;
        EXPECT_EQ(contentOf(target), content);
    }
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"Links", "Powders", "far.P05"}));
    EXPECT_EQ(fs::read_symlink(folder.file("Links/near.P05")), "../Powders/a.P05");
    std::vector<std::string> powders;
    for (const auto& e : fs::directory_iterator(folder.file("Powders")))
        powders.push_back(e.path().filename().string());
    EXPECT_EQ(powders, std::vector<std::string>{"a.P05"});
}

// A link to a file not made yet makes it when its folder exists; otherwise the save fails as any
// save into a missing folder does, and the link is left as it was. A loop of links fails too.
TEST(AtomicFile, SavesThroughDanglingLinksIntoExistingFolders) {
    TemporaryFolder folder;
    fs::create_symlink("new.G05", folder.file("link.G05"));
    ASSERT_TRUE(ui::saveFileAtomically(folder.file("link.G05"), std::string_view("made")));
    EXPECT_TRUE(fs::is_symlink(folder.file("link.G05")));
    EXPECT_EQ(contentOf(folder.file("new.G05")), "made");

    fs::create_symlink("Gone/x.G05", folder.file("lost.G05"));
    EXPECT_FALSE(ui::saveFileAtomically(folder.file("lost.G05"), std::string_view("x")));
    EXPECT_EQ(fs::read_symlink(folder.file("lost.G05")), "Gone/x.G05");

    fs::create_symlink("loop2", folder.file("loop1"));
    fs::create_symlink("loop1", folder.file("loop2"));
    EXPECT_FALSE(ui::saveFileAtomically(folder.file("loop1"), std::string_view("x")));
    EXPECT_TRUE(fs::is_symlink(folder.file("loop1")));
    EXPECT_EQ(entries(folder),
              (std::vector<std::string>{"link.G05", "loop1", "loop2", "lost.G05", "new.G05"}));
}

} // namespace
