#include "display/gui/Tableau.h"

#include "display/ContourSets.h"
#include "ui/Text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

Tableau::Tableau() {
    setWindowTitle(QStringLiteral("Values Acces"));
    auto* layout = new QGridLayout(this);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // The entry is added by the window itself, as a level of the set.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // A level is a number: completing "200" from a listed 2000 would add another level than the
    // one typed.
    Combo1->setCompleter(nullptr);
    Combo1->setMinimumWidth(220);
    layout->addWidget(Combo1, 0, 0, 1, 2);

    Command1 = new QPushButton(QStringLiteral("Kill"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    layout->addWidget(Command1, 1, 0);
    Command2 = new QPushButton(QStringLiteral("OK"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    layout->addWidget(Command2, 1, 1);

    connect(Combo1->lineEdit(), &QLineEdit::returnPressed, this, [this] { Combo1_KeyPress(13); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Tableau::Form_Load() {
    const display::ContourSetsRecord& c = display::ContourSets;
    const int s = c.IsoCourante;
    if (c.isSet(s))
        for (int k = 1; k <= c.NbValeursIso[s]; ++k)
            Combo1->addItem(QString::fromStdString(ui::Str(c.ValeursIso[s][k])));
    Combo1->setCurrentIndex(-1);
    Combo1->clearEditText();
}

void Tableau::Combo1_KeyPress(int KeyAscii) {
    if (KeyAscii == 13) AjouteValeur();
}

void Tableau::AjouteValeur() {
    const QString entry = Combo1->currentText();
    const bool added = display::addExplicitLevel(display::ContourSets.IsoCourante, entry.toStdString());
    // The combo box hands Enter on to its entry a second time: a number refused (its message names
    // it) leaves the entry empty, so that it is refused once.
    if (added) Combo1->addItem(entry);
    if (added || !entry.isEmpty()) {
        Combo1->setCurrentIndex(-1);
        Combo1->clearEditText();
    }
}

void Tableau::Command1_Click() {
    const int row = Combo1->currentIndex();
    if (row < 0 || !display::ContourSets.isSet(display::ContourSets.IsoCourante)) return;
    display::removeExplicitLevel(display::ContourSets.IsoCourante, row + 1);
    Combo1->removeItem(row);
    Combo1->setCurrentIndex(-1);
    Combo1->clearEditText();
}

void Tableau::Command2_Click() {
    unload();
}
