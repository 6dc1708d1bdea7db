/*
 * Builds the Results window and draws curves on its charts from the text of its flux and
 * Temperatures tables. The window holds a Main tab with four buttons, the two tables plus a grid
 * table, and a chart. Two further tabs each hold a chart and a logarithmic box. Each handler sets
 * GrilleTemperatures, which picks the table Drawcol and DrawProfilT read, before it draws. The
 * drawing reads each column's radius from row 1 and its label from row 2, with times in column 0.
 * A cell that is missing or not a number becomes a gap that fillCurve bridges.
 */
#include "heating/gui/Results.h"

#include "shell/SeparateurDecimal.h"
#include "shell/gui/WindowNavigator.h"
#include "ui/Text.h"
#include "ui/gui/Chart.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

// The number a table cell holds; nothing when the cell is outside the table or empty.
std::optional<double> number(const QTableWidget* table, int row, int column) {
    // Indices outside the table give nothing instead of reaching item(), so the drawing loops can
    // ask for any row and column.
    if (row < 0 || column < 0 || row >= table->rowCount() || column >= table->columnCount())
        return std::nullopt;
    const QTableWidgetItem* item = table->item(row, column);
    if (!item || item->text().trimmed().isEmpty()) return std::nullopt;
    return ui::Val(item->text().toStdString());
}

std::string text(const QTableWidget* table, int row, int column) {
    // The same bounds as number(); a cell outside the table or with no item gives an empty string.
    if (row < 0 || column < 0 || row >= table->rowCount() || column >= table->columnCount()) return {};
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().toStdString() : std::string();
}

// One curve of (x, y) points, a missing value as an empty optional.
using Points = std::vector<std::optional<std::pair<double, double>>>;

// Writes a curve into columns (pair, pair + 1) of the chart. The chart has no gaps: a missing point
// repeats the nearest point before it (or after it, at the start), so the line passes it by; a
// curve with no point at all is left out of the extent.
void fillCurve(ui::Chart* chart, int column, const Points& points) {
    // The first present point seeds `last`, so leading gaps repeat it. For the points {none,
    // (1,5), none, (3,7)}, the rows are written as (1,5), (1,5), (1,5), (3,7). With no point at
    // all, every row gets NaN in both columns.
    std::optional<std::pair<double, double>> last;
    for (const auto& p : points)
        if (p) {
            last = p;
            break;
        }
    for (std::size_t r = 0; r < points.size(); ++r) {
        if (points[r]) last = points[r];
        const double nan = std::nan("");
        chart->setCell(static_cast<int>(r), column, last ? last->first : nan);
        chart->setCell(static_cast<int>(r), column + 1, last ? last->second : nan);
    }
}

// Each of these helpers creates a widget owned by `parent` and gives it the object name of the
// member that holds it.
QPushButton* button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

QTableWidget* table(const char* name, QWidget* parent) {
    auto* t = new QTableWidget(parent);
    t->setObjectName(QString::fromUtf8(name));
    return t;
}

ui::Chart* chart(const char* name, QWidget* parent) {
    auto* c = new ui::Chart(parent);
    c->setObjectName(QString::fromUtf8(name));
    return c;
}

QCheckBox* logarithmic(const char* name, QWidget* parent) {
    auto* box = new QCheckBox(QStringLiteral("Logaritmic"), parent);
    box->setObjectName(QString::fromUtf8(name));
    return box;
}

} // namespace

// Tab 0 of SSTab2 is Main, tab 1 is Graph T(r,t) and tab 2 is the phase change front; TraceChampT
// selects tab 1 by index. In SSTab1, Temperatures is tab 1, which Calculs_Click selects. The
// buttons span both grid rows of column 0, with the tables above the chart in column 1.
Results::Results() {
    setWindowTitle(QStringLiteral("Results"));
    resize(960, 640);
    auto* layout = new QVBoxLayout(this);
    Command1 = button("Command1", "Reset", this);
    layout->addWidget(Command1, 0, Qt::AlignLeft);
    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    layout->addWidget(SSTab2);

    auto* main = new QWidget(SSTab2);
    auto* grid = new QGridLayout(main);
    Calculs = button("Calculs", "Graph T(r,t)", main);
    cmd2 = button("cmd2", "Graph Radius of phase change", main);
    Copierdanspressepapier = button("Copierdanspressepapier", "Blocknote copy", main);
    Command2 = button("Command2", "End", main);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {Calculs, cmd2, Copierdanspressepapier, Command2})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 0, 2, 1);
    SSTab1 = new QTabWidget(main);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    flux = table("flux", SSTab1);
    Temperatures = table("Temperatures", SSTab1);
    GridParticle = table("GridParticle", SSTab1);
    SSTab1->addTab(flux, QStringLiteral("Front phase changes"));
    SSTab1->addTab(Temperatures, QStringLiteral("Temperatures (r,t)"));
    SSTab1->addTab(GridParticle, QStringLiteral("Compute grid"));
    grid->addWidget(SSTab1, 0, 1);
    MSChart = chart("MSChart", main);
    grid->addWidget(MSChart, 1, 1);
    SSTab2->addTab(main, QStringLiteral("Main"));

    auto* temperatureTab = new QWidget(SSTab2);
    auto* temperatureLayout = new QVBoxLayout(temperatureTab);
    Mschart1 = chart("Mschart1", temperatureTab);
    logaritm2 = logarithmic("logaritm2", temperatureTab);
    temperatureLayout->addWidget(Mschart1);
    temperatureLayout->addWidget(logaritm2);
    SSTab2->addTab(temperatureTab, QStringLiteral("Graph T(r,t)"));

    auto* frontTab = new QWidget(SSTab2);
    auto* frontLayout = new QVBoxLayout(frontTab);
    MSChart2 = chart("MSChart2", frontTab);
    logaritm1 = logarithmic("logaritm1", frontTab);
    frontLayout->addWidget(MSChart2);
    frontLayout->addWidget(logaritm1);
    SSTab2->addTab(frontTab, QStringLiteral("Graph phase change front"));

    connect(Calculs, &QPushButton::clicked, this, [this] { Calculs_Click(); });
    connect(cmd2, &QPushButton::clicked, this, [this] { cmd2_Click(); });
    connect(logaritm1, &QCheckBox::clicked, this, [this] { logaritm1_Click(); });
    connect(flux, &QTableWidget::cellClicked, this, [this] { Flux_Click(); });
    connect(Temperatures, &QTableWidget::cellClicked, this, [this] { Temperatures_Click(); });
    connect(Copierdanspressepapier, &QPushButton::clicked, this, [this] { Copierdanspressepapier_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

QTableWidget* Results::currentTable() const {
    // Handlers set GrilleTemperatures before drawing, so this follows the last table or button
    // used.
    return GrilleTemperatures ? Temperatures : flux;
}

// ---- Drawing ----------------------------------------------------------------------------------

void Results::TraceChampT() {
    SSTab2->setCurrentIndex(1);
    setWindowTitle(
        QStringLiteral("Thermal field T(t) for different radius, center and outer boudary included, in "
                       "the particle"));
    // Only the time axis follows logaritm2; the temperature axis stays linear.
    Mschart1->setAxisLogarithmic(ui::ChartAxis::Y, false);
    Mschart1->setAxisLogarithmic(ui::ChartAxis::X, logaritm2->isChecked());
    Mschart1->setAxisFormat(ui::ChartAxis::X, "0.###E0#");
    Mschart1->setAxisFormat(ui::ChartAxis::Y, "####00");
    Mschart1->setAxisTitle(ui::ChartAxis::X, "Time (s)");
    Mschart1->setAxisTitle(ui::ChartAxis::Y, "Temperature (K)");
    const int rows = Temperatures->rowCount();
    const int columns = Temperatures->columnCount();
    Mschart1->setGridSize(std::max(rows - 2, 0), 2 * columns);
    // Column c's curve takes chart columns 2c - 2 and 2c - 1, and its label, the row 1 radius plus
    // the row 2 text, goes on the second. setCurrentCell walks the table's selection across every
    // column, so it ends on the last one.
    for (int c = 1; c < columns; ++c) {
        Temperatures->setCurrentCell(Temperatures->currentRow(), c);
        Points points(static_cast<std::size_t>(std::max(rows - 2, 0)));
        // Table rows 3..rows - 2 fill chart rows 0..rows - 5. With 10 table rows the grid has 8
        // rows: table rows 3..8 fill chart rows 0..5, and chart rows 6 and 7 repeat row 5's point.
        for (int r = 1; r <= rows - 4; ++r) {
            const auto time = number(Temperatures, r + 2, 0);
            const auto value = number(Temperatures, r + 2, c);
            if (time && value) points[static_cast<std::size_t>(r - 1)] = std::make_pair(*time, *value);
        }
        fillCurve(Mschart1, 2 * c - 2, points);
        const auto radius = number(Temperatures, 1, c);
        Mschart1->setColumnLabel(2 * c - 1, (radius ? ui::CStr(*radius) : std::string()) + " " +
                                                text(Temperatures, 2, c));
    }
    Mschart1->setAxisAutomatic(ui::ChartAxis::X);
    Mschart1->setAxisAutomatic(ui::ChartAxis::Y);
}

void Results::DrawRayon() {
    setWindowTitle(QStringLiteral("Melting boundary (Radius versus time)"));
    MSChart2->setAxisLogarithmic(ui::ChartAxis::Y, false);
    MSChart2->setAxisFormat(ui::ChartAxis::Y, "0E-0#");
    MSChart2->setAxisLogarithmic(ui::ChartAxis::X, logaritm1->isChecked());
    MSChart2->setAxisFormat(ui::ChartAxis::X, "0E-0#");
    const int rows = flux->rowCount();
    const int columns = flux->columnCount();
    MSChart2->setGridSize(std::max(rows - 4, 0), 2 * columns);
    // Only columns 2..columns - 4 become curves, read from table rows 3..rows - 6. With 20 rows
    // the grid has 16: table rows 3..14 fill chart rows 0..11, and rows 12..15 repeat the last
    // point.
    for (int c = 2; c <= columns - 4; ++c) {
        Points points(static_cast<std::size_t>(std::max(rows - 4, 0)));
        for (int r = 1; r <= rows - 8; ++r) {
            const auto time = number(flux, r + 2, 0);
            const auto value = number(flux, r + 2, c);
            if (time && value) points[static_cast<std::size_t>(r - 1)] = std::make_pair(*time, *value);
        }
        fillCurve(MSChart2, 2 * c - 2, points);
        const auto radius = number(flux, 1, c);
        MSChart2->setColumnLabel(2 * c - 1,
                                 (radius ? ui::CStr(*radius) : std::string()) + " " + text(flux, 2, c));
    }
    MSChart2->setAxisAutomatic(ui::ChartAxis::X);
    MSChart2->setAxisAutomatic(ui::ChartAxis::Y);
    // When flux is the current table, the time axis is logarithmic whatever logaritm1 says.
    // Through cmd2 this always applies; logaritm1 only matters after the Temperatures table was
    // chosen.
    if (!GrilleTemperatures) MSChart2->setAxisLogarithmic(ui::ChartAxis::X, true);
}

void Results::Drawcol() {
    QTableWidget* t = currentTable();
    MSChart->setVisible(true);
    MSChart->setAxisFormat(ui::ChartAxis::X, "0.000E-#0");
    MSChart->setAxisFormat(ui::ChartAxis::Y, "0.000E-#0");
    const int rows = t->rowCount();
    const int c = t->currentColumn();
    MSChart->setGridSize(std::max(rows - 3, 0), 2);
    Points points(static_cast<std::size_t>(std::max(rows - 3, 0)));
    // The current column is read over table rows 2..rows - 3 against column 0. The grid's last two
    // rows repeat the last point read.
    for (int r = 1; r <= rows - 4; ++r) {
        const auto time = number(t, r + 1, 0);
        const auto value = number(t, r + 1, c);
        if (time && value) points[static_cast<std::size_t>(r - 1)] = std::make_pair(*time, *value);
    }
    fillCurve(MSChart, 0, points);
    MSChart->setAxisAutomatic(ui::ChartAxis::X);
    MSChart->setAxisAutomatic(ui::ChartAxis::Y);
    MSChart->setAxisLogarithmic(ui::ChartAxis::Y, false);
    // Only the temperature table sets a title; a flux curve keeps whatever title the chart had.
    if (GrilleTemperatures) MSChart->setTitle("Temperature (K) versus time (s)");
}

void Results::DrawProfilT() {
    QTableWidget* t = currentTable();
    MSChart->setAxisFormat(ui::ChartAxis::X, "0.000E-#0");
    MSChart->setAxisFormat(ui::ChartAxis::Y, "0.000E-#0");
    const int columns = t->columnCount();
    const int r = t->currentRow();
    MSChart->setGridSize(std::max(columns - 1, 0), 2);
    Points points(static_cast<std::size_t>(std::max(columns - 1, 0)));
    // The current row is read across columns, with each column's x taken from its row 1 radius.
    // Column c lands in chart row c - 1.
    for (int c = 1; c < columns; ++c) {
        const auto radius = number(t, 1, c);
        const auto value = number(t, r, c);
        if (radius && value) points[static_cast<std::size_t>(c - 1)] = std::make_pair(*radius, *value);
    }
    fillCurve(MSChart, 0, points);
    MSChart->setAxisAutomatic(ui::ChartAxis::X);
    MSChart->setAxisAutomatic(ui::ChartAxis::Y);
    MSChart->setTitle("Temperature (K) versus radius (m)");
}

// ---- Handlers ---------------------------------------------------------------------------------

void Results::Calculs_Click() {
    GrilleTemperatures = true;
    TraceChampT();
    SSTab1->setCurrentIndex(1);
}

void Results::cmd2_Click() {
    GrilleTemperatures = false;
    DrawRayon();
}

void Results::logaritm1_Click() {
    DrawRayon();
}

void Results::Flux_Click() {
    GrilleTemperatures = false;
    Drawcol();
}

void Results::Temperatures_Click() {
    GrilleTemperatures = true;
    // A cell below the diagonal draws that row across radii; any other cell draws its column over
    // time. For example, row 5 column 2 gives a profile, while row 1 column 3 gives column 3
    // against time.
    if (Temperatures->currentRow() > Temperatures->currentColumn())
        DrawProfilT();
    else
        Drawcol();
}

void Results::Copierdanspressepapier_Click() {
    // Copies only the Main tab's chart, not the charts of the other tabs.
    MSChart->copyToClipboard();
}

void Results::Command2_Click() {
    // The same end as "* END *" of the results window: its unload saves the session first.
    unload();
    // The results window is unloaded only when the navigator reports it loaded. The separators are
    // restored after both unloads and before the program ends.
    if (shell::gui::windowNavigator().resultsLoaded()) shell::gui::windowNavigator().unloadResults();
    RestaureSeparateurs();
    ui::EndProgram();
}
