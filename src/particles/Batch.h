#pragma once
// Batch runs: every gun configuration of one list with every powder of another, one powder run
// per pair into a coating file named after the batch file and the pair. The lists are kept in a
// batch file *.B05: a line with the two counts, then the gun configuration paths, then the powder
// paths, one per line.

#include "particles/RunDriver.h"
#include "records/RunControl.h"
#include "ui/TextFile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace particles {

// The batch window's two lists, in list order.
struct BatchLists {
    std::vector<std::string> Guns;    // gun configuration files
    std::vector<std::string> Powders; // powder files
};

// The largest valid batch file: the count line, then two lists of at most 32767 paths (a 16-bit
// count each), each path as long as the system allows.
inline constexpr std::uint64_t kLargestBatchFile = ui::numberLineBytes(2) + 2 * 32767 * ui::kPathLineBytes;

// Reads the batch file whole: the lists, or the message that says why not (the file cannot be
// read, its count line is damaged, it holds fewer paths than its counts announce, or a path holds
// a line break, which the writer refuses). Each path is its whole line, commas and blanks included,
// byte for byte.
struct BatchFileRead {
    std::optional<BatchLists> lists;
    std::string error;
};
BatchFileRead readBatchFile(const std::string& path);

// Why `path` cannot be a batch list's entry: a line break in it would end its line in the batch file
// and shift every later path; "" when it can be.
std::string batchPathRefusal(const std::string& path);

// The file's text for these lists.
std::string batchFileText(const BatchLists& lists);
// Writes the file atomically; "" on success, otherwise the message that says so (a path with a line
// break included), the old file untouched.
std::string writeBatchFile(const std::string& path, const BatchLists& lists);

// The coating file of the pair (gun configuration i, powder j), positions from 1: in
// Coatings\Batch, the batch file's whole name less its extension ".B05", then "_ii_jj.C05".
std::string batchCoatingFile(const std::string& batchFile, int i, int j);
// The pair's coating as it is on disk: batchCoatingFile's file; or, when that is missing and the
// batch file's name has no batch extension, the coating an earlier build ran the pair into (named
// after the batch file's name less its last four characters), if it is there; otherwise
// batchCoatingFile's name.
std::string existingBatchCoating(const std::string& batchFile, int i, int j);

// What the batch asks of the torch set-up.
class BatchTorch {
  public:
    virtual ~BatchTorch() = default;
    // A jet has been computed since the program started: the batch's runs fly through it, since
    // a batch never computes a jet itself.
    virtual bool jetComputed() = 0;
    // Reads the gun configuration file, makes it the current configuration and accepts it. A
    // configuration not accepted is skipped with its powders.
    struct Load {
        bool accepted = false;
        std::string message; // why it was not accepted, or what else failed on the way
        // The file was read: the torch set-up and the current particle are now its own, accepted or not.
        bool read = false;
    };
    virtual Load loadConfiguration(const std::string& path) = 0;
    // How the own jet of the configuration accepted last differs from the jet computed last,
    // through which its powders fly ("its power is not that of the jet computed last"); "" when it
    // does not, or when what the jet computed last was computed from is not known.
    virtual std::string otherJet() { return {}; }
    // The particle of the gun configuration read last, as the material window shows it: its
    // material and the single particle's diameter ("Molybdenum (Mo), 5.0 µm"); "" when not known.
    // The torch window's next load reads that configuration again, so the single particle flown
    // next is this one, whatever material the powders flown since left current.
    virtual std::string heldParticle() { return {}; }
};

// What the batch asks of the run driver: one powder run in batch mode, the powder file into the
// coating file.
class BatchRuns {
  public:
    virtual ~BatchRuns() = default;
    virtual RunOutcome runPowder(const std::string& powder, const std::string& coating) = 0;
};

// Positions from 1, bounds included.
struct BatchRange {
    int PistoletDebut = 1, PistoletFin = 0;
    int PoudreDebut = 1, PoudreFin = 0;
};

struct BatchInputs {
    const BatchLists& lists;
    BatchRange range;
    std::string FichierBatch;
    ControleTirRecord& Controle = ControleTir;
    BatchVarsRecord& Batch = BatchVars;
    // The entry being run, for the window to show: list 1 the gun configurations, 2 the powders.
    std::function<void(int list, int position)> select{};
};

struct BatchOutcome {
    bool refused = false;              // no jet to fly through: nothing was run or changed
    bool stopped = false;              // a stop request ended the batch
    int runs = 0;                      // powder runs made, failed ones included
    std::vector<std::string> failures; // the summary's lines, in the batch's order
    // The summary's lines of the gun configurations whose powders flew through the jet computed
    // last while they hold another jet set-up, in the batch's order.
    std::vector<std::string> otherJets;
    // The gun configuration read last, which the torch set-up and the current particle now hold, as
    // the summary names it ("gun configuration 2 (path)"); "" when the batch read none.
    std::string torchHolds;
};

// The batch loop. Refuses with a message when no jet has been computed. Otherwise sets ModeBatch
// and, for each gun configuration of the range that exists and is accepted, runs each powder of
// the range that exists; a stop request (ArretTraitement exactly 1.0) ends it after the current
// run. A configuration that is missing, cannot be read or is refused is skipped with its powders;
// a powder that is missing or whose run fails is noted and the batch goes on. One box at the end
// shows the notes, or says that the batch finished (or was stopped) and how many runs it made; and
// it names the gun configurations of another jet set-up whose powders ran, since they flew through
// the jet computed last and not through their own; and the gun configuration that the torch set-up
// now holds, the last read, with its particle, since the torch window's next load reads it again.
BatchOutcome DepartArrivee(const BatchInputs& in, BatchTorch& torch, BatchRuns& runs);

// The program's own ports: the torch set-up's gun files and acceptance on the program's records,
// and the run driver on the program's records.
BatchTorch& programTorch();
BatchRuns& programRuns();

} // namespace particles
