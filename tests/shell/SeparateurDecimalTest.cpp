/*
 * Tests ImposeSeparateurs and RestaureSeparateurs through a replaceable LocaleBackend. Imposing
 * saves the user's decimal and thousand separators into the globals SeparateurDecimalSauve and
 * SeparateurMilliersSauve, then sets '.' and ' '; restoring writes the saved ones back. Each
 * operation sets the decimal item first. A refused set shows a message and stops without
 * notifying, while a complete operation notifies once. FakeLocale records every call, and
 * ProcessLocaleBackend acts on the process's LC_NUMERIC, tried with the current locale and with a
 * decimal-comma locale built on the spot.
 */
#include "shell/SeparateurDecimal.h"

#include "support/ScopedEnv.h"
#include "support/ScriptedServices.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace {

// The user's settings as the separator services see them.
class FakeLocale : public LocaleBackend {
  public:
    // Holds the separator text per item; operator[] gives an empty string for an item never set.
    std::map<int, std::string> values;
    // Lists the items for which readSeparator returns nullopt.
    std::set<int> unreadable;
    std::set<int> refused;    // items whose set fails
    bool refuseEmpty = false; // a system that refuses empty separators
    // Records every set attempt in order, refused ones included, so a test can see where an
    // operation stopped.
    std::vector<int> setCalls;
    int settingsChanged = 0;

    std::optional<std::string> readSeparator(int item) override {
        if (unreadable.count(item)) return std::nullopt;
        return values[item];
    }
    bool setSeparator(int item, const std::string& value) override {
        setCalls.push_back(item);
        if (refused.count(item) || (refuseEmpty && value.empty())) return false;
        values[item] = value;
        return true;
    }
    void notifySettingsChanged() override { ++settingsChanged; }
};

// Compiles the locale `source` in `charmap` into `folder` with the system's localedef; false, with
// its output in `log`, when that fails.
bool buildLocale(const std::string& source, const std::string& charmap, const std::string& folder,
                 std::string& log) {
    // The folder is quoted for the shell, and stderr is merged so localedef's errors reach the
    // log.
    const std::string command = "localedef -i " + source + " -f " + charmap + " '" + folder + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return false;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        log += buffer;
    // pclose gives the command's exit status; any nonzero status counts as failure.
    return ::pclose(pipe) == 0;
}

class Separators : public testing::Test {
  protected:
    void SetUp() override {
        // The backend and the saved separators are process-wide, so each test installs its own
        // fake and clears the globals, and TearDown undoes both.
        previous_ = installLocaleBackend(&locale);
        SeparateurDecimalSauve.clear();
        SeparateurMilliersSauve.clear();
    }
    void TearDown() override {
        installLocaleBackend(previous_);
        SeparateurDecimalSauve.clear();
        SeparateurMilliersSauve.clear();
    }

    std::vector<std::string> prompts() const {
        std::vector<std::string> p;
        for (const auto& m : services.messages)
            p.push_back(m.prompt);
        return p;
    }

    testsupport::ScriptedServices services;
    FakeLocale locale;

  private:
    LocaleBackend* previous_ = nullptr;
};

} // namespace

TEST_F(Separators, UserSeparatorsAreSavedImposedAndRestored) {
    locale.values = {{kLocaleDecimal, ","}, {kLocaleThousand, "."}};

    ImposeSeparateurs();
    EXPECT_EQ(SeparateurDecimalSauve, ",");
    EXPECT_EQ(SeparateurMilliersSauve, ".");
    // Decimal ',' and thousand '.' were saved, then '.' and ' ' were imposed with one
    // notification.
    EXPECT_EQ(locale.values[kLocaleDecimal], ".");
    EXPECT_EQ(locale.values[kLocaleThousand], " ");
    EXPECT_EQ(locale.settingsChanged, 1);

    RestaureSeparateurs();
    EXPECT_EQ(locale.values[kLocaleDecimal], ",");
    EXPECT_EQ(locale.values[kLocaleThousand], ".");
    EXPECT_EQ(locale.settingsChanged, 2);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(Separators, StartAfterARunThatDidNotRestoreSavesTheImposedOnes) {
    // These are already the imposed values, as left by a run that never restored; they are what
    // gets saved, so restoring changes nothing.
    locale.values = {{kLocaleDecimal, "."}, {kLocaleThousand, " "}};
    ImposeSeparateurs();
    EXPECT_EQ(SeparateurDecimalSauve, ".");
    EXPECT_EQ(SeparateurMilliersSauve, " ");
    RestaureSeparateurs();
    EXPECT_EQ(locale.values[kLocaleDecimal], ".");
    EXPECT_EQ(locale.values[kLocaleThousand], " ");
}

TEST_F(Separators, FailingStepsShowTheirMessageAndStopThere) {
    const struct {
        const char* name;
        bool restore;
        int refusedItem;
        const char* message;
        std::vector<int> setCalls;
    } cases[] = {
        {"impose decimal", false, kLocaleDecimal, "Error Set Decimal Separator", {kLocaleDecimal}},
        {"impose thousand",
         false,
         kLocaleThousand,
         "Error Set Thousand Separator",
         {kLocaleDecimal, kLocaleThousand}},
        {"restore decimal", true, kLocaleDecimal, "Error Set Decimal Separator", {kLocaleDecimal}},
        {"restore thousand",
         true,
         kLocaleThousand,
         "Error Set Thousand Separator",
         {kLocaleDecimal, kLocaleThousand}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh fake so earlier refusals and calls do not carry over. The saved
        // globals are preset to ';' and '_' so that a restore tries values that are easy to
        // recognize.
        FakeLocale fresh;
        fresh.values = {{kLocaleDecimal, ","}, {kLocaleThousand, "'"}};
        fresh.refused = {c.refusedItem};
        LocaleBackend* previous = installLocaleBackend(&fresh);
        services.messages.clear();
        // Moved in rather than assigned from the literal: GCC 12 at -O2 warns wrongly about the latter.
        SeparateurDecimalSauve = std::string(";");
        SeparateurMilliersSauve = std::string("_");

        c.restore ? RestaureSeparateurs() : ImposeSeparateurs();

        installLocaleBackend(previous);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, c.message);
        EXPECT_EQ(services.messages[0].style, ui::vbOKOnly);
        EXPECT_EQ(services.messages[0].title, ui::kAppTitle);
        // The decimal item is tried first, and a refused decimal ends the operation before the
        // thousand item is attempted.
        EXPECT_EQ(fresh.setCalls, c.setCalls);
        // No notification is sent once a step has failed.
        EXPECT_EQ(fresh.settingsChanged, 0);
        EXPECT_EQ(fresh.values[kLocaleThousand], "'"); // never reached, or refused
    }
}

TEST_F(Separators, UnreadableSeparatorKeepsTheSavedValueAndItsRestoreMayFail) {
    locale.values = {{kLocaleDecimal, ","}, {kLocaleThousand, "."}};
    locale.unreadable = {kLocaleDecimal};
    // The decimal read fails, so its saved value stays the empty string that SetUp left, and
    // restoring that empty value is then refused.
    locale.refuseEmpty = true;

    ImposeSeparateurs();
    EXPECT_EQ(SeparateurDecimalSauve, "");
    EXPECT_EQ(SeparateurMilliersSauve, ".");
    EXPECT_TRUE(services.messages.empty());

    RestaureSeparateurs();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Error Set Decimal Separator"});
    // The refused restore leaves the imposed point in place.
    EXPECT_EQ(locale.values[kLocaleDecimal], ".");
}

TEST(ProcessLocale, ImposesThePointForTheProcessAndGivesTheUsersBack) {
    testsupport::ScriptedServices services;
    ProcessLocaleBackend process;
    LocaleBackend* previous = installLocaleBackend(&process);
    // This is the process's LC_NUMERIC name, reinstated at the end whatever the separators did.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    SeparateurDecimalSauve.clear();
    SeparateurMilliersSauve.clear();

    ImposeSeparateurs();
    const std::string userDecimal = SeparateurDecimalSauve;
    EXPECT_FALSE(userDecimal.empty());
    // localeconv reports the separator the process now uses.
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(process.settingsChangedCount(), 1);

    RestaureSeparateurs();
    // Whatever decimal separator the starting locale had is back.
    EXPECT_EQ(std::localeconv()->decimal_point, userDecimal);
    EXPECT_EQ(process.settingsChangedCount(), 2);
    EXPECT_TRUE(services.messages.empty());

    installLocaleBackend(previous);
    std::setlocale(LC_NUMERIC, before.c_str());
    SeparateurDecimalSauve.clear();
    SeparateurMilliersSauve.clear();
}

TEST(ProcessLocale, UsersCommaIsSavedThePointImposedAndTheCommaGivenBack) {
    // A decimal-comma locale built for the test, so that it runs where none is installed.
    TemporaryFolder locales;
    std::string log;
    // localedef compiles fr_FR into the temporary folder; LOCPATH makes the C library look there
    // and LC_ALL selects it, so the test does not depend on installed locales.
    ASSERT_TRUE(buildLocale("fr_FR", "UTF-8", locales.file("fr_FR.UTF-8"), log)) << log;
    testsupport::ScopedEnv path("LOCPATH", locales.path().c_str());
    testsupport::ScopedEnv user("LC_ALL", "fr_FR.UTF-8");
    testsupport::ScriptedServices services;
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    ProcessLocaleBackend process;
    LocaleBackend* previous = installLocaleBackend(&process);
    SeparateurDecimalSauve.clear();
    SeparateurMilliersSauve.clear();

    ImposeSeparateurs();
    EXPECT_EQ(SeparateurDecimalSauve, ",");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    RestaureSeparateurs();
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_TRUE(services.messages.empty());

    // Called directly, the backend accepts '.' and ',' but refuses '#', leaving ',' in effect.
    EXPECT_TRUE(process.setSeparator(kLocaleDecimal, "."));
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_TRUE(process.setSeparator(kLocaleDecimal, ","));
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_FALSE(process.setSeparator(kLocaleDecimal, "#"));
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");

    installLocaleBackend(previous);
    std::setlocale(LC_NUMERIC, before.c_str());
    SeparateurDecimalSauve.clear();
    SeparateurMilliersSauve.clear();
}
