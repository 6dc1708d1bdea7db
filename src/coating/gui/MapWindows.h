#pragma once
// How the map windows of the coating analysis hand control back, and how they ask for a variable.

#include <QPointer>
#include <QWidget>

// The window that the map window enables and shows again on its Return: the coating view or the
// map dialog that opened the map.
extern QPointer<QWidget> FormeAppelHauteurs;
// The map dialog that opened the filter window; the filter window's Ok shows it again.
extern QPointer<QWidget> FormeAppelFiltres;

namespace coating::gui {

// The variable chooser, shown modal on the proposed column: the column chosen, or 0 when the user
// closed it without choosing. The chooser window; tests put a scripted one in its place.
extern int (*chooseVariable)(int proposed);

// The chooser protocol: VariableProposee set to `proposed`, the chooser asked, its answer kept in
// VariableChoisie and returned (0: no choice).
int askVariable(int proposed);

// Makes `window` visible, enabled and active again.
void giveBack(QWidget* window);

} // namespace coating::gui
