/*
 * Builds the "Injection & Looking" panel: four editable injector boxes and a read-only beta box,
 * sixteen tracking read-outs, a temperature-profile chart and a profile canvas. Any text change in
 * a box goes through boxChanged, which invalidates a stored trajectory or marks a powder injector
 * as moved. Enter or leaving a box commits it through particles::enterInjectorBox, and the
 * injector is then placed and drawn again. The particles::gui functions give the results window
 * the panel (InjectionPanel), draw the injector, and run tracking: Recherche_Suivi reads the
 * history, finds the step nearest a click, loads it into EtatParticule, and WithInjection shows
 * it.
 */
#include "particles/gui/Injection.h"

#include "display/ResultsWindowAccess.h"
#include "particles/History.h"
#include "particles/Tracking.h"
#include "particles/gui/RunWindows.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/Chart.h"
#include "ui/gui/Named.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using particles::InjectorBox;

constexpr long kBlack = 0;
constexpr long kGrey = 0x808080;
constexpr long kRed = 0x0000FF;
// The KeyAscii value the TextN_KeyPress handlers treat as Enter; eventFilter passes it for both
// Return and keypad Enter.
constexpr int kEnter = 13;
// The chart's temperature scale (K) and the height its radius grid lines run to.
constexpr double kTFRTop = 4000.0;
// The radius grid lines are drawn up to 5000, above the axis's 4000 top.
constexpr double kTFRGridTop = 5000.0;

// Section caption in bold.
QLabel* heading(QWidget* parent, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Read-out box: a sunken panel at least 70 pixels wide, with empty text until a step is shown.
QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = ui::named(new QLabel(parent), name);
    l->setMinimumWidth(70);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

} // namespace

Injection::Injection() {
    setWindowTitle(QStringLiteral("Injection & Looking"));
    auto* layout = new QVBoxLayout(this);

    layout->addWidget(heading(this, "Injection:"));
    auto* boxes = new QGridLayout;
    Label1 = ui::named(new QLabel(QStringLiteral("Velocity m/s"), this), "Label1");
    Text1 = ui::named(new QLineEdit(this), "Text1");
    Text2 = ui::named(new QLineEdit(this), "Text2");
    Text3 = ui::named(new QLineEdit(this), "Text3");
    Text4 = ui::named(new QLineEdit(this), "Text4");
    Label34 = ui::named(new QLabel(QStringLiteral("Beta (°)"), this), "Label34");
    Text5 = ui::named(new QLineEdit(this), "Text5");
    Text5->setReadOnly(true);
    boxes->addWidget(Label1, 0, 0);
    boxes->addWidget(Text1, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Alpha  (°)"), this), 1, 0);
    boxes->addWidget(Text2, 1, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Inject: X"), this), 2, 0);
    boxes->addWidget(Text3, 2, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Y "), this), 3, 0);
    boxes->addWidget(Text4, 3, 1);
    boxes->addWidget(Label34, 4, 0);
    boxes->addWidget(Text5, 4, 1);
    for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5})
        t->setMaximumWidth(90);
    layout->addLayout(boxes);
    Label6 = ui::named(new QLabel(this), "Label6");
    layout->addWidget(Label6);

    layout->addWidget(heading(this, "Looking :"));
    auto* looking = new QGridLayout;
    // Each row names a caption, the member slot that receives the new label and the object name;
    // the loop writes the label into the member through the pointer.
    struct Row {
        const char* caption;
        QLabel** label;
        const char* name;
    };
    const Row rows[] = {{"Time :", &Label12, "Label12"}, {"T :", &Label19, "Label19"},
                        {"X :", &Label13, "Label13"},    {"H :", &Label20, "Label20"},
                        {"Y :", &Label14, "Label14"},    {"Molten % :", &Label21, "Label21"},
                        {"Z : ", &Label36, "Label36"},   {"Sommerfeld :", &Label28, "Label28"},
                        {"Vx :", &Label15, "Label15"},   {"Surf. Flux  :", &Label30, "Label30"},
                        {"Vy :", &Label16, "Label16"},   {"Reynolds : ", &Label39, "Label39"},
                        {"Vz : ", &Label37, "Label37"},  {"Gx :", &Label17, "Label17"},
                        {"Gy :", &Label18, "Label18"},   {"Gz : ", &Label38, "Label38"}};
    int i = 0;
    for (const Row& r : rows) {
        *r.label = valueLabel(this, r.name);
        // Entries go two per grid row. Example: index 5 ("Molten % :") has row 5/2 = 2 and column
        // (5%2)*2 = 2, so its caption sits in column 2 and its value in column 3.
        const int row = i / 2, column = (i % 2) * 2;
        looking->addWidget(new QLabel(QString::fromUtf8(r.caption), this), row, column);
        looking->addWidget(*r.label, row, column + 1);
        ++i;
    }
    layout->addLayout(looking);

    TFR = ui::named(new ui::Chart(this), "TFR");
    TFR->setMinimumSize(260, 170);
    TFR->setAxisLabelFont(ui::ChartAxis::X, 7);
    TFR->setAxisLabelFont(ui::ChartAxis::Y, 7);
    TFR->setCurveColor(0, kRed);
    TFR->setAxisFormat(ui::ChartAxis::Y, "0 K");
    // The temperature axis is fixed, also before a particle is shown.
    TFR->setAxisRange(ui::ChartAxis::Y, 0.0, kTFRTop, {2000.0, 1, 0.0});
    layout->addWidget(TFR);
    auto* radius = new QHBoxLayout;
    radius->addWidget(new QLabel(QStringLiteral("0-0"), this));
    radius->addStretch();
    radius->addWidget(new QLabel(QStringLiteral("Rpart"), this));
    layout->addLayout(radius);

    Label46 = ui::named(new QLabel(QStringLiteral("Profile"), this), "Label46");
    Profil = ui::named(new QLabel(this), "Profil");
    auto* profileRow = new QHBoxLayout;
    profileRow->addWidget(Label46);
    profileRow->addWidget(Profil, 1);
    layout->addLayout(profileRow);
    ProfilTrans = ui::named(new ui::Canvas(this), "ProfilTrans");
    ProfilTrans->setMinimumSize(220, 140);
    layout->addWidget(ProfilTrans, 1);

    // textChanged also fires when code calls setText (Form_Load, PlaceInjecteur, boxEntered), so
    // boxChanged runs for those writes as well as for typing.
    connect(Text1, &QLineEdit::textChanged, this, &Injection::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &Injection::Text2_Change);
    connect(Text3, &QLineEdit::textChanged, this, &Injection::Text3_Change);
    connect(Text4, &QLineEdit::textChanged, this, &Injection::Text4_Change);
    // The filter turns Enter and focus loss in these boxes into commits; Text5 is read-only and
    // gets neither.
    for (QLineEdit* t : {Text1, Text2, Text3, Text4})
        t->installEventFilter(this);
    // Only the left button (1) on the profile canvas toggles the profile's direction.
    connect(ProfilTrans, &ui::Canvas::MouseUp, this, [this](int button, int, double, double) {
        if (button == 1) ProfilTrans_Click();
    });
}

// Fills the boxes from the stored geometry; each setText goes through boxChanged.
void Injection::Form_Load() {
    const particles::InjectorBoxes b = particles::injectorBoxes(particles::GeometrieInjection);
    Text1->setText(QString::fromStdString(b.Text1));
    Text2->setText(QString::fromStdString(b.Text2));
    Text3->setText(QString::fromStdString(b.Text3));
    Text4->setText(QString::fromStdString(b.Text4));
    Text5->setText(QString::fromStdString(b.Text5));
}

// Cancel is left as it comes; the flag keeps eventFilter from committing a box when focus is lost
// while the panel unloads.
void Injection::Form_Unload(bool& Cancel) {
    (void)Cancel;
    unloading_ = true;
}

void Injection::Form_Activate() {
    display::resultsWindow().Label5_Click();
}

// Only flips ProfilSens; nothing is redrawn here.
void Injection::ProfilTrans_Click() {
    display::EtatTrace.ProfilSens = !display::EtatTrace.ProfilSens;
}

// ---- The injector's boxes ---------------------------------------------------------------------

QLineEdit* Injection::box(InjectorBox b) const {
    // Maps a box to its edit; a value outside the four cases falls back to Text1.
    switch (b) {
    case InjectorBox::Velocity:
        return Text1;
    case InjectorBox::Alpha:
        return Text2;
    case InjectorBox::ExitX:
        return Text3;
    case InjectorBox::ExitY:
        return Text4;
    }
    return Text1;
}

// Does nothing unless a run's results are displayed (TirAffiche). A valid trajectory is
// invalidated and a redraw requested, and in that call InjecteurModifie stays untouched. Otherwise
// any box but the velocity marks the injector as moved. Example: alpha edited with
// TrajectoireValide 0 sets InjecteurModifie; velocity edited never does.
void Injection::boxChanged(InjectorBox b) {
    auto& e = display::EtatTrace;
    auto& valid = particles::ControleTir.TrajectoireValide;
    if (!e.TirAffiche) return;
    // The stored trajectory no longer matches the injector; an injector meant for a powder has to
    // reach the powder file's header.
    if (valid == 1) {
        valid = 0;
        e.RedessinAttendu = true;
    } else if (b != InjectorBox::Velocity) {
        particles::PlacementInjecteur.InjecteurModifie = true;
    }
}

void Injection::Text1_Change() {
    boxChanged(InjectorBox::Velocity);
}
void Injection::Text2_Change() {
    boxChanged(InjectorBox::Alpha);
}
void Injection::Text3_Change() {
    boxChanged(InjectorBox::ExitX);
}
void Injection::Text4_Change() {
    boxChanged(InjectorBox::ExitY);
}

// Commits one box: enterInjectorBox reads its text, may change the geometry, and returns the text
// to show. The powder placement is captured before the call and compared after it.
void Injection::boxEntered(InjectorBox b) {
    QLineEdit* t = box(b);
    auto& g = particles::GeometrieInjection;
    // The comparison is exact, so any change in these three values, however small, marks the
    // injector.
    const std::array<double, 3> powder = {g.XInjecteurPoudre, g.YInjecteurPoudre, g.AlphaPoudre};
    const std::string shown =
        particles::enterInjectorBox(b, t->text().toStdString(), particles::ControleTir.SourceParticules, g);
    // A powder's new placement belongs in its file's header, whether or not a run's results are
    // on display: the next run reads it there.
    if (powder != std::array<double, 3>{g.XInjecteurPoudre, g.YInjecteurPoudre, g.AlphaPoudre})
        particles::PlacementInjecteur.InjecteurModifie = true;
    // Writing the shown text fires textChanged, so boxChanged runs once more after the commit.
    t->setText(QString::fromStdString(shown));
    particles::gui::PlaceInjecteur();
    particles::gui::DessineInjecteur();
}

void Injection::Text1_LostFocus() {
    boxEntered(InjectorBox::Velocity);
}
void Injection::Text2_LostFocus() {
    boxEntered(InjectorBox::Alpha);
}
void Injection::Text3_LostFocus() {
    boxEntered(InjectorBox::ExitX);
}
void Injection::Text4_LostFocus() {
    boxEntered(InjectorBox::ExitY);
}

// Enter commits the box exactly as leaving it does.
void Injection::Text1_KeyPress(int KeyAscii) {
    if (KeyAscii == kEnter) Text1_LostFocus();
}
void Injection::Text2_KeyPress(int KeyAscii) {
    if (KeyAscii == kEnter) Text2_LostFocus();
}
void Injection::Text3_KeyPress(int KeyAscii) {
    if (KeyAscii == kEnter) Text3_LostFocus();
}
void Injection::Text4_KeyPress(int KeyAscii) {
    if (KeyAscii == kEnter) Text4_LostFocus();
}

// Return and keypad Enter are consumed (true) once committed, so the edit never receives them.
// Focus loss commits but passes the event on. Focus lost to another window or to a popup menu does
// not commit.
bool Injection::eventFilter(QObject* watched, QEvent* e) {
    using Handler = void (Injection::*)(int);
    using LostFocus = void (Injection::*)();
    struct Box {
        QObject* box;
        Handler keyPress;
        LostFocus lostFocus;
    };
    // Pairs each watched box with its KeyPress and LostFocus handler.
    const Box boxes[] = {{Text1, &Injection::Text1_KeyPress, &Injection::Text1_LostFocus},
                         {Text2, &Injection::Text2_KeyPress, &Injection::Text2_LostFocus},
                         {Text3, &Injection::Text3_KeyPress, &Injection::Text3_LostFocus},
                         {Text4, &Injection::Text4_KeyPress, &Injection::Text4_LostFocus}};
    for (const Box& b : boxes) {
        if (watched != b.box) continue;
        if (e->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(e);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                (this->*b.keyPress)(kEnter);
                return true;
            }
        } else if (e->type() == QEvent::FocusOut && !unloading_) {
            // Leaving the window, or a menu opening, is no leaving of the box.
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                (this->*b.lostFocus)();
        }
    }
    // Every other event, and every event of the other watched objects, goes on to the base filter.
    return FormBase::eventFilter(watched, e);
}

// ---- Tracking display -------------------------------------------------------------------------

std::array<QLabel*, 16> Injection::trackingLabels() const {
    return {Label12, Label13, Label14, Label36, Label15, Label16, Label37, Label17,
            Label18, Label38, Label19, Label20, Label21, Label28, Label30, Label39};
}

void Injection::WithInjection() {
    auto& p = particles::EtatParticule;
    const auto texts = particles::trackingLabels(p);
    const auto labels = trackingLabels();
    for (std::size_t i = 0; i < labels.size(); ++i)
        labels[i]->setText(QString::fromStdString(texts[i].text));

    // Old grid lines are removed first, so repeated calls do not stack them.
    TFR->clearOverlays();
    // The chart's X axis runs over the particle's radius. Example: a diameter of 40e-6 gives R =
    // 20e-6, with vertical grid lines at 5e-6, 10e-6 and 15e-6.
    const double R = p.DiametreParticule / 2.0;
    std::vector<std::vector<double>> rows;
    for (const auto& [r, T] : particles::innerProfile(p, MateriauCourant))
        rows.push_back({r, T});
    // A zero, negative or non-finite radius leaves the chart without curve or grid lines, instead
    // of setting an empty or invalid axis.
    if (R > 0.0 && std::isfinite(R)) {
        // The radius axis is named by the labels beside the chart; the temperature axis shows 0, 2000
        // and 4000 K.
        TFR->setAxisRange(ui::ChartAxis::X, 0.0, R, {R, 1, 2 * R});
        TFR->setAxisRange(ui::ChartAxis::Y, 0.0, kTFRTop, {2000.0, 1, 0.0});
        for (double x : {R / 4, R / 2, 3 * R / 4})
            TFR->addOverlay({x, 0.0, x, kTFRGridTop, kGrey, true});
        TFR->addOverlay({0.0, 1000.0, R, 1000.0, kGrey, true});
        TFR->addOverlay({0.0, 3000.0, R, 3000.0, kGrey, true});
        // The 2000 K line starts at R/5 rather than 0, and is the only black one.
        TFR->addOverlay({R / 5, 2000.0, R, 2000.0, kBlack, true});
        TFR->setData(rows);
    } else {
        TFR->setData({});
    }
    // Label19 is written again with the particle temperature formatted "#####", replacing the text
    // the loop gave it.
    Label19->setText(QString::fromStdString(ui::Format(p.TempParticule, "#####")));
    // The results window draws its own profile and values at the particle's current position.
    display::resultsWindow().Trace_Profil_et_Divers(p.PosX, p.PosY);
}

// Empties the read-outs and the chart; the axis ranges set earlier stay.
void Injection::Suivi_a_zero() {
    for (QLabel* l : trackingLabels())
        l->clear();
    TFR->clearOverlays();
    TFR->setData({});
}

// Gives the results window the widget behind a panel control. Any other value yields nullptr:
// setVisible then does nothing, and so does setText, since qobject_cast of null is null.
QWidget* Injection::control(display::PanelControl c) const {
    using display::PanelControl;
    switch (c) {
    case PanelControl::Text1:
        return Text1;
    case PanelControl::Text2:
        return Text2;
    case PanelControl::Text3:
        return Text3;
    case PanelControl::Text4:
        return Text4;
    case PanelControl::Text5:
        return Text5;
    case PanelControl::Label1:
        return Label1;
    case PanelControl::Label34:
        return Label34;
    case PanelControl::Label46:
        return Label46;
    case PanelControl::Label6:
        return Label6;
    case PanelControl::Profil:
        return Profil;
    }
    return nullptr;
}

// ---- The panel as the results window reaches it -----------------------------------------------

namespace particles::gui {

// Re-enables the panel. The first time it is shown while the results window is loaded, it is sized
// and moved beside that window; when placePanelBeside gives no position it keeps its place.
void InjectionPanel::show() {
    Injection* panel = Injection::instance();
    panel->setEnabled(true);
    display::ResultsWindowAccess& results = display::resultsWindow();
    if (results.loaded() && !panel->isVisible()) {
        panel->adjustSize();
        if (const auto at = results.placePanelBeside(panel->width(), panel->height()))
            panel->move(at->x, at->y);
    }
    panel->Show(ui::vbModeless);
}

void InjectionPanel::unload() {
    Injection::unload();
}

// A panel that is not loaded is left alone rather than created only to be hidden.
void InjectionPanel::hideAndDisable() {
    if (!Injection::loaded()) return;
    Injection* panel = Injection::instance();
    panel->Hide();
    panel->setEnabled(false);
}

void InjectionPanel::setEnabled(bool enabled) {
    if (Injection::loaded()) Injection::instance()->setEnabled(enabled);
}

// Line edits and labels both take the text; for Text1–Text4 this also runs boxChanged through
// textChanged.
void InjectionPanel::setText(display::PanelControl control, const std::string& text) {
    QWidget* w = Injection::instance()->control(control);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(QString::fromStdString(text));
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(QString::fromStdString(text));
}

void InjectionPanel::setVisible(display::PanelControl control, bool visible) {
    if (QWidget* w = Injection::instance()->control(control)) w->setVisible(visible);
}

ui::Canvas* InjectionPanel::ProfilTrans() {
    return Injection::instance()->ProfilTrans;
}

// ---- The injector on the results window -------------------------------------------------------

void PlaceInjecteur() {
    // Places the injector for the current window size, then writes all five boxes back from the
    // geometry that placement left.
    const auto& e = display::EtatTrace;
    auto& g = particles::GeometrieInjection;
    particles::PlaceInjecteur(g, particles::PlacementInjecteur, e.LargeurFenetre, e.HauteurFenetre);
    const particles::InjectorBoxes b = particles::injectorBoxes(g);
    auto& panel = display::injectionPanel();
    using display::PanelControl;
    panel.setText(PanelControl::Text1, b.Text1);
    panel.setText(PanelControl::Text2, b.Text2);
    panel.setText(PanelControl::Text3, b.Text3);
    panel.setText(PanelControl::Text4, b.Text4);
    panel.setText(PanelControl::Text5, b.Text5);
}

void PlaceInjecteurBeta() {
    const auto& e = display::EtatTrace;
    particles::PlaceInjecteurBeta(particles::GeometrieInjection, e.LargeurFenetre, e.HauteurFenetre);
}

namespace {

// Looks of the injector: thin with a round orange body for the single particle, thick with a
// square grey body for a powder.
constexpr long kInjectorColour = 0x400000; // dark blue
constexpr long kBetaColour = 0x800080;     // purple
constexpr long kParticleBody = 0x00A5FF;   // orange
constexpr long kPowderBody = 0xA0A0A0;     // grey
constexpr int kParticleBodyPixels = 9, kPowderBodyPixels = 11;
// A click matches the trajectory within this share of the visible window's extents.
constexpr double kClickTolerance = 250.0;

} // namespace

// Draws the injector and its beta line on the results window. SourceParticules 1 gets the single
// particle's looks, any other value the powder's.
void DessineInjecteur() {
    display::ResultsWindowAccess& results = display::resultsWindow();
    // The beta line is placed only to be drawn.
    if (!results.loaded()) return;
    auto& g = particles::GeometrieInjection;
    const bool single = particles::ControleTir.SourceParticules == 1;
    PlaceInjecteurBeta();
    // A non-finite end of either line stops the drawing, leaving the previous figure as it was.
    for (double v : {g.XInjecteur, g.YInjecteur, g.XInjecteurFin, g.YInjecteurFin, g.XInjecteurBetaFin,
                     g.YInjecteurBetaFin})
        if (!std::isfinite(v)) return;
    display::InjectorFigure f;
    f.x1 = g.XInjecteur;
    f.y1 = g.YInjecteur;
    f.x2 = g.XInjecteurFin;
    f.y2 = g.YInjecteurFin;
    f.betaX1 = g.XInjecteurBeta;
    f.betaY1 = g.YInjecteurBeta;
    f.betaX2 = g.XInjecteurBetaFin;
    f.betaY2 = g.YInjecteurBetaFin;
    f.lineWidth = single ? 1 : 2;
    f.lineColour = kInjectorColour;
    f.betaColour = kBetaColour;
    f.roundBody = single;
    f.bodyPixels = single ? kParticleBodyPixels : kPowderBodyPixels;
    f.bodyColour = single ? kParticleBody : kPowderBody;
    results.drawInjector(f);
}

// ---- Tracking ---------------------------------------------------------------------------------

namespace {

// Empties the results window's mode caption.
void clearModeLabel() {
    display::resultsWindow().setModeLabel("");
}

} // namespace

// Tracking needs a valid trajectory with at least two steps. It switches zoom, values and injector
// modes off, and lets the results window's pointer follow its inherited shape.
void EntreModeSuivi() {
    if (particles::ControleTir.TrajectoireValide != 1 || particles::EtatParticule.NbPas < 2) return;
    auto& e = display::EtatTrace;
    e.ModeSuivi = 1;
    e.ModeZoom = e.ModeValeurs = e.ModeInjecteur = 0;
    clearModeLabel();
    display::resultsWindow().setPointer(display::RunPointer::Inherited);
}

void Recherche_Suivi(double X, double Y) {
    const std::string path = particles::historyPath();
    auto& e = display::EtatTrace;
    particles::ParticleHistory h;
    std::string error;
    if (!particles::readHistory(h, error, path)) {
        // A click while tracking asks for the last flight. Where its history could not be written
        // that is said, once: the tracking ends as at a click beside the trajectory. The box answers
        // the click, which therefore leaves no cross-hair frozen at its point: the mouse brings it
        // back, and the next click freezes it where that click is. A history merely missing or
        // unreadable leaves the click without effect.
        if (particles::historyUnwritten(path) && e.ModeSuivi == 1) {
            ui::MsgBox(error, ui::vbOKOnly | ui::vbExclamation);
            Suivi_a_zero();
            e.ModeSuivi = 0;
            clearModeLabel();
            display::resultsWindow().freeReadOut();
        }
        return;
    }
    // The tolerance scales with the displayed extents. Example: a width of 500 gives 500/250 = 2
    // units in X. The coordinates are narrowed to float for the search.
    const std::int32_t k =
        particles::stepNearClick(h, static_cast<float>(X), static_cast<float>(Y),
                                 e.LargeurFenetre / kClickTolerance, e.HauteurFenetre / kClickTolerance);
    // A step number above 0 means a step was found; 0 or less, a click beside the trajectory.
    if (k > 0) {
        // The step found becomes the one displayed, and its values are loaded from the history
        // into EtatParticule before being shown.
        particles::EtatParticule.PasAffiche = k;
        particles::GetVarFromNumfile(h, particles::baseCaract(k), particles::EtatParticule);
        WithInjection();
        e.ModeSuivi = 1;
    } else {
        Suivi_a_zero();
        e.ModeSuivi = 0;
    }
    // The mode caption is cleared whether or not a step was found.
    clearModeLabel();
}

void WithInjection() {
    // The panel comes with the results window; loading it here would write its boxes, which
    // forgets the stored trajectory. Without it the results window still shows the step.
    if (Injection::loaded())
        Injection::instance()->WithInjection();
    else
        display::resultsWindow().Trace_Profil_et_Divers(particles::EtatParticule.PosX,
                                                        particles::EtatParticule.PosY);
}

// Goes through instance(), unlike WithInjection, which checks loaded() first.
void Suivi_a_zero() {
    Injection::instance()->Suivi_a_zero();
}

} // namespace particles::gui
