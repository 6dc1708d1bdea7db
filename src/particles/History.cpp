#include "particles/History.h"

#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

namespace particles {

namespace {
constexpr std::size_t kRecordBytes = 8;
constexpr std::size_t kHeaderBytes = 2 * kRecordBytes;
constexpr std::size_t kStepBytes = kStepQuantities * kRecordBytes;

// The histories whose last write failed: what their files hold, if anything, is not the last flight.
struct UnwrittenHistories {
    std::mutex mutex;
    std::set<std::string> paths;

    bool holds(const std::string& path) {
        const std::lock_guard lock(mutex);
        return paths.count(path) > 0;
    }
    void mark(const std::string& path, bool unwritten) {
        const std::lock_guard lock(mutex);
        if (unwritten)
            paths.insert(path);
        else
            paths.erase(path);
    }
};

UnwrittenHistories& unwrittenHistories() {
    static UnwrittenHistories histories;
    return histories;
}
} // namespace

double ParticleHistory::GetVarFromNumfile(std::int64_t n) const {
    if (n == 1) return Diameter;
    if (n == 2) return VitesseInjection;
    if (n < 3) return 0.0;
    const std::int64_t offset = n - 3;
    const std::int64_t k = offset / kStepQuantities;
    if (k >= stepCount()) return 0.0;
    return Pas[static_cast<std::size_t>(k)][static_cast<std::size_t>(offset % kStepQuantities + 1)];
}

std::string historyPath() {
    return FichierTemp("FTTCARACT");
}

bool readHistory(ParticleHistory& h, std::string& error, const std::string& path) {
    const std::string file = path.empty() ? historyPath() : path;
    if (unwrittenHistories().holds(file)) {
        error = "The history of the last particle flown could not be written to " + file +
                ": there is no flight to show in its place.";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    const ui::FileRead read = ui::readFileAtMost(file, kLargestHistoryBytes, bytes);
    if (read.missing()) {
        error = "No particle history in " + file + ": fly a particle in normal mode first.";
        return false;
    }
    if (!read) {
        error = "The particle history " + file + " " + read.reason("a particle history") + ".";
        return false;
    }
    ui::BinaryReader reader(std::move(bytes));
    const std::size_t byteCount = reader.size();
    if (byteCount < kHeaderBytes) {
        error = "The particle history " + file + " is damaged: it holds no particle.";
        return false;
    }
    ParticleHistory readBack;
    readBack.Diameter = reader.readDouble();
    readBack.VitesseInjection = reader.readDouble();
    const std::size_t wholeSteps = (byteCount - kHeaderBytes) / kStepBytes;
    readBack.Pas.resize(wholeSteps);
    for (auto& step : readBack.Pas)
        for (int q = 1; q <= kStepQuantities; ++q)
            step[static_cast<std::size_t>(q)] = reader.readDouble();
    h = std::move(readBack);
    return true;
}

bool historyUnwritten(const std::string& path) {
    return unwrittenHistories().holds(path.empty() ? historyPath() : path);
}

std::string writeHistory(const std::string& path, std::string_view bytes) {
    const std::string file = path.empty() ? historyPath() : path;
    // Every flight of a normal run replaces it: a flight waiting for the disk would cost more than
    // its steps.
    const bool written = ui::saveScratchFileAtomically(file, bytes);
    unwrittenHistories().mark(file, !written);
    if (written) return {};
    // The former flight goes, so that no reader, in this session or a later one, takes it for this
    // one; only a file is removed, not a link, a folder or a pipe in its place.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ignored)))
        std::filesystem::remove(file, ignored);
    return "Cannot write " + file + ": the particle's history is not kept.";
}

} // namespace particles
