#pragma once
// Controls and menus built under the names that the windows' code and their tests find them by.

#include <QMenu>
#include <QMenuBar>
#include <QString>

namespace ui {

template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromUtf8(name));
    return widget;
}

// A window's menu bar, named "MenuBar": items at its top, submenus (their item named `name`, the
// menu itself `name` + "Menu") and their items.
class MenuBarBuilder {
  public:
    explicit MenuBarBuilder(QWidget* window) : bar_(named(new QMenuBar(window), "MenuBar")) {}

    QMenuBar* bar() const { return bar_; }
    QAction* top(const char* name, const char* caption) const {
        return named(bar_->addAction(QString::fromUtf8(caption)), name);
    }
    QMenu* submenu(const char* name, const char* caption, QAction*& action) const {
        QMenu* menu = bar_->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QString::fromUtf8(name) + QStringLiteral("Menu"));
        action = named(menu->menuAction(), name);
        return menu;
    }
    static QAction* item(QMenu* menu, const char* name, const char* caption) {
        return named(menu->addAction(QString::fromUtf8(caption)), name);
    }

  private:
    QMenuBar* bar_;
};

} // namespace ui
