/*
 * Runs the Advanced map dialog over the shared coating record RelireDepot. The three "=>" buttons
 * pick the map's x, y and mapped variables, the box sets mass weighting, Filters opens the filter
 * editor, and OK builds the map. Form_Load rewrites the labels from RelireDepot after each choice,
 * and activation refreshes the filter count, so it follows edits made in the Filters window.
 * Return, or closing while enabled, unloads the dialog and hands the coating view back.
 */
#include "coating/gui/FAdvanced.h"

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

FAdvanced::FAdvanced() {
    setWindowTitle(QStringLiteral("Advanced"));
    // buildMapDialog creates and lays out the controls; the members below are copies of its
    // pointers, so every handler here works on the builder's widgets.
    const coating::gui::MapDialogControls c = coating::gui::buildMapDialog(this, "MAP=", true);
    Label4 = c.Label4;
    Label5 = c.Label5;
    Label6 = c.Label6;
    Label1 = c.Label1;
    Label2 = c.Label2;
    Label3 = c.Label3;
    Command1 = c.Command1;
    Command2 = c.Command2;
    Command3 = c.Command3;
    Check1 = c.Check1;
    Label7 = c.Label7;
    BFilters = c.BFilters;
    Label8 = c.Label8;
    Command4 = c.Command4;
    Command5 = c.Command5;

    connect(Check1, &QCheckBox::clicked, this, &FAdvanced::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &FAdvanced::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FAdvanced::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &FAdvanced::Command3_Click);
    connect(BFilters, &QPushButton::clicked, this, &FAdvanced::BFilters_Click);
    connect(Command4, &QPushButton::clicked, this, &FAdvanced::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &FAdvanced::Command5_Click);
}

void FAdvanced::showFor(QWidget* coatingView) {
    FAdvanced* d = instance();
    d->CoatingView = coatingView;
    d->Show();
}

void FAdvanced::Form_Load() {
    const auto& d = RelireDepot;
    Label1->setText(columnTitle(d.VariableCarteX));
    Label2->setText(columnTitle(d.VariableCarteY));
    Label3->setText(columnTitle(d.VariableCarte));
    Label8->setText(QString::fromStdString(ui::CStr(d.NbFiltres)));
    // The box shows the switch; only the user's click changes it.
    const QSignalBlocker quiet(Check1);
    Check1->setChecked(d.PonderationMasse);
}

void FAdvanced::Form_Activate() {
    // This runs each time the dialog comes forward, so the count shows filters added or killed in
    // the Filters window while this dialog stayed loaded.
    Label8->setText(QString::fromStdString(ui::CStr(RelireDepot.NbFiltres)));
}

void FAdvanced::closeEvent(QCloseEvent* e) {
    e->ignore();
    // While the map window is up the dialog waits for it.
    if (isEnabled()) Command4_Click();
}

void FAdvanced::Check1_Click() {
    RelireDepot.PonderationMasse = Check1->isChecked();
}

// askVariable is given the current choice and returns 0 when nothing is chosen, which leaves the
// variable as it was; otherwise the column number is stored and Form_Load rewrites all three
// titles.
void FAdvanced::choose(std::int16_t& variable) {
    const int chosen = coating::gui::askVariable(variable);
    if (chosen == 0) return;
    variable = static_cast<std::int16_t>(chosen);
    Form_Load();
}

void FAdvanced::Command1_Click() {
    choose(RelireDepot.VariableCarteX);
}

void FAdvanced::Command2_Click() {
    choose(RelireDepot.VariableCarteY);
}

void FAdvanced::Command3_Click() {
    choose(RelireDepot.VariableCarte);
}

void FAdvanced::BFilters_Click() {
    coating::gui::openFilters(this);
}

void FAdvanced::Command4_Click() {
    // The view is taken before unload, as a guarded pointer that reads null if the view has been
    // destroyed by the time giveBack runs.
    const QPointer<QWidget> view = CoatingView;
    unload();
    coating::gui::giveBack(view);
}

void FAdvanced::Command5_Click() {
    // The map fills the map window's frame.
    RelireDepot.CarteAnisotrope = true;
    // The box is read again so that the map is built with the weighting the box shows.
    RelireDepot.PonderationMasse = Check1->isChecked();
    coating::gui::buildAndShowVariableMap(this);
}
