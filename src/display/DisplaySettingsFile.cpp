#include "display/DisplaySettingsFile.h"

#include "display/ContourSets.h"
#include "display/Palette.h"
#include "records/DisplayState.h"
#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/TextFile.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace display {

namespace {

const char* const kFileName = "Newtrace.$05";

// The largest valid file: the first line, a set per quantity of the cube (26 at most), each of
// three texts and 9 + kMaxIsoValues lines of numbers (one of four), then the colour count and
// kMaxColours lines of three components.
constexpr std::uint64_t kLargestSettingsFile =
    ui::numberLineBytes(3) +
    jet::kFunctionLast *
        (3 * ui::kTextLineBytes + (8 + kMaxIsoValues) * ui::numberLineBytes(1) + ui::numberLineBytes(4)) +
    ui::numberLineBytes(1) + kMaxColours * ui::numberLineBytes(3);

std::string settingsPath() {
    return FichierTemp("Newtrace");
}

// A text stands alone on its line: a line break inside it would shift every line after it.
std::string oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

// One contour set as the file holds it.
struct SetEntry {
    std::int16_t FonctionIso = 0;
    double NiveauDebut = 0.0, NiveauFin = 0.0, NiveauPas = 0.0;
    std::int16_t LoiNiveaux = 0;
    std::int16_t NbValeursIso = 0;
    std::string FormatIso, UniteIso, NomIso;
    std::int16_t LigneValeursPlacee = 0;
    double XLigneValeurs1 = 0.0, YLigneValeurs1 = 0.0, XLigneValeurs2 = 0.0, YLigneValeurs2 = 0.0;
    bool IsoValide = false;
    std::array<double, kMaxIsoValues + 1> ValeursIso{};
};

struct Colours {
    std::int16_t NbCouleurs = 0;
    std::array<std::int16_t, kMaxColours + 1> R{}, V{}, B{};
};

// What a read keeps: each part only once it has read whole and valid.
struct Content {
    std::optional<std::int16_t> FonctionCouleur;
    bool setsRead = false; // line 1 read, so that the sets kept replace the set count
    std::vector<SetEntry> sets;
    std::optional<Colours> colours;
};

// A read's outcome: what it keeps, what it leaves out, and the first fault, which says why.
struct Reading {
    Content content;
    std::string firstFault;
    bool stoppedAtStart = false; // line 1 did not read
    bool colourMapLeftOut = false;
    std::vector<int> setsLeftOut; // by their number in the file
    int fileSets = 0;             // the file's set count
    int stoppedInSet = 0;         // the set in which a damaged line stopped the reading, 0 if none

    void fault(const std::string& text) {
        if (firstFault.empty()) firstFault = text;
    }
};

class SettingsFault : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string numbersExpected(std::size_t count) {
    return count == 1 ? "one number is expected" : std::to_string(count) + " numbers are expected";
}

// Reads the file line by line; a line of numbers must hold exactly its numbers, so that a damaged
// line is named and never shifts the values of the lines after it.
class LineReader {
  public:
    explicit LineReader(std::string content) : file_(std::move(content)) {}

    bool atEnd() const { return file_.atEnd(); }
    int lineNumber() const { return number_; }

    std::vector<double> numbers(std::size_t count) {
        ui::TextFileReader line(next() + "\n");
        std::vector<double> values;
        while (values.size() < count) {
            if (line.atEnd())
                fail(numbersExpected(count) + ", the line holds " + std::to_string(values.size()));
            try {
                values.push_back(line.readNumber());
            } catch (const ui::TextFileError& e) {
                fail(e.what());
            }
        }
        if (!line.atEnd()) fail(numbersExpected(count) + ", the line holds more");
        return values;
    }
    double number() { return numbers(1)[0]; }
    // A 16-bit whole number (a fraction rounds to the nearest, halves to even).
    std::int16_t integer(double value) {
        const double rounded = ui::roundHalfEven(value);
        if (!(rounded >= -32768.0 && rounded <= 32767.0))
            fail(ui::CStr(value) + " is not a 16-bit whole number");
        return static_cast<std::int16_t>(rounded);
    }
    std::int16_t integer() { return integer(number()); }
    std::string text() {
        const std::string line = next();
        const std::size_t start = line.find_first_not_of(" \t");
        return start == std::string::npos ? std::string() : line.substr(start);
    }

    // The fault of line `line`, as the message tells it.
    static std::string faultAt(int line, const std::string& detail) {
        return "Line " + std::to_string(line) + " of " + kFileName + ": " + detail + ".";
    }
    [[noreturn]] void fail(const std::string& detail) const { throw SettingsFault(faultAt(number_, detail)); }

  private:
    std::string next() {
        ++number_;
        if (file_.atEnd())
            throw SettingsFault("Line " + std::to_string(number_) + " of " + kFileName + " is missing.");
        return file_.readLine();
    }

    ui::TextFileReader file_;
    int number_ = 0;
};

bool offered(const jet::ChampResultats& r, int f) {
    return f >= 1 && f <= FieldValues.NbFonctions &&
           static_cast<std::size_t>(f) < r.FonctionDisponible.size() && r.FonctionDisponible[f] != 0;
}

// One set's lines; a count beyond its limit throws, since the lines after it cannot be placed.
SetEntry readSet(LineReader& in) {
    SetEntry s;
    s.FonctionIso = in.integer();
    s.NiveauDebut = in.number();
    s.NiveauFin = in.number();
    s.NiveauPas = in.number();
    s.LoiNiveaux = in.integer();
    s.NbValeursIso = in.integer();
    if (s.NbValeursIso < 0 || s.NbValeursIso > kMaxIsoValues)
        in.fail("the explicit level count " + std::to_string(s.NbValeursIso) + " is not between 0 and " +
                std::to_string(kMaxIsoValues));
    s.FormatIso = in.text();
    s.UniteIso = in.text();
    s.NomIso = in.text();
    s.LigneValeursPlacee = in.integer();
    const std::vector<double> line = in.numbers(4);
    s.XLigneValeurs1 = line[0];
    s.YLigneValeurs1 = line[1];
    s.XLigneValeurs2 = line[2];
    s.YLigneValeurs2 = line[3];
    s.IsoValide = in.integer() == 1;
    for (int k = 1; k <= s.NbValeursIso; ++k)
        s.ValeursIso[k] = in.number();
    return s;
}

// Why a number of a set cannot be kept: not a finite number, or one whose 15-digit text, as this
// file and the contour editor write it, would read back beyond the Double range; nothing when it can.
std::optional<std::string> notKept(double value) {
    if (!std::isfinite(value)) return ui::CStr(value) + " is not a finite number";
    if (!keepableContourNumber(value))
        return ui::roundTripNumber(value) + " is beyond the range of the numbers this file holds (" +
               kContourNumberRange + ")";
    return std::nullopt;
}

// The first level, step or value-line coordinate of a set that cannot be kept, told at its line
// (`line` is the set's first); the contour editor and the drawing take only what can be kept.
std::optional<std::string> valueNotKept(const SetEntry& s, int line) {
    const struct {
        int offset;
        const char* name;
        double value;
    } values[] = {{1, "the first level", s.NiveauDebut},    {2, "the last level", s.NiveauFin},
                  {3, "the level step", s.NiveauPas},       {10, "the value line", s.XLigneValeurs1},
                  {10, "the value line", s.YLigneValeurs1}, {10, "the value line", s.XLigneValeurs2},
                  {10, "the value line", s.YLigneValeurs2}};
    for (const auto& v : values)
        if (const auto why = notKept(v.value))
            return LineReader::faultAt(line + v.offset, std::string(v.name) + " " + *why);
    for (int k = 1; k <= s.NbValeursIso; ++k)
        if (const auto why = notKept(s.ValeursIso[k]))
            return LineReader::faultAt(line + 11 + k, "the explicit level " + *why);
    return std::nullopt;
}

Colours readColours(LineReader& in) {
    Colours c;
    c.NbCouleurs = in.integer();
    if (c.NbCouleurs < 2 || c.NbCouleurs > kMaxColours)
        in.fail("the colour count " + std::to_string(c.NbCouleurs) + " is not between 2 and " +
                std::to_string(kMaxColours));
    for (int i = 1; i <= c.NbCouleurs; ++i) {
        const std::vector<double> line = in.numbers(3);
        std::int16_t* components[] = {&c.R[i], &c.V[i], &c.B[i]};
        for (int k = 0; k < 3; ++k) {
            *components[k] = in.integer(line[k]);
            if (*components[k] < 0 || *components[k] > 255)
                in.fail(std::to_string(*components[k]) + " is not a colour component (0 to 255)");
        }
    }
    return c;
}

// Reads the parts in file order. A value out of range in a part whose lines are all there leaves
// that part out and the reading goes on; a line that does not read throws, and what follows it is
// left out.
void readContent(LineReader& in, Reading& reading, const jet::ChampResultats& r, bool setsSized) {
    Content& content = reading.content;
    reading.stoppedAtStart = true;
    const std::vector<double> first = in.numbers(3);
    const std::int16_t fonctionCouleur = in.integer(first[0]);
    const std::int16_t nbIsos = in.integer(first[1]);
    in.integer(first[2]); // the file's function count: the current computation's count stands
    if (nbIsos < 0) in.fail("the contour set count " + std::to_string(nbIsos) + " is below 0");
    reading.stoppedAtStart = false;
    reading.fileSets = nbIsos;
    const int room = std::min<int>(FieldValues.NbFonctions, ContourSets.entries() - 1);
    if (setsSized) {
        content.setsRead = true;
        if (fonctionCouleur == 0 || offered(r, fonctionCouleur)) {
            content.FonctionCouleur = fonctionCouleur;
        } else {
            reading.colourMapLeftOut = true;
            reading.fault(LineReader::faultAt(1, "the colour-map function " +
                                                     std::to_string(fonctionCouleur) +
                                                     " is not offered by this computation"));
        }
        if (nbIsos > room)
            reading.fault(LineReader::faultAt(1, std::to_string(nbIsos) +
                                                     " contour sets, where there can be at most " +
                                                     std::to_string(room) + ", one per function"));
    }
    for (int s = 1; s <= nbIsos; ++s) {
        reading.stoppedInSet = s;
        const int line = in.lineNumber() + 1;
        SetEntry entry = readSet(in);
        if (!setsSized) continue;
        if (entry.FonctionIso < 1 || entry.FonctionIso > FieldValues.NbFonctions) {
            reading.fault(LineReader::faultAt(line, "function " + std::to_string(entry.FonctionIso) +
                                                        " is not in the catalogue (1 to " +
                                                        std::to_string(FieldValues.NbFonctions) + ")"));
            reading.setsLeftOut.push_back(s);
        } else if (const auto fault = valueNotKept(entry, line)) {
            reading.fault(*fault);
            reading.setsLeftOut.push_back(s);
        } else if (static_cast<int>(content.sets.size()) >= room) {
            reading.setsLeftOut.push_back(s);
        } else {
            content.sets.push_back(std::move(entry));
        }
    }
    reading.stoppedInSet = 0;
    Colours colours = readColours(in);
    // Nothing is written after the colours: more lines mean a damaged count.
    if (!in.atEnd()) {
        in.text();
        in.fail("the file goes on after its last colour");
    }
    content.colours = colours;
}

void commit(const Content& content) {
    ContourSetsRecord& c = ContourSets;
    if (content.FonctionCouleur) EtatTrace.FonctionCouleur = *content.FonctionCouleur;
    if (content.setsRead) c.NbIsos = static_cast<std::int16_t>(content.sets.size());
    for (std::size_t k = 0; k < content.sets.size(); ++k) {
        const SetEntry& e = content.sets[k];
        const std::size_t s = k + 1;
        c.FonctionIso[s] = e.FonctionIso;
        c.NiveauDebut[s] = e.NiveauDebut;
        c.NiveauFin[s] = e.NiveauFin;
        c.NiveauPas[s] = e.NiveauPas;
        c.LoiNiveaux[s] = e.LoiNiveaux;
        c.NbValeursIso[s] = e.NbValeursIso;
        c.FormatIso[s] = e.FormatIso;
        c.UniteIso[s] = e.UniteIso;
        c.NomIso[s] = e.NomIso;
        c.LigneValeursPlacee[s] = e.LigneValeursPlacee;
        c.XLigneValeurs1[s] = e.XLigneValeurs1;
        c.YLigneValeurs1[s] = e.YLigneValeurs1;
        c.XLigneValeurs2[s] = e.XLigneValeurs2;
        c.YLigneValeurs2[s] = e.YLigneValeurs2;
        c.IsoValide[s] = e.IsoValide;
        c.ValeursIso[s] = e.ValeursIso;
    }
    if (content.colours) {
        const Colours& colours = *content.colours;
        PaletteRecord& p = Palette;
        p.NbCouleurs = colours.NbCouleurs;
        for (int i = 1; i <= colours.NbCouleurs; ++i) {
            p.PaletteR[i] = colours.R[i];
            p.PaletteV[i] = colours.V[i];
            p.PaletteB[i] = colours.B[i];
        }
    }
}

// "Contour set 2", "Contour sets 2, 3 and 5 to 9": the set numbers, runs of three or more joined.
std::string setNames(const std::vector<int>& sets) {
    std::vector<std::string> items;
    for (std::size_t k = 0; k < sets.size();) {
        std::size_t end = k;
        while (end + 1 < sets.size() && sets[end + 1] == sets[end] + 1)
            ++end;
        if (end >= k + 2) {
            items.push_back(std::to_string(sets[k]) + " to " + std::to_string(sets[end]));
            k = end + 1;
        } else {
            items.push_back(std::to_string(sets[k]));
            ++k;
        }
    }
    std::string names = sets.size() == 1 ? "Contour set " : "Contour sets ";
    for (std::size_t k = 0; k < items.size(); ++k)
        names += (k == 0 ? "" : k + 1 == items.size() ? " and " : ", ") + items[k];
    return names;
}

// What the message adds to the fault: each part left out keeps what it had.
std::string leftOut(const Reading& reading, bool setsSized) {
    if (reading.stoppedAtStart) return " The display settings keep their defaults.";
    std::string told;
    if (reading.colourMapLeftOut) told += " The colour-map function keeps its default.";
    std::vector<int> sets = reading.setsLeftOut;
    if (reading.stoppedInSet > 0)
        for (int s = reading.stoppedInSet; s <= reading.fileSets; ++s)
            sets.push_back(s);
    if (setsSized && !sets.empty()) {
        told += ' ';
        told += setNames(sets);
        told += sets.size() == 1 ? " is left out." : " are left out.";
    }
    if (!reading.content.colours) told += " The palette keeps its defaults.";
    return told;
}

} // namespace

std::string newtraceText() {
    const ContourSetsRecord& c = ContourSets;
    const int n = std::clamp<int>(c.NbIsos, 0, std::max(c.entries() - 1, 0));
    ui::TextFileWriter out(ui::NumberForm::Significant15);
    out.writeLine({double(EtatTrace.FonctionCouleur), double(n), double(FieldValues.NbFonctions)});
    for (int s = 1; s <= n; ++s) {
        const int m = std::clamp<int>(c.NbValeursIso[s], 0, kMaxIsoValues);
        out.writeLine(double(c.FonctionIso[s]));
        out.writeLine(c.NiveauDebut[s]);
        out.writeLine(c.NiveauFin[s]);
        out.writeLine(c.NiveauPas[s]);
        out.writeLine(double(c.LoiNiveaux[s]));
        out.writeLine(double(m));
        out.writeLine(oneLine(c.FormatIso[s]));
        out.writeLine(oneLine(c.UniteIso[s]));
        out.writeLine(oneLine(c.NomIso[s]));
        out.writeLine(double(c.LigneValeursPlacee[s]));
        out.writeLine({c.XLigneValeurs1[s], c.YLigneValeurs1[s], c.XLigneValeurs2[s], c.YLigneValeurs2[s]});
        out.writeLine(double(c.IsoValide[s] ? 1 : 0));
        for (int k = 1; k <= m; ++k)
            out.writeLine(c.ValeursIso[s][k]);
    }
    const PaletteRecord& p = Palette;
    const int colours = std::clamp<int>(p.NbCouleurs, 0, kMaxColours);
    out.writeLine(double(colours));
    for (int i = 1; i <= colours; ++i)
        out.writeLine({double(p.PaletteR[i]), double(p.PaletteV[i]), double(p.PaletteB[i])});
    return out.text();
}

bool EnregistreNewtrace() {
    const std::string path = settingsPath();
    if (ui::saveFileAtomically(path, newtraceText())) return true;
    ui::MsgBox("Cannot write " + path + ": the display settings of this session are not kept.",
               ui::vbOKOnly | ui::vbExclamation);
    return false;
}

bool LireNewtrace(const jet::ChampResultats& r) {
    std::string text;
    const ui::FileRead read = ui::readFileAtMost(settingsPath(), kLargestSettingsFile, text);
    // No file yet is the first session's case; one that is there but cannot be read is a fault.
    if (read.missing()) return true;
    if (!read) {
        ui::MsgBox(std::string(kFileName) + " " + read.reason("a display settings file") +
                       ". The display settings keep their defaults.",
                   ui::vbOKOnly | ui::vbExclamation);
        return false;
    }
    const bool setsSized = ContourSets.entries() > 0;
    Reading reading;
    LineReader in(std::move(text));
    try {
        readContent(in, reading, r, setsSized);
    } catch (const SettingsFault& fault) {
        reading.fault(fault.what());
    }
    commit(reading.content);
    if (reading.firstFault.empty()) return true;
    ui::MsgBox(reading.firstFault + leftOut(reading, setsSized), ui::vbOKOnly | ui::vbExclamation);
    return false;
}

} // namespace display
