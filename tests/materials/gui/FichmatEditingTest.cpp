/*
 * Drives the material window through adds, modifications, renames, kills and cancels, and checks
 * each action's effect on the materials table as row differences. Each test starts from the small
 * table, whose rows SetUp saves in `before`; changes() rereads the file and compares it with them.
 * Answers to the window's questions are queued in services.messageAnswers before the action that
 * asks. Tests also check which controls each mode enables, and that a missing, damaged or foreign
 * table leaves only the default material and is never written.
 */
#include "FichmatRig.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include <functional>

using testsupport::tableChanges;

namespace {

// Fixture on top of the rig's window fixture; every test here works on the small table at `path`.
class MaterialEditing : public MaterialWindow {
  protected:
    void SetUp() override {
        MaterialWindow::SetUp();
        // The snapshot must be taken after the small table is in place, so that `before` holds its
        // rows and not whatever was at `path` earlier.
        useSmallTable();
        before = testsupport::readTable(path);
    }

    // Differences since SetUp, sorted, so expected lists need not follow tableChanges' order of
    // changed and deleted rows first, then added ones.
    std::vector<std::string> changes() const {
        std::vector<std::string> changed = tableChanges(before, testsupport::readTable(path));
        std::sort(changed.begin(), changed.end());
        return changed;
    }
    // Names in the combo's own order, so comparing with an expected list also checks how the
    // window sorts.
    static std::vector<QString> listed(const Fichmat* window) {
        std::vector<QString> names;
        for (int i = 0; i < window->DataComboMateriau->count(); ++i)
            names.push_back(window->DataComboMateriau->itemText(i));
        return names;
    }
    // Back in browse mode with everything usable.
    static void expectBrowsing(const Fichmat* window) {
        // ModeEdition 0 is browse mode; the add button sets it to 1, as the edit-mode test shows.
        EXPECT_EQ(window->ModeEdition, 0);
        EXPECT_EQ(window->Command1->text(), "Material Accept");
        EXPECT_TRUE(window->Cancel->isHidden());
        for (const QWidget* control : std::initializer_list<const QWidget*>{
                 window->DataComboMateriau, window->Text2, window->Text5, window->Toolbar1, window->Text3})
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        for (const QAction* command :
             {window->Ajoute, window->Modifie, window->Supprime, window->Lire, window->Raz})
            EXPECT_TRUE(command->isEnabled()) << command->objectName().toStdString();
    }

    testsupport::TableRows before;
};

// The small table's names, case-insensitively sorted; the accented name folds to a code point
// above every ASCII letter, so it comes last.
const std::vector<QString> kSmallList = {"Alumina (Al2O3)",   "Blend 50/50", "Custom blend",
                                         "Deloro's Stellite", "Nickel (Ni)", "Unknown melting",
                                         "Élément X"};

} // namespace

TEST_F(MaterialEditing, EachEditChangesTheTableAsAskedAndNothingElse) {
    // Builds an expected list: drops `removed`, adds `added`, then sorts like kSmallList; "Inconel
    // 718" lands between "Deloro's Stellite" and "Nickel (Ni)".
    const auto listWith = [](std::vector<QString> names, const QString& added, const QString& removed) {
        if (!removed.isEmpty()) std::erase(names, removed);
        if (!added.isEmpty()) names.push_back(added);
        std::sort(names.begin(), names.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return names;
    };
    const struct {
        const char* what;
        std::function<void(Fichmat*)> edit;
        std::vector<std::string> changed;
        QString listText;
        std::vector<QString> list;
        const char* named = nullptr; // the name box's and the current material's name, when given
    } cases[] = {
        {"add",
         [](Fichmat* w) {
             // Toolbar button 1 enters add mode.
             w->Toolbar1_ButtonClick(1);
             type(w->Text1, "Inconel 718");
             type(w->Text3, "8190");
             // Focus leaves the value box before the click so the box's value is committed first.
             w->Command1->setFocus();
             // The small table's seven rows hold rowids up to 7, so the new row is rowid 8.
             w->Command1_Click();
         },
         {"8 added"},
         "Inconel 718",
         listWith(kSmallList, "Inconel 718", "")},
        // The table's files keep a name padded with blanks: one trailing blank makes no other name.
        {"add under a name taken but for a trailing blank, given up",
         [&](Fichmat* w) {
             w->Toolbar1_ButtonClick(1);
             type(w->Text1, "Alumina (Al2O3) ");
             // The No answers the question about the taken name; the add is given up, nothing is
             // written and the name box is left empty.
             services.messageAnswers = {ui::vbNo};
             w->Command1->setFocus();
             w->Command1_Click();
         },
         {},
         "",
         kSmallList},
        // Nor does any other white space at the end, which every list shows as nothing.
        {"add under a name taken but for a trailing no-break space, given up",
         [&](Fichmat* w) {
             w->Toolbar1_ButtonClick(1);
             type(w->Text1, "Alumina (Al2O3)\u00A0");
             services.messageAnswers = {ui::vbNo};
             w->Command1->setFocus();
             w->Command1_Click();
         },
         {},
         "",
         kSmallList},
        {"rename to its own name but for a trailing no-break space",
         [&](Fichmat* w) {
             // The queued Yes is for the question asked when toolbar button 2 starts the rename.
             pick(w, "Custom blend");
             services.messageAnswers = {ui::vbYes};
             w->Toolbar1_ButtonClick(2);
             type(w->Text1, "Custom blend\u00A0");
             w->Command1->setFocus();
             // The trailing no-break space is dropped, so the row keeps its name and nothing is
             // written.
             w->Command1_Click();
         },
         {},
         "Custom blend",
         kSmallList,
         "Custom blend"},
        {"modify",
         [&](Fichmat* w) {
             pick(w, "Custom blend");
             services.messageAnswers = {ui::vbYes};
             // Text3 holds the density: the change appears as rowid 7's Rho going from 4000 to
             // 4100.
             w->Modifie->trigger();
             type(w->Text3, "4100");
             w->Command1->setFocus();
             w->Command1_Click();
         },
         {"7 Rho: 4000 -> 4100"},
         "Custom blend",
         kSmallList},
        {"rename",
         [&](Fichmat* w) {
             pick(w, "Custom blend");
             services.messageAnswers = {ui::vbYes};
             w->Toolbar1_ButtonClick(2);
             type(w->Text1, "Custom blend 2");
             w->Command1->setFocus();
             w->Command1_Click();
         },
         {"7 Nom: 'Custom blend' -> 'Custom blend 2'"},
         "Custom blend 2",
         listWith(kSmallList, "Custom blend 2", "Custom blend")},
        {"kill",
         [&](Fichmat* w) {
             pick(w, "Custom blend");
             services.messageAnswers = {ui::vbYes};
             // After the kill, the entry that followed the killed one in the list becomes the
             // combo's text.
             w->Supprime->trigger();
         },
         {"7 deleted"},
         "Deloro's Stellite",
         listWith(kSmallList, "", "Custom blend")},
        // The list completes nothing: a name typed that begins a listed one is the name killed.
        {"kill a name typed that begins a listed one",
         [&](Fichmat* w) {
             // Only an exact name is killed; "Custom" matches no row, and the current material
             // stays the one shown at opening.
             type(w->DataComboMateriau->lineEdit(), "Custom");
             services.messageAnswers = {ui::vbYes};
             w->Supprime->trigger();
         },
         {},
         "Custom",
         kSmallList,
         "Alumina (Al2O3)"},
        {"cancelled add",
         [](Fichmat* w) {
             w->Ajoute_Click();
             type(w->Text3, "1");
             // Leaving Text3 commits its value before the cancel; the table still stays unchanged.
             w->Text4->setFocus();
             w->Cancel_Click();
         },
         {},
         "Alumina (Al2O3)",
         kSmallList},
        {"cancelled modify",
         [&](Fichmat* w) {
             pick(w, "Nickel (Ni)");
             services.messageAnswers = {ui::vbYes};
             w->Modifie_Click();
             type(w->Text1, "Nickel 200");
             w->Cancel->setFocus();
             w->Cancel_Click();
         },
         {},
         "Nickel (Ni)",
         kSmallList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds the small table from scratch, so rowids and contents match `before`
        // again and no case sees another's writes.
        std::filesystem::remove(path);
        useSmallTable();
        Fichmat* window = shown();
        c.edit(window);
        EXPECT_EQ(changes(), c.changed);
        EXPECT_EQ(window->DataComboMateriau->currentText(), c.listText);
        EXPECT_EQ(listed(window), c.list);
        if (c.named) {
            EXPECT_EQ(window->Text1->text(), c.named);
            EXPECT_EQ(MateriauCourant.NomMateriauTexte, c.named);
        }
        expectBrowsing(window);
        EXPECT_TRUE(Fichmat::loaded());
        // The window is unloaded and its deferred deletion run, so the next case's shown() gets a
        // fresh window.
        Fichmat::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MaterialEditing, AddedAndKilledMaterialsAreTheCurrentOnes) {
    Fichmat* window = shown();
    window->Ajoute_Click();
    type(window->Text1, "Inconel 718");
    type(window->Text4, "435");
    window->Text3->setFocus();
    window->Command1_Click();
    // The add writes the boxes; the current material is what their commits stored.
    const testsupport::TableRows rows = testsupport::readTable(path);
    // The highest rowid is the added row; Text4 was written to its CpSa1 column.
    EXPECT_EQ(rows.rbegin()->second.at("CpSa1"), "435");
    EXPECT_EQ(rows.rbegin()->second.at("Numéro"), "81");
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Inconel 718");
    EXPECT_EQ(MateriauCourant.CpS, 435.0);

    // Cancel keeps what was committed during the edit.
    window->Ajoute_Click();
    // A second add, cancelled after Text3 committed 1: the current material keeps that density
    // although nothing reaches the table.
    type(window->Text3, "1");
    window->Text4->setFocus();
    window->Cancel_Click();
    EXPECT_EQ(MateriauCourant.Rho, 1.0);
    // The committed value is displayed with a leading blank.
    EXPECT_EQ(window->Text3->text(), " 1");
    EXPECT_TRUE(window->Command1->isEnabled());

    // The kill of the last entry makes the new last one current.
    pick(window, "Élément X");
    services.messageAnswers = {ui::vbYes};
    window->Supprime_Click();
    EXPECT_EQ(window->DataComboMateriau->currentText(), "Unknown melting");
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Unknown melting");
    EXPECT_EQ(window->Text1->text(), "Unknown melting");
    EXPECT_FALSE(window->Command1->isEnabled()); // its melting point is empty

    // With nothing selected the first entry becomes current.
    window->DataComboMateriau->setCurrentIndex(-1);
    window->DataComboMateriau->setEditText("Nickel (Ni)");
    services.messageAnswers = {ui::vbYes};
    window->Supprime_Click();
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Alumina (Al2O3)");
    EXPECT_EQ(window->DataComboMateriau->currentText(), "Alumina (Al2O3)");
}

TEST_F(MaterialEditing, KillingTheOnlyRowLeavesTheListEmptyAndTheMaterial) {
    // Leaves Nickel as the only row before the window opens.
    testsupport::runSql(path, "DELETE FROM IndexMat WHERE Nom <> 'Nickel (Ni)'");
    Fichmat* window = shown();
    pick(window, "Nickel (Ni)");
    services.messageAnswers = {ui::vbYes};
    window->Supprime_Click();
    EXPECT_TRUE(testsupport::readTable(path).empty());
    EXPECT_EQ(window->DataComboMateriau->count(), 0);
    EXPECT_EQ(window->DataComboMateriau->currentText(), "");
    // With no row left, the current material and the name box still hold the killed material.
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Nickel (Ni)");
    EXPECT_EQ(window->Text1->text(), "Nickel (Ni)");
}

TEST_F(MaterialEditing, EditModesLeaveOnlyTheValueBoxesAndTheButtons) {
    Fichmat* window = shown();
    // Answering No to the modify question leaves the window in browse mode.
    services.messageAnswers = {ui::vbNo};
    pick(window, "Nickel (Ni)");
    window->Modifie_Click();
    EXPECT_EQ(window->ModeEdition, 0);
    expectBrowsing(window);

    // Add mode disables list, toolbar and browsing commands, leaving only value boxes, tabs and
    // the two buttons.
    window->Toolbar1_ButtonClick(1);
    EXPECT_EQ(window->ModeEdition, 1);
    EXPECT_EQ(window->Command1->text(), "Add Accept");
    EXPECT_FALSE(window->Cancel->isHidden());
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             window->DataComboMateriau, window->Text2, window->Text5, window->Toolbar1, window->Text2Label})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    for (const QAction* command :
         {window->Ajoute, window->Modifie, window->Supprime, window->Lire, window->Raz})
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             window->Text1, window->Text3, window->Text4, window->Text6, window->Text7, window->Text8,
             window->Text9, window->Text10, window->Text11, window->Text12, window->TextMolarMass,
             window->SSTab1, window->Command1, window->Cancel})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();

    // Zero values are marked but block nothing while editing.
    type(window->Text6, "0");
    // The zero is checked when focus leaves Text6.
    window->Text7->setFocus();
    EXPECT_EQ(window->Text6->palette().color(QPalette::Base), kLightRed);
    EXPECT_TRUE(window->Command1->isEnabled());
    EXPECT_TRUE(window->lblFillUpSolidData->isHidden());

    // The cancel keeps the committed zero, which in browse mode disables accept and shows the
    // fill-up label.
    window->Cancel_Click();
    expectBrowsing(window);
    EXPECT_FALSE(window->Command1->isEnabled());
    EXPECT_FALSE(window->lblFillUpSolidData->isHidden());
}

TEST_F(MaterialEditing, ClosingDuringAnEditGivesItUp) {
    Fichmat* window = shown();
    window->Ajoute_Click();
    type(window->Text1, "Never written");
    // Closing in add mode gives the add up: the deferred deletion unloads the window and nothing
    // is written.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Fichmat::loaded());
    EXPECT_TRUE(changes().empty());

    // A new window opens in browse mode on the first material.
    window = Fichmat::instance();
    expectBrowsing(window);
    EXPECT_EQ(window->Text1->text(), "Alumina (Al2O3)");
}

TEST_F(MaterialEditing, ARefusedWriteIsSaidAndTheTableStaysAsItWas) {
    // The trigger makes every insert fail with the given error text, which the window must repeat
    // in its message.
    testsupport::runSql(path, "CREATE TRIGGER refuse BEFORE INSERT ON IndexMat "
                              "BEGIN SELECT RAISE(ABORT, 'database is locked'); END;");
    // Saves the rows again now that the trigger is in the file.
    before = testsupport::readTable(path);
    Fichmat* window = shown();
    window->Ajoute_Click();
    type(window->Text1, "Inconel 718");
    window->Command1->setFocus();
    window->Command1_Click();
    EXPECT_TRUE(changes().empty());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "The materials data base \"" + path +
                  "\" could not be changed: database is locked.\nNothing was written.");
    EXPECT_EQ(listed(window), kSmallList);
    expectBrowsing(window);
}

TEST_F(MaterialEditing, WithoutItsTableTheWindowOffersTheDefaultMaterialOnly) {
    const struct {
        const char* what;
        // Cases: no file, a file whose bytes are not a database, and a database whose IndexMat
        // lacks the Rho column.
        const char* content; // nullptr: no file
        const char* sql;
        std::string reason;
    } cases[] = {
        {"missing", nullptr, nullptr, "The materials data base \"" + path + "\" is missing."},
        {"damaged", "SQLite format 3\nnot really", nullptr,
         "The materials data base \"" + path + "\" cannot be read: file is not a database."},
        {"foreign", nullptr, "CREATE TABLE IndexMat (\"Numéro\" INTEGER, Nom TEXT)",
         "The table IndexMat of the materials data base \"" + path + "\" has no column \"Rho\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services.messages.clear();
        std::filesystem::remove(path);
        if (c.content) std::ofstream(path, std::ios::binary) << c.content;
        if (c.sql) testsupport::runSql(path, c.sql);
        // Existence and bytes are saved so the end of the case can show the window never created
        // or altered the file.
        const bool existed = std::filesystem::exists(path);
        const std::string bytes = existed ? testsupport::readWholeFile(path) : "";

        Fichmat* window = shown();
        ASSERT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(services.messages[0].prompt, c.reason + "\nOnly the default material can be used.");
        EXPECT_EQ(services.messages[0].title, "Materials Data Base");
        EXPECT_EQ(window->DataComboMateriau->count(), 0);
        EXPECT_EQ(window->Text1->text(), "Alumina (Al2O3)");
        EXPECT_EQ(MateriauCourant.CpS, 1363.0);
        const auto expectCommands = [&] {
            // Of the five toolbar buttons only button 5 stays enabled, and among the commands only
            // Raz.
            for (int button = 1; button <= 5; ++button)
                EXPECT_EQ(window->Toolbar1Button(button)->isEnabled(), button == 5) << button;
            for (const QAction* command : {window->Ajoute, window->Modifie, window->Supprime, window->Lire})
                EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
            EXPECT_TRUE(window->Raz->isEnabled());
        };
        expectCommands();

        // Changing the initial temperature and accepting still work, with nothing more said.
        type(window->Text5, "500");
        window->Text6->setFocus();
        window->Cancel_Click();
        expectCommands();
        EXPECT_EQ(services.messages.size(), 1u);
        EXPECT_EQ(MateriauCourant.Tinitiale, 500.0);
        // Accepting closes the window even without a table.
        window->Command1_Click();
        EXPECT_FALSE(Fichmat::loaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_EQ(std::filesystem::exists(path), existed);
        if (existed) {
            EXPECT_EQ(testsupport::readWholeFile(path), bytes);
        }
    }
}
