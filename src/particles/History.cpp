#include "particles/History.h"

#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"

namespace particles {

namespace {
constexpr std::size_t kRecordBytes = 8;
constexpr std::size_t kHeaderBytes = 2 * kRecordBytes;
constexpr std::size_t kStepBytes = kStepQuantities * kRecordBytes;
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

} // namespace particles
