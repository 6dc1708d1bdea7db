#pragma once
// Shared state of the powder generator's chart module.

#include <QPointer>
#include <QWidget>

// The window to print: every window with a print command sets it to itself just before asking
// Printer2 to print. Held weakly, so that an unloaded window reads as none.
extern QPointer<QWidget> FormeCourante;
