// The readers of the files a user can hand over say why a path that holds no readable file is
// refused: a missing file, one the user may not read, a folder, a named pipe, links that lead round
// in a loop.

#include "coating/RelireDepot.h"
#include "particles/Batch.h"
#include "particles/History.h"
#include "powder/Dispersion.h"
#include "powder/PowderFiles.h"
#include "support/TemporaryFolder.h"
#include "support/UnreadableFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(ReaderMessages, APathHoldingNoReadableFileIsRefusedSayingWhy) {
    TemporaryFolder folder;
    // Each name is a path inside the temporary folder; "missing" is never created, so it stays
    // absent.
    const std::string missing = folder.file("missing"), locked = folder.file("locked"),
                      directory = folder.file("folder"), pipe = folder.file("pipe"),
                      loop = folder.file("loop1");
    // The temporary stream writes and closes at the end of this statement, so the file exists with
    // content before its permissions are taken.
    std::ofstream(locked) << "data";
    testsupport::takeAwayPermissions(locked);
    fs::create_directory(directory);
    // Asserted so that the named-pipe case cannot pass without a pipe being there.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // loop1 points to loop2 and loop2 back to loop1, both relative to the folder, so following
    // loop1 never reaches a file.
    fs::create_symlink("loop2", loop);
    fs::create_symlink("loop1", folder.file("loop2"));

    const struct {
        const char* what;
        std::function<std::string(const std::string&)> read;
    } readers[] = {
        {"powder",
         [](const std::string& path) {
             powder::DescriptionPoudreRecord d;
             // An empty optional yields an empty message, so a reader that accepts the path fails
             // the expectation below.
             return powder::LirePoudre(path, d).value_or("");
         }},
        {"model",
         [](const std::string& path) {
             powder::DescriptionPoudreRecord d;
             return powder::LireModele(path, d).value_or("");
         }},
        {"dispersion",
         [](const std::string& path) {
             powder::DescriptionPoudreRecord d;
             particles::OptionsTirRecord options;
             return powder::LireDispersion(path, d, options).value_or("");
         }},
        {"coating",
         [](const std::string& path) {
             coating::RelireDepotRecord etat;
             coating::ReleveDepotRecord releve;
             etat.FichierDepotLu = path;
             // Each reader hands back its refusal differently: a result's message here, a result's
             // error for the batch, an out-parameter for the history; every lambda turns it into
             // one string.
             return coating::LireFichierDepot(etat, releve).message;
         }},
        {"batch", [](const std::string& path) { return particles::readBatchFile(path).error; }},
        {"history",
         [](const std::string& path) {
             particles::ParticleHistory h;
             std::string error;
             particles::readHistory(h, error, path);
             return error;
         }},
    };
    const struct {
        std::string path;
        std::string why;
    } paths[] = {
        {missing, "cannot be opened for reading: it does not exist."},
        {locked, "cannot be opened for reading: permission denied."},
        {directory, "is a folder, not a file."},
        {pipe, "is a named pipe, not a file."},
        {loop, "cannot be opened for reading: its symbolic links lead round in a loop."},
    };
    // Every reader meets every path: six readers by five paths, thirty checks.
    for (const auto& reader : readers)
        for (const auto& p : paths) {
            SCOPED_TRACE(std::string(reader.what) + " " + p.path);
            const std::string message = [&] {
                std::optional<testsupport::NoFileOverride> asAUser;
                // The override lives only while the locked path is read and ends when the lambda
                // returns, so no other path is read with it.
                if (p.path == locked) asAUser.emplace();
                return reader.read(p.path);
            }();
            // Nothing there is the one case the history names as a particle not yet flown.
            const std::string why = reader.what == std::string("history") && p.path == missing
                                        ? ": fly a particle in normal mode first."
                                        : p.why;
            // A substring match, so the message may also name the path or carry text around the
            // reason.
            EXPECT_NE(message.find(why), std::string::npos) << message;
        }
}
