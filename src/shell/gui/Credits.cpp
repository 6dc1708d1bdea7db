/*
 * Fills a three-column read-only grid from a CreditsDatabase when the window loads, and shows the
 * references for the current cell below it. Form_Load adds the first group, a blank row, a
 * spanning header row, then the second group. It connects currentCellChanged only after that, so
 * filling the grid triggers no lookups. Moving to a cell, or pressing Return or Enter in the grid,
 * calls AfficheRefBiblio. Losing activation hides the window, and unloading closes the database.
 */
#include "shell/gui/Credits.h"

#include "shell/CreditsDatabase.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

const char* const Credits::kJetSolverHeader = "Jet solver: parabolic marching method and turbulence models";

namespace {

constexpr int kColumnWidthPx = 233;    // 3500 twips
constexpr int kHeaderRowHeightPx = 40; // 600 twips
// The ASCII carriage-return code that the key-press handler tests for.
constexpr int kKeyEnter = 13;

} // namespace

Credits::Credits() {
    setWindowTitle(QStringLiteral("Credits"));

    lblCreditsTorvane = new QLabel(QStringLiteral("Torvane - Orvel 2002-2006 - Credits"), this);
    lblCreditsTorvane->setObjectName(QStringLiteral("lblCreditsTorvane"));
    QFont titleFont = lblCreditsTorvane->font();
    titleFont.setBold(true);
    lblCreditsTorvane->setFont(titleFont);

    // The grid starts with no rows. The three blank labels leave the header row empty.
    MSFlexGridCredits = new QTableWidget(0, 3, this);
    MSFlexGridCredits->setObjectName(QStringLiteral("MSFlexGridCredits"));
    MSFlexGridCredits->setHorizontalHeaderLabels({QString(), QString(), QString()});
    MSFlexGridCredits->verticalHeader()->hide();
    MSFlexGridCredits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGridCredits->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGridCredits->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Lets eventFilter see Return and Enter presses before the table handles them.
    MSFlexGridCredits->installEventFilter(this);

    lblRefBiblio = new QLabel(QStringLiteral("Bibliographical references:"), this);
    lblRefBiblio->setObjectName(QStringLiteral("lblRefBiblio"));

    RichTextBoxCredits = new QTextEdit(this);
    RichTextBoxCredits->setObjectName(QStringLiteral("RichTextBoxCredits"));
    RichTextBoxCredits->setReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCreditsTorvane);
    layout->addWidget(MSFlexGridCredits, 3);
    layout->addWidget(lblRefBiblio);
    layout->addWidget(RichTextBoxCredits, 2);
    // Wide enough for the three columns plus 40 px of margin.
    resize(3 * kColumnWidthPx + 40, 560);
}

Credits::~Credits() = default;

void Credits::Form_Load() {
    for (int column = 0; column < 3; ++column)
        MSFlexGridCredits->setColumnWidth(column, kColumnWidthPx);

    // The database opened here stays open until Form_Unload resets it.
    connection_ = std::make_unique<CreditsDatabase>(databasePath.empty() ? CreditsDatabase::defaultPath()
                                                                         : databasePath);
    for (const CreditsPerson& person : connection_->group(false))
        addRow(person);
    // An empty separator row. With no text it gets no span, and a height of −1 keeps the default
    // row height.
    addRow(QString(), -1);
    // The header row spans all three columns and is 40 px tall.
    addRow(QString::fromUtf8(kJetSolverHeader), kHeaderRowHeightPx);
    for (const CreditsPerson& person : connection_->group(true))
        addRow(person);

    // The grid starts on its first person's name, as a fresh grid does.
    MSFlexGridCredits->setCurrentCell(0, 0);
    connect(MSFlexGridCredits, &QTableWidget::currentCellChanged, this,
            [this] { MSFlexGridCredits_EnterCell(); });
    AfficheRefBiblio();
}

void Credits::addRow(const CreditsPerson& person) {
    const int row = MSFlexGridCredits->rowCount();
    MSFlexGridCredits->insertRow(row);
    // Name, then AQuelTitre, then Ville, one per column.
    const std::string cells[3] = {creditsName(person), person.AQuelTitre, person.Ville};
    for (int column = 0; column < 3; ++column) {
        auto* item = new QTableWidgetItem(QString::fromStdString(cells[column]));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        MSFlexGridCredits->setItem(row, column, item);
    }
}

void Credits::addRow(const QString& onlyCell, int heightPx) {
    const int row = MSFlexGridCredits->rowCount();
    MSFlexGridCredits->insertRow(row);
    for (int column = 0; column < 3; ++column) {
        auto* item = new QTableWidgetItem(column == 0 ? onlyCell : QString());
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        MSFlexGridCredits->setItem(row, column, item);
    }
    // Only a row with text spans the three columns, so the blank separator keeps its separate
    // cells.
    if (!onlyCell.isEmpty()) MSFlexGridCredits->setSpan(row, 0, 1, 3);
    if (heightPx > 0) MSFlexGridCredits->setRowHeight(row, heightPx);
}

void Credits::AfficheRefBiblio() {
    const QTableWidgetItem* cell = MSFlexGridCredits->currentItem();
    // With no current cell (an empty grid), the lookup uses an empty string.
    const std::string text = cell ? cell->text().toStdString() : std::string();
    // After Form_Unload has reset the connection, the lookup is skipped and a value-initialised
    // CreditsReferences is used.
    const CreditsReferences found = connection_ ? connection_->referencesFor(text) : CreditsReferences{};
    if (found.found)
        RichTextBoxCredits->setPlainText(QString::fromStdString(found.RefBiblio + "\r\n"));
    else
        RichTextBoxCredits->clear();
    // The database decides, through backToTop, whether the grid jumps back to its first row.
    if (found.backToTop) MSFlexGridCredits->scrollToTop();
}

void Credits::MSFlexGridCredits_EnterCell() {
    AfficheRefBiblio();
}

void Credits::MSFlexGridCredits_KeyPress(int& KeyAscii) {
    if (KeyAscii == kKeyEnter) AfficheRefBiblio();
}

void Credits::Form_LostFocus() {
    // Hides the window only, so its grid and open database stay in place.
    Hide();
}

void Credits::Form_Deactivate() {
    Form_LostFocus();
}

void Credits::Form_Unload(bool&) {
    // Closes the database. Any later AfficheRefBiblio skips the lookup.
    connection_.reset();
}

bool Credits::eventFilter(QObject* watched, QEvent* e) {
    if (watched == MSFlexGridCredits && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Return and keypad Enter both go through the same handler. Returning true keeps the table
        // from handling the key as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            int keyAscii = kKeyEnter;
            MSFlexGridCredits_KeyPress(keyAscii);
            return true;
        }
    }
    // Everything else goes to the base form's filter.
    return ui::Form<Credits>::eventFilter(watched, e);
}
