#include "ui/TextFile.h"

#include "ui/AtomicFile.h"
#include "ui/Text.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace ui {

namespace {

constexpr std::size_t kPrintZoneWidth = 14;

// Characters, not bytes: a zone is 14 columns as the user sees them.
std::size_t columns(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::string numberItem(double value, NumberForm form) {
    const std::string text = form == NumberForm::RoundTrip ? roundTripNumber(value) : CStr(value);
    return (text[0] == '-' ? text : " " + text) + " ";
}

struct ItemText {
    NumberForm form;
    std::string operator()(double v) const { return numberItem(v, form); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(bool b) const { return numberItem(b ? 1 : 0, form); }
    std::string operator()(NeverSet) const { return {}; }
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// End of the current line's content: its "\n", or the "\r" of its "\r\n", or the end of the text.
std::size_t lineContentEnd(const std::string& text, std::size_t pos) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    if (end > pos && text[end - 1] == '\r') --end;
    return end;
}

// Steps over a line end ("\r\n", "\n", or a lone "\r" before the end of the text).
void skipLineEnd(const std::string& text, std::size_t& pos) {
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
}

std::optional<double> parseWholeNumber(const std::string& token) {
    if (token == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (token == "Inf") return std::numeric_limits<double>::infinity();
    if (token == "-Inf") return -std::numeric_limits<double>::infinity();
    std::size_t used = 0;
    const auto value = parseLeadingNumber(token, used);
    if (!value || used != token.size()) return std::nullopt;
    return value;
}

// The length in bytes of the printable UTF-8 character at `i`; 0 where the bytes are not text: a
// control character, a byte that begins no character, a sequence cut short or overlong.
std::size_t printableCharacterAt(const std::string& s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
    const std::size_t length = lead >= 0xC2 && lead < 0xE0   ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || i + length > s.size()) return 0;
    char32_t cp = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    const bool control = cp >= 0x80 && cp < 0xA0;
    const bool surrogate = cp >= 0xD800 && cp < 0xE000;
    return overlong || control || surrogate || cp > 0x10FFFF ? 0 : length;
}

// The characters of an item that a message quotes: a damaged file may hold a long run of anything.
constexpr std::size_t kQuotedCharacters = 20;

// Why `item` is not `what` ("a number"): the item quoted, cut after its first kQuotedCharacters
// characters. An item holding bytes that are not text (a binary file's) is not quoted: its line is
// said not to be text.
TextFileError notAn(const std::string& item, const char* what) {
    std::size_t cut = item.size();
    std::size_t characters = 0;
    for (std::size_t i = 0; i < item.size();) {
        const std::size_t length = printableCharacterAt(item, i);
        if (length == 0) return TextFileError("the line is not text");
        if (++characters == kQuotedCharacters + 1) cut = i;
        i += length;
    }
    const std::string quoted = cut < item.size() ? item.substr(0, cut) + "…" : item;
    return TextFileError("\"" + quoted + "\" is not " + what);
}

bool equalsIgnoringCase(const std::string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

} // namespace

TextFileWriter::TextFileWriter(NumberForm form) : form_(form) {}

void TextFileWriter::writeLine(const std::vector<TextItem>& items) {
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            const std::size_t column = columns(line);
            line.append((column / kPrintZoneWidth + 1) * kPrintZoneWidth - column, ' ');
        }
        line += std::visit(ItemText{form_}, items[i]);
    }
    text_ += line;
    text_ += "\r\n";
}

void TextFileWriter::writeLine(std::initializer_list<TextItem> items) {
    writeLine(std::vector<TextItem>(items));
}
void TextFileWriter::writeLine(double number) {
    writeLine(std::vector<TextItem>{number});
}
void TextFileWriter::writeLine(const std::string& text) {
    writeLine(std::vector<TextItem>{text});
}
void TextFileWriter::writeLine(const char* text) {
    writeLine(std::vector<TextItem>{std::string(text)});
}
void TextFileWriter::writeLine(bool flag) {
    writeLine(std::vector<TextItem>{flag});
}
void TextFileWriter::writeEmptyLine() {
    text_ += "\r\n";
}

bool TextFileWriter::save(const std::string& path) const {
    return saveFileAtomically(path, text_);
}

TextFileReader::TextFileReader(std::string content) : text_(std::move(content)) {}

std::optional<TextFileReader> TextFileReader::open(const std::string& path, std::uint64_t largestBytes) {
    std::string content;
    if (!readFileAtMost(path, largestBytes, content)) return std::nullopt;
    return TextFileReader(std::move(content));
}

bool TextFileReader::atEnd() const {
    return pos_ >= text_.size();
}

namespace {

// One item: leading blanks skipped; it ends at a comma, the line end or (numbers) a blank. Texts
// are written raw, so a double quote is an ordinary character: a text that begins with one
// reads back as written. The delimiter after the item (blanks, then one comma or the line end)
// is consumed.
std::string readItem(const std::string& text, std::size_t& pos, bool number) {
    if (pos >= text.size()) throw TextFileError("Input past end of file");
    const std::size_t lineEnd = lineContentEnd(text, pos);
    while (pos < lineEnd && isBlank(text[pos]))
        ++pos;
    const std::size_t start = pos;
    while (pos < lineEnd && text[pos] != ',' && !(number && isBlank(text[pos])))
        ++pos;
    std::string item = text.substr(start, pos - start);
    while (pos < lineEnd && isBlank(text[pos]))
        ++pos;
    if (pos < lineEnd && text[pos] == ',')
        ++pos;
    else if (pos == lineEnd)
        skipLineEnd(text, pos);
    return item;
}

} // namespace

double TextFileReader::readNumber() {
    const std::string item = readItem(text_, pos_, true);
    if (item.empty()) return 0;
    const auto value = parseWholeNumber(item);
    if (!value) throw notAn(item, "a number");
    return *value;
}

std::int16_t TextFileReader::readInteger() {
    const double value = roundHalfEven(readNumber());
    if (!(value >= std::numeric_limits<std::int16_t>::min() &&
          value <= std::numeric_limits<std::int16_t>::max()))
        throw TextFileError(CStr(value) + " is not a 16-bit whole number");
    return static_cast<std::int16_t>(value);
}

std::string TextFileReader::readString() {
    return readItem(text_, pos_, false);
}

bool TextFileReader::readBool() {
    const std::string item = readItem(text_, pos_, true);
    if (item.empty()) return false;
    if (equalsIgnoringCase(item, "true") || equalsIgnoringCase(item, "#true#")) return true;
    if (equalsIgnoringCase(item, "false") || equalsIgnoringCase(item, "#false#")) return false;
    const auto value = parseWholeNumber(item);
    if (!value) throw notAn(item, "a Boolean");
    return *value != 0;
}

std::string TextFileReader::readLine() {
    if (pos_ >= text_.size()) throw TextFileError("Input past end of file");
    const std::size_t end = lineContentEnd(text_, pos_);
    std::string line = text_.substr(pos_, end - pos_);
    pos_ = end;
    skipLineEnd(text_, pos_);
    return line;
}

} // namespace ui
