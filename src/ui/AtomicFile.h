#pragma once
// Saving never loses the old file: the new content goes to a temporary file in the same folder,
// which is then renamed over the target.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The temporary file is "<path>.tmp-" and six unique characters; it is flushed to disk before the
// rename, and a replaced file keeps its permissions. False on any failure, with the old file
// untouched and no temporary file left behind.
bool saveFileAtomically(const std::string& path, std::string_view content);
bool saveFileAtomically(const std::string& path, const std::vector<std::uint8_t>& content);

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
    // False on any failure, with the target untouched.
    bool commit();

  private:
    void discard();

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
};

// The whole content of a file; false (and `content` unchanged) when it cannot be read.
bool readWholeFile(const std::string& path, std::string& content);

} // namespace ui
