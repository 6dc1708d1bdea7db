/*
 * Installed through ui::installServices while a benchmark computes, so no dialog waits for a user:
 * message boxes answer vbOK, input boxes give back their default text, and file and colour choices
 * give nothing.
 */
#pragma once
// The benchmarks' platform services: message boxes are counted, not shown; every other act does
// nothing.

#include "ui/Services.h"

#include <optional>
#include <string>

class QuietServices : public ui::Services {
  public:
    int messages = 0;
    int messageBox(const std::string&, int, const std::string&) override {
        ++messages;
        return ui::vbOK;
    }
    std::string inputBox(const std::string&, const std::string&, const std::string& defaultText) override {
        return defaultText;
    }
    std::optional<std::string> chooseFile(const ui::FileDialogRequest&) override { return std::nullopt; }
    std::optional<long> colourDialog(long) override { return std::nullopt; }
    void showHelp(const std::string&) override {}
    void endProgram() override {}
    // Every call reads zero, so any time measured with this clock comes out as zero.
    double clockSeconds() override { return 0.0; }
    void doEvents() override {}
};
