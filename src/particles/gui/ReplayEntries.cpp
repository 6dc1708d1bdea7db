#include "particles/gui/RunWindows.h"

namespace particles::gui {

void RejoueTrajectoire() {}
void startSlowReplay() {}

} // namespace particles::gui
