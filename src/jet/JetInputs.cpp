#include "jet/JetInputs.h"

#include "ui/Text.h"

#include <cmath>

namespace jet {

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

// The turbulence models as the turbulence dialog lists them.
const char* modelName(std::int16_t model) {
    switch (model) {
    case 1:
        return "LAMINAR";
    case 2:
        return "MIXING LENGTH";
    case 3:
        return "PRANDTL (ENERGY) MODEL";
    case 4:
        return "K-Omega MODEL";
    default:
        return "K-Epsilon MODEL";
    }
}

} // namespace

std::int16_t minNbVariables(std::int16_t model) {
    switch (model) {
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

double powerLawOmega(int J, int N, double exponent) {
    return std::pow(static_cast<double>(J - 1) / static_cast<double>(N - 1), exponent);
}

std::string checkSolverSizes(const ConfigSolveurRecord& config) {
    if (config.NbPoints < kMinNbPoints || config.NbPoints > kMaxNbPoints)
        return outOfRange("Points Number per section", config.NbPoints, kMinNbPoints, kMaxNbPoints);
    if (config.NbStationsMax < kMinNbStationsMax || config.NbStationsMax > kMaxNbStationsMax)
        return outOfRange("Max Iterations", config.NbStationsMax, kMinNbStationsMax, kMaxNbStationsMax);
    if (config.NbVariables < kMinNbVariables || config.NbVariables > kMaxNbVariables)
        return outOfRange("Number of solved variables", config.NbVariables, kMinNbVariables, kMaxNbVariables);
    if (const std::int16_t minimum = minNbVariables(config.ModeleTurbulence); config.NbVariables < minimum)
        return "Number of solved variables must be between " + std::to_string(minimum) + " and " +
               std::to_string(kMaxNbVariables) + " with the " + modelName(config.ModeleTurbulence) +
               " (it is " + std::to_string(config.NbVariables) + ").";
    if (config.TypeConfiguration < kMinTypeConfiguration || config.TypeConfiguration > kMaxTypeConfiguration)
        return outOfRange("Flow configuration", config.TypeConfiguration, kMinTypeConfiguration,
                          kMaxTypeConfiguration);
    const double exponent = config.PuissanceOmega;
    if (!(exponent > 0.0) || !std::isfinite(exponent))
        return "Power Distribution must be above 0 (it is " + ui::CStr(exponent) + ").";
    const int N = config.NbPoints;
    for (int J = 2; J <= N; ++J) {
        const double gap = powerLawOmega(J, N, exponent) - powerLawOmega(J - 1, N, exponent);
        if (!(gap > 0.0) || !std::isfinite(1.0 / gap))
            return "Power Distribution " + ui::CStr(exponent) + " puts nodes of a section of " +
                   std::to_string(N) + " points on top of one another: choose one nearer to 1.";
    }
    return {};
}

} // namespace jet
