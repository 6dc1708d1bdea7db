/*
 * Tests the setup dialog helpers by their results: each nozzle spin click (stepNozzle) on a fixed
 * fourteen-field geometry, reading typed whole numbers into 16-bit fields, and choosing or opening
 * a turbulence model. The nozzle cases form a table run through a parameterised suite. Each case
 * starts from baseGeometry, applies its own start edits through nozzleValue and clicks once. It
 * then checks every field in kAllFields, the reported order of changed fields and both segment
 * abscissa arrays against the case's expected writes. The number tests install a ScriptedServices
 * so that any message the helpers raise is recorded and can be counted.
 */
#include "setup/DialogSettings.h"

#include "support/ScriptedServices.h"
#include "ui/Services.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {

using setup::NozzleField;
using setup::Spin;
using F = NozzleField;

// Every field of the nozzle geometry that is compared after a click; a field left out here would
// go unchecked, so a stray write to it would pass unseen.
constexpr NozzleField kAllFields[] = {
    F::HIN0, F::DecalageXInterne, F::XENDInterne, F::AInterne, F::BInterne, F::CInterne, F::RayonInjecteur,
    F::HEX0, F::DecalageXExterne, F::XENDExterne, F::AExterne, F::BExterne, F::CExterne, F::XLAST};

using FieldValues = std::vector<std::pair<NozzleField, double>>;

// One click: the field spun and its direction, the start edits, the expected writes in the order
// stepNozzle reports them in step.changed, and whether it asks for a redraw.
struct NozzleCase {
    const char* name;
    NozzleField field;
    Spin direction;
    FieldValues start;   // changes to the base geometry before the click
    FieldValues written; // the fields the click writes, in order, with their new values
    // Expected step.redraw. It is false only in the two cases where the injector lies within one
    // per cent of the inner radius and the chain stops, even when HIN0 itself is written.
    bool redraw;
};

// A flame-like profile with a distinct value in every field.
jet::GeometrieTuyereRecord baseGeometry() {
    // The radii rise HIN0 0.001, RayonInjecteur 0.002, HEX0 0.004, so a one per cent step on any
    // of them stays clear of the next until a case's start edits bring two within one per cent.
    jet::GeometrieTuyereRecord g;
    g.HIN0 = 0.001;
    g.DecalageXInterne = 0.002;
    g.XENDInterne = 0.005;
    g.AInterne = 0.5;
    g.BInterne = -0.5;
    g.CInterne = 0.0;
    g.RayonInjecteur = 0.002;
    // Twice the injector radius, so the one per cent steps 0.00404 up and 0.00396 down stay well
    // above 0.002.
    g.HEX0 = 0.004;
    g.DecalageXExterne = 0.0;
    g.XENDExterne = 0.05;
    g.AExterne = 0.01;
    g.BExterne = 0.0;
    g.CExterne = 0.0;
    g.XLAST = 0.04;
    return g;
}

// Up adds the larger of one per cent of the signed value and a floor; down multiplies by 0.99.
// DecalageXInterne 0.002 up gives 0.003 (1 mm floor), down 0.00198. BInterne −0.5 up gives −0.499,
// because the floor beats −0.005, and down gives −0.495. CExterne 0 reaches the 0.001 floor going
// up and stays 0 going down. XLAST and HEX0 have no floor (0.04 becomes 0.0404). The injector's
// floor is 0.0001 (0.002 becomes 0.0021, 0.02 becomes 0.0202), and HEX0 then moves one per cent
// the same way.
const NozzleCase kNozzleCases[] = {
    {"OffsetUpByAtLeastOneMillimetre",
     F::DecalageXInterne,
     Spin::Up,
     {},
     {{F::DecalageXInterne, 0.003}},
     true},
    {"OffsetDownByOnePerCent", F::DecalageXInterne, Spin::Down, {}, {{F::DecalageXInterne, 0.00198}}, true},
    {"InnerEndUp", F::XENDInterne, Spin::Up, {}, {{F::XENDInterne, 0.006}}, true},
    {"OuterEndDown", F::XENDExterne, Spin::Down, {}, {{F::XENDExterne, 0.0495}}, true},
    {"CoefficientUpByOnePerCent", F::AInterne, Spin::Up, {}, {{F::AInterne, 0.505}}, true},
    {"NegativeCoefficientDownTowardsZero", F::BInterne, Spin::Down, {}, {{F::BInterne, -0.495}}, true},
    {"NegativeCoefficientUpByTheFloor", F::BInterne, Spin::Up, {}, {{F::BInterne, -0.499}}, true},
    {"ZeroCoefficientUpToTheFloor", F::CExterne, Spin::Up, {}, {{F::CExterne, 0.001}}, true},
    {"ZeroCoefficientDownStaysZero", F::CExterne, Spin::Down, {}, {{F::CExterne, 0.0}}, true},
    {"ConvergentEndUpWithoutFloor", F::XLAST, Spin::Up, {}, {{F::XLAST, 0.0404}}, true},
    {"ConvergentEndAtZeroStaysZero", F::XLAST, Spin::Up, {{F::XLAST, 0.0}}, {{F::XLAST, 0.0}}, true},
    {"ExitRadiusUp", F::HEX0, Spin::Up, {}, {{F::HEX0, 0.00404}}, true},
    {"ExitRadiusDown", F::HEX0, Spin::Down, {}, {{F::HEX0, 0.00396}}, true},
    {"ExitRadiusDownStopsAboveTheInjector",
     F::HEX0,
     Spin::Down,
     {{F::HEX0, 0.00203}},
     {{F::HEX0, 0.00202}},
     true},
    {"InjectorUpByAtLeastATenthOfAMillimetreThenExit",
     F::RayonInjecteur,
     Spin::Up,
     {},
     {{F::RayonInjecteur, 0.0021}, {F::HEX0, 0.00404}},
     true},
    {"InjectorUpByOnePerCentThenExit",
     F::RayonInjecteur,
     Spin::Up,
     {{F::RayonInjecteur, 0.02}, {F::HEX0, 0.03}},
     {{F::RayonInjecteur, 0.0202}, {F::HEX0, 0.0303}},
     true},
    {"InjectorDownStopsAtTheInnerRadius",
     F::RayonInjecteur,
     Spin::Down,
     {{F::RayonInjecteur, 0.0010101}},
     {{F::RayonInjecteur, 0.001}, {F::HEX0, 0.00396}},
     true},
    {"InjectorWithinOnePerCentOfTheInnerRadiusDoesNothing",
     F::RayonInjecteur,
     Spin::Down,
     {{F::RayonInjecteur, 0.001005}},
     {},
     false},
    {"InnerRadiusUpCarriesTheChain",
     F::HIN0,
     Spin::Up,
     {},
     {{F::HIN0, 0.00101}, {F::RayonInjecteur, 0.0021}, {F::HEX0, 0.00404}},
     true},
    {"InnerRadiusAtZeroStillRunsTheChain",
     F::HIN0,
     Spin::Up,
     {{F::HIN0, 0.0}},
     {{F::HIN0, 0.0}, {F::RayonInjecteur, 0.0021}, {F::HEX0, 0.00404}},
     true},
    {"InnerRadiusDownCarriesTheChain",
     F::HIN0,
     Spin::Down,
     {},
     {{F::HIN0, 0.00099}, {F::RayonInjecteur, 0.00198}, {F::HEX0, 0.00396}},
     true},
    {"InnerRadiusDownStopsWhenTheInjectorIsWithinOnePerCent",
     F::HIN0,
     Spin::Down,
     {{F::RayonInjecteur, 0.000995}},
     {{F::HIN0, 0.00099}},
     false},
};

// Parameterised over kNozzleCases, one test per click.
class NozzleSteps : public testing::TestWithParam<NozzleCase> {};

} // namespace

TEST_P(NozzleSteps, WriteTheirFieldsAndNothingElse) {
    const NozzleCase& c = GetParam();
    jet::GeometrieTuyereRecord g = baseGeometry();
    for (const auto& [field, value] : c.start)
        setup::nozzleValue(field, g) = value;
    // Taken after the start edits, so fields the click must leave alone are compared with the
    // case's own start, not with the base geometry.
    jet::GeometrieTuyereRecord before = g;
    // Default segments: the check only needs to see which entries the click moves.
    jet::FrontieresSegmentsRecord segments;
    const jet::FrontieresSegmentsRecord segmentsBefore = segments;

    const setup::NozzleStep step = setup::stepNozzle(c.field, c.direction, g, segments);

    EXPECT_EQ(step.redraw, c.redraw);
    std::vector<NozzleField> writtenFields;
    for (const auto& [field, value] : c.written)
        writtenFields.push_back(field);
    // Order counts: step.changed must list the fields in the order the chain writes them, for
    // example HIN0, then the injector, then the exit radius.
    EXPECT_EQ(step.changed, writtenFields);
    for (NozzleField field : kAllFields) {
        std::optional<double> expected;
        // The last write of a field would win, though no case writes one field twice.
        for (const auto& [written, value] : c.written)
            if (written == field) expected = value;
        const double now = setup::nozzleValue(field, g);
        const double was = setup::nozzleValue(field, before);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, since steps such as 0.002 × 0.99
        // are not exact in binary. Untouched fields must be exactly equal.
        if (expected)
            EXPECT_DOUBLE_EQ(now, *expected) << static_cast<int>(field);
        else
            EXPECT_EQ(now, was) << static_cast<int>(field);
    }
    // Segment 2 of each boundary ends with its profile; no other segment moves.
    std::array<double, 5> expectedI = segmentsBefore.AbscisseSegmentI;
    std::array<double, 5> expectedE = segmentsBefore.AbscisseSegmentE;
    // Index 2 of the five-entry arrays; only clicks on the end abscissas may move it, and then to
    // the new end.
    if (c.field == F::XENDInterne) expectedI[2] = g.XENDInterne;
    if (c.field == F::XENDExterne) expectedE[2] = g.XENDExterne;
    EXPECT_EQ(segments.AbscisseSegmentI, expectedI);
    EXPECT_EQ(segments.AbscisseSegmentE, expectedE);
}

// The lambda names each test after its case's name, so every name must be unique and hold only
// letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Clicks, NozzleSteps, testing::ValuesIn(kNozzleCases),
                         [](const testing::TestParamInfo<NozzleCase>& info) { return info.param.name; });

// '150.5' rounds to the even 150 and '151.5' to 152. Text with no leading number gives 0, and '
// 200 points' takes its leading 200. '1E3' reads as 1000, and '-32768.5' rounds to the even
// −32768, so it still fits.
TEST(TypedWholeNumber, RoundsTheLeadingNumberHalvesToEven) {
    const std::pair<const char*, std::int16_t> cases[] = {
        {"150.5", 150},     {"151.5", 152},     {"abc", 0},           {" 200 points", 200},
        {"-32768", -32768}, {"32767.4", 32767}, {"-32768.5", -32768}, {"1E3", 1000},
    };
    // Installed so that any message is recorded; a value that fits must raise none.
    testsupport::ScriptedServices services;
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(setup::typedWholeNumber(text, "Max Iterations"), expected) << text;
    // Rounding and non-numeric text are handled silently, without a message box.
    EXPECT_TRUE(services.messages.empty());
}

// '32767.5' rounds half to even up to 32768, one past the 16-bit maximum, so it is refused like
// '40000', '-32769' and '1E99'.
TEST(TypedWholeNumber, RefusesWhatA16BitFieldCannotHold) {
    for (const char* text : {"32767.5", "40000", "-32769", "1E99"}) {
        // A fresh services object for each text, so each refusal's single message is counted
        // alone.
        testsupport::ScriptedServices services;
        EXPECT_THROW(setup::typedWholeNumber(text, "Points Number per section"), ui::OperationAbandoned)
            << text;
        ASSERT_EQ(services.messages.size(), 1u) << text;
        EXPECT_EQ(services.messages[0].style, ui::vbOKOnly);
    }
    testsupport::ScriptedServices services;
    EXPECT_THROW(setup::typedWholeNumber("40000", "Points Number per section"), ui::OperationAbandoned);
    // The message names the field as the caller passed it, the range and the text typed.
    EXPECT_EQ(services.messages.at(0).prompt,
              "Points Number per section must be between -32768 and 32767 (40000 was typed).");
}

namespace {

// The NbVariables and slot 6 title expected after chooseTurbulenceModel, then after
// openTurbulenceModel on the same config.
struct TurbulenceCase {
    std::int16_t model;
    std::int16_t chosenNbVariables;
    const char* chosenTitle;
    std::int16_t openingNbVariables;
    const char* openingTitle;
};

// Models 1 to 3 take the '- J2 -' title when chosen but a blank one, with other slot counts, when
// opened. Models 4 and 5 keep six slots and the same title both ways.
constexpr TurbulenceCase kTurbulenceCases[] = {
    {1, 7, "- J2 -", 4, " "},
    {2, 7, "- J2 -", 4, " "},
    {3, 5, "- J2 -", 6, " "},
    {4, 6, "DISSIPATION RATE/(DENSITY*ENERGY)", 6, "DISSIPATION RATE/(DENSITY*ENERGY)"},
    {5, 6, "DISSIPATION RATE/DENSITY", 6, "DISSIPATION RATE/DENSITY"},
};

} // namespace

// Opening runs on the config that choosing left, so each case shows that opening overrides what
// choosing wrote.
TEST(TurbulenceModel, ChoosingAndOpeningSetTheSlotsAndTheTitle) {
    for (const TurbulenceCase& c : kTurbulenceCases) {
        jet::ConfigSolveurRecord config;
        // Starting from model 1 shows that choosing writes the code.
        config.ModeleTurbulence = 1;
        setup::chooseTurbulenceModel(c.model, config);
        EXPECT_EQ(config.ModeleTurbulence, c.model);
        EXPECT_EQ(config.NbVariables, c.chosenNbVariables) << c.model;
        EXPECT_EQ(config.TitreVariable[6], c.chosenTitle) << c.model;

        setup::openTurbulenceModel(config);
        EXPECT_EQ(config.NbVariables, c.openingNbVariables) << c.model;
        EXPECT_EQ(config.TitreVariable[6], c.openingTitle) << c.model;

        // Only slot 6 is renamed.
        for (std::size_t slot = 0; slot < config.TitreVariable.size(); ++slot) {
            if (slot == 6) continue;
            // kDefaultSlotTitles holds each slot's title in a fresh config; any slot other than 6
            // touched by either call fails here.
            EXPECT_EQ(config.TitreVariable[slot], jet::kDefaultSlotTitles[slot]) << slot;
        }
    }
}

TEST(TurbulenceModel, OpeningOnAnUnknownModel) {
    // A model code the list cannot show (from a hand-edited gun file) keeps its title above the
    // list's range, gets a blank one below it, and six solved slots.
    const std::pair<std::int16_t, const char*> cases[] = {{7, "- J2 -         OF TURBULENCE"}, {0, " "}};
    for (const auto& [model, title] : cases) {
        jet::ConfigSolveurRecord config;
        config.ModeleTurbulence = model;
        config.NbVariables = 9;
        setup::openTurbulenceModel(config);
        // Opening keeps the unknown code itself.
        EXPECT_EQ(config.ModeleTurbulence, model);
        EXPECT_EQ(config.NbVariables, 6);
        EXPECT_EQ(config.TitreVariable[6], title);
    }
}
