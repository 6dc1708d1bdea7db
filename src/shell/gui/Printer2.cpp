#include "shell/gui/Printer2.h"

#include "powder/gui/EnAttente.h"
#include "ui/gui/Printing.h"

#include <exception>

void Printer2::Imprime() {
    // Nothing to print: no point in asking for a printer.
    QPointer<QWidget> forme = FormeCourante;
    if (!forme) return;
    ui::PrintService& printing = ui::printService();
    try {
        if (!printing.printDialog()) return;
        if (forme) printing.printWidget(forme);
    } catch (const std::exception&) {
        // A printer error ends the printing quietly, as a cancelled dialog does.
    }
}
