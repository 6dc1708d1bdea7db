/*
 * Defines the hand-back pointers and the chooser hook; askVariable writes the proposal, asks
 * through chooseVariable and keeps only answers within 1..kCoatingColumns, any other becoming 0.
 */
#include "coating/gui/MapWindows.h"

#include "coating/RelireDepot.h"
#include "coating/gui/IHSELECT.h"

#include <cstdint>

QPointer<QWidget> FormeAppelHauteurs;
QPointer<QWidget> FormeAppelFiltres;

namespace coating::gui {

int (*chooseVariable)(int proposed) = showVariableChooser;

int askVariable(int proposed) {
    RelireDepot.VariableProposee = static_cast<std::uint8_t>(proposed);
    const int answer = chooseVariable(proposed);
    RelireDepot.VariableChoisie =
        static_cast<std::int16_t>(answer >= 1 && answer <= kCoatingColumns ? answer : 0);
    return RelireDepot.VariableChoisie;
}

void giveBack(QWidget* window) {
    // A QPointer turns null once its window is destroyed, so a destroyed caller is skipped.
    if (!window) return;
    window->setEnabled(true);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace coating::gui
