#pragma once
// Placing a window that comes up beside the program's other windows so that it hides none of them.

#include <QRect>

#include <initializer_list>
#include <vector>

class QWidget;

namespace ui {

// The rectangles, frames included, of those of `windows` that are shown (null ones skipped).
std::vector<QRect> shownFrames(std::initializer_list<const QWidget*> windows);

// `window` where it covers none of `taken`, inside the screen: beside one of them (below, on its
// left, above), else in a corner of the screen. Nothing found: the lower left corner.
void placeClearOf(QWidget& window, const std::vector<QRect>& taken);

} // namespace ui
