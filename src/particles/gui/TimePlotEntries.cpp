/*
 * The time-plot entries of RunWindows.h; both return at once.
 */
#include "particles/gui/RunWindows.h"

namespace particles::gui {

void showCaractPart(bool modal) { (void)modal; }
void unloadCaractPart() {}

} // namespace particles::gui
