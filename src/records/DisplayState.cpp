/*
 * Defines the two display records shared program-wide through the header.
 */
#include "records/DisplayState.h"

namespace display {

EtatTraceRecord EtatTrace;
FieldValuesRecord FieldValues;

} // namespace display
