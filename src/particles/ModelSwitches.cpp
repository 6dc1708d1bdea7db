/*
 * Keeps the seven model check boxes' states in one lazily created, discardable object and copies
 * them into the run options. modelSwitches builds the object on first call, and
 * discardModelSwitches drops it so that the next call starts from the initial states. click keeps
 * each pair's two boxes opposite through the option it sets. The two readings copy the boxes into
 * the options: three effects on activation, all five switches per particle.
 */
#include "particles/ModelSwitches.h"

#include <optional>

namespace particles {

namespace {

std::optional<ModelSwitches>& current() {
    // Empty until modelSwitches emplaces it; reset empties it again.
    static std::optional<ModelSwitches> switches;
    return switches;
}

} // namespace

ModelSwitches::ModelSwitches() {
    checked_[index(ModelBox::dragLeePfender)] = true;
    checked_[index(ModelBox::NuQuendrilA)] = true;
}

void ModelSwitches::setPair(ModelBox yes, ModelBox no, bool value) {
    checked_[index(yes)] = value;
    checked_[index(no)] = !value;
}

void ModelSwitches::click(ModelBox box, BoxState state, OptionsTirRecord& options) {
    const bool ticked = state == BoxState::Checked;
    switch (box) {
    case ModelBox::dragClassical:
    case ModelBox::dragLeePfender:
        // The switch follows the pair's first box. Unchecking dragLeePfender sets OptionCd true,
        // so setPair checks dragClassical. An Undetermined state counts as unticked in the same
        // way.
        options.OptionCd = box == ModelBox::dragClassical ? ticked : !ticked;
        setPair(ModelBox::dragClassical, ModelBox::dragLeePfender, options.OptionCd);
        // Pairs return before the single-box write below, since setPair has already written both
        // boxes.
        return;
    case ModelBox::NuQuendrilA:
    case ModelBox::NuLeePfender:
        options.OptionNusselt = box == ModelBox::NuQuendrilA ? ticked : !ticked;
        setPair(ModelBox::NuQuendrilA, ModelBox::NuLeePfender, options.OptionNusselt);
        return;
    case ModelBox::Thermophoresis:
        options.OptionThermophoresis = ticked;
        break;
    case ModelBox::Bassets:
        options.OptionBassets = ticked;
        break;
    case ModelBox::Noncontinuity:
        options.OptionNoncontinuity = ticked;
        break;
    }
    checked_[index(box)] = ticked;
}

ModelSwitches& modelSwitches() {
    if (!current()) current().emplace();
    return *current();
}

void discardModelSwitches() {
    current().reset();
}

void readModelSwitchesOnActivation(OptionsTirRecord& options) {
    const ModelSwitches& boxes = modelSwitches();
    options.OptionThermophoresis = boxes.checked(ModelBox::Thermophoresis);
    options.OptionNoncontinuity = boxes.checked(ModelBox::Noncontinuity);
    options.OptionBassets = boxes.checked(ModelBox::Bassets);
}

void readModelSwitchesForParticle(OptionsTirRecord& options) {
    readModelSwitchesForParticle(modelSwitches(), options);
}

void readModelSwitchesForParticle(const ModelSwitches& boxes, OptionsTirRecord& options) {
    options.OptionNusselt = boxes.checked(ModelBox::NuQuendrilA);
    options.OptionCd = boxes.checked(ModelBox::dragClassical);
    options.OptionBassets = boxes.checked(ModelBox::Bassets);
    options.OptionNoncontinuity = boxes.checked(ModelBox::Noncontinuity);
    options.OptionThermophoresis = boxes.checked(ModelBox::Thermophoresis);
}

} // namespace particles
