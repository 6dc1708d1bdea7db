#include "records/DisplayState.h"

namespace display {

EtatTraceRecord EtatTrace;
ChampAffichageRecord ChampAffichage;

} // namespace display
