// The torch window's flame burner computed with the program's own gas tables, checked from its
// results cube against what a flow must conserve: the burner's fuel and oxygen enter the march,
// the impulse J + pA never rises in the burner's duct, the stagnation enthalpy (its chemical part
// included) is carried to the spray distance. A duct that chokes stops the march where it chokes.
// Then the pieces of the confined-flow pressure, on small ducts where the answer is known.

#include "jet/MarchDriverFixture.h"
#include "jet/MarchPhysicsTest.h"
#include "jet/StepConvergence.h"
#include "support/JetBalances.h"
#include "support/JetRig.h"
#include "support/ScriptedServices.h"
#include "ui/Pi.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kDuctEnd = 0.05; // m, where the burner's outer wall ends

struct FlameCase {
    const char* name;
    const char* fuel;
    double fuelFlow, oxidantFlow; // NL/mn
    double burner;                // mm
    double chokesAt;              // m, where the duct chokes; 0: it does not
};

// A flame the program sets up by itself through the burner `offset` items from its own.
FlameCase preset(const char* name, const jet::PresetFlame& flame, int offset, double chokesAt) {
    const auto item = [](std::size_t index, const auto& list) { return list[index].data(); };
    return {name,
            item(static_cast<std::size_t>(flame.IndexCarburant), jet::kFuelItems),
            flame.DebitCombustible,
            flame.DebitComburant,
            ui::Val(item(static_cast<std::size_t>(flame.IndexBruleur + offset), jet::kBurnerDiameterItems)),
            chokesAt};
}

// The program's own flames (the start-up's, the torch window's defaults) pass through their
// burners, and choke the next smaller one, so that each burner is the smallest that passes its
// flows; and a wide acetylene burner.
const FlameCase kCases[] = {
    preset("StartUpFlame", jet::kStartUpFlame, 0, 0.0),
    preset("StartUpFlameChokesASmallerBurner", jet::kStartUpFlame, -1, 0.0182),
    preset("DefaultFlame", jet::kDefaultFlame, 0, 0.0),
    preset("DefaultFlameChokesASmallerBurner", jet::kDefaultFlame, -1, 0.0234),
    {"WideAcetyleneBurner", "acétylène", 40.0, 100.0, 7.0, 0.0},
};

class ValidationFlame : public ::testing::TestWithParam<FlameCase>, protected jetrig::JetRig {
  protected:
    // Accepted on the flame tab, in air, with the burner geometry the torch window sets: a duct
    // whose outer wall ends at 5 cm and whose inner wall, on the axis, ends at 5 mm.
    void accept(const FlameCase& c) {
        jetrig::acceptWindow(*this, jetrig::burnerWindow(*this, c.fuel, c.fuelFlow, c.oxidantFlow, c.burner));
    }

    testsupport::ScriptedServices services;
};

} // namespace

TEST_P(ValidationFlame, ConservesWhatTheBurnerFeedsAndStopsWhereTheDuctChokes) {
    const FlameCase& c = GetParam();
    accept(c);
    services.messages.clear();

    const auto issue = v.CalculJet();

    const auto& r = v.results;
    const int last = r.NbStations();
    const double xEnd = r.CubeResultats(jet::kFunctionX, last, 1);
    if (c.chokesAt == 0.0) {
        EXPECT_EQ(issue.CodeArret, 2);
        for (const auto& m : services.messages)
            ADD_FAILURE() << m.prompt;
        EXPECT_NEAR(xEnd, distance, 1e-12);
    } else {
        // The march ends on the last station it computed before the choke, with the results so far
        // and a message that says where, why and what to change. The layer that reaches the speed
        // of sound may be cold fuel: the message does not blame the flame.
        EXPECT_EQ(issue.CodeArret, 1);
        ASSERT_EQ(services.messages.size(), 1u);
        const std::string& m = services.messages.front().prompt;
        const std::string chokeText = "the flow chokes in the burner's duct at x = ";
        const std::size_t at = m.find(chokeText);
        ASSERT_NE(at, std::string::npos) << m;
        EXPECT_NEAR(ui::Val(m.substr(at + chokeText.size())), c.chokesAt * 1000.0, 0.2) << m;
        for (const char* said : {"reaches the speed of sound there", "wider burner or lower flows",
                                 "The jet is kept up to that point."})
            EXPECT_NE(m.find(said), std::string::npos) << m;
        EXPECT_EQ(m.find("flame"), std::string::npos) << m;
        EXPECT_LT(xEnd, c.chokesAt);
        EXPECT_GT(xEnd, 0.5 * c.chokesAt);
    }

    // Across the duct the impulse only falls (wall friction); the march makes none.
    const auto b = jetrig::stationBalances(r, v.EnthalpieFlux4, v.stationPressures);
    const double exitImpulse = b.front().impulse();
    for (std::size_t i = 1; i < b.size() && b[i].x <= kDuctEnd; ++i)
        EXPECT_LE(b[i].impulse() - b[i - 1].impulse(), 0.005 * exitImpulse) << "x = " << b[i].x;
    for (const auto& s : b) {
        if (s.x > kDuctEnd) continue;
        EXPECT_LE(s.impulse(), 1.005 * exitImpulse) << "x = " << s.x;
    }

    if (c.chokesAt != 0.0) return;
    // The burner's stagnation enthalpy, its chemical part and the surroundings' taken off, reaches
    // the spray distance: what the duct's cold wall takes is a small share.
    const double burner = ui::kTwoPiTo14Places * (v.DebitMasseFlux2 * (v.EnthalpieFlux2 - v.EnthalpieFlux4) +
                                                  v.DebitMasseFlux3 * (v.EnthalpieFlux3 - v.EnthalpieFlux4));
    for (const auto& s : b)
        EXPECT_NEAR(s.enthalpyFlow, burner, 0.02 * burner) << "x = " << s.x;
    double peak = 0.0;
    for (int i = 1; i <= last; ++i)
        for (int k = 1; k <= r.NbPointsProfil(); ++k)
            peak = std::max(peak, r.CubeResultats(jet::kFunctionTemperature, i, k));
    EXPECT_GT(peak, 2500.0);
    EXPECT_LT(peak, 3500.0);
}

INSTANTIATE_TEST_SUITE_P(TorchWindowFlames, ValidationFlame, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A burner's duct or a plasma nozzle that chokes as the flow enters it passes nothing: the run is
// abandoned with a message that says so, and keeps the previous results rather than a jet.
TEST(ChokeAtTheInlet, TheMessageSaysNothingPassesAndThePreviousResultsStay) {
    struct Case {
        const char* name;
        int torchTab;
        double diameter; // mm, of the burner or the nozzle
        const char* says;
    };
    const Case cases[] = {
        {"DefaultFlameThrough2mm", 0, 2.0, "the burner's duct cannot pass these flows at all"},
        {"PlasmaGun4mmOn10Points", 1, 4.0, "the nozzle cannot pass this gas flow at all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScriptedServices services;
        jetrig::JetRig rig;
        setup::TorchWindowValues w = jetrig::defaultPlasmaWindow();
        if (c.torchTab == 0) {
            const FlameCase flame = preset("", jet::kDefaultFlame, 0, 0.0);
            w = jetrig::burnerWindow(rig, flame.fuel, flame.fuelFlow, flame.oxidantFlow, c.diameter);
        } else {
            rig.config.NbPoints = 10;
            jetrig::applyPlasmaNozzle(rig, c.diameter);
        }
        jetrig::acceptWindow(rig, w);

        // The acceptance may already have warned that the flow could be supersonic.
        services.messages.clear();
        EXPECT_THROW(rig.v.CalculJet(), ui::OperationAbandoned);
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages.front().style & 0xF0, ui::vbExclamation) << "the box has its icon";
        const std::string& m = services.messages.front().prompt;
        for (const char* said :
             {c.says, "reaches the speed of sound as it enters", "The previous results are kept."})
            EXPECT_NE(m.find(said), std::string::npos) << m;
        for (const char* unsaid : {"x = ", "kept up to that point", "flame"})
            EXPECT_EQ(m.find(unsaid), std::string::npos) << m;
    }
}

// A duct may choke one step after a station that the store rule let go: the march still ends on
// the last station computed before the choke. Hydrogen 10 and oxygen 30 NL/mn through 3 mm do so
// at 41 mm; the same march keeping every station ends on the same station.
TEST(ChokeInTheDuct, EndsOnTheLastStationComputedWhereTheStoreLetItGo) {
    testsupport::ScriptedServices services;
    jetrig::JetRig rig;
    jetrig::acceptWindow(rig, jetrig::burnerWindow(rig, "H2 100%", 10.0, 30.0, 3.0));

    const auto outcome = rig.v.CalculJet();
    ASSERT_EQ(outcome.CodeArret, 1);
    const jet::ChampResultats kept = rig.v.results;

    rig.v.storeEveryStation = true;
    rig.config.NbStationsMax = jet::Vortrun::kMaxMarchSteps;
    rig.v.physicalMemoryBytes = 1e15; // the check sizes for every station the march may take
    const auto everyStation = rig.v.CalculJet();
    ASSERT_EQ(everyStation.CodeArret, 1);
    ASSERT_EQ(everyStation.NbPas, outcome.NbPas);
    const jet::ChampResultats& all = rig.v.results;
    ASSERT_LT(kept.NbStations(), all.NbStations()) << "the store rule let stations go";

    const auto lastStation = [](const jet::ChampResultats& r) {
        std::vector<double> values;
        for (int q = 0; q <= r.NbFonctions(); ++q)
            for (int k = 1; k <= r.NbPointsProfil(); ++k)
                values.push_back(r.CubeResultats(q, r.NbStations(), k));
        return values;
    };
    EXPECT_NEAR(kept.CubeResultats(jet::kFunctionX, kept.NbStations(), 1), 0.0407, 0.0002);
    EXPECT_EQ(lastStation(kept), lastStation(all));
}

namespace {

// A burner's fuel and oxygen at 24.46 normal litres per mole, from each gas's own molar mass.
struct BurnerFuel {
    const char* name;
    double molarMass;     // g/mol
    double oxygenPerFuel; // normal litres of oxygen that burn one of fuel
};
const BurnerFuel kFuels[] = {
    {"H2 100%", 2.016, 0.5},   {"méthane", 16.0, 2.0},       {"éthylène", 28.0, 3.0},
    {"acétylène", 26.04, 2.5}, {"tetradécane", 198.4, 21.5},
};

} // namespace

// The streams entering the march carry the burner's own fuel and oxygen, whichever is in the
// centre, and the caption shows 1 for a stoichiometric mix.
TEST(BurnerStreams, CarryTheBurnersFlowsOfEveryFuelInEitherPlacement) {
    for (const BurnerFuel& f : kFuels)
        for (const jet::Flag central : {jet::kFalse, jet::kTrue}) {
            SCOPED_TRACE(std::string(f.name) + (central ? ", central oxygen" : ""));
            testsupport::ScriptedServices services;
            jetrig::JetRig rig;
            setup::TorchWindowValues w = jetrig::burnerWindow(rig, f.name, 4.0, 4.0 * f.oxygenPerFuel, 8.0);
            w.Flame.Oxycentral = central;
            const auto accepted = jetrig::acceptWindow(rig, w);
            EXPECT_EQ(accepted.captions.Label22, "Stoechiometric ratio of burner flow rates  1.  ()");

            rig.v.DimensionneTableaux();
            rig.v.PresetFrontieres();
            rig.v.GrilleOmega();
            rig.v.InitialiseCalcul();
            const double fuel = f.molarMass * w.Flame.FuDebit / 60000.0 / 24.46; // kg/s
            const double oxygen = 32.0 * w.Flame.OxDebit / 60000.0 / 24.46;      // kg/s
            const double centre = ui::kTwoPiTo14Places * rig.v.DebitMasseFlux2,
                         outside = ui::kTwoPiTo14Places * rig.v.DebitMasseFlux3;
            EXPECT_NEAR(central ? outside : centre, fuel, 0.005 * fuel);
            EXPECT_NEAR(central ? centre : outside, oxygen, 0.005 * oxygen);
        }
}

namespace {

class StartUpFlame : public ::testing::Test, protected jetrig::JetRig {
  protected:
    testsupport::ScriptedServices services;
};

} // namespace

TEST_F(StartUpFlame, DoesNotDependOnTheStep) {
    // The flame burns in the duct from a seed laid over the first stretch of the march and
    // accelerates the whole duct's flow through its pressure; downstream it spreads into the air.
    // Its front reaches the axis some 6 cm out, where the axis temperature climbs by tens of
    // kelvins per millimetre: the front's place is compared there rather than the temperature.
    torchSettings.TorchePlasma = jet::kFalse;
    jetrig::applyDefaultFlameNozzle(*this);
    jetrig::acceptWindow(*this, jetrig::defaultFlameWindow());
    const auto frontOnTheAxis = [this] {
        constexpr double kFront = 600.0; // K
        for (double x = 0.0; x < distance; x += 1e-4)
            if (jetrig::axisValueAt(v.results, jet::kFunctionTemperature, x) > kFront) return x;
        return distance;
    };
    stepconvergence::expectSameJetWithQuarteredSteps(*this, 30000, {0.02, 0.04, 0.1, 0.2});
    const double front = frontOnTheAxis();
    jetrig::scaleStepLimits(v, 4.0);
    ASSERT_EQ(v.CalculJet().CodeArret, 2);
    EXPECT_NEAR(frontOnTheAxis(), front, 0.03 * front);
}

namespace {

using marchphysics::Duct;
using marchphysics::V;

} // namespace

TEST(ConfinedDuct, ASupersonicOrSonicLayerIsChokedAndLeftAsItIs) {
    // rho U^2 = 3.6e5 Pa above gamma p = 1.4e5 Pa: the layer's section falls as the pressure rises;
    // at rho U^2 = gamma p it does not respond at all. Either way no pressure fits it to its duct.
    for (const auto& [U, p0] : {std::pair{600.0, 1e5}, std::pair{std::sqrt(1.4e4), 1e4}}) {
        SCOPED_TRACE(U);
        Duct duct(U, p0);
        auto& s = duct.jet.v;
        s.SectionConduite = duct.section() * 0.99;
        s.ductChoked = false;

        s.PressionConfinee();

        EXPECT_TRUE(s.ductChoked);
        EXPECT_LE(s.DeriveeSection, 1e-12 * duct.section() / p0);
        EXPECT_EQ(s.PressionReference, p0);
        EXPECT_EQ(duct.jet.U(3), U);
        EXPECT_EQ(s.MasseVolNoeuds[3], 1.0);
    }
}

TEST(ConfinedDuct, ASubsonicLayerFitsItsDuctByAPressureChange) {
    // rho U^2 = 2500 Pa, well below gamma p: a 1 % narrower duct takes a lower pressure and faster gas.
    Duct duct(50.0, 1e5);
    auto& s = duct.jet.v;
    s.SectionConduite = duct.section() * 0.99;
    s.ductChoked = false;

    s.PressionConfinee();

    EXPECT_FALSE(s.ductChoked);
    const double dp = s.IncrementPression;
    EXPECT_LT(dp, 0.0);
    EXPECT_DOUBLE_EQ(s.PressionReference, 1e5 + dp);
    EXPECT_DOUBLE_EQ(s.F(V::SlotPression, 3), s.PressionReference);
    EXPECT_DOUBLE_EQ(duct.jet.U(3), 50.0 - dp / 50.0);
    EXPECT_NEAR(s.SectionCouche / s.SectionConduite, 1.0, 1e-9);
}

TEST(ConfinedDuct, ALayerThatCannotSlowDownEnoughToFillItsDuctWidensAsFarAsItCan) {
    // Three times too narrow: at half its speed the layer is only about twice as wide. It takes the
    // rise that halves its speed, keeps its pressure level, and the next stations go on widening it.
    Duct duct(50.0, 1e5);
    auto& s = duct.jet.v;
    const double before = duct.section();
    s.SectionConduite = before * 3.0;
    s.ductChoked = false;

    s.PressionConfinee();

    EXPECT_FALSE(s.ductChoked);
    const double dp = 0.5 * 50.0 * 50.0; // the rise that halves every velocity
    EXPECT_DOUBLE_EQ(s.IncrementPression, dp);
    EXPECT_DOUBLE_EQ(duct.jet.U(3), 25.0);
    EXPECT_DOUBLE_EQ(s.PressionReference, 1e5 + dp);
    EXPECT_NEAR(s.MasseVolNoeuds[3], 1.0 + dp / (1.4 * 1e5), 1e-12);
    EXPECT_GT(s.SectionCouche, 1.5 * before);
    EXPECT_LT(s.SectionCouche, s.SectionConduite);
}

TEST(ConfinedDuct, GasLeavingTheDuctTakesThePressureOfTheSurroundings) {
    marchtest::DriverJet jet(7);
    jet.tables.TabH1 = jet.tables.TabH2 = jet.tables.TabH3 =
        jetrig::tableRow([](double t) { return 1000.0 * t; });
    auto& s = jet.v;
    s.PresetFrontieres();
    s.NumStation = 40;
    s.TypeFrontiereE = s.CodeLibre;
    s.TypeFrontiereI = s.CodeAxeSymetrie;

    // The first station past the burner's wall.
    s.SegmentE = 2;
    s.StationChangementE = 40;
    s.PressionReference = 3.2e5;
    s.ConditionsLimites();
    EXPECT_EQ(s.PressionReference, V::kStartReferencePressure);

    // A free boundary that follows another keeps the layer's pressure (an outer stream's law).
    jet.segments.TypesSegmentsE[2] = s.CodeLibre;
    s.SegmentE = 3;
    s.PressionReference = 1.1e5;
    s.ConditionsLimites();
    EXPECT_EQ(s.PressionReference, 1.1e5);
}
