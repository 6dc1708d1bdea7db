/*
 * Shows the seed window: a large centred label with the powder's seed beside a spin button limited
 * to 1 to 49, under an Ok menu. The load copies DescriptionPoudre.Graine into both controls with
 * Chargement set, so any Change the spin button signals during that copy is not taken as the
 * user's edit. Each later change writes the seed back and sets Modifie. Ok unloads the window and
 * regenerates the whole powder behind the waiting notice only when Modifie was set.
 */
#include "powder/gui/RanDome.h"

#include "powder/DescriptionPoudre.h"
#include "powder/Generation.h"
#include "powder/gui/EnAttente.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/Named.h"
#include "ui/gui/SpinButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>

using powder::DescriptionPoudre;

namespace {

using ui::named;

} // namespace

RanDome::RanDome() {
    setWindowTitle(QString::fromUtf8("Random Generator Start"));
    auto* layout = new QHBoxLayout(this);
    auto* bar = named(new QMenuBar(this), "MenuBar");
    Ok = named(bar->addAction(QStringLiteral("Ok")), "Ok");
    layout->setMenuBar(bar);

    Label1 = named(new QLabel(this), "Label1");
    QFont big = Label1->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setMinimumWidth(60);
    Label1->setAlignment(Qt::AlignCenter);
    SpinButton1 = named(new ui::SpinButton(this), "SpinButton1");
    SpinButton1->setMin(1);
    SpinButton1->setMax(49);
    SpinButton1->setSmallChange(1);
    SpinButton1->setFixedSize(20, 40);
    layout->addWidget(Label1);
    layout->addWidget(SpinButton1);

    connect(SpinButton1, &ui::SpinButton::Change, this, [this] { SpinButton1_Change(); });
    connect(Ok, &QAction::triggered, this, [this] { Ok_Click(); });
}

void RanDome::Form_Load() {
    Chargement = true;
    Modifie = false;
    // Chargement stays true across setValue, so SpinButton1_Change returns at once if the spin
    // button signals here.
    SpinButton1->setValue(ui::CInt(DescriptionPoudre.Graine));
    Label1->setText(QString::fromStdString(ui::Str(DescriptionPoudre.Graine)));
    Chargement = false;
}

void RanDome::SpinButton1_Change() {
    // A seed the spin button cannot hold (a powder file's 60 or 2.5) stays until the user moves
    // it: the powder on show was drawn from it.
    if (Chargement) return;
    // The seed shown in the label is the one stored, so label and powder always agree after a
    // move.
    DescriptionPoudre.Graine = SpinButton1->Value();
    Label1->setText(QString::fromStdString(ui::Str(DescriptionPoudre.Graine)));
    Modifie = true;
}

void RanDome::Ok_Click() {
    // Taken before unload(), so the decision does not depend on the window's fields once it is
    // unloaded.
    const bool regenerate = Modifie;
    unload();
    if (!regenerate) return;
    AfficheAttente();
    // A refused generation has said why and kept the previous powder.
    abandonable([] { powder::GenereTout(); });
    CacheAttente();
}
