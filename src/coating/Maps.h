#pragma once
// The maps of the coating analysis, built into RelireDepot's grid: the deposited height of the
// spray spot (TraceMapping) and the filtered local mean of one variable (VraiMore).

#include "coating/RelireDepot.h"

#include <string>

namespace coating {

enum class Cartographie {
    Built,      // the grid holds the new map (it may still be flat: see mapDrawable)
    NoExtent,   // a zero range on either axis: " No Mapping ", grid untouched, extremes 0
    OutOfReach, // bounds the map window cannot place (extents beyond, or below, what it draws in
                // single precision): grid untouched, bounds at the columns' extremes, extents,
                // spacings and extremes 0; kOutOfReach says so
};

inline constexpr const char* kOutOfReach =
    "The recorded values of this map lie too far apart, or too close together, to be drawn.";

// Spreads each recorded particle's volume evenly over the nodes of its enlarged splat on a
// 101 × 101 grid of the impact plane (columns 17 and 7).
Cartographie TraceMapping(RelireDepotRecord& etat = RelireDepot,
                          const ReleveDepotRecord& releve = ReleveDepot);

struct VraiMoreResult {
    Cartographie map = Cartographie::NoExtent;
    int taken =
        0; // the sort position at which a node list filled and the build stopped; 0 when all were taken
};
// The local mean of VariableCarte over the plane of VariableCarteX and VariableCarteY, 81 × 81
// nodes, of the particles passing the filters, mass-weighted on request.
VraiMoreResult VraiMore(RelireDepotRecord& etat = RelireDepot, const ReleveDepotRecord& releve = ReleveDepot);

// "Only p particles / N taken".
std::string takenMessage(int taken, int N);

// The filter test of row `row`: true when it passes filters 1..NbFiltres (window bounds inclusive).
bool passesFilters(int row, const RelireDepotRecord& etat = RelireDepot,
                   const ReleveDepotRecord& releve = ReleveDepot);

// Why the deposited height of the loaded coating gives no map to show, in a sentence: too few
// impacts, impacts that span no area, no particle molten at impact (so no splat), or splats that
// never overlap.
std::string whyNoHeightMap(const RelireDepotRecord& etat = RelireDepot,
                           const ReleveDepotRecord& releve = ReleveDepot);

// A map is shown only when its filled nodes do not all hold the same value.
bool mapDrawable(const RelireDepotRecord& etat = RelireDepot);

} // namespace coating
