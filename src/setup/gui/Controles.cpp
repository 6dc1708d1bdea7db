/*
 * Edits the solver's Tiny, Big and NbStationsMax fields of jet::ConfigSolveur in a modeless dialog
 * of three labelled boxes. Form_Load copies the record into the boxes. Each box's lost-focus
 * handler parses its text, stores it and rewrites the box with the stored number.
 */
#include "setup/gui/Controles.h"

#include "jet/JetInputs.h"
#include "setup/DialogSettings.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/LostFocusHandlers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString numberText(double value) {
    return QString::fromStdString(ui::CStr(value));
}

} // namespace

Controles::Controles() : lostFocus_(new LostFocusHandlers(this)) {
    setWindowTitle(QStringLiteral("Controls"));

    auto* layout = new QGridLayout(this);
    // Adds one label-and-box row to the grid and returns the box, so the three rows are built
    // alike.
    const auto addRow = [&](int row, const char* label, const char* name) {
        layout->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        layout->addWidget(box, row, 1);
        return box;
    };
    Text1 = addRow(0, "Tiny", "Text1");
    Text2 = addRow(1, "Big", "Text2");
    Text3 = addRow(2, "Max Iterations", "Text3");
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    layout->addWidget(Command1, 3, 0, 1, 2, Qt::AlignHCenter);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    lostFocus_->watch(Text1, [this] { Text1_LostFocus(); });
    lostFocus_->watch(Text2, [this] { Text2_LostFocus(); });
    lostFocus_->watch(Text3, [this] { Text3_LostFocus(); });
}

void Controles::Form_Load() {
    Text1->setText(numberText(jet::ConfigSolveur.Tiny));
    Text2->setText(numberText(jet::ConfigSolveur.Big));
    Text3->setText(numberText(jet::ConfigSolveur.NbStationsMax));
}

void Controles::Text1_LostFocus() {
    // Leading number of the text, 0 when there is none; the box is then rewritten to show what was
    // kept.
    jet::ConfigSolveur.Tiny = ui::Val(Text1->text().toStdString());
    Text1->setText(numberText(jet::ConfigSolveur.Tiny));
}

void Controles::Text2_LostFocus() {
    jet::ConfigSolveur.Big = ui::Val(Text2->text().toStdString());
    Text2->setText(numberText(jet::ConfigSolveur.Big));
}

void Controles::Text3_LostFocus() {
    // A refused text throws before the assignment, so NbStationsMax keeps its earlier value.
    try {
        jet::ConfigSolveur.NbStationsMax =
            setup::typedWholeNumber(Text3->text().toStdString(), "Max Iterations");
    } catch (const ui::OperationAbandoned&) {
        // Refused with its message: the box goes back to the value kept.
    }
    Text3->setText(numberText(jet::ConfigSolveur.NbStationsMax));
}

void Controles::Command1_Click() {
    // The focused box is handled before unload, so its pending text is stored.
    lostFocus_->leaveFocused();
    unload();
}

void Controles::Form_LostFocus() {
    unload();
}

void Controles::Form_Deactivate() {
    // Commits the focused box before closing on deactivation, so a half-typed value is still
    // stored.
    lostFocus_->commitFocusedBox();
    Form_LostFocus();
}
