/*
 * Edits a traded powder as a table of class diameters and mass percents kept in the shared
 * DescriptionPoudre record, draws its frequency and cumulative bar charts, and on Accept generates
 * the particles. FlexGrid wraps a QTableWidget so that row 0 and column 0 are the headers and
 * cells can also be reached by a flat index, which the dialog builds with Fgi and reads through
 * TextArray. A line edit floating over the grid's viewport is the cell editor: keys on the grid
 * open it, and keys in it commit the text through ecritCellule and move on. Edits to the table end
 * in CacheHisto, which clears the charts and sets the static NonCree. Create cleans and builds the
 * table, and both Save and Accept run it first while NonCree is set.
 */
#include "powder/gui/Poudre_commerciale.h"

#include "materials/CurrentMaterial.h"
#include "powder/BuiltInModels.h"
#include "powder/GaussianEntry.h"
#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "powder/gui/EnAttente.h"
#include "records/MateriauCourant.h"
#include "shell/EnteteMateriaux.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/gui/Canvas.h"
#include "ui/gui/Named.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

using powder::DescriptionPoudre;

namespace {

using ui::named;

// Key codes and characters as the editor's handlers know them.
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr int kKeyInsert = 45;
constexpr int kKeyDelete = 46;
constexpr int kKeySpace = 32;

// setColWidth divides by this with integer division, so 700 twips give 46 pixels and 350 give 23.
constexpr int kTwipsPerPixel = 15;

// Colours packed as red + 256 × green + 65536 × blue, so blue fills only the top byte and yellow
// has full red and green.
constexpr long kBlue = 255L * 65536;
constexpr long kYellow = 255 + 256L * 255;
constexpr long kBlack = 0;

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

std::string texte30(const QString& text) {
    return fixedMaterialName(text.toStdString());
}

// The key code of a key event: the navigation keys by their classic codes, letters and digits by
// their own, any other key by a code that means nothing to the editor.
int codeTouche(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyEnter;
    case Qt::Key_Escape:
        return kKeyEscape;
    case Qt::Key_Left:
        return kKeyLeft;
    case Qt::Key_Up:
        return kKeyUp;
    case Qt::Key_Right:
        return kKeyRight;
    case Qt::Key_Down:
        return kKeyDown;
    case Qt::Key_Insert:
        return kKeyInsert;
    case Qt::Key_Delete:
        return kKeyDelete;
    default:
        // Qt's codes for Space to AsciiTilde equal their ASCII codes, so these pass unchanged. The
        // fallback is 0xFFFF rather than 0 because the editor's filter reads a code of 0 as a key
        // that EditKeyCode consumed.
        return e->key() >= Qt::Key_Space && e->key() <= Qt::Key_AsciiTilde ? e->key() : 0xFFFF;
    }
}

int etatShift(const QKeyEvent* e) {
    const Qt::KeyboardModifiers m = e->modifiers();
    // One bit per modifier: Shift 1, Control 2, Alt 4, so Control+Shift gives 3.
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

// The character a key types, 0 for none.
int caractere(const QKeyEvent* e) {
    // Delete counts as no character whatever text its event carries, so it never reaches
    // txtEdit_KeyPress as typed text.
    if (e->key() == Qt::Key_Delete) return 0;
    const QString text = e->text();
    // The first code point of the text, so a character outside the BMP comes back whole; "é" gives
    // 233.
    return text.isEmpty() ? 0 : static_cast<int>(text.toUcs4().value(0));
}

// These keys are left to the table's own navigation, so a move goes through currentCellChanged and
// cursorMoved, which raise LeaveCell and EnterCell.
bool isMovementKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- FlexGrid ----

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
    // Two data columns, diameter and percent; with the fixed column, Cols() gives 3.
    setColumnCount(2);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // The table never edits in place: every edit goes through the txtEdit overlay.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->setDefaultSectionSize(20);
    // The grid is as wide as its columns: only its rows scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Header items are created up front, so setTextMatrix can write row 0 without checking for a
    // null item.
    for (int c = 0; c < columnCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem);
    // Qt's zero-based data coordinates become the grid's, which count the fixed row and column.
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { cursorMoved(row, col); });
}

void FlexGrid::setRows(int rows) {
    // The count includes the fixed row, so setRows(5) leaves 4 data rows and any value below 1
    // leaves none.
    setRowCount(std::max(rows, FixedRows) - FixedRows);
    if (rowCount() == 0) return;
    // The cursor never leaves the data cells: when the table had none, it comes back where it stood
    // without counting as a move.
    if (currentRow() < 0) {
        // row_ is one-based, so rowCount() is the last data row: a cursor left on row 7 before the
        // table emptied comes back on row 3 when 3 rows return.
        row_ = std::min(row_, rowCount());
        // With signals blocked, cursorMoved does not run, which leaves row_ and col_ as just set
        // and raises neither LeaveCell nor EnterCell.
        QSignalBlocker quiet(this);
        setCurrentCell(row_ - 1, col_ - 1);
    }
}

void FlexGrid::setRow(int row) {
    // A fixed row, a row out of range or the current row is ignored; otherwise setCurrentCell
    // raises currentCellChanged, and cursorMoved updates row_.
    if (row < FixedRows || row >= Rows() || row == row_) return;
    setCurrentCell(row - 1, col_ - 1);
}

void FlexGrid::setCol(int col) {
    if (col < FixedCols || col >= Cols() || col == col_) return;
    // With no data row there is no cell to select, so the column is only remembered; setRows
    // places the cursor there when rows come back.
    if (rowCount() == 0) {
        col_ = col;
        return;
    }
    setCurrentCell(row_ - 1, col - 1);
}

void FlexGrid::cursorMoved(int row, int col) {
    // A negative row or column comes from a cleared current cell; it is ignored, so row_ and col_
    // keep the last data cell.
    if (row < 0 || col < 0) return;
    // Raised before row_ and col_ change, so handlers still read the cell being left:
    // Fg2_LeaveCell commits the pending edit there.
    emit LeaveCell();
    row_ = row + 1;
    col_ = col + 1;
    emit EnterCell();
}

QString FlexGrid::TextMatrix(int row, int col) const {
    // The corner (0, 0) has no item, and its text is always empty.
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols() || (row == 0 && col == 0)) return {};
    // Row 0 maps to the horizontal header, column 0 to the vertical header, and the rest shifts by
    // one: (2, 1) is item(1, 0).
    const QTableWidgetItem* cell = row == 0   ? horizontalHeaderItem(col - 1)
                                   : col == 0 ? verticalHeaderItem(row - 1)
                                              : item(row - 1, col - 1);
    return cell ? cell->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols() || (row == 0 && col == 0)) return;
    if (row == 0) {
        horizontalHeaderItem(col - 1)->setText(text);
    } else if (col == 0) {
        // Vertical header items are created on first write, since rows come and go.
        if (QTableWidgetItem* header = verticalHeaderItem(row - 1))
            header->setText(text);
        else
            setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
    } else if (QTableWidgetItem* cell = item(row - 1, col - 1)) {
        cell->setText(text);
    } else {
        setItem(row - 1, col - 1, new QTableWidgetItem(text));
    }
}

void FlexGrid::setColWidth(int col, int twips) {
    const int pixels = twips / kTwipsPerPixel;
    // Column 0 is the vertical header, so its width is set as the header's minimum width.
    if (col == 0)
        verticalHeader()->setMinimumWidth(pixels);
    else
        setColumnWidth(col - 1, pixels);
    // Asks the layout to read sizeHint again, which depends on the column widths.
    updateGeometry();
}

void FlexGrid::setColAlignment(int col, int code) {
    // Code 1: left, centred vertically; the others are not used by the editor.
    const Qt::Alignment alignment = code == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
    // Only the header column takes the alignment; for any other column the call does nothing.
    if (col == 0) verticalHeader()->setDefaultAlignment(alignment);
}

QSize FlexGrid::sizeHint() const {
    // Frame, row-number header, vertical scroll bar and every column added up, so the grid never
    // needs a horizontal scroll bar.
    int width =
        2 * frameWidth() + verticalHeader()->sizeHint().width() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < columnCount(); ++c)
        width += columnWidth(c);
    return {width, QTableWidget::sizeHint().height()};
}

QRect FlexGrid::cellRect() const {
    // In viewport coordinates, which is where txtEdit lives, so the rect can be given to the
    // editor as it is.
    return visualRect(model()->index(row_ - 1, col_ - 1));
}

// ---- Poudre_commerciale ----

Poudre_commerciale::Poudre_commerciale() {
    setWindowTitle(QString::fromUtf8("Traded powder parameters"));
    auto* layout = new QGridLayout(this);
    // buildMenu hands its bar to layout(), so the grid layout has to exist before this call.
    buildMenu();

    Frame1 = named(new QGroupBox(QString::fromUtf8("Paramètres du fabricant"), this), "Frame1");
    auto* frame1Layout = new QVBoxLayout(Frame1);
    Combo1 = named(new QComboBox(Frame1), "Combo1");
    Combo1->setMinimumWidth(170);
    frame1Layout->addWidget(Combo1);

    Frame2 = named(new QGroupBox(QString::fromUtf8("Référence "), this), "Frame2");
    auto* frame2Layout = new QVBoxLayout(Frame2);
    Text1 = named(new QLineEdit(Frame2), "Text1");
    Text1->setMaxLength(30);
    frame2Layout->addWidget(Text1);

    Fg2 = named(new FlexGrid(this), "Fg2");
    Fg2->setMinimumHeight(260);
    // Parented to the viewport so that cellRect places it straight over the cell; Fg2_Scroll
    // commits and hides it when the table scrolls.
    txtEdit = named(new QLineEdit(Fg2->viewport()), "txtEdit");
    txtEdit->setFrame(false);
    txtEdit->hide();

    Frame3 = named(new QGroupBox(QStringLiteral("Particles Number"), this), "Frame3");
    auto* frame3Layout = new QVBoxLayout(Frame3);
    Text2 = named(new QLineEdit(Frame3), "Text2");
    HScroll2 = named(new QScrollBar(Qt::Horizontal, Frame3), "HScroll2");
    // The bar covers 100 to 32000 in steps of 100, while typedNumber takes any whole number from 1
    // to 32000 typed in Text2.
    HScroll2->setRange(100, 32000);
    HScroll2->setSingleStep(100);
    HScroll2->setPageStep(1000);
    frame3Layout->addWidget(Text2);
    frame3Layout->addWidget(HScroll2);

    HCOM = named(new ui::Canvas(this), "HCOM");
    HCUMUL = named(new ui::Canvas(this), "HCUMUL");
    // Fixed sizes, so that the charts the load draws before the window shows keep their pixels.
    for (ui::Canvas* picture : {HCOM, HCUMUL})
        picture->setFixedSize(400, 180);

    // Shown by CacheHisto and hidden by CreerPC, so it marks a table that is not created yet.
    Label1 = named(new QLabel(QStringLiteral("Not Created"), this), "Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(red);
    Label2 = named(new QLabel(this), "Label2");

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame2);
    left->addWidget(Fg2, 1, Qt::AlignHCenter);
    left->addWidget(Frame3);
    auto* right = new QVBoxLayout;
    right->addWidget(HCOM, 1);
    right->addWidget(HCUMUL, 1);
    auto* labels = new QHBoxLayout;
    labels->addWidget(Label1);
    labels->addStretch(1);
    labels->addWidget(Label2);
    right->addLayout(labels);
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);
    layout->setColumnStretch(1, 1);

    // activated fires only on a user's choice, so the clearing and reset in Form_Load load no
    // model.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(HScroll2, &QScrollBar::valueChanged, this, [this] { HScroll2_Change(); });
    connect(Fg2, &FlexGrid::LeaveCell, this, [this] { Fg2_LeaveCell(); });
    connect(Fg2, &FlexGrid::EnterCell, this, [this] { Fg2_EnterCell(); });
    connect(Fg2, &QTableWidget::cellDoubleClicked, this, [this] { Fg2_DblClick(); });
    // The overlay does not follow the content, so any scroll commits the pending edit and hides
    // the box.
    for (QScrollBar* bar : {Fg2->verticalScrollBar(), Fg2->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { Fg2_Scroll(); });
    // The filter turns the grid's focus and keys, and the editor's keys, into the handlers below.
    Fg2->installEventFilter(this);
    txtEdit->installEventFilter(this);
}

void Poudre_commerciale::buildMenu() {
    auto* bar = named(new QMenuBar(this), "MenuBar");
    QMenu* models = bar->addMenu(QStringLiteral("&Model File"));
    mnuModeles = named(models->menuAction(), "mnuModeles");
    mnuEnregistrer = named(models->addAction(QStringLiteral("&Save As ...")), "mnuEnregistrer");
    mnuLire = named(models->addAction(QStringLiteral("&Open ...")), "mnuLire");
    Materiaux = named(bar->addAction(QStringLiteral("Material")), "Materiaux");
    QMenu* edit = bar->addMenu(QStringLiteral("Edit"));
    Edit = named(edit->menuAction(), "Edit");
    Ajoute = named(edit->addAction(QStringLiteral("Add")), "Ajoute");
    Supprime = named(edit->addAction(QStringLiteral("Delete")), "Supprime");
    Insert = named(edit->addAction(QStringLiteral("Insert")), "Insert");
    Clear = named(edit->addAction(QStringLiteral("Clear")), "Clear");
    Annuler = named(bar->addAction(QStringLiteral("Cancel")), "Annuler");
    mnuCreer = named(bar->addAction(QStringLiteral("Create")), "mnuCreer");
    mnuRetour = named(bar->addAction(QStringLiteral("&Accept")), "mnuRetour");
    layout()->setMenuBar(bar);

    // Each action with its member handler; the two submenu actions, mnuModeles and Edit, have
    // none.
    const std::pair<QAction*, void (Poudre_commerciale::*)()> handlers[] = {
        {mnuEnregistrer, &Poudre_commerciale::mnuEnregistrer_Click},
        {mnuLire, &Poudre_commerciale::mnuLire_Click},
        {Materiaux, &Poudre_commerciale::Materiaux_Click},
        {Ajoute, &Poudre_commerciale::Ajoute_Click},
        {Supprime, &Poudre_commerciale::Supprime_Click},
        {Insert, &Poudre_commerciale::Insert_Click},
        {Clear, &Poudre_commerciale::Clear_Click},
        {Annuler, &Poudre_commerciale::Annuler_Click},
        {mnuCreer, &Poudre_commerciale::mnuCreer_Click},
        {mnuRetour, &Poudre_commerciale::mnuRetour_Click},
    };
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
}

void Poudre_commerciale::Form_Load() {
    // Chargement keeps HScroll2_Change from counting the load's own changes as the user's.
    Chargement = true;
    Modifie = false;
    Combo1->clear();
    for (const powder::BuiltInModel& model : powder::ChargeModelesIntegres())
        Combo1->addItem(qText(model.label));
    // No model is shown as chosen, even though the grid shows the record's current table.
    Combo1->setCurrentIndex(-1);
    Presentation();
    Chargement = false;
}

void Poudre_commerciale::Presentation() {
    // Header column 23 pixels wide and data columns 46 pixels each, after conversion from twips.
    Fg2->setColAlignment(0, 1);
    Fg2->setColWidth(0, 350);
    Fg2->setTextMatrix(0, 1, QString::fromUtf8("D (µ)"));
    Fg2->setColWidth(1, 700);
    Fg2->setColWidth(2, 700);
    Fg2->setTextMatrix(0, 2, QStringLiteral("Part"));

    const powder::DescriptionPoudreRecord& d = DescriptionPoudre;
    const int n = static_cast<int>(d.NbClassesCommerciales);
    // One more than the class count, for the fixed title row.
    Fg2->setRows(n + 1);
    for (int i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        // A class beyond the length of a value vector shows "0" instead of failing.
        Fg2->setTextArray(Fgi(i, 1),
                          k < d.DiamCommerciaux.size() ? qText(ui::CStr(d.DiamCommerciaux[k].value)) : "0");
        Fg2->setTextArray(Fgi(i, 2), k < d.Pourcents.size() ? qText(ui::CStr(d.Pourcents[k].value)) : "0");
    }
    // Set before the create attempt, so that when n is too small the charts are hidden just below.
    NonCree = true;
    NumLignes();

    // The charts show a created table only: a table that Create refuses leaves them empty.
    if (n >= powder::kCommercialClassesMin) mnuCreer_Click();
    if (NonCree) CacheHisto();

    txtEdit->hide();
    txtEdit->clear();
    Text2->setText(qText(ui::CStr(d.NbParticules)));
    {
        // Showing the number is no move of the user's, and a number outside the bar's range shows
        // clamped without changing.
        QSignalBlocker quiet(HScroll2);
        HScroll2->setValue(ui::CInt(d.NbParticules));
    }
    Text1->setText(qText(d.NomPoudreCommerciale));
    // The record's name is taken back from the box, so it holds what Text1 kept under its
    // 30-character limit after passing through texte30.
    DescriptionPoudre.NomPoudreCommerciale = texte30(Text1->text());
    Label2->setText(QStringLiteral("Material: ") + qText(materials::shownMaterialName(MateriauCourant)));
}

void Poudre_commerciale::NumLignes() {
    // Each data row's header shows its own number, so row 3 reads "3"; rows are renumbered after
    // every insert or delete.
    for (int i = FlexGrid::FixedRows; i < Fg2->Rows(); ++i)
        Fg2->setTextArray(Fgi(i, 0), QString::number(i));
}

void Poudre_commerciale::Combo1_Click() {
    const int k = Combo1->currentIndex();
    // Ignores the -1 of an empty choice and any index past the built-in models.
    if (k < 0 || k >= powder::kBuiltInModelCount) return;
    const powder::BuiltInModel& model = powder::ChargeModelesIntegres()[static_cast<std::size_t>(k)];
    // The diameters fix the class count: missing percents become 0 and extra percents are dropped.
    const std::vector<double> diameters = powder::numbersInList(model.diameters);
    const std::vector<double> percents = powder::numbersInList(model.percents);
    const std::size_t n = diameters.size();
    powder::DescriptionPoudreRecord& d = DescriptionPoudre;
    d.NbClassesCommerciales = static_cast<double>(n);
    d.Pourcents.assign(n, {});
    d.Cumul.assign(n, {});
    d.DiamCommerciaux.assign(n, {});
    // Hidden without a commit, since Presentation rewrites every cell.
    txtEdit->hide();
    for (std::size_t j = 0; j < n; ++j) {
        d.Pourcents[j] = {j < percents.size() ? percents[j] : 0.0};
        d.DiamCommerciaux[j] = {diameters[j]};
    }
    d.NomPoudreCommerciale = fixedMaterialName(model.label);
    Presentation();
}

void Poudre_commerciale::mnuCreer_Click() {
    // A pending edit goes into its cell first, so the table read below includes it.
    Fg2_GotFocus();
    NonCree = true;
    // Rows() - 1 is the number of data rows.
    if (Fg2->Rows() - 1 < powder::kCommercialClassesMin) {
        ui::MsgBox("minimum 3", ui::vbOKOnly);
        return;
    }
    const std::vector<powder::CommercialRow> table = gridRows();
    std::vector<powder::CommercialRow> cleaned = powder::cleanTable(table);
    // The grid keeps one row, whatever the purge: the first one, as deleting from the bottom leaves it.
    if (cleaned.empty()) cleaned.push_back(table.front());
    // The grid is rewritten only when cleaning changed something; when it also changed the row
    // count, the rows are renumbered and the charts hidden.
    if (cleaned != table) {
        writeGrid(cleaned);
        if (cleaned.size() != table.size()) {
            NumLignes();
            CacheHisto();
        }
    }
    // Checked again after cleaning, which may have left too few rows.
    if (static_cast<int>(cleaned.size()) < powder::kCommercialClassesMin) {
        ui::MsgBox("minimum: 3 values", ui::vbOKOnly);
        return;
    }
    // The table counts as created only when abandonable reports that CreerPC ran through;
    // otherwise the charts are cleared again.
    if (abandonable([this] { CreerPC(); }))
        NonCree = false;
    else
        CacheHisto();
}

void Poudre_commerciale::CreerPC() {
    // The particles stay as they are: opening the editor on a valid table and leaving it by
    // Cancel keeps the powder whole.
    const powder::CommercialPeaks peaks = powder::BuildCommercialTable(gridRows());
    // The peaks returned with the table become the tops of the two chart scales.
    PourcentMax = peaks.PourcentMax;
    CumulMax = peaks.CumulMax;
    HistoFrequence();
    HistoCumule();
    Label1->hide();
    // Create stays disabled until CacheHisto enables it again.
    mnuCreer->setEnabled(false);
}

std::vector<powder::CommercialRow> Poudre_commerciale::gridRows() const {
    // Raw cell texts for data rows 1 to Rows() - 1, diameter first and percent second.
    std::vector<powder::CommercialRow> rows;
    for (int i = 1; i < Fg2->Rows(); ++i)
        rows.push_back({Fg2->TextArray(Fgi(i, 1)).toStdString(), Fg2->TextArray(Fgi(i, 2)).toStdString()});
    return rows;
}

void Poudre_commerciale::writeGrid(const std::vector<powder::CommercialRow>& rows) {
    // Resizes the grid to the rows given plus the title row, then writes every data cell.
    Fg2->setRows(static_cast<int>(rows.size()) + 1);
    for (int i = 1; i < Fg2->Rows(); ++i) {
        const powder::CommercialRow& row = rows[static_cast<std::size_t>(i - 1)];
        Fg2->setTextArray(Fgi(i, 1), qText(row.diameter));
        Fg2->setTextArray(Fgi(i, 2), qText(row.percent));
    }
}

void Poudre_commerciale::HistoFrequence() {
    traceHisto(HCOM, DescriptionPoudre.Pourcents, PourcentMax);
}

void Poudre_commerciale::HistoCumule() {
    traceHisto(HCUMUL, DescriptionPoudre.Cumul, CumulMax);
}

void Poudre_commerciale::traceHisto(ui::Canvas* picture, const std::vector<powder::TaggedValue>& values,
                                    double sommet) {
    picture->Cls();
    const powder::DescriptionPoudreRecord& d = DescriptionPoudre;
    // A negative class count is taken as 0.
    const auto n = static_cast<std::size_t>(std::max(0.0, d.NbClassesCommerciales));
    if (n == 0 || d.DiamCommerciaux.size() < n || values.size() < n) return;
    // The scale runs one tenth of the diameter span past each end: diameters 10 to 110 give a span
    // of 100, a left edge of 0 and a width of 120.
    const auto etendue = static_cast<float>(d.DiamCommerciaux[n - 1].value - d.DiamCommerciaux[0].value);
    const auto gauche = static_cast<float>(d.DiamCommerciaux[0].value - etendue / 10);
    const float largeur = etendue + etendue / 5;
    // A single class, equal smallest and largest diameters or a zero top would give a scale of no
    // size: nothing is drawn.
    if (!(etendue > 0) || !std::isfinite(largeur) || !(sommet > 0) || !std::isfinite(sommet)) return;
    // A negative height puts y = 0 at the bottom, and the top sits 10 % above the peak: a top
    // value of 40 gives 44.
    picture->setScale(gauche, 1.1 * sommet, largeur, -1.1 * sommet);
    // Each bar's half-width is 1/200 of the scale width, so a width of 120 gives 0.6.
    const double w = picture->ScaleWidth() / 200;
    for (std::size_t j = 0; j < n; ++j) {
        const double x = d.DiamCommerciaux[j].value;
        // LigneCourante counts grid rows from 1, while j counts classes from 0.
        const bool courante = static_cast<int>(j) == LigneCourante - 1;
        picture->FilledBox(x - w, 0, x + w, values[j].value, courante ? kYellow : kBlue);
        if (courante) picture->Box(x - w, 0, x + w, values[j].value, kBlack);
    }
}

void Poudre_commerciale::CacheHisto() {
    HCOM->Cls();
    HCUMUL->Cls();
    Label1->show();
    mnuCreer->setEnabled(true);
    NonCree = true;
}

void Poudre_commerciale::Fg2_EnterCell() {
    // Bars are redrawn only for a created table, with the new cursor row highlighted.
    if (NonCree) return;
    LigneCourante = Fg2->RowSel();
    HistoFrequence();
    HistoCumule();
}

void Poudre_commerciale::Fg2_KeyDown(int KeyCode, int Shift) {
    (void)Shift;
    // Insert and Delete on the grid act as the Edit menu's Insert and Delete.
    if (KeyCode == kKeyInsert)
        Insert_Click();
    else if (KeyCode == kKeyDelete)
        Supprime_Click();
}

void Poudre_commerciale::Fg2_Scroll() {
    // Commits and hides the editor, which would otherwise float over the wrong cell.
    Fg2_GotFocus();
}

void Poudre_commerciale::Ajoute_Click() {
    // Commits any pending edit before the grid grows.
    toGrid();
    Fg2->setRows(Fg2->Rows() + 1);
    NumLignes();
    // Moves the cursor to the new last row, which raises LeaveCell and EnterCell.
    Fg2->setRow(Fg2->Rows() - 1);
    Fg2->setTextArray(Fgi(Fg2->Row(), 1), QStringLiteral("0"));
    Fg2->setTextArray(Fgi(Fg2->Row(), 2), QStringLiteral("0"));
    Fg2->setCol(1);
    txtEdit->setText(QStringLiteral("0"));
    // A code of Enter opens the editor on the cell's text, here "0".
    MSHFlexGridEdit(Fg2, txtEdit, kKeyEnter);
    CacheHisto();
}

void Poudre_commerciale::Insert_Click() {
    Fg2_GotFocus();
    // The cursor row r is where the new row goes.
    const int r = Fg2->Row();
    Fg2->setRows(Fg2->Rows() + 1);
    // Copies from the bottom up: with 3 data rows and r = 2, row 4 takes row 3, row 3 takes row 2,
    // and row 2 then becomes zeros.
    for (int i = Fg2->Rows() - 1; i >= r + 1; --i) {
        Fg2->setTextArray(Fgi(i, 1), Fg2->TextArray(Fgi(i - 1, 1)));
        Fg2->setTextArray(Fgi(i, 2), Fg2->TextArray(Fgi(i - 1, 2)));
    }
    Fg2->setTextArray(Fgi(r, 1), QStringLiteral("0"));
    Fg2->setTextArray(Fgi(r, 2), QStringLiteral("0"));
    Fg2->setCol(1);
    NumLignes();
    Fg2->setFocus();
    MSHFlexGridEdit(Fg2, txtEdit, kKeyEnter);
    CacheHisto();
}

void Poudre_commerciale::Supprime_Click() {
    Fg2_GotFocus();
    // SupprimeVrai reads the row to delete from this field.
    LigneASupprimer = Fg2->Row();
    SupprimeVrai();
}

void Poudre_commerciale::Clear_Click() {
    // A pending edit goes into its cell first, so that it cannot land in the cleared table.
    Fg2_GotFocus();
    if (ui::MsgBox("Clear the List ?", ui::vbYesNo | ui::vbExclamation) != ui::vbYes) return;
    // Two rows are the title row and one data row set to zeros.
    Fg2->setRows(2);
    Fg2->setTextArray(Fgi(1, 1), QStringLiteral("0"));
    Fg2->setTextArray(Fgi(1, 2), QStringLiteral("0"));
    Fg2->setCol(1);
    Fg2->setRow(1);
    Fg2->setFocus();
    CacheHisto();
    MSHFlexGridEdit(Fg2, txtEdit, kKeyEnter);
}

void Poudre_commerciale::SupprimeVrai() {
    // The last data row is never deleted: a grid needs one row for the editor to open on.
    if (Fg2->Rows() <= 2) return;
    // Shifts rows up over the deleted one: with 4 data rows, deleting row 2 copies row 3 to row 2
    // and row 4 to row 3, then drops row 4.
    for (int i = LigneASupprimer; i <= Fg2->Rows() - 2; ++i) {
        Fg2->setTextArray(Fgi(i, 1), Fg2->TextArray(Fgi(i + 1, 1)));
        Fg2->setTextArray(Fgi(i, 2), Fg2->TextArray(Fgi(i + 1, 2)));
    }
    Fg2->setRows(Fg2->Rows() - 1);
    NumLignes();
    CacheHisto();
}

// The powder's particle count changes only with its particles, on Accept: a count taken here and
// left by Cancel would no longer match the particles, and the tool could not save them.
void Poudre_commerciale::HScroll2_Change() {
    // Text2 mirrors the bar's value.
    Text2->setText(qText(ui::CStr(HScroll2->value())));
    // Only moves made after the load count, and they make Accept draw the velocities again.
    if (!Chargement) Modifie = true;
}

void Poudre_commerciale::mnuEnregistrer_Click() {
    // Creates first when needed, and saves nothing when the table is refused.
    if (NonCree) mnuCreer_Click();
    if (NonCree) return;
    // The model file carries the name the window shows.
    DescriptionPoudre.NomPoudreCommerciale = texte30(Text1->text());
    powder::EnregistrerModele();
}

void Poudre_commerciale::mnuLire_Click() {
    Fg2_GotFocus();
    ui::DoEvents();
    // A cancelled or refused file leaves the table being typed as it is.
    if (powder::OuvrirModele()) Presentation();
}

void Poudre_commerciale::Materiaux_Click() {
    // Closes this window before opening another through AllerFenetre.
    unload();
    AllerFenetre(9);
}

std::optional<double> Poudre_commerciale::typedNumber() {
    // The trimmed text goes to typedParticleCount, which decides what counts.
    if (const std::optional<double> n = powder::typedParticleCount(Text2->text().trimmed().toStdString()))
        return n;
    ui::MsgBox("The number of particles must be a whole number from 1 to 32000.",
               ui::vbOKOnly | ui::vbExclamation);
    // Focus returns to the box with its text selected, ready to be typed over.
    Text2->setFocus();
    Text2->selectAll();
    return std::nullopt;
}

void Poudre_commerciale::Annuler_Click() {
    // Closes without generating particles.
    unload();
}

void Poudre_commerciale::mnuRetour_Click() {
    // Accept, like Save, needs a created table first.
    if (NonCree) mnuCreer_Click();
    if (NonCree) return;
    const std::optional<double> n = typedNumber();
    if (!n) return;
    powder::DescriptionPoudreRecord& d = DescriptionPoudre;
    // Kept so that an abandoned generation can restore them.
    const double countBefore = d.NbParticules;
    const bool gaussienneAvant = d.Gaussienne;
    d.NomPoudreCommerciale = texte30(Text1->text());
    d.NbParticules = *n;
    // The powder now comes from the table and not from the Gaussian law.
    d.Gaussienne = false;
    // Velocities are drawn again when the bar was moved, and whenever their count no longer
    // matches the particles (a number typed without the bar).
    const bool vitesses = Modifie || d.Vitesses.size() != static_cast<std::size_t>(*n) + 1;
    unload();
    AfficheAttente();
    // Velocities and diameters are all generated again, or only the diameters when the velocities
    // still fit.
    const bool generated = abandonable([vitesses] {
        if (vitesses)
            powder::GenereTout();
        else
            powder::GenereDiametres();
    });
    if (!generated) {
        // The previous particles stay: so do the count and the law they were drawn with.
        d.NbParticules = countBefore;
        d.Gaussienne = gaussienneAvant;
    }
    CacheAttente();
}

// ---- The cell editor ----

int Poudre_commerciale::Fgi(int row, int col) const {
    // A flat cell index running row by row: with 3 columns, (2, 1) gives 7, and TextArray splits 7
    // back into 7 / 3 = 2 and 7 % 3 = 1.
    return col + Fg2->Cols() * row;
}

void Poudre_commerciale::Fg2_KeyPress(int KeyAscii) {
    MSHFlexGridEdit(Fg2, txtEdit, KeyAscii);
}

void Poudre_commerciale::Fg2_DblClick() {
    // A space code opens the editor on the cell's current text.
    MSHFlexGridEdit(Fg2, txtEdit, kKeySpace);
}

void Poudre_commerciale::MSHFlexGridEdit(FlexGrid* grid, QLineEdit* edit, int KeyAscii) {
    // With no data row there is no cell to edit.
    if (grid->Rows() <= FlexGrid::FixedRows) return;
    // Codes 0 to 32 (Enter, space) open the editor on the cell's text; any other character
    // replaces it, so typing "5" starts the box at "5".
    if (KeyAscii >= 0 && KeyAscii <= kKeySpace)
        edit->setText(grid->TextArray(Fgi(grid->Row(), grid->Col())));
    else {
        const auto c = static_cast<char32_t>(KeyAscii);
        edit->setText(QString::fromUcs4(&c, 1));
    }
    edit->setCursorPosition(static_cast<int>(edit->text().length()));
    // Scrolls the cell into view before its rect is read, so the editor lands on it.
    grid->scrollToItem(grid->currentItem());
    edit->setGeometry(grid->cellRect());
    edit->show();
    edit->raise();
    // Focus moves to the box, so its keys now go through the editor's filter.
    edit->setFocus();
}

void Poudre_commerciale::txtEdit_KeyPress(int& KeyAscii) {
    // Enter is swallowed here because EditKeyCode has already committed and moved the editor.
    if (KeyAscii == kKeyEnter) {
        KeyAscii = 0;
        return;
    }
    // Any other character changes the table, so the charts no longer match it.
    CacheHisto();
}

void Poudre_commerciale::txtEdit_KeyDown(int& KeyCode, int Shift) {
    if (EditKeyCode(Fg2, txtEdit, KeyCode, Shift)) KeyCode = 0;
}

bool Poudre_commerciale::EditKeyCode(FlexGrid* grid, QLineEdit* edit, int KeyCode, int Shift) {
    (void)Shift;
    switch (KeyCode) {
    // Escape commits like Enter; it does not discard the typed text.
    case kKeyEnter:
    case kKeyEscape:
        toGrid();
        return true;
    case kKeyLeft:
        // Left leaves the box only from the caret's first position; otherwise the box moves its
        // caret.
        if (edit->cursorPosition() != 0) return false;
        toGrid();
        // From the percent, the diameter of the same row is edited; from the diameter, the cursor
        // steps on to the percent without editing it.
        if (grid->Col() == 2)
            editeCellule(grid->Row(), 1);
        else
            grid->setCol(2);
        return true;
    case kKeyRight:
        if (edit->cursorPosition() != edit->text().length()) return false;
        toGrid();
        // Right from the percent column commits and stays on the grid.
        if (grid->Col() == 1) editeCellule(grid->Row(), 2);
        return true;
    case kKeyUp:
        toGrid();
        // Up opens the row above, except from the first data row.
        if (grid->Row() > FlexGrid::FixedRows && grid->Row() >= 2) editeCellule(grid->Row() - 1, grid->Col());
        return true;
    case kKeyDown:
        toGrid();
        // Down from the last row adds a new row through Ajoute_Click.
        if (grid->Row() < grid->Rows() - 1)
            editeCellule(grid->Row() + 1, grid->Col());
        else
            Ajoute_Click();
        return true;
    default:
        // Any other key is an edit in the box, so the charts are hidden.
        CacheHisto();
        return false;
    }
}

void Poudre_commerciale::Fg2_GotFocus() {
    // Without an open editor there is nothing to commit.
    if (txtEdit->isHidden()) return;
    // Hidden before the commit, so that any further call finds no edit pending and commits only
    // once.
    txtEdit->hide();
    ecritCellule(Fg2->Row(), Fg2->Col());
}

void Poudre_commerciale::Fg2_LeaveCell() {
    // Row and Col still give the cell being left, so the edit lands there.
    if (!txtEdit->isHidden()) ecritCellule(Fg2->Row(), Fg2->Col());
    txtEdit->hide();
}

void Poudre_commerciale::ecritCellule(int row, int col) {
    // The box's text is read as a number and written back through CStr, so the cell holds a
    // number's text in one form whatever was typed.
    const QString text = qText(ui::CStr(ui::Val(txtEdit->text().toStdString())));
    // A value equal to the cell's text changes nothing and leaves the charts as they are.
    if (text == Fg2->TextArray(Fgi(row, col))) return;
    Fg2->setTextArray(Fgi(row, col), text);
    // A value typed over the cell and committed at once changes the table as much as typing in
    // the editor does: the table has to be created again.
    CacheHisto();
}

void Poudre_commerciale::toGrid() {
    Fg2->setFocus();
    Fg2_GotFocus();
}

void Poudre_commerciale::editeCellule(int row, int col) {
    // Each move raises LeaveCell and EnterCell before the editor opens on the new cell.
    Fg2->setRow(row);
    Fg2->setCol(col);
    MSHFlexGridEdit(Fg2, txtEdit, kKeyEnter);
}

bool Poudre_commerciale::eventFilter(QObject* watched, QEvent* e) {
    // Focus coming back to the grid commits the pending edit.
    if (watched == Fg2 && e->type() == QEvent::FocusIn) {
        Fg2_GotFocus();
    } else if (watched == Fg2 && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const int code = codeTouche(key);
        // Consumed, so the table does not act on these keys itself.
        if (code == kKeyInsert || code == kKeyDelete) {
            Fg2_KeyDown(code, etatShift(key));
            return true;
        }
        // Enter on the grid opens the editor on the cell's text.
        if (code == kKeyEnter) {
            Fg2_KeyPress(kKeyEnter);
            return true;
        }
        // Movement keys are left to the table.
        if (isMovementKey(key->key())) return false;
        // A printable key opens the editor starting with that character.
        if (const int ascii = caractere(key)) {
            Fg2_KeyPress(ascii);
            return true;
        }
    } else if (watched == txtEdit && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // A local copy, so that txtEdit_KeyDown can set it to 0 for a key it consumed.
        int code = codeTouche(key);
        txtEdit_KeyDown(code, etatShift(key));
        int ascii = caractere(key);
        // ascii comes back as 0 when txtEdit_KeyPress swallows the character.
        if (ascii) txtEdit_KeyPress(ascii);
        // A key that moved the editor, or a swallowed Enter, is not typed into the box as well.
        return code == 0 || (caractere(key) != 0 && ascii == 0);
    }
    // Every other event goes on to the dialog's usual handling.
    return QDialog::eventFilter(watched, e);
}
