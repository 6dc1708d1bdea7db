/*
 * Runs the "More..." map dialog. Every choice goes straight into the shared RelireDepot record,
 * which the map builder reads, and the dialog keeps only the view that opened it, to hand that
 * back on Return. Form_Load fixes the map's two plane variables. The user then picks the mapped
 * variable and the mass weighting, may open the filters window, and builds the map with OK.
 */
#include "coating/gui/FormeMORE.h"

#include "coating/RelireDepot.h"
#include "coating/gui/MapDialogs.h"
#include "coating/gui/MapWindows.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

using coating::RelireDepot;

QString columnTitle(int column) {
    return QString::fromStdString(RelireDepot.TitreColonne[static_cast<std::size_t>(column)]);
}

} // namespace

FormeMORE::FormeMORE() {
    setWindowTitle(QStringLiteral("More..."));
    const coating::gui::MapDialogControls c = coating::gui::buildMapDialog(this, "H=", false);
    Label4 = c.Label4;
    Label5 = c.Label5;
    Label6 = c.Label6;
    Label1 = c.Label1;
    Label2 = c.Label2;
    Label3 = c.Label3;
    Command3 = c.Command3;
    Check1 = c.Check1;
    Label7 = c.Label7;
    BFilters = c.BFilters;
    Label8 = c.Label8;
    Command4 = c.Command4;
    Command5 = c.Command5;

    connect(Check1, &QCheckBox::clicked, this, &FormeMORE::Check1_Click);
    connect(Command3, &QPushButton::clicked, this, &FormeMORE::Command3_Click);
    connect(BFilters, &QPushButton::clicked, this, &FormeMORE::BFilters_Click);
    connect(Command4, &QPushButton::clicked, this, &FormeMORE::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &FormeMORE::Command5_Click);
}

void FormeMORE::showFor(QWidget* coatingView) {
    FormeMORE* d = instance();
    d->CoatingView = coatingView;
    d->Show();
}

void FormeMORE::Form_Load() {
    auto& d = RelireDepot;
    // The impact plane: horizontal and radial impact positions.
    d.VariableCarteX = 17;
    d.VariableCarteY = 7;
    Label1->setText(columnTitle(d.VariableCarteX));
    Label2->setText(columnTitle(d.VariableCarteY));
    Label3->setText(columnTitle(d.VariableCarte));
    Label8->setText(QString::fromStdString(ui::CStr(d.NbFiltres)));
    // The blocker silences the box's signals while it is set from the record.
    const QSignalBlocker quiet(Check1);
    Check1->setChecked(d.PonderationMasse);
}

void FormeMORE::Form_Activate() {
    // The count is reloaded on each activation, since the filters window can change NbFiltres
    // between showings.
    Label8->setText(QString::fromStdString(ui::CStr(RelireDepot.NbFiltres)));
}

void FormeMORE::closeEvent(QCloseEvent* e) {
    // The close is ignored in both cases, so the title-bar box never destroys the dialog itself.
    e->ignore();
    // While the map window is up the dialog waits for it.
    if (isEnabled()) Command4_Click();
}

void FormeMORE::Check1_Click() {
    RelireDepot.PonderationMasse = Check1->isChecked();
}

void FormeMORE::Command3_Click() {
    const int chosen = coating::gui::askVariable(RelireDepot.VariableCarte);
    // A result of 0 keeps the current mapped variable and its label.
    if (chosen == 0) return;
    RelireDepot.VariableCarte = static_cast<std::int16_t>(chosen);
    Label3->setText(columnTitle(RelireDepot.VariableCarte));
}

void FormeMORE::BFilters_Click() {
    coating::gui::openFilters(this);
}

void FormeMORE::Command4_Click() {
    // The view is copied out of this form before unload and handed back afterwards; as a QPointer
    // it is null if that widget is gone.
    const QPointer<QWidget> view = CoatingView;
    unload();
    coating::gui::giveBack(view);
}

void FormeMORE::Command5_Click() {
    // The map keeps the aspect ratio of its two ranges; the weighting stays as the box left it.
    RelireDepot.CarteAnisotrope = false;
    coating::gui::buildAndShowVariableMap(this);
}
