#include "setup/Acceptance.h"

#include "setup/GunFile.h"
#include "support/JetRig.h"
#include "support/SameJet.h"
#include "support/ScriptedServices.h"
#include "support/TemporaryFolder.h"
#include "ui/Pi.h"
#include "ui/Services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using setup::AcceptanceStatus;

class Acceptance : public ::testing::Test, protected jetrig::JetRig {
  protected:
    void SetUp() override {
        nozzle.HEX0 = 0.0035; // 7 mm plasma nozzle
        nozzle.HIN0 = 0.0;
        jet::NozzleExit = {};
    }

    // The torch window as it starts, on tab `tab`.
    static setup::TorchWindowValues defaultWindow(std::int16_t tab) {
        setup::TorchWindowValues w = jetrig::defaultPlasmaWindow();
        w.SSTabFP = tab;
        return w;
    }

    setup::AcceptanceResult accept(const setup::TorchWindowValues& w) {
        return setup::AcceptationConfig(w, v);
    }

    testsupport::ScriptedServices services;
};

TEST_F(Acceptance, DefaultPlasmaGun) {
    const auto result = accept(defaultWindow(1));
    ASSERT_EQ(result.status, AcceptanceStatus::Accepted);
    EXPECT_EQ(distance, 0.1);
    EXPECT_EQ(config.ViscositeCombustible, 2.07e-5);
    EXPECT_EQ(config.MasseMolaireCombustible, 30.5);
    EXPECT_EQ(config.MasseMolaireOxydant, 29.0);
    EXPECT_EQ(config.MasseMolaireBrule, 28.0);
    EXPECT_EQ(config.MasseMolaireMelange, 28.0);
    EXPECT_EQ(streams.FracOxydantFlux4, 0.232);
    EXPECT_EQ(result.captions.Label20,
              "Mean velocity flow rate at 300K is  25.98  (m/s) for a massic flow rate of 0.00125  (kg/s)");
    EXPECT_TRUE(result.captions.Label24.ends_with("      (14628 (kJ/kg) )")) << result.captions.Label24;
    EXPECT_EQ(tables.NbPointsTable, 99);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(Acceptance, DefaultFlame) {
    // The fuel and the oxygen keep their own molar masses in the atmosphere "AIR", which sets only
    // the surroundings' burnt gas and the mixture.
    const auto result = accept(defaultWindow(0));
    ASSERT_EQ(result.status, AcceptanceStatus::Accepted);
    EXPECT_EQ(distance, 0.5);
    EXPECT_EQ(config.MasseMolaireCombustible, 28.0);
    EXPECT_EQ(config.MasseMolaireOxydant, 32.0);
    EXPECT_EQ(config.MasseMolaireBrule, 28.0);
    EXPECT_EQ(config.MasseMolaireMelange, 28.0);
    EXPECT_EQ(config.RapportStoechiometrique, 3.42);
    EXPECT_EQ(config.EnthalpieReaction, 47144800.0);
    EXPECT_EQ(nozzle.HEX0, 0.002);
    // 10 NL/mn of ethylene and 30 of oxygen, a stoichiometric mix: ratio 3.42 x (28 x 10) / (32 x 30).
    EXPECT_EQ(result.captions.Label22, "Stoechiometric ratio of burner flow rates  1.  ()");
    EXPECT_NEAR(jet::NozzleExit.RapportStoechioDebits, 3.42 * 280.0 / 960.0, 1e-12);
    // Both gases at 300 K through the 4 mm exit, at the densities the march gives them.
    const double volume =
        jet::NozzleExit.DebitMasseFlux2 * ui::kTwoPiTo14Places / v.tableMixtureDensity(300.0, 1.0, 0.0) +
        jet::NozzleExit.DebitMasseFlux3 * ui::kTwoPiTo14Places / v.tableMixtureDensity(300.0, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(streams.VitesseFlux2, volume / (ui::kPiTo14Places * 0.002 * 0.002));
    EXPECT_EQ(result.captions.Label20, "Mean velocity flow rate at 300K is  " +
                                           ui::Format(streams.VitesseFlux2, "##0.##") + "  (m/s)");
    EXPECT_EQ(result.captions.Label23 + result.captions.Label24 + result.captions.Label25, "");
    // Stream 2 (fuel) carries the reaction enthalpy; stream 3 (oxygen) starts at its 300 K value.
    EXPECT_GT(jet::NozzleExit.EnthalpieFlux2, 47144800.0);
    EXPECT_LT(jet::NozzleExit.EnthalpieFlux3, 1.0e4);
    EXPECT_EQ(streams.TempFlux2, 300.0);
}

TEST_F(Acceptance, FuelsSetMolarMassAndStoichiometricRatio) {
    struct Case {
        const char* fuel;
        double masseMolaire, rapport;
    };
    const Case cases[] = {
        {"méthane", 16.0, 4.0},
        {"éthylène", 28.0, 3.42},
        {"acétylène", 26.04, 80.0 / 26.04}, // 2.5 O2 per C2H2
        {"H2 100%", 2.016, 32.0 / 4.032},   // 0.5 O2 per H2
        {"tetradécane", 198.4, 0.688 / 0.198},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuel);
        auto w = defaultWindow(0);
        w.Flame.Carburant = c.fuel;
        for (const char* atmosphere : {"N2 100%", "AIR"}) {
            w.Atmosphere = atmosphere;
            ASSERT_EQ(accept(w).status, AcceptanceStatus::Accepted);
            EXPECT_EQ(config.MasseMolaireCombustible, c.masseMolaire);
            EXPECT_EQ(config.RapportStoechiometrique, c.rapport);
            EXPECT_EQ(config.MasseMolaireOxydant, 32.0);
            EXPECT_EQ(streams.FracOxydantFlux4, 0.232); // the burner's own surroundings
        }
    }
}

TEST_F(Acceptance, EveryListedGasIsAccepted) {
    // The names that the torch window's lists offer must all be known to the acceptance and to
    // the gas tables.
    for (std::string_view gas : jet::kPlasmaGasItems) {
        SCOPED_TRACE(std::string(gas));
        auto w = defaultWindow(1);
        w.Plasma.GazPlasma = std::string(gas);
        EXPECT_EQ(accept(w).status, AcceptanceStatus::Accepted);
        EXPECT_TRUE(std::isfinite(streams.TempFlux2) && std::isfinite(streams.VitesseFlux2));
        EXPECT_TRUE(std::isfinite(jet::NozzleExit.EnthalpieFlux2) && std::isfinite(nozzle.RayonInjecteur));
    }
    for (std::string_view gas : jet::kSurroundingGasItems) {
        SCOPED_TRACE(std::string(gas));
        auto w = defaultWindow(1);
        w.Plasma.GazSurrounding = std::string(gas);
        EXPECT_EQ(accept(w).status, AcceptanceStatus::Accepted);
        EXPECT_TRUE(std::isfinite(streams.TempFlux2) && std::isfinite(streams.VitesseFlux2));
        EXPECT_TRUE(std::isfinite(jet::NozzleExit.EnthalpieFlux2) && std::isfinite(nozzle.RayonInjecteur));
    }
    for (std::string_view fuel : jet::kFuelItems) {
        SCOPED_TRACE(std::string(fuel));
        auto w = defaultWindow(0);
        w.Flame.Carburant = std::string(fuel);
        EXPECT_EQ(accept(w).status, AcceptanceStatus::Accepted);
        EXPECT_TRUE(std::isfinite(streams.TempFlux2) && std::isfinite(streams.VitesseFlux2));
        EXPECT_TRUE(std::isfinite(jet::NozzleExit.EnthalpieFlux2) && std::isfinite(nozzle.RayonInjecteur));
    }
    for (const auto& m : services.messages)
        EXPECT_TRUE(m.prompt.starts_with("WARNING !")) << m.prompt;
}

TEST_F(Acceptance, SurroundingGasRows) {
    struct Case {
        const char* gas;
        double oxydant, brule, melange, fracOxydantFlux4, combustible;
    };
    // The plasma gas is "H2-Ar 75%" (30.5). A gas without an oxidant fraction of its own takes a
    // freshly started program's (0.232), not the 0.5 an earlier acceptance left.
    const Case cases[] = {
        {"AIR", 29.0, 28.0, 28.0, 0.232, 30.5},        {"AIR HT", 29.0, 28.0, 28.0, 1.0, 30.5},
        {"Ar 100%", 40.0, 40.0, 40.0, 1.0, 30.5},      {"N2-Ar 62.5%", 29.5, 29.5, 29.5, 1.0, 30.5},
        {"He-Ar 67%", 29.0, 33.6, 30.5, 0.232, 27.72}, {"He-Ar-H2 60 30 10%", 29.0, 33.6, 30.5, 0.232, 30.5},
        {"steam", 18.0, 18.0, 18.0, 0.232, 18.0},      {"steam HT", 18.0, 18.0, 18.0, 0.232, 18.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gas);
        streams.FracOxydantFlux4 = 0.5;
        auto w = defaultWindow(1);
        w.Plasma.GazSurrounding = c.gas;
        ASSERT_EQ(accept(w).status, AcceptanceStatus::Accepted);
        EXPECT_EQ(config.MasseMolaireOxydant, c.oxydant);
        EXPECT_EQ(config.MasseMolaireBrule, c.brule);
        EXPECT_EQ(config.MasseMolaireMelange, c.melange);
        EXPECT_EQ(streams.FracOxydantFlux4, c.fracOxydantFlux4);
        EXPECT_EQ(config.MasseMolaireCombustible, c.combustible);
    }
}

// The plasma gas "AIR" and the surroundings "Spral22" and "N2-O2 5%" set the stoichiometric ratio to
// 0; other gases leave a freshly started program's, whatever ratio an earlier flame left.
TEST_F(Acceptance, SomeGasesSetTheStoichiometricRatioToZero) {
    const double freshRatio = config.RapportStoechiometrique; // the fixture's program is fresh
    struct Case {
        const char* plasma;
        const char* surrounding;
        double ratio;
    };
    const Case cases[] = {
        {"AIR", "AIR", 0.0},
        {"H2-Ar 75%", "Spral22", 0.0},
        {"H2-Ar 75%", "N2-O2 5%", 0.0},
        {"N2 100%", "AIR", freshRatio},
        {"H2-Ar 75%", "N2-O2 10%", freshRatio},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plasma) + " in " + c.surrounding);
        config.RapportStoechiometrique = 3.42; // an ethylene flame's
        auto w = defaultWindow(1);
        w.Plasma.GazPlasma = c.plasma;
        w.Plasma.GazSurrounding = c.surrounding;
        ASSERT_EQ(accept(w).status, AcceptanceStatus::Accepted);
        EXPECT_EQ(config.RapportStoechiometrique, c.ratio);
    }
}

TEST_F(Acceptance, UnknownNamesShowHalteAndChangeNothing) {
    struct Case {
        std::int16_t tab;
        const char* plasma;
        const char* surrounding;
        const char* fuel;
        const char* message;
    };
    const Case cases[] = {
        {1, "H2-Ar 70%", "AIR", "éthylène", "HALTE"},
        {1, "H2-Ar 75%", "", "éthylène", "HALTE"},
        {0, "H2-Ar 75%", "AIR", "propane", "HALTE"},
        {0, "H2-Ar 75%", "AIR", "ethylene", "HALTE"},
        // Known to the acceptance, missing from the gas tables.
        {1, "H2-Ar 75%", "N2H2_65%", "éthylène", "Halte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plasma) + " / " + c.surrounding + " / " + c.fuel);
        services.messages.clear();
        distance = 7.0;
        config.MasseMolaireCombustible = 1.0;
        auto w = defaultWindow(c.tab);
        w.Plasma.GazPlasma = c.plasma;
        w.Plasma.GazSurrounding = c.surrounding;
        w.Flame.Carburant = c.fuel;
        EXPECT_THROW(accept(w), ui::OperationAbandoned);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, c.message);
        EXPECT_EQ(services.messages[0].style, ui::vbOKOnly);
        EXPECT_EQ(services.endProgramCalls, 0);
        EXPECT_EQ(distance, 7.0);
        EXPECT_EQ(config.MasseMolaireCombustible, 1.0);
        EXPECT_EQ(tables.NbPointsTable, 0);
    }
}

TEST_F(Acceptance, ZeroFlowIsRefusedBeforeAnyRecordChanges) {
    auto w = defaultWindow(1);
    w.Plasma.Debit = 0.0;
    distance = 7.0;
    EXPECT_THROW(accept(w), ui::OperationAbandoned);
    EXPECT_EQ(distance, 7.0);
    EXPECT_EQ(config.ViscositeCombustible, 4e-6);

    auto f = defaultWindow(0);
    f.Flame.OxDebit = 0.0;
    EXPECT_THROW(accept(f), ui::OperationAbandoned);
    EXPECT_EQ(distance, 7.0);
    EXPECT_EQ(nozzle.HEX0, 0.0035);
}

TEST_F(Acceptance, GridSizesTheMarchCannotUseAreRefused) {
    config.NbPoints = 3;
    distance = 7.0;
    EXPECT_THROW(accept(defaultWindow(1)), ui::OperationAbandoned);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].prompt.find("Points Number per section"), std::string::npos);
    EXPECT_EQ(distance, 7.0);
    EXPECT_EQ(tables.NbPointsTable, 0);
}

TEST_F(Acceptance, TooFewSolvedVariablesForTheTurbulenceModelAreRefused) {
    config.ModeleTurbulence = 5;
    config.NbVariables = 3; // a gun file of a mixing-length jet, turned to k-epsilon
    distance = 7.0;
    EXPECT_THROW(accept(defaultWindow(1)), ui::OperationAbandoned);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "Number of solved variables must be between 6 and 24 with the K-Epsilon MODEL (it is 3).");
    EXPECT_EQ(distance, 7.0);
    EXPECT_EQ(tables.NbPointsTable, 0);
}

TEST_F(Acceptance, OtherTorchTabComputesNothing) {
    distance = 7.0;
    const auto result = accept(defaultWindow(2));
    EXPECT_EQ(result.status, AcceptanceStatus::NoComputing);
    EXPECT_EQ(distance, 7.0);
    EXPECT_EQ(tables.NbPointsTable, 0);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(Acceptance, AcceptingTwiceGivesTheSameRecords) {
    accept(defaultWindow(1));
    const jet::ConditionsEntreeRecord first = streams;
    const double radius = nozzle.RayonInjecteur;
    const double cp = config.CpMelange;
    accept(defaultWindow(1));
    EXPECT_EQ(streams.TempFlux2, first.TempFlux2);
    EXPECT_EQ(streams.VitesseFlux2, first.VitesseFlux2);
    EXPECT_EQ(nozzle.RayonInjecteur, radius);
    EXPECT_EQ(config.CpMelange, cp);
}

// ---- A jet is its own set-up's, whatever was computed before it ---------------------------------

struct SessionJet {
    std::vector<std::string> solverLines; // of the gun file saved after it
    jet::ChampResultats results;
    jet::ConfigSolveurRecord config;     // as the jet left them
    jet::ConditionsEntreeRecord streams;
};

// A jet computed as the torch window computes it: a click on the tab sets the tab's nozzle, the
// acceptance the exit, then the march.
void computeInWindow(jetrig::JetRig& rig, const setup::TorchWindowValues& w) {
    if (w.SSTabFP == 0)
        jetrig::applyFlameNozzle(rig, w.Flame.Bruleur);
    else
        jetrig::applyPlasmaNozzle(rig, 7.0);
    ASSERT_EQ(jetrig::acceptWindow(rig, w).status, AcceptanceStatus::Accepted);
    ASSERT_EQ(rig.v.CalculJet().CodeArret, 2);
}

// The gun file Save As writes after the rig's jet, its solver lines (the jet's inputs, up to the
// spray distance).
std::vector<std::string> savedSolverLines(const jetrig::JetRig& rig, std::int16_t tab) {
    const auto torch = jet::ReglagesTorche;
    const auto config = jet::ConfigSolveur;
    const auto streams = jet::ConditionsEntree;
    const auto nozzle = jet::GeometrieTuyere;
    const double distance = jet::DistanceTir;
    jet::ReglagesTorche = rig.torchSettings;
    jet::ConfigSolveur = rig.config;
    jet::ConditionsEntree = rig.streams;
    jet::GeometrieTuyere = rig.nozzle;
    jet::DistanceTir = rig.distance;
    const TemporaryFolder folder;
    setup::CheminConfigEcriture = folder.file("Jet.G05");
    EXPECT_EQ(setup::Enregistrer_Vrai(tab), "");
    jet::ReglagesTorche = torch;
    jet::ConfigSolveur = config;
    jet::ConditionsEntree = streams;
    jet::GeometrieTuyere = nozzle;
    jet::DistanceTir = distance;
    return testsupport::gunFileSolverLines(setup::CheminConfigEcriture);
}

// Jet `w` in a program started afresh (a solver of its own, after the window's defaults), once the
// jets `before` have been computed there. Fewer nodes per section keep the marches short.
SessionJet computeAfter(const std::vector<setup::TorchWindowValues>& before,
                        const setup::TorchWindowValues& w) {
    jet::NozzleExit = {};
    jetrig::JetRig rig;
    jetrig::applyPlasmaNozzle(rig, 7.0);
    rig.config.NbPoints = 41;
    for (const auto& earlier : before)
        computeInWindow(rig, earlier);
    computeInWindow(rig, w);
    return {savedSolverLines(rig, w.SSTabFP), rig.v.results, rig.config, rig.streams};
}

// A jet depends on its own set-up only: what an earlier jet's acceptance set (a flame's stoichiometric
// ratio, reaction enthalpy and velocity, a hydrogen plasma's reaction enthalpy, other surroundings'
// oxidant fraction, a plasma gas's viscosity) is not left in it. Where its own gases give none of
// these, it holds a freshly started program's, as that program holds them before any acceptance.
TEST(JetAfterAnother, IsTheJetOfAFreshProgramBitForBit) {
    testsupport::ScriptedServices services;
    const jetrig::JetRig program; // freshly started, nothing accepted yet
    const setup::TorchWindowValues plasma = jetrig::defaultPlasmaWindow();
    const setup::TorchWindowValues flame = jetrig::defaultFlameWindow();
    setup::TorchWindowValues arc = plasma;
    arc.Plasma.SSTabType = 1;
    setup::TorchWindowValues argon = plasma;
    argon.Plasma.GazPlasma = "Ar 100%";
    setup::TorchWindowValues hydrogenPlasma = plasma;
    hydrogenPlasma.Plasma.GazPlasma = "H2 100%";
    setup::TorchWindowValues hydrogenFlame = flame;
    hydrogenFlame.Flame.Carburant = "H2 100%";
    hydrogenFlame.Flame.FuDebit = 20.0;
    hydrogenFlame.Flame.OxDebit = 10.0;
    setup::TorchWindowValues steamSurroundings = plasma;
    steamSurroundings.Plasma.GazSurrounding = "steam";
    setup::TorchWindowValues nitrogenSurroundings = plasma;
    nitrogenSurroundings.Plasma.GazSurrounding = "N2 100%";

    struct Row {
        const char* sequence;
        std::vector<setup::TorchWindowValues> before;
        setup::TorchWindowValues jet;
    };
    const Row rows[] = {
        {"the default plasma after the start-up flame", {flame}, plasma},
        {"the default plasma after a hydrogen flame", {hydrogenFlame}, plasma},
        {"the electric arc after the start-up flame", {flame}, arc},
        {"an argon plasma after a hydrogen plasma", {hydrogenPlasma}, argon},
        {"a plasma in steam after one in nitrogen", {nitrogenSurroundings}, steamSurroundings},
        {"the start-up flame after the default plasma", {plasma}, flame},
        {"the default plasma after a plasma and a flame", {hydrogenPlasma, flame}, plasma},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sequence);
        const SessionJet fresh = computeAfter({}, row.jet);
        const SessionJet after = computeAfter(row.before, row.jet);
        EXPECT_EQ(after.solverLines, fresh.solverLines);

        ASSERT_EQ(after.results.NbStations(), fresh.results.NbStations());
        ASSERT_EQ(after.results.NbPointsProfil(), fresh.results.NbPointsProfil());
        const testsupport::ResultsDifference d = testsupport::resultsDifference(after.results, fresh.results);
        EXPECT_EQ(d.values, 0) << "largest relative difference of ENTHALPY " << d.enthalpy;

        // None of these plasmas' gases has a ratio, an enthalpy, an inner stream or (but "AIR", whose
        // fraction is a fresh program's too) an oxidant fraction of its own; a burner has no fuel
        // viscosity of its own.
        if (row.jet.SSTabFP == 1) {
            EXPECT_EQ(after.config.RapportStoechiometrique, program.config.RapportStoechiometrique);
            EXPECT_EQ(after.config.EnthalpieReaction, program.config.EnthalpieReaction);
            EXPECT_EQ(after.streams.VitesseFlux1, program.streams.VitesseFlux1);
            EXPECT_EQ(after.streams.FracOxydantFlux4, program.streams.FracOxydantFlux4);
        } else {
            EXPECT_EQ(after.config.ViscositeCombustible, program.config.ViscositeCombustible);
        }
    }
}

} // namespace
