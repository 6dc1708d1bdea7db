#pragma once
// Text files of lines of items: the program's own configuration, settings and list files.
// Written with CRLF line ends; read with CRLF or LF.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ui {

// How numbers are written: the shortest round-trip form (ui::roundTripNumber), or at most 15
// significant digits (ui::CStr). Both read back with TextFileReader and ui::Val.
enum class NumberForm { RoundTrip, Significant15 };

struct NeverSet {};
// One item of a line: a number, a raw string, a Boolean (written 1 or 0), or a value never set.
using TextItem = std::variant<double, std::string, bool, NeverSet>;

class TextFileWriter {
  public:
    explicit TextFileWriter(NumberForm form = NumberForm::RoundTrip);

    // Writes one line. Each item after the first starts at the next 14-column print zone
    // (columns 1, 15, 29, ... counted in characters; an item reaching past a zone start pushes
    // the next one to the following zone); a number has a leading blank when not negative and a
    // trailing blank (" 2 ", "-.5 "); a Boolean is the number 1 or 0 (" 1 "); a NeverSet item
    // writes nothing, so a line of one NeverSet item is an empty line.
    void writeLine(const std::vector<TextItem>& items);
    // The same for a braced list, writeLine({x, y}), which would otherwise also fit std::string.
    void writeLine(std::initializer_list<TextItem> items);
    // Shorthands for a line of one item.
    void writeLine(double number);
    void writeLine(const std::string& text);
    void writeLine(const char* text);
    void writeLine(bool flag);
    void writeEmptyLine();

    const std::string& text() const { return text_; }
    // Writes the text atomically (temporary file in the same folder, then rename). False on failure.
    bool save(const std::string& path) const;

  private:
    NumberForm form_;
    std::string text_;
};

// Size bounds of text files, for the largest file of a format from the lines it holds. Generous on
// purpose, since users may edit these files or make them with other programs: a line of text
// holds at most kTextLineBytes (far more than the longest path the system allows, 4096 bytes, or
// any text typed into the program); a number item at most kNumberItemBytes (17 significant digits
// with sign, point and exponent, and wide spacing).
inline constexpr std::uint64_t kTextLineBytes = 65536;
inline constexpr std::uint64_t kNumberItemBytes = 64;
// The longest path the system allows, with its line end.
inline constexpr std::uint64_t kPathLineBytes = 4096 + 2;
// A line of `count` numbers.
constexpr std::uint64_t numberLineBytes(std::uint64_t count) {
    return count * kNumberItemBytes + 2;
}

class TextFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads items back one by one, regardless of line breaks. An item ends at a comma, at the line
// end, or (numbers) at blanks; the blanks and the one comma or line end after it are consumed.
// Blanks before an item are skipped, but not line ends: an empty line is an empty item.
// A read past the end throws TextFileError; so does a number item that is not exactly a number
// (the writer's "NaN", "Inf" and "-Inf" are numbers), saying why in words a message can quote:
// "\"abc\" is not a number", the item cut after 20 characters, or "the line is not text" for an
// item holding bytes that are not text.
class TextFileReader {
  public:
    explicit TextFileReader(std::string content);
    // Nothing when the file cannot be read, or is not a regular file of at most `largestBytes`
    // bytes (ui::readFileAtMost).
    static std::optional<TextFileReader> open(const std::string& path, std::uint64_t largestBytes);

    bool atEnd() const;
    double readNumber();        // an empty item reads as 0; a non-number throws TextFileError
    std::int16_t readInteger(); // readNumber rounded half to even; outside 16 bits throws
    // Raw text up to the comma or line end, trailing blanks kept; double quotes are ordinary
    // characters.
    std::string readString();
    bool readBool();        // empty or "0" false; any other number, "True"/"#TRUE#" true
    std::string readLine(); // the rest of the current line, without its line end

  private:
    std::string text_;
    std::size_t pos_ = 0;
};

} // namespace ui
