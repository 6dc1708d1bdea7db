#include "display/ContourSets.h"

namespace display {

ContourSetsRecord ContourSets;

} // namespace display
