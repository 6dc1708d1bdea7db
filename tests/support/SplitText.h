#pragma once
// The pieces of an exported text between its separators (tab-separated columns, CR LF lines), the
// last one included even when empty, so that a test sees a missing or extra separator.

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace testsupport
