#include "coating/ReleveDepot.h"

namespace coating {

ReleveDepotRecord ReleveDepot;

} // namespace coating
