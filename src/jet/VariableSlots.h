#pragma once
// The solver's variable slots, by number: the march, its station store and the results cube all
// address their quantities by them.

#include <cstdint>

namespace jet {

// Fixed slot number of each solver quantity: F(slot, J), ChampStations(slot, ...). Titles are
// ConfigSolveur.TitreVariable(slot).
struct NumerosVariables {
    static constexpr std::int16_t SlotVitesseAxiale = 1;         // axial velocity U, m/s
    static constexpr std::int16_t SlotEnthalpie = 2;             // stagnation enthalpy H, J/kg
    static constexpr std::int16_t SlotPhi = 3;                   // oxidant - RapportStoechiometrique x fuel
    static constexpr std::int16_t SlotCombustible = 4;           // fuel (jet gas) mass fraction
    static constexpr std::int16_t SlotTurbulence1 = 5;           // k
    static constexpr std::int16_t SlotTurbulence2 = 6;           // second turbulence variable (by model)
    static constexpr std::int16_t SlotAtmosphere = 7;            // surrounding gas (oxidant) mass fraction
    static constexpr std::int16_t SlotTemperature = 8;           // K
    static constexpr std::int16_t SlotProduit = 9;               // combustion product mass fraction
    static constexpr std::int16_t SlotVitesseRadiale = 10;       // radial velocity V
    static constexpr std::int16_t SlotDensiteCourant = 11;       // current density of the arc region
    static constexpr std::int16_t SlotPotentiel = 12;            // electric potential
    static constexpr std::int16_t SlotPression = 13;             // Pa
    static constexpr std::int16_t SlotRapportVitesses = 14;      // V/U
    static constexpr std::int16_t SlotPenteY = 15;               // dY/dX
    static constexpr std::int16_t SlotYInt = 16;                 // YINT
    static constexpr std::int16_t SlotYIntAmont = 17;            // slot 16 at the upstream station
    static constexpr std::int16_t SlotVitesseAmont = 18;         // slot 1 upstream
    static constexpr std::int16_t SlotEnthalpieAmont = 19;       // slot 2 upstream
    static constexpr std::int16_t SlotRapportVitessesAmont = 20; // slot 14 upstream
    static constexpr std::int16_t SlotDensiteCourantAmont = 21;  // slot 11 upstream
    static constexpr std::int16_t SlotLibre1 = 22;               // the store's transit time (not marched)
    static constexpr std::int16_t SlotLibre2 = 23;               // never written: stays 0
    static constexpr std::int16_t SlotChaleurSpecifique = 24;    // mixture specific heat, J/(kg K)

    static constexpr std::int16_t NbSlots = 24; // upper bound of the slot index
};

} // namespace jet
