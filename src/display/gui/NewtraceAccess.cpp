// The results window's side of the seam that the particle runs and the other windows use
// (display::ResultsWindowAccess): each intention acted out on the window's own widgets. The window
// installs it from its load to its unload.

#include "display/gui/Newtrace.h"
#include "display/gui/Transverse.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/Placement.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The frame the window system adds around a window: taken from a shown window of the program, as
// a window not yet shown has none yet.
QMargins windowFrame(const QWidget& window) {
    // The window itself is preferred; if it is hidden, the first visible top-level window of the
    // program lends its frame instead.
    const QWidget* shown = window.isVisible() ? &window : nullptr;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (!shown && other->isVisible() && other->isWindow()) shown = other;
    // With nothing shown, the margins are zero on every side, so placement treats a window's outer
    // size as its client size.
    if (!shown) return {};
    // Each margin is the gap between the frame rectangle (with decorations) and the client
    // rectangle; e.g. outer left 100 and inner left 108 give a left margin of 8.
    const QRect outer = shown->frameGeometry(), inner = shown->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// A panel of `panel` beside `results`, both inside the screen: on the window's right, else on its
// left. A results window not shown yet first gives up what the screen lacks for both side by side
// and is centred with the panel; a shown one keeps its place, and the panel then lies against the
// screen's edge.
std::optional<display::ScreenPoint> placeBeside(QWidget& results, QSize panel) {
    // A window without its own screen uses the primary one; with no screen at all, nullopt tells
    // the caller that no place was found.
    const QScreen* screen = results.screen() ? results.screen() : QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const QRect area = screen->availableGeometry();
    const QMargins frame = windowFrame(results);
    const QSize panelOuter = panel.grownBy(frame);
    if (!results.isVisible()) {
        // The width left once the panel's outer width and the window's own side frames are taken;
        // e.g. area 1920, panel outer 400, frames 8 and 8 leave 1504.
        const QSize room(area.width() - panelOuter.width() - frame.left() - frame.right(),
                         area.height() - frame.top() - frame.bottom());
        // Shrunk to the room but never below the minimum size hint, so on a small screen the two
        // may still overlap.
        results.resize(results.size().boundedTo(room).expandedTo(results.minimumSizeHint()));
        const QSize outer = results.size().grownBy(frame);
        // The pair is centred as one block; e.g. area 1920 wide, window outer 1500, panel outer
        // 400 gives a left of area.left() + 10. The max keeps a pair wider than the area from
        // starting left of it.
        results.move(area.left() + std::max(0, (area.width() - outer.width() - panelOuter.width()) / 2),
                     area.top() + std::max(0, (area.height() - outer.height()) / 2));
    }
    // A shown window's outer rectangle comes from the window system; a hidden one's is rebuilt
    // from its position and size plus the margins.
    const QRect outer =
        results.isVisible() ? results.frameGeometry() : QRect(results.pos(), results.size().grownBy(frame));
    // QRect::right() is the last column inside, so +1 is the first column past the window.
    int x = outer.right() + 1;
    // If the panel's last column passes the area's right edge, the left side is tried. If that
    // starts left of the area too, the panel is set flush against the area's right edge and may
    // cover the window.
    if (x + panelOuter.width() - 1 > area.right()) {
        x = outer.left() - panelOuter.width();
        if (x < area.left()) x = area.right() - panelOuter.width() + 1;
    }
    // The panel's top follows the window's top, clamped so its bottom stays in the area. The max
    // keeps the upper bound at or below the area's top, so a panel taller than the area sits at
    // the top.
    const int y =
        std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() - panelOuter.height() + 1));
    return display::ScreenPoint{x, y};
}

} // namespace

// Every intention is forwarded to the window's methods or edits its widgets directly. The object
// holds a reference, so it must not be used after the window is gone.
class Newtrace::Access : public display::ResultsWindowAccess {
  public:
    explicit Access(Newtrace& w) : w_(w) {}

    // Fixed at true: any window reached through this object counts as loaded.
    bool loaded() const override { return true; }

    void showWindow() override { w_.Show(ui::vbModeless); }
    void hideWindow() override { w_.Hide(); }
    void enableWindow(bool enabled) override { w_.setEnabled(enabled); }
    void setPointer(display::RunPointer pointer) override {
        switch (pointer) {
        case display::RunPointer::Busy:
            w_.setCursor(Qt::WaitCursor);
            break;
        case display::RunPointer::Arrow:
            w_.setCursor(Qt::ArrowCursor);
            break;
        // Unsetting lets the window take its parent's cursor again instead of one of its own.
        case display::RunPointer::Inherited:
            w_.unsetCursor();
            break;
        }
    }
    std::optional<display::ScreenPoint> placePanelBeside(int width, int height) override {
        return placeBeside(w_, QSize(width, height));
    }

    void Tracemollier() override { w_.Tracemollier(); }
    void MarqueMenu() override { w_.MarqueMenu(); }
    void currentMaterialChanged() override { w_.showCurrentMaterial(); }
    void MousePointers() override { w_.MousePointers(); }
    void Trace_Profil_et_Divers(double X, double Y) override { w_.Trace_Profil_et_Divers(X, Y); }
    void Label5_Click() override { w_.Label5_Click(); }
    void freeReadOut() override { w_.freeReadOut(); }
    void Analyse_Click() override { w_.Analyse_Click(); }

    void setModeLabel(const std::string& text) override {
        if (text.empty())
            w_.Label5->clear();
        else
            w_.Label5->setText(QString::fromStdString(text));
    }
    void enableSlowRun(bool enabled) override { w_.Ralenti->setEnabled(enabled); }
    // Generateur is not in this list, so it keeps its visibility.
    void showSourceItems() override {
        for (QAction* item : {w_.Particule, w_.TirNouP, w_.Poudre, w_.DernierFichier})
            item->setVisible(true);
    }
    void checkSource(display::SourceItem item) override {
        using display::SourceItem;
        // Exactly the item asked for ends up checked and the other three unchecked; an item
        // outside this table unchecks all four.
        const std::pair<QAction*, SourceItem> sources[] = {{w_.Particule, SourceItem::Particule},
                                                           {w_.Poudre, SourceItem::Poudre},
                                                           {w_.Generateur, SourceItem::Generateur},
                                                           {w_.DernierFichier, SourceItem::DernierFichier}};
        for (const auto& [action, source] : sources)
            action->setChecked(source == item);
    }

    void drawInjector(const display::InjectorFigure& f) override {
        ui::Canvas* plot = w_.plot;
        ui::OverlayLine line5 = plot->overlayLine(w_.Line5);
        line5.x1 = f.x1;
        line5.y1 = f.y1;
        line5.x2 = f.x2;
        line5.y2 = f.y2;
        line5.width = f.lineWidth;
        line5.color = f.lineColour;
        // Copy pen, so the injector covers the field instead of combining with it as the not-xor
        // cross-hair does.
        line5.drawMode = ui::vbCopyPen;
        line5.visible = true;
        plot->setOverlayLine(w_.Line5, line5);

        // Line7 inherits Line5's width, draw mode and visibility; only its ends and colour differ.
        ui::OverlayLine line7 = line5;
        line7.x1 = f.betaX1;
        line7.y1 = f.betaY1;
        line7.x2 = f.betaX2;
        line7.y2 = f.betaY2;
        line7.color = f.betaColour;
        plot->setOverlayLine(w_.Line7, line7);

        ui::OverlayShape body = plot->overlayShape(w_.Shape1);
        body.kind = f.roundBody ? ui::OverlayShapeKind::Circle : ui::OverlayShapeKind::Rectangle;
        // The body's size is bodyPixels turned into plot units as the distance between pixel
        // bodyPixels and pixel 0, so it keeps the same on-screen size at any zoom. abs() makes it
        // positive on an axis whose units run against the pixels.
        body.place.width = std::abs(plot->pixelToUserX(f.bodyPixels) - plot->pixelToUserX(0));
        body.place.height = std::abs(plot->pixelToUserY(f.bodyPixels) - plot->pixelToUserY(0));
        // Centred on the injector's end (x2, y2): the top is half a height above y2, as the top
        // edge has the larger y in plot units.
        body.place.left = f.x2 - body.place.width / 2;
        body.place.top = f.y2 + body.place.height / 2;
        body.borderColor = f.lineColour;
        body.borderWidth = 1;
        body.filled = true;
        body.fillColor = f.bodyColour;
        body.visible = true;
        plot->setOverlayShape(w_.Shape1, body);
    }
    void solidPen(int width) override {
        w_.plot->setDrawWidth(width);
        w_.plot->setDrawStyle(ui::vbSolid);
    }
    void setPenColour(long colour) override { w_.plot->setForeColor(colour); }
    void point(double x, double y, long colour) override { w_.plot->PSet(x, y, colour); }
    void lineTo(double x, double y, long colour) override { w_.plot->LineTo(x, y, colour); }
    void flightLineTo(double x, double y, long colour) override {
        // A long flight makes thousands of steps within one pixel.
        ui::Canvas* plot = w_.plot;
        // A step is dropped when its end rounds to the pen's current pixel on both axes; e.g.
        // pixel x 10.2 and 10.4 both give 10. The pen then stays put, so steps keep being measured
        // from the last point drawn.
        const auto pixel = [](double v) { return std::lround(v); };
        if (pixel(plot->userToPixelX(x)) == pixel(plot->userToPixelX(plot->CurrentX())) &&
            pixel(plot->userToPixelY(y)) == pixel(plot->userToPixelY(plot->CurrentY())))
            return;
        plot->LineTo(x, y, colour);
    }

    // All three markers take the diameter and a fill. The evaporated one stays hidden; the solid
    // and molten ones are shown.
    void showReplayMarkers(double diameter) override {
        for (int id : {w_.CercleEvap, w_.CercleFus, w_.CercleSol}) {
            ui::OverlayShape s = w_.plot->overlayShape(id);
            s.place.width = s.place.height = diameter;
            s.visible = id != w_.CercleEvap;
            s.filled = true;
            w_.plot->setOverlayShape(id, s);
        }
    }
    void placeReplayMarker(display::ReplayMarker marker, long colour, double x, double y,
                           double diameter) override {
        // Only Molten selects CercleFus; every other marker moves CercleSol.
        const int id = marker == display::ReplayMarker::Molten ? w_.CercleFus : w_.CercleSol;
        ui::OverlayShape s = w_.plot->overlayShape(id);
        s.borderColor = s.fillColor = colour;
        // Centred on (x, y): left at x − d/2, top at y + d/2. Visibility is left as
        // showReplayMarkers set it.
        s.place = {x - diameter / 2.0, y + diameter / 2.0, diameter, diameter};
        w_.plot->setOverlayShape(id, s);
    }
    void hideReplayMarkers() override {
        // Only visibility changes; sizes and colours stay for the next replay.
        for (int id : {w_.CercleEvap, w_.CercleFus, w_.CercleSol})
            w_.plot->setOverlayVisible(id, false);
    }
    void showCrossSection(double R, const std::vector<display::ScreenRect>& keepClear) override {
        Transverse* t = Transverse::instance();
        // A square of side 2R centred on the axis, with y growing upwards; e.g. R = 5 spans x from
        // −5 to 5 and y from 5 down to −5.
        t->surface->setScale(-R, R, 2.0 * R, -2.0 * R);
        // Only a hidden window is placed clear of the given rectangles, so a window the user has
        // moved keeps its place.
        if (!t->isVisible()) {
            std::vector<QRect> taken;
            for (const display::ScreenRect& r : keepClear)
                taken.emplace_back(r.left, r.top, r.width, r.height);
            ui::placeClearOf(*t, taken);
        }
        t->Show(ui::vbModeless);
    }
    void unloadCrossSection() override { Transverse::unload(); }

  private:
    Newtrace& w_;
};

// The caller owns the new access object through the unique_ptr.
std::unique_ptr<display::ResultsWindowAccess> Newtrace::makeAccess(Newtrace& w) {
    return std::make_unique<Access>(w);
}
