/*
 * Each prompt method records its request, then answers with the front of its queue and pops it, or
 * with a fixed answer when that queue is empty. The constructor installs this object and keeps the
 * services it replaced, which the destructor reinstalls, so nested instances unwind in reverse
 * order.
 */
#include "support/ScriptedServices.h"

namespace testsupport {

ScriptedServices::ScriptedServices() {
    previous_ = ui::installServices(this);
}

ScriptedServices::~ScriptedServices() {
    ui::installServices(previous_);
}

int ScriptedServices::messageBox(const std::string& prompt, int style, const std::string& title) {
    messages.push_back({prompt, style, title});
    if (whileMessageShown) {
        // A copy, because the callback may show another message box, whose push_back can
        // reallocate messages and leave a reference to back() dangling.
        const RecordedMessage shown = messages.back();
        whileMessageShown(shown);
    }
    if (messageAnswers.empty()) return ui::vbOK;
    const int answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

std::string ScriptedServices::inputBox(const std::string& prompt, const std::string&,
                                       const std::string& defaultText) {
    inputPrompts.push_back(prompt);
    if (inputAnswers.empty()) return defaultText;
    std::string answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedServices::chooseFile(const ui::FileDialogRequest& request) {
    fileRequests.push_back(request);
    if (fileAnswers.empty()) return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::optional<long> ScriptedServices::colourDialog(long initialColour) {
    colourRequests.push_back(initialColour);
    if (colourAnswers.empty()) return std::nullopt;
    auto answer = colourAnswers.front();
    colourAnswers.pop_front();
    return answer;
}

double ScriptedServices::clockSeconds() {
    const double now = clock;
    // The time is read before the step: with clock 10 and clockStep 0.5, reads give 10, 10.5, 11.
    clock += clockStep;
    return now;
}

} // namespace testsupport
