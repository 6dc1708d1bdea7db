/*
 * Builds the powder-file update notice: one centred label in a fixed 320 x 90 window.
 */
#include "shell/gui/UpDate.h"

#include <QLabel>
#include <QVBoxLayout>

UpDate::UpDate() {
    Label1 = new QLabel(QStringLiteral("Updating the current powder file"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    setFixedSize(320, 90);
}
