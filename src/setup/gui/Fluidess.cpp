/*
 * Edits the fluid properties and the chemistry option of jet::ConfigSolveur in a modeless dialog.
 * Box i is tied to field kFields[i] both ways: Form_Load writes each field into its box, and
 * storeBox reads a box back into its field when the focus leaves it. The two radio buttons write
 * ChimieInerte as soon as one becomes checked. Loading the form therefore also writes that flag,
 * normalising any value other than the inert code.
 */
#include "setup/gui/Fluidess.h"

#include "jet/JetInputs.h"
#include "ui/Text.h"
#include "ui/gui/LostFocusHandlers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using C = jet::ConfigSolveurRecord;

// The field of each box, Text1 first.
constexpr double C::*kFields[14] = {
    &C::CpCombustible,           &C::CpOxydant,           &C::CpMelange,           &C::CpBrule,
    &C::MasseMolaireCombustible, &C::MasseMolaireOxydant, &C::MasseMolaireMelange, &C::MasseMolaireBrule,
    &C::ViscositeCombustible,    &C::ViscositeOxydant,    &C::ViscositeMelange,    &C::ViscositeBrule,
    &C::RapportStoechiometrique, &C::EnthalpieReaction,
};

// Radio button whose caption is drawn in `colour` through the palette's WindowText role.
QRadioButton* optionButton(QWidget* parent, const char* name, const char* caption, const QColor& colour) {
    auto* option = new QRadioButton(QString::fromLatin1(caption), parent);
    option->setObjectName(QString::fromLatin1(name));
    QPalette palette = option->palette();
    palette.setColor(QPalette::WindowText, colour);
    option->setPalette(palette);
    return option;
}

} // namespace

Fluidess::Fluidess() : lostFocus_(new LostFocusHandlers(this)) {
    setWindowTitle(QStringLiteral("Fluides"));

    // Each public TextN and boxes_[N-1] receive the same widget, so named access and indexed
    // access always agree.
    QLineEdit** named[] = {&Text1, &Text2, &Text3,  &Text4,  &Text5,  &Text6,  &Text7,
                           &Text8, &Text9, &Text10, &Text11, &Text12, &Text13, &Text14};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        *named[i] = boxes_[i] = new QLineEdit(this);
        boxes_[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        const int index = static_cast<int>(i);
        // The index is captured by value, so each watcher stores its own box.
        lostFocus_->watch(boxes_[i], [this, index] { storeBox(index); });
    }

    auto* grid = new QGridLayout;
    const char* columns[] = {"Specific Heat", "Mass Density", "Viscosity"};
    const char* rows[] = {"Combustible", "Oxydizer", "Mixture", "Burnt"};
    for (int column = 0; column < 3; ++column)
        grid->addWidget(new QLabel(QString::fromLatin1(columns[column]), this), 0, column + 1,
                        Qt::AlignHCenter);
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(new QLabel(QString::fromLatin1(rows[row]), this), row + 1, 0);
        for (int column = 0; column < 3; ++column)
            grid->addWidget(boxes_[column * 4 + row], row + 1, column + 1);
    }
    grid->addWidget(new QLabel(QStringLiteral("STOECHIOMETRIC RATIO"), this), 5, 0, 1, 2);
    grid->addWidget(Text13, 5, 2);
    grid->addWidget(new QLabel(QStringLiteral("REACTION ENTHALPY"), this), 6, 0, 1, 2);
    grid->addWidget(Text14, 6, 2);

    Option1 = optionButton(this, "Option1", " Chemically INERT", Qt::blue);
    Option2 = optionButton(this, "Option2", " Chemically REACTIVE", Qt::red);
    auto* frame = new QGroupBox(this);
    auto* options = new QVBoxLayout(frame);
    options->addWidget(Option1);
    options->addWidget(Option2);
    grid->addWidget(frame, 5, 3, 2, 1);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // toggled fires for the button being unchecked as well as for the one being checked. Only the
    // checking edge is handled, so each switch stores exactly once.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2_Click();
    });
}

void Fluidess::Form_Load() {
    // Box i is filled from kFields[i], the same field storeBox writes back.
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(QString::fromStdString(ui::CStr(jet::ConfigSolveur.*kFields[i])));
    // Selecting an option stores it, so any value other than inert becomes reactive.
    if (jet::ConfigSolveur.ChimieInerte == jet::kTrue)
        Option1->setChecked(true);
    else
        Option2->setChecked(true);
}

void Fluidess::storeBox(int index) {
    // The box text is left as typed and is not reformatted, unlike in the other dialogs.
    jet::ConfigSolveur.*kFields[index] = ui::Val(boxes_[index]->text().toStdString());
}

void Fluidess::Option1_Click() {
    jet::ConfigSolveur.ChimieInerte = jet::kTrue;
}

void Fluidess::Option2_Click() {
    jet::ConfigSolveur.ChimieInerte = jet::kFalse;
}

void Fluidess::Command1_Click() {
    // The focused box is stored before unload, so an OK click keeps its pending text.
    lostFocus_->leaveFocused();
    unload();
}

void Fluidess::Form_LostFocus() {
    unload();
}

void Fluidess::Form_Deactivate() {
    // The focused box is committed before the dialog closes on deactivation.
    lostFocus_->commitFocusedBox();
    Form_LostFocus();
}
