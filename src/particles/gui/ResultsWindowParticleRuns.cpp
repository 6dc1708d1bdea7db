/*
 * Serves the results window's particle-run requests. menuItem dispatches each menu item to a
 * handler that sets the shared run records (ControleTir, OptionsTir, PlacementInjecteur,
 * EtatTrace) and then starts a run, a replay, the powder tool or a powder-file check. Runs always
 * go through gui::TIRE, so the options each handler sets must be in place before that call.
 * Construction installs the run host and run drawing and keeps the ones they replace. Destruction
 * restores those, and also the powder tool host if Generateur_Click installed one.
 */
#include "particles/gui/ResultsWindowParticleRuns.h"

#include "display/InjectionPanelHost.h"
#include "display/ResultsWindowAccess.h"
#include "heating/SphereChaleur.h"
#include "particles/ModelSwitches.h"
#include "particles/gui/Avance.h"
#include "particles/gui/Injection.h"
#include "particles/gui/RunWindows.h"
#include "particles/gui/Transfer_models.h"
#include "powder/PowderFiles.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "shell/gui/BuilDing.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/Services.h"
#include "ui/gui/Form.h"

#include <QLineEdit>

#include <fstream>
#include <optional>
#include <string>

namespace particles {

namespace {

constexpr const char* kCrLf = "\r\n";

display::EtatTraceRecord& traceState() {
    return display::EtatTrace;
}

// A stored trajectory no longer matches what the next run will fly: it goes at the next redraw.
void forgetTrajectory() {
    // Only the value 1 counts as a stored trajectory; any other value leaves RedessinAttendu as it
    // was, and the Poudre and DernierFichier handlers redraw only when it was set here.
    if (ControleTir.TrajectoireValide == 1) {
        traceState().RedessinAttendu = true;
        ControleTir.TrajectoireValide = 0;
    }
}

// Back to the single particle after a powder file that cannot be flown.
void singleParticleSource() {
    OptionsTir.TirPoudre = false;
    // The SourceParticules codes, as these handlers set them: 1 single particle, 2 powder file, 3
    // generator, 4 last file.
    ControleTir.SourceParticules = 1;
}

// Whether `path` holds a powder file a run can read; if not, says why (missing, unreadable, a
// folder or a pipe, damaged) and goes back to the single particle.
bool powderSourceTaken(const std::string& path) {
    EnteteMateriauxRecord header;
    // An empty result means the file is accepted; otherwise it holds the reason shown to the user.
    // The header read into the local record is not kept.
    const std::optional<std::string> refusal = powder::readPowderFileHeader(path, header);
    if (!refusal) return true;
    ui::MsgBox(*refusal + kCrLf + "The single particle is the source of the runs again.",
               ui::vbOKOnly | ui::vbExclamation);
    singleParticleSource();
    return false;
}

} // namespace

ResultsWindowParticleRuns::ResultsWindowParticleRuns() {
    // The drawing is installed after the host, and the destructor restores them in the opposite
    // order.
    previousHost_ = installRunHost(&host_);
    previousDrawing_ = display::installRunDrawing(&drawing_);
}

ResultsWindowParticleRuns::~ResultsWindowParticleRuns() {
    // The tool host is restored only if Generateur_Click's second click installed one.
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

void ResultsWindowParticleRuns::menuItem(display::RunMenuItem item) {
    using display::RunMenuItem;
    // A value outside the listed items matches no case and does nothing.
    switch (item) {
    case RunMenuItem::Injecteur:
        return Injecteur_Click();
    case RunMenuItem::Beta:
        return Beta_Click();
    case RunMenuItem::Particule:
        return Particule_Click();
    case RunMenuItem::Generateur:
        return Generateur_Click();
    case RunMenuItem::Poudre:
        return Poudre_Click();
    case RunMenuItem::DernierFichier:
        return DernierFichier_Click();
    case RunMenuItem::Models:
        Transfer_models::instance()->Show(ui::vbModeless);
        return;
    case RunMenuItem::TIRER:
        return TIRER_Click();
    case RunMenuItem::Pas_a_Pas:
        return Pas_a_Pas_Click();
    case RunMenuItem::R10000:
        return R10000_Click();
    case RunMenuItem::R1000:
        return R1000_Click();
    case RunMenuItem::R100:
        return R100_Click();
    case RunMenuItem::PasaPas:
        return PasaPas_Click();
    case RunMenuItem::Refine:
        return Refine_Click();
    }
}

// ---- INJECTOR ----------------------------------------------------------------------------------

void ResultsWindowParticleRuns::Injecteur_Click() {
    display::ResultsWindowAccess& w = display::resultsWindow();
    auto& e = traceState();
    // Only the injector mode stays on; the values, zoom and tracking modes and the frozen profile
    // are cleared.
    e.ModeInjecteur = 1;
    e.ModeValeurs = 0;
    e.ModeZoom = 0;
    e.ModeSuivi = 0;
    e.ProfilFige = false;
    w.setModeLabel("* Injector *");
    w.enableSlowRun(false);
    // Unlike forgetTrajectory, a stored trajectory is dropped and the field is redrawn at once
    // through Tracemollier.
    if (ControleTir.TrajectoireValide == 1) {
        ControleTir.TrajectoireValide = 0;
        w.Tracemollier();
    }
    w.MousePointers();
}

void ResultsWindowParticleRuns::Beta_Click() {
    gui::showBetaDialog();
}

// ---- POWDERS -----------------------------------------------------------------------------------

void ResultsWindowParticleRuns::Particule_Click() {
    MateriauCourant.OrigineFichmat = 1;
    ControleTir.SourceParticules = 1;
    display::resultsWindow().MarqueMenu();
    forgetTrajectory();
    shell::gui::windowNavigator().showFichmat(ui::vbModeless);
    // TirPoudre is cleared only after the material window has been shown modeless.
    OptionsTir.TirPoudre = false;
}

void ResultsWindowParticleRuns::Generateur_Click() {
    display::ResultsWindowAccess& w = display::resultsWindow();
    auto& c = ControleTir;
    auto& g = GeometrieInjection;
    auto& placement = PlacementInjecteur;
    // First click, from any other source: the source becomes the generator, injector mode is
    // entered and the handler returns. A second click, with the source already 3, opens the tool
    // with that placement.
    if (c.SourceParticules != 3) {
        ui::MsgBox("Before Place the INJECTOR", ui::vbOKOnly | ui::vbInformation);
        c.SourceParticules = 3;
        c.MarqueGenerateur = true;
        if (c.TrajectoireValide == 1) {
            c.TrajectoireValide = 0;
            w.Tracemollier();
        }
        OptionsTir.FichierPoudre = FichierTemp("Generator");
        w.MarqueMenu();
        Injecteur_Click();
        // Set after Injecteur_Click, so the placement counts as changed until the second click
        // clears it.
        placement.InjecteurModifie = true;
        return;
    }
    w.showSourceItems();
    c.MarqueGenerateur = false;
    w.MarqueMenu();
    traceState().TirAffiche = false;
    w.enableSlowRun(false);
    forgetTrajectory();
    // Both windows stay hidden while the tool is open; ToolReturn::MarqueMenu shows them again.
    w.hideWindow();
    display::injectionPanel().hideAndDisable();
    OptionsTir.FichierPoudre = FichierTemp("Generator");
    // The powder placement and beta become the generator's, which is the placement the tool then
    // opens with.
    g.BetaTire = g.BetaPoudre;
    placement.AlphaGenerateur = g.AlphaPoudre;
    placement.XInjecteurGenerateur = g.XInjecteurPoudre;
    placement.YInjecteurGenerateur = g.YInjecteurPoudre;
    OptionsTir.TirPoudre = true;
    // The host is installed on the first visit only, so previousTool_ always keeps the host from
    // before the first install.
    if (!toolInstalled_) {
        previousTool_ = powder::installToolHost(&toolReturn_);
        toolInstalled_ = true;
    }
    // A tool left open from an earlier visit starts again.
    shell::gui::windowNavigator().loadPrincipale();
    // Cleared so that gui::TIRE does not call MarqueMenu to write the placement before the next
    // powder run.
    placement.InjecteurModifie = false;
}

void ResultsWindowParticleRuns::ToolReturn::MarqueMenu() {
    display::ResultsWindowAccess& w = display::resultsWindow();
    // The panel comes only with its window.
    if (!w.loaded()) return;
    // The window is shown first and the panel after it, then the menu is marked again.
    w.showWindow();
    display::injectionPanel().show();
    w.MarqueMenu();
}

void ResultsWindowParticleRuns::Poudre_Click() {
    auto& c = ControleTir;
    // The source is set before the dialog opens; if the dialog is cancelled, the single particle
    // becomes the source again.
    c.SourceParticules = 2;
    ui::FileDialogRequest request;
    request.title = " Open Powder File ";
    request.startFolder = SousDossier("Powders");
    request.filter = FiltreFichiers("Powder Files", "P");
    const auto chosen = ui::services().fileDialog(request);
    display::ResultsWindowAccess& w = display::resultsWindow();
    if (!chosen) {
        singleParticleSource();
        w.MarqueMenu();
        return;
    }
    // The path is stored even when the file is refused, so DernierFichier_Click later checks that
    // same path again.
    OptionsTir.FichierPoudre = *chosen;
    if (powderSourceTaken(*chosen)) {
        OptionsTir.TirPoudre = true;
        forgetTrajectory();
        c.SourceParticules = 2;
        if (traceState().RedessinAttendu) w.Tracemollier();
    }
    w.MarqueMenu();
}

void ResultsWindowParticleRuns::DernierFichier_Click() {
    display::ResultsWindowAccess& w = display::resultsWindow();
    // The item is checked before any test of the file. A refusal then sets the source back to 1
    // and clears TirPoudre.
    w.checkSource(display::SourceItem::DernierFichier);
    ControleTir.SourceParticules = 4;
    const std::string& file = OptionsTir.FichierPoudre;
    if (file.empty()) {
        // Nothing chosen yet in this session: there is no last file to have gone.
        ui::MsgBox("No powder file has been used yet: choose one with \"Generator (1)\" or \"File from "
                   "generator (2)\".",
                   ui::vbOKOnly | ui::vbExclamation);
        singleParticleSource();
    } else if (powderSourceTaken(file)) {
        OptionsTir.TirPoudre = true;
        forgetTrajectory();
        if (traceState().RedessinAttendu) w.Tracemollier();
    }
    w.MarqueMenu();
}

// ---- * RUN * -----------------------------------------------------------------------------------

void ResultsWindowParticleRuns::Pas_a_Pas_Click() {
    OptionsTir.ChauffageRaffine = false;
    // A single particle flies with step mode off, and is then replayed step by step. A powder run
    // instead sets PasAPasPoudre and flies once.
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

// startSlowReplay rounds DelaiRejeu onto the slider, so for example R1000's 50.0 puts the slider
// at 50.
void ResultsWindowParticleRuns::slowRun(double delay, bool stepByStep) {
    ControleTir.RejeuPasAPas = stepByStep;
    ControleTir.RejeuEnCours = true;
    ControleTir.DelaiRejeu = delay;
    gui::startSlowReplay();
}

// The delays are 0, 50 and 250 for R10000, R1000 and R100, and 50 stepping for PasaPas. PasaPas
// alone leaves ChauffageRaffine as it is.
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
        // For a single particle the notice is shown, and one yield lets it appear before the run
        // blocks the event loop.
        BuilDing::instance()->Show(ui::vbModeless);
        ui::DoEvents();
    } else {
        // Only its presence counts; it is closed at once, so that a later open finds it free.
        std::ofstream(CheminAppli() + "Tache.txt", std::ios::out | std::ios::trunc);
    }
    // The refined heating starts its history at the injector's axial position as the panel shows it.
    heating::sphereChaleur().Inputs.Text3 =
        ::Injection::loaded() ? ::Injection::instance()->Text3->text().toStdString() : "";
    OptionsTir.ChauffageRaffine = true;
    gui::TIRE();
    // The refined-heating window closes the notice when it opens; without it, the run does.
    BuilDing::unload();
}

} // namespace particles
