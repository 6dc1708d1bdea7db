/*
 * Edits the flow configuration and cross-stream grid settings of jet::ConfigSolveur in a modeless
 * dialog. Form_Load copies the record into the widgets. Each box's lost-focus handler parses its
 * text, stores it, rewrites the box with the stored number and re-places the up-downs. An up-down
 * click writes its value into the box and then runs that same handler, so clicks and typing are
 * stored alike. The symmetry and omega-law lists are filled on load but stay hidden and disabled,
 * so their codes are never written back.
 */
#include "setup/gui/CalculGrille.h"

#include "jet/JetInputs.h"
#include "setup/DialogSettings.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/LostFocusHandlers.h"
#include "ui/gui/SpinButton.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

// Box text for a stored number, so a box always shows what the record now holds rather than what
// was typed.
QString numberText(double value) {
    return QString::fromStdString(ui::CStr(value));
}

QComboBox* dropDownList(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems(items);
    // Starts with nothing selected, so a stored code that selectCode cannot map leaves the list
    // visibly empty.
    list->setCurrentIndex(-1);
    return list;
}

ui::SpinButton* upDown(QWidget* parent, const char* name, int min, int max) {
    auto* spin = new ui::SpinButton(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setMin(min);
    spin->setMax(max);
    spin->setSmallChange(1);
    spin->setFixedWidth(18);
    return spin;
}

// A list position from a stored code (position + 1); a code the list lacks selects nothing.
void selectCode(QComboBox* list, int code) {
    // Code 3 in a seven-item list selects index 2; code 0 or 8 selects nothing (-1).
    list->setCurrentIndex(code >= 1 && code <= list->count() ? code - 1 : -1);
}

// An up-down position for a stored value: the nearest whole number within its range.
int upDownPosition(const ui::SpinButton* spin, double value) {
    // NaN can be neither rounded nor clamped meaningfully, so it goes to the minimum. Otherwise,
    // 2.5 rounds half-even to 2, and 250 on UpDown3 clamps to 200.
    if (std::isnan(value)) return spin->Min();
    return static_cast<int>(std::clamp<double>(ui::roundHalfEven(value), spin->Min(), spin->Max()));
}

} // namespace

CalculGrille::CalculGrille() : lostFocus_(new LostFocusHandlers(this)) {
    setWindowTitle(QStringLiteral("Grid and Geometry"));

    Konfiguration =
        dropDownList(this, "Konfiguration",
                     {"TORVANE", "PIPE,DUCT OR CHANNEL", "MIXING LAYER", "AXI-SYMMETRICAL (ROUND) JET",
                      "RADIAL (FAN) JET", "PLANE PLUME", "AXI-SYMMETRICAL (ROUND) PLUME"});
    Omegatype = dropDownList(this, "Omegatype",
                             {"POWER-LAW DISTRIBUTION", " DATA VALUES OF OMEGA ", "         OTHER        "});
    Symmetrie =
        dropDownList(this, "Symmetrie", {"  PLANE SYMMETRY ", "  AXIAL SYMMETRY ", "  POINT SYMMETRY "});
    for (QComboBox* fixed : {Omegatype, Symmetrie}) {
        fixed->setEnabled(false);
        fixed->setVisible(false);
    }

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // The range 0 to 4 bounds only clicks. A typed PuissanceOmega is stored as parsed, and the
    // up-down then rests at its nearest end.
    UpDown1 = upDown(this, "UpDown1", 0, 4);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    UpDown3 = upDown(this, "UpDown3", 3, 200);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Kept from becoming the default button, so the OK click stays an explicit action.
    Command1->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Konfiguration, 0, 0, 1, 3);
    layout->addWidget(Omegatype, 1, 0, 1, 3);
    layout->addWidget(Symmetrie, 2, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("Power Distribution"), this), 3, 0);
    layout->addWidget(Text1, 3, 1);
    layout->addWidget(UpDown1, 3, 2);
    layout->addWidget(new QLabel(QStringLiteral("Cosine alpha (Grid)"), this), 4, 0);
    layout->addWidget(Text2, 4, 1);
    layout->addWidget(new QLabel(QStringLiteral("Points Number per section"), this), 5, 0);
    layout->addWidget(Text3, 5, 1);
    layout->addWidget(UpDown3, 5, 2);
    layout->addWidget(Command1, 6, 0, 1, 3, Qt::AlignHCenter);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(UpDown1, &ui::SpinButton::Change, this, [this] { UpDown1_Change(); });
    connect(UpDown3, &ui::SpinButton::Change, this, [this] { UpDown3_Change(); });
    // The configuration is stored when the focus leaves the list, not at each change of selection.
    lostFocus_->watch(Konfiguration, [this] { Konfiguration_Validate(); });
    lostFocus_->watch(Text1, [this] { Text1_LostFocus(); });
    lostFocus_->watch(Text2, [this] { Text2_LostFocus(); });
    lostFocus_->watch(Text3, [this] { Text3_LostFocus(); });
}

void CalculGrille::Form_Load() {
    const jet::ConfigSolveurRecord& c = jet::ConfigSolveur;
    selectCode(Konfiguration, c.TypeConfiguration);
    selectCode(Omegatype, c.LoiOmega);
    selectCode(Symmetrie, c.TypeSymetrie);
    Text1->setText(numberText(c.PuissanceOmega));
    Text2->setText(numberText(c.CosAlpha));
    Text3->setText(numberText(c.NbPoints));
    // Placed after the boxes are filled, so each up-down starts from the record's value.
    placeUpDowns();
}

void CalculGrille::placeUpDowns() {
    // Placing them is no click: nothing is written into the boxes or the record.
    const QSignalBlocker block1(UpDown1);
    const QSignalBlocker block3(UpDown3);
    UpDown1->setValue(upDownPosition(UpDown1, jet::ConfigSolveur.PuissanceOmega));
    UpDown3->setValue(upDownPosition(UpDown3, jet::ConfigSolveur.NbPoints));
}

void CalculGrille::Konfiguration_Validate() {
    // A stored code that the list cannot show stays until the user chooses an item.
    if (Konfiguration->currentIndex() < 0) return;
    // List index 0 is stored as code 1, the inverse of selectCode.
    jet::ConfigSolveur.TypeConfiguration = static_cast<std::int16_t>(Konfiguration->currentIndex() + 1);
}

void CalculGrille::Text1_LostFocus() {
    // Takes the text's leading number, or 0 when there is none; rewriting the box then shows, for
    // example, "2abc" as "2".
    jet::ConfigSolveur.PuissanceOmega = ui::Val(Text1->text().toStdString());
    Text1->setText(numberText(jet::ConfigSolveur.PuissanceOmega));
    placeUpDowns();
}

void CalculGrille::Text2_LostFocus() {
    jet::ConfigSolveur.CosAlpha = ui::Val(Text2->text().toStdString());
    Text2->setText(numberText(jet::ConfigSolveur.CosAlpha));
}

void CalculGrille::Text3_LostFocus() {
    // When typedWholeNumber refuses the text it throws before the assignment, so NbPoints keeps
    // its earlier value and the box is reset to it below.
    try {
        jet::ConfigSolveur.NbPoints =
            setup::typedWholeNumber(Text3->text().toStdString(), "Points Number per section");
    } catch (const ui::OperationAbandoned&) {
        // Refused with its message: the box goes back to the value kept.
    }
    Text3->setText(numberText(jet::ConfigSolveur.NbPoints));
    // NbPoints may have changed or stayed, so the up-down is re-placed either way.
    placeUpDowns();
}

void CalculGrille::UpDown1_Change() {
    // Routed through the box and its handler, so a click is parsed and stored exactly like a typed
    // value.
    Text1->setText(numberText(UpDown1->Value()));
    Text1_LostFocus();
}

void CalculGrille::UpDown3_Change() {
    Text3->setText(numberText(UpDown3->Value()));
    Text3_LostFocus();
}

void CalculGrille::Command1_Click() {
    // The focused box's handling runs before unload, while the form still exists.
    lostFocus_->leaveFocused();
    unload();
}

void CalculGrille::Form_LostFocus() {
    unload();
}

void CalculGrille::Form_Deactivate() {
    // The focused box is committed first, so deactivating the dialog does not lose a value still
    // being typed.
    lostFocus_->commitFocusedBox();
    Form_LostFocus();
}
