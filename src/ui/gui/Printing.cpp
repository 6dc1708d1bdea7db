/*
 * Keeps one replaceable print service. printService hands out whatever installPrintService set
 * last. With nothing set, it falls back to a QtPrintService built on first call, whose
 * high-resolution printer keeps the dialog's choices.
 */
#include "ui/gui/Printing.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <stdexcept>

namespace ui {

namespace {

PrintService* installed = nullptr;

// Created on first use: a printer needs the application object.
PrintService& qtPrintService() {
    static QtPrintService service;
    return service;
}

} // namespace

QtPrintService::QtPrintService() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

QtPrintService::~QtPrintService() = default;

bool QtPrintService::printDialog() {
    QPrintDialog dialog(printer_.get(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void QtPrintService::printWidget(QWidget* w) {
    if (!w) return;
    const QPixmap image = w->grab();
    if (image.isNull()) return;
    QPainter painter;
    // A printer that cannot begin or end the page throws std::runtime_error. A null widget or an
    // empty grab returns without printing.
    if (!painter.begin(printer_.get())) throw std::runtime_error("the printer cannot be started");
    const QRect page = painter.viewport();
    // Fills the page as far as the proportions allow. An 800×600 image on a 4800×7000 viewport
    // becomes 4800×3600, drawn from the top left.
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), fitted), image);
    if (!painter.end()) throw std::runtime_error("the printer did not take the page");
}

PrintService& printService() {
    return installed ? *installed : qtPrintService();
}

PrintService* installPrintService(PrintService* s) {
    PrintService* previous = installed;
    installed = s;
    return previous;
}

} // namespace ui
