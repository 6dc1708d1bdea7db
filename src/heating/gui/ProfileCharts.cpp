/*
 * Draws the refined-heating window's radial temperature profiles on its chart and drives the
 * window's menu items, button and timer from ProfileViews. Each handler asks views_ for a
 * ProfileDraw, then show() draws it and copies the views' caption, read-out and timer state onto
 * the widgets. setSource has to come before the handlers, since drawing reads set_, floor_ and
 * ceiling_, and button() and tick() hand set_ to the views.
 */
#include "heating/gui/ProfileCharts.h"

#include "ui/Text.h"
#include "ui/gui/Chart.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace heating {

namespace {

constexpr const char* kScientific = "0.0##E+00";

// A range the chart refuses, such as an empty one, leaves the axis automatic instead of fixed.
void fixAxis(ui::Chart* chart, ui::ChartAxis axis, double minimum, double maximum) {
    if (!chart->setAxisRange(axis, minimum, maximum)) chart->setAxisAutomatic(axis);
}

// The grid has one row per node and two columns. Each radius is scaled from r/R0 to metres by the
// set's initial radius: with initialRadius 2e-5 and Radius 0.5 the cell reads 1e-5.
void drawOneProfile(ui::Chart* chart, const ProfileSet& set, const ProfileDraw& draw, double floorTemperature,
                    double ceilingTemperature) {
    chart->setTitle("Temperature distribution");
    chart->setAxisTitle(ui::ChartAxis::X, "Radius (m)");
    chart->setAxisTitle(ui::ChartAxis::Y, "Temperature (K)");
    if (draw.scientificY) chart->setAxisFormat(ui::ChartAxis::Y, kScientific);
    fixAxis(chart, ui::ChartAxis::X, 0.0, set.initialRadius);
    fixAxis(chart, ui::ChartAxis::Y, floorTemperature, ceilingTemperature);
    chart->setLegendVisible(false);
    chart->setGridSize(kNodes, 2);
    // The titles, axes and grid size are already set, so a profile index outside the set leaves
    // them in place with no cell written.
    if (draw.profile < 0 || static_cast<std::size_t>(draw.profile) >= set.profiles.size()) return;
    const RadialProfile& p = set.profiles[static_cast<std::size_t>(draw.profile)];
    // Each cell takes the text of its value, as the data grid is filled everywhere else.
    for (int i = 0; i < kNodes; ++i) {
        const auto node = static_cast<std::size_t>(i);
        chart->setCellText(i, 0, ui::CStr(set.initialRadius * p.Radius[node]));
        chart->setCellText(i, 1, ui::CStr(p.Temperature[node]));
    }
}

// One row per node holds (r/R0, T) pairs for the first shown() profiles, so profile k's curve
// takes columns 2k and 2k + 1. Nodes beyond the surface repeat the surface node, so each curve
// ends on its surface point.
void drawDistribution(ui::Chart* chart, const ProfileSet& set, double floorTemperature,
                      double ceilingTemperature) {
    chart->setAxisTitle(ui::ChartAxis::X, "Adimensionnel radius(R/R0)");
    chart->setAxisTitle(ui::ChartAxis::Y, "Temperature (K)");
    chart->setAxisFormat(ui::ChartAxis::Y, kScientific);
    fixAxis(chart, ui::ChartAxis::X, 0.0, 1.0);
    fixAxis(chart, ui::ChartAxis::Y, floorTemperature, ceilingTemperature);
    chart->setLegendVisible(false);
    chart->setTitle("Transient temperature distribution");
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(kNodes));
    for (std::size_t node = 0; node < rows.size(); ++node) {
        rows[node].reserve(set.profiles.size() * 2);
        for (std::size_t k = 0; k < set.shown(); ++k) {
            const RadialProfile& p = set.profiles[k];
            rows[node].push_back(p.Radius[node]);
            rows[node].push_back(p.Temperature[node]);
        }
    }
    chart->setData(rows);
}

} // namespace

void drawProfileView(ui::Chart* chart, const ProfileSet& set, const ProfileDraw& draw,
                     double floorTemperature, double ceilingTemperature) {
    // Nothing returns before the chart's visibility is touched. showChart only ever shows the
    // chart and never hides it.
    switch (draw.kind) {
    case ProfileDraw::Kind::Nothing:
        return;
    case ProfileDraw::Kind::Profile:
        drawOneProfile(chart, set, draw, floorTemperature, ceilingTemperature);
        break;
    case ProfileDraw::Kind::Distribution:
        drawDistribution(chart, set, floorTemperature, ceilingTemperature);
        break;
    }
    if (draw.showChart) chart->setVisible(true);
}

ProfileViewControls::ProfileViewControls(ui::Chart* chart, QPushButton* button, QLabel* readOut,
                                         QTimer* timer, QObject* parent)
    : QObject(parent), chart_(chart), button_(button), readOut_(readOut), timer_(timer) {
    // No drawing happens until a handler or tick runs.
    connect(timer_, &QTimer::timeout, this, &ProfileViewControls::tick);
}

void ProfileViewControls::setSource(ProfileSet set, double floorTemperature, double ceilingTemperature) {
    // Only stores the flight and axis bounds; the chart changes at the next show().
    set_ = std::move(set);
    floor_ = floorTemperature;
    ceiling_ = ceilingTemperature;
}

void ProfileViewControls::automatic() {
    show(views_.automatic());
}

void ProfileViewControls::stepByStep() {
    show(views_.stepByStep());
}

void ProfileViewControls::button() {
    // The "End" box of the last step is modal: no tick may run while it is open.
    timer_->stop();
    show(views_.button(set_));
}

void ProfileViewControls::tick() {
    // Each tick stops the timer first; show() starts it again with the views' interval only if
    // they still run it, so every tick is armed one at a time.
    timer_->stop();
    show(views_.tick(set_));
}

void ProfileViewControls::distribution() {
    show(views_.distribution());
}

void ProfileViewControls::show(const ProfileDraw& draw) {
    // The widgets are updated after the draw, from the state the views' call just left.
    drawProfileView(chart_, set_, draw, floor_, ceiling_);
    button_->setText(QString::fromStdString(views_.buttonCaption()));
    button_->setVisible(views_.buttonVisible());
    readOut_->setText(QString::fromStdString(views_.readOut()));
    readOut_->setVisible(views_.readOutVisible());
    if (views_.timerRunning())
        timer_->start(views_.timerInterval());
    else
        timer_->stop();
}

} // namespace heating
