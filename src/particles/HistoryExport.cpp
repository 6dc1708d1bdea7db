/*
 * Turns the particle history into tab-separated text and writes it to a file the user picks.
 * historyExportText builds the text in memory: a title line, then one line per recorded step.
 * saveHistory runs the export in a fixed order. It reads the history first, then asks for a path
 * and whether to overwrite, then writes the text atomically. Each failure or refusal shows its own
 * message and returns its own ExportOutcome.
 */
#include "particles/HistoryExport.h"

#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/Services.h"
#include "ui/Text.h"

namespace particles {

namespace {

// One title per quantity, in the order of the step elements 1..21, so that title i heads the
// column of element i + 1.
constexpr const char* kTitles[kStepQuantities] = {"Time",
                                                  "X",
                                                  "Y",
                                                  "T",
                                                  "Ux",
                                                  "Vr",
                                                  "Gx",
                                                  "Gr",
                                                  "H",
                                                  "Molten %",
                                                  " K Sommerfeld",
                                                  "Surface Flux",
                                                  "Z",
                                                  "Vz",
                                                  "Gz",
                                                  "Reynolds",
                                                  "Splashing",
                                                  "Thermophoresis ax. acc.",
                                                  "Thermophoresis rad. acc.",
                                                  "Diameter (µm)",
                                                  "Reynolds in liquid particule"};

// Caption shared by every message box the export shows.
constexpr const char* kSaveCaption = " Record ";

} // namespace

std::string historyExportText(const ParticleHistory& h) {
    std::string text;
    // A guess of about 24 characters per value, plus room for the title line, so the string seldom
    // grows while it is built.
    text.reserve(static_cast<std::size_t>(h.stepCount()) * kStepQuantities * 24 + 400);
    for (const char* title : kTitles) {
        text += title;
        text += '\t';
    }
    text += "\r\n";
    // The buffer holds writeCStr's longest number plus one character; only the span up to the
    // returned end pointer is appended.
    char number[ui::kMaxCStrLength + 1];
    for (const StepQuantities& step : h.Pas) {
        for (int q = 1; q <= kStepQuantities; ++q) {
            char* end = ui::writeCStr(number, step[static_cast<std::size_t>(q)]);
            // Positive and zero values get a blank where a negative one has its minus sign, so the
            // columns line up.
            if (number[0] != '-') text += ' ';
            text.append(number, static_cast<std::size_t>(end - number));
            text += '\t';
        }
        text += "\r\n";
    }
    return text;
}

// Reading comes first, so a missing, damaged or unwritten history is reported before any dialog
// opens; the history read here is the one written out.
ExportOutcome saveHistory(const std::string& historyFile) {
    // Nothing to export: say so before asking for a file name.
    ParticleHistory h;
    std::string error;
    if (!readHistory(h, error, historyFile)) {
        ui::MsgBox(error, ui::vbExclamation, kSaveCaption);
        return ExportOutcome::NoHistory;
    }

    ui::FileDialogRequest request;
    // A save dialog, so that a new file can be named; the overwrite question is the program's.
    request.save = true;
    request.title = " Save Particle Results As ...";
    request.filter = "Text Files (*.txt)|*.txt";
    const std::optional<std::string> path = ui::services().fileDialog(request);
    // A cancelled dialog and a refused overwrite both end as NotSaved, and nothing is written.
    if (!path || !ui::confirmOverwrite(*path, NomSeulFichier(*path) + " already exists !!! overwrite ?  ",
                                       "Overwrite ?")) {
        ui::MsgBox(" No Saved ", ui::vbInformation, kSaveCaption);
        return ExportOutcome::NotSaved;
    }

    // The whole text is built before the write, and a failed write reports the path it tried.
    if (!ui::saveFileAtomically(*path, historyExportText(h))) {
        ui::MsgBox("The particle history could not be written to " + *path + ".", ui::vbCritical,
                   kSaveCaption);
        return ExportOutcome::WriteFailed;
    }
    return ExportOutcome::Written;
}

} // namespace particles
