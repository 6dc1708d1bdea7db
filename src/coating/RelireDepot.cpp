#include "coating/RelireDepot.h"

namespace coating {

RelireDepotRecord RelireDepot;

} // namespace coating
