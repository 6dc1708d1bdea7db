/*
 * Finds a free spot for a window that is about to come up. shownFrames collects the frames of the
 * visible windows, and placeClearOf tries spots beside each of those frames and then the screen's
 * corners. It takes the first spot that lies wholly on the screen and overlaps none of the frames.
 */
#include "ui/gui/Placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ui {

std::vector<QRect> shownFrames(std::initializer_list<const QWidget*> windows) {
    std::vector<QRect> frames;
    for (const QWidget* w : windows)
        if (w && w->isVisible()) frames.push_back(w->frameGeometry());
    return frames;
}

void placeClearOf(QWidget& window, const std::vector<QRect>& taken) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    window.adjustSize();
    QSize size = window.size();
    // The window is not shown yet, so its frame is estimated from the active window's: that
    // window's frame size minus its client size is added on.
    if (const QWidget* shown = QApplication::activeWindow())
        size += shown->frameGeometry().size() - shown->geometry().size();
    std::vector<QPoint> candidates;
    for (const QRect& r : taken)
        candidates.insert(candidates.end(),
                          {QPoint(r.left(), r.bottom() + 1), QPoint(r.left() - size.width(), r.top()),
                           QPoint(r.left(), r.top() - size.height())});
    // QRect's bottom is top + height - 1, hence the + 1. With an area bottom of 1039 and a height
    // of 300, the corner is at y 740 and the window ends on 1039.
    const QPoint lowerLeft(area.left(), area.bottom() - size.height() + 1);
    candidates.insert(candidates.end(),
                      {QPoint(area.right() - size.width() + 1, area.bottom() - size.height() + 1), lowerLeft,
                       QPoint(area.right() - size.width() + 1, area.top()), area.topLeft()});
    for (const QPoint& at : candidates) {
        const QRect place(at, size);
        if (!area.contains(place)) continue;
        if (std::none_of(taken.begin(), taken.end(), [&](const QRect& r) { return r.intersects(place); })) {
            window.move(at);
            return;
        }
    }
    window.move(lowerLeft);
}

} // namespace ui
