#include "particles/Replay.h"

#include "display/CouleurEchelle.h"
#include "records/DisplayState.h"
#include "records/MateriauCourant.h"
#include "ui/Services.h"
#include "ui/Text.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace particles {

namespace {

constexpr std::int32_t kRouge = 255;
constexpr std::int32_t kBleu = 255 * 65536;
// Seconds of replay per second of flight and per unit of DelaiRejeu.
constexpr double kSecondesParDelai = 60.0;
// The longest the event loop is left alone while the replay is paused or waits for a step: the
// panel's buttons answer within it.
constexpr double kAttenteBoutons = 0.05;
// The shortest time between two steps drawn while the replay is behind its pace, s.
constexpr double kIntervalleImage = 0.02;

// A replay is running: a redraw of the field under it draws the trajectory only.
bool rejeuActif = false;

// The end of a replay, however it ends.
class FinDeRejeu {
  public:
    FinDeRejeu(ReplayView& view, ControleTirRecord& c) : view_(view), c_(c) { rejeuActif = true; }
    ~FinDeRejeu() {
        rejeuActif = false;
        c_.RejeuEnCours = false;
        view_.endReplay();
    }
    FinDeRejeu(const FinDeRejeu&) = delete;
    FinDeRejeu& operator=(const FinDeRejeu&) = delete;

  private:
    ReplayView& view_;
    ControleTirRecord& c_;
};

// Redraw mode: the trajectory over the field, coloured by temperature. The particle state is left
// as it is, so that a redraw under a running replay does not move the particle shown.
void redessine(ReplayView& view, const HistoriqueParticule& h) {
    for (std::int32_t k = 1; k <= h.nbPas(); ++k) {
        const double x = h.valeur(k, 2), y = h.valeur(k, 3);
        if (k == 1)
            view.point(x, y);
        else
            view.segment(display::CouleurEchelle(etapeCouleurRejeu(h.valeur(k, 4), MateriauCourant.Tfusion)),
                         x, y);
    }
}

enum class Suite { Suivant, Arret };

// The step loaded last and whether it is on screen. Steps that fall behind the replay's pace, as
// they all do on "Fast", are loaded one after the other but drawn no oftener than the screen can
// follow: drawing every one of a few thousand steps took minutes.
struct PasCourant {
    ReplayView& view;
    MarqueursRejeu marqueurs;
    bool montre = false;
    double dernierAffichage = -std::numeric_limits<double>::infinity(); // clock, s

    void montrer() {
        if (montre) return;
        view.showStep(marqueurs);
        montre = true;
        dernierAffichage = ui::elapsedSeconds();
    }
};

// After a loaded step flown from `tempsVol` (s), the one before it from `tempsPrecedent`: waits as
// the panel says, then moves PasAffiche on, or asks to stop. `horloge` is the clock time (s) the
// step was due at; it becomes the time the next one is due at. A step the replay stops or waits on
// is always on screen.
Suite attendApresPas(PasCourant& pas, ControleTirRecord& c, EtatParticuleRecord& p, double tempsVol,
                     double tempsPrecedent, double& horloge) {
    ReplayView& view = pas.view;
    for (;;) {
        view.yield();
        if (c.ArretRejeu) {
            pas.montrer();
            return Suite::Arret;
        }
        if (c.RejeuPasAPas && !c.PasRejeuFait) {
            pas.montrer();
            p.PasAffiche = IndiceRejeuSuivant(p.PasAffiche, c);
            c.PasRejeuFait = true;
            horloge = ui::elapsedSeconds();
            return Suite::Suivant;
        }
        if (c.PauseRejeu || c.RejeuPasAPas) {
            pas.montrer();
            view.idle(kAttenteBoutons);
            horloge = ui::elapsedSeconds();
            continue;
        }
        // The wait runs from when the step was due, so that a replay behind its pace catches up.
        // The slider may move during the wait: its new value counts at once. A stop, a pause or a
        // step asked for during the wait is answered at once rather than after it.
        const double debut = std::min(ui::elapsedSeconds(), horloge);
        bool interrompue = false;
        for (;;) {
            const double reste =
                attenteRejeu(c.DelaiRejeu, tempsVol, tempsPrecedent) - (ui::elapsedSeconds() - debut);
            if (!(reste > 0.0)) break;
            pas.montrer();
            view.idle(reste);
            if (c.ArretRejeu || c.PauseRejeu || c.RejeuPasAPas) {
                interrompue = true;
                break;
            }
        }
        if (interrompue) continue;
        horloge = debut + attenteRejeu(c.DelaiRejeu, tempsVol, tempsPrecedent);
        p.PasAffiche = IndiceRejeuSuivant(p.PasAffiche, c);
        return Suite::Suivant;
    }
}

void rejoue(ReplayView& view, const HistoriqueParticule& h, ControleTirRecord& c, EtatParticuleRecord& p) {
    const double D = display::EtatTrace.LargeurFenetre / 25.0;
    view.beginReplay(D);
    p.PasAffiche = 1;
    bool premier = true;
    double tempsPrecedent = 0.0;
    double horloge = ui::elapsedSeconds();
    PasCourant pas{view, {}};
    while (!FinRejeu(p.PasAffiche, h.nbPas(), c)) {
        chargePasHistorique(h, p.PasAffiche, p);
        pas.marqueurs = marqueursRejeu(p, D);
        pas.montre = false;
        const double maintenant = ui::elapsedSeconds();
        const bool aLHeure = maintenant <= horloge + kIntervalleImage;
        const bool dernier = c.RejeuArriere ? p.PasAffiche <= 1 : p.PasAffiche + 1 > h.nbPas();
        if (premier || dernier || aLHeure || maintenant - pas.dernierAffichage >= kIntervalleImage)
            pas.montrer();
        // The first step shown has none before it: no wait.
        const double tempsVol = p.TempsVol;
        const double precedent = premier ? tempsVol : tempsPrecedent;
        premier = false;
        tempsPrecedent = tempsVol;
        if (attendApresPas(pas, c, p, tempsVol, precedent, horloge) == Suite::Arret) return;
    }
}

} // namespace

void ReplayView::yield() {
    ui::DoEvents();
}

void ReplayView::idle(double seconds) {
    (void)seconds;
    ui::DoEvents();
}

std::int32_t IndiceRejeuSuivant(std::int32_t index, const ControleTirRecord& c) {
    return c.RejeuArriere ? index - 1 : index + 1;
}

bool FinRejeu(std::int32_t& index, double n, const ControleTirRecord& c) {
    const bool fini = c.RejeuArriere ? index < 1 : index > n;
    if (fini) index = 1;
    return fini;
}

double attenteRejeu(double delaiRejeu, double tempsVol, double tempsVolPrecedent) {
    const double attente = kSecondesParDelai * delaiRejeu * std::abs(tempsVol - tempsVolPrecedent);
    return std::isfinite(attente) && attente > 0.0 ? attente : 0.0;
}

std::int16_t etapeCouleurRejeu(double temperature, double tfusion) {
    constexpr double kEtapes = display::kColourScaleSteps - 1;
    if (!(tfusion > 0.0)) return display::kColourScaleSteps;
    const double fraction = std::clamp(kEtapes * temperature / tfusion, 0.0, kEtapes);
    return ui::CInt(1.0 + fraction);
}

MarqueursRejeu marqueursRejeu(const EtatParticuleRecord& p, double D) {
    MarqueursRejeu m;
    m.D = D;
    m.x = p.PosX;
    m.y = p.PosY;
    const double fondue = std::clamp(p.FractionFondue / 100.0, 0.0, 1.0);
    if (p.FluxSurface > 0.0) {
        m.couleurFus = kRouge;
        m.couleurSol = kBleu;
        m.d = D * std::cbrt(1.0 - fondue);
    } else {
        m.couleurFus = kBleu;
        m.couleurSol = kRouge;
        m.d = D * std::cbrt(fondue);
    }
    return m;
}

void chargePasHistorique(const HistoriqueParticule& h, std::int32_t k, EtatParticuleRecord& p) {
    const auto q = [&](int i) { return h.valeur(k, i); };
    p.TempsVol = q(1);
    p.PosX = q(2);
    p.PosY = q(3);
    p.TempParticule = q(4);
    p.VitesseX = q(5);
    p.VitesseY = q(6);
    p.AccelX = q(7);
    p.AccelY = q(8);
    p.EnthalpieParticule = q(9);
    p.FractionFondue = q(10);
    p.KSommerfeld = q(11);
    p.FluxSurface = q(12);
    p.PosZ = q(13);
    p.VitesseZ = q(14);
    p.AccelZ = q(15);
    p.ReynoldsParticule = q(16);
    p.TauxEclatement = q(17);
}

void rejeuPauseStep(ControleTirRecord& c) {
    c.RejeuPasAPas = true;
    c.PasRejeuFait = false;
    c.PauseRejeu = false;
}

void rejeuForward(ControleTirRecord& c) {
    c.PauseRejeu = c.RejeuArriere ? true : !c.PauseRejeu;
    c.RejeuArriere = false;
    c.RejeuPasAPas = false;
}

void rejeuBackward(ControleTirRecord& c) {
    c.PauseRejeu = c.RejeuArriere ? !c.PauseRejeu : true;
    c.RejeuArriere = true;
    c.RejeuPasAPas = false;
}

std::string legendeRejeu(const ControleTirRecord& c) {
    std::string t = c.RejeuArriere ? " Backward  " : " Forward  ";
    if (c.PauseRejeu)
        t += "  Pause ";
    else
        t += c.RejeuPasAPas ? "  Step " : "  Slow ";
    return t;
}

void RejoueTrajectoire(ReplayView& view, const std::string& path) {
    ControleTirRecord& c = ControleTir;
    EtatParticuleRecord& p = EtatParticule;
    HistoriqueParticule h;
    std::string erreur;
    // A window that fails mid-way ends the replay or the redraw as a stop would: the end puts
    // everything back.
    try {
        if (rejeuActif) {
            view.solidLines();
            if (LireHistorique(h, erreur, path)) redessine(view, h);
            return;
        }
        c.PauseRejeu = false;
        c.RejeuArriere = false;
        c.ArretRejeu = false;
        if (!c.RejeuEnCours) {
            p.PasAffiche = 1;
            view.solidLines();
            if (LireHistorique(h, erreur, path)) redessine(view, h);
            return;
        }
        FinDeRejeu fin(view, c);
        view.solidLines();
        if (!LireHistorique(h, erreur, path)) {
            ui::MsgBox(erreur, ui::vbOKOnly | ui::vbExclamation);
            return;
        }
        rejoue(view, h, c, p);
    } catch (const std::exception&) {
    }
}

} // namespace particles
