/*
 * Builds the two tab-separated export texts and writes them through a save dialog.
 * historyExportText puts the kTitles line first, then one line per history row with twenty values
 * in the titles' order. profileExportText puts one line per radial node, with a radius and
 * temperature pair for each shown profile. Every number goes through appendNumber, so both files
 * share one number format. saveHistoryExport and saveProfileExport hand their text to saveExport,
 * which asks for a path, writes the file atomically and, on failure, names a reason found by
 * whyNotWritten.
 */
#include "heating/HeatingExports.h"

#include "ui/AtomicFile.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace heating {

namespace {

// Titles pair by position with the values array in historyExportText; "Z" appears twice because
// HistZ is written at positions 3 and 16. A title added or moved must move its value with it.
constexpr const char* kTitles[] = {
    "Time",   "X",  "Y",  "Z",  "Tplasma", "T Surface",     "T Center", "Ffusion", "Fevap", "dm/dt",
    "Fsolid", "Ux", "Vr", "Gx", "Gr",      " K Sommerfeld", "Z",        "Vz",      "Gz",    "Reynolds"};

// Formats into a stack buffer of kMaxCStrLength + 1 chars and appends exactly up to the end
// pointer writeCStr returns, so no terminator is searched for.
void appendNumber(std::string& text, double value) {
    char number[ui::kMaxCStrLength + 1];
    char* end = ui::writeCStr(number, value);
    text.append(number, static_cast<std::size_t>(end - number));
}

// Why a file could not be written there, in the user's terms.
std::string whyNotWritten(const std::string& path) {
    namespace fs = std::filesystem;
    // The error_code overloads keep the filesystem queries from throwing; a query that fails reads
    // as "not a folder" and falls through to the next test.
    std::error_code error;
    if (fs::is_directory(path, error)) return "that name is a folder";
    const fs::path folder = fs::path(path).parent_path();
    // A bare file name has an empty parent path, so only a named folder that is missing gets its
    // own message; anything else ends in the generic reason.
    if (!folder.empty() && !fs::is_directory(folder, error))
        return "the folder " + folder.string() + " does not exist";
    return "the folder cannot be written to or the disk is full";
}

bool saveExport(const std::string& content, const std::string& what) {
    ui::FileDialogRequest request;
    request.save = true;
    request.filter = "Fichier texte(*.txt)|*.txt";
    const std::optional<std::string> path = ui::services().fileDialog(request);
    // Cancel is the user's own choice: nothing to tell.
    if (!path || path->empty()) return false;
    // On failure the message names the path and the reason, and false is returned as for a cancel.
    if (!ui::saveFileAtomically(*path, content)) {
        ui::MsgBox("The " + what + " could not be saved to " + *path + ": " + whyNotWritten(*path) +
                       ". Nothing was written.",
                   ui::vbCritical, "Save");
        return false;
    }
    return true;
}

} // namespace

std::string historyExportText(const std::vector<HistoryRow>& rows) {
    std::string text;
    // Only a capacity hint: about twenty values of up to 24 characters per row, plus room for the
    // titles line.
    text.reserve(rows.size() * 20 * 24 + 200);
    bool first = true;
    for (const char* title : kTitles) {
        if (!first) text += '\t';
        text += title;
        first = false;
    }
    text += "\r\n";
    for (const HistoryRow& r : rows) {
        const double values[] = {r.HistTemps,     r.HistX,        r.HistY,          r.HistZ,
                                 r.HistTPlasma,   r.HistTSurface, r.HistTCentre,    r.HistFrontFusion,
                                 r.HistFrontEvap, r.HistDmDt,     r.HistFrontSolid, r.HistUx,
                                 r.HistVr,        r.HistGx,       r.HistGr,         r.HistSommerfeld,
                                 r.HistZ,         r.HistVz,       r.HistGz,         r.HistReynolds};
        for (std::size_t i = 0; i < std::size(values); ++i) {
            if (i > 0) text += '\t';
            appendNumber(text, values[i]);
        }
        text += "\r\n";
    }
    return text;
}

std::string profileExportText(const ProfileSet& set) {
    std::string text;
    text.reserve(kNodes * set.profiles.size() * 48 + 8);
    // shown() never exceeds profiles.size(), so profiles[k] stays in range even when fewer
    // profiles were stored than count + 1.
    const std::size_t shown = set.shown();
    for (std::size_t node = 0; node < static_cast<std::size_t>(kNodes); ++node) {
        // Each line opens with a blank, so the first tab-separated field is empty and the values
        // start in the second column.
        text += ' ';
        for (std::size_t k = 0; k < shown; ++k) {
            const RadialProfile& profile = set.profiles[k];
            text += '\t';
            appendNumber(text, profile.Radius[node]);
            text += '\t';
            appendNumber(text, profile.Temperature[node]);
        }
        text += "\r\n";
    }
    return text;
}

bool saveHistoryExport(const std::vector<HistoryRow>& rows) {
    return saveExport(historyExportText(rows), "history");
}

bool saveProfileExport(const ProfileSet& set) {
    return saveExport(profileExportText(set), "profiles");
}

} // namespace heating
