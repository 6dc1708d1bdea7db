#pragma once
// The settings dialogs commit what was typed or chosen in a control when the focus leaves it for
// another control of the same dialog. Focus taken by a message box or by another window is no such
// leave; the dialogs keep the box being typed in themselves when another window closes them.

#include <QObject>

#include <functional>
#include <map>

class QWidget;

class LostFocusHandlers : public QObject {
  public:
    explicit LostFocusHandlers(QWidget* dialog);

    // Runs `handler` whenever the focus leaves `control` for another control of the dialog.
    void watch(QWidget* control, std::function<void()> handler);
    // Runs the handler of the watched control that holds the dialog's focus, if any, as the focus
    // moving on to "OK" does where the platform gives buttons the focus.
    void leaveFocused();
    // The same for a box (line edit) only: a list's choice is dropped when another window closes
    // the dialog, the user not having moved on from it within the dialog.
    void commitFocusedBox();

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void runFocused(bool boxesOnly);

    QWidget* dialog_;
    std::map<QObject*, std::function<void()>> handlers_;
};
