/*
 * Edits the contour set ContourSets.IsoCourante. Form_Load fills the boxes from the set, and each
 * numeric box's last accepted number is kept in kept_. A number is checked when its box loses
 * focus and again for every box when the editor unloads. Form_Unload then hands the typed fields
 * to acceptContourSet, and a refusal keeps the editor open. The law is stored as soon as an option
 * is clicked. showChosenFunction refreshes the name and levels after the function chooser, and
 * dropSet closes the editor without saving.
 */
#include "display/gui/Fisov.h"

#include "display/ContourSets.h"
#include "display/gui/Choisirfonc.h"
#include "display/gui/Tableau.h"
#include "records/DisplayState.h"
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

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

std::string typed(const QLineEdit* box) {
    return box->text().toStdString();
}

// Out-of-range function numbers give an empty name instead of reading past the catalogue.
QString functionName(int f) {
    const auto& names = jet::vortrun.results.NomFonction;
    return f >= 0 && static_cast<std::size_t>(f) < names.size() ? text(names[f]) : QString();
}

// Out-of-range function numbers leave the true-value label empty.
QString fieldExtreme(const std::vector<double>& extremes, int f) {
    return f >= 0 && static_cast<std::size_t>(f) < extremes.size() ? text(ui::CStr(extremes[f])) : QString();
}

} // namespace

Fisov::Fisov() : lostFocus_(new LostFocusHandlers(this)) {
    setWindowTitle(QStringLiteral("CONTOUR SETTING UP"));
    auto* layout = new QGridLayout(this);
    auto* heading = new QLabel(QStringLiteral("CONTOUR SETTING UP"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The grid has four columns: caption, box, "true value:" and the field's extreme.
    layout->addWidget(heading, 0, 0, 1, 4, Qt::AlignHCenter);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(bold);
    layout->addWidget(Label2, 1, 0, 1, 4, Qt::AlignHCenter);

    const auto addBox = [&](int row, const char* caption, const char* name) {
        layout->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setMinimumWidth(220);
        layout->addWidget(box, row, 1);
        return box;
    };
    const auto addTrueValue = [&](int row, const char* name) {
        layout->addWidget(new QLabel(QStringLiteral("true value:"), this), row, 2);
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        layout->addWidget(label, row, 3);
        return label;
    };
    Text1 = addBox(2, "Name:", "Text1");
    Text2 = addBox(3, "Selected Minimum  :", "Text2");
    Label10 = addTrueValue(3, "Label10");
    Text3 = addBox(4, "Selected Maximum :", "Text3");
    Label11 = addTrueValue(4, "Label11");
    Text4 = addBox(5, "Selected Step :", "Text4");
    Text5 = addBox(6, " Labels Format :", "Text5");

    auto* law = new QGroupBox(QStringLiteral("Law:"), this);
    auto* laws = new QVBoxLayout(law);
    const auto addOption = [&](const char* caption, const char* name) {
        auto* option = new QRadioButton(QString::fromLatin1(caption), law);
        option->setObjectName(QString::fromLatin1(name));
        laws->addWidget(option);
        return option;
    };
    Option1 = addOption("Arithmetic", "Option1");
    Option2 = addOption("Geometric", "Option2");
    Option3 = addOption("Array of Values", "Option3");
    layout->addWidget(law, 7, 0, 3, 2);

    const auto addButton = [&](const char* caption, const char* name, int row) {
        auto* button = new QPushButton(QString::fromLatin1(caption), this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        layout->addWidget(button, row, 2, 1, 2);
        return button;
    };
    Command3 = addButton("Array Access", "Command3", 7);
    Command2 = addButton("Select Function", "Command2", 8);
    Command1 = addButton("OK", "Command1", 9);

    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Option3, &QRadioButton::clicked, this, [this] { Option3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    lostFocus_->watch(Text2, [this] { Text2_LostFocus(); });
    lostFocus_->watch(Text3, [this] { Text3_LostFocus(); });
    lostFocus_->watch(Text4, [this] { Text4_LostFocus(); });
    // Names only the three numeric boxes, and keepNumber looks its box up here, so it is meant
    // only for Text2, Text3 and Text4.
    fieldNames_ = {{Text2, "The first level"}, {Text3, "The last level"}, {Text4, "The step"}};
}

void Fisov::Form_Load() {
    const display::ContourSetsRecord& c = display::ContourSets;
    const int s = c.IsoCourante;
    // With no current set, the boxes keep whatever they showed.
    if (!c.isSet(s)) return;
    const int f = c.FonctionIso[s];
    Label2->setText(functionName(f));
    Text1->setText(text(c.NomIso[s]));
    showNumber(Text2, c.NiveauDebut[s], ui::CStr(c.NiveauDebut[s]));
    showNumber(Text3, c.NiveauFin[s], ui::CStr(c.NiveauFin[s]));
    showNumber(Text4, c.NiveauPas[s], ui::CStr(c.NiveauPas[s]));
    Text5->setText(text(c.FormatIso[s]));
    Label10->setText(fieldExtreme(display::FieldValues.MinFonction, f));
    Label11->setText(fieldExtreme(display::FieldValues.MaxFonction, f));
    QRadioButton* options[] = {Option1, Option2, Option3};
    const int law = c.LoiNiveaux[s];
    // Law 1 to 3 checks Option1 to Option3 through law − 1. Any other law leaves the options as
    // they were. The Array Access button is shown only for explicit levels.
    if (law >= display::kArithmeticLevels && law <= display::kExplicitLevels)
        options[law - 1]->setChecked(true);
    Command3->setVisible(law == display::kExplicitLevels);
}

// Unlike Form_Load, this leaves the true-value labels and the law option untouched.
void Fisov::showChosenFunction() {
    const display::ContourSetsRecord& c = display::ContourSets;
    const int s = c.IsoCourante;
    if (!c.isSet(s)) return;
    Label2->setText(functionName(c.FonctionIso[s]));
    Text1->setText(text(c.NomIso[s]));
    showNumber(Text2, c.NiveauDebut[s], ui::Str(c.NiveauDebut[s]));
    showNumber(Text3, c.NiveauFin[s], ui::Str(c.NiveauFin[s]));
    showNumber(Text4, c.NiveauPas[s], ui::Str(c.NiveauPas[s]));
    Text5->setText(text(c.FormatIso[s]));
}

void Fisov::chooseLaw(int law) {
    display::ContourSetsRecord& c = display::ContourSets;
    // The law goes into the set at once, without waiting for OK, and is stored only when there is
    // a current set.
    if (c.isSet(c.IsoCourante)) c.LoiNiveaux[c.IsoCourante] = static_cast<std::int16_t>(law);
    Command3->setVisible(law == display::kExplicitLevels);
}

void Fisov::Option1_Click() {
    chooseLaw(display::kArithmeticLevels);
}

void Fisov::Option2_Click() {
    chooseLaw(display::kGeometricLevels);
}

void Fisov::Option3_Click() {
    chooseLaw(display::kExplicitLevels);
}

void Fisov::showNumber(QLineEdit* box, double value, const std::string& shown) {
    box->setText(text(shown));
    // Records the number behind the text, which keepNumber restores when a later entry is refused.
    kept_[box] = value;
}

// The box is rewritten from its number and read back as text when the editor closes: a number
// whose text would not read back is refused here, and the box shows again the one it held.
bool Fisov::keepNumber(QLineEdit* box) {
    const auto field = fieldNames_.find(box);
    // Returns true when acceptContourEntry accepts the typed text. Otherwise the box shows its
    // kept number again, written with ui::Str.
    if (display::acceptContourEntry(typed(box), field->second, kept_[box])) return true;
    box->setText(text(ui::Str(kept_[box])));
    return false;
}

void Fisov::numberLeft(QLineEdit* box) {
    if (!keepNumber(box)) return;
    // An accepted entry is rewritten from its number, so the box's text and kept_ agree.
    const double value = ui::Val(typed(box));
    showNumber(box, value, ui::Str(value));
}

void Fisov::Text2_LostFocus() {
    numberLeft(Text2);
}

void Fisov::Text3_LostFocus() {
    numberLeft(Text3);
}

void Fisov::Text4_LostFocus() {
    numberLeft(Text4);
}

void Fisov::Command1_Click() {
    unload();
}

void Fisov::Command2_Click() {
    Choisirfonc::openFor(display::kChangeContour);
}

void Fisov::Command3_Click() {
    Tableau::instance()->Show();
}

void Fisov::Form_Unload(bool& Cancel) {
    const display::ContourSetsRecord& c = display::ContourSets;
    // A set being dropped, or no current set, closes the editor without checking or saving
    // anything.
    if (dropping_ || !c.isSet(c.IsoCourante)) return;
    for (QLineEdit* box : {Text2, Text3, Text4}) {
        // The first refused box cancels the close, and the boxes after it are not checked.
        if (!keepNumber(box)) {
            Cancel = true;
            return;
        }
    }
    display::ContourSetFields fields;
    fields.NomIso = typed(Text1);
    fields.NiveauDebut = ui::Val(typed(Text2));
    fields.NiveauFin = ui::Val(typed(Text3));
    fields.NiveauPas = ui::Val(typed(Text4));
    fields.FormatIso = typed(Text5);
    // The close is cancelled when acceptContourSet refuses the fields.
    Cancel = !display::acceptContourSet(c.IsoCourante, fields);
}

bool Fisov::leaveSet() {
    // The table is closed only once the editor has actually unloaded.
    if (!unload()) return false;
    Tableau::unload();
    return true;
}

void Fisov::dropSet() {
    if (loaded()) {
        // dropping_ makes Form_Unload skip its checks and its save. The table is unloaded whether
        // or not the editor was open.
        instance()->dropping_ = true;
        unload();
    }
    Tableau::unload();
}
