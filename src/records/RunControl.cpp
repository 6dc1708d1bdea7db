/*
 * Defines the program's one run-steering, run-options and batch-state records, starting from the
 * header's defaults.
 */
#include "records/RunControl.h"

namespace particles {

ControleTirRecord ControleTir;
OptionsTirRecord OptionsTir;
BatchVarsRecord BatchVars;

} // namespace particles
