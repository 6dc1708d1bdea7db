/*
 * Runs a control's handler when focus leaves it for another widget inside the same dialog, using
 * an event filter on each watched control; leaveFocused and commitFocusedBox run the focused
 * control's handler directly.
 */
#include "ui/gui/LostFocusHandlers.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

LostFocusHandlers::LostFocusHandlers(QWidget* dialog) : QObject(dialog), dialog_(dialog) {}

void LostFocusHandlers::watch(QWidget* control, std::function<void()> handler) {
    // Watching a control again replaces its handler.
    handlers_[control] = std::move(handler);
    control->installEventFilter(this);
}

void LostFocusHandlers::leaveFocused() {
    runFocused(false);
}

void LostFocusHandlers::commitFocusedBox() {
    runFocused(true);
}

void LostFocusHandlers::runFocused(bool boxesOnly) {
    QWidget* focused = dialog_->focusWidget();
    if (boxesOnly && !qobject_cast<QLineEdit*>(focused)) return;
    if (const auto found = handlers_.find(focused); found != handlers_.end()) found->second();
}

bool LostFocusHandlers::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        // The application's focus has already moved on when the control hears of it.
        const QWidget* next = QApplication::focusWidget();
        const auto found = handlers_.find(watched);
        // Focus going to no widget, or to a widget outside the dialog such as a message box, runs
        // nothing.
        if (found != handlers_.end() && next && next != watched && dialog_->isAncestorOf(next))
            found->second();
    }
    // The event always passes on; the filter never consumes it.
    return QObject::eventFilter(watched, e);
}
