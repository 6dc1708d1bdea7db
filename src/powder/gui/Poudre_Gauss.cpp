#include "powder/gui/Poudre_Gauss.h"

Poudre_Gauss::Poudre_Gauss() {
    setWindowTitle(QString::fromUtf8("Simulation de la poudre"));
}

void Poudre_Gauss::Form_Load() {}
