/*
 * Gives the injector and tracking entries of RunWindows.h bodies that take their arguments and
 * return at once.
 */
#include "particles/gui/RunWindows.h"

namespace particles::gui {

void PlaceInjecteur() {}
void PlaceInjecteurBeta() {}
void DessineInjecteur() {}
void showBetaDialog() {}
void EntreModeSuivi() {}
void Recherche_Suivi(double X, double Y) {
    (void)X;
    (void)Y;
}
void Suivi_a_zero() {}

} // namespace particles::gui
