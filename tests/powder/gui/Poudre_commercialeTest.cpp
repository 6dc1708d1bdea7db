/*
 * Tests of the traded powder editor, driven through its menu handlers, grid, fields and scroll
 * bar, with the rig's scripted services answering message boxes and file dialogs. Each test takes
 * the window from Poudre_commerciale::instance(), acts on it, then checks the grid texts, the
 * editor's shared statics (NonCree, LigneCourante, PourcentMax, CumulMax), the global
 * powder::DescriptionPoudre and the recorded messages. Loops unload the window and flush deferred
 * deletes before the next instance, so each case opens a fresh window while the shared statics and
 * description carry over unless reset. The rig's SetUp and TearDown bring the tool state back for
 * each test.
 */
#include "Poudre_commercialeRig.h"

#include "materials/gui/Fichmat.h"
#include "powder/Generation.h"
#include "powder/PowderFiles.h"
#include "shell/Files.h"
#include "shell/gui/BuilDing.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>

#include <filesystem>

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

// The editor keeps powder names at a fixed width of 30 characters, so expected names are built the
// same way: "ZrO2 20-50" (10 characters) gains 20 blanks, and a text longer than 30 is cut to 30.
std::string padded(const std::string& text) {
    std::string s = text;
    s.resize(30, ' ');
    return s;
}

} // namespace

TEST_F(TradedEditor, OpensOnTheToolsTradedTableAlreadyCreated) {
    // Copied before the window opens so the last check below shows that opening, which creates the
    // table at once, leaves the tool's particles as they were.
    const std::vector<double> diameters = powder::DescriptionPoudre.Diametres;
    Poudre_commerciale* w = Poudre_commerciale::instance();

    EXPECT_EQ(w->windowTitle(), "Traded powder parameters");
    // Eleven built-in powders in the combo, and none selected on opening (index -1).
    EXPECT_EQ(w->Combo1->count(), 11);
    EXPECT_EQ(w->Combo1->itemText(4).trimmed(), "Al2O3 7.5-62.5");
    EXPECT_EQ(w->Combo1->currentIndex(), -1);
    // Row 0 is the header and rows 1 to 12 the classes; column 0 holds the row number, 1 the
    // diameter, 2 the percent.
    EXPECT_EQ(w->Fg2->Rows(), 13);
    EXPECT_EQ(w->Fg2->Cols(), 3);
    EXPECT_EQ(w->Fg2->TextMatrix(0, 1), QString::fromUtf8("D (µ)"));
    EXPECT_EQ(w->Fg2->TextMatrix(0, 2), "Part");
    const Rows expected = {{"7.5", "10"},  {"12.5", "12"}, {"17.5", "18"}, {"22.5", "15"},
                           {"27.5", "10"}, {"32.5", "10"}, {"37.5", "8"},  {"42.5", "7"},
                           {"47.5", "3"},  {"52.5", "3"},  {"57.5", "2"},  {"62.5", "2"}};
    EXPECT_EQ(grid(w), expected);
    EXPECT_EQ(rowNumbers(w),
              (std::vector<QString>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    // The flat cell index is consistent with row * 3 + col: for (2, 1) that is 2 * 3 + 1 = 7, and
    // TextArray(7) reads the same cell as TextMatrix(2, 1).
    EXPECT_EQ(w->Fgi(2, 1), 7);
    EXPECT_EQ(w->Fg2->TextArray(7), "12.5");

    // Created at once: charts drawn, "Not Created" hidden, Create disabled, the particles kept.
    EXPECT_FALSE(Poudre_commerciale::NonCree);
    EXPECT_TRUE(w->Label1->isHidden());
    EXPECT_EQ(w->Label1->text(), "Not Created");
    EXPECT_FALSE(w->mnuCreer->isEnabled());
    EXPECT_TRUE(holds(w->HCOM, kBlue));
    EXPECT_TRUE(holds(w->HCUMUL, kBlue));
    EXPECT_FALSE(holds(w->HCOM, kYellow)); // no highlighted row at program start
    // PourcentMax is the largest percent (18, at 17.5 µm) and CumulMax the cumulated total:
    // 10+12+18+15+10+10+8+7+3+3+2+2 = 100.
    EXPECT_EQ(Poudre_commerciale::PourcentMax, 18);
    EXPECT_EQ(Poudre_commerciale::CumulMax, 100);
    EXPECT_EQ(powder::DescriptionPoudre.Diametres, diameters);

    // The name field shows the stored name padded to 30 characters, not trimmed.
    EXPECT_EQ(w->Text1->text().toStdString(), padded(" DEFAULTS"));
    EXPECT_EQ(w->Text2->text(), "500");
    // The bar shows the 500 particles within its 100 to 32000 range, stepping by 100 and paging by
    // 1000.
    EXPECT_EQ(w->HScroll2->value(), 500);
    EXPECT_EQ(w->HScroll2->minimum(), 100);
    EXPECT_EQ(w->HScroll2->maximum(), 32000);
    EXPECT_EQ(w->HScroll2->singleStep(), 100);
    EXPECT_EQ(w->HScroll2->pageStep(), 1000);
    EXPECT_EQ(w->Label2->text().toStdString(), "Material: " + MateriauCourant.NomMateriauTexte);
    EXPECT_TRUE(w->txtEdit->isHidden());
    EXPECT_FALSE(w->Modifie);
    EXPECT_FALSE(w->Chargement);

    std::vector<QString> menus;
    for (QAction* a : w->findChild<QMenuBar*>()->actions())
        menus.push_back(a->text());
    EXPECT_EQ(menus,
              (std::vector<QString>{"&Model File", "Material", "Edit", "Cancel", "Create", "&Accept"}));
    std::vector<QString> edit;
    for (QAction* a : w->Edit->menu()->actions())
        edit.push_back(a->objectName());
    EXPECT_EQ(edit, (std::vector<QString>{"Ajoute", "Supprime", "Insert", "Clear"}));
    // The model-file submenu holds exactly Save then Open, compared as the window's own action
    // objects.
    EXPECT_EQ(w->mnuModeles->menu()->actions(), (QList<QAction*>{w->mnuEnregistrer, w->mnuLire}));
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(TradedEditor, ABuiltInPowderFillsTheGridAndBecomesTheTradedPowder) {
    Poudre_commerciale* w = Poudre_commerciale::instance();
    w->Combo1->setCurrentIndex(2);
    w->Combo1_Click();

    const powder::DescriptionPoudreRecord& d = powder::DescriptionPoudre;
    EXPECT_EQ(
        grid(w),
        (Rows{
            {"20", "5"}, {"25", "15"}, {"30", "20"}, {"35", "30"}, {"40", "25"}, {"45", "3"}, {"50", "2"}}));
    // The cumulated values are running sums of the percents: 5, 5+15 = 20, 20+20 = 40, then 70,
    // 95, 98, 100.
    EXPECT_EQ(values(d.Cumul), (std::vector<double>{5, 20, 40, 70, 95, 98, 100}));
    // The traded sieves are the first and last diameters of the chosen table.
    EXPECT_EQ(d.TamisMinCommerce, 20);
    EXPECT_EQ(d.TamisMaxCommerce, 50);
    EXPECT_EQ(d.NomPoudreCommerciale, padded("ZrO2 20-50"));
    EXPECT_EQ(w->Text1->text().toStdString(), padded("ZrO2 20-50"));
    EXPECT_FALSE(Poudre_commerciale::NonCree);

    // The highest bar is the 30 % class at 35 µm: blue up to 30, nothing above; the 20 % bar
    // at 30 µm stops below 25.
    EXPECT_EQ(pixel(w->HCOM, 35, 29), kBlue);
    EXPECT_EQ(pixel(w->HCOM, 35, 31), kWhite);
    EXPECT_EQ(pixel(w->HCOM, 30, 19), kBlue);
    EXPECT_EQ(pixel(w->HCOM, 30, 25), kWhite);
    EXPECT_EQ(pixel(w->HCUMUL, 50, 99), kBlue);
    EXPECT_EQ(pixel(w->HCUMUL, 20, 4), kBlue);
    EXPECT_EQ(pixel(w->HCUMUL, 20, 6), kWhite);
}

TEST_F(TradedEditor, CreateCleansTheTableOrSaysWhyNot) {
    const struct {
        const char* name;
        Rows typed;
        Rows after;
        const char* message; // nullptr: created
    } cases[] = {
        {"PurgeSortMerge",
         {{"30", "10"}, {"20", "5"}, {"30", "15"}, {"0", "40"}, {"25", "20"}},
         {{"20", "5"}, {"25", "20"}, {"30", "25"}},
         nullptr},
        {"TwoRows", {{"20", "5"}, {"30", "5"}}, {{"20", "5"}, {"30", "5"}}, "minimum 3"},
        {"OnePercentZero",
         {{"20", "5"}, {"30", "0"}, {"40", "5"}},
         {{"20", "5"}, {"40", "5"}},
         "minimum: 3 values"},
        // The grid keeps a row whatever the purge: the first one.
        {"NothingValid", {{"20", "0"}, {"0", "5"}, {"x", "1"}}, {{"20", "0"}}, "minimum: 3 values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        services.messages.clear();
        Poudre_commerciale* w = Poudre_commerciale::instance();
        fill(w, c.typed);
        w->mnuCreer_Click();
        EXPECT_EQ(grid(w), c.after);
        // Row numbers are rewritten 1..n after Create, whether it succeeds or refuses.
        EXPECT_EQ(rowNumbers(w).size(), c.after.size());
        // PurgeSortMerge expects rows with a zero diameter dropped, the rest sorted by diameter
        // and equal diameters merged by adding their percents (30 µm: 10 + 15 = 25), giving
        // cumulated 5, 25, 50 with no rescaling to 100. Fewer than three rows left gives one of
        // two messages depending on whether a purge happened.
        EXPECT_EQ(rowNumbers(w).back(), QString::number(static_cast<int>(c.after.size())));
        if (c.message) {
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].prompt, c.message);
            EXPECT_EQ(services.messages[0].style, ui::vbOKOnly);
            EXPECT_EQ(services.messages[0].title, ui::kAppTitle);
            EXPECT_TRUE(Poudre_commerciale::NonCree);
            EXPECT_FALSE(w->Label1->isHidden());
            EXPECT_TRUE(w->mnuCreer->isEnabled());
            // A refused table clears the charts of their bars and leaves Create enabled and the
            // label shown.
            EXPECT_FALSE(holds(w->HCOM, kBlue));
        } else {
            EXPECT_TRUE(services.messages.empty());
            EXPECT_FALSE(Poudre_commerciale::NonCree);
            EXPECT_EQ(values(powder::DescriptionPoudre.DiamCommerciaux), (std::vector<double>{20, 25, 30}));
            EXPECT_EQ(values(powder::DescriptionPoudre.Cumul), (std::vector<double>{5, 25, 50}));
            EXPECT_TRUE(w->Label1->isHidden());
        }
        Poudre_commerciale::unload();
    }
}

// Opening the editor on a valid table creates it at once; leaving by Cancel must not leave the
// powder's particles zeroed for a later Accept of the tool to save, nor a particle count that no
// longer matches them.
TEST_F(TradedEditor, CancelKeepsTheParticles) {
    const powder::DescriptionPoudreRecord before = powder::DescriptionPoudre;
    Poudre_commerciale* w = Poudre_commerciale::instance();
    ASSERT_FALSE(Poudre_commerciale::NonCree);
    // A count typed but never accepted; Cancel must not take it.
    w->Text2->setText("700");
    w->Annuler_Click();
    EXPECT_FALSE(Poudre_commerciale::loaded());
    const powder::DescriptionPoudreRecord& d = powder::DescriptionPoudre;
    EXPECT_EQ(d.Diametres, before.Diametres);
    EXPECT_EQ(d.Vitesses, before.Vitesses);
    EXPECT_TRUE(d.Gaussienne);
    EXPECT_EQ(d.NbParticules, 500);
}

TEST_F(TradedEditor, TheTypedParticleNumberMustBeAWholeNumberFrom1To32000) {
    // Each refused text leaves the window open with one exclamation message and the previous count
    // and Gaussian law untouched.
    const char* refused[] = {"abc", "", "0", "-5", "32001", "12.5", "1,000", "500 particles"};
    {
        for (const char* text : refused) {
            SCOPED_TRACE(text);
            services.messages.clear();
            Poudre_commerciale* w = Poudre_commerciale::instance();
            w->Text2->setText(text);
            w->mnuRetour_Click();
            EXPECT_TRUE(Poudre_commerciale::loaded());
            ASSERT_EQ(services.messages.size(), 1u);
            EXPECT_EQ(services.messages[0].prompt,
                      "The number of particles must be a whole number from 1 to 32000.");
            EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbExclamation);
            EXPECT_EQ(powder::DescriptionPoudre.NbParticules, 500);
            EXPECT_TRUE(powder::DescriptionPoudre.Gaussienne);
        }
    }
    // Blanks around the number and the extremes are fine.
    for (const char* text : {" 1 ", "32000"}) {
        services.messages.clear();
        Poudre_commerciale* w = Poudre_commerciale::instance();
        w->Text2->setText(text);
        w->mnuRetour_Click();
        EXPECT_FALSE(Poudre_commerciale::loaded());
        EXPECT_TRUE(services.messages.empty());
        EXPECT_EQ(powder::DescriptionPoudre.NbParticules, QString(text).trimmed().toDouble());
        // The diameter list holds one more entry than the particle count, here 2 for " 1 " and
        // 32001 for "32000".
        EXPECT_EQ(powder::DescriptionPoudre.Diametres.size(), powder::DescriptionPoudre.NbParticules + 1);
    }
}

// A number outside the scroll bar's range shows clamped there, and showing it changes nothing.
TEST_F(TradedEditor, TheScrollBarShowsAnOutOfRangeNumberClampedWithoutTakingIt) {
    // 50 lies below the bar's minimum of 100, so the bar shows 100 while the text keeps 50.
    powder::DescriptionPoudre.NbParticules = 50;
    Poudre_commerciale* w = Poudre_commerciale::instance();
    EXPECT_EQ(w->HScroll2->value(), 100);
    EXPECT_EQ(w->Text2->text(), "50");
    EXPECT_EQ(powder::DescriptionPoudre.NbParticules, 50);
    // Showing the clamped value on opening is not a user change, so Modifie stays false and the
    // count stays 50.
    EXPECT_FALSE(w->Modifie);

    // The user's move counts, for Accept to take.
    w->HScroll2->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(powder::DescriptionPoudre.NbParticules, 50);
    EXPECT_EQ(w->Text2->text(), "1100");
    EXPECT_TRUE(w->Modifie);
}

// Accept draws the diameters again from the traded table; the velocities too when the scroll
// bar was moved, or when their count no longer matches the particles.
TEST_F(TradedEditor, AcceptGeneratesTheTradedPowder) {
    enum class Number { Untouched, Scrolled, Typed };
    for (Number number : {Number::Untouched, Number::Scrolled, Number::Typed}) {
        SCOPED_TRACE(static_cast<int>(number));
        // Started again each pass so every case begins from the default Gaussian powder of 500
        // particles.
        powder::StartTool();
        const powder::DescriptionPoudreRecord before = powder::DescriptionPoudre;
        Poudre_commerciale* w = Poudre_commerciale::instance();
        if (number == Number::Scrolled) w->HScroll2->setValue(600);
        if (number == Number::Typed) w->Text2->setText("800");
        w->Text1->setText("My powder");
        w->mnuRetour_Click();

        EXPECT_FALSE(Poudre_commerciale::loaded());
        EXPECT_FALSE(BuilDing::loaded());
        const powder::DescriptionPoudreRecord& d = powder::DescriptionPoudre;
        // The expected count follows the case: 500 untouched, 600 from the bar, 800 typed.
        const double n = number == Number::Untouched ? 500 : number == Number::Scrolled ? 600 : 800;
        EXPECT_EQ(d.NbParticules, n);
        EXPECT_FALSE(d.Gaussienne);
        EXPECT_EQ(d.NomPoudreCommerciale, padded("My powder"));
        ASSERT_EQ(d.Diametres.size(), n + 1);
        ASSERT_EQ(d.Vitesses.size(), n + 1);
        EXPECT_NE(d.Diametres, before.Diametres);
        // Drawn diameters stay within the default traded table's sieves, 7.5 µm up to below 62.5
        // µm.
        EXPECT_GE(d.DiamMin, 7.5);
        EXPECT_LT(d.DiamMax, 62.5);
        // Velocities are kept only when the count neither moved on the bar nor changed by typing.
        if (number == Number::Untouched)
            EXPECT_EQ(d.Vitesses, before.Vitesses);
        else
            EXPECT_NE(d.Vitesses, before.Vitesses);
        EXPECT_TRUE(services.messages.empty());
        // Accept unloads the window; flushing deferred deletes lets the next pass open a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A name typed with accented letters is kept whole, up to its 30 letters, by Accept.
TEST_F(TradedEditor, ATypedNameIsKeptLetterByLetter) {
    // Shown and active so that the name field can take focus and the key events reach it.
    Poudre_commerciale* w = shown();
    w->Text1->clear();
    w->Text1->setFocus();
    // Key by key, accented letters included, as a keyboard types them.
    for (const QChar letter : QString::fromUtf8("Alumine-titane 97/3 agglomérée (lot 4)"))
        QTest::sendKeyEvent(QTest::Click, w->Text1, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    // "Alumine-titane 97/3 agglomérée" is 30 characters, so typing stops there and " (lot 4)" is
    // dropped.
    EXPECT_EQ(w->Text1->text(), QString::fromUtf8("Alumine-titane 97/3 agglomérée"));
    w->mnuRetour_Click();
    // Already 30 characters long, the name needs no padding and is stored exactly as typed,
    // accents included.
    EXPECT_EQ(powder::DescriptionPoudre.NomPoudreCommerciale, "Alumine-titane 97/3 agglomérée");
    EXPECT_TRUE(services.messages.empty());
}

// Sieves closer than half a micrometre admit no particle: the core says so, the window is gone,
// and the previous powder stays whole with its count and its law.
TEST_F(TradedEditor, AnAbandonedGenerationKeepsThePreviousPowder) {
    const powder::DescriptionPoudreRecord before = powder::DescriptionPoudre;
    Poudre_commerciale* w = Poudre_commerciale::instance();
    // Sieves 0.2 µm apart, under the half micrometre a particle needs.
    fill(w, {{"10", "1"}, {"10.2", "1"}, {"10.4", "1"}});
    w->Text2->setText("900");
    w->mnuRetour_Click();

    EXPECT_FALSE(Poudre_commerciale::loaded());
    EXPECT_FALSE(BuilDing::loaded());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "The sieves admit no particle: the upper sieve must be at least 0.5 µm above the lower one.");
    const powder::DescriptionPoudreRecord& d = powder::DescriptionPoudre;
    EXPECT_TRUE(d.Gaussienne);
    // The typed 900 is not taken: the count stays 500 with the previous diameters, velocities and
    // classes.
    EXPECT_EQ(d.NbParticules, 500);
    EXPECT_EQ(d.Diametres, before.Diametres);
    EXPECT_EQ(d.Vitesses, before.Vitesses);
    EXPECT_EQ(d.Classes, before.Classes);
    // The generator can still be saved after the abandoned generation.
    EXPECT_TRUE(powder::SauveGenerateur());
}

TEST_F(TradedEditor, EnteringACellOfTheCreatedTableMovesTheYellowBar) {
    Poudre_commerciale* w = Poudre_commerciale::instance();
    w->Fg2->setRow(3);
    // Entering a row of a created table stores it as the current row and paints that row's bar
    // yellow in both charts.
    EXPECT_EQ(Poudre_commerciale::LigneCourante, 3);
    EXPECT_EQ(pixel(w->HCOM, 17.5, 1), kYellow);
    EXPECT_EQ(pixel(w->HCUMUL, 17.5, 1), kYellow);
    EXPECT_EQ(pixel(w->HCOM, 12.5, 1), kBlue);
    w->Fg2->setRow(2);
    EXPECT_EQ(pixel(w->HCOM, 12.5, 1), kYellow);
    EXPECT_EQ(pixel(w->HCOM, 17.5, 1), kBlue);

    // While the table is not created, entering a cell changes nothing.
    w->CacheHisto();
    w->Fg2->setRow(5);
    EXPECT_EQ(Poudre_commerciale::LigneCourante, 2);
    EXPECT_FALSE(holds(w->HCOM, kYellow));

    // The row is kept from one opening of the window to the next.
    Poudre_commerciale::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = Poudre_commerciale::instance();
    EXPECT_EQ(Poudre_commerciale::LigneCourante, 2);
    EXPECT_EQ(pixel(w->HCOM, 12.5, 1), kYellow);
}

TEST_F(TradedEditor, GridCommandsEditTheTableAndMarkItNotCreated) {
    Poudre_commerciale* w = Poudre_commerciale::instance();
    fill(w, {{"10", "1"}, {"20", "2"}, {"30", "3"}});
    w->mnuCreer_Click();
    ASSERT_FALSE(Poudre_commerciale::NonCree);

    w->Fg2->setRow(2);
    // Insert puts a "0", "0" row above the cursor's row, renumbers the rows, opens the editor on
    // its diameter and marks the table not created.
    w->Insert_Click();
    EXPECT_EQ(grid(w), (Rows{{"10", "1"}, {"0", "0"}, {"20", "2"}, {"30", "3"}}));
    EXPECT_EQ(rowNumbers(w), (std::vector<QString>{"1", "2", "3", "4"}));
    EXPECT_EQ(w->Fg2->Row(), 2);
    EXPECT_EQ(w->Fg2->Col(), 1);
    EXPECT_FALSE(w->txtEdit->isHidden());
    EXPECT_EQ(w->txtEdit->text(), "0");
    EXPECT_TRUE(Poudre_commerciale::NonCree);
    EXPECT_FALSE(w->Label1->isHidden());
    EXPECT_TRUE(w->mnuCreer->isEnabled());

    // Delete commits the pending edit, then deletes the cursor's row.
    w->txtEdit->setText("15");
    // Moving the cursor commits the pending "15" into row 2, where the edit was opened, before the
    // row changes.
    w->Fg2->setRow(1);
    EXPECT_EQ(grid(w)[1].first, "15");
    w->Supprime_Click();
    EXPECT_EQ(grid(w), (Rows{{"15", "0"}, {"20", "2"}, {"30", "3"}}));

    // Add appends a "0", "0" row, moves the cursor to it (row 4) and opens the editor there.
    w->Ajoute_Click();
    EXPECT_EQ(grid(w).back(), (std::pair<QString, QString>{"0", "0"}));
    EXPECT_EQ(w->Fg2->Row(), 4);
    EXPECT_EQ(w->txtEdit->text(), "0");
    EXPECT_FALSE(w->txtEdit->isHidden());

    // Clear asks first; No keeps the table.
    services.messageAnswers = {ui::vbNo};
    w->Clear_Click();
    EXPECT_EQ(grid(w).size(), 4u);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "Clear the List ?");
    EXPECT_EQ(services.messages[0].style, ui::vbYesNo | ui::vbExclamation);
    services.messageAnswers = {ui::vbYes};
    // Yes clears down to a single "0", "0" row with the editor open on its diameter.
    w->Clear_Click();
    EXPECT_EQ(grid(w), (Rows{{"0", "0"}}));
    EXPECT_EQ(w->Fg2->Row(), 1);
    EXPECT_EQ(w->Fg2->Col(), 1);
    EXPECT_FALSE(w->txtEdit->isHidden());

    // The only row cannot be deleted.
    w->Supprime_Click();
    EXPECT_EQ(grid(w), (Rows{{"0", "0"}}));

    // Insert and Delete keys on the grid.
    fill(w, {{"10", "1"}, {"20", "2"}});
    w->Fg2->setRow(1);
    QTest::keyClick(w->Fg2, Qt::Key_Delete);
    EXPECT_EQ(grid(w), (Rows{{"20", "2"}}));
    QTest::keyClick(w->Fg2, Qt::Key_Insert);
    EXPECT_EQ(grid(w), (Rows{{"0", "0"}, {"20", "2"}}));
}

TEST_F(TradedEditor, ModelFilesKeepTheTableAndItsName) {
    Poudre_commerciale* w = Poudre_commerciale::instance();
    fill(w, {{"10", "20"}, {"20", "50"}, {"30", "30"}});
    w->Text1->setText("Sprayed alumina");
    const std::string path = SousDossier("Models") + "/alumina.L05";
    services.fileAnswers = {path};
    // Saving a model also creates the table, so NonCree turns false.
    w->mnuEnregistrer_Click();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(Poudre_commerciale::NonCree);
    EXPECT_EQ(services.fileRequests.back().title, "Enregistrement d'un modèle");

    // A cancelled Open leaves the table being typed as it is.
    fill(w, {{"5", "1"}, {"6", "1"}});
    // An empty answer stands for a dialog the user cancelled.
    services.fileAnswers = {std::nullopt};
    w->mnuLire_Click();
    EXPECT_EQ(grid(w), (Rows{{"5", "1"}, {"6", "1"}}));

    services.fileAnswers = {path};
    // Opening the saved model restores its rows and padded name, creates the table and sets
    // PourcentMax to its largest percent, 50.
    w->mnuLire_Click();
    EXPECT_EQ(grid(w), (Rows{{"10", "20"}, {"20", "50"}, {"30", "30"}}));
    EXPECT_EQ(w->Text1->text().toStdString(), padded("Sprayed alumina"));
    EXPECT_FALSE(Poudre_commerciale::NonCree);
    EXPECT_EQ(Poudre_commerciale::PourcentMax, 50);
    EXPECT_TRUE(services.messages.empty());
}

// A model file whose table Create refuses (three equal diameters merge into one class) shows the
// message and leaves the charts empty: such a table has no width to draw.
TEST_F(TradedEditor, AModelFileCreateRefusesLeavesTheChartsEmpty) {
    powder::DescriptionPoudreRecord model;
    model.NomPoudreCommerciale = padded("Narrow");
    model.NbClassesCommerciales = 3;
    // Written straight to a file, bypassing the editor, since the editor's Create would refuse
    // this table.
    model.DiamCommerciaux = {{20}, {20}, {20}};
    model.Pourcents = {{10}, {20}, {30}};
    const std::string path = SousDossier("Models") + "/narrow.L05";
    ASSERT_TRUE(powder::EcrireModele(path, model));

    Poudre_commerciale* w = Poudre_commerciale::instance();
    services.fileAnswers = {path};
    w->mnuLire_Click();
    // Reading merges the three equal diameters into one row, adding 10 + 20 + 30 = 60.
    EXPECT_EQ(grid(w), (Rows{{"20", "60"}}));
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "minimum: 3 values");
    EXPECT_TRUE(Poudre_commerciale::NonCree);
    EXPECT_FALSE(holds(w->HCOM, kBlue));
    EXPECT_FALSE(holds(w->HCUMUL, kBlue));
    EXPECT_FALSE(w->Label1->isHidden());

    // Accept keeps the window open on it.
    services.messages.clear();
    // With one row, Accept refuses with "minimum 3" and the window stays loaded.
    w->mnuRetour_Click();
    EXPECT_TRUE(Poudre_commerciale::loaded());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "minimum 3");
}

TEST_F(TradedEditor, MaterialLeavesForTheMaterialsWindow) {
    Poudre_commerciale* w = Poudre_commerciale::instance();
    bool materialsShown = false;
    // A zero-delay timer runs only when an event loop turns; the test expects it to have run
    // before Materiaux_Click returns, seeing the materials window up, and it unloads that window
    // so the call can come back.
    QTimer::singleShot(0, [&] {
        materialsShown = Fichmat::loaded() && Fichmat::instance()->isVisible();
        Fichmat::unload();
    });
    w->Materiaux_Click();
    EXPECT_TRUE(materialsShown);
    // Leaving for the materials window unloads the traded powder editor.
    EXPECT_FALSE(Poudre_commerciale::loaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
