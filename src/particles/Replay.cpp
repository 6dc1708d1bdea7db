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

constexpr std::int32_t kRed = 255;
constexpr std::int32_t kBlue = 255 * 65536;
// Seconds of replay per second of flight and per unit of DelaiRejeu.
constexpr double kSecondsPerDelay = 60.0;
// The longest the event loop is left alone while the replay is paused or waits for a step: the
// panel's buttons answer within it.
constexpr double kButtonsWait = 0.05;
// The shortest time between two steps drawn while the replay is behind its pace, s.
constexpr double kFrameInterval = 0.02;

// A replay is running: a redraw of the field under it draws the trajectory only.
bool replayRunning = false;

// The end of a replay, however it ends.
class ReplayEnd {
  public:
    ReplayEnd(ReplayView& view, ControleTirRecord& c) : view_(view), c_(c) { replayRunning = true; }
    ~ReplayEnd() {
        replayRunning = false;
        c_.RejeuEnCours = false;
        view_.endReplay();
    }
    ReplayEnd(const ReplayEnd&) = delete;
    ReplayEnd& operator=(const ReplayEnd&) = delete;

  private:
    ReplayView& view_;
    ControleTirRecord& c_;
};

// Redraw mode: the trajectory over the field, coloured by temperature. The particle state is left
// as it is, so that a redraw under a running replay does not move the particle shown.
void redraw(ReplayView& view, const ParticleHistory& h) {
    for (std::int32_t k = 1; k <= h.stepCount(); ++k) {
        const double x = h.value(k, 2), y = h.value(k, 3);
        if (k == 1)
            view.point(x, y);
        else
            view.segment(display::CouleurEchelle(replayColourStep(h.value(k, 4), MateriauCourant.Tfusion)), x,
                         y);
    }
}

enum class AfterStep { Suivant, Stop };

// The step loaded last and whether it is on screen. Steps that fall behind the replay's pace, as
// they all do on "Fast", are loaded one after the other but drawn no oftener than the screen can
// follow: drawing every one of a few thousand steps took minutes.
struct CurrentStep {
    ReplayView& view;
    ReplayMarkers markers;
    bool shown = false;
    double lastShown = -std::numeric_limits<double>::infinity(); // clock, s

    void show() {
        if (shown) return;
        view.showStep(markers);
        shown = true;
        lastShown = ui::elapsedSeconds();
    }
};

// After a loaded step flown from `flightTime` (s), the one before it from `previousTime`: waits as
// the panel says, then moves PasAffiche on, or asks to stop. `clock` is the clock time (s) the
// step was due at; it becomes the time the next one is due at. A step the replay stops or waits on
// is always on screen.
AfterStep waitAfterStep(CurrentStep& step, ControleTirRecord& c, EtatParticuleRecord& p, double flightTime,
                        double previousTime, double& clock) {
    ReplayView& view = step.view;
    for (;;) {
        view.yield();
        if (c.ArretRejeu) {
            step.show();
            return AfterStep::Stop;
        }
        if (c.RejeuPasAPas && !c.PasRejeuFait) {
            step.show();
            p.PasAffiche = IndiceRejeuSuivant(p.PasAffiche, c);
            c.PasRejeuFait = true;
            clock = ui::elapsedSeconds();
            return AfterStep::Suivant;
        }
        if (c.PauseRejeu || c.RejeuPasAPas) {
            step.show();
            view.idle(kButtonsWait);
            clock = ui::elapsedSeconds();
            continue;
        }
        // The wait runs from when the step was due, so that a replay behind its pace catches up.
        // The slider may move during the wait: its new value counts at once. A stop, a pause or a
        // step asked for during the wait is answered at once rather than after it.
        const double start = std::min(ui::elapsedSeconds(), clock);
        bool interrupted = false;
        for (;;) {
            const double left =
                replayWait(c.DelaiRejeu, flightTime, previousTime) - (ui::elapsedSeconds() - start);
            if (!(left > 0.0)) break;
            step.show();
            view.idle(left);
            if (c.ArretRejeu || c.PauseRejeu || c.RejeuPasAPas) {
                interrupted = true;
                break;
            }
        }
        if (interrupted) continue;
        clock = start + replayWait(c.DelaiRejeu, flightTime, previousTime);
        p.PasAffiche = IndiceRejeuSuivant(p.PasAffiche, c);
        return AfterStep::Suivant;
    }
}

void replay(ReplayView& view, const ParticleHistory& h, ControleTirRecord& c, EtatParticuleRecord& p) {
    const double D = display::EtatTrace.LargeurFenetre / 25.0;
    view.beginReplay(D);
    p.PasAffiche = 1;
    bool first = true;
    double previousTime = 0.0;
    double clock = ui::elapsedSeconds();
    CurrentStep step{view, {}};
    while (!FinRejeu(p.PasAffiche, h.stepCount(), c)) {
        loadHistoryStep(h, p.PasAffiche, p);
        step.markers = replayMarkers(p, D);
        step.shown = false;
        const double now = ui::elapsedSeconds();
        const bool onTime = now <= clock + kFrameInterval;
        const bool last = c.RejeuArriere ? p.PasAffiche <= 1 : p.PasAffiche + 1 > h.stepCount();
        if (first || last || onTime || now - step.lastShown >= kFrameInterval) step.show();
        // The first step shown has none before it: no wait.
        const double flightTime = p.TempsVol;
        const double previous = first ? flightTime : previousTime;
        first = false;
        previousTime = flightTime;
        if (waitAfterStep(step, c, p, flightTime, previous, clock) == AfterStep::Stop) return;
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
    const bool finished = c.RejeuArriere ? index < 1 : index > n;
    if (finished) index = 1;
    return finished;
}

double replayWait(double delay, double flightTime, double previousFlightTime) {
    const double wait = kSecondsPerDelay * delay * std::abs(flightTime - previousFlightTime);
    return std::isfinite(wait) && wait > 0.0 ? wait : 0.0;
}

std::int16_t replayColourStep(double temperature, double meltingPoint) {
    constexpr double kSteps = display::kColourScaleSteps - 1;
    if (!(meltingPoint > 0.0)) return display::kColourScaleSteps;
    const double fraction = std::clamp(kSteps * temperature / meltingPoint, 0.0, kSteps);
    return ui::CInt(1.0 + fraction);
}

ReplayMarkers replayMarkers(const EtatParticuleRecord& p, double D) {
    ReplayMarkers m;
    m.D = D;
    m.x = p.PosX;
    m.y = p.PosY;
    const double molten = std::clamp(p.FractionFondue / 100.0, 0.0, 1.0);
    if (p.FluxSurface > 0.0) {
        m.moltenColour = kRed;
        m.solidColour = kBlue;
        m.d = D * std::cbrt(1.0 - molten);
    } else {
        m.moltenColour = kBlue;
        m.solidColour = kRed;
        m.d = D * std::cbrt(molten);
    }
    return m;
}

void loadHistoryStep(const ParticleHistory& h, std::int32_t k, EtatParticuleRecord& p) {
    const auto q = [&](int i) { return h.value(k, i); };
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

void replayPauseStep(ControleTirRecord& c) {
    c.RejeuPasAPas = true;
    c.PasRejeuFait = false;
    c.PauseRejeu = false;
}

void replayForward(ControleTirRecord& c) {
    c.PauseRejeu = c.RejeuArriere ? true : !c.PauseRejeu;
    c.RejeuArriere = false;
    c.RejeuPasAPas = false;
}

void replayBackward(ControleTirRecord& c) {
    c.PauseRejeu = c.RejeuArriere ? !c.PauseRejeu : true;
    c.RejeuArriere = true;
    c.RejeuPasAPas = false;
}

std::string replayCaption(const ControleTirRecord& c) {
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
    ParticleHistory h;
    std::string error;
    // A window that fails mid-way ends the replay or the redraw as a stop would: the end puts
    // everything back.
    try {
        if (replayRunning) {
            view.solidLines();
            if (readHistory(h, error, path)) redraw(view, h);
            return;
        }
        c.PauseRejeu = false;
        c.RejeuArriere = false;
        c.ArretRejeu = false;
        if (!c.RejeuEnCours) {
            p.PasAffiche = 1;
            view.solidLines();
            if (readHistory(h, error, path)) redraw(view, h);
            return;
        }
        ReplayEnd end(view, c);
        view.solidLines();
        if (!readHistory(h, error, path)) {
            ui::MsgBox(error, ui::vbOKOnly | ui::vbExclamation);
            return;
        }
        replay(view, h, c, p);
    } catch (const std::exception&) {
    }
}

} // namespace particles
