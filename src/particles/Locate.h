#pragma once
// Where the particle stands in the results cube: the start state of a flight, and the search of
// the cell (IndiceJ, IndiceK) that holds the particle over the whole cube, which moves a particle
// outside the computed jet forward in a straight line until it enters it or the tries run out.

#include "jet/ResultsCube.h"
#include "jet/SolverState.h"
#include "records/Injector.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"

namespace particles {

// Tries of a search at the start of a flight, and of every search during it.
inline constexpr std::int32_t kStartSearchTries = 32000;
inline constexpr std::int32_t kInFlightSearchTries = 50;
inline constexpr double kStartTimeStep = 1e-7; // s, the time step every flight starts with

// True, with ArretParticule set, when the particle has no size or the running search has made
// more tries than LimiteEssaisRecherche; otherwise false, and nothing changes.
bool TestArretRecherche(EtatParticuleRecord& p);

// The field's outer radius at abscissa x of the interval between stations i and i + 1: the outer
// points' radii taken linearly in x, so that the edge of a spreading jet follows it between stored
// stations as far apart as they may be.
double edgeRadiusAt(const jet::ChampResultats& r, int i, double x);

// Finds the cell of the particle's position: the first station interval X(j) <= PosX < X(j + 1),
// then at that station the first radial interval Y(j, k) <= r < Y(j, k + 1) of some height with r
// within the section's outer radius |Y(j, 1)|, r being the distance from the axis. While none
// holds it, the particle moves one time step along its velocity and the next try begins (time,
// temperature and history unchanged). On return ArretParticule is false and IndiceJ, IndiceK name
// the cell, or it is true and the search has failed. In normal runs a found position is marked on
// the results window. Bounds come from the cube itself.
void LocalisePartDansGrille(EtatParticuleRecord& p, const jet::ChampResultats& r = jet::vortrun.results,
                            bool normalRun = ControleTir.TirNormal);

// The start of a flight: the particle at the injector's exit with the radius of its diameter, no
// time, heat, vaporisation or melting yet, the start time step and the material's initial
// temperature; the integrated-conductivity Nusselt law for every flight; then the cell search.
// The caller has set NbPas to 0 and the try limit of the start search.
void InitTrajectoire(EtatParticuleRecord& p, const GeometrieInjectionRecord& injection, double Tinitiale,
                     OptionsTirRecord& options, const jet::ChampResultats& r, bool normalRun);

} // namespace particles
