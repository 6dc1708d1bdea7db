/*
 * Connects the shell's WindowNavigator and ResultsWindowAccess interfaces to the program's real
 * windows. Each getter returns the implementation installed through its install function when
 * there is one. Otherwise it returns a function-local static that forwards every call to the
 * window singletons. installProgramWiring runs once and registers static run handlers, the
 * injection panel and the particle conduction model with the display and heating modules.
 */
#include "shell/gui/ProgramWiring.h"

#include "coating/gui/Coat.h"
#include "coating/gui/Fiche.h"
#include "display/InjectionPanelHost.h"
#include "display/ResultsWindowRuns.h"
#include "display/gui/ChoixCouleurs.h"
#include "display/gui/Newtrace.h"
#include "display/gui/Transverse.h"
#include "heating/SphereChaleur.h"
#include "heating/gui/ThermiquePart.h"
#include "materials/gui/Fichmat.h"
#include "particles/gui/Injection.h"
#include "particles/gui/ResultsWindowParticleRuns.h"
#include "powder/gui/Principale.h"
#include "records/DisplayState.h"
#include "setup/gui/Vortiq80.h"
#include "shell/gui/ResultsWindowAccess.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

namespace shell::gui {

namespace {

// The program's navigator: the windows themselves.
class ProgramWindows : public WindowNavigator {
  public:
    // The torch window is shown modeless, so other windows stay usable.
    void showTorch() override { Vortiq80::instance()->Show(ui::vbModeless); }
    void Enregistrer_Vrai() override { Vortiq80::instance()->Enregistrer_Vrai(); }
    // Copies the torch window's current tab index and control texts into plain strings for the
    // display code.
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
    // Uses loaded() so that asking whether the results window exists does not go through
    // instance().
    bool resultsLoaded() override { return Newtrace::loaded(); }
    void showResults() override { Newtrace::instance()->Show(ui::vbModeless); }
    void unloadResults() override { Newtrace::unload(); }
    void returnToResults() override {
        Newtrace* resultats = Newtrace::instance();
        // Re-enabled here in case the window was disabled while another view was in front.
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
    // Form_Load is called directly only on an already loaded window; otherwise only instance() is
    // called.
    void loadPrincipale() override {
        if (Principale::loaded())
            Principale::instance()->Form_Load();
        else
            Principale::instance();
    }
};

// The program's access to the results window: the windows themselves.
class ProgramResultsWindow : public ResultsWindowAccess {
  public:
    // Every member except loaded() reaches the window through Newtrace::instance() at each call,
    // so no window pointer is kept here.
    bool loaded() override { return Newtrace::loaded(); }
    ui::FormBase* window() override { return Newtrace::instance(); }
    ui::Canvas* plot() override { return Newtrace::instance()->plot; }
    int Line5() override { return Newtrace::instance()->Line5; }
    int Line7() override { return Newtrace::instance()->Line7; }
    int Shape1() override { return Newtrace::instance()->Shape1; }
    int CercleSol() override { return Newtrace::instance()->CercleSol; }
    int CercleFus() override { return Newtrace::instance()->CercleFus; }
    int CercleEvap() override { return Newtrace::instance()->CercleEvap; }
    QLabel* Label5() override { return Newtrace::instance()->Label5; }
    QAction* Particule() override { return Newtrace::instance()->Particule; }
    QAction* TirNouP() override { return Newtrace::instance()->TirNouP; }
    QAction* Poudre() override { return Newtrace::instance()->Poudre; }
    QAction* DernierFichier() override { return Newtrace::instance()->DernierFichier; }
    QAction* Generateur() override { return Newtrace::instance()->Generateur; }
    QAction* Ralenti() override { return Newtrace::instance()->Ralenti; }
    void Tracemollier() override { Newtrace::instance()->Tracemollier(); }
    void MarqueMenu() override { Newtrace::instance()->MarqueMenu(); }
    void MousePointers() override { Newtrace::instance()->MousePointers(); }
    void Trace_Profil_et_Divers(double X, double Y) override {
        Newtrace::instance()->Trace_Profil_et_Divers(X, Y);
    }
    void Label5_Click() override { Newtrace::instance()->Label5_Click(); }
    void freeReadOut() override { Newtrace::instance()->freeReadOut(); }
    void Analyse_Click() override { Newtrace::instance()->Analyse_Click(); }
    // The cross-section members go to Transverse instead of Newtrace.
    ui::FormBase* crossSection() override { return Transverse::instance(); }
    ui::Canvas* crossSectionSurface() override { return Transverse::instance()->surface; }
    void unloadCrossSection() override { Transverse::unload(); }
};

// The slot for an installed ResultsWindowAccess. It is a function-local static, so it is valid
// whenever it is first used. It starts null, which selects the program's own implementation.
ResultsWindowAccess*& installedResultsWindow() {
    static ResultsWindowAccess* access = nullptr;
    return access;
}

WindowNavigator*& installedNavigator() {
    static WindowNavigator* navigator = nullptr;
    return navigator;
}

} // namespace

// The installed object is not owned here; it must outlive its installation. Installing nullptr
// brings back the forwarding default.
ResultsWindowAccess& resultsWindow() {
    static ProgramResultsWindow program;
    ResultsWindowAccess* access = installedResultsWindow();
    return access ? *access : program;
}

// Returns the previous object so that a caller can put it back.
ResultsWindowAccess* installResultsWindow(ResultsWindowAccess* access) {
    ResultsWindowAccess* previous = installedResultsWindow();
    installedResultsWindow() = access;
    return previous;
}

// Same rules as resultsWindow: an installed navigator wins, otherwise the static ProgramWindows is
// used.
WindowNavigator& windowNavigator() {
    static ProgramWindows program;
    WindowNavigator* navigator = installedNavigator();
    return navigator ? *navigator : program;
}

WindowNavigator* installWindowNavigator(WindowNavigator* navigator) {
    WindowNavigator* previous = installedNavigator();
    installedNavigator() = navigator;
    return previous;
}

void installProgramWiring() {
    static bool installed = false;
    // Later calls return at once, so the statics below are registered only once.
    if (installed) return;
    installed = true;
    // Outlive every window: the results window may still ask for them while the program ends.
    static particles::ResultsWindowParticleRuns particleRuns;
    display::installResultsWindowRuns(&particleRuns);
    static particles::gui::InjectionPanel injectionPanel;
    display::installInjectionPanel(&injectionPanel);
    // Refine mode follows the conduction inside the particle.
    heating::installSphereChaleur();
    // Comes after installSphereChaleur so that sphereChaleur() returns the model just installed.
    ThermiquePart::followFlights(heating::sphereChaleur());
}

} // namespace shell::gui
