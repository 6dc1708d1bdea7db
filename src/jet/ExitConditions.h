#pragma once
// Nozzle-exit conditions of a plasma torch and of a flame burner: from the torch window's values
// to the gas tables of the three slots, the stream mixture tables and the inlet streams of the
// march, with the result captions of the torch window.

#include "jet/SolverState.h"

#include <cstdint>
#include <string>

namespace jet {

// Values of the torch window's plasma-gun controls, as the window reads them (numbers are the
// leading numbers of the captions).
struct PlasmaGunControls {
    std::string GazPlasma;            // text of the plasma gas list (gas slot 1)
    std::string GazSurrounding;       // text of the surrounding gas list (gas slots 2 and 3)
    double TMAX = 0.0;                // initial minimum axis temperature, K
    double Debit = 0.0;               // plasma gas flow, NL/min
    std::int16_t SSTabType = 0;       // 0 standard jet, 1 electric arc (virtual electrodes)
    double Power = 0.0;               // electric power, W (standard jet)
    double Efficiency = 0.0;          // thermal efficiency, % (standard jet)
    double ArcCurrentIntensity = 0.0; // arc current, A (electric arc)
    double ElectrodeDistance = 0.0;   // second-electrode distance, cm (electric arc)
};

// Values of the torch window's flame-burner controls.
struct FlameBurnerControls {
    double Bruleur = 0.0;     // burner nozzle diameter, mm
    double Fdistance = 0.0;   // spray distance, cm
    Flag Oxycentral = kFalse; // kTrue: the oxidant flows in the central stream
    std::string Carburant;    // fuel name (gas slot 1)
    std::string Comburant;    // oxidant name (gas slot 2)
    double FuDebit = 0.0;     // fuel flow, NL/min
    double OxDebit = 0.0;     // oxidant flow, NL/min
};

// The result captions of the torch window's "Update" frame.
struct ExitCaptions {
    std::string Label20, Label22, Label23, Label24, Label25;
};

// Exit-state values that the nozzle-exit computations write and the start of a run reads, beside
// the jet inputs and the solver state.
struct NozzleExitRecord {
    double DistanceElectrode = 0.0;   // m, second electrode of the electric arc
    double TempMinAxe = 0.0;          // K, initial minimum axis temperature
    double EnthalpieTempMinAxe = 0.0; // J/kg, stream-2 enthalpy at TempMinAxe (hot-core case)
    double EnthalpieFlux1 = 0.0, EnthalpieFlux2 = 0.0, EnthalpieFlux3 = 0.0;    // J/kg, stagnation
    double DebitMasseFlux1 = 0.0, DebitMasseFlux2 = 0.0, DebitMasseFlux3 = 0.0; // kg/s per radian
    double RhoFlux1 = 0.0, RhoFlux2 = 0.0, RhoFlux3 = 0.0;                      // kg/m3
    double NombreMach = 0.0;                                                    // of stream 2
    double SinAlpha = 0.0, DemiCosAlpha = 0.0, XSinAlpha = 0.0;
    double RapportCpCv = 1.0;
    double RapportStoechioDebits = 0.0; // stoichiometric ratio of the burner flow rates
    Flag OxygeneCentral = kFalse;       // kTrue: oxidant in the central stream
};

extern NozzleExitRecord NozzleExit;

// Refuses (message, then ui::OperationAbandoned) what the plasma exit cannot be computed from:
// a gas name the tables lack ("Halte"), no gas flow, no exit area or no thermal power. Nothing is
// changed. SortieTorchePlasma runs it first; the acceptance runs it before it writes anything.
void checkPlasmaInputs(const PlasmaGunControls& controls, const Vortrun& v = vortrun);
// The same for the burner: an unknown fuel or gas name ("Halte"), a zero fuel or oxidant flow, or
// no exit area.
void checkFlameInputs(const FlameBurnerControls& controls, const Vortrun& v = vortrun);

// Plasma-gun exit: loads the plasma gas into slot 1 and the surrounding gas into slots 2 and 3,
// builds the stream tables, makes the torch's energy and mass balance and sets the inlet streams.
// Warnings (negative density, supersonic exit) are OK boxes and the computation goes on.
ExitCaptions SortieTorchePlasma(const PlasmaGunControls& controls, Vortrun& v = vortrun);

// Flame-burner exit: fuel in slot 1, oxidant in slot 2, the fuel's burnt gas in slot 3.
ExitCaptions SortieBruleurFlamme(const FlameBurnerControls& controls, Vortrun& v = vortrun);

// The burnt-gas table of a fuel ("méthane" -> "2H2O-CO2"); empty for a name without one.
std::string productsOfFuel(const std::string& Carburant);

} // namespace jet
