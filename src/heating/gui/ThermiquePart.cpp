/*
 * Builds the "Refine particle heating" window and draws on it the record of a finished flight.
 * showFlight copies the record into shownFlight: directly when the window is already loaded, or
 * through arrivingFlight for Form_Load to pick up. redrawFlight then sets the position text, the
 * temperature ceiling and the profile source, and draws the centre-temperature history. Menu
 * entries either pick a chart from heating::historyCharts() or hand the Field views and the button
 * to ProfileViewControls. ProfileViewControls shares MSChart1, Command1, Label1 and Timer1 with
 * the history charts. Label2 lies over the chart and replaces it when a chart's phase change never
 * happened.
 */
#include "heating/gui/ThermiquePart.h"

#include "heating/HeatingExports.h"
#include "shell/gui/BuilDing.h"
#include "shell/gui/Printer2.h"
#include "ui/Text.h"
#include "ui/gui/Chart.h"
#include "ui/gui/Named.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

using heating::HistoryChart;
using heating::HistoryQuantity;

// Blue sits in the third byte and red in the low byte, so 150 * 65536 = 9 830 400; only
// temperature-against-time charts use it.
constexpr long kTitleBlue = 150L * 65536; // RGB(0, 0, 150)

// Where the chart and the controls stand, in pixels.
const QRect kChart(0, 0, 567, 480);
// Text1 lies over the chart's top right corner (x 384 to 585). The button, the time read-out and
// the vertical label stand in a column at x = 600, past the chart's 567 px.
const QRect kText1(384, 8, 201, 41);
const QRect kCommand1(600, 8, 73, 33);
const QRect kLabel1(600, 48, 73, 25);
const QRect kLabelLabo(600, 80, 73, 393);

QFont timesFont(int points, bool bold) {
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The flight that the window's Load draws first.
const heating::RefinedFlightRecord* arrivingFlight = nullptr;

// Finds a chart by its menu item name and returns a reference into the table itself. When no entry
// matches, it falls back to the table's second entry, so the table must hold at least two.
const HistoryChart& chartItem(const char* item) {
    for (const HistoryChart& c : heating::historyCharts())
        if (std::string_view(c.item) == item) return c;
    return heating::historyCharts()[1];
}

} // namespace

ThermiquePart::ThermiquePart() {
    setWindowTitle(QStringLiteral("Refine particle heating"));
    QFont windowFont(QStringLiteral("Times New Roman"));
    windowFont.setPointSizeF(8.25);
    setFont(windowFont);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The area's children take fixed geometries; the layout only stretches the area and later puts
    // the menu bar above it.
    auto* area = new QWidget(this);
    layout->addWidget(area, 1);

    MSChart1 = ui::named(new ui::Chart(area), "MSChart1");
    MSChart1->setGeometry(kChart);

    Label2 = ui::named(new QLabel(area), "Label2");
    Label2->setFont(timesFont(36, true));
    // Over the chart's area, wrapped to it: a message at this size is wider than the chart.
    Label2->setGeometry(kChart);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->hide();

    Text1 = ui::named(new QLineEdit(QStringLiteral("Text1"), area), "Text1");
    Text1->setGeometry(kText1);
    Text1->setFont(timesFont(8, true));

    Command1 = ui::named(new QPushButton(area), "Command1");
    Command1->setGeometry(kCommand1);
    Command1->setFont(timesFont(12, true));
    // Command1 and Label1 start hidden, and every history chart or message hides them again;
    // ProfileViewControls receives them below.
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, &ThermiquePart::Command1_Click);

    Label1 = ui::named(new QLabel(QStringLiteral("Label1"), area), "Label1");
    Label1->setGeometry(kLabel1);
    Label1->setFont(timesFont(12, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->hide();

    LabelLabo = ui::named(new QLabel(QStringLiteral("Labo"), area), "LabelLabo");
    LabelLabo->setGeometry(kLabelLabo);
    QFont labelFont(QStringLiteral("MS Sans Serif"));
    labelFont.setPointSize(12);
    labelFont.setBold(true);
    LabelLabo->setFont(labelFont);
    LabelLabo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Idle until the animation starts it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The profile views draw on the same chart, button, label and timer as the history charts.
    // historyChart_Click therefore restores the chart's geometry and visibility and hides the
    // other two each time.
    profiles_ = new heating::ProfileViewControls(MSChart1, Command1, Label1, Timer1, this);

    buildMenu();
}

void ThermiquePart::buildMenu() {
    const ui::MenuBarBuilder menus(this);
    const auto on = [this](QAction* action, void (ThermiquePart::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    SaveRes = menus.top("SaveRes", "Save");
    SaveProfil = menus.top("SaveProfil", "SaveP");
    ftimeMenu = menus.submenu("ftime", "f(t)", ftime);
    faxialMenu = menus.submenu("faxial", "f(x)", faxial);
    // Each entry goes under f(t) or f(x) according to its abscissa. Its action draws that entry,
    // which it captures by reference into the table.
    for (const HistoryChart& chart : heating::historyCharts()) {
        QMenu* menu = chart.abscissa == heating::HistoryAbscissa::Time ? ftimeMenu : faxialMenu;
        QAction* action = ui::MenuBarBuilder::item(menu, chart.item, chart.caption);
        connect(action, &QAction::triggered, this, [this, &chart] { historyChart_Click(chart); });
    }
    FieldMenu = menus.submenu("Field", "Field Temperature", Field);
    Distribution = ui::MenuBarBuilder::item(FieldMenu, "Distribution", "Transient distribution");
    Stepbystep = ui::MenuBarBuilder::item(FieldMenu, "Stepbystep", "Step by step");
    Automatic = ui::MenuBarBuilder::item(FieldMenu, "Automatic", "Automatic");
    Imprime = menus.top("Imprime", "Print");
    Retour = menus.top("Retour", "Return");
    on(SaveRes, &ThermiquePart::SaveRes_Click);
    on(SaveProfil, &ThermiquePart::SaveProfil_Click);
    on(Distribution, &ThermiquePart::Distribution_Click);
    on(Stepbystep, &ThermiquePart::Stepbystep_Click);
    on(Automatic, &ThermiquePart::Automatic_Click);
    on(Imprime, &ThermiquePart::Imprime_Click);
    on(Retour, &ThermiquePart::Retour_Click);
    // The layout's menu bar sits above the area, so the fixed geometries count from below it.
    static_cast<QVBoxLayout*>(layout())->setMenuBar(menus.bar());
}

// ---- Life cycle -------------------------------------------------------------------------------

void ThermiquePart::showFlight(const heating::RefinedFlightRecord& record) {
    if (loaded()) {
        instance()->shownFlight = record;
        instance()->redrawFlight();
    } else {
        // While instance() creates the window, Form_Load finds the record through this pointer.
        // The pointer is cleared right afterwards, so no later load reads it.
        arrivingFlight = &record;
        instance();
        arrivingFlight = nullptr;
    }
    ThermiquePart* window = instance();
    window->Show(ui::vbModeless);
    window->raise();
}

void ThermiquePart::followFlights(heating::SphereChaleur& heating) {
    // The hook holds the static showFlight, which reaches the window through instance() rather
    // than through a captured object.
    heating.singleFlightEnded = &ThermiquePart::showFlight;
}

void ThermiquePart::Form_Load() {
    // Without an arriving record, shownFlight keeps what it already holds.
    if (arrivingFlight) shownFlight = *arrivingFlight;
    BuilDing::unload();
    resize(700, 547);
    LabelLabo->setStyleSheet(QStringLiteral("color: rgb(0, 0, 150);"));
    // The line breaks between the letters stack them down the tall, narrow label.
    LabelLabo->setText(QStringLiteral("O\r\nr\r\nv\r\ne\r\nl"));
    redrawFlight();
}

// For 1873 K, 18.73 rounds to 19, giving 2000. For 1850 K, 18.5 goes to the even 18, giving 1900.
// For 1950 K, 19.5 goes to 20, giving 2100.
std::int32_t ThermiquePart::temperatureCeiling(double Tebulition) {
    // nearbyint rounds a half to the even neighbour.
    return 100 * static_cast<std::int32_t>(std::nearbyint(Tebulition / 100.0)) + 100;
}

void ThermiquePart::redrawFlight() {
    Text1->setText(QString::fromStdString(ui::CStr(shownFlight.PosY)));
    // A material without a boiling point is not capped by one: the axis reaches its hottest point.
    double ceiling = shownFlight.Tebulition;
    // A boiling point of zero or below falls back on the hottest centre or surface temperature in
    // the history. With an empty history and a boiling point of 0, the axis top is 100.
    if (!(ceiling > 0.0))
        for (const heating::HistoryRow& l : shownFlight.History)
            ceiling = std::max({ceiling, l.HistTCentre, l.HistTSurface});
    TempMaxiAxe = temperatureCeiling(ceiling);
    // The profile views take their source and axis range before the history chart is drawn, so the
    // Field views and SaveProfil follow the new flight too.
    profiles_->setSource(heating::profileSetOf(shownFlight), shownFlight.Tinitiale, TempMaxiAxe);
    Tcentert_Click();
}

// ---- History charts ---------------------------------------------------------------------------

void ThermiquePart::showMessage(const std::string& message) {
    MSChart1->hide();
    Command1->hide();
    Label1->hide();
    Label2->setText(QString::fromStdString(message));
    Label2->show();
}

void ThermiquePart::historyChart_Click(const HistoryChart& chart) {
    // A non-empty message, built from the phase-change flags and the radii, means this quantity
    // has nothing to show. The message then replaces the chart, and the chart's settings are left
    // untouched.
    const std::string message = heating::historyChartMessage(
        chart.quantity, {shownFlight.everMolten, shownFlight.everSolidified, shownFlight.RayonParticule,
                         shownFlight.RayonInitial});
    if (!message.empty()) {
        showMessage(message);
        return;
    }
    Label2->hide();
    // Visibility and geometry are set again here because showMessage hides the chart and the
    // profile views share it.
    MSChart1->setGeometry(kChart);
    MSChart1->show();
    Command1->hide();
    Label1->hide();
    // Only temperature against time sets blue titles; other charts leave the title colours as the
    // chart already has them.
    if (chart.quantity == HistoryQuantity::Temperature && chart.abscissa == heating::HistoryAbscissa::Time) {
        MSChart1->setTitleColor(kTitleBlue);
        MSChart1->setAxisTitleColor(ui::ChartAxis::X, kTitleBlue);
        MSChart1->setAxisTitleColor(ui::ChartAxis::Y, kTitleBlue);
    }
    MSChart1->setAxisTitle(ui::ChartAxis::X, chart.xTitle);
    MSChart1->setAxisTitle(ui::ChartAxis::Y, chart.yTitle);
    MSChart1->setAxisFormat(ui::ChartAxis::Y, "0.0##E+00");
    for (ui::ChartAxis axis : {ui::ChartAxis::X, ui::ChartAxis::Y}) {
        MSChart1->setAxisAutomatic(axis);
        MSChart1->setAxisLabelFont(axis, 10);
        MSChart1->setAxisTitleFont(axis, 12, true);
    }
    MSChart1->setLegendFont(10);
    MSChart1->setTitleFont(14, true);
    MSChart1->setLegendVisible(heating::historyChartHasLegend(chart.quantity));
    MSChart1->setTitle(chart.title);
    const heating::HistoryChartData data =
        heating::historyChartData(chart, shownFlight.History, shownFlight.NbHist);
    MSChart1->setData(data.rows);
    for (std::size_t k = 0; k < data.curveLabels.size(); ++k)
        MSChart1->setColumnLabel(static_cast<int>(2 * k + 1), data.curveLabels[k]);
}

void ThermiquePart::Tcentert_Click() {
    historyChart_Click(chartItem("Tcentert"));
}

// ---- Print and Return -------------------------------------------------------------------------

void ThermiquePart::Imprime_Click() {
    FormeCourante = this;
    Printer2::instance()->Imprime();
}

void ThermiquePart::Retour_Click() {
    unload();
}

// ---- Profile views and exports ----------------------------------------------------------------

void ThermiquePart::Distribution_Click() {
    profiles_->distribution();
    // Label2 is hidden afterwards so that a history chart's message no longer covers the chart the
    // distribution uses.
    Label2->hide();
}

void ThermiquePart::Stepbystep_Click() {
    profiles_->stepByStep();
}

void ThermiquePart::Automatic_Click() {
    profiles_->automatic();
}

void ThermiquePart::Command1_Click() {
    profiles_->button();
}

void ThermiquePart::SaveRes_Click() {
    heating::saveHistoryExport(shownFlight.History);
}

void ThermiquePart::SaveProfil_Click() {
    heating::saveProfileExport(profiles_->source());
}
