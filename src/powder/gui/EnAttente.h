#pragma once
// Shared state of the powder tool's windows: the window to come back to,
// whether the tool has been left, the "In Progress ..." notice around generations, and the
// dispatcher that moves between the tool's windows.

#include "shell/gui/Printer2.h"

// The tool window the dispatcher comes back to: the last of them that loaded.
enum class ToolWindow { None, Granulo, VitesseForm };
extern ToolWindow FenetreCourante;

// True once Accept has been chosen: the windows closing on the way out are not shown again.
extern bool OutilQuitte;

// The "In Progress ..." notice, shown and hidden around every generation and file read.
void AfficheAttente();
void CacheAttente();

// Opens, modally, the tool window or command of `code`: 1 Gaussian powder, 2 traded powder,
// 3 distribution, 4 velocities, 5 seed, 6 Save as, 7 Open, 8 injector, 9 material, 10 the powder
// summary sheet. Other codes do nothing. Then, unless the tool has been left, shows the current
// tool window again, loading it when it had been unloaded.
void AllerFenetre(int code);
