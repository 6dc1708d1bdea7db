#pragma once
// Records every window the program shows while it lives, by its class name, at the moment it
// opens: a test asks afterwards whether a passing window (a notice, a progress window) came up,
// however short a time it stayed on screen and however late the test looks.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace testsupport {

class ShownWindows : public QObject {
  public:
    ShownWindows() { QApplication::instance()->installEventFilter(this); }
    ~ShownWindows() override { QApplication::instance()->removeEventFilter(this); }
    ShownWindows(const ShownWindows&) = delete;
    ShownWindows& operator=(const ShownWindows&) = delete;

    // How many times a window of class W was shown.
    template <class W> int count() const {
        return static_cast<int>(std::count(shown_.begin(), shown_.end(), W::staticMetaObject.className()));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            shown_.emplace_back(watched->metaObject()->className());
        return false;
    }

  private:
    std::vector<std::string> shown_;
};

} // namespace testsupport
