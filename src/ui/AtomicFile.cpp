#include "ui/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <utility>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The replaced file keeps its permissions; a new one gets those the user's umask allows.
mode_t modeFor(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The folder holding `path`, and the name of `path` in it.
std::pair<std::string, std::string_view> folderAndName(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), std::string_view(path).substr(slash + 1)};
}

// Makes the rename itself durable; a failure here leaves a complete file either way.
void syncFolderOf(const std::string& path) {
    const std::string folder = folderAndName(path).first;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The file a save replaces: `path`, or the end of its chain of symbolic links, each link read
// from the folder that holds it. A rename over the link itself would put a file in its place and
// leave the file it points to as it was. Empty when the chain does not end.
std::string saveTarget(const std::string& path) {
    constexpr int kLongestChain = 40; // the system's own limit on links followed
    std::string target = path;
    for (int link = 0; link < kLongestChain; ++link) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        std::string to(std::max<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, 256), '\0');
        ssize_t n = 0;
        while ((n = ::readlink(target.c_str(), to.data(), to.size())) == static_cast<ssize_t>(to.size()))
            to.resize(to.size() * 2);
        if (n <= 0) return {};
        to.resize(static_cast<std::size_t>(n));
        const auto slash = target.rfind('/');
        target = to.front() == '/' || slash == std::string::npos ? to : target.substr(0, slash + 1) + to;
    }
    return {};
}

// A save's temporary file is named after its target, with this mark and six unique characters: a
// mark that a user's own file does not carry, so that a user's "a.C05.tmp-backup" is never taken
// for a save's leftover. (Older versions marked theirs ".tmp-"; those are left alone.)
constexpr std::string_view kTemporaryMark = ".torvane-save-";
constexpr std::size_t kTemporaryUniqueChars = 6; // the XXXXXX that mkstemp replaces

// The longest name, in bytes, that `folder`'s file system holds.
std::size_t longestNameIn(const std::string& folder) {
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

// How the names of the temporaries of the file `name` begin: the name and the mark. Where a
// temporary so named would pass the longest name the file system holds (255 bytes on most), the name is cut
// to leave room, between two characters, and followed by '~' and eight hex digits of the whole
// name, so that the leftovers of two long names that begin alike stay apart.
std::string temporaryStem(std::string_view name, std::size_t longest) {
    constexpr std::size_t kAdded = kTemporaryMark.size() + kTemporaryUniqueChars;
    constexpr std::size_t kHashChars = 9;
    if (name.size() + kAdded <= longest || longest <= kAdded + kHashChars)
        return std::string(name) + std::string(kTemporaryMark);
    std::size_t kept = longest - kAdded - kHashChars;
    // A UTF-8 character is not cut: its continuation bytes are 10xxxxxx, three at most.
    for (int back = 0; back < 3 && kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80; ++back)
        --kept;
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char hex[kHashChars + 1];
    std::snprintf(hex, sizeof hex, "~%08x", static_cast<unsigned>(hash));
    return std::string(name.substr(0, kept)) + hex + std::string(kTemporaryMark);
}

// `name` is that of a temporary file whose name begins with `stem`.
bool temporaryOf(std::string_view name, std::string_view stem) {
    if (name.size() != stem.size() + kTemporaryUniqueChars || name.substr(0, stem.size()) != stem) return false;
    const std::string_view unique = name.substr(stem.size());
    return std::all_of(unique.begin(), unique.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// A save holds its temporary file locked from its making to its rename or removal, so that the
// temporary of a save that never ended (the program was killed, or the machine stopped, while it
// wrote) is known by nobody holding it. Such leftovers of earlier saves of the file whose
// temporaries begin with `stem` in `folder` are removed; a save going on meanwhile, in this program
// or another run of it, keeps its own. The lock is taken, and the file removed while it is held,
// so that a save can tell that its new temporary went.
void removeLeftoverTemporaries(const std::string& folder, std::string_view stem) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir))
        if (temporaryOf(entry->d_name, stem)) leftovers.emplace_back(entry->d_name);
    ::closedir(dir);
    for (const std::string& leftover : leftovers) {
        const std::string temporary = folder + "/" + leftover;
        const int fd = ::open(temporary.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(temporary.c_str());
        ::close(fd);
    }
}

const char* notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

// Refuses what must not be read: anything but a regular file, or one over the bound.
bool refused(const struct stat& st, FileRead& read) {
    if (!S_ISREG(st.st_mode)) {
        read.refusal = FileRefusal::NotAFile;
        read.what = notAFile(st.st_mode);
        return true;
    }
    if (static_cast<std::uint64_t>(st.st_size) > read.largest) {
        read.refusal = FileRefusal::TooLarge;
        read.size = static_cast<std::uint64_t>(st.st_size);
        return true;
    }
    return false;
}

template <class Buffer> FileRead readInto(const std::string& path, std::uint64_t largest, Buffer& content) {
    FileRead read;
    read.largest = largest;
    // Looked at before it is opened: opening a named pipe for reading waits for a writer, and
    // opening a device may act on it.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        read.refusal = FileRefusal::CannotOpen;
        read.error = errno;
        return read;
    }
    if (refused(st, read)) return read;
    // Non-blocking, and looked at again once open, in case the name now stands for another file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        read.refusal = FileRefusal::CannotOpen;
        read.error = errno;
        return read;
    }
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        read.refusal = FileRefusal::ReadFailed;
        return read;
    }
    if (refused(st, read)) {
        ::close(fd);
        return read;
    }
    // One byte more than the file holds finds its end without a second buffer; one more than the
    // bound shows a file that grew past it while being read.
    const std::uint64_t room =
        std::min<std::uint64_t>(largest, std::numeric_limits<std::size_t>::max() / 2 - 1) + 1;
    Buffer bytes(
        static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size) + 1, room)),
        typename Buffer::value_type{});
    std::size_t total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total >= room) break;
            bytes.resize(static_cast<std::size_t>(
                std::min<std::uint64_t>(room, std::max<std::size_t>(2 * total, 4096))));
        }
        const ssize_t n = ::read(fd, bytes.data() + total, bytes.size() - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            read.refusal = FileRefusal::ReadFailed;
            return read;
        }
        if (n == 0) break;
        total += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (total > largest) {
        read.refusal = FileRefusal::TooLarge;
        read.size = total;
        return read;
    }
    bytes.resize(total);
    content = std::move(bytes);
    return read;
}

// What stopped the opening, after "cannot be opened for reading".
std::string cannotOpenBecause(int error) {
    switch (error) {
    case ENOENT:
        return ": it does not exist";
    case EACCES:
    case EPERM:
        return ": permission denied";
    case ELOOP:
        return ": its symbolic links lead round in a loop";
    case ENOTDIR:
        return ": a part of its path is a file, not a folder";
    case ENAMETOOLONG:
        return ": its name is too long";
    default:
        return {};
    }
}

} // namespace

bool FileRead::missing() const {
    return refusal == FileRefusal::CannotOpen && error == ENOENT;
}

std::string FileRead::reason(std::string_view kind) const {
    switch (refusal) {
    case FileRefusal::None:
        return {};
    case FileRefusal::CannotOpen:
        return "cannot be opened for reading" + cannotOpenBecause(error);
    case FileRefusal::NotAFile:
        return "is " + std::string(what) + ", not a file";
    case FileRefusal::TooLarge:
        return "holds " + std::to_string(size) + " bytes, more than " + std::string(kind) + " can (" +
               std::to_string(largest) + " at most)";
    case FileRefusal::ReadFailed:
        break;
    }
    return "could not be read whole";
}

FileRead readFileAtMost(const std::string& path, std::uint64_t largestBytes, std::string& content) {
    return readInto(path, largestBytes, content);
}

FileRead readFileAtMost(const std::string& path, std::uint64_t largestBytes,
                        std::vector<std::uint8_t>& content) {
    return readInto(path, largestBytes, content);
}

bool readWholeFile(const std::string& path, std::string& content) {
    return static_cast<bool>(readFileAtMost(path, std::numeric_limits<std::uint64_t>::max(), content));
}

AtomicFileWriter::AtomicFileWriter(const std::string& path) : path_(saveTarget(path)) {
    if (path_.empty()) return;
    // Only a file is ever replaced: a rename over a named pipe, a device or a socket would put a
    // file in its place and report a save that nothing reads where the user expects it.
    struct stat st {};
    if (::lstat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return;
    const auto [folder, name] = folderAndName(path_);
    const std::string stem = temporaryStem(name, longestNameIn(folder));
    // Before the new temporary, so that on a disk that leftovers filled the save finds their room.
    removeLeftoverTemporaries(folder, stem);
    // A temporary that a removal of leftovers, running in another save of the same file, locked
    // between its making and its lock, is going: another one is made.
    constexpr int kTries = 4;
    for (int attempt = 0; attempt < kTries && fd_ < 0; ++attempt) {
        temporary_ = path_.substr(0, path_.size() - name.size()) + stem + "XXXXXX";
        const int fd = ::mkstemp(temporary_.data());
        if (fd < 0) return;
        // Where the file system has no locks the temporary is written unlocked, and no removal of
        // leftovers can lock it either.
        struct stat made {};
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if ((!locked && errno == EWOULDBLOCK) || (locked && ::fstat(fd, &made) == 0 && made.st_nlink == 0)) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
    }
    if (fd_ < 0) return;
    if (::fchmod(fd_, modeFor(path_)) != 0) discard();
}

AtomicFileWriter::~AtomicFileWriter() {
    discard();
}

void AtomicFileWriter::discard() {
    if (fd_ < 0) return;
    // Removed while still locked, so that no removal of leftovers takes it meanwhile.
    ::unlink(temporary_.c_str());
    ::close(fd_);
    fd_ = -1;
}

bool AtomicFileWriter::write(std::string_view piece) {
    if (fd_ < 0) return false;
    if (!writeAll(fd_, piece.data(), piece.size())) discard();
    return good();
}

bool AtomicFileWriter::commit(bool flushed) {
    if (fd_ < 0) return false;
    const int fd = fd_;
    fd_ = -1;
    // The lock stays with a second descriptor until the temporary has its new name: closing the
    // written one reports what the write could not.
    const int lock = ::dup(fd);
    bool ok = !flushed || ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = ::rename(temporary_.c_str(), path_.c_str()) == 0;
    if (!ok) ::unlink(temporary_.c_str());
    if (lock >= 0) ::close(lock);
    if (!ok) return false;
    if (flushed) syncFolderOf(path_);
    return true;
}

bool saveFileAtomically(const std::string& path, std::string_view content) {
    AtomicFileWriter writer(path);
    return writer.write(content) && writer.commit();
}

bool saveScratchFileAtomically(const std::string& path, std::string_view content) {
    AtomicFileWriter writer(path);
    return writer.write(content) && writer.commit(false);
}

bool saveFileAtomically(const std::string& path, const std::vector<std::uint8_t>& content) {
    return saveFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

} // namespace ui
