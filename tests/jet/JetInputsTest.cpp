/*
 * Checks the default values of the jet solver's input records and of the selection lists those
 * records index, then runs checkSolverSizes over a table of sizes. The records covered are the
 * torch settings, the solver configuration, the inlet streams, the nozzle geometry and the
 * boundary segments. Each default record is built by its default constructor and compared field by
 * field. The list tests pin chosen entries, so an index default keeps selecting the same item. The
 * parameterised suite sets six fields of a default ConfigSolveurRecord from each SizeCase and
 * expects either an empty message or one containing the refused setting's text.
 */
#include "jet/JetInputs.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

using namespace jet;

// Each index default is checked through the list it indexes, so reordering a list or moving an
// index shows up as a wrong item rather than a wrong number.
TEST(JetInputs, TorchSettingsStartWithTheStartUpAndWindowDefaults) {
    const ReglagesTorcheRecord r;
    EXPECT_EQ(kPlasmaGasItems[r.IndexGazPlasma], "H2-Ar 75%");
    EXPECT_EQ(kFuelItems[r.IndexCarburant], "éthylène");
    EXPECT_EQ(kOxidantItems[r.IndexComburant], "O2 100%");
    EXPECT_EQ(kSurroundingGasItems[r.IndexGazEnvironnant], "AIR");
    EXPECT_EQ(kAtmosphereItems[r.IndexAtmosphere], "AIR");
    EXPECT_EQ(kNozzleDiameterItems[r.IndexTuyere], "7.5");
    EXPECT_EQ(r.DiametreTuyere, 7.0);
    EXPECT_EQ(kBurnerDiameterItems[r.IndexBruleur], "4");
    EXPECT_EQ(r.DiametreBruleur, 4.0);
    EXPECT_EQ(r.DebitGazPlasma, 60.0);
    EXPECT_EQ(r.DebitCombustible, 0.0);
    EXPECT_EQ(r.DebitComburant, 0.0);
    EXPECT_EQ(r.DistanceTirPlasma, 0.0);
    EXPECT_EQ(r.IntensiteArc, 300.0);
    EXPECT_EQ(r.PuissanceElectrique, 32000.0);
    EXPECT_EQ(r.Rendement, 0.57);
    EXPECT_EQ(r.TorchePlasma, -1);
}

// Pins every numeric default of the solver configuration, then two text fields at the end.
TEST(JetInputs, SolverConfigurationDefaults) {
    const ConfigSolveurRecord c;
    EXPECT_EQ(c.TypeConfiguration, 1);
    EXPECT_EQ(c.LoiOmega, 1);
    EXPECT_EQ(c.PuissanceOmega, 2.0);
    EXPECT_EQ(c.TypeSymetrie, 2);
    EXPECT_EQ(c.CosAlpha, 1.0);
    EXPECT_EQ(c.NbPoints, 200);
    EXPECT_EQ(c.Tiny, 1e-30);
    EXPECT_EQ(c.Big, 1e30);
    EXPECT_EQ(c.NbStationsMax, 1200);
    EXPECT_EQ(c.ChimieInerte, -1);
    EXPECT_EQ(c.VitesseFigee, 0);
    // The four heat capacities share one default, so a single loop over copies of the fields
    // checks them all.
    for (double cp : {c.CpCombustible, c.CpOxydant, c.CpMelange, c.CpBrule})
        EXPECT_EQ(cp, 1100.0);
    EXPECT_EQ(c.MasseMolaireCombustible, 16.0);
    EXPECT_EQ(c.MasseMolaireOxydant, 32.0);
    EXPECT_EQ(c.MasseMolaireMelange, 29.0);
    EXPECT_EQ(c.MasseMolaireBrule, 28.0);
    for (double mu : {c.ViscositeCombustible, c.ViscositeOxydant, c.ViscositeMelange, c.ViscositeBrule})
        EXPECT_EQ(mu, 4e-6);
    EXPECT_EQ(c.RapportStoechiometrique, 4.0);
    EXPECT_EQ(c.EnthalpieReaction, 4e7);
    EXPECT_EQ(c.ModeleTurbulence, 5);
    EXPECT_EQ(c.OptionLongueur, 4);
    EXPECT_EQ(c.OptionC1, 1);
    EXPECT_EQ(c.NbVariables, 6);
    // The title is compared as a whole string, inner spacing included, so any change in padding
    // fails the check.
    EXPECT_EQ(c.TitreVariable[6], "- J2 -         OF TURBULENCE");
    // The four reserved texts concatenate to the empty string only if each one is empty.
    EXPECT_EQ(c.TexteReserve1 + c.TexteReserve2 + c.TexteReserve3 + c.TexteReserve4, "");
}

// The segment abscissas are checked against the geometry record, so the two defaults must change
// together.
TEST(JetInputs, StreamNozzleSegmentAndDistanceDefaults) {
    const ConditionsEntreeRecord s;
    // std::array gathers the four per-stream fields so that one comparison reports all the streams
    // at once; the extra parentheses keep the braces' commas from splitting the macro's arguments.
    EXPECT_EQ((std::array{s.VitesseFlux1, s.VitesseFlux2, s.VitesseFlux3, s.VitesseFlux4}),
              (std::array{1500.0, 100.0, 10.0, 0.0}));
    EXPECT_EQ((std::array{s.TempFlux1, s.TempFlux2, s.TempFlux3, s.TempFlux4}),
              (std::array{15000.0, 1000.0, 10.0, 300.0}));
    EXPECT_EQ((std::array{s.FracCombustibleFlux1, s.FracCombustibleFlux2, s.FracCombustibleFlux3,
                          s.FracCombustibleFlux4}),
              (std::array{0.0, 1.0, 0.0, 0.0}));
    EXPECT_EQ((std::array{s.FracOxydantFlux1, s.FracOxydantFlux2, s.FracOxydantFlux3, s.FracOxydantFlux4}),
              (std::array{0.0, 0.0, 0.0, 0.232}));
    EXPECT_EQ(s.TempFrontiereE, 300.0);
    EXPECT_EQ((std::array{s.XOrigineVitesseExt, s.AVitesseExt, s.BVitesseExt, s.CVitesseExt}),
              (std::array{0.0, 0.0, 0.0, 0.0}));

    const GeometrieTuyereRecord g;
    EXPECT_EQ((std::array{g.HIN0, g.DecalageXInterne, g.XENDInterne, g.AInterne, g.BInterne, g.CInterne}),
              (std::array{0.02, 0.0, 0.5, 0.0, 0.0, 0.0}));
    EXPECT_EQ((std::array{g.HEX0, g.DecalageXExterne, g.XENDExterne, g.AExterne, g.BExterne, g.CExterne}),
              (std::array{0.05, 0.0, 1.0, 0.01, 0.0, 0.0}));
    EXPECT_EQ(g.XLAST, 1.0);
    EXPECT_EQ(g.RayonInjecteur, 0.03);

    // Element 2 of each boundary ends with its profile.
    const FrontieresSegmentsRecord f;
    EXPECT_EQ(f.AbscisseSegmentE[2], g.XENDExterne);
    EXPECT_EQ(f.AbscisseSegmentI[2], g.XENDInterne);
    // Elements past 2 start at 2.0 m on both sides, the same value as the DistanceTir default;
    // element 3 is checked on the external side and element 4 on the inner one.
    EXPECT_EQ(f.AbscisseSegmentE[3], 2.0);
    EXPECT_EQ(f.AbscisseSegmentI[4], 2.0);
    // From element 2 on, both boundaries have type 2, but the external side uses entrainment mode
    // 2 and the inner side mode 1.
    EXPECT_EQ(f.TypesSegmentsE, (std::array<std::int16_t, 5>{0, 1, 2, 2, 2}));
    EXPECT_EQ(f.TypesSegmentsI, (std::array<std::int16_t, 5>{0, 1, 2, 2, 2}));
    EXPECT_EQ(f.ModeEntrainementE, (std::array<std::int16_t, 5>{0, 0, 2, 2, 2}));
    EXPECT_EQ(f.ModeEntrainementI, (std::array<std::int16_t, 5>{0, 0, 1, 1, 1}));
    // A value-initialised std::array<double, 5>{} is all zeros, so every given external rate
    // defaults to 0.
    EXPECT_EQ(f.DebitDonneE, (std::array<double, 5>{}));

    EXPECT_EQ(DistanceTir, 2.0);
}

// Spot checks at chosen positions, including first and last entries, catch insertions or removals
// inside a list.
TEST(JetInputs, ListsHoldTheTorchWindowItems) {
    EXPECT_EQ(kPlasmaGasItems.front(), "Ar 100%");
    EXPECT_EQ(kPlasmaGasItems.back(), "850312");
    EXPECT_EQ(kSurroundingGasItems[13], "AIR HT");
    EXPECT_EQ(kNozzleDiameterItems[1], "7");
    EXPECT_EQ(kBurnerDiameterItems[10], "12");
    EXPECT_EQ(kBurnerDiameterItems.back(), "30");
    EXPECT_EQ(kFuelItems[3], "acétylène");
    EXPECT_EQ(kFuelItems[4], "tetradécane");
    EXPECT_EQ(kAtmosphereItems[2], "O2 100%");
}

// Each optional field defaults to the configuration's own default (type 1, model 5, exponent 2.0),
// so a row changes only what it names.
struct SizeCase {
    int points;
    int maxStations;
    int variables;
    const char* refusedSetting; // nullptr when accepted
    int configurationType = 1;
    int turbulenceModel = 5;
    double omegaExponent = 2.0;
};

// Empty fixture; GetParam supplies the case.
class SolverSizes : public testing::TestWithParam<SizeCase> {};

TEST_P(SolverSizes, AreCheckedAgainstWhatTheMarchCanUse) {
    const SizeCase& c = GetParam();
    ConfigSolveurRecord config;
    // Every value in the table fits in std::int16_t, so the casts keep it exactly; 32767 is the
    // top of that range.
    config.NbPoints = static_cast<std::int16_t>(c.points);
    config.NbStationsMax = static_cast<std::int16_t>(c.maxStations);
    config.NbVariables = static_cast<std::int16_t>(c.variables);
    config.TypeConfiguration = static_cast<std::int16_t>(c.configurationType);
    config.ModeleTurbulence = static_cast<std::int16_t>(c.turbulenceModel);
    config.PuissanceOmega = c.omegaExponent;
    // An empty string means every setting was accepted.
    const std::string message = checkSolverSizes(config);
    if (c.refusedSetting == nullptr) {
        EXPECT_EQ(message, "");
    } else {
        // Only a substring is required, so one case can match on the setting's name and another on
        // its stated range; the full message is printed on failure.
        EXPECT_NE(message.find(c.refusedSetting), std::string::npos) << message;
    }
}

// Points 5 and 2000 pass while 4, 3, 2001 and -200 fail; stations 2 and 32767 pass while 1, 0 and
// -1 fail; variables 0 and 25 fail; configurations 0 to 8 are accepted. The minimum variable count
// follows the model: 4 for models 1 and 2, 5 for model 3, 6 for models 4 and 5. Exponents 0, -1,
// NaN and 1e-15 are refused, and 138 is refused at 200 points but accepted at 5.
INSTANTIATE_TEST_SUITE_P(
    JetInputs, SolverSizes,
    testing::Values(
        SizeCase{200, 1200, 6, nullptr}, SizeCase{5, 2, 4, nullptr, 1, 2}, SizeCase{2000, 5000, 24, nullptr},
        SizeCase{4, 1200, 6, "Points Number per section"}, SizeCase{3, 1200, 6, "between 5 and 2000"},
        SizeCase{2001, 1200, 6, "Points Number per section"},
        SizeCase{-200, 1200, 6, "Points Number per section"}, SizeCase{200, 1, 6, "Max Iterations"},
        SizeCase{200, 0, 6, "Max Iterations"}, SizeCase{200, 32767, 6, nullptr},
        SizeCase{200, -1, 6, "between 2 and 32767"}, SizeCase{200, 1200, 0, "solved variables"},
        SizeCase{200, 1200, 25, "solved variables"}, SizeCase{200, 1200, 6, nullptr, 8},
        SizeCase{200, 1200, 6, "Flow configuration", 9}, SizeCase{200, 1200, 6, "between 0 and 8", -1},
        // Each turbulence model needs its own slots solved.
        SizeCase{200, 1200, 3, "between 4 and 24 with the LAMINAR (it is 3)", 1, 1},
        SizeCase{200, 1200, 4, nullptr, 1, 1},
        SizeCase{200, 1200, 3, "between 4 and 24 with the MIXING LENGTH", 1, 2},
        SizeCase{200, 1200, 4, nullptr, 1, 2},
        SizeCase{200, 1200, 4, "between 5 and 24 with the PRANDTL (ENERGY) MODEL", 1, 3},
        SizeCase{200, 1200, 5, nullptr, 1, 3},
        SizeCase{200, 1200, 5, "between 6 and 24 with the K-Omega MODEL", 1, 4},
        SizeCase{200, 1200, 3, "between 6 and 24 with the K-Epsilon MODEL (it is 3)", 1, 5},
        SizeCase{200, 1200, 5, "Number of solved variables", 1, 5},
        // The grid law must give every node a place of its own.
        SizeCase{200, 1200, 6, "Power Distribution must be above 0 (it is 0).", 1, 5, 0.0},
        SizeCase{200, 1200, 6, "Power Distribution must be above 0 (it is -1).", 1, 5, -1.0},
        SizeCase{200, 1200, 6, "Power Distribution must be above 0", 1, 5, std::nan("")},
        SizeCase{200, 1200, 6, nullptr, 1, 5, 0.5}, SizeCase{200, 1200, 6, nullptr, 1, 5, 100.0},
        SizeCase{200, 1200, 6,
                 "Power Distribution 138 puts nodes of a section of 200 points on top of one another", 1, 5,
                 138.0},
        SizeCase{5, 1200, 6, nullptr, 1, 5, 138.0},
        SizeCase{200, 1200, 6, "Power Distribution 1E-15 puts nodes", 1, 5, 1e-15}),
    [](const testing::TestParamInfo<SizeCase>& info) {
        // Built from the sizes, so that a case keeps its name wherever it stands in the list.
        const SizeCase& c = info.param;
        // Negative sizes become Minus plus the magnitude, since a test name may hold only letters,
        // digits and underscores.
        const auto number = [](int n) { return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n); };
        // The exponent in thousandths, or its kind where it is no ordinary number.
        const auto power = [&number](double p) -> std::string {
            // NaN has no integer to round to, so it gets a word of its own.
            if (std::isnan(p)) return "NaN";
            // Exponents below one thousandth would round to 0 and take the zero case's name, so
            // they are named Tiny instead; 0 itself stays Power0.
            if (p != 0.0 && std::abs(p) < 1e-3) return "Tiny";
            // For example, 0.5 gives 500, 138 gives 138000, and -1 gives Minus1000.
            return number(static_cast<int>(std::lround(p * 1000.0)));
        };
        // Every field goes into the name, so each case needs a distinct combination of fields to
        // get a distinct name.
        return "Points" + number(c.points) + "Stations" + number(c.maxStations) + "Variables" +
               number(c.variables) + "Configuration" + number(c.configurationType) + "Model" +
               number(c.turbulenceModel) + "Power" + power(c.omegaExponent) +
               (c.refusedSetting ? "Refused" : "Accepted");
    });
