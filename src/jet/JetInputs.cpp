/*
 * Holds the jet inputs of a run, and checks and compares them. checkSolverSizes returns the
 * message for the first solver setting it refuses, or an empty string when all pass. It tests, in
 * this order: points, stations, variables, the turbulence model's own minimum of variables, flow
 * configuration, then the node spacing of the power law. jetSetUp flattens the torch, nozzle,
 * surrounding-stream and solver values into a labelled list whose layout depends only on the flame
 * and electric-arc flags. jetDifferences relies on that fixed layout to compare two set-ups entry
 * by entry.
 */
#include "jet/JetInputs.h"

#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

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

// A model number outside 1 to 5 gets kMinNbVariables, which the general range check already
// enforces, so it adds no further limit.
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

// Relative position of node J among N nodes, 0 at J = 1 and 1 at J = N; for example J = 3, N = 5
// and exponent 2 give (2/4)^2 = 0.25. With N = 1 it divides zero by zero.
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
    // Runs after the general range check, so its message can name the model; modelName labels any
    // unknown model as the K-Epsilon model.
    if (const std::int16_t minimum = minNbVariables(config.ModeleTurbulence); config.NbVariables < minimum)
        return "Number of solved variables must be between " + std::to_string(minimum) + " and " +
               std::to_string(kMaxNbVariables) + " with the " + modelName(config.ModeleTurbulence) +
               " (it is " + std::to_string(config.NbVariables) + ").";
    if (config.TypeConfiguration < kMinTypeConfiguration || config.TypeConfiguration > kMaxTypeConfiguration)
        return outOfRange("Flow configuration", config.TypeConfiguration, kMinTypeConfiguration,
                          kMaxTypeConfiguration);
    const double exponent = config.PuissanceOmega;
    // The negated comparison also refuses NaN, which fails every comparison.
    if (!(exponent > 0.0) || !std::isfinite(exponent))
        return "Power Distribution must be above 0 (it is " + ui::CStr(exponent) + ").";
    const int N = config.NbPoints;
    // Each gap between neighbouring nodes must be positive and have a finite inverse. An exponent
    // that makes two nodes round to one position, or leaves a gap too small to invert, is refused.
    // With exponent 2 and N = 5, the gaps are 0.0625, 0.1875, 0.3125 and 0.4375.
    for (int J = 2; J <= N; ++J) {
        const double gap = powerLawOmega(J, N, exponent) - powerLawOmega(J - 1, N, exponent);
        if (!(gap > 0.0) || !std::isfinite(1.0 / gap))
            return "Power Distribution " + ui::CStr(exponent) + " puts nodes of a section of " +
                   std::to_string(N) + " points on top of one another: choose one nearer to 1.";
    }
    return {};
}

JetSetUp jetSetUp(std::int16_t torchTab, std::int16_t jetKindTab, const ReglagesTorcheRecord& torch,
                  const ConfigSolveurRecord& config, const ConditionsEntreeRecord& streams,
                  const GeometrieTuyereRecord& nozzle, double sprayDistance) {
    JetSetUp s;
    // Torch tab 0 is the flame burner; the arc flag is set only for a plasma gun on jet tab 1.
    s.flame = torchTab == 0;
    s.electricArc = !s.flame && jetKindTab == 1;
    s.DistanceTir = sprayDistance;
    auto& v = s.values;
    // Every value is pushed with its group label, so a group of several values repeats its label
    // once for each entry.
    const auto add = [&v](const char* what, std::initializer_list<double> values) {
        for (double value : values)
            v.push_back({what, value});
    };
    if (s.flame) {
        add("fuel", {double(torch.IndexCarburant)});
        add("fuel flow", {torch.DebitCombustible});
        add("oxidant", {double(torch.IndexComburant)});
        add("oxidant flow", {torch.DebitComburant});
        add("burner", {torch.DiametreBruleur});
        add("atmosphere", {double(torch.IndexAtmosphere)});
    } else {
        add("plasma gas", {double(torch.IndexGazPlasma)});
        add("gas flow", {torch.DebitGazPlasma});
        // The arc's acceptance sets the power and the efficiency from the arc current.
        if (s.electricArc) {
            add("arc current", {torch.IntensiteArc});
        } else {
            add("power", {torch.PuissanceElectrique});
            add("efficiency", {torch.Rendement});
        }
        add("nozzle", {torch.DiametreTuyere});
    }
    // The profile of the nozzle or burner; the radius that splits the exit flow is the acceptance's.
    const GeometrieTuyereRecord& g = nozzle;
    add(s.flame ? "burner" : "nozzle",
        {g.HIN0, g.DecalageXInterne, g.XENDInterne, g.AInterne, g.BInterne, g.CInterne, g.HEX0,
         g.DecalageXExterne, g.XENDExterne, g.AExterne, g.BExterne, g.CExterne, g.XLAST});
    add("surrounding stream",
        {streams.VitesseFlux4, streams.TempFlux4, streams.XOrigineVitesseExt, streams.AVitesseExt,
         streams.BVitesseExt, streams.CVitesseExt, streams.TempFrontiereE});
    const ConfigSolveurRecord& c = config;
    add("solver set-up",
        {double(c.TypeConfiguration), double(c.LoiOmega), double(c.TypeSymetrie), c.PuissanceOmega,
         c.CosAlpha, double(c.NbPoints), c.Tiny, c.Big, double(c.NbStationsMax), double(c.VitesseFigee),
         double(c.ModeleTurbulence), double(c.OptionLongueur), double(c.OptionC1), double(c.NbVariables)});
    // Each acceptance sets these from its own gases: a flame's from its fuel, a plasma gun's from its
    // plasma gas and its surrounding gas, which no gun file keeps and which may cancel the ratio.
    if (!s.flame) add("solver set-up", {c.RapportStoechiometrique, c.EnthalpieReaction});
    return s;
}

std::vector<std::string> jetDifferences(const JetSetUp& computed, const JetSetUp& other) {
    // A different torch kind or a different entry count makes the lists impossible to compare
    // entry by entry, so the only result is kOtherTorch.
    if (computed.flame != other.flame || computed.electricArc != other.electricArc ||
        computed.values.size() != other.values.size())
        return {kOtherTorch};
    std::vector<std::string> differ;
    for (std::size_t k = 0; k < computed.values.size(); ++k) {
        const std::string what = computed.values[k].what;
        // Values are compared exactly, with no tolerance; a label that is already listed is not
        // added again, so each differing group appears once.
        if (computed.values[k].value != other.values[k].value &&
            std::find(differ.begin(), differ.end(), what) == differ.end())
            differ.push_back(what);
    }
    // One spray distance may be reached by different sums (the flame's acceptance takes 35 cm as
    // 35 * 0.01, a batch as 35 / 100, which differ in their last digit): a few parts in a billion
    // are the same distance.
    if (other.DistanceTir > computed.DistanceTir * (1.0 + 1e-9)) differ.push_back(kSprayDistanceBeyond);
    // Only a farther spray distance in `other` is reported; an equal or nearer one adds nothing.
    // For example, computed 0.35 against other 0.36 adds kSprayDistanceBeyond, while 0.35 against
    // 0.34 does not.
    return differ;
}

} // namespace jet
