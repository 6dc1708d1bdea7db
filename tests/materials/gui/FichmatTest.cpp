/*
 * Drives the material window the way a user would and checks what it leaves behind: typing into
 * boxes and moving the focus, picking or typing names in the list, pressing Enter, and clicking
 * the toolbar and accept buttons. Each test then compares the shared current material, the
 * particle state, the boxes' texts (against the core's boxesOf), the red marks, the accept button
 * and the messages the scripted services collect. Loading the window resets the material to the
 * default. Leaving a box commits or refuses its value. Accepting commits every box and unloads.
 * The rig's TearDown unloads and clears the records, so no test depends on another's leftovers.
 */
#include "FichmatRig.h"

#include "materials/MaterialRules.h"
#include "shell/EnteteMateriaux.h"
#include "support/Pictures.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include <utility>

TEST_F(MaterialWindow, LoadShowsTheDefaultMaterialWhateverCameBefore) {
    // As a powder file leaves it.
    MateriauCourant.NomMateriauTexte = "Zirconia";
    MateriauCourant.CpS = 456.0;
    MateriauCourant.Tinitiale = 500.0;
    MateriauCourant.DiametreSaisi = 4e-5;
    MateriauCourant.OrigineFichmat = 1;
    // instance() loads the window, and the expectations below show that the load overwrote every
    // field set above. The 4e-5 diameter reached the particle state before that reset, which is
    // why the particle keeps 4e-5 while the material goes back to 2.5e-5.
    Fichmat* window = Fichmat::instance();

    const MateriauCourantRecord& m = MateriauCourant;
    EXPECT_EQ(m.NomMateriauTexte, "Alumina (Al2O3)");
    EXPECT_EQ(m.CpS, 1363.0);
    EXPECT_EQ(m.Tinitiale, 300.0);
    EXPECT_EQ(m.DiametreSaisi, 2.5e-5);
    EXPECT_EQ(m.masseMolaire, 101.0);
    EXPECT_EQ(particles::EtatParticule.DiametreParticule, 4e-5); // copied before the reset
    // Numbers are shown with a leading blank. The diameter is in µm with a trailing point, so
    // 2.5e-5 m shows as " 25.".
    const std::vector<QString> defaults = {"Alumina (Al2O3)", " 25.",      " 3900",    " 1363", " 300",
                                           " 2327",           " 1070000",  " 1312.77", " 5",    " 2.2589",
                                           " 3253.15",        " 24700000", " 101"};
    EXPECT_EQ(shownBoxes(window), defaults);

    EXPECT_EQ(window->windowTitle(), "Materials Data Base        You can create Any");
    EXPECT_EQ(window->DataComboMateriau->count(), 44);
    EXPECT_EQ(window->DataComboMateriau->currentText(), "Alumina (Al2O3)");
    EXPECT_EQ(window->DataComboMateriau->itemText(window->DataComboMateriau->currentIndex()),
              "Alumina (Al2O3)");
    EXPECT_EQ(window->SSTab1->count(), 3);
    EXPECT_EQ(window->SSTab1->tabText(0), "Solid");
    EXPECT_EQ(window->SSTab1->tabText(1), "Liquid");
    EXPECT_EQ(window->SSTab1->tabText(2), "Gas");
    EXPECT_EQ(window->Command1->text(), "Material Accept");
    EXPECT_TRUE(window->Command1->isEnabled());
    EXPECT_EQ(window->Command1->palette().color(QPalette::Button), QColor(255, 255, 192));
    EXPECT_EQ(window->Cancel->palette().color(QPalette::Button), QColor(255, 128, 0));
    EXPECT_TRUE(window->Cancel->isHidden());
    EXPECT_TRUE(window->lblFillUpSolidData->isHidden());
    EXPECT_EQ(window->lblFillUpSolidData->palette().color(QPalette::Window), QColor(255, 255, 128));
    EXPECT_FALSE(window->Text2->isHidden());
    EXPECT_EQ(window->ModeEdition, 0);
    std::vector<QString> menus;
    for (QAction* a : window->findChild<QMenuBar*>()->actions())
        menus.push_back(a->text());
    EXPECT_EQ(menus, (std::vector<QString>{"Add", "Modify", "Suppress", "Read", "Init"}));
    std::vector<QString> buttons;
    for (QAction* a : window->Toolbar1->actions())
        buttons.push_back(a->text());
    EXPECT_EQ(buttons, (std::vector<QString>{"Add", "Modify", "Kill", "Read", "RAZ"}));
    EXPECT_TRUE(services.messages.empty());

    // Shown again while loaded: nothing is reset.
    MateriauCourant.Rho = 1.0;
    // Show on a window that is already loaded does not run the load again, so the Rho of 1.0
    // written by hand survives.
    window->Show();
    EXPECT_EQ(MateriauCourant.Rho, 1.0);
}

TEST_F(MaterialWindow, OpenedFromThePowderToolItHidesTheDiameterButTakesIt) {
    // OrigineFichmat 2 makes the load hide the diameter box and its label.
    MateriauCourant.OrigineFichmat = 2;
    Fichmat* window = Fichmat::instance();
    EXPECT_TRUE(window->Text2->isHidden());
    EXPECT_TRUE(window->Text2Label->isHidden());
    window->Text2->setText("40");
    // Even hidden, Text2 is read on accept: "40" µm becomes 4e-5 m in both the material and the
    // particle state.
    window->Command1_Click();
    EXPECT_EQ(MateriauCourant.DiametreSaisi, 4e-5);
    EXPECT_EQ(particles::EtatParticule.DiametreParticule, 4e-5);
}

TEST_F(MaterialWindow, AMaterialPickedInTheListIsReadAndShown) {
    Fichmat* window = shown();
    // pick emits activated as a user's choice does; setCurrentIndex alone would not trigger the
    // read.
    pick(window, "Titanium (Ti)");
    const MateriauCourantRecord read = MateriauCourant;
    EXPECT_EQ(read.NomMateriauTexte, "Titanium (Ti)");
    // The tolerance of 0.5 allows for the law evaluated at 300 K, rather than comparing exact
    // bits.
    EXPECT_NEAR(read.CpS, 524.0, 0.5); // the table's own check at 300 K
    EXPECT_NEAR(read.CpL, 978.0, 0.5); // and its liquid at the melting point
    EXPECT_EQ(shownBoxes(window), expectedBoxes());
    EXPECT_FALSE(marked(window->Text8));
    EXPECT_FALSE(marked(window->Text4));
    EXPECT_TRUE(window->Command1->isEnabled());

    // Enter in the list reads the name typed there; the keys go where the focus is, as a user's do.
    window->DataComboMateriau->setFocus();
    window->DataComboMateriau->lineEdit()->selectAll();
    // The keys go to QApplication::focusWidget(), which is the list's editable part once the list
    // has the focus, so the typed text replaces the selection.
    QTest::keyClicks(QApplication::focusWidget(), "Copper (Cu)");
    EXPECT_EQ(window->DataComboMateriau->currentText(), "Copper (Cu)");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Copper (Cu)");
    EXPECT_EQ(shownBoxes(window), expectedBoxes());

    // A name typed in the list and left there is not read.
    type(window->DataComboMateriau->lineEdit(), "Zinc (Zn)");
    // Moving the focus away from the list does not read its text; only Enter or Read does.
    window->Text3->setFocus();
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Copper (Cu)");

    // A name the table holds only in another case is said, and the material stays.
    window->DataComboMateriau->setEditText("copper (cu)");
    // The lookup is case-sensitive: "copper (cu)" is refused with one message, and Copper stays
    // current.
    window->Lire_Click();
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Copper (Cu)");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "The material \"copper (cu)\" is not in the Data Base.");

    // The list completes nothing: a name typed that begins a listed one is the name read.
    window->DataComboMateriau->setFocus();
    window->DataComboMateriau->lineEdit()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "Titanium");
    EXPECT_EQ(window->DataComboMateriau->currentText(), "Titanium");
    // The picture records the list holding the uncompleted text before Enter.
    window->grab().save(testsupport::picturePath(QStringLiteral("material-typed-name.png")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Copper (Cu)");
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[1].prompt, "The material \"Titanium\" is not in the Data Base.");
}

TEST_F(MaterialWindow, ANewInitialTemperatureReadsTheMaterialAgain) {
    Fichmat* window = shown();
    pick(window, "Titanium (Ti)");
    const double cpS300 = MateriauCourant.CpS;
    // Leaving the density box commits 1 to Rho and reformats the box as " 1", without touching the
    // rest of the material.
    type(window->Text3, "1");
    window->Text4->setFocus();
    EXPECT_EQ(MateriauCourant.Rho, 1.0);
    EXPECT_EQ(window->Text3->text(), " 1");

    type(window->Text5, "1000");
    // Enter in the initial temperature box commits 1000 K and reads the material again at that
    // temperature, so CpS rises above its 300 K value.
    QTest::keyClick(window->Text5, Qt::Key_Return);
    EXPECT_EQ(MateriauCourant.Tinitiale, 1000.0);
    EXPECT_EQ(window->Text5->text(), " 1000");
    EXPECT_GT(MateriauCourant.CpS, cpS300);
    EXPECT_EQ(MateriauCourant.Rho, 4500.0); // values typed and not stored come again from the table
    EXPECT_EQ(shownBoxes(window), expectedBoxes());
    // Leaving the box after Enter, or passing through it, reads nothing more.
    MateriauCourant.Rho = 2.0;
    window->Text6->setFocus();
    window->Text5->setFocus();
    window->Text6->setFocus();
    EXPECT_EQ(MateriauCourant.Rho, 2.0);

    // Below the law's lowest temperature: said once, and nothing left to accept.
    type(window->Text5, "250");
    // At 250 K both the specific heat law and the conductivity law fail. Each gives one message,
    // and their boxes (Text4, Text9) are marked.
    window->Text6->setFocus();
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0].title, "Specific Heat calculation");
    EXPECT_EQ(services.messages[1].title, "Lambda calculation");
    EXPECT_TRUE(marked(window->Text4));
    EXPECT_TRUE(marked(window->Text9));
    EXPECT_FALSE(window->Command1->isEnabled());

    // With the list's text empty only the acceptance is looked at again.
    window->DataComboMateriau->setEditText("");
    // With no name in the list, committing 300 K reads nothing: CpS keeps the 0 left by the
    // refused read. The 0 written to Rho now marks the density box, because only the marks and the
    // accept button are recomputed.
    MateriauCourant.Rho = 0.0;
    type(window->Text5, "300");
    window->Text6->setFocus();
    EXPECT_EQ(MateriauCourant.CpS, 0.0);
    EXPECT_TRUE(marked(window->Text3));
}

TEST_F(MaterialWindow, ZeroSolidValuesMarkTheirBoxAndBlockTheAcceptance) {
    Fichmat* window = shown();
    // Each row holds a pointer to a box member and whether a 0 there disables accept and shows
    // lblFillUpSolidData. The solid values (density, specific heat, melting point, latent heat of
    // melting, conductivity) block; the liquid, boiling and molar mass boxes are only marked.
    const struct {
        QLineEdit* Fichmat::*box;
        bool blocks;
    } boxes[] = {{&Fichmat::Text6, true},   {&Fichmat::Text3, true},   {&Fichmat::Text4, true},
                 {&Fichmat::Text7, true},   {&Fichmat::Text9, true},   {&Fichmat::Text8, false},
                 {&Fichmat::Text10, false}, {&Fichmat::Text12, false}, {&Fichmat::TextMolarMass, false}};
    for (const auto& b : boxes) {
        QLineEdit* box = window->*b.box;
        const QString kept = box->text();
        type(box, "0");
        // Text1 serves as a neutral place for the focus to go, so that leaving the box under test
        // commits it.
        window->Text1->setFocus();
        EXPECT_EQ(box->text(), " 0") << box->objectName().toStdString();
        EXPECT_TRUE(marked(box)) << box->objectName().toStdString();
        EXPECT_EQ(window->Command1->isEnabled(), !b.blocks) << box->objectName().toStdString();
        EXPECT_EQ(window->lblFillUpSolidData->isHidden(), !b.blocks) << box->objectName().toStdString();
        // Typing back the kept text both clears the mark and re-enables accept. This shows the
        // checks are rerun on every commit, not only when a value turns to 0.
        type(box, kept);
        window->Text1->setFocus();
        EXPECT_FALSE(marked(box)) << box->objectName().toStdString();
        EXPECT_TRUE(window->Command1->isEnabled());
        EXPECT_TRUE(window->lblFillUpSolidData->isHidden());
    }
    // A box emptied commits 0: the value is not known.
    type(window->Text3, "");
    // type("") leaves the old text selected, and Delete removes it, so the box is truly empty when
    // it is left.
    QTest::keyClick(window->Text3, Qt::Key_Delete);
    window->Text1->setFocus();
    EXPECT_EQ(MateriauCourant.Rho, 0.0);
    EXPECT_FALSE(window->Command1->isEnabled());
}

// A value no flight can use, typed into a box and left, is said and not taken: the material and
// the box keep the value they had, and nothing else changes.
TEST_F(MaterialWindow, AValueNoFlightCanUseIsRefusedWhenItsBoxIsLeft) {
    // Every refusal message ends with this line and the previous value, written as the box showed
    // it but without its leading blank.
    const std::string stays = "\nThe value stays at ";
    // The typed text is parsed before it is judged: "5e-324" is reported by the double it parses
    // to, printed in the window's exponent style, and not by the characters typed.
    const struct {
        QLineEdit* Fichmat::*box;
        const char* typed;
        std::string message;
    } cases[] = {
        {&Fichmat::Text3, "1e999", "The mass density must be a finite number." + stays + "3900."},
        {&Fichmat::Text3, "-5",
         "The mass density cannot be -5 kg/m3: it must be above 0, or 0 while it is not known." + stays +
             "3900."},
        {&Fichmat::Text4, "-1363",
         "The solid specific heat cannot be -1363 J/(kg.K): it must be above 0, or 0 while it is not known." +
             stays + "1363."},
        {&Fichmat::Text9, "5e-324",
         "The solid conductivity cannot be 4.94065645841247E-324 W/(m.K): a flight computes with it only "
         "from 1E-30 W/(m.K) to 1E+30 W/(m.K)." +
             stays + "5."},
        {&Fichmat::Text9, "1e-300",
         "The solid conductivity cannot be 1E-300 W/(m.K): a flight computes with it only from 1E-30 W/(m.K) "
         "to 1E+30 W/(m.K)." +
             stays + "5."},
        {&Fichmat::Text4, "2.2250738585072014e-308",
         "The solid specific heat cannot be 2.2250738585072014E-308 J/(kg.K): a flight computes with it only "
         "from 1E-30 J/(kg.K) to 1E+30 J/(kg.K)." +
             stays + "1363."},
        // Just past a bound, or beside the other point of the pair, the value is told by its own
        // number, never by the bound's.
        {&Fichmat::Text4, "9.999999999999999e-31",
         "The solid specific heat cannot be 9.999999999999999E-31 J/(kg.K): a flight computes with it only "
         "from 1E-30 J/(kg.K) to 1E+30 J/(kg.K)." +
             stays + "1363."},
        {&Fichmat::Text7, "1.0000000000000002e30",
         "The latent heat of melting cannot be 1.0000000000000002E+30 J/kg: a flight computes with it only "
         "from 1E-30 J/kg to 1E+30 J/kg." +
             stays + "1070000."},
        {&Fichmat::Text5, "29900.000000000004",
         "The initial temperature cannot be 29900.000000000004 K: it must lie from 1E-30 K to 29900 K, the "
         "highest temperature of the gas tables." +
             stays + "300."},
        {&Fichmat::Text5, "9.999999999999999e-31",
         "The initial temperature cannot be 9.999999999999999E-31 K: it must lie from 1E-30 K to 29900 K, "
         "the "
         "highest temperature of the gas tables." +
             stays + "300."},
        {&Fichmat::Text11, "2326.9999999999995",
         "The boiling point (2326.9999999999995 K) must lie above the melting point (2327 K)." + stays +
             "3253.15."},
        {&Fichmat::Text7, "1e31",
         "The latent heat of melting cannot be 1E+31 J/kg: a flight computes with it only from 1E-30 J/kg to "
         "1E+30 J/kg." +
             stays + "1070000."},
        // A text that is not a number says so, in every box, the name's and the diameter's too.
        {&Fichmat::Text3, "abc", "\"abc\" is not a number." + stays + "3900."},
        {&Fichmat::Text10, "x2", "\"x2\" is not a number." + stays + "2.2589."},
        {&Fichmat::Text2, "abc", "\"abc\" is not a number.\nThe diameter stays at 25. µm."},
        {&Fichmat::Text1, "   ",
         "A material's name must hold a character other than a blank.\nThe name stays \"Alumina (Al2O3)\"."},
        {&Fichmat::Text1, "\u00A0\u00A0",
         "A material's name must hold a character other than a blank.\nThe name stays \"Alumina (Al2O3)\"."},
        {&Fichmat::Text8, "1e999", "The liquid specific heat must be a finite number." + stays + "1312.77."},
        {&Fichmat::Text11, "0",
         "The boiling point cannot be 0 while the latent heat of boiling is 24700000 J/kg: the particle "
         "would boil at 0 K." +
             stays + "3253.15."},
        {&Fichmat::Text11, "-5",
         "The boiling point cannot be -5 K: it must be above 0, or 0 while it is not known." + stays +
             "3253.15."},
        {&Fichmat::Text11, "2000",
         "The boiling point (2000 K) must lie above the melting point (2327 K)." + stays + "3253.15."},
        {&Fichmat::Text6, "4000",
         "The melting point (4000 K) must lie below the boiling point (3253.15 K)." + stays + "2327."},
        {&Fichmat::Text5, "1e308",
         "The initial temperature cannot be 1E+308 K: it must lie from 1E-30 K to 29900 K, the highest "
         "temperature of the gas tables." +
             stays + "300."},
        {&Fichmat::Text5, "1e-31",
         "The initial temperature cannot be 1E-31 K: it must lie from 1E-30 K to 29900 K, the highest "
         "temperature of the gas tables." +
             stays + "300."},
    };
    Fichmat* window = shown();
    for (const auto& c : cases) {
        QLineEdit* box = window->*c.box;
        SCOPED_TRACE(box->objectName().toStdString() + " " + c.typed);
        // The messages are cleared for each case so that exactly one refusal per case can be
        // counted.
        services.messages.clear();
        // Both the record and the boxes are snapshotted, so the checks below can prove that the
        // refusal changed nothing anywhere.
        const MateriauCourantRecord before = MateriauCourant;
        const std::vector<QString> shownBefore = shownBoxes(window);
        type(box, c.typed);
        (box == window->Text1 ? window->Text3 : window->Text1)->setFocus();
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, c.message);
        EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbExclamation);
        EXPECT_EQ(shownBoxes(window), shownBefore);
        // Each stored number is compared by pointer to member, covering every field a box can
        // write, the diameter included.
        for (double MateriauCourantRecord::*member :
             {&MateriauCourantRecord::Rho, &MateriauCourantRecord::CpS, &MateriauCourantRecord::LambdaS,
              &MateriauCourantRecord::Tfusion, &MateriauCourantRecord::Lfusion, &MateriauCourantRecord::CpL,
              &MateriauCourantRecord::LambdaL, &MateriauCourantRecord::Tebulition,
              &MateriauCourantRecord::Lebulition, &MateriauCourantRecord::masseMolaire,
              &MateriauCourantRecord::Tinitiale, &MateriauCourantRecord::DiametreSaisi})
            EXPECT_EQ(MateriauCourant.*member, before.*member);
        EXPECT_EQ(MateriauCourant.NomMateriauTexte, before.NomMateriauTexte);
        // Accept stays enabled because a refused value leaves the earlier valid one in place.
        EXPECT_TRUE(window->Command1->isEnabled());
    }

    // A material without boiling data flies without boiling; its latent heat of boiling waits for
    // a boiling point above the melting point.
    services.messages.clear();
    // The order matters: a boiling point of 0 is refused while a latent heat of boiling is set, so
    // Text12 is zeroed before Text11.
    for (QLineEdit* box : {window->Text12, window->Text11}) {
        type(box, "0");
        window->Text1->setFocus();
    }
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(MateriauCourant.Tebulition, 0.0);
    // With the boiling point at 0, a non-zero latent heat of boiling is refused and stays at 0.
    type(window->Text12, "5e6");
    window->Text1->setFocus();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "A latent heat of boiling needs a boiling point, which is 0: give the boiling point first." +
                  stays + "0.");
    // A boiling point of 3000 K lies above the 2327 K melting point, so it is taken. The same 5e6
    // is then accepted with no new message.
    type(window->Text11, "3000");
    window->Text1->setFocus();
    type(window->Text12, "5e6");
    window->Text1->setFocus();
    EXPECT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(MateriauCourant.Tebulition, 3000.0);
    EXPECT_EQ(MateriauCourant.Lebulition, 5e6);
}

TEST_F(MaterialWindow, RowsWithEmptyOrRangeValuesAndApostrophes) {
    // The small table from the fixtures holds the rows named below in place of the delivered ones.
    useSmallTable();
    Fichmat* window = shown();
    pick(window, "Unknown melting");
    // A row without a melting point shows " 0", which marks the box, disables accept and shows the
    // fill-up label.
    EXPECT_EQ(window->Text6->text(), " 0");
    EXPECT_TRUE(marked(window->Text6));
    EXPECT_FALSE(window->Command1->isEnabled());
    EXPECT_FALSE(window->lblFillUpSolidData->isHidden());

    pick(window, "Blend 50/50");
    // This row's melting and boiling points come out as single numbers, and the material is
    // acceptable.
    EXPECT_EQ(window->Text6->text(), " 2300");
    EXPECT_EQ(window->Text11->text(), " 3500");
    EXPECT_TRUE(window->Command1->isEnabled());

    // An apostrophe in the name reads like any other character, with no message.
    pick(window, "Deloro's Stellite");
    EXPECT_EQ(window->Text1->text(), "Deloro's Stellite");
    EXPECT_EQ(window->Text4->text(), " 420");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(MaterialWindow, AcceptingTakesTheBoxesAndUnloads) {
    Fichmat* window = shown();
    pick(window, "Copper (Cu)");
    // setText moves no focus, so these values are committed only by the accept click.
    window->Text1->setText("My copper");
    window->Text2->setText("40");
    window->Text3->setText("8000");
    window->Command1->click();
    EXPECT_FALSE(Fichmat::loaded());
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "My copper");
    // NomMateriau is derived from the typed text through fixedMaterialName; NomMateriauTexte keeps
    // the text as typed.
    EXPECT_EQ(MateriauCourant.NomMateriau, fixedMaterialName("My copper"));
    EXPECT_EQ(MateriauCourant.DiametreSaisi, 4e-5);
    EXPECT_EQ(particles::EtatParticule.DiametreParticule, 4e-5);
    EXPECT_EQ(MateriauCourant.Rho, 8000.0);
}

// Accept takes the values the boxes took when they were left, not the 15 digits they show: a
// boiling point just above the melting point stays above it. A box typed in and not left is
// committed first; one refused keeps the window open and the material as it was.
TEST_F(MaterialWindow, AcceptingTakesTheValuesTheBoxesTook) {
    Fichmat* window = shown();
    type(window->Text11, "2327.0000000000005");
    window->Text1->setFocus();
    // The box shows 15 digits, " 2327", but the record keeps 2327.0000000000005, which still lies
    // above the 2327 K melting point.
    EXPECT_EQ(window->Text11->text(), " 2327");
    // Text4 still holds the focus when accept is clicked, and the click commits it first.
    type(window->Text4, "1500");
    window->Command1->click();
    EXPECT_FALSE(Fichmat::loaded());
    EXPECT_EQ(MateriauCourant.Tebulition, 2327.0000000000005);
    EXPECT_EQ(MateriauCourant.CpS, 1500.0);
    EXPECT_EQ(materials::flightRefusal(MateriauCourant), std::nullopt);
    EXPECT_TRUE(services.messages.empty());

    // The window is loaded again after the unload, so the material starts again from the default,
    // as in the first test.
    window = shown();
    const MateriauCourantRecord before = MateriauCourant;
    type(window->Text6, "abc");
    // A refused value on accept stops the acceptance: the window stays loaded and the box shows
    // its old value again.
    window->Command1->click();
    EXPECT_TRUE(Fichmat::loaded());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "\"abc\" is not a number.\nThe value stays at 2327.");
    EXPECT_EQ(MateriauCourant.Tfusion, before.Tfusion);
    EXPECT_EQ(window->Text6->text(), " 2327");
    EXPECT_TRUE(
        window->grab().save(testsupport::picturePath(QStringLiteral("Fichmat-refused-on-accept.png"))));
}

// A material whose liquid values a powder or coating file left unknown is given again when the
// user types them and accepts: the liquid counts as known, and a particle flies it.
TEST_F(MaterialWindow, AcceptingTheTypedLiquidValuesMakesThemKnown) {
    Fichmat* window = shown();
    MateriauCourant.CpL = MateriauCourant.LambdaL = MateriauCourant.Tebulition =
        MateriauCourant.masseMolaire = 0;
    MateriauCourant.LiquidValuesUnknown = true;
    MateriauCourant.LiquidValuesMissing = "is not in the materials table";
    // AfficheMateriau puts the zeroed liquid values into the boxes before they are typed.
    window->AfficheMateriau();
    const std::pair<QLineEdit*, const char*> typed[] = {{window->Text8, "1300"},
                                                        {window->Text10, "2.5"},
                                                        {window->Text11, "3200"},
                                                        {window->TextMolarMass, "102"}};
    for (const auto& [box, text] : typed) {
        type(box, text);
        window->Text1->setFocus();
    }
    // Committing the boxes alone leaves the unknown flag set; only accept clears it.
    EXPECT_TRUE(MateriauCourant.LiquidValuesUnknown) << "until the material is accepted";
    window->Command1->click();
    EXPECT_FALSE(Fichmat::loaded());
    EXPECT_FALSE(MateriauCourant.LiquidValuesUnknown);
    EXPECT_EQ(MateriauCourant.Tebulition, 3200.0);
    EXPECT_EQ(MateriauCourant.masseMolaire, 102.0);
    EXPECT_EQ(materials::flightRefusal(MateriauCourant), std::nullopt);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(MaterialWindow, EveryMaterialOfTheListReadsWithoutAWord) {
    Fichmat* window = shown();
    // Every name the list holds is picked in turn, and each must read and show without any
    // message.
    for (int index = 0; index < window->DataComboMateriau->count(); ++index) {
        const QString name = window->DataComboMateriau->itemText(index);
        pick(window, name);
        EXPECT_EQ(QString::fromStdString(MateriauCourant.NomMateriauTexte), name);
        EXPECT_EQ(shownBoxes(window), expectedBoxes()) << name.toStdString();
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(MaterialWindow, TheResetButtonBringsBackTheDefaultMaterial) {
    Fichmat* window = shown();
    const std::vector<QString> defaults = shownBoxes(window);
    pick(window, "Titanium (Ti)");
    type(window->Text2, "40");
    type(window->Text5, "1000");
    window->Text3->setFocus();
    EXPECT_EQ(MateriauCourant.DiametreSaisi, 4e-5);
    // The 40 µm diameter is committed when the box is left and shows with the trailing point, "
    // 40.".
    EXPECT_EQ(window->Text2->text(), " 40.");

    // Toolbar button 5 brings back the default material, including the diameter and the initial
    // temperature.
    window->Toolbar1_ButtonClick(5);
    EXPECT_EQ(shownBoxes(window), defaults);
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Alumina (Al2O3)");
    EXPECT_EQ(MateriauCourant.Tinitiale, 300.0);
    EXPECT_EQ(MateriauCourant.DiametreSaisi, 2.5e-5);
    EXPECT_EQ(MateriauCourant.masseMolaire, 101.0);
    EXPECT_EQ(window->DataComboMateriau->currentText(), "Alumina (Al2O3)");

    // The Read button reads what the list says, at the initial temperature shown.
    window->DataComboMateriau->setEditText("Titanium (Ti)");
    // Toolbar button 4 reads the list's text at the initial temperature shown, which is 300 K
    // after the reset.
    window->Toolbar1_ButtonClick(4);
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Titanium (Ti)");
    EXPECT_EQ(MateriauCourant.masseMolaire, 47.867);
    EXPECT_EQ(shownBoxes(window), expectedBoxes());
}
