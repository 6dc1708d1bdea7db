#pragma once
// The particle runs' side of the results window: what its menus and its activation ask of them.
// Installed once at program start; the requests of runs not built yet keep doing nothing.

#include "display/ResultsWindowRuns.h"

namespace particles {

class ResultsWindowParticleRuns : public display::ResultsWindowRuns {
  public:
    // The three extra effects of the model window into the run options.
    void readModelSwitches() override;
    // "Models" shows the model window.
    void menuItem(std::string_view name) override;
};

} // namespace particles
