#include "powder/gui/Granulo.h"

#include "powder/gui/EnAttente.h"

Granulo::Granulo() {
    setWindowTitle(QString::fromUtf8("Distribution"));
}

void Granulo::Form_Load() {
    FenetreCourante = FenetreOutil::Granulo;
}
