/*
 * Tests the nozzle-geometry dialog against the globals jet::GeometrieTuyere and
 * jet::FrontieresSegments. The expected result of each arrow handler comes from setup::stepNozzle
 * applied to a copy of the starting record. The tests therefore check that the dialog's handlers,
 * record and box texts agree with that function, rather than restating its arithmetic. SetUp swaps
 * the dialog's static nozzleChanged hook for a redraw counter, and TearDown puts the saved hook
 * back. Other tests check which arrows and labels each torch kind selects, that the boxes are
 * read-only, and where key presses go after a box is clicked.
 */
#include "setup/gui/Geotuyere.h"

#include "records/Injector.h"
#include "setup/DialogSettings.h"
#include "ui/gui/SpinButton.h"

#include "DialogRig.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using setup::NozzleField;
using setup::Spin;
using F = NozzleField;

// Every number of the dialog with its box, in the order of NozzleField.
struct Box {
    NozzleField field;
    const char* box;
};
// The order is NozzleField's, not the box numbers'. The injector radius sits in Text13 between
// Text6 and Text7, the last abscissa is in Text15, and no field uses Text14.
constexpr Box kBoxes[] = {
    {F::HIN0, "Text1"},
    {F::DecalageXInterne, "Text2"},
    {F::XENDInterne, "Text3"},
    {F::AInterne, "Text4"},
    {F::BInterne, "Text5"},
    {F::CInterne, "Text6"},
    {F::RayonInjecteur, "Text13"},
    {F::HEX0, "Text7"},
    {F::DecalageXExterne, "Text8"},
    {F::XENDExterne, "Text9"},
    {F::AExterne, "Text10"},
    {F::BExterne, "Text11"},
    {F::CExterne, "Text12"},
    {F::XLAST, "Text15"},
};

class GeotuyereDialog : public DialogRig<Geotuyere> {
  protected:
    void SetUp() override {
        // The hook is saved before it is replaced, so TearDown, and the test that needs the real
        // path to the torch window, can restore it.
        toTorchWindow = Geotuyere::nozzleChanged;
        // The lambda captures this, so each handler call that asks for a redraw adds one to the
        // fixture's counter.
        Geotuyere::nozzleChanged = [this] { ++redraws; };
        // A non-plasma torch by default, which shows every arrow except 7 and 13.
        jet::ReglagesTorche.TorchePlasma = jet::kFalse;
        jet::GeometrieTuyere = flameLike();
        jet::FrontieresSegments = {};
    }
    void TearDown() override {
        // The hook is restored before the base TearDown, so no later test keeps a lambda that
        // points at a destroyed fixture.
        Geotuyere::nozzleChanged = toTorchWindow;
        DialogRig<Geotuyere>::TearDown();
    }

    // A burner profile with a distinct value in every field.
    static jet::GeometrieTuyereRecord flameLike() {
        // The negative B, C and outer offset values check that the sign survives the box pattern.
        jet::GeometrieTuyereRecord g;
        g.HIN0 = 0.001;
        g.DecalageXInterne = 0.002;
        g.XENDInterne = 0.005;
        g.AInterne = 0.5;
        g.BInterne = -0.5;
        g.CInterne = 0.25;
        g.RayonInjecteur = 0.002;
        g.HEX0 = 0.004;
        g.DecalageXExterne = -0.001;
        g.XENDExterne = 0.05;
        g.AExterne = 0.01;
        g.BExterne = 2.0;
        g.CExterne = -3.0;
        g.XLAST = 0.04;
        return g;
    }

    static QString boxText(const char* name) {
        return Geotuyere::instance()->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }

    // Every box shows its record field in the dialog's pattern.
    static void expectBoxesShowTheRecord() {
        // This uses the dialog's own StrFormat, so it checks that each box matches its own field.
        // The literal pattern is checked separately in the first test.
        for (const Box& b : kBoxes)
            EXPECT_EQ(boxText(b.box), Geotuyere::StrFormat(setup::nozzleValue(b.field, jet::GeometrieTuyere)))
                << b.box;
    }

    int redraws = 0;
    std::function<void()> toTorchWindow; // the dialog's own way to the torch window
};

} // namespace

TEST_F(GeotuyereDialog, BoxesShowTheRecordInScientificPattern) {
    Geotuyere* dialog = Geotuyere::instance();
    EXPECT_EQ(dialog->windowTitle(), "Functions such as :  Y =Y+X*(A+X*(B+X*C))");
    // 0.001 shows as "1.00E-03": two decimals and a signed two-digit exponent. A minus sign leads
    // only negative values, as Text5 and Text8 show.
    EXPECT_EQ(dialog->Text1->text(), "1.00E-03");
    EXPECT_EQ(dialog->Text5->text(), "-5.00E-01");
    EXPECT_EQ(dialog->Text8->text(), "-1.00E-03");
    EXPECT_EQ(dialog->Text11->text(), "2.00E+00");
    EXPECT_EQ(dialog->Text15->text(), "4.00E-02");
    expectBoxesShowTheRecord();
    // Every box is disabled, so values change only through the arrows.
    for (const Box& b : kBoxes)
        EXPECT_FALSE(dialog->findChild<QLineEdit*>(b.box)->isEnabled()) << b.box;
    // Opening the dialog alone fires no redraw.
    EXPECT_EQ(redraws, 0);
}

TEST_F(GeotuyereDialog, EachOpeningShowsTheCurrentRecord) {
    // OK closes the dialog. boxText then calls instance(), which reopens it on the fields changed
    // after closing.
    Geotuyere::instance()->Command1_Click();
    jet::GeometrieTuyere.XLAST = 0.0123;
    jet::GeometrieTuyere.HEX0 = 0.0035;
    EXPECT_EQ(boxText("Text15"), "1.23E-02");
    EXPECT_EQ(boxText("Text7"), "3.50E-03");
}

TEST_F(GeotuyereDialog, TorchKindChoosesTheArrowsAndTheLabels) {
    struct Case {
        jet::Flag torchePlasma;
        std::vector<int> arrows; // spin buttons shown
        const char* label16;
        const char* label9;
    };
    // A non-plasma torch shows twelve arrows. A plasma torch shows only arrow 9, the outer end
    // abscissa, and renames both labels.
    const Case cases[] = {
        {jet::kFalse,
         {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 15},
         "INJECTOR RADIUS   (B)  :",
         "EXTERNAL PROFILE :"},
        {jet::kTrue, {9}, " PLASMA RADIUS  (B) :", "SHIELDING GAS"},
    };
    for (const Case& c : cases) {
        jet::ReglagesTorche.TorchePlasma = c.torchePlasma;
        Geotuyere* dialog = Geotuyere::instance();
        // Number 14 is left out of the list, matching kBoxes, which has no Text14.
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15}) {
            const auto* arrows = dialog->findChild<ui::SpinEvents*>(QStringLiteral("SpinButton%1").arg(n));
            // ASSERT ends the test at the first missing arrow instead of dereferencing null below.
            ASSERT_NE(arrows, nullptr) << n;
            const bool shown = std::find(c.arrows.begin(), c.arrows.end(), n) != c.arrows.end();
            EXPECT_EQ(!arrows->isHidden(), shown) << c.torchePlasma << " SpinButton" << n;
        }
        // The exit and injector radii follow the inner radius only.
        EXPECT_FALSE(dialog->SpinButton7->isEnabled());
        EXPECT_FALSE(dialog->SpinButton13->isEnabled());
        EXPECT_EQ(dialog->Label16->text(), c.label16);
        EXPECT_EQ(dialog->Label9->text(), c.label9);
        // Unloading lets the next case reopen the dialog under the other torch kind.
        Geotuyere::unload();
    }
}

TEST_F(GeotuyereDialog, EachHandlerStepsItsFieldShowsItAndRedrawsAsTheStepSays) {
    struct Case {
        void (Geotuyere::*handler)();
        NozzleField field;
        Spin direction;
    };
    const Case cases[] = {
        {&Geotuyere::SpinButton1_SpinUp, F::HIN0, Spin::Up},
        {&Geotuyere::SpinButton1_SpinDown, F::HIN0, Spin::Down},
        {&Geotuyere::SpinButton2_SpinUp, F::DecalageXInterne, Spin::Up},
        {&Geotuyere::SpinButton2_SpinDown, F::DecalageXInterne, Spin::Down},
        {&Geotuyere::SpinButton3_SpinUp, F::XENDInterne, Spin::Up},
        {&Geotuyere::SpinButton3_SpinDown, F::XENDInterne, Spin::Down},
        {&Geotuyere::SpinButton4_SpinUp, F::AInterne, Spin::Up},
        {&Geotuyere::SpinButton4_SpinDown, F::AInterne, Spin::Down},
        {&Geotuyere::SpinButton5_SpinUp, F::BInterne, Spin::Up},
        {&Geotuyere::SpinButton5_SpinDown, F::BInterne, Spin::Down},
        {&Geotuyere::SpinButton6_SpinUp, F::CInterne, Spin::Up},
        {&Geotuyere::SpinButton6_SpinDown, F::CInterne, Spin::Down},
        {&Geotuyere::SpinButton7_SpinUp, F::HEX0, Spin::Up},
        {&Geotuyere::SpinButton7_SpinDown, F::HEX0, Spin::Down},
        {&Geotuyere::SpinButton8_SpinUp, F::DecalageXExterne, Spin::Up},
        {&Geotuyere::SpinButton8_SpinDown, F::DecalageXExterne, Spin::Down},
        {&Geotuyere::SpinButton9_SpinUp, F::XENDExterne, Spin::Up},
        {&Geotuyere::SpinButton9_SpinDown, F::XENDExterne, Spin::Down},
        {&Geotuyere::SpinButton10_SpinUp, F::AExterne, Spin::Up},
        {&Geotuyere::SpinButton10_SpinDown, F::AExterne, Spin::Down},
        {&Geotuyere::SpinButton11_SpinUp, F::BExterne, Spin::Up},
        {&Geotuyere::SpinButton11_SpinDown, F::BExterne, Spin::Down},
        {&Geotuyere::SpinButton12_SpinUp, F::CExterne, Spin::Up},
        {&Geotuyere::SpinButton12_SpinDown, F::CExterne, Spin::Down},
        {&Geotuyere::SpinButton13_SpinUp, F::RayonInjecteur, Spin::Up},
        {&Geotuyere::SpinButton13_SpinDown, F::RayonInjecteur, Spin::Down},
        {&Geotuyere::SpinButton15_SpinUp, F::XLAST, Spin::Up},
        {&Geotuyere::SpinButton15_SpinDown, F::XLAST, Spin::Down},
    };
    // A down click on the inner radius that stops the chain: the injector is within 1 % of it.
    jet::GeometrieTuyereRecord chainStops = flameLike();
    chainStops.RayonInjecteur = 0.000995;

    // Every case runs from both starts. The inner radius's down arrow is thus checked both when
    // the chain moves the other radii and when it stops.
    for (const jet::GeometrieTuyereRecord& start : {flameLike(), chainStops}) {
        for (const Case& c : cases) {
            // The two traces add the field number and the direction to any failure in the case.
            SCOPED_TRACE(static_cast<int>(c.field));
            SCOPED_TRACE(c.direction == Spin::Up ? "up" : "down");
            // The handlers write the globals, so each case resets both before opening the dialog.
            jet::GeometrieTuyere = start;
            jet::FrontieresSegments = {};
            jet::GeometrieTuyereRecord expected = start;
            jet::FrontieresSegmentsRecord expectedSegments;
            // stepNozzle writes its result into expected and expectedSegments. Through
            // step.redraw, it also says whether the torch window should be redrawn.
            const setup::NozzleStep step =
                setup::stepNozzle(c.field, c.direction, expected, expectedSegments);
            Geotuyere* dialog = Geotuyere::instance();
            // The counter is reset after opening, so only the handler's own redraws are counted.
            redraws = 0;

            (dialog->*c.handler)();

            for (const Box& b : kBoxes)
                EXPECT_EQ(setup::nozzleValue(b.field, jet::GeometrieTuyere),
                          setup::nozzleValue(b.field, expected))
                    << b.box;
            EXPECT_EQ(jet::FrontieresSegments.AbscisseSegmentI, expectedSegments.AbscisseSegmentI);
            EXPECT_EQ(jet::FrontieresSegments.AbscisseSegmentE, expectedSegments.AbscisseSegmentE);
            // A redraw must be asked for exactly once when step.redraw is set, and never
            // otherwise.
            EXPECT_EQ(redraws, step.redraw ? 1 : 0);
            // The boxes must show the record after the click, not the one the dialog opened on.
            expectBoxesShowTheRecord();
            // Unloading makes the next case reopen the dialog on its own start.
            Geotuyere::unload();
        }
    }
}

TEST_F(GeotuyereDialog, EndAbscissasKeepTheirSegmentAndRedraw) {
    Geotuyere* dialog = Geotuyere::instance();
    // Starting from flameLike, the inner end goes up from 0.005 to 0.006 and the outer end down
    // from 0.05 to 0.0495. Each new end abscissa is also written to slot 2 of its segment array,
    // and each click redraws once.
    dialog->SpinButton3_SpinUp();
    dialog->SpinButton9_SpinDown();
    EXPECT_DOUBLE_EQ(jet::GeometrieTuyere.XENDInterne, 0.006);
    EXPECT_DOUBLE_EQ(jet::GeometrieTuyere.XENDExterne, 0.0495);
    EXPECT_EQ(jet::FrontieresSegments.AbscisseSegmentI[2], jet::GeometrieTuyere.XENDInterne);
    EXPECT_EQ(jet::FrontieresSegments.AbscisseSegmentE[2], jet::GeometrieTuyere.XENDExterne);
    EXPECT_EQ(dialog->Text3->text(), "6.00E-03");
    EXPECT_EQ(dialog->Text9->text(), "4.95E-02");
    EXPECT_EQ(redraws, 2);
}

TEST_F(GeotuyereDialog, ArrowsRunTheirHandlers) {
    // A plasma torch, so arrow 9 is shown. The clicks go through that arrow's "up" and "down" tool
    // buttons.
    jet::ReglagesTorche.TorchePlasma = jet::kTrue;
    Geotuyere* dialog = shown();
    QTest::mouseClick(dialog->SpinButton9->findChild<QToolButton*>("up"), Qt::LeftButton);
    // 0.05 goes up to 0.051, then down to 0.05049.
    EXPECT_DOUBLE_EQ(jet::GeometrieTuyere.XENDExterne, 0.051);
    QTest::mouseClick(dialog->SpinButton9->findChild<QToolButton*>("down"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(jet::GeometrieTuyere.XENDExterne, 0.05049);
    EXPECT_EQ(redraws, 2);
    // The chained radii's arrows are disabled.
    QTest::mouseClick(dialog->SpinButton7->findChild<QToolButton*>("up"), Qt::LeftButton);
    EXPECT_EQ(jet::GeometrieTuyere.HEX0, 0.004);
    EXPECT_EQ(redraws, 2);
}

TEST_F(GeotuyereDialog, ChangesReachTheTorchWindowAndMoveTheInjectorsDefaultPlace) {
    // Without a hook of the test's, a change reaches the torch window (which loads to draw).
    Geotuyere::nozzleChanged = toTorchWindow;
    // An injector radius this close to the inner radius stops the chain. The inner down click
    // therefore changes HIN0 alone and loads no torch window.
    jet::GeometrieTuyere.RayonInjecteur = 0.000995;
    Geotuyere::instance()->SpinButton1_SpinDown();
    EXPECT_FALSE(Vortiq80::loaded()) << "a click that changes only the inner radius draws nothing";
    // The up click on the last abscissa does redraw, and the redraw loads Vortiq80.
    Geotuyere::instance()->SpinButton15_SpinUp();
    EXPECT_TRUE(Vortiq80::loaded());

    // A longer wall takes the injector's default place with it, 4 mm past its end.
    Geotuyere::instance()->SpinButton9_SpinUp();
    EXPECT_DOUBLE_EQ(particles::GeometrieInjection.XInjecteurParticule,
                     jet::GeometrieTuyere.XENDExterne + 0.004);
}

// A click on a value's box gives its arrows the focus: the keys pressed next step that value, not
// the one whose arrows were clicked before; a box whose arrows are hidden takes the keys from
// them, and they go nowhere.
TEST_F(GeotuyereDialog, AClickOnABoxGivesTheKeysToItsOwnArrows) {
    Geotuyere* dialog = shown();
    // Keys are sent to the window handle, so they reach the focused widget only once the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    const auto press = [dialog](Qt::Key key) { QTest::keyClick(dialog->windowHandle(), key); };
    const jet::GeometrieTuyereRecord& g = jet::GeometrieTuyere;

    // Clicking arrow 9 focuses it and steps XENDExterne. The values read after this click are the
    // baseline.
    QTest::mouseClick(dialog->SpinButton9->findChild<QToolButton*>("up"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), dialog->SpinButton9);
    const double xend = g.XENDExterne, hin0 = g.HIN0;

    QTest::mouseClick(dialog->Text1, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), dialog->SpinButton1);
    // Up reaches SpinButton1, so HIN0 rises while XENDExterne stays the same.
    press(Qt::Key_Up);
    EXPECT_GT(g.HIN0, hin0);
    EXPECT_EQ(g.XENDExterne, xend);

    // The exit radius follows the inner radius: its arrows are hidden.
    const jet::GeometrieTuyereRecord before = g;
    QTest::mouseClick(dialog->Text7, Qt::LeftButton);
    // No widget holds the focus, so Up, Down and End change none of the fields.
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_End})
        press(key);
    EXPECT_EQ(g.HIN0, before.HIN0);
    EXPECT_EQ(g.HEX0, before.HEX0);
    EXPECT_EQ(g.XENDExterne, before.XENDExterne);
}
