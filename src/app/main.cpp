// Torvane: the program starts with its start-up window, whose load runs the start-up and opens
// the torch window; from there the program lives in the event loop.

#include "display/ResultsWindowRuns.h"
#include "heating/SphereChaleur.h"
#include "heating/gui/ThermiquePart.h"
#include "particles/gui/Injection.h"
#include "particles/gui/ResultsWindowParticleRuns.h"
#include "shell/gui/TopTorvane.h"
#include "ui/gui/QtServices.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::installQtServices();
    // Outlives every window: the results window may still ask for it while the program ends.
    static particles::ResultsWindowParticleRuns particleRuns;
    display::installResultsWindowRuns(&particleRuns);
    static particles::gui::InjectionPanel injectionPanel;
    display::installInjectionPanel(&injectionPanel);
    // Refine mode follows the conduction inside the particle.
    heating::installSphereChaleur();
    ThermiquePart::followFlights(heating::sphereChaleur());
    // Windows come and go (the start-up window, the torch window's Return to the chooser): only
    // the program's own end commands end it.
    QApplication::setQuitOnLastWindowClosed(false);
    TopTorvane::instance();
    return QApplication::exec();
}
