#include "powder/Dispersion.h"

#include "powder/PowderFiles.h"
#include "powder/PowderRules.h"
#include "ui/AtomicFile.h"
#include "ui/Services.h"
#include "ui/TextFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace powder {

namespace {

// The largest valid file: a title, the line of six numbers, a text, and four numbers for each of
// at most kMaxParticles particles. Made by other programs, hence the generous line bounds.
constexpr std::uint64_t kLargestDispersionFile =
    2 * ui::kTextLineBytes + ui::numberLineBytes(6) +
    static_cast<std::uint64_t>(kMaxParticles) * ui::numberLineBytes(4);

struct Damaged {
    std::string reason;
};

struct Lines {
    ui::TextFileReader reader;
    int lineNumber = 0; // the line last read, from 1

    std::string next() {
        ++lineNumber;
        if (reader.atEnd()) throw Damaged{"it ends before line " + std::to_string(lineNumber)};
        return reader.readLine();
    }

    // The line's items, exactly `count` finite numbers: a line holding more or fewer is damaged
    // rather than read across, so that one missing number cannot shift every particle after it.
    std::vector<double> numbers(int count, const char* inWords) {
        const std::string line = next();
        const Damaged damaged{"line " + std::to_string(lineNumber) + " does not hold " + inWords +
                              " finite numbers"};
        ui::TextFileReader items(line);
        std::vector<double> values;
        try {
            for (int k = 0; k < count; ++k) {
                if (items.atEnd()) throw damaged;
                const double v = items.readNumber();
                if (!std::isfinite(v)) throw damaged;
                values.push_back(v);
            }
        } catch (const ui::TextFileError&) {
            throw damaged;
        }
        if (!items.atEnd()) throw damaged;
        return values;
    }
};

} // namespace

std::optional<std::string> LireDispersion(const std::string& path, DescriptionPoudreRecord& d,
                                          particles::OptionsTirRecord& options) {
    std::string content;
    const ui::FileRead read = ui::readFileAtMost(path, kLargestDispersionFile, content);
    if (!read) return "The file " + path + " " + read.reason("a dispersion file") + ".";

    DescriptionPoudreRecord lu;
    try {
        Lines lines{ui::TextFileReader(std::move(content))};
        lines.next();
        const std::vector<double> entete = lines.numbers(6, "six");
        const double n = entete[0];
        if (!particleCountAllowed(n))
            throw Damaged{faultyValue("the particle count on line 2", n, kExpectedParticleCount)};
        const char* const names[] = {"DiamMin", "DiamMax", "DiamMoyen", "EcartDiam"};
        for (std::size_t k = 0; k < 4; ++k)
            if (!diameterAllowed(entete[k + 1]))
                throw Damaged{
                    faultyValue(std::string(names[k]) + " on line 2", entete[k + 1], kExpectedDiameter)};
        lines.next();
        const auto count = static_cast<std::size_t>(n);
        lu.Diametres.assign(count + 1, 0.0);
        lu.Vitesses.assign(count + 1, 0.0);
        lu.AngleDispersionParticule.assign(count + 1, 0.0);
        lu.AzimutParticule.assign(count + 1, 0.0);
        for (std::size_t i = 0; i < count; ++i) {
            const std::vector<double> p = lines.numbers(4, "four");
            lu.Diametres[i] = p[0] * 1000000.0;
            if (!diameterAllowed(lu.Diametres[i]))
                throw Damaged{
                    faultyValue("the diameter on line " + std::to_string(lines.lineNumber) + " (µm)",
                                lu.Diametres[i], kExpectedDiameter)};
            lu.Vitesses[i] = p[1];
            lu.AngleDispersionParticule[i] = p[2];
            lu.AzimutParticule[i] = p[3];
        }
        lu.NbParticules = n;
        lu.DiamMin = entete[1];
        lu.DiamMax = entete[2];
        lu.DiamMoyen = entete[3];
        lu.EcartDiam = entete[4];
        lu.MassePoudre = entete[5];
    } catch (const Damaged& damaged) {
        return "The file " + path + " is not a dispersion file: " + damaged.reason + ".";
    }

    d.NbParticules = lu.NbParticules;
    d.DiamMin = lu.DiamMin;
    d.DiamMax = lu.DiamMax;
    d.DiamMoyen = lu.DiamMoyen;
    d.EcartDiam = lu.EcartDiam;
    d.MassePoudre = lu.MassePoudre;
    d.Diametres = std::move(lu.Diametres);
    d.Vitesses = std::move(lu.Vitesses);
    d.AngleDispersionParticule = std::move(lu.AngleDispersionParticule);
    d.AzimutParticule = std::move(lu.AzimutParticule);
    options.TableAnglesParticule = true;
    return std::nullopt;
}

std::size_t dispersionAngleCount(const DescriptionPoudreRecord& d) {
    const std::size_t held = std::min(d.AngleDispersionParticule.size(), d.AzimutParticule.size());
    return held > 0 ? held - 1 : 0;
}

bool OpenDispersion(const std::string& taskFolder, DescriptionPoudreRecord& d,
                    particles::OptionsTirRecord& options) {
    ui::FileDialogRequest request;
    request.filter = "fichier texte(*.txt)|*.txt";
    const auto path = ui::services().fileDialog(request);
    if (!path) return false;
    if (const auto refus = LireDispersion(*path, d, options)) {
        ui::MsgBox(*refus, ui::vbOKOnly | ui::vbCritical);
        return false;
    }
    // The refined powder runs share this trace file, created empty and never written; the stream
    // closes it at once. A program folder that refuses it costs nothing: nobody reads the file.
    std::ofstream tache(taskFolder + "Tache.txt", std::ios::out | std::ios::trunc);
    return true;
}

} // namespace powder
