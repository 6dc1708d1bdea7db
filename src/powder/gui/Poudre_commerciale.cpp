#include "powder/gui/Poudre_commerciale.h"

Poudre_commerciale::Poudre_commerciale() {
    setWindowTitle(QString::fromUtf8("Traded powder parameters"));
}

void Poudre_commerciale::Form_Load() {}
