/*
 * Routes every act that reaches the user or the machine through one installed Services object,
 * falling back to a headless one that writes messages to stderr and answers with the first button.
 * The classic free functions all forward to services(), so installing a double replaces them
 * everywhere at once. Save dialogs pass their chosen path through withFormatExtension.
 * abandonOperation shows its message before throwing, so the catching handler only has to stop.
 */
#include "ui/Services.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <new>
#include <sstream>
#include <vector>

namespace ui {

namespace {

// Without windows (benchmarks, command-line tools) messages go to the error stream and every
// question takes its first answer.
class HeadlessServices : public Services {
  public:
    int messageBox(const std::string& prompt, int style, const std::string& title) override {
        std::cerr << (title.empty() ? kAppTitle : title) << ": " << prompt << '\n';
        // Only the low three bits choose the button set, and the icon bits above them are ignored:
        // vbYesNo | vbExclamation is 52, and 52 & 7 is 4, which answers vbYes.
        switch (style & 7) {
        case vbOKCancel:
            return vbOK;
        case vbAbortRetryIgnore:
            return vbAbort;
        case vbYesNoCancel:
        case vbYesNo:
            return vbYes;
        case vbRetryCancel:
            return vbRetry;
        default:
            return vbOK;
        }
    }
    std::string inputBox(const std::string&, const std::string&, const std::string& defaultText) override {
        return defaultText;
    }
    std::optional<std::string> chooseFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<long> colourDialog(long) override { return std::nullopt; }
    void showHelp(const std::string&) override {}
    void endProgram() override { std::exit(0); }
    // system_clock floored to whole days gives midnight of the UTC day, not the local one, so this
    // counts seconds since UTC midnight.
    double clockSeconds() override {
        using namespace std::chrono;
        const auto now = system_clock::now();
        const auto midnight = floor<days>(now);
        return duration<double>(now - midnight).count();
    }
    void doEvents() override {}
};

HeadlessServices headless;
Services* current = &headless;

} // namespace

std::string withFormatExtension(const std::string& path, const std::string& filter) {
    // The extensions of the filter's patterns ("*.B05"), in order; the descriptions stand between.
    std::vector<std::string> extensions;
    std::size_t start = 0;
    // Parts alternate between description and patterns, so odd parts hold the patterns. start <=
    // size lets an empty last part after a final "|" run too. Once find returns npos, end is size
    // and start passes it, ending the loop. For example "A|*.a;*.b|B|*.c" gives a, b, c.
    for (int part = 0; start <= filter.size(); ++part) {
        const std::size_t end = std::min(filter.find('|', start), filter.size());
        if (part % 2 == 1) {
            std::stringstream patterns(filter.substr(start, end - start));
            std::string pattern;
            while (std::getline(patterns, pattern, ';')) {
                const auto first = pattern.find_first_not_of(' ');
                const auto last = pattern.find_last_not_of(' ');
                if (first == std::string::npos) continue;
                pattern = pattern.substr(first, last - first + 1);
                // Only patterns of the form *.ext with no further wildcard yield an extension, so
                // "*.*" yields none.
                if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 &&
                    pattern.find_first_of("*?", 2) == std::string::npos)
                    extensions.push_back(pattern.substr(2));
            }
        }
        start = end + 1;
    }
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A folder chosen as it stands is no file name to complete: its save fails as it would.
    std::error_code ec;
    if (extensions.empty() || name.empty() || std::filesystem::is_directory(path, ec)) return path;
    const auto lower = [](std::string text) {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const std::string& extension : extensions) {
        const std::string ending = lower("." + extension);
        // The name must be longer than the ending, so a name that is only ".b05" still gets the
        // extension added.
        if (name.size() > ending.size() && lower(name.substr(name.size() - ending.size())) == ending)
            return path;
    }
    // A name ending in a dot gets no second one: "run." with B05 becomes "run.B05".
    return path + (name.back() == '.' ? "" : ".") + extensions.front();
}

std::optional<std::string> Services::fileDialog(const FileDialogRequest& request) {
    std::optional<std::string> chosen = chooseFile(request);
    if (chosen && request.save) *chosen = withFormatExtension(*chosen, request.filter);
    return chosen;
}

CalendarDate Services::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

double Services::elapsedSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Services& services() {
    return *current;
}

Services* installServices(Services* s) {
    // The headless default is reported as nullptr, so handing the returned value back to
    // installServices restores exactly what was there.
    Services* previous = current == &headless ? nullptr : current;
    current = s ? s : &headless;
    return previous;
}

int MsgBox(const std::string& prompt, int style, const std::string& title) {
    return services().messageBox(prompt, style, title.empty() ? std::string(kAppTitle) : title);
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    return services().inputBox(prompt, title.empty() ? std::string(kAppTitle) : title, defaultText);
}

void EndProgram() {
    services().endProgram();
}
void DoEvents() {
    services().doEvents();
}
double Timer() {
    return services().clockSeconds();
}
CalendarDate Date() {
    return services().today();
}
double elapsedSeconds() {
    return services().elapsedSeconds();
}

bool confirmOverwrite(const std::string& path, const std::string& question, const std::string& title) {
    std::error_code ec;
    // When the check itself fails, ec is set and exists gives false, so the save goes ahead
    // without asking.
    if (!std::filesystem::exists(path, ec)) return true;
    return MsgBox(question, vbYesNo | vbExclamation, title) == vbYes;
}

std::string reasonOf(const std::exception& e) {
    // bad_alloc and its subclasses are reworded; any other exception gives its own what().
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "not enough memory";
    return e.what();
}

void abandonOperation(const std::string& message, int style) {
    // The box is shown before the throw, so the message has already been seen when the handler
    // catches OperationAbandoned.
    MsgBox(message, style);
    throw OperationAbandoned(message);
}

} // namespace ui
