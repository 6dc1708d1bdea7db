#include "particles/gui/ResultsWindowParticleRuns.h"

#include "particles/ModelSwitches.h"
#include "particles/gui/Transfer_models.h"

namespace particles {

void ResultsWindowParticleRuns::readModelSwitches() {
    readModelSwitchesOnActivation();
}

void ResultsWindowParticleRuns::menuItem(std::string_view name) {
    if (name == "Models") Transfer_models::instance()->Show(ui::vbModeless);
}

} // namespace particles
