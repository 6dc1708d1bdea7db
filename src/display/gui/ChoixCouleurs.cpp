/*
 * Builds the colour-scale dialog at fixed twip positions. At load, it fills the scheme and mix
 * lists and applies the start-up scheme, then the inversion. Each handler reads the controls into
 * a ColourScaleSettings, changes it through the display palette functions, writes it back to the
 * controls, and calls ColorScale. ColorScale rebuilds the shared palette entries and repaints the
 * preview strip. Only OK copies the level count into Palette.NbCouleurs, so until then a change
 * alters the palette's colours but not the number of levels in use.
 */
#include "display/gui/ChoixCouleurs.h"

#include "display/Palette.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/LostFocusHandlers.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace {

// The dialog is laid out in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height) {
    // Integer division rounds down. For example, 5850 twips gives 390 pixels.
    return {left / 15, top / 15, width / 15, height / 15};
}

// A caption at its place, widened when the platform's font needs more room than the layout gives.
QLabel* label(QWidget* parent, const char* text, QRect place) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    // The caption is never narrower than its text needs, but it may overlap the next control.
    place.setWidth(std::max(place.width(), l->sizeHint().width()));
    l->setGeometry(place);
    return l;
}

// Names and places a control, then returns it typed as given, so that creating and assigning it
// fit in one expression.
template <class Control> Control* named(Control* control, const char* name, const QRect& place) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

} // namespace

ColourButton::ColourButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    // Each colour button starts black until the settings are shown.
    setBackColor(0);
}

void ColourButton::setBackColor(std::int32_t colour) {
    colour_ = colour;
    // Paints the button from the colour's red, green and blue parts as display::redOf and its
    // siblings split them.
    setStyleSheet(QStringLiteral("background-color: rgb(%1, %2, %3); border: 1px solid gray;")
                      .arg(display::redOf(colour))
                      .arg(display::greenOf(colour))
                      .arg(display::blueOf(colour)));
}

ChoixCouleurs::ChoixCouleurs() : lostFocus_(new LostFocusHandlers(this)) {
    setWindowTitle(QStringLiteral("Selection of Color Map"));
    // 5850 by 4275 twips gives 390 by 285 pixels, and the size is fixed so the twip layout stays
    // in place.
    setFixedSize(5850 / 15, 4275 / 15);
    // Moves without a pressed button reach mouseMoveEvent, which the hint line needs.
    setMouseTracking(true);

    label(this, "Colors scheme :", twips(270, 180, 1995, 255));
    CmbColorSchemes = named(new QComboBox(this), "CmbColorSchemes", twips(270, 540, 2415, 315));
    label(this, "Colors Mixture:", twips(270, 1020, 1830, 240));
    CmbMix = named(new QComboBox(this), "CmbMix", twips(240, 1350, 2460, 315));
    label(this, "Levels:", twips(240, 1830, 675, 315));
    TxtLevels = named(new QLineEdit(this), "TxtLevels", twips(900, 1770, 675, 315));
    label(this, "(2 - 200)", twips(1800, 1830, 690, 240));
    CmdReverse = named(new QPushButton(QStringLiteral("Inverted Colors"), this), "CmdReverse",
                       twips(270, 2310, 2475, 375));
    CmdReverse->setAutoDefault(false);
    Label7 = named(new QLabel(QStringLiteral("Click on buttons to change colors"), this), "Label7",
                   twips(120, 2880, 2895, 435));
    Label7->setWordWrap(true);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1", twips(1800, 3630, 1365, 345));
    Command1->setAutoDefault(false);
    QFont bold = Command1->font();
    bold.setBold(true);
    Command1->setFont(bold);

    Frame2 = named(new QGroupBox(QStringLiteral("Overview"), this), "Frame2", twips(3510, 60, 2085, 4050));
    // Top to bottom: last colour, second blend, middle colour, first blend, first colour, each
    // near the height at which its colour lies in the strip.
    const std::array<QRect, display::kKeyColours> places{
        twips(150, 3570, 555, 240), twips(135, 1935, 555, 240), twips(135, 300, 555, 240),
        twips(135, 2760, 555, 240), twips(135, 1125, 555, 240)};
    // All five buttons share the object name "pic1". The Index property, and the index captured in
    // each lambda, tell them apart.
    for (int i = 0; i < display::kKeyColours; ++i) {
        pic1[i] = named(new ColourButton(Frame2), "pic1", places[i]);
        pic1[i]->setProperty("Index", i);
        connect(pic1[i], &QPushButton::clicked, this, [this, i] { pic1_Click(i); });
    }
    Piccolor = named(new ui::Canvas(Frame2), "Piccolor", twips(900, 300, 1000, 3525));

    connect(CmbColorSchemes, &QComboBox::activated, this, [this] { CmbColorSchemes_Click(); });
    connect(CmbMix, &QComboBox::activated, this, [this] { CmbMix_Click(); });
    connect(CmdReverse, &QPushButton::clicked, this, [this] { CmdReverse_Click(); });
    // Enter counts as key code 13, the only code that TxtLevels_KeyPress acts on.
    connect(TxtLevels, &QLineEdit::returnPressed, this, [this] { TxtLevels_KeyPress(13); });
    // Leaving the levels field also rebuilds the palette, so a count typed without Enter still
    // takes effect.
    lostFocus_->watch(TxtLevels, [this] { TxtLevels_LostFocus(); });
    connect(Piccolor, &ui::Canvas::MouseMove, this,
            [this](int button, int shift, double x, double y) { Piccolor_MouseMove(button, shift, x, y); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void ChoixCouleurs::Form_Load() {
    Charge_FeuilleCouleurs();
}

void ChoixCouleurs::Charge_FeuilleCouleurs() {
    CmbMix->clear();
    for (const char* name : display::kColourMixNames)
        CmbMix->addItem(QString::fromLatin1(name));
    // The mix is preset to none, but the scheme's handler below may replace it.
    CmbMix->setCurrentIndex(display::kNoMix);
    CmbColorSchemes->clear();
    for (const char* name : display::kColourSchemeNames)
        CmbColorSchemes->addItem(QString::fromLatin1(name));
    CmbColorSchemes->setCurrentIndex(display::kFiery);
    // The scheme is applied first and then inverted. Each step rebuilds the palette, so the
    // start-up table is the inverted Fiery one.
    CmbColorSchemes_Click();
    CmdReverse_Click();
}

display::ColourScaleSettings ChoixCouleurs::settings() const {
    display::ColourScaleSettings s;
    // The combo's index is the mix number, and the levels stay as raw text; levelCount and
    // buildPalette read them.
    s.mix = CmbMix->currentIndex();
    for (int i = 0; i < display::kKeyColours; ++i)
        s.keyColours[i] = pic1[i]->BackColor();
    s.levels = TxtLevels->text().toStdString();
    return s;
}

void ChoixCouleurs::showSettings(const display::ColourScaleSettings& s) {
    CmbMix->setCurrentIndex(s.mix);
    for (int i = 0; i < display::kKeyColours; ++i)
        pic1[i]->setBackColor(s.keyColours[i]);
    const QString levels = QString::fromStdString(s.levels);
    // When the text is unchanged, the field is left as it is, which keeps the caret where the user
    // is typing.
    if (TxtLevels->text() != levels) TxtLevels->setText(levels);
}

void ChoixCouleurs::showKeyColoursOf(int mix) {
    // Only the key colours that the mix uses stay visible. The others keep their colours while
    // hidden.
    const std::array<bool, display::kKeyColours> shown = display::keyColoursShown(mix);
    for (int i = 0; i < display::kKeyColours; ++i)
        pic1[i]->setVisible(shown[i]);
}

void ChoixCouleurs::ColorScale() {
    // buildPalette may change the settings, and showSettings then carries any such change back to
    // the controls.
    display::ColourScaleSettings s = settings();
    const std::int16_t levels = display::buildPalette(s);
    showSettings(s);
    paintStrip(levels);
    // Pending events run before the strip is refreshed and the dialog repainted.
    ui::DoEvents();
    Piccolor->Refresh();
    update();
}

void ChoixCouleurs::paintStrip(int levels) {
    // The scale runs from level 0 at the bottom edge up to levels at the top. For example, with 10
    // levels, the top edge is at y = 10.
    Piccolor->setScale(0, levels, 1, -levels);
    const display::PaletteRecord& p = display::Palette;
    // Palette entries are read from index 1 to levels. Level k fills the band from k - 1 to k, so
    // level 1 is painted at the bottom.
    for (int k = 1; k <= levels; ++k)
        Piccolor->FilledBox(0, k - 1, 1, k, display::rgbColour(p.PaletteR[k], p.PaletteV[k], p.PaletteB[k]));
}

void ChoixCouleurs::Command1_Click() {
    ColorScale();
    display::ColourScaleSettings s = settings();
    // Only here does the level count reach the palette's count in use. The dialog is hidden, not
    // unloaded, so it keeps its settings.
    display::Palette.NbCouleurs = display::levelCount(s);
    Hide();
}

void ChoixCouleurs::CmbColorSchemes_Click() {
    display::ColourScaleSettings s = settings();
    // The chosen scheme overwrites the settings, and a scheme can change the mix. That is why
    // visibility follows s.mix and not the mix list's previous state.
    display::applyScheme(s, CmbColorSchemes->currentIndex());
    showSettings(s);
    showKeyColoursOf(s.mix);
    ColorScale();
}

void ChoixCouleurs::CmbMix_Click() {
    display::ColourScaleSettings s = settings();
    // The new mix may show or hide key colours, and the rebuild follows it.
    display::applyMix(s, CmbMix->currentIndex());
    showSettings(s);
    showKeyColoursOf(s.mix);
    ColorScale();
}

void ChoixCouleurs::CmdReverse_Click() {
    display::ColourScaleSettings s = settings();
    // Reverses the order of the key colours, and the strip is painted again upside down.
    display::invertKeyColours(s);
    showSettings(s);
    ColorScale();
}

void ChoixCouleurs::pic1_Click(int Index) {
    // The dialog opens on the button's current colour. An empty result, when the dialog is
    // cancelled, leaves everything as it was.
    const std::optional<long> chosen = ui::services().colourDialog(pic1[Index]->BackColor());
    if (!chosen) return;
    pic1[Index]->setBackColor(static_cast<std::int32_t>(*chosen));
    ColorScale();
}

void ChoixCouleurs::TxtLevels_KeyPress(int KeyAscii) {
    // Other keys only edit the text; the rebuild waits for Enter or for leaving the field.
    if (KeyAscii == 13) ColorScale();
}

void ChoixCouleurs::TxtLevels_LostFocus() {
    ColorScale();
}

void ChoixCouleurs::Form_MouseMove() {
    // Shown when the pointer is over the dialog's free area.
    Label7->setText(QStringLiteral("Click buttons to select colors"));
}

void ChoixCouleurs::Piccolor_MouseMove(int, int, double, double Y) {
    // In the strip's scale, Y is the level under the pointer, rounded half to even. For example,
    // 2.5 reads as level 2 and 3.5 as level 4.
    Label7->setText(QStringLiteral("Level ") + QString::fromStdString(ui::CStr(ui::roundHalfEven(Y))));
}

void ChoixCouleurs::mouseMoveEvent(QMouseEvent* event) {
    // Only the dialog's free area: moves over its controls and the frame are theirs.
    if (!childAt(event->position().toPoint())) Form_MouseMove();
    ui::FormBase::mouseMoveEvent(event);
}
