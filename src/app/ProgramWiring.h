#pragma once
// The program's windows joined to each other and to the runs they start. The wiring alone includes
// every subsystem's windows: it implements the window navigator (shell/gui/WindowNavigator.h), by
// which one subsystem's windows open another's, and installs the results window's particle runs, the
// injection panel and the refined heating.

namespace app {

// The window navigator with the windows themselves. Installs it once; later calls do nothing.
void installProgramWindows();

// The program's windows and the runs joined, as the program installs them before its first window:
// the navigator, then the particle runs, the injection panel and the refined heating. Installs
// them once; later calls do nothing.
void installProgramWiring();

} // namespace app
