#include "particles/RunDriver.h"

#include "coating/CoatingFile.h"
#include "particles/Flight.h"
#include "particles/InjectionVelocity.h"
#include "particles/RunHost.h"
#include "powder/PowderFiles.h"
#include "shell/Files.h"
#include "ui/Random.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>

namespace particles {

namespace {

constexpr const char* kReadingError = "Reading Error";
constexpr const char* kCrLf = "\r\n";

// The powder of a run as read and checked before anything is written.
struct PowderRead {
    EnteteMateriauxRecord entete;
    powder::DescriptionPoudreRecord particules; // Diametres (µm) and Vitesses (m/s), 0..N-1
    int n = 0;
};

// The powder file through the one reader of powder files, which refuses a count outside its range,
// a length that does not match the count and any number that is not finite. That reader also hands
// the header to the powder tool's records; a run is not the tool, so they are put back as they were.
std::optional<PowderRead> readPowder(const RunInputs& in, std::string& reason) {
    const MateriauCourantRecord materiau = MateriauCourant;
    const EnteteMateriauxRecord entetePoudre = EntetePoudre;
    const PlacementInjecteurRecord placement = PlacementInjecteur;
    const double betaTire = GeometrieInjection.BetaTire;
    PowderRead lu;
    const auto refus = powder::LirePoudre(in.Options.FichierPoudre, lu.particules);
    if (!refus) lu.entete = EntetePoudre;
    MateriauCourant = materiau;
    EntetePoudre = entetePoudre;
    PlacementInjecteur = placement;
    GeometrieInjection.BetaTire = betaTire;
    if (refus) {
        reason = *refus;
        return std::nullopt;
    }
    lu.n = ui::CInt(lu.entete.NbParticules);
    // The flight divides by each of these.
    const EnteteMateriauxRecord& e = lu.entete;
    for (double v : {e.Rho, e.CpS, e.Lfusion, e.LambdaS, e.Tfusion})
        if (!(v > 0.0)) {
            reason = "The powder's material has a density, specific heat, latent heat of melting, "
                     "conductivity or melting point that is not positive.";
            return std::nullopt;
        }
    // The coating shows its masses in percent of this one, and refuses a coating without it.
    if (!(e.MassePoudre > 0.0)) {
        reason = "The powder's mass is not above 0.";
        return std::nullopt;
    }
    if (in.Options.TableAnglesParticule &&
        (in.Poudre.AngleDispersionParticule.size() < static_cast<std::size_t>(lu.n) ||
         in.Poudre.AzimutParticule.size() < static_cast<std::size_t>(lu.n))) {
        reason = "The angle tables hold fewer angles than the powder has particles.";
        return std::nullopt;
    }
    return lu;
}

// The coating file's name from the dialog, asking before an existing file is replaced; nothing on
// Cancel. The file itself is replaced only when the run closes its new one.
std::optional<std::string> chooseCoatingFile() {
    ui::FileDialogRequest demande;
    demande.save = true;
    demande.title = "Save coating as...";
    demande.startFolder = SousDossier("Coatings");
    demande.filter = FiltreFichiers("Coating Files", "C");
    for (;;) {
        auto nom = ui::services().fileDialog(demande);
        if (!nom) return std::nullopt;
        if (!FichierExiste(*nom)) return nom;
        switch (ui::MsgBox("Existing File !!!  Overwrite ?", ui::vbYesNoCancel | ui::vbExclamation,
                           "Coating Record")) {
        case ui::vbYes:
            return nom;
        case ui::vbNo:
            continue;
        default:
            return std::nullopt;
        }
    }
}

FlightInputs flightInputs(const RunInputs& in) {
    return {.Resultats = in.Resultats,
            .TablesGaz = in.TablesGaz,
            .Materiau = in.Materiau,
            .Options = in.Options,
            .Controle = in.Controle,
            .Injection = in.Injection,
            .DistanceTir = in.DistanceTir,
            .XENDExterne = in.XENDExterne,
            .FichierHistorique = in.FichierHistorique,
            .FichierTrace = in.FichierTrace};
}

void singleParticle(const RunInputs& in) {
    auto& g = in.Injection;
    g.XInjecteur = g.XInjecteurParticule;
    g.YInjecteur = g.YInjecteurParticule;
    g.AlphaInjection = g.AlphaParticule;
    g.BetaInjection = g.BetaParticule;
    in.Particule.DiametreParticule = in.Materiau.DiametreSaisi;
    MesVitessesInitiales(in.Particule, g);
    in.Controle.TirNormal = true;
    TireParticule(in.Particule, flightInputs(in));
    in.Controle.TrajectoireValide = 1;
    runHost().EntreModeSuivi();
}

// The powder's material replaces the current one's thermal properties; its other members stay.
void takePowderMaterial(const EnteteMateriauxRecord& e, MateriauCourantRecord& m) {
    m.NomMateriau = e.NomMateriau;
    m.Rho = e.Rho;
    m.CpS = e.CpS;
    m.Tinitiale = e.Tinitiale;
    m.Tfusion = e.Tfusion;
    m.Lfusion = e.Lfusion;
    m.Lebulition = e.Lebulition;
    m.LambdaS = e.LambdaS;
}

// Particle i (from 1): its diameter, velocity, cone angles and initial velocity; its mass, kg.
double prepareParticle(const RunInputs& in, const PowderRead& lu, int i) {
    auto& g = in.Injection;
    auto& p = in.Particule;
    const auto k = static_cast<std::size_t>(i - 1);
    const double d = lu.particules.Diametres[k] * 1e-6;
    p.DiametreParticule = d;
    g.VitesseInjection = lu.particules.Vitesses[k];
    if (in.Options.TableAnglesParticule) {
        g.BetaTire = in.Poudre.AngleDispersionParticule[k];
        g.AzimutTire = in.Poudre.AzimutParticule[k];
    } else {
        const float r1 = ui::programRandom.draw();
        const float r2 = ui::programRandom.draw();
        g.BetaTire = -g.BetaPoudre + static_cast<double>(r1 + r1) * g.BetaPoudre;
        g.AzimutTire = 360.0 * static_cast<double>(r2);
    }
    DirectionDansLeCone(g);
    MesVitessesInitiales(p, g);
    return powder::kPiPoudre * in.Materiau.Rho * std::pow(d, 3) / 6.0;
}

std::string failedParticles(int failed, int n) {
    return ui::Str(failed) + " of the " + std::to_string(n) +
           " particles stopped on a failed step: they are "
           "counted as treated, and the coating file holds no row of them.";
}

// A powder run from its coating file's choice to its close. Cancel and a "Reading Error" leave
// every file as it was.
void powderRun(const RunInputs& in, std::int16_t& sourceSauvee, RunOutcome& bilan) {
    auto& c = in.Controle;
    auto& o = in.Options;
    auto& g = in.Injection;
    RunHost& host = runHost();
    const bool batch = in.Batch.ModeBatch;

    ui::programRandom.reset();
    ui::programRandom.seed(in.Poudre.Graine);
    c.ArretSurCas = false;
    c.TrajectoireValide = 0;
    if (!batch) {
        const auto nom = chooseCoatingFile();
        if (!nom) return;
        c.FichierDepot = *nom;
    }

    std::string raison;
    const auto lu = readPowder(in, raison);
    std::optional<coating::CoatingFile> depot;
    if (lu) {
        depot = coating::OuvrirFichierResultatDepot(c.FichierDepot, lu->entete, in.Releve);
        if (!depot) raison = "The coating file " + c.FichierDepot + " cannot be created.";
    }
    if (!depot) {
        bilan.readingError = raison;
        if (!batch) ui::MsgBox(std::string(kReadingError) + kCrLf + raison, ui::vbOKOnly, "Powder File");
        return;
    }
    const int n = lu->n;
    in.EnteteRun = lu->entete;
    takePowderMaterial(lu->entete, in.Materiau);

    host.showHourglass();
    host.enableResults(false);
    if (!batch) c.SourceParticules = 1;
    c.ChangerModeTir = false;
    c.TirNormal = !batch;
    ui::DoEvents();
    host.showProgress(n);
    c.ArretTraitement = 0.0;
    g.XInjecteurPoudre = lu->entete.XSortieInjecteur;
    g.YInjecteurPoudre = lu->entete.YSortieInjecteur;
    g.BetaPoudre = lu->entete.DemiCone;
    g.AlphaPoudre = lu->entete.AngleAlpha;
    g.XInjecteur = g.XInjecteurPoudre;
    g.YInjecteur = g.YInjecteurPoudre;
    in.Releve.startRun(n);
    c.NbTraitees = 0.0;

    const FlightInputs vol = flightInputs(in);
    int i = 0;
    try {
        for (i = 1; i <= n; ++i) {
            c.NbTraitees += 1.0;
            const double masse = prepareParticle(in, *lu, i);
            if (c.TirNormal) {
                host.drawInjector();
                ui::DoEvents();
            }
            const FlightResult vole = TireParticule(in.Particule, vol);
            if (vole.end == FlightEnd::StepCap) ++bilan.stepCapped;
            if (vole.end == FlightEnd::Failed)
                ++bilan.failed;
            else if (vole.end == FlightEnd::Unlocated)
                ++bilan.unlocated;
            else if (vole.booking != Booking::None &&
                     depot->bookParticle(coating::flownParticle(in.Particule, g, masse), in.DistanceTir) ==
                         coating::Booking::Refused)
                ++bilan.failed;
            ui::DoEvents();
            host.progressValue(i);
            if (c.ArretTraitement == 1.0) break;
            if (o.PasAPasPoudre) {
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
        bilan.error = "The powder run stops at particle " + std::to_string(i) + ": " + ui::reasonOf(e);
    }

    host.cacheProgress();
    if (!depot->close(in.EnteteRun, c, g)) {
        if (!bilan.error.empty()) bilan.error += kCrLf;
        bilan.error += "The coating file " + c.FichierDepot + " cannot be written.";
    }
    if (batch) return;

    host.defaultPointer();
    c.TrajectoireValide = 0;
    in.Trace.TirAffiche = false;
    in.Placement.InjecteurModifie = false;
    host.enableResults(true);
    host.Tracemollier();
    if (!bilan.error.empty()) {
        ui::MsgBox(bilan.error, ui::vbOKOnly | ui::vbCritical);
        return;
    }
    if (bilan.failed > 0) ui::MsgBox(failedParticles(bilan.failed, n), ui::vbOKOnly | ui::vbExclamation);
    if (c.ArretSurCas) {
        // The particle being inspected becomes the single particle, flown at the next activation.
        o.TirPoudre = false;
        c.TrajectoireValide = 1;
        sourceSauvee = 1;
        in.Materiau.DiametreSaisi = in.Particule.DiametreParticule;
        g.BetaParticule = g.BetaInjection;
        g.AlphaParticule = g.AlphaInjection;
        g.XInjecteurParticule = g.XInjecteur;
        g.YInjecteurParticule = g.YInjecteur;
        c.TirNormal = true;
        return;
    }
    ui::DoEvents();
    if (FichierExiste(o.FichierPoudre) && FichierExiste(c.FichierDepot)) {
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
    std::int16_t sourceSauvee = c.SourceParticules;
    NomsCaracteristiques();
    RunOutcome bilan;
    if (!o.TirPoudre) {
        singleParticle(in);
    } else if (!FichierExiste(o.FichierPoudre)) {
        const std::string absent =
            "File: " + std::string(kCrLf) + o.FichierPoudre + kCrLf + "does not exist any more !!! ";
        bilan.readingError = absent;
        if (!in.Batch.ModeBatch) {
            ui::MsgBox(absent, ui::vbOKOnly);
            o.TirPoudre = false;
            c.SourceParticules = 1;
            sourceSauvee = 1;
            runHost().MarqueMenu();
        }
    } else {
        powderRun(in, sourceSauvee, bilan);
        // A batch run that opened its coating file leaves the results window to the batch.
        if (in.Batch.ModeBatch && bilan.readingError.empty()) return bilan;
    }
    runHost().enableResults(true);
    c.SourceParticules = sourceSauvee;
    in.Placement.InjecteurModifie = false;
    runHost().MarqueMenu();
    return bilan;
}

} // namespace particles
