#pragma once
// Every act that touches the user or the machine goes through these services, so that tests
// can replace them with scripted doubles. The window layer installs the real ones at start.

#include <optional>
#include <stdexcept>
#include <string>

namespace ui {

// The program's title, shown by message and input boxes that are given no title of their own.
inline constexpr const char* kAppTitle = "Torvane_2006";

// Message box styles: buttons + icon.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

// Message box results.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

// A day of the calendar.
struct CalendarDate {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31
    bool operator==(const CalendarDate&) const = default;
};

struct FileDialogRequest {
    bool save = false;       // save dialog (true) or open dialog (false)
    std::string title;       // dialog caption
    std::string startFolder; // folder shown first
    std::string filter;      // "Powder Files (*.P05)|*.P05", pairs separated by "|"
    std::string defaultName; // file name proposed in a save dialog
};

// `path` ending with one of the extensions of `filter` ("Batch Files (*.B05)|*.B05": B05,
// compared without regard to case), or else with the first of them added; a filter without an
// extension of its own (*.*), and a path that names a folder, are left as they are.
std::string withFormatExtension(const std::string& path, const std::string& filter);

class Services {
  public:
    virtual ~Services() = default;

    // Returns one of MsgBoxResult. An empty title means kAppTitle.
    virtual int messageBox(const std::string& prompt, int style, const std::string& title) = 0;
    // Returns the text typed, or "" when the user cancels (as the classic input box does).
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
    // The chosen path, or nothing on Cancel. A save dialog never asks about overwriting:
    // the program asks its own question (askOverwrite). A name chosen in a save dialog carries
    // its format's extension, added when it does not end with one of the filter's
    // (withFormatExtension), so that the file shows in the program's open dialogs.
    std::optional<std::string> fileDialog(const FileDialogRequest& request);
    // The dialog itself: the path as the user chose or typed it.
    virtual std::optional<std::string> chooseFile(const FileDialogRequest& request) = 0;
    // Colour packed as red + 256 × green + 65536 × blue; nothing on Cancel.
    virtual std::optional<long> colourDialog(long initialColour) = 0;
    // The program's help (F1), opened at the section of the window named by `topic` (its class
    // name); an empty topic opens the top of the help.
    virtual void showHelp(const std::string& topic) = 0;
    // Ends the program at once: nothing is saved.
    virtual void endProgram() = 0;
    // Seconds since midnight, with a fraction.
    virtual double clockSeconds() = 0;
    // Today on the local calendar.
    virtual CalendarDate today();
    // Seconds on a clock that only runs forward, from an arbitrary start: waits measure on it, so
    // that they end across midnight too.
    virtual double elapsedSeconds();
    // Lets the event loop run once.
    virtual void doEvents() = 0;
};

// The installed services; a headless default (stderr, first answer) until one is installed.
Services& services();
// Installs `s` (not owned) and returns the previous one; nullptr restores the headless default.
Services* installServices(Services* s);

// The classic forms.
int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "");
std::string InputBox(const std::string& prompt, const std::string& title = "",
                     const std::string& defaultText = "");
void EndProgram();
void DoEvents();
double Timer();
CalendarDate Date();
double elapsedSeconds();

// The program's own question before a save replaces a file: true when `path` names no file yet, or
// when the user answers Yes to `question` (Yes/No buttons, exclamation icon). The save itself
// replaces the file atomically, so nothing is deleted beforehand.
bool confirmOverwrite(const std::string& path, const std::string& question = "This File Exist! Overwrite ? ",
                      const std::string& title = "");

// Raised to abandon the operation in progress after its message has been shown: the handler that
// started it catches it, and the program goes on.
class OperationAbandoned : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What an exception that ended an operation says, in the program's words: "not enough memory"
// when memory ran out, otherwise its own text.
std::string reasonOf(const std::exception& e);

// Shows `message` in an OK box (with the icon of `style`) and abandons the operation in progress.
[[noreturn]] void abandonOperation(const std::string& message, int style = vbOKOnly);

} // namespace ui
