/*
 * Tests the credits window, which fills a three-column grid and a read-only references box from a
 * database file. The fixture points the window's database path into a temporary folder. Each test
 * writes the database before the first instance() call, because the window's load reads it. The
 * tests cover the grid's layout, which cells fill or empty the references box, the Enter key, a
 * missing database and hiding on focus loss.
 */
#include "shell/gui/Credits.h"
#include "shell/gui/BuilDing.h"

#include "shell/CreditsTestDb.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

class CreditsWindow : public testing::Test {
  protected:
    // Set before any instance() call so the load reads from this test's folder.
    void SetUp() override { Credits::databasePath = folder.path() + "/Credits.db"; }
    void TearDown() override {
        Credits::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Cleared after the unload so no later load points at this test's folder, which goes away
        // with the fixture.
        Credits::databasePath.clear();
    }

    // Returns an empty string for a cell with no item, so a missing item and a blank cell compare
    // alike.
    QString cell(int row, int column) const {
        const QTableWidgetItem* item = Credits::instance()->MSFlexGridCredits->item(row, column);
        return item ? item->text() : QString();
    }
    QString references() const { return Credits::instance()->RichTextBoxCredits->toPlainText(); }

    testsupport::ScriptedServices services;
    testsupport::TempDataRoot folder;
};

} // namespace

TEST_F(CreditsWindow, GridHoldsTheTwoGroupsAroundTheHeaderRow) {
    // The database must exist before instance(), since the window reads it while loading.
    testsupport::writeCreditsDatabase(Credits::databasePath, testsupport::smallCredits());
    Credits* credits = Credits::instance();
    QTableWidget* grid = credits->MSFlexGridCredits;

    // Five rows: two for the first group, a blank separator at row 2, the header at row 3 and one
    // row for the second group.
    ASSERT_EQ(grid->rowCount(), 5);
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(cell(0, 0), "Basset Alfred Barnard");
    EXPECT_EQ(cell(0, 1), "Basset history force");
    EXPECT_EQ(cell(0, 2), "Cambridge");
    EXPECT_EQ(cell(1, 0), "Talbot Lawrence");
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(cell(2, column), "");
    EXPECT_EQ(cell(3, 0), Credits::kJetSolverHeader);
    EXPECT_EQ(grid->rowHeight(3), 40);
    EXPECT_EQ(cell(4, 0), "Spalding Dudley Brian");
    EXPECT_EQ(cell(4, 2), "London");

    EXPECT_EQ(credits->windowTitle(), "Credits");
    EXPECT_EQ(credits->lblCreditsTorvane->text(), "Torvane - Orvel 2002-2006 - Credits");
    EXPECT_EQ(credits->lblRefBiblio->text(), "Bibliographical references:");
    EXPECT_TRUE(credits->RichTextBoxCredits->isReadOnly());
    // The load shows the references of the first person's name.
    EXPECT_TRUE(references().startsWith("A. B. Basset (1888)."));
}

TEST_F(CreditsWindow, NameCellsShowReferencesOtherCellsEmptyTheBox) {
    testsupport::writeCreditsDatabase(Credits::databasePath, testsupport::smallCredits());
    QTableWidget* grid = Credits::instance()->MSFlexGridCredits;

    // Column 2 holds a town, not a name, so the box empties.
    grid->setCurrentCell(1, 2); // Talbot's town
    EXPECT_EQ(references(), "");

    grid->setCurrentCell(4, 0);
    EXPECT_EQ(references(), "D. B. Spalding (1972).\n");
    // The blank separator row and the header row hold no name, so each empties the box.
    for (int row : {2, 3}) {
        grid->setCurrentCell(row, 0);
        EXPECT_EQ(references(), "") << row;
    }
}

TEST_F(CreditsWindow, EnterOnANameShowsItsReferencesWithALineBreak) {
    testsupport::writeCreditsDatabase(Credits::databasePath, testsupport::smallCredits());
    Credits* credits = Credits::instance();
    credits->MSFlexGridCredits->setCurrentCell(1, 0);
    // Cleared so that the text checked after the key press can only come from the Enter handling,
    // not from the cell change.
    credits->RichTextBoxCredits->clear();

    QTest::keyClick(credits->MSFlexGridCredits, Qt::Key_Return);
    EXPECT_EQ(references(), "L. Talbot, Thermophoresis (1980).\n");
    // Enter fills the box without closing the window.
    EXPECT_TRUE(Credits::loaded());
}

TEST_F(CreditsWindow, MissingDatabaseGivesEmptyGroupsWithoutAMessage) {
    Credits* credits = Credits::instance();
    // With no database both groups are empty, leaving only the blank row and the header at row 1.
    EXPECT_EQ(credits->MSFlexGridCredits->rowCount(), 2);
    EXPECT_EQ(cell(1, 0), Credits::kJetSolverHeader);
    EXPECT_EQ(references(), "");
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(CreditsWindow, LosingTheFocusToAnotherWindowHidesIt) {
    testsupport::writeCreditsDatabase(Credits::databasePath, testsupport::smallCredits());
    Credits* credits = Credits::instance();
    credits->Show(ui::vbModeless);
    // Made active first so that activating another window counts as a focus loss.
    QApplication::setActiveWindow(credits);
    ASSERT_TRUE(credits->isVisible());

    BuilDing::instance()->Show(ui::vbModeless);
    QApplication::setActiveWindow(BuilDing::instance());
    EXPECT_FALSE(credits->isVisible());
    // Hiding leaves the window loaded.
    EXPECT_TRUE(Credits::loaded());
    // The fixture does not unload this window, so the test does it.
    BuilDing::unload();
}
