#include "powder/ToolState.h"

#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "records/MateriauCourant.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "ui/Pi.h"
#include "ui/Services.h"

namespace powder {

void SetDefaults(DescriptionPoudreRecord& d) {
    const DescriptionPoudreRecord defaults;
    d.Graine = 1;
    MateriauCourant.OrigineFichmat = 2;
    d.DiamInjecteur = 1.5;
    d.DebitGaz = 5.0;
    d.DiamMin = 10;
    d.DiamMax = 90;
    InitMateriauDefaut();
    MateriauCourant.Tinitiale = 300;
    d.VitesseGazInjecteur = (4 * d.DebitGaz * (0.001 / 60)) /
                            (ui::kPiTo6Places * (d.DiamInjecteur / 1000) * (d.DiamInjecteur / 1000));
    d.VitMax = 0;
    d.VitMin = 94.3;
    d.VitesseGazGeneree = 94.3;
    d.DiamMoyen = 50;
    d.EcartDiam = 8;
    d.VitMoyenne = d.VitesseGazInjecteur;
    d.TamisMax = 90;
    d.EcartDemande = 12;
    d.NbClassesCommerciales = 12;
    d.EcartTypeVitesse = 28;
    d.MassePoudre = 2.7e-8;
    d.Gaussienne = true;
    d.NbParticules = 500;
    d.TamisMin = 10;
    d.DiamDemande = 40;
    d.OptionTirage = 2;
    d.DiamCommerciaux = defaults.DiamCommerciaux;
    d.Pourcents = defaults.Pourcents;
    ComputeCumulative(d);
}

void StartTool(DescriptionPoudreRecord& d) {
    // No file keeps the requested deviation: the one the session asked for stays with the saved
    // powder the tool finds again, as its count, mean and sieves do.
    const double requestedDeviation = d.EcartDemande;
    SetDefaults(d);
    if (ChargeGenerateur(d)) {
        d.EcartDemande = requestedDeviation;
        CalculeHistogramme(d);
    } else {
        // A saved powder that is there but cannot be read is not passed over in silence: the next
        // Accept writes the default powder over it.
        const std::string path = FichierTemp("Generator");
        if (FichierExiste(path)) {
            DescriptionPoudreRecord attempt;
            ui::MsgBox("The powder kept from the last session (" + path +
                           ") cannot be read: " + LirePoudre(path, attempt).value_or("") +
                           "\nThe powder tool starts from its default powder, which its Accept will save in "
                           "place of that file.",
                       ui::vbOKOnly | ui::vbExclamation);
        }
        d.NomPoudreCommerciale = " DEFAULTS";
        d.NomPoudreCommerciale.resize(30, ' ');
        GenereTout(d);
    }
    if (!commercialTableFault(d)) PrepareSpline(d);
}

} // namespace powder
