#include "display/gui/FGereiso.h"

#include "display/ContourDialogsHost.h"
#include "display/ContourSets.h"
#include "display/gui/Choisirfonc.h"
#include "display/gui/Choixniveau.h"
#include "display/gui/Fisov.h"
#include "display/gui/Tableau.h"
#include "records/DisplayState.h"
#include "ui/Services.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

FGereiso::FGereiso() {
    setWindowTitle(QStringLiteral("Contours Setting"));
    auto* layout = new QGridLayout(this);
    auto* heading = new QLabel(QStringLiteral("Contours Setting"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading, 0, 0, 1, 2, Qt::AlignHCenter);

    Listiso = new QListWidget(this);
    Listiso->setObjectName(QStringLiteral("Listiso"));
    Listiso->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(Listiso, 1, 0, 4, 1);

    const auto addButton = [&](const char* caption, const char* name, int row) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        layout->addWidget(button, row, 1);
        return button;
    };
    Command1 = addButton("ADD", "Command1", 1);
    Command2 = addButton("MODIFY", "Command2", 2);
    Command3 = addButton("DELETE", "Command3", 3);
    Command4 = addButton("OK", "Command4", 4);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void FGereiso::openFromMenu() {
    instance()->Show();
}

void FGereiso::Form_Load() {
    const display::ContourSetsRecord& c = display::ContourSets;
    for (int s = 1; s <= c.NbIsos && s < c.entries(); ++s)
        Listiso->addItem(QString::fromStdString(c.NomIso[s]));
}

void FGereiso::closeEvent(QCloseEvent* e) {
    e->ignore();
    // The menu that opened the list switched the plot to the contour sets; closed without its
    // redraw, the window would go on showing a colour map, its legend gone with the mode.
    if (loaded() && instance() == this) Command4_Click();
}

int FGereiso::selectedRow() const {
    const QList<QListWidgetItem*> selected = Listiso->selectedItems();
    return selected.isEmpty() ? -1 : Listiso->row(selected.first());
}

void FGereiso::Command1_Click() {
    display::ContourSetsRecord& c = display::ContourSets;
    if (c.NbIsos >= display::FieldValues.NbFonctions) {
        ui::MsgBox("Maximum reached", ui::vbOKOnly, "New Contour");
        return;
    }
    Choisirfonc::openFor(display::kNewContour);
}

void FGereiso::Command2_Click() {
    const int row = selectedRow();
    if (row < 0) return;
    display::ContourSetsRecord& c = display::ContourSets;
    // The editor open on another set closes first, with its check, so that what it holds is
    // stored into its own set.
    if (c.IsoCourante != row + 1 && !Fisov::leaveSet()) return;
    c.IsoCourante = static_cast<std::int16_t>(row + 1);
    c.ActionChoixFonction = display::kChangeContour;
    Fisov::instance()->Show();
}

void FGereiso::Command3_Click() {
    const int row = selectedRow();
    if (row < 0) return;
    display::ContourSetsRecord& c = display::ContourSets;
    const int deleted = row + 1;
    const int current = c.IsoCourante;
    // The editor of the deleted set closes without storing. The current set stays the one it
    // was, under its new number, so that an open editor or chooser never acts on another set;
    // with the current set deleted there is none.
    if (current == deleted) Fisov::dropSet();
    delete Listiso->takeItem(row);
    display::deleteContourSet(deleted);
    c.IsoCourante = static_cast<std::int16_t>(current == deleted  ? 0
                                              : current > deleted ? current - 1
                                                                  : current);
    if (Choixniveau::loaded()) Choixniveau::instance()->listSets();
}

void FGereiso::Command4_Click() {
    display::EtatTrace.RedessinAttendu = true;
    display::ContourDialogsHost& host = display::contourDialogsHost();
    host.clearProfilTrans();
    unload();
    host.contourListClosed();
}
