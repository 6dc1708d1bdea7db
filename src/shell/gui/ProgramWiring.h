#pragma once
// The program's windows joined to the runs they start: the results window's particle runs, the
// injection panel and the refined heating, as the program installs them before its first window.
// The program's window navigator and results window access (WindowNavigator.h,
// ResultsWindowAccess.h), by which one subsystem's windows reach another's, are implemented here
// too and need no installing.

namespace shell::gui {

// Installs the wiring once; later calls do nothing.
void installProgramWiring();

} // namespace shell::gui
