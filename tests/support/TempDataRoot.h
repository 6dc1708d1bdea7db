#pragma once
// A fresh temporary folder as the program's data root (TORVANE_DATA_ROOT) for one test; the
// previous value comes back and the folder is removed at the end.

#include <optional>
#include <string>

namespace testsupport {

class TempDataRoot {
  public:
    TempDataRoot();
    ~TempDataRoot();
    TempDataRoot(const TempDataRoot&) = delete;
    TempDataRoot& operator=(const TempDataRoot&) = delete;

    // The root folder, without a trailing "/".
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::optional<std::string> previous_;
};

} // namespace testsupport
