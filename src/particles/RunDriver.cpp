#include "particles/RunDriver.h"

#include "coating/CoatingFile.h"
#include "materials/CurrentMaterial.h"
#include "materials/MaterialRules.h"
#include "materials/MaterialsRecordSet.h"
#include "particles/Flight.h"
#include "particles/History.h"
#include "particles/InjectionVelocity.h"
#include "particles/ParticleStep.h"
#include "particles/RunDriverCrew.h"
#include "particles/RunHost.h"
#include "powder/Dispersion.h"
#include "powder/PowderFiles.h"
#include "shell/Files.h"
#include "ui/Pi.h"
#include "ui/Random.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace particles {

// The range of material values every flight can compute with is drawn from the smallest particle.
static_assert(materials::kSmallestParticleRadius == kVaporisedRadius);

namespace {

constexpr const char* kReadingError = "Reading Error";
constexpr const char* kCrLf = "\r\n";

// Why a powder was refused, which tells how and when the run says it.
enum class PowderRefusal {
    None,
    Material, // a sound file whose material is not known whole: a warning, before the coating is named
    Value,    // a sound file with a value a run cannot take: "Reading Error", before the coating is named
    Reading,  // the file cannot be read, or the angle tables are short of it: "Reading Error", once it
              // is named
};

// The powder of a run as read and checked before anything is written.
struct PowderRead {
    EnteteMateriauxRecord header;
    MateriauCourantRecord material;        // the current material with the powder's in it, whole
    powder::DescriptionPoudreRecord pairs; // Diametres (µm) and Vitesses (m/s), 0..N-1
    int n = 0;
};

// What the user can do for a powder whose material rows of the table share the 30 characters of
// its name. The current material sharing them is one of those rows, picked already: when its values
// are not the powder's, picking it again would change nothing.
std::string sharedNameAdvice(const MateriauCourantRecord& current, const EnteteMateriauxRecord& e) {
    constexpr const char* kPick = "Pick it in the material window, then run the powder again.";
    if (fixedMaterialName(current.NomMateriau) != fixedMaterialName(e.NomMateriau)) return kPick;
    const auto apart = materials::valueApartFromHeader(current, e);
    if (!apart) return kPick;
    MateriauCourantRecord carried;
    takeHeaderValues(e, carried);
    return "The current material, " + materials::shownMaterialName(current) +
           ", shares those 30 characters, but its values are not the powder's: its " +
           materials::valueName(*apart) + " is " + materials::valueWithUnit(*apart, current.**apart) +
           ", the powder's " + materials::valueWithUnit(*apart, carried.**apart) +
           ". Give the current material the powder's values in the material window, or generate the powder "
           "again with it, then run the powder again.";
}

// The powder file through the one reader of powder files, which refuses a count outside its range,
// a length that does not match the count and any number that is not finite. That reader also hands
// the header to the powder tool's records; a run is not the tool, so they are put back as they were.
// What the powder itself lacks is found before what the angle tables lack.
std::optional<PowderRead> readPowder(const RunInputs& in, std::string& reason, PowderRefusal& refused) {
    const MateriauCourantRecord savedMaterial = MateriauCourant;
    const EnteteMateriauxRecord savedPowderHeader = EntetePoudre;
    const PlacementInjecteurRecord placement = PlacementInjecteur;
    const double savedBetaTire = GeometrieInjection.BetaTire;
    PowderRead read;
    const auto refusal = powder::LirePoudre(in.Options.FichierPoudre, read.pairs);
    if (!refusal) read.header = EntetePoudre;
    MateriauCourant = savedMaterial;
    EntetePoudre = savedPowderHeader;
    PlacementInjecteur = placement;
    GeometrieInjection.BetaTire = savedBetaTire;
    if (refusal) {
        refused = PowderRefusal::Reading;
        reason = *refusal;
        return std::nullopt;
    }
    read.n = ui::CInt(read.header.NbParticules);
    // A powder keeps a value its material did not know (0), as the material window left it; every
    // flight divides by it. The file is sound: what the particle lacks is said, as for the single
    // particle, and how to give it.
    const EnteteMateriauxRecord& e = read.header;
    MateriauCourantRecord carried;
    takeHeaderValues(e, carried);
    if (const auto lacks = materials::missingFlightValue(carried)) {
        refused = PowderRefusal::Material;
        reason = "The powder's material, " + materials::headerMaterialName(e) + ", cannot fly: " + *lacks +
                 " in the powder file. Give it in the material window and generate the powder again, then "
                 "run it.";
        return std::nullopt;
    }
    // The coating shows its masses in percent of this one, and refuses a coating without it. A
    // dispersion file that does not know the mass is read all the same; the run says what it lacks.
    if (!coating::usablePowderMass(e.MassePoudre)) {
        refused = PowderRefusal::Value;
        reason = "The powder's mass (MassePoudre) is " + ui::exactNumber(e.MassePoudre) +
                 " kg: a powder run needs " + ui::CStr(coating::kSmallestPowderMass) +
                 " kg or more, as its coating shows the masses of its particles in percent of it. Put the "
                 "powder's mass in kg as the sixth number of line 2 of the dispersion "
                 "file and open that file again, or generate the powder again, then run it.";
        return std::nullopt;
    }
    // The header carries seven values of the material; a particle flown with the others of another
    // material would melt, boil and evaporate as neither.
    const materials::HeaderMaterial complete = materials::materialOfHeader(
        e, in.Materiau,
        in.BaseMateriaux.empty() ? materials::MaterialsRecordSet::defaultPath() : in.BaseMateriaux);
    if (!complete.known) {
        refused = PowderRefusal::Material;
        if (complete.nameShared)
            reason = "The powder's material cannot be told apart from other materials: " +
                     materials::headerMaterialName(e) + " " + complete.missing + ", so " +
                     materials::kValuesNotInHeader + " are not known. " + sharedNameAdvice(in.Materiau, e);
        else
            reason = "The powder's material, " + materials::headerMaterialName(e) + ", " + complete.missing +
                     ", and is not the current material: " + materials::kValuesNotInHeader +
                     " are not known. Pick it or type it in the material window, or add it to the table, "
                     "then run the powder again.";
        return std::nullopt;
    }
    // The dispersion file's angles serve every run until the program ends: a powder of more particles
    // than it gave angles for would fly its last ones with made-up angles.
    const std::size_t angles = powder::dispersionAngleCount(in.Poudre);
    if (in.Options.TableAnglesParticule && angles < static_cast<std::size_t>(std::max(read.n, 0))) {
        refused = PowderRefusal::Reading;
        reason = "The dispersion file read in the powder generator gave the injection angles of " +
                 std::to_string(angles) + (angles == 1 ? " particle" : " particles") +
                 ", and every powder run takes its particles' angles from it until the program ends: this "
                 "powder has " +
                 std::to_string(read.n) + " particles." + kCrLf + "Read a dispersion file of at least " +
                 std::to_string(read.n) +
                 " particles (POWDERS > Generator (1), then Generator > Open dispersion file), or run a "
                 "powder of at most " +
                 std::to_string(angles) +
                 (angles == 1 ? " particle" : " particles") +
                 ", as the dispersion file's own. Angles drawn in the injector's cone come back once the "
                 "program is started again.";
        return std::nullopt;
    }
    read.material = complete.materiau;
    return read;
}

// The coating file's name from the dialog, asking before an existing file is replaced; nothing on
// Cancel. The file itself is replaced only when the run closes its new one.
std::optional<std::string> chooseCoatingFile() {
    ui::FileDialogRequest request;
    request.save = true;
    request.title = "Save coating as...";
    request.startFolder = SousDossier("Coatings");
    request.filter = FiltreFichiers("Coating Files", "C");
    for (;;) {
        auto name = ui::services().fileDialog(request);
        if (!name) return std::nullopt;
        if (!FichierExiste(*name)) return name;
        switch (ui::MsgBox("Existing File !!!  Overwrite ?", ui::vbYesNoCancel | ui::vbExclamation,
                           "Coating Record")) {
        case ui::vbYes:
            return name;
        case ui::vbNo:
            continue;
        default:
            return std::nullopt;
        }
    }
}

FlightInputs flightInputs(const RunInputs& in) {
    return {.context = in.context,
            .Options = in.Options,
            .Controle = in.Controle,
            .Injection = in.Injection,
            .HistoryFile = in.HistoryFile,
            .TraceFile = in.TraceFile};
}

// A single particle that never entered the jet has no trajectory: nothing of an earlier particle
// (its drawn positions or drawing) may pass for its own. Its history and trace files stay: every
// reader of the history asks for a valid trajectory first, and the user may still want them.
void forgetEarlierTrajectory(const RunInputs& in) {
    in.Controle.TrajectoireValide = 0;
    in.Particule.TrajY.clear();
    in.Particule.TrajZ.clear();
    in.Particule.PasAffiche = 0;
    in.Trace.RedessinAttendu = true;
    runHost().Tracemollier();
}

// Where to place an injector at `injectorX` (m) so that its particles miss the nozzle's wall: past its
// end, or, when it is there already and its particles head back to the wall, farther or aimed away.
std::string clearOfTheNozzle(double injectorX, const NozzleWall& wall) {
    const std::string end = "the end of the nozzle (x = " + ui::Format(wall.xEnd * 1000.0, "0.0") + " mm)";
    return injectorX > wall.xEnd ? "farther past " + end + ", or aim it away from the nozzle" : "past " + end;
}

void singleParticle(const RunInputs& in) {
    if (in.Materiau.LiquidValuesUnknown) {
        const std::string& why = in.Materiau.LiquidValuesMissing;
        ui::MsgBox("The current material, " + in.Materiau.NomMateriauTexte +
                       (why.empty()
                            ? ", came from a powder or coating file, and the materials table does not give " +
                                  std::string(materials::kValuesNotInHeader)
                            : ", came from a powder or coating file; it " + why + ", so " +
                                  materials::kValuesNotInHeader + " are not known") +
                       ". Pick it or type it in the material window, then fly the particle.",
                   ui::vbOKOnly | ui::vbExclamation);
        return;
    }
    // The material window shows a value the table lacks for the user to give; closed without it,
    // it leaves the material short of it.
    if (const auto refusal = materials::flightRefusal(in.Materiau)) {
        ui::MsgBox("The current material, " + in.Materiau.NomMateriauTexte + ", cannot fly: " + *refusal +
                       ". Give it in the material window, then fly the particle.",
                   ui::vbOKOnly | ui::vbExclamation);
        return;
    }
    auto& g = in.Injection;
    g.XInjecteur = g.XInjecteurParticule;
    g.YInjecteur = g.YInjecteurParticule;
    g.AlphaInjection = g.AlphaParticule;
    g.BetaInjection = g.BetaParticule;
    in.Particule.DiametreParticule = in.Materiau.DiametreSaisi;
    MesVitessesInitiales(in.Particule, g);
    in.Controle.TirNormal = true;
    runHost().Suivi_a_zero();
    // The stop of a long flight is the powder runs' own, which the last powder run's may have left
    // set; what that run's coating says of its stop stays as it was.
    const double savedStop = std::exchange(in.Controle.ArretTraitement, 0.0);
    const FlightEnd end = TireParticule(in.Particule, flightInputs(in)).end;
    in.Controle.ArretTraitement = savedStop;
    if (end == FlightEnd::Unlocated) {
        forgetEarlierTrajectory(in);
        ui::MsgBox(in.Particule.RayonParticule == 0.0
                       ? "The particle's diameter is 0: it cannot fly, and no trajectory is shown."
                       : "The particle never enters the jet: on its way from the injector it does not reach "
                         "the computed field, and no trajectory is shown." +
                             std::string(kCrLf) +
                             "Place the injector so that the particle goes into the jet.",
                   ui::vbOKOnly | ui::vbExclamation);
        return;
    }
    // Met on its way into the computed field, the particle made no step: it has no trajectory, and
    // never entered the jet. One that made steps met the wall in flight.
    const bool noStep = end == FlightEnd::NozzleWall && in.Particule.NbPas == 0;
    if (noStep) forgetEarlierTrajectory(in);
    if (end == FlightEnd::NozzleWall)
        ui::MsgBox("The particle meets the outside of the nozzle's wall " +
                       std::string(noStep ? "" : "in flight ") +
                       "at x = " + ui::Format(in.Particule.PosX * 1000.0, "0.0") + " mm" +
                       (noStep ? " before it enters the jet" : "") + ", and stops there." + kCrLf +
                       "Place the injector " + clearOfTheNozzle(g.XInjecteur, in.context.nozzleWall) + ".",
                   ui::vbOKOnly | ui::vbExclamation);
    if (noStep) return;
    in.Controle.TrajectoireValide = 1;
    runHost().EntreModeSuivi();
}

// Particle i (from 1) into `p` and `g`: its diameter, velocity, cone angles and initial velocity;
// its mass, kg.
double prepareParticle(const RunInputs& in, const PowderRead& read, int i, EtatParticuleRecord& p,
                       GeometrieInjectionRecord& g) {
    const auto k = static_cast<std::size_t>(i - 1);
    const double d = read.pairs.Diametres[k] * 1e-6;
    p.DiametreParticule = d;
    g.VitesseInjection = read.pairs.Vitesses[k];
    if (in.Options.TableAnglesParticule) {
        g.BetaTire = in.Poudre.AngleDispersionParticule[k];
        g.AzimutTire = in.Poudre.AzimutParticule[k];
    } else {
        const float r1 = ui::programRandom.draw();
        const float r2 = ui::programRandom.draw();
        g.BetaTire = -g.BetaPoudre + static_cast<double>(r1 + r1) * g.BetaPoudre;
        g.AzimutTire = 360.0 * static_cast<double>(r2);
    }
    directionInCone(g);
    MesVitessesInitiales(p, g);
    return ui::kPiTo6Places * in.Materiau.Rho * std::pow(d, 3) / 6.0;
}

std::string centimetres(double metres) {
    return ui::Format(metres * 100.0, "0.0##") + " cm";
}

// Why a powder particle that flew to its end stopped short of the substrate.
void countShortOfSubstrate(RunOutcome& outcome, FlightEnd end, const EtatParticuleRecord& p) {
    if (p.RayonParticule <= kVaporisedRadius)
        ++outcome.vaporised;
    else if (end == FlightEnd::Stalled)
        ++outcome.stalled;
    else if (end == FlightEnd::StepCap)
        ++outcome.cappedShort;
    else
        ++outcome.leftField;
}

// One more particle whose flight stopped for `why`.
void countFailure(RunOutcome& outcome, const std::string& why) {
    if (why.empty()) return;
    const auto same = std::ranges::find(outcome.failures, why, &std::pair<std::string, int>::first);
    if (same == outcome.failures.end())
        outcome.failures.emplace_back(why, 1);
    else
        ++same->second;
}

// A powder run's account of its treated particles, out of `of` (the powder's particles, or "the 240
// treated particles" of a stopped run): the `recorded` ones, then those without a row by why they
// have none, so that the counts add up to the particles treated. `inView`: the coating view will
// show the coating, and with it these counts. `onTheWall` follows the count of those that met the
// nozzle's wall.
std::string accountOfParticles(const RunOutcome& outcome, int recorded, const std::string& of,
                               double sprayDistance, bool inView, const std::string& onTheWall = {}) {
    std::string text;
    const auto add = [&text, &of](int count, const std::string& what) {
        if (count == 0) return;
        if (!text.empty()) text += kCrLf;
        text += ui::Str(count) + " of " + of + " " + what;
    };
    add(recorded, "reached the substrate (" + ui::Format(coating::kRecordedShareOfDistance * 100.0, "0") +
                      " % of the spray distance, " +
                      centimetres(coating::kRecordedShareOfDistance * sprayDistance) +
                      ") and are recorded in the coating.");
    add(outcome.unlocated - outcome.onNozzleWall,
        "never entered the jet: on their way from the injector they did not reach the computed field.");
    add(outcome.onNozzleWall, "never entered the jet: on their way from the injector they met the outside "
                              "of the nozzle's wall.");
    add(outcome.onNozzleWallInFlight, "met the outside of the nozzle's wall in flight and stopped there.");
    if (outcome.onNozzleWall + outcome.onNozzleWallInFlight > 0 && !onTheWall.empty())
        text += kCrLf + onTheWall;
    add(outcome.leftField, "left the computed field before the substrate.");
    add(outcome.vaporised, "vaporised before the substrate.");
    add(outcome.stalled, "stopped moving toward the substrate, too slow to reach it.");
    add(outcome.cappedShort, "stopped at the safety bound of their steps, before the substrate.");
    // Each reason once, as a single flight says it, however many particles it stopped.
    int told = 0;
    for (const auto& [why, count] : outcome.failures) {
        add(count, "stopped on a failed step: " + why + ".");
        told += count;
    }
    add(outcome.failed - told, "stopped on a failed step.");
    text += std::string(kCrLf) + "Those not recorded are counted as treated and out of the jet" +
            (inView ? " (\"General\" in the coating view)" : "") +
            ", and the coating file holds no row of them.";
    return text;
}

// A powder flies from the injector its file gives: where that is, and where to place it.
std::string powderInjectorNote(const GeometrieInjectionRecord& g, const NozzleWall& wall) {
    return "The powder's injector, as its file gives it, is at x = " +
           ui::Format(g.XInjecteurPoudre * 1000.0, "0.0") +
           " mm, y = " + ui::Format(g.YInjecteurPoudre * 1000.0, "0.0") + " mm: place it " +
           clearOfTheNozzle(g.XInjecteurPoudre, wall) +
           ". The powder file keeps a place set in the injection panel or with INJECTOR > Alpha.";
}

std::string stoppedWhenTreated(const RunInputs& in, int n) {
    return "the run was stopped when it had treated " + ui::Format(in.Controle.NbTraitees, "0") + " of the " +
           std::to_string(n) + " particles";
}

// Why a powder run recorded no particle.
std::string whyNothingRecorded(const RunInputs& in, int n, const RunOutcome& outcome) {
    if (in.Controle.ArretTraitement == 1.0) return stoppedWhenTreated(in, n);
    const jet::ChampResultats& r = in.context.results;
    const double jetEnd = r.NbStations() >= 1 ? r.CubeResultats(jet::kFunctionX, r.NbStations(), 1) : 0.0;
    if (jetEnd < coating::kRecordedShareOfDistance * in.context.DistanceTir)
        return "the jet computed last ends at " + centimetres(jetEnd) + ", short of the substrate at " +
               centimetres(in.context.DistanceTir) + " (the spray distance): no particle can reach it";
    return "none of the " + std::to_string(n) + " particles reached " +
           ui::Format(coating::kRecordedShareOfDistance * 100.0, "0") + " % of the spray distance, " +
           centimetres(coating::kRecordedShareOfDistance * in.context.DistanceTir) + " (" +
           std::to_string(in.Tally.NbHorsJet - outcome.unlocated - outcome.failed) + " ended short of it)";
}

// The flown particle, as the crew's flight left it, becomes the run's current particle, as if it had
// flown in place: the single particle's drawn positions and the step shown stay.
void takeFlown(const RunInputs& in, CrewParticle& f) {
    EtatParticuleRecord& p = in.Particule;
    std::vector<double> y = std::move(p.TrajY), z = std::move(p.TrajZ);
    const std::int32_t shown = p.PasAffiche;
    p = std::move(f.Particule);
    p.TrajY = std::move(y);
    p.TrajZ = std::move(z);
    p.PasAffiche = shown;
    auto& g = in.Injection;
    g.VitesseInjection = f.Injection.VitesseInjection;
    g.BetaTire = f.Injection.BetaTire;
    g.AzimutTire = f.Injection.AzimutTire;
    g.AlphaInjection = f.Injection.AlphaInjection;
    g.BetaInjection = f.Injection.BetaInjection;
    auto& o = in.Options;
    o.OptionNusselt = f.Options.OptionNusselt;
    o.OptionCd = f.Options.OptionCd;
    o.OptionBassets = f.Options.OptionBassets;
    o.OptionNoncontinuity = f.Options.OptionNoncontinuity;
    o.OptionThermophoresis = f.Options.OptionThermophoresis;
}

// The particles of a fast run that a crew flies ahead of the one the run books next.
class CrewRun {
  public:
    CrewRun(const RunInputs& in, const PowderRead& read, int threads)
        : in_(in), read_(read), threads_(threads) {}
    ~CrewRun() { dismiss(); }
    CrewRun(const CrewRun&) = delete;
    CrewRun& operator=(const CrewRun&) = delete;

    // Particle i, flown, with its mass, kg. Its draws and those of the particles handed over before
    // it were made in the powder's order.
    std::unique_ptr<CrewParticle> flown(int i) {
        if (!crew_) start(i);
        // Eight per thread: a thread done with its particle finds the next one ready, and one slow
        // particle (a small one in a long flight) does not hold the others back until it is booked.
        const int ahead = 8 * threads_;
        while (handedOut_ < read_.n && handedOut_ < i - 1 + ahead) {
            randomBefore_.push_back(ui::programRandom);
            auto f = std::make_unique<CrewParticle>();
            f->Particule = startState_;
            f->Injection = in_.Injection;
            f->Options = in_.Options;
            f->boxes = modelSwitches();
            ++handedOut_;
            f->MasseParticule = prepareParticle(in_, read_, handedOut_, f->Particule, f->Injection);
            crew_->fly(std::move(f));
        }
        randomBefore_.pop_front();
        return crew_->takeBack();
    }

    // The particles flown ahead are dropped and the generator goes back to where a run that flew
    // the particles one after the other stands.
    void dismiss() {
        if (!randomBefore_.empty()) ui::programRandom = randomBefore_.front();
        randomBefore_.clear();
        crew_.reset();
    }

  private:
    void start(int i) {
        startState_ = in_.Particule;
        startState_.TrajY.clear();
        startState_.TrajZ.clear();
        ControleTirRecord control = in_.Controle;
        control.TirNormal = false;
        crew_ = std::make_unique<FlightCrew>(
            threads_, CrewRecords{.context = in_.context, .Controle = std::move(control)});
        handedOut_ = i - 1;
    }

    const RunInputs& in_;
    const PowderRead& read_;
    int threads_;
    std::unique_ptr<FlightCrew> crew_;
    EtatParticuleRecord startState_; // every particle of the crew starts from it
    int handedOut_ = 0;              // the last particle handed to the crew
    // The generator before the draws of each particle handed over and not booked yet.
    std::deque<ui::Random> randomBefore_;
};

// A powder run from its coating file's choice to its close. Cancel and a "Reading Error" leave
// every file as it was.
void powderRun(const RunInputs& in, std::int16_t& savedSource, RunOutcome& outcome) {
    auto& c = in.Controle;
    auto& o = in.Options;
    auto& g = in.Injection;
    RunHost& host = runHost();
    const bool batch = in.Batch.ModeBatch;

    ui::programRandom.reset();
    ui::programRandom.seed(in.Poudre.Graine);
    c.ArretSurCas = false;
    c.TrajectoireValide = 0;
    std::string reason;
    PowderRefusal refused = PowderRefusal::None;
    const auto read = readPowder(in, reason, refused);
    const auto refuse = [&] {
        outcome.readingError = reason;
        if (batch) return;
        // A material the table lacks or cannot tell apart is no damage of the file.
        if (refused == PowderRefusal::Material)
            ui::MsgBox(reason, ui::vbOKOnly | ui::vbExclamation, "Powder Material");
        else
            ui::MsgBox(std::string(kReadingError) + kCrLf + reason, ui::vbOKOnly, "Powder File");
    };
    // What the powder itself lacks no coating's name would mend: it is said before the name is asked
    // for. A file that cannot be read is said once the name is given, where a run reads it.
    if (!read && refused != PowderRefusal::Reading) return refuse();
    if (!batch) {
        const auto name = chooseCoatingFile();
        if (!name) return;
        c.FichierDepot = *name;
    }

    std::optional<coating::CoatingFile> coatingFile;
    if (read) {
        coatingFile = coating::OuvrirFichierResultatDepot(c.FichierDepot, read->header, in.Tally);
        if (!coatingFile) reason = "The coating file " + c.FichierDepot + " cannot be created.";
    }
    if (!coatingFile) return refuse();
    // Said once, as the run's other working files: the coating view still opens this run's coating.
    if (!batch && !coatingFile->lastCoatingFailure().empty())
        ui::MsgBox(coatingFile->lastCoatingFailure(), ui::vbOKOnly | ui::vbExclamation);
    const int n = read->n;
    runHost().Suivi_a_zero();
    in.RunHeader = read->header;
    in.Materiau = read->material;

    host.showHourglass();
    host.enableResults(false);
    if (!batch) c.SourceParticules = 1;
    c.ChangerModeTir = false;
    c.TirNormal = !batch;
    ui::DoEvents();
    host.showProgress(n);
    c.ArretTraitement = 0.0;
    g.XInjecteurPoudre = read->header.XSortieInjecteur;
    g.YInjecteurPoudre = read->header.YSortieInjecteur;
    g.BetaPoudre = read->header.DemiCone;
    g.AlphaPoudre = read->header.AngleAlpha;
    g.XInjecteur = g.XInjecteurPoudre;
    g.YInjecteur = g.YInjecteurPoudre;
    in.Tally.startRun(n);
    c.NbTraitees = 0.0;

    FlightInputs flightIn = flightInputs(in);
    flightIn.historyWaits = true;
    // A history that cannot be written is said once in a run, however many particles it fails.
    bool historyFailureSaid = false;
    const auto writeHistoryOfRun = [&historyFailureSaid, batch] {
        const std::string failure = writeWaitingHistory();
        if (failure.empty() || std::exchange(historyFailureSaid, true)) return;
        if (!batch) ui::MsgBox(failure, ui::vbOKOnly | ui::vbCritical);
    };
    const int threads = crewSize(in.Threads);
    CrewRun crew(in, *read, threads);
    int i = 0;
    try {
        for (i = 1; i <= n; ++i) {
            c.NbTraitees += 1.0;
            double mass = 0.0;
            FlightResult flight;
            if (threads > 1 && !c.TirNormal && !o.PasAPasPoudre && !o.ChauffageRaffine) {
                const std::unique_ptr<CrewParticle> f = crew.flown(i);
                takeFlown(in, *f);
                if (f->error) std::rethrow_exception(f->error);
                mass = f->MasseParticule;
                flight = std::move(f->result);
            } else {
                crew.dismiss();
                mass = prepareParticle(in, *read, i, in.Particule, g);
                if (c.TirNormal) {
                    host.drawInjector();
                    ui::DoEvents();
                }
                flight = TireParticule(in.Particule, flightIn);
            }
            // A particle stopped in flight is dropped, as those flown ahead are: the run stops before it.
            if (flight.end == FlightEnd::Stopped) {
                c.NbTraitees -= 1.0;
                break;
            }
            if (flight.end == FlightEnd::StepCap) ++outcome.stepCapped;
            // A treated particle without a row still counts, with its mass, out of the jet: the
            // balance's treated mass is then the mass of the treated particles.
            if (flight.end == FlightEnd::Failed) {
                ++outcome.failed;
                countFailure(outcome, flight.failure);
                coatingFile->bookOutOfJet(mass);
            } else if (flight.end == FlightEnd::NozzleWall && in.Particule.NbPas > 0) {
                ++outcome.onNozzleWallInFlight;
                coatingFile->bookOutOfJet(mass);
            } else if (flight.end == FlightEnd::Unlocated || flight.end == FlightEnd::NozzleWall) {
                // Met before its first step, the wall stopped the particle on its way in.
                ++outcome.unlocated;
                if (flight.end == FlightEnd::NozzleWall) ++outcome.onNozzleWall;
                coatingFile->bookOutOfJet(mass);
            } else if (flight.booking != Booking::None) {
                const coating::Booking booked = coatingFile->bookParticle(
                    coating::flownParticle(in.Particule, g, mass), in.context.DistanceTir);
                if (booked == coating::Booking::Refused) {
                    ++outcome.failed;
                    coatingFile->bookOutOfJet(mass);
                } else if (booked == coating::Booking::OutOfJet) {
                    countShortOfSubstrate(outcome, flight.end, in.Particule);
                }
            }
            ui::DoEvents();
            host.progressValue(i);
            if (c.ArretTraitement == 1.0) break;
            if (o.PasAPasPoudre) {
                writeHistoryOfRun();
                host.showTimePlot();
                if (c.ArretSurCas) {
                    c.ArretTraitement = 1.0;
                    break;
                }
            }
            if (c.ChangerModeTir) {
                c.TirNormal = !c.TirNormal;
                host.BouttonsVisibles();
                c.ChangerModeTir = false;
            }
            host.progressLabel(ui::Str(i));
        }
    } catch (const std::exception& e) {
        outcome.error = "The powder run stops at particle " + std::to_string(i) + ": " + ui::reasonOf(e);
    }
    crew.dismiss();
    // The last particle flown in normal mode leaves its history; one whose flight did not end keeps
    // the history of the one before it.
    writeHistoryOfRun();
    const bool noRow = outcome.error.empty() && n > 0 && in.Tally.NbDansJet == 0;
    const std::string whyEmpty = noRow ? whyNothingRecorded(in, n, outcome) : std::string();
    if (c.ArretTraitement != 1.0) outcome.nothingRecorded = whyEmpty;

    host.cacheProgress();
    if (!coatingFile->close(in.RunHeader, c, g)) {
        if (!outcome.error.empty()) outcome.error += kCrLf;
        outcome.error += "The coating file " + c.FichierDepot + " cannot be written.";
    }
    if (batch) return;

    host.defaultPointer();
    c.TrajectoireValide = 0;
    in.Trace.TirAffiche = false;
    in.Placement.InjecteurModifie = false;
    host.enableResults(true);
    // The redraw shows the injector of the source: the run's own again, and not the single
    // particle's, while the closing box is up. The particle being inspected keeps its values for
    // a stop on case.
    const GeometrieInjectionRecord inspected = g;
    c.SourceParticules = savedSource;
    host.Tracemollier();
    if (!outcome.error.empty()) {
        ui::MsgBox(outcome.error, ui::vbOKOnly | ui::vbCritical);
        return;
    }
    // A coating without a row is said so here, with why, in place of the coating view, which would
    // only find it empty and say less of it.
    const bool emptyCoating = noRow && !c.ArretSurCas;
    // A box comes when particles never entered the jet, met the nozzle's wall or failed, or none was
    // recorded; it accounts for every particle treated, those of a stopped run among those it treated.
    const bool stopped = c.ArretTraitement == 1.0;
    const bool untold = outcome.unlocated + outcome.onNozzleWallInFlight + outcome.failed > 0;
    if (emptyCoating || untold) {
        const int treated = ui::CInt(c.NbTraitees);
        std::string closing =
            accountOfParticles(outcome, in.Tally.NbDansJet,
                               stopped ? "the " + std::to_string(treated) + " treated particles"
                                       : "the " + std::to_string(n) + " particles",
                               in.context.DistanceTir, !emptyCoating && !c.ArretSurCas,
                               powderInjectorNote(g, in.context.nozzleWall));
        if (emptyCoating) {
            closing = "No particle was recorded in the coating " + NomSeulFichier(c.FichierDepot) + ": " +
                      whyEmpty + "." + (treated > 0 ? kCrLf + closing : std::string());
        } else if (stopped) {
            std::string said = stoppedWhenTreated(in, n);
            said[0] = 'T';
            closing = said + "." + kCrLf + closing;
        }
        ui::MsgBox(closing, ui::vbOKOnly | ui::vbExclamation);
    }
    if (c.ArretSurCas) {
        // The particle being inspected becomes the single particle, flown at the next activation.
        o.TirPoudre = false;
        c.TrajectoireValide = 1;
        savedSource = 1;
        in.Materiau.DiametreSaisi = in.Particule.DiametreParticule;
        g.VitesseInjection = inspected.VitesseInjection;
        g.BetaParticule = inspected.BetaInjection;
        g.AlphaParticule = inspected.AlphaInjection;
        g.XInjecteurParticule = inspected.XInjecteur;
        g.YInjecteurParticule = inspected.YInjecteur;
        c.TirNormal = true;
        return;
    }
    if (emptyCoating) return;
    ui::DoEvents();
    // A coating that something else removed meanwhile is still this run's to look at: the view says
    // that it cannot be opened, rather than the run ending without a word.
    if (FichierExiste(o.FichierPoudre)) {
        in.Placement.InjecteurModifie = false;
        in.Trace.TirAffiche = false;
        host.Analyse_Click();
        in.Trace.TirAffiche = true;
    }
}

} // namespace

RunOutcome TIRER_Click(const RunInputs& in) {
    in.Options.ChauffageRaffine = false;
    in.Options.PasAPasPoudre = false;
    return TIRE(in);
}

RunOutcome TIRE(const RunInputs& in) {
    auto& c = in.Controle;
    auto& o = in.Options;
    std::int16_t savedSource = c.SourceParticules;
    NomsCaracteristiques();
    RunOutcome outcome;
    if (!o.TirPoudre) {
        singleParticle(in);
    } else if (!FichierExiste(o.FichierPoudre)) {
        const std::string absent =
            "File: " + std::string(kCrLf) + o.FichierPoudre + kCrLf + "does not exist any more !!! ";
        outcome.readingError = absent;
        if (!in.Batch.ModeBatch) {
            ui::MsgBox(absent, ui::vbOKOnly);
            o.TirPoudre = false;
            c.SourceParticules = 1;
            savedSource = 1;
            runHost().MarqueMenu();
        }
    } else {
        powderRun(in, savedSource, outcome);
        // A batch run that opened its coating file leaves the results window to the batch.
        if (in.Batch.ModeBatch && outcome.readingError.empty()) return outcome;
    }
    runHost().enableResults(true);
    c.SourceParticules = savedSource;
    in.Placement.InjecteurModifie = false;
    runHost().MarqueMenu();
    return outcome;
}

} // namespace particles
