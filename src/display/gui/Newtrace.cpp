/*
 * The results window "JET": a plot canvas with a floating legend picture, a read-out label,
 * overlay lines and shapes for the cross-hair, zoom rectangle and injector, and a menu bar.
 * Form_Load installs the window as the results window and the contour dialogs' host, resets the
 * field values, contour sets and the shared trace state, and Form_Unload puts the previous ones
 * back. Tracemollier places the legend, redraws through display::Tracemollier, then MarqueMenu
 * refreshes the caption, the source checks, the pointer and the injection panel's texts. The mouse
 * handlers act on the modes kept in EtatTrace (zoom, injector, values) and write into the contour
 * sets and injection geometry. Enter and Escape typed in any child reach Form_KeyPress through the
 * event filter.
 */
#include "display/gui/Newtrace.h"

#include "display/Cartographie.h"
#include "display/ContourSets.h"
#include "display/DisplaySettingsFile.h"
#include "display/InjectionPanelHost.h"
#include "display/PlotWindow.h"
#include "display/ResultsWindow.h"
#include "display/ResultsWindowRuns.h"
#include "display/RunDrawing.h"
#include "display/gui/Choisirfonc.h"
#include "display/gui/ChoixCouleurs.h"
#include "display/gui/Choixniveau.h"
#include "display/gui/FGereiso.h"
#include "display/gui/FieldPlot.h"
#include "display/gui/ProfileDrawing.h"
#include "display/gui/Transverse.h"
#include "jet/SolverState.h"
#include "records/DisplayState.h"
#include "records/Injector.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"
#include "setup/GunFile.h"
#include "shell/Files.h"
#include "shell/SeparateurDecimal.h"
#include "shell/gui/Printer2.h"
#include "shell/gui/UpDate.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/Named.h"
#include "ui/gui/Placement.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using ui::named;

// Colours passed to Line and setForeColor. kBusyIcon shares cursorPicture's switch with the
// display::kCursor ids, so an equal value would be a duplicate case label.
constexpr long kWhite = 0xFFFFFF;
constexpr long kBlack = 0;
constexpr int kBusyIcon = 111;

// Every handler reads and writes this one shared record through the returned reference, so modes
// and flags set in one call hold in the next.
display::EtatTraceRecord& trace() {
    return display::EtatTrace;
}

// The busy pointer and the notice while the powder header is rewritten.
class HeaderNotice : public display::HeaderUpdateNotice {
  public:
    explicit HeaderNotice(QWidget* window) : window_(window) {}
    void begin() override {
        window_->setCursor(QCursor(Newtrace::cursorPicture(kBusyIcon), 0, 0));
        UpDate::instance()->Show(ui::vbModeless);
    }
    void end() override { UpDate::instance()->Hide(); }

  private:
    QWidget* window_;
};

} // namespace

namespace {

// The constructor adds their difference to the size hint: a hint built on the 400 × 300 minimum
// plus 600 × 400 gives a plot of 1000 × 700.
constexpr QSize kPlotFull(1000, 700), kPlotMinimum(400, 300); // pixels

} // namespace

// access_ is built here but only becomes the results window in Form_Load; the zero margins and
// spacing let the plot fill the window under the mode label.
Newtrace::Newtrace() : access_(makeAccess(*this)) {
    setWindowTitle(QStringLiteral("JET"));
    setStyleSheet(QStringLiteral("Newtrace { background: white; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    // A press on Label5 is caught by eventFilter and leaves the current mouse mode through
    // Label5_Click.
    Label5->setToolTip(QStringLiteral("Cliquez pour Annuler"));
    Label5->setMinimumHeight(18);
    layout->addWidget(Label5);

    plot = new ui::Canvas(this);
    plot->setObjectName(QStringLiteral("plot"));
    // 1000 × 700 where the screen has room; smaller screens keep room for the injection panel.
    plot->setMinimumSize(kPlotMinimum);
    plot->setMouseTracking(true);
    layout->addWidget(plot, 1);

    // The legend and the read-out label are children of the plot, so they float over the field;
    // both start hidden until showLegendItem or a read-out shows them.
    Picture1 = new ui::Canvas(plot);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->hide();
    Label1 = new QLabel(plot);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();

    // Line1 and Line2 are the cross-hair, and with Line3 and Line4 they also make the four sides
    // of the zoom rectangle.
    ui::OverlayLine notXor;
    notXor.drawMode = ui::vbNotXorPen;
    notXor.visible = false;
    Line1 = plot->addOverlayLine(notXor);
    Line2 = plot->addOverlayLine(notXor);
    Line3 = plot->addOverlayLine(notXor);
    Line4 = plot->addOverlayLine(notXor);
    ui::OverlayLine hidden;
    hidden.visible = false;
    // Line5, Line7 and Shape1 are the injector drawing the panel uses; they start hidden.
    Line5 = plot->addOverlayLine(hidden);
    Line7 = plot->addOverlayLine(hidden);
    ui::OverlayShape body;
    body.visible = false;
    Shape1 = plot->addOverlayShape(body);
    ui::OverlayShape circle;
    circle.kind = ui::OverlayShapeKind::Circle;
    circle.visible = false;
    CercleEvap = plot->addOverlayShape(circle);
    CercleFus = plot->addOverlayShape(circle);
    CercleSol = plot->addOverlayShape(circle);

    buildMenu();

    // The plot's mouse events go to the Form_Mouse handlers. The legend's events drag it instead,
    // and a move with a button held sets legendMoved_ so Tracemollier keeps the dragged place; a
    // release that releaseLegend reports as true toggles the legend as a click would.
    connect(plot, &ui::Canvas::MouseDown, this, &Newtrace::Form_MouseDown);
    connect(plot, &ui::Canvas::MouseMove, this, &Newtrace::Form_MouseMove);
    connect(plot, &ui::Canvas::MouseUp, this, &Newtrace::Form_MouseUp);
    connect(Picture1, &ui::Canvas::MouseDown, this,
            [this](int, int, double x, double y) { display::pressLegend(surfaces(), x, y); });
    connect(Picture1, &ui::Canvas::MouseMove, this, [this](int button, int, double x, double y) {
        if (button != 0) legendMoved_ = true;
        display::dragLegend(surfaces(), button, x, y);
    });
    connect(Picture1, &ui::Canvas::MouseUp, this, [this](int button, int, double, double) {
        if (display::releaseLegend(surfaces(), button)) Legende_Click();
    });
    // The filter goes on the window and every child existing now, so Enter and Escape reach
    // Form_KeyPress wherever the focus is; the menu bar and menus are left out, and widgets made
    // later get no filter.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        if (!qobject_cast<QMenuBar*>(child) && !qobject_cast<QMenu*>(child)) child->installEventFilter(this);
    // The window grows by the gap between the full and minimum plot sizes.
    resize(sizeHint() + kPlotFull - kPlotMinimum);
}

// The previous results window is put back only while this one is still the installed one, so one
// installed after it is not removed.
Newtrace::~Newtrace() {
    if (&display::resultsWindow() == access_.get()) display::installResultsWindow(previousAccess_);
}

// Each item gets an object name and its shown text; the item pointers are kept as members for
// MarqueMenu and the handlers.
void Newtrace::buildMenu() {
    const ui::MenuBarBuilder menus(this);
    QMenuBar* bar = menus.bar();

    Torche = menus.top("Torche", "* GUN *");
    QMenu* zoomMenu = menus.submenu("Fenetre", "Zoom", Fenetre);
    ZoomIso = menus.item(zoomMenu, "ZoomIso", "Isotropic");
    Zoom = menus.item(zoomMenu, "Zoom", "Anisotropic");
    QMenu* normal = menus.submenu("NormalIso2", "Full Window", NormalIso2);
    NormalIso = menus.item(normal, "NormalIso", "Isotropic");
    Normal = menus.item(normal, "Normal", "Anisotropic");
    TraceMenu = menus.submenu("Trace", "Draw", Trace);
    Redraw = menus.item(TraceMenu, "Redraw", "Redraw");
    TraceMenu->addSeparator();
    ColorMap = menus.item(TraceMenu, "ColorMap", "Functions");
    Color = menus.item(TraceMenu, "Color", "Colors");
    TraceMenu->addSeparator();
    Niveaux = menus.item(TraceMenu, "Niveaux", "Contours");
    TraceMenu->addSeparator();
    Documentation = menus.item(TraceMenu, "Documentation", "Display Values");
    TraceMenu->addSeparator();
    CL = menus.item(TraceMenu, "CL", "Grid");
    TraceMenu->addSeparator();
    Profile = menus.item(TraceMenu, "Profile", "Profile");
    Cartographie = menus.item(TraceMenu, "Cartographie", "YCartographie");
    Fonction2 = menus.top("Fonction2", "Functions");
    QMenu* injectorMenu = menus.submenu("IInjecteur", "INJECTOR", IInjecteur);
    Injecteur = menus.item(injectorMenu, "Injecteur", "Alpha");
    Beta = menus.item(injectorMenu, "Beta", "Beta");
    QMenu* powdersMenu = menus.submenu("Tir", "POWDERS", Tir);
    Particule = menus.item(powdersMenu, "Particule", "Particle");
    Generateur = menus.item(powdersMenu, "Generateur", "Generator (1)");
    Poudre = menus.item(powdersMenu, "Poudre", "File from generator (2)");
    powdersMenu->addSeparator();
    DernierFichier = menus.item(powdersMenu, "DernierFichier", "Last ( 1 ou 2 )");
    // Only one of the four source items is checked at a time, set by MarqueMenu from
    // checkedSource.
    for (QAction* source : {Particule, Generateur, Poudre, DernierFichier})
        source->setCheckable(true);
    Models = menus.top("Models", "Models");
    QMenu* run = menus.submenu("TirNouP", "* RUN *", TirNouP);
    TIRER = menus.item(run, "TIRER", "Normal Run");
    Pas_a_Pas = menus.item(run, "Pas_à_Pas", "Step by step Run");
    // Built by hand so that its menu action can be kept as Ralenti and the whole slow-run submenu
    // disabled at once.
    QMenu* slow = run->addMenu(QStringLiteral("Slow Run"));
    slow->setObjectName(QStringLiteral("RalentiMenu"));
    Ralenti = named(slow->menuAction(), "Ralenti");
    R10000 = menus.item(slow, "R10000", "Fast");
    R1000 = menus.item(slow, "R1000", "Medium");
    R100 = menus.item(slow, "R100", "Slow");
    slow->addSeparator();
    PasaPas = menus.item(slow, "PasaPas", "Step by step");
    Refine = menus.item(run, "Refine", "Refine particle heating");
    Caract = menus.top("Caract", "F(t)");
    Legende = menus.top("Legende", "Hide");
    Analyse = menus.top("Analyse", "Coating Look");
    Imprimer = menus.top("Imprimer", "Print");
    Fin = menus.top("Fin", "* END *");
    Aide = menus.top("Aide", "?");
    // Set on the layout, the menu bar sits above the mode label and the plot.
    static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);

    // Connects an item to a member handler; the lambda drops the triggered signal's checked
    // argument.
    const auto on = [this](QAction* action, void (Newtrace::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(Torche, &Newtrace::Torche_Click);
    on(ZoomIso, &Newtrace::ZoomIso_Click);
    on(Zoom, &Newtrace::Zoom_Click);
    on(NormalIso, &Newtrace::NormalIso_Click);
    on(Normal, &Newtrace::Normal_Click);
    on(Redraw, &Newtrace::Redraw_Click);
    on(ColorMap, &Newtrace::ColorMap_Click);
    on(Fonction2, &Newtrace::Fonction2_Click);
    on(Color, &Newtrace::Color_Click);
    on(Niveaux, &Newtrace::Niveaux_Click);
    on(Documentation, &Newtrace::Documentation_Click);
    on(CL, &Newtrace::CL_Click);
    on(Profile, &Newtrace::Profile_Click);
    on(Cartographie, &Newtrace::Cartographie_Click);
    on(Caract, &Newtrace::Caract_Click);
    on(Legende, &Newtrace::Legende_Click);
    on(Analyse, &Newtrace::Analyse_Click);
    on(Imprimer, &Newtrace::Imprimer_Click);
    on(Fin, &Newtrace::Fin_Click);
    on(Aide, &Newtrace::Aide_Click);
    // The particle runs own these items.
    using display::RunMenuItem;
    // Each of these items calls resultsWindowRuns().menuItem with its tag, looked up at the moment
    // of the click, so the runs installed after the menu was built receive it.
    const std::pair<QAction*, RunMenuItem> runItems[] = {
        {Injecteur, RunMenuItem::Injecteur}, {Beta, RunMenuItem::Beta},
        {Particule, RunMenuItem::Particule}, {Generateur, RunMenuItem::Generateur},
        {Poudre, RunMenuItem::Poudre},       {DernierFichier, RunMenuItem::DernierFichier},
        {Models, RunMenuItem::Models},       {TIRER, RunMenuItem::TIRER},
        {Pas_a_Pas, RunMenuItem::Pas_a_Pas}, {R10000, RunMenuItem::R10000},
        {R1000, RunMenuItem::R1000},         {R100, RunMenuItem::R100},
        {PasaPas, RunMenuItem::PasaPas},     {Refine, RunMenuItem::Refine}};
    for (const auto& [action, item] : runItems)
        connect(action, &QAction::triggered, this, [item] { display::resultsWindowRuns().menuItem(item); });
}

// ---- Life cycle -------------------------------------------------------------------------------

void Newtrace::Form_Load() {
    // The previous results window is kept and restored by Form_Unload or the destructor.
    previousAccess_ = display::installResultsWindow(access_.get());
    auto& e = trace();
    auto& field = display::FieldValues;
    const auto& r = jet::vortrun.results;
    PremierAffichage = true;
    particles::PlacementInjecteur.InjecteurModifie = false;
    display::deriveFieldValues(r);
    display::resetContourSets(r);
    // A view kept from the previous display was rounded by its redraws (or still waits for its
    // rounding): rounding it again would widen it and change its graduations, so that the same jet
    // would look different at each computation. Only a view reset below is rounded afresh.
    e.RecalculerEchelles = e.RecalculerEchelles || e.RecadrerVue;
    // Both axes get the same scale mode, and the flag makes the next activation redraw.
    e.ModeEchelleX = e.ModeEchelleY = 3;
    e.RedessinAttendu = true;
    e.FormatAxeX = e.FormatAxeY = "0.0##";
    Picture1->hide();
    Legende->setText(QStringLiteral("Legend"));
    Legende->setVisible(true);
    // The colour map starts on temperature, with the X and Y functions on the axes; an axis title
    // is empty when NomFonction has too few names to hold that function.
    e.FonctionCouleur = jet::kFunctionTemperature;
    field.FonctionX = jet::kFunctionX;
    field.FonctionY = jet::kFunctionY;
    e.TitreAxeXTrace =
        r.NomFonction.size() > jet::kFunctionX ? r.NomFonction[jet::kFunctionX] : std::string();
    e.TitreAxeYTrace =
        r.NomFonction.size() > jet::kFunctionY ? r.NomFonction[jet::kFunctionY] : std::string();
    e.TexteBandeau = display::kTexteBandeau;
    ChoixCouleurs::instance()->Command1_Click();
    display::clearMouseModes(e);
    // The batch flag also keeps the injection panel from being shown.
    display::resultsWindowRuns().cacheProgress();
    display::LireNewtrace(r);
    display::Initialise1();
    particles::ControleTir.TrajectoireValide = 0;
    e.TirAffiche = false;
    if (!particles::BatchVars.ModeBatch) display::injectionPanel().show();
    e.ProfilFige = false;
    Ralenti->setEnabled(false);
    particles::ControleTir.RejeuPasAPas = false;
    // The previous contour dialogs' host is kept so that Form_Unload can put it back.
    previousHost_ = display::installContourDialogsHost(this);
    // The legend is placed once for the first view; Tracemollier places it again when the view
    // changes.
    display::placeLegend(surfaces());
}

// A colour function of 0 means no colour map (Niveaux_Click sets it), so the legend and its menu
// item are hidden and disabled; otherwise the picture and the item's text follow LegendeVisible.
void Newtrace::showLegendItem() {
    const auto& e = trace();
    if (e.FonctionCouleur == 0) {
        Legende->setEnabled(false);
        Picture1->hide();
        Legende->setText(QStringLiteral("Legend"));
        Legende->setVisible(false);
        return;
    }
    Legende->setEnabled(true);
    Picture1->setVisible(e.LegendeVisible);
    Legende->setText(e.LegendeVisible ? QStringLiteral("Hide Legend") : QStringLiteral("Legend"));
    Legende->setVisible(true);
}

// The field is redrawn only when a redraw is waiting, and the flag is then cleared, so activating
// the window again without a change does not redraw. A run left waiting by ArretSurCas is started
// here once, and the flag is cleared after it.
void Newtrace::Form_Activate() {
    auto& e = trace();
    showLegendItem();
    if (e.RedessinAttendu) Tracemollier();
    e.RedessinAttendu = false;
    Label5->setText(QString::fromStdString(display::modeLabel(e)));
    MarqueMenu();
    if (particles::ControleTir.ArretSurCas) {
        display::resultsWindowRuns().TIRER_Click();
        particles::ControleTir.ArretSurCas = false;
    }
    e.TirAffiche = true;
    display::resultsWindowRuns().readModelSwitches();
}

// The first resize after loading is skipped, since Form_Load left a redraw waiting for the
// activation; later resizes redraw at once.
void Newtrace::resizeEvent(QResizeEvent* e) {
    FormBase::resizeEvent(e);
    if (PremierAffichage) {
        PremierAffichage = false;
        return;
    }
    Tracemollier();
}

// The hosts are put back first, so nothing is sent to this window while it closes. Cancel is never
// set, so unloading is never refused.
void Newtrace::Form_Unload(bool& Cancel) {
    (void)Cancel;
    display::installContourDialogsHost(previousHost_);
    display::installResultsWindow(previousAccess_);
    // The cross-section shows the replay on this window; it goes with it.
    Transverse::unload();
    display::injectionPanel().unload();
    display::resultsWindowRuns().unloadCaractPart();
    display::EnregistreNewtrace();
    setup::CheminConfigEcriture = FichierTemp("Torvane");
    shell::gui::windowNavigator().Enregistrer_Vrai();
}

// ---- The field plot ---------------------------------------------------------------------------

display::FieldPlotSurfaces Newtrace::surfaces() {
    // The plot, the legend picture and the read-out label, as the display functions take them.
    return {*plot, *Picture1, Label1};
}

// The read-out is unfrozen so it follows the mouse again. The wait pointer stays until
// MarqueMenu's call to MousePointers sets a drawn one.
void Newtrace::Tracemollier() {
    trace().ProfilFige = false;
    if (!isVisible()) Show(ui::vbModeless);
    setCursor(Qt::WaitCursor);
    // The legend keeps off the field of each new view; one the user has dragged stays where it was
    // put until the view or the window's size changes, or its size would cut the labels it is to
    // show. It is placed for the view of this redraw before the redraw draws it: its picture keeps
    // its drawing when its size changes.
    const display::PlotScale view = display::settleView();
    // For example, a legend dragged on the same view and window size, whose labels still fit,
    // stays put; after a zoom the view differs, so it is placed afresh and counts as undragged
    // again.
    if (!legendMoved_ || !(view == legendView_) || plot->size() != legendArea_ ||
        !display::legendHoldsItsLabels(surfaces())) {
        display::placeLegend(surfaces());
        legendMoved_ = false;
        legendView_ = view;
        legendArea_ = plot->size();
    }
    display::Tracemollier(surfaces());
    MarqueMenu();
}

// ---- Caption and menu marks -------------------------------------------------------------------

void Newtrace::MarqueMenu() {
    // The notice lives on the stack for this one call.
    HeaderNotice notice(this);
    const display::MenuMarks m = display::MarqueMenu(shell::gui::windowNavigator().torchCaptionValues(),
                                                     windowTitle().toStdString(), PremierAffichage, notice);
    // Hidden source items are never shown again by this window.
    if (m.hideSourceItems)
        for (QAction* hidden : {Particule, TirNouP, Poudre, DernierFichier})
            hidden->setVisible(false);
    // This order, not the menu's, gives checkedSource's meaning: 1 Particle, 2 File, 3 Generator,
    // 4 Last; 0 checks none.
    QAction* const sources[] = {Particule, Poudre, Generateur, DernierFichier};
    for (QAction* source : sources)
        source->setChecked(false);
    setWindowTitle(QString::fromStdString(m.caption));
    if (m.checkedSource >= 1) sources[m.checkedSource - 1]->setChecked(true);
    MousePointers();
    // When a batch run has stopped, the panel and the injector are left as they are.
    if (m.stoppedInBatch) return;

    auto& panel = display::injectionPanel();
    const bool particle = m.panel == display::MenuMarks::Panel::Particle;
    // Particle and powder sources use different labels, and Text1 and Label1 are shown only for a
    // particle.
    if (m.panel != display::MenuMarks::Panel::Unchanged) {
        Beta->setText(QString::fromUtf8(particle ? display::kBetaParticle : display::kBetaPowder));
        panel.setText(display::PanelControl::Label34,
                      particle ? display::kLabel34Particle : display::kLabel34Powder);
        panel.setVisible(display::PanelControl::Text1, particle);
        panel.setVisible(display::PanelControl::Label1, particle);
        panel.setText(display::PanelControl::Text5, m.Text5);
        Injecteur->setText(
            QString::fromUtf8(particle ? display::kInjectorParticle : display::kInjectorPowder));
    }
    Caract->setEnabled(m.caractEnabled);
    Ralenti->setEnabled(m.caractEnabled);
    auto& e = trace();
    // TirAffiche is false while the injector is placed and drawn, then true again.
    e.TirAffiche = false;
    display::runDrawing().PlaceInjecteur();
    display::runDrawing().DessineInjecteur();
    e.TirAffiche = true;
    // The menu item and the panel's Label46 always show the two opposite profile labels.
    Profile->setText(QString::fromUtf8(m.profilSens ? display::kProfileOnLength : display::kCrossProfile));
    panel.setText(display::PanelControl::Label46,
                  m.profilSens ? display::kCrossProfile : display::kProfileOnLength);
}

// Only the caption is rebuilt from the torch values and the current title; menus and panel are
// left unchanged.
void Newtrace::showCurrentMaterial() {
    setWindowTitle(QString::fromStdString(display::materialCaption(
        shell::gui::windowNavigator().torchCaptionValues(), windowTitle().toStdString())));
}

// ---- Pointers ---------------------------------------------------------------------------------

QPixmap Newtrace::cursorPicture(int id) {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPen solid(Qt::black, 1);
    QPen dotted(Qt::black, 1, Qt::DotLine);
    const auto arrow = [&p] {
        const QPoint head[] = {{0, 0}, {0, 16}, {4, 12}, {7, 19}, {9, 18}, {6, 11}, {11, 11}};
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::black);
        p.drawPolygon(head, 7);
    };
    // Zoom draws a box with a dotted diagonal ending in a filled tip; pen a small square with a
    // dotted, then thick, stroke; busy an hourglass outline.
    switch (id) {
    case display::kCursorZoom:
        p.setPen(solid);
        p.drawRect(0, 0, 24, 24);
        p.setPen(dotted);
        p.drawLine(0, 0, 28, 28);
        p.setPen(solid);
        p.setBrush(Qt::black);
        {
            const QPoint tip[] = {{31, 31}, {24, 29}, {29, 24}};
            p.drawPolygon(tip, 3);
        }
        break;
    case display::kCursorPen:
        p.setPen(solid);
        p.drawRect(0, 0, 4, 4);
        p.setPen(dotted);
        p.drawLine(4, 4, 22, 22);
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(22, 22, 30, 30);
        break;
    case kBusyIcon: {
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(QColor(255, 200, 0));
        const QPoint glass[] = {{2, 2}, {28, 2}, {16, 16}, {28, 30}, {2, 30}, {14, 16}};
        p.drawPolygon(glass, 6);
        break;
    }
    // Any other id draws the arrow with a letter; an id that is none of the named source pointers
    // gets "L".
    default: {
        arrow();
        const char* letter = id == display::kCursorParticle    ? "P"
                             : id == display::kCursorFile      ? "F"
                             : id == display::kCursorGenerator ? "G"
                                                               : "L";
        QFont font;
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(14, 14, 16, 16), Qt::AlignCenter, QString::fromLatin1(letter));
        break;
    }
    }
    return picture;
}

// An id of 0 leaves the pointer as it is. Each pointer picture is drawn once and kept in cursors_.
// DoEvents lets the new pointer show before a long step that follows.
void Newtrace::MousePointers() {
    const int id = display::cursorFor(trace(), particles::ControleTir.SourceParticules, cursorId_);
    if (id != 0) {
        cursorId_ = id;
        auto found = cursors_.find(id);
        if (found == cursors_.end()) found = cursors_.emplace(id, QCursor(cursorPicture(id), 0, 0)).first;
        setCursor(found->second);
    }
    ui::DoEvents();
}

// Leaves every mouse mode, empties the mode label and puts back the pointer for no mode.
void Newtrace::Label5_Click() {
    display::clearMouseModes(trace());
    Label5->clear();
    MousePointers();
}

// Unfreezes the read-out and hides the cross-hair and the read-out label.
void Newtrace::freeReadOut() {
    trace().ProfilFige = false;
    plot->setOverlayVisible(Line1, false);
    plot->setOverlayVisible(Line2, false);
    Label1->clear();
    Label1->hide();
}

// Enters zoom mode, names it in the label, changes the pointer and draws in black.
void Newtrace::VraiZoom() {
    display::VraiZoom(trace());
    Label5->setText(QString::fromLatin1(display::kZoomLabel));
    MousePointers();
    plot->setForeColor(kBlack);
}

// ---- Mouse ------------------------------------------------------------------------------------

void Newtrace::setPen(int style, int width) {
    plot->setDrawStyle(style);
    plot->setDrawWidth(width);
}

// A left press inside with no zoom or injector mode freezes or unfreezes the read-out. In values
// mode the old value line is drawn over in white and a new one starts at the press. In zoom mode
// the first corner is kept and the four sides shrink to it. In injector mode the exit point is
// kept both as the current one and as that of its source, with four decimals in the panel's Text3
// and Text4.
void Newtrace::Form_MouseDown(int Button, int Shift, double X, double Y) {
    (void)Shift;
    auto& e = trace();
    auto& g = particles::GeometrieInjection;
    auto& sets = display::ContourSets;
    setPen(ui::vbSolid, 1);
    if (e.ModeZoom == 0 && e.ModeInjecteur == 0 && Button == 1 && display::insideForPress(X, Y)) {
        e.ProfilFige = !e.ProfilFige;
    }
    if (particles::ControleTir.TrajectoireValide == 1) display::resultsWindowRuns().Recherche_Suivi(X, Y);
    if (e.ModeValeurs == 1 && sets.isSet(e.JeuValeurs)) {
        const int s = e.JeuValeurs;
        plot->Line(sets.XLigneValeurs1[s], sets.YLigneValeurs1[s], sets.XLigneValeurs2[s],
                   sets.YLigneValeurs2[s], kWhite);
        sets.XLigneValeurs1[s] = X;
        sets.YLigneValeurs1[s] = Y;
    }
    if (e.ModeZoom == 1 && Button == 1) {
        e.XMinDomaine = X;
        e.YMinDomaine = Y;
        for (int line : {Line1, Line2, Line3, Line4})
            plot->moveOverlayLine(line, X, Y, X, Y);
    }
    if (e.ModeInjecteur == 1 && Button == 1) {
        g.XInjecteur = X;
        g.YInjecteur = Y;
        g.PlacedByUser = true;
        display::injectionPanel().setText(display::PanelControl::Text3, ui::Format(X, "0.0000"));
        display::injectionPanel().setText(display::PanelControl::Text4, ui::Format(Y, "0.0000"));
        if (particles::ControleTir.SourceParticules == 1) {
            g.XInjecteurParticule = X;
            g.YInjecteurParticule = Y;
        } else {
            g.XInjecteurPoudre = X;
            g.YInjecteurPoudre = Y;
        }
    }
}

// The four overlay lines are hidden on each move. With no zoom the cross-hair is shown only when
// no injector or values mode is on. Outside the field it stays frozen when the read-out is frozen
// and is hidden otherwise.
void Newtrace::Form_MouseMove(int Button, int Shift, double X, double Y) {
    (void)Shift;
    auto& e = trace();
    for (int line : {Line1, Line2, Line3, Line4})
        plot->setOverlayVisible(line, false);
    if (e.ModeZoom == 0) {
        bool moveCrossHair = true;
        if (e.ModeInjecteur == 0 && e.ModeValeurs == 0) {
            plot->setOverlayVisible(Line1, true);
            plot->setOverlayVisible(Line2, true);
        }
        if (!display::insideForMove(X, Y)) {
            if (e.ProfilFige) {
                moveCrossHair = false;
            } else {
                plot->setOverlayVisible(Line1, false);
                plot->setOverlayVisible(Line2, false);
            }
        }
        if (moveCrossHair && !e.ProfilFige) {
            plot->moveOverlayLine(Line1, X, e.YMaxFenetre, X, e.YMinFenetre);
            plot->moveOverlayLine(Line2, e.XMinFenetre, Y, e.XMaxFenetre, Y);
        }
    }
    // Built in a kept buffer: a move allocates no text of its own.
    position_.assign("X= ").append(ui::Format(X, "0.0000")).append(" Y= ").append(ui::Format(Y, "0.0000"));
    display::injectionPanel().setText(display::PanelControl::Label6, position_);
    // The read-out follows the pointer only outside zoom mode and while it is not frozen.
    if (e.ModeZoom == 0 && !e.ProfilFige) Trace_Profil_et_Divers(X, Y);
    // The rest acts only while a button is held.
    if (Button == 0) return;

    setPen(ui::vbDot, 1);
    auto& sets = display::ContourSets;
    // Rubber band: the last line is drawn over in white, then the new one is drawn in the set's
    // colour from the start point to the pointer.
    if (e.ModeValeurs == 1 && sets.isSet(e.JeuValeurs)) {
        const int s = e.JeuValeurs;
        plot->Line(sets.XLigneValeurs1[s], sets.YLigneValeurs1[s], sets.XLigneValeurs2[s],
                   sets.YLigneValeurs2[s], kWhite);
        sets.XLigneValeurs2[s] = X;
        sets.YLigneValeurs2[s] = Y;
        display::couleur(*plot, s);
        plot->Line(sets.XLigneValeurs1[s], sets.YLigneValeurs1[s], X, Y);
    }
    // Sides from the kept corner to the pointer: left, bottom, right and top, with the corner at
    // (XMinDomaine, YMinDomaine).
    if (e.ModeZoom == 1) {
        e.XMaxDomaine = X;
        e.YMaxDomaine = Y;
        plot->moveOverlayLine(Line1, e.XMinDomaine, e.YMinDomaine, e.XMinDomaine, Y);
        plot->moveOverlayLine(Line2, X, e.YMinDomaine, e.XMinDomaine, e.YMinDomaine);
        plot->moveOverlayLine(Line3, X, e.YMinDomaine, X, Y);
        plot->moveOverlayLine(Line4, e.XMinDomaine, Y, X, Y);
        for (int line : {Line1, Line2, Line3, Line4})
            plot->setOverlayVisible(line, true);
    }
    // The drag from the exit point gives the angle and velocity; a powder source also marks the
    // injector as moved.
    if (e.ModeInjecteur == 1) {
        auto& g = particles::GeometrieInjection;
        g.XInjecteurFin = X;
        g.YInjecteurFin = Y;
        display::runDrawing().DessineInjecteur();
        const display::InjectorDrag drag = display::injectorDrag(g.XInjecteur, g.YInjecteur, X, Y);
        g.AlphaInjection = drag.alpha;
        if (particles::ControleTir.SourceParticules == 1) {
            g.AlphaParticule = g.AlphaInjection;
        } else {
            g.AlphaPoudre = g.AlphaInjection;
            particles::PlacementInjecteur.InjecteurModifie = true;
        }
        g.VitesseInjection = drag.velocity;
        display::injectionPanel().setText(display::PanelControl::Text2,
                                          ui::Format(g.AlphaInjection, "000.0"));
        display::injectionPanel().setText(display::PanelControl::Text1,
                                          ui::Format(g.VitesseInjection, "000"));
    }
}

// For a powder source, letting go of the injector refreshes the menu and panel through MarqueMenu.
void Newtrace::Form_MouseUp(int Button, int Shift, double X, double Y) {
    (void)Shift;
    auto& e = trace();
    MousePointers();
    if (e.ModeInjecteur == 1) {
        auto& g = particles::GeometrieInjection;
        g.XInjecteurFin = X;
        g.YInjecteurFin = Y;
        display::runDrawing().DessineInjecteur();
        if (particles::ControleTir.SourceParticules != 1) MarqueMenu();
    }
    // Releases outside the field do nothing more; a right release opens the Draw menu at the
    // pointer instead.
    if (!display::insideForPress(X, Y)) return;
    if (Button == 2) {
        TraceMenu->popup(QCursor::pos());
        return;
    }
    setPen(ui::vbDot, 1);
    auto& sets = display::ContourSets;
    if (e.ModeValeurs == 1 && sets.isSet(e.JeuValeurs)) {
        const int s = e.JeuValeurs;
        sets.XLigneValeurs2[s] = X;
        sets.YLigneValeurs2[s] = Y;
        // A click with no drag, where start and end points are equal, runs the line to the
        // window's maximum corner.
        if (sets.XLigneValeurs1[s] == X && sets.YLigneValeurs1[s] == Y) {
            sets.XLigneValeurs2[s] = e.XMaxFenetre;
            sets.YLigneValeurs2[s] = e.YMaxFenetre;
        }
        plot->Line(sets.XLigneValeurs1[s], sets.YLigneValeurs1[s], sets.XLigneValeurs2[s],
                   sets.YLigneValeurs2[s], kBlack);
        sets.LigneValeursPlacee[s] = 1;
        Tracemollier();
    }
    // Only a rectangle that zoomToRectangle accepts changes the view. The field is redrawn before
    // the injector is redrawn over it, and zoom mode is then left.
    if (e.ModeZoom == 1 && display::zoomToRectangle(X, Y)) {
        // The rectangle has become the window: it is not left drawn over the new view.
        for (int line : {Line1, Line2, Line3, Line4})
            plot->setOverlayVisible(line, false);
        display::IsoAniso();
        Tracemollier();
        display::runDrawing().DessineInjecteur();
        Label5_Click();
    }
}

// ---- Read-out ---------------------------------------------------------------------------------

void Newtrace::Trace_Profil_et_Divers(double X, double Y) {
    display::Trace_Profil_et_Divers(X, Y, readOut_);
    display::injectionPanel().setText(display::PanelControl::Profil, readOut_.profileCaption);
    if (ui::Canvas* picture = display::injectionPanel().ProfilTrans())
        profileDrawer_.draw(*picture, readOut_);
    Label1->setText(QString::fromStdString(readOut_.caption));
    Label1->adjustSize();
    Label1->move(static_cast<int>(std::lround(plot->userToPixelX(readOut_.labelLeft))),
                 static_cast<int>(std::lround(plot->userToPixelY(readOut_.labelTop))));
    Label1->setVisible(readOut_.labelVisible);
    if (readOut_.section && Transverse::loaded()) drawCrossSection();
}

// Rings are filled in the order given, each over the ones before it. The particle's square is 1/25
// of the scale width: a width of 5 gives 0.2, with its corner at (PosZ − 0.1, PosY + 0.1).
void Newtrace::drawCrossSection() {
    ui::Canvas* t = Transverse::instance()->surface;
    t->setDrawMode(ui::vbCopyPen);
    t->setDrawWidth(1);
    t->setDrawStyle(ui::vbSolid);
    t->setFillStyle(ui::vbFSSolid);
    for (const display::ReadOut::Ring& ring : readOut_.rings) {
        t->setFillColor(ring.colour);
        t->Circle(0.0, 0.0, ring.radius, ring.colour);
    }
    t->setFillStyle(ui::vbFSTransparent);
    const particles::EtatParticuleRecord& p = particles::EtatParticule;
    const double size = std::abs(t->ScaleWidth()) / 25.0;
    t->moveOverlayShape(Transverse::instance()->Particule,
                        {p.PosZ - size / 2.0, p.PosY + size / 2.0, size, size});
    // The single particle's path seen along the jet, up to the step shown; a history flown in a
    // powder run has no such path, or a shorter one.
    const std::size_t kept = std::min(p.TrajY.size(), p.TrajZ.size());
    if (kept < 2) return;
    // PasAffiche is clamped to the last kept index: 10 points and step 15 give 9, and a negative
    // step gives 0, so only the start point is set. The path starts at index 1.
    const std::size_t last = std::min(static_cast<std::size_t>(std::max(p.PasAffiche, 0)), kept - 1);
    t->setDrawMode(ui::vbInvert);
    t->setDrawWidth(2);
    t->setForeColor(kBlack);
    t->PSet(p.TrajZ[1], p.TrajY[1]);
    for (std::size_t i = 2; i <= last; ++i)
        t->LineTo(p.TrajZ[i], p.TrajY[i]);
    t->setDrawMode(ui::vbCopyPen);
}

// Clears the profile picture when the panel provides one.
void Newtrace::clearProfilTrans() {
    if (ui::Canvas* picture = display::injectionPanel().ProfilTrans()) picture->Cls();
}

void Newtrace::contourListClosed() {
    // Its activation would redraw, but once the list has gone the platform may make another window
    // active, or none, or keep this one active all along: a colour map would stay drawn while the
    // contour sets are chosen, its legend hidden. Hidden (the coating view is up) or disabled (a run
    // holds it), the window redraws when it comes back.
    if (trace().RedessinAttendu && isVisible() && isEnabled()) Form_Activate();
}

// Sets the cross pointer directly, outside MousePointers' cache.
void Newtrace::displayValuesEntered() {
    setCursor(Qt::CrossCursor);
}

// ---- Menus ------------------------------------------------------------------------------------

void Newtrace::Torche_Click() {
    display::injectionPanel().unload();
    unload();
    shell::gui::windowNavigator().showTorch();
    ui::DoEvents();
}

void Newtrace::ZoomIso_Click() {
    trace().Isotrope = true;
    VraiZoom();
}

void Newtrace::Zoom_Click() {
    trace().Isotrope = false;
    VraiZoom();
}

// Scales are recomputed for a full isotropic window, with both axes back to the load's scale mode.
// Normal_Click does the same anisotropically but leaves the scale modes as they are.
void Newtrace::NormalIso_Click() {
    auto& e = trace();
    e.Isotrope = true;
    e.RecalculerEchelles = true;
    e.ModeEchelleX = e.ModeEchelleY = 3;
    display::Initialise();
    Tracemollier();
    MousePointers();
}

void Newtrace::Normal_Click() {
    auto& e = trace();
    e.RecalculerEchelles = true;
    e.Isotrope = false;
    display::Initialise();
    Tracemollier();
    MousePointers();
}

// The redraw goes through activation, so the legend item and mode label are refreshed as well.
void Newtrace::Redraw_Click() {
    trace().RedessinAttendu = true;
    Form_Activate();
}

void Newtrace::ColorMap_Click() {
    Choisirfonc::openFor(display::kColorMap);
}

void Newtrace::Fonction2_Click() {
    ColorMap_Click();
}

// The redraw waits for the window's next activation after the chooser.
void Newtrace::Color_Click() {
    trace().RedessinAttendu = true;
    ChoixCouleurs::instance()->Show(ui::vbModeless);
}

// Dropping the colour function makes the next drawing show contours, and showLegendItem hides the
// legend.
void Newtrace::Niveaux_Click() {
    trace().FonctionCouleur = 0;
    FGereiso::openFromMenu();
}

// With a colour map this only toggles the legend. Otherwise values mode is entered, after the
// level chooser opens, only when a set is chosen, drawing in that set's colour.
void Newtrace::Documentation_Click() {
    auto& e = trace();
    if (e.FonctionCouleur != 0) {
        Legende_Click();
        return;
    }
    Choixniveau::openFromMenu();
    e.ModeZoom = 0;
    e.ModeInjecteur = 0;
    e.ModeValeurs = 1;
    e.ModeSuivi = 0;
    if (display::ContourSets.isSet(e.JeuValeurs))
        display::couleur(*plot, e.JeuValeurs);
    else
        e.ModeValeurs = 0;
}

void Newtrace::CL_Click() {
    display::ligneCourrant(*plot);
}

// MarqueMenu swaps the menu's and the panel's profile labels.
void Newtrace::Profile_Click() {
    trace().ProfilSens = !trace().ProfilSens;
    MarqueMenu();
}

void Newtrace::Cartographie_Click() {
    display::EnregistreCartographie();
}

// F(t) needs a valid trajectory of at least two steps; an exception from showing it is reported as
// values out of scale.
void Newtrace::Caract_Click() {
    particles::OptionsTir.PasAPasPoudre = false;
    if (particles::ControleTir.TrajectoireValide != 1 || particles::EtatParticule.NbPas < 2) return;
    try {
        display::resultsWindowRuns().showCaractPart();
    } catch (const std::exception&) {
        ui::MsgBox(" Values out of scale ", ui::vbCritical + ui::vbOKOnly);
    }
}

void Newtrace::Legende_Click() {
    auto& e = trace();
    e.LegendeVisible = !e.LegendeVisible;
    Picture1->setVisible(e.LegendeVisible);
    Legende->setText(e.LegendeVisible ? QStringLiteral("Hide Legend") : QStringLiteral("Legend"));
}

// Only with a coating view; the window and panel are hidden and disabled until the coating view
// gives them back.
void Newtrace::Analyse_Click() {
    auto& runs = display::resultsWindowRuns();
    if (!runs.hasCoatingView()) return;
    hide();
    setEnabled(false);
    display::injectionPanel().hideAndDisable();
    ui::DoEvents();
    runs.showCoat();
    ui::DoEvents();
}

// FormeCourante tells the printer which window to print.
void Newtrace::Imprimer_Click() {
    FormeCourante = this;
    Printer2::instance()->Imprime();
}

// Asks first; the decimal separators are restored before the program ends.
void Newtrace::Fin_Click() {
    if (ui::MsgBox("Are you sure ?", ui::vbYesNo + ui::vbExclamation, " Stop Computing ") != ui::vbYes)
        return;
    unload();
    RestaureSeparateurs();
    ui::EndProgram();
}

void Newtrace::Aide_Click() {
    showOwnHelp();
}

// ---- Keys and the mode label ------------------------------------------------------------------

void Newtrace::Form_KeyPress(int KeyAscii) {
    if (KeyAscii == 13) {
        if (particles::ControleTir.TrajectoireValide == 1)
            Caract_Click();
        else
            display::resultsWindowRuns().TIRER_Click();
    } else if (KeyAscii == 27) {
        Torche_Click();
    }
}

// Return and the keypad's Enter both count as 13 and are consumed, as is Escape, so the child that
// has the focus never gets them. A press on Label5 acts as its click.
bool Newtrace::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Form_KeyPress(13);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Form_KeyPress(27);
            return true;
        }
    }
    if (watched == Label5 && e->type() == QEvent::MouseButtonPress) {
        Label5_Click();
        return true;
    }
    return FormBase::eventFilter(watched, e);
}
