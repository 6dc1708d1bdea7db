#include "jet/GasTables.h"

#include "ui/Services.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>

// The built-in rows, compiled into the program from data/gas-tables.txt.
extern const std::string_view GasTablesText;

namespace jet {

TablesGazRecord TablesGaz;

namespace {

// One gas of the built-in data, each row on the gas's own temperature axis (0-based here).
struct GasRows {
    std::string name;
    std::vector<double> T, H, Rho, Mu, Lambda, LambdaInt, Sigma;
};

// Reaction enthalpies (J/kg of fuel) that loading a fuel table puts into the solver configuration.
// Hydrogen's is known per kg of the water it forms (13434777 J/kg): 18.015 g of water per 2.016 g
// of hydrogen burnt.
struct FuelEnthalpy {
    std::string_view name;
    double reactionEnthalpy;
};
constexpr FuelEnthalpy kFuelEnthalpies[] = {
    {"H2 100%", 13434777.0 * 18.015 / 2.016},
    {"méthane", 50009300.0},
    {"éthylène", 47144800.0},
    {"acétylène", 48221800.0},
    {"propane", 46333000.0},
    {"tetradécane", 44020400.0},
};

std::optional<double> fuelEnthalpy(std::string_view name) {
    for (const auto& fuel : kFuelEnthalpies)
        if (fuel.name == name) return fuel.reactionEnthalpy;
    return std::nullopt;
}

// The number at the start of a value text, blanks skipped, "." as decimal point; 0 when none.
double parseValue(std::string_view text) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

std::vector<double> parseRow(std::string_view line) {
    std::vector<double> values;
    std::size_t pos = 0;
    while (true) {
        const std::size_t end = line.find(';', pos);
        values.push_back(parseValue(line.substr(pos, end == std::string_view::npos ? end : end - pos)));
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return values;
}

// Blocks of a "# name" line followed by seven rows: temperature, enthalpy, density, viscosity,
// thermal conductivity, integrated mean conductivity, electrical conductivity.
std::vector<GasRows> parseCatalogue(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        pos = end + 1;
    }
    std::vector<GasRows> gases;
    for (std::size_t i = 0; i + 7 < lines.size(); ++i) {
        if (!lines[i].starts_with("# ")) continue;
        GasRows gas;
        gas.name = std::string(lines[i].substr(2));
        std::vector<double>* rows[] = {&gas.T,      &gas.H,         &gas.Rho,  &gas.Mu,
                                       &gas.Lambda, &gas.LambdaInt, &gas.Sigma};
        for (int k = 0; k < 7; ++k)
            *rows[k] = parseRow(lines[i + 1 + k]);
        gases.push_back(std::move(gas));
        i += 7;
    }
    return gases;
}

const std::vector<GasRows>& catalogue() {
    static const std::vector<GasRows> gases = parseCatalogue(GasTablesText);
    return gases;
}

// Names are tested in the order of the built-in data: the first match wins.
const GasRows* findGas(std::string_view name) {
    for (const auto& gas : catalogue())
        if (gas.name == name) return &gas;
    return nullptr;
}

// The row's value at temperature t, linear between the two bracketing points of the gas's own
// axis; an axis point is returned exactly; outside the axis the end interval is extended.
double valueAt(const std::vector<double>& axis, const std::vector<double>& row, double t) {
    const std::size_t n = std::min(axis.size(), row.size());
    if (n == 0) return 0.0;
    if (n == 1) return row[0];
    const auto it = std::lower_bound(axis.begin(), axis.begin() + static_cast<std::ptrdiff_t>(n), t);
    std::size_t hi = static_cast<std::size_t>(it - axis.begin());
    if (hi < n && axis[hi] == t) return row[hi];
    hi = std::clamp<std::size_t>(hi, 1, n - 1);
    const std::size_t lo = hi - 1;
    const double fraction = (t - axis[lo]) / (axis[hi] - axis[lo]);
    return row[lo] + fraction * (row[hi] - row[lo]);
}

} // namespace

bool gasTableExists(std::string_view Gaz) {
    return findGas(Gaz) != nullptr;
}

bool isHighTemperatureTable(std::string_view Gaz) {
    const GasRows* gas = findGas(Gaz);
    return gas && !gas->T.empty() &&
           gas->T.back() >=
               kTableFirstTemperature + (kHighTemperatureTablePoints - 1) * kTableTemperatureStep;
}

void TableGaz(const std::string& Gaz, std::int16_t NbPointsTable, std::vector<double>& TabT,
              std::vector<double>& TabH, std::vector<double>& TabRho, std::vector<double>& TabLambdaInt,
              std::vector<double>& TabLambda, std::vector<double>& TabMu, std::vector<double>& TabSigma,
              double& EnthalpieReaction) {
    const GasRows* gas = findGas(Gaz);
    if (!gas) ui::abandonOperation("Halte");
    if (const auto enthalpy = fuelEnthalpy(Gaz)) EnthalpieReaction = *enthalpy;

    const auto points = static_cast<std::size_t>(std::max<std::int16_t>(NbPointsTable, 0));
    std::vector<double> axis(points + 1, 0.0);
    for (std::size_t j = 1; j <= points; ++j)
        axis[j] = kTableFirstTemperature + static_cast<double>(j - 1) * kTableTemperatureStep;

    const auto resample = [&](const std::vector<double>& row, std::vector<double>& out) {
        out.assign(points + 1, 0.0);
        for (std::size_t j = 1; j <= points; ++j)
            out[j] = valueAt(gas->T, row, axis[j]);
    };
    resample(gas->H, TabH);
    resample(gas->Rho, TabRho);
    resample(gas->Mu, TabMu);
    resample(gas->LambdaInt, TabLambdaInt);
    resample(gas->Lambda, TabLambda);
    resample(gas->Sigma, TabSigma);
    TabT = std::move(axis);
}

void loadGasSlots(TablesGazRecord& tables, double& EnthalpieReaction, const std::string& gas1,
                  const std::string& gas2, const std::string& gas3) {
    for (const std::string* name : {&gas1, &gas2, &gas3})
        if (!gasTableExists(*name)) ui::abandonOperation("Halte");

    const bool allHighTemperature =
        isHighTemperatureTable(gas1) && isHighTemperatureTable(gas2) && isHighTemperatureTable(gas3);
    tables.NbPointsTable = allHighTemperature ? kHighTemperatureTablePoints : kStandardTablePoints;

    auto& t = tables;
    const auto n = t.NbPointsTable;
    TableGaz(gas1, n, t.TabT, t.TabH1, t.TabRho1, t.TabLambdaInt1, t.TabLambda1, t.TabMu1, t.TabSigma1,
             EnthalpieReaction);
    TableGaz(gas2, n, t.TabT, t.TabH2, t.TabRho2, t.TabLambdaInt2, t.TabLambda2, t.TabMu2, t.TabSigma2,
             EnthalpieReaction);
    TableGaz(gas3, n, t.TabT, t.TabH3, t.TabRho3, t.TabLambdaInt3, t.TabLambda3, t.TabMu3, t.TabSigma3,
             EnthalpieReaction);
}

} // namespace jet
