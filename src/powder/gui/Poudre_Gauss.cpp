/*
 * Edits the request for a Gaussian powder. The load copies DescriptionPoudre into the boxes, spin
 * buttons and scroll bars with Chargement raised, so the controls' handlers leave the exact values
 * in the boxes. Afterwards the spin buttons write their values into the boxes and keep the lower
 * sieve, the mean and the upper sieve at least 5 µm apart. The deviation bar and the law buttons
 * write straight into DescriptionPoudre; the other values stay as text until Accept gathers them
 * with entry(), checks them and generates the powder behind the In Progress notice.
 */
#include "powder/gui/Poudre_Gauss.h"

#include "materials/CurrentMaterial.h"
#include "powder/DescriptionPoudre.h"
#include "powder/gui/EnAttente.h"
#include "records/MateriauCourant.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/LostFocusHandlers.h"
#include "ui/gui/Named.h"
#include "ui/gui/SpinButton.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

using powder::DescriptionPoudre;

namespace {

using ui::named;

// The deviation's scroll bar, µm.
constexpr int kDeviationMin = 4;
// The load compares the description's deviation with both ends to tell whether the bar can stand
// for it.
constexpr int kDeviationMax = 20;

QString numberText(double value) {
    return QString::fromStdString(ui::CStr(value));
}

// `step` is the move of an arrow click and `page` the move of a trough click.
QScrollBar* scrollBar(QWidget* parent, const char* name, int min, int max, int step, int page) {
    auto* bar = named(new QScrollBar(Qt::Horizontal, parent), name);
    bar->setRange(min, max);
    bar->setSingleStep(step);
    bar->setPageStep(page);
    bar->setMinimumWidth(180);
    return bar;
}

// One setup for the mean and both sieves: 5 to 150 µm in steps of 5.
ui::SpinButton* spinButton(QWidget* parent, const char* name) {
    auto* spin = named(new ui::SpinButton(parent), name);
    spin->setMin(5);
    spin->setMax(150);
    spin->setSmallChange(5);
    spin->setFixedSize(18, 26);
    return spin;
}

QLabel* label(QWidget* parent, const char* text, const char* toolTip = nullptr) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    if (toolTip) l->setToolTip(QString::fromUtf8(toolTip));
    return l;
}

} // namespace

Poudre_Gauss::Poudre_Gauss() : lostFocus_(new LostFocusHandlers(this)) {
    setWindowTitle(QString::fromUtf8("Simulation de la poudre"));
    auto* layout = new QVBoxLayout(this);

    auto* bar = named(new QMenuBar(this), "MenuBar");
    Annuler = named(bar->addAction(QStringLiteral("Cancel")), "Annuler");
    Materiaux = named(bar->addAction(QStringLiteral("Materiau")), "Materiaux");
    mnuRetour = named(bar->addAction(QStringLiteral("Accept")), "mnuRetour");
    layout->setMenuBar(bar);

    auto* heading = named(label(this, "DISTRIBUTION GAUSSIENNE"), "Label1");
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);

    auto* frame = named(new QGroupBox(QString::fromUtf8("Caractéristiques"), this), "Frame1");
    auto* grid = new QGridLayout(frame);
    const auto box = [frame](const char* name) {
        auto* b = named(new QLineEdit(frame), name);
        b->setFixedWidth(80);
        return b;
    };
    Text5 = box("Text5");
    // Particle number from 100 to 32000, moved by 100 per arrow and 1000 per page.
    HScroll2 = scrollBar(frame, "HScroll2", 100, 32000, 100, 1000);
    Text1 = box("Text1");
    SpinButton2 = spinButton(frame, "SpinButton2");
    Text2 = box("Text2");
    // The scroll bar alone sets the deviation: a number typed here would be dropped by Accept.
    Text2->setReadOnly(true);
    HScroll1 = scrollBar(frame, "HScroll1", kDeviationMin, kDeviationMax, 2, 2);
    Text3 = box("Text3");
    SpinButton1 = spinButton(frame, "SpinButton1");
    Text4 = box("Text4");
    SpinButton3 = spinButton(frame, "SpinButton3");

    grid->addWidget(label(frame, "Nombre de particule à générer ( <=32000)",
                          "Nombre de particules de la poudre avant tamisage"),
                    0, 0);
    grid->addWidget(Text5, 0, 1);
    grid->addWidget(HScroll2, 0, 2);
    grid->addWidget(label(frame, "Diamètre moyen (en micron)", "Diamètre moyen de la poudre désirée"), 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(SpinButton2, 1, 2, Qt::AlignLeft);
    grid->addWidget(Text2, 2, 1);
    auto* deviation = new QVBoxLayout;
    deviation->setSpacing(0);
    deviation->addWidget(HScroll1);
    deviation->addWidget(label(frame, "-     standard   deviation   +"), 0, Qt::AlignHCenter);
    grid->addLayout(deviation, 2, 2);
    grid->addWidget(label(frame, "Tamis inférieur (en micron)", "Dimension du tamis minimum"), 3, 0);
    grid->addWidget(Text3, 3, 1);
    grid->addWidget(SpinButton1, 3, 2, Qt::AlignLeft);
    grid->addWidget(label(frame, "Tamis supérieur (en micron)", "Dimension du tamis maximum"), 4, 0);
    grid->addWidget(Text4, 4, 1);
    grid->addWidget(SpinButton3, 4, 2, Qt::AlignLeft);

    Option1 = named(new QRadioButton(QStringLiteral("Diameter"), frame), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Mass"), frame), "Option2");
    // The group lets only one of the two laws be checked.
    auto* law = new QButtonGroup(frame);
    law->addButton(Option1);
    law->addButton(Option2);
    auto* laws = new QHBoxLayout;
    laws->addWidget(Option1);
    laws->addWidget(Option2);
    laws->addStretch();
    grid->addLayout(laws, 5, 0, 1, 3);
    layout->addWidget(frame);

    auto* bottom = new QHBoxLayout;
    Label15 = named(new QLabel(this), "Label15");
    Label15->setMinimumWidth(240);
    Legende = named(new QPushButton(QString::fromUtf8("Légende"), this), "Legende");
    Legende->setAutoDefault(false);
    bottom->addWidget(Label15);
    bottom->addStretch();
    bottom->addWidget(Legende);
    layout->addLayout(bottom);

    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this] { HScroll2_Change(); });
    connect(SpinButton1, &ui::SpinButton::Change, this, [this] { SpinButton1_Change(); });
    connect(SpinButton2, &ui::SpinButton::Change, this, [this] { SpinButton2_Change(); });
    connect(SpinButton3, &ui::SpinButton::Change, this, [this] { SpinButton3_Change(); });
    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Annuler, &QAction::triggered, this, [this] { Annuler_Click(); });
    connect(Materiaux, &QAction::triggered, this, [this] { Materiaux_Click(); });
    connect(mnuRetour, &QAction::triggered, this, [this] { mnuRetour_Click(); });
    // Only the particle number is checked on losing focus; Accept checks the other boxes through
    // checkGaussianEntry.
    lostFocus_->watch(Text5, [this] { Text5_LostFocus(); });
}

void Poudre_Gauss::Form_Load() {
    const auto& d = DescriptionPoudre;
    Chargement = true;
    Modifie = false;
    Text5->setText(numberText(d.NbParticules));
    Text1->setText(numberText(d.DiamDemande));
    Text3->setText(numberText(d.TamisMin));
    Text4->setText(numberText(d.TamisMax));
    Text2->setText(numberText(d.EcartDemande));
    // The spin buttons' Change handlers return under Chargement, so the boxes keep the
    // description's exact text.
    SpinButton1->setValue(ui::CInt(d.TamisMin));
    SpinButton2->setValue(ui::CInt(d.DiamDemande));
    SpinButton3->setValue(ui::CInt(d.TamisMax));
    const int deviation = ui::CInt(d.EcartDemande);
    // For example, a loaded deviation of 30 lies beyond the bar's 20 and raises the flag.
    deviationBeyondBar_ = deviation < kDeviationMin || deviation > kDeviationMax;
    {
        // Blocked, so the clamped value of the bar does not run HScroll1_Change and overwrite the
        // description's 30 with 20.
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setValue(deviation);
    }
    // A deviation the bar can show becomes the bar's whole value at once.
    if (!deviationBeyondBar_) HScroll1_Change();
    // HScroll2_Change returns under Chargement, so Modifie stays false and Text5 keeps the loaded
    // number.
    HScroll2->setValue(ui::CInt(d.NbParticules));
    // OptionTirage 1 selects the law on the diameter; any other value selects Mass.
    Option1->setChecked(d.OptionTirage == 1.0);
    Option2->setChecked(d.OptionTirage != 1.0);
    Label15->setText(QString::fromStdString(materials::shownMaterialName(MateriauCourant)));
    Chargement = false;
}

void Poudre_Gauss::HScroll1_Change() {
    // A moved bar overrides a deviation it could not show, so entry() now takes the bar's value.
    deviationBeyondBar_ = false;
    Text2->setText(numberText(HScroll1->value()));
    // Written at once, before Accept and whether or not the window is later cancelled.
    DescriptionPoudre.EcartDemande = HScroll1->value();
}

void Poudre_Gauss::HScroll2_Change() {
    // The load leaves the box with the description's number, which the bar may not be able to hold.
    if (Chargement) return;
    Text5->setText(numberText(HScroll2->value()));
    // Only this bar sets Modifie: nothing connects the text of Text5 to it.
    Modifie = true;
}

void Poudre_Gauss::SpinButton1_Change() {
    if (Chargement) return;
    // Keeps the lower sieve at least 5 µm under the mean, e.g. with mean 50 a lower sieve moved to
    // 50 becomes 45.
    if (SpinButton1->Value() >= SpinButton2->Value() - 5) SpinButton1->setValue(SpinButton2->Value() - 5);
    Text3->setText(numberText(SpinButton1->Value()));
}

void Poudre_Gauss::SpinButton2_Change() {
    if (Chargement) return;
    // Its own moves raise no change of their own: with sieves less than 10 µm apart no mean fits
    // between them, and the two rules would hand the value back and forth without end.
    const QSignalBlocker quiet(SpinButton2);
    // With sieves 20 and 100, a mean moved to 100 becomes 95 and one moved to 20 becomes 25.
    if (SpinButton2->Value() >= SpinButton3->Value() - 5) SpinButton2->setValue(SpinButton3->Value() - 5);
    if (SpinButton2->Value() <= SpinButton1->Value() + 5) SpinButton2->setValue(SpinButton1->Value() + 5);
    Text1->setText(numberText(SpinButton2->Value()));
}

void Poudre_Gauss::SpinButton3_Change() {
    if (Chargement) return;
    // Keeps the upper sieve at least 5 µm over the mean, e.g. with mean 60 an upper sieve moved to
    // 62 becomes 65.
    if (SpinButton3->Value() <= SpinButton2->Value() + 5) SpinButton3->setValue(SpinButton2->Value() + 5);
    Text4->setText(numberText(SpinButton3->Value()));
}

void Poudre_Gauss::Option1_Click() {
    DescriptionPoudre.OptionTirage = 1.0;
}

void Poudre_Gauss::Option2_Click() {
    DescriptionPoudre.OptionTirage = 2.0;
}

void Poudre_Gauss::Text5_LostFocus() {
    // Only warns: the box keeps what was typed until Accept checks it.
    if (!powder::typedParticleCount(Text5->text().toStdString()))
        ui::MsgBox(powder::kBadParticleCount, ui::vbOKOnly);
}

void Poudre_Gauss::Annuler_Click() {
    // Closes without writing the boxes back; a deviation or law already chosen has been written to
    // DescriptionPoudre and stays there.
    unload();
}

void Poudre_Gauss::Materiaux_Click() {
    // The material window opens over this one, which keeps what was typed; back here, the label
    // names the material now current.
    shell::gui::windowNavigator().showFichmat(ui::vbModal);
    // The label is set again only when this window is still loaded after the material window
    // closes.
    if (loaded()) Label15->setText(QString::fromStdString(materials::shownMaterialName(MateriauCourant)));
}

powder::GaussianEntry Poudre_Gauss::entry() const {
    powder::GaussianEntry e;
    e.Text5 = Text5->text().toStdString();
    e.Text1 = Text1->text().toStdString();
    e.Text3 = Text3->text().toStdString();
    e.Text4 = Text4->text().toStdString();
    // A loaded 30 with the bar untouched gives 30; once the bar is moved, its value is taken.
    e.EcartDemande = deviationBeyondBar_ ? DescriptionPoudre.EcartDemande : HScroll1->value();
    e.Modifie = Modifie;
    return e;
}

void Poudre_Gauss::mnuRetour_Click() {
    const powder::GaussianEntry e = entry();
    // Tells whether the notice was shown: a refusal in checkGaussianEntry comes before
    // AfficheAttente.
    bool waiting = false;
    // The window stays with what was typed when the entry or its generation is refused.
    const bool generated = abandonable([&] {
        powder::checkGaussianEntry(e);
        AfficheAttente();
        waiting = true;
        powder::acceptGaussianEntry(e);
    });
    if (waiting) CacheAttente();
    // Only a completed generation closes the window.
    if (generated) unload();
}
