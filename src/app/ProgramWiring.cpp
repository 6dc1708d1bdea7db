/*
 * Joins the program's windows to each other and to the runs they start. ProgramWindows answers
 * each navigator request by reaching the window's singleton through instance() and calling the
 * matching member, so subsystems open one another's windows without including them.
 * installProgramWindows registers that navigator, and installProgramWiring adds the results
 * window's particle runs, the injection panel and the refined heating. Each install function runs
 * its body once behind a static flag, and every installed object is a function-local static, so it
 * lives until the program ends.
 */
#include "app/ProgramWiring.h"

#include "coating/gui/Coat.h"
#include "coating/gui/Fiche.h"
#include "display/InjectionPanelHost.h"
#include "display/ResultsWindowRuns.h"
#include "display/gui/ChoixCouleurs.h"
#include "display/gui/Newtrace.h"
#include "heating/SphereChaleur.h"
#include "heating/gui/ThermiquePart.h"
#include "materials/gui/Fichmat.h"
#include "particles/gui/BatchSetting.h"
#include "particles/gui/Injection.h"
#include "particles/gui/ResultsWindowParticleRuns.h"
#include "powder/gui/Principale.h"
#include "records/DisplayState.h"
#include "setup/gui/Vortiq80.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace app {

namespace {

// The program's navigator: the windows themselves.
class ProgramWindows : public shell::gui::WindowNavigator {
  public:
    void showTorch() override { Vortiq80::instance()->Show(ui::vbModeless); }
    void loadTorch() override { Vortiq80::instance(); }
    // Fills the torch window's flow and distance fields with the start-up texts before showing it,
    // so it opens with the values the start-up computed.
    void showTorchAtStart(const shell::gui::TorchStartTexts& texts) override {
        Vortiq80* torch = Vortiq80::instance();
        torch->showValue(torch->FuDebit, QString::fromStdString(texts.FuDebit));
        torch->showValue(torch->OxDebit, QString::fromStdString(texts.OxDebit));
        torch->showValue(torch->Distance, QString::fromStdString(texts.Distance));
        torch->showValue(torch->Fdistance, QString::fromStdString(texts.Fdistance));
        torch->Show();
    }
    void Enregistrer_Vrai() override { Vortiq80::instance()->Enregistrer_Vrai(); }
    // Copies the torch window's current choices and entries as text, together with the index of
    // the flame or plasma tab. The results window builds its caption from these without depending
    // on the torch window's widgets.
    display::TorchCaptionValues torchCaptionValues() override {
        const Vortiq80* torch = Vortiq80::instance();
        display::TorchCaptionValues t;
        t.SSTabFP = torch->SSTabFP->currentIndex();
        t.Bruleur = torch->Bruleur->currentText().toStdString();
        t.Carburant = torch->Carburant->currentText().toStdString();
        t.FuDebit = torch->FuDebit->text().toStdString();
        t.PhiTuy = torch->PhiTuy->currentText().toStdString();
        t.GazPlasma = torch->GazPlasma->currentText().toStdString();
        t.Debit = torch->Debit->text().toStdString();
        t.ThermalPower = torch->ThermalPower->text().toStdString();
        return t;
    }
    bool resultsLoaded() override { return Newtrace::loaded(); }
    void showResults() override { Newtrace::instance()->Show(ui::vbModeless); }
    void unloadResults() override { Newtrace::unload(); }
    // Called when the coating view closes. The window is shown and enabled again before the events
    // run, so that its redraw finds it usable.
    void returnToResults() override {
        Newtrace* resultats = Newtrace::instance();
        resultats->Show(ui::vbModeless);
        resultats->setEnabled(true);
        // Active at once, so that its activation (which does a waiting redraw) runs among the
        // events below, and not a second time once the coating view has gone.
        QApplication::setActiveWindow(resultats);
        ui::DoEvents();
        // Read once the events have run: the activation among them has redrawn already.
        if (display::EtatTrace.RedessinAttendu) resultats->Form_Activate();
    }
    void showCoat() override { coating::gui::showCoat(); }
    void showFichmat(int mode) override { Fichmat::instance()->Show(mode); }
    void showFiche(int mode) override { Fiche::instance()->Show(mode); }
    void showChoixCouleurs() override { ChoixCouleurs::instance()->Show(ui::vbModal); }
    void acceptChoixCouleurs() override { ChoixCouleurs::instance()->Command1_Click(); }
    // A window that is already loaded runs its Form_Load again to refresh its contents. Otherwise
    // instance() alone loads it, and Form_Load is not called a second time.
    void loadPrincipale() override {
        if (Principale::loaded())
            Principale::instance()->Form_Load();
        else
            Principale::instance();
    }
    void showBatchSetting() override { BatchSetting::instance()->Show(ui::vbModeless); }
};

} // namespace

void installProgramWindows() {
    // Both the program and the benches call this, and installProgramWiring calls it again. The
    // flag keeps the navigator from being registered twice.
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Outlives every window.
    static ProgramWindows windows;
    shell::gui::installWindowNavigator(&windows);
}

void installProgramWiring() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The navigator goes in first, before the runs and panel that may open windows through it.
    installProgramWindows();
    // Outlive every window: the results window may still ask for them while the program ends.
    static particles::ResultsWindowParticleRuns particleRuns;
    display::installResultsWindowRuns(&particleRuns);
    static particles::gui::InjectionPanel injectionPanel;
    display::installInjectionPanel(&injectionPanel);
    // Refine mode follows the conduction inside the particle.
    heating::installSphereChaleur();
    ThermiquePart::followFlights(heating::sphereChaleur());
}

} // namespace app
