/*
 * Builds and runs the coating view, a window whose canvas plots one column of the loaded coating's
 * rows against another. Rows are shown either as every point or as groups, each group drawn as a
 * box with its means. When no coating is shown, a painted opening picture covers the canvas
 * instead. The records RelireDepot and ReleveDepot hold the shared state: loading sets
 * DepotCharge, the ranks RangX and RangY pick VariableX and VariableY through IORDI, and the group
 * commands change NbGroupesDemande, then regroup and redraw. Menu actions and mouse clicks go to
 * the *_Click handlers, most of which first check commandsAvailable. Moving the mouse over the
 * curves shows the group under the cursor and, for one Y column, the Splat window.
 */
#include "coating/gui/Coat.h"

#include "coating/CoatCurves.h"
#include "coating/CoatingExport.h"
#include "coating/LastCoating.h"
#include "coating/Maps.h"
#include "coating/MassBalance.h"
#include "coating/RelireDepot.h"
#include "coating/RowGroups.h"
#include "coating/gui/FAdvanced.h"
#include "coating/gui/Fiche.h"
#include "coating/gui/Filters.h"
#include "coating/gui/FormeMORE.h"
#include "coating/gui/Generalites.h"
#include "coating/gui/H_Deposee.h"
#include "coating/gui/IHSELECT.h"
#include "coating/gui/MapWindows.h"
#include "coating/gui/Splat.h"
#include "display/InjectionPanelHost.h"
#include "display/PlotFrame.h"
#include "records/DisplayState.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "shell/gui/BuilDing.h"
#include "shell/gui/Printer2.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/Named.h"

#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <cmath>
#include <cstddef>
#include <optional>

namespace {

using coating::ReleveDepot;
using coating::RelireDepot;
using display::CadreGraphe;

// Colours are packed as red + 256·green + 65536·blue. For example, kPaleYellow is 255 + 255·256 +
// 80·65536, which is red 255, green 255, blue 80, and kDarkGreen is green 120 alone.
constexpr long kBlack = 0;
constexpr long kRed = 255;
constexpr long kDarkGreen = 120L * 256;
constexpr long kBlue = 255L * 65536;
constexpr long kCyan = 255L * 256 + 255L * 65536;
constexpr long kPaleYellow = 255 + 255L * 256 + 80L * 65536;
constexpr long kYellow = 255 + 255L * 256;

// Used as the bare caption, as the title painted on the opening picture, and as the start of the
// caption that activate builds. showNoCoating puts the bare form back.
constexpr const char* kTitle = "Coating View";

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The view counts columns, ranks and groups from 1. This turns those int indexes into the size
// type that the record arrays take.
std::size_t at(int k) {
    return static_cast<std::size_t>(k);
}

// Grouping, stepping and the maps work on the rows this view has drawn: a coating read earlier in
// the program but not loaded here does not count, nor does one without rows.
bool commandsAvailable() {
    return RelireDepot.DepotCharge && coating::groupsAvailable();
}

// The next or previous position of a cycle 1..25.
int nextColumn(int column) {
    // Any value at or above the last column wraps to 1, so 25 gives 1, as does an out-of-range 30.
    // previousColumn sends 1, and anything below it, to the last column.
    return column >= coating::kCoatingColumns ? 1 : column + 1;
}
int previousColumn(int column) {
    return column <= 1 ? coating::kCoatingColumns : column - 1;
}

} // namespace

// ---- The opening picture ----------------------------------------------------------------------

CoatPicture::CoatPicture(QWidget* parent) : QWidget(parent) {
    // The picture lies over the canvas, so clicks and moves must pass through it for the canvas to
    // raise MouseDown and MouseMove.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Every size and position is a fraction of the widget's current width and height, so the picture
// fits whatever rectangle placeFrames gives it.
void CoatPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width(), h = height();
    QLinearGradient background(0, 0, 0, h);
    background.setColorAt(0.0, QColor(18, 30, 62));
    background.setColorAt(1.0, QColor(46, 70, 120));
    p.fillRect(rect(), background);

    // The torch on the left, its jet, and the particles flying to the substrate on the right.
    const double axis = h * 0.52;
    const double nozzle = w * 0.16, substrate = w * 0.78;
    QPainterPath torch;
    torch.addRoundedRect(QRectF(w * 0.04, axis - h * 0.11, nozzle - w * 0.04, h * 0.22), 6, 6);
    QLinearGradient metal(0, axis - h * 0.11, 0, axis + h * 0.11);
    metal.setColorAt(0.0, QColor(200, 205, 215));
    metal.setColorAt(0.5, QColor(120, 126, 138));
    metal.setColorAt(1.0, QColor(70, 74, 84));
    p.setPen(QPen(QColor(30, 32, 40), 1.5));
    p.setBrush(metal);
    p.drawPath(torch);

    QPainterPath jet(QPointF(nozzle, axis - h * 0.04));
    jet.cubicTo(QPointF(w * 0.4, axis - h * 0.09), QPointF(w * 0.6, axis - h * 0.2),
                QPointF(substrate, axis - h * 0.24));
    jet.lineTo(QPointF(substrate, axis + h * 0.24));
    jet.cubicTo(QPointF(w * 0.6, axis + h * 0.2), QPointF(w * 0.4, axis + h * 0.09),
                QPointF(nozzle, axis + h * 0.04));
    jet.closeSubpath();
    QLinearGradient flame(nozzle, 0, substrate, 0);
    flame.setColorAt(0.0, QColor(255, 255, 230, 240));
    flame.setColorAt(0.15, QColor(255, 220, 90, 200));
    flame.setColorAt(0.5, QColor(255, 120, 20, 110));
    flame.setColorAt(1.0, QColor(200, 40, 0, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(flame);
    p.drawPath(jet);

    // The particles are placed without randomness, so each repaint is the same. Since 37 and 60
    // share no factor, i·37 % 60 visits every value 0..59 exactly once; for example, i = 1 gives t
    // = 37/60. The offset from the axis grows with t, so the spray widens toward the substrate.
    // The radius cycles through three sizes and is never below 1.5 pixels.
    for (int i = 0; i < 60; ++i) {
        const double t = (i * 37 % 60) / 60.0;
        const double x = nozzle + (substrate - nozzle) * (0.05 + 0.93 * t);
        const double offset = std::sin(i * 2.399) * h * 0.2 * t;
        const double r = std::max(1.5, w * 0.004 * (1.0 + (i % 3)));
        QRadialGradient g(QPointF(x - r / 3, axis + offset - r / 3), r * 1.5);
        g.setColorAt(0.0, QColor(255, 250, 200));
        g.setColorAt(1.0, QColor(255, 110, 0));
        p.setBrush(g);
        p.drawEllipse(QPointF(x, axis + offset), r, r);
    }

    // The substrate and its coating of flattened splats.
    QLinearGradient steel(substrate, 0, w, 0);
    steel.setColorAt(0.0, QColor(150, 156, 166));
    steel.setColorAt(1.0, QColor(80, 86, 96));
    p.setBrush(steel);
    p.drawRect(QRectF(substrate + w * 0.03, h * 0.12, w * 0.1, h * 0.76));
    // There are five layers of 14 splats each. Each layer sits one splat thickness further left of
    // the substrate face, so the coating builds outward. Odd layers are shifted down by 1.2% of
    // the height, and each layer is darker than the last: layer 4 is (158, 80, 40).
    for (int layer = 0; layer < 5; ++layer)
        for (int k = 0; k < 14; ++k) {
            const double y = h * (0.2 + 0.045 * k + 0.012 * (layer % 2));
            const double thickness = w * 0.006;
            const double x = substrate + w * 0.03 - thickness * (layer + 1);
            const double length = h * (0.05 + 0.012 * ((k + layer) % 3));
            p.setBrush(QColor(230 - 18 * layer, 120 - 10 * layer, 40));
            p.drawRoundedRect(QRectF(x, y, thickness, length), thickness / 2, thickness / 2);
        }

    QFont f = font();
    f.setBold(true);
    // The title's pixel size is 7% of the height with a floor of 14. For example, a 620-pixel-high
    // picture gives 43.
    f.setPixelSize(std::max(14, static_cast<int>(h * 0.07)));
    p.setFont(f);
    p.setPen(QColor(235, 240, 255));
    p.drawText(QRectF(0, h * 0.03, w, h * 0.12), Qt::AlignCenter, QString::fromLatin1(kTitle));
}

// ---- The window -------------------------------------------------------------------------------

Coat::Coat() {
    // Build order matters. The canvas comes first, then its hidden overlays, the floating frames,
    // the opening picture and the menu. Picture1 is created after the frames on the same parent,
    // so Qt stacks it above them.
    setWindowTitle(QString::fromLatin1(kTitle));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    plot = ui::named(new ui::Canvas(this), "plot");
    plot->setMinimumSize(900, 620);
    plot->setMouseTracking(true);
    plot->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(plot, 1);

    // One overlay box and two overlay lines share a style and all start hidden. The read-out later
    // moves the box around the group under the cursor and crosses the lines at that group's means,
    // using the ids kept in Shape1, Line1 and Line2.
    ui::OverlayShape outline;
    outline.borderColor = kRed;
    outline.borderWidth = 2;
    outline.visible = false;
    Shape1 = plot->addOverlayShape(outline);
    ui::OverlayLine meanLine;
    meanLine.color = kYellow;
    meanLine.width = 2;
    meanLine.visible = false;
    Line1 = plot->addOverlayLine(meanLine);
    Line2 = plot->addOverlayLine(meanLine);

    buildFrames();
    Picture1 = ui::named(new CoatPicture(plot), "Picture1");
    buildMenu();

    // The canvas reports mouse events, not the window, so clicks on the curves reach the handlers
    // below.
    connect(plot, &ui::Canvas::MouseDown, this, &Coat::Form_MouseDown);
    connect(plot, &ui::Canvas::MouseMove, this, &Coat::Form_MouseMove);
}

// The frames and labels are children of the canvas, not of a layout. They float over the curves,
// start hidden, and are positioned by placeFrames.
void Coat::buildFrames() {
    const auto frame = [this](const char* name, const char* caption) {
        auto* f = ui::named(new QGroupBox(QString::fromLatin1(caption), plot), name);
        new QVBoxLayout(f);
        f->hide();
        return f;
    };
    const auto label = [](QGroupBox* f, const char* name) {
        auto* l = ui::named(new QLabel(f), name);
        f->layout()->addWidget(l);
        return l;
    };
    FrameX = frame("FrameX", "X");
    moyx = label(FrameX, "moyx");
    sigmax = label(FrameX, "sigmax");
    FrameY = frame("FrameY", "Y");
    moyY = label(FrameY, "moyY");
    sigmaY = label(FrameY, "sigmaY");
    FrameCX = frame("FrameCX", "Current X");
    minxc = label(FrameCX, "minxc");
    maxxc = label(FrameCX, "maxxc");
    moyxc = label(FrameCX, "moyxc");
    FrameCY = frame("FrameCY", "Current Y");
    mincy = label(FrameCY, "mincy");
    maxcy = label(FrameCY, "maxcy");
    moycy = label(FrameCY, "moycy");
    SumY = ui::named(new QLabel(QStringLiteral("Y Sum: "), plot), "SumY");
    NinT = ui::named(new QLabel(plot), "NinT");
    // These title colours match the red X graduations and the dark green Y graduations that
    // TraceAxesDepot draws.
    FrameX->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(255, 0, 0); font-weight: bold; }"));
    FrameY->setStyleSheet(QStringLiteral("QGroupBox { color: rgb(0, 120, 0); font-weight: bold; }"));
    for (QLabel* l : {SumY, NinT}) {
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        l->hide();
    }
    // Mouse events pass through the floating widgets, so the read-out keeps following the cursor
    // when it moves over them.
    for (QWidget* w :
         {static_cast<QWidget*>(FrameX), static_cast<QWidget*>(FrameY), static_cast<QWidget*>(FrameCX),
          static_cast<QWidget*>(FrameCY), static_cast<QWidget*>(SumY), static_cast<QWidget*>(NinT)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The six widgets are stacked in this order from y = 40, each at least 20 pixels high with a gap
// of 6. Hidden widgets keep their slot, so showing one never moves the others. For a canvas 900
// pixels wide, the column starts at x = 742. Callers run this again after changing label texts,
// because the size hints change with them.
void Coat::placeFrames() {
    // A column in the picture's right margin, which the curves leave free.
    constexpr int kWidth = 150, kMargin = 8;
    const int x = plot->width() - kWidth - kMargin;
    int y = 40;
    for (QWidget* w :
         {static_cast<QWidget*>(FrameX), static_cast<QWidget*>(FrameY), static_cast<QWidget*>(FrameCX),
          static_cast<QWidget*>(FrameCY), static_cast<QWidget*>(NinT), static_cast<QWidget*>(SumY)}) {
        const int rowHeight = std::max(w->sizeHint().height(), 20);
        w->setGeometry(x, y, kWidth, rowHeight);
        y += rowHeight + 6;
    }
    // The opening picture is resized to cover the whole canvas at each placement.
    Picture1->setGeometry(0, 0, plot->width(), plot->height());
}

void Coat::resizeEvent(QResizeEvent* e) {
    ui::FormBase::resizeEvent(e);
    placeFrames();
    // The curves are drawn again only when a coating is loaded and the curves, not the opening
    // picture, are showing.
    if (RelireDepot.DepotCharge && !Picture1->isVisible()) TraceStatDepot();
}

// Most row commands appear twice: once on the menu bar and once in the Xxx menu that a right click
// pops up. Each pair is wired to the same handler, and AP and Points share one text. The bar goes
// into the layout's menu-bar slot, so it sits above the canvas.
void Coat::buildMenu() {
    const ui::MenuBarBuilder menus(this);
    QMenuBar* bar = menus.bar();
    bar->setFocusPolicy(Qt::NoFocus);
    QMenu* files = menus.submenu("Divers", "Files", Divers);
    Files = menus.item(files, "Files", "Open File");
    SaveData = menus.item(files, "SaveData", "Save current data  as *.txt");
    AllData = menus.item(files, "AllData", "Save all data  as *.txt");
    Printe = menus.top("Printe", "Print");
    XxxMenu = menus.submenu("Xxx", "X ...", Xxx);
    XDirectSelect = menus.item(XxxMenu, "XDirectSelect", "X Direct Select ...");
    XNext = menus.item(XxxMenu, "XNext", "X Next");
    XPrevious = menus.item(XxxMenu, "XPrevious", "X Previous");
    XxxMenu->addSeparator();
    Rien = menus.item(XxxMenu, "Rien", "nothing");
    XxxMenu->addSeparator();
    YDirectSelect = menus.item(XxxMenu, "YDirectSelect", "Y Direct Select ...");
    Ynext2 = menus.item(XxxMenu, "Ynext2", "Y Next (click)");
    Yprevious2 = menus.item(XxxMenu, "Yprevious2", "Y Previous");
    XxxMenu->addSeparator();
    Less2 = menus.item(XxxMenu, "Less2", "Less");
    Un2 = menus.item(XxxMenu, "Un2", "1");
    More2 = menus.item(XxxMenu, "More2", "More");
    N2 = menus.item(XxxMenu, "N2", "N");
    XxxMenu->addSeparator();
    Points = menus.item(XxxMenu, "Points", "All Points");
    Ynext = menus.top("Ynext", "Y Next (click)");
    Yprevious = menus.top("Yprevious", "Y Previous");
    Gplus = menus.top("Gplus", "Less");
    Un = menus.top("Un", "1");
    Gmoins = menus.top("Gmoins", "More");
    N = menus.top("N", "N");
    AP = menus.top("AP", "All points");
    General = menus.top("General", "General");
    CPowder = menus.top("CPowder", "Powder");
    QMenu* mapsMenu = menus.submenu("Mapping", "* MAPPING 3D *", Mapping);
    DH = menus.item(mapsMenu, "DH", "Deposited Height");
    MoreFunction = menus.item(mapsMenu, "MoreFunction", "More ...");
    Advanced = menus.item(mapsMenu, "Advanced", "Advanced ...");
    End = menus.top("End", "Return");
    static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);

    // The handler is a member-function pointer called on this. Because this is also the
    // connection's context, Qt drops the connection when the view is destroyed.
    const auto on = [this](QAction* action, void (Coat::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(Files, &Coat::Files_Click);
    on(SaveData, &Coat::SaveData_Click);
    on(AllData, &Coat::AllData_Click);
    on(Printe, &Coat::Printe_Click);
    on(XDirectSelect, &Coat::XDirectSelect_Click);
    on(XNext, &Coat::XNext_Click);
    on(XPrevious, &Coat::XPrevious_Click);
    on(YDirectSelect, &Coat::YDirectSelect_Click);
    for (QAction* a : {Ynext, Ynext2})
        on(a, &Coat::Ynext_Click);
    for (QAction* a : {Yprevious, Yprevious2})
        on(a, &Coat::Yprevious_Click);
    for (QAction* a : {Gplus, Less2})
        on(a, &Coat::Gplus_Click);
    for (QAction* a : {Un, Un2})
        on(a, &Coat::Un_Click);
    for (QAction* a : {Gmoins, More2})
        on(a, &Coat::Gmoins_Click);
    for (QAction* a : {N, N2})
        on(a, &Coat::N_Click);
    for (QAction* a : {AP, Points})
        on(a, &Coat::AP_Click);
    on(General, &Coat::General_Click);
    on(CPowder, &Coat::CPowder_Click);
    on(DH, &Coat::DH_Click);
    on(MoreFunction, &Coat::MoreFunction_Click);
    on(Advanced, &Coat::Advanced_Click);
    on(End, &Coat::End_Click);
}

// ---- Life cycle -------------------------------------------------------------------------------

void Coat::Form_Load() {
    // Clearing DepotCharge first makes every handler treat the view as empty until a coating is
    // read.
    auto& e = RelireDepot;
    e.DepotCharge = false;
    e.NbGroupesDemande = 10;
    // IORDI must be filled before the ranks below are turned into columns. Rank 18 gives VariableY
    // = IORDI[18], the column that AfficheValeursDepot tests before it shows the Splat window.
    ChargeIORDI();
    e.RangX = 1;
    e.RangY = 18;
    e.VariableCarte = 8;
    e.VariableCarteX = 17;
    e.VariableCarteY = 7;
    e.VariableX = e.IORDI[at(e.RangX)];
    e.VariableY = e.IORDI[at(e.RangY)];
    // loadedFile_ is the name of the file the view last read. ChargeDepot puts it back into
    // FichierDepotLu when a read is refused or throws.
    loadedFile_ = e.FichierDepotLu;
    Splat::instance();
    // The empty view is laid out and its menus disabled before the last coating is tried, so a
    // failed read leaves a consistent empty view.
    placeFrames();
    updateMenus();
    RelireDernierDepot();
    if (e.DepotCharge) activate();
}

void Coat::Form_Activate() {
    // Each activation while a coating is loaded refreshes the menu states, the caption and the
    // points text.
    if (RelireDepot.DepotCharge) activate();
}

void Coat::Form_Unload(bool& Cancel) {
    (void)Cancel;
    Splat::unload();
    IHSELECT::unload();
    H_Deposee::unload();
    Filters::unload();
    FAdvanced::unload();
    FormeMORE::unload();
    auto& windows = shell::gui::windowNavigator();
    // In batch mode, or when no results are loaded, the view just closes. Otherwise the injection
    // panel is shown, with TirAffiche false only while it is being shown, and the results window
    // takes over.
    if (particles::BatchVars.ModeBatch || !windows.resultsLoaded()) return;
    auto& trace = display::EtatTrace;
    trace.TirAffiche = false;
    display::injectionPanel().show();
    trace.TirAffiche = true;
    windows.returnToResults();
}

void Coat::End_Click() {
    unload();
}

void Coat::General_Click() {
    Generalites::instance()->Show(ui::vbModal);
}

void Coat::CPowder_Click() {
    Fiche::instance()->Show(ui::vbModal);
}

void Coat::DH_Click() {
    // The busy notice is shown and the view disabled before the mapping. DoEvents lets the notice
    // paint before TraceMapping runs. OutOfReach and an undrawable map both hide the notice,
    // explain why and give the view back. NoExtent only warns, then falls through to the
    // drawability test.
    if (!commandsAvailable()) return;
    BuilDing::instance()->Show(ui::vbModeless);
    setEnabled(false);
    ui::DoEvents();
    const coating::Cartographie map = coating::TraceMapping();
    if (map == coating::Cartographie::OutOfReach) {
        BuilDing::instance()->Hide();
        ui::MsgBox(coating::kOutOfReach, ui::vbExclamation);
        coating::gui::giveBack(this);
        return;
    }
    if (map == coating::Cartographie::NoExtent) ui::MsgBox(" No Mapping ");
    if (!coating::mapDrawable()) {
        BuilDing::instance()->Hide();
        ui::MsgBox("Not enought particles\r\n" + coating::whyNoHeightMap());
        coating::gui::giveBack(this);
        return;
    }
    // The map window hides the notice when it loads and gives the view back on its Return.
    RelireDepot.CarteHauteur = true;
    // FormeAppelHauteurs tells the height-map window which view to give back. The view stays
    // disabled until then, and closeCoatingWindows also re-enables it when a new coating replaces
    // the maps.
    FormeAppelHauteurs = this;
    H_Deposee::instance()->Show(ui::vbModeless);
}

void Coat::MoreFunction_Click() {
    if (!commandsAvailable()) return;
    // The view is disabled while the dialog is up. The dialog is given this view through showFor.
    setEnabled(false);
    FormeMORE::showFor(this);
}

void Coat::Advanced_Click() {
    if (!commandsAvailable()) return;
    setEnabled(false);
    FAdvanced::showFor(this);
}

void Coat::ChargeIORDI() {
    coating::ChargeIORDI();
}

void Coat::updateMenus() {
    // There are two levels. File commands and Powder need only a loaded coating, while the row
    // commands also need groups. General also opens once a balance has been read, even when no
    // coating is shown.
    const bool isLoaded = RelireDepot.DepotCharge;
    const bool rowsAvailable = commandsAvailable();
    for (QAction* a : {Printe, CPowder, SaveData, AllData})
        a->setEnabled(isLoaded);
    General->setEnabled(isLoaded || balanceRead_);
    for (QAction* a : {Xxx, Ynext, Yprevious, Gplus, Un, Gmoins, N, AP, Mapping, DH, MoreFunction, Advanced})
        a->setEnabled(rowsAvailable);
}

void Coat::activate() {
    const auto& e = RelireDepot;
    updateMenus();
    // The caption names the file, the rows in the jet against the particles in the header, and the
    // material, formatted with the ###### patterns.
    const std::string caption =
        std::string(kTitle) + ":   Mouse Buttons Actived    " + "FILE: " + NomSeulFichier(e.FichierDepotLu) +
        ui::Format(ReleveDepot.NbDansJet, "        ###### / ") + ui::Format(Entete.NbParticules, "######") +
        " particles of " + Entete.NomMateriau;
    setWindowTitle(qs(caption));
    // The text names what the next click does: "No Points" while every point is drawn, "All
    // Points" while groups are drawn.
    const QString points = e.TousLesPoints ? QStringLiteral("No Points") : QStringLiteral("All Points");
    AP->setText(points);
    Points->setText(points);
}

// ---- Loading ----------------------------------------------------------------------------------

void Coat::RelireDernierDepot() {
    // With no last coating noted, the default Load stays "nothing read", and the view falls to
    // showNoCoating below.
    const std::optional<std::string> path = coating::lastCoating();
    Load load; // nothing read
    // A coating named in this run of the program, by the run just made most often, that cannot be
    // opened any more is said by the reader, which says why; only a name left from an earlier start
    // goes without a word.
    if (path && (FichierExiste(*path) || coating::namedInThisRun(*path))) {
        RelireDepot.FichierDepotLu = *path;
        load = ChargeDepot();
    }
    // Every outcome except Read ends on the empty view, including a read without rows and a path
    // that was never tried.
    if (load.outcome != coating::ReadOutcome::Read) {
        // Asked for the last coating, the view shows it or none: the one it showed is an earlier one.
        if (load.outcome == coating::ReadOutcome::Refused) {
            // Nothing was read: the balance in memory is the earlier coating's as well.
            balanceRead_ = false;
            loadedFile_.clear();
            RelireDepot.FichierDepotLu.clear();
        }
        showNoCoating();
    }
    // A coating read without rows stays the last one, said at each showing until another coating is
    // shown; a name that leads to nothing read goes unless rows were read earlier.
    if (load.outcome != coating::ReadOutcome::NoRows && !RelireDepot.DepotLu) coating::forgetLastCoating();
}

void Coat::closeCoatingWindows() {
    // The four map and filter windows are unloaded through one list, so each unload must have the
    // signature bool().
    for (bool (*unload)() : {&H_Deposee::unload, &Filters::unload, &FormeMORE::unload, &FAdvanced::unload})
        unload();
    // Clearing CarteHauteur and hiding Splat drops what belonged to the coating shown before.
    // Re-enabling the view undoes the setEnabled(false) left by DH, More and Advanced.
    RelireDepot.CarteHauteur = false;
    if (Splat::loaded()) Splat::instance()->hide();
    setEnabled(true);
}

void Coat::showNoCoating() {
    // This returns the view to its opening state: no maps, no curves, no read-out and no frames,
    // with the picture, the bare caption and the row commands off.
    closeCoatingWindows();
    RelireDepot.DepotCharge = false;
    plot->Cls();
    hideReadOut();
    FrameX->hide();
    FrameY->hide();
    Picture1->show();
    setWindowTitle(QString::fromLatin1(kTitle));
    updateMenus();
}

Coat::Load Coat::ChargeDepot() {
    auto& e = RelireDepot;
    // The view hides behind the busy notice while the file is read. DoEvents lets the notice paint
    // first.
    BuilDing::instance()->Show(ui::vbModeless);
    hide();
    ui::DoEvents();
    coating::CoatingRead read;
    try {
        // The result's outcome is one of Refused, Read or NoRows, and ChargeDepot handles each one
        // below.
        read = coating::LireFichierDepot();
    } catch (...) {
        // Whatever ended the read (memory running out included), the view shows its coating again,
        // under its own name.
        BuilDing::unload();
        e.FichierDepotLu = loadedFile_;
        Show(ui::vbModeless);
        throw;
    }
    // The caption, set again as the view comes back, names a file only once it is read: a refused one
    // leaves the view on its coating.
    if (read.outcome == coating::ReadOutcome::Refused) e.FichierDepotLu = loadedFile_;
    BuilDing::unload();
    // The view is shown again before any message, so each message appears over the view.
    Show(ui::vbModeless);
    ui::DoEvents();

    if (read.outcome == coating::ReadOutcome::Refused) {
        ui::MsgBox(read.message, ui::vbOKOnly + ui::vbExclamation, "Coating Read");
        // A refused read returns an empty unkept text, since nothing was noted.
        return {read.outcome, {}};
    }
    loadedFile_ = e.FichierDepotLu;
    // From here, a file was read, with or without rows. Its name becomes loadedFile_, the balance
    // counts as read and the filter count restarts at 0.
    balanceRead_ = true;
    e.NbFiltres = 0;
    // The coating read is the last one, with rows or without, even where its name cannot be kept for
    // a later start; who named it says that.
    const std::string unkept = coating::noteLastCoating(e.FichierDepotLu);
    if (read.outcome == coating::ReadOutcome::Read) {
        // The maps and their dialogs were built on the coating shown before.
        closeCoatingWindows();
        // The groups are built before the curves are drawn. DepotCharge and the caption follow the
        // drawing.
        coating::Regroup();
        TraceStatDepot();
        e.DepotCharge = true;
        activate();
        return {read.outcome, unkept};
    }
    // A read without rows leaves whatever the canvas showed. RelireDernierDepot, by contrast,
    // follows this case with showNoCoating.
    updateMenus();
    ui::MsgBox("No enought particles\r\nThe coating file " + NomSeulFichier(e.FichierDepotLu) +
               " records no particle. " + coating::whyNoRow());
    return {read.outcome, unkept};
}

void Coat::Files_Click() {
    ui::FileDialogRequest request;
    request.title = "Get coating ";
    request.startFolder = SousDossier("Coatings");
    request.filter = FiltreFichiers("Coating Files", "C");
    const auto path = ui::services().fileDialog(request);
    // A cancelled dialog, or a file that has gone missing, leaves the current coating and its name
    // untouched.
    if (!path) return;
    if (!FichierExiste(*path)) {
        ui::MsgBox("Not Found", ui::vbOKOnly, "Coating Read");
        return;
    }
    RelireDepot.FichierDepotLu = *path;
    // Opened here, the coating is named here: a name that cannot be kept is said as a run says it.
    if (const std::string unkept = ChargeDepot().unkept; !unkept.empty())
        ui::MsgBox(unkept, ui::vbOKOnly + ui::vbExclamation);
}

// ---- Export and print -------------------------------------------------------------------------

void Coat::SaveData_Click() {
    // DonneesCourantes is true for the current data only and false for all data. EnregistreTexte
    // reads it.
    DonneesCourantes = true;
    EnregistreTexte();
}

void Coat::AllData_Click() {
    DonneesCourantes = false;
    EnregistreTexte();
}

void Coat::EnregistreTexte() {
    const auto notSaved = [] { ui::MsgBox(" No Saved ", ui::vbOKOnly + ui::vbExclamation, " Save as text"); };
    ui::FileDialogRequest request;
    request.save = true;
    request.title = " Save Results  As ...";
    request.startFolder = SousDossier("Coatings");
    request.filter = "Text Files (*.txt)|*.txt";
    const auto path = ui::services().fileDialog(request);
    // A cancelled dialog and a declined overwrite both end in the same "No Saved" notice.
    if (!path) {
        notSaved();
        return;
    }
    if (FichierExiste(*path) && ui::MsgBox(*path + " already exists !!! overwrite ?  ",
                                           ui::vbYesNo + ui::vbExclamation, "Overwrite ?") != ui::vbYes) {
        notSaved();
        return;
    }
    std::string error;
    // writeExport may fill error. When it leaves error empty, a generic message naming the path is
    // shown.
    if (!coating::writeExport(*path, DonneesCourantes, error))
        ui::MsgBox(error.empty() ? "The file " + *path + " cannot be written." : error,
                   ui::vbOKOnly + ui::vbCritical, " Save as text");
}

void Coat::Printe_Click() {
    // FormeCourante tells the printer which form to print.
    FormeCourante = this;
    Printer2::instance()->Imprime();
}

// ---- Variables and groups ---------------------------------------------------------------------

void Coat::newX() {
    // A change of X redoes both the X groups and the Y groups after them. A change of Y redoes
    // only the Y groups.
    coating::CalculGroupesX();
    coating::CalculGroupesY();
    TraceStatDepot();
}

void Coat::newY() {
    coating::CalculGroupesY();
    TraceStatDepot();
}

void Coat::RegroupeEtTrace() {
    coating::Regroup();
    TraceStatDepot();
}

void Coat::XNext_Click() {
    if (!commandsAvailable()) return;
    auto& e = RelireDepot;
    // Stepping moves the rank and maps it through IORDI. Direct selection sets VariableX without
    // touching RangX, so after choosing a column directly, XNext continues from the old rank: from
    // rank 1 it goes to IORDI[2].
    e.RangX = nextColumn(e.RangX);
    e.VariableX = e.IORDI[at(e.RangX)];
    newX();
}

void Coat::XPrevious_Click() {
    if (!commandsAvailable()) return;
    auto& e = RelireDepot;
    e.RangX = previousColumn(e.RangX);
    e.VariableX = e.IORDI[at(e.RangX)];
    newX();
}

void Coat::Ynext_Click() {
    if (!commandsAvailable()) return;
    auto& e = RelireDepot;
    e.RangY = nextColumn(e.RangY);
    e.VariableY = e.IORDI[at(e.RangY)];
    newY();
}

void Coat::Yprevious_Click() {
    if (!commandsAvailable()) return;
    auto& e = RelireDepot;
    e.RangY = previousColumn(e.RangY);
    e.VariableY = e.IORDI[at(e.RangY)];
    newY();
}

void Coat::XDirectSelect_Click() {
    if (!commandsAvailable()) return;
    // A return of 0 is treated as no column chosen.
    const int column = coating::gui::showVariableChooser(RelireDepot.VariableX);
    // The chooser may have outlived the coating: the commands check again.
    if (column == 0 || !commandsAvailable()) return;
    RelireDepot.VariableX = column;
    newX();
}

void Coat::YDirectSelect_Click() {
    if (!commandsAvailable()) return;
    const int column = coating::gui::showVariableChooser(RelireDepot.VariableY);
    if (column == 0 || !commandsAvailable()) return;
    RelireDepot.VariableY = column;
    newY();
}

void Coat::Gmoins_Click() {
    if (!commandsAvailable()) return;
    // moreGroups is given the number of rows in the jet, NbDansJet, alongside the current request.
    // Regrouping then redraws.
    RelireDepot.NbGroupesDemande = coating::moreGroups(RelireDepot.NbGroupesDemande, ReleveDepot.NbDansJet);
    RegroupeEtTrace();
}

void Coat::Gplus_Click() {
    if (!commandsAvailable()) return;
    RelireDepot.NbGroupesDemande = coating::fewerGroups(RelireDepot.NbGroupesDemande);
    RegroupeEtTrace();
}

void Coat::Un_Click() {
    if (!commandsAvailable()) return;
    // A single group holds every row, so one box spans the whole cloud.
    RelireDepot.NbGroupesDemande = 1;
    RegroupeEtTrace();
}

void Coat::N_Click() {
    if (!commandsAvailable()) return;
    // One group per row. TraceNuageDepot draws boxes only while there are fewer groups than rows,
    // so this shows only the black mean dots.
    RelireDepot.NbGroupesDemande = ReleveDepot.NbDansJet;
    RegroupeEtTrace();
}

void Coat::AP_Click() {
    if (!commandsAvailable()) return;
    // The mode toggles, and the texts on both menus follow it.
    RelireDepot.TousLesPoints = !RelireDepot.TousLesPoints;
    const QString points =
        RelireDepot.TousLesPoints ? QStringLiteral("No Points") : QStringLiteral("All Points");
    AP->setText(points);
    Points->setText(points);
    RegroupeEtTrace();
}

// ---- Mouse ------------------------------------------------------------------------------------

void Coat::Form_MouseDown(int Button, int Shift, double X, double Y) {
    (void)Shift;
    (void)X;
    (void)Y;
    // Button 1 steps Y, like the "Y Next (click)" items. Button 2 pops up the Xxx menu at the
    // cursor only while that menu is enabled, that is, while rows are available.
    if (Button == 1)
        Ynext_Click();
    else if (Button == 2 && Xxx->isEnabled())
        XxxMenu->popup(QCursor::pos());
}

void Coat::Form_MouseMove(int Button, int Shift, double X, double Y) {
    (void)Button;
    (void)Shift;
    (void)Y;
    // Before the view's first curves the mouse is not in the curves' units.
    if (RelireDepot.DepotCharge) AfficheValeursDepot(X);
}

// ---- Curves -----------------------------------------------------------------------------------

void Coat::TraceStatDepot() {
    const auto& e = RelireDepot;
    // cadreStatDepot sets the frame that TraceAxesDepot reads. The cloud is drawn before the axes,
    // so the axes lie over it.
    coating::cadreStatDepot();
    TraceNuageDepot();
    TraceAxesDepot();
    // SommeColonne supplies the means shown here, and EcartTypeColonne the sigmas, each indexed by
    // the current X or Y column.
    const auto& means = ReleveDepot.SommeColonne;
    moyY->setText(qs(coating::statisticText("mean=", means[at(e.VariableY)])));
    sigmaY->setText(qs(coating::statisticText("sigma=", e.EcartTypeColonne[at(e.VariableY)])));
    moyx->setText(qs(coating::statisticText("mean=", means[at(e.VariableX)])));
    sigmax->setText(qs(coating::statisticText("sigma=", e.EcartTypeColonne[at(e.VariableX)])));
    FrameY->show();
    FrameX->show();
    // The frames are placed again because their sizes follow the new label texts.
    placeFrames();
}

void Coat::TraceNuageDepot() {
    const auto& e = RelireDepot;
    const auto& r = ReleveDepot;
    plot->Cls();
    const auto scale = coating::echelleVueDepot();
    // With no scale, or one the canvas refuses, the canvas stays cleared and nothing is drawn.
    if (!scale || !plot->setScale(scale->left, scale->top, scale->width, scale->height)) return;

    if (e.TousLesPoints) {
        plot->setDrawWidth(3);
        // Every row in the jet is drawn in the order of the X column's sort index, with each point
        // three pixels wide.
        for (int m = 1; m <= r.NbDansJet; ++m) {
            const int row = r.IndexTrie(m, e.VariableX);
            plot->PSet(r.DonneesDepot(row, e.VariableX), r.DonneesDepot(row, e.VariableY));
        }
        return;
    }
    for (int k = 1; k <= e.NbGroupes; ++k) {
        const double x1 = e.MiniGroupeX[at(k)], x2 = e.MaxiGroupeX[at(k)];
        const double y1 = e.MiniGroupeY[at(k)], y2 = e.MaxiGroupeY[at(k)];
        const double mx = e.MoyenneGroupeX[at(k)], my = e.MoyenneGroupeY[at(k)];
        // Only when there are fewer groups than rows does each group get a pale yellow fill, a
        // dotted cyan outline and a blue cross at its means. The black mean dot is always drawn.
        if (e.NbGroupes < r.NbDansJet) {
            plot->setDrawWidth(1);
            plot->FilledBox(x1, y1, x2, y2, kPaleYellow);
            plot->setDrawStyle(ui::vbDot);
            plot->setFillStyle(ui::vbFSTransparent);
            plot->Box(x1, y1, x2, y2, kCyan);
            plot->setDrawStyle(ui::vbSolid);
            plot->Line(x1, my, x2, my, kBlue);
            plot->Line(mx, y1, mx, y2, kBlue);
        }
        plot->setDrawStyle(ui::vbSolid);
        plot->setDrawWidth(3);
        plot->PSet(mx, my, kBlack);
    }
}

void Coat::printAt(double x, double y, const QString& text) {
    // Positions are in curve units, because the canvas scale set by TraceNuageDepot is in force.
    plot->setCurrentX(x);
    plot->setCurrentY(y);
    plot->Print(text);
}

void Coat::hideReadOut() {
    // FrameX and FrameY are not touched here. Only the per-group read-out goes.
    for (int id : {Shape1, Line1, Line2})
        plot->setOverlayVisible(id, false);
    for (QWidget* w : {static_cast<QWidget*>(FrameCX), static_cast<QWidget*>(FrameCY),
                       static_cast<QWidget*>(NinT), static_cast<QWidget*>(SumY)})
        w->hide();
}

void Coat::TraceAxesDepot() {
    const auto& c = CadreGraphe;
    // Showing the curves hides the opening picture. The read-out is dropped because the groups it
    // described may have changed.
    Picture1->hide();
    plot->setForeColor(kBlack);
    plot->setDrawWidth(1);
    plot->setDrawStyle(ui::vbSolid);
    hideReadOut();
    if (!coating::echelleVueDepot()) return;
    plot->setFillStyle(ui::vbFSTransparent);
    plot->Box(c.XMini, c.YMini, c.XMaxi, c.YMaxi);

    plot->setForeColor(kRed);
    // Minor ticks are drawn at every PasGradX step and are 1/150 of the Y extent long. Major
    // ticks, every FacteurGradX steps, are 1/50 long and labelled.
    for (double x : display::graduations(c.XMini, c.XMaxi, c.PasGradX))
        plot->Line(x, c.YMini, x, c.YMini + c.EtendueY / 150);
    // The major ticks' range runs 1/500 of the extent past the maximum, for example to 100.2 for
    // an axis from 0 to 100. A graduation computed at or just over the top is therefore still
    // labelled.
    for (double x : display::graduations(c.XMini, c.XMaxi + c.EtendueX / 500, c.FacteurGradX * c.PasGradX)) {
        plot->Line(x, c.YMini, x, c.YMini + c.EtendueY / 50);
        plot->setFontBold(false);
        plot->setFontSize(5);
        const QString label = qs(display::scaledGraduationLabel(x, 1.0, c.TitreGraphe));
        printAt(x - plot->TextWidth(label) / 2, c.YMini - c.EtendueY / 40, label);
    }
    plot->setFontBold(true);
    plot->setFontSize(10);
    const QString xTitle = qs(c.TitreAxeX);
    printAt(c.XMini + c.EtendueX / 2 - plot->TextWidth(xTitle) / 2, c.YMini - c.EtendueY / 15, xTitle);

    plot->setForeColor(kDarkGreen);
    for (double y : display::graduations(c.YMini, c.YMaxi, c.PasGradY))
        plot->Line(c.XMini, y, c.XMini + c.EtendueX / 150, y);
    for (double y : display::graduations(c.YMini, c.YMaxi + c.EtendueY / 500, c.FacteurGradY * c.PasGradY)) {
        plot->Line(c.XMini, y, c.XMini + c.EtendueX / 50, y);
        plot->setFontBold(false);
        plot->setFontSize(5);
        const QString label = qs(display::scaledGraduationLabel(y, 1.0, c.FormatGradY));
        // Centred on its graduation: heights are positive while y grows upwards.
        printAt(c.XMini - 1.2 * plot->TextWidth(label), y + plot->TextHeight(label) / 2, label);
    }
    plot->setFontBold(true);
    plot->setFontSize(10);
    const QString yTitle = qs(c.TitreAxeY);
    // The Y title is printed one character per line, centred on mid-height: character i sits (n/2
    // − i) lines above the middle. A four-letter title runs from one line above the middle to two
    // lines below it.
    const double h = plot->TextHeight(QStringLiteral("X"));
    const auto n = static_cast<double>(yTitle.size());
    for (qsizetype i = 1; i <= yTitle.size(); ++i)
        printAt(c.XMini - c.EtendueX / 9, c.YMini + c.EtendueY / 2 + (n / 2 - static_cast<double>(i)) * h,
                yTitle.mid(i - 1, 1));

    plot->setFontSize(12);
    const QString legend = qs(c.LegendeGraphe);
    // The legend sits above the frame, 7/85 of the Y extent past its top.
    printAt(c.XMini + c.EtendueX / 2 - plot->TextWidth(legend) / 2, c.YMaxi + c.EtendueY * 7 / 85, legend);
}

// ---- Read-out ---------------------------------------------------------------------------------

void Coat::AfficheValeursDepot(double x) {
    const auto& e = RelireDepot;
    // The previous group's overlays go first, so a cursor outside every group leaves none shown.
    for (int id : {Shape1, Line1, Line2})
        plot->setOverlayVisible(id, false);
    if (e.TailleGroupe == 1 && Splat::loaded()) Splat::instance()->hide();
    const int j = coating::groupUnderCursor(x);
    // Zero means the cursor is over no group.
    if (j == 0) return;
    const double x1 = e.MiniGroupeX[at(j)], x2 = e.MaxiGroupeX[at(j)], mx = e.MoyenneGroupeX[at(j)];
    const double y1 = e.MiniGroupeY[at(j)], y2 = e.MaxiGroupeY[at(j)], my = e.MoyenneGroupeY[at(j)];

    // The box is given by its top-left corner and its size. Since y grows upwards, the top is y2.
    plot->moveOverlayShape(Shape1, {x1, y2, x2 - x1, y2 - y1});
    plot->setOverlayVisible(Shape1, true);
    NinT->setText(qs(coating::countText(e.EffectifGroupe[at(j)])));
    NinT->show();
    plot->moveOverlayLine(Line1, x1, my, x2, my);
    plot->setOverlayVisible(Line1, true);
    plot->moveOverlayLine(Line2, mx, y1, mx, y2);
    plot->setOverlayVisible(Line2, true);
    minxc->setText(qs(coating::statisticText("min: ", x1)));
    maxxc->setText(qs(coating::statisticText("max: ", x2)));
    moyxc->setText(qs(coating::statisticText("Mean:", mx)));
    FrameCX->show();
    mincy->setText(qs(coating::statisticText("min: ", y1)));
    maxcy->setText(qs(coating::statisticText("max: ", y2)));
    moycy->setText(qs(coating::statisticText("Mean:", my)));
    FrameCY->show();
    // The Y sum appears only for a mass column. Otherwise hideReadOut leaves it hidden at each
    // redraw.
    if (coating::isMassColumn(e.VariableY)) {
        SumY->setText(qs(coating::ySumText(j)));
        SumY->show();
    }
    placeFrames();

    // Splat shows only while Y is the IORDI[18] column, the default Y that Form_Load sets from
    // rank 18.
    if (e.VariableY != e.IORDI[18]) {
        if (Splat::loaded()) Splat::instance()->hide();
        return;
    }
    Splat* splat = Splat::instance();
    // Splat is placed only at its first showing. After that, splatPlace_ keeps wherever it has
    // been moved.
    if (!splatPlace_) {
        // Near the view's top right corner, over the margin of the curves and below the menu bar,
        // whose items stay in sight.
        const QMenuBar* bar = findChild<QMenuBar*>();
        const int barBottom = bar ? bar->geometry().bottom() + 1 : 0;
        const QPoint corner = mapToGlobal(QPoint(width(), barBottom));
        splat->move(corner.x() - splat->width() - 170, corner.y() + 10);
        splatPlace_ = true;
    }
    // The impact regime shown comes from the Y mean of the group under the cursor.
    splat->showRegime(coating::regimeImpact(my));
}

namespace coating::gui {

void showCoat() {
    // An existing view reads the last coating again, so it shows whatever was noted since. A new
    // view is only created here. Either way, the view is then shown modeless.
    if (Coat::loaded())
        Coat::instance()->RelireDernierDepot();
    else
        Coat::instance();
    Coat::instance()->Show(ui::vbModeless);
}

} // namespace coating::gui
