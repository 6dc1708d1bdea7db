// The variable chooser: it opens on the proposed column in the view's order and answers a column
// number, or 0 when it is closed without a choice.

#include "coating/gui/IHSELECT.h"

#include "coating/RelireDepot.h"
#include "support/ModalScript.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using coating::RelireDepot;

class Chooser : public testing::Test {
  protected:
    void SetUp() override {
        saved_ = RelireDepot;
        coating::ChargeIORDI();
        for (int j = 1; j <= coating::kCoatingColumns; ++j)
            RelireDepot.TitreColonne[static_cast<std::size_t>(j)] = "Column " + std::to_string(j);
    }
    void TearDown() override {
        IHSELECT::unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RelireDepot = saved_;
    }

    // Asks with `proposed`; `act` runs on the open chooser, after recording its highlighted row.
    int ask(int proposed, const std::function<void(IHSELECT*)>& act) {
        testsupport::ModalScript script;
        script.when(
            "the chooser", [] { return testsupport::ModalScript::shown<IHSELECT>(true); },
            [this, act] {
                IHSELECT* c = IHSELECT::instance();
                highlighted = c->List1->currentRow();
                firstRow = c->List1->item(0)->text().toStdString();
                act(c);
            });
        const int answer = coating::gui::showVariableChooser(proposed);
        script.waitFinished();
        return answer;
    }

    int highlighted = -2;
    std::string firstRow;

  private:
    coating::RelireDepotRecord saved_;
};

TEST_F(Chooser, OpensOnTheProposedColumnAndAnswersTheChosenRowsColumn) {
    const int answer = ask(8, [](IHSELECT* c) {
        c->List1->setCurrentRow(23); // the impact angle, at position 24
        c->List1_DblClick();
    });
    EXPECT_EQ(highlighted, 7); // column 8 is at position 8
    EXPECT_EQ(firstRow, "Column 7");
    EXPECT_EQ(answer, 25);
    EXPECT_FALSE(IHSELECT::loaded());
}

TEST_F(Chooser, OkWithTheHighlightedRowAnswersTheProposedColumn) {
    EXPECT_EQ(ask(6, [](IHSELECT* c) { c->Command1->click(); }), 6);
    EXPECT_EQ(highlighted, 24);
}

TEST_F(Chooser, ClosedWithoutAChoiceItAnswersNothing) {
    RelireDepot.VariableChoisie = 12; // an earlier answer
    EXPECT_EQ(ask(15, [](IHSELECT* c) { c->close(); }), 0);
    EXPECT_EQ(highlighted, 17);
}

} // namespace
