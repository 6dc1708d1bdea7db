#pragma once
// The powder tool's state at its start: every default of the description, then the powder of the
// previous use from Generator.$05, or a default powder when that file is missing or damaged.

#include "powder/DescriptionPoudre.h"

namespace powder {

// The defaults the tool sets each time it starts, the material and the built-in traded table
// included; the particles are left alone.
void SetDefaults(DescriptionPoudreRecord& d = DescriptionPoudre);

// SetDefaults, then the saved powder with its histogram and the deviation asked for before (no
// file keeps it), or " DEFAULTS" generated from the defaults with seed 1; the traded spline is
// prepared when the traded table allows it.
void StartTool(DescriptionPoudreRecord& d = DescriptionPoudre);

} // namespace powder
