/*
 * Builds a coating file's bytes in memory in content_ while the run books its particles, and hands
 * them to an atomic writer only at close. OuvrirFichierResultatDepot writes the header and titles
 * and notes the last coating. bookParticle and bookOutOfJet then add rows and counts to both the
 * bytes and the shared ReleveDepot record. close sorts the rows into the index, appends the index,
 * sums and balance, rewrites the header and commits. Booking after close throws; a second close
 * returns false.
 */
#include "coating/CoatingFile.h"

#include "coating/LastCoating.h"
#include "coating/SortedIndex.h"
#include "records/ParticleState.h"
#include "ui/AtomicFile.h"
#include "ui/Pi.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace coating {

// Element 0 is empty so that a column number indexes its title directly.
const std::array<std::string_view, kCoatingColumns + 1> TitresColonnes = {
    "",
    "Initial Diameter",
    "Initial Velocity",
    "Initial AngleA",
    "Initial AngleB",
    "Time",
    "Powders Mass",
    "Radial Position",
    "Temperature",
    "Axial Velocity",
    "Radial Velocity",
    "Axial Acceleration",
    "Radial Acceleration",
    "Enthalpy",
    "Molten Ratio",
    "K SOMMERFELD",
    "Surface Flux",
    "Horizontal Position",
    "Horizontal Velocity",
    "Horizontal Acceleration",
    "Reynolds",
    "Splashing Ratio",
    "Splash Deposited Mass",
    "Ideal Deposited Mass",
    "Rebound Mass",
    "Impact Angle",
};

FlownParticle flownParticle(const particles::EtatParticuleRecord& p,
                            const particles::GeometrieInjectionRecord& injection, double MasseParticule) {
    FlownParticle f;
    f.DiametreParticule = p.DiametreParticule;
    f.VitesseInjection = injection.VitesseInjection;
    f.AlphaInjection = injection.AlphaInjection;
    f.BetaInjection = injection.BetaInjection;
    f.MasseParticule = MasseParticule;
    f.PasTrajectoire = p.PasTrajectoire;
    f.VitesseX = p.VitesseX;
    f.VitesseY = p.VitesseY;
    f.VitesseZ = p.VitesseZ;
    return f;
}

std::array<double, kCoatingColumns + 1> coatingRow(const FlownParticle& p) {
    std::array<double, kCoatingColumns + 1> row{};
    row[1] = p.DiametreParticule;
    row[2] = p.VitesseInjection;
    row[3] = p.AlphaInjection;
    row[4] = p.BetaInjection;
    // Columns 5 to 21 are the last step's quantities 1 to 17, the mass standing in for the axial
    // position.
    for (int k = 1; k <= 17; ++k)
        row[static_cast<std::size_t>(k + 4)] = p.PasTrajectoire[static_cast<std::size_t>(k)];
    row[6] = p.MasseParticule;
    // Column 15 holds the Sommerfeld number K. Column 22 takes the mass of a splashing particle,
    // 23 that of an ideal deposit and 24 that of a rebound; the two others stay 0.
    const double K = row[15];
    const std::size_t regime = K >= kSplashingSommerfeld ? 22 : K >= kSommerfeldDepot ? 23 : 24;
    row[regime] = p.MasseParticule;
    const double across = std::sqrt(p.VitesseY * p.VitesseY + p.VitesseZ * p.VitesseZ);
    // Degrees from the axial velocity against the speed across it: 1 m/s along and 1 m/s across
    // give 45, and a negative axial velocity gives a negative angle.
    row[25] = across == 0.0 ? 90.0 : std::atan(p.VitesseX / across) * 180.0 / ui::kPiTo14Places;
    return row;
}

CoatingFile::CoatingFile(std::unique_ptr<ui::AtomicFileWriter> file, ReleveDepotRecord& releve)
    : file_(std::move(file)), releve_(&releve) {}

CoatingFile::CoatingFile(CoatingFile&&) noexcept = default;
CoatingFile& CoatingFile::operator=(CoatingFile&&) noexcept = default;
CoatingFile::~CoatingFile() = default;

Booking CoatingFile::bookParticle(const FlownParticle& p, double DistanceTir) {
    if (!file_) throw std::logic_error("the coating file is closed");
    const auto row = coatingRow(p);
    const auto finite = [](double v) { return std::isfinite(v); };
    // Quantity 2 is checked on its own because row 6 holds the mass in its place. Every check
    // comes before any count, so a refused particle leaves the record untouched.
    if (!std::all_of(row.begin() + 1, row.end(), finite) || !finite(p.PasTrajectoire[2]) ||
        !finite(DistanceTir))
        return Booking::Refused;

    ReleveDepotRecord& r = *releve_;
    if (!reachesSubstrate(p.PasTrajectoire[2], DistanceTir)) {
        ++r.NbHorsJet;
        r.MasseHorsJet += p.MasseParticule;
        return Booking::OutOfJet;
    }
    const int m = r.NbDansJet + 1;
    // The room check comes before any change, so an overflow throws with the record and the bytes
    // as they were.
    if (m > r.DonneesDepot.upperRow() || m > r.IndexTrie.upperRow())
        throw std::out_of_range("the coating record has no room for another particle");
    r.NbDansJet = static_cast<std::int16_t>(m);
    for (int j = 1; j <= kCoatingColumns; ++j) {
        // Each value goes both into the file's bytes, in column order, and into row m of the
        // record.
        content_.writeDouble(row[static_cast<std::size_t>(j)]);
        r.DonneesDepot(m, j) = row[static_cast<std::size_t>(j)];
    }
    for (int j = 1; j <= kCoatingColumns; ++j)
        r.SommeColonne[static_cast<std::size_t>(j)] += r.DonneesDepot(m, j);
    r.MasseDansJet += p.MasseParticule;
    return Booking::Recorded;
}

void CoatingFile::bookOutOfJet(double MasseParticule) {
    if (!file_) throw std::logic_error("the coating file is closed");
    ++releve_->NbHorsJet;
    // A mass that is not finite still counts the particle but leaves MasseHorsJet unchanged.
    if (std::isfinite(MasseParticule)) releve_->MasseHorsJet += MasseParticule;
}

bool CoatingFile::close(EnteteMateriauxRecord& entete, const particles::ControleTirRecord& controle,
                        const particles::GeometrieInjectionRecord& injection) {
    if (!file_) return false;
    // Moving the writer out first closes the file from here on, so a second close returns false
    // even when this one fails; the writer is destroyed on return.
    const std::unique_ptr<ui::AtomicFileWriter> file = std::move(file_);
    // Listing the rows once, at the end, costs the run a sort; listing each as it came cost it a
    // shift of every list it joined, as many as the rows recorded before it.
    indexPendingRows(*releve_);
    const ReleveDepotRecord& r = *releve_;

    // Written position by position, with the 25 columns of one position together.
    for (int m = 1; m <= r.NbDansJet; ++m)
        for (int j = 1; j <= kCoatingColumns; ++j)
            content_.writeInteger(r.IndexTrie(m, j));
    for (int j = 1; j <= kCoatingColumns; ++j)
        content_.writeDouble(r.SommeColonne[static_cast<std::size_t>(j)]);
    writeBilanDepot(content_, {controle.ArretTraitement, r.NbDansJet, r.NbHorsJet, r.MasseHorsJet,
                               r.MasseDansJet, controle.NbTraitees});

    // These header values are known only now; they are set in entete too, so the caller sees them.
    entete.NbImpacts = r.NbDansJet;
    entete.DemiCone = injection.BetaPoudre;
    entete.AngleAlpha = injection.AlphaPoudre;
    entete.XSortieInjecteur = injection.XInjecteur;
    entete.YSortieInjecteur = injection.YInjecteur;
    // The header written at open is overwritten in place with its final values, and the sections
    // after it stay where they are.
    content_.seek(1);
    writeEnteteMateriaux(content_, entete);

    const std::vector<std::uint8_t>& bytes = content_.bytes();
    // commit is tried only when the write succeeded.
    return file->write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) &&
           file->commit();
}

std::optional<CoatingFile> OuvrirFichierResultatDepot(const std::string& FichierDepot,
                                                      const EnteteMateriauxRecord& entete,
                                                      ReleveDepotRecord& releve) {
    // A folder of that name would take the temporary file but refuse it at the close.
    std::error_code ignored;
    if (std::filesystem::is_directory(FichierDepot, ignored)) return std::nullopt;
    auto file = std::make_unique<ui::AtomicFileWriter>(FichierDepot);
    if (!file->good()) return std::nullopt;

    CoatingFile coating(std::move(file), releve);
    // Header first, then the 25 titles in fields of 30 bytes, as the layout begins.
    writeEnteteMateriaux(coating.content_, entete);
    for (int j = 1; j <= kCoatingColumns; ++j)
        coating.content_.writeFixedString(TitresColonnes[static_cast<std::size_t>(j)], kTitleWidth);

    // Failing to note the last coating costs the run nothing: the coating view still opens this one.
    coating.lastCoatingFailure_ = noteLastCoating(FichierDepot);
    return coating;
}

} // namespace coating
