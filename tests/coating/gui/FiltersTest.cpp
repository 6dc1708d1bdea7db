// The map filters window: a new filter over its variable's whole range, the scroll bars moving its
// window (a change made by the program runs their handlers too), the refusals, "Not", removing a
// filter from the middle of the list, reopening, and the ways back to the map dialog.

#include "MapsRig.h"

#include "support/Pictures.h"
#include "ui/gui/Canvas.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

#include <deque>
#include <filesystem>

namespace {

using coating::RelireDepot;

// Kept at namespace scope so the free function chooser can reach them; SetUp clears both before
// each test.
std::deque<int> answers;          // the chooser's next answers
std::vector<int> proposedColumns; // the columns it was opened on

// Stands in for the variable chooser. It records the column it is offered and returns the next
// queued answer, or 0 when the queue is empty, which the code treats as a chooser closed without a
// choice.
int chooser(int proposed) {
    proposedColumns.push_back(proposed);
    if (answers.empty()) return 0;
    const int r = answers.front();
    answers.pop_front();
    return r;
}

// Style sheets given to the bound labels: blue when the bound lies in the variable's data range,
// red when it does not.
const QString blue = QStringLiteral("color: rgb(0, 0, 255);");
const QString red = QStringLiteral("color: rgb(255, 0, 0);");

class FiltersWindow : public mapsrig::MapsRig {
  protected:
    void SetUp() override {
        MapsRig::SetUp();
        auto& d = RelireDepot;
        // Data range for each column. Column 14 has equal lowest and highest values, so it has
        // nothing to filter; column 8, from 1000 to 3000, is the one most tests use.
        const struct {
            int column;
            double lowest, highest;
        } extents[] = {{1, 10, 90}, {8, 1000, 3000}, {14, 100, 100}, {25, 0, 90}};
        for (const auto& e : extents) {
            d.MiniColonne[static_cast<std::size_t>(e.column)] = e.lowest;
            d.MaxiColonne[static_cast<std::size_t>(e.column)] = e.highest;
        }
        answers.clear();
        proposedColumns.clear();
        coating::gui::chooseVariable = chooser;
        opener.hide();
        FormeAppelFiltres = &opener;
    }

    Filters* openWindow() {
        Filters* w = Filters::instance();
        w->Show();
        return w;
    }
    static void addFilter(Filters* w, int column) {
        // The answer is queued before the trigger, because AddFilter calls the chooser straight
        // away and pops it.
        answers.push_back(column);
        w->AddFilter->trigger();
    }

    QWidget opener;
};

TEST_F(FiltersWindow, ANewFilterKeepsTheWholeRangeOfItsVariable) {
    Filters* w = openWindow();
    EXPECT_TRUE(w->Frame1->isHidden());
    addFilter(w, 8);
    const auto& d = RelireDepot;
    // The chooser opens on column 1, whatever its answer turns out to be.
    EXPECT_EQ(proposedColumns, std::vector<int>{1});
    ASSERT_EQ(d.NbFiltres, 1);
    EXPECT_EQ(d.FiltreCourant, 1);
    EXPECT_EQ(d.FiltreVariable[1], 8);
    EXPECT_DOUBLE_EQ(d.FiltreBas[1], 1000);
    // The width is highest minus lowest, 3000 - 1000, and the bars start at 0 and at their maximum
    // of 30000 to match.
    EXPECT_DOUBLE_EQ(d.FiltreLargeur[1], 2000);
    EXPECT_FALSE(d.FiltreInverse[1]);
    EXPECT_EQ(w->HScroll1->value(), 0);
    EXPECT_EQ(w->HScroll2->value(), 30000);
    EXPECT_FALSE(w->Frame1->isHidden());
    ASSERT_EQ(w->List1->count(), 1);
    EXPECT_EQ(w->List1->currentRow(), 0);
    EXPECT_EQ(w->List1->item(0)->text(), QString::fromStdString(mapsrig::title30("Temperature")) +
                                             QStringLiteral("\t (K)\t1000\t # \t3000"));
    EXPECT_EQ(w->Label2->text(), "Band Width (K):");
    EXPECT_EQ(w->Label3->text(), "1000");
    EXPECT_EQ(w->Label4->text(), "3000");
    EXPECT_EQ(w->Label3->styleSheet(), blue);
    EXPECT_EQ(w->Label4->styleSheet(), blue);
    // The picture: the data range in its middle third, the filter's window over it.
    EXPECT_DOUBLE_EQ(w->Picture1->ScaleLeft(), -1000);
    EXPECT_DOUBLE_EQ(w->Picture1->ScaleWidth(), 6000);
    EXPECT_DOUBLE_EQ(w->Picture1->overlayShape(w->Shape1).place.left, 1000);
    EXPECT_DOUBLE_EQ(w->Picture1->overlayShape(w->Shape2).place.width, 2000);
}

TEST_F(FiltersWindow, TheScrollBarsSetTheLowerBoundAndTheBandWidth) {
    // The bars run from 0 to 30000 over 1000..3000. The lower bound is 1000 + p × 2000 / 30000 and
    // the width is q × 2000 / 30000, so p 15000 and q 3000 give 2000 and 2200. The lower bound
    // turns red once it reaches 3000; the upper bound turns red at 1000 and above 3000.
    const struct {
        int p, q;
        double low, high;
        bool lowInRange, highInRange;
    } cases[] = {
        {0, 30000, 1000, 3000, true, true},       {15000, 3000, 2000, 2200, true, true},
        {30000, 30000, 3000, 5000, false, false}, {30000, 0, 3000, 3000, false, true},
        {0, 0, 1000, 1000, true, false},
    };
    Filters* w = openWindow();
    addFilter(w, 8);
    const auto& d = RelireDepot;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << " " << c.q);
        // Each setValue runs the bar's handler at once, so the record and labels are checked
        // without processing any events.
        w->HScroll1->setValue(c.p);
        w->HScroll2->setValue(c.q);
        EXPECT_DOUBLE_EQ(d.FiltreBas[1], c.low);
        EXPECT_DOUBLE_EQ(d.FiltreBas[1] + d.FiltreLargeur[1], c.high);
        EXPECT_EQ(w->Label3->styleSheet(), c.lowInRange ? blue : red);
        EXPECT_EQ(w->Label4->styleSheet(), c.highInRange ? blue : red);
        // The list row follows the bars too, with both bounds written in the ###0 pattern.
        EXPECT_TRUE(w->List1->item(0)->text().endsWith(QString::fromStdString(
            "\t" + ui::Format(c.low, "###0") + "\t # \t" + ui::Format(c.high, "###0"))));
    }
}

TEST_F(FiltersWindow, RefusalsLeaveTheFiltersAsTheyWere) {
    Filters* w = openWindow();
    // A chooser closed without a choice: nothing, not a word.
    w->AddFilter->trigger();
    EXPECT_EQ(RelireDepot.NbFiltres, 0);
    EXPECT_TRUE(services.messages.empty());
    // A variable with one value for every particle has no range to filter.
    addFilter(w, 14);
    EXPECT_EQ(RelireDepot.NbFiltres, 0);
    EXPECT_EQ(w->List1->count(), 0);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "No filter on Molten Ratio: every particle has the same value.");
    EXPECT_TRUE(w->Frame1->isHidden());
    // Five at most.
    for (int i = 0; i < 5; ++i)
        addFilter(w, 8);
    // The limit is checked before the chooser opens, so the queued 1 is never consumed.
    addFilter(w, 1);
    EXPECT_EQ(RelireDepot.NbFiltres, 5);
    EXPECT_EQ(w->List1->count(), 5);
    EXPECT_EQ(services.messages.back().prompt, "Maximum reached ");
    EXPECT_EQ(answers.size(), 1u); // the sixth never reached the chooser
}

// A bound set by the program off the bars' grid: showing the filter moves the bar, whose handler
// puts the bound back on the grid.
TEST_F(FiltersWindow, ShowingAFilterPutsItsBoundsOnTheBarsGrid) {
    Filters* w = openWindow();
    addFilter(w, 8);
    addFilter(w, 1);
    auto& d = RelireDepot;
    // Column 1 spans 10 to 90. A bound of 50.001 maps to (50.001 - 10) × 30000 / 80 = 15000.375
    // and a width of 10.0001 to 3750.04. The integer bars take 15000 and 3750, and their handlers
    // turn those back into 50 and 10.
    d.FiltreBas[2] = 50.001;
    d.FiltreLargeur[2] = 10.0001;
    // Filter 2 is already current, so moving to row 0 first makes the change to row 1 actually
    // fire and show it.
    w->List1->setCurrentRow(0);
    w->List1->setCurrentRow(1);
    EXPECT_EQ(w->HScroll1->value(), 15000);
    EXPECT_EQ(w->HScroll2->value(), 3750);
    EXPECT_DOUBLE_EQ(d.FiltreBas[2], 50);
    EXPECT_DOUBLE_EQ(d.FiltreLargeur[2], 10);
}

TEST_F(FiltersWindow, NotSwitchesTheShownFilterOnly) {
    Filters* w = openWindow();
    addFilter(w, 8);
    addFilter(w, 1);
    const auto& d = RelireDepot;
    // The click applies to the current filter, which is the last one added.
    w->NotFiltre->click();
    EXPECT_TRUE(d.FiltreInverse[2]);
    EXPECT_FALSE(d.FiltreInverse[1]);
    // Switching rows reloads the check box from each filter's flag without writing the box's state
    // back into the records.
    w->List1->setCurrentRow(0);
    EXPECT_FALSE(w->NotFiltre->isChecked());
    w->List1->setCurrentRow(1);
    EXPECT_TRUE(w->NotFiltre->isChecked());
    EXPECT_FALSE(d.FiltreInverse[1]);
    EXPECT_TRUE(d.FiltreInverse[2]);
}

TEST_F(FiltersWindow, KillingAFilterMovesTheNextOnesUp) {
    Filters* w = openWindow();
    // Columns 8, 1, 25 and 8. The third (range 0..90) is given Not and a lower bound of 10000 × 90
    // / 30000 = 30; the fourth gets a width of 15000 × 2000 / 30000 = 1000. The second, on column
    // 1, is then removed.
    for (int column : {8, 1, 25, 8})
        addFilter(w, column);
    auto& d = RelireDepot;
    w->List1->setCurrentRow(2);
    w->NotFiltre->click();
    w->HScroll1->setValue(10000);
    w->List1->setCurrentRow(3);
    w->HScroll2->setValue(15000);
    // The row texts taken before the removal must come back one row higher, unchanged.
    const QString row3 = w->List1->item(2)->text();
    const QString row4 = w->List1->item(3)->text();

    w->List1->setCurrentRow(1);
    w->KillFilter->trigger();
    ASSERT_EQ(d.NbFiltres, 3);
    const struct {
        int variable;
        double low, width;
        bool inverse;
    } expectedFilters[] = {{8, 1000, 2000, false}, {25, 30, 90, true}, {8, 1000, 1000, false}};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const auto& a = expectedFilters[i - 1];
        EXPECT_EQ(d.FiltreVariable[static_cast<std::size_t>(i)], a.variable);
        EXPECT_DOUBLE_EQ(d.FiltreBas[static_cast<std::size_t>(i)], a.low);
        EXPECT_DOUBLE_EQ(d.FiltreLargeur[static_cast<std::size_t>(i)], a.width);
        EXPECT_EQ(d.FiltreInverse[static_cast<std::size_t>(i)], a.inverse);
    }
    ASSERT_EQ(w->List1->count(), 3);
    EXPECT_EQ(w->List1->item(1)->text(), row3);
    EXPECT_EQ(w->List1->item(2)->text(), row4);
    // The filter that took the removed one's row is the one shown.
    EXPECT_EQ(d.FiltreCourant, 2);
    EXPECT_TRUE(w->NotFiltre->isChecked());
    // Column 25's bound is written with one decimal, unlike column 8's.
    EXPECT_EQ(w->Label3->text(), "30.0");

    // Removing the last row shows the new last filter; removing the only one leaves "NO FILTERS".
    w->List1->setCurrentRow(2);
    w->KillFilter->trigger();
    // After the last row is removed, the current row and FiltreCourant step back to the new last
    // filter.
    EXPECT_EQ(w->List1->currentRow(), 1);
    EXPECT_EQ(d.FiltreCourant, 2);
    w->KillFilter->trigger();
    w->KillFilter->trigger();
    EXPECT_EQ(d.NbFiltres, 0);
    EXPECT_EQ(w->List1->count(), 0);
    EXPECT_TRUE(w->Frame1->isHidden());
    // Kill with no filters left changes nothing.
    w->KillFilter->trigger();
    EXPECT_EQ(d.NbFiltres, 0);
}

TEST_F(FiltersWindow, OkAndTheTitleBarCloseGiveTheDialogBackAndReopeningShowsTheSameFilters) {
    for (bool byTheCross : {false, true}) {
        SCOPED_TRACE(byTheCross);
        // RelireDepot outlives the window, so each pass starts from no filters to make its count
        // of two exact.
        RelireDepot.NbFiltres = 0;
        Filters* w = openWindow();
        addFilter(w, 8);
        addFilter(w, 25);
        // 3000 × 90 / 30000 puts filter 2's lower bound at 9, so the row compared after reopening
        // carries a bound other than its starting one.
        w->HScroll1->setValue(3000);
        const QString row2 = w->List1->item(1)->text();
        if (byTheCross)
            w->close();
        else
            w->Ok->trigger();
        // Deferred deletions are flushed before loaded() is checked, so the reopening below builds
        // a new window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Filters::loaded());
        // Either way out shows the widget registered in FormeAppelFiltres again.
        EXPECT_TRUE(opener.isVisible());
        opener.hide();

        w = openWindow();
        ASSERT_EQ(w->List1->count(), 2);
        EXPECT_EQ(w->List1->item(1)->text(), row2);
        // Reopening selects the first filter, not the one shown last.
        EXPECT_EQ(w->List1->currentRow(), 0);
        EXPECT_EQ(RelireDepot.FiltreCourant, 1);
        EXPECT_FALSE(w->Frame1->isHidden());
        EXPECT_EQ(w->Label3->text(), "1000");
        Filters::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FiltersWindow, RendersToPng) {
    Filters* w = openWindow();
    addFilter(w, 8);
    addFilter(w, 1);
    // On column 1's range of 10..90, these positions give a lower bound of 10 + 9000 × 80 / 30000
    // = 34 and a width of 32.
    w->HScroll1->setValue(9000);
    w->HScroll2->setValue(12000);
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(testsupport::picturePath(QStringLiteral("coat-filters.png"))));
    Filters::unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Cleared after the unload, so the reopened window shows the empty state for the second
    // picture.
    RelireDepot.NbFiltres = 0;
    w = openWindow();
    EXPECT_TRUE(w->grab().save(testsupport::picturePath(QStringLiteral("coat-filters-none.png"))));
}

} // namespace
