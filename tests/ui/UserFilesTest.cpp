// Every reader of a file a user can hand the program refuses, at once and with a message, a file
// larger than the largest valid file of its kind and a file that is not a regular file: a named
// pipe would otherwise keep the program waiting for a writer for ever.

#include "coating/RelireDepot.h"
#include "display/DisplaySettingsFile.h"
#include "display/MenuMarks.h"
#include "particles/Batch.h"
#include "particles/History.h"
#include "powder/Dispersion.h"
#include "powder/PowderFiles.h"
#include "setup/GunFile.h"
#include "shell/Files.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The message of a refusal (empty when the reader refuses silently), or nothing when it read.
using Refusal = std::optional<std::string>;

struct Reader {
    const char* name;
    // Where the reader finds its file: a fixed name in the data folder, or one the user chose.
    std::function<std::string(const testsupport::TempDataRoot&)> path;
    std::function<Refusal(const std::string&, testsupport::ScriptedServices&)> read;
};

std::string chosen(const testsupport::TempDataRoot& root, const char* name) {
    return root.path() + "/" + name;
}

// A refusal shown in a message box rather than returned.
Refusal shown(bool read, const testsupport::ScriptedServices& services) {
    if (read) return std::nullopt;
    return services.messages.empty() ? std::string() : services.messages.back().prompt;
}

const Reader kReaders[] = {
    {"GunFile", [](auto& root) { return chosen(root, "gun.G05"); },
     [](const std::string& path, auto&) -> Refusal {
         setup::CheminConfigLecture = path;
         std::string message = setup::Lire_Vrai();
         return message.empty() ? Refusal() : message;
     }},
    {"BatchFile", [](auto& root) { return chosen(root, "batch.B05"); },
     [](const std::string& path, auto&) -> Refusal {
         particles::BatchFileRead read = particles::readBatchFile(path);
         return read.lists ? Refusal() : read.error;
     }},
    {"DisplaySettings", [](auto&) { return FichierTemp("Newtrace"); },
     [](const std::string&, auto& services) { return shown(display::LireNewtrace(), services); }},
    {"Dispersion", [](auto& root) { return chosen(root, "measured.txt"); },
     [](const std::string& path, auto&) { return powder::LireDispersion(path); }},
    {"History", [](auto&) { return particles::historyPath(); },
     [](const std::string& path, auto&) -> Refusal {
         particles::ParticleHistory h;
         std::string error;
         return particles::readHistory(h, error, path) ? Refusal() : error;
     }},
    {"Powder", [](auto& root) { return chosen(root, "powder.P05"); },
     [](const std::string& path, auto&) { return powder::LirePoudre(path); }},
    {"Model", [](auto& root) { return chosen(root, "model.L05"); },
     [](const std::string& path, auto&) { return powder::LireModele(path); }},
    {"PowderHeader", [](auto& root) { return chosen(root, "header.P05"); },
     [](const std::string& path, auto& services) {
         return shown(display::readPowderHeader(path), services);
     }},
    {"Coating", [](auto& root) { return chosen(root, "coating.C05"); },
     [](const std::string& path, auto&) -> Refusal {
         coating::RelireDepot.FichierDepotLu = path;
         const coating::CoatingRead read = coating::LireFichierDepot();
         return read.outcome == coating::ReadOutcome::Refused ? Refusal(read.message) : Refusal();
     }},
};

class UserFiles : public testing::TestWithParam<Reader> {};

// 2 GiB, sparse: more than any format allows, and no room taken on disk.
TEST_P(UserFiles, OversizedFileIsRefusedBeforeItIsRead) {
    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    const Reader& reader = GetParam();
    const std::string path = reader.path(root);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
    ::close(fd);

    const Refusal refusal = reader.read(path, services);
    ASSERT_TRUE(refusal) << "a 2 GiB file was read";
    EXPECT_NE(refusal->find("2147483648 bytes"), std::string::npos) << *refusal;
}

TEST_P(UserFiles, NamedPipeIsRefusedWithoutWaiting) {
    testsupport::TempDataRoot root;
    testsupport::ScriptedServices services;
    const Reader& reader = GetParam();
    const std::string path = reader.path(root);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);

    // A reader that waits for a writer never comes back (the test's limit ends it); the bound, far
    // above what a refusal takes on any machine, catches one that gives up after a wait of its own.
    const auto start = std::chrono::steady_clock::now();
    const Refusal refusal = reader.read(path, services);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    ASSERT_TRUE(refusal) << "a named pipe was read";
    // The header reader of the results window passes over a path that is no file silently.
    if (!refusal->empty()) {
        EXPECT_NE(refusal->find("named pipe"), std::string::npos) << *refusal;
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, UserFiles, testing::ValuesIn(kReaders),
                         [](const testing::TestParamInfo<Reader>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
