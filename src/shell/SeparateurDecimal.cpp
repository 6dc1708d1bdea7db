/*
 * Saves and restores the number separators through a replaceable backend, which is the process's
 * numeric locale unless a test installs another. ImposeSeparateurs reads the current decimal and
 * thousand separators into the two saved strings, then sets "." and " ". RestaureSeparateurs sets
 * the saved ones back. The process backend first adopts the environment's numeric locale once,
 * switches to "C" to impose ".", and remembers the locale it left so the user's separator can be
 * restored.
 */
#include "shell/SeparateurDecimal.h"

#include "ui/Services.h"

#include <clocale>

std::string SeparateurDecimalSauve;
std::string SeparateurMilliersSauve;

namespace {

// Not owned; null means the process backend is in use.
LocaleBackend* installed = nullptr;

ProcessLocaleBackend& processBackend() {
    static ProcessLocaleBackend backend;
    return backend;
}

std::string currentSeparator(int item) {
    const std::lconv* conventions = std::localeconv();
    const char* text = item == kLocaleDecimal ? conventions->decimal_point : conventions->thousands_sep;
    // localeconv's strings can change with the next setlocale, so they are copied at once.
    return text ? text : "";
}

} // namespace

void ProcessLocaleBackend::takeUserLocale() {
    if (started_) return;
    started_ = true;
    // An empty locale name takes LC_NUMERIC from the environment, so the first read sees the
    // user's separator rather than the "C" default that a program starts with.
    std::setlocale(LC_NUMERIC, "");
}

std::optional<std::string> ProcessLocaleBackend::readSeparator(int item) {
    if (item != kLocaleDecimal && item != kLocaleThousand) return std::nullopt;
    takeUserLocale();
    return currentSeparator(item);
}

bool ProcessLocaleBackend::setSeparator(int item, const std::string& value) {
    takeUserLocale();
    // The process has no thousand separator of its own apart from its locale's: the program
    // never groups digits, and the decimal step already chose the locale.
    if (item == kLocaleThousand) return true;
    if (item != kLocaleDecimal) return false;
    // When the separator is already set, nothing changes and userLocale_ is not recorded. Under a
    // user locale whose separator is already ".", the later restore of "." also returns here.
    if (currentSeparator(kLocaleDecimal) == value) return true;
    if (value == ".") {
        const char* name = std::setlocale(LC_NUMERIC, nullptr);
        userLocale_ = name ? name : "C";
        return std::setlocale(LC_NUMERIC, "C") != nullptr;
    }
    // Restoring anything other than "." needs the locale recorded when "." was imposed.
    if (userLocale_.empty()) return false;
    const char* name = std::setlocale(LC_NUMERIC, nullptr);
    const std::string before = name ? name : "C";
    // Example: a locale with "," was left for "C". Restoring "," switches back to it and checks
    // the separator; a mismatch puts the previous locale back and fails.
    if (std::setlocale(LC_NUMERIC, userLocale_.c_str()) && currentSeparator(kLocaleDecimal) == value)
        return true;
    std::setlocale(LC_NUMERIC, before.c_str());
    return false;
}

LocaleBackend& localeBackend() {
    return installed ? *installed : processBackend();
}

LocaleBackend* installLocaleBackend(LocaleBackend* backend) {
    LocaleBackend* previous = installed;
    installed = backend;
    return previous;
}

void ImposeSeparateurs() {
    LocaleBackend& backend = localeBackend();
    // Reading before setting saves the user's separators. An item that cannot be read keeps its
    // earlier saved value.
    if (auto separator = backend.readSeparator(kLocaleDecimal)) SeparateurDecimalSauve = *separator;
    if (auto separator = backend.readSeparator(kLocaleThousand)) SeparateurMilliersSauve = *separator;
    if (!backend.setSeparator(kLocaleDecimal, ".")) {
        ui::MsgBox("Error Set Decimal Separator", ui::vbOKOnly);
        return;
    }
    if (!backend.setSeparator(kLocaleThousand, " ")) {
        ui::MsgBox("Error Set Thousand Separator", ui::vbOKOnly);
        return;
    }
    // Windows are told only after both separators have been set.
    backend.notifySettingsChanged();
}

void RestaureSeparateurs() {
    LocaleBackend& backend = localeBackend();
    if (!backend.setSeparator(kLocaleDecimal, SeparateurDecimalSauve)) {
        ui::MsgBox("Error Set Decimal Separator", ui::vbOKOnly);
        return;
    }
    if (!backend.setSeparator(kLocaleThousand, SeparateurMilliersSauve)) {
        ui::MsgBox("Error Set Thousand Separator", ui::vbOKOnly);
        return;
    }
    backend.notifySettingsChanged();
}
