/*
 * Shows a centred bold label in a fixed 320 × 90 window and unloads the window at the first mouse
 * press, whether on the label or on the window around it. Presses on the label are handled in
 * eventFilter.
 */
#include "shell/gui/NoComputing.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

NoComputing::NoComputing() {
    setWindowTitle(QStringLiteral("Click on Me"));
    Label1 = new QLabel(QStringLiteral("NO COMPUTING THIS CASE"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont font = Label1->font();
    font.setBold(true);
    Label1->setFont(font);
    Label1->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    setFixedSize(320, 90);
}

void NoComputing::Form_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, double, double) {
    unload();
}

void NoComputing::Label1_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, double, double) {
    unload();
}

void NoComputing::mousePressEvent(QMouseEvent* e) {
    const QPointF at = e->position();
    Form_MouseDown(e->button(), e->modifiers(), at.x(), at.y());
}

bool NoComputing::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Label1 && e->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(e);
        const QPointF at = press->position();
        Label1_MouseDown(press->button(), press->modifiers(), at.x(), at.y());
        // Consuming the press keeps it from also reaching the window's own handler, so one press
        // calls unload only once.
        return true;
    }
    return ui::Form<NoComputing>::eventFilter(watched, e);
}
