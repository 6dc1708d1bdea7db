/*
 * Holds the program-wide injector records and the injector's default placement, which leaves a
 * user-placed injector where it is.
 */
#include "records/Injector.h"

namespace particles {

GeometrieInjectionRecord GeometrieInjection;
PlacementInjecteurRecord PlacementInjecteur;

void placeInjectorPastNozzle(GeometrieInjectionRecord& g, double xNozzleEnd) {
    g.XInjecteurParticule = xNozzleEnd + 0.004;
    g.YInjecteurParticule = -0.008;
    // Chained assignments copy the single-particle point to the powder and current points.
    g.XInjecteurPoudre = g.XInjecteur = g.XInjecteurParticule;
    g.YInjecteurPoudre = g.YInjecteur = g.YInjecteurParticule;
}

void followNozzle(GeometrieInjectionRecord& g, double xNozzleEnd) {
    if (!g.PlacedByUser) placeInjectorPastNozzle(g, xNozzleEnd);
}

} // namespace particles
