#include "shell/gui/Printer2.h"

#include "ui/Services.h"
#include "ui/gui/Printing.h"

#include <exception>
#include <string>

QPointer<QWidget> FormeCourante;

void Printer2::Imprime() {
    // Nothing to print: no point in asking for a printer.
    QPointer<QWidget> form = FormeCourante;
    if (!form) return;
    ui::PrintService& printing = ui::printService();
    try {
        if (!printing.printDialog()) return;
        if (form) printing.printWidget(form);
    } catch (const std::exception& e) {
        // Unlike a cancelled dialog, a printer error must not pass for a printed page.
        ui::MsgBox("The window was not printed: " + ui::reasonOf(e) + ".", ui::vbExclamation);
    }
}
