// Torvane: the program starts with its start-up window, whose load runs the start-up and opens
// the torch window; from there the program lives in the event loop.

#include "app/ProgramWiring.h"
#include "shell/gui/TopTorvane.h"
#include "ui/gui/Application.h"
#include "ui/gui/QtServices.h"

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    ui::installQtServices();
    app::installProgramWiring();
    // Windows come and go (the start-up window, the torch window's Return to the chooser): only
    // the program's own end commands end it.
    QApplication::setQuitOnLastWindowClosed(false);
    TopTorvane::instance();
    return QApplication::exec();
}
