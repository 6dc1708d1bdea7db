#include "shell/gui/ProgramWiring.h"

#include "display/ResultsWindowRuns.h"
#include "heating/SphereChaleur.h"
#include "heating/gui/ThermiquePart.h"
#include "particles/gui/Injection.h"
#include "particles/gui/ResultsWindowParticleRuns.h"

namespace shell::gui {

void installProgramWiring() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Outlive every window: the results window may still ask for them while the program ends.
    static particles::ResultsWindowParticleRuns particleRuns;
    display::installResultsWindowRuns(&particleRuns);
    static particles::gui::InjectionPanel injectionPanel;
    display::installInjectionPanel(&injectionPanel);
    // Refine mode follows the conduction inside the particle.
    heating::installSphereChaleur();
    ThermiquePart::followFlights(heating::sphereChaleur());
}

} // namespace shell::gui
