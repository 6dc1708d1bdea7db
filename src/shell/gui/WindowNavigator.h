#pragma once
// The windows one subsystem opens from another's: the torch window, the results window "JET", the
// coating analysis, the material and powder sheets, the colour choice, the powder tool and the batch
// settings. A window reaches them through the navigator, so that it needs no other subsystem's
// window; the program's wiring (app/ProgramWiring) implements it with the windows themselves and
// installs it before the first window, and a test may install its own. Until one is installed, it
// does nothing.

#include "records/TorchCaption.h"

#include <string>

namespace shell::gui {

// The torch window's boxes as the program's start fills them.
struct TorchStartTexts {
    std::string FuDebit, OxDebit, Distance, Fdistance;
};

class WindowNavigator {
  public:
    virtual ~WindowNavigator() = default;

    // ---- The torch window Vortiq80 ----
    virtual void showTorch() {}
    // Loaded (its load may restore a saved configuration), then, once the start has set its
    // records, shown with these boxes.
    virtual void loadTorch() {}
    virtual void showTorchAtStart(const TorchStartTexts& texts) { (void)texts; }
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
    // The batch settings BatchSetting, modeless.
    virtual void showBatchSetting() {}
};

// The installed navigator; one that does nothing until one is installed.
WindowNavigator& windowNavigator();
// Installs `navigator` (not owned) and returns the previous one; nullptr restores the one that does
// nothing.
WindowNavigator* installWindowNavigator(WindowNavigator* navigator);

} // namespace shell::gui
