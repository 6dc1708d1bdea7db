/*
 * Reads and writes little-endian binary data whose text is Windows-1252 padded to a fixed width.
 * BinaryWriter builds a byte buffer at a movable position, overwriting in place or growing it.
 * BinaryReader takes a whole file at once through readFileAtMost, so the format's size bound caps
 * the memory it uses, and it throws BinaryFileError on any read past the end. A tagged value is a
 * 16-bit tag followed by its payload. RecordFile reads and writes fixed-size records in an open
 * file by number, with no buffering, and both seek() and the record numbers count from 1.
 */
#include "ui/BinaryFile.h"

#include "ui/AtomicFile.h"

#include <array>
#include <bit>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

// Bytes go least significant first: byte i holds bits 8i to 8i+7.
template <typename U> void putLittleEndian(BinaryWriter& w, U bits) {
    std::vector<std::uint8_t> bytes(sizeof(U));
    for (std::size_t i = 0; i < sizeof(U); ++i)
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    w.writeBytes(bytes);
}

template <typename U> U getLittleEndian(const std::uint8_t* p) {
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i)
        bits |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
    return bits;
}

// Code points of bytes 0x80..0x9F; 0 where Windows-1252 leaves the byte undefined, which then
// stands for the control character of the same number, as Windows itself maps it.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes below 0x80 and from 0xA0 up stand for the code point of the same number, so only the 32
// bytes between them need the table.
char32_t codePointOf(std::uint8_t byte) {
    if (byte < 0x80 || byte >= 0xA0) return byte;
    const char16_t mapped = kHighControls[byte - 0x80];
    return mapped ? mapped : byte;
}

// Reverses codePointOf by searching its 32 bytes. A code point with no byte becomes '?', as a CJK
// character does.
char byteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (codePointOf(static_cast<std::uint8_t>(0x80 + i)) == cp) return static_cast<char>(0x80 + i);
    return '?';
}

// Only one to three bytes are needed here, since codePointOf never yields a code point above
// 0xFFFF.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code point at `i`, advancing `i`; a malformed or overlong sequence yields "?".
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<std::uint8_t>(s[i++]);
    if (lead < 0x80) return lead;
    // Lead bytes 0x80 to 0xC1 are continuations or overlong two-byte leads, and get 0 extra bytes.
    // Leads from 0xF5 fall into the 2 branch but are refused on the next line.
    const std::size_t extra = lead >= 0xF0 && lead < 0xF5   ? 3
                              : lead >= 0xE0                ? 2
                              : lead >= 0xC2 && lead < 0xE0 ? 1
                                                            : 0;
    if (extra == 0 || lead >= 0xF5) return U'?';
    // Keeps the payload bits of the lead. For example, "é" is C3 A9: 0xC3 & 0x1F = 0x03, then
    // (0x03 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & (0x3F >> extra);
    for (std::size_t k = 0; k < extra; ++k) {
        // A missing continuation byte is not consumed, so the loop in toWindows1252 reads it again
        // as the next lead byte.
        if (i >= s.size() || (static_cast<std::uint8_t>(s[i]) & 0xC0) != 0x80) return U'?';
        cp = (cp << 6) | (static_cast<std::uint8_t>(s[i++]) & 0x3F);
    }
    return (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ? U'?' : cp;
}

} // namespace

// Each code point becomes exactly one byte, so the result has as many bytes as the text has
// characters.
std::string toWindows1252(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();)
        out += byteOf(nextCodePoint(utf8, i));
    return out;
}

std::string fromWindows1252(std::string_view bytes) {
    std::string out;
    for (char c : bytes)
        appendUtf8(out, codePointOf(static_cast<std::uint8_t>(c)));
    return out;
}

void BinaryWriter::put(const std::uint8_t* p, std::size_t n) {
    // Writing past the end fills any gap left by a seek with zeros. Writing before it overwrites
    // bytes in place.
    if (bytes_.size() < pos_ + n) bytes_.resize(pos_ + n, 0);
    std::copy(p, p + n, bytes_.begin() + static_cast<std::ptrdiff_t>(pos_));
    pos_ += n;
}

void BinaryWriter::writeBytes(const std::vector<std::uint8_t>& bytes) {
    put(bytes.data(), bytes.size());
}
void BinaryWriter::writeInteger(std::int16_t v) {
    putLittleEndian(*this, static_cast<std::uint16_t>(v));
}
void BinaryWriter::writeLong(std::int32_t v) {
    putLittleEndian(*this, static_cast<std::uint32_t>(v));
}
void BinaryWriter::writeDouble(double v) {
    putLittleEndian(*this, std::bit_cast<std::uint64_t>(v));
}

// The text is converted first, then cut or padded with spaces to `width` bytes. One byte per
// character keeps the cut from splitting a character.
void BinaryWriter::writeFixedString(std::string_view text, std::size_t width) {
    std::string bytes = toWindows1252(text);
    bytes.resize(width, ' ');
    put(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// This is the tag and 8 bytes that readTagged reads back as kTagDouble.
void BinaryWriter::writeTaggedDouble(double v) {
    writeInteger(kTagDouble);
    writeDouble(v);
}

void BinaryWriter::writeTaggedInteger(std::int16_t v) {
    writeInteger(kTagInteger);
    writeInteger(v);
}

// Positions count from 1: seek(1) goes to the first byte and seek(5) to offset 4.
void BinaryWriter::seek(std::size_t position1) {
    if (position1 == 0) throw BinaryFileError("Bad file position 0");
    pos_ = position1 - 1;
}

BinaryReader::BinaryReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

std::optional<BinaryReader> BinaryReader::open(const std::string& path, std::uint64_t largestBytes) {
    std::vector<std::uint8_t> content;
    // Any refusal, whether missing, not a file or over `largestBytes`, gives nullopt. The reason
    // is not kept.
    if (!readFileAtMost(path, largestBytes, content)) return std::nullopt;
    return BinaryReader(std::move(content));
}

const std::uint8_t* BinaryReader::take(std::size_t n) {
    // The first test also catches a position moved past the end by seek. The pointer returned
    // points into bytes_.
    if (pos_ > bytes_.size() || bytes_.size() - pos_ < n) throw BinaryFileError("Input past end of file");
    const std::uint8_t* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
}

std::int16_t BinaryReader::readInteger() {
    return static_cast<std::int16_t>(getLittleEndian<std::uint16_t>(take(2)));
}
std::int32_t BinaryReader::readLong() {
    return static_cast<std::int32_t>(getLittleEndian<std::uint32_t>(take(4)));
}
double BinaryReader::readDouble() {
    return std::bit_cast<double>(getLittleEndian<std::uint64_t>(take(8)));
}

std::string BinaryReader::readFixedString(std::size_t width) {
    const std::uint8_t* p = take(width);
    return fromWindows1252(std::string_view(reinterpret_cast<const char*>(p), width));
}

TaggedValue BinaryReader::readTagged() {
    TaggedValue t;
    t.tag = readInteger();
    // The tag has already been consumed when an unknown one throws.
    switch (t.tag) {
    case kTagInteger:
        t.value = readInteger();
        break;
    case kTagLong:
        t.value = readLong();
        break;
    case kTagSingle:
        t.value = std::bit_cast<float>(getLittleEndian<std::uint32_t>(take(4)));
        break;
    case kTagDouble:
        t.value = readDouble();
        break;
    default:
        throw BinaryFileError("Unknown value type " + std::to_string(t.tag));
    }
    return t;
}

void BinaryReader::seek(std::size_t position1) {
    if (position1 == 0) throw BinaryFileError("Bad file position 0");
    pos_ = position1 - 1;
}

std::optional<RecordFile> RecordFile::open(const std::string& path, std::size_t recordSize, bool create) {
    // A record size of 0 is refused, since recordCount divides by it.
    if (recordSize == 0) return std::nullopt;
    // The file is created only when `create` is set. The mode is then reduced by the umask.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
    if (fd < 0) return std::nullopt;
    RecordFile file;
    file.fd_ = fd;
    file.recordSize_ = recordSize;
    return file;
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

RecordFile::RecordFile(RecordFile&& other) noexcept : fd_(other.fd_), recordSize_(other.recordSize_) {
    // The moved-from file gives up its descriptor, so its destructor does not close the one now
    // owned here.
    other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        recordSize_ = other.recordSize_;
        other.fd_ = -1;
    }
    return *this;
}

std::size_t RecordFile::recordCount() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    // A partial last record is not counted: 100 bytes in records of 16 make 6.
    return static_cast<std::size_t>(st.st_size) / recordSize_;
}

std::vector<std::uint8_t> RecordFile::read(std::size_t number) {
    std::vector<std::uint8_t> record(recordSize_, 0);
    // Record 0, or a file that is not open, reads as all zeros rather than failing.
    if (fd_ < 0 || number == 0) return record;
    // Record n starts at (n - 1) × recordSize_: with 16-byte records, record 3 starts at byte 32.
    const auto offset = static_cast<off_t>((number - 1) * recordSize_);
    std::size_t done = 0;
    while (done < recordSize_) {
        const ssize_t n =
            ::pread(fd_, record.data() + done, recordSize_ - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break; // the end of the file: the rest stays zero
        done += static_cast<std::size_t>(n);
    }
    return record;
}

bool RecordFile::write(std::size_t number, const std::vector<std::uint8_t>& record) {
    // Only a whole record of exactly recordSize_ bytes is written. A number past the end extends
    // the file.
    if (fd_ < 0 || number == 0 || record.size() != recordSize_) return false;
    const auto offset = static_cast<off_t>((number - 1) * recordSize_);
    std::size_t done = 0;
    while (done < recordSize_) {
        const ssize_t n =
            ::pwrite(fd_, record.data() + done, recordSize_ - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

double RecordFile::readDouble(std::size_t number) {
    const std::vector<std::uint8_t> record = read(number);
    // The value is the first 8 bytes, least significant first. A record shorter than 8 bytes reads
    // as 0.
    return record.size() >= 8 ? std::bit_cast<double>(getLittleEndian<std::uint64_t>(record.data())) : 0.0;
}

bool RecordFile::writeDouble(std::size_t number, double v) {
    if (recordSize_ < 8) return false;
    BinaryWriter w;
    w.writeDouble(v);
    std::vector<std::uint8_t> record = w.bytes();
    // The rest of the record, after the 8 bytes of the double, is zero-filled.
    record.resize(recordSize_, 0);
    return write(number, record);
}

} // namespace ui
