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

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Not pushed toward the substrate, and too slow to reach it within kVolRestantMax of flight at its
// present axial velocity. Slowed down by the gas alone, a particle never reaches it then: its
// axial velocity only falls. In still gas the velocity decays without ever reaching 0, so waiting
// for it to stop would fly the particle to the safety bound.
bool stalled(const EtatParticuleRecord& p, double distanceTir) {
    return !(p.AccelX > 0.0) && !(p.VitesseX * kVolRestantMax >= distanceTir - p.PosX);
}

std::string stepBoundMessage(std::int32_t pasMaximum) {
    return "The particle's flight stops at its safety bound of " + std::to_string(pasMaximum) +
           " steps, before the substrate.";
}

std::string cannotWrite(const std::string& path, const char* what) {
    return "Cannot write " + path + ": " + what;
}

// Moves the blocks `gardes` (indexes, increasing) of `octets` to follow one another from the first
// block's start, dropping the others; block i runs from debuts[i] to the next start or the end.
void keepBlocks(std::string& octets, std::vector<std::size_t>& debuts,
                const std::vector<std::size_t>& gardes) {
    std::vector<std::size_t> nouveaux;
    nouveaux.reserve(gardes.size());
    std::size_t fin = debuts.front();
    for (const std::size_t i : gardes) {
        const std::size_t debut = debuts[i];
        const std::size_t longueur = (i + 1 < debuts.size() ? debuts[i + 1] : octets.size()) - debut;
        // Kept blocks only move back, onto dropped ones.
        std::memmove(octets.data() + fin, octets.data() + debut, longueur);
        nouveaux.push_back(fin);
        fin += longueur;
    }
    octets.resize(fin);
    debuts = std::move(nouveaux);
}

template <class T>
void keepItems(std::vector<T>& v, std::size_t premier, const std::vector<std::size_t>& gardes) {
    std::size_t k = premier;
    for (const std::size_t i : gardes)
        v[k++] = v[premier + i];
    v.resize(k);
}

// The steps a flight keeps (kPasGardes) and what it keeps of each: the history's records, the
// trace's line, the single particle's drawn position. The drawn positions stay outside the particle
// while it flies, so that keeping the particle as its last step left it copies no growing array;
// they are back in it at the end.
class KeptSteps {
  public:
    KeptSteps(EtatParticuleRecord& p, std::string& historique, std::string& trace, bool history, bool traced,
              bool drawn)
        : p_(p), historique_(historique), trace_(trace), history_(history), traced_(traced), drawn_(drawn),
          y_(std::move(p.TrajY)), z_(std::move(p.TrajZ)) {}
    ~KeptSteps() {
        p_.TrajY = std::move(y_);
        p_.TrajZ = std::move(z_);
    }
    KeptSteps(const KeptSteps&) = delete;
    KeptSteps& operator=(const KeptSteps&) = delete;

    // Step n (from 1) just made.
    void add(std::int32_t n, const EtatParticuleRecord& p) {
        if (!history_ && !traced_ && !drawn_) return; // a fast powder flight keeps nothing
        // The last step was kept only as the latest one.
        if (!pas_.empty() && !onStride(pas_.back())) dropLast();
        pas_.push_back(n);
        if (history_) {
            debutsRecords_.push_back(historique_.size());
            for (int j = 1; j <= kStepQuantities; ++j)
                appendRecord(historique_, p.PasTrajectoire[j]);
        }
        if (traced_) {
            debutsLignes_.push_back(trace_.size());
            // Formatting a line costs more than the step: a step kept only as the latest one gets its
            // line once it stays the last.
            attente_ = !onStride(n);
            if (attente_)
                valeursAttente_ = traceValues(p);
            else
                appendLine(traceValues(p));
        }
        if (drawn_) {
            // Indexes 0 to the kept steps, element 0 not written.
            y_.resize(pas_.size() + 1);
            z_.resize(pas_.size() + 1);
            y_.back() = p.PosY;
            z_.back() = p.PosZ;
        }
        if (pas_.size() > static_cast<std::size_t>(kPasGardes)) thin();
    }

    // The flight is over: the last step's line, if it waits for one.
    void finish() {
        if (attente_) appendLine(valeursAttente_);
        attente_ = false;
    }

  private:
    bool onStride(std::int32_t n) const { return (n - 1) % entre_ == 0; }

    void appendLine(const std::array<double, 24>& valeurs) {
        trace_ += traceLine(valeurs);
        trace_ += kFinLigne;
    }

    void dropLast() {
        pas_.pop_back();
        if (history_) {
            historique_.resize(debutsRecords_.back());
            debutsRecords_.pop_back();
        }
        if (traced_) {
            trace_.resize(debutsLignes_.back());
            debutsLignes_.pop_back();
            attente_ = false;
        }
        if (drawn_) {
            y_.pop_back();
            z_.pop_back();
        }
    }

    // Keeps the steps on the doubled stride, and the latest one.
    void thin() {
        entre_ *= 2;
        std::vector<std::size_t> gardes;
        gardes.reserve(pas_.size() / 2 + 1);
        for (std::size_t i = 0; i < pas_.size(); ++i)
            if (i + 1 == pas_.size() || onStride(pas_[i])) gardes.push_back(i);
        keepItems(pas_, 0, gardes);
        if (history_) keepBlocks(historique_, debutsRecords_, gardes);
        if (traced_) keepBlocks(trace_, debutsLignes_, gardes);
        if (drawn_) {
            keepItems(y_, 1, gardes);
            keepItems(z_, 1, gardes);
        }
    }

    EtatParticuleRecord& p_;
    std::string& historique_;
    std::string& trace_;
    const bool history_, traced_, drawn_;
    std::vector<double> y_, z_;
    std::vector<std::int32_t> pas_;           // the kept steps' numbers
    std::vector<std::size_t> debutsRecords_;  // where each kept step's records start in the history
    std::vector<std::size_t> debutsLignes_;   // where each kept step's line starts in the trace
    std::int32_t entre_ = 1;                  // the stride of the kept steps
    bool attente_ = false;                    // the latest kept step's line is not written yet
    std::array<double, 24> valeursAttente_{}; // its values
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
    p.StepBoundReached = false;
    p.NozzleWallReached = false;
    p.LimiteEssaisRecherche = kEssaisDepart;
    const bool normal = in.Controle.TirNormal;
    InitTrajectoire(p, in.Injection, in.context.Materiau.Tinitiale, in.Options, in.context.Resultats, normal);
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

    const jet::TablesGazRecord& tables = in.context.TablesGaz;
    const StepInputs pas{.context = in.context,
                         .Options = in.Options,
                         .Controle = in.Controle,
                         .LocalisePartDansGrille =
                             [&in, normal](EtatParticuleRecord& q) {
                                 LocalisePartDansGrille(q, in.context.Resultats, normal);
                             },
                         .TemperaturesMontantes = tables.NbPointsTable >= 2 &&
                                                  jet::mixableRisingRow(tables.TabT, tables.NbPointsTable)};
    KeptSteps gardes(p, historique, trace, normal, !poudre, normal && !poudre);
    // A long flight lets the windows answer, and stops when the user asks.
    const bool veille = in.windowActs;
    const double debutVol = veille ? ui::elapsedSeconds() : 0.0;
    double prochaineReponse = debutVol + kSecondesAvantReponse;
    bool longVol = false;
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
        // A particle never goes through a wall: one that meets the nozzle's from outside stops
        // where it was, before the step that would have crossed it.
        if (in.context.Paroi.crossedFromOutside(avant, p)) {
            p = avant;
            p.ArretParticule = true;
            p.NozzleWallReached = true;
            result.end = FlightEnd::NozzleWall;
            if (raffine) refinedHeating().FinChaleur(p, p.EtatGazParticule.Tgas);
            break;
        }
        ++p.NbPas;
        p.TempsVol += p.PasTemps;
        gardes.add(p.NbPas, p);
        // A flight that the step ended has had its refined record closed by the step.
        if (p.ArretParticule) continue;
        bool arret = false;
        if (veille && p.NbPas % kPasEntreHorloges == 0) {
            if (const double t = ui::elapsedSeconds(); t >= prochaineReponse) {
                prochaineReponse = t + kSecondesEntreReponses;
                longVol = true;
                runHost().flightGoesOn();
                arret = in.Controle.ArretTraitement == 1.0;
            }
        }
        if (arret)
            result.end = FlightEnd::Stopped;
        else if (p.PosX >= in.context.DistanceTir)
            result.end = FlightEnd::Ended;
        else if (p.NbPas >= kPasAvantArret && stalled(p, in.context.DistanceTir))
            result.end = FlightEnd::Stalled;
        else if (p.NbPas >= in.PasMaximum)
            result.end = FlightEnd::StepCap;
        else
            continue;
        p.ArretParticule = true;
        p.StepBoundReached = result.end == FlightEnd::StepCap;
        if (raffine) refinedHeating().FinChaleur(p, p.EtatGazParticule.Tgas);
    }

    if (longVol) runHost().flightEnds();

    gardes.finish();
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
        if (result.end == FlightEnd::StepCap)
            ui::MsgBox(stepBoundMessage(in.PasMaximum), ui::vbOKOnly | ui::vbExclamation);
        if (!result.fileError.empty()) ui::MsgBox(result.fileError, ui::vbOKOnly | ui::vbCritical);
    } else if (result.end != FlightEnd::Failed && result.end != FlightEnd::NozzleWall &&
               result.end != FlightEnd::Stopped) {
        result.booking = bookingOf(p, in.context.DistanceTir);
    }
    return result;
}

} // namespace particles
