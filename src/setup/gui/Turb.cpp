/*
 * Lets the user pick the turbulence model and, for the mixing-length model, its length-scale law
 * or, for the k-omega model, its C1 rule. Each list writes straight into jet::ConfigSolveur when
 * its selection changes. Form_Load fills the three lists without signals from the record, then
 * selects the stored entries, which runs the click handlers as a user's choice would. After that,
 * setup::openTurbulenceModel gets the record, and the option lists are shown or hidden for the
 * model.
 */
#include "setup/gui/Turb.h"

#include "jet/JetInputs.h"
#include "setup/DialogSettings.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// ModeleTurbulence codes are the Modele list position plus one, so code 2 is the second entry and
// code 4 the fourth.
constexpr std::int16_t kMixingLength = 2;
constexpr std::int16_t kKOmega = 4;

// OptionLongueur of each position of the length-scale list.
constexpr std::array<std::int16_t, 5> kLengthCodes = {1, 4, 5, 3, 2};

QComboBox* dropDownList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// Clears and fills `list` without a click, then selects `position` (none when negative); a
// selection runs the list's click handler, as choosing it does.
void fill(QComboBox* list, const QStringList& items, int position) {
    {
        // The blocker keeps clear, addItems and the reset from emitting currentIndexChanged, so no
        // click handler sees a half-filled list.
        const QSignalBlocker block(list);
        list->clear();
        list->addItems(items);
        // addItems on an empty list selects the first entry. Resetting to -1 makes the later
        // selection a real change, so even position 0 emits and runs the handler.
        list->setCurrentIndex(-1);
    }
    // Out of range, e.g. a stored code of 0 giving position -1, the list stays without a selection
    // and its handler does not run.
    if (position >= 0 && position < list->count()) list->setCurrentIndex(position);
}

} // namespace

Turb::Turb() {
    setWindowTitle(QStringLiteral("Turbulence Models "));
    Modele = dropDownList(this, "Modele");
    Lenght = dropDownList(this, "Lenght");
    mod4C4 = dropDownList(this, "mod4C4");
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Modele);
    layout->addWidget(Lenght);
    layout->addWidget(mod4C4);
    layout->addStretch();
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    setMinimumWidth(420);

    connect(Modele, &QComboBox::currentIndexChanged, this, [this] { Modele_Click(); });
    connect(Lenght, &QComboBox::currentIndexChanged, this, [this] { Lenght_Click(); });
    connect(mod4C4, &QComboBox::currentIndexChanged, this, [this] { mod4C4_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Turb::Form_Load() {
    setWindowTitle(QStringLiteral("  SET TURBULENCE MODEL"));
    jet::ConfigSolveurRecord& c = jet::ConfigSolveur;
    // Selecting the stored model here runs Modele_Click, so chooseTurbulenceModel sees the stored
    // code before openTurbulenceModel below.
    fill(Modele,
         {"LAMINAR", "MIXING LENGTH", "PRANDTL (ENERGY) MODEL        ",
          "K-Omega MODEL / KOLMOGOROV (ENERGY-FREQUENCY) ", "K-Epsilon MODEL / MARLOW (ENERGY-DISSIPATION)"},
         c.ModeleTurbulence - 1);
    // The stored code is looked up in the table: code 3 sits at position 3, the UNIFORM LENGTH
    // SCALE entry. A code not in the table selects nothing.
    const auto length = std::find(kLengthCodes.begin(), kLengthCodes.end(), c.OptionLongueur);
    fill(Lenght,
         {"STANDARD VORTIQ", "MODIFIED TORVANE", "Alternate MODIFIED TORVANE", "UNIFORM LENGTH SCALE",
          "NIKURADSE LENGTH SCALE FOR DUCT OR PIPE FLOW"},
         length == kLengthCodes.end() ? -1 : static_cast<int>(std::distance(kLengthCodes.begin(), length)));
    // A rule the list lacks is kept, with nothing selected.
    fill(mod4C4, {"C1 FROM MIXING LAYER RULE", "C1 FROM NO-DIFFUSION RULE", "C1 AND C2 ARE SAIY'S VALUES"},
         c.OptionC1 - 1);
    setup::openTurbulenceModel(c);
    // Visibility follows the stored code, not the list selection; a code that is neither 2 nor 4
    // hides both option lists.
    showOptionLists(c.ModeleTurbulence);
}

void Turb::showOptionLists(int model) {
    Lenght->setVisible(model == kMixingLength);
    mod4C4->setVisible(model == kKOmega);
}

void Turb::Modele_Click() {
    const int position = Modele->currentIndex();
    // -1 means no selection, as after a clear, and leaves the record untouched.
    if (position < 0) return;
    setup::chooseTurbulenceModel(static_cast<std::int16_t>(position + 1));
    showOptionLists(position + 1);
}

void Turb::Lenght_Click() {
    const int position = Lenght->currentIndex();
    // Maps back through kLengthCodes, e.g. position 4 stores code 2.
    if (position >= 0) jet::ConfigSolveur.OptionLongueur = kLengthCodes[static_cast<std::size_t>(position)];
}

void Turb::mod4C4_Click() {
    const int position = mod4C4->currentIndex();
    // Position 0 stores rule 1.
    if (position >= 0) jet::ConfigSolveur.OptionC1 = static_cast<std::int16_t>(position + 1);
}

void Turb::Command1_Click() {
    unload();
}

void Turb::Form_Deactivate() {
    unload();
}
