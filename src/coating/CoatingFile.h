#pragma once
// The coating file `*.C05` of a powder run: the powder's header record, the titles of the 25
// recorded columns, one row per particle that reached the substrate, the per-column sort index,
// the column sums and the closing balance, laid out as CoatingLayout.h describes. The file is
// built under a temporary name in the coating's folder and renamed to its own name when the run
// closes it, so that a run that dies leaves no part of a file under the user's name. The run
// fills the coating record ReleveDepot as it goes.

#include "coating/CoatingLayout.h"
#include "coating/ReleveDepot.h"
#include "records/Injector.h"
#include "records/ParticleState.h"
#include "records/RunControl.h"
#include "shell/EnteteMateriaux.h"
#include "ui/BinaryFile.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {
class AtomicFileWriter;
}

namespace coating {

// Titles of columns 1 to 25 as the file holds them; element 0 unused.
extern const std::array<std::string_view, kCoatingColumns + 1> TitresColonnes;

// A particle reaches the substrate when its last axial position is at least this share of the
// spray distance.
inline constexpr double kRecordedShareOfDistance = 0.9;
inline bool reachesSubstrate(double axialPosition, double DistanceTir) {
    return axialPosition >= kRecordedShareOfDistance * DistanceTir;
}
// The Sommerfeld number K at impact splits the particle's mass: K < 3 rebounds, 3 <= K < 57 is
// deposited ideally, K >= 57 splashes.
inline constexpr double kSommerfeldDepot = 3.0;
inline constexpr double kSplashingSommerfeld = 57.0;

// What a coating row is made of: the particle as the run drew it and as its flight left it.
struct FlownParticle {
    double DiametreParticule = 0.0;             // m; in refine mode the diameter the flight left
    double VitesseInjection = 0.0;              // m/s
    double AlphaInjection = 0.0;                // degrees
    double BetaInjection = 0.0;                 // degrees
    double MasseParticule = 0.0;                // kg, as the run computed it from the drawn diameter
    particles::StepQuantities PasTrajectoire{}; // the quantities of the flight's last step
    double VitesseX = 0.0, VitesseY = 0.0, VitesseZ = 0.0; // m/s at the end of the flight
};

// The particle at the end of its flight, with its injection and its mass.
FlownParticle flownParticle(const particles::EtatParticuleRecord& p,
                            const particles::GeometrieInjectionRecord& injection, double MasseParticule);

// The 25 values of the particle's row, element 0 unused: diameter, injection velocity and angles,
// time of the last step, mass, quantities 3 to 17 of the last step, the mass in the column of its
// impact regime (the two others 0), and the impact angle atan(u / sqrt(v² + w²)) in degrees, 90
// when the particle has no radial or horizontal velocity.
std::array<double, kCoatingColumns + 1> coatingRow(const FlownParticle& p);

enum class Booking {
    Recorded, // a row was written and added to the record
    OutOfJet, // counted in NbHorsJet and MasseHorsJet; nothing written
    Refused,  // a value was not a finite number: nothing written or counted
};

// The coating file of one powder run, open from its creation to its close.
class CoatingFile {
  public:
    CoatingFile(CoatingFile&&) noexcept;
    CoatingFile& operator=(CoatingFile&&) noexcept;
    // A file destroyed before its close leaves nothing behind: neither its temporary nor a file
    // under its name.
    ~CoatingFile();

    // Books a particle at the end of its flight. One that reached kRecordedShareOfDistance × DistanceTir
    // (m) gets its row written, stored as row NbDansJet + 1 of the record and added to the sums and
    // MasseDansJet (the sort index lists it when the file closes); any other is counted out of the jet.
    // std::out_of_range, with nothing changed, when the record's tables have no room for the row;
    // std::logic_error once closed.
    [[nodiscard]] Booking bookParticle(const FlownParticle& p, double DistanceTir);
    // Books a particle that has no row (it never entered the jet, its flight failed, or a value of
    // its row was not a number) as out of the jet: counted in NbHorsJet, its mass (kg) in
    // MasseHorsJet, so that the balance's counts and masses cover every treated particle.
    void bookOutOfJet(double MasseParticule);

    // Lists the recorded rows in the record's sort index, appends the index, the column sums and
    // the balance from the record, rewrites the
    // header (NbImpacts = NbDansJet, the powder's injector: DemiCone = BetaPoudre, AngleAlpha =
    // AlphaPoudre, XSortieInjecteur = XInjecteur, YSortieInjecteur = YInjecteur, set in `entete`
    // too) and puts the file under its name. Valid whenever the run ends, after an error too.
    // False when the file could not be written (nothing is left under its name then; an earlier
    // file of that name stays as it was) and when it was already closed.
    bool close(EnteteMateriauxRecord& entete = Entete,
               const particles::ControleTirRecord& controle = particles::ControleTir,
               const particles::GeometrieInjectionRecord& injection = particles::GeometrieInjection);

    bool isOpen() const { return file_ != nullptr; }
    // Empty, or why `ou-est_il.$05` could not name this file as the last coating, in a message.
    const std::string& lastCoatingFailure() const { return lastCoatingFailure_; }

  private:
    friend std::optional<CoatingFile>
    OuvrirFichierResultatDepot(const std::string&, const EnteteMateriauxRecord&, ReleveDepotRecord&);
    CoatingFile(std::unique_ptr<ui::AtomicFileWriter> file, ReleveDepotRecord& releve);

    std::unique_ptr<ui::AtomicFileWriter> file_;
    ReleveDepotRecord* releve_;
    ui::BinaryWriter content_; // the file's bytes so far
    std::string lastCoatingFailure_;
};

// Creates the coating file `FichierDepot` with `entete` and the 25 titles, filling `releve` as
// particles are booked (the run empties it with startRun), and notes the path as the last coating
// file (LastCoating.h). Nothing when the file cannot be created there (a missing folder, a folder
// of that name, no right to write); the last coating is then untouched.
std::optional<CoatingFile>
OuvrirFichierResultatDepot(const std::string& FichierDepot = particles::ControleTir.FichierDepot,
                           const EnteteMateriauxRecord& entete = Entete,
                           ReleveDepotRecord& releve = ReleveDepot);

} // namespace coating
