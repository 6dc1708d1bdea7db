#include "particles/ModelSwitches.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using particles::BoxState;
using particles::ModelBox;
using particles::ModelSwitches;
using particles::OptionsTirRecord;

constexpr ModelBox kBoxes[] = {ModelBox::NuLeePfender,   ModelBox::NuQuendrilA,    ModelBox::dragClassical,
                               ModelBox::dragLeePfender, ModelBox::Thermophoresis, ModelBox::Bassets,
                               ModelBox::Noncontinuity};

// The checked boxes, in the order of kBoxes, as one letter each: easy to read in a table.
std::string ticks(const ModelSwitches& s) {
    std::string t;
    for (ModelBox box : kBoxes)
        t += s.checked(box) ? 'x' : '.';
    return t;
}

// The five switches in the order OptionCd, OptionNusselt, OptionBassets, OptionThermophoresis,
// OptionNoncontinuity.
std::string switches(const OptionsTirRecord& o) {
    std::string t;
    for (bool on :
         {o.OptionCd, o.OptionNusselt, o.OptionBassets, o.OptionThermophoresis, o.OptionNoncontinuity})
        t += on ? 'T' : 'F';
    return t;
}

class ModelSwitchesTest : public testing::Test {
  protected:
    void SetUp() override { particles::discardModelSwitches(); }
    void TearDown() override { particles::discardModelSwitches(); }
};

} // namespace

TEST_F(ModelSwitchesTest, AFlightWithoutTheWindowUsesTheInitialStates) {
    OptionsTirRecord o; // no box read yet: every switch False
    EXPECT_EQ(switches(o), "FFFFF");
    particles::readModelSwitchesForParticle(o);
    EXPECT_EQ(switches(o), "FTFFF"); // Lee-Pfender's drag, integrated conductivity, no extra effect
    EXPECT_EQ(ticks(particles::modelSwitches()), ".x.x...");
}

// Each click from the initial states: the boxes afterwards (NuLeePfender, NuQuendrilA,
// dragClassical, dragLeePfender, Thermophoresis, Bassets, Noncontinuity) and the five switches.
TEST_F(ModelSwitchesTest, EachClickSetsItsSwitchAndKeepsOneBoxOfEachPairChecked) {
    struct Case {
        ModelBox box;
        BoxState state;
        const char* boxes;
        const char* switches;
    };
    const Case cases[] = {
        {ModelBox::dragLeePfender, BoxState::Unchecked, ".xx....", "TFFFF"},
        {ModelBox::dragClassical, BoxState::Checked, ".xx....", "TFFFF"},
        {ModelBox::dragLeePfender, BoxState::Checked, ".x.x...", "FFFFF"},
        {ModelBox::dragClassical, BoxState::Unchecked, ".x.x...", "FFFFF"},
        {ModelBox::NuQuendrilA, BoxState::Unchecked, "x..x...", "FFFFF"},
        {ModelBox::NuLeePfender, BoxState::Checked, "x..x...", "FFFFF"},
        {ModelBox::NuLeePfender, BoxState::Unchecked, ".x.x...", "FTFFF"},
        {ModelBox::Thermophoresis, BoxState::Checked, ".x.xx..", "FFFTF"},
        {ModelBox::Bassets, BoxState::Checked, ".x.x.x.", "FFTFF"},
        {ModelBox::Noncontinuity, BoxState::Checked, ".x.x..x", "FFFFT"},
        {ModelBox::Bassets, BoxState::Unchecked, ".x.x...", "FFFFF"},
        // An undetermined box counts as unchecked, on its own or in a pair.
        {ModelBox::Thermophoresis, BoxState::Undetermined, ".x.x...", "FFFFF"},
        {ModelBox::dragLeePfender, BoxState::Undetermined, ".xx....", "TFFFF"},
        {ModelBox::NuQuendrilA, BoxState::Undetermined, "x..x...", "FFFFF"},
    };
    for (const Case& c : cases) {
        ModelSwitches s;
        OptionsTirRecord o;
        s.click(c.box, c.state, o);
        EXPECT_EQ(ticks(s), c.boxes) << static_cast<int>(c.box) << " " << static_cast<int>(c.state);
        EXPECT_EQ(switches(o), c.switches) << static_cast<int>(c.box) << " " << static_cast<int>(c.state);
    }
}

TEST_F(ModelSwitchesTest, UncheckingTheOtherBoxOfAPairBringsItBack) {
    ModelSwitches s;
    OptionsTirRecord o;
    s.click(ModelBox::dragLeePfender, BoxState::Unchecked, o);
    EXPECT_TRUE(o.OptionCd);
    s.click(ModelBox::dragClassical, BoxState::Unchecked, o);
    EXPECT_FALSE(o.OptionCd);
    EXPECT_EQ(ticks(s), ".x.x...");
}

TEST_F(ModelSwitchesTest, TheActivationReadsOnlyTheThreeExtraEffects) {
    OptionsTirRecord o;
    for (ModelBox box : {ModelBox::Thermophoresis, ModelBox::Noncontinuity, ModelBox::dragClassical})
        particles::modelSwitches().click(box, BoxState::Checked, o);
    o.OptionCd = false;
    o.OptionBassets = true;
    o.OptionNusselt = false;
    particles::readModelSwitchesOnActivation(o);
    EXPECT_EQ(switches(o), "FFFTT"); // drag and Nusselt left as they were
}

TEST_F(ModelSwitchesTest, ClosingTheWindowForgetsItsChoices) {
    OptionsTirRecord o;
    for (ModelBox box : {ModelBox::dragClassical, ModelBox::Thermophoresis, ModelBox::Bassets})
        particles::modelSwitches().click(box, BoxState::Checked, o);
    EXPECT_EQ(switches(o), "TFTTF"); // a click sets its switch at once
    particles::discardModelSwitches();
    particles::readModelSwitchesForParticle(o);
    EXPECT_EQ(switches(o), "FTFFF");
}
