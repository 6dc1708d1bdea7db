/*
 * Draws the last coating map and follows the mouse over it. TraceHauteurs sets a user scale from
 * the map's extents, paints a palette-coloured box for each cell holding particles, and stores the
 * cell edges that findCell searches. It also writes CartePasX and CartePasY into RelireDepot,
 * where the profiles read them. Each mouse move that a click has not frozen does the following: it
 * clears the frame lines and labels, whitens the bands right of and above the map, locates the
 * column and row under the cursor, redraws both profiles and writes the value.
 */
#include "coating/gui/H_Deposee.h"

#include "coating/RelireDepot.h"
#include "coating/gui/MapWindows.h"
#include "display/Palette.h"
#include "display/PlotFrame.h"
#include "records/DisplayState.h"
#include "shell/gui/BuilDing.h"
#include "shell/gui/Printer2.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/AxisScale.h"
#include "ui/Text.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/Named.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// v's place between the map's extremes, 0 at CarteMin and 1 at CarteMax, also where their distance
// is beyond a Double: halved, every finite value's distances are finite.
double valueShare(double v, const coating::RelireDepotRecord& d) {
    const double range = d.CarteMax - d.CarteMin, offset = v - d.CarteMin;
    if (std::isfinite(range) && std::isfinite(offset)) return offset / range;
    // Example: CarteMin = -1e308 and CarteMax = 1e308 make range infinite, so for v = 0 the halved
    // form gives 0.5e308 / 1e308 = 0.5.
    return (v / 2 - d.CarteMin / 2) / (d.CarteMax / 2 - d.CarteMin / 2);
}

// The length of v's value on a profile whose whole range of values spans `length`.
double profileLength(double v, double scale, double length, const coating::RelireDepotRecord& d) {
    // The value scales are an extent over CarteMax - CarteMin, so l equals valueShare times
    // length. The share is the fallback when the product or the range overflows. Example: CarteMin
    // 0, CarteMax 10 and extent 20 give scale 2, and v = 5 gives length 10.
    const double l = (v - d.CarteMin) * scale;
    return std::isfinite(l) && std::isfinite(d.CarteMax - d.CarteMin) ? l : valueShare(v, d) * length;
}

using coating::RelireDepot;

// Colours are packed as rgb below builds them, red in the low byte and blue in the third, so kBlue
// equals rgb(0, 0, 255).
constexpr long kBlack = 0;
constexpr long kWhite = 0xFFFFFF;
constexpr long kBlue = 255L * 65536;

// Client area of the window, pixels.
constexpr int kWidth = 503;
constexpr int kHeight = 460;

// Every coordinate handed to the drawing goes through single precision, as the window's
// coordinates do.
double f32(double v) {
    return static_cast<double>(static_cast<float>(v));
}

long rgb(int r, int g, int b) {
    return r + 256L * g + 65536L * b;
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

std::string trimRight(const std::string& s) {
    const auto end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string trim(const std::string& s) {
    const std::string right = trimRight(s);
    const auto begin = right.find_first_not_of(' ');
    return begin == std::string::npos ? std::string() : right.substr(begin);
}

// "X: Horizontal Position :  1.25 (mm)": the cursor's coordinate along a map variable.
std::string coordinateText(const char* axis, int column, double value) {
    const auto& d = RelireDepot;
    return std::string(axis) + trim(d.TitreColonne[column]) + " :  " +
           ui::Format(f32(value), d.FormatColonne[column]) + d.UniteColonne[column];
}

} // namespace

H_Deposee::H_Deposee() {
    setWindowTitle(QStringLiteral("Deposited  Height"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    plot = ui::named(new ui::Canvas(this), "plot");
    plot->setMinimumSize(200, 180);
    plot->setMouseTracking(true);
    layout->addWidget(plot, 1);

    ui::OverlayLine crossLine;
    crossLine.color = kBlack;
    crossLine.width = 1;
    crossLine.drawMode = ui::vbNotXorPen;
    crossLine.visible = false;
    // Line[1] to Line[8] receive the ids and Line[0] stays unused. The NotXor pen with black
    // inverts the pixels under a line, so a frame line shows over any cell colour.
    for (int k = 1; k <= 8; ++k)
        Line[k] = plot->addOverlayLine(crossLine);

    const auto label = [this](const char* name, int left, int top, int width, int height, const char* style) {
        // The labels sit on the plot, are placed in pixels, and let mouse events through, so moves
        // over them still reach the canvas.
        QLabel* l = ui::named(new QLabel(plot), name);
        l->setGeometry(left, top, width, height);
        l->setStyleSheet(QString::fromUtf8(style));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    Label1 = label("Label1", 248, 22, 319, 23, "color: rgb(0, 0, 192); font-weight: bold; font-size: 8pt;");
    Label2 = label("Label2", 248, 38, 319, 23, "color: rgb(0, 0, 192); font-weight: bold; font-size: 8pt;");
    Label3 = label("Label3", 22, 0, 429, 19,
                   "color: rgb(192, 0, 0); font-weight: bold; font-size: 8pt; text-decoration: underline;");

    // The menu bar must exist before the resize below, which adds its height to the drawing area's
    // size.
    buildMenu();

    connect(plot, &ui::Canvas::MouseDown, this, &H_Deposee::Form_MouseDown);
    connect(plot, &ui::Canvas::MouseMove, this, &H_Deposee::Form_MouseMove);

    // The map is drawn at load, before the window first shows: the drawing area takes its size now.
    resize(kWidth, kHeight + layout->menuBar()->sizeHint().height());
    // Activating now gives the plot its final size before Form_Load draws into it. Without a
    // primary screen, the window keeps its position.
    layout->activate();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void H_Deposee::buildMenu() {
    const ui::MenuBarBuilder menus(this);
    Imprime = menus.top("Imprime", "Print");
    Colors = menus.top("Colors", "Colors");
    Fin = menus.top("Fin", "Return");
    static_cast<QVBoxLayout*>(layout())->setMenuBar(menus.bar());
    connect(Imprime, &QAction::triggered, this, &H_Deposee::Imprime_Click);
    connect(Colors, &QAction::triggered, this, &H_Deposee::Colors_Click);
    connect(Fin, &QAction::triggered, this, &H_Deposee::Fin_Click);
}

// ---- Life cycle -------------------------------------------------------------------------------

void H_Deposee::Form_Load() {
    if (BuilDing::loaded()) BuilDing::instance()->Hide();
    Label1->setText(QString());
    Label2->setText(QString());
    Label3->setText(QString());
    LectureFigee = false;
    // Line2 to Line4 and Line6 to Line8 turn dotted, while Line1 and Line5, which pass through the
    // cursor, stay solid.
    for (int k : {2, 3, 4, 6, 7, 8}) {
        ui::OverlayLine l = plot->overlayLine(Line[k]);
        l.style = ui::vbDot;
        plot->setOverlayLine(Line[k], l);
    }
    TraceHauteurs();

    const auto& d = RelireDepot;
    std::string title, unit;
    // CarteHauteur selects the deposited-height title with unit " µ" instead of the mapped
    // variable's column title and unit.
    if (d.CarteHauteur) {
        title = "Deposited Height   ";
        unit = " µ";
    } else {
        title = d.TitreColonne[d.VariableCarte];
        unit = d.UniteColonne[d.VariableCarte];
    }
    setWindowTitle(qs("MAPPING:  " + trim(title) + unit + "         Move mouse cursor and click to FIX"));
}

// The title-bar close box is the menu's Return: the opener must not stay disabled.
void H_Deposee::closeEvent(QCloseEvent* e) {
    e->ignore();
    Fin_Click();
}

// ---- Drawing ----------------------------------------------------------------------------------

void H_Deposee::TraceHauteurs() {
    auto& d = RelireDepot;
    const double ex = d.CarteXMax - d.CarteXMin;
    const double ey = d.CarteYMax - d.CarteYMin;

    // The frame spans 1.5 map extents each way: a tenth before the map, the map itself, and 0.4
    // after it for a profile.
    FacteurCadre = 1.5;
    // RapportAspect never exceeds 1. Example: extents 4 by 2 give 2, which is inverted to 0.5, so
    // scaleWidth below becomes 3 extents instead of 1.5.
    if (d.CarteAnisotrope) {
        RapportAspect = 1.0;
    } else {
        RapportAspect = d.CarteEtendueX / d.CarteEtendueY;
        if (d.CarteEtendueY < d.CarteEtendueX) RapportAspect = 1.0 / RapportAspect;
    }
    plot->Cls();

    // y grows upwards; bands of 0.4 of each extent stay free at the right and at the top for the
    // profiles. The aspect ratio widens the frame only: the map starts a tenth of its extent from
    // the left edge wherever its range lies, so a range on one side of 0 stays in the window.
    const double scaleHeight = -ey * FacteurCadre;
    const double topEdge = d.CarteYMin - scaleHeight - ey / 10;
    const double leftEdge = d.CarteXMin - ex / 10;
    const double scaleWidth = ex * FacteurCadre / RapportAspect;
    plot->setScale(f32(leftEdge), f32(topEdge), f32(scaleWidth), f32(scaleHeight));

    const double valueRange = d.CarteMax - d.CarteMin;
    EchelleValeurY = ey / valueRange;
    EchelleValeurX = ex / valueRange;

    // Edge i is the minimum plus i steps, for i from 1; element 0 stays 0 and findCell never reads
    // it.
    const double dx = ex / d.CarteNx;
    const double dy = ey / d.CarteNy;
    d.CartePasX = dx;
    d.CartePasY = dy;
    AbscissesGrille.assign(static_cast<std::size_t>(d.CarteNx) + 1, 0.0f);
    OrdonneesGrille.assign(static_cast<std::size_t>(d.CarteNy) + 1, 0.0f);
    for (int i = 1; i <= d.CarteNx; ++i)
        AbscissesGrille[static_cast<std::size_t>(i)] = static_cast<float>(i * dx + d.CarteXMin);
    for (int j = 1; j <= d.CarteNy; ++j)
        OrdonneesGrille[static_cast<std::size_t>(j)] = static_cast<float>(j * dy + d.CarteYMin);

    const auto& palette = display::Palette;
    const int nbCouleurs = palette.NbCouleurs;
    std::vector<ui::ColouredBox> cells;
    cells.reserve(static_cast<std::size_t>(d.CarteNx) * static_cast<std::size_t>(d.CarteNy));
    for (int a = 1; a <= d.CarteNx; ++a) {
        for (int b = 1; b <= d.CarteNy; ++b) {
            // Cells with no particles get no box and keep the background.
            if (d.NbParMaille(a, b) == 0) continue;
            const double v = d.Carte(a, b);
            // The step puts CarteMin at 0 and CarteMax at nbCouleurs - 1, so with 16 colours the
            // indices run 1 to 16. A step still NaN becomes 0, because std::max returns its first
            // argument when the comparison fails.
            double colourStep = (v - d.CarteMin) * (nbCouleurs - 1) / valueRange;
            if (!std::isfinite(colourStep)) colourStep = valueShare(v, d) * (nbCouleurs - 1);
            const int k = std::clamp<int>(ui::CInt(std::max(0.0, colourStep) + 1), 1,
                                          std::clamp(nbCouleurs, 1, display::kMaxColours));
            // Box (a, b) spans a - 0.5 to a + 0.5 steps past the minima, the node positions the
            // profiles also use.
            const double x = d.CarteXMin + (a - 0.5) * dx;
            const double y = d.CarteYMin + (b - 0.5) * dy;
            cells.push_back({f32(x), f32(y), f32(x + dx), f32(y + dy),
                             rgb(palette.PaletteR[static_cast<std::size_t>(k)],
                                 palette.PaletteV[static_cast<std::size_t>(k)],
                                 palette.PaletteB[static_cast<std::size_t>(k)])});
        }
    }
    plot->FilledBoxes(cells);

    plot->setForeColor(kBlue);
    traceAxes();
}

void H_Deposee::traceAxes() {
    const auto& d = RelireDepot;
    const double ex = d.CarteXMax - d.CarteXMin;
    const double ey = d.CarteYMax - d.CarteYMin;
    double step = 0, factor = 0, labelOffset = 0;

    double u0 = d.CarteXMin, u1 = d.CarteXMax;
    // EchelleAxe hands back through its arguments the step of the short ticks, the factor giving
    // the long-tick step, and the offset of the first long tick.
    EchelleAxe(u0, u1, step, factor, labelOffset, 3);
    // ScaleHeight is negative, so t is a positive hundredth of the frame height and ticks point
    // up. The axis lies ey/20 below the map, mid-way in the bottom margin.
    const double t = -plot->ScaleHeight() / 100;
    const double y0 = d.CarteYMin - ey / 20;
    plot->Line(f32(u0), f32(y0), f32(u1), f32(y0));
    for (double u : display::graduations(u0, u1, step))
        plot->Line(f32(u), f32(y0 + t), f32(u), f32(y0));
    plot->setCurrentX(f32(u1 - ex / 10));
    plot->setCurrentY(f32(y0));
    plot->setFontBold(true);
    plot->setFontSize(5);
    plot->Print(QStringLiteral("X"));
    for (double u : display::graduations(u0 + labelOffset, u1 + ex / 500, step * factor))
        plot->Line(f32(u), f32(y0 + 2 * t), f32(u), f32(y0));

    double w0 = d.CarteYMin, w1 = d.CarteYMax;
    EchelleAxe(w0, w1, step, factor, labelOffset, 3);
    const double tv = plot->ScaleWidth() / 100;
    const double x0 = d.CarteXMin - ex / 20;
    plot->Line(f32(x0), f32(w0), f32(x0), f32(w1));
    for (double w : display::graduations(w0, w1, step))
        plot->Line(f32(x0 + tv), f32(w), f32(x0), f32(w));
    plot->setCurrentX(f32(d.CarteXMin - ex / 10));
    plot->setCurrentY(f32(w1 - ey / 10));
    plot->Print(QStringLiteral("Y"));
    for (double w : display::graduations(w0 + labelOffset, w1 + ey / 500, step * factor))
        plot->Line(f32(x0 + 2 * tv), f32(w), f32(x0), f32(w));
}

// ---- Read-out ---------------------------------------------------------------------------------

std::int16_t H_Deposee::findCell(const std::vector<float>& edges, int n, float v) {
    // Before the first drawing the edge vectors are empty, and this guard then returns 0.
    if (n < 1 || edges.size() < static_cast<std::size_t>(n) + 1) return 0;
    int lo = 0, hi = n;
    // Loop invariant: edges[lo] <= v < edges[hi], with edges[0] and edges[n] taken as unbounded
    // since neither is read. Example: n = 4, edges 1, 2, 3, 4 and v = 2.5 give lo = 2 after middle
    // 2, then hi = 3, returning 2. By contrast, v = 3.5 ends at lo = 3 = n - 1 and returns 0.
    while (lo + 1 != hi) {
        const int middle = ui::CInt((hi - lo + 2) / 2.0 + lo - 1);
        if (edges[static_cast<std::size_t>(middle)] <= v)
            lo = middle;
        else
            hi = middle;
    }
    return static_cast<std::int16_t>(lo == n - 1 ? 0 : lo);
}

void H_Deposee::Form_MouseDown(int Button, int Shift, double X, double Y) {
    (void)Button;
    (void)Shift;
    (void)X;
    (void)Y;
    // Any button toggles the freeze; while frozen, moves leave the profiles, frame lines and
    // labels as they are.
    LectureFigee = !LectureFigee;
}

void H_Deposee::Form_MouseMove(int Button, int Shift, double X, double Y) {
    (void)Button;
    (void)Shift;
    if (LectureFigee) return;
    const auto& d = RelireDepot;
    for (int k = 1; k <= 8; ++k)
        plot->setOverlayVisible(Line[k], false);
    Label2->setText(QString());
    Label1->setText(QString());
    Label3->setText(QString());
    ColonneCurseur = 0;
    LigneCurseur = 0;

    const double leftEdge = plot->ScaleLeft(), topEdge = plot->ScaleTop();
    const double rightEdge = leftEdge + plot->ScaleWidth(), bottomEdge = topEdge + plot->ScaleHeight();

    // The right band, from CarteXMax over the frame's full height, is whitened to erase the last
    // column profile; the top band below erases the row profile.
    plot->FilledBox(f32(d.CarteXMax), f32(bottomEdge), f32(rightEdge), f32(topEdge), kWhite);
    ColonneCurseur = findCell(AbscissesGrille, d.CarteNx, static_cast<float>(X));
    columnProfile(X, Y);

    plot->FilledBox(f32(leftEdge), f32(d.CarteYMax), f32(rightEdge), f32(topEdge), kWhite);
    LigneCurseur = findCell(OrdonneesGrille, d.CarteNy, static_cast<float>(Y));
    rowProfile(X, Y);

    readValue();
}

// The map along the column under the cursor, drawn to the right of the map.
void H_Deposee::columnProfile(double X, double Y) {
    const auto& d = RelireDepot;
    const int c = ColonneCurseur;
    if (c == 0) return;
    const double dy = d.CartePasY;
    bool trace = false;
    double qa = 0, qb = 0;
    // Only neighbouring non-empty cells give a segment, so empty cells leave gaps. b stops at
    // CarteNy - 1 because each step also reads b + 1.
    for (int b = 1; b <= d.CarteNy - 1; ++b) {
        if (d.NbParMaille(c, b) == 0 || d.NbParMaille(c, b + 1) == 0) continue;
        const double ex = d.CarteXMax - d.CarteXMin;
        // The profile extends right of CarteXMax by 0.3 of ex per full value range, inside the 0.4
        // band. Example: CarteMin 0, CarteMax 10, ex 20 and value 5 put the point 3 past
        // CarteXMax.
        const double p1 = d.CarteXMax + profileLength(d.Carte(c, b), EchelleValeurX, ex, d) * 0.3;
        const double p2 = d.CarteXMax + profileLength(d.Carte(c, b + 1), EchelleValeurX, ex, d) * 0.3;
        const double q1 = d.CarteYMin + (b - 0.5) * dy;
        const double q2 = q1 + dy;
        if (q1 < Y && Y < q2) plot->Line(f32(d.CarteXMax), f32(Y), f32(p1), f32(Y), kBlack);
        plot->Line(f32(p1), f32(q1), f32(p2), f32(q2), kBlack);
        // The label is set on the first segment; qa keeps that segment's start and qb the end of
        // the last one drawn, across any gaps.
        if (!trace) {
            Label1->setText(qs(coordinateText("X: ", d.VariableCarteX, X)));
            qa = qb = q1;
            trace = true;
        } else {
            qb = q2;
        }
    }
    if (!trace) return;
    // Line5 at the cursor's X and Line6 at the map's right edge run from qa to qb, and Line7 and
    // Line8 join them, framing the strip from cursor to profile.
    plot->moveOverlayLine(Line[5], f32(X), f32(qa), f32(X), f32(qb));
    plot->moveOverlayLine(Line[6], f32(d.CarteXMax), f32(qa), f32(d.CarteXMax), f32(qb));
    plot->moveOverlayLine(Line[7], f32(X), f32(qa), f32(d.CarteXMax), f32(qa));
    plot->moveOverlayLine(Line[8], f32(X), f32(qb), f32(d.CarteXMax), f32(qb));
    for (int k : {5, 6, 7, 8})
        plot->setOverlayVisible(Line[k], true);
}

// The map along the row under the cursor, drawn above the map.
void H_Deposee::rowProfile(double X, double Y) {
    const auto& d = RelireDepot;
    const int r = LigneCurseur;
    if (r == 0) return;
    const double dx = d.CartePasX;
    bool trace = false;
    double pa = 0, pb = 0;
    for (int a = 1; a <= d.CarteNx - 1; ++a) {
        if (d.NbParMaille(a, r) == 0 || d.NbParMaille(a + 1, r) == 0) continue;
        const double ey = d.CarteYMax - d.CarteYMin;
        const double q1 = d.CarteYMax + profileLength(d.Carte(a, r), EchelleValeurY, ey, d) * 0.2;
        const double q2 = d.CarteYMax + profileLength(d.Carte(a + 1, r), EchelleValeurY, ey, d) * 0.2;
        const double p1 = d.CarteXMin + (a - 0.5) * dx;
        const double p2 = p1 + dx;
        if (p1 < X && X < p2) plot->Line(f32(X), f32(d.CarteYMax), f32(X), f32(q1), kBlack);
        plot->Line(f32(p1), f32(q1), f32(p2), f32(q2), kBlack);
        if (!trace) {
            Label2->setText(qs(coordinateText("Y: ", d.VariableCarteY, Y)));
            pa = pb = p1;
            trace = true;
        } else {
            pb = p2;
        }
    }
    if (!trace) return;
    plot->moveOverlayLine(Line[1], f32(pa), f32(Y), f32(pb), f32(Y));
    plot->moveOverlayLine(Line[2], f32(pa), f32(d.CarteYMax), f32(pb), f32(d.CarteYMax));
    plot->moveOverlayLine(Line[3], f32(pa), f32(Y), f32(pa), f32(d.CarteYMax));
    plot->moveOverlayLine(Line[4], f32(pb), f32(Y), f32(pb), f32(d.CarteYMax));
    for (int k : {1, 2, 3, 4})
        plot->setOverlayVisible(Line[k], true);
}

// The map value under the cursor; a cursor outside the searchable grid reads a node of row or
// column 0, which holds no data, and gets the name alone.
void H_Deposee::readValue() {
    const auto& d = RelireDepot;
    const int c = ColonneCurseur, r = LigneCurseur;
    double value = 0;
    std::string format, quantityName, unit;
    if (d.CarteHauteur) {
        // A height is read as a share of CarteMax: a cell of 3 with CarteMax 4 reads 0.75.
        value = d.Carte(c, r) / d.CarteMax;
        format = "0.00";
        quantityName = "Normalised Deposited Height";
    } else {
        value = d.Carte(c, r);
        format = d.FormatColonne[d.VariableCarte];
        quantityName = trimRight(d.TitreColonne[d.VariableCarte]);
        unit = d.UniteColonne[d.VariableCarte];
    }
    if (d.NbParMaille(c, r) != 0)
        Label3->setText(qs("MAPPING:  " + quantityName + "    :=  " + ui::Format(value, format) + unit));
    else
        Label3->setText(qs("MAPPING:  " + quantityName));
}

// ---- Menus ------------------------------------------------------------------------------------

void H_Deposee::Colors_Click() {
    // The map is redrawn as soon as the colour choice returns, with the palette as it then stands.
    shell::gui::windowNavigator().showChoixCouleurs();
    TraceHauteurs();
    display::EtatTrace.RedessinAttendu = true;
}

void H_Deposee::Imprime_Click() {
    // The print call takes no argument; this window is named in FormeCourante just before it.
    FormeCourante = this;
    Printer2::instance()->Imprime();
}

void H_Deposee::Fin_Click() {
    // The caller is copied before unload and handed back after. CarteHauteur is then cleared, so a
    // later map shows the mapped variable unless set again.
    const QPointer<QWidget> caller = FormeAppelHauteurs;
    unload();
    coating::gui::giveBack(caller);
    RelireDepot.CarteHauteur = false;
    ui::DoEvents();
}
