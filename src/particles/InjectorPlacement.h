#pragma once
// The injector as the results window draws it: a segment that points back from the exit point
// against the injection direction, its length standing for the velocity on the scale of the
// visible window (250 m/s spans the window's width in x and its height in y), and a second segment
// turned by beta. Also the injector's values as the injection panel shows them.

#include "records/Injector.h"

#include <cstdint>
#include <string>

namespace particles {

// Far end of the injector segment (XInjecteurFin, YInjecteurFin) from the exit point, alpha and
// the velocity, for a visible window of `width` by `height` (plot units); AngleInjectionRad is
// alpha in radians. A window without extent gives a segment of no length at the exit point.
void PlaceInjecteur(GeometrieInjectionRecord& g, PlacementInjecteurRecord& p, double width, double height);

// The beta segment the same way, from the same exit point, at the angle AlphaPlusBeta.
void PlaceInjecteurBeta(GeometrieInjectionRecord& g, double width, double height);

// The injection panel's five boxes as PlaceInjecteur writes them: velocity and alpha with two
// decimals, the exit point with four, beta in whole degrees.
struct InjectorBoxes {
    std::string Text1, Text2, Text3, Text4, Text5;
};
InjectorBoxes injectorBoxes(const GeometrieInjectionRecord& g);

// The number a box holds as its lost focus keeps it: read, shown again in the box's pattern, read
// back, so that the value keeps exactly what the box shows ("12.3456" in "000.00" gives 12.35
// shown as "012.35").
struct BoxValue {
    double value = 0.0;
    std::string text;
};
BoxValue roundedThroughBox(const std::string& text, const char* pattern);

// Patterns of the panel's boxes.
inline constexpr const char* kVelocityPattern = "000.00";
inline constexpr const char* kAlphaPattern = "000.00";
inline constexpr const char* kExitPattern = "0.0000";
inline constexpr const char* kBetaPattern = "00";

} // namespace particles

namespace particles {

// The four boxes the user edits.
enum class InjectorBox { Velocity, Alpha, ExitX, ExitY };

// A box left (or Enter pressed in it) with `text`: the value it keeps goes into the injector and,
// for alpha and the exit point, into the set of the current source (`source` 1 the single
// particle, any other a powder). An exit point that the box changes counts as placed by the user.
// Returns the text the box shows again.
std::string enterInjectorBox(InjectorBox box, const std::string& text, std::int16_t source,
                             GeometrieInjectionRecord& g);

// The beta dialog as it opens for `source` (1 the single particle: its signed out-of-plane
// angle; any other: the powder's dispersion half-angle, stored negative and shown without its
// sign). BetaInjection takes the source's value; the bar's value is that value in whole degrees,
// at the nearest end of the bar's range when the stored value lies outside it.
struct BetaDialogView {
    bool powder = false;
    int minimum = -90, maximum = 90, value = 0;
    std::string Label3;
    std::string caption;
};
BetaDialogView openBeta(std::int16_t source, GeometrieInjectionRecord& g);

// The bar moved to `value`: the source's beta follows (a powder's marks its placement changed).
// Returns the dialog's label and the injection panel's beta box.
struct BetaMove {
    std::string Label3, Text5;
};
BetaMove betaBarMoved(bool powder, int value, GeometrieInjectionRecord& g, PlacementInjecteurRecord& p);

} // namespace particles
