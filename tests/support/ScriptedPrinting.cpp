/*
 * Stands in as the print service while alive and puts the previous one back afterwards; each print
 * dialog pops one scripted answer.
 */
#include "support/ScriptedPrinting.h"

namespace testsupport {

ScriptedPrinting::ScriptedPrinting() {
    previous_ = ui::installPrintService(this);
}

ScriptedPrinting::~ScriptedPrinting() {
    ui::installPrintService(previous_);
}

bool ScriptedPrinting::printDialog() {
    ++dialogsShown;
    // Dialogs beyond the scripted answers still count but answer false.
    if (dialogAnswers.empty()) return false;
    const bool answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    return answer;
}

} // namespace testsupport
