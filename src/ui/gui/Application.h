#pragma once
// The program's application object. Its event dispatch is the one place where a user's action
// that runs out of memory ends: whatever ran it (a button, a menu item, a key, a paint, a timer),
// the action is abandoned with a message that names it, and the program goes on with what it had.
// Readers commit a file only once it is read whole, so a read that ran out of memory changed
// nothing.

#include <QApplication>

#include <string>

namespace ui {

class Application : public QApplication {
    Q_OBJECT
  public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// What the user was doing when `receiver` got the event, for the message: "“Open” in the window
// “Batch Settings”", "what was asked in the window “Coating”", or "what was under way".
std::string actionOf(const QObject* receiver);

// The message for an action that ran out of memory.
std::string notEnoughMemory(const std::string& action);

} // namespace ui
