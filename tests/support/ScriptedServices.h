#pragma once
// A scripted stand-in for the platform services: records every prompt and answers from queues.

#include "ui/Services.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct RecordedMessage {
    std::string prompt;
    int style = 0;
    std::string title;
};

class ScriptedServices : public ui::Services {
  public:
    ScriptedServices();           // installs itself
    ~ScriptedServices() override; // restores the previous services

    // Queued answers; an empty queue answers OK / the default text / Cancel.
    std::deque<int> messageAnswers;
    std::deque<std::string> inputAnswers;
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<std::optional<long>> colourAnswers;
    double clock = 0.0;     // seconds since midnight returned by the clock
    double clockStep = 0.0; // added after each clock read
    double elapsed = 0.0;   // seconds returned by the elapsed-time clock; moved by the test only

    // Today, as the calendar answers.
    ui::CalendarDate date{2026, 3, 14};

    // Runs as each message box is shown, before it is answered: what the windows show meanwhile.
    std::function<void(const RecordedMessage&)> whileMessageShown;

    // What was asked.
    std::vector<RecordedMessage> messages;
    std::vector<std::string> inputPrompts;
    std::vector<ui::FileDialogRequest> fileRequests;
    std::vector<long> colourRequests; // the colour each colour dialog opened with
    int helpShown = 0;
    std::vector<std::string> helpTopics; // the topic of each help request, in order
    int endProgramCalls = 0;
    int doEventsCalls = 0;

    int messageBox(const std::string& prompt, int style, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText) override;
    std::optional<std::string> chooseFile(const ui::FileDialogRequest& request) override;
    std::optional<long> colourDialog(long initialColour) override;
    void showHelp(const std::string& topic) override {
        ++helpShown;
        helpTopics.push_back(topic);
    }
    void endProgram() override { ++endProgramCalls; }
    double clockSeconds() override;
    ui::CalendarDate today() override { return date; }
    double elapsedSeconds() override { return elapsed; }
    void doEvents() override { ++doEventsCalls; }

  private:
    ui::Services* previous_ = nullptr;
};

} // namespace testsupport
