/*
 * Shows and removes the BuilDing wait window, and runs the tool's windows and file actions by a
 * numeric code. After each one, unless OutilQuitte was set meanwhile, AllerFenetre shows again the
 * modeless window named by FenetreCourante.
 */
#include "powder/gui/EnAttente.h"

#include "powder/Generation.h"
#include "powder/gui/Granulo.h"
#include "powder/gui/Injecteur.h"
#include "powder/gui/Poudre_Gauss.h"
#include "powder/gui/Poudre_commerciale.h"
#include "powder/gui/Principale.h"
#include "powder/gui/RanDome.h"
#include "powder/gui/VitesseForm.h"
#include "records/MateriauCourant.h"
#include "shell/gui/BuilDing.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/Services.h"

// The modeless window to bring back after a modal one closes; None brings back nothing.
ToolWindow FenetreCourante = ToolWindow::None;
bool OutilQuitte = false;

void AfficheAttente() {
    BuilDing::instance()->Show(ui::vbModeless);
    // Processes pending events so that the window is drawn before the caller's work goes on.
    ui::DoEvents();
}

void CacheAttente() {
    BuilDing::unload();
    ui::DoEvents();
}

// An unknown code returns at once, without showing FenetreCourante's window again.
void AllerFenetre(int code) {
    switch (code) {
    case 1:
        Poudre_Gauss::instance()->Show(ui::vbModal);
        break;
    case 2:
        Poudre_commerciale::instance()->Show(ui::vbModal);
        break;
    case 3:
        Granulo::instance()->Show(ui::vbModal);
        break;
    case 4:
        VitesseForm::instance()->Show(ui::vbModal);
        break;
    case 5:
        RanDome::instance()->Show(ui::vbModal);
        break;
    case 6:
        Principale::instance()->Enregistrer_Click();
        break;
    case 7:
        Principale::instance()->Lire_Click();
        break;
    case 8:
        Injecteur::instance()->Show(ui::vbModal);
        break;
    case 9: {
        // Kept before the material window opens, to see afterwards whether that window changed the
        // density.
        const double density = MateriauCourant.Rho; // kg/m3
        shell::gui::windowNavigator().showFichmat(ui::vbModal);
        // The powder is made of the material the window leaves current, whichever way it closed. Its
        // mass follows a new density only: a mass the user gave (a dispersion file's) stays otherwise.
        if (MateriauCourant.Rho != density) powder::computeMass();
        break;
    }
    case 10:
        shell::gui::windowNavigator().showFiche(ui::vbModal);
        break;
    default:
        return;
    }
    // A window that quit the tool leaves nothing to show again.
    if (OutilQuitte) return;
    switch (FenetreCourante) {
    case ToolWindow::Granulo:
        Granulo::instance()->Show(ui::vbModeless);
        break;
    case ToolWindow::VitesseForm:
        VitesseForm::instance()->Show(ui::vbModeless);
        break;
    case ToolWindow::None:
        break;
    }
}
