#pragma once
// The particle history FTTCARACT.$05 read back, for tracking, replay, the time plots and the
// export: the diameter and the injection velocity, then the 21 quantities of each whole step. A
// file cut inside a step gives only the steps it holds whole, so that no reader goes past its end.
// A history that could not be written leaves no earlier particle's flight to pass for the last one.

#include "particles/Flight.h"
#include "records/ParticleState.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace particles {

// The largest valid history: the two header Doubles, then the 21 Doubles of each step a flight
// keeps, kKeptSteps at most.
inline constexpr std::uint64_t kLargestHistoryBytes = 2 * 8 + std::uint64_t{kKeptSteps} * kStepQuantities * 8;

struct ParticleHistory {
    double Diameter = 0.0;         // record 1, as the flight wrote it (m)
    double VitesseInjection = 0.0; // record 2 (m/s)
    // Pas[k - 1] holds step k; elements 1..21 as PasTrajectoire, element 0 unused.
    std::vector<StepQuantities> Pas;

    std::int32_t stepCount() const { return static_cast<std::int32_t>(Pas.size()); }
    // Quantity q (1..21) of step k (1..stepCount()).
    double value(std::int32_t k, int q) const {
        return Pas[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(q)];
    }
    // The record numbered `n` from 1 as the file holds it (1 and 2 the header values); 0 past the
    // whole steps.
    double GetVarFromNumfile(std::int64_t n) const;
};

// The path of the program's history: FTTCARACT.$05 in the version folder.
std::string historyPath();

// Reads the history at `path` (empty: the program's). False, with `error` a message in the
// program's words, when the file is missing, unreadable or holds no header, or when the last history
// written there could not be; `h` is then unchanged.
bool readHistory(ParticleHistory& h, std::string& error, const std::string& path = {});

// Whether the last history written at `path` (empty: the program's) could not be, until one is
// written there again: readHistory then gives why, which the readers that would show a flight say.
bool historyUnwritten(const std::string& path = {});

// Replaces the history at `path` (empty: the program's) whole with `bytes`, without waiting for the
// disk; empty, or why it could not be written, in a message. When it cannot be written, the file of
// an earlier flight is removed where it can be, and every reader of `path` is told that the last
// history could not be written, until one is written there again.
std::string writeHistory(const std::string& path, std::string_view bytes);

} // namespace particles
