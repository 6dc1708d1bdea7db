#pragma once
// Built-in gas property tables against temperature, and the three gas slots that the solver and
// the particle runs read.
//
// Every array below is indexed 0 .. NbPointsTable; element 0 is not used. The three slots share
// one temperature axis TabT, chosen once per acceptance of a torch configuration: the standard
// axis (99 points, 300 to 19900 K every 200 K), or the high-temperature axis (149 points, 300 to
// 29900 K) when all three gases are high-temperature tables. Each gas's own rows are resampled
// onto that axis, so index J means the same temperature in every slot.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jet {

struct TablesGazRecord {
    std::vector<double> TabT; // K, common to the three slots

    // Slot 1: plasma gas or fuel; slot 2: surrounding gas or oxidant; slot 3: surrounding gas
    // again or the burnt gas of the fuel.
    std::vector<double> TabH1, TabH2, TabH3;                         // specific enthalpy, J/kg
    std::vector<double> TabRho1, TabRho2, TabRho3;                   // density, kg/m3
    std::vector<double> TabMu1, TabMu2, TabMu3;                      // dynamic viscosity, kg/(m s)
    std::vector<double> TabLambda1, TabLambda2, TabLambda3;          // thermal conductivity, W/(m K)
    std::vector<double> TabLambdaInt1, TabLambdaInt2, TabLambdaInt3; // integrated mean conductivity, W/(m K)
    std::vector<double> TabSigma1, TabSigma2, TabSigma3;             // electrical conductivity, S/m

    // Mixtures of the three slots in the composition of inlet streams 1, 2 and 3, built by the
    // nozzle-exit computations. TabSigmaFlux* stay zero after a flame acceptance.
    std::vector<double> TabHFlux1, TabHFlux2, TabHFlux3;             // J/kg
    std::vector<double> TabRhoFlux1, TabRhoFlux2, TabRhoFlux3;       // kg/m3
    std::vector<double> TabSigmaFlux1, TabSigmaFlux2, TabSigmaFlux3; // S/m

    // Number of points of every array above (their upper bound). 0 until the first acceptance.
    std::int16_t NbPointsTable = 0;
};

extern TablesGazRecord TablesGaz;

inline constexpr std::int16_t kStandardTablePoints = 99;         // 300 .. 19900 K
inline constexpr std::int16_t kHighTemperatureTablePoints = 149; // 300 .. 29900 K
inline constexpr double kTableFirstTemperature = 300.0;          // K
inline constexpr double kTableTemperatureStep = 200.0;           // K

// Whether the built-in tables hold a gas of that exact name (case, blanks and accents count).
bool gasTableExists(std::string_view Gaz);

// Whether the gas's rows reach 29900 K ("AIR HT", "steam HT").
bool isHighTemperatureTable(std::string_view Gaz);

// Fills one slot's seven arrays (bounds 0 .. NbPointsTable) with the built-in rows of `Gaz`,
// resampled onto the table axis of NbPointsTable points (kStandardTablePoints or
// kHighTemperatureTablePoints) by linear interpolation in the gas's own axis. Loading a fuel table
// sets EnthalpieReaction (J/kg); other tables leave it. An unknown name shows "Halte" and abandons
// the operation (ui::OperationAbandoned) with nothing changed.
void TableGaz(const std::string& Gaz, std::int16_t NbPointsTable, std::vector<double>& TabT,
              std::vector<double>& TabH, std::vector<double>& TabRho, std::vector<double>& TabLambdaInt,
              std::vector<double>& TabLambda, std::vector<double>& TabMu, std::vector<double>& TabSigma,
              double& EnthalpieReaction);

// Loads the three slots of one acceptance into `tables`: checks the three names first (an unknown
// one shows "Halte" and abandons with nothing changed), takes the high-temperature axis when all
// three are high-temperature tables and the standard axis otherwise, sets NbPointsTable, then
// loads slot 1, 2 and 3 in that order.
void loadGasSlots(TablesGazRecord& tables, double& EnthalpieReaction, const std::string& gas1,
                  const std::string& gas2, const std::string& gas3);

// Density of a mixture of three gases at one temperature from their mass fractions y and
// densities rho (kg/m3): volumes add, 1/rho = sum of y/rho. Terms with a zero fraction are left
// out, so a pure gas keeps its own density exactly.
// Inline: the march evaluates it for every node at every station.
inline double mixtureDensity(double y1, double rho1, double y2, double rho2, double y3, double rho3) {
    double specificVolume = 0.0; // m3/kg
    if (y1 != 0.0) specificVolume += y1 / rho1;
    if (y2 != 0.0) specificVolume += y2 / rho2;
    if (y3 != 0.0) specificVolume += y3 / rho3;
    return 1.0 / specificVolume;
}

} // namespace jet
