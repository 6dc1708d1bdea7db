/*
 * Shows the notice as one centred bold label, enlarged by half its point size, in a fixed 320 × 90
 * window.
 */
#include "shell/gui/BuilDing.h"

#include <QLabel>
#include <QVBoxLayout>

BuilDing::BuilDing() {
    Label1 = new QLabel(QStringLiteral("In Progress ..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont font = Label1->font();
    font.setPointSize(font.pointSize() * 3 / 2);
    font.setBold(true);
    Label1->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    setFixedSize(320, 90);
}
