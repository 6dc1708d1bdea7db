#include "display/DisplayState.h"

namespace display {

EtatTraceRecord EtatTrace;

} // namespace display
