#include "particles/Flight.h"

#include "coating/CoatingFile.h"
#include "jet/TableLookup.h"
#include "particles/Locate.h"
#include "particles/ModelSwitches.h"
#include "particles/ParticleStep.h"
#include "particles/RefinedHeating.h"
#include "particles/RunHost.h"
#include "particles/StepRecord.h"
#include "shell/Files.h"
#include "ui/AtomicFile.h"
#include "ui/Services.h"

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

namespace particles {

namespace {

constexpr const char* kFinLigne = "\r\n";

// The history as its file holds it: records of one little-endian Double, the diameter and the
// injection velocity first, then the 21 quantities of each step. One buffer per thread for the
// program's life, so that the flights of a normal powder run reuse its memory instead of touching
// fresh pages, and flights on other threads never share it.
std::string& historyBuffer() {
    static thread_local std::string octets;
    return octets;
}

void appendRecord(std::string& octets, double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        octets.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

std::string cannotWrite(const std::string& path, const char* what) {
    return "Cannot write " + path + ": " + what;
}

// The single particle's drawn positions stay outside the particle while it flies, so that keeping
// the particle as its last step left it copies no growing array; they are back in it at the end.
class DrawnPositions {
  public:
    explicit DrawnPositions(EtatParticuleRecord& p) : p_(p), y_(std::move(p.TrajY)), z_(std::move(p.TrajZ)) {}
    ~DrawnPositions() {
        p_.TrajY = std::move(y_);
        p_.TrajZ = std::move(z_);
    }
    DrawnPositions(const DrawnPositions&) = delete;
    DrawnPositions& operator=(const DrawnPositions&) = delete;

    // After step n: indexes 0 to n, element 0 not written.
    void add(std::int32_t n, double y, double z) {
        y_.resize(static_cast<std::size_t>(n) + 1);
        z_.resize(static_cast<std::size_t>(n) + 1);
        y_[static_cast<std::size_t>(n)] = y;
        z_[static_cast<std::size_t>(n)] = z;
    }

  private:
    EtatParticuleRecord& p_;
    std::vector<double> y_, z_;
};

} // namespace

Booking bookingOf(const EtatParticuleRecord& p, double distanceTir) {
    return coating::reachesSubstrate(p.PasTrajectoire[2], distanceTir) ? Booking::Recorded
                                                                       : Booking::OutOfJet;
}

FlightResult TireParticule(EtatParticuleRecord& p, const FlightInputs& in) {
    if (in.boxes)
        readModelSwitchesForParticle(*in.boxes, in.Options);
    else
        readModelSwitchesForParticle(in.Options);
    p.NbPas = 0;
    p.LimiteEssaisRecherche = kEssaisDepart;
    const bool normal = in.Controle.TirNormal;
    InitTrajectoire(p, in.Injection, in.Materiau.Tinitiale, in.Options, in.Resultats, normal);
    FlightResult result;
    if (TestArretRecherche(p)) {
        result.end = FlightEnd::Unlocated;
        return result;
    }
    p.LimiteEssaisRecherche = kEssaisEnVol;
    if (in.windowActs) runHost().showHourglass();

    const bool poudre = in.Options.TirPoudre;
    const bool raffine = in.Options.ChauffageRaffine;
    std::string& historique = historyBuffer();
    historique.clear();
    if (normal) {
        appendRecord(historique, p.DiametreParticule);
        appendRecord(historique, in.Injection.VitesseInjection);
    }
    std::string trace;
    if (!poudre) trace = traceHeaderLine() + kFinLigne;
    if (raffine) refinedHeating().InitChaleur(p);

    const StepInputs pas{
        .Resultats = in.Resultats,
        .TablesGaz = in.TablesGaz,
        .Materiau = in.Materiau,
        .Options = in.Options,
        .Controle = in.Controle,
        .DistanceTir = in.DistanceTir,
        .XENDExterne = in.XENDExterne,
        .LocalisePartDansGrille =
            [&in, normal](EtatParticuleRecord& q) { LocalisePartDansGrille(q, in.Resultats, normal); },
        .TemperaturesMontantes = in.TablesGaz.NbPointsTable >= 2 &&
                                 jet::mixableRisingRow(in.TablesGaz.TabT, in.TablesGaz.NbPointsTable)};
    DrawnPositions trajectoire(p);
    EtatParticuleRecord avant;
    while (!p.ArretParticule) {
        avant = p;
        try {
            PasParticule(p, pas);
        } catch (const StepFailure& e) {
            // Nothing of a failed step stays: the particle is as its last step left it.
            p = avant;
            p.ArretParticule = true;
            result.end = FlightEnd::Failed;
            result.failure = e.what();
            break;
        }
        if (!poudre) trace += traceLine(p) + kFinLigne;
        ++p.NbPas;
        p.TempsVol += p.PasTemps;
        if (normal) {
            for (int j = 1; j <= kStepQuantities; ++j)
                appendRecord(historique, p.PasTrajectoire[j]);
            if (!poudre) trajectoire.add(p.NbPas, p.PosY, p.PosZ);
        }
        // A flight that the step ended has had its refined record closed by the step.
        if (p.NbPas == kPasMaximumVol && !p.ArretParticule) {
            p.ArretParticule = true;
            result.end = FlightEnd::StepCap;
            if (raffine) refinedHeating().FinChaleur(p, p.EtatGazParticule.Tgas);
        }
    }

    if (!poudre) {
        trace += std::string(" ") + kFinLigne;
        const std::string chemin =
            in.FichierTrace.empty() ? CheminAppli() + "GazParticule.txt" : in.FichierTrace;
        if (!ui::saveFileAtomically(chemin, trace))
            result.fileError = cannotWrite(chemin, "the particle's trace is not kept.");
    }
    if (normal) {
        const std::string chemin =
            in.FichierHistorique.empty() ? FichierTemp("FTTCARACT") : in.FichierHistorique;
        if (!ui::saveFileAtomically(chemin, std::string_view(historique))) {
            if (!result.fileError.empty()) result.fileError += "\n";
            result.fileError += cannotWrite(chemin, "the particle's history is not kept.");
        }
    }

    if (!poudre) {
        if (result.end == FlightEnd::Failed)
            ui::MsgBox("The particle's flight stops at step " + std::to_string(p.NbPas + 1) + ": " +
                           result.failure + ".",
                       ui::vbOKOnly | ui::vbExclamation);
        if (!result.fileError.empty()) ui::MsgBox(result.fileError, ui::vbOKOnly | ui::vbCritical);
    } else if (result.end != FlightEnd::Failed) {
        result.booking = bookingOf(p, in.DistanceTir);
    }
    return result;
}

} // namespace particles
