#include "display/Palette.h"

namespace display {

PaletteRecord Palette;

} // namespace display
