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
    int guns = 0;
    int powders = 0;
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
        const std::optional<int> guns = readCount(reader);
        const std::optional<int> powders = readCount(reader);
        if (!guns || !powders || !reader.atEnd()) return std::nullopt;
        return Counts{*guns, *powders};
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
std::string runNote(const RunOutcome& outcome) {
    std::string note = !outcome.readingError.empty() ? outcome.readingError : outcome.error;
    const auto add = [&note](const std::string& line) {
        if (!note.empty()) note += kCrLf;
        note += line;
    };
    if (!outcome.nothingRecorded.empty()) add("no particle recorded: " + outcome.nothingRecorded);
    if (outcome.unlocated > 0) add(plural(outcome.unlocated, "particle") + " never entered the jet");
    if (outcome.onNozzleWallInFlight > 0)
        add(plural(outcome.onNozzleWallInFlight, "particle") +
            " met the outside of the nozzle's wall in flight");
    // Each reason the run gathered, once with how many particles it stopped, as the run's own box
    // says them; a particle whose row was refused once flown has none.
    int told = 0;
    for (const auto& [why, count] : outcome.failures) {
        add(plural(count, "particle") + " stopped on a failed step: " + why);
        told += count;
    }
    if (outcome.failed > told) add(plural(outcome.failed - told, "particle") + " stopped on a failed step");
    return note;
}

// A message that goes on after "; ": without the full stop it may end with.
std::string goingOn(std::string message) {
    if (message.ends_with('.')) message.pop_back();
    return message;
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
    BatchFileRead result;
    std::string content;
    const ui::FileRead read = ui::readFileAtMost(path, kLargestBatchFile, content);
    if (!read) {
        result.error = "The batch file " + read.reason("a batch file") + "." + kCrLf + path + kCrLf +
                       "The lists are unchanged.";
        return result;
    }
    const std::vector<std::string> first = linesOf(content, 0, 1);
    const std::optional<Counts> counts = first.empty() ? std::nullopt : readCounts(first.front());
    if (!counts) {
        result.error = "The first line of the batch file does not hold the two counts:" + std::string(kCrLf) +
                       path + kCrLf + "The lists are unchanged.";
        return result;
    }
    const int guns = counts->guns, powders = counts->powders;
    const std::size_t afterCounts = std::min(content.find('\n'), content.size() - 1) + 1;
    std::vector<std::string> paths =
        linesOf(content, afterCounts, static_cast<std::size_t>(guns) + static_cast<std::size_t>(powders));
    content = std::string();
    if (paths.size() < static_cast<std::size_t>(guns + powders)) {
        result.error = "The batch file announces " + plural(guns, "gun configuration") + " and " +
                       plural(powders, "powder file") + " but holds only " +
                       plural(static_cast<int>(paths.size()), "path") + ":" + kCrLf + path + kCrLf +
                       "The lists are unchanged.";
        return result;
    }
    // A carriage return left inside a path is a line break the writer refuses: kept, it would make
    // every later Save of the lists fail.
    const auto broken = std::find_if(paths.begin(), paths.end(),
                                     [](const std::string& p) { return p.find('\r') != std::string::npos; });
    if (broken != paths.end()) {
        const auto line = std::to_string(broken - paths.begin() + 2);
        result.error = "Line " + line + " of the batch file holds a line break inside its path, which a " +
                       "batch file cannot keep:" + kCrLf + path + kCrLf + "The lists are unchanged.";
        return result;
    }
    BatchLists lists;
    lists.Guns.assign(std::make_move_iterator(paths.begin()), std::make_move_iterator(paths.begin() + guns));
    lists.Powders.assign(std::make_move_iterator(paths.begin() + guns), std::make_move_iterator(paths.end()));
    result.lists = std::move(lists);
    return result;
}

std::string batchPathRefusal(const std::string& path) {
    if (path.find_first_of("\r\n") == std::string::npos) return {};
    return "This path holds a line break, which a batch file cannot keep:" + std::string(kCrLf) + path +
           kCrLf + "It is not added to the list.";
}

std::string batchFileText(const BatchLists& lists) {
    ui::TextFileWriter w;
    w.writeLine({static_cast<double>(lists.Guns.size()), static_cast<double>(lists.Powders.size())});
    for (const auto* list : {&lists.Guns, &lists.Powders})
        for (const std::string& path : *list)
            w.writeLine(path);
    return w.text();
}

std::string writeBatchFile(const std::string& path, const BatchLists& lists) {
    for (const auto* list : {&lists.Guns, &lists.Powders})
        for (const std::string& entry : *list)
            if (entry.find_first_of("\r\n") != std::string::npos)
                return "A path of the lists holds a line break, which a batch file cannot keep: " + path +
                       " is left as it was.";
    if (ui::saveFileAtomically(path, batchFileText(lists))) return {};
    return "The batch file cannot be written:" + std::string(kCrLf) + path;
}

std::string batchCoatingFile(const std::string& batchFile, int i, int j) {
    // The whole name, less the batch extension only: two batch files of one folder then never share
    // their coatings. Folders are cut at '/' alone, so that a backslash stays a letter of the name.
    std::string base = batchFile.substr(batchFile.find_last_of('/') + 1);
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

std::string existingBatchCoating(const std::string& batchFile, int i, int j) {
    const std::string coating = batchCoatingFile(batchFile, i, j);
    if (FichierExiste(coating)) return coating;
    const std::string name = NomSeulFichier(batchFile);
    const std::string extension = ".B" + twoDigits(kLayoutVersion);
    const bool noExtension =
        name.size() <= extension.size() ||
        !std::equal(extension.begin(), extension.end(),
                    name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                    [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
    if (!noExtension) return coating;
    // Earlier builds named a batch's coatings after its file name less its last four characters,
    // whatever they were, and saved batch files under the name as typed, without an extension.
    const std::string earlier = SousDossier("Coatings\\Batch") + "/" +
                                (name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string()) + "_" +
                                twoDigits(i) + "_" + twoDigits(j) + ".C" + twoDigits(kLayoutVersion);
    return FichierExiste(earlier) ? earlier : coating;
}

BatchOutcome DepartArrivee(const BatchInputs& in, BatchTorch& torch, BatchRuns& runs) {
    BatchOutcome outcome;
    if (!torch.jetComputed()) {
        outcome.refused = true;
        ui::MsgBox("No jet has been computed yet: compute one in the torch window, then run the batch.",
                   ui::vbInformation);
        return outcome;
    }
    auto& c = in.Controle;
    c.ArretTraitement = 0.0;
    in.Batch.ModeBatch = true;
    const auto select = [&in](int list, int position) {
        if (in.select) in.select(list, position);
    };
    const BatchRange& r = in.range;
    for (int i = r.PistoletDebut; i <= r.PistoletFin; ++i) {
        const std::string gun = entry(in.lists.Guns, i);
        BatchTorch::Load loaded{.accepted = false, .message = "not found"};
        if (FichierExiste(gun)) {
            select(1, i);
            try {
                loaded = torch.loadConfiguration(gun);
            } catch (const std::exception& e) {
                loaded = {.accepted = false, .message = ui::reasonOf(e)};
            }
        }
        if (loaded.read) outcome.torchHolds = "gun configuration " + std::to_string(i) + " (" + gun + ")";
        if (!loaded.accepted) {
            outcome.failures.push_back(gunLine(i, gun) + ": " + goingOn(loaded.message) +
                                       "; its powders were skipped.");
        } else {
            if (!loaded.message.empty()) outcome.failures.push_back(gunLine(i, gun) + ": " + loaded.message);
            const std::string otherJet = torch.otherJet();
            const int runsBefore = outcome.runs;
            for (int j = r.PoudreDebut; j <= r.PoudreFin; ++j) {
                const std::string powder = entry(in.lists.Powders, j);
                if (!FichierExiste(powder)) {
                    outcome.failures.push_back(powderLine(i, j, powder) + ": not found.");
                } else {
                    select(2, j);
                    ++outcome.runs;
                    std::string note;
                    try {
                        note = runNote(runs.runPowder(powder, batchCoatingFile(in.FichierBatch, i, j)));
                    } catch (const std::exception& e) {
                        note = ui::reasonOf(e);
                    }
                    if (!note.empty()) outcome.failures.push_back(powderLine(i, j, powder) + ": " + note);
                }
                if (c.ArretTraitement == 1.0) break;
            }
            if (!otherJet.empty() && outcome.runs > runsBefore)
                outcome.otherJets.push_back(gunLine(i, gun) + ": " + otherJet);
        }
        if (c.ArretTraitement == 1.0) break;
    }
    outcome.stopped = c.ArretTraitement == 1.0;
    // The batch's end is said, so that a user back from a long batch knows it is over.
    std::string summary;
    if (!outcome.failures.empty()) {
        summary =
            "The batch ended with " + plural(static_cast<int>(outcome.failures.size()), "failure") + ":";
        for (const std::string& line : outcome.failures)
            summary += kCrLf + line;
    } else {
        summary = (outcome.stopped ? "The batch was stopped after " : "The batch has finished: ") +
                  plural(outcome.runs, "powder run") + (outcome.stopped ? "." : " made.");
    }
    // Coatings under two guns' names may be one jet's: a batch never computes a jet.
    if (!outcome.otherJets.empty()) {
        summary += std::string(kCrLf) + kCrLf +
                   "A batch does not compute the jets of its gun configurations: every powder flew through "
                   "the jet computed last. " +
                   (outcome.otherJets.size() == 1
                        ? "This gun configuration holds another jet set-up, so its coatings were not made "
                          "in its own jet:"
                        : "These gun configurations hold another jet set-up, so their coatings were not "
                          "made in their own jets:");
        for (const std::string& line : outcome.otherJets)
            summary += kCrLf + line;
        summary += std::string(kCrLf) + kCrLf +
                   "To fly a gun configuration's powders through its own jet, compute that jet in the torch "
                   "window, then run its pairs with Single Run.";
    }
    // Each gun configuration read became the current one, and the torch window's next load reads the
    // last one again, its particle with it: the next jet computed and the next single particle are
    // that file's, not what the user had before the batch, nor the last powder's material.
    if (!outcome.torchHolds.empty()) {
        const std::string particle = torch.heldParticle();
        summary += std::string(kCrLf) + kCrLf + "The batch leaves the torch window holding " +
                   outcome.torchHolds + ", the last it read: Start computing computes that gun's jet" +
                   (particle.empty() ? std::string(".")
                                     : ", and the next single particle is that file's, " + particle + ".");
    }
    const bool warn = !outcome.failures.empty() || !outcome.otherJets.empty();
    ui::MsgBox(summary, warn ? ui::vbExclamation : ui::vbInformation, " Batch Run");
    return outcome;
}

} // namespace particles
