/*
 * Tests the table of history charts and the data and messages built from it. historyCharts() lists
 * twelve charts, six plotted against time followed by the same six against axial position.
 * historyChartData takes a chart, the history rows and the index of the last recorded row, and
 * returns point rows and curve labels. historyChartMessage decides from a PhaseChangeState whether
 * a front or evaporation chart has anything to draw, or returns the text to show instead. The last
 * test flies a SphereRig through real heating, ends the flight with FinChaleur and checks the
 * messages given by the record passed to singleFlightEnded.
 */
#include "heating/HistoryCharts.h"
#include "SphereRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace heating;

namespace {

// Linear search by item name. For an unknown name it records a failure and returns the first
// chart, so the caller still gets a valid reference and the test goes on.
const HistoryChart& chartNamed(const std::string& item) {
    for (const HistoryChart& c : historyCharts())
        if (item == c.item) return c;
    ADD_FAILURE() << item;
    return historyCharts()[0];
}

// Three rows whose every value tells its row and column apart.
std::vector<HistoryRow> history() {
    std::vector<HistoryRow> rows(3);
    // Each value differs by row and by column, so a swapped column or a shifted row changes the
    // result.
    for (int i = 0; i < 3; ++i) {
        HistoryRow& r = rows[static_cast<std::size_t>(i)];
        r.HistTemps = 1e-5 * i;
        r.HistX = 0.01 + 0.002 * i;
        r.HistTPlasma = 9000.0 + i;
        r.HistTSurface = 300.0 + 100 * i;
        r.HistTCentre = 300.0 + 50 * i;
        r.HistFrontFusion = 1e-6 * i;
        r.HistFrontEvap = 2.5e-5 - 1e-7 * i;
        r.HistFrontSolid = 2e-6 * i;
        r.HistDmDt = 1e-9 * i;
    }
    return rows;
}

} // namespace

TEST(HistoryCharts, EachItemPlotsItsColumnAgainstItsAbscissa) {
    struct Case {
        const char* item;
        // Member pointers let one table name both columns of a chart, and the check reads them as
        // rows[i].*c.x.
        double HistoryRow::*x;
        double HistoryRow::*y;
    };
    const Case cases[] = {
        {"Tplasmat", &HistoryRow::HistTemps, &HistoryRow::HistTPlasma},
        {"Ffrontt", &HistoryRow::HistTemps, &HistoryRow::HistFrontFusion},
        {"EvFrontt", &HistoryRow::HistTemps, &HistoryRow::HistFrontEvap},
        {"evapmasst", &HistoryRow::HistTemps, &HistoryRow::HistDmDt},
        {"SdFrontt", &HistoryRow::HistTemps, &HistoryRow::HistFrontSolid},
        {"Tplasmax", &HistoryRow::HistX, &HistoryRow::HistTPlasma},
        {"Ffrontx", &HistoryRow::HistX, &HistoryRow::HistFrontFusion},
        {"EvFrontx", &HistoryRow::HistX, &HistoryRow::HistFrontEvap},
        {"evapmassx", &HistoryRow::HistX, &HistoryRow::HistDmDt},
        {"Sdfrontx", &HistoryRow::HistX, &HistoryRow::HistFrontSolid},
    };
    const std::vector<HistoryRow> rows = history();
    for (const Case& c : cases) {
        const HistoryChartData data = historyChartData(chartNamed(c.item), rows, 2);
        ASSERT_EQ(data.rows.size(), 3u) << c.item;
        // A chart with one curve still has one label, and that label is empty.
        EXPECT_EQ(data.curveLabels, (std::vector<std::string>{""})) << c.item;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(data.rows[i], (std::vector<double>{rows[i].*c.x, rows[i].*c.y}))
                << c.item << " row " << i;
    }
}

TEST(HistoryCharts, TemperatureChartsCarrySurfaceAndCentreWithTheirLegend) {
    const std::vector<HistoryRow> rows = history();
    for (const char* item : {"Tcentert", "Tcenterx"}) {
        const HistoryChart& chart = chartNamed(item);
        EXPECT_TRUE(historyChartHasLegend(chart.quantity));
        const HistoryChartData data = historyChartData(chart, rows, 2);
        EXPECT_EQ(data.curveLabels, (std::vector<std::string>{"Surface", "Center"}));
        ASSERT_EQ(data.rows.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const double x = std::string(item) == "Tcentert" ? rows[i].HistTemps : rows[i].HistX;
            // A two-curve chart repeats the abscissa before each ordinate: x, surface, x, centre.
            EXPECT_EQ(data.rows[i], (std::vector<double>{x, rows[i].HistTSurface, x, rows[i].HistTCentre}));
        }
    }
    // Only the two temperature charts have a legend.
    for (const HistoryChart& chart : historyCharts()) {
        const std::string item = chart.item;
        EXPECT_EQ(historyChartHasLegend(chart.quantity), item == "Tcentert" || item == "Tcenterx") << item;
    }
}

TEST(HistoryCharts, ThePlotStopsAtTheLastRecordedRow) {
    // The shortest history, rows 0 and 1, gives two points; rows beyond NbHist are not plotted.
    const HistoryChartData data = historyChartData(chartNamed("Tplasmat"), history(), 1);
    ASSERT_EQ(data.rows.size(), 2u);
    // The second point's ordinate is row 1's plasma temperature, 9000 + 1.
    EXPECT_EQ(data.rows[1][1], 9001.0);
}

TEST(HistoryCharts, MenusHoldTheirItemsInOrderWithTheirTitles) {
    const char* items[] = {"Tplasmat", "Tcentert", "Ffrontt", "EvFrontt", "evapmasst", "SdFrontt",
                           "Tplasmax", "Tcenterx", "Ffrontx", "EvFrontx", "evapmassx", "Sdfrontx"};
    for (std::size_t i = 0; i < historyCharts().size(); ++i) {
        const HistoryChart& c = historyCharts()[i];
        EXPECT_STREQ(c.item, items[i]);
        // A position chart, at index i of 6 or more, must have the same caption as the time chart
        // at index i % 6.
        EXPECT_STREQ(c.caption, historyCharts()[i % 6].caption);
        EXPECT_EQ(c.abscissa, i < 6 ? HistoryAbscissa::Time : HistoryAbscissa::AxialPosition);
    }
    EXPECT_STREQ(chartNamed("Tcentert").xTitle, "Time(s)");
    EXPECT_STREQ(chartNamed("evapmassx").xTitle, "Axial position (m)");
    EXPECT_STREQ(chartNamed("EvFrontx").yTitle, " Radius (m)");
    EXPECT_STREQ(chartNamed("evapmasst").yTitle, "dm/dt (kg/s)");
    EXPECT_STREQ(chartNamed("Tplasmax").title, "Plasma temperature");
}

TEST(HistoryCharts, PhaseChangesThatDidNotHappenGiveTheirMessage) {
    const double r0 = 12.5e-6;
    struct Case {
        HistoryQuantity quantity;
        bool molten, solidified; // what the flight did, whatever its state at the end
        double radius;
        const char* message;
    };
    // The melting front needs only everMolten. The solidification front needs everSolidified, and
    // molten alone is not enough. Evaporation is judged by the radius alone, so a relative change
    // of 1e-15 counts even with no phase change. The temperature charts never give a message.
    const Case cases[] = {
        {HistoryQuantity::MeltingFront, false, false, r0, " Particle is not molten "},
        {HistoryQuantity::MeltingFront, true, false, r0, ""},
        // Molten and solid again: the history holds both fronts.
        {HistoryQuantity::MeltingFront, true, true, r0, ""},
        {HistoryQuantity::SolidificationFront, false, false, r0, " Particle is not solidified "},
        {HistoryQuantity::SolidificationFront, true, false, r0, " Particle is not solidified "},
        {HistoryQuantity::SolidificationFront, true, true, r0, ""},
        {HistoryQuantity::EvaporationFront, true, true, r0, " Particle is not evaporated "},
        {HistoryQuantity::EvaporatedMass, true, true, r0, " Particle is not evaporated "},
        // Any change of radius counts as evaporated.
        {HistoryQuantity::EvaporationFront, false, false, r0 * (1 - 1e-15), ""},
        {HistoryQuantity::EvaporatedMass, false, false, r0 * (1 - 1e-15), ""},
        {HistoryQuantity::Temperature, false, false, r0, ""},
        {HistoryQuantity::PlasmaTemperature, false, false, r0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(historyChartMessage(c.quantity, {c.molten, c.solidified, c.radius, r0}), c.message)
            << static_cast<int>(c.quantity) << " molten " << c.molten << " solidified " << c.solidified;
}

// Each front is charted when the flight made it, whatever the state the flight ends in, and only
// then: the record of the last of a case's flights, flown in turn by one refined heating as the
// program's is, against its two front charts.
TEST(HistoryCharts, AFlightsRecordChartsTheFrontsThatFlightMade) {
    using sphererig::SphereRig;
    // Heats in a 10000 K gas with h = 4e4 for at most 100000 steps, until CoeurFondu() reports the
    // core molten.
    const auto moltenThrough = [](SphereRig& rig) {
        rig.init();
        for (int k = 0; k < 100000 && !rig.sphere.CoeurFondu(); ++k)
            rig.step(10000.0, 4e4);
        ASSERT_TRUE(rig.sphere.CoeurFondu());
    };
    // Cools at 1000 K until the liquid share falls to 0.9 or below, by which point the particle
    // must be in state 4, a shell over liquid.
    const auto shellGrowing = [&](SphereRig& rig) {
        moltenThrough(rig);
        for (int k = 0; k < 30000 && rig.sphere.liquidShare() > 0.9; ++k)
            rig.step(1000.0, 4e4);
        ASSERT_EQ(rig.sphere.EtatPhase, 4);
    };
    struct Case {
        const char* flights;
        std::function<void(SphereRig&)> fly;
        const char* meltingFront; // its chart's message, "" when drawn
        const char* solidificationFront;
    };
    const Case cases[] = {
        {"molten through and never frozen", moltenThrough, "", " Particle is not solidified "},
        {"a shell growing at impact", shellGrowing, "", ""},
        {"a cold flight after a molten one",
         [&](SphereRig& rig) {
             // Ends the first flight, starts a new one and heats at 1500 K for 100 steps. The
             // particle stays in state 0, so the second flight's record must say neither front
             // happened, although the earlier flight melted it.
             shellGrowing(rig);
             double tg = 1000.0;
             rig.sphere.FinChaleur(rig.p, tg);
             rig.init();
             for (int k = 0; k < 100; ++k)
                 rig.step(1500.0, 4e4);
             ASSERT_EQ(rig.sphere.EtatPhase, 0);
         },
         " Particle is not molten ", " Particle is not solidified "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flights);
        SphereRig rig;
        c.fly(rig);
        RefinedFlightRecord record;
        // The hook is set only after flying, so it captures just the record of the closing
        // FinChaleur call, copied into record.
        rig.sphere.singleFlightEnded = [&record](const RefinedFlightRecord& r) { record = r; };
        // FinChaleur takes the gas temperature through a non-const variable, so a literal cannot
        // be passed.
        double tg = 1000.0;
        rig.sphere.FinChaleur(rig.p, tg);
        const PhaseChangeState state{record.everMolten, record.everSolidified, record.RayonParticule,
                                     record.RayonInitial};
        EXPECT_EQ(historyChartMessage(HistoryQuantity::MeltingFront, state), c.meltingFront);
        EXPECT_EQ(historyChartMessage(HistoryQuantity::SolidificationFront, state), c.solidificationFront);
    }
}
