#pragma once
// The injector through which particles enter the jet. Lengths in metres in the coordinates of
// the computed field (x axial, y radial); angles in degrees.

namespace particles {

struct GeometrieInjectionRecord {
    double XInjecteur = 0.0, YInjecteur = 0.0;       // exit point used by the current run and drawing
    double XInjecteurFin = 0.0, YInjecteurFin = 0.0; // far end of the drawn injector segment
    double VitesseInjection = 40.0;                  // m/s; in a powder run the current particle's
    double AlphaInjection = 90.0;                    // in the x-y plane: 0 along the axis, 90 across it
    double BetaInjection = 0.0;                      // out of the x-y plane
    // The injector of single-particle runs.
    double XInjecteurParticule = 0.0, YInjecteurParticule = 0.0;
    double AlphaParticule = 90.0, BetaParticule = 0.0;
    // The injector of powder runs; BetaPoudre is the half-angle of the dispersion cone.
    double XInjecteurPoudre = 0.0, YInjecteurPoudre = 0.0;
    double AlphaPoudre = 90.0, BetaPoudre = -20.0;
    double BetaTire = 0.0;   // polar angle of the current powder particle inside the cone
    double AzimutTire = 0.0; // its azimuth around the cone axis
    double XInjecteurBeta = 0.0, YInjecteurBeta = 0.0, XInjecteurBetaFin = 0.0, YInjecteurBetaFin = 0.0;
    double AlphaPlusBeta = 0.0; // angle of the drawn beta segment
    // The user has put the injector somewhere (moved it in the results window, typed its exit
    // point in the injection panel, or opened a gun file that holds it); the set-up kept at Return
    // carries it. The injector then stays there when the nozzle changes.
    bool PlacedByUser = false;
};

// The placement that goes with the powder in the powder tool and in the powder file's header.
struct PlacementInjecteurRecord {
    bool InjecteurModifie = false; // placed again since the powder header was last read or written
    double XInjecteurGenerateur = 0.0, YInjecteurGenerateur = 0.0;
    double AlphaGenerateur = 0.0;
    double AngleInjectionRad = 0.0;
};

// The injector's default place, for single particles and powders alike: 4 mm past the end of the
// nozzle's longer wall (xNozzleEnd, m) and 8 mm below the axis, across the jet.
void placeInjectorPastNozzle(GeometrieInjectionRecord& g, double xNozzleEnd);
// The default place for the nozzle as it now stands, unless the user has placed the injector.
void followNozzle(GeometrieInjectionRecord& g, double xNozzleEnd);

extern GeometrieInjectionRecord GeometrieInjection;
extern PlacementInjecteurRecord PlacementInjecteur;

} // namespace particles
