/*
 * Fills a list with the column titles in IORDI order and passes the picked column back through the
 * shared RelireDepot state. Form_Load clears VariableChoisie and highlights the row of
 * VariableProposee, and a double click or OK both go through choose. showVariableChooser sets the
 * proposal, shows the form modal and reads VariableChoisie after it closes.
 */
#include "coating/gui/IHSELECT.h"

#include "coating/RelireDepot.h"
#include "ui/gui/Named.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstddef>

IHSELECT::IHSELECT() {
    setWindowTitle(QStringLiteral("Double Click for Select"));
    auto* layout = new QVBoxLayout(this);
    List1 = ui::named(new QListWidget(this), "List1");
    List1->setMinimumSize(260, 420);
    layout->addWidget(List1, 1);
    Command1 = ui::named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    layout->addWidget(Command1);
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void IHSELECT::Form_Load() {
    auto& state = coating::RelireDepot;
    // Until a row is chosen the answer is "no choice".
    state.VariableChoisie = 0;
    int proposed = 0;
    for (int p = 1; p <= coating::kCoatingColumns; ++p) {
        const int column = state.IORDI[static_cast<std::size_t>(p)];
        List1->addItem(QString::fromStdString(state.TitreColonne[static_cast<std::size_t>(column)]));
        // Only the first row whose column matches is kept; p counts from 1 while list rows count
        // from 0, hence proposed - 1 below.
        if (proposed == 0 && column == state.VariableProposee) proposed = p;
    }
    if (proposed > 0) List1->setCurrentRow(proposed - 1);
}

void IHSELECT::choose() {
    const int row = List1->currentRow();
    // With nothing highlighted currentRow is -1, so VariableChoisie keeps the 0 set in Form_Load.
    if (row >= 0 && row < coating::kCoatingColumns)
        coating::RelireDepot.VariableChoisie = coating::RelireDepot.IORDI[static_cast<std::size_t>(row + 1)];
    unload();
}

void IHSELECT::List1_DblClick() {
    choose();
}

void IHSELECT::Command1_Click() {
    choose();
}

namespace coating::gui {

int showVariableChooser(int column) {
    RelireDepot.VariableProposee = static_cast<std::uint8_t>(column);
    // A chooser left from an earlier question starts afresh on this one.
    IHSELECT::unload();
    IHSELECT::instance()->Show(ui::vbModal);
    return RelireDepot.VariableChoisie;
}

} // namespace coating::gui
