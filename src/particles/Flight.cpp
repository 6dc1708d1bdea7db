#include "particles/Flight.h"

#include "coating/CoatingFile.h"
#include "jet/TableLookup.h"
#include "particles/History.h"
#include "particles/Locate.h"
#include "particles/ModelSwitches.h"
#include "particles/ParticleStep.h"
#include "particles/RefinedHeating.h"
#include "particles/RunHost.h"
#include "particles/StepRecord.h"
#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/Services.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace particles {

namespace {

constexpr const char* kLineEnd = "\r\n";

// The history as its file holds it: records of one little-endian Double, the diameter and the
// injection velocity first, then the 21 quantities of each step. One buffer per thread for the
// program's life, so that the flights of a normal powder run reuse its memory instead of touching
// fresh pages, and flights on other threads never share it.
std::string& historyBuffer() {
    static thread_local std::string bytes;
    return bytes;
}

// The history of a flight whose write waits (FlightInputs::historyWaits), and its path.
struct WaitingHistory {
    std::string bytes;
    std::string path;
    bool waiting = false;
};
WaitingHistory& waitingHistory() {
    static thread_local WaitingHistory history;
    return history;
}

// Appends `count` records from `values` in one block: a step's records cost one copy, not a byte
// each.
void appendRecords(std::string& bytes, const double* values, std::size_t count) {
    const std::size_t at = bytes.size();
    bytes.resize(at + count * sizeof(double));
    char* out = bytes.data() + at;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, values, count * sizeof(double));
    } else {
        for (std::size_t k = 0; k < count; ++k) {
            const auto bits = std::bit_cast<std::uint64_t>(values[k]);
            for (int i = 0; i < 8; ++i)
                *out++ = static_cast<char>((bits >> (8 * i)) & 0xFF);
        }
    }
}

// Not pushed toward the substrate, and too slow to reach it within kLongestRemainingFlight of flight at its
// present axial velocity. Slowed down by the gas alone, a particle never reaches it then: its
// axial velocity only falls. In still gas the velocity decays without ever reaching 0, so waiting
// for it to stop would fly the particle to the safety bound.
bool stalled(const EtatParticuleRecord& p, double sprayDistance) {
    return !(p.AccelX > 0.0) && !(p.VitesseX * kLongestRemainingFlight >= sprayDistance - p.PosX);
}

std::string stepBoundMessage(std::int32_t stepBound) {
    return "The particle's flight stops at its safety bound of " + std::to_string(stepBound) +
           " steps, before the substrate.";
}

std::string cannotWrite(const std::string& path, const char* what) {
    return "Cannot write " + path + ": " + what;
}

// Moves the blocks `kept` (indexes, increasing) of `bytes` to follow one another from the first
// block's start, dropping the others; block i runs from starts[i] to the next start or the end.
void keepBlocks(std::string& bytes, std::vector<std::size_t>& starts, const std::vector<std::size_t>& kept) {
    std::vector<std::size_t> newStarts;
    newStarts.reserve(kept.size());
    std::size_t end = starts.front();
    for (const std::size_t i : kept) {
        const std::size_t start = starts[i];
        const std::size_t length = (i + 1 < starts.size() ? starts[i + 1] : bytes.size()) - start;
        // Kept blocks only move back, onto dropped ones.
        std::memmove(bytes.data() + end, bytes.data() + start, length);
        newStarts.push_back(end);
        end += length;
    }
    bytes.resize(end);
    starts = std::move(newStarts);
}

template <class T>
void keepItems(std::vector<T>& v, std::size_t first, const std::vector<std::size_t>& kept) {
    std::size_t k = first;
    for (const std::size_t i : kept)
        v[k++] = v[first + i];
    v.resize(k);
}

// The steps a flight keeps (kKeptSteps) and what it keeps of each: the history's records, the
// trace's line, the single particle's drawn position. The drawn positions stay outside the particle
// while it flies, so that keeping the particle as its last step left it copies no growing array;
// they are back in it at the end.
class KeptSteps {
  public:
    KeptSteps(EtatParticuleRecord& p, std::string& historyBytes, std::string& trace, bool history,
              bool traced, bool drawn)
        : p_(p), historyBytes_(historyBytes), trace_(trace), history_(history), traced_(traced),
          drawn_(drawn), y_(std::move(p.TrajY)), z_(std::move(p.TrajZ)) {}
    ~KeptSteps() {
        p_.TrajY = std::move(y_);
        p_.TrajZ = std::move(z_);
    }
    KeptSteps(const KeptSteps&) = delete;
    KeptSteps& operator=(const KeptSteps&) = delete;

    // Step n (from 1) just made.
    void add(std::int32_t n, const EtatParticuleRecord& p) {
        if (!history_ && !traced_ && !drawn_) return; // a fast powder flight keeps nothing
        // The last step was kept only as the latest one.
        if (!steps_.empty() && !onStride(steps_.back())) dropLast();
        steps_.push_back(n);
        if (history_) {
            recordStarts_.push_back(historyBytes_.size());
            appendRecords(historyBytes_, p.PasTrajectoire.data() + 1, kStepQuantities);
        }
        if (traced_) {
            lineStarts_.push_back(trace_.size());
            // Formatting a line costs more than the step: a step kept only as the latest one gets its
            // line once it stays the last.
            lineWaiting_ = !onStride(n);
            if (lineWaiting_)
                waitingValues_ = traceValues(p);
            else
                appendLine(traceValues(p));
        }
        if (drawn_) {
            // Indexes 0 to the kept steps, element 0 not written.
            y_.resize(steps_.size() + 1);
            z_.resize(steps_.size() + 1);
            y_.back() = p.PosY;
            z_.back() = p.PosZ;
        }
        if (steps_.size() > static_cast<std::size_t>(kKeptSteps)) thin();
    }

    // The flight is over: the last step's line, if it waits for one.
    void finish() {
        if (lineWaiting_) appendLine(waitingValues_);
        lineWaiting_ = false;
    }

  private:
    bool onStride(std::int32_t n) const { return (n - 1) % stride_ == 0; }

    void appendLine(const std::array<double, 24>& values) {
        trace_ += traceLine(values);
        trace_ += kLineEnd;
    }

    void dropLast() {
        steps_.pop_back();
        if (history_) {
            historyBytes_.resize(recordStarts_.back());
            recordStarts_.pop_back();
        }
        if (traced_) {
            trace_.resize(lineStarts_.back());
            lineStarts_.pop_back();
            lineWaiting_ = false;
        }
        if (drawn_) {
            y_.pop_back();
            z_.pop_back();
        }
    }

    // Keeps the steps on the doubled stride, and the latest one.
    void thin() {
        stride_ *= 2;
        std::vector<std::size_t> kept;
        kept.reserve(steps_.size() / 2 + 1);
        for (std::size_t i = 0; i < steps_.size(); ++i)
            if (i + 1 == steps_.size() || onStride(steps_[i])) kept.push_back(i);
        keepItems(steps_, 0, kept);
        if (history_) keepBlocks(historyBytes_, recordStarts_, kept);
        if (traced_) keepBlocks(trace_, lineStarts_, kept);
        if (drawn_) {
            keepItems(y_, 1, kept);
            keepItems(z_, 1, kept);
        }
    }

    EtatParticuleRecord& p_;
    std::string& historyBytes_;
    std::string& trace_;
    const bool history_, traced_, drawn_;
    std::vector<double> y_, z_;
    std::vector<std::int32_t> steps_;        // the kept steps' numbers
    std::vector<std::size_t> recordStarts_;  // where each kept step's records start in the history
    std::vector<std::size_t> lineStarts_;    // where each kept step's line starts in the trace
    std::int32_t stride_ = 1;                // the stride of the kept steps
    bool lineWaiting_ = false;               // the latest kept step's line is not written yet
    std::array<double, 24> waitingValues_{}; // its values
};

} // namespace

Booking bookingOf(const EtatParticuleRecord& p, double sprayDistance) {
    return coating::reachesSubstrate(p.PasTrajectoire[2], sprayDistance) ? Booking::Recorded
                                                                         : Booking::OutOfJet;
}

FlightResult TireParticule(EtatParticuleRecord& p, const FlightInputs& in) {
    if (in.boxes)
        readModelSwitchesForParticle(*in.boxes, in.Options);
    else
        readModelSwitchesForParticle(in.Options);
    p.NbPas = 0;
    p.StepBoundReached = false;
    p.NozzleWallReached = false;
    p.FlightFailure.clear();
    p.LimiteEssaisRecherche = kStartSearchTries;
    const bool normal = in.Controle.TirNormal;
    InitTrajectoire(p, in.Injection, in.context.Materiau.Tinitiale, in.Options, in.context.results, normal);
    FlightResult result;
    if (TestArretRecherche(p)) {
        result.end = FlightEnd::Unlocated;
        return result;
    }
    // The search brings the particle from the injector in a straight line to the computed field's
    // edge, which inside a duct lies within the wall: it stops where it meets the wall's outside.
    ParticleStepState atInjector;
    atInjector.PosX = in.Injection.XInjecteur;
    atInjector.PosY = in.Injection.YInjecteur;
    if (in.context.nozzleWall.stopOnTheWay(atInjector, p)) {
        p.ArretParticule = true;
        p.NozzleWallReached = true;
        result.end = FlightEnd::NozzleWall;
        return result;
    }
    p.LimiteEssaisRecherche = kInFlightSearchTries;
    if (in.windowActs) runHost().showHourglass();

    const bool powder = in.Options.TirPoudre;
    const bool refined = in.Options.ChauffageRaffine;
    std::string& historyBytes = historyBuffer();
    historyBytes.clear();
    if (normal) {
        const std::array<double, 2> first = {p.DiametreParticule, in.Injection.VitesseInjection};
        appendRecords(historyBytes, first.data(), first.size());
    }
    std::string trace;
    if (!powder) trace = traceHeaderLine() + kLineEnd;
    if (refined) refinedHeating().InitChaleur(p);

    const jet::TablesGazRecord& tables = in.context.TablesGaz;
    CellGas cell;
    const StepInputs stepInputs{
        .context = in.context,
        .Options = in.Options,
        .Controle = in.Controle,
        .LocalisePartDansGrille =
            [&in, normal](EtatParticuleRecord& q) { LocalisePartDansGrille(q, in.context.results, normal); },
        .RisingTemperatures =
            tables.NbPointsTable >= 2 && jet::mixableRisingRow(tables.TabT, tables.NbPointsTable),
        .cell = &cell};
    KeptSteps kept(p, historyBytes, trace, normal, !powder, normal && !powder);
    // A long flight lets the windows answer, and stops when the user asks.
    const bool watched = in.windowActs;
    const double flightStart = watched ? ui::elapsedSeconds() : 0.0;
    double nextAnswer = flightStart + kSecondsBeforeAnswering;
    bool longFlight = false;
    const NozzleWall& wall = in.context.nozzleWall;
    EtatParticuleRecord before;
    ParticleStepState& beforeStep = before;
    while (!p.ArretParticule) {
        // A step that fails its checks has changed its state alone; the whole particle is taken back
        // where the refined heating's close may fail after the step's record, or where the step can
        // reach the nozzle's wall and may go through it.
        const bool mayCross = wall.mayBeCrossedFrom(p, axialReachOfStep(p, stepInputs));
        const bool whole = refined || mayCross;
        if (whole)
            before = p;
        else
            beforeStep = p;
        try {
            PasParticule(p, stepInputs);
        } catch (const StepFailure& e) {
            // Nothing of a failed step stays: the particle is as its last step left it.
            if (whole)
                p = before;
            else
                static_cast<ParticleStepState&>(p) = beforeStep;
            p.ArretParticule = true;
            result.end = FlightEnd::Failed;
            result.failure = e.what();
            p.FlightFailure = result.failure;
            break;
        }
        // A particle never goes through a wall: one that meets the nozzle's from outside stops
        // where it was, before the step that would have crossed it.
        if (mayCross && wall.crossedFromOutside(before, p)) {
            p = before;
            p.ArretParticule = true;
            p.NozzleWallReached = true;
            result.end = FlightEnd::NozzleWall;
            if (refined) refinedHeating().FinChaleur(p, p.EtatGazParticule.Tgas);
            break;
        }
        ++p.NbPas;
        p.TempsVol += p.PasTemps;
        kept.add(p.NbPas, p);
        // A flight that the step ended has had its refined record closed by the step.
        if (p.ArretParticule) continue;
        bool stopAsked = false;
        if (watched && p.NbPas % kStepsBetweenClockReads == 0) {
            if (const double t = ui::elapsedSeconds(); t >= nextAnswer) {
                nextAnswer = t + kSecondsBetweenAnswers;
                longFlight = true;
                runHost().flightGoesOn();
                stopAsked = in.Controle.ArretTraitement == 1.0;
            }
        }
        if (stopAsked)
            result.end = FlightEnd::Stopped;
        else if (p.PosX >= in.context.DistanceTir)
            result.end = FlightEnd::Ended;
        else if (p.NbPas >= kStepsBeforeStallTest && stalled(p, in.context.DistanceTir))
            result.end = FlightEnd::Stalled;
        else if (p.NbPas >= in.StepBound)
            result.end = FlightEnd::StepCap;
        else
            continue;
        p.ArretParticule = true;
        p.StepBoundReached = result.end == FlightEnd::StepCap;
        if (refined) refinedHeating().FinChaleur(p, p.EtatGazParticule.Tgas);
    }

    if (longFlight) runHost().flightEnds();

    kept.finish();
    if (!powder) {
        trace += std::string(" ") + kLineEnd;
        const std::string path = in.TraceFile.empty() ? CheminAppli() + "GazParticule.txt" : in.TraceFile;
        if (!ui::saveFileAtomically(path, trace))
            result.fileError = cannotWrite(path, "the particle's trace is not kept.");
    }
    if (normal) {
        if (in.historyWaits) {
            // The buffers trade places, so that the next flight reuses the memory of the one before.
            WaitingHistory& w = waitingHistory();
            std::swap(w.bytes, historyBytes);
            w.path = in.HistoryFile;
            w.waiting = true;
        } else if (std::string failure = writeHistory(in.HistoryFile, historyBytes); !failure.empty()) {
            if (!result.fileError.empty()) result.fileError += "\n";
            result.fileError += failure;
        }
    }

    if (!powder) {
        if (result.end == FlightEnd::Failed)
            ui::MsgBox("The particle's flight stops at step " + std::to_string(p.NbPas + 1) + ": " +
                           result.failure + ".",
                       ui::vbOKOnly | ui::vbExclamation);
        if (result.end == FlightEnd::StepCap)
            ui::MsgBox(stepBoundMessage(in.StepBound), ui::vbOKOnly | ui::vbExclamation);
        if (!result.fileError.empty()) ui::MsgBox(result.fileError, ui::vbOKOnly | ui::vbCritical);
    } else if (result.end != FlightEnd::Failed && result.end != FlightEnd::NozzleWall &&
               result.end != FlightEnd::Stopped) {
        result.booking = bookingOf(p, in.context.DistanceTir);
    }
    return result;
}

std::string writeWaitingHistory() {
    WaitingHistory& w = waitingHistory();
    if (!std::exchange(w.waiting, false)) return {};
    return writeHistory(w.path, w.bytes);
}

} // namespace particles
