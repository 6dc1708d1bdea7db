#pragma once
// A locale for window tests that end the program: the decimal separator reads ".", and each
// separator the program puts back at its end is counted instead of reaching the system.

#include "shell/SeparateurDecimal.h"

#include <optional>
#include <string>

namespace testsupport {

class CountingLocale : public LocaleBackend {
  public:
    CountingLocale() : previous_(installLocaleBackend(this)) {}
    ~CountingLocale() override { installLocaleBackend(previous_); }
    CountingLocale(const CountingLocale&) = delete;
    CountingLocale& operator=(const CountingLocale&) = delete;
    std::optional<std::string> readSeparator(int) override { return "."; }
    bool setSeparator(int, const std::string&) override {
        ++sets;
        return true;
    }
    void notifySettingsChanged() override {}
    int sets = 0;

  private:
    LocaleBackend* previous_;
};

} // namespace testsupport
