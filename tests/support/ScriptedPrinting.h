#pragma once
// A scripted stand-in for the print service: answers the print dialog from a queue and records
// the windows printed instead of printing them.

#include "ui/gui/Printing.h"

#include <deque>
#include <vector>

namespace testsupport {

class ScriptedPrinting : public ui::PrintService {
  public:
    ScriptedPrinting();           // installs itself
    ~ScriptedPrinting() override; // restores the previous service

    // Queued answers of the print dialog; an empty queue answers Cancel.
    std::deque<bool> dialogAnswers;

    int dialogsShown = 0;
    std::vector<QWidget*> printed;

    bool printDialog() override;
    void printWidget(QWidget* w) override { printed.push_back(w); }

  private:
    ui::PrintService* previous_ = nullptr;
};

} // namespace testsupport
