#pragma once
// The windows one subsystem opens from another's: the torch window, the results window "JET", the
// coating analysis, the material and powder sheets, the colour choice and the powder tool. A window reaches
// them through the navigator, so that it needs no other subsystem's window; the program's wiring implements
// it with the windows themselves, and a test may install its own.

#include "display/MenuMarks.h"

namespace shell::gui {

class WindowNavigator {
  public:
    virtual ~WindowNavigator() = default;

    // ---- The torch window Vortiq80 ----
    virtual void showTorch() {}
    // Its configuration saved as the results window's unload saves it.
    virtual void Enregistrer_Vrai() {}
    // The torch's values the results window's caption reads, as the torch window shows them.
    virtual display::TorchCaptionValues torchCaptionValues() { return {}; }

    // ---- The results window "JET" ----
    virtual bool resultsLoaded() { return false; }
    // Loads it when needed and shows it modeless.
    virtual void showResults() {}
    virtual void unloadResults() {}
    // Back from the coating analysis: shown again and enabled; once the events this raises have run
    // (its activation among them), redrawn when a redraw is still waiting.
    virtual void returnToResults() {}

    // ---- Other subsystems' windows ----
    // The coating analysis "Coat", rereading the last deposit when it is already loaded.
    virtual void showCoat() {}
    // The material sheet Fichmat and the powder summary sheet Fiche, shown in `mode` (ui::ShowMode).
    virtual void showFichmat(int mode) { (void)mode; }
    virtual void showFiche(int mode) { (void)mode; }
    // The colour choice ChoixCouleurs, modal.
    virtual void showChoixCouleurs() {}
    // Its "OK" without showing it: the results window's palette and settings as the runs draw them.
    virtual void acceptChoixCouleurs() {}
    // Loads the powder tool's main window Principale, which shows itself; loaded already, it starts afresh.
    virtual void loadPrincipale() {}
};

// The installed navigator; the program's own until another is installed.
WindowNavigator& windowNavigator();
// Installs `navigator` (not owned) and returns the previous one; nullptr restores the program's.
WindowNavigator* installWindowNavigator(WindowNavigator* navigator);

} // namespace shell::gui
