#include "setup/Acceptance.h"

#include "ui/Services.h"

#include <optional>
#include <string_view>

namespace setup {

// The jet inputs the torch set-up reads and sets.
using jet::checkSolverSizes;
using jet::ConfigSolveurRecord;

namespace {

struct PlasmaGas {
    std::string_view name;
    double masseMolaire;             // g/mol
    bool withoutStoichiometry = false; // also sets RapportStoechiometrique to 0
};

// Plasma gases, tested in this order.
constexpr PlasmaGas kPlasmaGases[] = {
    {"N2 100%", 28.0},
    {"Ar 100%", 40.0},
    {"H2 100%", 2.0},
    {"Ar-H2 3/4 - 1/4", 30.5},
    {"Ar-H2 9/11-2/11", 33.0},
    {"Ar-H2 5/6-1/6", 33.6},
    {"Ar-H2 9/10-1/10", 36.2},
    {"AIR", 28.0, true},
    {"H2-Ar 95%", 38.1},
    {"H2-Ar 90%", 36.2},
    {"H2-Ar 85%", 34.3},
    {"H2-Ar 80%", 32.4},
    {"H2-Ar 75%", 30.5},
    {"N2-Ar 62.5%", 29.5},
    {"N2-H2 25%", 21.5},
    {"N2-H2 35%", 18.9},
    {"Spral22", 14.4},
    {"He 100%", 4.0},
    {"O2-N2-Ar 10%40%50%", 34.4},
    {"N2-O2 5%", 28.2},
    {"N2-O2 10%", 28.4},
    {"N2-O2 15%", 28.6},
    {"RIA", 31.16},
    {"O2 100%", 32.0},
    {"Ar-He 33%", 27.72},
    {"He-Ar 67%", 27.72},
    {"He-Ar-H2 65 30 05%", 16.8},
    {"He-Ar-H2 60 30 10%", 14.42},
    {"H2-Ar 97.5%", 39.05},
    {"steam", 18.0},
    {"steam HT", 18.0},
    {"750421", 32.126},
    {"850312", 22.3727},
};

struct SurroundingGas {
    std::string_view name;
    double oxydant, brule, melange;         // molar masses, g/mol
    std::optional<double> fracOxydantFlux4; // external stream's oxidant fraction, when the gas sets one
    bool withoutStoichiometry = false;      // also sets RapportStoechiometrique to 0
    std::optional<double> combustible;      // also replaces the plasma gas's molar mass
};

// Surrounding gases, tested in this order.
const SurroundingGas kSurroundingGases[] = {
    {"N2 100%", 28.0, 28.0, 28.0, 1.0, false, std::nullopt},
    {"Ar 100%", 40.0, 40.0, 40.0, 1.0, false, std::nullopt},
    {"H2 100%", 2.0, 2.0, 2.0, 1.0, false, std::nullopt},
    {"Ar-H2 3/4 - 1/4", 30.05, 30.05, 30.5, 1.0, false, std::nullopt},
    {"Ar-H2 9/11-2/11", 33.0, 33.0, 33.0, 1.0, false, std::nullopt},
    {"Ar-H2 5/6-1/6", 33.6, 33.6, 33.6, std::nullopt, false, std::nullopt},
    {"Ar-H2 9/10-1/10", 36.2, 36.2, 36.2, 1.0, false, std::nullopt},
    {"AIR", 29.0, 28.0, 28.0, 0.232, false, std::nullopt},
    {"AIR HT", 29.0, 28.0, 28.0, 1.0, false, std::nullopt},
    {"H2-Ar 95%", 38.1, 38.1, 38.1, 1.0, false, std::nullopt},
    {"H2-Ar 90%", 36.2, 36.2, 36.2, 1.0, false, std::nullopt},
    {"H2-Ar 85%", 34.3, 34.3, 34.3, 1.0, false, std::nullopt},
    {"H2-Ar 80%", 32.4, 32.4, 32.4, 1.0, false, std::nullopt},
    {"H2-Ar 75%", 30.5, 30.5, 30.5, 1.0, false, std::nullopt},
    {"N2-Ar 62.5%", 29.5, 29.5, 29.5, 1.0, false, std::nullopt},
    {"Spral22", 14.4, 14.4, 14.4, 1.0, true, std::nullopt},
    {"He 100%", 4.0, 4.0, 4.0, 1.0, false, std::nullopt},
    {"O2 100%", 32.0, 32.0, 32.0, 1.0, false, std::nullopt},
    {"N2-O2 5%", 28.2, 32.0, 32.0, 1.0, true, std::nullopt},
    {"N2-O2 10%", 28.4, 32.0, 32.0, 1.0, false, std::nullopt},
    {"N2-O2 15%", 28.6, 32.0, 32.0, 1.0, false, std::nullopt},
    {"O2-N2-Ar 10%40%50%", 34.4, 32.0, 32.0, 1.0, false, std::nullopt},
    {"RIA", 31.16, 32.0, 32.0, 1.0, false, std::nullopt},
    {"Ar-He 33%", 29.0, 33.6, 30.5, std::nullopt, false, 27.72},
    {"He-Ar 67%", 29.0, 33.6, 30.5, std::nullopt, false, 27.72},
    {"He-Ar-H2 65 30 05%", 29.0, 33.6, 30.5, std::nullopt, false, std::nullopt},
    {"He-Ar-H2 60 30 10%", 29.0, 33.6, 30.5, std::nullopt, false, std::nullopt},
    {"Ar-H2 975%.", 29.0, 33.6, 30.5, std::nullopt, false, std::nullopt},
    {"steam HT", 18.0, 18.0, 18.0, std::nullopt, false, 18.0},
    {"steam", 18.0, 18.0, 18.0, std::nullopt, false, 18.0},
    {"N2-H2 25%", 29.0, 11.0, 11.0, std::nullopt, false, 11.0},
    {"N2H2_65%", 29.0, 9.8, 9.8, std::nullopt, false, 9.8},
};

struct Fuel {
    std::string_view name;
    double masseMolaire;            // g/mol
    double rapportStoechiometrique; // oxidant/fuel mass ratio
};

// Each fuel's own molar mass and the mass of oxygen that burns one unit of it: acetylene takes
// 2.5 O2 (80 g) per 26.04 g, hydrogen 0.5 O2 per 2.016 g.
constexpr Fuel kFuels[] = {
    {"méthane", 16.0, 4.0},
    {"éthylène", 28.0, 3.42},
    {"acétylène", 26.04, 80.0 / 26.04},
    {"tetradécane", 198.4, 0.688 / 0.198},
    {"H2 100%", 2.016, 32.0 / 4.032},
};

template <class Entry, std::size_t N> const Entry* find(const Entry (&table)[N], const std::string& name) {
    for (const Entry& entry : table)
        if (entry.name == name) return &entry;
    return nullptr;
}

// Air around the flame: the burnt gas that fills the surroundings beside their oxygen, and the
// mixture. The fuel and the oxidant keep their own molar masses, which set the burner's mass flows.
void setAirSurroundings(ConfigSolveurRecord& c) {
    c.MasseMolaireBrule = 28.0;
    c.MasseMolaireMelange = 28.0;
}

// The fluid values a plasma gun's jet reads that its gases may not give: a freshly started program's,
// which its gases then replace where they have their own. An earlier flame's fuel or burning plasma
// gas ("H2 100%") leaves its stoichiometric ratio and reaction enthalpy, a burner its inner stream's
// velocity, other surroundings their oxidant fraction: kept, they would make this plasma another jet
// than its own set-up gives.
void setPlasmaFluidsFromDefaults(jet::Vortrun& v) {
    const jet::ConfigSolveurRecord config;
    const jet::ConditionsEntreeRecord streams;
    v.ConfigSolveur.RapportStoechiometrique = config.RapportStoechiometrique;
    v.ConfigSolveur.EnthalpieReaction = config.EnthalpieReaction;
    v.ConditionsEntree.VitesseFlux1 = streams.VitesseFlux1;
    v.ConditionsEntree.FracOxydantFlux4 = streams.FracOxydantFlux4;
}

jet::ExitCaptions acceptPlasma(const TorchWindowValues& values, jet::Vortrun& v) {
    const PlasmaGas* gaz = find(kPlasmaGases, values.Plasma.GazPlasma);
    if (!gaz) ui::abandonOperation("HALTE");
    const SurroundingGas* surrounding = find(kSurroundingGases, values.Plasma.GazSurrounding);
    if (!surrounding) ui::abandonOperation("HALTE");
    jet::checkPlasmaInputs(values.Plasma, v);

    auto& c = v.ConfigSolveur;
    setPlasmaFluidsFromDefaults(v);
    v.DistanceTir = values.Distance / 100.0;
    c.ViscositeCombustible = 2.07e-5;

    c.MasseMolaireCombustible = gaz->masseMolaire;
    if (gaz->withoutStoichiometry) c.RapportStoechiometrique = 0.0;

    c.MasseMolaireOxydant = surrounding->oxydant;
    c.MasseMolaireBrule = surrounding->brule;
    c.MasseMolaireMelange = surrounding->melange;
    if (surrounding->fracOxydantFlux4) v.ConditionsEntree.FracOxydantFlux4 = *surrounding->fracOxydantFlux4;
    if (surrounding->withoutStoichiometry) c.RapportStoechiometrique = 0.0;
    if (surrounding->combustible) c.MasseMolaireCombustible = *surrounding->combustible;

    return jet::SortieTorchePlasma(values.Plasma, v);
}

jet::ExitCaptions acceptFlame(const TorchWindowValues& values, jet::Vortrun& v) {
    const Fuel* carburant = find(kFuels, values.Flame.Carburant);
    if (!carburant) ui::abandonOperation("HALTE");
    jet::checkFlameInputs(values.Flame, v);

    auto& c = v.ConfigSolveur;
    // The plasma gas's viscosity is not the fuel's: a freshly started program's, as the burner's
    // set-up gives none (the march does not read it; gun files keep it).
    c.ViscositeCombustible = jet::ConfigSolveurRecord{}.ViscositeCombustible;
    v.DistanceTir = values.Flame.Fdistance / 100.0;

    c.MasseMolaireCombustible = carburant->masseMolaire;
    c.RapportStoechiometrique = carburant->rapportStoechiometrique;

    const std::string& comburant = values.Flame.Comburant;
    if (comburant == "O2 100%") {
        c.MasseMolaireOxydant = 32.0;
        c.MasseMolaireBrule = 32.0;
        c.MasseMolaireMelange = 32.0;
        v.ConditionsEntree.FracOxydantFlux4 = 1.0;
    } else if (comburant == "RIA") {
        c.MasseMolaireOxydant = 31.16;
        c.MasseMolaireBrule = 32.0;
        c.MasseMolaireMelange = 32.0;
        v.ConditionsEntree.FracOxydantFlux4 = 1.0;
    } else if (comburant == "AIR") {
        c.MasseMolaireOxydant = 29.0;
        setAirSurroundings(c);
    }

    if (values.Atmosphere == "AIR") setAirSurroundings(c);

    return jet::SortieBruleurFlamme(values.Flame, v);
}

} // namespace

AcceptanceResult AcceptationConfig(const TorchWindowValues& values, jet::Vortrun& v) {
    AcceptanceResult result;
    if (values.SSTabFP != 0 && values.SSTabFP != 1) return result;
    // Sizes may come from a hand-edited gun file: refuse them here, before any record changes.
    if (const std::string error = checkSolverSizes(v.ConfigSolveur); !error.empty())
        ui::abandonOperation(error);
    result.captions = values.SSTabFP == 1 ? acceptPlasma(values, v) : acceptFlame(values, v);
    result.status = AcceptanceStatus::Accepted;
    return result;
}

} // namespace setup
