#pragma once
// The results window "JET" and its cross-section window as the particle runs use them: they draw
// the injector, the trajectories and the replay's markers on its plot, mark its menus and take its
// read-out, and place their panels beside it. The runs reach them through this access, so that
// they need no display window; the program's wiring gives the windows themselves, and a test may
// install its own.

class QAction;
class QLabel;

namespace ui {
class Canvas;
class FormBase;
} // namespace ui

namespace shell::gui {

class ResultsWindowAccess {
  public:
    virtual ~ResultsWindowAccess() = default;

    // ---- The results window "JET" ----
    virtual bool loaded() { return false; }
    // The window, loaded when needed: its place and size, pointer, enabled state and showing.
    virtual ui::FormBase* window() { return nullptr; }
    // Its field plot, loaded when needed.
    virtual ui::Canvas* plot() { return nullptr; }
    // The plot's overlay items: the injector's lines and body, the replayed particle's circles.
    virtual int Line5() { return 0; }
    virtual int Line7() { return 0; }
    virtual int Shape1() { return 0; }
    virtual int CercleSol() { return 0; }
    virtual int CercleFus() { return 0; }
    virtual int CercleEvap() { return 0; }
    // The mouse mode label.
    virtual QLabel* Label5() { return nullptr; }
    // The menu items the runs mark, show or enable.
    virtual QAction* Particule() { return nullptr; }
    virtual QAction* TirNouP() { return nullptr; }
    virtual QAction* Poudre() { return nullptr; }
    virtual QAction* DernierFichier() { return nullptr; }
    virtual QAction* Generateur() { return nullptr; }
    virtual QAction* Ralenti() { return nullptr; }
    // Its public procedures and the handlers the runs call.
    virtual void Tracemollier() {}
    virtual void MarqueMenu() {}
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

    // ---- The cross-section window Transverse ----
    // The window, loaded when needed, and its drawing area.
    virtual ui::FormBase* crossSection() { return nullptr; }
    virtual ui::Canvas* crossSectionSurface() { return nullptr; }
    virtual void unloadCrossSection() {}
};

// The installed access; the program's own until another is installed.
ResultsWindowAccess& resultsWindow();
// Installs `access` (not owned) and returns the previous one; nullptr restores the program's.
ResultsWindowAccess* installResultsWindow(ResultsWindowAccess* access);

} // namespace shell::gui
