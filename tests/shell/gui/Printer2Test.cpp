/*
 * Tests Printer2::Imprime, which prints the window held in FormeCourante through the installed
 * print service. A fake service stands in for the printer: it answers the print dialog from a
 * queue and records or refuses each widget it is given. The tests check that a cancelled dialog
 * does nothing, that each call prints the window current at that time, that a missing or destroyed
 * window ends silently, and that a print failure becomes one message to the user.
 */
#include "shell/gui/Printer2.h"

#include "powder/gui/EnAttente.h"
#include "support/ScriptedServices.h"
#include "ui/gui/Printing.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <vector>

namespace {

class FakePrinter : public ui::PrintService {
  public:
    // Installs itself and keeps the previous service, which the destructor puts back, so the fake
    // is in place exactly while the fixture lives.
    FakePrinter() { previous_ = ui::installPrintService(this); }
    ~FakePrinter() override { ui::installPrintService(previous_); }

    // Answers are used front first, and once the queue is empty every dialog is confirmed.
    std::deque<bool> dialogAnswers; // empty: the user confirms
    bool failPrinting = false;
    int dialogs = 0;
    std::vector<QWidget*> printed;

    bool printDialog() override {
        ++dialogs;
        if (dialogAnswers.empty()) return true;
        const bool answer = dialogAnswers.front();
        dialogAnswers.pop_front();
        return answer;
    }
    void printWidget(QWidget* w) override {
        // The exception text is what the user's message is expected to quote.
        if (failPrinting) throw std::runtime_error("printer out of paper");
        printed.push_back(w);
    }

  private:
    ui::PrintService* previous_ = nullptr;
};

class Printing : public testing::Test {
  protected:
    void TearDown() override {
        // Cleared because it points at windows on the test's stack, which are gone after the test.
        FormeCourante = nullptr;
        Printer2::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    testsupport::ScriptedServices services;
    FakePrinter printer;
};

} // namespace

TEST_F(Printing, CancelledDialogPrintsNothingAndSaysNothing) {
    QWidget window;
    FormeCourante = &window;
    // One answer, cancelling the only dialog.
    printer.dialogAnswers = {false};
    Printer2::instance()->Imprime();
    EXPECT_EQ(printer.dialogs, 1);
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(Printing, TwoWindowsPrintedInTurnEachPrintThemselves) {
    QWidget first, second;
    FormeCourante = &first;
    Printer2::instance()->Imprime();
    FormeCourante = &second;
    Printer2::instance()->Imprime();
    EXPECT_EQ(printer.printed, (std::vector<QWidget*>{&first, &second}));
    // Printing never leaves the Printer2 window shown.
    EXPECT_FALSE(Printer2::instance()->isVisible());
}

TEST_F(Printing, NoWindowEndsSilently) {
    // FormeCourante is still null here, so there is no window to print.
    Printer2::instance()->Imprime(); // never set
    {
        QWidget gone;
        // Once this block ends the widget is destroyed, and the test expects no dialog for a
        // window that went away after being set.
        FormeCourante = &gone;
    }
    Printer2::instance()->Imprime(); // set to a window that has since been closed for good
    EXPECT_EQ(printer.dialogs, 0);
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(Printing, AFailingPrinterSaysTheWindowWasNotPrinted) {
    QWidget window;
    FormeCourante = &window;
    printer.failPrinting = true;
    // The print service's exception must not escape Imprime; it is turned into exactly one message
    // built from its text.
    EXPECT_NO_THROW(Printer2::instance()->Imprime());
    EXPECT_TRUE(printer.printed.empty());
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt, "The window was not printed: printer out of paper.");
}
