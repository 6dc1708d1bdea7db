#pragma once
// The program's windows joined to the runs they start: the results window's particle runs, the
// injection panel and the refined heating, as the program installs them before its first window.

namespace shell::gui {

// Installs the wiring once; later calls do nothing.
void installProgramWiring();

} // namespace shell::gui
