#pragma once
// Text files of lines of items: the program's own configuration, settings and list files.
// Written with CRLF line ends; read with CRLF or LF.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ui {

// How numbers are written: the shortest round-trip form, or at most 15 significant digits.
enum class NumberForm { RoundTrip, Significant15 };

struct NeverSet {};
// One item of a line: a number, a raw string, a Boolean (written 1 or 0), or a value never set.
using TextItem = std::variant<double, std::string, bool, NeverSet>;

class TextFileWriter {
public:
    explicit TextFileWriter(NumberForm form = NumberForm::RoundTrip);

    // Writes one line. Each item after the first starts at the next 14-column print zone;
    // a number has a leading blank when not negative and a trailing blank; a line of one
    // NeverSet item is an empty line.
    void writeLine(const std::vector<TextItem>& items);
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

class TextFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads items back one by one. An item ends at a comma, at the line end, or (numbers) at blanks.
// Blanks before an item are skipped. A read past the end throws TextFileError.
class TextFileReader {
public:
    explicit TextFileReader(std::string content);
    // Nothing when the file cannot be read.
    static std::optional<TextFileReader> open(const std::string& path);

    bool atEnd() const;
    double readNumber();           // an empty item reads as 0; a non-number throws TextFileError
    std::int16_t readInteger();    // readNumber rounded half to even; outside 16 bits throws
    std::string readString();      // raw text up to the comma or line end (quoted text kept whole)
    bool readBool();               // "0" false; any other number, "True"/"#TRUE#" true
    std::string readLine();        // the rest of the current line

private:
    std::string text_;
    std::size_t pos_ = 0;
};

} // namespace ui
