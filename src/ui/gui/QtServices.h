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

    // Shows a page of the help file: the desktop's own opener, false when it has none.
    std::function<bool(const QUrl&)> openUrl;
};

// The help file next to the program, at the section named `topic` (a window's class name); nothing
// when the file is missing.
std::optional<QUrl> helpFileUrl(const std::string& topic);

// Installs the Qt services for the rest of the program's life (called once at start).
void installQtServices();

// A file-dialog filter text "Powder Files (*.P05)|*.P05" (description and patterns in pairs, all
// joined by "|", patterns separated by ";") as Qt name filters: "Powder Files (*.P05)".
QStringList qtNameFilters(const std::string& filter);

} // namespace ui
