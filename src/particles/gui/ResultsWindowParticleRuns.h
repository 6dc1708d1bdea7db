#pragma once
// The particle runs' side of the results window: what its menus, its mouse, its redraw and its
// activation ask of them, the run on the results window, and the powder tool's way back to it.
// Installed once at program start; it installs the run host and the run drawing with it, and
// puts the previous ones back when it goes.

#include "display/ResultsWindowRuns.h"
#include "display/RunDrawing.h"
#include "particles/gui/NewtraceRunHost.h"
#include "particles/gui/ParticleRunDrawing.h"
#include "powder/ToolHost.h"

namespace particles {

class ResultsWindowParticleRuns : public display::ResultsWindowRuns {
  public:
    ResultsWindowParticleRuns();
    ~ResultsWindowParticleRuns() override;
    ResultsWindowParticleRuns(const ResultsWindowParticleRuns&) = delete;
    ResultsWindowParticleRuns& operator=(const ResultsWindowParticleRuns&) = delete;

    void TIRER_Click() override;
    void cacheProgress() override;
    void Recherche_Suivi(double X, double Y) override;
    // The three extra effects of the model window into the run options.
    void readModelSwitches() override;
    void showCaractPart() override;
    void unloadCaractPart() override;
    // "Coating Look" and the end of a powder run: the coating view.
    bool hasCoatingView() const override { return true; }
    void showCoat() override;
    // The INJECTOR, POWDERS, * RUN * and Models items.
    void menuItem(display::RunMenuItem item) override;

    // ---- The menu items' handlers ----
    // "Alpha": the injector placement mode.
    void Injecteur_Click();
    void Beta_Click();
    // The particle sources.
    void Particule_Click();
    // First click: the injector is to be placed for the generator's powder; second click: the
    // powder tool opens with that placement.
    void Generateur_Click();
    void Poudre_Click();
    void DernierFichier_Click();
    void Pas_a_Pas_Click();
    // The Slow Run items: the replay of the last single particle at their speed.
    void R10000_Click();
    void R1000_Click();
    void R100_Click();
    void PasaPas_Click();
    void Refine_Click();

  private:
    // The powder tool's Accept gives the results window and the injection panel back.
    class ToolReturn : public powder::ToolHost {
      public:
        void MarqueMenu() override;
    };

    void slowRun(double delay, bool stepByStep);

    gui::NewtraceRunHost host_;
    gui::ParticleRunDrawing drawing_; // the stored trajectory and the injector on the field plot
    ToolReturn toolReturn_;
    RunHost* previousHost_ = nullptr;
    display::RunDrawing* previousDrawing_ = nullptr;
    powder::ToolHost* previousTool_ = nullptr;
    bool toolInstalled_ = false;
};

} // namespace particles
