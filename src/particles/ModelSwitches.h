#pragma once
// The transfer-model choices of the model window: the drag law, the Nusselt law and three extra
// effects, as seven check boxes. Their states live here, without Qt, for as long as the window
// lives: created with the initial states when the window is first shown or its boxes first read,
// forgotten when the window closes, so that the next use starts from the initial states again.
// The window only shows and edits them; the run options take them through the two readings below.

#include "records/RunControl.h"

#include <array>
#include <cstddef>

namespace particles {

// The seven boxes, by the window's control names.
enum class ModelBox {
    NuLeePfender,
    NuQuendrilA,
    dragClassical,
    dragLeePfender,
    Thermophoresis,
    Bassets,
    Noncontinuity,
};

// A box's state as the window reports it; an undetermined box counts as unchecked.
enum class BoxState { Unchecked, Checked, Undetermined };

class ModelSwitches {
  public:
    // The initial states: Lee-Pfender's drag coefficient, the integrated-conductivity Nusselt law,
    // no thermophoresis, no vaporisation before boiling, no rarefaction correction.
    ModelSwitches();

    bool checked(ModelBox box) const { return checked_[index(box)]; }

    // The box's state became `state`, by the user or by the program. The box's switch in `options`
    // follows it, then the box (and the other box of a pair) is written back from the switch: one
    // box of a pair is always checked, so unchecking the checked one checks the other.
    void click(ModelBox box, BoxState state, OptionsTirRecord& options = OptionsTir);

  private:
    static constexpr std::size_t index(ModelBox box) { return static_cast<std::size_t>(box); }
    void setPair(ModelBox yes, ModelBox no, bool value);

    std::array<bool, 7> checked_{};
};

// The states in use; created with the initial states on first use.
ModelSwitches& modelSwitches();
// The window has closed: the next use starts from the initial states.
void discardModelSwitches();

// Each activation of the results window: the three extra effects into their switches.
void readModelSwitchesOnActivation(OptionsTirRecord& options = OptionsTir);
// The start of every particle's flight: all five switches, so that a change made during a powder
// run applies from the next particle on.
void readModelSwitchesForParticle(OptionsTirRecord& options = OptionsTir);
// The same from boxes read earlier, for a flight that must not touch the window's own.
void readModelSwitchesForParticle(const ModelSwitches& boxes, OptionsTirRecord& options);

} // namespace particles
