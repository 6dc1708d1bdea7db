#include "ui/Services.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <new>

namespace ui {

namespace {

// Without windows (benchmarks, command-line tools) messages go to the error stream and every
// question takes its first answer.
class HeadlessServices : public Services {
  public:
    int messageBox(const std::string& prompt, int style, const std::string& title) override {
        std::cerr << (title.empty() ? kAppTitle : title) << ": " << prompt << '\n';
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
    std::optional<std::string> fileDialog(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<long> colourDialog(long) override { return std::nullopt; }
    void showHelp(const std::string&) override {}
    void endProgram() override { std::exit(0); }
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

CalendarDate Services::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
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
    if (!std::filesystem::exists(path, ec)) return true;
    return MsgBox(question, vbYesNo | vbExclamation, title) == vbYes;
}

std::string reasonOf(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "not enough memory";
    return e.what();
}

void abandonOperation(const std::string& message) {
    MsgBox(message, vbOKOnly);
    throw OperationAbandoned(message);
}

} // namespace ui
