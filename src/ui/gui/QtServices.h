#pragma once
// The platform services on Qt: real message boxes, dialogs, help, clock and event loop.

#include "ui/Services.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>

namespace ui {

class QtServices : public Services {
  public:
    int messageBox(const std::string& prompt, int style, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    std::optional<long> colourDialog(long initialColour) override;
    void showHelp(const std::string& topic) override;
    [[noreturn]] void endProgram() override;
    double clockSeconds() override;
    void doEvents() override;

    // Shows a page of the help file; empty: openWithDesktopOpener.
    std::function<bool(const QUrl&)> openUrl;
};

// How long the desktop's opener is waited for, ms.
inline constexpr int kOpenerWaitMs = 2000;

// Shows `url` with the desktop's opener (xdg-open on the search path). Its start alone proves
// nothing: an opener that finds no program for the page starts, then ends with a failure. So it is
// waited for up to `waitMs`: false when it is missing, cannot start, or ends with a failure; true
// when it ends well, or is still running (it runs the browser it started until that closes).
bool openWithDesktopOpener(const QUrl& url, int waitMs = kOpenerWaitMs);

// The help file next to the program, at the section named `topic` (a window's class name); nothing
// when the file is missing.
std::optional<QUrl> helpFileUrl(const std::string& topic);

// Installs the Qt services for the rest of the program's life (called once at start).
void installQtServices();

// A file-dialog filter text "Powder Files (*.P05)|*.P05" (description and patterns in pairs, all
// joined by "|", patterns separated by ";") as Qt name filters: "Powder Files (*.P05)".
QStringList qtNameFilters(const std::string& filter);

} // namespace ui
