/*
 * Builds the model window's seven check boxes, with two pairs in framed groups, and keeps them in
 * step with particles::modelSwitches(). A click hands the box's new state to the switches, and
 * then every box is set again from the switches with its signals blocked. So a box the switches
 * turn back, or the other box of a pair, changes without re-entering the handler. Loading shows
 * the switches' states and unloading discards them.
 */
#include "particles/gui/Transfer_models.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using particles::ModelBox;

constexpr ModelBox kBoxes[] = {ModelBox::NuLeePfender,   ModelBox::NuQuendrilA,    ModelBox::dragClassical,
                               ModelBox::dragLeePfender, ModelBox::Thermophoresis, ModelBox::Bassets,
                               ModelBox::Noncontinuity};

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, QCheckBox* first,
                 QCheckBox* second) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    return group;
}

// Any state other than checked or unchecked, that is Qt::PartiallyChecked, becomes Undetermined.
particles::BoxState boxState(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked:
        return particles::BoxState::Checked;
    case Qt::Unchecked:
        return particles::BoxState::Unchecked;
    default:
        return particles::BoxState::Undetermined;
    }
}

} // namespace

Transfer_models::Transfer_models() {
    setWindowTitle(QStringLiteral("Transfer_models"));
    NuLeePfender = checkBox(this, "NuLeePfender", QStringLiteral("Lee-Pfender's Nusselt"));
    NuQuendrilA = checkBox(this, "NuQuendrilA", QStringLiteral("Integrate conductivity"));
    dragClassical = checkBox(this, "dragClassical", QStringLiteral("Classical Cd"));
    dragLeePfender = checkBox(this, "dragLeePfender", QStringLiteral("Lee-Pfender's Cd"));
    Thermophoresis = checkBox(this, "Thermophoresis", QStringLiteral("ThermophoresisCd"));
    Bassets = checkBox(this, "Bassets", QStringLiteral("Vaporization       (before boiling)"));
    Noncontinuity = checkBox(this, "Noncontinuity", QStringLiteral("Non continuity (rarefaction)"));
    HeatExchangeFrame =
        frame(this, "HeatExchangeFrame", QStringLiteral("Heat exchange model"), NuLeePfender, NuQuendrilA);
    DragFrame = frame(this, "DragFrame", QStringLiteral("Drag model"), dragClassical, dragLeePfender);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HeatExchangeFrame);
    layout->addWidget(DragFrame);
    layout->addWidget(Thermophoresis);
    layout->addWidget(Bassets);
    layout->addWidget(Noncontinuity);
    layout->addStretch();

    boxes_ = {NuLeePfender,   NuQuendrilA, dragClassical, dragLeePfender,
              Thermophoresis, Bassets,     Noncontinuity};
    // Each box gets its own connection, and the lambda captures its ModelBox by value.
    for (ModelBox which : kBoxes)
        connect(box(which), &QCheckBox::stateChanged, this, [this, which] { boxClicked(which); });
}

QCheckBox* Transfer_models::box(ModelBox which) const {
    return boxes_[static_cast<std::size_t>(which)];
}

void Transfer_models::Form_Load() {
    showStates();
}

void Transfer_models::Form_Unload(bool& Cancel) {
    (void)Cancel;
    particles::discardModelSwitches();
}

void Transfer_models::boxClicked(ModelBox which) {
    // The switches decide the outcome from the clicked box and its new state; showStates then
    // shows that outcome on all seven boxes.
    particles::modelSwitches().click(which, boxState(box(which)));
    showStates();
}

void Transfer_models::showStates() {
    const particles::ModelSwitches& states = particles::modelSwitches();
    for (ModelBox which : kBoxes) {
        QCheckBox* b = box(which);
        // The other box of a pair gains nothing from its own handler: the switch is already set.
        const QSignalBlocker block(b);
        // Only Checked or Unchecked is ever set here, so a partial state lasts only until the next
        // showStates.
        b->setCheckState(states.checked(which) ? Qt::Checked : Qt::Unchecked);
    }
}
