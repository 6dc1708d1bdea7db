#include "Poudre_commercialeRig.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

#include <optional>

namespace {

// The editor opened on (row, col) by typing `typed` on the grid, or by a double-click when nothing is typed.
void open(Poudre_commerciale* w, int row, int col, const char* typed) {
    w->Fg2->setRow(row);
    w->Fg2->setCol(col);
    if (typed)
        QTest::keyClicks(w->Fg2, QString::fromLatin1(typed).left(1));
    else
        w->Fg2_DblClick();
}

} // namespace

TEST_F(TradedEditor, TheCellEditorCommitsTheLeadingNumberOfWhatWasTyped) {
    const struct {
        const char* name;
        const char* onGrid; // the key typed on the grid; nullptr: a double-click
        const char* inEditor;
        Qt::Key commit;
        const char* opened; // the editor's text once opened
        const char* cell;   // the cell's text once committed
        bool changed;       // the table marked as changed, to be created again
    } cases[] = {
        {"TypingStartsANewValue", "4", "", Qt::Key_Return, "4", "4", true},
        {"DoubleClickEditsTheText", nullptr, "", Qt::Key_Return, "12.5", "12.5", false},
        {"EnterOnTheGridEditsTheText", "\r", "", Qt::Key_Return, "12.5", "12.5", false},
        {"CommaEndsTheNumber", "1", ",5", Qt::Key_Return, "1", "1", true},
        {"ShortestForm", "7", ".50", Qt::Key_Return, "7", "7.5", true},
        {"NotANumberIsZero", "a", "bc", Qt::Key_Return, "a", "0", true},
        {"EscapeCommitsToo", nullptr, "3", Qt::Key_Escape, "12.5", "12.53", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Poudre_commerciale* w = Poudre_commerciale::instance();
        ASSERT_FALSE(Poudre_commerciale::NonCree);
        w->Fg2->setRow(2);
        w->Fg2->setCol(1);
        if (!c.onGrid)
            w->Fg2_DblClick();
        else if (c.onGrid[0] == '\r')
            QTest::keyClick(w->Fg2, Qt::Key_Return);
        else
            QTest::keyClicks(w->Fg2, QString::fromLatin1(c.onGrid));
        EXPECT_FALSE(w->txtEdit->isHidden());
        EXPECT_EQ(w->txtEdit->text(), c.opened);
        EXPECT_EQ(w->txtEdit->cursorPosition(), w->txtEdit->text().length());
        EXPECT_EQ(w->Fg2->TextMatrix(2, 1), "12.5"); // nothing reaches the cell before the commit

        QTest::keyClicks(w->txtEdit, QString::fromLatin1(c.inEditor));
        QTest::keyClick(w->txtEdit, c.commit);
        EXPECT_TRUE(w->txtEdit->isHidden());
        EXPECT_EQ(w->Fg2->TextMatrix(2, 1), c.cell);
        EXPECT_EQ(w->Fg2->Row(), 2);
        EXPECT_EQ(w->Fg2->Col(), 1);
        EXPECT_EQ(Poudre_commerciale::NonCree, c.changed);
        EXPECT_EQ(w->Label1->isHidden(), !c.changed);
        Poudre_commerciale::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Poudre_commerciale::NonCree = true;
    }
}

TEST_F(TradedEditor, ArrowKeysCommitAndMoveTheEditor) {
    const struct {
        const char* name;
        int row, col;
        const char* typed; // typed on the grid to open the editor; nullptr: a double-click
        std::vector<Qt::Key> before;
        Qt::Key key;
        int toRow, toCol;
        const char* editor; // the editor's text afterwards; nullptr: hidden
        int caret;          // -1: at the end
        const char* startCell;
        int rows;
    } cases[] = {
        {"DownEditsTheNextRow", 2, 1, "9", {}, Qt::Key_Down, 3, 1, "17.5", -1, "9", 13},
        {"DownOnTheLastRowAppendsARow", 12, 2, "9", {}, Qt::Key_Down, 13, 1, "0", -1, "9", 14},
        {"UpOnTheFirstRowStays", 1, 1, "9", {}, Qt::Key_Up, 1, 1, nullptr, -1, "9", 13},
        {"UpEditsTheRowAbove", 3, 2, "9", {}, Qt::Key_Up, 2, 2, "12", -1, "9", 13},
        {"RightAtTheEndEditsThePercent", 2, 1, "9", {}, Qt::Key_Right, 2, 2, "12", -1, "9", 13},
        {"RightOnThePercentCommits", 2, 2, "9", {}, Qt::Key_Right, 2, 2, nullptr, -1, "9", 13},
        {"LeftAtTheStartEditsTheDiameter",
         2,
         2,
         "9",
         {Qt::Key_Home},
         Qt::Key_Left,
         2,
         1,
         "12.5",
         -1,
         "9",
         13},
        {"LeftAtTheStartOfTheDiameterStepsRight",
         2,
         1,
         "9",
         {Qt::Key_Home},
         Qt::Key_Left,
         2,
         2,
         nullptr,
         -1,
         "9",
         13},
        {"LeftInsideTheTextMovesTheCaret", 2, 1, nullptr, {}, Qt::Key_Left, 2, 1, "12.5", 3, "12.5", 13},
        {"RightInsideTheTextMovesTheCaret",
         2,
         1,
         nullptr,
         {Qt::Key_Left},
         Qt::Key_Right,
         2,
         1,
         "12.5",
         4,
         "12.5",
         13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Poudre_commerciale* w = Poudre_commerciale::instance();
        open(w, c.row, c.col, c.typed);
        for (Qt::Key key : c.before)
            QTest::keyClick(w->txtEdit, key);
        QTest::keyClick(w->txtEdit, c.key);

        EXPECT_EQ(w->Fg2->Row(), c.toRow);
        EXPECT_EQ(w->Fg2->Col(), c.toCol);
        EXPECT_EQ(w->Fg2->Rows(), c.rows);
        if (c.editor) {
            EXPECT_FALSE(w->txtEdit->isHidden());
            EXPECT_EQ(w->txtEdit->text(), c.editor);
            EXPECT_EQ(w->txtEdit->cursorPosition(), c.caret < 0 ? w->txtEdit->text().length() : c.caret);
        } else {
            EXPECT_TRUE(w->txtEdit->isHidden());
        }
        EXPECT_EQ(w->Fg2->TextMatrix(c.row, c.col), c.startCell);
        if (c.rows == 14) {
            EXPECT_EQ(w->Fg2->TextMatrix(13, 2), "0");
        }
        Poudre_commerciale::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With the window on screen: the editor lies over its cell, and a click on another cell commits
// the edit into the cell it was made in.
TEST_F(TradedEditor, TheEditorLiesOverItsCellAndAClickElsewhereCommits) {
    Poudre_commerciale* w = shown();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->Fg2->setRow(3);
    w->Fg2->setCol(2);
    const QRect cell = w->Fg2->visualItemRect(w->Fg2->currentItem());
    // A double-click: a click, then the second press that the platform reports as a double-click.
    QTest::mousePress(w->Fg2->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(w->Fg2->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w->Fg2->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_FALSE(w->txtEdit->isHidden());
    EXPECT_EQ(w->txtEdit->geometry(), cell);
    EXPECT_EQ(w->txtEdit->text(), "18");
    EXPECT_TRUE(w->txtEdit->hasFocus());

    QTest::keyClicks(w->txtEdit, "5");
    const QRect other = w->Fg2->visualRect(w->Fg2->model()->index(0, 0));
    QTest::mouseClick(w->Fg2->viewport(), Qt::LeftButton, {}, other.center());
    EXPECT_TRUE(w->txtEdit->isHidden());
    EXPECT_EQ(w->Fg2->TextMatrix(3, 2), "185");
    EXPECT_EQ(w->Fg2->TextMatrix(1, 1), "7.5");
    EXPECT_EQ(w->Fg2->Row(), 1);
    EXPECT_EQ(w->Fg2->Col(), 1);
    EXPECT_TRUE(w->Fg2->hasFocus());

    // Create reads the table with the edit in it: the third class is now 185 %.
    w->mnuCreer_Click();
    EXPECT_EQ(powder::DescriptionPoudre.Pourcents[2].value, 185);
    EXPECT_EQ(Poudre_commerciale::PourcentMax, 185);
}

// A value typed over a cell and committed at once changes the table: Accept creates it again, so
// the powder is drawn from what the grid shows.
TEST_F(TradedEditor, AValueTypedOverACellReachesTheAcceptedPowder) {
    Poudre_commerciale* w = Poudre_commerciale::instance();
    open(w, 2, 1, "4");
    QTest::keyClick(w->txtEdit, Qt::Key_Return);
    EXPECT_TRUE(Poudre_commerciale::NonCree);
    w->mnuRetour_Click();
    const powder::DescriptionPoudreRecord& d = powder::DescriptionPoudre;
    EXPECT_EQ(values(d.DiamCommerciaux).front(), 4);
    EXPECT_EQ(values(d.Pourcents).front(), 12);
    EXPECT_EQ(d.TamisMinCommerce, 4);
    EXPECT_FALSE(d.Gaussienne);
    EXPECT_LT(d.DiamMin, 7.5);
}

TEST_F(TradedEditor, ScrollingTheGridCommitsTheEdit) {
    Poudre_commerciale* w = shown();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->Combo1->setCurrentIndex(0); // 30 classes: the grid scrolls
    w->Combo1_Click();
    open(w, 1, 1, "9");
    ASSERT_GT(w->Fg2->verticalScrollBar()->maximum(), 0);
    w->Fg2->verticalScrollBar()->setValue(w->Fg2->verticalScrollBar()->maximum());
    EXPECT_TRUE(w->txtEdit->isHidden());
    EXPECT_EQ(w->Fg2->TextMatrix(1, 1), "9");
}
