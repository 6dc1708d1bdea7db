#include "coating/LastCoating.h"

#include "shell/Files.h"
#include "ui/TextFile.h"

#include <filesystem>
#include <map>
#include <system_error>

namespace coating {

namespace {

std::string markerPath() {
    return FichierTemp("ou-est_il");
}

// The coatings noted where their marker could not be written, by the marker's path: what such a
// file holds, if anything, names an earlier coating.
std::map<std::string, std::string>& unnotedCoatings() {
    static std::map<std::string, std::string> coatings;
    return coatings;
}

// Only a file goes, not a link, a folder or a pipe in its place.
void removeMarker(const std::string& marker) {
    std::error_code ignored;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(marker, ignored)))
        std::filesystem::remove(marker, ignored);
}

} // namespace

std::string noteLastCoating(const std::string& coating) {
    const std::string marker = markerPath();
    ui::TextFileWriter line;
    line.writeLine(coating);
    if (line.save(marker)) {
        unnotedCoatings().erase(marker);
        return {};
    }
    unnotedCoatings()[marker] = coating;
    removeMarker(marker);
    return "Cannot write " + marker + ": the coating " + NomSeulFichier(coating) +
           " is not kept as the last coating for the program's next start.";
}

std::optional<std::string> lastCoating() {
    const std::string marker = markerPath();
    if (const auto held = unnotedCoatings().find(marker); held != unnotedCoatings().end())
        return held->second;
    if (!FichierExiste(marker)) return std::nullopt;
    // The whole line is the path: a comma in a folder's name is part of it.
    auto reader = ui::TextFileReader::open(marker, ui::kPathLineBytes);
    return reader && !reader->atEnd() ? reader->readLine() : std::string();
}

void forgetLastCoating() {
    const std::string marker = markerPath();
    unnotedCoatings().erase(marker);
    std::error_code ignored;
    std::filesystem::remove(marker, ignored);
}

} // namespace coating
