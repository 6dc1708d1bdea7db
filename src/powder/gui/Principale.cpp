#include "powder/gui/Principale.h"

#include "powder/DescriptionPoudre.h"
#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "powder/ToolHost.h"
#include "powder/ToolState.h"
#include "powder/gui/EnAttente.h"
#include "powder/gui/Granulo.h"
#include "shell/Files.h"
#include "shell/gui/UpDate.h"
#include "ui/Services.h"

#include <QTimer>

using powder::DescriptionPoudre;

Principale::Principale() {
    setWindowTitle(QStringLiteral("GRAINOR"));
}

void Principale::Form_Load() {
    OutilQuitte = false;
    AfficheAttente();
    powder::StartTool();
    CacheAttente();
    Distribution_Click();
}

void Principale::Distribution_Click() {
    Granulo::instance()->Show(ui::vbModal);
}

void Principale::Accepte_Click() {
    // The next use of the tool starts from this file: a powder it could not take is said, not lost
    // in silence.
    if (!powder::SauveGenerateur())
        ui::MsgBox("The powder could not be saved into " + FichierTemp("Generator") +
                       ": the next use of the powder generator will not find it.",
                   ui::vbOKOnly | ui::vbExclamation);
    DescriptionPoudre.Classes.assign(1, {});
    DescriptionPoudre.Diametres.assign(1, 0.0);
    DescriptionPoudre.Vitesses.assign(1, 0.0);
    unload();
    powder::toolHost().MarqueMenu();
}

void Principale::Enregistrer_Click() {
    powder::EnregistrerPoudre();
}

void Principale::Lire_Click() {
    powder::OuvrirPoudre();
    AfficheAttente();
    powder::CalculeHistogramme();
    CacheAttente();
    // The notice stays about a second; the tool goes on meanwhile.
    UpDate* notice = UpDate::instance();
    notice->Show(ui::vbModeless);
    QTimer::singleShot(1000, notice, [] { UpDate::unload(); });
}
