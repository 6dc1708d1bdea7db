/*
 * Creates a fresh folder with mkdtemp under the system temporary folder and points
 * TORVANE_DATA_ROOT at it, keeping any earlier value; the destructor restores or unsets the
 * variable and removes the folder.
 */
#include "support/TempDataRoot.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace testsupport {

TempDataRoot::TempDataRoot() {
    if (const char* old = std::getenv("TORVANE_DATA_ROOT")) previous_ = old;
    std::string pattern = (std::filesystem::temp_directory_path() / "torvane-data-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary data root");
    path_ = buffer.data();
    ::setenv("TORVANE_DATA_ROOT", path_.c_str(), 1);
}

TempDataRoot::~TempDataRoot() {
    if (previous_)
        ::setenv("TORVANE_DATA_ROOT", previous_->c_str(), 1);
    else
        ::unsetenv("TORVANE_DATA_ROOT");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace testsupport
