#include "particles/Batch.h"

#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/Services.h"
#include "ui/TextFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <iterator>

namespace particles {

namespace {

constexpr const char* kCrLf = "\r\n";

// The first `count` lines of `content` from `start` on, without their line ends; the empty piece
// after a final line end is no line. Lines after them are not taken, so that a long file costs no
// more than its own size again.
std::vector<std::string> linesOf(const std::string& content, std::size_t start, std::size_t count) {
    std::vector<std::string> lines;
    while (start < content.size() && lines.size() < count) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

struct Counts {
    int pistolets = 0;
    int poudres = 0;
};

// A count of the first line: a whole number a 16-bit count can hold.
std::optional<int> readCount(ui::TextFileReader& reader) {
    const double value = reader.readNumber();
    if (!(value >= 0.0 && value <= 32767.0) || value != std::floor(value)) return std::nullopt;
    return static_cast<int>(value);
}

// The two counts of the first line, which holds nothing else.
std::optional<Counts> readCounts(const std::string& line) {
    ui::TextFileReader reader(line);
    try {
        const std::optional<int> pistolets = readCount(reader);
        const std::optional<int> poudres = readCount(reader);
        if (!pistolets || !poudres || !reader.atEnd()) return std::nullopt;
        return Counts{*pistolets, *poudres};
    } catch (const ui::TextFileError&) {
        return std::nullopt;
    }
}

// At least two digits: positions 1 to 99 as "01" .. "99", larger ones in full.
std::string twoDigits(int n) {
    std::string text = std::to_string(n);
    return text.size() < 2 ? "0" + text : text;
}

std::string plural(int n, const std::string& word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Why a powder run needs a line in the summary; "" when it went well.
std::string runNote(const RunOutcome& bilan) {
    std::string note = !bilan.readingError.empty() ? bilan.readingError : bilan.error;
    const auto add = [&note](const std::string& line) {
        if (!note.empty()) note += kCrLf;
        note += line;
    };
    if (!bilan.nothingRecorded.empty()) add("no particle recorded: " + bilan.nothingRecorded);
    if (bilan.unlocated > 0) add(plural(bilan.unlocated, "particle") + " never entered the jet");
    if (bilan.failed > 0) add(plural(bilan.failed, "particle") + " stopped on a failed step");
    return note;
}

std::string gunLine(int i, const std::string& path) {
    return "Gun configuration " + std::to_string(i) + " (" + path + ")";
}

std::string powderLine(int i, int j, const std::string& path) {
    return "Powder " + std::to_string(j) + " (" + path + ") with gun configuration " + std::to_string(i);
}

// The entry at `position` (from 1); a position outside the list is an empty path.
std::string entry(const std::vector<std::string>& list, int position) {
    if (position < 1 || static_cast<std::size_t>(position) > list.size()) return {};
    return list[static_cast<std::size_t>(position - 1)];
}

} // namespace

BatchFileRead readBatchFile(const std::string& path) {
    BatchFileRead lu;
    std::string content;
    const ui::FileRead read = ui::readFileAtMost(path, kLargestBatchFile, content);
    if (read.refusal == ui::FileRefusal::CannotOpen) {
        lu.error = "The batch file cannot be read:" + std::string(kCrLf) + path;
        return lu;
    }
    if (!read) {
        lu.error = "The batch file " + read.reason("a batch file") + ":" + kCrLf + path + kCrLf +
                   "The lists are unchanged.";
        return lu;
    }
    const std::vector<std::string> first = linesOf(content, 0, 1);
    const std::optional<Counts> counts = first.empty() ? std::nullopt : readCounts(first.front());
    if (!counts) {
        lu.error = "The first line of the batch file does not hold the two counts:" + std::string(kCrLf) +
                   path + kCrLf + "The lists are unchanged.";
        return lu;
    }
    const int pistolets = counts->pistolets, poudres = counts->poudres;
    const std::size_t afterCounts = std::min(content.find('\n'), content.size() - 1) + 1;
    std::vector<std::string> paths = linesOf(
        content, afterCounts, static_cast<std::size_t>(pistolets) + static_cast<std::size_t>(poudres));
    content = std::string();
    if (paths.size() < static_cast<std::size_t>(pistolets + poudres)) {
        lu.error = "The batch file announces " + plural(pistolets, "gun configuration") + " and " +
                   plural(poudres, "powder file") + " but holds only " +
                   plural(static_cast<int>(paths.size()), "path") + ":" + kCrLf + path + kCrLf +
                   "The lists are unchanged.";
        return lu;
    }
    BatchLists lists;
    lists.Pistolets.assign(std::make_move_iterator(paths.begin()),
                           std::make_move_iterator(paths.begin() + pistolets));
    lists.Poudres.assign(std::make_move_iterator(paths.begin() + pistolets),
                         std::make_move_iterator(paths.end()));
    lu.lists = std::move(lists);
    return lu;
}

std::string batchPathRefusal(const std::string& path) {
    if (path.find_first_of("\r\n") == std::string::npos) return {};
    return "This path holds a line break, which a batch file cannot keep:" + std::string(kCrLf) + path +
           kCrLf + "It is not added to the list.";
}

std::string batchFileText(const BatchLists& lists) {
    ui::TextFileWriter w;
    w.writeLine({static_cast<double>(lists.Pistolets.size()), static_cast<double>(lists.Poudres.size())});
    for (const auto* list : {&lists.Pistolets, &lists.Poudres})
        for (const std::string& path : *list)
            w.writeLine(path);
    return w.text();
}

std::string writeBatchFile(const std::string& path, const BatchLists& lists) {
    for (const auto* list : {&lists.Pistolets, &lists.Poudres})
        for (const std::string& entry : *list)
            if (entry.find_first_of("\r\n") != std::string::npos)
                return "A path of the lists holds a line break, which a batch file cannot keep: " + path +
                       " is left as it was.";
    if (ui::saveFileAtomically(path, batchFileText(lists))) return {};
    return "The batch file cannot be written:" + std::string(kCrLf) + path;
}

std::string FichierDepotBatch(const std::string& fichierBatch, int i, int j) {
    // The whole name, less the batch extension only: two batch files of one folder then never share
    // their coatings. Folders are cut at '/' alone, so that a backslash stays a letter of the name.
    std::string base = fichierBatch.substr(fichierBatch.find_last_of('/') + 1);
    const std::string extension = ".B" + twoDigits(kLayoutVersion);
    if (base.size() > extension.size()) {
        std::string ending = base.substr(base.size() - extension.size());
        for (char& c : ending)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (ending == extension) base.resize(base.size() - extension.size());
    }
    return SousDossier("Coatings\\Batch") + "/" + base + "_" + twoDigits(i) + "_" + twoDigits(j) + ".C" +
           twoDigits(kLayoutVersion);
}

std::string existingBatchCoating(const std::string& fichierBatch, int i, int j) {
    const std::string depot = FichierDepotBatch(fichierBatch, i, j);
    if (FichierExiste(depot)) return depot;
    const std::string nom = NomSeulFichier(fichierBatch);
    const std::string extension = ".B" + twoDigits(kLayoutVersion);
    const bool sansExtension =
        nom.size() <= extension.size() ||
        !std::equal(extension.begin(), extension.end(),
                    nom.end() - static_cast<std::ptrdiff_t>(extension.size()),
                    [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
    if (!sansExtension) return depot;
    // Earlier builds named a batch's coatings after its file name less its last four characters,
    // whatever they were, and saved batch files under the name as typed, without an extension.
    const std::string avant = SousDossier("Coatings\\Batch") + "/" +
                              (nom.size() >= 4 ? nom.substr(0, nom.size() - 4) : std::string()) + "_" +
                              twoDigits(i) + "_" + twoDigits(j) + ".C" + twoDigits(kLayoutVersion);
    return FichierExiste(avant) ? avant : depot;
}

BatchOutcome DepartArrivee(const BatchInputs& in, BatchTorch& torch, BatchRuns& runs) {
    BatchOutcome bilan;
    if (!torch.jetComputed()) {
        bilan.refused = true;
        ui::MsgBox("No jet has been computed yet: compute one in the torch window, then run the batch.",
                   ui::vbInformation);
        return bilan;
    }
    auto& c = in.Controle;
    c.ArretTraitement = 0.0;
    in.Batch.ModeBatch = true;
    const auto select = [&in](int list, int position) {
        if (in.select) in.select(list, position);
    };
    const BatchRange& r = in.range;
    for (int i = r.PistoletDebut; i <= r.PistoletFin; ++i) {
        const std::string pistolet = entry(in.lists.Pistolets, i);
        BatchTorch::Load charge{.accepted = false, .message = "not found"};
        if (FichierExiste(pistolet)) {
            select(1, i);
            try {
                charge = torch.loadConfiguration(pistolet);
            } catch (const std::exception& e) {
                charge = {.accepted = false, .message = ui::reasonOf(e)};
            }
        }
        if (!charge.accepted) {
            bilan.failures.push_back(gunLine(i, pistolet) + ": " + charge.message +
                                     "; its powders were skipped.");
        } else {
            if (!charge.message.empty())
                bilan.failures.push_back(gunLine(i, pistolet) + ": " + charge.message);
            for (int j = r.PoudreDebut; j <= r.PoudreFin; ++j) {
                const std::string poudre = entry(in.lists.Poudres, j);
                if (!FichierExiste(poudre)) {
                    bilan.failures.push_back(powderLine(i, j, poudre) + ": not found.");
                } else {
                    select(2, j);
                    ++bilan.runs;
                    std::string note;
                    try {
                        note = runNote(runs.runPowder(poudre, FichierDepotBatch(in.FichierBatch, i, j)));
                    } catch (const std::exception& e) {
                        note = ui::reasonOf(e);
                    }
                    if (!note.empty()) bilan.failures.push_back(powderLine(i, j, poudre) + ": " + note);
                }
                if (c.ArretTraitement == 1.0) break;
            }
        }
        if (c.ArretTraitement == 1.0) break;
    }
    bilan.stopped = c.ArretTraitement == 1.0;
    if (!bilan.failures.empty()) {
        std::string summary =
            "The batch ended with " + plural(static_cast<int>(bilan.failures.size()), "failure") + ":";
        for (const std::string& line : bilan.failures)
            summary += kCrLf + line;
        ui::MsgBox(summary, ui::vbExclamation, " Batch Run");
    }
    return bilan;
}

} // namespace particles
