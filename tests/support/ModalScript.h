#pragma once
// Drives nested modal windows from a test: each step waits until its condition holds (checked
// every few milliseconds, also inside the modal loops the steps open) and then runs its action.
// A script that stalls fails the test and closes the modal windows, so the test ends.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

namespace testsupport {

class ModalScript {
  public:
    explicit ModalScript(int timeoutMs = 20000) : timeoutMs_(timeoutMs) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }
    ~ModalScript() { timer_.stop(); }

    // Runs `action` once `ready` holds, after the steps before it.
    ModalScript& when(std::string name, std::function<bool()> ready, std::function<void()> action) {
        steps_.push_back({std::move(name), std::move(ready), std::move(action)});
        return *this;
    }

    bool finished() const { return steps_.empty(); }

    // Lets the event loop run until every step has run (the tool's windows may go on modeless
    // after the call that opened them has returned), then a little more for deferred deletes.
    void waitFinished() {
        while (!steps_.empty())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
    }

    // The window is loaded, visible, and (when asked) the modal one.
    template <class W> static bool shown(bool modal = false) {
        if (!W::loaded()) return false;
        QWidget* w = W::instance();
        return w->isVisible() && (!modal || QApplication::activeModalWidget() == w);
    }

  private:
    struct Step {
        std::string name;
        std::function<bool()> ready;
        std::function<void()> action;
    };

    void tick() {
        if (steps_.empty()) return;
        if (++ticks_ * 5 > timeoutMs_) {
            ADD_FAILURE() << "the script stalled before step \"" << steps_.front().name << "\"";
            steps_.clear();
            for (int i = 0; i < 20; ++i) {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal) break;
                modal->close();
            }
            return;
        }
        if (!steps_.front().ready()) return;
        // The action may open a modal loop: it runs from a timer of its own, so that this one keeps
        // ticking inside that loop (Qt does not fire a timer again while its handler runs).
        QTimer::singleShot(0, [action = std::move(steps_.front().action)] { action(); });
        steps_.pop_front();
    }

    QTimer timer_;
    std::deque<Step> steps_;
    int timeoutMs_;
    int ticks_ = 0;
};

} // namespace testsupport
