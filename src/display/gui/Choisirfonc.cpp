/*
 * Fills the list at load with each catalogue function that the results mark available and that has
 * a name, and remembers each row's function number. OK or a double click reads the selected row's
 * function and acts on ContourSets.ActionChoixFonction. That action either creates a contour set
 * and opens the editor on it, changes the current set's function, or sets the colour-map function.
 * Any selection sets the redraw flag. When the list dialog and the editor are loaded, they are
 * brought in line with the set's new name. The chooser unloads afterwards, with or without a
 * selection.
 */
#include "display/gui/Choisirfonc.h"

#include "display/ContourSets.h"
#include "display/gui/FGereiso.h"
#include "display/gui/Fisov.h"
#include "records/DisplayState.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

Choisirfonc::Choisirfonc() {
    setWindowTitle(QStringLiteral("Select Function"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select function for : "), this), 0, 0);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2, 0, 1);
    Variables = new QListWidget(this);
    Variables->setObjectName(QStringLiteral("Variables"));
    Variables->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(Variables, 1, 0, 1, 2);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    layout->addWidget(Command1, 2, 0, 1, 2, Qt::AlignHCenter);

    // A double click does exactly what OK does, closing included.
    connect(Variables, &QListWidget::itemDoubleClicked, this, [this] { Variables_DblClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Choisirfonc::openFor(const std::string& action) {
    display::ContourSets.ActionChoixFonction = action;
    instance()->Show();
}

void Choisirfonc::Form_Load() {
    const jet::ChampResultats& r = jet::vortrun.results;
    // Catalogue functions are numbered from 1. A function is skipped when either results vector is
    // too short for it, or when it is marked unavailable.
    for (int k = 1; k <= display::FieldValues.NbFonctions; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        if (i >= r.FonctionDisponible.size() || r.FonctionDisponible[i] == 0 || i >= r.NomFonction.size())
            continue;
        // Rows skip functions, so a row's index is not its function number. For example, with
        // functions 1 and 3 available, row 1 is function 3.
        rowFunctions_.push_back(k);
        Variables->addItem(QString::fromStdString(r.NomFonction[i]));
    }
    // Shows which action the chooser was opened for.
    Label2->setText(QString::fromStdString(display::ContourSets.ActionChoixFonction));
}

void Choisirfonc::Variables_DblClick() {
    Command1_Click();
}

void Choisirfonc::Command1_Click() {
    const QList<QListWidgetItem*> selected = Variables->selectedItems();
    if (!selected.isEmpty()) {
        // Maps the row back to its catalogue function through rowFunctions_.
        const int f = rowFunctions_[static_cast<std::size_t>(Variables->row(selected.first()))];
        display::EtatTrace.RedessinAttendu = true;
        display::ContourSetsRecord& c = display::ContourSets;
        if (c.ActionChoixFonction == display::kNewContour) {
            // An editor open on another set closes first, with its check, so that what it holds
            // is stored into its own set; a refusal keeps it open and creates nothing.
            if (c.NbIsos < display::FieldValues.NbFonctions && Fisov::leaveSet() &&
                display::createContourSet(f)) {
                // The new set's name goes at the end of the list, because createContourSet made it
                // the current set with the highest number.
                if (FGereiso::loaded())
                    FGereiso::instance()->Listiso->addItem(QString::fromStdString(c.NomIso[c.IsoCourante]));
                Fisov* editor = Fisov::instance();
                editor->showChosenFunction();
                editor->Show();
            }
        } else if (c.ActionChoixFonction == display::kColorMap) {
            // Only the colour-map function changes here; the redraw flag set above repaints it.
            display::EtatTrace.FonctionCouleur = static_cast<std::int16_t>(f);
        } else if (c.ActionChoixFonction == display::kChangeContour) {
            if (display::changeContourFunction(c.IsoCourante, f)) {
                if (FGereiso::loaded()) {
                    // Row i - 1 stands for set i. A missing row leaves the list as it is.
                    if (QListWidgetItem* row = FGereiso::instance()->Listiso->item(c.IsoCourante - 1))
                        row->setText(QString::fromStdString(c.NomIso[c.IsoCourante]));
                }
                if (Fisov::loaded()) Fisov::instance()->showChosenFunction();
            }
        }
    }
    // Runs on every path, so a click with nothing selected also closes the chooser.
    unload();
}
