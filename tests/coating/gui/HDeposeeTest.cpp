// The map window on a small hand-made map: its caption, the cells in palette colours along the
// right axes, the read-out under the cursor with its profiles and inverting frame lines, the frozen
// read-out, Colors and the ways back to the window that opened it.

#include "MapsRig.h"

#include "powder/gui/EnAttente.h"
#include "support/ModalScript.h"
#include "support/Pictures.h"
#include "support/ScriptedPrinting.h"
#include "ui/gui/Canvas.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace {

using coating::RelireDepot;
using mapsrig::kBlue;
using mapsrig::kGreen;
using mapsrig::kRed;
using mapsrig::kWhite;

class MapWindow : public mapsrig::MapsRig {
  protected:
    H_Deposee* openWindow(bool height = false) {
        smallMap(height);
        BuilDing::instance()->Show();
        opener.setEnabled(false);
        opener.hide();
        FormeAppelHauteurs = &opener;
        H_Deposee* w = H_Deposee::instance();
        w->Show();
        return w;
    }
    static bool rowVisible(H_Deposee* w, int k) { return w->plot->overlayLine(w->Line[k]).visible; }
    // A black pixel within one pixel of (x, y): a 1-pixel line drawn through that point.
    static bool tracedAt(H_Deposee* w, double x, double y) {
        const QImage& image = w->plot->image();
        const int px = static_cast<int>(w->plot->userToPixelX(x)),
                  py = static_cast<int>(w->plot->userToPixelY(y));
        for (int i = px - 1; i <= px + 1; ++i)
            for (int j = py - 1; j <= py + 1; ++j)
                if (mapsrig::packed(image.pixelColor(i, j)) == 0) return true;
        return false;
    }

    QWidget opener;
};

TEST_F(MapWindow, LoadHidesTheNoticeDrawsTheMapAndNamesTheMappedQuantity) {
    const struct {
        bool height;
        const char* caption;
    } cases[] = {
        {false, "MAPPING:  Temperature (K)         Move mouse cursor and click to FIX"},
        {true, "MAPPING:  Deposited Height µ         Move mouse cursor and click to FIX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        H_Deposee* w = openWindow(c.height);
        EXPECT_FALSE(BuilDing::instance()->isVisible());
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_TRUE(w->Label1->text().isEmpty());
        EXPECT_TRUE(w->Label3->text().isEmpty());
        EXPECT_FALSE(w->LectureFigee);
        for (int k = 1; k <= 8; ++k) {
            const ui::OverlayLine l = w->plot->overlayLine(w->Line[k]);
            EXPECT_FALSE(l.visible);
            EXPECT_EQ(l.drawMode, ui::vbNotXorPen);
            EXPECT_EQ(l.style, k == 1 || k == 5 ? ui::vbSolid : ui::vbDot) << k;
        }
        // The drawing cells divide the extents by the node counts, and the read-out uses them.
        EXPECT_DOUBLE_EQ(RelireDepot.CartePasX, 1.0);
        EXPECT_DOUBLE_EQ(RelireDepot.CartePasY, 2.0);
        H_Deposee::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The lowest node takes the first palette entry, the highest the last, one in between the middle
// one; the first map index runs along the horizontal axis; nodes without data keep the background.
TEST_F(MapWindow, CellsTakeTheirPaletteEntryBetweenTheMapsExtremes) {
    H_Deposee* w = openWindow();
    RelireDepot.Carte(2, 7) = 100.5; // (100.5 - 1) × 2 / 199 = 1: entry 2
    w->TraceHauteurs();
    // Node (a, b) is drawn centred on (a, 2b) in map units.
    EXPECT_EQ(colourAt(w, 1, 2), kRed);
    EXPECT_EQ(colourAt(w, 5, 10), kBlue);
    EXPECT_EQ(colourAt(w, 2, 14), kGreen);
    EXPECT_EQ(colourAt(w, 11, 4), kWhite);
    EXPECT_EQ(colourAt(w, 3, 22), kWhite);
}

TEST_F(MapWindow, TheWindowsFrameFollowsTheAspectRule) {
    const struct {
        bool anisotropic;
        double left, width; // of the window's scale
    } cases[] = {
        // Filling the frame: 1.5 extents wide, from a tenth of the extent left of the map.
        {true, -1.1, 16.5},
        // Ratio 1/2 of the two extents: the width divided by it, the map kept at the left.
        {false, -1.1, 33.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anisotropic);
        smallMap();
        RelireDepot.CarteAnisotrope = c.anisotropic;
        H_Deposee* w = H_Deposee::instance();
        EXPECT_NEAR(w->plot->ScaleLeft(), c.left, 1e-5);
        EXPECT_NEAR(w->plot->ScaleWidth(), c.width, 1e-5);
        EXPECT_NEAR(w->plot->ScaleTop(), 30.8, 1e-5);
        EXPECT_NEAR(w->plot->ScaleHeight(), -33.0, 1e-5);
        H_Deposee::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Whatever its range, on one side of 0 or the other, the whole map and its axes lie in the window.
TEST_F(MapWindow, TheMapLiesInsideItsWindowWhereverItsRangeLies) {
    const struct {
        double shiftX; // the map's horizontal range moved by this many units
        bool anisotropic;
    } cases[] = {{0.0, false}, {40.0, false}, {-51.0, false}, {-5.5, false}, {40.0, true}, {-51.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shiftX << (c.anisotropic ? " anisotropic" : ""));
        smallMap();
        auto& d = RelireDepot;
        d.CarteXMin += c.shiftX;
        d.CarteXMax += c.shiftX;
        d.CarteAnisotrope = c.anisotropic;
        H_Deposee* w = H_Deposee::instance();
        const QImage& image = w->plot->image();
        const auto inside = [&](double x, double y) {
            const double px = w->plot->userToPixelX(x), py = w->plot->userToPixelY(y);
            return px >= 0 && px < image.width() && py >= 0 && py < image.height();
        };
        // The vertical axis a twentieth of the extent left of the map, the map's far corner.
        EXPECT_TRUE(inside(d.CarteXMin - 11.0 / 20, d.CarteYMin));
        EXPECT_TRUE(inside(d.CarteXMax, d.CarteYMax));
        // The lowest node is drawn in the first palette entry, the highest in the last.
        EXPECT_EQ(colourAt(w, d.CarteXMin + 1, 2), kRed);
        EXPECT_EQ(colourAt(w, d.CarteXMin + 5, 10), kBlue);
        H_Deposee::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MapWindow, TheReadOutFollowsTheCursorOverTheSearchableCells) {
    const struct {
        const char* name;
        double x, y;
        int colonne, row;
        const char* label1;
        const char* label2;
        const char* label3;
    } cases[] = {
        {"inside", 3.5, 9, 3, 4, "X: Horizontal Position :  3.50 (mm)", "Y: Radial Position :  9.00 (mm)",
         "MAPPING:  Temperature    :=  33 (K)"},
        {"highest node", 5.25, 10.5, 5, 5, "X: Horizontal Position :  5.25 (mm)",
         "Y: Radial Position :  10.50 (mm)", "MAPPING:  Temperature    :=  200 (K)"},
        // Left of the first cell edge, and from the last searchable edge on: no cell.
        {"left of the grid", 0.5, 9, 0, 4, "", "Y: Radial Position :  9.00 (mm)", "MAPPING:  Temperature"},
        {"last column", 10.0, 9, 0, 4, "", "Y: Radial Position :  9.00 (mm)", "MAPPING:  Temperature"},
        {"last row", 3.5, 20.0, 3, 0, "X: Horizontal Position :  3.50 (mm)", "", "MAPPING:  Temperature"},
        {"just below the last row", 3.5, 19.99, 3, 9, "X: Horizontal Position :  3.50 (mm)",
         "Y: Radial Position :  19.99 (mm)", "MAPPING:  Temperature    :=  83 (K)"},
    };
    H_Deposee* w = openWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->Form_MouseMove(0, 0, c.x, c.y);
        EXPECT_EQ(w->ColonneCurseur, c.colonne);
        EXPECT_EQ(w->LigneCurseur, c.row);
        EXPECT_EQ(w->Label1->text(), QString::fromUtf8(c.label1));
        EXPECT_EQ(w->Label2->text(), QString::fromUtf8(c.label2));
        EXPECT_EQ(w->Label3->text(), QString::fromUtf8(c.label3));
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(rowVisible(w, k), c.row != 0) << k;
        for (int k = 5; k <= 8; ++k)
            EXPECT_EQ(rowVisible(w, k), c.colonne != 0) << k;
    }
}

// Column 3 holds data in rows 1 to 10: its profile runs from the middle of cell 1 to that of cell
// 10, drawn right of the map; row 5 likewise above it.
TEST_F(MapWindow, TheProfilesAreFramedByTheirLines) {
    H_Deposee* w = openWindow();
    w->Form_MouseMove(0, 0, 3.5, 10);
    const auto row = [w](int k) { return w->plot->overlayLine(w->Line[k]); };
    const auto equal = [](const ui::OverlayLine& l, double x1, double y1, double x2, double y2) {
        EXPECT_NEAR(l.x1, x1, 1e-5);
        EXPECT_NEAR(l.y1, y1, 1e-5);
        EXPECT_NEAR(l.x2, x2, 1e-5);
        EXPECT_NEAR(l.y2, y2, 1e-5);
    };
    equal(row(5), 3.5, 1, 3.5, 19);
    equal(row(6), 11, 1, 11, 19);
    equal(row(7), 3.5, 1, 11, 1);
    equal(row(8), 3.5, 19, 11, 19);
    equal(row(1), 0.5, 10, 9.5, 10);
    equal(row(2), 0.5, 22, 9.5, 22);
    equal(row(3), 0.5, 10, 0.5, 22);
    equal(row(4), 9.5, 10, 9.5, 22);

    // The segment of column 3's profile from node 5 (43) to node 6 spans the cursor's height: the
    // marker from the map's edge reaches (43 - 1) / 199 × 0.3 × 11 right of the map.
    const double p = 11 + 42.0 / 199 * 11 * 0.3;
    EXPECT_TRUE(tracedAt(w, (11 + p) / 2, 10));
    EXPECT_FALSE(tracedAt(w, (11 + p) / 2, 12));
    // The bands are whitened before each profile: the last half-cells of the map too.
    EXPECT_EQ(colourAt(w, 11.2, 5), kWhite);
}

TEST_F(MapWindow, TheDepositedHeightReadsNormalisedToTheHighestNode) {
    H_Deposee* w = openWindow(true);
    w->Form_MouseMove(0, 0, 5.5, 11);
    EXPECT_EQ(w->Label3->text(), "MAPPING:  Normalised Deposited Height    :=  1.00");
    w->Form_MouseMove(0, 0, 2.5, 2.5);
    EXPECT_EQ(w->Label3->text(), "MAPPING:  Normalised Deposited Height    :=  0.01");
}

TEST_F(MapWindow, AClickFreezesTheReadOutAndTheNextFreesIt) {
    H_Deposee* w = openWindow();
    w->Form_MouseMove(0, 0, 3.5, 9);
    QTest::mouseClick(w->plot, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w->LectureFigee);
    w->Form_MouseMove(0, 0, 6.5, 3);
    EXPECT_EQ(w->Label3->text(), "MAPPING:  Temperature    :=  33 (K)");
    EXPECT_TRUE(rowVisible(w, 1));
    w->Form_MouseDown(2, 0, 0, 0);
    EXPECT_FALSE(w->LectureFigee);
    w->Form_MouseMove(0, 0, 6.5, 3);
    EXPECT_EQ(w->Label3->text(), "MAPPING:  Temperature    :=  6 (K)");
}

TEST_F(MapWindow, ReturnAndTheTitleBarCloseGiveTheOpenerBack) {
    for (bool byTheCross : {false, true}) {
        SCOPED_TRACE(byTheCross);
        H_Deposee* w = openWindow(true);
        if (byTheCross)
            w->close();
        else
            w->Fin->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(H_Deposee::loaded());
        EXPECT_TRUE(opener.isVisible());
        EXPECT_TRUE(opener.isEnabled());
        EXPECT_FALSE(RelireDepot.CarteHauteur);
    }
}

// Colors waits in the palette dialog, then redraws the map with the palette it left and asks the
// results window for a redraw.
TEST_F(MapWindow, ColorsRedrawsWithTheNewPalette) {
    H_Deposee* w = openWindow();
    testsupport::ModalScript script;
    script.when(
        "palette dialog", [] { return testsupport::ModalScript::shown<ChoixCouleurs>(true); },
        [] {
            auto& p = display::Palette;
            p.PaletteR[1] = 0;
            p.PaletteV[1] = 0;
            p.PaletteB[1] = 0;
            ChoixCouleurs::instance()->hide();
        });
    display::Palette.NbCouleurs = 3;
    w->Colors->trigger();
    script.waitFinished();
    EXPECT_TRUE(display::EtatTrace.RedessinAttendu);
    EXPECT_EQ(colourAt(w, 1, 2), 0);
}

TEST_F(MapWindow, PrintPrintsTheWindow) {
    H_Deposee* w = openWindow();
    testsupport::ScriptedPrinting printing;
    printing.dialogAnswers.push_back(true);
    w->Imprime->trigger();
    EXPECT_EQ(FormeCourante, w);
    ASSERT_EQ(printing.printed.size(), 1u);
    EXPECT_EQ(printing.printed[0], w);
}

TEST_F(MapWindow, RendersToPng) {
    ChoixCouleurs::instance()->Command1_Click();
    H_Deposee* w = openWindow();
    auto& d = RelireDepot;
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b)
            d.Carte(a, b) = 100 - (a - 5.5) * (a - 5.5) - (b - 5.5) * (b - 5.5);
    d.CarteMin = 100 - 2 * 4.5 * 4.5;
    d.CarteMax = 100 - 2 * 0.25;
    w->TraceHauteurs();
    w->Form_MouseMove(0, 0, 4.5, 9);
    EXPECT_TRUE(w->grab().save(testsupport::picturePath(QStringLiteral("coat-h_deposee.png"))));
}

} // namespace
