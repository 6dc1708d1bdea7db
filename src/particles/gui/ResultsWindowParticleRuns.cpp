#include "particles/gui/ResultsWindowParticleRuns.h"

#include "display/InjectionPanelHost.h"
#include "heating/SphereChaleur.h"
#include "particles/ModelSwitches.h"
#include "particles/gui/Avance.h"
#include "particles/gui/Injection.h"
#include "particles/gui/RunWindows.h"
#include "particles/gui/Transfer_models.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "shell/Files.h"
#include "shell/gui/BuilDing.h"
#include "shell/gui/ResultsWindowAccess.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/Services.h"
#include "ui/gui/Form.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include <fstream>

namespace particles {

namespace {

// The results window, loaded when needed.
shell::gui::ResultsWindowAccess* results() {
    shell::gui::ResultsWindowAccess& w = shell::gui::resultsWindow();
    w.window();
    return &w;
}

constexpr const char* kCrLf = "\r\n";

display::EtatTraceRecord& etat() {
    return display::EtatTrace;
}

// A stored trajectory no longer matches what the next run will fly: it goes at the next redraw.
void forgetTrajectory() {
    if (ControleTir.TrajectoireValide == 1) {
        etat().RedessinAttendu = true;
        ControleTir.TrajectoireValide = 0;
    }
}

// Back to the single particle after a powder file that cannot be flown.
void singleParticleSource() {
    OptionsTir.TirPoudre = false;
    ControleTir.SourceParticules = 1;
}

} // namespace

ResultsWindowParticleRuns::ResultsWindowParticleRuns() {
    previousHost_ = installRunHost(&host_);
    previousDrawing_ = display::installRunDrawing(&drawing_);
}

ResultsWindowParticleRuns::~ResultsWindowParticleRuns() {
    if (toolInstalled_) powder::installToolHost(previousTool_);
    display::installRunDrawing(previousDrawing_);
    installRunHost(previousHost_);
}

// ---- What the results window asks --------------------------------------------------------------

void ResultsWindowParticleRuns::TIRER_Click() {
    gui::TIRER_Click();
}

void ResultsWindowParticleRuns::cacheProgress() {
    Avance::unload();
}

void ResultsWindowParticleRuns::Recherche_Suivi(double X, double Y) {
    gui::Recherche_Suivi(X, Y);
}

void ResultsWindowParticleRuns::readModelSwitches() {
    readModelSwitchesOnActivation();
}

void ResultsWindowParticleRuns::showCaractPart() {
    gui::showCaractPart(false);
}

void ResultsWindowParticleRuns::unloadCaractPart() {
    gui::unloadCaractPart();
}

void ResultsWindowParticleRuns::showCoat() {
    shell::gui::windowNavigator().showCoat();
}

void ResultsWindowParticleRuns::menuItem(std::string_view name) {
    using Handler = void (ResultsWindowParticleRuns::*)();
    struct Item {
        std::string_view name;
        Handler handler;
    };
    static constexpr Item kItems[] = {
        {"Injecteur", &ResultsWindowParticleRuns::Injecteur_Click},
        {"Beta", &ResultsWindowParticleRuns::Beta_Click},
        {"Particule", &ResultsWindowParticleRuns::Particule_Click},
        {"Generateur", &ResultsWindowParticleRuns::Generateur_Click},
        {"Poudre", &ResultsWindowParticleRuns::Poudre_Click},
        {"DernierFichier", &ResultsWindowParticleRuns::DernierFichier_Click},
        {"TIRER", &ResultsWindowParticleRuns::TIRER_Click},
        {"Pas_à_Pas", &ResultsWindowParticleRuns::Pas_a_Pas_Click},
        {"R10000", &ResultsWindowParticleRuns::R10000_Click},
        {"R1000", &ResultsWindowParticleRuns::R1000_Click},
        {"R100", &ResultsWindowParticleRuns::R100_Click},
        {"PasaPas", &ResultsWindowParticleRuns::PasaPas_Click},
        {"Refine", &ResultsWindowParticleRuns::Refine_Click},
    };
    if (name == "Models") {
        Transfer_models::instance()->Show(ui::vbModeless);
        return;
    }
    for (const Item& item : kItems)
        if (item.name == name) {
            (this->*item.handler)();
            return;
        }
}

// ---- INJECTOR ----------------------------------------------------------------------------------

void ResultsWindowParticleRuns::Injecteur_Click() {
    shell::gui::ResultsWindowAccess* w = results();
    auto& e = etat();
    e.ModeInjecteur = 1;
    e.ModeValeurs = 0;
    e.ModeZoom = 0;
    e.ModeSuivi = 0;
    e.ProfilFige = false;
    w->Label5()->setText(QStringLiteral("* Injector *"));
    w->Ralenti()->setEnabled(false);
    if (ControleTir.TrajectoireValide == 1) {
        ControleTir.TrajectoireValide = 0;
        w->Tracemollier();
    }
    w->MousePointers();
}

void ResultsWindowParticleRuns::Beta_Click() {
    gui::showBetaDialog();
}

// ---- POWDERS -----------------------------------------------------------------------------------

void ResultsWindowParticleRuns::Particule_Click() {
    MateriauCourant.OrigineFichmat = 1;
    ControleTir.SourceParticules = 1;
    shell::gui::resultsWindow().MarqueMenu();
    forgetTrajectory();
    shell::gui::windowNavigator().showFichmat(ui::vbModeless);
    OptionsTir.TirPoudre = false;
}

void ResultsWindowParticleRuns::Generateur_Click() {
    shell::gui::ResultsWindowAccess* w = results();
    auto& c = ControleTir;
    auto& g = GeometrieInjection;
    auto& placement = PlacementInjecteur;
    if (c.SourceParticules != 3) {
        ui::MsgBox("Before Place the INJECTOR", ui::vbOKOnly | ui::vbInformation);
        c.SourceParticules = 3;
        c.MarqueGenerateur = true;
        if (c.TrajectoireValide == 1) {
            c.TrajectoireValide = 0;
            w->Tracemollier();
        }
        OptionsTir.FichierPoudre = FichierTemp("Generator");
        w->MarqueMenu();
        Injecteur_Click();
        placement.InjecteurModifie = true;
        return;
    }
    for (QAction* item : {w->Particule(), w->TirNouP(), w->Poudre(), w->DernierFichier()})
        item->setVisible(true);
    c.MarqueGenerateur = false;
    w->MarqueMenu();
    etat().TirAffiche = false;
    w->Ralenti()->setEnabled(false);
    forgetTrajectory();
    w->window()->Hide();
    display::injectionPanel().hideAndDisable();
    OptionsTir.FichierPoudre = FichierTemp("Generator");
    g.BetaTire = g.BetaPoudre;
    placement.AlphaGenerateur = g.AlphaPoudre;
    placement.XInjecteurGenerateur = g.XInjecteurPoudre;
    placement.YInjecteurGenerateur = g.YInjecteurPoudre;
    OptionsTir.TirPoudre = true;
    if (!toolInstalled_) {
        previousTool_ = powder::installToolHost(&toolReturn_);
        toolInstalled_ = true;
    }
    // A tool left open from an earlier visit starts again.
    shell::gui::windowNavigator().loadPrincipale();
    placement.InjecteurModifie = false;
}

void ResultsWindowParticleRuns::ToolReturn::MarqueMenu() {
    if (!shell::gui::resultsWindow().loaded()) return;
    shell::gui::ResultsWindowAccess* w = results();
    w->window()->Show(ui::vbModeless);
    display::injectionPanel().show();
    w->MarqueMenu();
}

void ResultsWindowParticleRuns::Poudre_Click() {
    auto& c = ControleTir;
    c.SourceParticules = 2;
    ui::FileDialogRequest demande;
    demande.title = " Open Powder File ";
    demande.startFolder = SousDossier("Powders");
    demande.filter = FiltreFichiers("Powder Files", "P");
    const auto nom = ui::services().fileDialog(demande);
    shell::gui::ResultsWindowAccess* w = results();
    if (!nom) {
        singleParticleSource();
        w->MarqueMenu();
        return;
    }
    OptionsTir.FichierPoudre = *nom;
    if (!FichierExiste(*nom)) {
        ui::MsgBox("File : " + std::string(kCrLf) + *nom + kCrLf + " does not exist any more !!! ",
                   ui::vbOKOnly);
        singleParticleSource();
    } else {
        OptionsTir.TirPoudre = true;
        forgetTrajectory();
        c.SourceParticules = 2;
        if (etat().RedessinAttendu) w->Tracemollier();
    }
    w->MarqueMenu();
}

void ResultsWindowParticleRuns::DernierFichier_Click() {
    shell::gui::ResultsWindowAccess* w = results();
    w->Particule()->setChecked(false);
    w->Poudre()->setChecked(false);
    w->Generateur()->setChecked(false);
    w->DernierFichier()->setChecked(true);
    ControleTir.SourceParticules = 4;
    const std::string& fichier = OptionsTir.FichierPoudre;
    if (fichier.empty()) {
        // Nothing chosen yet in this session: there is no last file to have gone.
        ui::MsgBox("No powder file has been used yet: choose one with \"Generator (1)\" or \"File from "
                   "generator (2)\".",
                   ui::vbOKOnly | ui::vbExclamation);
        singleParticleSource();
    } else if (FichierExiste(fichier)) {
        OptionsTir.TirPoudre = true;
        forgetTrajectory();
        if (etat().RedessinAttendu) w->Tracemollier();
    } else {
        ui::MsgBox("File: " + std::string(kCrLf) + fichier + kCrLf + "does not exist any more !!! ",
                   ui::vbOKOnly | ui::vbCritical);
        singleParticleSource();
    }
    w->MarqueMenu();
}

// ---- * RUN * -----------------------------------------------------------------------------------

void ResultsWindowParticleRuns::Pas_a_Pas_Click() {
    OptionsTir.ChauffageRaffine = false;
    if (!OptionsTir.TirPoudre) {
        OptionsTir.PasAPasPoudre = false;
        gui::TIRE();
        // A particle that never entered the jet has no flight to replay.
        if (ControleTir.TrajectoireValide == 1) PasaPas_Click();
        return;
    }
    OptionsTir.PasAPasPoudre = true;
    gui::TIRE();
}

void ResultsWindowParticleRuns::slowRun(double delai, bool pasAPas) {
    ControleTir.RejeuPasAPas = pasAPas;
    ControleTir.RejeuEnCours = true;
    ControleTir.DelaiRejeu = delai;
    gui::startSlowReplay();
}

void ResultsWindowParticleRuns::R10000_Click() {
    OptionsTir.ChauffageRaffine = false;
    slowRun(0.0, false);
}

void ResultsWindowParticleRuns::R1000_Click() {
    OptionsTir.ChauffageRaffine = false;
    slowRun(50.0, false);
}

void ResultsWindowParticleRuns::R100_Click() {
    OptionsTir.ChauffageRaffine = false;
    slowRun(250.0, false);
}

void ResultsWindowParticleRuns::PasaPas_Click() {
    slowRun(50.0, true);
}

void ResultsWindowParticleRuns::Refine_Click() {
    if (!OptionsTir.TirPoudre) {
        BuilDing::instance()->Show(ui::vbModeless);
        ui::DoEvents();
    } else {
        // Only its presence counts; it is closed at once, so that a later open finds it free.
        std::ofstream(CheminAppli() + "Tache.txt", std::ios::out | std::ios::trunc);
    }
    // The refined heating starts its history at the injector's axial position as the panel shows it.
    heating::sphereChaleur().Entrees.Text3 =
        ::Injection::loaded() ? ::Injection::instance()->Text3->text().toStdString() : "";
    OptionsTir.ChauffageRaffine = true;
    gui::TIRE();
    // The refined-heating window closes the notice when it opens; without it, the run does.
    BuilDing::unload();
}

} // namespace particles
