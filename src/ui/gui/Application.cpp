#include "ui/gui/Application.h"

#include "ui/Services.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QWidget>

#include <new>

namespace ui {

namespace {

// A control's caption as the user reads it: without the "&" that marks its shortcut key ("&&"
// stands for one "&").
std::string caption(QString text) {
    text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    return text.trimmed().toStdString();
}

std::string quoted(const std::string& text) {
    return "\u201C" + text + "\u201D";
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        // The memory the action held is given back by now; if even the message cannot be shown,
        // the program still goes on. The receiver is still there: a window unloaded by its own
        // handler is deleted later, from the event loop.
        try {
            MsgBox(notEnoughMemory(actionOf(receiver)), vbOKOnly | vbCritical);
        } catch (const std::bad_alloc&) {
        }
        return false;
    }
}

std::string actionOf(const QObject* receiver) {
    std::string control;
    const QWidget* widget = nullptr;
    if (const auto* action = qobject_cast<const QAction*>(receiver)) {
        control = caption(action->text());
        if (const auto* parent = qobject_cast<const QWidget*>(action->parent())) widget = parent;
    } else if (const auto* menu = qobject_cast<const QMenu*>(receiver)) {
        if (menu->activeAction()) control = caption(menu->activeAction()->text());
        widget = menu;
    } else if ((widget = qobject_cast<const QWidget*>(receiver))) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            control = caption(button->text());
    }
    std::string window;
    if (widget) {
        // A menu's window is its own pop-up: the window it belongs to is the one it was opened from.
        const QWidget* top = widget->window();
        while (qobject_cast<const QMenu*>(top) && top->parentWidget())
            top = top->parentWidget()->window();
        window = top->windowTitle().trimmed().toStdString();
    }
    if (!control.empty() && !window.empty()) return quoted(control) + " in the window " + quoted(window);
    if (!control.empty()) return quoted(control);
    if (!window.empty()) return "what was asked in the window " + quoted(window);
    return "what was under way";
}

std::string notEnoughMemory(const std::string& action) {
    return "Not enough memory to finish " + action + ". It was stopped; the program goes on.";
}

} // namespace ui
