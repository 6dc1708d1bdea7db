#pragma once
// "Coating View": the window of the coating analysis. It re-reads a coating file (the last one at
// its load), plots one recorded variable against another by groups of particles, reads the group
// under the mouse out, steps through the variables, regroups, exports the rows as text and prints;
// its menus lead to the maps, the summary sheet and the mass balance. While it is open the results
// window and the injection panel are hidden and disabled; its Return (or closing it) gives them back.

#include "coating/RelireDepot.h"
#include "ui/gui/Form.h"

#include <QWidget>

#include <string>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;

namespace ui {
class Canvas;
}

// The picture that covers the view until its first curves: a spray jet building a coating, painted
// by the program itself.
class CoatPicture : public QWidget {
    Q_OBJECT
  public:
    explicit CoatPicture(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class Coat : public ui::Form<Coat> {
    Q_OBJECT
  public:
    Coat();

    // ---- Public procedures ----
    void ChargeIORDI();
    // Reloads the last coating (coating/LastCoating.h), if any. One read without rows stays the last
    // coating, said at each showing; a name that leads to nothing read is forgotten unless a coating
    // with rows was read earlier in this run of the program. One named in this run of the program that
    // cannot be opened is said. Without rows of the last coating the view shows no coating, as when it
    // opens: never the one it showed before.
    void RelireDernierDepot();
    struct Load {
        coating::ReadOutcome outcome = coating::ReadOutcome::Refused;
        // Empty, or why the file read cannot be kept as the last coating for the program's next
        // start, for the caller to say.
        std::string unkept;
    };
    // Loads FichierDepotLu into the view and names it the last coating, with rows or without. Rows
    // close the maps, their dialogs and the filters, which were built on the coating shown before.
    Load ChargeDepot();
    // The whole statistic picture, from the current groups.
    void TraceStatDepot();
    // The read-out of the group under the mouse's x (the picture's units).
    void AfficheValeursDepot(double x);
    // Greys or offers the menu items by what is loaded: nothing, a coating, a coating with rows.
    void updateMenus();

    // ---- Handlers ----
    void Form_Load() override;
    void Form_Activate() override;
    // Button 1 left, 2 right; X and Y in the picture's units.
    void Form_MouseDown(int Button, int Shift, double X, double Y);
    void Form_MouseMove(int Button, int Shift, double X, double Y);
    void Files_Click();
    void SaveData_Click();
    void AllData_Click();
    void Printe_Click();
    void XDirectSelect_Click();
    void XNext_Click();
    void XPrevious_Click();
    void YDirectSelect_Click();
    void Ynext_Click();
    void Yprevious_Click();
    void Gplus_Click(); // "Less"
    void Un_Click();
    void Gmoins_Click(); // "More"
    void N_Click();
    void AP_Click();
    void General_Click();
    void CPowder_Click();
    void DH_Click();
    void MoreFunction_Click();
    void Advanced_Click();
    void End_Click();

    // ---- Controls ----
    ui::Canvas* plot; // the window's drawing surface
    CoatPicture* Picture1;
    QGroupBox* FrameX;
    QLabel *moyx, *sigmax;
    QGroupBox* FrameY;
    QLabel *moyY, *sigmaY;
    QGroupBox* FrameCX;
    QLabel *minxc, *maxxc, *moyxc;
    QGroupBox* FrameCY;
    QLabel *mincy, *maxcy, *moycy;
    QLabel* SumY;
    QLabel* NinT;
    // The read-out's marks, overlay items of the plot.
    int Shape1 = 0, Line1 = 0, Line2 = 0;

    QAction *Divers, *Files, *SaveData, *AllData;
    QAction* Printe;
    QAction* Xxx;
    QMenu* XxxMenu;
    QAction *XDirectSelect, *XNext, *XPrevious, *Rien, *YDirectSelect, *Ynext2, *Yprevious2;
    QAction *Less2, *Un2, *More2, *N2, *Points;
    QAction *Ynext, *Yprevious, *Gplus, *Un, *Gmoins, *N, *AP;
    QAction *General, *CPowder;
    QAction* Mapping;
    QAction *DH, *MoreFunction, *Advanced;
    QAction* End;

    // True: the export writes the x and y columns; false: all 25.
    bool DonneesCourantes = false;

  protected:
    // Closing the window from its frame is its Return: what it hid comes back.
    void Form_Unload(bool& Cancel) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void buildMenu();
    void buildFrames();
    void placeFrames();
    // The caption and the items' captions once a coating is loaded.
    void activate();
    void EnregistreTexte();
    // The map window, the map dialogs, the filters and the impact picture close or hide: they show the
    // coating shown before. The view is usable again.
    void closeCoatingWindows();
    // The view holds no coating, as at its load: the opening picture, only Files and Return (and the
    // mass balance of a file read without rows), and no window left on the coating shown before.
    void showNoCoating();
    // After a change of x: the groups again, then the picture; after a change of y only its statistics.
    void newX();
    void newY();
    void RegroupeEtTrace();
    void TraceNuageDepot();
    void TraceAxesDepot();
    void printAt(double x, double y, const QString& text);
    void hideReadOut();

    std::string loadedFile_; // the file of the coating on display, back in FichierDepotLu after a refusal
    // The last coating read holds a closing balance, with or without rows: the mass balance shows it.
    bool balanceRead_ = false;
    bool splatPlace_ = false; // Splat has been put beside the view once; it stays where the user leaves it
};

namespace coating::gui {
// Shows the coating view; one already open reloads the last coating first, so that it shows the
// coating just named as the last one.
void showCoat();
} // namespace coating::gui
