#include "records/Injector.h"

namespace particles {

GeometrieInjectionRecord GeometrieInjection;
PlacementInjecteurRecord PlacementInjecteur;

void placeInjectorPastNozzle(GeometrieInjectionRecord& g, double xFinTuyere) {
    g.XInjecteurParticule = xFinTuyere + 0.004;
    g.YInjecteurParticule = -0.008;
    g.XInjecteurPoudre = g.XInjecteur = g.XInjecteurParticule;
    g.YInjecteurPoudre = g.YInjecteur = g.YInjecteurParticule;
}

void followNozzle(GeometrieInjectionRecord& g, double xFinTuyere) {
    if (!g.PlacedByUser) placeInjectorPastNozzle(g, xFinTuyere);
}

} // namespace particles
