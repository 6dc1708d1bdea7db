#pragma once
// What the results window asks of the particle runs and of the windows built with them (the run
// progress, the model switches, the time plots, the coating view). Qt-free; the default does
// nothing, and each later piece fills its part by installing its own.

namespace display {

// The results window's menu items that the particle runs own, by the items' names.
enum class RunMenuItem {
    Injecteur,
    Beta,
    Particule,
    Generateur,
    Poudre,
    DernierFichier,
    Models,
    TIRER,
    Pas_a_Pas,
    R10000,
    R1000,
    R100,
    PasaPas,
    Refine,
};

class ResultsWindowRuns {
  public:
    virtual ~ResultsWindowRuns() = default;
    // A normal run of the chosen source (the activation after "Stop on case", Enter without a
    // stored trajectory).
    virtual void TIRER_Click() {}
    // The run progress window goes (the results window's load).
    virtual void cacheProgress() {}
    // A press at (X, Y), plot units, while a trajectory is stored: tracking on near it, off elsewhere.
    virtual void Recherche_Suivi(double X, double Y) {
        (void)X;
        (void)Y;
    }
    // The model window's boxes into the run options (each activation).
    virtual void readModelSwitches() {}
    // "F(t)": the time-plot window of the stored trajectory; its unload with the results window.
    virtual void showCaractPart() {}
    virtual void unloadCaractPart() {}
    // "Coating Look": whether the coating view exists (hiding the results window without it would
    // leave no way back), and showing it once the results window and the injection panel are hidden.
    virtual bool hasCoatingView() const { return false; }
    virtual void showCoat() {}
    // One of the menu items the particle runs own, chosen.
    virtual void menuItem(RunMenuItem item) { (void)item; }
};

// The installed one; one that does nothing until one is installed.
ResultsWindowRuns& resultsWindowRuns();
// Installs `runs` (not owned) and returns the previous one; nullptr restores the one that does
// nothing.
ResultsWindowRuns* installResultsWindowRuns(ResultsWindowRuns* runs);

} // namespace display
