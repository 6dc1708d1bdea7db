#include "setup/gui/Vortiq80.h"

#include <QLabel>

Vortiq80::Vortiq80() {
    setWindowTitle(QStringLiteral("Torvane"));
    FuDebit = new QLabel(this);
    OxDebit = new QLabel(this);
    Distance = new QLabel(this);
    Fdistance = new QLabel(this);
}

void Vortiq80::Visutuyere() {}
