/*
 * Checks printing in two ways. The real QtPrintService prints a label into a PDF through its own
 * QPrinter and prints nothing for a null widget. A ScriptedPrinting object replaces the service
 * returned by ui::printService() while it exists and restores the previous one when it is
 * destroyed.
 */
#include "ui/gui/Printing.h"

#include "support/ScriptedPrinting.h"

#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(QtPrintService, PrintsTheWindowImageOnThePrinter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("window.pdf"));
    QLabel window(QStringLiteral("Coating map"));
    window.resize(300, 120);

    ui::QtPrintService service;
    // With an output file name set, QPrinter writes a PDF to that file, so the test can look for
    // the file instead of needing a printer.
    service.printer().setOutputFileName(pdf);
    service.printWidget(nullptr);
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "no window, nothing printed";
    service.printWidget(&window);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST(ScriptedPrinting, StandsInForThePrintServiceWhileItLives) {
    ui::PrintService* real = &ui::printService();
    QLabel a, b;
    {
        testsupport::ScriptedPrinting printing;
        // One scripted answer for two dialogs: only &a is expected to be printed, so the second
        // dialog, past the end of the list, answered false.
        printing.dialogAnswers = {true};
        EXPECT_EQ(&ui::printService(), &printing);
        if (ui::printService().printDialog()) ui::printService().printWidget(&a);
        if (ui::printService().printDialog()) ui::printService().printWidget(&b);
        EXPECT_EQ(printing.dialogsShown, 2);
        EXPECT_EQ(printing.printed, std::vector<QWidget*>{&a});
    }
    EXPECT_EQ(&ui::printService(), real);
}

} // namespace
