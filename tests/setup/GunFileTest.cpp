/*
 * Tests the gun configuration file, a 65-line CRLF text that saves and restores the torch, solver,
 * inlet, nozzle, injection, control and current-material records. Records snapshots every global
 * record a read or save touches and installs them back. savedFields pairs each saved field with
 * its file line through a variant of pointers, and filled gives each field a distinct value, so
 * differences can report bit for bit which field and line changed. Tests save through
 * Enregistrer_Vrai and read through Lire_Vrai, Open, LireConfCourante and the set-up kept at
 * Return, checking both values and that refusals change nothing. The fixture restores the records
 * it found and clears both path globals at TearDown.
 */
#include "setup/GunFile.h"

#include "jet/JetInputs.h"
#include "materials/CurrentMaterial.h"
#include "materials/MaterialRules.h"
#include "materials/MaterialsRecordSet.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "support/DamagedCopies.h"
#include "support/FailingAllocation.h"
#include "support/ScriptedServices.h"
#include "support/TempDataRoot.h"
#include "support/UnreadableFile.h"
#include "ui/Services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace fs = std::filesystem;
using jet::kFalse;
using jet::kTrue;

namespace {

// Merges the lambdas' call operators into one visitor, so std::visit picks the one matching the
// pointer type the variant holds.
template <class... F> struct Overloaded : F... { using F::operator()...; };

// Every record a gun file reads or writes, and the neighbours it must leave alone.
struct Records {
    // Member order matches the braces in current(), which initialise members by position;
    // reordering one without the other would put records in the wrong members.
    jet::ReglagesTorcheRecord torchSettings;
    jet::ConfigSolveurRecord config;
    jet::ConditionsEntreeRecord entree;
    jet::GeometrieTuyereRecord tuyere;
    jet::FrontieresSegmentsRecord segments;
    double distanceTir = 0.0;
    particles::GeometrieInjectionRecord injection;
    particles::PlacementInjecteurRecord placement;
    particles::ControleTirRecord controle;
    particles::OptionsTirRecord options;
    MateriauCourantRecord materiau;

    // Copies of the globals as they stand now, in member order.
    static Records current() {
        return {jet::ReglagesTorche,
                jet::ConfigSolveur,
                jet::ConditionsEntree,
                jet::GeometrieTuyere,
                jet::FrontieresSegments,
                jet::DistanceTir,
                particles::GeometrieInjection,
                particles::PlacementInjecteur,
                particles::ControleTir,
                particles::OptionsTir,
                MateriauCourant};
    }
    // Writes every member back to its global. A case uses it to set its starting state, and
    // TearDown uses it to undo the test.
    void install() const {
        jet::ReglagesTorche = torchSettings;
        jet::ConfigSolveur = config;
        jet::ConditionsEntree = entree;
        jet::GeometrieTuyere = tuyere;
        jet::FrontieresSegments = segments;
        jet::DistanceTir = distanceTir;
        particles::GeometrieInjection = injection;
        particles::PlacementInjecteur = placement;
        particles::ControleTir = controle;
        particles::OptionsTir = options;
        MateriauCourant = materiau;
    }
};

using FieldRef = std::variant<std::int16_t*, double*, bool*, std::string*>;
// One field of a record, named as failing checks print it.
struct Field {
    std::string name;
    int line; // of the gun file; 0 for a field the file does not hold
    // Points into one Records object, so a list of Fields is valid only for that object and only
    // while it lives.
    FieldRef ref;
};

// The fields a gun file saves, with their lines.
std::vector<Field> savedFields(Records& r) {
    auto& c = r.config;
    auto& e = r.entree;
    auto& g = r.tuyere;
    auto& t = r.torchSettings;
    auto& i = r.injection;
    auto& m = r.materiau;
    return {
        {"TypeConfiguration", 1, &c.TypeConfiguration},
        {"LoiOmega", 1, &c.LoiOmega},
        {"TypeSymetrie", 1, &c.TypeSymetrie},
        {"PuissanceOmega", 1, &c.PuissanceOmega},
        {"CosAlpha", 1, &c.CosAlpha},
        {"NbPoints", 1, &c.NbPoints},
        {"VitesseFlux1", 2, &e.VitesseFlux1},
        {"VitesseFlux2", 2, &e.VitesseFlux2},
        {"VitesseFlux3", 2, &e.VitesseFlux3},
        {"VitesseFlux4", 2, &e.VitesseFlux4},
        {"TempFlux1", 3, &e.TempFlux1},
        {"TempFlux2", 3, &e.TempFlux2},
        {"TempFlux3", 3, &e.TempFlux3},
        {"TempFlux4", 3, &e.TempFlux4},
        {"FracCombustibleFlux1", 4, &e.FracCombustibleFlux1},
        {"FracCombustibleFlux2", 4, &e.FracCombustibleFlux2},
        {"FracCombustibleFlux3", 4, &e.FracCombustibleFlux3},
        {"FracCombustibleFlux4", 4, &e.FracCombustibleFlux4},
        {"FracOxydantFlux1", 5, &e.FracOxydantFlux1},
        {"FracOxydantFlux2", 5, &e.FracOxydantFlux2},
        {"FracOxydantFlux3", 5, &e.FracOxydantFlux3},
        {"FracOxydantFlux4", 5, &e.FracOxydantFlux4},
        {"AVitesseExt", 6, &e.AVitesseExt},
        {"BVitesseExt", 6, &e.BVitesseExt},
        {"CVitesseExt", 6, &e.CVitesseExt},
        {"XOrigineVitesseExt", 7, &e.XOrigineVitesseExt},
        {"TempFrontiereE", 7, &e.TempFrontiereE},
        {"Tiny", 8, &c.Tiny},
        {"Big", 8, &c.Big},
        {"NbStationsMax", 8, &c.NbStationsMax},
        {"CpCombustible", 9, &c.CpCombustible},
        {"CpOxydant", 9, &c.CpOxydant},
        {"CpMelange", 9, &c.CpMelange},
        {"CpBrule", 9, &c.CpBrule},
        {"MasseMolaireCombustible", 10, &c.MasseMolaireCombustible},
        {"MasseMolaireOxydant", 10, &c.MasseMolaireOxydant},
        {"MasseMolaireMelange", 10, &c.MasseMolaireMelange},
        {"MasseMolaireBrule", 10, &c.MasseMolaireBrule},
        {"ViscositeCombustible", 11, &c.ViscositeCombustible},
        {"ViscositeOxydant", 11, &c.ViscositeOxydant},
        {"ViscositeMelange", 11, &c.ViscositeMelange},
        {"ViscositeBrule", 11, &c.ViscositeBrule},
        {"RapportStoechiometrique", 12, &c.RapportStoechiometrique},
        {"EnthalpieReaction", 12, &c.EnthalpieReaction},
        {"ChimieInerte", 13, &c.ChimieInerte},
        {"VitesseFigee", 14, &c.VitesseFigee},
        {"HIN0", 15, &g.HIN0},
        {"DecalageXInterne", 15, &g.DecalageXInterne},
        {"XENDInterne", 15, &g.XENDInterne},
        {"AInterne", 15, &g.AInterne},
        {"BInterne", 15, &g.BInterne},
        {"CInterne", 15, &g.CInterne},
        {"HEX0", 15, &g.HEX0},
        {"DecalageXExterne", 15, &g.DecalageXExterne},
        {"XENDExterne", 15, &g.XENDExterne},
        {"AExterne", 15, &g.AExterne},
        {"BExterne", 15, &g.BExterne},
        {"CExterne", 15, &g.CExterne},
        {"XLAST", 15, &g.XLAST},
        {"RayonInjecteur", 15, &g.RayonInjecteur},
        {"ModeleTurbulence", 16, &c.ModeleTurbulence},
        {"OptionLongueur", 16, &c.OptionLongueur},
        {"OptionC1", 16, &c.OptionC1},
        {"NbVariables", 16, &c.NbVariables},
        {"DistanceTir", 17, &r.distanceTir},
        {"TitreVariable(6)", 18, &c.TitreVariable[6]},
        {"TexteReserve1", 19, &c.TexteReserve1},
        {"TexteReserve2", 20, &c.TexteReserve2},
        {"TexteReserve3", 21, &c.TexteReserve3},
        {"TexteReserve4", 22, &c.TexteReserve4},
        {"IndexAtmosphere", 24, &t.IndexAtmosphere},
        {"IndexBruleur", 25, &t.IndexBruleur},
        {"DiametreBruleur", 26, &t.DiametreBruleur},
        {"IndexCarburant", 27, &t.IndexCarburant},
        {"DebitCombustible", 28, &t.DebitCombustible},
        {"IndexComburant", 29, &t.IndexComburant},
        {"DebitComburant", 30, &t.DebitComburant},
        {"IndexTuyere", 33, &t.IndexTuyere},
        {"DiametreTuyere", 34, &t.DiametreTuyere},
        {"IndexGazPlasma", 35, &t.IndexGazPlasma},
        {"DebitGazPlasma", 36, &t.DebitGazPlasma},
        {"DistanceTirPlasma", 37, &t.DistanceTirPlasma},
        {"PuissanceElectrique", 38, &t.PuissanceElectrique},
        {"Rendement", 38, &t.Rendement},
        {"IntensiteArc", 39, &t.IntensiteArc},
        {"XInjecteurParticule", 40, &i.XInjecteurParticule},
        {"YInjecteurParticule", 41, &i.YInjecteurParticule},
        {"XInjecteurPoudre", 42, &i.XInjecteurPoudre},
        {"YInjecteurPoudre", 43, &i.YInjecteurPoudre},
        {"XInjecteur", 44, &i.XInjecteur},
        {"YInjecteur", 45, &i.YInjecteur},
        {"VitesseInjection", 46, &i.VitesseInjection},
        {"AlphaParticule", 47, &i.AlphaParticule},
        {"BetaParticule", 48, &i.BetaParticule},
        {"BetaPoudre", 49, &i.BetaPoudre},
        {"AlphaPoudre", 50, &i.AlphaPoudre},
        {"TirPoudre", 51, &r.options.TirPoudre},
        {"FichierPoudre", 52, &r.options.FichierPoudre},
        {"FichierDepot", 53, &r.controle.FichierDepot},
        {"NomMateriau", 54, &m.NomMateriau},
        {"DiametreSaisi", 55, &m.DiametreSaisi},
        {"CpS", 56, &m.CpS},
        {"Rho", 57, &m.Rho},
        {"Tinitiale", 58, &m.Tinitiale},
        {"Tfusion", 59, &m.Tfusion},
        {"Lfusion", 60, &m.Lfusion},
        {"Lebulition", 61, &m.Lebulition},
        {"LambdaS", 62, &m.LambdaS},
        {"Tebulition", 63, &m.Tebulition},
        {"SourceParticules", 64, &r.controle.SourceParticules},
        {"CodeFonction1", 65, &r.controle.CodeFonction1},
        {"CodeFonction2", 65, &r.controle.CodeFonction2},
    };
}

// Neighbours of the saved fields in the same records, which a read must not touch.
std::vector<Field> unsavedFields(Records& r) {
    auto& c = r.controle;
    auto& o = r.options;
    auto& i = r.injection;
    auto& s = r.segments;
    return {
        {"IndexGazEnvironnant", 0, &r.torchSettings.IndexGazEnvironnant},
        {"TorchePlasma", 0, &r.torchSettings.TorchePlasma},
        {"TitreVariable(5)", 0, &r.config.TitreVariable[5]},
        {"TitreVariable(7)", 0, &r.config.TitreVariable[7]},
        {"CpL", 0, &r.materiau.CpL},
        {"LambdaL", 0, &r.materiau.LambdaL},
        {"masseMolaire", 0, &r.materiau.masseMolaire},
        {"NomMateriauTexte", 0, &r.materiau.NomMateriauTexte},
        {"ArretTraitement", 0, &c.ArretTraitement},
        {"NbTraitees", 0, &c.NbTraitees},
        {"TirNormal", 0, &c.TirNormal},
        {"ArretSurCas", 0, &c.ArretSurCas},
        {"DelaiRejeu", 0, &c.DelaiRejeu},
        {"PasAPasPoudre", 0, &o.PasAPasPoudre},
        {"OptionCd", 0, &o.OptionCd},
        {"ChauffageRaffine", 0, &o.ChauffageRaffine},
        {"TableAnglesParticule", 0, &o.TableAnglesParticule},
        {"XInjecteurFin", 0, &i.XInjecteurFin},
        {"AlphaInjection", 0, &i.AlphaInjection},
        {"BetaInjection", 0, &i.BetaInjection},
        {"BetaTire", 0, &i.BetaTire},
        {"AbscisseSegmentI(3)", 0, &s.AbscisseSegmentI[3]},
        {"AbscisseSegmentE(1)", 0, &s.AbscisseSegmentE[1]},
        {"DebitDonneE(2)", 0, &s.DebitDonneE[2]},
        {"TypesSegmentsI(2)", 0, &s.TypesSegmentsI[2]},
        {"XInjecteurGenerateur", 0, &r.placement.XInjecteurGenerateur},
        {"InjecteurModifie", 0, &r.placement.InjecteurModifie},
    };
}

// The material's values that a gun file does not keep: a read gives them with the file's material.
bool materialNotInFile(const Field& f) {
    // These four belong to the material but are on no line. A read sets them from the file's
    // material instead of leaving them, so checks that unsaved fields stay unchanged drop them.
    return f.name == "CpL" || f.name == "LambdaL" || f.name == "masseMolaire" || f.name == "NomMateriauTexte";
}

// The unsaved fields that no read touches: all but the material's.
std::vector<Field> unsavedBesideTheMaterial(Records& r) {
    std::vector<Field> fields = unsavedFields(r);
    // Removal is by name, so renaming an entry in unsavedFields would stop it being dropped.
    std::erase_if(fields, materialNotInFile);
    return fields;
}

// Values unlike any default, different for each field and each variant, with digits that only an
// exact round trip keeps; texts are never numbers.
void fillFields(const std::vector<Field>& fields, int variant) {
    // k counts from 1 across the whole list, so fields of one type still differ. For variant 0 the
    // first field, an int16, gets 1001. A double at k = 7 gets −(7 + 1/3) × 10^3 = −7333.33…,
    // where the 1/3 gives digits only an exact round trip keeps. The power cycles from 10^−4 to
    // 10^4, so decimal formatting is tried at several scales.
    int k = 0;
    for (const Field& f : fields) {
        ++k;
        std::visit(
            Overloaded{[&](std::int16_t* v) { *v = static_cast<std::int16_t>(1000 + 100 * variant + k); },
                       [&](double* v) {
                           *v = (k % 2 ? -1.0 : 1.0) * (k + 100.0 * variant + 1.0 / 3.0) *
                                std::pow(10.0, k % 9 - 4);
                       },
                       [&](bool* v) { *v = variant % 2 == 0; },
                       [&](std::string* v) { *v = f.name + ", variant " + std::to_string(variant); }},
            f.ref);
    }
}

// Starts from default records and overwrites every listed field; the result is not installed.
Records filled(int variant) {
    Records r;
    fillFields(savedFields(r), variant);
    fillFields(unsavedFields(r), variant);
    // The fields that hold flags, list positions or codes get values inside their ranges.
    r.config.ChimieInerte = variant % 2 ? kTrue : kFalse;
    r.config.VitesseFigee = variant % 2 ? kFalse : kTrue;
    r.torchSettings.TorchePlasma = variant % 2 ? kFalse : kTrue;
    // For variant 0 the positions 2, 16, 4, 11 and 20 are each the last item of their list, as the
    // range messages give them (atmosphere 0 to 2, burner 0 to 16, fuel 0 to 4, nozzle 0 to 11,
    // plasma gas 0 to 20). Variant 1 takes the item before.
    r.torchSettings.IndexAtmosphere = static_cast<std::int16_t>(2 - variant);
    r.torchSettings.IndexBruleur = static_cast<std::int16_t>(16 - variant);
    r.torchSettings.IndexCarburant = static_cast<std::int16_t>(4 - variant);
    r.torchSettings.IndexComburant = 0; // the list has one item
    r.torchSettings.IndexTuyere = static_cast<std::int16_t>(11 - variant);
    r.torchSettings.IndexGazPlasma = static_cast<std::int16_t>(20 - variant);
    // The particle source stays in 1 to 4 and both time plot quantities in 1 to 21, the ranges a
    // read accepts.
    r.controle.SourceParticules = static_cast<std::int16_t>(4 - variant);
    r.controle.CodeFonction1 = static_cast<std::int16_t>(21 - variant);
    r.controle.CodeFonction2 = static_cast<std::int16_t>(1 + variant);
    // A material a particle can fly, each value of its own.
    MateriauCourantRecord& m = r.materiau;
    // Fractions such as .125 and .0625 are exact in binary, so these survive any correct decimal
    // round trip. The melting point stays below the boiling point, so a read accepts the material.
    m.DiametreSaisi = 40.125 + variant;
    m.CpS = 1300.5 + variant;
    m.Rho = 5900.25 + variant;
    m.Tinitiale = 300.375 + variant;
    m.Tfusion = 2950.75 + variant;
    m.Lfusion = 7.0625e5 + variant;
    m.Lebulition = 4.75e6 + variant;
    m.LambdaS = 2.5625 + variant;
    m.Tebulition = 4573.25 + variant;
    m.CpL = 713.5 + variant;
    m.LambdaL = 3.25 + variant;
    m.masseMolaire = 123.25 + variant;
    m.NomMateriau = fixedMaterialName("Zircone yttriée, variant " + std::to_string(variant));
    // Only variant 0, the one written, carries the extremes: the int16 limits, the smallest
    // subnormal and the largest double, and 0.1 + 0.2 (0.30000000000000004, not 0.3). It also
    // carries texts with commas, quotes, a tab, non-ASCII characters and separators, which a
    // comma-split or trimmed line would damage.
    if (variant == 0) {
        r.config.NbPoints = std::numeric_limits<std::int16_t>::max();
        r.config.NbStationsMax = std::numeric_limits<std::int16_t>::min();
        r.config.Tiny = std::numeric_limits<double>::denorm_min();
        r.config.Big = std::numeric_limits<double>::max();
        r.torchSettings.DistanceTirPlasma = 0.125;
        r.torchSettings.PuissanceElectrique = 41250.5;
        r.torchSettings.Rendement = 0.1 + 0.2;
        r.torchSettings.IntensiteArc = 550.25;
        r.config.TitreVariable[6] = "  - J2 -, OF TURBULENCE  ";
        r.config.TexteReserve1 = "reserve, one";
        r.config.TexteReserve2 = "\"quoted\", two";
        r.config.TexteReserve3 = " a\tb ,";
        r.config.TexteReserve4 = "é, ü and €";
        r.options.FichierPoudre = "/home/user/Poudres/alumine, lot 3.P05";
        r.controle.FichierDepot = "C:\\Coatings\\run 1, 2.C05";
    }
    // As a read of the user's gun file leaves it, so that a file read and saved again is the same.
    r.injection.PlacedByUser = true;
    // Negative and unlike any nozzle end, so a read that failed to set segment 2 from XENDInterne
    // and XENDExterne would leave these and be caught.
    r.segments.AbscisseSegmentI[2] = -7.25 - variant;
    r.segments.AbscisseSegmentE[2] = -8.25 - variant;
    return r;
}

// Both refs hold the same pointer type because they come from the same position in two lists built
// by one function; otherwise std::get throws. Doubles compare by bit pattern, so −0.0 differs from
// 0.0 and a NaN equals itself, which plain == would not give.
bool sameValue(const FieldRef& a, const FieldRef& b) {
    return std::visit(
        [&](auto* x) {
            auto* y = std::get<std::remove_cvref_t<decltype(x)>>(b);
            if constexpr (std::is_same_v<decltype(x), double*>)
                return std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(*y);
            else
                return *x == *y;
        },
        a);
}

using FieldLines = std::vector<std::pair<std::string, int>>;

// The fields (of `which`) whose values differ between the two, doubles compared bit for bit.
FieldLines differences(Records a, Records b, std::vector<Field> (*which)(Records&) = savedFields) {
    // The Records are taken by value so each list points into this call's own copies. The two
    // lists line up index by index because one function built both.
    const std::vector<Field> fa = which(a);
    const std::vector<Field> fb = which(b);
    FieldLines out;
    for (std::size_t k = 0; k < fa.size(); ++k)
        if (!sameValue(fa[k].ref, fb[k].ref)) out.emplace_back(fa[k].name, fa[k].line);
    return out;
}

std::string readText(const std::string& path) {
    // Binary mode, so CRLF line ends reach the checks unchanged.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::string& path, const std::string& text) {
    // Binary mode, so "\r\n" is written byte for byte on every platform.
    std::ofstream(path, std::ios::binary) << text;
}

// Splits on CRLF only, so text after the last CRLF gives no line. A saved file's count of 65 means
// 65 CRLF-ended lines, and a file with bare LF ends yields none.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Ends every line, the last one included, with CRLF: the inverse of linesOf.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::string fixture(const std::string& name) {
    // TORVANE_FIXTURES_DIR is a macro naming the fixture folder; the gun files sit in its gunfiles
    // subfolder.
    return std::string(TORVANE_FIXTURES_DIR) + "/gunfiles/" + name;
}

class GunFile : public testing::Test {
  protected:
    void SetUp() override {
        // root is a temporary data folder; the test's own gun file lives in it.
        path = root.path() + "/gun.G05";
        // The material the program starts with: a gun file keeps only a material it can read again.
        InitMateriauDefaut();
        MateriauCourant.Tinitiale = 300.0;
    }
    // Puts back the records as the fixture found them and clears both paths, which later reads and
    // saves would otherwise pick up.
    void TearDown() override {
        saved_.install();
        setup::CheminConfigEcriture.clear();
        setup::CheminConfigLecture.clear();
    }

    // Saves the records as they stand into `file`; the file's text.
    static std::string save(const std::string& file, std::int16_t tab = 1) {
        // Returns the text as written so tests can compare files. EXPECT_EQ records a failed save
        // without stopping the test.
        setup::CheminConfigEcriture = file;
        EXPECT_EQ(setup::Enregistrer_Vrai(tab), "");
        return readText(file);
    }
    static std::string read(const std::string& file) {
        // Returns Lire_Vrai's message, which is empty when the read succeeds.
        setup::CheminConfigLecture = file;
        return setup::Lire_Vrai();
    }
    // Reads the file of `valid` lines with line `line` replaced by `text`, on the records `before`.
    std::string readWithLine(std::vector<std::string> valid, int line, const std::string& text,
                             const Records& before) const {
        // Lines are 1-based, as messages number them, and valid is a copy, so the caller's lines
        // stay intact. The records are installed after the file is written, so each case reads
        // over the same starting state.
        valid[line - 1] = text;
        writeText(path, joinLines(valid));
        before.install();
        return read(path);
    }

    testsupport::TempDataRoot root;
    // Installed for every test. A test that must count one call's messages alone makes its own
    // ScriptedServices, which then receives them, and still expects this one to stay empty.
    testsupport::ScriptedServices services;
    std::string path;

  private:
    // Initialised at construction, before SetUp sets the default material, so it holds the globals
    // as the test found them.
    Records saved_ = Records::current();
};

TEST_F(GunFile, WriteThenReadRestoresEverySavedFieldBitForBit) {
    const Records written = filled(0);
    // Every saved field but the one-item oxidant list holds a value of its own.
    FieldLines equalToDefault;
    {
        // b stays default. A saved field that filled(0) left equal to its default could not be
        // told from a field the read skipped.
        Records a = written, b;
        const auto fa = savedFields(a), fb = savedFields(b);
        for (std::size_t k = 0; k < fa.size(); ++k)
            if (sameValue(fa[k].ref, fb[k].ref)) equalToDefault.emplace_back(fa[k].name, fa[k].line);
    }
    EXPECT_EQ(equalToDefault, (FieldLines{{"IndexComburant", 29}}));

    written.install();
    const std::vector<std::string> lines = linesOf(save(path));
    // Exactly 65 lines, each ending with CRLF.
    ASSERT_EQ(lines.size(), 65u);
    // Power and efficiency share their line in print zones; texts stand whole on theirs.
    EXPECT_EQ(lines[37 - 1], " .125 ");
    EXPECT_EQ(lines[38 - 1], " 41250.5 " + std::string(5, ' ') + " .30000000000000004 ");
    EXPECT_EQ(lines[39 - 1], " 550.25 ");
    EXPECT_EQ(lines[52 - 1], "/home/user/Poudres/alumine, lot 3.P05");
    EXPECT_EQ(lines[18 - 1], "  - J2 -, OF TURBULENCE  ");

    // Reading over filled(1) makes every saved field differ before the read, so any field the read
    // skips shows up in differences.
    filled(1).install();
    EXPECT_EQ(read(path), "");
    EXPECT_EQ(differences(written, Records::current()), FieldLines{});
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(GunFile, ReadLeavesFieldsNotInTheFileUntouched) {
    const Records written = filled(0);
    written.install();
    save(path);
    // Every field differs from written, so an unsaved field that the read overwrote would show.
    const Records before = filled(1);
    before.install();

    ASSERT_EQ(read(path), "");
    const Records after = Records::current();
    EXPECT_EQ(differences(before, after, unsavedBesideTheMaterial), FieldLines{});
    // The nozzle's end abscissas also end the second boundary segments.
    EXPECT_EQ(after.segments.AbscisseSegmentI[2], written.tuyere.XENDInterne);
    EXPECT_EQ(after.segments.AbscisseSegmentE[2], written.tuyere.XENDExterne);
}

TEST_F(GunFile, LongMaterialNameIsSavedAsItsFirst30Characters) {
    filled(0).install();
    const std::string name = "Zircone yttriée 8 %, plasma fine grade";
    MateriauCourant.NomMateriau = name;
    MateriauCourant.NomMateriauTexte = name;
    // Cut at the 30th character, counting characters, not bytes: 'é' is one character though two
    // UTF-8 bytes, so the line holds 31 bytes.
    EXPECT_EQ(linesOf(save(path))[54 - 1], "Zircone yttriée 8 %, plasma fi");

    MateriauCourant.NomMateriau = fixedMaterialName("Alumina");
    MateriauCourant.NomMateriauTexte = "Alumina";
    ASSERT_EQ(read(path), "");
    EXPECT_EQ(MateriauCourant.NomMateriau, "Zircone yttriée 8 %, plasma fi");
    // The text form of the name also comes from the file, not from the material that was current
    // before the read.
    EXPECT_EQ(MateriauCourant.NomMateriauTexte, "Zircone yttriée 8 %, plasma fi")
        << "not the material before";
}

TEST_F(GunFile, TabIsWrittenOnLine23AndReadingKeepsTheTorchKind) {
    filled(0).install();
    const std::string flame = save(root.path() + "/flame.G05", 0);
    const std::string plasma = save(root.path() + "/plasma.G05", 1);
    std::vector<std::string> expected = linesOf(plasma);
    expected[23 - 1] = " 0 ";
    EXPECT_EQ(linesOf(flame), expected);

    filled(1).install();
    ASSERT_EQ(read(root.path() + "/flame.G05"), "");
    EXPECT_EQ(jet::ReglagesTorche.TorchePlasma, kFalse); // as filled(1) left it
    EXPECT_EQ(save(root.path() + "/again.G05", 1), plasma);
}

TEST_F(GunFile, FileWithLfLineEndsReadsLikeItsCrlfTwin) {
    jet::ReglagesTorche.DebitComburant = 30.0;
    ASSERT_EQ(read(fixture("plasma-lf.G05")), "");
    // A file written before the oxidant flow was kept leaves it as it was.
    EXPECT_EQ(jet::ReglagesTorche.DebitComburant, 30.0);
    EXPECT_EQ(particles::OptionsTir.FichierPoudre,
              "/home/orvel/Torvane_Files/Version05/Powders/zircone, -45+15.P05");
    EXPECT_EQ(jet::ConfigSolveur.TexteReserve2, "lot 7, batch B");
    EXPECT_EQ(jet::ReglagesTorche.IntensiteArc, 550.0);
    EXPECT_EQ(MateriauCourant.NomMateriau, "Zircone yttriée 8%            ");

    std::vector<std::string> expected;
    std::string crlf;
    // Builds the CRLF twin by turning each LF into CRLF, which assumes the fixture holds no CR of
    // its own.
    for (char c : readText(fixture("plasma-lf.G05")))
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    expected = linesOf(crlf);
    expected[30 - 1] = " 30 ";
    expected[31 - 1] = " 1 "; // the injector of a gun file the user opened counts as placed
    EXPECT_EQ(linesOf(save(path)), expected);
}

TEST_F(GunFile, RefusedFixturesChangeNothing) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"short.G05", "Line 41 of short.G05 is missing: a gun configuration file has 65 lines."},
        {"damaged-number.G05", "Line 9 of damaged-number.G05: \"11x0\" is not a number."},
        {"index-out-of-range.G05",
         "Line 35 of index-out-of-range.G05: 21 is not an item of the plasma gas list (0 to 20)."},
    };
    // Each case reinstalls the same records; a refused file must leave both saved and unsaved
    // fields as they were.
    const Records before = filled(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        before.install();
        // A refusal comes back as the returned text, naming the file's base name and a line; the
        // check after the loop shows that no message box is raised.
        EXPECT_EQ(read(fixture(c.file)), c.message);
        EXPECT_EQ(differences(before, Records::current()), FieldLines{});
        EXPECT_EQ(differences(before, Records::current(), unsavedFields), FieldLines{});
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(GunFile, DamagedOrOutOfRangeLineIsRefusedByName) {
    struct Case {
        int line;
        std::string text;
        std::string message; // after "Line <line> of gun.G05"
    };
    const Case cases[] = {
        {1, " 1  1  2  2  1  40000", ": 40000 is not a 16-bit whole number."},
        {2, " 1500  100  NaN  0", ": item 3 is not a finite number."},
        {3, " 1  2  3  1e999", ": item 4 is not a finite number."},
        {12, " 4  -Inf", ": item 2 is not a finite number."},
        {6, " 0  0", ": 3 numbers are expected, the line holds 2."},
        {17, " .1  .2", ": one number is expected, the line holds more."},
        {23, " plasma", ": \"plasma\" is not a number."},
        {1, std::string(5000, '7') + "x", ": \"77777777777777777777…\" is not a number."},
        {1, "2@\x9f\xe3\xb2\x01\xff\xfe  0  2", ": the line is not text."},
        {23, " ü\x80", ": the line is not text."},
        {24, " 3", ": 3 is not an item of the atmosphere list (0 to 2)."},
        {25, " 17", ": 17 is not an item of the burner diameter list (0 to 16)."},
        {27, "-1", ": -1 is not an item of the fuel list (0 to 4)."},
        {29, " 1", ": 1 is not an item of the oxidant list (0 to 0)."},
        {31, " placed", ": \"placed\" is not a number."},
        {31, " 1  1", ": one number is expected, the line holds more."},
        {33, " 12", ": 12 is not an item of the nozzle diameter list (0 to 11)."},
        {35, " 21", ": 21 is not an item of the plasma gas list (0 to 20)."},
        {64, " 0", ": the particle source 0 is not between 1 and 4."},
        {64, " 5", ": the particle source 5 is not between 1 and 4."},
        {65, " 0             2", ": the time plot quantity 0 is not between 1 and 21."},
        {65, " 4             22", ": the time plot quantity 22 is not between 1 and 21."},
    };
    filled(0).install();
    // The 65 lines of a file that filled(0) wrote; each case replaces one of them.
    const std::vector<std::string> valid = linesOf(save(path));
    const Records before = filled(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(readWithLine(valid, c.line, c.text, before),
                  "Line " + std::to_string(c.line) + " of gun.G05" + c.message);
        EXPECT_EQ(differences(before, Records::current()), FieldLines{});
    }
}

// A value that no particle could fly with is refused on its line; the melting and boiling points
// are judged together on the boiling point's line, the later one, and a boiling point equal to the
// melting point is no boiling point above it, however large.
TEST_F(GunFile, AMaterialNoParticleCanFlyIsRefusedWithNothingChanged) {
    struct Case {
        int line;
        std::string text;
        int named;
        std::string why; // as the message names it
    };
    const Case cases[] = {
        {56, " -1300 ", 56, "the solid specific heat cannot be -1300 J/(kg.K)"},
        {57, " 1E-320 ", 57, "the mass density cannot be"},
        {58, " -1 ", 58, "the initial temperature cannot be -1 K"},
        {59, " 4000 ", 63, "the boiling point (3253.15 K) must lie above the melting point (4000 K)"},
        {63, " 1000 ", 63, "the boiling point (1000 K) must lie above the melting point (2327 K)"},
        {63, " 2327 ", 63, "the boiling point (2327 K) must lie above the melting point (2327 K)"},
        {59, " 9007199254740992 ", 63,
         "the boiling point (3253.15 K) must lie above the melting point (9.007199254740992E+15 K)"},
        {59, " 1E+30 ", 63, "the boiling point (3253.15 K) must lie above the melting point (1E+30 K)"},
        {59, " -2327 ", 59, "the melting point cannot be -2327 K"},
        {60, " 1.000001E+30 ", 60, "the latent heat of melting cannot be 1.000001E+30 J/kg"},
        {57, " 2.2250738585072014E-308 ", 57,
         "the mass density cannot be 2.2250738585072014E-308 kg/m3: a flight computes with it only from "
         "1E-30"},
        {62, " 1E-300 ", 62, "the solid conductivity cannot be 1E-300 W/(m.K): a flight computes with it"},
    };
    // The default material is saved, so every other line is one a read accepts, and each refusal
    // comes from the case's own line.
    InitMateriauDefaut();
    MateriauCourant.Tinitiale = 300.0;
    const std::vector<std::string> valid = linesOf(save(path));
    const Records before = filled(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string message = readWithLine(valid, c.line, c.text, before);
        // rfind with position 0 returning 0 tests that the message starts with the expected text;
        // its tail varies by case.
        EXPECT_EQ(message.rfind("Line " + std::to_string(c.named) + " of gun.G05: " + c.why, 0), 0u)
            << message;
        EXPECT_NE(message.find("so no particle could fly. The file is not read and nothing has changed."),
                  std::string::npos);
        EXPECT_EQ(differences(before, Records::current()), FieldLines{});
    }
}

// A material value not known (0), as the material window leaves it (a table row without it, a box
// emptied), or as a powder's material the table lacks leaves the boiling point: every reader of a
// gun file takes it, Open, the torch window's next load (the file opened again, or the set-up kept
// at Return) and the set-up kept of the other kind, so that the jet set-up comes back; the particle
// says what it lacks when a flight is asked.
TEST_F(GunFile, AMaterialValueNotKnownReadsThroughEveryReader) {
    struct Case {
        const char* name;
        // The one material value this case sets to 0.
        double MateriauCourantRecord::*member;
        double Lebulition; // J/kg
    };
    const Case cases[] = {
        {"solid specific heat", &MateriauCourantRecord::CpS, 2.47e7},
        {"mass density", &MateriauCourantRecord::Rho, 2.47e7},
        {"initial temperature", &MateriauCourantRecord::Tinitiale, 2.47e7},
        {"melting point", &MateriauCourantRecord::Tfusion, 2.47e7},
        {"latent heat of melting", &MateriauCourantRecord::Lfusion, 2.47e7},
        {"solid conductivity", &MateriauCourantRecord::LambdaS, 2.47e7},
        {"latent heat of boiling", &MateriauCourantRecord::Lebulition, 0.0},
        {"boiling point, no latent heat of boiling", &MateriauCourantRecord::Tebulition, 0.0},
        {"boiling point, a latent heat of boiling", &MateriauCourantRecord::Tebulition, 2.47e7},
    };
    // The eight numeric values compared; the name and the diameter are left out.
    const auto materialOf = [](const Records& r) {
        const MateriauCourantRecord& m = r.materiau;
        return std::array{m.CpS,     m.Rho,        m.Tinitiale, m.Tfusion,
                          m.Lfusion, m.Lebulition, m.LambdaS,   m.Tebulition};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records r = filled(1);
        r.materiau.Lebulition = c.Lebulition;
        r.materiau.*c.member = 0.0;
        r.install();
        save(path);
        const Records other = filled(0);

        other.install();
        // A local script, so this reader's messages are counted alone; fileAnswers queues the path
        // the open dialog returns.
        testsupport::ScriptedServices script;
        script.fileAnswers.push_back(path);
        EXPECT_TRUE(setup::openGunFile());
        EXPECT_TRUE(script.messages.empty()) << script.messages.front().prompt;
        EXPECT_EQ(differences(r, Records::current()), FieldLines{}) << "Open";

        other.install();
        setup::CheminConfigLecture = path;
        setup::LireConfCourante();
        EXPECT_EQ(materialOf(Records::current()), materialOf(r)) << "the opened file read again";

        r.install();
        // Writes both kept files from r. Installing other before each read makes a reader that
        // skipped the material visible.
        setup::keepSetUpAtReturn({.tab = 1, .flameDistance = 0.23, .plasmaDistance = 0.12, .burner = "12"});
        other.install();
        setup::LireConfCourante();
        EXPECT_EQ(materialOf(Records::current()), materialOf(r)) << "the set-up kept at Return";
        other.install();
        // Tab 0 reads the flame set-up kept at Return, the kind not shown.
        EXPECT_TRUE(setup::readKeptConfiguration(0));
        EXPECT_EQ(materialOf(Records::current()), materialOf(r)) << "the other kind kept at Return";
        setup::CheminConfigLecture.clear();
    }
    EXPECT_TRUE(services.messages.empty());
}

// A gun file keeps its material's name in 30 characters and nine of its values, not its liquid
// specific heat, liquid conductivity and molar mass, which the refined heating reads: every reader
// makes the file's material current whole, whatever material was current before. Those of another
// material come from the materials table's row of the file's material, as the material window gives
// them; the current material's own stay when it is the file's (a liquid specific heat typed in the
// material window); a material the table lacks has them not known (0), its boiling point its own.
TEST_F(GunFile, EveryReaderMakesTheFilesMaterialCurrentWhole) {
    materials::MaterialsRecordSet table;
    ASSERT_TRUE(table.open(materials::MaterialsRecordSet::defaultPath())) << table.openError();
    MateriauCourant.DiametreSaisi = 5e-6;
    ASSERT_TRUE(materials::lireMateriau(table, "Molybdenum (Mo)"));
    const MateriauCourantRecord molybdenum = MateriauCourant;
    MateriauCourantRecord typed = molybdenum;
    typed.CpL = 4000.0;
    MateriauCourantRecord unknownLiquid = molybdenum; // as a powder file leaves it
    // All four zeroed together with the unknown flag and its reason, as one record.
    unknownLiquid.CpL = unknownLiquid.LambdaL = unknownLiquid.Tebulition = unknownLiquid.masseMolaire = 0.0;
    unknownLiquid.LiquidValuesUnknown = true;
    unknownLiquid.LiquidValuesMissing = "is not in the materials table";
    MateriauCourantRecord own = molybdenum; // the user's own, not in the table
    own.NomMateriauTexte = "Home-made alloy";
    own.NomMateriau = fixedMaterialName(own.NomMateriauTexte);
    own.Rho = 8000.0;
    own.CpL = 4000.0;
    own.LambdaL = 0.3;
    own.masseMolaire = 20.0;
    MateriauCourantRecord ownNotKnown = own;
    ownNotKnown.CpL = ownNotKnown.LambdaL = ownNotKnown.masseMolaire = 0.0;
    InitMateriauDefaut();
    MateriauCourant.DiametreSaisi = 25e-6;
    // The default material, with its own diameter, taken after the table reads.
    const MateriauCourantRecord alumina = MateriauCourant;

    // Every member the checks compare, including both name forms, the two liquid flags and the
    // reason text; a tuple gives element-wise equality in one EXPECT_EQ.
    const auto whole = [](const MateriauCourantRecord& m) {
        return std::tuple{
            m.NomMateriauTexte,   m.NomMateriau, m.DiametreSaisi, m.CpS,          m.Rho,
            m.Tinitiale,          m.Tfusion,     m.Lfusion,       m.Lebulition,   m.LambdaS,
            m.Tebulition,         m.CpL,         m.LambdaL,       m.masseMolaire, m.LiquidValuesUnknown,
            m.LiquidValuesMissing};
    };
    struct Case {
        const char* what;
        MateriauCourantRecord file, before, after;
    };
    // after is the file's material in every case but the fifth. There, own read over molybdenum
    // loses its liquid specific heat, liquid conductivity and molar mass (ownNotKnown), while
    // typed read over itself keeps its CpL of 4000.
    const Case cases[] = {
        {"molybdenum after alumina", molybdenum, alumina, molybdenum},
        {"molybdenum after the user's own material", molybdenum, own, molybdenum},
        {"molybdenum after molybdenum without its liquid", molybdenum, unknownLiquid, molybdenum},
        {"molybdenum with a liquid typed, current", typed, typed, typed},
        {"the user's own material after molybdenum", own, molybdenum, ownNotKnown},
        {"the user's own material, current", own, own, own},
    };
    const Records records = filled(0);
    // Installs the filled records first and the material after, so the cases vary the material
    // alone.
    const auto install = [&records](const MateriauCourantRecord& m) {
        records.install();
        MateriauCourant = m;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        install(c.file);
        save(path);

        install(c.before);
        testsupport::ScriptedServices script;
        script.fileAnswers.push_back(path);
        EXPECT_TRUE(setup::openGunFile());
        EXPECT_EQ(whole(MateriauCourant), whole(c.after)) << "Open";

        install(c.before);
        setup::LireConfCourante();
        EXPECT_EQ(whole(MateriauCourant), whole(c.after)) << "the opened file read again";

        // Return keeps c.file's material; each reader then runs over c.before.
        install(c.file);
        setup::keepSetUpAtReturn({.tab = 1, .flameDistance = 0.23, .plasmaDistance = 0.12, .burner = "12"});
        install(c.before);
        setup::LireConfCourante();
        EXPECT_EQ(whole(MateriauCourant), whole(c.after)) << "the set-up kept at Return";
        install(c.before);
        EXPECT_TRUE(setup::readKeptConfiguration(0));
        EXPECT_EQ(whole(MateriauCourant), whole(c.after)) << "the other kind kept at Return";
        EXPECT_TRUE(script.messages.empty());
        setup::CheminConfigLecture.clear();
    }
    EXPECT_TRUE(services.messages.empty());
}

// Every material the material window takes, however extreme, the program saves in a gun file and
// opens again, bit for bit: the melting point past 2^53 K, where a Double's neighbours lie 2 K
// apart and the melting point plus one is the melting point, beside a boiling point its very next
// Double; both ends of the range a flight computes with; values not known (0).
TEST_F(GunFile, EveryMaterialTheWindowTakesIsSavedAndOpenedAgain) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double two53 = 9007199254740992.0;
    struct Case {
        const char* name;
        double Tfusion, Tebulition, Lebulition; // K, K, J/kg
        double others;                          // every other value; 0 leaves the filled ones
        double Tinitiale;                       // K; 0 leaves the filled one
    };
    const Case cases[] = {
        {"melting point 2^53 K", two53, std::nextafter(two53, inf), 2.47e7, 0, 0},
        {"melting point 1E+16 K", 1e16, 2e16, 2.47e7, 0, 0},
        {"melting point past 2^53 K, no boiling", 9.1e15, 0, 0, 0, 0},
        {"melting point 1E+30 K, no boiling", 1e30, 0, 0, 0, 0},
        {"boiling point 1E+30 K", std::nextafter(1e30, 0.0), 1e30, 1e30, 0, 0},
        {"boiling point the melting point's next Double", 2327, std::nextafter(2327.0, inf), 2.47e7, 0, 0},
        {"every value the largest", std::nextafter(1e30, 0.0), 1e30, 1e30, 1e30,
         materials::kInitialTemperatureMax},
        {"every value the smallest", 1e-30, 2e-30, 1e-30, 1e-30, 1e-30},
        {"latent heat of melting not known", 1843, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records r = filled(0);
        MateriauCourantRecord& m = r.materiau;
        // The chained assignment gives all four the same value.
        if (c.others != 0) m.CpS = m.Rho = m.LambdaS = m.Lfusion = c.others;
        if (c.Tinitiale != 0) m.Tinitiale = c.Tinitiale;
        m.Tfusion = c.Tfusion;
        m.Tebulition = c.Tebulition;
        m.Lebulition = c.Lebulition;
        // The 1843 K case also zeroes the latent heat of melting, the value it names as not known.
        if (c.Tfusion == 1843) m.Lfusion = 0.0;
        // The material window's acceptance; each case must pass it before it is saved.
        ASSERT_EQ(materials::unusableValue(m), std::nullopt) << "the material window takes it";
        r.install();
        save(path);

        filled(1).install();
        EXPECT_EQ(read(path), "");
        EXPECT_EQ(differences(r, Records::current()), FieldLines{});
    }
    EXPECT_TRUE(services.messages.empty());
}

// A material that a gun file could not give back is not saved: the file in place stays as it was,
// the set-up kept at Return too.
TEST_F(GunFile, AMaterialTheReaderWouldRefuseIsNotSaved) {
    filled(0).install();
    const std::string old = save(path);
    // Writes the plasma kept file; its text is the baseline that every refused save must leave.
    setup::EnregistreConfCourante(1);
    const std::string kept = readText(FichierTemp("TRV_Plasma"));
    struct Case {
        const char* name;
        double MateriauCourantRecord::*member;
        double value;
        std::string why;
    };
    const Case cases[] = {
        {"boiling point below melting", &MateriauCourantRecord::Tebulition, 1000,
         "the boiling point (1000 K) must lie above the melting point (2950.75 K)"},
        {"initial temperature -1 K", &MateriauCourantRecord::Tinitiale, -1,
         "the initial temperature cannot be -1 K"},
        {"density beyond the range", &MateriauCourantRecord::Rho, 1e31,
         "the mass density cannot be 1E+31 kg/m3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        filled(0).install();
        MateriauCourant.*c.member = c.value;
        setup::CheminConfigEcriture = path;
        // Enregistrer_Vrai returns its refusal as text.
        const std::string message = setup::Enregistrer_Vrai(1);
        EXPECT_EQ(
            message.rfind("The current material cannot be kept in a gun configuration file: " + c.why, 0), 0u)
            << message;
        EXPECT_TRUE(message.ends_with(path + " is left as it was.")) << message;
        EXPECT_EQ(readText(path), old);
        testsupport::ScriptedServices script;
        // The kept-file write reports the same refusal as one message box, recorded by the local
        // script, and leaves the kept file as it was.
        setup::EnregistreConfCourante(1);
        EXPECT_EQ(script.messages.size(), 1u);
        EXPECT_EQ(readText(FichierTemp("TRV_Plasma")), kept);
    }
}

TEST_F(GunFile, NumbersInAnotherFormReadByThePositionalRule) {
    filled(0).install();
    std::vector<std::string> lines = linesOf(save(path));
    lines[2 - 1] = "1.5E+03,1E2,  10.000 ,-.5";
    lines[16 - 1] = "5,4,1,6";
    lines[17 - 1] = "";
    writeText(path, joinLines(lines));

    ASSERT_EQ(read(path), "");
    const auto& e = jet::ConditionsEntree;
    EXPECT_EQ((std::array{e.VitesseFlux1, e.VitesseFlux2, e.VitesseFlux3, e.VitesseFlux4}),
              (std::array{1500.0, 100.0, 10.0, -0.5}));
    const auto& c = jet::ConfigSolveur;
    EXPECT_EQ((std::array{c.ModeleTurbulence, c.OptionLongueur, c.OptionC1, c.NbVariables}),
              (std::array<std::int16_t, 4>{5, 4, 1, 6}));
    EXPECT_EQ(jet::DistanceTir, 0.0); // an empty item is 0
}

TEST_F(GunFile, TextWithALineBreakIsNotSavedAndTheOldFileStays) {
    const std::string old = save(path);
    // A line break would split the text across two lines of the file, so the whole save is
    // refused.
    particles::OptionsTir.FichierPoudre = "/home/user/first\nsecond.P05";
    EXPECT_EQ(setup::Enregistrer_Vrai(1),
              "The powder file name holds a line break, which a gun configuration file "
              "cannot keep: " +
                  path + " is left as it was.");
    EXPECT_EQ(readText(path), old);
}

// Every truncation of a valid file and thousands of copies with one byte changed: a read either
// succeeds, with only the values of the damaged line changed, or names a line at or after the
// damage and changes nothing.
TEST_F(GunFile, DamagedCopiesReadWholeOrChangeNothing) {
    const Records written = filled(0);
    written.install();
    const std::string valid = save(path);
    const Records before = filled(1);
    int refusedCount = 0, readCount = 0;

    // forEachDamagedCopy writes each copy to this path before calling back, which is why the
    // callback only reads.
    testsupport::DamageOptions options;
    options.path = path;
    testsupport::forEachDamagedCopy(
        valid,
        [&](const testsupport::DamagedCopy& copy) {
            const int damagedLine =
                1 + static_cast<int>(std::count(valid.begin(), valid.begin() + copy.offset, '\n'));
            before.install();
            const std::string message = read(path);
            const Records after = Records::current();
            if (message.empty()) {
                ++readCount;
                // A successful read may change only values on the damaged line; every other saved
                // field equals what the valid file gave.
                for (const auto& [name, line] : differences(written, after))
                    EXPECT_EQ(line, damagedLine) << name;
                EXPECT_EQ(differences(before, after, unsavedBesideTheMaterial), FieldLines{});
                return;
            }
            ++refusedCount;
            EXPECT_EQ(differences(before, after), FieldLines{});
            EXPECT_EQ(differences(before, after, unsavedFields), FieldLines{});
            EXPECT_EQ(after.segments.AbscisseSegmentI[2], before.segments.AbscisseSegmentI[2]);
            ASSERT_TRUE(message.starts_with("Line ")) << message;
            // stoi reads the leading number after 'Line '.
            const int named = std::stoi(message.substr(5));
            EXPECT_GE(named, damagedLine) << message;
            // A truncated copy ends inside the damaged line or just before it, so the read fails
            // there, or on the missing next line if the partial line still parses.
            if (copy.kind == testsupport::DamagedCopy::Kind::Truncated) {
                EXPECT_LE(named, damagedLine + 1) << message;
            }
        },
        options);
    // Both outcomes must occur at least once.
    EXPECT_GT(refusedCount, 0);
    EXPECT_GT(readCount, 0);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(GunFile, SaveAsAsksBeforeReplacingAndReportsAFailedSave) {
    const std::string expected = save(root.path() + "/expected.G05");
    const std::string blocker = root.path() + "/not-a-folder";
    writeText(blocker, "a file where a folder should be");
    const std::string oldText = "old\r\n";
    // The prompt, style and title expected whenever the chosen file already exists.
    const testsupport::RecordedMessage overwrite{"This File Exist! Overwrite ? ",
                                                 ui::vbYesNo | ui::vbExclamation, "Overwrite ?"};
    struct Case {
        const char* name;
        std::optional<std::string> chosen;
        bool exists;
        std::deque<int> answers;
        std::optional<std::string> textAfter; // nothing: no file there
        bool asked;
        bool failureReported;
    };
    const std::string target = root.path() + "/saved.G05";
    // As long a name as the system holds.
    const std::string longest = root.path() + "/" + std::string(251, 'g') + ".G05";
    // A chosen value of nullopt is a cancelled dialog, and answers are the replies queued for
    // message boxes. The last case puts the target under a regular file, so the write fails and no
    // file appears.
    const Case cases[] = {
        {"Cancel", std::nullopt, false, {}, std::nullopt, false, false},
        {"new file", target, false, {}, expected, false, false},
        {"existing file, No", target, true, {ui::vbNo}, oldText, true, false},
        {"existing file, Yes", target, true, {ui::vbYes}, expected, true, false},
        {"existing file of a 255-byte name, Yes", longest, true, {ui::vbYes}, expected, true, false},
        {"folder that is a file", blocker + "/saved.G05", false, {}, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A cancelled dialog still checks target, which must then be absent.
        const std::string file = c.chosen.value_or(target);
        std::error_code noFolder;
        // The error_code form does not throw, for instance when the path lies under the blocker
        // file.
        fs::remove(file, noFolder);
        if (c.exists) writeText(file, oldText);
        testsupport::ScriptedServices script;
        script.fileAnswers.push_back(c.chosen);
        script.messageAnswers = c.answers;

        setup::saveGunFileAs(1);

        ASSERT_EQ(script.fileRequests.size(), 1u);
        const ui::FileDialogRequest& request = script.fileRequests[0];
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.title, " Gun Configuration Save As ...");
        EXPECT_EQ(request.startFolder, SousDossier("GunConfig"));
        EXPECT_EQ(request.filter, "Gun Files (*.G05)|*.G05");
        EXPECT_EQ(fs::exists(file), c.textAfter.has_value());
        if (c.textAfter) {
            EXPECT_EQ(readText(file), *c.textAfter);
        }
        std::vector<testsupport::RecordedMessage> messages;
        if (c.asked) messages.push_back(overwrite);
        if (c.failureReported)
            messages.push_back({"Cannot write " + file + ": the file is left as it was.",
                                ui::vbOKOnly | ui::vbCritical, " Gun Configuration Save As ..."});
        ASSERT_EQ(script.messages.size(), messages.size());
        for (std::size_t k = 0; k < messages.size(); ++k) {
            EXPECT_EQ(script.messages[k].prompt, messages[k].prompt);
            EXPECT_EQ(script.messages[k].style, messages[k].style);
            EXPECT_EQ(script.messages[k].title, messages[k].title);
        }
    }
}

// A named pipe chosen in the save dialog is not replaced by a file: the save says it failed.
TEST_F(GunFile, SaveAsOntoANamedPipeIsRefusedAndThePipeStays) {
    const std::string pipe = root.path() + "/pipe.G05";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    testsupport::ScriptedServices script;
    script.fileAnswers.push_back(pipe);
    script.messageAnswers = {ui::vbYes};

    setup::saveGunFileAs(1);

    // The pipe is still a pipe after the save, and the last message reports the failure.
    EXPECT_TRUE(fs::is_fifo(pipe));
    ASSERT_FALSE(script.messages.empty());
    EXPECT_EQ(script.messages.back().prompt, "Cannot write " + pipe + ": the file is left as it was.");
    EXPECT_EQ(script.messages.back().style, ui::vbOKOnly | ui::vbCritical);
}

TEST_F(GunFile, OpenReadsAGoodFileAndRefusesOthersWithNothingChanged) {
    const Records written = filled(0);
    written.install();
    save(path);
    const std::string folder = root.path() + "/a-folder.G05";
    fs::create_directory(folder);
    const std::string unreadable = root.path() + "/unreadable.G05";
    fs::copy_file(path, unreadable);
    testsupport::takeAwayPermissions(unreadable);
    // Two links naming each other, so opening either one fails on the loop.
    fs::create_symlink("loop2.G05", root.path() + "/loop1.G05");
    fs::create_symlink("loop1.G05", root.path() + "/loop2.G05");
    struct Case {
        const char* name;
        std::optional<std::string> chosen;
        std::string message; // "" when none is shown
    };
    // Each refusal says what is wrong with the file.
    const Case cases[] = {
        {"Cancel", std::nullopt, ""},
        {"missing file", root.path() + "/missing.G05",
         "missing.G05 cannot be opened for reading: it does not exist."},
        {"unreadable file", unreadable, "unreadable.G05 cannot be opened for reading: permission denied."},
        {"looped links", root.path() + "/loop1.G05",
         "loop1.G05 cannot be opened for reading: its symbolic links lead round in a loop."},
        {"folder", folder, "a-folder.G05 is a folder, not a file."},
        {"damaged file", fixture("damaged-number.G05"),
         "Line 9 of damaged-number.G05: \"11x0\" is not a number."},
        {"good file", path, ""},
    };
    const Records before = filled(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        before.install();
        // A path from an earlier Open: a failed or cancelled Open must leave it, and a good one
        // replaces it.
        setup::CheminConfigLecture = "/earlier/opened.G05";
        testsupport::ScriptedServices script;
        script.fileAnswers.push_back(c.chosen);

        const bool opened = [&] {
            std::optional<testsupport::NoFileOverride> asAUser;
            // Held only while Open runs on the unreadable copy.
            if (c.chosen == unreadable) asAUser.emplace();
            return setup::openGunFile();
        }();

        ASSERT_EQ(script.fileRequests.size(), 1u);
        EXPECT_FALSE(script.fileRequests[0].save);
        EXPECT_EQ(script.fileRequests[0].title, "Open Gun Configuration ");
        EXPECT_EQ(script.fileRequests[0].startFolder, SousDossier("GunConfig"));
        EXPECT_EQ(script.fileRequests[0].filter, "Gun Files (*.G05)|*.G05");
        const bool good = c.chosen == path;
        EXPECT_EQ(opened, good);
        EXPECT_EQ(setup::CheminConfigLecture, good ? path : "/earlier/opened.G05");
        // good picks the records expected: the file's values after a good Open, the earlier ones
        // after any refusal or Cancel.
        EXPECT_EQ(differences(good ? written : before, Records::current()), FieldLines{});
        if (c.message.empty()) {
            EXPECT_TRUE(script.messages.empty());
        } else {
            ASSERT_EQ(script.messages.size(), 1u);
            EXPECT_EQ(script.messages[0].prompt, c.message);
            EXPECT_EQ(script.messages[0].style, ui::vbOKOnly | ui::vbCritical);
            EXPECT_EQ(script.messages[0].title, " Open File for reading");
        }
    }
    // Memory running out in the read: the exception goes on to the program's catch point, and the
    // torch window's next load reads the file opened before, not the one that was not read.
    before.install();
    setup::CheminConfigLecture = "/earlier/opened.G05";
    testsupport::ScriptedServices script;
    script.fileAnswers.push_back(path);
    {
        // While this object lives, an allocation in the read fails; failed() confirms that one
        // did.
        testsupport::FailingAllocation outOfMemory(std::filesystem::file_size(path));
        EXPECT_THROW(setup::openGunFile(), std::bad_alloc);
        EXPECT_TRUE(outOfMemory.failed());
    }
    EXPECT_EQ(setup::CheminConfigLecture, "/earlier/opened.G05");
    EXPECT_EQ(differences(before, Records::current()), FieldLines{});
}

TEST_F(GunFile, CurrentConfigurationGoesToTheFileOfTheTabsKind) {
    struct Case {
        std::int16_t tab;
        const char* file;
    };
    for (const Case& c : {Case{0, "TRV_Flamme"}, Case{1, "TRV_Plasma"}}) {
        SCOPED_TRACE(c.file);
        setup::EnregistreConfCourante(c.tab);
        EXPECT_EQ(setup::CheminConfigEcriture, FichierTemp(c.file));
        EXPECT_EQ(linesOf(readText(FichierTemp(c.file)))[23 - 1], " " + std::to_string(c.tab) + " ");
    }
    EXPECT_TRUE(services.messages.empty());

    // A folder in the file's place: the rename cannot replace it, whoever runs the program.
    fs::remove(FichierTemp("TRV_Plasma"));
    // The message names the kept file and carries the program's title, and the folder stays a
    // folder.
    fs::create_directory(FichierTemp("TRV_Plasma"));
    setup::EnregistreConfCourante(1);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].prompt,
              "Cannot write " + FichierTemp("TRV_Plasma") + ": the file is left as it was.");
    EXPECT_EQ(services.messages[0].style, ui::vbOKOnly | ui::vbCritical);
    EXPECT_EQ(services.messages[0].title, ui::kAppTitle);
    EXPECT_TRUE(fs::is_directory(FichierTemp("TRV_Plasma")));
}

TEST_F(GunFile, LireConfCouranteReadsTheOpenedFileAgainSilently) {
    const Records written = filled(0);
    written.install();
    save(path);
    struct Case {
        const char* name;
        std::string file;
        bool reads;
    };
    // A path never set, a file gone and a damaged file each leave every record and raise no
    // message; only the good file opened is read.
    const Case cases[] = {
        {"no file opened yet", "", false},
        {"file gone", root.path() + "/gone.G05", false},
        {"damaged file", fixture("damaged-number.G05"), false},
        {"file opened", path, true},
    };
    const Records before = filled(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        before.install();
        setup::CheminConfigLecture = c.file;
        setup::LireConfCourante();
        EXPECT_EQ(differences(c.reads ? written : before, Records::current()), FieldLines{});
    }
    EXPECT_TRUE(services.messages.empty());
}

// Return to main keeps both kinds for the next load, each with the spray distance its tab shows:
// the shown kind's records as they stand, the other kind's as a click on its tab gives them (its
// default nozzle, the injector past it); the records themselves stay as they are. The injector
// nobody placed comes back as not placed, so that it follows the nozzle still.
TEST_F(GunFile, ReturnKeepsBothKindsAndLeavesTheRecordsAsTheyAre) {
    struct Case {
        std::int16_t shown;
        const char* shownFile;
        double otherEnd, otherExitRadius; // m: the other kind's outer wall end and exit radius
    };
    const setup::WindowAtReturn window{.flameDistance = 0.23, .plasmaDistance = 0.12, .burner = "12"};
    // For the plasma shown, the other kind is the flame, whose outer wall ends at 0.05 m with a
    // 0.006 m exit radius. For the flame shown, the plasma's are 0.0005 m and 0.0045 m.
    for (const Case& c : {Case{1, "TRV_Plasma", 0.05, 0.006}, Case{0, "TRV_Flamme", 0.0005, 0.0045}}) {
        SCOPED_TRACE(c.shownFile);
        const auto distanceOf = [&window](std::int16_t tab) {
            return tab == 0 ? window.flameDistance : window.plasmaDistance;
        };
        Records r = filled(0);
        r.torchSettings.DiametreTuyere = 9.0;
        // Not placed, and segment 2 matching the nozzle ends, so the Return save writes these
        // records as they stand.
        r.injection.PlacedByUser = false;
        r.segments.AbscisseSegmentI[2] = r.tuyere.XENDInterne;
        r.segments.AbscisseSegmentE[2] = r.tuyere.XENDExterne;
        // r as the Return save must see it: the shown tab's distance, and the plasma distance
        // taken from the window.
        Records shown = r;
        shown.distanceTir = distanceOf(c.shown);
        shown.torchSettings.DistanceTirPlasma = window.plasmaDistance;
        shown.install();
        const std::string shownSaved = save(root.path() + "/shown.G05", c.shown);
        r.install();
        setup::CheminConfigLecture = path;
        // Before any Return, either kind may be kept.
        ASSERT_EQ(setup::tabKeptAtReturn(), setup::kEitherTorchKind);

        setup::WindowAtReturn shownTab = window;
        shownTab.tab = c.shown;
        setup::keepSetUpAtReturn(shownTab);
        // keepSetUpAtReturn writes files only; both checks find r's records untouched.
        EXPECT_EQ(differences(r, Records::current()), FieldLines{});
        EXPECT_EQ(differences(r, Records::current(), unsavedFields), FieldLines{});
        EXPECT_EQ(readText(FichierTemp(c.shownFile)), shownSaved);
        EXPECT_EQ(setup::tabKeptAtReturn(), c.shown);

        const std::int16_t other = c.shown == 0 ? 1 : 0;
        ASSERT_TRUE(setup::readKeptConfiguration(other));
        EXPECT_EQ(jet::DistanceTir, distanceOf(other));
        EXPECT_EQ(jet::ReglagesTorche.DistanceTirPlasma, window.plasmaDistance);
        EXPECT_EQ(jet::GeometrieTuyere.XENDExterne, c.otherEnd);
        EXPECT_EQ(jet::GeometrieTuyere.HEX0, c.otherExitRadius);
        // The other kind's injector lies 0.004 m past its outer wall end: 0.054 m for the flame's
        // 0.05 m.
        EXPECT_DOUBLE_EQ(particles::GeometrieInjection.XInjecteurParticule, c.otherEnd + 0.004);
        EXPECT_FALSE(particles::GeometrieInjection.PlacedByUser) << "nobody placed the injector";
        // Reading the other kind points the read path at the shown kind's kept file, so
        // LireConfCourante then brings back the shown kind, whose injector was not placed.
        EXPECT_EQ(setup::CheminConfigLecture, FichierTemp(c.shownFile));
        particles::GeometrieInjection.PlacedByUser = true;
        setup::LireConfCourante();
        EXPECT_FALSE(particles::GeometrieInjection.PlacedByUser) << "the shown kind's";
    }
    EXPECT_TRUE(services.messages.empty());
}

// The set-up kept at Return says on line 31 whether the user placed the injector, and it comes
// back so: placed, it stays where it is, whatever nozzle the other kind has; not placed, the other
// kind's injector lies past its own nozzle. A kept file written before line 31 said so counts as
// not placed. The injector of a gun file the user opens counts as placed whatever its line 31.
TEST_F(GunFile, TheKeptSetUpSaysWhetherTheUserPlacedTheInjector) {
    const setup::WindowAtReturn window{
        .tab = 0, .flameDistance = 0.23, .plasmaDistance = 0.12, .burner = "12"};
    auto& g = particles::GeometrieInjection;
    for (const bool placed : {false, true}) {
        SCOPED_TRACE(placed);
        Records r = filled(0);
        r.injection.PlacedByUser = placed;
        // Set by hand: placed, the injector must stay at 0.054 m, and not placed, reading the
        // plasma kept file moves it past the plasma's own nozzle.
        r.injection.XInjecteurParticule = r.injection.XInjecteurPoudre = 0.054;
        r.install();
        setup::keepSetUpAtReturn(window);
        EXPECT_EQ(linesOf(readText(FichierTemp("TRV_Flamme")))[31 - 1], placed ? " 1 " : " 0 ");
        EXPECT_EQ(linesOf(readText(FichierTemp("TRV_Plasma")))[31 - 1], placed ? " 1 " : " 0 ");

        filled(1).install();
        // Starts opposite to what was kept, so the read must set the flag itself.
        g.PlacedByUser = !placed;
        ASSERT_TRUE(setup::readKeptConfiguration(1));
        EXPECT_EQ(g.PlacedByUser, placed);
        EXPECT_EQ(g.XInjecteurParticule == 0.054, placed)
            << "the plasma kept at Return has its injector at " << g.XInjecteurParticule;
        g.PlacedByUser = !placed;
        // Reads the shown flame kept at Return, whose injector stays at 0.054 m either way.
        setup::LireConfCourante();
        EXPECT_EQ(g.PlacedByUser, placed);
        EXPECT_EQ(g.XInjecteurParticule, 0.054);
    }

    // An older kept file: line 31 empty.
    for (const char* kept : {"TRV_Flamme", "TRV_Plasma"}) {
        std::vector<std::string> lines = linesOf(readText(FichierTemp(kept)));
        // After the loop both kept files hold the placed case.
        ASSERT_EQ(lines[31 - 1], " 1 ");
        lines[31 - 1] = "";
        writeText(FichierTemp(kept), joinLines(lines));
    }
    g.PlacedByUser = true;
    ASSERT_TRUE(setup::readKeptConfiguration(1));
    EXPECT_FALSE(g.PlacedByUser);
    g.PlacedByUser = true;
    setup::LireConfCourante();
    EXPECT_FALSE(g.PlacedByUser);

    // A gun file the user opens, whatever its line 31 says.
    for (const char* line31 : {" 0 ", ""}) {
        SCOPED_TRACE(line31);
        std::vector<std::string> lines = linesOf(readText(FichierTemp("TRV_Flamme")));
        lines[31 - 1] = line31;
        writeText(path, joinLines(lines));
        g.PlacedByUser = false;
        ASSERT_EQ(read(path), "");
        EXPECT_TRUE(g.PlacedByUser);
        g.PlacedByUser = false;
        setup::LireConfCourante();
        EXPECT_TRUE(g.PlacedByUser) << "the opened file read again";
    }
    EXPECT_TRUE(services.messages.empty());
}

} // namespace
