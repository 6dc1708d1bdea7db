#pragma once
// The traded powder editor: a built-in or typed table of class diameters and mass percents, its two bar
// charts, model files; Accept generates the powder.

#include "powder/CommercialTable.h"
#include "ui/gui/Form.h"

#include <QTableWidget>

#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;
namespace ui {
class Canvas;
}

// The editor's class table as a grid with one fixed row (the column titles) and one fixed column
// (the row numbers), addressed the grid's way: rows and columns from 0, the fixed ones included,
// and a flat cell index running row by row. The fixed row and column are the table's headers,
// so the cursor only ever stands on a data cell.
class FlexGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return rowCount() + 1; }
    // Rows added at the end are empty; the cursor stays where it was while its row remains.
    void setRows(int rows);
    int Cols() const { return columnCount() + 1; }
    static constexpr int FixedRows = 1;
    static constexpr int FixedCols = 1;

    // The cursor's cell; moving it raises LeaveCell while Row and Col still give the cell left,
    // then EnterCell.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void setRow(int row);
    void setCol(int col);
    // The row of the selection's far end: the cursor's row, the grid selecting single cells.
    int RowSel() const { return row_; }

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    QString TextArray(int index) const { return TextMatrix(index / Cols(), index % Cols()); }
    void setTextArray(int index, const QString& text) { setTextMatrix(index / Cols(), index % Cols(), text); }

    // Width in twips; alignment code 1 is left, centred vertically.
    void setColWidth(int col, int twips);
    void setColAlignment(int col, int code);

    // The cursor's cell on the grid's viewport, in pixels.
    QRect cellRect() const;

    // As wide as its columns, whatever its height.
    QSize sizeHint() const override;

  signals:
    void LeaveCell();
    void EnterCell();

  private:
    void cursorMoved(int row, int col);

    int row_ = 1;
    int col_ = 1;
};

class Poudre_commerciale : public ui::Form<Poudre_commerciale> {
    Q_OBJECT
  public:
    Poudre_commerciale();

    // Shared by every opening of the window: the tops of the two charts, whether the table has
    // changed since it last became the traded powder, and the row whose bars are highlighted
    // (0 for none; kept from one opening to the next).
    inline static double PourcentMax = 0;
    inline static double CumulMax = 0;
    inline static bool NonCree = true;
    inline static int LigneCourante = 0;

    // ---- Public procedures ----
    void HistoCumule();
    void HistoFrequence();
    void CreerPC();
    void CacheHisto();
    void Form_Load() override;
    void NumLignes();
    void Presentation();
    void SupprimeVrai();
    // The cell editor.
    int Fgi(int row, int col) const;
    void Fg2_KeyPress(int KeyAscii);
    void Fg2_DblClick();
    void MSHFlexGridEdit(FlexGrid* grid, QLineEdit* edit, int KeyAscii);
    // KeyAscii set to 0 swallows the character.
    void txtEdit_KeyPress(int& KeyAscii);
    // KeyCode set to 0 when the key moved the editor, so that the box does not take it too.
    void txtEdit_KeyDown(int& KeyCode, int Shift);
    // True when the key moved the editor to the grid (and maybe on to another cell).
    bool EditKeyCode(FlexGrid* grid, QLineEdit* edit, int KeyCode, int Shift);
    void Fg2_GotFocus();
    void Fg2_LeaveCell();

    // ---- Handlers ----
    void Combo1_Click();
    void mnuCreer_Click();
    void Fg2_EnterCell();
    void Fg2_KeyDown(int KeyCode, int Shift);
    void Fg2_Scroll();
    void Ajoute_Click();
    void Insert_Click();
    void Supprime_Click();
    void Clear_Click();
    void HScroll2_Change();
    void mnuEnregistrer_Click();
    void mnuLire_Click();
    void Materiaux_Click();
    void Annuler_Click();
    void mnuRetour_Click();

    // The row that SupprimeVrai deletes; Chargement while the load fills the window; Modifie once
    // the particle-number scroll bar has been moved after the load.
    int LigneASupprimer = 0;
    bool Chargement = false;
    bool Modifie = false;

    // ---- Controls ----
    QGroupBox* Frame1; // "Paramètres du fabricant"
    QComboBox* Combo1;
    QGroupBox* Frame2; // "Référence "
    QLineEdit* Text1;
    QGroupBox* Frame3; // "Particles Number"
    QLineEdit* Text2;
    QScrollBar* HScroll2;
    FlexGrid* Fg2;
    QLineEdit* txtEdit;
    ui::Canvas* HCOM;
    ui::Canvas* HCUMUL;
    QLabel* Label1;
    QLabel* Label2;
    QAction* mnuModeles;
    QAction* mnuEnregistrer;
    QAction* mnuLire;
    QAction* Materiaux;
    QAction* Edit;
    QAction* Ajoute;
    QAction* Supprime;
    QAction* Insert;
    QAction* Clear;
    QAction* Annuler;
    QAction* mnuCreer;
    QAction* mnuRetour;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void buildMenu();
    // The grid's data rows as texts, and back.
    std::vector<powder::CommercialRow> gridRows() const;
    void writeGrid(const std::vector<powder::CommercialRow>& rows);
    // One chart: `values` drawn as bars at the class diameters, `sommet` the top of the scale.
    void traceHisto(ui::Canvas* picture, const std::vector<powder::TaggedValue>& values, double sommet);
    // The particle number typed in Text2, or nothing (after a message) when it is not a whole
    // number the generation takes.
    std::optional<double> typedNumber();
    // The editor's commit: the cell's text from the box, as a number in its general form.
    void ecritCellule(int row, int col);
    // The editor given back to the grid, which commits the pending edit.
    void toGrid();
    // The cursor moved to (row, col) and the editor opened there on the cell's text.
    void editeCellule(int row, int col);
};
