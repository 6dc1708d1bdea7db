/*
 * Saves and loads powder files (a material header, each particle's diameter and velocity, then a
 * traded-powder block) and model files (the block alone), behind file dialogs. Writing fills the
 * shared EntetePoudre from the description, MateriauCourant and the injector placement. It then
 * writes the diameters in metres, followed by the block rebuilt from the description or, for a
 * Gaussian powder, the unusable block kept byte for byte. Reading parses into scratch records; the
 * first bad value throws, and the throw becomes a message naming the file. Only a full success
 * replaces the description, EntetePoudre, MateriauCourant and, unless the injector was moved, its
 * placement.
 */
#include "powder/PowderFiles.h"

#include "materials/CurrentMaterial.h"
#include "materials/MaterialsRecordSet.h"
#include "powder/PowderRules.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"
#include "ui/Services.h"

#include <cmath>
#include <cstdio>

namespace powder {

namespace {

void writeTagged(ui::BinaryWriter& w, const TaggedValue& v) {
    // readTagged sets integer16 for the integer tag, so a value read as an integer is written back
    // as an integer.
    if (v.integer16)
        w.writeTaggedInteger(static_cast<std::int16_t>(v.value));
    else
        w.writeTaggedDouble(v.value);
}

// The layout is the one readBlock expects. The second name is the current material's, not one held
// by the description.
void writeBlock(ui::BinaryWriter& w, const DescriptionPoudreRecord& d) {
    w.writeFixedString(d.NomPoudreCommerciale);
    w.writeFixedString(MateriauCourant.NomMateriau);
    w.writeDouble(d.NbClassesCommerciales);
    w.writeDouble(d.TamisMinCommerce);
    w.writeDouble(d.TamisMaxCommerce);
    // This cast and the at() calls rely on blockWritable having passed.
    const auto n = static_cast<std::size_t>(d.NbClassesCommerciales);
    for (std::size_t i = 0; i < n; ++i)
        writeTagged(w, d.Pourcents.at(i));
    for (std::size_t i = 0; i < n; ++i)
        writeTagged(w, d.DiamCommerciaux.at(i));
}

// Whether the class count is one the block can be written with.
bool blockWritable(const DescriptionPoudreRecord& d) {
    const double n = d.NbClassesCommerciales;
    // The negated forms reject NaN. A count of 3 with only 2 percents held is refused, so
    // writeBlock never reaches past the vectors.
    return n >= 0 && n <= kCommercialClassesMax && n == std::floor(n) && d.Pourcents.size() >= n &&
           d.DiamCommerciaux.size() >= n;
}

// Damaged carries the reason of a refusal out of the parsers up to the catch that builds the
// file's message.
struct Damaged {
    std::string reason;
};

void demand(bool allowed, const std::string& name, double value, const char* expected) {
    if (!allowed) throw Damaged{faultyValue(name, value, expected)};
}

std::string ofClass(const char* what, std::size_t i) {
    return "the " + std::string(what) + " of class " + std::to_string(i + 1);
}

TaggedValue readTagged(ui::BinaryReader& r) {
    const std::int16_t tag = r.readInteger();
    if (tag == ui::kTagInteger) return {static_cast<double>(r.readInteger()), true};
    if (tag == ui::kTagDouble) return {r.readDouble(), false};
    throw Damaged{"unknown value type " + std::to_string(tag)};
}

// The block's layout: two names, a whole class count from 0 to 10000, the sieves, the percents and
// diameters with known type tags, and nothing after them. The first name is the traded powder's;
// the second, the material's, is dropped.
TradedTable readBlock(ui::BinaryReader& r) {
    TradedTable t;
    t.NomPoudreCommerciale = r.readFixedString();
    r.readFixedString();
    const double n = r.readDouble();
    // The count is checked before it sizes the loops below, so NaN, 2.5 or 20000 stop here.
    if (!(n >= 0 && n <= kCommercialClassesMax && n == std::floor(n)))
        throw Damaged{faultyValue("NbClassesCommerciales", n, "a whole number of classes from 0 to 10000")};
    t.NbClassesCommerciales = n;
    t.TamisMinCommerce = r.readDouble();
    t.TamisMaxCommerce = r.readDouble();
    const auto count = static_cast<std::size_t>(n);
    for (std::size_t i = 0; i < count; ++i)
        t.Pourcents.push_back(readTagged(r));
    for (std::size_t i = 0; i < count; ++i)
        t.DiamCommerciaux.push_back(readTagged(r));
    // Bytes left after the diameters make the block damaged.
    if (!r.atEnd()) throw Damaged{"unexpected bytes at the end"};
    return t;
}

// Why a traded powder could not be made of the block's values, or nothing: they follow the traded
// powder editor's rules, so that the spline the generation inverts can be built on them.
std::optional<std::string> blockFault(const TradedTable& t) {
    // Checks run in order, and only the first failure is reported.
    if (!diameterAllowed(t.TamisMinCommerce))
        return faultyValue("TamisMinCommerce", t.TamisMinCommerce, kExpectedDiameter);
    if (!diameterAllowed(t.TamisMaxCommerce))
        return faultyValue("TamisMaxCommerce", t.TamisMaxCommerce, kExpectedDiameter);
    for (std::size_t i = 0; i < t.Pourcents.size(); ++i)
        if (!positiveAllowed(t.Pourcents[i].value))
            return faultyValue(ofClass("percent", i), t.Pourcents[i].value, kExpectedPositive);
    for (std::size_t i = 0; i < t.DiamCommerciaux.size(); ++i)
        if (!classDiameterAllowed(t.DiamCommerciaux[i].value))
            return faultyValue(ofClass("diameter", i), t.DiamCommerciaux[i].value, kExpectedClassDiameter);
    // The generation inverts the running sums: each must be finite and above the one before.
    double cumul = 0;
    // The class numbers in the message are 1-based. A sum that is infinite, or that does not grow
    // because the percent is lost to rounding (1e20 + 1 stays 1e20), is refused.
    for (std::size_t i = 0; i < t.Pourcents.size(); ++i) {
        const double suivant = i == 0 ? t.Pourcents[0].value : cumul + t.Pourcents[i].value;
        if (!std::isfinite(suivant) || (i > 0 && !(suivant > cumul)))
            return "the running sum of its percents does not grow from class " + std::to_string(i) +
                   " to class " + std::to_string(i + 1);
        cumul = suivant;
    }
    return std::nullopt;
}

// The diameter in µm of a stored diameter in metres, chosen among the nearest Doubles so that
// writing it again gives back the stored bytes (a bare product by 1e6 is off by one unit in the
// last place for some diameters).
double micrometres(double metres) {
    // The search steps outward one representable Double at a time, up to four on each side, trying
    // the lower neighbour first. If none returns the stored bytes, the bare product is kept.
    const double guess = metres * 1e6;
    double below = guess;
    double above = guess;
    for (int step = 0; step < 4; ++step) {
        if (below * 1e-6 == metres) return below;
        if (above * 1e-6 == metres) return above;
        below = std::nextafter(below, -HUGE_VAL);
        above = std::nextafter(above, HUGE_VAL);
    }
    return guess;
}

// The bound must equal two 30-byte names, three 8-byte values and, per class, two tagged values of
// a 2-byte tag and at most 8 bytes.
static_assert(kLargestModelFile == 2 * 30 + 3 * 8 + 2 * kCommercialClassesMax * (2 + 8));

// The file's bytes whole, or nothing with `refusal` saying why.
std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path, std::uint64_t largest,
                                                   const char* kind, std::string& refusal) {
    std::vector<std::uint8_t> bytes;
    // Reading is limited to `largest` bytes, and a failed read names its reason in terms of
    // `kind`.
    const ui::FileRead read = ui::readFileAtMost(path, largest, bytes);
    if (read) return bytes;
    refusal = "The file " + path + " " + read.reason(kind) + ".";
    return std::nullopt;
}

// The whole powder file into scratch records, checked: the header by the powder rules, each
// particle's diameter and velocity, the block. A Gaussian powder never uses its block: one whose
// values no traded powder could be made of leaves the traded table of `lu` as it was and is kept
// as it was read. The reason of a refusal names the file.
std::optional<std::string> parsePowder(const std::string& path, DescriptionPoudreRecord& lu,
                                       EnteteMateriauxRecord& entete) {
    std::string refusal;
    const auto bytes = readBytes(path, kLargestPowderFile, "a powder file", refusal);
    if (!bytes) return refusal;
    ui::BinaryReader reader(*bytes);
    try {
        entete = readEnteteMateriaux(reader);
        // The particle count is taken only after headerFault has accepted the header.
        if (const auto defaut = headerFault(entete)) throw Damaged{"its header's " + *defaut};
        const auto count = static_cast<std::size_t>(entete.NbParticules);
        // These arrays hold n+1 entries, the sizes EcrirePoudre demands.
        lu.Diametres.assign(count + 1, 0.0);
        lu.Vitesses.assign(count + 1, 0.0);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string particule = " of particle " + std::to_string(i + 1);
            // Diameters are stored in metres and held in µm.
            lu.Diametres[i] = micrometres(reader.readDouble());
            demand(diameterAllowed(lu.Diametres[i]), "the diameter" + particule + " (µm)", lu.Diametres[i],
                   kExpectedDiameter);
            lu.Vitesses[i] = reader.readDouble();
            demand(std::isfinite(lu.Vitesses[i]), "the velocity" + particule, lu.Vitesses[i],
                   kExpectedFinite);
        }
        // debutBloc marks where the block begins in the bytes, so that an unusable block can be
        // kept whole.
        const std::size_t debutBloc = reader.position() - 1;
        const TradedTable bloc = readBlock(reader);
        if (const auto defaut = blockFault(bloc)) {
            // Only a Gaussian powder survives a faulty block. Its raw bytes are kept together with
            // the traded table lu held at that moment, and powderContent writes them back only
            // while that table is unchanged.
            if (entete.Gaussienne != 1.0) throw Damaged{*defaut};
            lu.UnusedTradedBlock.assign(bytes->begin() + static_cast<std::ptrdiff_t>(debutBloc),
                                        bytes->end());
            lu.UnusedTradedBlockBeside = tradedTableOf(lu);
        } else {
            // A usable block replaces lu's traded table and drops any kept bytes.
            takeTradedTable(bloc, lu);
            lu.UnusedTradedBlock.clear();
        }
    } catch (const ui::BinaryFileError&) {
        return "The file " + path + " is not a powder file: it is too short.";
    } catch (const Damaged& damaged) {
        return "The file " + path + " is not a powder file: " + damaged.reason + ".";
    }
    return std::nullopt;
}

} // namespace

void EmpaqueteEntete(const DescriptionPoudreRecord& d, EnteteMateriauxRecord& e) {
    // Besides the description, the header takes the current material and the injector's placement
    // and half-cone, all shared records.
    const auto& m = MateriauCourant;
    e.NomMateriau = m.NomMateriau;
    putHeaderValues(m, e);
    e.DiamMin = d.DiamMin;
    e.DiamMax = d.DiamMax;
    e.DiamMoyen = d.DiamMoyen;
    e.EcartDiam = d.EcartDiam;
    e.NbParticules = d.NbParticules;
    e.NbClasses = d.NbClasses;
    e.MassePoudre = d.MassePoudre;
    e.DiamInjecteur = d.DiamInjecteur;
    e.AngleAlpha = particles::PlacementInjecteur.AlphaGenerateur;
    e.DebitGaz = d.DebitGaz;
    e.XSortieInjecteur = particles::PlacementInjecteur.XInjecteurGenerateur;
    e.YSortieInjecteur = particles::PlacementInjecteur.YInjecteurGenerateur;
    e.VitMax = d.VitMax;
    e.VitMin = d.VitMin;
    e.VitMoyenne = d.VitMoyenne;
    // The flag is stored as 1.0 or 0.0, and DepaqueteEntete reads back only 1.0 as Gaussian.
    e.Gaussienne = d.Gaussienne ? 1.0 : 0.0;
    e.Graine = d.Graine;
    e.TamisMin = d.TamisMin;
    e.TamisMax = d.TamisMax;
    e.DiamDemande = d.DiamDemande;
    e.OptionTirage = d.OptionTirage;
    e.EcartTypeVitesse = d.EcartTypeVitesse;
    e.DemiCone = particles::GeometrieInjection.BetaTire;
}

void DepaqueteEntete(const EnteteMateriauxRecord& e, DescriptionPoudreRecord& d) {
    // The header's material whole, or said short of what the header does not carry: its seven
    // values beside another material's liquid would fly as neither.
    MateriauCourant =
        materials::materialOfHeader(e, MateriauCourant, materials::MaterialsRecordSet::defaultPath()).materiau;
    d.DiamMin = e.DiamMin;
    d.DiamMax = e.DiamMax;
    d.DiamMoyen = e.DiamMoyen;
    d.EcartDiam = e.EcartDiam;
    d.NbParticules = e.NbParticules;
    d.NbClasses = e.NbClasses;
    d.MassePoudre = e.MassePoudre;
    d.DiamInjecteur = e.DiamInjecteur;
    d.DebitGaz = e.DebitGaz;
    // The header's placement applies only while the injector has not been modified, so a placement
    // the user set is kept across reads.
    if (!particles::PlacementInjecteur.InjecteurModifie) {
        particles::PlacementInjecteur.AlphaGenerateur = e.AngleAlpha;
        particles::PlacementInjecteur.XInjecteurGenerateur = e.XSortieInjecteur;
        particles::PlacementInjecteur.YInjecteurGenerateur = e.YSortieInjecteur;
        particles::GeometrieInjection.BetaTire = e.DemiCone;
    }
    d.VitMax = e.VitMax;
    d.VitMin = e.VitMin;
    d.VitMoyenne = e.VitMoyenne;
    d.Gaussienne = e.Gaussienne == 1.0;
    // A seed of 0 is read as 1.
    d.Graine = e.Graine == 0 ? 1.0 : e.Graine;
    d.TamisMin = e.TamisMin;
    d.TamisMax = e.TamisMax;
    d.DiamDemande = e.DiamDemande;
    d.OptionTirage = e.OptionTirage;
    d.EcartTypeVitesse = e.EcartTypeVitesse;
}

std::vector<std::uint8_t> powderContent(const DescriptionPoudreRecord& d) {
    // The shared EntetePoudre is refilled on every write.
    EmpaqueteEntete(d, EntetePoudre);
    ui::BinaryWriter w;
    writeEnteteMateriaux(w, EntetePoudre);
    // The at() calls throw on arrays shorter than NbParticules; EcrirePoudre checks the sizes
    // first.
    const auto n = static_cast<std::size_t>(d.NbParticules);
    for (std::size_t i = 0; i < n; ++i) {
        w.writeDouble(d.Diametres.at(i) * 1e-6);
        w.writeDouble(d.Vitesses.at(i));
    }
    // The kept bytes go back only for a Gaussian powder whose traded table still equals the one
    // they were read beside; any edit rebuilds the block.
    if (d.Gaussienne && !d.UnusedTradedBlock.empty() && tradedTableOf(d) == d.UnusedTradedBlockBeside)
        w.writeBytes(d.UnusedTradedBlock);
    else
        writeBlock(w, d);
    return w.bytes();
}

// A model file is the block alone, the form LireModele reads.
std::vector<std::uint8_t> powderFileBytes(const DescriptionPoudreRecord& d) {
    ui::BinaryWriter w;
    writeBlock(w, d);
    return w.bytes();
}

bool EcrirePoudre(const std::string& path, DescriptionPoudreRecord& d) {
    const double n = d.NbParticules;
    // A count that is not whole, is outside 1 to kMaxParticles, or has fewer than n+1 diameters or
    // velocities behind it returns false and writes nothing.
    if (!(n >= 1 && n <= kMaxParticles && n == std::floor(n)) || d.Diametres.size() < n + 1 ||
        d.Vitesses.size() < n + 1 || !blockWritable(d))
        return false;
    return ui::saveFileAtomically(path, powderContent(d));
}

bool EcrireModele(const std::string& path, const DescriptionPoudreRecord& d) {
    if (!blockWritable(d)) return false;
    return ui::saveFileAtomically(path, powderFileBytes(d));
}

std::optional<std::string> LirePoudre(const std::string& path, DescriptionPoudreRecord& d) {
    // Parsing starts from a copy of d, so a refused file leaves d, EntetePoudre and the material
    // as they were.
    DescriptionPoudreRecord lu = d;
    EnteteMateriauxRecord entete;
    if (auto refus = parsePowder(path, lu, entete)) return refus;
    EntetePoudre = entete;
    DepaqueteEntete(EntetePoudre, lu);
    d = std::move(lu);
    return std::nullopt;
}

std::optional<std::string> readPowderFileHeader(const std::string& path, EnteteMateriauxRecord& entete) {
    // The whole file is parsed, particles and block included, and only the header is kept.
    DescriptionPoudreRecord lu;
    EnteteMateriauxRecord lue;
    if (auto refus = parsePowder(path, lu, lue)) return refus;
    entete = lue;
    return std::nullopt;
}

std::optional<std::string> LireModele(const std::string& path, DescriptionPoudreRecord& d) {
    std::string refusal;
    auto bytes = readBytes(path, kLargestModelFile, "a model file", refusal);
    if (!bytes) return refusal;
    ui::BinaryReader reader(std::move(*bytes));
    TradedTable bloc;
    try {
        bloc = readBlock(reader);
        if (const auto defaut = blockFault(bloc)) throw Damaged{*defaut};
    } catch (const ui::BinaryFileError&) {
        return "The file " + path + " is not a model file: it is too short.";
    } catch (const Damaged& damaged) {
        return "The file " + path + " is not a model file: " + damaged.reason + ".";
    }
    // The block replaces the traded table of a copy, and the copy is committed only after the
    // table has passed blockFault.
    DescriptionPoudreRecord lu = d;
    takeTradedTable(bloc, lu);
    d = std::move(lu);
    return std::nullopt;
}

namespace {

// Each command names its dialog's folder, title and file filter, and the message shown when the
// file to open does not exist.
struct DialogCommand {
    bool save;
    const char* folder;
    const char* title;
    const char* kind;
    const char* letter;
    const char* missing;
};

constexpr DialogCommand kSavePowder{true, "Powders", "Save Powder", "Powder Files", "P", ""};
constexpr DialogCommand kOpenPowder{false, "Powders", "Read Powders", "Powder Files", "P", "Unknown file"};
constexpr DialogCommand kSaveModel{true, "Models", "Enregistrement d'un modèle", "Models Files", "L", ""};
constexpr DialogCommand kOpenModel{false, "Models", "Models Read", "Models Files", "L", "Unknown File"};

// The chosen path, or nothing on Cancel, on No to "Overwrite ?" and on a missing file to open.
std::optional<std::string> choosePath(const DialogCommand& command) {
    ui::FileDialogRequest request;
    request.save = command.save;
    request.title = command.title;
    request.startFolder = SousDossier(command.folder);
    request.filter = FiltreFichiers(command.kind, command.letter);
    // fileDialog gives no path when the dialog is cancelled.
    auto path = ui::services().fileDialog(request);
    if (!path) return std::nullopt;
    if (command.save) {
        if (!ui::confirmOverwrite(*path, "Overwrite ?")) return std::nullopt;
    } else if (!FichierExiste(*path)) {
        ui::MsgBox(command.missing, ui::vbOKOnly | ui::vbCritical);
        return std::nullopt;
    }
    return path;
}

bool reportWrite(bool written, const std::string& path) {
    if (!written) ui::MsgBox("The file " + path + " cannot be written.", ui::vbOKOnly | ui::vbCritical);
    return written;
}

bool reportRead(const std::optional<std::string>& message) {
    if (message) ui::MsgBox(*message, ui::vbOKOnly | ui::vbCritical);
    return !message;
}

} // namespace

bool EnregistrerPoudre(DescriptionPoudreRecord& d) {
    const auto path = choosePath(kSavePowder);
    if (!path) return false;
    d.CheminPoudre = *path;
    return reportWrite(EcrirePoudre(*path, d), *path);
}

bool OuvrirPoudre(DescriptionPoudreRecord& d) {
    const auto path = choosePath(kOpenPowder);
    // The path is recorded only after the read succeeds.
    if (!path || !reportRead(LirePoudre(*path, d))) return false;
    d.CheminPoudre = *path;
    return true;
}

bool EnregistrerModele(DescriptionPoudreRecord& d) {
    const auto path = choosePath(kSaveModel);
    if (!path) return false;
    d.CheminModele = *path;
    return reportWrite(EcrireModele(*path, d), *path);
}

bool OuvrirModele(DescriptionPoudreRecord& d) {
    const auto path = choosePath(kOpenModel);
    if (!path || !reportRead(LireModele(*path, d))) return false;
    d.CheminModele = *path;
    return true;
}

// The generator's powder is kept in a temporary file in the powder format. ChargeGenerateur reads
// it back and returns false without a message when it is missing or refused.
bool SauveGenerateur(DescriptionPoudreRecord& d) {
    return EcrirePoudre(FichierTemp("Generator"), d);
}

bool ChargeGenerateur(DescriptionPoudreRecord& d) {
    return !LirePoudre(FichierTemp("Generator"), d).has_value();
}

} // namespace powder
