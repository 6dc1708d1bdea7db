#include "setup/JetInputs.h"

namespace setup {

ReglagesTorcheRecord ReglagesTorche;
ConfigSolveurRecord ConfigSolveur;
ConditionsEntreeRecord ConditionsEntree;
GeometrieTuyereRecord GeometrieTuyere;
FrontieresSegmentsRecord FrontieresSegments;
double DistanceTir = 2.0;

namespace {

std::string outOfRange(const char* setting, int value, int lowest, int highest) {
    return std::string(setting) + " must be between " + std::to_string(lowest) + " and " +
           std::to_string(highest) + " (it is " + std::to_string(value) + ").";
}

} // namespace

std::string checkSolverSizes(const ConfigSolveurRecord& config) {
    if (config.NbPoints < kMinNbPoints || config.NbPoints > kMaxNbPoints)
        return outOfRange("Points Number per section", config.NbPoints, kMinNbPoints, kMaxNbPoints);
    if (config.NbStationsMax < kMinNbStationsMax || config.NbStationsMax > kMaxNbStationsMax)
        return outOfRange("Max Iterations", config.NbStationsMax, kMinNbStationsMax, kMaxNbStationsMax);
    if (config.NbVariables < kMinNbVariables || config.NbVariables > kMaxNbVariables)
        return outOfRange("Number of solved variables", config.NbVariables, kMinNbVariables, kMaxNbVariables);
    if (config.TypeConfiguration < kMinTypeConfiguration || config.TypeConfiguration > kMaxTypeConfiguration)
        return outOfRange("Flow configuration", config.TypeConfiguration, kMinTypeConfiguration,
                          kMaxTypeConfiguration);
    return {};
}

} // namespace setup
