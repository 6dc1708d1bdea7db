#pragma once
// What the results window's caption takes of the torch window, handed from the torch window to the
// results window by the program's wiring.

#include <string>

namespace display {

// The torch window's kind tab (0 flame, 1 or 2 plasma) and the texts of its controls.
struct TorchCaptionValues {
    int SSTabFP = 1;
    std::string Bruleur, Carburant, FuDebit;            // flame: burner, fuel, fuel flow
    std::string PhiTuy, GazPlasma, Debit, ThermalPower; // plasma: nozzle, gas, flow, thermal power
};

} // namespace display
