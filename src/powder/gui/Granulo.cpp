/*
 * Builds the powder tool's home window: read-only statistics taken from DescriptionPoudre, a
 * read-out group, a histogram chart and a menu bar. Form_Load fills the boxes, makes this the
 * window the dispatcher comes back to, draws the chart through TraceGraphe and lays the outline
 * and guide overlays. Pointer moves over the chart reach Form_MouseMove, which finds the class
 * under the pointer, fills the read-out and moves the overlays through placeOverlays. Presses on
 * the chart are caught by eventFilter and replayed later through Form_MouseDown. Most menu
 * commands unload the window and pass a code to AllerFenetre, while Accept and the title-bar close
 * leave the tool.
 */
#include "powder/gui/Granulo.h"

#include "powder/DescriptionPoudre.h"
#include "powder/Dispersion.h"
#include "powder/gui/EnAttente.h"
#include "powder/gui/Principale.h"
#include "powder/gui/TraceGraphe.h"
#include "shell/Files.h"
#include "shell/gui/Printer2.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/Chart.h"
#include "ui/gui/Named.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

using powder::DescriptionPoudre;

namespace {

using ui::named;

// The outline and the guide of the read-out, red over the lilac bars.
constexpr long kMarkerColour = 255;

// Reads the standard string as UTF-8, which the formatted numbers and µ signs need.
QString u8(const std::string& text) {
    return QString::fromStdString(text);
}

// Leaves the window for the dispatcher's `code`, which shows the tool's current window again
// afterwards. The window is gone from here on.
void leaveFor(int code, bool letPaint = false) {
    // Unloaded first, so AllerFenetre finds the window unloaded and loads it again afterwards, and
    // Form_Load then shows whatever the command changed.
    Granulo::unload();
    // Lets pending events, such as the repaint of the area the window left, run before the modal
    // window opens.
    if (letPaint) ui::DoEvents();
    AllerFenetre(code);
}

} // namespace

Granulo::Granulo() {
    setWindowTitle(QString::fromUtf8("Distribution"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    auto* column = new QVBoxLayout;
    body->addLayout(column);

    Frame2 = named(new QGroupBox(QString::fromUtf8("Résultats (en µ et kg)"), this), "Frame2");
    Frame2->setToolTip(QString::fromUtf8("Paramètres de la poudre parès tamisage"));
    auto* results = new QFormLayout(Frame2);
    // Each result is a read-only box of at most 110 pixels, added to the form as a captioned row.
    const auto box = [&](const char* name, const char* caption) {
        auto* text = named(new QLineEdit(Frame2), name);
        text->setReadOnly(true);
        text->setMaximumWidth(110);
        results->addRow(QString::fromUtf8(caption), text);
        return text;
    };
    Text9 = box("Text9", "Diamètre min");
    Text7 = box("Text7", "Diametre max");
    Text2 = box("Text2", "Diamètre moy");
    Text8 = box("Text8", "Ecart - type");
    Text10 = box("Text10", "Masse poudre");
    column->addWidget(Frame2);

    Frame1 = named(new QGroupBox(QString::fromUtf8("Suivi du tracé"), this), "Frame1");
    auto* readOut = new QGridLayout(Frame1);
    const auto label = [&](const char* name) {
        auto* l = named(new QLabel(Frame1), name);
        l->setMinimumWidth(48);
        return l;
    };
    const auto caption = [&](const char* text) { return new QLabel(QString::fromUtf8(text), Frame1); };
    Label12 = label("Label12");
    Label17 = label("Label17");
    Label19 = label("Label19");
    Label1 = label("Label1");
    Label24 = label("Label24");
    readOut->addWidget(caption("Domaine de diamètres (µ) :"), 0, 0, 1, 4);
    readOut->addWidget(Label12, 1, 1);
    readOut->addWidget(caption("-"), 1, 2);
    readOut->addWidget(Label17, 1, 3);
    readOut->addWidget(caption("Fréquence  dans  tranche :"), 2, 0, 1, 4);
    readOut->addWidget(Label19, 3, 1);
    readOut->addWidget(caption(" /"), 3, 2);
    readOut->addWidget(Label1, 3, 3);
    readOut->addWidget(caption("soit"), 4, 0);
    readOut->addWidget(Label24, 4, 1);
    readOut->addWidget(caption("% de la poudre."), 4, 2, 1, 2);
    column->addWidget(Frame1);
    column->addStretch(1);

    chart = named(new ui::Chart(this), "chart");
    chart->setMinimumSize(640, 480);
    body->addWidget(chart, 1);
    // The filter on the viewport, where the presses arrive, routes chart clicks to eventFilter.
    chart->viewport()->installEventFilter(this);
    // The chart reports the pointer in data units; button and shift are passed as 0 because
    // Form_MouseMove ignores them.
    connect(chart, &ui::Chart::pointerMoved, this,
            [this](double x, double y) { Form_MouseMove(0, 0, x, y); });

    // Comes after the QVBoxLayout is set, because buildMenu casts layout() to it to attach the
    // bar.
    buildMenu();
}

Granulo::~Granulo() = default;

void Granulo::buildMenu() {
    const ui::MenuBarBuilder menus(this);
    QMenuBar* bar = menus.bar();

    QMenu* files = menus.submenu("Files", "Files", Files);
    SSave = menus.item(files, "SSave", "Save as ...");
    OOpen = menus.item(files, "OOpen", "Open");
    Imprimer = menus.top("Imprimer", "Print");
    Material = menus.top("Material", "Material");
    QMenu* generator = menus.submenu("Generator", "Generator", Generator);
    Poudre = menus.item(generator, "Poudre", "Gaussian Powder");
    Commerce = menus.item(generator, "Commerce", "Traded Powder");
    Dispersionfile = menus.item(generator, "Dispersionfile", "Open dispersion file");
    Vitesse = menus.top("Vitesse", "Velocities (click)");
    WindowMenu = menus.submenu("Window", "Goto Window", Window);
    Velocities = menus.item(WindowMenu, "Velocities", "Velocities");
    WindowMenu->addSeparator();
    GaussianPowder = menus.item(WindowMenu, "GaussianPowder", "Gaussian Powder");
    TradedPowder = menus.item(WindowMenu, "TradedPowder", "Traded Powder");
    WindowMenu->addSeparator();
    INJECTOR = menus.item(WindowMenu, "INJECTOR", "Injector");
    WindowMenu->addSeparator();
    StartRandom = menus.item(WindowMenu, "StartRandom", "Start Random");
    CForm = menus.top("CForm", "Current Form");
    Accepte = menus.top("Accepte", "Accept/Return");
    // Checkable, so Form_Activate can tick the pair that matches the current kind of powder.
    for (QAction* kind : {Poudre, Commerce, GaussianPowder, TradedPowder})
        kind->setCheckable(true);
    static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);

    // Routes each action to a member handler through a pointer to member; the checked flag of
    // triggered is dropped.
    const auto on = [this](QAction* action, void (Granulo::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(SSave, &Granulo::SSave_Click);
    on(OOpen, &Granulo::OOpen_Click);
    on(Imprimer, &Granulo::Imprimer_Click);
    on(Material, &Granulo::Material_Click);
    on(Poudre, &Granulo::Poudre_Click);
    on(Commerce, &Granulo::Commerce_Click);
    on(Dispersionfile, &Granulo::Dispersionfile_Click);
    on(Vitesse, &Granulo::Vitesse_Click);
    on(Velocities, &Granulo::Velocities_Click);
    on(GaussianPowder, &Granulo::GaussianPowder_Click);
    on(TradedPowder, &Granulo::TradedPowder_Click);
    on(INJECTOR, &Granulo::INJECTOR_Click);
    on(StartRandom, &Granulo::StartRandom_Click);
    on(CForm, &Granulo::CForm_Click);
    on(Accepte, &Granulo::Accepte_Click);
}

void Granulo::Form_Load() {
    const auto& d = DescriptionPoudre;
    // Rounded to three decimals before CStr, e.g. 4.12351 gives 4123.51, then 4124, then 4.124.
    Text8->setText(u8(ui::CStr(ui::roundHalfEven(d.EcartDiam * 1000.0) / 1000.0)));
    Text9->setText(u8(ui::Format(d.DiamMin, "###.0")));
    Text7->setText(u8(ui::Format(d.DiamMax, "###.0")));
    Text10->setText(u8(ui::Format(d.MassePoudre, "#.##E-##")));
    Text2->setText(u8(ui::Format(d.DiamMoyen, "###.0#")));
    FormeCourante = this;
    FenetreCourante = ToolWindow::Granulo;
    DescriptionPoudre.ModeGraphe = false;
    // Once the tool has been left, the chart is not drawn again and graphe_ keeps its last
    // classes.
    if (!OutilQuitte) graphe_ = TraceGraphe(*chart);
    // The chart's drawing removed the overlays: lay them again, hidden until the pointer is over a class.
    shapeOverlay_ = lineOverlay_ = -1;
    // With both indices at -1, placeOverlays adds five new overlays rather than setting old ones.
    placeOverlays();
}

void Granulo::Form_Activate() {
    // Exactly one of the two pairs ends up ticked: the Gaussian pair when Gaussienne holds,
    // otherwise the traded pair.
    const bool gaussienne = DescriptionPoudre.Gaussienne;
    Poudre->setChecked(gaussienne);
    GaussianPowder->setChecked(gaussienne);
    Commerce->setChecked(!gaussienne);
    TradedPowder->setChecked(!gaussienne);
}

void Granulo::Form_MouseDown(int Button, int Shift, double x, double y) {
    (void)Shift;
    (void)x;
    (void)y;
    // A left click opens the velocities; a right click pops up Goto Window at the cursor. Code 4,
    // for any other button, does nothing.
    if (Button == 1)
        Vitesse_Click();
    else if (Button == 2)
        WindowMenu->popup(QCursor::pos());
}

void Granulo::Form_MouseMove(int Button, int Shift, double x, double y) {
    (void)Button;
    (void)Shift;
    (void)y;
    // The particles the chart's classes were counted from: after a dispersion file, the powder's
    // before it, whose histogram the chart still shows.
    const double n = graphe_.ClassesParticleCount;
    // The total is shown even when the pointer is over no class.
    Label1->setText(u8(ui::Format(n, "#######")));
    // Cleared and hidden first, so leaving a bar leaves no stale read-out or outline.
    for (QLabel* l : {Label17, Label12, Label19, Label24})
        l->clear();
    Shape1.Visible = false;
    Line1.Visible = false;
    // A negative index means no class lies under x.
    const int j = powder::classUnderPointer(graphe_.classes, x);
    if (j >= 0) {
        const powder::HistogramClass& c = graphe_.classes[static_cast<std::size_t>(j)];
        // The class share in percent, e.g. 150 of 3000 particles gives 5; an empty count gives 0
        // rather than a division by zero.
        const double p = n > 0 ? c.count * 100.0 / n : 0.0;
        // The outline spans the class and reaches from height p down to 0, e.g. a 20–25 µm class
        // at 5 % gives Left 20, Width 5, Top 5, Height 5.
        Shape1 = {true, c.lower, p, c.upper - c.lower, p};
        // The guide runs at height p from the axis start to the bar's left edge.
        Line1 = {true, graphe_.GrapheXMin, p, c.lower, p};
        Label12->setText(u8(ui::Format(c.lower, "###.#")));
        Label17->setText(u8(ui::Format(c.upper, "###.#")));
        Label19->setText(u8(ui::Format(c.count, "######")));
        Label24->setText(u8(ui::Format(p, "###.##")));
    }
    placeOverlays();
}

void Granulo::placeOverlays() {
    const double left = Shape1.Left, right = Shape1.Left + Shape1.Width;
    // Top is the upper edge and the chart's units grow upward, so the bottom is Top minus Height.
    const double top = Shape1.Top, bottom = Shape1.Top - Shape1.Height;
    // Left, top, right and bottom edges in turn, each starting where the previous one ends.
    const ui::ChartOverlay edges[] = {{left, bottom, left, top, kMarkerColour, Shape1.Visible},
                                      {left, top, right, top, kMarkerColour, Shape1.Visible},
                                      {right, top, right, bottom, kMarkerColour, Shape1.Visible},
                                      {right, bottom, left, bottom, kMarkerColour, Shape1.Visible}};
    const ui::ChartOverlay guide{Line1.X1, Line1.Y1, Line1.X2, Line1.Y2, kMarkerColour, Line1.Visible};
    // Only the first edge's index is kept and later calls use shapeOverlay_ + k, so the four adds
    // must stay together and in this order.
    if (shapeOverlay_ < 0) {
        shapeOverlay_ = chart->addOverlay(edges[0]);
        for (int k = 1; k < 4; ++k)
            chart->addOverlay(edges[k]);
        lineOverlay_ = chart->addOverlay(guide);
        // The new overlays already carry the current values.
        return;
    }
    for (int k = 0; k < 4; ++k)
        chart->setOverlay(shapeOverlay_ + k, edges[k]);
    chart->setOverlay(lineOverlay_, guide);
}

bool Granulo::eventFilter(QObject* watched, QEvent* e) {
    if (watched == chart->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        // Mapped onto Form_MouseDown's codes: left 1, right 2, anything else 4.
        const int button = mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2 : 4;
        const QPointF at = chart->toData(mouse->position());
        // Acted on once the press has been delivered: the click may unload this window.
        QTimer::singleShot(0, this, [this, button, at] { Form_MouseDown(button, 0, at.x(), at.y()); });
        // The press is consumed, so the chart does not handle it as well.
        return true;
    }
    return ui::Form<Granulo>::eventFilter(watched, e);
}

void Granulo::closeEvent(QCloseEvent* e) {
    // Qt must not close the window itself: Accepte_Click unloads it and hands over to the main
    // window.
    e->ignore();
    Accepte_Click();
}

void Granulo::SSave_Click() {
    leaveFor(6);
}

void Granulo::OOpen_Click() {
    leaveFor(7);
}

void Granulo::Imprimer_Click() {
    // Printing keeps the window open, so it only marks itself current for the print.
    FormeCourante = this;
    Printer2::instance()->Imprime();
}

void Granulo::Material_Click() {
    leaveFor(9);
}

void Granulo::Poudre_Click() {
    leaveFor(1);
}

void Granulo::Commerce_Click() {
    leaveFor(2);
}

void Granulo::Dispersionfile_Click() {
    // Unlike the other Generator items, stays in this window.
    powder::OpenDispersion(CheminAppli());
}

void Granulo::Vitesse_Click() {
    leaveFor(4, true);
}

void Granulo::Velocities_Click() {
    // Both routes to the velocities take the same code and the same repaint first, as the Gaussian
    // and traded items below do through their Generator handlers.
    Vitesse_Click();
}

void Granulo::GaussianPowder_Click() {
    Poudre_Click();
}

void Granulo::TradedPowder_Click() {
    Commerce_Click();
}

void Granulo::INJECTOR_Click() {
    leaveFor(8);
}

void Granulo::StartRandom_Click() {
    leaveFor(5);
}

void Granulo::CForm_Click() {
    leaveFor(10, true);
}

void Granulo::Accepte_Click() {
    // Disabled first, so no further click reaches the window while it leaves.
    setEnabled(false);
    unload();
    // Set before the main window takes over, so the dispatcher does not show tool windows again
    // and a later load does not redraw the chart.
    OutilQuitte = true;
    Principale::instance()->Accepte_Click();
}
