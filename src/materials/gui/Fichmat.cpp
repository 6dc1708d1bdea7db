/*
 * Edits the current material in a window of boxes and offers the materials table's names in an
 * editable list to read one from. Every box commits its own value when it is left after a change
 * or on Enter, through commitNumber or its own handler, and AccepteOuPas then colours the zero
 * values and decides whether the acceptance button is usable. Add and Modify put the window into
 * an edit mode (ModeEdition 1 or 2) that locks everything but the value boxes until Command1
 * writes the row or Cancel gives it up. Both return ModeEdition to 0, the browse mode, in which
 * Command1 commits the boxes and closes the window. Each change of the name, the diameter or a
 * read material is passed on to the results window.
 */
#include "materials/gui/Fichmat.h"

#include "display/ResultsWindowAccess.h"
#include "materials/MaterialEditor.h"
#include "materials/MaterialRules.h"
#include "records/ParticleState.h"
#include "shell/EnteteMateriaux.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/LostFocusHandlers.h"
#include "ui/gui/Named.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>
#include <tuple>
#include <utility>

namespace {

using ui::named;

// Both the button's caption in browse mode and the test AccepteOuPas uses to tell browse mode from
// an add or a modify.
constexpr const char* kMaterialAccept = "Material Accept";
// The character code of Enter as DataComboMateriau_KeyPress expects it.
constexpr int kKeyEnter = 13;
// OrigineFichmat when the powder generator opened the window: its powders bring their diameters.
constexpr int kOpenedByPowderTool = 2;

// What every load and reset start from besides the default material.
constexpr double kInitialTemperature = 300.0; // K
// In metres, 2.5e-5 m being 25 µm; the diameter box is captioned in µm.
constexpr double kDiameter = 2.5e-5;          // m

// Base colour of a value box whose value is zero; the other three colour the acceptance button,
// the Cancel button and the fill-up notice.
const QColor kZeroValueColour(255, 128, 128);
const QColor kAcceptColour(255, 255, 192);
const QColor kCancelColour(255, 128, 0);
const QColor kNoticeColour(255, 255, 128);

using materials::MaterialBoxes;

// Each box with the text it holds of the boxes' values, in the order the boxes are shown.
using BoxText = std::pair<QLineEdit * Fichmat::*, std::string MaterialBoxes::*>;
// Read by boxTexts and written by AfficheMateriau, so adding a box means adding its pair here as
// well as in boxHandlers_.
const std::array<BoxText, 13> kBoxTexts = {{
    {&Fichmat::Text1, &MaterialBoxes::Text1},
    {&Fichmat::Text2, &MaterialBoxes::Text2},
    {&Fichmat::Text3, &MaterialBoxes::Text3},
    {&Fichmat::Text4, &MaterialBoxes::Text4},
    {&Fichmat::Text5, &MaterialBoxes::Text5},
    {&Fichmat::Text6, &MaterialBoxes::Text6},
    {&Fichmat::Text7, &MaterialBoxes::Text7},
    {&Fichmat::Text9, &MaterialBoxes::Text9},
    {&Fichmat::Text8, &MaterialBoxes::Text8},
    {&Fichmat::Text10, &MaterialBoxes::Text10},
    {&Fichmat::Text11, &MaterialBoxes::Text11},
    {&Fichmat::Text12, &MaterialBoxes::Text12},
    {&Fichmat::TextMolarMass, &MaterialBoxes::TextMolarMass},
}};

// std::string is taken as UTF-8 into QString, which is how the µm of the messages survives.
QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

std::string textOf(const QLineEdit* box) {
    return box->text().toStdString();
}

// Works on a copy of the widget's own palette, so only the one role of this widget changes.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

// The constructor builds the layout before buildMenuAndToolbar, which hangs the menu bar on
// layout() and creates Toolbar1 for the next line.
Fichmat::Fichmat() : lostFocus_(new LostFocusHandlers(this)) {
    setWindowTitle(QStringLiteral("Materials Data Base        You can create Any"));
    auto* layout = new QVBoxLayout(this);
    buildMenuAndToolbar();
    layout->addWidget(Toolbar1);

    DataComboMateriau = named(new QComboBox(this), "DataComboMateriau");
    DataComboMateriau->setEditable(true);
    DataComboMateriau->setInsertPolicy(QComboBox::NoInsert);
    DataComboMateriau->setMaxVisibleItems(20);
    // The name typed is the one read, modified or killed: completing "Nickel" from a listed
    // "Nickel (Ni)" would act on another material than the one named.
    DataComboMateriau->setCompleter(nullptr);
    // Every widget pushed into controls_ is disabled by BloqueSaufSaisie and enabled again by
    // DebloqueTout.
    DataComboMateriau->setMinimumWidth(280);
    // The list reads a material when an entry is chosen or on Enter; Qt would also choose the entry
    // matching a typed name when the list merely loses the focus, reading it over the boxes.
    QObject::disconnect(DataComboMateriau->lineEdit(), &QLineEdit::editingFinished, DataComboMateriau,
                        nullptr);
    layout->addWidget(DataComboMateriau);
    controls_.push_back(DataComboMateriau);

    // A caption and its box in row `row` of `grid`.
    const auto addBox = [this](const char* name, const char* caption, QWidget* parent, QGridLayout* grid,
                               int row) {
        auto* label = new QLabel(QString::fromUtf8(caption), parent);
        auto* box = named(new QLineEdit(parent), name);
        box->setMinimumWidth(170);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        controls_.push_back(label);
        controls_.push_back(box);
        return std::pair{box, label};
    };

    auto* top = new QGridLayout;
    top->setColumnStretch(1, 1);
    // addBox names only the box, so the caption of the diameter box, which Form_Load may hide,
    // gets its object name on the next lines.
    Text1 = addBox("Text1", "Name:", this, top, 0).first;
    std::tie(Text2, Text2Label) = addBox("Text2", "Diam (µm):", this, top, 1);
    Text2Label->setObjectName(QStringLiteral("Text2Label"));
    Text5 = addBox("Text5", "Initial Temperature (K):", this, top, 2).first;
    layout->addLayout(top);

    SSTab1 = named(new QTabWidget(this), "SSTab1");
    auto* solid = new QWidget(SSTab1);
    auto* solidGrid = new QGridLayout(solid);
    solidGrid->setColumnStretch(1, 1);
    Text3 = addBox("Text3", "Mass Density (kg/m3):", solid, solidGrid, 0).first;
    Text4 = addBox("Text4", "Solid Specific Heat (J/(kg.K):", solid, solidGrid, 1).first;
    Text6 = addBox("Text6", "Melting Point (K):", solid, solidGrid, 2).first;
    Text7 = addBox("Text7", "Latent Melting Heat (J/kg):", solid, solidGrid, 3).first;
    Text9 = addBox("Text9", "Solid Lambda (J/(m.s.K):", solid, solidGrid, 4).first;
    TextMolarMass = addBox("TextMolarMass", "Molar Mass (g/Mol):", solid, solidGrid, 5).first;
    lblFillUpSolidData =
        named(new QLabel(QStringLiteral("You have to fill up the data !"), solid), "lblFillUpSolidData");
    lblFillUpSolidData->setAlignment(Qt::AlignCenter);
    lblFillUpSolidData->setAutoFillBackground(true);
    setColour(lblFillUpSolidData, QPalette::Window, kNoticeColour);
    lblFillUpSolidData->hide();
    solidGrid->addWidget(lblFillUpSolidData, 6, 0, 1, 2);
    solidGrid->setRowStretch(7, 1);
    controls_.push_back(lblFillUpSolidData);

    auto* liquid = new QWidget(SSTab1);
    auto* liquidGrid = new QGridLayout(liquid);
    liquidGrid->setColumnStretch(1, 1);
    Text8 = addBox("Text8", "Liquid Specific Heat (J/(kg.K):", liquid, liquidGrid, 0).first;
    Text10 = addBox("Text10", "Liquid Lambda (J/(m.s.K):", liquid, liquidGrid, 1).first;
    Text11 = addBox("Text11", "Boiling Point (K):", liquid, liquidGrid, 2).first;
    Text12 = addBox("Text12", "Latent Boiling Heat (J/kg):", liquid, liquidGrid, 3).first;
    liquidGrid->setRowStretch(4, 1);

    SSTab1->addTab(solid, QStringLiteral("Solid"));
    SSTab1->addTab(liquid, QStringLiteral("Liquid"));
    // The Gas tab is an empty page.
    SSTab1->addTab(new QWidget(SSTab1), QStringLiteral("Gas"));
    layout->addWidget(SSTab1, 1);
    controls_.push_back(SSTab1);

    // Command1's caption changes with the edit mode and is set back to kMaterialAccept after each
    // add, modify or cancel.
    Command1 = named(new QPushButton(QString::fromLatin1(kMaterialAccept), this), "Command1");
    Cancel = named(new QPushButton(QStringLiteral("Cancel"), this), "Cancel");
    for (QPushButton* button : {Command1, Cancel}) {
        button->setAutoDefault(false);
        button->setMinimumHeight(32);
        controls_.push_back(button);
    }
    setColour(Command1, QPalette::Button, kAcceptColour);
    setColour(Cancel, QPalette::Button, kCancelColour);
    // Shown only by Add and Modify; Command1_Click hides it again.
    Cancel->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1, 1);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
    controls_.push_back(Toolbar1);

    // The order here is the order commitTypedBoxes commits the typed boxes in.
    boxHandlers_ = {
        {Text1, &Fichmat::Text1_LostFocus},
        {Text2, &Fichmat::Text2_LostFocus},
        {Text3, &Fichmat::Text3_LostFocus},
        {Text4, &Fichmat::Text4_LostFocus},
        {Text5, &Fichmat::Text5_LostFocus},
        {Text6, &Fichmat::Text6_LostFocus},
        {Text7, &Fichmat::Text7_LostFocus},
        {Text8, &Fichmat::Text8_LostFocus},
        {Text9, &Fichmat::Text9_LostFocus},
        {Text10, &Fichmat::Text10_LostFocus},
        {Text11, &Fichmat::Text11_LostFocus},
        {Text12, &Fichmat::Text12_LostFocus},
        {TextMolarMass, &Fichmat::TextMolarMass_LostFocus},
    };
    for (const auto& [box, handler] : boxHandlers_) {
        // Leaving a box commits what was typed; passing through it changes nothing, so that leaving
        // the initial temperature untouched does not read the material again over other changes.
        lostFocus_->watch(box, [this, box, handler] {
            if (box->isModified()) (this->*handler)();
        });
        // Enter commits the box even when its text was not changed, unlike leaving it.
        connect(box, &QLineEdit::returnPressed, this, handler);
    }
    // activated is emitted only for a choice made by the user, not for the programmatic changes of
    // setListText.
    connect(DataComboMateriau, &QComboBox::activated, this, [this] { DataComboMateriau_Click(); });
    // Enter reaches the list's text through the list itself, which holds the focus: the text's
    // own signal is the one place that sees it.
    connect(DataComboMateriau->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { DataComboMateriau_KeyPress(kKeyEnter); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
}

Fichmat::~Fichmat() = default;

void Fichmat::buildMenuAndToolbar() {
    auto* bar = named(new QMenuBar(this), "MenuBar");
    const auto item = [bar](const char* name, const char* caption) {
        return named(bar->addAction(QString::fromLatin1(caption)), name);
    };
    Ajoute = item("Ajoute", "Add");
    Modifie = item("Modifie", "Modify");
    Supprime = item("Supprime", "Suppress");
    Lire = item("Lire", "Read");
    Raz = item("Raz", "Init");
    // Needs the layout that the constructor creates before calling this.
    layout()->setMenuBar(bar);
    connect(Ajoute, &QAction::triggered, this, [this] { Ajoute_Click(); });
    connect(Modifie, &QAction::triggered, this, [this] { Modifie_Click(); });
    connect(Supprime, &QAction::triggered, this, [this] { Supprime_Click(); });
    connect(Lire, &QAction::triggered, this, [this] { Lire_Click(); });
    connect(Raz, &QAction::triggered, this, [this] { Raz_Click(); });

    Toolbar1 = named(new QToolBar(this), "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const char* captions[] = {"Add", "Modify", "Kill", "Read", "RAZ"};
    // Indices run from 1 to 5 and are captured by value, matching the cases of
    // Toolbar1_ButtonClick.
    for (int index = 1; index <= 5; ++index) {
        QAction* button = Toolbar1->addAction(QString::fromLatin1(captions[index - 1]));
        connect(button, &QAction::triggered, this, [this, index] { Toolbar1_ButtonClick(index); });
        toolbarButtons_.push_back(button);
    }
    toolbarButtons_.back()->setToolTip(QStringLiteral("INIT"));
}

QAction* Fichmat::Toolbar1Button(int index) const {
    // at() throws std::out_of_range for an index outside 1 to 5 instead of reading past the list.
    return toolbarButtons_.at(static_cast<std::size_t>(index - 1));
}

// ---- Load, reset, unload ----------------------------------------------------------------------

void Fichmat::Form_Load() {
    // An empty databasePath falls back to the record set's default path.
    const std::string path =
        databasePath.empty() ? materials::MaterialsRecordSet::defaultPath() : databasePath;
    // A table that does not open leaves the window usable with the default material only: the
    // table commands are disabled just below.
    if (!ListeMateriaux.open(path))
        ui::MsgBox(ListeMateriaux.openError() + "\nOnly the default material can be used.",
                   ui::vbOKOnly | ui::vbCritical, materials::kMaterialsDatabaseTitle);
    enableTableCommands(ListeMateriaux.isOpen());
    refillList();
    // The particle takes the diameter held before the reset below replaces it with kDiameter.
    particles::EtatParticule.DiametreParticule = MateriauCourant.DiametreSaisi;
    // Opened from the powder tool, the diameter box and its caption are hidden.
    if (MateriauCourant.OrigineFichmat == kOpenedByPowderTool) {
        Text2->hide();
        Text2Label->hide();
    }
    // The reset shows the default material, names it in the list and looks at the acceptance.
    Raz_Click();
}

// Temperature and diameter are set before InitMateriauDefaut and AfficheMateriau, so the boxes
// show the reset values.
void Fichmat::Raz_Click() {
    MateriauCourant.Tinitiale = kInitialTemperature;
    MateriauCourant.DiametreSaisi = kDiameter;
    InitMateriauDefaut();
    AfficheMateriau();
    setListText(textOf(Text1));
    AccepteOuPas();
    currentMaterialChanged();
}

void Fichmat::currentMaterialChanged() {
    display::resultsWindow().currentMaterialChanged();
}

// The Cancel flag is never set: unloading is never refused.
void Fichmat::Form_Unload(bool&) {
    // Closing during an add or a modify gives it up: nothing is written.
    ModeEdition = 0;
    ListeMateriaux.close();
}

// ---- The material list and reading ------------------------------------------------------------

std::string Fichmat::listText() const {
    return DataComboMateriau->currentText().toStdString();
}

// Signals are blocked so setting the text triggers no handler. findText gives -1 for a name not
// held exactly, and setCurrentIndex(-1) then selects no entry; the edit text is set afterwards
// because changing the index replaces it.
void Fichmat::setListText(const std::string& name) {
    const QSignalBlocker quiet(DataComboMateriau);
    DataComboMateriau->setCurrentIndex(
        DataComboMateriau->findText(qText(name), Qt::MatchExactly | Qt::MatchCaseSensitive));
    DataComboMateriau->setEditText(qText(name));
}

// The text is taken before clear() and put back after, so refreshing the entries does not lose the
// typed or shown name.
void Fichmat::refillList() {
    const std::string text = listText();
    {
        const QSignalBlocker quiet(DataComboMateriau);
        DataComboMateriau->clear();
        for (const std::string& name : ListeMateriaux.names())
            DataComboMateriau->addItem(qText(name));
    }
    setListText(text);
}

void Fichmat::ActualiseDataComboMateriau(const std::string& name) {
    setListText(name);
}

// Toolbar buttons 1 to 4 are Add, Modify, Kill and Read; the reset, button 5 and the Raz menu
// item, needs no table and is left alone.
void Fichmat::enableTableCommands(bool enabled) {
    for (QAction* command : {Ajoute, Modifie, Supprime, Lire})
        command->setEnabled(enabled);
    for (int index = 1; index <= 4; ++index)
        Toolbar1Button(index)->setEnabled(enabled);
}

void Fichmat::DataComboMateriau_Click() {
    Lire_Click();
}

void Fichmat::DataComboMateriau_KeyPress(int KeyAscii) {
    if (KeyAscii == kKeyEnter) Lire_Click();
}

// AccepteOuPas runs even when nothing was read, so the notice and button match what the boxes
// hold.
void Fichmat::Lire_Click() {
    const std::string name = listText();
    // Without its table the window only knows the default material, as its load said.
    if (!name.empty() && ListeMateriaux.isOpen() && materials::lireMateriau(ListeMateriaux, name)) {
        AfficheMateriau();
        currentMaterialChanged();
    }
    AccepteOuPas();
}

// ---- Boxes ------------------------------------------------------------------------------------

MaterialBoxes Fichmat::boxTexts() const {
    MaterialBoxes boxes;
    for (const auto& [box, text] : kBoxTexts)
        boxes.*text = textOf(this->*box);
    return boxes;
}

// setText clears each box's modified flag, so a freshly shown material has no box counted as typed
// in.
void Fichmat::AfficheMateriau() {
    const MaterialBoxes boxes = materials::boxesOf(MateriauCourant);
    for (const auto& [box, text] : kBoxTexts)
        (this->*box)->setText(qText(boxes.*text));
}

void Fichmat::RecupereSaisie() {
    materials::RecupereSaisie(boxTexts());
}

// refusals_ only ever grows; commitTypedBoxes compares it before and after to learn whether any
// text was refused.
void Fichmat::refuse(const std::string& why, const std::string& stays) {
    ++refusals_;
    ui::MsgBox(materials::sentence(why) + "\n" + stays, ui::vbOKOnly | ui::vbExclamation);
}

// The member is kept on a refusal, and either way the box is rewritten from the member; that
// setText clears the modified flag, so the box is not committed a second time.
bool Fichmat::commitNumber(QLineEdit* box, double MateriauCourantRecord::*member) {
    const materials::BoxCommit commit = materials::commitOfBox(MateriauCourant, member, textOf(box));
    if (commit.refusal)
        refuse(*commit.refusal, "The value stays at " + ui::CStr(MateriauCourant.*member) + ".");
    else
        MateriauCourant.*member = commit.value;
    box->setText(qText(materials::numberForm(MateriauCourant.*member)));
    return !commit.refusal;
}

void Fichmat::Text1_LostFocus() {
    // A refused name puts the kept name back in the box, which also clears its modified flag.
    if (const auto refusal = materials::nameRefusal(textOf(Text1))) {
        refuse(*refusal, "The name stays \"" + MateriauCourant.NomMateriauTexte + "\".");
        Text1->setText(qText(MateriauCourant.NomMateriauTexte));
        return;
    }
    materials::setNomMateriau(textOf(Text1));
    // The text is not rewritten on success, so the modified flag is cleared by hand, keeping
    // commitTypedBoxes from committing the name again.
    Text1->setModified(false);
    currentMaterialChanged();
}

// The diameter plays no part in the acceptance, so AccepteOuPas is not called here.
void Fichmat::Text2_LostFocus() {
    if (const auto refusal = materials::notANumber(textOf(Text2)))
        refuse(*refusal,
               "The diameter stays at " +
                   qText(materials::diameterText(MateriauCourant.DiametreSaisi)).trimmed().toStdString() +
                   " µm.");
    else
        MateriauCourant.DiametreSaisi = materials::diameterOf(textOf(Text2));
    Text2->setText(qText(materials::diameterText(MateriauCourant.DiametreSaisi)));
    currentMaterialChanged();
}

// For example refusals_ at 2 before and one box refused makes it 3, and the result is false.
bool Fichmat::commitTypedBoxes() {
    const int before = refusals_;
    for (const auto& [box, handler] : boxHandlers_)
        if (box->isModified()) (this->*handler)();
    return refusals_ == before;
}

void Fichmat::Text3_LostFocus() {
    commitNumber(Text3, &MateriauCourantRecord::Rho);
    AccepteOuPas();
}

void Fichmat::Text4_LostFocus() {
    commitNumber(Text4, &MateriauCourantRecord::CpS);
    AccepteOuPas();
}

// Only a taken temperature reads the listed material again; Lire_Click also runs AccepteOuPas, and
// a refused one keeps the material as it was.
void Fichmat::Text5_LostFocus() {
    if (commitNumber(Text5, &MateriauCourantRecord::Tinitiale)) Lire_Click();
}

void Fichmat::Text6_LostFocus() {
    commitNumber(Text6, &MateriauCourantRecord::Tfusion);
    AccepteOuPas();
}

void Fichmat::Text7_LostFocus() {
    commitNumber(Text7, &MateriauCourantRecord::Lfusion);
    AccepteOuPas();
}

void Fichmat::Text8_LostFocus() {
    commitNumber(Text8, &MateriauCourantRecord::CpL);
    AccepteOuPas();
}

void Fichmat::Text9_LostFocus() {
    commitNumber(Text9, &MateriauCourantRecord::LambdaS);
    AccepteOuPas();
}

void Fichmat::Text10_LostFocus() {
    commitNumber(Text10, &MateriauCourantRecord::LambdaL);
    AccepteOuPas();
}

void Fichmat::Text11_LostFocus() {
    commitNumber(Text11, &MateriauCourantRecord::Tebulition);
    AccepteOuPas();
}

void Fichmat::Text12_LostFocus() {
    commitNumber(Text12, &MateriauCourantRecord::Lebulition);
    AccepteOuPas();
}

void Fichmat::TextMolarMass_LostFocus() {
    commitNumber(TextMolarMass, &MateriauCourantRecord::masseMolaire);
    AccepteOuPas();
}

// ---- Acceptance -------------------------------------------------------------------------------

void Fichmat::AccepteOuPas() {
    const MateriauCourantRecord& m = MateriauCourant;
    const std::pair<QLineEdit*, double> values[] = {
        {Text4, m.CpS},         {Text3, m.Rho},
        {Text9, m.LambdaS},     {Text6, m.Tfusion},
        {Text7, m.Lfusion},     {Text8, m.CpL},
        {Text10, m.LambdaL},    {Text11, m.Tebulition},
        {Text12, m.Lebulition}, {TextMolarMass, m.masseMolaire},
    };
    // A non-zero value gets back the application's base colour for the box, undoing an earlier
    // mark; the comparison is exact, so only a value of exactly 0.0 is marked.
    for (const auto& [box, value] : values)
        setColour(box, QPalette::Base,
                  value == 0.0 ? kZeroValueColour : QApplication::palette(box).color(QPalette::Base));
    // During an add or a modify the button stays usable and the notice hidden, whatever the
    // values.
    if (Command1->text() != QLatin1String(kMaterialAccept)) {
        Command1->setEnabled(true);
        lblFillUpSolidData->hide();
        return;
    }
    // Only these five solid values block the acceptance; the liquid values and the molar mass are
    // just coloured when zero.
    const bool incomplete =
        m.CpS == 0.0 || m.Rho == 0.0 || m.LambdaS == 0.0 || m.Tfusion == 0.0 || m.Lfusion == 0.0;
    Command1->setEnabled(!incomplete);
    lblFillUpSolidData->setVisible(incomplete);
}

// Cancel is hidden and the controls unlocked first, in every mode, including the -1 that
// Cancel_Click passes in.
void Fichmat::Command1_Click() {
    Cancel->hide();
    DebloqueTout();
    switch (ModeEdition) {
    case 0:
        // A box typed in and not left yet is committed as leaving it would; a value it refuses
        // keeps the window open on what was said.
        if (!commitTypedBoxes()) return;
        // RecupereSaisie runs only after every typed box was taken, so it reads committed texts.
        RecupereSaisie();
        currentMaterialChanged();
        // Returns before the reset of ModeEdition below, which is already 0 in this case.
        unload();
        return;
    case 1:
        VraiAjouteMatDansBase();
        Command1->setText(QString::fromLatin1(kMaterialAccept));
        AccepteOuPas();
        break;
    case 2:
        VraiModifieMatDansBase();
        Command1->setText(QString::fromLatin1(kMaterialAccept));
        AccepteOuPas();
        break;
    default:
        break;
    }
    // Add, modify and cancel all end back in browse mode.
    ModeEdition = 0;
}

// ModeEdition -1 reaches the default case of Command1_Click, so nothing is written; the caption
// and acceptance are then restored here.
void Fichmat::Cancel_Click() {
    ModeEdition = -1;
    Command1_Click();
    Command1->setText(QString::fromLatin1(kMaterialAccept));
    AccepteOuPas();
}

// ---- Editing ----------------------------------------------------------------------------------

void Fichmat::Toolbar1_ButtonClick(int index) {
    // Lire_Click and Raz_Click run AccepteOuPas again, which may show the notice anew.
    lblFillUpSolidData->hide();
    switch (index) {
    case 1:
        Ajoute_Click();
        break;
    case 2:
        Modifie_Click();
        break;
    case 3:
        Supprime_Click();
        break;
    case 4:
        Lire_Click();
        break;
    case 5:
        Raz_Click();
        break;
    default:
        break;
    }
}

// Add asks nothing first; Modify below needs the table's confirmation before entering its mode.
void Fichmat::Ajoute_Click() {
    ModeEdition = 1;
    Command1->setText(QStringLiteral("Add Accept"));
    Cancel->show();
    BloqueSaufSaisie();
}

void Fichmat::Modifie_Click() {
    if (!materials::confirmModification(ListeMateriaux, listText())) return;
    ModeEdition = 2;
    Command1->setText(QStringLiteral("Modify Accept"));
    Cancel->show();
    BloqueSaufSaisie();
}

void Fichmat::Supprime_Click() {
    const std::string name = listText();
    // The combo's index is from 0 and -1 when no entry matches, so the position passed is from 1,
    // and 0 when none is selected.
    const int selected = DataComboMateriau->currentIndex() + 1;
    materials::KillOutcome outcome;
    const bool done =
        abandonable([&] { outcome = materials::deleteMaterial(ListeMateriaux, name, selected); });
    // Nothing changes when the operation was abandoned or no row was killed.
    if (!done || !outcome.killed) return;
    refillList();
    // With the table emptied the list has nothing to show, and the material stays as it was.
    setListText(outcome.nextName);
    // An empty next name means the table was emptied: nothing is read and the boxes keep the
    // material.
    if (!outcome.nextName.empty()) Lire_Click();
}

void Fichmat::VraiAjouteMatDansBase() {
    // The name box is rewritten from boxes.Text1 after the call, and the list is refilled before
    // it is named so the new entry can be selected.
    MaterialBoxes boxes = boxTexts();
    materials::EditOutcome outcome;
    abandonable([&] { outcome = materials::VraiAjouteMatDansBase(ListeMateriaux, boxes); });
    Text1->setText(qText(boxes.Text1));
    refillList();
    if (outcome.clearList)
        setListText("");
    else if (outcome.written)
        ActualiseDataComboMateriau(boxes.Text1);
}

// As for the add, but the list is left as refilled when nothing was written.
void Fichmat::VraiModifieMatDansBase() {
    MaterialBoxes boxes = boxTexts();
    materials::EditOutcome outcome;
    abandonable([&] { outcome = materials::VraiModifieMatDansBase(ListeMateriaux, boxes); });
    Text1->setText(qText(boxes.Text1));
    refillList();
    if (outcome.written) ActualiseDataComboMateriau(boxes.Text1);
}

// All controls and menu commands are disabled, then the tab, the name, the value boxes and the two
// buttons enabled again; the list, the diameter, the initial temperature and the toolbar stay
// locked until DebloqueTout.
void Fichmat::BloqueSaufSaisie() {
    for (QWidget* control : controls_)
        control->setEnabled(false);
    for (QAction* command : {Ajoute, Modifie, Supprime, Lire, Raz})
        command->setEnabled(false);
    for (QWidget* control :
         std::initializer_list<QWidget*>{SSTab1, Text1, Text3, Text4, Text9, Text6, Text7, Text8, Text10,
                                         Text11, Text12, TextMolarMass, Cancel, Command1})
        control->setEnabled(true);
}

// Table commands come back only while the table is open, as at the load.
void Fichmat::DebloqueTout() {
    for (QWidget* control : controls_)
        control->setEnabled(true);
    Raz->setEnabled(true);
    enableTableCommands(ListeMateriaux.isOpen());
}
