/*
 * Tests the colour-map dialog ChoixCouleurs. instance() loads it hidden, and its scheme list, mix
 * list, five key-colour buttons and level box rebuild the global Palette table at once, while only
 * OK, Command1, writes the level count NbCouleurs. The fixture sets that count to 37, so any test
 * can tell whether OK ran. Teardown unloads the dialog, delivers the deferred deletion so the next
 * instance() builds a new one, and restores the palette. `services` scripts the colour dialog's
 * answers and counts event yields.
 */
#include "display/gui/ChoixCouleurs.h"

#include "display/Palette.h"
#include "display/PaletteBuilding.h"
#include "support/ScriptedServices.h"
#include "ui/gui/Canvas.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace display;

// rgbColour packs red + 256 × green + 65536 × blue, as the level-box test spells out, so these
// compare directly with palette entries.
constexpr std::int32_t kBlue = rgbColour(0, 0, 255);
constexpr std::int32_t kGreen = rgbColour(0, 255, 0);
constexpr std::int32_t kRed = rgbColour(255, 0, 0);
constexpr std::int32_t kCyan = rgbColour(0, 255, 255);
constexpr std::int32_t kMagenta = rgbColour(255, 0, 255);
constexpr std::int32_t kYellow = rgbColour(255, 255, 0);

using KeyColours = std::array<std::int32_t, kKeyColours>;
using Shown = std::array<bool, kKeyColours>;

class ColourScaleDialog : public testing::Test {
  protected:
    void SetUp() override { Palette.NbCouleurs = 37; }
    // Unloading only posts the widget's deletion. Sending the DeferredDelete events runs it, so
    // the next test starts from a fresh dialog.
    void TearDown() override {
        ChoixCouleurs::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Palette = saved_;
    }

    // The five key colours, read from the buttons' backgrounds.
    static KeyColours keyColours(const ChoixCouleurs* d) {
        KeyColours c{};
        for (int i = 0; i < kKeyColours; ++i)
            c[i] = d->pic1[i]->BackColor();
        return c;
    }
    static Shown shown(const ChoixCouleurs* d) {
        Shown s{};
        for (int i = 0; i < kKeyColours; ++i)
            s[i] = !d->pic1[i]->isHidden();
        return s;
    }
    // What the settings shown make of the table: the core's own answer.
    static PaletteRecord expectedPalette(const ChoixCouleurs* d) {
        ColourScaleSettings s{d->CmbMix->currentIndex(), keyColours(d), d->TxtLevels->text().toStdString()};
        PaletteRecord p = Palette;
        buildPalette(s, p);
        return p;
    }
    static std::int32_t entry(int level) {
        return rgbColour(Palette.PaletteR[level], Palette.PaletteV[level], Palette.PaletteB[level]);
    }
    // Samples the middle column of the colour strip at the pixel row for a level in the strip's
    // user scale.
    static std::int32_t stripAt(const ChoixCouleurs* d, double level) {
        ui::Canvas* strip = d->Piccolor;
        const QColor c =
            strip->image().pixelColor(strip->width() / 2, static_cast<int>(strip->userToPixelY(level)));
        return rgbColour(c.red(), c.green(), c.blue());
    }
    // setCurrentIndex alone does not emit activated. Emitting it runs the dialog's handler as a
    // user's choice would.
    static void choose(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    testsupport::ScriptedServices services;

  private:
    // Captured when the fixture is constructed, before SetUp changes the level count, so teardown
    // restores the caller's table.
    PaletteRecord saved_ = Palette;
};

// Loading alone builds a 100-level Fiery table, from cyan at entry 1 to (255, 245, 0) at entry
// 100, and draws it on the strip. The count stays 37 until OK.
TEST_F(ColourScaleDialog, OpensOnFieryInvertedAndItsOkSetsTheCountInUse) {
    ChoixCouleurs* d = ChoixCouleurs::instance();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), "Selection of Color Map");
    EXPECT_EQ(d->CmbColorSchemes->currentText(), "Fiery");
    EXPECT_EQ(d->CmbMix->currentText(), "3 Color Manual Mix");
    EXPECT_EQ(d->TxtLevels->text(), "100");
    EXPECT_EQ(keyColours(d), (KeyColours{kCyan, kMagenta, kYellow, kBlue, kRed}));
    EXPECT_EQ(shown(d), (Shown{true, true, true, true, true}));
    EXPECT_EQ(d->Label7->text(), "Click on buttons to change colors");
    EXPECT_EQ(entry(1), kCyan);
    EXPECT_EQ(entry(100), rgbColour(255, 245, 0));
    EXPECT_EQ(stripAt(d, 0.1), kCyan);
    EXPECT_EQ(stripAt(d, 99.5), rgbColour(255, 245, 0));
    EXPECT_EQ(Palette.NbCouleurs, 37);

    d->Show();
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    EXPECT_EQ(Palette.NbCouleurs, 100);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(ChoixCouleurs::loaded());
}

// The results window's load: OK on a dialog not yet loaded loads it hidden and builds the table.
TEST_F(ColourScaleDialog, OkBeforeAnyUseLoadsTheDialogHiddenAndBuildsTheStartUpTable) {
    // Entry 101 lies past the 100 start-up levels, so the 7 written before loading survives the
    // build.
    Palette.PaletteR.fill(7);
    ChoixCouleurs::instance()->Command1_Click();
    EXPECT_FALSE(ChoixCouleurs::instance()->isVisible());
    EXPECT_EQ(Palette.NbCouleurs, 100);
    EXPECT_EQ(entry(1), kCyan);
    EXPECT_EQ(Palette.PaletteR[101], 7);
}

// Each scheme resets a level text of "50" to "100". Its table must equal what buildPalette makes
// of the settings then shown.
TEST_F(ColourScaleDialog, SchemesSetTheLevelsTheMixAndTheKeyColours) {
    const struct {
        int scheme;
        const char* mix;
        Shown buttons;
        std::int32_t first, last; // palette entries 1 and 100
    } cases[] = {
        {kRainbow, "3 Color Automatic Mix", {true, true, true, false, false}, kBlue, rgbColour(255, 10, 0)},
        {kFiery, "3 Color Manual Mix", {true, true, true, true, true}, kYellow, rgbColour(0, 245, 255)},
        {kEarth,
         "3 Color Manual Mix",
         {true, true, true, true, true},
         rgbColour(0, 0, 128),
         rgbColour(250, 248, 2)},
        {kMarine,
         "3 Color Linear",
         {true, true, true, false, false},
         rgbColour(128, 128, 255),
         rgbColour(250, 252, 127)},
    };
    ChoixCouleurs* d = ChoixCouleurs::instance();
    for (const auto& c : cases) {
        d->TxtLevels->setText("50");
        choose(d->CmbColorSchemes, c.scheme);
        EXPECT_EQ(d->TxtLevels->text(), "100") << c.scheme;
        EXPECT_EQ(d->CmbMix->currentText(), c.mix) << c.scheme;
        EXPECT_EQ(shown(d), c.buttons) << c.scheme;
        EXPECT_EQ(entry(1), c.first) << c.scheme;
        EXPECT_EQ(entry(100), c.last) << c.scheme;
        EXPECT_EQ(Palette.PaletteR, expectedPalette(d).PaletteR) << c.scheme;
    }
    // OK was never pressed, so the four schemes leave the count in use untouched.
    EXPECT_EQ(Palette.NbCouleurs, 37);
}

// Going from Rainbow to the manual mix fills the blend buttons as mixtures of neighbouring key
// colours: cyan from blue and green, yellow from green and red.
TEST_F(ColourScaleDialog, MixesShowTheirButtonsAndTheManualMixStartsItsBlendsFromTheKeyColours) {
    ChoixCouleurs* d = ChoixCouleurs::instance();
    choose(d->CmbColorSchemes, kRainbow);
    choose(d->CmbMix, k2ColorLinear);
    EXPECT_EQ(shown(d), (Shown{true, false, true, false, false}));
    EXPECT_EQ(entry(1), kBlue);
    choose(d->CmbMix, k3ColorManualMix);
    EXPECT_EQ(shown(d), (Shown{true, true, true, true, true}));
    EXPECT_EQ(keyColours(d), (KeyColours{kBlue, kGreen, kRed, kCyan, kYellow}));
    EXPECT_EQ(Palette.PaletteV, expectedPalette(d).PaletteV);
}

// Inverting reverses the three main colours and swaps the two blends, so a second click restores
// both the buttons and the table.
TEST_F(ColourScaleDialog, InvertingTwiceRestoresTheColoursAndTheTable) {
    ChoixCouleurs* d = ChoixCouleurs::instance();
    const KeyColours before = keyColours(d);
    const PaletteRecord table = Palette;
    const int yields = services.doEventsCalls;
    d->CmdReverse->click();
    EXPECT_EQ(keyColours(d), (KeyColours{kYellow, kMagenta, kCyan, kRed, kBlue}));
    EXPECT_EQ(entry(1), kYellow);
    EXPECT_EQ(services.doEventsCalls, yields + 1); // the table's rebuilding yields once
    d->CmdReverse->click();
    EXPECT_EQ(keyColours(d), before);
    EXPECT_EQ(Palette.PaletteB, table.PaletteB);
}

// The first scripted answer is a cancel, so the blend keeps blue and the table is unchanged. Each
// request passes the button's current colour, blue then cyan.
TEST_F(ColourScaleDialog, AKeyColourIsPickedInTheColourDialogAndCancelKeepsIt) {
    ChoixCouleurs* d = ChoixCouleurs::instance();
    services.colourAnswers = {std::nullopt, rgbColour(10, 20, 30)};
    const PaletteRecord table = Palette;

    d->pic1[kFirstBlend]->click();
    EXPECT_EQ(d->pic1[kFirstBlend]->BackColor(), kBlue);
    EXPECT_EQ(Palette.PaletteR, table.PaletteR);

    d->pic1[kFirstColour]->click();
    EXPECT_EQ(d->pic1[kFirstColour]->BackColor(), rgbColour(10, 20, 30));
    EXPECT_EQ(entry(1), rgbColour(10, 20, 30));
    EXPECT_EQ(services.colourRequests, (std::vector<long>{kBlue, kCyan}));
}

// Return with 50 rebuilds entries 1 to 50 and leaves 51 as before. The text 250 is out of range
// and reverts to 100. Typing 20 and moving focus to the mix list also rebuilds the table, but only
// OK makes 20 the count.
TEST_F(ColourScaleDialog, EnterAndLeavingTheLevelBoxRebuildTheTableButOnlyOkSetsTheCount) {
    ChoixCouleurs* d = ChoixCouleurs::instance();
    d->Show();
    const PaletteRecord hundred = Palette;
    d->TxtLevels->setText("50");
    QTest::keyClick(d->TxtLevels, Qt::Key_Return);
    EXPECT_EQ(entry(50), rgbColour(255, 237, 0));
    EXPECT_EQ(Palette.PaletteR[51], hundred.PaletteR[51]);
    EXPECT_EQ(stripAt(d, 49.5), rgbColour(255, 237, 0));
    EXPECT_EQ(Palette.NbCouleurs, 37);

    d->TxtLevels->setText("250");
    QTest::keyClick(d->TxtLevels, Qt::Key_Return);
    EXPECT_EQ(d->TxtLevels->text(), "100");
    EXPECT_EQ(entry(50), hundred.PaletteR[50] + 256 * hundred.PaletteV[50] + 65536 * hundred.PaletteB[50]);

    QApplication::setActiveWindow(d);
    d->TxtLevels->setFocus();
    d->TxtLevels->setText("20");
    d->CmbMix->setFocus();
    EXPECT_EQ(Palette.PaletteR, expectedPalette(d).PaletteR);
    EXPECT_EQ(entry(20), rgbColour(255, 212, 0)); // 255 x 5 / 6 = 212.5, to even
    d->Command1_Click();
    EXPECT_EQ(Palette.NbCouleurs, 20);
}

// Hovering the strip shows the level under the pointer. Frame2 leaves that text alone, while the
// dialog's free lower area shows the hint.
TEST_F(ColourScaleDialog, TheLabelReadsTheLevelUnderTheMouseAndTheHintOverTheFreeArea) {
    ChoixCouleurs* d = ChoixCouleurs::instance();
    d->Show();
    const auto moveOver = [](QWidget* w, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    };
    ui::Canvas* strip = d->Piccolor;
    moveOver(strip, QPoint(strip->width() / 2, static_cast<int>(strip->userToPixelY(50.0))));
    EXPECT_EQ(d->Label7->text(), "Level 50");
    moveOver(d->Frame2, QPoint(2, d->Frame2->height() / 2));
    EXPECT_EQ(d->Label7->text(), "Level 50");
    moveOver(d, QPoint(5, d->height() - 5));
    EXPECT_EQ(d->Label7->text(), "Click buttons to select colors");
}

// The deposited-height view shows the dialog modally and goes on once OK has hidden it.
TEST_F(ColourScaleDialog, ShownModallyItReturnsWhenOkHidesIt) {
    ChoixCouleurs* d = ChoixCouleurs::instance();
    d->TxtLevels->setText("30");
    // The zero-delay timer runs inside the modal event loop that Show starts. OK's hide then ends
    // that loop, so Show returns with the count already set.
    QTimer::singleShot(0, d, [d] { d->Command1_Click(); });
    d->Show(ui::vbModal);
    EXPECT_EQ(Palette.NbCouleurs, 30);
    EXPECT_FALSE(d->isVisible());
}

// OK only hides the dialog, so the same instance keeps Marine. After an unload, instance() builds
// a fresh dialog that opens on Fiery again.
TEST_F(ColourScaleDialog, OkKeepsTheSettingsAndUnloadingForgetsThem) {
    ChoixCouleurs* d = ChoixCouleurs::instance();
    choose(d->CmbColorSchemes, kMarine);
    d->Command1_Click();
    EXPECT_EQ(ChoixCouleurs::instance()->CmbColorSchemes->currentText(), "Marine");
    ChoixCouleurs::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ChoixCouleurs::instance()->CmbColorSchemes->currentText(), "Fiery");
}

} // namespace
