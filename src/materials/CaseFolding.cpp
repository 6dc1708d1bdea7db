#include "materials/CaseFolding.h"

#include <cstdint>

namespace materials {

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

} // namespace materials
