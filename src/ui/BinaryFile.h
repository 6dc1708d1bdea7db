#pragma once
// Binary files as sequences of little-endian items, written and read byte by byte.
// Positions given to callers are 1-based, as in the files' descriptions.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class BinaryFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Type tags of tagged values.
enum BinaryTag : std::int16_t { kTagInteger = 2, kTagLong = 3, kTagSingle = 4, kTagDouble = 5 };

class BinaryWriter {
  public:
    void writeInteger(std::int16_t v);
    void writeLong(std::int32_t v);
    void writeDouble(double v);
    // `text` (UTF-8) as `width` bytes of Windows-1252, blank-padded on the right, cut at `width`.
    void writeFixedString(std::string_view text, std::size_t width = 30);
    void writeTaggedDouble(double v);        // tag 5, then 8 bytes
    void writeTaggedInteger(std::int16_t v); // tag 2, then 2 bytes
    void writeBytes(const std::vector<std::uint8_t>& bytes);

    // Overwrites at a 1-based position (the buffer grows as needed, with zeros); 0 throws
    // BinaryFileError.
    void seek(std::size_t position1);
    std::size_t position() const { return pos_ + 1; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    void put(const std::uint8_t* p, std::size_t n);
    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// A tagged value read back.
struct TaggedValue {
    std::int16_t tag = 0;
    double value = 0.0;
};

class BinaryReader {
  public:
    explicit BinaryReader(std::vector<std::uint8_t> bytes);
    // The whole file, when it is a regular file of at most `largestBytes` bytes (ui::readFileAtMost).
    static std::optional<BinaryReader> open(const std::string& path, std::uint64_t largestBytes);

    std::int16_t readInteger();
    std::int32_t readLong();
    double readDouble();
    // `width` bytes of Windows-1252 as UTF-8, trailing blanks kept.
    std::string readFixedString(std::size_t width = 30);
    TaggedValue readTagged(); // tags 2, 3, 4, 5; any other tag throws BinaryFileError

    void seek(std::size_t position1);
    std::size_t position() const { return pos_ + 1; }
    std::size_t size() const { return bytes_.size(); }
    bool atEnd() const { return pos_ >= bytes_.size(); }

  private:
    const std::uint8_t* take(std::size_t n); // throws BinaryFileError past the end
    std::vector<std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Windows-1252 <-> UTF-8 for fixed strings; characters outside Windows-1252 become "?".
std::string toWindows1252(std::string_view utf8);
std::string fromWindows1252(std::string_view bytes);

// A file of fixed-size records numbered from 1, read and written in place.
class RecordFile {
  public:
    // Opens (creating when `create`) a file of `recordSize`-byte records. Nothing on failure.
    static std::optional<RecordFile> open(const std::string& path, std::size_t recordSize, bool create);
    ~RecordFile();
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    std::size_t recordCount() const;
    // Record `number` (1-based); a record past the end (or number 0) reads as zeros.
    std::vector<std::uint8_t> read(std::size_t number);
    // False when the record is not `recordSize` bytes, the number is 0 or the write fails.
    bool write(std::size_t number, const std::vector<std::uint8_t>& record);
    double readDouble(std::size_t number);          // for 8-byte records
    bool writeDouble(std::size_t number, double v); // for 8-byte records

  private:
    RecordFile() = default;
    int fd_ = -1;
    std::size_t recordSize_ = 8;
};

} // namespace ui
