/*
 * Edits the injector diameter and carrier-gas flow held in DescriptionPoudre. The load fills both
 * boxes with Chargement raised, so their change signals do not count as edits, and computes the
 * carrier-gas velocity. Each box is checked when it loses focus and replaced by its fallback when
 * it holds no number above 0. Accept repeats both checks, applies the pair, unloads, and draws the
 * velocities again under the In Progress notice only when a box changed.
 */
#include "powder/gui/Injecteur.h"

#include "powder/DescriptionPoudre.h"
#include "powder/Generation.h"
#include "powder/InjectorGas.h"
#include "powder/gui/EnAttente.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/LostFocusHandlers.h"
#include "ui/gui/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>

using powder::DescriptionPoudre;

namespace {

using ui::named;

// `box` holding its checked text: the replacement, when it holds no number above 0.
void checkBox(QLineEdit* box, const char* replacement) {
    // Written back only when the check changed the text; a replacement goes through setText, fires
    // textChanged and so marks the window modified.
    const std::string text = box->text().toStdString();
    const std::string checked = powder::checkedInjectorText(text, replacement);
    if (checked != text) box->setText(QString::fromStdString(checked));
}

} // namespace

Injecteur::Injecteur() : lostFocus_(new LostFocusHandlers(this)) {
    setWindowTitle(QString::fromUtf8("Paramétrage de l'injecteur"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = named(new QMenuBar(this), "MenuBar");
    mnuEnd = named(bar->addAction(QStringLiteral("Accept")), "mnuEnd");
    layout->setMenuBar(bar);

    auto* frame = named(new QGroupBox(QString::fromUtf8("Paramètres"), this), "Frame1");
    auto* grid = new QGridLayout(frame);
    Text1 = named(new QLineEdit(frame), "Text1");
    Text3 = named(new QLineEdit(frame), "Text3");
    for (QLineEdit* box : {Text1, Text3})
        box->setFixedWidth(80);
    grid->addWidget(new QLabel(QString::fromUtf8("Diamètre d(inj) (en mm)"), frame), 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("Débit de gaz (l/m)"), frame), 1, 0);
    grid->addWidget(Text3, 1, 1);
    layout->addWidget(frame);

    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
    connect(Text3, &QLineEdit::textChanged, this, [this] { Text3_Change(); });
    connect(mnuEnd, &QAction::triggered, this, [this] { mnuEnd_Click(); });
    lostFocus_->watch(Text1, [this] { Text1_LostFocus(); });
    lostFocus_->watch(Text3, [this] { Text3_LostFocus(); });
}

void Injecteur::Form_Load() {
    auto& d = DescriptionPoudre;
    Chargement = true;
    Modifie = false;
    // These setText calls fire textChanged, which Chargement keeps from counting as edits.
    Text1->setText(QString::fromStdString(ui::CStr(d.DiamInjecteur)));
    Text3->setText(QString::fromStdString(ui::CStr(d.DebitGaz)));
    d.VitesseGazInjecteur = powder::carrierGasVelocity(d.DebitGaz, d.DiamInjecteur);
    Chargement = false;
}

void Injecteur::Text1_Change() {
    if (!Chargement) Modifie = true;
}

void Injecteur::Text3_Change() {
    if (!Chargement) Modifie = true;
}

void Injecteur::Text1_LostFocus() {
    checkBox(Text1, powder::kInjectorDiameterFallback);
}

void Injecteur::Text3_LostFocus() {
    checkBox(Text3, powder::kGasFlowFallback);
}

void Injecteur::mnuEnd_Click() {
    // A menu leaves the focus in the box being typed in, so its check has not run yet.
    Text1_LostFocus();
    Text3_LostFocus();
    // A refused pair leaves the window open on what was typed, to be corrected.
    if (!abandonable([this] {
            // A refused pair makes abandonable return false.
            powder::applyInjectorEntry(Text1->text().toStdString(), Text3->text().toStdString());
        })) {
        Text1->setFocus();
        return;
    }
    // Read before the window is unloaded.
    const bool regenerate = Modifie;
    unload();
    if (!regenerate) return;
    AfficheAttente();
    // A refused generation has said why and kept the velocities.
    abandonable([] { powder::GenereVitesses(); });
    // Reached whether or not the generation was refused, so the notice never stays up.
    CacheAttente();
}
