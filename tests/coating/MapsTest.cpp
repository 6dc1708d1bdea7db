#include "coating/Maps.h"

#include "coating/SortedIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using coating::Cartographie;
using coating::ReleveDepotRecord;
using coating::RelireDepotRecord;

// One impact in display units: position x (column 17) and y (column 7) in mm, initial diameter
// (column 1) in µm, splashing ratio (column 21), the mapped value (column 8) and a value to
// filter on (column 2).
struct Impact {
    double x, y, d, ratio = 2, value = 0, filter = 1;
};

// A coating read back, as the reader leaves it: rows in display units, index, column extremes.
struct Deposit {
    RelireDepotRecord etat;
    ReleveDepotRecord releve;
};

Deposit depositOf(const std::vector<Impact>& impacts) {
    Deposit c;
    c.releve.startRun(static_cast<int>(impacts.size()));
    for (const Impact& i : impacts) {
        const int r = ++c.releve.NbDansJet;
        c.releve.DonneesDepot(r, 17) = i.x;
        c.releve.DonneesDepot(r, 7) = i.y;
        c.releve.DonneesDepot(r, 1) = i.d;
        c.releve.DonneesDepot(r, 21) = i.ratio;
        c.releve.DonneesDepot(r, 8) = i.value;
        c.releve.DonneesDepot(r, 2) = i.filter;
        coating::InsereTrie(c.releve);
    }
    for (int j = 1; j <= coating::kCoatingColumns; ++j) {
        const auto k = static_cast<std::size_t>(j);
        c.etat.MiniColonne[k] = c.etat.MaxiColonne[k] = c.releve.DonneesDepot(1, j);
        for (int r = 2; r <= c.releve.NbDansJet; ++r) {
            c.etat.MiniColonne[k] = std::min(c.etat.MiniColonne[k], c.releve.DonneesDepot(r, j));
            c.etat.MaxiColonne[k] = std::max(c.etat.MaxiColonne[k], c.releve.DonneesDepot(r, j));
        }
    }
    c.etat.DepotLu = true;
    return c;
}

double volumeOf(double dMicrons) {
    return M_PI / 6 * std::pow(dMicrons / 1000, 3); // mm³
}

double volumeOfMap(const RelireDepotRecord& e) {
    double v = 0.0;
    for (int i = 1; i <= e.CarteNx; ++i)
        for (int j = 1; j <= e.CarteNy; ++j)
            v += e.Carte(i, j);
    return v * e.CartePasX * e.CartePasY;
}

std::vector<std::pair<int, int>> filledNodes(const RelireDepotRecord& e) {
    std::vector<std::pair<int, int>> nodes;
    for (int i = 0; i <= e.CarteNx; ++i)
        for (int j = 0; j <= e.CarteNy; ++j)
            if (e.NbParMaille(i, j) != 0) nodes.emplace_back(i, j);
    return nodes;
}

// Impacts at the extremes of both positions land on nodes 6 and 97 of the widened 101-node grid;
// a splat too small to cover a node leaves its volume on its impact node.
TEST(TraceMapping, ExtremeImpactsLandOnNodes6And97WithTheirOwnVolume) {
    Deposit c = depositOf({{0, 0, 1, 1}, {22, 22, 2, 1}});
    ASSERT_EQ(coating::TraceMapping(c.etat, c.releve), Cartographie::Built);
    const RelireDepotRecord& e = c.etat;
    EXPECT_EQ(e.CarteNx, 101);
    EXPECT_DOUBLE_EQ(e.CarteXMin, -1.1);
    EXPECT_DOUBLE_EQ(e.CarteYMax, 23.1);
    EXPECT_DOUBLE_EQ(e.CartePasX, 0.242);
    EXPECT_EQ(filledNodes(e), (std::vector<std::pair<int, int>>{{6, 6}, {97, 97}}));
    const double cell = e.CartePasX * e.CartePasY;
    EXPECT_NEAR(e.Carte(6, 6) * cell, volumeOf(1), 1e-24);
    EXPECT_NEAR(e.Carte(97, 97) * cell, volumeOf(2), 1e-24);
    EXPECT_EQ(e.CarteMin, e.Carte(6, 6));
    EXPECT_EQ(e.CarteMax, e.Carte(97, 97));
    EXPECT_TRUE(coating::mapDrawable(e));
}

// Overlapping splats of different sizes: each particle's volume is shared by the nodes its splat
// covers, so the map holds the coating's volume however much the splats overlap.
TEST(TraceMapping, TheMapHoldsTheVolumeOfTheSprayedParticles) {
    std::vector<Impact> impacts;
    double volume = 0.0;
    for (int k = 0; k < 40; ++k) {
        const double d = 15 + 1.7 * k;
        impacts.push_back({std::sin(k * 1.3) * 3, std::cos(k * 0.7) * 2, d, 1.5 + (k % 4)});
        volume += volumeOf(d);
    }
    impacts.push_back({0.1, 0.1, 30, 0}); // no splat: adds nothing
    Deposit c = depositOf(impacts);
    ASSERT_EQ(coating::TraceMapping(c.etat, c.releve), Cartographie::Built);
    EXPECT_NEAR(volumeOfMap(c.etat), volume, 0.005 * volume);
    EXPECT_NEAR(volumeOfMap(c.etat), volume, 1e-12 * volume);
    EXPECT_LT(c.etat.CarteMin, c.etat.CarteMax);

    // Impacts almost at one point: splats far wider than the grid still give the same volume.
    for (std::size_t k = 0; k < impacts.size(); ++k) {
        impacts[k].x = 1 + 1e-9 * static_cast<double>(k);
        impacts[k].y = 2 - 1e-9 * static_cast<double>(k % 7);
    }
    Deposit near = depositOf(impacts);
    ASSERT_EQ(coating::TraceMapping(near.etat, near.releve), Cartographie::Built);
    EXPECT_NEAR(volumeOfMap(near.etat), volume, 1e-9 * volume);
}

TEST(TraceMapping, AZeroRangeLeavesTheGridAndEmptiesTheExtremes) {
    Deposit c = depositOf({{1, 0, 30}, {2, 1, 30}});
    ASSERT_EQ(coating::TraceMapping(c.etat, c.releve), Cartographie::Built);
    const double before = c.etat.Carte(50, 50);
    for (const std::vector<Impact>& flat :
         {std::vector<Impact>{{1, 0, 30}}, std::vector<Impact>{{1, 0, 30}, {1, 3, 30}}}) {
        Deposit one = depositOf(flat);
        one.etat.Carte = c.etat.Carte;
        one.etat.CarteMin = 1;
        one.etat.CarteMax = 2;
        EXPECT_EQ(coating::TraceMapping(one.etat, one.releve), Cartographie::NoExtent);
        EXPECT_EQ(one.etat.Carte(50, 50), before);
        EXPECT_EQ(one.etat.CarteMin, 0);
        EXPECT_EQ(one.etat.CarteMax, 0);
        EXPECT_FALSE(coating::mapDrawable(one.etat));
    }
}

// 24 particles in the middle, dropped by a filter on column 2; they count in N, so that the node
// lists have room for the particles at the origin.
std::vector<Impact> withDroppedFillers(std::vector<Impact> impacts) {
    for (int k = 0; k < 24; ++k)
        impacts.push_back({5, 5, 50, 2, 500, 2});
    return impacts;
}

TEST(VraiMore, NodesHoldTheMeanOfTheirParticlesPlainOrMassWeighted) {
    struct Case {
        const char* what;
        bool weighted;
        std::vector<Impact> impacts;
        double expected;
    };
    const Impact far{10, 10, 40, 2, 7};
    const Case cases[] = {
        {"plain", false, {{0, 0, 10, 2, 10}, {0, 0, 20, 2, 20}, {0, 0, 30, 2, 60}, far}, 30},
        {"mass-weighted",
         true,
         {{0, 0, 10, 2, 0}, {0, 0, 20, 2, 90}, {0, 0, 40, 2, 0}, far},
         80 * 9000.0 / 73000},
        {"mass-weighted, two", true, {{0, 0, 10, 2, 0}, {0, 0, 20, 2, 90}, far}, 80},
    };
    for (const Case& k : cases) {
        Deposit c = depositOf(withDroppedFillers(k.impacts));
        c.etat.PonderationMasse = k.weighted;
        c.etat.NbFiltres = 1;
        c.etat.FiltreVariable[1] = 2;
        c.etat.FiltreBas[1] = 0;
        c.etat.FiltreLargeur[1] = 1; // keeps 1, drops 2
        const coating::VraiMoreResult r = coating::VraiMore(c.etat, c.releve);
        ASSERT_EQ(r.map, Cartographie::Built) << k.what;
        EXPECT_EQ(r.taken, 0) << k.what;
        EXPECT_EQ(c.etat.CarteNx, 81);
        EXPECT_NEAR(c.etat.Carte(1, 1), k.expected, 1e-12) << k.what;
        EXPECT_EQ(c.etat.NbParMaille(42, 42), 0) << k.what; // the fillers' node: they were dropped
        // The particle at the upper corner lands on node 82: only (80, 81), (81, 80), (81, 81).
        EXPECT_EQ(c.etat.NbParMaille(80, 81), 1) << k.what;
        EXPECT_EQ(c.etat.NbParMaille(81, 80), 1) << k.what;
        EXPECT_EQ(c.etat.NbParMaille(81, 81), 1) << k.what;
        EXPECT_EQ(c.etat.NbParMaille(79, 81) + c.etat.NbParMaille(80, 80) + c.etat.NbParMaille(81, 79), 0);
        EXPECT_EQ(c.etat.Carte(81, 81), 7) << k.what;
    }
}

// A full node list stops the build at the particle that filled it; the lists give the map.
TEST(VraiMore, AFullNodeListStopsTheBuildAndSaysHowManyWereTaken) {
    struct Case {
        int atOrigin;
        double farDiameter;
        int capacity, taken;
    };
    // 600 rows: lists of 100; the far particle is the smallest, so the 100th at the origin is p 101.
    // 3 rows: round(0.5) is 0, and a list still holds one particle: the first fills it.
    for (const Case k : {Case{599, 5, 100, 101}, Case{2, 50, 1, 1}}) {
        std::vector<Impact> impacts{{10, 10, k.farDiameter, 2, 1}};
        for (int n = 0; n < k.atOrigin; ++n)
            impacts.push_back({0, 0, 10 + 0.01 * n, 2, static_cast<double>(n)});
        Deposit c = depositOf(impacts);
        const coating::VraiMoreResult r = coating::VraiMore(c.etat, c.releve);
        const int N = k.atOrigin + 1;
        EXPECT_EQ(c.etat.NbMaxParMaille, k.capacity) << N;
        EXPECT_EQ(r.taken, k.taken) << N;
        EXPECT_EQ(coating::takenMessage(r.taken, N),
                  "Only " + std::to_string(k.taken) + " particles / " + std::to_string(N) + " taken");
        EXPECT_EQ(c.etat.NbParMaille(1, 1), k.capacity) << N;
        EXPECT_NEAR(c.etat.Carte(1, 1), (k.capacity - 1) / 2.0, 1e-9) << N; // values 0 .. capacity − 1
    }
}

TEST(MapFilters, WindowsAreClosedAtBothEndsAndNotTurnsThemInsideOut) {
    Deposit c = depositOf({{0, 0, 10, 2, 5, 3}});
    struct Filter {
        std::uint8_t variable;
        double low, width;
        bool inverse;
    };
    struct Case {
        const char* what;
        std::vector<Filter> filters;
        bool passes;
    };
    const Case cases[] = {
        {"no filter", {}, true},
        {"on the lower bound", {{8, 5, 2, false}}, true},
        {"on the upper bound", {{8, 3, 2, false}}, true},
        {"just below", {{8, 5.000001, 2, false}}, false},
        {"just above", {{8, 2, 2.999999, false}}, false},
        {"not: on a bound", {{8, 5, 2, true}}, false},
        {"not: outside", {{8, 6, 2, true}}, true},
        {"two, both kept", {{8, 4, 2, false}, {2, 3, 0, false}}, true},
        {"two, second drops", {{8, 4, 2, false}, {2, 3.5, 1, false}}, false},
        {"not over the whole range", {{8, 5, 0, true}}, false},
    };
    for (const Case& k : cases) {
        c.etat.NbFiltres = static_cast<std::uint8_t>(k.filters.size());
        for (std::size_t f = 0; f < k.filters.size(); ++f) {
            c.etat.FiltreVariable[f + 1] = k.filters[f].variable;
            c.etat.FiltreBas[f + 1] = k.filters[f].low;
            c.etat.FiltreLargeur[f + 1] = k.filters[f].width;
            c.etat.FiltreInverse[f + 1] = k.filters[f].inverse;
        }
        EXPECT_EQ(coating::passesFilters(1, c.etat, c.releve), k.passes) << k.what;
    }
}

// Values as large, or as close together, as a coating file may hold: each map is built with every
// figure finite (splats without end cover every node alike), or is refused as beyond what the map
// window draws, with the extremes left at 0.
TEST(Maps, LargeFiniteValuesGiveFiniteMapsOrAreRefused) {
    constexpr double big = 1e308;
    constexpr double max = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        std::vector<Impact> impacts;
        Cartographie height, mean; // TraceMapping, VraiMore (plain and mass-weighted)
        bool shown = false;        // the height map has more than one height
    };
    const Case cases[] = {
        {"positions a Double apart",
         {{-big, 0, 30}, {big, 1, 30}, {0, 2, 30}},
         Cartographie::OutOfReach,
         Cartographie::OutOfReach},
        {"positions beyond single precision",
         {{0, 0, 30}, {1e39, 1e39, 30}},
         Cartographie::OutOfReach,
         Cartographie::OutOfReach},
        {"positions closer than single precision",
         {{0, 0, 30}, {1e-46, 1e-46, 30}},
         Cartographie::OutOfReach,
         Cartographie::OutOfReach},
        {"huge diameters",
         {{0, 0, 1e300, 1e-300}, {1, 1, 2e300, 1e-300}, {0.5, 0.2, 1e300, 1e-300}},
         Cartographie::Built,
         Cartographie::Built,
         true},
        {"huge splashing ratios and values",
         {{0, 0, 30, big, -big}, {1, 1, 40, big, big}, {0.5, 0.2, 50, 1e200, big}},
         Cartographie::Built,
         Cartographie::Built},
        {"tiny diameters",
         {{0, 0, 1e-300, 1e300}, {1, 1, 2e-300, 1e300}, {0.5, 0.2, 1e-300, 1e300}},
         Cartographie::Built,
         Cartographie::Built,
         true},
        // Two of them share the origin's node, where their mass shares, rounded, sum past 1.
        {"values at the largest Double",
         {{0, 0, 10, 2, max},
          {0, 0, 18, 2, max},
          {1, 1, 50, 2, -max},
          {1, 1, 51, 2, -max},
          {1, 1, 52, 2, -max},
          {1, 1, 53, 2, -max},
          {1, 1, 54, 2, -max},
          {1, 1, 55, 2, -max},
          {1, 1, 56, 2, -max}},
         Cartographie::Built,
         Cartographie::Built,
         true},
    };
    const auto finite = [](const RelireDepotRecord& e) {
        for (double v : {e.CarteMin, e.CarteMax, e.CarteXMin, e.CarteXMax, e.CarteYMin, e.CarteYMax,
                         e.CarteEtendueX, e.CarteEtendueY, e.CartePasX, e.CartePasY})
            if (!std::isfinite(v)) return false;
        for (int i = 0; i <= e.Carte.nx(); ++i)
            for (int j = 0; j <= e.Carte.ny(); ++j)
                if (!std::isfinite(e.Carte(i, j))) return false;
        return true;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Deposit c = depositOf(k.impacts);
        EXPECT_EQ(coating::TraceMapping(c.etat, c.releve), k.height);
        EXPECT_TRUE(finite(c.etat));
        if (k.height == Cartographie::Built) {
            EXPECT_EQ(coating::mapDrawable(c.etat), k.shown);
        } else {
            EXPECT_EQ(c.etat.CarteMin, 0);
            EXPECT_EQ(c.etat.CarteMax, 0);
        }
        for (const bool weighted : {false, true}) {
            c.etat.PonderationMasse = weighted;
            EXPECT_EQ(coating::VraiMore(c.etat, c.releve).map, k.mean) << weighted;
            EXPECT_TRUE(finite(c.etat)) << weighted;
        }
    }
}

// The deposited height says why it has no map to show.
TEST(TraceMapping, SaysWhyItHasNoMapToShow) {
    struct Case {
        const char* what;
        std::vector<Impact> impacts;
        std::vector<double> molten; // column 14 of each row, %
        const char* why;
    };
    const Case cases[] = {
        {"one particle", {{0, 0, 30}}, {100}, "The coating holds a single recorded particle"},
        {"one place", {{0, 0, 30}, {0, 1, 30}}, {100, 100}, "at one horizontal position"},
        {"none molten",
         {{0, 0, 30, 0}, {1, 1, 30, 0}, {2, 3, 30, 0}},
         {0, 0, 0},
         "None of the 3 recorded particles is molten at impact"},
        {"molten without splat",
         {{0, 0, 30, 0}, {1, 1, 30, 0}},
         {0, 40},
         "None of the 2 recorded particles spreads into a splat (1 are molten"},
        {"splats apart",
         {{0, 0, 1, 1}, {22, 22, 1, 1}},
         {100, 100},
         "The splats of the 2 particles that spread (of the 2 recorded particles) do not overlap"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Deposit c = depositOf(k.impacts);
        for (std::size_t r = 0; r < k.molten.size(); ++r)
            c.releve.DonneesDepot(static_cast<int>(r) + 1, 14) = k.molten[r];
        coating::TraceMapping(c.etat, c.releve);
        EXPECT_FALSE(coating::mapDrawable(c.etat));
        const std::string why = coating::whyNoHeightMap(c.etat, c.releve);
        EXPECT_NE(why.find(k.why), std::string::npos) << why;
    }
}

} // namespace
