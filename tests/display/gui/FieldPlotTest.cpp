#include "display/gui/FieldPlot.h"

#include "display/ColourMap.h"
#include "display/RunDrawing.h"
#include "jet/JetInputs.h"
#include "records/RunControl.h"
#include "support/Pictures.h"
#include "support/PlotRig.h"
#include "support/ScriptedServices.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace {

using display::ContourSets;
using display::EtatTrace;
using display::FieldValues;

constexpr long kWhite = 0xFFFFFF;
constexpr long kBlack = 0;
constexpr long kRed = 255, kGreen = 65280, kBlue = 16711680;
constexpr long kViolet = 127 + 255L * 65536;

long packed(const QImage& image, QPoint p) {
    const QRgb c = image.pixel(p);
    return qRed(c) + 256L * qGreen(c) + 65536L * qBlue(c);
}

// Counts the calls the redraw makes into the particle runs.
struct RecordingRunDrawing : display::RunDrawing {
    int replays = 0, placements = 0, drawings = 0;
    void RejoueTrajectoire() override { ++replays; }
    void PlaceInjecteur() override { ++placements; }
    void DessineInjecteur() override { ++drawings; }
};

class FieldPlotTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        testsupport::ScriptedServices quiet;
        jet_ = std::make_unique<plotrig::DefaultPlasmaJet>();
    }
    static void TearDownTestSuite() { jet_.reset(); }

    void SetUp() override {
        saved_ = {display::EtatTrace, display::FieldValues, display::ContourSets, display::Palette,
                  particles::ControleTir};
        plotrig::loadDisplay(cube());
        plotrig::rampPalette(100);
        particles::ControleTir = {};
        plot.resize(1000, 700);
        display::placeLegend(surfaces, sources());
        previous_ = display::installRunDrawing(&runs);
    }
    void TearDown() override {
        display::installRunDrawing(previous_);
        std::tie(display::EtatTrace, display::FieldValues, display::ContourSets, display::Palette,
                 particles::ControleTir) = saved_;
    }

    static const jet::ChampResultats& cube() { return jet_->cube(); }
    display::FieldPlotSources sources() const { return {cube(), jet_->nozzle, true}; }
    void redraw() { display::Tracemollier(surfaces, sources()); }

    QPoint pixel(double x, double y) const {
        return {static_cast<int>(std::floor(plot.userToPixelX(x) + 0.5)),
                static_cast<int>(std::floor(plot.userToPixelY(y) + 0.5))};
    }
    // Whether a pixel of that colour lies within `reach` pixels of (x, y).
    bool colourNear(long colour, double x, double y, int reach = 2) {
        const QPoint c = pixel(x, y);
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (packed(plot.image(), c + QPoint(dx, dy)) == colour) return true;
        return false;
    }
    bool anywhere(long colour) {
        const QImage& image = plot.image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (packed(image, QPoint(x, y)) == colour) return true;
        return false;
    }
    // The palette entry of a ramp colour; nothing for another colour.
    static std::optional<int> rampEntry(long colour) {
        for (int k = 1; k <= display::Palette.NbCouleurs; ++k)
            if (display::paletteColour(k) == colour) return k;
        return std::nullopt;
    }
    // The abscissa where the axis value of function q first reaches `level` downstream.
    static double axisCrossing(int q, double level) {
        const auto& r = cube();
        const int axis = r.NbPointsProfil() / 2 + 1;
        for (int i = 1; i < r.NbStations(); ++i) {
            const double v0 = r.CubeResultats(q, i, axis), v1 = r.CubeResultats(q, i + 1, axis);
            if ((v0 - level) * (v1 - level) <= 0 && v0 != v1)
                return r.CubeResultats(jet::kFunctionX, i, axis) +
                       (level - v0) / (v1 - v0) *
                           (r.CubeResultats(jet::kFunctionX, i + 1, axis) -
                            r.CubeResultats(jet::kFunctionX, i, axis));
        }
        return NAN;
    }

    inline static std::unique_ptr<plotrig::DefaultPlasmaJet> jet_;
    ui::Canvas plot;
    ui::Canvas Picture1{&plot};
    QLabel Label1{&plot};
    display::FieldPlotSurfaces surfaces{plot, Picture1, &Label1};
    RecordingRunDrawing runs;
    display::RunDrawing* previous_ = nullptr;
    // The shared records as the test found them.
    std::tuple<display::EtatTraceRecord, display::FieldValuesRecord, display::ContourSetsRecord,
               display::PaletteRecord, particles::ControleTirRecord>
        saved_;
};

TEST_F(FieldPlotTest, ColourMapOfTheDefaultJet) {
    Label1.setText("T = 300 K");
    EtatTrace.ProfilFige = true;
    redraw();
    EXPECT_EQ(EtatTrace.TitreTrace, "Color map of  TEMPERATURE (K)");
    EXPECT_TRUE(Label1.text().isEmpty());
    EXPECT_FALSE(EtatTrace.ProfilFige);
    EXPECT_FALSE(EtatTrace.RecalculerEchelles);
    const QImage& image = plot.image();

    // Along the axis, from the exit to the spray distance, the colour follows the temperature
    // down the palette and never climbs back.
    const auto& r = cube();
    const int axis = r.NbPointsProfil() / 2 + 1;
    // From past the nozzle and the axis' graduation mark.
    const QPoint first = pixel(0.003, 0);
    const QPoint last = pixel(r.CubeResultats(jet::kFunctionX, r.NbStations(), axis), 0);
    std::vector<int> along;
    for (int x = first.x() + 1; x < last.x(); ++x) {
        const auto k = rampEntry(packed(image, QPoint(x, first.y() - 1)));
        ASSERT_TRUE(k) << "column " << x;
        along.push_back(*k);
    }
    for (std::size_t n = 1; n < along.size(); ++n)
        ASSERT_LE(along[n], along[n - 1]) << "column " << first.x() + 1 + static_cast<int>(n);
    EXPECT_GE(along.front(), 95);
    EXPECT_LE(along.back(), 30);

    // Across the jet halfway, the colour falls from the axis outwards on both sides.
    for (const int side : {-1, 1}) {
        std::optional<int> previous;
        for (int y = first.y() - side;; y -= side) {
            const auto k = rampEntry(packed(image, QPoint(pixel(0.05, 0).x(), y)));
            if (!k) break;
            if (previous) {
                ASSERT_LE(*k, *previous) << "row " << y;
            }
            previous = k;
        }
        ASSERT_TRUE(previous);
        EXPECT_LE(*previous, 5) << "the field's edge lies in the surroundings' colours";
    }

    // Beyond the field the plot stays white; the frame and the nozzle lie over the map.
    const double outer = r.CubeResultats(jet::kFunctionY, r.NbStations(), r.NbPointsProfil());
    EXPECT_EQ(packed(image, pixel(0.05, (outer + EtatTrace.YMaxFenetre) / 2)), kWhite);
    EXPECT_EQ(packed(image, pixel(EtatTrace.XMinFenetre, EtatTrace.YMinFenetre)), kBlack);
    const double exitRadius = jet_->nozzle.HEX0;
    for (const double side : {-1.0, 1.0}) {
        EXPECT_TRUE(colourNear(kViolet, jet_->nozzle.XENDExterne / 2, side * exitRadius))
            << "the exit's wall";
        EXPECT_TRUE(colourNear(kViolet, -plot.ScaleWidth() / 200, side * jet_->nozzle.RayonInjecteur))
            << "the injector-radius mark";
    }

    // The legend: 20 strips, colour 5 k of the 100, each with its value beside it.
    const QImage& legend = Picture1.image();
    for (int k = 1; k <= 20; ++k) {
        const QPoint strip(static_cast<int>(Picture1.userToPixelX(2)),
                           static_cast<int>(Picture1.userToPixelY((k - 0.5) / 2)));
        EXPECT_EQ(packed(legend, strip), display::paletteColour(5 * k)) << "strip " << k;
        int dark = 0;
        for (int y = static_cast<int>(Picture1.userToPixelY(k / 2.0));
             y < static_cast<int>(Picture1.userToPixelY((k - 1) / 2.0)); ++y)
            for (int x = static_cast<int>(Picture1.userToPixelX(4.2)); x < legend.width(); ++x)
                dark += qGray(legend.pixel(x, y)) < 100;
        EXPECT_GT(dark, 10) << "label of strip " << k;
    }
}

TEST_F(FieldPlotTest, TextsAtAFunctionNumberComeFromTheCatalogue) {
    redraw();
    const QImage plain = plot.image().copy(), plainLegend = Picture1.image().copy();
    const std::string title = EtatTrace.TitreTrace;

    // Ten contour sets: the entries of function 10 now hold the tenth set's texts.
    for (int k = 1; k <= jet::kFunctionTemperature; ++k)
        plotrig::newContourSet(jet::kFunctionAxialVelocity, cube());
    ContourSets.FormatIso[jet::kFunctionTemperature] = "0.00E+0";
    ASSERT_EQ(ContourSets.NomIso[jet::kFunctionTemperature], "ISO-AXIAL VELOCITY");
    redraw();
    EXPECT_EQ(EtatTrace.TitreTrace, title);
    EXPECT_EQ(plot.image(), plain);
    EXPECT_EQ(Picture1.image(), plainLegend);
}

TEST_F(FieldPlotTest, AConstantFunctionPaintsEveryCellInTheFirstColour) {
    int constant = 0;
    for (int q = 3; q <= FieldValues.NbFonctions && !constant; ++q)
        if (FieldValues.MinFonction[q] == FieldValues.MaxFonction[q]) constant = q;
    ASSERT_NE(constant, 0);
    EtatTrace.FonctionCouleur = static_cast<std::int16_t>(constant);
    redraw();
    // Inside the field, halfway out on both sides, at three stations.
    const auto& r = cube();
    for (const int i : {r.NbStations() / 4, r.NbStations() / 2, 3 * r.NbStations() / 4})
        for (const double side : {-0.5, 0.5}) {
            const double x = r.CubeResultats(jet::kFunctionX, i, 1),
                         y = side * r.CubeResultats(jet::kFunctionY, i, r.NbPointsProfil());
            EXPECT_EQ(packed(plot.image(), pixel(x, y)), display::paletteColour(1)) << x << ", " << y;
        }
}

TEST_F(FieldPlotTest, ContourLinesStandAtTheirLevels) {
    EtatTrace.FonctionCouleur = 0;
    plotrig::newContourSet(jet::kFunctionTemperature, cube());
    redraw();
    EXPECT_EQ(EtatTrace.TitreTrace, "Contour Lines  ");
    const QImage& image = plot.image();

    // On the axis, the red lines of the temperature stand where the axis reaches each level; past
    // the farthest of them the axis is clear.
    const auto& r = cube();
    double farthest = 0;
    int crossed = 0;
    for (int k = 0; k <= 10; ++k) {
        const double level = ContourSets.NiveauDebut[1] + k * ContourSets.NiveauPas[1];
        const double x = axisCrossing(jet::kFunctionTemperature, level);
        if (std::isnan(x) || x < 0.002) continue; // the exit's lines lie under the nozzle
        ++crossed;
        farthest = std::max(farthest, x);
        EXPECT_TRUE(colourNear(kRed, x, 0, 3)) << "level " << level << " at x = " << x;
    }
    EXPECT_GE(crossed, 5);
    const int row = pixel(0, 0).y();
    for (int x = pixel(farthest, 0).x() + 4; x < pixel(EtatTrace.XMaxFenetre, 0).x(); ++x)
        EXPECT_NE(packed(image, QPoint(x, row)), kRed) << "column " << x;

    // Across the jet halfway, they stand where the section's temperature passes each level.
    const int i = r.NbStations() / 2, N = r.NbPointsProfil() / 2;
    int across = 0;
    for (int k = 0; k <= 10; ++k) {
        const double level = ContourSets.NiveauDebut[1] + k * ContourSets.NiveauPas[1];
        for (int j = N + 1; j < r.NbPointsProfil(); ++j) {
            const double v0 = r.CubeResultats(jet::kFunctionTemperature, i, j),
                         v1 = r.CubeResultats(jet::kFunctionTemperature, i, j + 1);
            if (!(std::min(v0, v1) < level && level < std::max(v0, v1))) continue;
            const double y =
                r.CubeResultats(jet::kFunctionY, i, j) +
                (level - v0) / (v1 - v0) *
                    (r.CubeResultats(jet::kFunctionY, i, j + 1) - r.CubeResultats(jet::kFunctionY, i, j));
            ++across;
            EXPECT_TRUE(colourNear(kRed, r.CubeResultats(jet::kFunctionX, i, j), y, 3))
                << "level " << level << " above";
            EXPECT_TRUE(colourNear(kRed, r.CubeResultats(jet::kFunctionX, i, j), -y, 3))
                << "level " << level << " below";
        }
    }
    EXPECT_GE(across, 3);

    // The set's name stands in the upper left corner, in its colour.
    bool named = false;
    const QPoint corner = pixel(EtatTrace.XMinFenetre + EtatTrace.LargeurFenetre / 30,
                                EtatTrace.YMaxFenetre - EtatTrace.HauteurFenetre / 20);
    for (int y = corner.y(); y < corner.y() + 12; ++y)
        for (int x = corner.x(); x < corner.x() + 80; ++x)
            named = named || packed(image, QPoint(x, y)) == kRed;
    EXPECT_TRUE(named);
    EXPECT_TRUE(colourNear(kViolet, jet_->nozzle.XENDExterne / 2, jet_->nozzle.HEX0)) << "the nozzle on top";
}

TEST_F(FieldPlotTest, SetsAreDrawnUpToTheFirstRefusedOne) {
    EtatTrace.FonctionCouleur = 0;
    plotrig::newContourSet(jet::kFunctionTemperature, cube());
    plotrig::newContourSet(jet::kFunctionAxialVelocity, cube());
    plotrig::newContourSet(jet::kFunctionEnthalpy, cube());
    redraw();
    EXPECT_TRUE(anywhere(kRed));
    EXPECT_TRUE(anywhere(kGreen));
    EXPECT_TRUE(anywhere(kBlue));
    EXPECT_EQ(runs.placements, 4) << "the nozzle and injector after each set and at the end";
    EXPECT_EQ(runs.drawings, 4);

    ContourSets.IsoValide[2] = false;
    redraw();
    EXPECT_TRUE(anywhere(kRed));
    EXPECT_FALSE(anywhere(kGreen));
    EXPECT_FALSE(anywhere(kBlue));

    // A geometric set whose ratio of 1 never passes its end is drawn with the editor's limit of
    // levels, all on the same line, and the redraw ends.
    ContourSets.LoiNiveaux[1] = display::kGeometricLevels;
    ContourSets.NiveauDebut[1] = 5000;
    ContourSets.NiveauPas[1] = 1;
    redraw();
    EXPECT_TRUE(colourNear(kRed, axisCrossing(jet::kFunctionTemperature, 5000), 0, 3));
}

TEST_F(FieldPlotTest, TheStoredTrajectoryIsReplayedOnlyWhenValid) {
    redraw();
    EXPECT_EQ(runs.replays, 0);
    EXPECT_EQ(runs.placements, 1);
    particles::ControleTir.TrajectoireValide = 1;
    redraw();
    EXPECT_EQ(runs.replays, 1);
    EXPECT_EQ(runs.drawings, 2);
}

// The field is drawn with the nozzle it was computed with, whatever nozzle or burner the set-up
// accepted since holds: that is the wall its particles meet.
TEST_F(FieldPlotTest, TheNozzleDrawnIsTheOneTheJetWasComputedWith) {
    const jet::GeometrieTuyereRecord accepted = jet::GeometrieTuyere;
    jet::GeometrieTuyere = jet_->nozzle;
    jet::GeometrieTuyere.HEX0 = 0.008;       // m, a burner's duct
    jet::GeometrieTuyere.XENDExterne = 0.05; // m
    display::Tracemollier(surfaces, display::FieldPlotSources{cube()});
    jet::GeometrieTuyere = accepted;
    for (const double side : {-1.0, 1.0}) {
        EXPECT_TRUE(colourNear(kViolet, jet_->nozzle.XENDExterne / 2, side * jet_->nozzle.HEX0)) << side;
        EXPECT_FALSE(colourNear(kViolet, 0.025, side * 0.008)) << side;
    }
}

TEST_F(FieldPlotTest, AWindowWithoutWidthComesBackAsTheWholeDomain) {
    EtatTrace.XMaxFenetre = EtatTrace.XMinFenetre = 0.03;
    EtatTrace.Isotrope = true;
    redraw();
    EXPECT_FALSE(EtatTrace.Isotrope);
    EXPECT_FALSE(EtatTrace.RecalculerEchelles);
    EXPECT_LE(EtatTrace.XMinFenetre, FieldValues.MinFonction[1]);
    EXPECT_GE(EtatTrace.XMaxFenetre, FieldValues.MaxFonction[1]);
    EXPECT_LE(EtatTrace.YMinFenetre, FieldValues.MinFonction[2]);
    EXPECT_LT(EtatTrace.YMaxFenetre, 0.05) << "the radial range without isotropic widening";
}

TEST_F(FieldPlotTest, TheGridComesAndGoes) {
    redraw();
    const QImage map = plot.image().copy();
    display::ligneCourrant(plot, sources());
    EXPECT_NE(plot.image(), map);
    display::ligneCourrant(plot, sources());
    EXPECT_EQ(plot.image(), map);

    // Over white, the outermost lines show black along the whole field.
    EtatTrace.FonctionCouleur = 0;
    redraw();
    display::ligneCourrant(plot, sources());
    const auto& r = cube();
    for (const int i : {r.NbStations() / 3, 2 * r.NbStations() / 3})
        EXPECT_TRUE(colourNear(kBlack, r.CubeResultats(jet::kFunctionX, i, 1),
                               r.CubeResultats(jet::kFunctionY, i, 1), 1))
            << "station " << i;
    EXPECT_EQ(plot.DrawMode(), ui::vbCopyPen);
}

// The legend covers no cell of the colour map: in the whole view of the plasma jet, in a zoom on
// its core and in a view of its far end.
TEST_F(FieldPlotTest, TheLegendHidesNoPartOfTheField) {
    struct View {
        const char* what;
        double x0, x1, y0, y1; // m; 0 for the whole field
    };
    const View views[] = {{"whole field", 0, 0, 0, 0},
                          {"the core", 0.015, 0.03, -0.004, 0.004},
                          {"the far end", 0.06, 0.1, -0.02, 0.02}};
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        if (v.x1 > v.x0) {
            EtatTrace.XMinFenetre = v.x0, EtatTrace.XMaxFenetre = v.x1;
            EtatTrace.YMinFenetre = v.y0, EtatTrace.YMaxFenetre = v.y1;
            EtatTrace.LargeurFenetre = v.x1 - v.x0, EtatTrace.HauteurFenetre = v.y1 - v.y0;
        }
        redraw();
        display::placeLegend(surfaces, sources());
        const QRect place = Picture1.geometry();
        ASSERT_TRUE(QRect(0, 0, 1000, 700).contains(place));
        int hidden = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                hidden += rampEntry(packed(plot.image(), QPoint(x, y))).has_value();
        EXPECT_EQ(hidden, 0) << "map pixels under the legend at " << place.x() << ", " << place.y();
        EXPECT_GE(place.width(), 60);
        EXPECT_GE(place.height(), 120);
        // Drawn at its place, as the window's redraw after placing it draws it.
        display::Slegende(Picture1, sources());
        Picture1.show();
        plot.grab().save(testsupport::picturePath(QStringLiteral("legend-%1.png").arg(&v - views)));
    }
}

TEST_F(FieldPlotTest, TheLegendFollowsTheMouseAndCopiesItselfIntoThePlot) {
    redraw();
    const QRect placed = Picture1.geometry();
    EXPECT_TRUE(QRect(0, 0, 1000, 700).contains(placed));
    EXPECT_GE(Picture1.width(), 120);

    // Pressed at (10, 5) of its 20 by 10 units, the picture follows a move of 2 units right and 1
    // down: a tenth of its width and of its height.
    display::pressLegend(surfaces, 10, 5);
    display::dragLegend(surfaces, 0, 12, 4);
    EXPECT_EQ(Picture1.geometry(), placed) << "no button held, no move";
    display::dragLegend(surfaces, 2, 12, 4);
    EXPECT_NEAR(Picture1.x(), placed.x() + 0.1 * placed.width(), 1);
    EXPECT_NEAR(Picture1.y(), placed.y() + 0.1 * placed.height(), 1);
    // The press point is under the mouse again: the same event moves it no further.
    const QRect moved = Picture1.geometry();
    display::dragLegend(surfaces, 2, 10, 5);
    EXPECT_EQ(Picture1.geometry(), moved);

    const QImage before = plot.image().copy();
    EXPECT_FALSE(display::releaseLegend(surfaces, 1, sources()));
    EXPECT_EQ(plot.image(), before);

    EXPECT_TRUE(display::releaseLegend(surfaces, 2, sources()));
    const QImage& image = plot.image();
    for (const int k : {1, 10, 20}) {
        const QPoint strip(moved.left() + moved.width() * 2 / 20,
                           moved.bottom() - moved.height() * (2 * k - 1) / 40);
        EXPECT_EQ(packed(image, strip), display::paletteColour(5 * k)) << "strip " << k;
    }
    EXPECT_EQ(packed(image, moved.topLeft()), kBlack);
    EXPECT_EQ(packed(image, QPoint(moved.right() - 2, moved.top() + 2)), kWhite);
    EXPECT_NEAR(Picture1.x(), moved.x() + 0.1 * moved.width(), 1);
    EXPECT_NEAR(Picture1.y(), moved.y() - 0.1 * moved.height(), 1);
}

} // namespace
