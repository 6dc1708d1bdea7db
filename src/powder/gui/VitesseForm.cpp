#include "powder/gui/VitesseForm.h"

#include "powder/gui/EnAttente.h"

VitesseForm::VitesseForm() {
    setWindowTitle(QString::fromUtf8("Répartition des vitesses des particules dans l'injecteur"));
}

void VitesseForm::Form_Load() {
    FenetreCourante = FenetreOutil::VitesseForm;
}
