/*
 * Tests the contour dialogs through gtest and QTest: the set list (FGereiso), the function chooser
 * (Choisirfonc), the set chooser (Choixniveau), the set editor (Fisov) and the explicit-levels
 * table (Tableau). The dialogs all read and write the shared ContourSets and EtatTrace records.
 * The tests check those records, the dialogs' widgets, the messages captured by ScriptedServices
 * and the calls counted by RecordingHost. The usual path runs from the list, to the chooser's OK
 * (which creates or changes a set and refills the list and editor), to the editor's OK, which
 * checks the levels before the editor closes. Each test starts from three sets and must end with
 * every dialog unloaded.
 */
#include "display/gui/Choisirfonc.h"
#include "display/gui/Choixniveau.h"
#include "display/gui/FGereiso.h"
#include "display/gui/Fisov.h"
#include "display/gui/Tableau.h"

#include "display/ContourDialogsHost.h"
#include "display/ContourSets.h"
#include "records/DisplayState.h"
#include "support/ContourSetsRig.h"
#include "support/ScriptedServices.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using display::ContourSets;
using display::EtatTrace;

namespace {

// Host installed for the dialogs during each test; it only counts its two callbacks, so tests can
// check whether closing the list cleared the profile picture and whether the set chooser announced
// a values entry.
struct RecordingHost : display::ContourDialogsHost {
    int profilCleared = 0;
    int valuesEntered = 0;
    void clearProfilTrans() override { ++profilCleared; }
    void displayValuesEntered() override { ++valuesEntered; }
};

// Collects the item texts in row order, so a whole list can be compared in one expectation; an
// empty widget gives an empty list.
QStringList rows(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Same as the list overload, for combo boxes such as the levels table's Combo1.
QStringList rows(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

class ContourDialogs : public testing::Test {
  protected:
    // The host goes in first and the previous one is kept, so TearDown can restore it even when
    // set creation fails.
    void SetUp() override {
        previousHost = display::installContourDialogsHost(&host);
        // A fatal failure here ends SetUp and gtest skips the test body. Sets 1, 2 and 3 get
        // functions 4, 6 and 3, which later tests rely on (set 2 on function 6, set 3 on function
        // 3).
        for (int f : {4, 6, 3})
            ASSERT_TRUE(display::createContourSet(f));
        // Sets are indexed from 1. Fixed names make the list rows read first, second, third
        // instead of generated names.
        ContourSets.NomIso[1] = "first";
        ContourSets.NomIso[2] = "second";
        ContourSets.NomIso[3] = "third";
    }

    void TearDown() override {
        Fisov::dropSet();
        // All three unloads run before the loop, since the braced list is built first, so a
        // failing unload still leaves the other dialogs unloaded.
        for (bool unloaded : {FGereiso::unload(), Choisirfonc::unload(), Choixniveau::unload()})
            EXPECT_TRUE(unloaded);
        // Runs the pending deleteLater deletions so no widget of this test outlives it before the
        // host is restored.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        display::installContourDialogsHost(previousHost);
    }

    // The editor open on set s, from the list's MODIFY.
    static Fisov* editSet(int s) {
        // Opens the editor the way a user does: select row s - 1 (rows count from 0, sets from 1)
        // and click MODIFY.
        FGereiso::openFromMenu();
        FGereiso::instance()->Listiso->setCurrentRow(s - 1);
        FGereiso::instance()->Command2_Click();
        return Fisov::instance();
    }

    static void choose(const char* functionName) {
        QListWidget* list = Choisirfonc::instance()->Variables;
        const QList<QListWidgetItem*> found =
            list->findItems(QString::fromLatin1(functionName), Qt::MatchExactly);
        // A fatal failure here returns only from this helper; the test goes on, and its later
        // expectations then fail on the unselected row.
        ASSERT_EQ(found.size(), 1) << functionName;
        list->setCurrentItem(found.first());
    }

    // Built before SetUp and destroyed after TearDown; services collects each message box with its
    // prompt, title and style instead of showing it.
    testsupport::ContourSetsRig rig;
    testsupport::ScriptedServices services;
    RecordingHost host;
    display::ContourDialogsHost* previousHost = nullptr;
};

} // namespace

// ADD opens the chooser for a new contour. Its OK unloads the chooser, appends set 4, makes it
// current, adds its row and opens the editor on it.
TEST_F(ContourDialogs, ListShowsTheSetsAndAddCreatesASetThroughTheChooser) {
    FGereiso::openFromMenu();
    FGereiso* list = FGereiso::instance();
    EXPECT_EQ(list->windowTitle(), "Contours Setting");
    EXPECT_EQ(rows(list->Listiso), QStringList({"first", "second", "third"}));

    list->Command1_Click();
    ASSERT_TRUE(Choisirfonc::loaded());
    Choisirfonc* chooser = Choisirfonc::instance();
    EXPECT_EQ(chooser->windowTitle(), "Select Function");
    EXPECT_EQ(chooser->Label2->text(), "New Contour");
    EXPECT_EQ(rows(chooser->Variables),
              QStringList({"X AXIS", "Y AXIS", "AXIAL VELOCITY", "TEMPERATURE", "ENTHALPY, STAGNATION"}));

    choose("TEMPERATURE");
    chooser->Command1_Click();
    EXPECT_FALSE(Choisirfonc::loaded());
    EXPECT_TRUE(EtatTrace.RedessinAttendu);
    EXPECT_EQ(ContourSets.NbIsos, 4);
    EXPECT_EQ(ContourSets.IsoCourante, 4);
    EXPECT_EQ(rows(list->Listiso).last(), "ISO-TEMPERATURE");
    ASSERT_TRUE(Fisov::loaded());
    Fisov* editor = Fisov::instance();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Label2->text(), "TEMPERATURE");
    EXPECT_EQ(editor->Text1->text(), "ISO-TEMPERATURE");
    // A new set's boxes hold space-padded numbers (" 300"). An existing set opened for editing
    // shows them unpadded, as the later editor test expects ("12000").
    EXPECT_EQ(editor->Text2->text(), " 300");
    EXPECT_EQ(editor->Text3->text(), " 12000");
    EXPECT_EQ(editor->Text4->text(), " 1170");
    EXPECT_EQ(editor->Text5->text(), "0.");
    EXPECT_TRUE(services.messages.empty());
}

// Fills the sets up to the rig's function count, so ADD must refuse with one message and leave the
// chooser unloaded.
TEST_F(ContourDialogs, AddRefusesASetBeyondOnePerFunction) {
    while (ContourSets.NbIsos < testsupport::ContourSetsRig::kFunctions)
        ASSERT_TRUE(display::createContourSet(3));
    FGereiso::openFromMenu();
    FGereiso::instance()->Command1_Click();
    EXPECT_FALSE(Choisirfonc::loaded());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "Maximum reached");
    EXPECT_EQ(services.messages[0].title, "New Contour");
    EXPECT_EQ(services.messages[0].style, ui::vbOKOnly);
}

// Each case gives the action the chooser is opened for, the row chosen, how OK is given, and the
// expected set count, colour function and redraw request.
TEST_F(ContourDialogs, ChooserActsOnWhatItIsOpenForAtItsOk) {
    struct Case {
        const char* what;
        const char* action;
        const char* function; // nullptr: no row selected
        bool doubleClick;
        int sets;
        int fonctionCouleur;
        bool redraw;
    };
    const std::vector<Case> cases = {
        {"colour map", display::kColorMap, "AXIAL VELOCITY", false, 3, 3, true},
        {"colour map by double click", display::kColorMap, "ENTHALPY, STAGNATION", true, 3, 6, true},
        {"no row selected", display::kNewContour, nullptr, false, 3, 10, false},
        {"an action of no meaning", "Something", "X AXIS", false, 3, 10, true},
        {"a new set once the sets are full", display::kNewContour, "X AXIS", false, 6, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The colour function is reset to 10 each pass, so an unchanged 10 shows the OK left it
        // alone; a colour-map OK stores the chosen function number, 3 or 6.
        EtatTrace.RedessinAttendu = false;
        EtatTrace.FonctionCouleur = 10;
        Choisirfonc::openFor(c.action);
        // Only the last case fills the sets, and only after the chooser opened: its OK meets sets
        // that became full while it was open, creates nothing, yet still asks for a redraw.
        while (std::string(c.what).ends_with("full") && ContourSets.NbIsos < 6)
            ASSERT_TRUE(display::createContourSet(3));
        // The snapshot is taken after any filling, so equal names afterwards mean the OK neither
        // renamed nor added a set.
        const display::ContourSetsRecord before = ContourSets;
        Choisirfonc* chooser = Choisirfonc::instance();
        if (c.function) choose(c.function);
        // Emitting the signal stands for a user's double click; the chooser must act on it as on
        // its OK.
        if (c.doubleClick)
            emit chooser->Variables->itemDoubleClicked(chooser->Variables->currentItem());
        else
            chooser->Command1_Click();
        EXPECT_FALSE(Choisirfonc::loaded());
        EXPECT_EQ(ContourSets.NbIsos, c.sets);
        EXPECT_EQ(ContourSets.NomIso, before.NomIso);
        EXPECT_EQ(EtatTrace.FonctionCouleur, c.fonctionCouleur);
        EXPECT_EQ(EtatTrace.RedessinAttendu, c.redraw);
        EXPECT_FALSE(Fisov::loaded());
    }
}

// The editor's function button reopens the chooser as a change of set 2. Choosing function 3
// renames the row and refills every editor box from the new function.
TEST_F(ContourDialogs, ChangingTheFunctionRenamesTheRowAndRefillsTheEditor) {
    Fisov* editor = editSet(2);
    editor->Command2_Click();
    EXPECT_EQ(ContourSets.ActionChoixFonction, display::kChangeContour);
    EXPECT_EQ(Choisirfonc::instance()->Label2->text(), "Change Contour Specifications");
    choose("AXIAL VELOCITY");
    Choisirfonc::instance()->Command1_Click();
    EXPECT_EQ(ContourSets.FonctionIso[2], 3);
    EXPECT_EQ(rows(FGereiso::instance()->Listiso), QStringList({"first", "ISO-AXIAL VELOCITY", "third"}));
    EXPECT_EQ(editor->Label2->text(), "AXIAL VELOCITY");
    EXPECT_EQ(editor->Text1->text(), "ISO-AXIAL VELOCITY");
    EXPECT_EQ(editor->Text2->text(), " 0");
    EXPECT_EQ(editor->Text3->text(), " 600");
    EXPECT_EQ(editor->Text4->text(), " 60");
    EXPECT_EQ(editor->Text5->text(), "0.0");

    // The same function again changes nothing but still asks for a redraw.
    editor->Text1->setText("typed");
    // Choosing the function the set already has must leave the typed name alone, but the redraw
    // flag must still go up.
    EtatTrace.RedessinAttendu = false;
    Choisirfonc::openFor(display::kChangeContour);
    choose("AXIAL VELOCITY");
    Choisirfonc::instance()->Command1_Click();
    EXPECT_EQ(editor->Text1->text(), "typed");
    EXPECT_TRUE(EtatTrace.RedessinAttendu);
}

// With no row selected, MODIFY and DELETE do nothing: no editor opens and the three sets and rows
// stay.
TEST_F(ContourDialogs, ModifyAndDeleteNeedASelectedRow) {
    FGereiso::openFromMenu();
    FGereiso* list = FGereiso::instance();
    list->Command2_Click();
    list->Command3_Click();
    EXPECT_FALSE(Fisov::loaded());
    EXPECT_EQ(ContourSets.NbIsos, 3);
    EXPECT_EQ(list->Listiso->count(), 3);
}

// Deleting set 1 moves set 2 to 1 and set 3 to 2, names and functions together (function 3 now at
// index 2), with no redraw and no profile clearing.
TEST_F(ContourDialogs, DeleteRemovesTheRowAndMovesTheLaterSetsDown) {
    FGereiso::openFromMenu();
    FGereiso* list = FGereiso::instance();
    list->Listiso->setCurrentRow(0);
    list->Command3_Click();
    EXPECT_EQ(rows(list->Listiso), QStringList({"second", "third"}));
    EXPECT_EQ(ContourSets.NbIsos, 2);
    EXPECT_EQ(ContourSets.NomIso[1], "second");
    EXPECT_EQ(ContourSets.FonctionIso[2], 3);
    EXPECT_FALSE(EtatTrace.RedessinAttendu);
    EXPECT_EQ(host.profilCleared, 0);
}

// The set chooser is opened first, so the deletion must refresh its rows; row 1 then means set 2,
// the former third.
TEST_F(ContourDialogs, AnOpenSetChooserFollowsADeletion) {
    Choixniveau::openFromMenu();
    FGereiso::openFromMenu();
    FGereiso::instance()->Listiso->setCurrentRow(0);
    FGereiso::instance()->Command3_Click();
    Choixniveau* chooser = Choixniveau::instance();
    EXPECT_EQ(rows(chooser->Listniveau), QStringList({"second", "third"}));
    chooser->Listniveau->setCurrentRow(1);
    chooser->Command1_Click();
    EXPECT_EQ(EtatTrace.JeuValeurs, 2);
    EXPECT_EQ(ContourSets.NomIso[EtatTrace.JeuValeurs], "third");
}

// Its close box closes the list as its OK does: the plot, switched to the contour sets when the list
// opened, is redrawn with them.
TEST_F(ContourDialogs, OkOrTheCloseBoxAsksForARedrawAndClearsTheProfilePicture) {
    // Captureless lambdas convert to plain function pointers. Each closing reopens the list, and
    // the counters are reset per pass, so each must ask for one redraw and one profile clearing.
    const std::pair<const char*, void (*)()> closings[] = {
        {"OK", [] { FGereiso::instance()->Command4_Click(); }},
        {"close box", [] { FGereiso::instance()->close(); }}};
    for (const auto& [how, closeList] : closings) {
        SCOPED_TRACE(how);
        EtatTrace.RedessinAttendu = false;
        host.profilCleared = 0;
        FGereiso::openFromMenu();
        closeList();
        EXPECT_FALSE(FGereiso::loaded());
        EXPECT_TRUE(EtatTrace.RedessinAttendu);
        EXPECT_EQ(host.profilCleared, 1);
    }
}

TEST_F(ContourDialogs, EditorShowsTheSetAndStoresTheLawAtOnce) {
    // Stored before the editor opens, so the first-level box shows the set's own value, not a
    // default.
    ContourSets.NiveauDebut[1] = -2.5;
    Fisov* editor = editSet(1);
    EXPECT_EQ(editor->windowTitle(), "CONTOUR SETTING UP");
    EXPECT_EQ(ContourSets.ActionChoixFonction, display::kChangeContour);
    EXPECT_EQ(editor->Label2->text(), "TEMPERATURE");
    EXPECT_EQ(editor->Text1->text(), "first");
    EXPECT_EQ(editor->Text2->text(), "-2.5");
    EXPECT_EQ(editor->Text3->text(), "12000");
    EXPECT_EQ(editor->Text4->text(), "1170");
    EXPECT_EQ(editor->Label10->text(), "300");
    EXPECT_EQ(editor->Label11->text(), "12000");
    EXPECT_TRUE(editor->Option1->isChecked());
    EXPECT_TRUE(editor->Command3->isHidden());

    // A law option is stored as soon as it is clicked. The values button shows only for explicit
    // levels and hides again for the geometric law.
    editor->Option3->click();
    EXPECT_EQ(ContourSets.LoiNiveaux[1], display::kExplicitLevels);
    EXPECT_FALSE(editor->Command3->isHidden());
    editor->Command3->click();
    EXPECT_TRUE(Tableau::loaded());
    editor->Option2->click();
    EXPECT_EQ(ContourSets.LoiNiveaux[1], display::kGeometricLevels);
    EXPECT_TRUE(editor->Command3->isHidden());

    struct Left {
        QLineEdit* box;
        void (Fisov::*lostFocus)();
        const char* typed;
        const char* shown;
    };
    // Leaving a box reformats what was typed: "12abc" keeps its numeric start as " 12", "abc"
    // becomes " 0", and "-1e-3" loses its leading zero as "-.001".
    for (const Left& l : {Left{editor->Text2, &Fisov::Text2_LostFocus, "12abc", " 12"},
                          Left{editor->Text3, &Fisov::Text3_LostFocus, "abc", " 0"},
                          Left{editor->Text4, &Fisov::Text4_LostFocus, "-1e-3", "-.001"}}) {
        l.box->setText(l.typed);
        (editor->*l.lostFocus)();
        EXPECT_EQ(l.box->text(), l.shown) << l.typed;
    }
    // Reformatting on leaving a box does not store; the set keeps -2.5 until the editor closes.
    EXPECT_EQ(ContourSets.NiveauDebut[1], -2.5) << "stored only when the editor closes";
}

// From 0 to 100 in steps of 1 the check refuses, as the "Too many Contour Lines" message shows.
// The name and last level are stored anyway, the set is marked invalid and the editor stays open.
TEST_F(ContourDialogs, EditorClosesOnlyOnceItsLevelsPassTheCheck) {
    Fisov* editor = editSet(1);
    editor->Text1->setText("name, with comma");
    editor->Text2->setText("0");
    editor->Text3->setText("100");
    editor->Text4->setText("1");
    editor->Text5->setText("0.0");
    editor->Command1_Click();
    ASSERT_TRUE(Fisov::loaded());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "Too many Contour Lines");
    EXPECT_FALSE(ContourSets.IsoValide[1]);
    EXPECT_EQ(ContourSets.NomIso[1], "name, with comma");
    EXPECT_EQ(ContourSets.NiveauFin[1], 100.0);

    // The close box runs the same check.
    editor->close();
    // The close box runs the same check, so the refusal adds a second message and the editor
    // stays.
    EXPECT_TRUE(Fisov::loaded());
    EXPECT_EQ(services.messages.size(), 2u);

    // A step of 10 gives 11 levels over the same range, which passes: the editor closes, and the
    // set becomes valid with its step and format stored.
    services.messages.clear();
    editor->Text4->setText("10");
    editor->Command1_Click();
    EXPECT_FALSE(Fisov::loaded());
    EXPECT_TRUE(ContourSets.IsoValide[1]);
    EXPECT_EQ(ContourSets.NiveauPas[1], 10.0);
    EXPECT_EQ(ContourSets.FormatIso[1], "0.0");
    EXPECT_TRUE(services.messages.empty());
}

// A level or step typed beyond the range of a contour level (infinite, or finite but shown and
// written in 15 digits as a number beyond the Double range) is refused once, when its box is left
// (OK clicked) or, with the focus still in the box, when the editor is closed; the box and the set
// keep the number they held, never " Inf" or 0.
TEST_F(ContourDialogs, ALevelOrStepBeyondTheRangeIsRefusedOnceAndItsBoxKeepsItsNumber) {
    // Pointers to members pick the box in a fresh editor and the record's vector to check. kept is
    // set 1's value before typing.
    struct Box {
        QLineEdit* Fisov::*box;
        const char* field;
        std::vector<double> display::ContourSetsRecord::*value;
        double kept;
    };
    const Box boxes[] = {{&Fisov::Text2, "The first level", &display::ContourSetsRecord::NiveauDebut, 300.0},
                         {&Fisov::Text3, "The last level", &display::ContourSetsRecord::NiveauFin, 12000.0},
                         {&Fisov::Text4, "The step", &display::ContourSetsRecord::NiveauPas, 1170.0}};
    // The last two lie just past the largest number kept, which the message names whole.
    const char* const beyond[] = {"1e999",
                                  "-1e999",
                                  "1.7976931348623157E+308",
                                  "-1.7976931348623157E+308",
                                  "1.7976931348623151E+308",
                                  "-1.7976931348623151E+308"};
    // 2 closings times 3 boxes times 6 numbers: 36 passes, each on a newly opened editor of set 1.
    for (const bool clickOk : {true, false})
        for (const Box& b : boxes)
            for (const char* typed : beyond) {
                SCOPED_TRACE(std::string(b.field) + ": " + typed + (clickOk ? ", OK clicked" : ", closed"));
                Fisov* editor = editSet(1);
                // The editor is made the active window so the box really holds the focus, and the
                // OK click or the close then leaves it as a user's would.
                QApplication::setActiveWindow(editor);
                QLineEdit* box = editor->*b.box;
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, QString::fromLatin1(typed));
                // Messages are cleared after typing and before OK or close, so exactly one refusal
                // must come from leaving the box.
                services.messages.clear();
                if (clickOk) {
                    QTest::mouseClick(editor->Command1, Qt::LeftButton);
                    EXPECT_FALSE(Fisov::loaded()) << "closed on the number the box kept";
                } else {
                    // Closing with the focus still in the box refuses the number, keeps the editor
                    // open and puts the kept value back in the box.
                    editor->close();
                    ASSERT_TRUE(Fisov::loaded());
                    EXPECT_EQ(box->text(), QString::fromStdString(ui::Str(b.kept)));
                }
                ASSERT_EQ(services.messages.size(), 1u);
                EXPECT_EQ(services.messages[0].prompt,
                          std::string(typed) +
                              " is beyond the range of a contour level (-1.797693134862315E+308 to "
                              "1.797693134862315E+308).\n" +
                              b.field + " stays at " + ui::CStr(b.kept) + ".");
                EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbExclamation);
                // After a refusal on close, OK must close the editor without refusing the same
                // number a second time.
                if (!clickOk) {
                    editor->Command1_Click();
                    EXPECT_FALSE(Fisov::loaded());
                    EXPECT_EQ(services.messages.size(), 1u);
                }
                EXPECT_EQ((ContourSets.*b.value)[1], b.kept);
                EXPECT_TRUE(ContourSets.IsoValide[1]);
            }

    // The largest numbers that can be kept are taken, shown and stored as typed.
    services.messages.clear();
    // Focus moves from Text2 to Text3 so Text2's leaving check runs. Its text stays exactly as
    // typed, showing 15-digit numbers at the range's end are accepted.
    Fisov* editor = editSet(1);
    QApplication::setActiveWindow(editor);
    editor->Text2->setFocus();
    editor->Text2->setText("-1.79769313486231E+308");
    editor->Text3->setFocus();
    EXPECT_EQ(editor->Text2->text(), "-1.79769313486231E+308");
    editor->Text3->setText("1.79769313486231E+308");
    editor->Text4->setText("1.79769313486231E+308");
    editor->Command1_Click();
    EXPECT_FALSE(Fisov::loaded());
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(ContourSets.NiveauDebut[1], -1.79769313486231E+308);
    EXPECT_EQ(ContourSets.NiveauFin[1], 1.79769313486231E+308);
    EXPECT_EQ(ContourSets.NiveauPas[1], 1.79769313486231E+308);
}

// The editor holds a step of 0, which its check would refuse, while all five dialogs are open.
TEST_F(ContourDialogs, DialogsStayOpenWhenAnotherWindowIsActivated) {
    Fisov* editor = editSet(1);
    editor->Text4->setText("0"); // a check that would refuse
    Choixniveau::openFromMenu();
    Choisirfonc::openFor(display::kColorMap);
    Tableau::instance()->Show();
    const auto allLoaded = [] {
        return FGereiso::loaded() && Fisov::loaded() && Choixniveau::loaded() && Choisirfonc::loaded() &&
               Tableau::loaded();
    };
    const std::vector<QWidget*> windows = {FGereiso::instance(),    editor,
                                           Choixniveau::instance(), Choisirfonc::instance(),
                                           Tableau::instance(),     FGereiso::instance()};
    // Activating each window in turn, and then the list again, must close nothing and raise no
    // message, so deactivation never runs the editor's check.
    for (QWidget* w : windows) {
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        ASSERT_TRUE(allLoaded()) << "after activating " << w->objectName().toStdString();
    }
    EXPECT_TRUE(services.messages.empty());
}

// MODIFY on set 2 while the editor holds set 1 first stores the editor into set 1, then closes the
// table of set 1's levels and loads set 2.
TEST_F(ContourDialogs, ModifyOfAnotherSetStoresTheOpenEditorIntoItsOwnSet) {
    Fisov* editor = editSet(1);
    editor->Text1->setText("first, edited");
    Tableau::instance()->Show();
    FGereiso::instance()->Listiso->setCurrentRow(1);
    FGereiso::instance()->Command2_Click();
    EXPECT_FALSE(Tableau::loaded()) << "its list was the levels of set 1";
    EXPECT_EQ(ContourSets.NomIso[1], "first, edited");
    EXPECT_EQ(ContourSets.NomIso[2], "second");
    EXPECT_EQ(ContourSets.IsoCourante, 2);
    EXPECT_EQ(Fisov::instance()->Text1->text(), "second");

    // An editor whose check refuses stays on its set.
    Fisov::instance()->Text4->setText("0");
    // With a step the check refuses, MODIFY of set 3 is refused: the editor stays on set 2 and set
    // 3 is untouched.
    FGereiso::instance()->Listiso->setCurrentRow(2);
    FGereiso::instance()->Command2_Click();
    EXPECT_EQ(ContourSets.IsoCourante, 2);
    EXPECT_EQ(Fisov::instance()->Text1->text(), "second");
    EXPECT_EQ(ContourSets.NomIso[3], "third");
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "Too many Contour Lines");
}

// The row selected by editSet(2) stays current, so DELETE removes the edited set. Its editor and
// table unload, and the typed name goes nowhere.
TEST_F(ContourDialogs, DeleteDropsTheEditorOfTheDeletedSetAndFollowsAnother) {
    Fisov* editor = editSet(2);
    editor->Text1->setText("typed into the deleted set");
    Tableau::instance()->Show();
    FGereiso::instance()->Command3_Click();
    EXPECT_FALSE(Fisov::loaded());
    EXPECT_FALSE(Tableau::loaded());
    EXPECT_EQ(ContourSets.NomIso[2], "third");
    // Runs the deferred deletion of the dropped editor before a new one is opened on the same set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    editor = editSet(2);
    editor->Text1->setText("third, renamed");
    FGereiso::instance()->Listiso->setCurrentRow(0);
    // Deleting set 1 moves the edited set from 2 to 1. The editor stays and follows it, so its OK
    // stores the typed name into set 1.
    FGereiso::instance()->Command3_Click();
    ASSERT_TRUE(Fisov::loaded());
    EXPECT_EQ(ContourSets.NbIsos, 1);
    EXPECT_EQ(ContourSets.IsoCourante, 1);
    Fisov::instance()->Command1_Click();
    EXPECT_EQ(ContourSets.NomIso[1], "third, renamed");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ContourDialogs, AChooserLeftOpenChangesNoOtherSetAfterADeletion) {
    // Opens the chooser as a change of set 3, then closes the editor with OK, leaving the chooser
    // open across the deletion of set 1.
    editSet(3)->Command2_Click();
    Fisov::instance()->Command1_Click();
    ASSERT_FALSE(Fisov::loaded());
    // After the deletion the chooser must change the former set 3, now at index 2, and leave the
    // former set 2, now 1, on function 6.
    FGereiso::instance()->Listiso->setCurrentRow(0);
    FGereiso::instance()->Command3_Click();
    choose("X AXIS");
    Choisirfonc::instance()->Command1_Click();
    EXPECT_EQ(ContourSets.FonctionIso[1], 6) << "the former set 2";
    EXPECT_EQ(ContourSets.FonctionIso[2], 1) << "the former set 3, current when the chooser opened";
    EXPECT_EQ(rows(FGereiso::instance()->Listiso), QStringList({"second", "ISO-X AXIS"}));

    // With the current set deleted, the chooser has no set to change.
    Choisirfonc::openFor(display::kChangeContour);
    // Deleting set 2, the current one, leaves the chooser with no set. Its OK changes nothing, and
    // the function left at index 2 beyond the count stays 1.
    FGereiso::instance()->Listiso->setCurrentRow(1);
    FGereiso::instance()->Command3_Click();
    choose("Y AXIS");
    Choisirfonc::instance()->Command1_Click();
    EXPECT_EQ(ContourSets.NbIsos, 1);
    EXPECT_EQ(ContourSets.FonctionIso[1], 6);
    EXPECT_EQ(ContourSets.FonctionIso[2], 1);
}

TEST_F(ContourDialogs, NewContourStoresAnOpenEditorFirstAndCreatesNothingWhenItRefuses) {
    Fisov* editor = editSet(1);
    // A step of 0 makes the open editor refuse. A new contour must then create nothing, keep set 1
    // current and leave the editor open with one message.
    editor->Text4->setText("0");
    Choisirfonc::openFor(display::kNewContour);
    choose("X AXIS");
    Choisirfonc::instance()->Command1_Click();
    EXPECT_EQ(ContourSets.NbIsos, 3);
    EXPECT_EQ(ContourSets.IsoCourante, 1);
    ASSERT_TRUE(Fisov::loaded());
    EXPECT_EQ(services.messages.size(), 1u);

    // Once the step passes, the new contour stores the editor into set 1 first, then creates set 4
    // and refills the editor with its name.
    Fisov::instance()->Text4->setText("1000");
    Fisov::instance()->Text1->setText("first, kept");
    Choisirfonc::openFor(display::kNewContour);
    choose("X AXIS");
    Choisirfonc::instance()->Command1_Click();
    EXPECT_EQ(ContourSets.NbIsos, 4);
    EXPECT_EQ(ContourSets.NomIso[1], "first, kept");
    EXPECT_EQ(Fisov::instance()->Text1->text(), "ISO-X AXIS");
}

TEST_F(ContourDialogs, ExplicitLevelsAreAddedByEnterAndKilledBySelection) {
    // Two stored levels for set 3; the table lists them in its padded format, " 250" and "-.5".
    ContourSets.NbValeursIso[3] = 2;
    ContourSets.ValeursIso[3][1] = 250;
    ContourSets.ValeursIso[3][2] = -0.5;
    Fisov* editor = editSet(3);
    editor->Option3->click();
    editor->Command3->click();
    Tableau* values = Tableau::instance();
    EXPECT_EQ(values->windowTitle(), "Values Acces");
    EXPECT_EQ(rows(values->Combo1), QStringList({" 250", "-.5"}));

    // Beyond the range: infinite, or finite but written in 15 digits as a number beyond it.
    const std::vector<std::string> beyond = {"1e999", "-1e999", "1.7976931348623157E+308",
                                             "-1.7976931348623151E+308"};
    // Enter adds "1e3" and "abc" as rows in the text typed, holding 1000 and 0. An empty entry
    // adds nothing.
    for (const char* typed : {"1e3", "abc", ""}) {
        values->Combo1->setEditText(QString::fromLatin1(typed));
        QTest::keyClick(values->Combo1->lineEdit(), Qt::Key_Return);
    }
    // Each level beyond the range is refused with its own message and is not added.
    for (const std::string& typed : beyond) {
        values->Combo1->setEditText(QString::fromStdString(typed));
        QTest::keyClick(values->Combo1->lineEdit(), Qt::Key_Return);
    }
    EXPECT_EQ(rows(values->Combo1), QStringList({" 250", "-.5", "1e3", "abc"}));
    EXPECT_EQ(ContourSets.NbValeursIso[3], 4);
    ASSERT_EQ(services.messages.size(), beyond.size())
        << "the levels beyond the range are refused, once each";
    for (std::size_t k = 0; k < beyond.size(); ++k) {
        EXPECT_EQ(services.messages[k].prompt, beyond[k] +
                                                   " is beyond the range of a contour level "
                                                   "(-1.797693134862315E+308 to 1.797693134862315E+308): "
                                                   "the level is not added.");
        EXPECT_EQ(services.messages[k].title, "Values Array");
    }
    services.messages.clear();
    // The largest level that can be kept, the end of the range the message gives, is taken.
    values->Combo1->setEditText("-1.797693134862315E+308");
    // The range's end itself is accepted as a fifth level.
    QTest::keyClick(values->Combo1->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(ContourSets.NbValeursIso[3], 5);
    EXPECT_EQ(ContourSets.ValeursIso[3][5], -1.797693134862315E+308);
    // Row 4 is the fifth level. Command1 removes the selected row without a message, and the
    // levels before it stay.
    values->Combo1->setCurrentIndex(4);
    values->Command1_Click();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(ContourSets.ValeursIso[3][3], 1000.0);
    EXPECT_EQ(ContourSets.ValeursIso[3][4], 0.0);

    // Removing a row leaves none selected, so this second click removes nothing.
    values->Command1_Click();
    EXPECT_EQ(ContourSets.NbValeursIso[3], 4) << "no row selected";
    // Removing row 1 moves the later levels down one index: 1000 goes from index 3 to 2.
    values->Combo1->setCurrentIndex(1);
    values->Command1_Click();
    EXPECT_EQ(rows(values->Combo1), QStringList({" 250", "1e3", "abc"}));
    EXPECT_EQ(ContourSets.ValeursIso[3][2], 1000.0);
    EXPECT_EQ(ContourSets.NbValeursIso[3], 3);

    // Fills the table through the key handler to its maximum. An entry past it must be refused
    // with one "Maximum reached" message and no new row.
    while (ContourSets.NbValeursIso[3] < display::kMaxIsoValues) {
        values->Combo1->setEditText("7");
        values->Combo1_KeyPress(13);
    }
    EXPECT_TRUE(services.messages.empty());
    values->Combo1->setEditText("8");
    values->Combo1_KeyPress(13);
    EXPECT_EQ(values->Combo1->count(), display::kMaxIsoValues);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "Maximum reached");
    EXPECT_EQ(services.messages[0].title, "Values Array");

    values->Command2_Click();
    EXPECT_FALSE(Tableau::loaded());
}

// A level typed key by key is the number typed, also where a level listed before begins with it:
// the entry completes nothing from its list.
TEST_F(ContourDialogs, ALevelTypedIsTheNumberTypedBesideALongerOneListed) {
    Fisov* editor = editSet(3);
    editor->Option3->click();
    editor->Command3->click();
    Tableau* values = Tableau::instance();
    // Typed as a user types: in the entry that has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(values));
    // The focus is given to the combo, so keys reach its entry as a user's do. Each shorter number
    // typed after a longer listed one must be stored as typed, not completed.
    values->Combo1->setFocus();
    const std::vector<std::pair<const char*, double>> typed = {
        {"2000", 2000.0}, {"50000", 50000.0}, {"200", 200.0}, {"5000", 5000.0}, {"2", 2.0}, {"-5", -5.0}};
    QStringList listed;
    for (const auto& [text, level] : typed) {
        QTest::keyClicks(values->Combo1->lineEdit(), QString::fromLatin1(text));
        QTest::keyClick(values->Combo1->lineEdit(), Qt::Key_Return);
        listed << QString::fromLatin1(text);
        // After each Enter the count must equal the rows typed so far, and the last level must be
        // the number typed.
        ASSERT_EQ(ContourSets.NbValeursIso[3], static_cast<int>(listed.size())) << text;
        EXPECT_EQ(ContourSets.ValeursIso[3][listed.size()], level) << text;
    }
    EXPECT_EQ(rows(values->Combo1).join(" | ").toStdString(), listed.join(" | ").toStdString());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(ContourDialogs, SetChooserTurnsTheDisplayValuesModeOnForTheChosenSet) {
    EtatTrace.ModeZoom = 1;
    EtatTrace.ModeValeurs = 1;
    EtatTrace.JeuValeurs = 3;
    // Opening the set chooser turns the values mode off and sets the chosen set to -1, whatever
    // they held before.
    Choixniveau::openFromMenu();
    Choixniveau* chooser = Choixniveau::instance();
    EXPECT_EQ(chooser->windowTitle(), "Select Contour");
    EXPECT_EQ(EtatTrace.ModeValeurs, 0);
    EXPECT_EQ(EtatTrace.JeuValeurs, -1);
    EXPECT_EQ(rows(chooser->Listniveau), QStringList({"first", "second", "third"}));
    // OK with no row selected leaves the mode off and does not call the host.
    chooser->Command1_Click();
    EXPECT_FALSE(Choixniveau::loaded());
    EXPECT_EQ(EtatTrace.JeuValeurs, -1);
    EXPECT_EQ(EtatTrace.ModeValeurs, 0);
    EXPECT_EQ(host.valuesEntered, 0);

    // Choosing row 1 selects set 2, turns the values mode on, clears the zoom, injector and
    // tracking modes set just before, and calls the host once.
    EtatTrace.ModeInjecteur = 1;
    EtatTrace.ModeSuivi = 1;
    Choixniveau::openFromMenu();
    Choixniveau::instance()->Listniveau->setCurrentRow(1);
    Choixniveau::instance()->Command1_Click();
    EXPECT_EQ(EtatTrace.JeuValeurs, 2);
    EXPECT_EQ(EtatTrace.ModeValeurs, 1);
    EXPECT_EQ(EtatTrace.ModeZoom + EtatTrace.ModeInjecteur + EtatTrace.ModeSuivi, 0);
    EXPECT_EQ(host.valuesEntered, 1);
}
