/*
 * Draws the results window's field plot and its colour legend from the shared records EtatTrace,
 * FieldValues, ContourSets and Palette, and from the results cube and nozzle that FieldPlotSources
 * supplies. Tracemollier settles the view and sets the scale. It then draws either the colour map
 * (Colorier, one station strip at a time through drawStrip, then Slegende) or each contour set in
 * turn through Traceiso. After that come the frame and texts (TraceDocMollier), the trajectory and
 * the nozzle (Visutuy). The legend helpers measure in pixels so that they hold whatever scale the
 * drawing area has. The press, drag and release handlers share the press point and the picture's
 * place through EtatTrace, so pressLegend must run before dragLegend.
 */
#include "display/gui/FieldPlot.h"

#include "display/ColourMap.h"
#include "display/ContourSets.h"
#include "display/Palette.h"
#include "display/PlotOutlines.h"
#include "display/PlotWindow.h"
#include "display/RunDrawing.h"
#include "records/DisplayState.h"
#include "records/RunControl.h"
#include "ui/Text.h"

#include <QLabel>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace display {

namespace {

// Colours are long integers whose third byte is blue, so 150L * 65536 is blue 150 with no red or
// green.
constexpr long kBlack = 0;
constexpr long kWhite = 0xFFFFFF;
constexpr long kDarkBlue = 150L * 65536;     // titles and banner
constexpr long kViolet = 127 + 255L * 65536; // the nozzle

// Texts of 3 to 5 points are too small to read on a screen: smaller sizes are drawn at this one.
constexpr double kSmallestPoints = 8;

// The legend picture's first size, pixels: 20 strips of a text line each, with their labels.
constexpr int kLegendWidthPx = 130, kLegendHeightPx = 330, kLegendMarginPx = 8;

// Contour pieces handed to the surface at once.
constexpr std::size_t kPiecesPerBatch = 4096;

// The legend picture's own scale: 20 units across from the left, 10 up from the bottom.
constexpr double kLegendScaleLeft = 0, kLegendScaleTop = 10, kLegendScaleWidth = kLegendUnitsAcross,
                 kLegendScaleHeight = -10;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Sizes are raised to kSmallestPoints and never lowered: 3 or 5 points are drawn at 8, and 12
// stays 12.
void setFontSize(ui::Canvas& c, double points) {
    c.setFontSize(std::max(points, kSmallestPoints));
}

void setFont(ui::Canvas& c, double points, bool bold) {
    setFontSize(c, points);
    c.setFontBold(bold);
}

void printAt(ui::Canvas& c, double x, double y, const QString& s) {
    c.setCurrentX(x);
    c.setCurrentY(y);
    c.Print(s);
}

// Index k is checked against both ends, so a negative number or one past the vector yields
// `otherwise` instead of reading out of range. For example, k = -1 or k = v.size() both give T().
template <class T> T entry(const std::vector<T>& v, int k, T otherwise = T()) {
    return k >= 0 && static_cast<std::size_t>(k) < v.size() ? v[static_cast<std::size_t>(k)] : otherwise;
}

// The catalogue's texts of function k, "" for a function the cube does not have.
std::string catalogue(const std::vector<std::string>& texts, int k) {
    return entry(texts, k);
}

// The field's last station and point as the window took them, within the cube.
int lastStation(const FieldPlotSources& src) {
    // The smaller of the two counts, so loops over stations or points never go past the cube even
    // when FieldValues holds more than the cube.
    return std::min<int>(FieldValues.NbStations, src.results.NbStations());
}
int lastPoint(const FieldPlotSources& src) {
    return std::min<int>(FieldValues.NbPointsProfil, src.results.NbPointsProfil());
}
// Functions are numbered from 1, so 0 is never in the cube. Tracemollier treats a FonctionCouleur
// of 0 as the choice of contour lines.
bool inCube(int f, const FieldPlotSources& src) {
    return f >= 1 && f <= src.results.NbFonctions();
}
bool coordinatesInCube(const FieldPlotSources& src) {
    return inCube(FieldValues.FonctionX, src) && inCube(FieldValues.FonctionY, src);
}

// The colour function's extremes come through entry(), so a function past the end of MinFonction
// or MaxFonction gets 0 for both.
ColourMapField colourMapField(const FieldPlotSources& src) {
    const EtatTraceRecord& e = EtatTrace;
    const int f = e.FonctionCouleur;
    return {src.results.CubeResultats,
            FieldValues.FonctionX,
            FieldValues.FonctionY,
            f,
            lastStation(src),
            lastPoint(src),
            e.XMinFenetre,
            e.XMaxFenetre,
            e.YMinFenetre,
            e.YMaxFenetre,
            entry(FieldValues.MinFonction, f),
            entry(FieldValues.MaxFonction, f),
            Palette.NbCouleurs,
            src.torchePlasma};
}

// The cells between stations i and i + 1, through buffers kept from strip to strip.
void drawStrip(ui::Canvas& plot, const ColourMapField& field, int i, std::vector<CellBox>& cells,
               std::vector<ui::ColouredBox>& boxes) {
    // Both buffers are emptied here but keep their storage, so the strips drawn in turn reuse one
    // allocation.
    cells.clear();
    stripBoxes(field, i, cells);
    boxes.clear();
    // Each cell's palette index becomes an actual colour, and the whole strip goes to the surface
    // in one FilledBoxes call.
    for (const CellBox& b : cells)
        boxes.push_back({b.x1, b.ylo, b.x2, b.yhi, paletteColour(b.colour)});
    plot.FilledBoxes(boxes);
}

// The banner's column right of the window: its left edge, the top of its first letter and the
// step down to the next, plot units, for letters `hb` high.
struct BannerColumn {
    double left = 0, top = 0, step = 0;
};
// The column is centred on the window's middle height Ym. With n letters of height hb, the first
// letter's top is Ym + 0.3·n·hb − 0.6·hb and the last one's is Ym − 0.3·n·hb. For n = 5 and hb =
// 1, that is Ym + 0.9 down to Ym − 1.5, each letter 0.6 below the one before. The left edge is a
// 25th of the window's width right of its right side.
BannerColumn bannerColumn(const EtatTraceRecord& e, qsizetype letters, double hb) {
    const double Ym = e.YMinFenetre + e.HauteurFenetre / 2;
    return {e.XMaxFenetre + e.LargeurFenetre / 25, Ym + 0.3 * letters * hb - 0.6 * hb, 0.6 * hb};
}

// The banner's box in pixels of the drawing area, in the view of the next redraw. Measured in
// pixels, as the drawing area may still have the scale of the previous view.
PixelBox bannerBox(ui::Canvas& plot) {
    const EtatTraceRecord& e = EtatTrace;
    const QString banner = text(e.TexteBandeau);
    // With no banner text, or a drawing area of no size yet, the box is empty.
    if (banner.isEmpty() || plot.width() <= 0 || plot.height() <= 0) return {};
    setFont(plot, 12, true);
    // Pixels per user unit at the area's current scale. Text sizes are measured in user units and
    // converted through these, so the pixel result is the same whatever scale the area still has.
    const double perX = std::abs(plot.userToPixelX(1) - plot.userToPixelX(0));
    const double perY = std::abs(plot.userToPixelY(1) - plot.userToPixelY(0));
    const double hb = plot.TextHeight(banner) * perY;
    double widest = 0;
    for (qsizetype i = 0; i < banner.size(); ++i)
        widest = std::max(widest, plot.TextWidth(banner.mid(i, 1)) * perX);
    // px and py map the next view's plot units onto the area's pixels in proportion to W and H.
    // This mapping does not depend on the scale set on the area now.
    const PlotScale s = plotScale(e);
    const double W = plot.width(), H = plot.height();
    const auto px = [&](double x) { return (x - s.left) / s.width * W; };
    const auto py = [&](double y) { return (y - s.top) / s.height * H; };
    // The letter height in pixels, hb, is turned into plot units of the next view (hb / H ·
    // |height|), the same unit that TraceDocMollier passes to bannerColumn.
    const BannerColumn b = bannerColumn(e, banner.size(), hb / H * std::abs(s.height));
    // The bottom edge is the last letter's top plus one letter's height.
    const double top = py(b.top), bottom = py(b.top - static_cast<double>(banner.size() - 1) * b.step) + hb;
    return {px(b.left), top, widest, bottom - top};
}

QLineF segment(const PlotPoint& a, const PlotPoint& b) {
    return {a.x, a.y, b.x, b.y};
}

// The legend's labels are plain text of this size, points.
constexpr double kLegendLabelPoints = 4;

// The legend's shown strips, from the bottom, with their labels, and its number pattern.
struct LegendLabel {
    int k = 0, colour = 0;
    QString label;
};
struct LegendTexts {
    QString pattern;
    std::vector<LegendLabel> strips;
};
// The number pattern is the catalogue's format of the colour function. Only the strips that
// legendStrip marks as shown get a label, formatted with that pattern.
LegendTexts legendTexts(const FieldPlotSources& src) {
    const int f = EtatTrace.FonctionCouleur;
    LegendTexts t{text(catalogue(src.results.FormatFonction, f)), {}};
    for (int k = 1; k <= kLegendStrips; ++k) {
        const LegendStrip strip = legendStrip(k, Palette.NbCouleurs, entry(FieldValues.MinFonction, f),
                                              entry(FieldValues.MaxFonction, f));
        if (strip.shown)
            t.strips.push_back({k, strip.colour, text(ui::Format(strip.value, t.pattern.toStdString()))});
    }
    return t;
}

// The strips of the legend, into the units where its place (left, bottom) and legend unit
// (sx, sy) put them. Each label hangs from the top of its strip; where a strip is lower than a
// line of the labels' text (a legend narrowed into a small band), only every n-th strip from the
// top is labelled, n strips being the lowest stack a line fits in, so that no label covers another
// and none runs out of the legend's bottom.
void drawLegendStrips(ui::Canvas& c, double left, double bottom, double sx, double sy,
                      const FieldPlotSources& src) {
    // Strip k spans bottom + (k − 1)·sy/2 up to bottom + k·sy/2. With sy = 1 on the legend's own
    // scale, each of the 20 strips is 0.5 high and together they fill the 10 units.
    const LegendTexts t = legendTexts(src);
    setFont(c, kLegendLabelPoints, false);
    const double w0 = c.TextWidth(t.pattern);
    // The strip height and one text line's height decide every how many strips a label is printed.
    const int every = legendLabelStep(std::abs(sy) / 2, c.TextHeight(t.pattern));
    for (const auto& [k, colour, label] : t.strips) {
        c.FilledBox(left + kLegendStripLeft * sx, bottom + (k - 1) * sy / 2, left + kLegendStripRight * sx,
                    bottom + k * sy / 2, paletteColour(colour));
        if (!legendStripLabelled(k, every)) continue;
        // Labels are right-aligned: each one ends w0 (the pattern's width) past the gap to the
        // right of the strips, and is printed at its strip's top edge.
        printAt(c, left + (kLegendStripRight + kLegendLabelGap) * sx + w0 - c.TextWidth(label),
                bottom + k * sy / 2, label);
    }
}

} // namespace

void Tracemollier(const FieldPlotSurfaces& s, const FieldPlotSources& src) {
    EtatTraceRecord& e = EtatTrace;
    ui::Canvas& plot = s.plot;
    // Cleared by each full redraw.
    e.ProfilFige = false;
    plot.setBackColor(kWhite);
    plot.Cls();
    plot.setForeColor(kBlack);
    plot.setDrawWidth(1);
    plot.setDrawStyle(ui::vbSolid);
    if (s.Label1) s.Label1->setText({});

    // The view is settled before the scale is taken from it, so a window without extent is reset
    // before anything is drawn.
    const PlotScale scale = settleView(e);
    plot.setScale(scale.left, scale.top, scale.width, scale.height);

    const int fc = e.FonctionCouleur;
    const auto& r = src.results;
    // With a colour function the title names the function and its unit from the catalogue. The
    // catalogue gives "" for a function the cube does not have.
    e.TitreTrace = fc != 0 ? "Color map of  " + catalogue(r.NomFonction, fc) + catalogue(r.UniteFonction, fc)
                           : "Contour Lines  ";

    if (fc != 0) {
        Colorier(s, src);
    } else {
        const ContourSetsRecord& sets = ContourSets;
        const int count = sets.NbIsos;
        for (int iso = 1; iso <= count; ++iso) {
            // The loop stops at the first set that is not valid, so no later set is drawn even if
            // it is valid.
            if (!entry(sets.IsoValide, iso)) break;
            couleur(plot, iso);
            setFontSize(plot, 5);
            // The set's name is written in its pen near the window's top-left corner, each set a
            // 20th of the window's height lower than the one before.
            printAt(plot, e.XMinFenetre + e.LargeurFenetre / 30, e.YMaxFenetre - iso * e.HauteurFenetre / 20,
                    text(entry(sets.NomIso, iso)));
            const TraceIsoRecord trace = traceIsoCopies(iso);
            plot.setDrawWidth(2);
            // The level labels ask for 3 points, which is drawn at kSmallestPoints.
            setFont(plot, 3, false);
            Traceiso(plot, trace, src);
        }
    }

    TraceDocMollier(plot);
    // The stored trajectory is replayed only when its valid flag equals 1.
    if (particles::ControleTir.TrajectoireValide == 1) runDrawing().RejoueTrajectoire();
    // Traceiso already draws the nozzle after each set, so the nozzle is drawn here once more,
    // over the frame and the trajectory.
    Visutuy(plot, src);
}

void Colorier(const FieldPlotSurfaces& s, const FieldPlotSources& src) {
    ui::Canvas& plot = s.plot;
    plot.setDrawWidth(1);
    plot.setDrawStyle(ui::vbSolid);
    plot.setFillStyle(ui::vbFSSolid);
    // Nothing is drawn, and no legend either, unless the colour function and both coordinate
    // functions are all in the cube.
    if (inCube(EtatTrace.FonctionCouleur, src) && coordinatesInCube(src)) {
        const ColourMapField field = colourMapField(src);
        std::vector<CellBox> cells;
        std::vector<ui::ColouredBox> boxes;
        // Strip i covers stations i and i + 1, so i runs from 1 to lastStation − 1 and no strip is
        // made for the last station.
        for (int i = 1; i < lastStation(src); ++i)
            drawStrip(plot, field, i, cells, boxes);
        Slegende(s.Picture1, src);
    }
    // The fill goes back to transparent, so the Box frame drawn later is an outline.
    plot.setFillStyle(ui::vbFSTransparent);
}

void ColorierTrancheI(ui::Canvas& plot, int i, const FieldPlotSources& src) {
    // The same checks as Colorier, plus i must be a strip's first station, 1 to lastStation − 1.
    // Any other value draws nothing.
    if (!inCube(EtatTrace.FonctionCouleur, src) || !coordinatesInCube(src) || i < 1 || i >= lastStation(src))
        return;
    std::vector<CellBox> cells;
    std::vector<ui::ColouredBox> boxes;
    drawStrip(plot, colourMapField(src), i, cells, boxes);
}

void Slegende(ui::Canvas& Picture1, const FieldPlotSources& src) {
    Picture1.Cls();
    // The scale runs 0 to 20 across and 10 at the top down to 0 at the bottom, so drawLegendStrips
    // with place (0, 0) and unit (1, 1) draws straight into it.
    Picture1.setScale(kLegendScaleLeft, kLegendScaleTop, kLegendScaleWidth, kLegendScaleHeight);
    Picture1.setForeColor(kBlack);
    drawLegendStrips(Picture1, 0, 0, 1, 1, src);
}

void TraceDocMollier(ui::Canvas& plot) {
    const EtatTraceRecord& e = EtatTrace;
    const double L = e.LargeurFenetre, H = e.HauteurFenetre;
    const double Ym = e.YMinFenetre + H / 2;
    plot.setForeColor(kBlack);
    plot.setDrawWidth(1);
    plot.setDrawStyle(ui::vbSolid);
    plot.setFillStyle(ui::vbFSTransparent);
    plot.Box(e.XMinFenetre, e.YMinFenetre, e.XMaxFenetre, e.YMaxFenetre);

    const AxisGraduations gx = axisGraduations(e.XMinFenetre, e.XMaxFenetre, e.PasGradXTrace,
                                               e.FacteurGradXTrace, e.OrigineGradXTrace, L);
    std::vector<QLineF> marks;
    for (const double x : gx.minor)
        marks.emplace_back(x, e.YMinFenetre, x, e.YMinFenetre + H / 150);
    plot.Lines(marks);
    for (const double x : gx.major) {
        plot.Line(x, e.YMinFenetre, x, e.YMinFenetre + H / 50);
        setFont(plot, 5, false);
        const QString label = text(graduationLabel(x, e.FormatAxeX));
        printAt(plot, x - plot.TextWidth(label) / 2, e.YMinFenetre - H / 40, label);
    }
    setFont(plot, 10, true);
    plot.setForeColor(kDarkBlue);
    const QString titleX = text(e.TitreAxeXTrace);
    printAt(plot, e.XMinFenetre + L / 2 - plot.TextWidth(titleX) / 2, e.YMinFenetre - H / 20, titleX);
    plot.setForeColor(kBlack);

    const AxisGraduations gy = axisGraduations(e.YMinFenetre, e.YMaxFenetre, e.PasGradYTrace,
                                               e.FacteurGradYTrace, e.OrigineGradYTrace, H);
    marks.clear();
    for (const double y : gy.minor)
        marks.emplace_back(e.XMinFenetre, y, e.XMinFenetre + L / 150, y);
    plot.Lines(marks);
    for (const double y : gy.major) {
        plot.Line(e.XMinFenetre, y, e.XMinFenetre + L / 50, y);
        setFont(plot, 5, false);
        const QString label = text(graduationLabel(y, e.FormatAxeY));
        // Y labels end a tenth of their width left of the frame. They are printed half a text
        // height above the tick, so that they stand centred on it.
        printAt(plot, e.XMinFenetre - 1.1 * plot.TextWidth(label), y + plot.TextHeight(label) / 2, label);
    }

    // Titles and banner stand in columns of one character per line.
    const auto column = [&plot](const QString& s, double left, double top, double spacing) {
        for (qsizetype i = 0; i < s.size(); ++i)
            printAt(plot, left, top - i * spacing, s.mid(i, 1));
    };
    setFont(plot, 10, true);
    plot.setForeColor(kDarkBlue);
    const QString titleY = text(e.TitreAxeYTrace);
    const double hy = plot.TextHeight(titleY);
    // The Y title starts at Ym + (n/2 − 1)·hy and steps hy down per letter. For n = 4, the
    // letters' tops run from Ym + hy to Ym − 2·hy, about centred on the window's middle.
    column(titleY, e.XMinFenetre - L / 9, Ym + (titleY.size() / 2.0 - 1) * hy, hy);

    setFont(plot, 15, true);
    const QString title = text(e.TitreTrace);
    printAt(plot, e.XMinFenetre + L / 2 - plot.TextWidth(title) / 2, e.YMaxFenetre + 7 * H / 85, title);

    setFont(plot, 12, true);
    const QString banner = text(e.TexteBandeau);
    // The banner uses the same bannerColumn as bannerBox, so the box placeLegend keeps clear of is
    // where the banner is actually drawn.
    const BannerColumn b = bannerColumn(e, banner.size(), plot.TextHeight(banner));
    column(banner, b.left, b.top, b.step);
}

void couleur(ui::Canvas& plot, double c) {
    // When display::couleur gives no colour, the pen keeps its current colour.
    if (const auto colour = display::couleur(c)) plot.setForeColor(*colour);
}

void Traceiso(ui::Canvas& plot, const TraceIsoRecord& trace, const FieldPlotSources& src) {
    const EtatTraceRecord& e = EtatTrace;
    const ContourSetsRecord& sets = ContourSets;
    const int s = trace.IsoTracee;
    // When a function is outside the cube, no lines are drawn, but the nozzle still is.
    if (inCube(trace.FonctionTracee, src) && coordinatesInCube(src)) {
        const ContourField field{src.results.CubeResultats,
                                 FieldValues.FonctionX,
                                 FieldValues.FonctionY,
                                 trace.FonctionTracee,
                                 lastStation(src),
                                 lastPoint(src),
                                 e.XMinFenetre,
                                 e.XMaxFenetre,
                                 e.YMinFenetre,
                                 e.YMaxFenetre};
        // Level labels are printed only when the set has its value line placed (LigneValeursPlacee
        // equal to 1), and only at pieces that contourPieces marks as labelled and where
        // labelPoint finds a point on the line through the set's two value-line points.
        const bool labels = entry(sets.LigneValeursPlacee, s) == 1;
        const std::string pattern = entry(sets.FormatIso, s);
        // Pieces of one pen land on the same pixels in any order, and go to the surface in batches;
        // a label interrupts them, so that what is drawn after it still covers it.
        std::vector<QLineF> pending;
        pending.reserve(kPiecesPerBatch);
        contourPieces(field, contourLevels(trace), [&](const ContourPiece& p) {
            pending.emplace_back(static_cast<float>(p.x1), static_cast<float>(p.y1), static_cast<float>(p.x2),
                                 static_cast<float>(p.y2));
            const auto at = labels && p.labelled
                                ? labelPoint(p, entry(sets.XLigneValeurs1, s), entry(sets.YLigneValeurs1, s),
                                             entry(sets.XLigneValeurs2, s), entry(sets.YLigneValeurs2, s))
                                : std::nullopt;
            // The buffer is flushed before each label and each time it is full, so it never holds
            // more than kPiecesPerBatch pieces.
            if (at || pending.size() == kPiecesPerBatch) {
                plot.Lines(pending);
                pending.clear();
            }
            if (at)
                printAt(plot, static_cast<float>(at->x), static_cast<float>(at->y),
                        text(ui::Format(p.level, pattern)));
        });
        // Sends the pieces that remain after the last flush; this may be none.
        plot.Lines(pending);
    }
    Visutuy(plot, src);
}

void Visutuy(ui::Canvas& plot, const FieldPlotSources& src) {
    plot.setForeColor(kViolet);
    plot.setDrawWidth(2);
    for (const PlotLine& wall : nozzleWalls(src.nozzle)) {
        if (wall.empty()) continue;
        // PSet puts the current point at the wall's first point. The wall's consecutive points are
        // then joined in one Lines call.
        plot.PSet(wall.front().x, wall.front().y);
        std::vector<QLineF> segments;
        for (std::size_t k = 1; k < wall.size(); ++k)
            segments.push_back(segment(wall[k - 1], wall[k]));
        plot.Lines(segments);
    }
    const double W = plot.ScaleWidth();
    const double R = src.nozzle.RayonInjecteur;
    // Short marks at plus and minus the injector radius, from a hundredth of the plot width left
    // of x = 0 up to x = 0.
    plot.Line(-W / 100, R, 0, R);
    plot.Line(-W / 100, -R, 0, -R);
    runDrawing().PlaceInjecteur();
    runDrawing().DessineInjecteur();
}

void ligneCourrant(ui::Canvas& plot, const FieldPlotSources& src) {
    const EtatTraceRecord& e = EtatTrace;
    // In the not-xor mode, drawing the same lines twice gives back the pixels underneath. The copy
    // pen is restored at the end so that later drawing is not inverted.
    plot.setDrawMode(ui::vbNotXorPen);
    plot.setDrawStyle(ui::vbSolid);
    plot.setDrawWidth(1);
    plot.setForeColor(kBlack);
    if (coordinatesInCube(src)) {
        const GridField field{src.results.CubeResultats,
                              FieldValues.FonctionX,
                              FieldValues.FonctionY,
                              lastStation(src),
                              lastPoint(src),
                              e.XMinFenetre,
                              e.XMaxFenetre,
                              e.YMinFenetre,
                              e.YMaxFenetre};
        for (const PlotLine& line : gridLines(field)) {
            std::vector<QPointF> points;
            points.reserve(line.size());
            for (const PlotPoint& p : line)
                points.emplace_back(p.x, p.y);
            plot.Polyline(points);
        }
    }
    plot.setDrawMode(ui::vbCopyPen);
}

LegendSize legendSize(ui::Canvas& plot, const FieldPlotSources& src) {
    LegendSize size{kLegendWidthPx, kLegendHeightPx, 0, 0};
    // An unsized drawing area or a FonctionCouleur of 0 gets the default size with least sizes of
    // 0, so any picture size counts as holding its labels.
    if (plot.width() <= 0 || plot.height() <= 0 || EtatTrace.FonctionCouleur == 0) return size;
    const LegendTexts t = legendTexts(src);
    setFont(plot, kLegendLabelPoints, false);
    const double perX = std::abs(plot.userToPixelX(1) - plot.userToPixelX(0));
    const double perY = std::abs(plot.userToPixelY(1) - plot.userToPixelY(0));
    double widest = 0;
    for (const LegendLabel& s : t.strips)
        widest = std::max(widest, plot.TextWidth(s.label) * perX);
    // The least width comes from the pattern's width and the widest shown label, both in pixels.
    size.leastWidth = legendLeastWidth(plot.TextWidth(t.pattern) * perX, widest);
    // The least height is one line of the labels' text.
    size.leastHeight = plot.TextHeight(t.pattern) * perY;
    return size;
}

void placeLegend(const FieldPlotSurfaces& s, const FieldPlotSources& src) {
    const LegendSize size = legendSize(s.plot, src);
    const PixelBox place = legendPlace(s.plot.width(), s.plot.height(), size, kLegendMarginPx, EtatTrace,
                                       FieldValues, bannerBox(s.plot));
    // Whole pixels, never fewer than the labels need.
    const auto pixels = [](double v, double least) {
        // The size is rounded, then raised to the least rounded up. For example, a width of 119.6
        // with a least of 121.2 gives max(120, 122) = 122 pixels.
        return static_cast<int>(std::max(std::lround(v), static_cast<long>(std::ceil(least))));
    };
    s.Picture1.setGeometry(static_cast<int>(std::lround(place.left)),
                           static_cast<int>(std::lround(place.top)), pixels(place.width, size.leastWidth),
                           pixels(place.height, size.leastHeight));
}

bool legendHoldsItsLabels(const FieldPlotSurfaces& s, const FieldPlotSources& src) {
    const LegendSize size = legendSize(s.plot, src);
    // Only the least sizes are compared; the legend's default size plays no part.
    return s.Picture1.width() >= size.leastWidth && s.Picture1.height() >= size.leastHeight;
}

void pressLegend(const FieldPlotSurfaces& s, double x, double y) {
    EtatTraceRecord& e = EtatTrace;
    const ui::UserRect place = s.plot.childPlace(&s.Picture1);
    // The press point in the picture's units and the picture's place in plot units are what
    // dragLegend measures the mouse's travel from.
    e.XPriseLegende = static_cast<float>(x);
    e.YPriseLegende = static_cast<float>(y);
    e.GaucheLegende = static_cast<float>(place.left);
    e.HautLegende = static_cast<float>(place.top);
}

void dragLegend(const FieldPlotSurfaces& s, int buttons, double x, double y) {
    // A move with no button held does nothing.
    if (buttons == 0) return;
    EtatTraceRecord& e = EtatTrace;
    ui::UserRect place = s.plot.childPlace(&s.Picture1);
    // The mouse's travel in the picture's units, turned into the plot's through the picture's own
    // size, so that the picture keeps under the mouse the point that was pressed.
    const double dx = (x - e.XPriseLegende) / s.Picture1.ScaleWidth() * place.width;
    // For example, with the picture's scale 20 units wide and its place 2 plot units wide, a move
    // of 5 picture units shifts it 0.5 plot units.
    const double dy = (y - e.YPriseLegende) / s.Picture1.ScaleHeight() * place.height;
    place.left = e.GaucheLegende + dx;
    place.top = e.HautLegende - dy;
    s.plot.placeChild(&s.Picture1, place);
    // The picture moves with the mouse, so each event's x and y are relative to where it last lay.
    // The place is therefore read back and stored after every move, keeping the travel measured
    // from that place.
    const ui::UserRect now = s.plot.childPlace(&s.Picture1);
    e.GaucheLegende = static_cast<float>(now.left);
    e.HautLegende = static_cast<float>(now.top);
}

bool releaseLegend(const FieldPlotSurfaces& s, int button, const FieldPlotSources& src) {
    // The left button (1) only ends the drag: nothing is copied and false is returned.
    if (button == 1) return false;
    ui::Canvas& plot = s.plot;
    plot.setDrawWidth(1);
    plot.setDrawMode(ui::vbCopyPen);
    plot.setDrawStyle(ui::vbSolid);
    plot.setForeColor(kBlack);
    plot.setFillStyle(ui::vbFSTransparent);
    const ui::UserRect place = plot.childPlace(&s.Picture1);
    // The plot's y rises upward, so the legend's bottom is its top minus its height.
    const double Lp = place.left, Tp = place.top, Wp = place.width, Hp = place.height, Bp = Tp - Hp;
    // A white box clears the plot under the legend before the strips are copied onto it.
    plot.FilledBox(Lp, Tp, Lp + Wp, Bp, kWhite);
    s.Picture1.setScale(kLegendScaleLeft, kLegendScaleTop, kLegendScaleWidth, kLegendScaleHeight);
    if (inCube(EtatTrace.FonctionCouleur, src))
        drawLegendStrips(plot, Lp, Bp, Wp / kLegendScaleWidth, Hp / -kLegendScaleHeight, src);
    plot.Box(Lp, Tp, Lp + Wp, Bp, kBlack);
    // The picture is shifted by a tenth of its size, right and up, so that it stands beside the
    // copy just drawn.
    plot.placeChild(&s.Picture1, {Lp + 0.1 * Wp, Tp + 0.1 * Hp, Wp, Hp});
    s.Picture1.repaint();
    // The picture shows a moment beside its copy before the window hides it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return true;
}

} // namespace display
