#pragma once
// The injector of the powder: its inner diameter and carrier-gas flow, and the carrier-gas
// velocity the particle velocities are drawn from.

#include "powder/DescriptionPoudre.h"

#include <string>
#include <string_view>

namespace powder {

// What a box of the injector window falls back to when it holds no number above 0.
inline constexpr const char* kInjectorDiameterFallback = "1.5"; // mm
inline constexpr const char* kGasFlowFallback = "5";            // NL/min

// No carrier gas leaves an injector faster than sound travels in helium, the fastest of the
// carrier gases: about 1000 m/s, where argon and nitrogen choke near 320 and 350 m/s.
inline constexpr double kCarrierGasVelocityMax = 1000.0; // m/s

// The carrier-gas velocity in the injector, m/s, for a flow in NL/min and a diameter in mm:
// 4 Q / (pi d²), with the program's pi and order of operations.
double carrierGasVelocity(double DebitGaz, double DiamInjecteur);

// The text of an injector box once checked: `fallback` when the text does not begin with a
// finite number above 0, the text itself otherwise.
std::string checkedInjectorText(std::string_view text, std::string_view fallback);

// The diameter and flow read from the checked boxes' texts, and the carrier-gas velocity from them.
// A pair whose velocity exceeds kCarrierGasVelocityMax, or is not a number, is refused with its
// message and changes nothing.
void applyInjectorEntry(std::string_view Text1, std::string_view Text3,
                        DescriptionPoudreRecord& d = DescriptionPoudre);

} // namespace powder
