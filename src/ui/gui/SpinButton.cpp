/*
 * Builds the spin-button widgets. SpinArrows lays out two auto-repeating arrow buttons that never
 * take the focus. It turns their clicks and the matching arrow keys into the virtual upClicked and
 * downClicked, and takes the focus itself when it or its value box is clicked. SpinButton answers
 * those calls by stepping an integer kept within its bounds and emitting Change, and every change
 * of its value goes through setClamped.
 */
#include "ui/gui/SpinButton.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace ui {

namespace {

QToolButton* arrowButton(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return b;
}

} // namespace

SpinArrows::SpinArrows(QWidget* parent)
    : QWidget(parent), layout_(new QBoxLayout(QBoxLayout::TopToBottom, this)), up_(arrowButton(this, "up")),
      down_(arrowButton(this, "down")) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    connect(up_, &QToolButton::clicked, this, [this] { upClicked(); });
    connect(down_, &QToolButton::clicked, this, [this] { downClicked(); });
    // The arrows never take the focus themselves: a click on them gives it to the spin button.
    setFocusPolicy(Qt::ClickFocus);
    setOrientation(Qt::Vertical);
}

void SpinArrows::setValueBox(QWidget* box) {
    // Watched rather than made a focus proxy: a disabled box takes no focus, yet sees its clicks.
    box->installEventFilter(this);
}

bool SpinArrows::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress && watched != this) {
        // The filter returns the base result, so the box still gets its press; only the focus
        // moves.
        if (isEnabled() && isVisible())
            setFocus(Qt::MouseFocusReason);
        else if (QWidget* focused = window()->focusWidget())
            focused->clearFocus();
    }
    return QWidget::eventFilter(watched, e);
}

void SpinArrows::keyPressEvent(QKeyEvent* e) {
    const bool vertical = orientation_ == Qt::Vertical;
    const int up = vertical ? Qt::Key_Up : Qt::Key_Right;
    const int down = vertical ? Qt::Key_Down : Qt::Key_Left;
    // Only plain or keypad arrow keys step the value. With a modifier such as Shift or Ctrl, and
    // for every other key, the event goes on to QWidget's default handling.
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (e->key() == up) return upClicked();
        if (e->key() == down) return downClicked();
    }
    QWidget::keyPressEvent(e);
}

// A frame around the arrows shows where the keys go.
void SpinArrows::focusInEvent(QFocusEvent* e) {
    // The 1-pixel margin leaves room for the frame that paintEvent draws around the buttons.
    layout_->setContentsMargins(1, 1, 1, 1);
    update();
    QWidget::focusInEvent(e);
}

void SpinArrows::focusOutEvent(QFocusEvent* e) {
    layout_->setContentsMargins(0, 0, 0, 0);
    update();
    QWidget::focusOutEvent(e);
}

// Drawn whatever gave the focus: a style's own focus frame may show only after the Tab key.
void SpinArrows::paintEvent(QPaintEvent*) {
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Highlight));
    // The -1 keeps the right and bottom edges of a 1-pixel pen inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void SpinArrows::setOrientation(Qt::Orientation o) {
    orientation_ = o;
    // Both buttons are taken out and added again so that their order follows the orientation; side
    // by side, down comes first, on the left.
    layout_->removeWidget(up_);
    layout_->removeWidget(down_);
    if (o == Qt::Vertical) {
        layout_->setDirection(QBoxLayout::TopToBottom);
        up_->setArrowType(Qt::UpArrow);
        down_->setArrowType(Qt::DownArrow);
        layout_->addWidget(up_);
        layout_->addWidget(down_);
    } else {
        layout_->setDirection(QBoxLayout::LeftToRight);
        up_->setArrowType(Qt::RightArrow);
        down_->setArrowType(Qt::LeftArrow);
        layout_->addWidget(down_);
        layout_->addWidget(up_);
    }
}

SpinButton::SpinButton(QWidget* parent) : SpinArrows(parent) {}

void SpinButton::setMin(int v) {
    min_ = v;
    setClamped(value_);
}

void SpinButton::setMax(int v) {
    max_ = v;
    setClamped(value_);
}

void SpinButton::setValue(int v) {
    setClamped(v);
}

long long SpinButton::stepTowardsMax() const {
    // The step is computed in long long, so value_ plus a step cannot overflow int before
    // clamping. With Min 10, Max 0, SmallChange 2 and Value 5, up gives 5 - 2 = 3, towards Max.
    return max_ >= min_ ? static_cast<long long>(smallChange_) : -static_cast<long long>(smallChange_);
}

void SpinButton::upClicked() {
    setClamped(value_ + stepTowardsMax());
}

void SpinButton::downClicked() {
    setClamped(value_ - stepTowardsMax());
}

void SpinButton::setClamped(long long v) {
    // The bounds are put in order before clamping, since Min may exceed Max, and the clamped
    // result always fits in int. An unchanged value emits nothing, so setMin and setMax emit
    // Change only when they move the value.
    const int clamped =
        static_cast<int>(std::clamp<long long>(v, std::min(min_, max_), std::max(min_, max_)));
    if (clamped == value_) return;
    value_ = clamped;
    emit Change();
}

} // namespace ui
