#include "records/Injector.h"

namespace particles {

GeometrieInjectionRecord GeometrieInjection;
PlacementInjecteurRecord PlacementInjecteur;

} // namespace particles
