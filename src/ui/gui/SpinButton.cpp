#include "ui/gui/SpinButton.h"

#include <QBoxLayout>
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
    setOrientation(Qt::Vertical);
}

void SpinArrows::setOrientation(Qt::Orientation o) {
    orientation_ = o;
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
    return max_ >= min_ ? static_cast<long long>(smallChange_) : -static_cast<long long>(smallChange_);
}

void SpinButton::upClicked() {
    setClamped(value_ + stepTowardsMax());
}

void SpinButton::downClicked() {
    setClamped(value_ - stepTowardsMax());
}

void SpinButton::setClamped(long long v) {
    const int clamped =
        static_cast<int>(std::clamp<long long>(v, std::min(min_, max_), std::max(min_, max_)));
    if (clamped == value_) return;
    value_ = clamped;
    emit Change();
}

} // namespace ui
