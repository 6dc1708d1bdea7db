/*
 * Lets the user set the second injection angle on a scroll bar and carries every move straight to
 * the injector. Form_Load asks particles::openBeta for the mode, range, value and texts, and
 * places the bar without firing its change signal. Each later move goes to
 * particles::betaBarMoved, which returns the texts for Label3 and the injection panel's Text5, and
 * then the injector is placed and drawn again. OK only unloads the form.
 */
#include "particles/gui/FBeta.h"

#include "display/InjectionPanelHost.h"
#include "particles/InjectorPlacement.h"
#include "particles/gui/RunWindows.h"
#include "records/DisplayState.h"
#include "records/RunControl.h"
#include "ui/gui/Named.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace {
// Starting range and steps of the bar; Form_Load replaces the range with the one openBeta returns.
constexpr int kBetaLowest = -90, kBetaHighest = 90, kLargeStep = 10;
} // namespace

FBeta::FBeta() {
    setWindowTitle(QStringLiteral("Beta Angle"));
    HScroll1 = ui::named(new QScrollBar(Qt::Horizontal, this), "HScroll1");
    HScroll1->setRange(kBetaLowest, kBetaHighest);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(kLargeStep);
    HScroll1->setMinimumWidth(260);
    Label4 = ui::named(new QLabel(QStringLiteral("FRONT (-)"), this), "Label4");
    Label2 = ui::named(new QLabel(QStringLiteral("BACK (+)"), this), "Label2");
    Label3 = ui::named(new QLabel(this), "Label3");
    Label3->setAlignment(Qt::AlignCenter);
    Command1 = ui::named(new QPushButton(QStringLiteral("OK"), this), "Command1");

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label4, 0, 0, Qt::AlignLeft);
    layout->addWidget(Label3, 0, 1);
    layout->addWidget(Label2, 0, 2, Qt::AlignRight);
    layout->addWidget(HScroll1, 1, 0, 1, 3);
    layout->addWidget(Command1, 2, 1);

    connect(HScroll1, &QScrollBar::valueChanged, this, &FBeta::HScroll1_Change);
    connect(Command1, &QPushButton::clicked, this, &FBeta::Command1_Click);
}

// Opening the dialog turns a valid stored trajectory (TrajectoireValide 1) into an invalid one and
// asks for a redraw, before the bar is set up.
void FBeta::Form_Load() {
    auto& valid = particles::ControleTir.TrajectoireValide;
    if (valid == 1) {
        valid = 0;
        display::EtatTrace.RedessinAttendu = true;
    }
    const particles::BetaDialogView v =
        particles::openBeta(particles::ControleTir.SourceParticules, particles::GeometrieInjection);
    // The mode is read once here; every later HScroll1_Change passes this stored flag, not a fresh
    // one.
    powder_ = v.powder;
    // For a powder the two end captions are hidden, because the cone's half-angle has no front or
    // back.
    Label2->setVisible(!v.powder);
    Label4->setVisible(!v.powder);
    {
        // Placing the bar on the stored value is no move by the user: a value outside the bar's
        // range stays as stored until the bar moves.
        const QSignalBlocker block(HScroll1);
        HScroll1->setRange(v.minimum, v.maximum);
        HScroll1->setValue(v.value);
    }
    Label3->setText(QString::fromStdString(v.Label3));
    setWindowTitle(QString::fromStdString(v.caption));
    // The injector is placed and drawn with the stored angle as soon as the dialog opens.
    particles::gui::PlaceInjecteur();
    particles::gui::DessineInjecteur();
}

// Runs on every valueChanged of the bar, so each step of a drag moves the injector on the results
// window at once.
void FBeta::HScroll1_Change() {
    const particles::BetaMove m = particles::betaBarMoved(
        powder_, HScroll1->value(), particles::GeometrieInjection, particles::PlacementInjecteur);
    Label3->setText(QString::fromStdString(m.Label3));
    display::injectionPanel().setText(display::PanelControl::Text5, m.Text5);
    particles::gui::PlaceInjecteur();
    particles::gui::DessineInjecteur();
}

// Nothing is read from the bar here; only the moves already passed to betaBarMoved count.
void FBeta::Command1_Click() {
    unload();
}

namespace particles::gui {

void showBetaDialog() {
    FBeta::instance()->Show(ui::vbModal);
}

} // namespace particles::gui
