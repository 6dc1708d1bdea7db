#include "setup/GunFile.h"

#include "jet/JetInputs.h"
#include "materials/CurrentMaterial.h"
#include "materials/MaterialRules.h"
#include "materials/MaterialsRecordSet.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "setup/Nozzle.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "ui/TextFile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace setup {

// The jet inputs the torch set-up reads and sets.
using jet::ConditionsEntree;
using jet::ConditionsEntreeRecord;
using jet::ConfigSolveur;
using jet::ConfigSolveurRecord;
using jet::DistanceTir;
using jet::Flag;
using jet::FrontieresSegments;
using jet::GeometrieTuyere;
using jet::GeometrieTuyereRecord;
using jet::kAtmosphereItems;
using jet::kBurnerDiameterItems;
using jet::kFalse;
using jet::kFuelItems;
using jet::kNozzleDiameterItems;
using jet::kOxidantItems;
using jet::kPlasmaGasItems;
using jet::kTrue;
using jet::ReglagesTorche;
using jet::ReglagesTorcheRecord;

std::string CheminConfigEcriture;
std::string CheminConfigLecture;

namespace {

constexpr int kLineCount = 65;
// Any of the lines may be a text (five of them are, and three are paths): a generous bound.
constexpr std::uint64_t kLargestGunFile = kLineCount * ui::kTextLineBytes;
// The particle sources of ControleTir.SourceParticules, and the quantities of a recorded step that
// the time plots can draw (CodeFonction1, CodeFonction2): both index the run's tables.
constexpr std::int16_t kParticleSources = 4;
constexpr std::int16_t kStepQuantities = 21;

const char* const kOpenTitle = " Open File for reading";
const char* const kSaveAsTitle = " Gun Configuration Save As ...";

// A working copy of every record a gun file touches, so that a read commits all or nothing.
struct GunRecords {
    ReglagesTorcheRecord torchSettings;
    ConfigSolveurRecord config;
    ConditionsEntreeRecord entree;
    GeometrieTuyereRecord tuyere;
    double distanceTir = 0.0;
    particles::GeometrieInjectionRecord injection;
    particles::ControleTirRecord controle;
    particles::OptionsTirRecord options;
    MateriauCourantRecord materiau;
};

GunRecords currentRecords() {
    return {ReglagesTorche,         ConfigSolveur,         ConditionsEntree,
            GeometrieTuyere,        DistanceTir,           particles::GeometrieInjection,
            particles::ControleTir, particles::OptionsTir, MateriauCourant};
}

void commit(const GunRecords& r) {
    ReglagesTorche = r.torchSettings;
    ConfigSolveur = r.config;
    ConditionsEntree = r.entree;
    GeometrieTuyere = r.tuyere;
    DistanceTir = r.distanceTir;
    particles::GeometrieInjection = r.injection;
    particles::ControleTir = r.controle;
    particles::OptionsTir = r.options;
    MateriauCourant = r.materiau;
    FrontieresSegments.AbscisseSegmentI[2] = GeometrieTuyere.XENDInterne;
    FrontieresSegments.AbscisseSegmentE[2] = GeometrieTuyere.XENDExterne;
}

// The items of a line of numbers.
struct Integer {
    std::int16_t& value;
};
struct Real {
    double& value;
};
struct FlagItem { // written 1 or 0; only 1 reads as True
    Flag& value;
};
struct BoolItem { // the same for a flag held as bool
    bool& value;
};
struct ListIndex { // position from 0 in a list of the torch window
    std::int16_t& value;
    std::size_t size;
    const char* list;
};
struct Range {
    std::int16_t& value;
    std::int16_t lowest, highest;
    const char* what;
};
using Item = std::variant<Integer, Real, FlagItem, BoolItem, ListIndex, Range>;

template <class... F> struct Overloaded : F... { using F::operator()...; };

// The 65 lines in file order, for the writer and the reader alike.
// `placedGiven`: whether the file says if the user placed the injector (line 31), as the reader
// finds it; the writer always says.
template <class Io> void layout(Io& io, GunRecords& r, std::int16_t& tab, bool& placedGiven) {
    ConfigSolveurRecord& c = r.config;
    ConditionsEntreeRecord& e = r.entree;
    GeometrieTuyereRecord& g = r.tuyere;
    ReglagesTorcheRecord& t = r.torchSettings;
    particles::GeometrieInjectionRecord& inj = r.injection;
    MateriauCourantRecord& m = r.materiau;

    io.line({Integer{c.TypeConfiguration}, Integer{c.LoiOmega}, Integer{c.TypeSymetrie},
             Real{c.PuissanceOmega}, Real{c.CosAlpha}, Integer{c.NbPoints}});
    io.line({Real{e.VitesseFlux1}, Real{e.VitesseFlux2}, Real{e.VitesseFlux3}, Real{e.VitesseFlux4}});
    io.line({Real{e.TempFlux1}, Real{e.TempFlux2}, Real{e.TempFlux3}, Real{e.TempFlux4}});
    io.line({Real{e.FracCombustibleFlux1}, Real{e.FracCombustibleFlux2}, Real{e.FracCombustibleFlux3},
             Real{e.FracCombustibleFlux4}});
    io.line({Real{e.FracOxydantFlux1}, Real{e.FracOxydantFlux2}, Real{e.FracOxydantFlux3},
             Real{e.FracOxydantFlux4}});
    io.line({Real{e.AVitesseExt}, Real{e.BVitesseExt}, Real{e.CVitesseExt}});
    io.line({Real{e.XOrigineVitesseExt}, Real{e.TempFrontiereE}});
    io.line({Real{c.Tiny}, Real{c.Big}, Integer{c.NbStationsMax}});
    io.line({Real{c.CpCombustible}, Real{c.CpOxydant}, Real{c.CpMelange}, Real{c.CpBrule}});
    io.line({Real{c.MasseMolaireCombustible}, Real{c.MasseMolaireOxydant}, Real{c.MasseMolaireMelange},
             Real{c.MasseMolaireBrule}});
    io.line({Real{c.ViscositeCombustible}, Real{c.ViscositeOxydant}, Real{c.ViscositeMelange},
             Real{c.ViscositeBrule}});
    io.line({Real{c.RapportStoechiometrique}, Real{c.EnthalpieReaction}});
    io.line({FlagItem{c.ChimieInerte}});
    io.line({FlagItem{c.VitesseFigee}});
    io.line({Real{g.HIN0}, Real{g.DecalageXInterne}, Real{g.XENDInterne}, Real{g.AInterne}, Real{g.BInterne},
             Real{g.CInterne}, Real{g.HEX0}, Real{g.DecalageXExterne}, Real{g.XENDExterne}, Real{g.AExterne},
             Real{g.BExterne}, Real{g.CExterne}, Real{g.XLAST}, Real{g.RayonInjecteur}});
    io.line({Integer{c.ModeleTurbulence}, Integer{c.OptionLongueur}, Integer{c.OptionC1},
             Integer{c.NbVariables}});
    io.line({Real{r.distanceTir}});
    // Lines 18 to 22.
    io.text(c.TitreVariable[6], "The title of variable 6");
    io.text(c.TexteReserve1, "Reserve text 1");
    io.text(c.TexteReserve2, "Reserve text 2");
    io.text(c.TexteReserve3, "Reserve text 3");
    io.text(c.TexteReserve4, "Reserve text 4");
    // Line 23, then the burner.
    io.line({Integer{tab}});
    io.line({ListIndex{t.IndexAtmosphere, kAtmosphereItems.size(), "atmosphere"}});
    io.line({ListIndex{t.IndexBruleur, kBurnerDiameterItems.size(), "burner diameter"}});
    io.line({Real{t.DiametreBruleur}});
    io.line({ListIndex{t.IndexCarburant, kFuelItems.size(), "fuel"}});
    io.line({Real{t.DebitCombustible}});
    io.line({ListIndex{t.IndexComburant, kOxidantItems.size(), "oxidant"}});
    // Line 30: the oxidant flow, without which the flame cannot be computed again; files written
    // before it was kept leave the line empty, and the flow then stays as it is.
    io.optionalNumber(t.DebitComburant);
    // Line 31: whether the user placed the injector, which the set-up kept at Return to main
    // carries; files written before it was kept leave the line empty. Line 32 holds nothing.
    io.optionalFlag(inj.PlacedByUser, placedGiven);
    io.blank();
    // Line 33: the plasma gun.
    io.line({ListIndex{t.IndexTuyere, kNozzleDiameterItems.size(), "nozzle diameter"}});
    io.line({Real{t.DiametreTuyere}});
    io.line({ListIndex{t.IndexGazPlasma, kPlasmaGasItems.size(), "plasma gas"}});
    io.line({Real{t.DebitGazPlasma}});
    io.line({Real{t.DistanceTirPlasma}});
    io.line({Real{t.PuissanceElectrique}, Real{t.Rendement}});
    io.line({Real{t.IntensiteArc}});
    // Lines 40 to 50: the injector.
    for (double* value : {&inj.XInjecteurParticule, &inj.YInjecteurParticule, &inj.XInjecteurPoudre,
                          &inj.YInjecteurPoudre, &inj.XInjecteur, &inj.YInjecteur, &inj.VitesseInjection,
                          &inj.AlphaParticule, &inj.BetaParticule, &inj.BetaPoudre, &inj.AlphaPoudre})
        io.line({Real{*value}});
    // Line 51: the particle source and its files.
    io.line({BoolItem{r.options.TirPoudre}});
    io.text(r.options.FichierPoudre, "The powder file name");
    io.text(r.controle.FichierDepot, "The coating file name");
    // Line 54: the current material.
    io.text(m.NomMateriau, "The material name");
    for (double* value : {&m.DiametreSaisi, &m.CpS, &m.Rho, &m.Tinitiale, &m.Tfusion, &m.Lfusion,
                          &m.Lebulition, &m.LambdaS, &m.Tebulition})
        io.line({Real{*value}});
    // Lines 64 and 65.
    io.line({Range{r.controle.SourceParticules, 1, kParticleSources, "the particle source"}});
    io.line({Range{r.controle.CodeFonction1, 1, kStepQuantities, "the time plot quantity"},
             Range{r.controle.CodeFonction2, 1, kStepQuantities, "the time plot quantity"}});
}

class LineWriter {
  public:
    void line(std::initializer_list<Item> items) {
        std::vector<ui::TextItem> written;
        for (const Item& item : items)
            written.push_back(
                std::visit(Overloaded{[](const Integer& i) -> ui::TextItem { return double(i.value); },
                                      [](const Real& d) -> ui::TextItem { return d.value; },
                                      [](const FlagItem& f) -> ui::TextItem { return f.value != kFalse; },
                                      [](const BoolItem& b) -> ui::TextItem { return b.value; },
                                      [](const ListIndex& i) -> ui::TextItem { return double(i.value); },
                                      [](const Range& i) -> ui::TextItem { return double(i.value); }},
                           item));
        file_.writeLine(written);
    }
    // A text is its whole line, so it reads back as it stands, commas and blanks included; a
    // line break in it would shift every later line.
    void text(const std::string& value, const char* what) {
        if (!unwritable_ && value.find('\n') != std::string::npos) unwritable_ = what;
        file_.writeLine(value);
    }
    void blank() { file_.writeEmptyLine(); }
    void optionalNumber(double value) { line({Real{value}}); }
    void optionalFlag(bool& value, bool&) { line({BoolItem{value}}); }

    const char* unwritable() const { return unwritable_; }
    bool save(const std::string& path) const { return file_.save(path); }

  private:
    ui::TextFileWriter file_;
    const char* unwritable_ = nullptr;
};

class GunFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string numbersExpected(std::size_t count) {
    return count == 1 ? "one number is expected" : std::to_string(count) + " numbers are expected";
}

// Reads the lines one by one; each line of numbers is read by the positional rule of the
// program's text files, within that line only, so that a damaged line is named and never shifts
// the values of the lines after it.
class LineReader {
  public:
    LineReader(std::string content, std::string fileName)
        : file_(std::move(content)), fileName_(std::move(fileName)) {}

    void line(std::initializer_list<Item> items) { parse(next(), items); }
    void text(std::string& value, const char*) { value = next(); }
    void blank() { next(); }
    void optionalNumber(double& value) {
        const std::string text = next();
        if (text.find_first_not_of(" \t") != std::string::npos) parse(text, {Real{value}});
    }
    void optionalFlag(bool& value, bool& given) {
        const std::string text = next();
        given = text.find_first_not_of(" \t") != std::string::npos;
        if (given) parse(text, {BoolItem{value}});
    }

  private:
    void parse(const std::string& text, std::initializer_list<Item> items) {
        ui::TextFileReader line(text + "\n");
        std::size_t position = 0;
        for (const Item& item : items) {
            if (line.atEnd())
                fail(numbersExpected(items.size()) + ", the line holds " + std::to_string(position) + ".");
            ++position;
            try {
                read(line, item, position);
            } catch (const ui::TextFileError& e) {
                fail(std::string(e.what()) + ".");
            }
        }
        if (!line.atEnd()) fail(numbersExpected(items.size()) + ", the line holds more.");
    }
    std::string next() {
        ++number_;
        if (file_.atEnd())
            throw GunFileError("Line " + std::to_string(number_) + " of " + fileName_ +
                               " is missing: a gun configuration file has " + std::to_string(kLineCount) +
                               " lines.");
        return file_.readLine();
    }

    [[noreturn]] void fail(const std::string& detail) const {
        throw GunFileError("Line " + std::to_string(number_) + " of " + fileName_ + ": " + detail);
    }

    void read(ui::TextFileReader& line, const Item& item, std::size_t position) const {
        std::visit(Overloaded{[&](const Integer& i) { i.value = line.readInteger(); },
                              [&](const Real& d) {
                                  d.value = line.readNumber();
                                  if (!std::isfinite(d.value))
                                      fail("item " + std::to_string(position) + " is not a finite number.");
                              },
                              [&](const FlagItem& f) { f.value = line.readInteger() == 1 ? kTrue : kFalse; },
                              [&](const BoolItem& b) { b.value = line.readInteger() == 1; },
                              [&](const ListIndex& i) {
                                  i.value = line.readInteger();
                                  if (i.value < 0 || static_cast<std::size_t>(i.value) >= i.size)
                                      fail(std::to_string(i.value) + " is not an item of the " + i.list +
                                           " list (0 to " + std::to_string(i.size - 1) + ").");
                              },
                              [&](const Range& i) {
                                  i.value = line.readInteger();
                                  if (i.value < i.lowest || i.value > i.highest)
                                      fail(std::string(i.what) + " " + std::to_string(i.value) +
                                           " is not between " + std::to_string(i.lowest) + " and " +
                                           std::to_string(i.highest) + ".");
                              }},
                   item);
    }

    ui::TextFileReader file_;
    std::string fileName_;
    int number_ = 0;
};

// The current-configuration file of a torch kind, named for FichierTemp.
const char* currentConfigurationName(std::int16_t tab) {
    return tab == 0 ? "TRV_Flamme" : "TRV_Plasma";
}

const char* torchKindName(std::int16_t tab) {
    return tab == 0 ? "combustion flame burner" : "plasma gun";
}

ui::FileDialogRequest gunFileDialog(bool save, const char* title) {
    ui::FileDialogRequest request;
    request.save = save;
    request.title = title;
    request.startFolder = SousDossier("GunConfig");
    request.filter = FiltreFichiers("Gun Files", "G");
    return request;
}

} // namespace

namespace {

// The material values of a gun file in file order, with their lines.
struct MaterialLine {
    int number;
    materials::MaterialMember member;
};
constexpr MaterialLine kMaterialLines[] = {
    {56, &MateriauCourantRecord::CpS},       {57, &MateriauCourantRecord::Rho},
    {58, &MateriauCourantRecord::Tinitiale}, {59, &MateriauCourantRecord::Tfusion},
    {60, &MateriauCourantRecord::Lfusion},   {61, &MateriauCourantRecord::Lebulition},
    {62, &MateriauCourantRecord::LambdaS},   {63, &MateriauCourantRecord::Tebulition}};

struct MaterialFault {
    int line = 0;
    std::string why;
};

// The one rule of the material a gun file keeps, for the writer and the reader alike, so that
// every file the program writes opens again: the first value that no flight can use, as the
// material window refuses it (materials::valueRefusal), with its line. A value not known (0) is
// kept as such, the boiling point's and the initial temperature's too: the jet set-up comes back with
// it, and the particle says what it lacks when a flight is asked. The melting and boiling points are judged as a pair on the
// boiling point's line, the later one; each other value on its own line, against a boiling point
// above every melting point (not the melting point plus one, which from 2^53 K on is the melting
// point itself).
std::optional<MaterialFault> materialFault(const MateriauCourantRecord& m) {
    MateriauCourantRecord alone = m;
    alone.Tebulition = std::numeric_limits<double>::infinity();
    for (const MaterialLine& l : kMaterialLines) {
        const double value = m.*l.member;
        if (value == 0) continue;
        const MateriauCourantRecord& judged = l.member == &MateriauCourantRecord::Tebulition ? m : alone;
        if (auto why = materials::valueRefusal(judged, l.member, value)) return MaterialFault{l.number, *why};
    }
    return std::nullopt;
}

// The material of a gun file, whole. The file keeps its name in 30 characters and nine of its
// values, not its liquid specific heat, liquid conductivity and molar mass, which the refined heating
// reads: they stay the current material's when it is the file's (the values the user gave it), and
// otherwise come from the materials table's row of its name, as a powder file's material does. Without
// such a row they are not known (0), for the refined heating to say so rather than fly another
// material's; the normal flight has all it needs. `read` is the current material with the file's
// values in it.
MateriauCourantRecord wholeMaterial(const MateriauCourantRecord& read, const MateriauCourantRecord& current) {
    EnteteMateriauxRecord header;
    header.NomMateriau = read.NomMateriau;
    putHeaderValues(read, header);
    if (materials::isCurrentHeaderMaterial(header, current)) return read;
    const materials::HeaderMaterial found = materials::materialOfHeader(
        header, current, materials::MaterialsRecordSet::defaultPath(), read.Tebulition);
    MateriauCourantRecord m = found.materiau;
    m.DiametreSaisi = read.DiametreSaisi;
    m.Tebulition = read.Tebulition;
    m.LiquidValuesUnknown = false;
    m.LiquidValuesMissing.clear();
    return m;
}

} // namespace

std::string Enregistrer_Vrai(std::int16_t torchTab, std::optional<double> sprayDistance) {
    GunRecords r = currentRecords();
    if (sprayDistance) r.distanceTir = *sprayDistance;
    r.materiau.NomMateriau = fixedMaterialName(r.materiau.NomMateriau);
    // A file that its own reader would refuse is not written: the file it would replace stays.
    if (const auto fault = materialFault(r.materiau))
        return "The current material cannot be kept in a gun configuration file: " + fault->why + ". " +
               CheminConfigEcriture + " is left as it was.";
    LineWriter writer;
    bool placedGiven = true;
    layout(writer, r, torchTab, placedGiven);
    if (const char* what = writer.unwritable())
        return std::string(what) +
               " holds a line break, which a gun configuration file cannot keep: " + CheminConfigEcriture +
               " is left as it was.";
    if (!writer.save(CheminConfigEcriture))
        return "Cannot write " + CheminConfigEcriture + ": the file is left as it was.";
    return {};
}

namespace {

// Who wrote the file being read: the user's gun file (one the user opened, or a batch lists), or
// the program's own set-up kept at Return to main.
enum class GunFileSource { UserFile, KeptSetUp };

std::string readGunFile(const std::string& path, std::int16_t* tabRead, std::int16_t keptTab,
                        GunFileSource source) {
    std::string content;
    const ui::FileRead read = ui::readFileAtMost(path, kLargestGunFile, content);
    if (!read) return NomSeulFichier(path) + " " + read.reason("a gun configuration file") + ".";
    GunRecords r = currentRecords();
    std::int16_t tab = 0; // the torch kind is the window's: only told to the caller
    bool placedGiven = false;
    try {
        LineReader reader(std::move(content), NomSeulFichier(path));
        layout(reader, r, tab, placedGiven);
    } catch (const GunFileError& e) {
        return e.what();
    }
    // The jet computed and the particle runs on it belong to the kept kind: a file of the other
    // kind would mix the two torches.
    if (keptTab != kEitherTorchKind && (tab == 0 || tab == 1) && tab != keptTab)
        return NomSeulFichier(path) + " holds a " + torchKindName(tab) +
               ", and since the jet was computed the torch window keeps to the " + torchKindName(keptTab) +
               ": the file is not read and nothing has changed.\nTo compute its " + torchKindName(tab) +
               ", choose Return to main, open the torch window again and open the file there.";
    if (const auto fault = materialFault(r.materiau))
        return "Line " + std::to_string(fault->line) + " of " + NomSeulFichier(path) + ": " + fault->why +
               ", so no particle could fly. The file is not read and nothing has changed.";
    r.materiau.NomMateriau = fixedMaterialName(r.materiau.NomMateriau);
    r.materiau = wholeMaterial(r.materiau, MateriauCourant);
    // The injector of a gun file the user opened is where the user chose to have it: a nozzle
    // chosen afterwards leaves it there. The set-up kept at Return says whether the user had placed
    // it; one kept before it said so counts as not placed, so that it follows the nozzle rather
    // than stay where it may stand inside the jet or beside the other torch's duct.
    r.injection.PlacedByUser = source == GunFileSource::UserFile || (placedGiven && r.injection.PlacedByUser);
    commit(r);
    if (tabRead) *tabRead = tab;
    return {};
}

} // namespace

std::string Lire_Vrai(std::int16_t* tabRead, std::int16_t keptTab) {
    return readGunFile(CheminConfigLecture, tabRead, keptTab, GunFileSource::UserFile);
}

void EnregistreConfCourante(std::int16_t torchTab, std::optional<double> sprayDistance) {
    CheminConfigEcriture = FichierTemp(currentConfigurationName(torchTab));
    if (const std::string message = Enregistrer_Vrai(torchTab, sprayDistance); !message.empty())
        ui::MsgBox(message, ui::vbOKOnly | ui::vbCritical);
}

void LireConfCourante(std::int16_t* tabRead) {
    if (CheminConfigLecture.empty()) return;
    readGunFile(CheminConfigLecture, tabRead, kEitherTorchKind,
                tabKeptAtReturn() == kEitherTorchKind ? GunFileSource::UserFile : GunFileSource::KeptSetUp);
}

void keepSetUpAtReturn(const WindowAtReturn& window) {
    const GunRecords records = currentRecords();
    const auto save = [&window](std::int16_t tab) {
        ReglagesTorche.DistanceTirPlasma = window.plasmaDistance;
        DistanceTir = tab == 0 ? window.flameDistance : window.plasmaDistance;
        EnregistreConfCourante(tab);
    };
    const std::int16_t other = window.tab == 0 ? 1 : 0;
    if (other == 0)
        TuyereFlamme(window.burner);
    else
        TuyerePlasma();
    particles::followNozzle(particles::GeometrieInjection,
                            std::max(GeometrieTuyere.XENDInterne, GeometrieTuyere.XENDExterne));
    save(other);
    commit(records);
    save(window.tab);
    commit(records);
    CheminConfigLecture = FichierTemp(currentConfigurationName(window.tab));
}

std::int16_t tabKeptAtReturn() {
    for (std::int16_t tab : {0, 1})
        if (CheminConfigLecture == FichierTemp(currentConfigurationName(tab))) return tab;
    return kEitherTorchKind;
}

bool readKeptConfiguration(std::int16_t torchTab) {
    return readGunFile(FichierTemp(currentConfigurationName(torchTab)), nullptr, kEitherTorchKind,
                       GunFileSource::KeptSetUp)
        .empty();
}

void saveGunFileAs(std::int16_t torchTab, std::optional<double> sprayDistance) {
    const auto chosen = ui::services().fileDialog(gunFileDialog(true, kSaveAsTitle));
    if (!chosen || !ui::confirmOverwrite(*chosen, "This File Exist! Overwrite ? ", "Overwrite ?")) return;
    CheminConfigEcriture = *chosen;
    if (const std::string message = Enregistrer_Vrai(torchTab, sprayDistance); !message.empty())
        ui::MsgBox(message, ui::vbOKOnly | ui::vbCritical, kSaveAsTitle);
}

bool openGunFile(std::int16_t* tabRead, std::int16_t keptTab) {
    const auto chosen = ui::services().fileDialog(gunFileDialog(false, "Open Gun Configuration "));
    if (!chosen) return false;
    // A file that was not read is not the one the window reads again at its next load, whatever
    // ended the read (memory running out included).
    const std::string previous = CheminConfigLecture;
    CheminConfigLecture = *chosen;
    std::string message;
    try {
        message = Lire_Vrai(tabRead, keptTab);
    } catch (...) {
        CheminConfigLecture = previous;
        throw;
    }
    if (message.empty()) return true;
    CheminConfigLecture = previous;
    ui::MsgBox(message, ui::vbOKOnly | ui::vbCritical, kOpenTitle);
    return false;
}

} // namespace setup
