#pragma once
// The results window "JET": the computed field drawn as a colour map or contour lines, the menus
// that drive the display, the particle runs and the coating analysis, and the plot's four mouse
// modes (zoom, display values, injector placement, particle tracking) with the value read-out.
// Loaded afresh by every jet computation; the torch window's activation unloads it.

#include "display/ContourDialogsHost.h"
#include "display/MenuMarks.h"
#include "display/PlotWindow.h"
#include "display/ReadOut.h"
#include "display/ResultsWindowAccess.h"
#include "display/gui/FieldPlot.h"
#include "display/gui/ProfileDrawing.h"
#include "ui/gui/Form.h"

#include <QCursor>
#include <QSize>

#include <map>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;

namespace ui {
class Canvas;
}

class Newtrace : public ui::Form<Newtrace>, private display::ContourDialogsHost {
    Q_OBJECT
  public:
    Newtrace();
    ~Newtrace() override;

    // ---- Public procedures ----
    void Form_Activate() override;
    // The full redraw of the field plot, then the menus and the pointer.
    void Tracemollier();
    // Caption, menu marks, the injector of the current source and its drawing.
    void MarqueMenu();
    // The caption brought in line with the current material and diameter, nothing else.
    void showCurrentMaterial();
    // The pointer of the mode on, or else of the particle source.
    void MousePointers();
    // Enters the zoom mode.
    void VraiZoom();
    // The value under (X, Y), plot units, in Label1 and the profile in the panel's ProfilTrans.
    void Trace_Profil_et_Divers(double X, double Y);
    // The mode label's click: every mode off.
    void Label5_Click();
    // The cross-hair and Label1 freed and hidden until the mouse moves over the plot again.
    void freeReadOut();

    // ---- Handlers ----
    void Form_MouseDown(int Button, int Shift, double X, double Y);
    void Form_MouseMove(int Button, int Shift, double X, double Y);
    void Form_MouseUp(int Button, int Shift, double X, double Y);
    void Form_KeyPress(int KeyAscii);
    void Torche_Click();
    void ZoomIso_Click();
    void Zoom_Click();
    void NormalIso_Click();
    void Normal_Click();
    void Redraw_Click();
    void ColorMap_Click();
    void Fonction2_Click();
    void Color_Click();
    void Niveaux_Click();
    void Documentation_Click();
    void CL_Click();
    void Profile_Click();
    void Cartographie_Click();
    void Caract_Click();
    void Legende_Click();
    void Analyse_Click();
    void Imprimer_Click();
    void Fin_Click();
    void Aide_Click();

    // ---- Controls ----
    ui::Canvas* plot;     // the drawing area, in plot units once drawn
    ui::Canvas* Picture1; // the colour legend, over the plot
    QLabel* Label1;       // the value read-out, under the plot
    QLabel* Label5;       // the mouse mode; a click leaves it
    // Overlay items of the plot: the cross-hair and zoom rectangle (not-xor), the injector.
    int Line1 = 0, Line2 = 0, Line3 = 0, Line4 = 0, Line5 = 0, Line7 = 0, Shape1 = 0;
    // The replayed particle's circle markers, hidden outside a replay.
    int CercleSol = 0, CercleFus = 0, CercleEvap = 0;
    QAction *Torche, *Fenetre, *ZoomIso, *Zoom, *NormalIso2, *NormalIso, *Normal, *Trace, *Redraw, *ColorMap,
        *Color, *Niveaux, *Documentation, *CL, *Profile, *Cartographie, *Fonction2, *IInjecteur, *Injecteur,
        *Beta, *Tir, *Particule, *Generateur, *Poudre, *DernierFichier, *Models, *TirNouP, *TIRER, *Pas_a_Pas,
        *Ralenti, *R10000, *R1000, *R100, *PasaPas, *Refine, *Caract, *Legende, *Analyse, *Imprimer, *Fin,
        *Aide;
    QMenu* TraceMenu; // the "Draw" submenu, also popped up by a right release in the plot

    // The picture of cursor `id` (101, 104, 106, 107, 108, 2000) or of the busy icon 111.
    static QPixmap cursorPicture(int id);
    // The number of the pointer last set by MousePointers.
    int cursorId() const { return cursorId_; }
    // The last read-out, as drawn.
    const display::ReadOut& readOut() const { return readOut_; }
    bool premierAffichage() const { return PremierAffichage; }

  protected:
    void Form_Load() override;
    void Form_Unload(bool& Cancel) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    // The window as the particle runs' windows ask it (NewtraceAccess.cpp), installed from its load
    // to its unload.
    class Access;
    static std::unique_ptr<display::ResultsWindowAccess> makeAccess(Newtrace& w);
    std::unique_ptr<display::ResultsWindowAccess> access_;
    display::ResultsWindowAccess* previousAccess_ = nullptr;

    // ContourDialogsHost
    void clearProfilTrans() override;
    void contourListClosed() override;
    void displayValuesEntered() override;

    void buildMenu();
    display::FieldPlotSurfaces surfaces();
    void showLegendItem();
    // The replayed particle's station on the cross-section window, from the last read-out.
    void drawCrossSection();
    void setPen(int style, int width);

    bool PremierAffichage = true;
    int cursorId_ = 0;
    std::map<int, QCursor> cursors_;
    display::ReadOut readOut_;
    display::ProfileDrawer profileDrawer_;
    std::string position_; // the mouse position read-out
    display::ContourDialogsHost* previousHost_ = nullptr;
    // The user dragged the legend since it was last placed, in the view and size of that placing.
    bool legendMoved_ = false;
    display::PlotScale legendView_;
    QSize legendArea_;
};
