#include "powder/gui/Injecteur.h"

Injecteur::Injecteur() {
    setWindowTitle(QString::fromUtf8("Paramétrage de l'injecteur"));
}

void Injecteur::Form_Load() {}
