#pragma once
// The product of a jet computation that the results window and the particle runs read: every
// output quantity at every stored station and at every point of a whole cross-section, with the
// catalogue that names, formats and offers each quantity.

#include "jet/Arrays.h"
#include "jet/JetInputs.h"

#include <string>
#include <vector>

namespace jet {

struct ChampResultats {
    // CubeResultats(q, i, k): quantity q = 0..NbFonctions(), station i = 0..NbStations(), point
    // k = 0..NbPointsProfil(). With N nodes per section, points 1..N run from the outer boundary to
    // the axis (node N+1-k, y negative) and points N+1..2N from the axis to the outer boundary (node
    // k-N); node 1 thus appears at k = N and k = N+1. Index 0 of every dimension holds zeros.
    // Quantity q = s + 2 carries solver slot s unless a derived quantity takes that number; 1 is x
    // and 2 is y (m).
    Array3D CubeResultats;
    // Indexed like the first dimension of the cube.
    std::vector<std::string> NomFonction;        // name shown in lists, titles and read-outs
    std::vector<std::string> FormatFonction;     // display pattern of the values (ui::Format)
    std::vector<std::string> UniteFonction;      // unit text appended after a name or a value
    std::vector<jet::Flag> FonctionDisponible; // kTrue: offered to the user

    // Upper bounds of the cube; -1 before the first run.
    int NbFonctions() const { return CubeResultats.upper1(); }
    int NbStations() const { return CubeResultats.upper2(); }
    int NbPointsProfil() const { return CubeResultats.upper3(); }
};

} // namespace jet
