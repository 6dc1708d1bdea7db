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

struct NamedCoating {
    std::string path;
    bool kept = false; // ou-est_il.$05 names it
};

// The last coating named in this run of the program, by the marker's path. One not kept in the
// marker is the last coating all the same: what the marker holds, if anything, names an earlier one.
std::map<std::string, NamedCoating>& namedCoatings() {
    static std::map<std::string, NamedCoating> coatings;
    return coatings;
}

// The marker's line; nothing when there is no marker.
std::optional<std::string> markerLine(const std::string& marker) {
    if (!FichierExiste(marker)) return std::nullopt;
    // The whole line is the path: a comma in a folder's name is part of it.
    auto reader = ui::TextFileReader::open(marker, ui::kPathLineBytes);
    return reader && !reader->atEnd() ? reader->readLine() : std::string();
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
    // A marker that cannot be written again may name this coating already, from an earlier run into
    // the same file: the next start opens it all the same.
    if (line.save(marker) || markerLine(marker) == coating) {
        namedCoatings()[marker] = {coating, true};
        return {};
    }
    namedCoatings()[marker] = {coating, false};
    removeMarker(marker);
    return "Cannot write " + marker + ": the coating " + NomSeulFichier(coating) +
           " is not kept as the last coating for the program's next start.";
}

std::optional<std::string> lastCoating() {
    const std::string marker = markerPath();
    if (const auto named = namedCoatings().find(marker);
        named != namedCoatings().end() && !named->second.kept)
        return named->second.path;
    return markerLine(marker);
}

bool namedInThisRun(const std::string& coating) {
    const auto named = namedCoatings().find(markerPath());
    return named != namedCoatings().end() && named->second.path == coating;
}

void forgetLastCoating() {
    const std::string marker = markerPath();
    namedCoatings().erase(marker);
    std::error_code ignored;
    std::filesystem::remove(marker, ignored);
}

} // namespace coating
