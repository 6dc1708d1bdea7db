/*
 * Lays out the controls shared by the map dialogs and runs their OK and filter actions.
 * buildMapDialog creates each widget with its object name in a grid on `dialog` and hands back the
 * pointers, leaving the signal connections to the caller. buildAndShowVariableMap shows the
 * progress notice, disables the dialog and builds the map with VraiMore. On failure it hides the
 * notice and gives the dialog back; on success it stores the dialog in FormeAppelHauteurs for the
 * map window. openFilters hides the dialog and records it in FormeAppelFiltres before showing the
 * filter window.
 */
#include "coating/gui/MapDialogs.h"

#include "coating/Maps.h"
#include "coating/gui/Filters.h"
#include "coating/gui/H_Deposee.h"
#include "coating/gui/MapWindows.h"
#include "shell/gui/BuilDing.h"
#include "ui/Services.h"
#include "ui/gui/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace coating::gui {

MapDialogControls buildMapDialog(QWidget* dialog, const char* thirdCaption, bool axisButtons) {
    MapDialogControls c{};
    auto* grid = new QGridLayout(dialog);
    // Only the title column stretches, so widening the dialog widens the titles while captions and
    // buttons keep their size.
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(10);

    const auto label = [dialog](const char* name, const char* caption) {
        return ui::named(new QLabel(QString::fromUtf8(caption), dialog), name);
    };
    const auto button = [dialog](const char* name, const char* caption) {
        return ui::named(new QPushButton(QString::fromUtf8(caption), dialog), name);
    };
    const auto title = [&label](const char* name) {
        QLabel* l = label(name, "");
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(200);
        return l;
    };

    c.Label4 = label("Label4", "X=");
    c.Label5 = label("Label5", "Y=");
    c.Label6 = label("Label6", thirdCaption);
    c.Label1 = title("Label1");
    c.Label2 = title("Label2");
    c.Label3 = title("Label3");
    grid->addWidget(c.Label4, 0, 0);
    grid->addWidget(c.Label1, 0, 1);
    grid->addWidget(c.Label5, 1, 0);
    grid->addWidget(c.Label2, 1, 1);
    grid->addWidget(c.Label6, 2, 0);
    grid->addWidget(c.Label3, 2, 1);
    if (axisButtons) {
        c.Command1 = button("Command1", "=>");
        c.Command2 = button("Command2", "=>");
        grid->addWidget(c.Command1, 0, 3);
        grid->addWidget(c.Command2, 1, 3);
    }
    c.Command3 = button("Command3", "=>");
    grid->addWidget(c.Command3, 2, 3);
    // Command1 and Command2 stay null when axisButtons is false, hence the check.
    for (QPushButton* b : {c.Command1, c.Command2, c.Command3})
        if (b) b->setFixedWidth(40);

    c.Check1 = ui::named(new QCheckBox(dialog), "Check1");
    grid->addWidget(c.Check1, 2, 2, Qt::AlignLeft);
    c.Label7 = label("Label7", "^ Mass Weighted");
    grid->addWidget(c.Label7, 3, 2, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    // An empty row of at least 10 pixels separates the check box block from the bottom buttons.
    grid->setRowMinimumHeight(4, 10);

    c.BFilters = button("BFilters", "MAP Filters");
    c.Label8 = label("Label8", "0");
    c.Command4 = button("Command4", "Return");
    c.Command5 = button("Command5", "OK");
    auto* filtersRow = new QHBoxLayout;
    filtersRow->addWidget(c.BFilters);
    filtersRow->addWidget(c.Label8);
    filtersRow->addStretch(1);
    grid->addLayout(filtersRow, 5, 0, 1, 2, Qt::AlignBottom);
    grid->addWidget(c.Command4, 5, 2, 1, 2);
    grid->addWidget(c.Command5, 6, 2, 1, 2);
    for (QPushButton* b : {c.Command4, c.Command5, c.BFilters})
        b->setAutoDefault(false);
    return c;
}

void buildAndShowVariableMap(QWidget* dialog) {
    BuilDing::instance()->Show();
    dialog->setEnabled(false);
    // Events are processed once so the notice and the disabled dialog are painted before the
    // build, which runs on this thread.
    ui::DoEvents();

    const VraiMoreResult outcome = VraiMore();
    if (outcome.map == Cartographie::OutOfReach) {
        BuilDing::instance()->Hide();
        ui::MsgBox(kOutOfReach, ui::vbExclamation);
        giveBack(dialog);
        return;
    }
    // "No Mapping" and the count of particles taken are only notices; the map is still opened if
    // mapDrawable holds.
    if (outcome.map == Cartographie::NoExtent) ui::MsgBox(" No Mapping ");
    if (outcome.taken > 0) ui::MsgBox(takenMessage(outcome.taken, ReleveDepot.NbDansJet), ui::vbExclamation);
    if (!mapDrawable()) {
        BuilDing::instance()->Hide();
        ui::MsgBox("Not enought particles");
        giveBack(dialog);
        return;
    }
    // The map window hides the notice when it loads and gives the dialog back on its Return.
    FormeAppelHauteurs = dialog;
    H_Deposee::instance()->Show();
}

void openFilters(QWidget* dialog) {
    dialog->hide();
    FormeAppelFiltres = dialog;
    Filters::instance()->Show();
}

} // namespace coating::gui
