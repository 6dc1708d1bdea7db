/*
 * Defines the program's single current-material record, starting from the header's defaults.
 */
#include "records/MateriauCourant.h"

MateriauCourantRecord MateriauCourant;
