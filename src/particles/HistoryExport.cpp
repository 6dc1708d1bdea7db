#include "particles/HistoryExport.h"

#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/Services.h"
#include "ui/Text.h"

namespace particles {

namespace {

constexpr const char* kTitres[kStepQuantities] = {"Time",
                                                  "X",
                                                  "Y",
                                                  "T",
                                                  "Ux",
                                                  "Vr",
                                                  "Gx",
                                                  "Gr",
                                                  "H",
                                                  "Molten %",
                                                  " K Sommerfeld",
                                                  "Surface Flux",
                                                  "Z",
                                                  "Vz",
                                                  "Gz",
                                                  "Reynolds",
                                                  "Splashing",
                                                  "Thermophoresis ax. acc.",
                                                  "Thermophoresis rad. acc.",
                                                  "Diameter (µm)",
                                                  "Reynolds in liquid particule"};

constexpr const char* kTitreEnregistrement = " Record ";

} // namespace

std::string texteExportHistorique(const HistoriqueParticule& h) {
    std::string texte;
    texte.reserve(static_cast<std::size_t>(h.nbPas()) * kStepQuantities * 24 + 400);
    for (const char* titre : kTitres) {
        texte += titre;
        texte += '\t';
    }
    texte += "\r\n";
    char nombre[ui::kMaxCStrLength + 1];
    for (const StepQuantities& pas : h.Pas) {
        for (int q = 1; q <= kStepQuantities; ++q) {
            char* fin = ui::writeCStr(nombre, pas[static_cast<std::size_t>(q)]);
            if (nombre[0] != '-') texte += ' ';
            texte.append(nombre, static_cast<std::size_t>(fin - nombre));
            texte += '\t';
        }
        texte += "\r\n";
    }
    return texte;
}

IssueExport EnregistrerHistorique(const std::string& historique) {
    // Nothing to export: say so before asking for a file name.
    HistoriqueParticule h;
    std::string erreur;
    if (!LireHistorique(h, erreur, historique)) {
        ui::MsgBox(erreur, ui::vbExclamation, kTitreEnregistrement);
        return IssueExport::HistoriqueAbsent;
    }

    ui::FileDialogRequest demande;
    // A save dialog, so that a new file can be named; the overwrite question is the program's.
    demande.save = true;
    demande.title = " Save Particle Results As ...";
    demande.filter = "Text Files (*.txt)|*.txt";
    const std::optional<std::string> chemin = ui::services().fileDialog(demande);
    if (!chemin ||
        !ui::confirmOverwrite(*chemin, NomSeulFichier(*chemin) + " already exists !!! overwrite ?  ",
                              "Overwrite ?")) {
        ui::MsgBox(" No Saved ", ui::vbInformation, kTitreEnregistrement);
        return IssueExport::Abandonne;
    }

    if (!ui::saveFileAtomically(*chemin, texteExportHistorique(h))) {
        ui::MsgBox("The particle history could not be written to " + *chemin + ".", ui::vbCritical,
                   kTitreEnregistrement);
        return IssueExport::EcritureRatee;
    }
    return IssueExport::Ecrit;
}

} // namespace particles
