/*
 * Holds the one shared instance of each jet input record, plus DistanceTir with its default of
 * 2.0, and checks a solver configuration's sizes. outOfRange and modelName only build the wording
 * of the messages that checkSolverSizes returns. minNbVariables is the per-model rule that the
 * check applies after the general range test.
 */
#include "setup/JetInputs.h"

namespace setup {

ReglagesTorcheRecord ReglagesTorche;
ConfigSolveurRecord ConfigSolveur;
ConditionsEntreeRecord ConditionsEntree;
GeometrieTuyereRecord GeometrieTuyere;
FrontieresSegmentsRecord FrontieresSegments;
double DistanceTir = 2.0;

namespace {

// Message for a value outside [lowest, highest] that names the setting: ("Max Iterations", 0, 1,
// 500) gives "Max Iterations must be between 1 and 500 (it is 0)."
std::string outOfRange(const char* setting, int value, int lowest, int highest) {
    return std::string(setting) + " must be between " + std::to_string(lowest) + " and " +
           std::to_string(highest) + " (it is " + std::to_string(value) + ").";
}

// The turbulence models as the turbulence dialog lists them.
const char* modelName(std::int16_t modeleTurbulence) {
    switch (modeleTurbulence) {
    case 1:
        return "LAMINAR";
    case 2:
        return "MIXING LENGTH";
    case 3:
        return "PRANDTL (ENERGY) MODEL";
    case 4:
        return "K-Omega MODEL";
    // Any code other than 1 to 4, code 5 included, is named as K-Epsilon.
    default:
        return "K-Epsilon MODEL";
    }
}

} // namespace

// Fewest solved variables each turbulence code needs. A code outside 1 to 5 falls back to the
// general lower bound, so only the general range test then applies to it.
std::int16_t minNbVariables(std::int16_t modeleTurbulence) {
    switch (modeleTurbulence) {
    case 1:
    case 2:
        return 4;
    case 3:
        return 5;
    case 4:
    case 5:
        return 6;
    default:
        return kMinNbVariables;
    }
}

// Tests the settings in a fixed order and returns only the first failure's message, or an empty
// string when every test passes. The general variable range comes before the model minimum, so a
// count outside that range gets the general wording.
std::string checkSolverSizes(const ConfigSolveurRecord& config) {
    if (config.NbPoints < kMinNbPoints || config.NbPoints > kMaxNbPoints)
        return outOfRange("Points Number per section", config.NbPoints, kMinNbPoints, kMaxNbPoints);
    if (config.NbStationsMax < kMinNbStationsMax || config.NbStationsMax > kMaxNbStationsMax)
        return outOfRange("Max Iterations", config.NbStationsMax, kMinNbStationsMax, kMaxNbStationsMax);
    if (config.NbVariables < kMinNbVariables || config.NbVariables > kMaxNbVariables)
        return outOfRange("Number of solved variables", config.NbVariables, kMinNbVariables, kMaxNbVariables);
    // With model 4 and NbVariables 5, the general range test passes when 5 lies in it. The minimum
    // is 6, so the result reads "... between 6 and <max> with the K-Omega MODEL (it is 5)."
    if (const std::int16_t minimum = minNbVariables(config.ModeleTurbulence); config.NbVariables < minimum)
        return "Number of solved variables must be between " + std::to_string(minimum) + " and " +
               std::to_string(kMaxNbVariables) + " with the " + modelName(config.ModeleTurbulence) +
               " (it is " + std::to_string(config.NbVariables) + ").";
    if (config.TypeConfiguration < kMinTypeConfiguration || config.TypeConfiguration > kMaxTypeConfiguration)
        return outOfRange("Flow configuration", config.TypeConfiguration, kMinTypeConfiguration,
                          kMaxTypeConfiguration);
    return {};
}

} // namespace setup
