#pragma once
// Printing a window's image after the print dialog, replaceable in tests like the core services.

#include <memory>

class QPrinter;
class QWidget;

namespace ui {

class PrintService {
  public:
    virtual ~PrintService() = default;
    // The print dialog; false when the user cancels it.
    virtual bool printDialog() = 0;
    // Prints the window's client image on the printer chosen in the last dialog.
    virtual void printWidget(QWidget* w) = 0;
};

// Prints on a QPrinter that keeps the user's choices from one dialog to the next.
class QtPrintService : public PrintService {
  public:
    QtPrintService();
    ~QtPrintService() override;

    bool printDialog() override;
    // The image is scaled to the printable area, keeping its proportions; a printer that
    // cannot start prints nothing.
    void printWidget(QWidget* w) override;

    QPrinter& printer() { return *printer_; }

  private:
    std::unique_ptr<QPrinter> printer_;
};

// The installed print service; the Qt one until another is installed.
PrintService& printService();
// Installs `s` (not owned) and returns the previous one; nullptr restores the Qt service.
PrintService* installPrintService(PrintService* s);

} // namespace ui
