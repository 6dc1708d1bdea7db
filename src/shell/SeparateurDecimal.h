#pragma once
// The number separators of the run. The program writes and reads every number with "." itself;
// at start it also saves the process's own separators and imposes "." (and a blank for
// thousands), and the torch window's quit puts the saved ones back. The operating system's
// settings are never changed.

#include <optional>
#include <string>

// Separator items, as the locale services number them.
inline constexpr int kLocaleDecimal = 14;
inline constexpr int kLocaleThousand = 15;

// Where the separators live; replaceable in tests.
class LocaleBackend {
  public:
    virtual ~LocaleBackend() = default;
    // The separator of `item`; nothing when it cannot be read.
    virtual std::optional<std::string> readSeparator(int item) = 0;
    // False when the separator cannot be set to `value`.
    virtual bool setSeparator(int item, const std::string& value) = 0;
    // Tells the program's windows that a setting changed.
    virtual void notifySettingsChanged() = 0;
};

// The process's numeric locale (LC_NUMERIC). Imposing "." switches it to "C"; putting the user's
// separator back switches to the locale in use before.
class ProcessLocaleBackend : public LocaleBackend {
  public:
    std::optional<std::string> readSeparator(int item) override;
    bool setSeparator(int item, const std::string& value) override;
    void notifySettingsChanged() override { ++settingsChangedCount_; }
    int settingsChangedCount() const { return settingsChangedCount_; }

  private:
    void takeUserLocale();
    bool started_ = false;
    std::string userLocale_; // LC_NUMERIC name before "." was imposed
    int settingsChangedCount_ = 0;
};

// The installed backend; the process's own until another is installed.
LocaleBackend& localeBackend();
// Installs `backend` (not owned) and returns the previous one; nullptr restores the process's.
LocaleBackend* installLocaleBackend(LocaleBackend* backend);

// The user's separators as read at start (empty until then).
extern std::string SeparateurDecimalSauve;
extern std::string SeparateurMilliersSauve;

// Saves the user's separators, then imposes "." and " "; a failing step shows its message and
// stops there. Called first at start.
void ImposeSeparateurs();
// Puts the saved separators back; a failing step shows its message and stops there. Called by
// the torch window's quit only.
void RestaureSeparateurs();
