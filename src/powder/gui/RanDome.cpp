#include "powder/gui/RanDome.h"

RanDome::RanDome() {
    setWindowTitle(QString::fromUtf8("Random Generator Start"));
}

void RanDome::Form_Load() {}
