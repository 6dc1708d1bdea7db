#include "materials/CaseFolding.h"

#include <cstdint>

namespace materials {

namespace {

// Unicode's white space in UTF-8. Each sequence begins with a byte that only ever begins one, so a
// name ending with it ends with that character.
constexpr std::string_view kWhiteSpace[] = {
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80",
};

} // namespace

std::string foldCase(std::string_view utf8) {
    std::string out(utf8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(out[i]);
        if (byte >= 'A' && byte <= 'Z') {
            out[i] = static_cast<char>(byte + ('a' - 'A'));
            continue;
        }
        // 0xC3 and 0xC5 only ever lead a two-byte sequence; the byte after says which letter.
        if (i + 1 >= out.size() || (byte != 0xC3 && byte != 0xC5)) continue;
        const auto next = static_cast<std::uint8_t>(out[i + 1]);
        if (byte == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) { // À..Þ but ×
            out[i + 1] = static_cast<char>(next + 0x20);
        } else if (byte == 0xC5 && (next == 0xA0 || next == 0x92 || next == 0xBD)) { // Š Œ Ž
            out[i + 1] = static_cast<char>(next + 1);
        } else if (byte == 0xC5 && next == 0xB8) { // Ÿ is U+0178, its lower case ÿ U+00FF
            out[i] = static_cast<char>(0xC3);
            out[i + 1] = static_cast<char>(0xBF);
        }
    }
    return out;
}

std::string_view withoutTrailingWhiteSpace(std::string_view utf8) {
    for (bool cut = true; cut;) {
        cut = false;
        for (const std::string_view space : kWhiteSpace)
            if (utf8.ends_with(space)) {
                utf8.remove_suffix(space.size());
                cut = true;
                break;
            }
    }
    return utf8;
}

} // namespace materials
