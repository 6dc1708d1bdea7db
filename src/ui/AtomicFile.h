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

// The whole content of a file; false (and `content` unchanged) when it cannot be read.
bool readWholeFile(const std::string& path, std::string& content);

} // namespace ui
