/*
 * Defines the one global record of the current material.
 */
#include "materials/MateriauCourant.h"

MateriauCourantRecord MateriauCourant;
