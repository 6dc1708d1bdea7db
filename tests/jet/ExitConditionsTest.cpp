#include "jet/ExitConditions.h"

#include "support/JetRig.h"
#include "support/ScriptedServices.h"
#include "ui/Pi.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Hydrogen burns some 120 MJ/kg: 13434777 J per kg of the water it forms, 18.015 g of it per
// 2.016 g of hydrogen.
constexpr double kHydrogenReactionEnthalpy = 13434777.0 * 18.015 / 2.016;

// A solver bound to records of its own, with the solver's defaults and a 7 mm plasma nozzle.
class ExitConditions : public ::testing::Test, protected jetrig::JetRig {
  protected:
    void SetUp() override {
        nozzle.HEX0 = 0.0035;
        nozzle.HIN0 = 0.0;
        // Molar masses as the acceptance sets them for "H2-Ar 75%" in "AIR".
        config.MasseMolaireCombustible = 30.5;
        config.MasseMolaireOxydant = 29.0;
        config.MasseMolaireBrule = 28.0;
        config.MasseMolaireMelange = 28.0;
        jet::NozzleExit = {};
    }

    static jet::PlasmaGunControls defaultPlasma() { return jetrig::defaultPlasmaWindow().Plasma; }

    static jet::FlameBurnerControls methaneBurner(jet::Flag central) {
        jet::FlameBurnerControls e;
        e.Bruleur = 10.0;
        e.Fdistance = 50.0;
        e.Oxycentral = central;
        e.Carburant = "méthane";
        e.Comburant = "O2 100%";
        e.FuDebit = 10.0;
        e.OxDebit = 30.0;
        return e;
    }

    void useMethaneMolarMasses() {
        config.MasseMolaireCombustible = 16.0;
        config.MasseMolaireOxydant = 32.0;
        config.MasseMolaireBrule = 32.0;
        config.MasseMolaireMelange = 32.0;
        config.RapportStoechiometrique = 4.0;
    }

    // L(X -> Y, x) on the loaded tables.
    double lookUp(const std::vector<double>& xa, const std::vector<double>& ya, double x,
                  double* slope = nullptr) {
        double y = 0.0, dy = 0.0;
        jet::Vortrun::splint(xa, ya, tables.NbPointsTable, x, y, dy);
        if (slope) *slope = dy;
        return y;
    }

    int messagesWith(const std::string& text) const {
        int count = 0;
        for (const auto& m : services.messages)
            count += m.prompt == text;
        return count;
    }

    testsupport::ScriptedServices services;
};

TEST_F(ExitConditions, DefaultPlasmaGunBalanceAndCaptions) {
    const jet::ExitCaptions l = jet::SortieTorchePlasma(defaultPlasma(), v);
    const auto& s = jet::NozzleExit;

    const double m = (s.DebitMasseFlux2 + s.DebitMasseFlux3) * ui::kTwoPiTo14Places;
    EXPECT_NEAR(m, 0.00124693, 5e-9);
    EXPECT_EQ(l.Label20,
              "Mean velocity flow rate at 300K is  25.98  (m/s) for a massic flow rate of 0.00125  (kg/s)");
    EXPECT_TRUE(
        l.Label22.starts_with("Mean velocity flow at nozzle exit (without kinetic energy correction) is  "));
    EXPECT_TRUE(l.Label23.starts_with("Maximum velocity flow is  "));
    EXPECT_TRUE(l.Label24.starts_with(
        "Enthalpic temperature flow at nozzle exit (without kinetic energy correction) is "));
    EXPECT_TRUE(l.Label24.ends_with(" (K)      (14628 (kJ/kg) )")) << l.Label24;
    EXPECT_TRUE(l.Label25.starts_with("Temperature on the nozzle exit axis is ")) << l.Label25;
    EXPECT_TRUE(l.Label25.ends_with("(K)"));

    EXPECT_EQ(torchSettings.PuissanceElectrique, 32000.0);
    EXPECT_DOUBLE_EQ(torchSettings.Rendement, 0.57);
    EXPECT_EQ(v.IntensiteRadian1, 0.0);
    EXPECT_EQ(v.IntensiteRadian2, 0.0);
    EXPECT_EQ(v.IntensiteRadian3, 0.0);
    EXPECT_EQ(config.ChimieInerte, jet::kTrue);
    EXPECT_EQ(v.TempMinimale, 300.0);
    EXPECT_EQ(streams.FracCombustibleFlux2, 1.0);
    EXPECT_EQ(streams.FracCombustibleFlux3, 1.0);
    EXPECT_EQ(streams.FracOxydantFlux1 + streams.FracCombustibleFlux1, 0.0);
    EXPECT_DOUBLE_EQ(streams.VitesseFlux3, 0.001 / (ui::kPiTo14Places * 0.0035 * 0.0035));
    // The stream-1 enthalpy 0 lies below air's first node: the floor makes it 300 K.
    EXPECT_EQ(streams.TempFlux1, 300.0);
    EXPECT_TRUE(std::isfinite(streams.VitesseFlux2) && streams.VitesseFlux2 > streams.VitesseFlux3);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ExitConditions, HotCoreWhenTheEnthalpicTemperatureStaysBelowTheAxisMinimum) {
    // 14.6 MJ/kg puts the whole flow near 10500 K, below 12000 K: only a core is heated.
    jet::SortieTorchePlasma(defaultPlasma(), v);
    const auto& s = jet::NozzleExit;
    const double m = 30.5 * 0.001 / 24.46; // kg/s: 1 NL/s of a 30.5 g/mol gas
    const double hot = s.DebitMasseFlux2 * ui::kTwoPiTo14Places;
    const double cold = s.DebitMasseFlux3 * ui::kTwoPiTo14Places;

    // The core is at the axis minimum and carries the whole thermal power, 0.57 x 32000 W.
    EXPECT_NEAR(lookUp(tables.TabHFlux2, tables.TabT, s.EnthalpieTempMinAxe), 12000.0, 1e-6);
    EXPECT_NEAR(hot * s.EnthalpieTempMinAxe, 18240.0, 1e-6);
    EXPECT_GT(cold, 0.0);
    EXPECT_NEAR(hot + cold, m, 1e-15);
    // The cold gas is fed evenly across the exit: the core takes its share of the area.
    EXPECT_NEAR(std::pow(nozzle.RayonInjecteur / nozzle.HEX0, 2), hot / m, 1e-12);
    // The specific heat of the table interval around 12000 K.
    ASSERT_EQ(tables.TabT[59], 11900.0);
    EXPECT_DOUBLE_EQ(config.CpMelange, (tables.TabHFlux2[60] - tables.TabHFlux2[59]) / 200.0);
}

TEST_F(ExitConditions, HotCoreLeavesWithTheMassFluxOfTheColdGasAndThePowerItTook) {
    const jet::ExitCaptions l = jet::SortieTorchePlasma(defaultPlasma(), v);
    const auto& s = jet::NozzleExit;
    const double u300 = 0.001 / (ui::kPiTo14Places * 0.0035 * 0.0035);
    const double velocity = streams.VitesseFlux2;

    // Mass: the core's mass flux is that of the cold gas fed through the same area.
    const double rho300 = lookUp(tables.TabT, tables.TabRhoFlux2, 300.0);
    EXPECT_NEAR(s.RhoFlux2 * velocity, rho300 * u300, 1e-9 * rho300 * u300);
    // Energy: the power per unit core mass is its static enthalpy plus its kinetic energy.
    const double hStatic = lookUp(tables.TabT, tables.TabHFlux2, streams.TempFlux2);
    EXPECT_NEAR(hStatic + velocity * velocity / 2.0, s.EnthalpieTempMinAxe, 1e-9 * s.EnthalpieTempMinAxe);
    // The stagnation enthalpy adds the reaction enthalpy in force and the 300 K kinetic energy.
    EXPECT_NEAR(s.EnthalpieFlux2, hStatic + 4e7 + u300 * u300 / 2.0, 1e-9 * s.EnthalpieFlux2);
    // Stream 3 leaves at 300 K and at the layer's pressure, 1.1 atm; stream 1 as the tables give it.
    EXPECT_DOUBLE_EQ(s.RhoFlux3, tables.TabRhoFlux3[1] * 111457.5 / 101325.0);
    EXPECT_DOUBLE_EQ(s.RhoFlux1, lookUp(tables.TabHFlux1, tables.TabRhoFlux1, 0.0));

    // The Mach number is taken from the velocity before the kinetic correction, the one shown.
    const double first = s.NombreMach * std::sqrt(8314.0 * 12000.0 / 30.5);
    EXPECT_EQ(l.Label22, "Mean velocity flow at nozzle exit (without kinetic energy correction) is  " +
                             ui::Format(first, "###00") + " (m/s)");
    EXPECT_EQ(l.Label23, "Maximum velocity flow is  " + ui::Format(velocity, "##0.##") + "  (m/s)");
    EXPECT_EQ(l.Label25,
              "Temperature on the nozzle exit axis is " + ui::Format(streams.TempFlux2, "###00") + "(K)");
}

TEST_F(ExitConditions, WholeFlowHeatedWhenTheEnthalpicTemperatureIsAboveTheAxisMinimum) {
    auto e = defaultPlasma();
    e.TMAX = 5000.0;
    jet::NozzleExit.EnthalpieTempMinAxe = -1.0;
    jet::SortieTorchePlasma(e, v);
    const auto& s = jet::NozzleExit;
    const double m = 30.5 * 0.001 / 24.46;
    const double hP = 18240.0 / m; // J/kg

    EXPECT_EQ(nozzle.RayonInjecteur, nozzle.HEX0);
    EXPECT_EQ(s.DebitMasseFlux3, 0.0);
    EXPECT_NEAR(s.DebitMasseFlux2 * ui::kTwoPiTo14Places, m, 1e-15);
    EXPECT_EQ(s.EnthalpieTempMinAxe, -1.0);
    // The whole flow takes the power: static enthalpy plus kinetic energy.
    const double velocity = streams.VitesseFlux2;
    EXPECT_NEAR(lookUp(tables.TabT, tables.TabHFlux2, streams.TempFlux2) + velocity * velocity / 2.0, hP,
                1e-9 * hP);
    // The specific heat of the table interval where the power per unit mass falls.
    int k = 1;
    while (tables.TabHFlux2[k + 1] <= hP)
        ++k;
    EXPECT_DOUBLE_EQ(config.CpMelange, (tables.TabHFlux2[k + 1] - tables.TabHFlux2[k]) / 200.0);
}

TEST_F(ExitConditions, EnthalpicTemperatureEqualToTheAxisMinimumTakesTheHotCore) {
    jet::SortieTorchePlasma(defaultPlasma(), v);
    const double hP = 0.57 * 32000.0 / (30.5 * 0.001 / 24.46);
    auto e = defaultPlasma();
    e.TMAX = lookUp(tables.TabHFlux2, tables.TabT, hP);
    jet::NozzleExit.EnthalpieTempMinAxe = -1.0;
    jet::SortieTorchePlasma(e, v);
    EXPECT_NE(jet::NozzleExit.EnthalpieTempMinAxe, -1.0);
}

TEST_F(ExitConditions, ElectricArcTakesItsPowerFromTheCurrent) {
    auto e = defaultPlasma();
    e.SSTabType = 1;
    const jet::ExitCaptions l = jet::SortieTorchePlasma(e, v);
    EXPECT_NEAR(v.IntensiteRadian2, 47.7464829275686, 1e-12);
    EXPECT_EQ(v.IntensiteRadian1, 0.0);
    EXPECT_EQ(v.IntensiteRadian3, 0.0);
    EXPECT_NEAR(torchSettings.PuissanceElectrique, 600.0, 1e-9);
    EXPECT_EQ(torchSettings.Rendement, 1.0);
    EXPECT_EQ(jet::NozzleExit.DistanceElectrode, 0.05);
    EXPECT_FALSE(l.Label20.empty());
    EXPECT_EQ(l.Label22 + l.Label23 + l.Label24 + l.Label25, "");

    // A standard jet afterwards keeps the electrode distance and clears the arc terms.
    jet::SortieTorchePlasma(defaultPlasma(), v);
    EXPECT_EQ(jet::NozzleExit.DistanceElectrode, 0.05);
    EXPECT_EQ(v.IntensiteRadian2, 0.0);
}

TEST_F(ExitConditions, ReactionEnthalpyInForceGoesToTheJetGasStreams) {
    auto e = defaultPlasma();
    e.GazPlasma = "H2 100%";
    config.MasseMolaireCombustible = 2.0;
    jet::SortieTorchePlasma(e, v);
    const auto& s = jet::NozzleExit;
    EXPECT_EQ(config.EnthalpieReaction, kHydrogenReactionEnthalpy);
    const double u300 = 0.001 / (ui::kPiTo14Places * 0.0035 * 0.0035);
    const double kinetic = u300 * u300 / 2.0;
    EXPECT_DOUBLE_EQ(s.EnthalpieFlux1, kinetic);
    EXPECT_DOUBLE_EQ(s.EnthalpieFlux3, tables.TabH1[1] + kHydrogenReactionEnthalpy + kinetic);
}

TEST_F(ExitConditions, SupersonicExitWarnsOnceAndGoesOn) {
    auto e = defaultPlasma();
    e.Debit = 90.0;
    nozzle.HEX0 = 0.0005;
    const jet::ExitCaptions l = jet::SortieTorchePlasma(e, v);
    EXPECT_GT(jet::NozzleExit.NombreMach, 1.0);
    ASSERT_EQ(messagesWith("WARNING !  Flow stream could be supersonic : computations may be not available!"),
              1);
    EXPECT_EQ(services.messages.back().style, ui::vbExclamation);
    EXPECT_FALSE(l.Label25.empty());
}

TEST_F(ExitConditions, HighTemperaturePlasmaGasInStandardSurroundingsSharesTheStandardAxis) {
    // The first load of a 149-point table followed by 99-point slots.
    auto e = defaultPlasma();
    e.GazPlasma = "steam HT";
    config.MasseMolaireCombustible = 18.0;
    jet::SortieTorchePlasma(e, v);
    EXPECT_EQ(tables.NbPointsTable, 99);
    EXPECT_EQ(tables.TabT.back(), 19900.0);
    EXPECT_EQ(tables.TabHFlux2.size(), 100u);
    EXPECT_TRUE(std::isfinite(streams.TempFlux2));
    EXPECT_TRUE(std::isfinite(streams.VitesseFlux2));

    e.GazSurrounding = "AIR HT";
    jet::SortieTorchePlasma(e, v);
    EXPECT_EQ(tables.NbPointsTable, 149);
    EXPECT_EQ(tables.TabSigmaFlux3.size(), 150u);
}

TEST_F(ExitConditions, PlasmaInputsWithoutFlowAreaOrPowerAreRefusedWithNothingChanged) {
    struct Case {
        const char* what;
        double gasFlow, power, hex0;
        const char* gas;
        const char* message;
    };
    const Case cases[] = {
        {"no flow", 0.0, 32000.0, 0.0035, "H2-Ar 75%", "The plasma gas flow is zero"},
        {"no area", 60.0, 32000.0, 0.0, "H2-Ar 75%", "The nozzle exit area is zero"},
        {"no power", 60.0, 0.0, 0.0035, "H2-Ar 75%", "The thermal power is zero"},
        {"unknown gas", 60.0, 32000.0, 0.0035, "H2-Ar 70%", "Halte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        auto e = defaultPlasma();
        e.Debit = c.gasFlow;
        e.Power = c.power;
        e.GazPlasma = c.gas;
        nozzle.HEX0 = c.hex0;
        const jet::ConditionsEntreeRecord before = streams;
        const double reactionEnthalpy = config.EnthalpieReaction;
        EXPECT_THROW(jet::SortieTorchePlasma(e, v), ui::OperationAbandoned);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_TRUE(services.messages[0].prompt.starts_with(c.message)) << services.messages[0].prompt;
        EXPECT_EQ(services.endProgramCalls, 0);
        EXPECT_EQ(tables.NbPointsTable, 0);
        EXPECT_EQ(streams.VitesseFlux2, before.VitesseFlux2);
        EXPECT_EQ(streams.FracCombustibleFlux3, before.FracCombustibleFlux3);
        EXPECT_EQ(config.EnthalpieReaction, reactionEnthalpy);
        EXPECT_EQ(torchSettings.PuissanceElectrique, 32000.0);
    }
}

TEST_F(ExitConditions, MethaneBurnerFuelInTheCentre) {
    useMethaneMolarMasses();
    const jet::ExitCaptions l = jet::SortieBruleurFlamme(methaneBurner(jet::kFalse), v);
    const auto& s = jet::NozzleExit;
    const double mf = 16.0 * (10.0 / 60000.0) / 24.46;
    const double mo = 32.0 * (30.0 / 60000.0) / 24.46;
    // Both gases at 300 K through the exit, at the densities the march gives them.
    const double volumeFuel = mf / v.tableMixtureDensity(300.0, 1.0, 0.0);
    const double volumeOxygen = mo / v.tableMixtureDensity(300.0, 0.0, 1.0);
    const double velocity = (volumeFuel + volumeOxygen) / (ui::kPiTo14Places * 0.005 * 0.005);

    EXPECT_EQ(nozzle.HEX0, 0.005);
    EXPECT_EQ(distance, 0.5);
    EXPECT_EQ(config.ChimieInerte, jet::kFalse);
    EXPECT_EQ(streams.FracCombustibleFlux2, 1.0);
    EXPECT_EQ(streams.FracOxydantFlux3, 1.0);
    EXPECT_EQ(streams.FracOxydantFlux4, 0.232);
    EXPECT_DOUBLE_EQ(streams.VitesseFlux2, velocity);
    EXPECT_EQ(streams.VitesseFlux1, streams.VitesseFlux2);
    EXPECT_EQ(streams.VitesseFlux3, streams.VitesseFlux2);
    EXPECT_DOUBLE_EQ(s.DebitMasseFlux2, mf / ui::kTwoPiTo14Places);
    EXPECT_DOUBLE_EQ(s.DebitMasseFlux3, mo / ui::kTwoPiTo14Places);
    EXPECT_EQ(config.EnthalpieReaction, 50009300.0);
    // Methane's burnt-gas rows start at 0 J/kg at 300 K.
    EXPECT_DOUBLE_EQ(s.EnthalpieFlux2, velocity * velocity / 2.0 + 50009300.0);
    EXPECT_DOUBLE_EQ(s.EnthalpieFlux1, velocity * velocity / 2.0);
    EXPECT_DOUBLE_EQ(s.EnthalpieFlux3, tables.TabH2[1] + velocity * velocity / 2.0);
    // Densities are read at the stagnation enthalpies, with no pressure factor.
    EXPECT_EQ(s.RhoFlux1, lookUp(tables.TabHFlux1, tables.TabRhoFlux1, s.EnthalpieFlux1));
    EXPECT_EQ(s.RhoFlux2, lookUp(tables.TabHFlux2, tables.TabRhoFlux2, s.EnthalpieFlux2));
    EXPECT_EQ(s.RhoFlux3, lookUp(tables.TabHFlux3, tables.TabRhoFlux3, s.EnthalpieFlux3));
    EXPECT_EQ(streams.TempFlux2, 300.0);
    EXPECT_DOUBLE_EQ(config.CpMelange, (tables.TabHFlux2[2] - tables.TabHFlux2[1]) / 200.0);
    EXPECT_NEAR(s.RapportStoechioDebits, 4.0 * mf / mo, 1e-12);
    EXPECT_EQ(l.Label20, "Mean velocity flow rate at 300K is  " + ui::Format(velocity, "##0.##") + "  (m/s)");
    EXPECT_EQ(l.Label22, "Stoechiometric ratio of burner flow rates  0.67  ()");
    EXPECT_EQ(l.Label23 + l.Label24 + l.Label25, "");
}

TEST_F(ExitConditions, MethaneBurnerWithCentralOxygen) {
    useMethaneMolarMasses();
    const jet::ExitCaptions l = jet::SortieBruleurFlamme(methaneBurner(jet::kTrue), v);
    const auto& s = jet::NozzleExit;
    const double mf = 16.0 * (10.0 / 60000.0) / 24.46;
    const double mo = 32.0 * (30.0 / 60000.0) / 24.46;
    const double velocity = streams.VitesseFlux3;

    EXPECT_EQ(s.OxygeneCentral, jet::kTrue);
    EXPECT_EQ(streams.FracOxydantFlux2, 1.0);
    EXPECT_EQ(streams.FracCombustibleFlux3, 1.0);
    EXPECT_DOUBLE_EQ(s.DebitMasseFlux2, mo / ui::kTwoPiTo14Places);
    EXPECT_DOUBLE_EQ(s.DebitMasseFlux3, mf / ui::kTwoPiTo14Places);
    EXPECT_DOUBLE_EQ(s.EnthalpieFlux3, velocity * velocity / 2.0 + 50009300.0);
    // Oxygen's own 300 K enthalpy is the centre stream's start.
    EXPECT_DOUBLE_EQ(s.EnthalpieFlux2, tables.TabH2[1] + velocity * velocity / 2.0);
    EXPECT_EQ(streams.TempFlux2, 300.0);
    // Still the fuel over its oxygen: the oxygen's place does not turn the ratio over.
    EXPECT_NEAR(s.RapportStoechioDebits, 4.0 * mf / mo, 1e-12);
    EXPECT_EQ(l.Label22, "Stoechiometric ratio of burner flow rates  0.67  ()");
}

TEST_F(ExitConditions, BurnerStreamsShareTheExitInTheRatioOfTheirVolumes) {
    // One velocity for both: each stream's share of the exit area is its share of the volume flow.
    useMethaneMolarMasses();
    for (const jet::Flag central : {jet::kFalse, jet::kTrue}) {
        SCOPED_TRACE(central);
        jet::SortieBruleurFlamme(methaneBurner(central), v);
        const auto& s = jet::NozzleExit;
        const double fuel = 1.0 / v.tableMixtureDensity(300.0, 1.0, 0.0);   // m3/kg
        const double oxygen = 1.0 / v.tableMixtureDensity(300.0, 0.0, 1.0); // m3/kg
        const double centre = s.DebitMasseFlux2 * (central ? oxygen : fuel);
        const double outside = s.DebitMasseFlux3 * (central ? fuel : oxygen);
        EXPECT_NEAR(std::pow(nozzle.RayonInjecteur / nozzle.HEX0, 2), centre / (centre + outside), 1e-12);
    }
}

TEST_F(ExitConditions, FlameAfterPlasmaClearsTheConductivityTables) {
    jet::SortieTorchePlasma(defaultPlasma(), v);
    ASSERT_GT(tables.TabSigmaFlux2[99], 0.0);
    useMethaneMolarMasses();
    jet::SortieBruleurFlamme(methaneBurner(jet::kFalse), v);
    for (const auto* row : {&tables.TabSigmaFlux1, &tables.TabSigmaFlux2, &tables.TabSigmaFlux3}) {
        ASSERT_EQ(row->size(), 100u);
        for (double value : *row)
            EXPECT_EQ(value, 0.0);
    }
    EXPECT_EQ(v.IntensiteRadian2, 0.0);
}

TEST_F(ExitConditions, OxygenRowsLineUpWithTheBurntGasAxis) {
    useMethaneMolarMasses();
    jet::SortieBruleurFlamme(methaneBurner(jet::kTrue), v);
    // Index J is one temperature for every slot: 1300 K lies between oxygen's 1200 and 1400 K.
    EXPECT_EQ(tables.TabT[6], 1300.0);
    EXPECT_DOUBLE_EQ(tables.TabH2[6], (9.24E+05 + 1.15E+06) / 2.0);
    EXPECT_EQ(tables.TabHFlux2, tables.TabH2);
}

TEST_F(ExitConditions, BurnerInputsWithoutFlowOrAreaAreRefused) {
    struct Case {
        const char* what;
        double fuel, oxidant, burnerMm;
        const char* fuelName;
        const char* message;
    };
    const Case cases[] = {
        {"no fuel flow", 0.0, 30.0, 10.0, "méthane", "A burner gas flow is zero"},
        {"no oxidant flow", 10.0, 0.0, 10.0, "méthane", "A burner gas flow is zero"},
        {"no diameter", 10.0, 30.0, 0.0, "méthane", "The burner exit area is zero"},
        {"fuel without products", 10.0, 30.0, 10.0, "propane", "Halte"},
    };
    useMethaneMolarMasses();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        auto e = methaneBurner(jet::kFalse);
        e.FuDebit = c.fuel;
        e.OxDebit = c.oxidant;
        e.Bruleur = c.burnerMm;
        e.Carburant = c.fuelName;
        EXPECT_THROW(jet::SortieBruleurFlamme(e, v), ui::OperationAbandoned);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_TRUE(services.messages[0].prompt.starts_with(c.message)) << services.messages[0].prompt;
        EXPECT_EQ(services.endProgramCalls, 0);
        EXPECT_EQ(nozzle.HEX0, 0.0035);
        EXPECT_EQ(tables.NbPointsTable, 0);
    }
}

} // namespace
