#pragma once
// A particle's injection: its direction inside the powder's injection cone and its initial
// velocity components from the injection speed and angles (degrees).

#include "records/Injector.h"
#include "records/ParticleState.h"

namespace particles {

// VitesseX, VitesseY, VitesseZ from VitesseInjection, AlphaInjection and BetaInjection. The angles
// 0, 90 and -90 are tested exactly; the axial velocity points backwards for 90 < alpha <= 270 and
// the horizontal one against the sign of beta.
void MesVitessesInitiales(EtatParticuleRecord& p = EtatParticule,
                          const GeometrieInjectionRecord& g = GeometrieInjection);

// AlphaInjection and BetaInjection of a powder particle drawn at BetaTire inside the cone of axis
// AlphaPoudre, at azimuth AzimutTire around it. A particle without injection speed has no direction
// of its own: it takes the cone's axis (AlphaPoudre, 0).
void directionInCone(GeometrieInjectionRecord& g = GeometrieInjection);

} // namespace particles
