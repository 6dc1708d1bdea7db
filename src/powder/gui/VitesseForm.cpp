/*
 * Shows the velocities window: read-only figures for the powder's velocities, diameters and
 * injector, a histogram drawn by TraceGraphe, and a read-out of the class under the pointer. The
 * load fills the figures from DescriptionPoudre, records this window as the tool's current window
 * and form, and draws the chart unless the tool has been left, keeping what was drawn in graphe_
 * for the pointer read-out. Menu entries and clicks on the chart leave through the dispatcher
 * AllerFenetre by code; some show this window again afterwards. Accept and the title-bar close
 * both unload the window, mark the tool left and hand over to Principale's Accept.
 */
#include "powder/gui/VitesseForm.h"

#include "powder/DescriptionPoudre.h"
#include "powder/gui/EnAttente.h"
#include "powder/gui/Principale.h"
#include "powder/gui/TraceGraphe.h"
#include "shell/gui/Printer2.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/Chart.h"
#include "ui/gui/Named.h"

#include <QCloseEvent>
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

// fromStdString reads the bytes as UTF-8.
QString u8(const std::string& text) {
    return QString::fromStdString(text);
}

QString figure(double value) {
    return u8(ui::Format(value, "###.##"));
}

// The read-out's numbers: velocity edges and percents, with at least one decimal.
QString readOut(double value) {
    return u8(ui::Format(value, "##0.0#"));
}

// Leaves the window for the dispatcher's `code`; the dispatcher shows the tool's current window
// again afterwards. The window is gone from here on.
void leaveFor(int code, bool letPaint = false) {
    VitesseForm::unload();
    // DoEvents lets events still pending after the unload run before the dispatcher opens the next
    // window.
    if (letPaint) ui::DoEvents();
    AllerFenetre(code);
}

// The same, then this window once more, unless the tool has been left meanwhile.
void leaveAndReturn(int code) {
    leaveFor(code);
    // instance() is asked again because leaveFor has unloaded the window; it comes back modeless,
    // so the tool goes on without blocking its caller.
    if (!OutilQuitte) VitesseForm::instance()->Show(ui::vbModeless);
}

} // namespace

// A left column of three group boxes sits beside the chart, which takes the extra width. Mouse
// presses are caught on the chart's viewport, and pointer moves arrive already in chart units.
VitesseForm::VitesseForm() {
    setWindowTitle(QString::fromUtf8("Répartition des vitesses des particules dans l'injecteur"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    auto* column = new QVBoxLayout;
    body->addLayout(column);

    // Every figure box is read-only and at most 90 pixels wide, and each carries its control name.
    const auto box = [this](const char* name) {
        auto* text = named(new QLineEdit(this), name);
        text->setReadOnly(true);
        text->setMaximumWidth(90);
        return text;
    };
    const auto caption = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };

    auto* vitesses = new QGroupBox(QString::fromUtf8("Vitesses m/s"), this);
    // Column 1 holds velocities in m/s and column 2 diameters in µ; the standard-deviation row has
    // no diameter cell.
    auto* grid = new QGridLayout(vitesses);
    Text1 = box("Text1");
    Text4 = box("Text4");
    Text6 = box("Text6");
    Text7 = box("Text7");
    Text2 = box("Text2");
    Text3 = box("Text3");
    Text5 = box("Text5");
    grid->addWidget(caption("m/s"), 0, 1);
    grid->addWidget(caption("µ"), 0, 2);
    grid->addWidget(caption("Vmin"), 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(Text2, 1, 2);
    grid->addWidget(caption("Vmax"), 2, 0);
    grid->addWidget(Text4, 2, 1);
    grid->addWidget(Text3, 2, 2);
    grid->addWidget(caption("Vmoy"), 3, 0);
    grid->addWidget(Text6, 3, 1);
    grid->addWidget(Text5, 3, 2);
    grid->addWidget(caption("Ecart Type :"), 4, 0);
    grid->addWidget(Text7, 4, 1);
    column->addWidget(vitesses);

    auto* injecteur = new QGroupBox(QString::fromUtf8("Iinjecteur"), this);
    auto* injGrid = new QGridLayout(injecteur);
    Text8 = box("Text8");
    Text9 = box("Text9");
    injGrid->addWidget(caption("Diamètre (mm)"), 0, 0);
    injGrid->addWidget(Text8, 0, 1);
    injGrid->addWidget(caption("Débit  (l/min)"), 1, 0);
    injGrid->addWidget(Text9, 1, 1);
    column->addWidget(injecteur);

    trackingFrame = named(new QGroupBox(QString::fromUtf8("Suivi du tracé"), this), "trackingFrame");
    auto* tracking = new QGridLayout(trackingFrame);
    rangeReadOut = named(new QLabel(trackingFrame), "rangeReadOut");
    percentReadOut = named(new QLabel(trackingFrame), "percentReadOut");
    rangeReadOut->setMinimumWidth(100);
    tracking->addWidget(new QLabel(QString::fromUtf8("Tranche de vitesse "), trackingFrame), 0, 0);
    tracking->addWidget(rangeReadOut, 0, 1);
    tracking->addWidget(new QLabel(QString::fromUtf8("% dans l'injecteur :"), trackingFrame), 1, 0);
    tracking->addWidget(percentReadOut, 1, 1);
    column->addWidget(trackingFrame);
    column->addStretch(1);

    chart = named(new ui::Chart(this), "chart");
    chart->setMinimumSize(640, 480);
    body->addWidget(chart, 1);
    chart->viewport()->installEventFilter(this);
    connect(chart, &ui::Chart::pointerMoved, this,
            [this](double x, double y) { Form_MouseMove(0, 0, x, y); });

    buildMenu();
}

VitesseForm::~VitesseForm() = default;

void VitesseForm::buildMenu() {
    const ui::MenuBarBuilder menus(this);
    QMenuBar* bar = menus.bar();

    QMenu* files = menus.submenu("Files", "Files", Files);
    SSave = menus.item(files, "SSave", "Save As...");
    OOpen = menus.item(files, "OOpen", "Open");
    mnuPrint = menus.item(files, "mnuPrint", "Print");
    Material = menus.top("Material", "Material");
    INJECTOR2 = menus.top("INJECTOR2", "INJECTOR");
    QMenu* generator = menus.submenu("Generator", "Generator", Generator);
    Poudre = menus.item(generator, "Poudre", "Gaussian powder");
    Commerce = menus.item(generator, "Commerce", "Traded powder");
    Granulo = menus.item(generator, "Granulo", "Distribution  (click)");
    WindowMenu = menus.submenu("Window", "Goto Window", Window);
    Diistribution = menus.item(WindowMenu, "Diistribution", "Distribution");
    GaussianPowder = menus.item(WindowMenu, "GaussianPowder", "Gaussian Powder");
    TradePowder = menus.item(WindowMenu, "TradePowder", "Traded Powder");
    INJECTOR = menus.item(WindowMenu, "INJECTOR", "Injector");
    StartRandom = menus.item(WindowMenu, "StartRandom", "Start Random");
    CForm = menus.item(WindowMenu, "CForm", "Current form");
    Accepte = menus.top("Accepte", "Accept/Return");
    // Checkable so that Form_Activate can tick the Gaussian pair or the traded pair.
    for (QAction* kind : {Poudre, Commerce, GaussianPowder, TradePowder})
        kind->setCheckable(true);
    // layout() is the QVBoxLayout made in the constructor, so the cast holds only because
    // buildMenu runs after it is set.
    static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);

    // Binds each action to a member handler through a pointer to member, which keeps the connect
    // calls below to one line each.
    const auto on = [this](QAction* action, void (VitesseForm::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(SSave, &VitesseForm::SSave_Click);
    on(OOpen, &VitesseForm::OOpen_Click);
    on(mnuPrint, &VitesseForm::mnuPrint_Click);
    on(Material, &VitesseForm::Material_Click);
    on(INJECTOR2, &VitesseForm::INJECTOR2_Click);
    on(Poudre, &VitesseForm::Poudre_Click);
    on(Commerce, &VitesseForm::Commerce_Click);
    on(Granulo, &VitesseForm::Granulo_Click);
    on(Diistribution, &VitesseForm::Diistribution_Click);
    on(GaussianPowder, &VitesseForm::GaussianPowder_Click);
    on(TradePowder, &VitesseForm::TradePowder_Click);
    on(INJECTOR, &VitesseForm::INJECTOR_Click);
    on(StartRandom, &VitesseForm::StartRandom_Click);
    on(CForm, &VitesseForm::CForm_Click);
    on(Accepte, &VitesseForm::Accepte_Click);
}

void VitesseForm::Form_Load() {
    // Recorded as the tool's current window, which the dispatcher shows again after a visit
    // elsewhere.
    FenetreCourante = ToolWindow::VitesseForm;
    const auto& d = DescriptionPoudre;
    Text1->setText(figure(d.VitMin));
    Text4->setText(figure(d.VitMax));
    Text6->setText(figure(d.VitMoyenne));
    Text7->setText(figure(0.0));
    Text2->setText(figure(d.DiamMin));
    Text3->setText(figure(d.DiamMax));
    Text5->setText(figure(d.DiamMoyen));
    // The injector's diameter and gas flow are shown through CStr, not in the figure format.
    Text8->setText(u8(ui::CStr(d.DiamInjecteur)));
    Text9->setText(u8(ui::CStr(d.DebitGaz)));
    // Set before drawing, because TraceGraphe draws the description in its ModeGraphe.
    DescriptionPoudre.ModeGraphe = true;
    FormeCourante = this;
    // Once the tool is left nothing is drawn, and graphe_ keeps the chart drawn last.
    if (!OutilQuitte) graphe_ = TraceGraphe(*chart);
}

// The menu ticks are read from Gaussienne at each activation, so a change of powder kind made in
// another window shows on return.
void VitesseForm::Form_Activate() {
    const bool gaussienne = DescriptionPoudre.Gaussienne;
    Poudre->setChecked(gaussienne);
    GaussianPowder->setChecked(gaussienne);
    Commerce->setChecked(!gaussienne);
    TradePowder->setChecked(!gaussienne);
}

void VitesseForm::Form_MouseDown(int Button, int Shift, double x, double y) {
    (void)Shift;
    (void)x;
    (void)y;
    // Codes come from eventFilter: 1 left, 2 right, 4 any other button, which does nothing here.
    if (Button == 1)
        Granulo_Click();
    else if (Button == 2)
        WindowMenu->popup(QCursor::pos());
}

void VitesseForm::Form_MouseMove(int Button, int Shift, double x, double y) {
    (void)Button;
    (void)Shift;
    (void)y;
    // Cleared first, so a pointer outside every class leaves both read-outs empty.
    rangeReadOut->clear();
    percentReadOut->clear();
    const int j = powder::classUnderPointer(graphe_.classes, x);
    // A negative index means x lies in no class of the chart as last drawn.
    if (j < 0) return;
    const powder::HistogramClass& c = graphe_.classes[static_cast<std::size_t>(j)];
    const double n = DescriptionPoudre.NbParticules;
    rangeReadOut->setText(readOut(c.lower) + QStringLiteral(" - ") + readOut(c.upper));
    // Share is count × 100 / NbParticules: 25 of 500 particles reads 5.0; with no particles it
    // reads 0 rather than dividing by zero.
    percentReadOut->setText(readOut(n > 0 ? c.count * 100.0 / n : 0.0));
}

bool VitesseForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == chart->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        // Buttons are mapped to the codes Form_MouseDown expects.
        const int button = mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2 : 4;
        // Converts the press's pixel position into the chart's data units.
        const QPointF at = chart->toData(mouse->position());
        // Acted on once the press has been delivered: the click may unload this window.
        QTimer::singleShot(0, this, [this, button, at] { Form_MouseDown(button, 0, at.x(), at.y()); });
        // True keeps the press from reaching the chart itself.
        return true;
    }
    return ui::Form<VitesseForm>::eventFilter(watched, e);
}

void VitesseForm::closeEvent(QCloseEvent* e) {
    // Ignored so Qt does not close the window itself; Accepte_Click unloads it instead.
    e->ignore();
    Accepte_Click();
}

void VitesseForm::SSave_Click() {
    // Saving goes through the host's handler, so every tool window saves the same way.
    Principale::instance()->Enregistrer_Click();
}

void VitesseForm::OOpen_Click() {
    leaveAndReturn(7);
}

void VitesseForm::mnuPrint_Click() {
    // Set again before printing, as Form_Load does, so this window is the current form when
    // Printer2 runs.
    FormeCourante = this;
    Printer2::instance()->Imprime();
}

void VitesseForm::Material_Click() {
    leaveFor(9);
}

void VitesseForm::INJECTOR2_Click() {
    INJECTOR_Click();
}

void VitesseForm::Poudre_Click() {
    GaussianPowder_Click();
}

void VitesseForm::Commerce_Click() {
    TradePowder_Click();
}

void VitesseForm::Granulo_Click() {
    // This leave lets pending events run before the dispatcher opens the next window, as
    // CForm_Click does too.
    leaveFor(3, true);
}

void VitesseForm::Diistribution_Click() {
    Granulo_Click();
}

void VitesseForm::GaussianPowder_Click() {
    leaveAndReturn(1);
}

void VitesseForm::TradePowder_Click() {
    leaveFor(2);
}

void VitesseForm::INJECTOR_Click() {
    leaveAndReturn(8);
}

void VitesseForm::StartRandom_Click() {
    leaveFor(5);
}

void VitesseForm::CForm_Click() {
    leaveFor(10, true);
}

void VitesseForm::Accepte_Click() {
    // Disabled first so that no further click reaches the window while it hands over.
    setEnabled(false);
    unload();
    // Set before Principale's Accept, so leaveAndReturn and Form_Load see that the tool has been
    // left.
    OutilQuitte = true;
    Principale::instance()->Accepte_Click();
}
