/*
 * Builds the program's folder and file names from two roots: the running executable's folder and a
 * data root taken from the environment. Each data-folder getter builds on the one above it and
 * creates its folder on every call, ignoring failures, so callers can use any of them first. The
 * two-digit layout version is added to the version folder's name, the temporary-file suffix and
 * the file filters.
 */
#include "shell/Files.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string withTrailingSlash(std::string path) {
    // An empty path becomes "/".
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// The two-digit form of the layout version ("05").
std::string versionText() {
    // Only the last two decimal digits are kept: 5 gives "05" and 12 gives "12".
    return {static_cast<char>('0' + kLayoutVersion / 10 % 10), static_cast<char>('0' + kLayoutVersion % 10)};
}

// Creation failures are left to the caller's later file operation.
void createFolders(const std::string& path) {
    std::error_code ignored;
    fs::create_directories(fs::path(path), ignored);
}

std::string homeFolder() {
    // An empty HOME is treated as unset. Without a passwd entry, the current folder "." is used.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

} // namespace

std::string CheminAppli() {
    std::error_code error;
    // On Linux, /proc/self/exe links to the running executable. When it cannot be read, the
    // current working folder is used instead.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error || !exe.has_parent_path()) return withTrailingSlash(fs::current_path(error).string());
    return withTrailingSlash(exe.parent_path().string());
}

std::string LecteurAppli() {
    const char* root = std::getenv("TORVANE_DATA_ROOT");
    // An empty TORVANE_DATA_ROOT counts as unset.
    return withTrailingSlash(root && *root ? std::string(root) : homeFolder());
}

std::string DossierDonnees() {
    const std::string folder = LecteurAppli() + "Torvane_Files/";
    createFolders(folder);
    return folder;
}

std::string DossierVersion() {
    const std::string folder = DossierDonnees() + "Version" + versionText() + "/";
    createFolders(folder);
    return folder;
}

std::string SousDossierVersion(const std::string& name) {
    std::string relative = name;
    // Turns "Coatings\Batch" into "Coatings/Batch", so create_directories makes both levels under
    // the version folder.
    for (char& c : relative)
        if (c == '\\') c = '/';
    const std::string folder = DossierVersion() + relative;
    createFolders(folder);
    return folder;
}

std::string SousDossier(const std::string& name) {
    return SousDossierVersion(name);
}

std::string FichierTemp(const std::string& name) {
    // For "Etat" this gives "<version folder>Etat.$05".
    return DossierVersion() + name + ".$" + versionText();
}

std::string FiltreFichiers(const std::string& description, const std::string& letter) {
    const std::string extension = letter + versionText();
    return description + " (*." + extension + ")|*." + extension;
}

bool FichierExiste(const std::string& path) {
    if (path.empty()) return false;
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts as one.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // Non-blocking, and looked at again once open: a name that now stands for a named pipe must
    // not keep the program waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool file = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return file;
}

std::string NomSeulFichier(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    // "a/b\c.P05" gives "c.P05", and a path ending in a separator gives "".
    return cut == std::string::npos ? path : path.substr(cut + 1);
}
