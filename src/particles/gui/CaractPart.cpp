/*
 * Plots two quantities of one particle's flight against time on a single canvas. Function 1 is
 * dark green on the left axis with its own scale; function 2 is blue on the right axis with a
 * second scale; the chosen codes live in ControleTir. RedessineCaract is the one drawing path: it
 * clears, sets scale 1 for the frame, time axis and function 1 (which loads CourbesCaract for both
 * codes), then switches to scale 2 for the right axis and function 2. Both scales share one plot,
 * so whichever was set last governs later coordinates, which the cursor read-out works around
 * through pixels. Menus, Tab and left clicks change the codes and redraw; in step-by-step mode
 * left clicks and Next unload the window instead.
 */
#include "particles/gui/CaractPart.h"

#include "jet/JetInputs.h"
#include "particles/History.h"
#include "particles/HistoryExport.h"
#include "particles/TimePlot.h"
#include "particles/gui/RunWindows.h"
#include "records/RunControl.h"
#include "shell/gui/Printer2.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/Named.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace {

using display::CadreGraphe;
using particles::ReglagesCaract;

// Colours pack red in the low byte, green in the next and blue in the third, so kDarkGreen is
// green 120 and kBlue is blue 255.
constexpr long kBlack = 0;
constexpr long kRed = 255;
constexpr long kDarkGreen = 120L * 256;
constexpr long kBlue = 255L * 65536;

// One entry of both quantity menus: code is the value stored in CodeFonction1 or CodeFonction2
// when the item is chosen, and caption is its shown text.
struct QuantityItem {
    const char* name; // of the "Function1 (t)" item; the "Function 2 (t)" item adds "2"
    const char* caption;
    int code;
};

// Other item names of the two menus end in 1 and 2.
constexpr QuantityItem kItems[] = {
    {"Pos_axiale", "Axial position", 2},
    {"Pos_radiale", "Radial Position", 3},
    {"Zposition", "Horizontal position", 13},
    {"V_axiale", "Axial Velocity", 5},
    {"V_radiale", "Radial Velocity", 6},
    {"Zvitesse", "Horizontal Velocity", 14},
    {"Temperature", "Temperature", 4},
    {"G_axiale", "Axial Acceleration", 7},
    {"G_radiale", "Radial Acceleration", 8},
    {"Zacceleration", "Horizontal Acceleration", 15},
    {"Enthalpie", "Enthalpy", 9},
    {"Pfondu", "Molten Pourcentage", 10},
    {"Sommerfeld", "K_Sommerfeld", 11},
    {"Flux", "Surface Flux", 12},
    {"Reynolds", "Reynolds", 16},
    {"Splashingdegree", "Splashing ratio", 17},
    {"XTh", "Thermophoresis ax. acc.", 18},
    {"YTh", "Thermophoresis rad. acc.", 19},
    {"FkBasset", "Diameter (µm)", 20},
    {"LiqReynolds", "Reynolds in liquid particle ", 21},
};

// Builds the object name of a menu item: function 1 uses the bare name except for FkBasset and
// LiqReynolds, which get "1"; function 2 always appends "2". Examples: "Flux" gives "Flux" and
// "Flux2"; "FkBasset" gives "FkBasset1" and "FkBasset2".
std::string itemName(const QuantityItem& item, int function) {
    const std::string name = item.name;
    const bool numbered = name == "FkBasset" || name == "LiqReynolds";
    if (function == 1) return numbered ? name + "1" : name;
    return name + "2";
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The next code of a cycle 1..last: a code outside 1..21 moves on from the quantity it is plotted as.
std::int16_t nextCode(std::int16_t code, int fallback, int last) {
    // Steps on from the code as plotted and wraps past last back to 1. With last 21, code 5 gives
    // 6 and code 21 gives 1; with last 20, code 20 gives 1.
    const int next = particles::plottedCode(code, fallback) + 1;
    return static_cast<std::int16_t>(next > last ? 1 : next);
}

} // namespace

// Builds the canvas, the four dotted read-out lines and three labels, all hidden until the cursor
// or a missing history needs them; the layout must exist before buildMenu, which installs the menu
// bar on it.
CaractPart::CaractPart() {
    setWindowTitle(QStringLiteral("Orvel       Particle Caracteristics  = F (t)"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    plot = ui::named(new ui::Canvas(this), "plot");
    plot->setMinimumSize(760, 520);
    // Mouse tracking lets MouseMove arrive with no button held, which drives the read-out; NoFocus
    // leaves keys to the form's own handlers.
    plot->setMouseTracking(true);
    plot->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(plot, 1);

    ui::OverlayLine mark;
    mark.style = ui::vbDot;
    mark.visible = false;
    mark.color = kDarkGreen;
    // Line1 and Line3 (dark green) mark function 1; Line2 and Line4 (blue) mark function 2. The
    // ids are kept for moving and showing them later.
    Line1 = plot->addOverlayLine(mark);
    Line3 = plot->addOverlayLine(mark);
    mark.color = kBlue;
    Line2 = plot->addOverlayLine(mark);
    Line4 = plot->addOverlayLine(mark);

    Label1 = ui::named(new QLabel(plot), "Label1");
    Label1->setStyleSheet(QStringLiteral("color: rgb(0, 120, 0); font-weight: bold;"));
    Label2 = ui::named(new QLabel(plot), "Label2");
    Label2->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); font-weight: bold;"));
    noHistory = ui::named(new QLabel(plot), "noHistory");
    noHistory->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-weight: bold;"));
    noHistory->setWordWrap(true);
    noHistory->setAlignment(Qt::AlignCenter);
    // The labels sit over the plot but let mouse events through, so a click or move on a label
    // still reaches the canvas handlers.
    for (QLabel* label : {Label1, Label2, noHistory}) {
        label->setFocusPolicy(Qt::NoFocus);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
    }

    buildMenu();

    connect(plot, &ui::Canvas::MouseDown, this, &CaractPart::Form_MouseDown);
    connect(plot, &ui::Canvas::MouseMove, this, &CaractPart::Form_MouseMove);
}

// The menu bar takes no focus, so Tab, Return and Escape still reach the form. Each quantity item
// captures its function number and code, and both menus share one handler.
void CaractPart::buildMenu() {
    const ui::MenuBarBuilder menus(this);
    QMenuBar* bar = menus.bar();
    bar->setFocusPolicy(Qt::NoFocus);
    Enregistrer = menus.top("Enregistrer", "Save");
    CaractMenu = menus.submenu("Caract", "Function1 (t)", Caract);
    Fonction2Menu = menus.submenu("Fonction2", "Function 2 (t)", Fonction2);
    for (int function : {1, 2}) {
        QMenu* menu = function == 1 ? CaractMenu : Fonction2Menu;
        for (const QuantityItem& item : kItems) {
            QAction* action = menus.item(menu, itemName(item, function).c_str(), item.caption);
            connect(action, &QAction::triggered, this,
                    [this, function, code = item.code] { quantity_Click(function, code); });
        }
    }
    Imprimer = menus.top("Imprimer", "Print");
    Aide = menus.top("Aide", "?");
    Suivant = menus.top("Suivant", "Next ( left click )");
    Analyseducas = menus.top("Analyseducas", "Stop on case");
    Fin = menus.top("Fin", "Return");
    // The static_cast holds only because the constructor made a QVBoxLayout the window's layout
    // before calling buildMenu.
    static_cast<QVBoxLayout*>(layout())->setMenuBar(bar);

    // Ties an action to a parameterless member handler, so each top menu entry maps to its _Click
    // method.
    const auto on = [this](QAction* action, void (CaractPart::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on(Enregistrer, &CaractPart::Enregistrer_Click);
    on(Imprimer, &CaractPart::Imprimer_Click);
    on(Aide, &CaractPart::Aide_Click);
    on(Suivant, &CaractPart::Suivant_Click);
    on(Analyseducas, &CaractPart::Analyseducas_Click);
    on(Fin, &CaractPart::Fin_Click);
}

// ---- Life cycle -------------------------------------------------------------------------------

void CaractPart::Form_Load() {
    // Next and Stop on case only make sense between particles of a step-by-step run; there Return
    // also ends the step-by-step mode, as its caption says.
    const bool stepByStep = particles::OptionsTir.PasAPasPoudre;
    Suivant->setEnabled(stepByStep);
    Analyseducas->setEnabled(stepByStep);
    Fin->setText(stepByStep ? QStringLiteral("End of step by step") : QStringLiteral("Return"));
    RedessineCaract();
}

void CaractPart::Form_Activate() {
    RedessineCaract();
}

// Losing activation unloads the window rather than leaving it open behind another.
void CaractPart::Form_Deactivate() {
    unload();
}

void CaractPart::resizeEvent(QResizeEvent* e) {
    ui::FormBase::resizeEvent(e);
    // The scale maps user values onto the canvas's current pixels, so the whole plot is drawn
    // again after a resize.
    RedessineCaract();
}

// ---- Keys and mouse ---------------------------------------------------------------------------

bool CaractPart::event(QEvent* e) {
    // Tab moves the plotted quantity on; the focus chain must not take it first.
    if (e->type() == QEvent::KeyPress) {
        // Tab is caught here because event() sees it before focus navigation would consume it;
        // keyPressEvent would never get it.
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            e->accept();
            Form_KeyPress(9);
            return true;
        }
    }
    return ui::FormBase::event(e);
}

void CaractPart::keyPressEvent(QKeyEvent* e) {
    // Return, Enter and Escape are turned into their ASCII codes for Form_KeyPress; other keys go
    // to the base class unaccepted.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Form_KeyPress(13);
        break;
    case Qt::Key_Escape:
        Form_KeyPress(27);
        break;
    default:
        ui::FormBase::keyPressEvent(e);
        return;
    }
    e->accept();
}

// Tab (9) cycles function 1 through all 21 codes, Return (13) pops the function 1 menu at the
// pointer, and Escape (27) acts as the Return menu.
void CaractPart::Form_KeyPress(int KeyAscii) {
    auto& control = particles::ControleTir;
    if (KeyAscii == 9) {
        control.CodeFonction1 = nextCode(control.CodeFonction1, particles::kDefaultCode1, 21);
        RedessineCaract();
    } else if (KeyAscii == 13) {
        CaractMenu->popup(QCursor::pos());
    } else if (KeyAscii == 27) {
        Fin_Click();
    }
}

void CaractPart::Form_MouseDown(int Button, int Shift, double X, double Y) {
    (void)Shift;
    (void)Y;
    // X is in the plot's user units, so the middle of the time range splits the left half
    // (function 1) from the right half (function 2).
    const bool rightHalf = X >= (CadreGraphe.XMini + CadreGraphe.XMaxi) / 2;
    auto& control = particles::ControleTir;
    if (Button == 1) {
        // In a step-by-step run a left click means Next, and the plotted quantities stay as they
        // are.
        if (particles::OptionsTir.PasAPasPoudre) {
            Suivant_Click();
            return;
        }
        // Clicks cycle through 1..20; quantity 21 is reached by the menus and Tab only.
        if (rightHalf)
            control.CodeFonction2 = nextCode(control.CodeFonction2, particles::kDefaultCode2, 20);
        else
            control.CodeFonction1 = nextCode(control.CodeFonction1, particles::kDefaultCode1, 20);
        RedessineCaract();
    } else if (Button == 2) {
        // A right click pops the menu of the function whose half was clicked.
        const bool pastMiddle = X > (CadreGraphe.XMini + CadreGraphe.XMaxi) / 2;
        (pastMiddle ? Fonction2Menu : CaractMenu)->popup(QCursor::pos());
    }
}

void CaractPart::Form_MouseMove(int Button, int Shift, double X, double Y) {
    (void)Button;
    (void)Shift;
    (void)Y;
    // Only the horizontal position matters: the read-out follows the step nearest in time, not the
    // pointer's height.
    LectureCurseurCaract(X);
}

// ---- Menus ------------------------------------------------------------------------------------

void CaractPart::quantity_Click(int function, int code) {
    (function == 1 ? particles::ControleTir.CodeFonction1 : particles::ControleTir.CodeFonction2) =
        static_cast<std::int16_t>(code);
    RedessineCaract();
}

// Writes the particle's history through saveHistory; nothing on the plot changes.
void CaractPart::Enregistrer_Click() {
    particles::saveHistory();
}

void CaractPart::Imprimer_Click() {
    // FormeCourante is set to this window before printing, so the printer is handed this plot.
    FormeCourante = this;
    Printer2::instance()->Imprime();
}

void CaractPart::Aide_Click() {
    showOwnHelp();
}

// Next only unloads the window. A modal show from showCaractPart then returns to its caller, which
// moves on to the next particle.
void CaractPart::Suivant_Click() {
    unload();
}

void CaractPart::Analyseducas_Click() {
    // Yes records ArretSurCas and closes the window; No clears the flag and leaves the window
    // open.
    const int answer = ui::MsgBox(" End of treatment ?", ui::vbYesNo + ui::vbExclamation, "Case Analysis");
    if (answer == ui::vbYes) {
        particles::ControleTir.ArretSurCas = true;
        unload();
    } else {
        particles::ControleTir.ArretSurCas = false;
    }
}

void CaractPart::Fin_Click() {
    // Ends step-by-step mode for the rest of the run before closing, so later particles are not
    // shown one by one.
    if (particles::OptionsTir.PasAPasPoudre) particles::OptionsTir.PasAPasPoudre = false;
    unload();
}

// ---- Drawing ----------------------------------------------------------------------------------

bool CaractPart::EchelleFonction1() {
    ReglagesCaract.ErreurEchelle1 = false;
    const auto e =
        display::frameScale(CadreGraphe.XMini, CadreGraphe.EtendueX, CadreGraphe.YMaxi, CadreGraphe.EtendueY);
    if (!e || !plot->setScale(e->left, e->top, e->width, e->height)) ReglagesCaract.ErreurEchelle1 = true;
    return !ReglagesCaract.ErreurEchelle1;
}

// Same as EchelleFonction1 for the right axis. It keeps the time range but uses Y2Maxi and
// EtendueY2, so every later drawing call is in function 2's units.
bool CaractPart::EchelleFonction2() {
    ReglagesCaract.ErreurEchelle2 = false;
    const auto e = display::frameScale(CadreGraphe.XMini, CadreGraphe.EtendueX, CadreGraphe.Y2Maxi,
                                       CadreGraphe.EtendueY2);
    if (!e || !plot->setScale(e->left, e->top, e->width, e->height)) ReglagesCaract.ErreurEchelle2 = true;
    return !ReglagesCaract.ErreurEchelle2;
}

// The order matters: the axes clear the plot and set scale 1 and function 1 is drawn in it; then
// the right axis switches to scale 2 before function 2. TraceFonction2 reuses the curves loaded by
// TraceFonction1. A scale error stops drawing, and what was drawn so far stays.
void CaractPart::RedessineCaract() {
    noHistory->hide();
    particles::TitreCaract();
    TraceAxesCaract();
    if (ReglagesCaract.ErreurEchelle1) return;
    TraceFonction1();
    TraceAxeFonction2();
    if (ReglagesCaract.ErreurEchelle2) return;
    TraceFonction2();
}

void CaractPart::printAt(double x, double y, const QString& text) {
    plot->setCurrentX(x);
    plot->setCurrentY(y);
    plot->Print(text);
}

// Greedy word wrap: words are added while the line fits width, and each finished line is printed
// one text height lower, because user y grows upwards. A word wider than width still gets its own
// line. If "a b" fits but "a b c" does not, "a b" is printed, then "c" below it.
void CaractPart::printWrapped(double x, double top, double width, const QString& text) {
    const double h = plot->TextHeight(QStringLiteral("X"));
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && plot->TextWidth(longer) > width) {
            printAt(x, top, line);
            top -= h;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) printAt(x, top, line);
}

// Prints the title one character per line, centred on yMiddle. For 4 characters of height h, they
// go at yMiddle+h, yMiddle, yMiddle−h and yMiddle−2h.
void CaractPart::printColumn(double x, double yMiddle, const QString& title) {
    const double h = plot->TextHeight(QStringLiteral("X"));
    const auto n = static_cast<double>(title.size());
    for (qsizetype i = 1; i <= title.size(); ++i)
        printAt(x, yMiddle + n * h / 2 - static_cast<double>(i) * h, title.mid(i - 1, 1));
}

// Clears the plot and, if scale 1 can be set, draws the frame, time axis, end-of-flight notice,
// left axis, its title and the legend, all in function 1's units.
void CaractPart::TraceAxesCaract() {
    const auto& c = CadreGraphe;
    plot->Cls();
    if (!EchelleFonction1()) return;

    plot->setDrawWidth(1);
    plot->setDrawStyle(ui::vbSolid);
    plot->setFillStyle(ui::vbFSTransparent);
    plot->setForeColor(kBlack);
    plot->Box(c.XMini, c.YMini, c.XMaxi, c.YMaxi);

    // The time axis, labelled in microseconds.
    plot->setForeColor(kRed);
    // Short unlabelled ticks every PasGradX; the longer labelled ones below use a step
    // FacteurGradX times larger, starting at the offset DecalageGradX.
    for (double x : display::graduations(c.XMini, c.XMaxi, c.PasGradX))
        plot->Line(x, c.YMini, x, c.YMini + c.EtendueY / 150);
    plot->setFontBold(false);
    plot->setFontSize(5);
    // The upper end is widened by a five-hundredth of the range, so a graduation that lands on
    // XMaxi through rounding is still labelled.
    const std::vector<double> times = display::graduations(
        c.XMini + c.DecalageGradX, c.XMaxi + c.EtendueX / 500, c.FacteurGradX * c.PasGradX);
    const std::vector<std::string> timeTexts = display::graduationLabels(times, 1e6, c.TitreGraphe);
    for (std::size_t k = 0; k < times.size(); ++k) {
        const double x = times[k];
        plot->Line(x, c.YMini, x, c.YMini + c.EtendueY / 50);
        const QString label = qs(timeTexts[k]);
        printAt(x - plot->TextWidth(label) / 2, c.YMini - c.EtendueY / 40, label);
    }
    plot->setFontBold(true);
    plot->setFontSize(10);
    printAt(c.XMini + c.EtendueX / 2 - plot->TextWidth(qs(c.TitreAxeX)) / 2, c.YMini - c.EtendueY / 15,
            qs(c.TitreAxeX + ReglagesCaract.UniteTemps));

    // An empty notice means nothing is written over the frame; otherwise the reason is wrapped to
    // 70% of the frame width under it.
    const std::string notice = particles::flightEndNotice(particles::EtatParticule, jet::DistanceTir);
    if (!notice.empty()) {
        plot->setFontSize(16);
        plot->setFontItalic(true);
        const double left = c.XMini + c.EtendueX / 4, top = c.YMini + c.EtendueY / 2;
        printAt(left, top, qs(notice));
        const double below = top - plot->TextHeight(qs(notice));
        plot->setFontItalic(false);
        // A failed step says what failed, under the notice, within the frame.
        plot->setFontSize(10);
        printWrapped(left, below, 0.7 * c.EtendueX, qs(particles::flightEndReason(particles::EtatParticule)));
    }

    // Function 1 on the left edge.
    plot->setForeColor(kDarkGreen);
    for (double y : display::graduations(c.YMini, c.YMaxi, c.PasGradY))
        plot->Line(c.XMini, y, c.XMini + c.EtendueX / 150, y);
    plot->setFontBold(false);
    plot->setFontSize(5);
    // Labels go to the left of the axis, 1.2 label widths out, with their values scaled and
    // formatted by the settings of curve 1.
    const std::vector<double> values1 = display::graduations(
        c.YMini + c.DecalageGradY, c.YMaxi + c.EtendueY / 500, c.FacteurGradY * c.PasGradY);
    const std::vector<std::string> texts1 =
        display::graduationLabels(values1, ReglagesCaract.FacteurCourbe1, ReglagesCaract.FormatCourbe1);
    for (std::size_t k = 0; k < values1.size(); ++k) {
        const double y = values1[k];
        plot->Line(c.XMini, y, c.XMini + c.EtendueX / 50, y);
        const QString label = qs(texts1[k]);
        // Centred on its graduation: heights are positive here while y grows upwards.
        printAt(c.XMini - 1.2 * plot->TextWidth(label), y + plot->TextHeight(label) / 2, label);
    }
    plot->setFontBold(true);
    plot->setFontSize(10);
    printColumn(c.XMini - c.EtendueX / 8, c.YMini + c.EtendueY / 2, qs(c.TitreAxeY));

    plot->setFontSize(12);
    const QString legend = qs(c.LegendeGraphe);
    // The legend is centred above the frame, 7/85 of the vertical range over YMaxi.
    printAt(c.XMini + c.EtendueX / 2 - plot->TextWidth(legend) / 2, c.YMaxi + 7 * c.EtendueY / 85, legend);
}

// Switches the plot to scale 2, so this axis and all drawing after it use function 2's units. Its
// ticks point inwards from the right edge and its labels sit just outside it.
void CaractPart::TraceAxeFonction2() {
    const auto& c = CadreGraphe;
    if (!EchelleFonction2()) return;
    plot->setForeColor(kBlue);
    for (double y : display::graduations(c.Y2Mini, c.Y2Maxi, c.PasGradY2))
        plot->Line(c.XMaxi, y, c.XMaxi - c.EtendueX / 150, y);
    plot->setFontBold(false);
    plot->setFontSize(5);
    const std::vector<double> values2 = display::graduations(
        c.Y2Mini + c.DecalageGradY2, c.Y2Maxi + c.EtendueY2 / 500, c.FacteurGradY2 * c.PasGradY2);
    const std::vector<std::string> texts2 =
        display::graduationLabels(values2, ReglagesCaract.FacteurCourbe2, ReglagesCaract.FormatCourbe2);
    for (std::size_t k = 0; k < values2.size(); ++k) {
        const double y = values2[k];
        plot->Line(c.XMaxi, y, c.XMaxi - c.EtendueX / 50, y);
        const QString label = qs(texts2[k]);
        printAt(c.XMaxi + 0.25 * plot->TextWidth(label), y + plot->TextHeight(label) / 2, label);
    }
    plot->setFontBold(true);
    plot->setFontSize(10);
    printColumn(c.XMaxi + c.EtendueX / 9, c.Y2Mini + c.EtendueY2 / 2, qs(c.TitreAxeY2));
}

void CaractPart::TraceFonction1() {
    // A missing or damaged history leaves the curves out; the frame stays. One that could not be
    // written is said there, so that no empty frame passes for a flight without steps.
    particles::ParticleHistory h;
    std::string error;
    // A missing history still goes to loadTimePlotCurves, as a null pointer; only a history that
    // was never written brings up the red message.
    const bool haveHistory = particles::readHistory(h, error);
    if (!haveHistory && particles::historyUnwritten()) sayNoHistory(qs(error));
    auto& curves = particles::CourbesCaract;
    particles::loadTimePlotCurves(curves, haveHistory ? &h : nullptr, particles::ControleTir.CodeFonction1,
                                  particles::ControleTir.CodeFonction2);
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(curves.NbPasCaract));
    // The curve arrays are read from index 1 to NbPasCaract, so index 0 is not plotted.
    for (std::int32_t i = 1; i <= curves.NbPasCaract; ++i)
        points.emplace_back(curves.TempsCaract[static_cast<std::size_t>(i)],
                            curves.Y1Caract[static_cast<std::size_t>(i)]);
    plot->setDrawWidth(1);
    plot->Polyline(points);
    if (!points.empty()) {
        // The last point drawn is kept in CadreGraphe as the end of the flight on the plot.
        CadreGraphe.TempsPoint = points.back().x();
        CadreGraphe.Y1Point = points.back().y();
    }
}

// Relies on CourbesCaract as loaded by TraceFonction1 in the same redraw, and on scale 2 having
// been set by TraceAxeFonction2.
void CaractPart::TraceFonction2() {
    const auto& curves = particles::CourbesCaract;
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(curves.NbPasCaract));
    for (std::int32_t i = 1; i <= curves.NbPasCaract; ++i)
        points.emplace_back(curves.TempsCaract[static_cast<std::size_t>(i)],
                            curves.Y2Caract[static_cast<std::size_t>(i)]);
    plot->setDrawWidth(1);
    plot->Polyline(points);
    if (!points.empty()) CadreGraphe.Y2Point = points.back().y();
}

// ---- Read-out ---------------------------------------------------------------------------------

void CaractPart::placeLabel(QLabel* label, double left, double top, const QString& caption) {
    label->setText(caption);
    label->adjustSize();
    const double w = std::abs(plot->pixelToUserX(label->width()) - plot->pixelToUserX(0));
    const double h = std::abs(plot->pixelToUserY(label->height()) - plot->pixelToUserY(0));
    plot->placeChild(label, {left, top, w, h});
    label->show();
}

// Works in pixels under the scale in force, which is function 1's when TraceFonction1 calls it.
// The text is wrapped to 80% of the frame width, its height comes from heightForWidth, and it is
// centred on the frame.
void CaractPart::sayNoHistory(const QString& why) {
    const auto& c = CadreGraphe;
    const double left = plot->userToPixelX(c.XMini), right = plot->userToPixelX(c.XMaxi);
    const double top = plot->userToPixelY(c.YMaxi), bottom = plot->userToPixelY(c.YMini);
    const int width = static_cast<int>(0.8 * std::abs(right - left));
    noHistory->setText(why);
    const int height = noHistory->heightForWidth(width);
    noHistory->setGeometry(static_cast<int>((left + right - width) / 2),
                           static_cast<int>((top + bottom - height) / 2), width, height);
    noHistory->show();
}

void CaractPart::hideReadOut() {
    for (int line : {Line1, Line2, Line3, Line4})
        plot->setOverlayVisible(line, false);
    Label1->hide();
    Label2->hide();
}

// Step 0 means no step is under the pointer: PasAffiche then falls back to the last step, at least
// 1, and the marks are left as they were.
void CaractPart::LectureCurseurCaract(double X) {
    const auto& curves = particles::CourbesCaract;
    const auto& c = CadreGraphe;
    const std::int32_t i = particles::stepUnderPointer(curves, X);
    if (i == 0) {
        particles::EtatParticule.PasAffiche = std::max<std::int32_t>(curves.NbPasCaract, 1);
        return;
    }
    particles::EtatParticule.PasAffiche = i;
    const auto k = static_cast<std::size_t>(i);
    const double t = curves.TempsCaract[k], y1 = curves.Y1Caract[k], y2 = curves.Y2Caract[k];

    // Function 1's marks need scale 1. If it cannot be set the plot is cleared and the read-out
    // hidden, since nothing on it can be trusted to line up.
    if (!EchelleFonction1()) {
        plot->Cls();
        hideReadOut();
        return;
    }
    // The overlay lines are painted in the plot's last scale: those of function 1 go through pixels.
    struct Mark {
        int id;
        double x1, y1, x2, y2;
    };
    const auto toPixels = [this](int id, double x1, double ya, double x2, double yb) {
        return Mark{id, plot->userToPixelX(x1), plot->userToPixelY(ya), plot->userToPixelX(x2),
                    plot->userToPixelY(yb)};
    };
    // Line1 drops from the point to the time axis and Line3 runs from the left edge to the point;
    // both are taken to pixels while scale 1 is in force.
    std::vector<Mark> marks{toPixels(Line1, t, y1, t, c.YMini), toPixels(Line3, c.XMini, y1, t, y1)};
    placeLabel(Label1, c.XMini - c.EtendueX / 10, c.YMini - c.EtendueY / 15,
               qs(particles::readOutText(y1, ReglagesCaract.FacteurCourbe1, ReglagesCaract.FormatCourbe1,
                                         ReglagesCaract.UniteCourbe1)));
    if (EchelleFonction2()) {
        // Function 2's vertical is shifted a three-hundredth of the time range right, so the blue
        // line does not hide the green one at the same time.
        const double t2 = t + c.EtendueX / 300;
        marks.push_back(toPixels(Line2, t2, y2, t2, c.Y2Mini));
        marks.push_back(toPixels(Line4, c.XMaxi, y2, t2, y2));
        placeLabel(Label2, c.XMaxi - c.EtendueX / 20, c.Y2Mini - c.EtendueY2 / 15,
                   qs(particles::readOutText(y2, ReglagesCaract.FacteurCourbe2, ReglagesCaract.FormatCourbe2,
                                             ReglagesCaract.UniteCourbe2)));
    }
    // The pixel ends are converted back in whichever scale was set last (scale 2 if it succeeded,
    // else scale 1), which is the scale the overlay lines are painted in.
    for (const Mark& m : marks) {
        plot->moveOverlayLine(m.id, plot->pixelToUserX(m.x1), plot->pixelToUserY(m.y1),
                              plot->pixelToUserX(m.x2), plot->pixelToUserY(m.y2));
        plot->setOverlayVisible(m.id, true);
    }
}

// ---- Entries ----------------------------------------------------------------------------------

namespace particles::gui {

void showCaractPart(bool modal) {
    // Each particle of a step-by-step run is shown by a fresh window, whose load sets its menus.
    if (modal && CaractPart::loaded()) CaractPart::instance()->Hide();
    if (modal && !CaractPart::unload()) return;
    CaractPart::instance()->Show(modal ? ui::vbModal : ui::vbModeless);
}

// Unloads the window from outside it, for example when a run closes its windows.
void unloadCaractPart() {
    CaractPart::unload();
}

} // namespace particles::gui
