/*
 * Lists the contour sets by number at load, and clears the values mode and the chosen set. OK
 * stores the selected row as the chosen set (JeuValeurs) and switches the values mode on while
 * every other mouse mode goes off. It then tells the contour dialogs host, and the chooser unloads
 * with or without a selection. listSets can be called again to renumber the rows after a deletion.
 */
#include "display/gui/Choixniveau.h"

#include "display/ContourDialogsHost.h"
#include "display/ContourSets.h"
#include "records/DisplayState.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

Choixniveau::Choixniveau() {
    setWindowTitle(QStringLiteral("Select Contour"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select contour to display values:"), this), 0, 0);
    Listniveau = new QListWidget(this);
    Listniveau->setObjectName(QStringLiteral("Listniveau"));
    Listniveau->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(Listniveau, 1, 0);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    layout->addWidget(Command1, 2, 0, Qt::AlignHCenter);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Choixniveau::openFromMenu() {
    instance()->Show();
}

void Choixniveau::Form_Load() {
    // Until OK, the values mode is off and no set is chosen, shown by -1.
    display::EtatTrace.ModeValeurs = 0;
    display::EtatTrace.JeuValeurs = -1;
    listSets();
}

void Choixniveau::listSets() {
    Listniveau->clear();
    const display::ContourSetsRecord& c = display::ContourSets;
    // Set numbers start at 1. The loop stops at NbIsos or at the record's last entry, whichever
    // comes first.
    for (int s = 1; s <= c.NbIsos && s < c.entries(); ++s)
        Listniveau->addItem(QString::fromStdString(c.NomIso[s]));
}

void Choixniveau::Command1_Click() {
    const QList<QListWidgetItem*> selected = Listniveau->selectedItems();
    if (!selected.isEmpty()) {
        display::EtatTraceRecord& e = display::EtatTrace;
        // Row r stands for set r + 1. For example, the first row is set 1.
        e.JeuValeurs = static_cast<std::int16_t>(Listniveau->row(selected.first()) + 1);
        e.ModeValeurs = 1;
        // Zoom and injector modes go off so that the mouse draws only the value line.
        e.ModeZoom = 0;
        e.ModeInjecteur = 0;
        // At most one mouse mode is on.
        e.ModeSuivi = 0;
        // Tells the host that the values mode is now on.
        display::contourDialogsHost().displayValuesEntered();
    }
    // Runs on every path, so OK with nothing selected only closes the chooser.
    unload();
}
