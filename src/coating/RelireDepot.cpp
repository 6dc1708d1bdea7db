#include "coating/RelireDepot.h"

#include "coating/CoatingLayout.h"
#include "coating/Statistics.h"
#include "materials/CurrentMaterial.h"
#include "materials/MaterialsRecordSet.h"
#include "powder/DescriptionPoudre.h"
#include "powder/PowderRules.h"
#include "records/Injector.h"
#include "records/MateriauCourant.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"
#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/BinaryFile.h"
#include "ui/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace coating {

RelireDepotRecord RelireDepot;

namespace {

// How a column is shown: the factor from the file's unit to the display unit, the display
// pattern and the unit text. The mass columns are shown in percent of the powder's mass.
struct DisplayColumn {
    double factor;
    bool powderPercent;
    const char* format;
    const char* unit;
};

constexpr std::array<DisplayColumn, kCoatingColumns + 1> kColumns = {{
    {1, false, "", ""},
    {1000000, false, "##0.0", " (µ)"},
    {1, false, "###0.#", " (m/s)"},
    {1, false, "##0.0", " (°)"},
    {1, false, "##0.0", " (°)"},
    {1000, false, "0.####", " (ms)"},
    {100, true, "#0.###", " (%)"},
    {1000, false, "##.00", " (mm)"},
    {1, false, "###0", " (K)"},
    {1, false, "###0.#", " (m/s)"},
    {1, false, "###0.#", " (m/s)"},
    {1, false, "0.##E+0", " (m/s²)"},
    {1, false, "0.##E+0", " (m/s²)"},
    {1, false, "0.##E+0", " (J)"}, // the heat the particle received
    {1, false, "#0.###", " (%)"},
    {1, false, "###0", ""},
    {1, false, "0.##E+0", " (W/m²)"},
    {1000, false, "##.00", " (mm)"},
    {1, false, "###0.#", " (m/s)"},
    {1, false, "0.##E+0", " (m/s²)"},
    {1, false, "0.#E+0", ""},
    {1, false, "0.#E+0", ""},
    {100, true, "#0.###", " (%)"},
    {100, true, "#0.###", " (%)"},
    {100, true, "#0.###", " (%)"},
    {1, false, "##0.0", " (°)"},
}};

// A value of column j in the display unit; the mass columns multiply before they divide.
double inDisplayUnits(double v, int j, double MassePoudre) {
    const DisplayColumn& c = kColumns[static_cast<std::size_t>(j)];
    return c.powderPercent ? v * c.factor / MassePoudre : v * c.factor;
}

// Everything a file holds, read and checked before anything of the program's is touched.
struct StoredCoating {
    EnteteMateriauxRecord header;
    int N = 0;
    std::array<std::string, kCoatingColumns + 1> titles{};
    ColumnTable<double> rows; // in display units
    ColumnTable<std::int16_t> index;
    std::array<double, kCoatingColumns + 1> means{}; // in display units
    std::array<double, kCoatingColumns + 1> minima{}, maxima{}, deviations{};
    BilanDepot balance;
};

// The reason a file is refused, or nothing when it is whole. The length is checked against the
// header's row count before any section is read, so no read runs past the end.
std::optional<std::string> readCoatingFile(const std::string& path, StoredCoating& f) {
    // Read in one piece into a buffer of the file's size: a coating of 32 767 rows takes 8 MB.
    std::vector<std::uint8_t> bytes;
    const ui::FileRead read = ui::readFileAtMost(path, coatingFileSize(kMaxRows), bytes);
    if (!read) return "The file " + read.reason("a coating file") + ".";
    if (bytes.size() < kFixedBytes)
        return "The file is too short to be a coating file (" + std::to_string(bytes.size()) + " bytes).";
    ui::BinaryReader reader(std::move(bytes));

    f.header = readEnteteMateriaux(reader);
    const double N = std::isfinite(f.header.NbImpacts) ? ui::roundHalfEven(f.header.NbImpacts) : -1.0;
    if (N < 0 || N > kMaxRows)
        return std::string(
            "The file is not a coating file: its header does not count its rows as a whole number "
            "from 0 to 32767.");
    f.N = static_cast<int>(N);
    const std::size_t expected = coatingFileSize(static_cast<std::size_t>(f.N));
    if (reader.size() != expected)
        return "The file is incomplete or damaged: its header counts " + std::to_string(f.N) +
               " rows, so it should hold " + std::to_string(expected) + " bytes, and it holds " +
               std::to_string(reader.size()) + ".";
    // The header goes into the current material, the powder description and the injector: it
    // must hold what a powder file may hold.
    if (const auto fault = powder::headerFault(f.header))
        return "The file is damaged: its header's " + *fault + ".";
    if (f.header.MassePoudre <= 0)
        return std::string("The file is damaged: the powder mass in its header is not a positive number.");
    if (!usablePowderMass(f.header.MassePoudre))
        return "The file is damaged: the powder mass in its header, " +
               ui::exactNumber(f.header.MassePoudre) +
               " kg, is too small: the coating shows its particles' masses in percent of a powder mass of " +
               ui::CStr(kSmallestPowderMass) + " kg or more.";

    for (int j = 1; j <= kCoatingColumns; ++j)
        f.titles[static_cast<std::size_t>(j)] = reader.readFixedString(kTitleWidth);
    // A value is refused when it is not a number, or when it is one too large for its display unit
    // (1E+308 m in µm, or a percentage of a powder mass so small that it overflows).
    const auto notANumber = [](const std::string& what) {
        return "The file is damaged: " + what + " is not a number.";
    };
    const auto unshowable = [&notANumber](const std::string& what, double stored, int j) {
        if (!std::isfinite(stored)) return notANumber(what);
        return "The file is damaged: " + what + " is too large: " + ui::CStr(stored) +
               " in the file, more than a number can hold once shown in its unit" +
               kColumns[static_cast<std::size_t>(j)].unit + ".";
    };
    const double P = f.header.MassePoudre;
    f.rows.redim(f.N);
    for (int r = 1; r <= f.N; ++r)
        for (int j = 1; j <= kCoatingColumns; ++j) {
            const double stored = reader.readDouble();
            const double v = inDisplayUnits(stored, j, P);
            if (!std::isfinite(v))
                return unshowable("the value of column " + std::to_string(j) + " in row " + std::to_string(r),
                                  stored, j);
            f.rows(r, j) = v;
        }
    f.index.redim(f.N);
    for (int m = 1; m <= f.N; ++m)
        for (int j = 1; j <= kCoatingColumns; ++j) {
            const std::int16_t row = reader.readInteger();
            if (row < 1 || row > f.N)
                return std::string("The file is damaged: its sort index names a row that it does not hold.");
            f.index(m, j) = row;
        }
    for (int j = 1; j <= kCoatingColumns; ++j) {
        const double stored = reader.readDouble();
        const double v = f.N == 0 ? stored : inDisplayUnits(stored, j, P) / f.N;
        if (!std::isfinite(v)) return unshowable("the sum of column " + std::to_string(j), stored, j);
        f.means[static_cast<std::size_t>(j)] = v;
    }
    f.balance = readBilanDepot(reader);
    if (f.balance.NbDansJet != f.N)
        return "The file is damaged: its closing balance counts " + std::to_string(f.balance.NbDansJet) +
               " rows where its header counts " + std::to_string(f.N) + ".";
    for (const auto& [name, value] :
         {std::pair{"ArretTraitement", f.balance.ArretTraitement},
          std::pair{"MasseHorsJet", f.balance.MasseHorsJet},
          std::pair{"MasseDansJet", f.balance.MasseDansJet}, std::pair{"NbTraitees", f.balance.NbTraitees}})
        if (!std::isfinite(value)) return notANumber(std::string("its closing balance's ") + name);
    // The mass balance shows these: a run counts whole particles, each treated particle at most
    // once and never more than the powder has, and masses of 0 or more whose share of the powder's
    // mass is a number.
    const BilanDepot& b = f.balance;
    const double treated = b.NbTraitees;
    if (b.NbHorsJet < 0 || treated != std::floor(treated) || treated < b.NbDansJet + b.NbHorsJet ||
        treated > f.header.NbParticules)
        return "The file is damaged: its closing balance counts " + std::to_string(b.NbDansJet) + " rows, " +
               std::to_string(b.NbHorsJet) + " particles out of the jet and " + ui::Format(treated, "0.###") +
               " treated, of a powder of " + ui::Format(f.header.NbParticules, "0") + " particles.";
    if (!(b.MasseHorsJet >= 0 && b.MasseDansJet >= 0 &&
          std::isfinite((b.MasseHorsJet + b.MasseDansJet) * 100 / f.header.MassePoudre)))
        return std::string(
            "The file is damaged: the masses of its closing balance are not masses of its powder.");
    if (f.N == 0) return std::nullopt;

    for (int j = 1; j <= kCoatingColumns; ++j) {
        const auto c = static_cast<std::size_t>(j);
        const auto valueOf = [&](int i) { return f.rows(i + 1, j); };
        f.minima[c] = f.maxima[c] = valueOf(0);
        for (int i = 1; i < f.N; ++i) {
            f.minima[c] = std::min(f.minima[c], valueOf(i));
            f.maxima[c] = std::max(f.maxima[c], valueOf(i));
        }
        f.deviations[c] = deviationAbout(f.N, valueOf, f.means[c]);
        // A run's mean lies among its values; this one lies beyond the reach of a Double.
        if (!std::isfinite(f.deviations[c]))
            return "The file is damaged: the mean of column " + std::to_string(j) +
                   " lies too far from its values.";
    }
    return std::nullopt;
}

// The material, the powder description and the injector that made the coating. The material
// comes whole, its values beyond the header's from the materials table, or says which it lacks.
void restoreHeader(const EnteteMateriauxRecord& e) {
    Entete = e;
    MateriauCourant =
        materials::materialOfHeader(e, MateriauCourant, materials::MaterialsRecordSet::defaultPath())
            .materiau;

    powder::DescriptionPoudreRecord& d = powder::DescriptionPoudre;
    d.NbParticules = e.NbParticules;
    d.MassePoudre = e.MassePoudre;
    d.DiamMin = e.DiamMin;
    d.DiamMax = e.DiamMax;
    d.DiamMoyen = e.DiamMoyen;
    d.EcartDiam = e.EcartDiam;
    d.VitMax = e.VitMax;
    d.VitMin = e.VitMin;
    d.VitMoyenne = e.VitMoyenne;
    d.EcartTypeVitesse = e.EcartTypeVitesse;
    d.DiamInjecteur = e.DiamInjecteur;
    d.DebitGaz = e.DebitGaz;
    d.Gaussienne = e.Gaussienne == 1.0;

    particles::PlacementInjecteur.AlphaGenerateur = e.AngleAlpha;
    particles::GeometrieInjection.XInjecteur = e.XSortieInjecteur;
    particles::GeometrieInjection.YInjecteur = e.YSortieInjecteur;
    particles::GeometrieInjection.BetaTire = e.DemiCone;
}

void restoreBalance(const BilanDepot& b, ReleveDepotRecord& releve) {
    particles::ControleTir.ArretTraitement = b.ArretTraitement;
    particles::ControleTir.NbTraitees = b.NbTraitees;
    releve.NbDansJet = b.NbDansJet;
    releve.NbHorsJet = b.NbHorsJet;
    releve.MasseHorsJet = b.MasseHorsJet;
    releve.MasseDansJet = b.MasseDansJet;
}

} // namespace

void ChargeIORDI(RelireDepotRecord& etat) {
    constexpr std::array<std::int16_t, kCoatingColumns + 1> kOrder = {
        0, 7, 17, 1, 2, 3, 4, 5, 8, 9, 10, 18, 11, 12, 19, 16, 13, 14, 15, 20, 21, 22, 23, 24, 25, 6};
    etat.IORDI = kOrder;
}

CoatingRead LireFichierDepot(RelireDepotRecord& etat, ReleveDepotRecord& releve) {
    StoredCoating f;
    const std::optional<std::string> refusal = readCoatingFile(etat.FichierDepotLu, f);
    if (refusal) return {ReadOutcome::Refused, NomSeulFichier(etat.FichierDepotLu) + ": " + *refusal};

    restoreHeader(f.header);
    restoreBalance(f.balance, releve);
    const int N = f.N;
    if (N == 0) {
        etat.DepotLu = false;
        return {ReadOutcome::NoRows, {}};
    }
    etat.DepotLu = true;

    // A small coating falls back to one group when the groups asked for would hold one particle.
    if (N < 100) {
        const double groupSize =
            ui::roundHalfEven(static_cast<double>(N) / static_cast<double>(etat.NbGroupesDemande));
        if (etat.NbGroupesDemande < 1 || groupSize <= 1) {
            etat.NbGroupesDemande = 1;
            etat.TailleGroupe = static_cast<std::int16_t>(N);
        } else {
            etat.TailleGroupe = static_cast<std::int16_t>(groupSize);
        }
    }

    releve.DonneesDepot = std::move(f.rows);
    releve.IndexTrie = std::move(f.index);
    for (int j = 1; j <= kCoatingColumns; ++j) {
        const auto c = static_cast<std::size_t>(j);
        etat.TitreColonne[c] = f.titles[c];
        etat.FormatColonne[c] = kColumns[c].format;
        etat.UniteColonne[c] = kColumns[c].unit;
        releve.IndexTrie(0, j) = 0;
        releve.SommeColonne[c] = f.means[c];
        etat.MiniColonne[c] = f.minima[c];
        etat.MaxiColonne[c] = f.maxima[c];
        etat.EcartTypeColonne[c] = f.deviations[c];
    }
    return {ReadOutcome::Read, {}};
}

} // namespace coating
