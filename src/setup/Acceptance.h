#pragma once
// Accepting a torch configuration: the chosen gases become molar masses, the stoichiometric ratio
// and the external stream's oxidant fraction, then the nozzle-exit computation of the torch kind
// loads the gas tables and sets the inlet streams.

#include "jet/ExitConditions.h"

#include <cstdint>
#include <string>

namespace setup {

// What the acceptance reads from the torch window.
struct TorchWindowValues {
    std::int16_t SSTabFP = 1;         // torch kind: 0 combustion flame, 1 standard plasma gun
    double Distance = 0.0;            // plasma spray distance, cm
    jet::PlasmaGunControls Plasma;    // plasma-gun controls (gas names among them)
    jet::FlameBurnerControls Flame;   // flame-burner controls (fuel, oxidant, spray distance)
    std::string Atmosphere;           // text of the flame atmosphere list
};

enum class AcceptanceStatus {
    Accepted,    // records set, exit conditions computed
    NoComputing, // a torch kind that is neither flame nor plasma: nothing computed
};

struct AcceptanceResult {
    AcceptanceStatus status = AcceptanceStatus::NoComputing;
    jet::ExitCaptions captions; // captions of Label20, Label22 .. Label25
};

// Every fluid value the jet reads comes from this set-up, a freshly started program's where the
// set-up gives none: nothing of the jet accepted before stays.
// A gas name that the acceptance's tables lack shows "HALTE" and abandons (ui::OperationAbandoned),
// as do grid sizes the march cannot use and the refusals of the exit computation; in every case
// before any record is changed.
AcceptanceResult AcceptationConfig(const TorchWindowValues& values, jet::Vortrun& v = jet::vortrun);

} // namespace setup
