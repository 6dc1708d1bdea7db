#pragma once
// Saving never loses the old file: the new content goes to a temporary file in the same folder,
// which is then renamed over the target. A target that is a symbolic link stays one: the file it
// points to is the one replaced, through a temporary file in that file's folder.
//
// Reading takes a file whole, and only a regular file no larger than its format allows: a folder,
// a named pipe or a device is refused before anything is read from it (so a read never waits for
// a writer), and so is an oversized file, so that no file can make the program take more memory
// than the largest valid file of its kind.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The temporary file is "<target>.torvane-save-" and six unique characters, <target> being `path`
// or, when `path` is a symbolic link, the file it points to (which need not exist yet); where that
// name would be too long for the file system, <target>'s name is cut to fit and followed by '~'
// and eight hex digits of the whole name. It is flushed to disk before the rename, and a replaced
// file keeps its permissions. False on any failure, with the old file untouched and no temporary
// file left behind. A target that exists and is not a regular file (a named pipe, a device, a
// socket, a folder) is refused. A save holds its temporary file locked while it writes;
// temporaries of the same target that nobody holds, left by a save that never ended (the program
// killed, or the machine stopped, while it wrote), are removed first. Nothing else is removed: not
// a user's file that looks like a temporary ("a.C05.tmp-backup"), nor a temporary ".tmp-" and six
// characters that a version before this mark left.
bool saveFileAtomically(const std::string& path, std::string_view content);
bool saveFileAtomically(const std::string& path, const std::vector<std::uint8_t>& content);

// The same for a scratch file that the program rewrites again and again (a particle's history,
// replaced by every flight of a normal powder run): it is never seen half written, but the save
// does not wait for the disk, so that it costs what writing it costs. After a system crash the
// file may hold its former content or nothing.
bool saveScratchFileAtomically(const std::string& path, std::string_view content);

// The same for content written in pieces, too large to be held whole: the pieces go to the
// temporary file, and commit() flushes it and renames it over the target. A writer destroyed
// uncommitted, or whose temporary could not be made or written, removes its temporary and leaves
// the target untouched.
class AtomicFileWriter {
  public:
    explicit AtomicFileWriter(const std::string& path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once the temporary could not be made or a piece could not be written.
    bool good() const { return fd_ >= 0; }
    bool write(std::string_view piece);
    // False on any failure, with the target untouched. `flushed`: the temporary reaches the disk
    // before the rename, and the rename itself after it.
    bool commit(bool flushed = true);

  private:
    void discard();

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
};

// Why a file was not read.
enum class FileRefusal {
    None,       // read whole
    CannotOpen, // missing, or not allowed
    NotAFile,   // a folder, a named pipe, a device or a socket
    TooLarge,   // more bytes than the largest valid file of its kind
    ReadFailed, // an error while reading
};

struct FileRead {
    FileRefusal refusal = FileRefusal::None;
    std::uint64_t size = 0;    // the bytes the file holds, when too large
    std::uint64_t largest = 0; // the bound the file was read with
    const char* what = "";     // NotAFile: "a folder", "a named pipe", "a device" or "a socket"
    int error = 0;             // CannotOpen: the system's error number (ENOENT, EACCES, ELOOP ...)

    explicit operator bool() const { return refusal == FileRefusal::None; }
    // Nothing is there by that name: the one refusal a reader of an optional file may pass over.
    bool missing() const;
    // Why, in the program's words, to follow the file's name: "is a named pipe, not a file",
    // "cannot be opened for reading: permission denied", "holds 3000000 bytes, more than a
    // particle history can (1680016 at most)"; `kind` names what the file should be.
    std::string reason(std::string_view kind) const;
};

// The whole content of the regular file at `path` if it holds at most `largestBytes` bytes; on a
// refusal `content` is unchanged. Nothing but a regular file is ever opened for reading, and the
// file is read into a buffer of its own size.
FileRead readFileAtMost(const std::string& path, std::uint64_t largestBytes, std::string& content);
FileRead readFileAtMost(const std::string& path, std::uint64_t largestBytes,
                        std::vector<std::uint8_t>& content);

// The same with no size bound, for the files the program has written itself in this session
// (tests read back what they wrote); files a user can hand over go through readFileAtMost with
// their format's bound. False (and `content` unchanged) when the file is not read.
bool readWholeFile(const std::string& path, std::string& content);

} // namespace ui
