/*
 * Works out the picture folder on each call: a non-empty TORVANE_TEST_PICTURES is created if
 * needed and used as it is, otherwise one temporary folder is used.
 */
#include "support/Pictures.h"

#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace testsupport {

namespace {

std::filesystem::path pictureFolder() {
    if (const char* named = std::getenv("TORVANE_TEST_PICTURES"); named && *named) {
        std::filesystem::create_directories(named);
        return named;
    }
    // This static is made on the first fallback call and lives until the process exits, so every
    // picture of the run shares one folder.
    static const std::unique_ptr<TemporaryFolder> folder = std::make_unique<TemporaryFolder>();
    return folder->path();
}

} // namespace

QString picturePath(const QString& name) {
    return QString::fromStdString((pictureFolder() / name.toStdString()).string());
}

} // namespace testsupport
