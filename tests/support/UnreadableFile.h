#pragma once
// A file its reader is not allowed to open, for the superuser too: the file loses every permission,
// and while a NoFileOverride is in scope the calling thread checks file permissions as an ordinary
// user would (the superuser's override of them is dropped with its file user id, and comes back
// with it).

#include <string>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

inline void takeAwayPermissions(const std::string& path) {
    ::chmod(path.c_str(), 0);
}

class NoFileOverride {
  public:
    NoFileOverride() : previous_(::setfsuid(kNobody)) {}
    ~NoFileOverride() { ::setfsuid(previous_); }
    NoFileOverride(const NoFileOverride&) = delete;
    NoFileOverride& operator=(const NoFileOverride&) = delete;

  private:
    static constexpr uid_t kNobody = 65534;
    int previous_;
};

} // namespace testsupport
