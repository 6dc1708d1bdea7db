#pragma once
// The results window "JET" as the particle runs' windows ask it: draw the injector's figure and the
// trajectories on its plot, show and move the replay's markers, show the cross-section, set the
// mouse-mode label, mark and enable the runs' menu items, show the busy pointer, free the read-out,
// make room for a panel beside it. The window owns its widgets and does what it is asked, so that
// the runs need no display window; Qt-free.
//
// When the window is not there: the results window installs its own access from its load to its
// unload; at any other time the installed access is the one that does nothing, so every request is
// dropped and `loaded()` is false. No request loads the window. A client that must not go on
// without it (a replay whose window has gone) asks `loaded()`.

#include <optional>
#include <string>
#include <vector>

namespace display {

// A place on the screen, pixels; a window's rectangle includes its frame.
struct ScreenPoint {
    int x = 0, y = 0;
};
struct ScreenRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// The injector over the field, plot units: its segment from the exit point to the far end, the beta
// line, and its body centred on the far end, a body of so many pixels whatever the zoom.
struct InjectorFigure {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double betaX1 = 0, betaY1 = 0, betaX2 = 0, betaY2 = 0;
    int lineWidth = 1;   // pixels
    long lineColour = 0; // also the body's border
    long betaColour = 0;
    bool roundBody = true; // else square
    int bodyPixels = 0;
    long bodyColour = 0;
};

// The replayed particle's markers: its molten part and, inside it, its solid part.
enum class ReplayMarker { Molten, Solid };

// The pointer over the results window while the runs hold it.
enum class RunPointer {
    Busy,      // a run is working
    Arrow,     // a run is over
    Inherited, // tracking: the window's own pointer is given up
};

// The particle source items of the POWDERS menu.
enum class SourceItem { Particule, Poudre, Generateur, DernierFichier };

class ResultsWindowAccess {
  public:
    virtual ~ResultsWindowAccess() = default;

    virtual bool loaded() const { return false; }

    // ---- The window ----
    virtual void showWindow() {} // modeless
    virtual void hideWindow() {}
    virtual void enableWindow(bool enabled) { (void)enabled; }
    virtual void setPointer(RunPointer pointer) { (void)pointer; }
    // A panel of this size (pixels, without its frame) goes beside the window, both inside the
    // screen: the window, not shown yet, first makes room. Where the panel goes, frame included.
    virtual std::optional<ScreenPoint> placePanelBeside(int width, int height) {
        (void)width;
        (void)height;
        return std::nullopt;
    }

    // ---- Its procedures ----
    virtual void Tracemollier() {}
    virtual void MarqueMenu() {}
    // The current material or the single particle's diameter changed: the caption, which names
    // them, follows (display::materialCaption); nothing else of MarqueMenu is done.
    virtual void currentMaterialChanged() {}
    virtual void MousePointers() {}
    virtual void Trace_Profil_et_Divers(double X, double Y) {
        (void)X;
        (void)Y;
    }
    virtual void Label5_Click() {}
    // The cross-hair and the value read-out freed from the point a click froze them at, and hidden
    // until the mouse moves over the plot again.
    virtual void freeReadOut() {}
    virtual void Analyse_Click() {}

    // ---- Its menus and mode label ----
    // The mouse mode label; empty clears it.
    virtual void setModeLabel(const std::string& text) { (void)text; }
    // "Slow Run", which replays the stored trajectory.
    virtual void enableSlowRun(bool enabled) { (void)enabled; }
    // The source items and "* RUN *" shown again after the generator hid them.
    virtual void showSourceItems() {}
    // `item` checked, the other source items not.
    virtual void checkSource(SourceItem item) { (void)item; }

    // ---- The runs' drawing on its plot, plot units; a colour of -1 is the pen's ----
    virtual void drawInjector(const InjectorFigure& figure) { (void)figure; }
    // Solid lines of `width` pixels from now on.
    virtual void solidPen(int width) { (void)width; }
    virtual void setPenColour(long colour) { (void)colour; }
    virtual void point(double x, double y, long colour) {
        (void)x;
        (void)y;
        (void)colour;
    }
    virtual void lineTo(double x, double y, long colour) {
        (void)x;
        (void)y;
        (void)colour;
    }
    // A flight's line on to (x, y): a segment that stays on the pixel the line stands on is left
    // out, as it paints nothing the next one will not.
    virtual void flightLineTo(double x, double y, long colour) {
        (void)x;
        (void)y;
        (void)colour;
    }

    // ---- The replay ----
    // The markers of `diameter` shown filled, the molten and solid ones; the evaporated one hidden.
    virtual void showReplayMarkers(double diameter) { (void)diameter; }
    // A marker of `diameter` centred on (x, y).
    virtual void placeReplayMarker(ReplayMarker marker, long colour, double x, double y, double diameter) {
        (void)marker;
        (void)colour;
        (void)x;
        (void)y;
        (void)diameter;
    }
    virtual void hideReplayMarkers() {}
    // The cross-section window Transverse, scaled to a jet of `radius`, shown; placed first, when
    // not shown yet, clear of the windows at `keepClear`.
    virtual void showCrossSection(double radius, const std::vector<ScreenRect>& keepClear) {
        (void)radius;
        (void)keepClear;
    }
    virtual void unloadCrossSection() {}
};

// The installed access: the results window's own while it is loaded, else one that does nothing.
ResultsWindowAccess& resultsWindow();
// Installs `access` (not owned) and returns the previous one; nullptr restores the one that does
// nothing.
ResultsWindowAccess* installResultsWindow(ResultsWindowAccess* access);

} // namespace display
